#include "restaurant/views/settings/outlet_parts.h"

#include "platform/theme.h"
#include "widgets/line_icon.h"
#include "widgets/overlay_dialog.h"
#include "widgets/spinner_ring.h"
#include "widgets/list_parts.h"
#include "widgets/ui/clear_layout.h"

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
    auto *frame = new QFrame(parent);
    frame->setObjectName(objectName);
    frame->setAttribute(Qt::WA_StyledBackground, true);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
                             .arg(objectName, Theme::css(Theme::kSurface), Theme::css(Theme::kBorder))
                             .arg(radius));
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

QLabel *label(const QString &text, qreal size, int weight, QRgb color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(Theme::font(size, weight));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(Theme::css(color)));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel *badge(const QString &text, QRgb fg, QRgb bg, QWidget *parent, const QString &objectName)
{
    auto *l = new QLabel(text, parent);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Theme::font(11, QFont::Bold));
    l->setStyleSheet(QStringLiteral("color: %1; background: %2; border: none; border-radius: 8px; padding: 2px 8px;")
                         .arg(Theme::css(fg), Theme::css(bg)));
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return l;
}

QPushButton *button(const QString &text, const char *variant, QWidget *parent, const QString &objectName)
{
    // '&' stays as written (no mnemonic).
    auto *b = new QPushButton(QString(text).replace(u'&', QStringLiteral("&&")), parent);
    b->setProperty("variant", QString::fromLatin1(variant));
    if (!objectName.isEmpty())
        b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(Theme::font(13, QFont::Bold));
    b->setMinimumHeight(36);
    return b;
}

void copyToClipboard(const QString &text)
{
    if (auto *clipboard = QApplication::clipboard())
        clipboard->setText(text);
}

BusyButton::BusyButton(const QString &text, const QString &busyText, const QIcon &icon, const char *variant,
                       QWidget *parent)
    : QPushButton(parent), _text(text), _busyText(busyText), _icon(icon)
{
    setProperty("variant", QString::fromLatin1(variant));
    setCursor(Qt::PointingHandCursor);
    setFont(Theme::font(13, QFont::Bold));
    setMinimumHeight(38);
    setText(QString(_text).replace(u'&', QStringLiteral("&&")));
    setIcon(_icon);
    const QString v = QString::fromLatin1(variant);
    const QColor ringColor = (v == QLatin1String("primary") || v == QLatin1String("danger") || v == QLatin1String("success"))
                                 ? QColor(Qt::white)
                                 : Theme::color(Theme::kPrimary);
    _spinner = new SpinnerRing(ringColor, 14, 2.0, this);
    _spinner->hide();
}

void BusyButton::setBusy(bool busy)
{
    _busy = busy;
    // The room of the icon stays; the spinner sits in it.
    QString shown = busy ? QStringLiteral("    ") + _busyText : _text;
    setText(shown.replace(u'&', QStringLiteral("&&")));
    setIcon(busy ? QIcon() : _icon);
    if (busy)
        ui::dropFocusWithin(this);
    setEnabled(!busy);
    _spinner->setVisible(busy);
    resizeEvent(nullptr);
}

void BusyButton::resizeEvent(QResizeEvent *event)
{
    if (event)
        QPushButton::resizeEvent(event);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int x = qMax(6, (width() - textWidth) / 2 - 4);
    _spinner->move(x, (height() - _spinner->height()) / 2);
}

QWidget *captionedBox(const QString &caption, QWidget *parent, QVBoxLayout **column)
{
    auto *box = new QWidget(parent);
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(6);
    (*column)->addWidget(label(caption, 12.5, QFont::DemiBold, Theme::kTextBody, box));
    return box;
}

LabelledField labelledField(const QString &caption, const QString &hint, QWidget *parent, int height)
{
    LabelledField field;
    QVBoxLayout *column = nullptr;
    field.box = captionedBox(caption, parent, &column);
    field.edit = new QLineEdit(field.box);
    field.edit->setPlaceholderText(hint);
    field.edit->setFixedHeight(height);
    field.edit->setFont(Theme::font(13.5));
    field.edit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: 10px; "
                                             "padding: 0 12px; color: %3; } QLineEdit:focus { border: 1.5px solid %4; }")
                                  .arg(Theme::css(Theme::kSurface), Theme::css(Theme::kBorderStrong),
                                       Theme::css(Theme::kTextPrimary), Theme::css(Theme::kPrimary)));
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
        titleRow->addWidget(new LineIconLabel(LineIcon::Kind::warning, Theme::color(Theme::kWarning), 22, dialog->card()));
    auto *title = label(texts.title, 18, QFont::ExtraBold, texts.danger ? Theme::kError : Theme::kTextPrimary, dialog->card());
    title->setObjectName(QStringLiteral("confirmTitle"));
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);
    auto *text = label(texts.text, 13.5, QFont::Medium, Theme::kTextBody, dialog->card());
    text->setObjectName(QStringLiteral("confirmText"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = button(QStringLiteral("Cancel"), "outlined", dialog->card(), QStringLiteral("confirmCancel"));
    auto *ok = button(texts.confirm, texts.danger ? "danger" : "primary", dialog->card(), QStringLiteral("confirmOk"));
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
