#include "widgets/ui/text.h"

#include "platform/theme.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"

#include <QLabel>

namespace dinevo::ui {

void applyRole(QWidget *widget, TextRole role)
{
    widget->setFont(font(role));
    setTextColor(widget, QColor::fromRgba(textLook(role).colour));
}

QLabel *label(const QString &text, TextRole role, QWidget *parent)
{
    auto *out = new QLabel(text, parent);
    out->setTextFormat(Qt::PlainText);
    applyRole(out, role);
    return out;
}

QLabel *sizedText(const QString &text, qreal pixelSize, int weight, QRgb colour, QWidget *parent)
{
    auto *out = new QLabel(text, parent);
    out->setTextFormat(Qt::PlainText);
    out->setFont(Theme::font(pixelSize, weight));
    setTextColor(out, Theme::color(colour));
    return out;
}

ElidedLabel *line(const QString &text, TextRole role, QWidget *parent)
{
    auto *out = new ElidedLabel(text, parent);
    out->setFont(font(role));
    out->setColor(QColor::fromRgba(textLook(role).colour));
    return out;
}

} // namespace dinevo::ui
