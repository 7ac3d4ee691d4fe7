/*
 * Wraps a glyph's body, a run of SVG elements, in a complete 24 by 24 SVG document and lets
 * QSvgRenderer draw it. paint parses and draws into the caller's painter on each call, while
 * pixmap draws through render and keeps the picture in a cache shared by its callers. GlyphSquare
 * asks its subclass for a picture of its side length at paint time.
 */
#include "widgets/svg_glyph.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace dinevo::SvgGlyph {

namespace {

// HexRgb drops the alpha, so it travels apart as stroke-opacity: alpha 128 becomes 0.502. The body
// is filled in last, so a percent sign with a digit in it is not taken for a placeholder.
QByteArray strokedSvg(const char *body, const QColor &color, qreal strokeWidth)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"none\" "
                          "stroke=\"%1\" stroke-opacity=\"%2\" stroke-width=\"%3\" "
                          "stroke-linecap=\"round\" stroke-linejoin=\"round\">%4</svg>")
        .arg(color.name(QColor::HexRgb))
        .arg(QString::number(color.alphaF(), 'f', 3))
        .arg(QString::number(strokeWidth, 'f', 2))
        .arg(QString::fromLatin1(body))
        .toUtf8();
}

} // namespace

void paint(QPainter &painter, const QRectF &rect, const char *body, const QColor &color, qreal strokeWidth)
{
    QSvgRenderer renderer(strokedSvg(body, color, strokeWidth));
    renderer.render(&painter, rect);
}

QPixmap render(const QByteArray &svg, int size, qreal opacity)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // The picture holds physical pixels: size 18 at ratio 1.5 gives 27 by 27. Once the ratio is
    // set the painter works in logical units, so the target below is still size wide.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity);
    QSvgRenderer renderer(svg);
    renderer.render(&p, QRectF(0, 0, size, size));
    p.end();
    return pm;
}

QPixmap pixmap(const char *body, const QColor &color, int size, qreal strokeWidth)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    static QHash<QString, QPixmap> cache;
    // The body counts by its address, not its text, so that memory must never be freed and reused
    // for another glyph.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(quintptr(body))
                            .arg(color.rgba())
                            .arg(size)
                            .arg(strokeWidth)
                            .arg(dpr);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // Tested before the insert, so the cache holds at most 513 pictures before it is emptied
    // whole. Pictures already handed out stay valid, as QPixmap shares its data.
    if (cache.size() > 512)
        cache.clear();
    const QPixmap pm = render(strokedSvg(body, color, strokeWidth), size);
    cache.insert(key, pm);
    return pm;
}

} // namespace dinevo::SvgGlyph

namespace dinevo {

GlyphSquare::GlyphSquare(int size, QWidget *parent) : QWidget(parent)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphSquare::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int side = qMin(width(), height());
    p.drawPixmap(QPoint((width() - side) / 2, (height() - side) / 2), glyphPixmap(side));
}

} // namespace dinevo
