/*
 * Paints one rounded tile with a muted glyph in its middle through the caller's painter, whose
 * state is saved first and put back at the end.
 */
#include "widgets/ui/dish_placeholder.h"

#include "platform/theme.h"
#include "widgets/ui/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace dinevo::ui {

void paintDishPlaceholder(QPainter &painter, const QRectF &rect, qreal radius, bool drink)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    painter.fillPath(shape, Theme::color(Theme::kFieldFill));
    // A 60 by 100 rect gives 0.4 * 60 = 24; from 80 up the cap of 32 holds.
    const qreal side = std::min<qreal>(32, 0.4 * std::min(rect.width(), rect.height()));
    const QRectF glyph(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    paint(painter, glyph, drink ? Glyph::drink : Glyph::cutlery, Theme::color(Theme::kTextMuted), 1.6);
    painter.restore();
}

} // namespace dinevo::ui
