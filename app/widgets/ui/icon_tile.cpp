/*
 * Wraps an icon widget in a painted tile of its own size, with a layout that has no margins.
 */
#include "widgets/ui/icon_tile.h"

#include "widgets/ui/painted_parts.h"
#include "widgets/ui/mark.h"

#include <QHBoxLayout>

namespace dinevo::ui {

namespace {
template <typename Tile>
Tile *holding(Tile *tile, QWidget *icon)
{
    tile->setObjectName(QStringLiteral("iconTile"));
    // The largest of the three sizes counts in each direction: a minimum of 46 and a hint of 22
    // give 46.
    tile->setFixedSize(icon->minimumSize().expandedTo(icon->sizeHint()).expandedTo(icon->size()));
    auto *l = new QHBoxLayout(tile);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(icon);
    return tile;
}
} // namespace

QFrame *iconTile(QWidget *icon, const PaintedLook &look)
{
    return holding(new PaintedBox(look), icon);
}

Mark *iconMark(QWidget *icon, MarkShape shape, const QColor &colour)
{
    return holding(new Mark(shape, colour), icon);
}

} // namespace dinevo::ui
