/*
 * Builds labels in the kit's text roles, taking both font and colour from the role unless the
 * caller names its own. The QLabel makers set plain text, so markup in a value shows as typed. The
 * sized variants build on sizedLabel() and add that format, while the one-line variant makes an
 * ElidedLabel.
 */
#include "widgets/ui/text.h"

#include "platform/theme.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/surface.h"

#include <QLabel>

namespace dinevo::ui {

void applyRole(QWidget *widget, TextRole role)
{
    widget->setFont(font(role));
    // fromRgba() keeps the alpha of the role's colour, which QColor's QRgb constructor would drop.
    setTextColor(widget, QColor::fromRgba(textLook(role).colour));
}

QLabel *label(const QString &text, TextRole role, QWidget *parent)
{
    auto *out = new QLabel(text, parent);
    out->setTextFormat(Qt::PlainText);
    applyRole(out, role);
    return out;
}

QLabel *sizedText(const QString &text, TextRole role, QRgb colour, QWidget *parent)
{
    // Passing the role's own weight leaves one overload to do the work for roles.
    return sizedText(text, role, textLook(role).weight, colour, parent);
}

QLabel *sizedText(const QString &text, TextRole role, int weight, QRgb colour, QWidget *parent)
{
    QLabel *out = sizedLabel(text, role, weight, colour, parent);
    out->setTextFormat(Qt::PlainText);
    return out;
}

QLabel *sizedText(const QString &text, qreal pixelSize, int weight, QRgb colour, QWidget *parent)
{
    QLabel *out = sizedLabel(text, pixelSize, weight, colour, parent);
    out->setTextFormat(Qt::PlainText);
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
