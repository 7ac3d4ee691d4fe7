#include "platform/theme_palette.h"
#include "restaurant/views/main/directory_card.h"

#include "platform/theme.h"
#include "widgets/soft_shadow.h"

#include <QPainter>
#include <QPainterPath>

namespace dinevo {

DirectoryCard::DirectoryCard(QWidget *parent) : QWidget(parent)
{
    castSoftShadow(this, {.radius = 18, .blur = 18, .dy = 4, .colour = Theme::color(Theme::kSlate900, 0.05)});
}

void DirectoryCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    p.fillPath(path, Theme::color(Theme::kSurface));
    p.setPen(QPen(Theme::color(Theme::kBorder), 1));
    p.drawPath(path);
}

} // namespace dinevo
