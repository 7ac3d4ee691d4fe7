/*
 * Turns text into a square matrix of modules with libqrencode and paints it with QPainter.
 * QrCodeMatrix holds one encoding, and its paint method serves both toImage and the widget.
 * QrCodeView encodes again when its data or level changes, while colours and quiet zone need only
 * a repaint. Without a matrix the widget paints nothing.
 */
#include "widgets/qr_code_view.h"

#include <QImage>
#include <QPainter>

#include <qrencode.h>

#include <cmath>
#include <memory>

namespace dinevo {

std::optional<QrCodeMatrix> QrCodeMatrix::encode(const QString &text, Level level)
{
    if (text.isEmpty())
        return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    QRecLevel qrLevel = QR_ECLEVEL_M;
    switch (level) {
    case Level::L: qrLevel = QR_ECLEVEL_L; break;
    case Level::M: qrLevel = QR_ECLEVEL_M; break;
    case Level::Q: qrLevel = QR_ECLEVEL_Q; break;
    case Level::H: qrLevel = QR_ECLEVEL_H; break;
    }
    std::unique_ptr<QRcode, void (*)(QRcode *)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0, qrLevel),
        QRcode_free);
    if (!code || code->width <= 0)
        return std::nullopt;
    QrCodeMatrix matrix;
    matrix._size = code->width;
    matrix._modules.resize(qsizetype(code->width) * code->width);
    // Only the lowest bit of each byte tells dark from light; the library keeps other flags in the
    // rest. The order is row by row, as isDark expects.
    for (int i = 0; i < code->width * code->width; ++i)
        matrix._modules[i] = (code->data[i] & 0x01) != 0;
    return matrix;
}

bool QrCodeMatrix::isDark(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _size || y >= _size)
        return false;
    return _modules[qsizetype(y) * _size + x];
}

void QrCodeMatrix::paint(QPainter &painter, const QRectF &rect, const QColor &moduleColor,
                         const QColor &background, int quietZone) const
{
    if (_size <= 0)
        return;
    const qreal side = qMin(rect.width(), rect.height());
    const QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    // A code of 21 modules with a quiet zone of 4 counts 29 across, so a side of 290 gives modules
    // of 10 and a first dark edge at 40.
    const int total = _size + 2 * qMax(0, quietZone);
    const qreal module = side / total;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (background.alpha() > 0)
        painter.fillRect(square, background);
    painter.setPen(Qt::NoPen);
    painter.setBrush(moduleColor);
    const qreal origin = qMax(0, quietZone) * module;
    // Adjacent modules share edges exactly (no hairline gaps between them).
    auto edge = [&](int index) { return origin + index * module; };
    for (int y = 0; y < _size; ++y) {
        int x = 0;
        while (x < _size) {
            if (!isDark(x, y)) {
                ++x;
                continue;
            }
            // Neighbouring dark modules in a row become one rectangle: dark at 0, 1, 2 and 4 gives
            // the runs 0 to 3 and 4 to 5.
            int run = x;
            while (run < _size && isDark(run, y))
                ++run;
            const qreal left = square.left() + edge(x);
            const qreal right = square.left() + edge(run);
            const qreal top = square.top() + edge(y);
            const qreal bottom = square.top() + edge(y + 1);
            painter.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
            x = run;
        }
    }
    painter.restore();
}

QImage QrCodeMatrix::toImage(int side, const QColor &moduleColor, const QColor &background, int quietZone) const
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    // The fill above already covers the quiet zone, so paint gets a transparent background.
    paint(painter, QRectF(0, 0, side, side), moduleColor, Qt::transparent, quietZone);
    return image;
}

QrCodeView::QrCodeView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QrCodeView::setData(const QString &data)
{
    // Unchanged text is skipped only if it has a matrix or is empty; text that failed to encode is
    // tried again.
    if (data == _data && (_matrix || data.isEmpty()))
        return;
    _data = data;
    _encode();
}

void QrCodeView::setModuleColor(const QColor &color)
{
    _moduleColor = color;
    update();
}

void QrCodeView::setBackgroundColor(const QColor &color)
{
    _background = color;
    update();
}

void QrCodeView::setQuietZone(int modules)
{
    _quietZone = qMax(0, modules);
    update();
}

void QrCodeView::setLevel(QrCodeMatrix::Level level)
{
    // A higher level leaves less room for data, so text that fits at L may have no code at H.
    _level = level;
    _encode();
}

void QrCodeView::_encode()
{
    _matrix = QrCodeMatrix::encode(_data, _level);
    update();
}

void QrCodeView::paintEvent(QPaintEvent *)
{
    if (!_matrix)
        return;
    QPainter painter(this);
    _matrix->paint(painter, QRectF(rect()), _moduleColor, _background, _quietZone);
}

} // namespace dinevo
