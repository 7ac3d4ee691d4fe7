/*
 * Paints a progress bar's value as a plain two-layer bar: paintEvent fills the whole track, then
 * covers its left part as far as filledWidth reaches.
 */
#include "widgets/ui/meter.h"

#include "platform/theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace dinevo::ui {

Meter::Meter(const QColor &fill, QWidget *parent) : QProgressBar(parent), _fill(fill)
{
    setTextVisible(false);
}

void Meter::setFill(const QColor &fill)
{
    _fill = fill;
    update();
}

int Meter::filledWidth() const
{
    const qint64 span = qint64(maximum()) - minimum();
    // An empty range, such as 0 to 0, has no share to show and would divide by zero.
    if (span <= 0)
        return 0;
    // After reset() the value lies below the minimum; the clamp makes that 0. With range 0 to
    // 1000, value 545 and width 200, the result is 109.
    const double share = std::clamp(double(value() - minimum()) / double(span), 0.0, 1.0);
    return int(std::round(width() * share));
}

void Meter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    const qreal radius = std::min<qreal>(2, track.height() / 2);
    QPainterPath path;
    path.addRoundedRect(track, radius, radius);
    p.fillPath(path, Theme::color(Theme::kFieldFill));
    const int filled = filledWidth();
    if (filled <= 0)
        return;
    QPainterPath part;
    part.addRoundedRect(QRectF(0, 0, filled, track.height()), radius, radius);
    p.fillPath(part, _fill);
}

} // namespace dinevo::ui
