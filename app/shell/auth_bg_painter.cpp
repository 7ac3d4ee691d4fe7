/*
 * Paints the background from back to front: vertical gradient, hexagon outlines, corner glows,
 * then waves. paint() drives it all: rows() and columns() give inclusive index ranges, hexCentre()
 * turns each pair into a point, and the private helpers draw the shapes. The picture depends only
 * on the size and the colour fields, and the painter's state is restored at the end.
 */
#include "shell/auth_bg_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace dinevo {

AuthBgPainter::GridRange AuthBgPainter::rows(double height)
{
    GridRange range;
    const double limit = height / kRowStep + 1;
    int r = -1;
    // Stops at the last whole number strictly below limit: a height of 610 gives a limit of about
    // 11.17, so last is 11, centred at y = 660. A height of 600 gives exactly 11, so last is 10,
    // centred on the bottom edge.
    while (r + 1 < limit)
        ++r;
    range.last = r;
    return range;
}

AuthBgPainter::GridRange AuthBgPainter::columns(double width)
{
    GridRange range;
    const double limit = width / kColumnStep + 1;
    int c = -1;
    while (c + 1 < limit)
        ++c;
    range.last = c;
    return range;
}

QPointF AuthBgPainter::hexCentre(int row, int column)
{
    // Odd rows move right by half a column so that the rows interlock: row 1, column 2 lies at
    // (138.56 + 34.64, 60) = (173.2, 60).
    return {column * kColumnStep + (isOddRow(row) ? kOddRowShift : 0.0), row * kRowStep};
}

void AuthBgPainter::_drawHex(QPainter &painter, const QPointF &centre)
{
    QPainterPath path;
    for (int i = 0; i < 6; ++i) {
        // Starting at -30 degrees puts corners straight above and below the centre and makes the
        // sides vertical. The width is 2 * 40 * cos(30°), about 69.28, which equals kColumnStep,
        // so neighbours in a row share a side.
        const double angle = (-30.0 + 60.0 * i) * M_PI / 180.0;
        const QPointF point(centre.x() + kHexRadius * std::cos(angle), centre.y() + kHexRadius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    painter.drawPath(path);
}

void AuthBgPainter::_drawWave(QPainter &painter, const QSizeF &size, double baseline, double amplitude,
                              double halfWaves, double phase, const QColor &color)
{
    const double w = size.width();
    const double h = size.height();
    // The sine below divides by w.
    if (w <= 0)
        return;
    QPainterPath path;
    path.moveTo(0, baseline * h);
    for (double x = 0; x <= w; x += 1.0)
        path.lineTo(x, baseline * h + amplitude * std::sin(x / w * halfWaves * M_PI + phase));
    // Closing through both bottom corners fills everything under the curve.
    path.lineTo(w, h);
    path.lineTo(0, h);
    path.closeSubpath();
    painter.fillPath(path, color);
}

void AuthBgPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const double w = size.width();
    const double h = size.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, backgroundTop);
    fill.setColorAt(1, backgroundBottom);
    painter.fillRect(QRectF(0, 0, w, h), fill);

    QColor line(255, 255, 255);
    line.setAlphaF(0.03);
    painter.setPen(QPen(line, 1));
    painter.setBrush(Qt::NoBrush);
    const GridRange rowRange = rows(h);
    const GridRange columnRange = columns(w);
    // Outer hexagons, like the glows below, reach past the given size. No clip is set here, so the
    // caller supplies one, as AuthPageFrame does with its rounded path.
    for (int r = rowRange.first; r <= rowRange.last; ++r)
        for (int c = columnRange.first; c <= columnRange.last; ++c)
            _drawHex(painter, hexCentre(r, c));

    painter.setPen(Qt::NoPen);
    // The colour is taken by value because its alpha is changed for each gradient stop.
    auto glow = [&](const QPointF &centre, double radius, QColor colour, double alpha) {
        if (radius <= 0)
            return;
        QRadialGradient g(centre, radius);
        colour.setAlphaF(alpha);
        g.setColorAt(0, colour);
        colour.setAlphaF(0);
        g.setColorAt(1, colour);
        painter.setBrush(g);
        painter.drawEllipse(centre, radius, radius);
    };
    // Both radii follow the width alone: at 1000 wide they are 550 and 500, whatever the height.
    glow(QPointF(0, 0), 0.55 * w, primary, 0.20);
    glow(QPointF(w, h), 0.5 * w, secondary, 0.15);
    painter.setBrush(Qt::NoBrush);

    QColor white(255, 255, 255);
    white.setAlphaF(0.03);
    _drawWave(painter, size, 0.75, 20, 3, 0, white);
    white.setAlphaF(0.02);
    _drawWave(painter, size, 0.82, 15, 4, 1, white);
    painter.restore();
}

} // namespace dinevo
