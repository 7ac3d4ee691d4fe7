/*
 * Turns doubles into plain decimal text and assembles the small Qt pieces that settings screens
 * are composed of. Builders with a column parameter hand back two things: the outer widget as the
 * result and, through the pointer, the layout the caller fills next. A labelled field is made that
 * way, from the captioned box and the shared field look. Nothing here keeps state between calls.
 */
#include "restaurant/views/settings/outlet_parts.h"

#include "platform/theme.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/surface.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo::outlet {

QString shortestDecimalText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // The shortest form switches to an exponent for very small or large values: 0.00001 arrives as
    // 1e-05, is written again as 0.0000100000 and trimmed to 0.00001. Ten decimals are the limit,
    // so 1e-12 ends as 0.0.
    if (text.contains(u'e')) {
        // Keep plain digits for the sizes a percent or a coordinate takes.
        text = QString::number(value, 'f', 10);
        // Ten decimals put a point in the text, so the trimming stops there and the zeros of the
        // whole part survive.
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

// The column pointer must not be null. The panel gets no parent here, so it belongs to the caller
// until a layout or parent takes it.
QFrame *statePanel(const QString &objectName, int minimumHeight, int spacing, QVBoxLayout **column)
{
    auto *panel = ui::borderedBox(16);
    panel->setObjectName(objectName);
    panel->setMinimumHeight(minimumHeight);
    *column = new QVBoxLayout(panel);
    (*column)->setAlignment(Qt::AlignCenter);
    (*column)->setSpacing(spacing);
    return panel;
}

void copyToClipboard(const QString &text)
{
    if (auto *clipboard = QApplication::clipboard())
        clipboard->setText(text);
}

QWidget *captionedBox(const QString &caption, QWidget *parent, QVBoxLayout **column)
{
    auto *box = new QWidget(parent);
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(6);
    (*column)->addWidget(ui::sizedLabel(caption, ui::TextRole::label, Theme::kTextBody, box));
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
    field.edit->setFont(ui::font(ui::TextRole::body));
    column->addWidget(field.edit);
    return field;
}

ui::ConfirmSpec alertConfirm(const QString &name, const QString &title, const QString &message,
                             const QString &confirmText)
{
    return {.name = name,
            .options = {.width = 420},
            .title = title,
            .message = message,
            .keepName = QStringLiteral("confirmCancel"),
            .confirmText = confirmText,
            .confirmName = QStringLiteral("confirmOk"),
            .titleName = QStringLiteral("confirmTitle"),
            .messageName = QStringLiteral("confirmText"),
            .alert = true};
}

} // namespace dinevo::outlet
