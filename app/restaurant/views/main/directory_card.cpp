/*
 * Paints the card's background from the shared card look and casts its shadow with that look's
 * corner radius, so that shadow and shape keep matching if the look changes.
 */
#include "platform/theme_palette.h"
#include "restaurant/views/main/directory_card.h"

#include "platform/theme.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/box_looks.h"

#include <QPainter>

namespace dinevo {

DirectoryCard::DirectoryCard(QWidget *parent) : QWidget(parent)
{
    castSoftShadow(this, {.radius = int(ui::boxLook(ui::BoxVariant::card).radius),
                          .blur = 18,
                          .dy = 4,
                          .colour = Theme::color(Theme::kSlate900, 0.05)});
}

void DirectoryCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ui::boxLook(ui::BoxVariant::card).paintBackground(p, QRectF(rect()));
}

} // namespace dinevo
