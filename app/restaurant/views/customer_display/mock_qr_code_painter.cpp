/*
 * Paints a fixed QR-like picture in units of one module, a nineteenth of the given width. The
 * three corner patterns come first, then the listed squares, then a white centre mark over
 * whatever squares lie beneath it, so the drawing order decides what stays visible. The caller's
 * painter state is saved and restored around it all.
 */
#include "restaurant/views/customer_display/mock_qr_code_painter.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"

#include <QPainter>
#include <QPen>

namespace dinevo {

MockQrCodePainter::MockQrCodePainter(const QColor &dark) : color(dark) {}

const QList<QPoint> &MockQrCodePainter::dataModules()
{
    static const QList<QPoint> modules{
        {9, 1},   {9, 3},   {9, 5},   {9, 8},   {9, 10},  {9, 12},  {9, 15},  {10, 8},  {10, 10}, {10, 14},
        {10, 16}, {11, 2},  {11, 4},  {11, 9},  {11, 11}, {11, 13}, {12, 8},  {12, 12}, {12, 15}, {13, 0},
        {13, 2},  {13, 9},  {13, 14}, {14, 8},  {14, 11}, {14, 13}, {14, 17}, {15, 9},  {15, 12}, {15, 16},
        {16, 8},  {16, 10}, {16, 14}, {2, 9},   {4, 9},   {6, 9},   {8, 2},   {8, 4},   {8, 6},   {8, 10},
        {8, 14},  {3, 10},  {5, 11},  {4, 13},  {6, 15},  {13, 10}, {15, 11}, {14, 15}};
    return modules;
}

// Stacks squares of 7, 5 and 3 modules, each inset one module further, so the white one leaves a
// dark ring one module thick. The pen and brush stay changed afterwards.
void MockQrCodePainter::_drawFinderPattern(QPainter &canvas, const QColor &dark, qreal x, qreal y, qreal m)
{
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(dark);
    canvas.drawRoundedRect(QRectF(x, y, 7 * m, 7 * m), 4, 4);
    canvas.setBrush(Theme::color(Theme::kWhite));
    canvas.drawRoundedRect(QRectF(x + m, y + m, 5 * m, 5 * m), 2, 2);
    canvas.setBrush(dark);
    canvas.drawRoundedRect(QRectF(x + 2 * m, y + 2 * m, 3 * m, 3 * m), 2, 2);
}

void MockQrCodePainter::paint(QPainter &canvas, const QSizeF &size) const
{
    canvas.save();
    // The far patterns start at module 12 and are 7 wide, which ends them exactly on the edge at
    // 19. The height plays no part here, so a square size is needed for the centre mark to sit
    // mid-pattern.
    const qreal m = size.width() / 19.0;
    _drawFinderPattern(canvas, color, 0, 0, m);
    _drawFinderPattern(canvas, color, 12 * m, 0, m);
    _drawFinderPattern(canvas, color, 0, 12 * m, m);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(color);
    for (const QPoint &module : dataModules())
        canvas.drawRoundedRect(QRectF(module.x() * m, module.y() * m, 0.88 * m, 0.88 * m), 1.5, 1.5);
    // At 4.2 modules the mark spans 7.4 to 11.6, so a square such as (9, 10) is wholly hidden.
    const QPointF centre(size.width() / 2, size.height() / 2);
    const qreal side = 4.2 * m;
    const QRectF mark(centre.x() - side / 2, centre.y() - side / 2, side, side);
    canvas.setBrush(Theme::color(Theme::kWhite));
    canvas.drawRoundedRect(mark, 5, 5);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(Theme::color(Theme::kSlate200), 1.5));
    canvas.drawRoundedRect(mark, 5, 5);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(Theme::color(Theme::kPrimary));
    canvas.drawEllipse(centre, 1.1 * m, 1.1 * m);
    canvas.restore();
}

} // namespace dinevo
