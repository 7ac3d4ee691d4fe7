#include "restaurant/views/main/directory_card.h"

#include "platform/theme.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

namespace dinevo {

DirectoryCard::DirectoryCard(QWidget *parent) : QWidget(parent)
{
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 4);
    shadow->setColor(Theme::color(0xFF0F172A, 0.05));
    setGraphicsEffect(shadow);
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
