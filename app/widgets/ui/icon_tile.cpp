#include "widgets/ui/icon_tile.h"

#include "widgets/painted_parts.h"

#include <QHBoxLayout>

namespace dinevo::ui {

QFrame *iconTile(QWidget *icon, const PaintedLook &look)
{
    auto *tile = new PaintedBox(look);
    tile->setObjectName(QStringLiteral("iconTile"));
    tile->setFixedSize(icon->minimumSize().expandedTo(icon->sizeHint()).expandedTo(icon->size()));
    auto *l = new QHBoxLayout(tile);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(icon);
    return tile;
}

} // namespace dinevo::ui
