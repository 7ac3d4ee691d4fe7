#include "restaurant/views/settings/outlet_parts.h"

#include "platform/theme.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/card.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/surface.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo::outlet {

QString shortestDecimalText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (text.contains(u'e')) {
        // Keep plain digits for the sizes a percent or a coordinate takes.
        text = QString::number(value, 'f', 10);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

QFrame *card(QWidget *parent, const QString &objectName, int radius)
{
    auto *frame = new ui::Card(ui::CardVariant::surface, parent);
    frame->setObjectName(objectName);
    ui::CardLook look = frame->look();
    look.radius = radius;
    frame->setLook(look);
    frame->setContentsMargins(1, 1, 1, 1); // inside the outline
    return frame;
}

QFrame *statePanel(const QString &objectName, int minimumHeight, int spacing, QVBoxLayout **column)
{
    auto *panel = card(nullptr, objectName);
    panel->setMinimumHeight(minimumHeight);
    *column = new QVBoxLayout(panel);
    (*column)->setAlignment(Qt::AlignCenter);
    (*column)->setSpacing(spacing);
    return panel;
}

QLabel *badge(const QString &text, QRgb fg, QRgb bg, QWidget *parent, const QString &objectName)
{
    auto *pill = new ui::Pill(text, ui::PillTone::neutral, ui::Pill::Size::small, parent);
    pill->setPillLook({Theme::color(bg), Qt::transparent, Theme::color(fg)});
    if (!objectName.isEmpty())
        pill->setObjectName(objectName);
    pill->setTextFormat(Qt::PlainText);
    return pill;
}

ui::Button *button(const QString &text, ui::ButtonVariant variant, QWidget *parent, const QString &objectName)
{
    // '&' stays as written (no mnemonic).
    auto *b = new ui::Button(QString(text).replace(u'&', QStringLiteral("&&")), variant, ui::ButtonSize::medium, parent);
    if (!objectName.isEmpty())
        b->setObjectName(objectName);
    b->setFont(Theme::font(13, QFont::Bold));
    return b;
}

void copyToClipboard(const QString &text)
{
    if (auto *clipboard = QApplication::clipboard())
        clipboard->setText(text);
}

BusyButton::BusyButton(const QString &text, const QString &busyText, const QIcon &icon, ui::ButtonVariant variant,
                       QWidget *parent)
    : ui::Button(QString(text).replace(u'&', QStringLiteral("&&")), variant, ui::ButtonSize::medium, parent),
      _text(text), _busyText(busyText), _icon(icon)
{
    setFont(Theme::font(13, QFont::Bold));
    setIcon(_icon);
}

void BusyButton::setBusy(bool busy)
{
    // The turning ring takes the icon's place before the busy text.
    QString shown = busy ? _busyText : _text;
    setText(shown.replace(u'&', QStringLiteral("&&")));
    setIcon(busy ? QIcon() : _icon);
    if (busy)
        ui::dropFocusWithin(this);
    setEnabled(!busy);
    ui::Button::setBusy(busy);
}

QWidget *captionedBox(const QString &caption, QWidget *parent, QVBoxLayout **column)
{
    auto *box = new QWidget(parent);
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(6);
    (*column)->addWidget(ui::sizedLabel(caption, 12.5, QFont::DemiBold, Theme::kTextBody, box));
    return box;
}

ui::FieldLook fieldLook()
{
    ui::FieldLook look = ui::whiteFieldLook();
    look.border = Theme::color(Theme::kBorderStrong);
    return look;
}

LabelledField labelledField(const QString &caption, const QString &hint, QWidget *parent, int height)
{
    LabelledField field;
    QVBoxLayout *column = nullptr;
    field.box = captionedBox(caption, parent, &column);
    field.edit = new QLineEdit(field.box);
    field.edit->setPlaceholderText(hint);
    ui::styleLineEdit(field.edit, fieldLook(), height);
    field.edit->setFont(Theme::font(13.5));
    column->addWidget(field.edit);
    return field;
}

QCoro::Task<bool> confirm(QWidget *context, ConfirmTexts texts)
{
    auto *dialog = new OverlayDialog(context, {.barrierOpacity = 0.5, .barrierDismissible = true, .maxCardWidth = 420});
    dialog->setObjectName(texts.objectName);
    auto *layout = dialog->cardLayout();
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(14);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    if (texts.warningMark)
        titleRow->addWidget(new ui::IconLabel(ui::Glyph::warning, Theme::color(Theme::kWarning), 22, dialog->card()));
    auto *title = ui::sizedLabel(texts.title, 18, QFont::ExtraBold, texts.danger ? Theme::kError : Theme::kTextPrimary,
                                 dialog->card());
    title->setObjectName(QStringLiteral("confirmTitle"));
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);
    auto *text = ui::sizedLabel(texts.text, 13.5, QFont::Medium, Theme::kTextBody, dialog->card());
    text->setObjectName(QStringLiteral("confirmText"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = button(QStringLiteral("Cancel"), ui::ButtonVariant::outline, dialog->card(), QStringLiteral("confirmCancel"));
    auto *ok = button(texts.confirm, texts.danger ? ui::ButtonVariant::danger : ui::ButtonVariant::primary, dialog->card(),
                      QStringLiteral("confirmOk"));
    cancel->setMinimumWidth(96);
    ok->setMinimumWidth(96);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->reject(); });
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->accept(); });
    const int result = co_await dialog->openAndWait();
    co_return result == QDialog::Accepted;
}

} // namespace dinevo::outlet
