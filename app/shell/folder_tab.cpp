#include "platform/theme_palette.h"
#include "shell/folder_tab.h"

#include "platform/theme.h"

#include <QPaintEvent>
#include <QPainter>

#include <utility>

namespace dinevo {

QPainterPath FolderTabClipper::createFolderTabPath(const QSizeF &size, double t)
{
    const double w = size.width();
    const double h = size.height();
    const double r = kRadius;
    QPainterPath p;
    p.moveTo(0, r);
    p.arcTo(QRectF(0, 0, 2 * r, 2 * r), 180, -90); // to (28, 0)
    p.lineTo(t - 14, 0);
    p.cubicTo(t - 2, 0, t + 6, 6, t + 10, 19.8);
    p.cubicTo(t + 14, 35.2, t + 18, 44, t + 30, 44);
    p.lineTo(w - r, 44);
    p.arcTo(QRectF(w - 2 * r, 44, 2 * r, 2 * r), 90, -90); // to (w, 72)
    p.lineTo(w, h - r);
    p.arcTo(QRectF(w - 2 * r, h - 2 * r, 2 * r, 2 * r), 0, -90); // to (w - 28, h)
    p.lineTo(r, h);
    p.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), 270, -90); // to (0, h - 28)
    p.closeSubpath();
    return p;
}

FolderTabPainter::FolderTabPainter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FolderBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FolderTabPainter::setTabWidth(double tabWidth)
{
    if (_tabWidth == tabWidth)
        return;
    _tabWidth = tabWidth;
    _drawn = QImage();
    update();
}

void FolderTabPainter::setOverPageGradient(bool over)
{
    if (_overPage == over)
        return;
    _overPage = over;
    setAttribute(Qt::WA_OpaquePaintEvent, over);
    _drawn = QImage();
    update();
}

QRectF FolderTabPainter::_pageRect() const
{
    if (!_overPage || !parentWidget())
        return {};
    return QRectF(parentWidget()->rect()).translated(-QPointF(pos()));
}

void FolderTabPainter::setDark(bool dark)
{
    _dark = dark;
    _drawn = QImage();
    update();
}

QList<QColor> FolderTabPainter::gradientColors() const
{
    if (_dark)
        return {Theme::color(Theme::kFolderTabInk, 0.85), Theme::color(Theme::kFolderTabInk, 0.60)};
    return {Theme::color(Theme::kFolderTabMint, 0.55), Theme::color(Theme::kWhite, 0.35), Theme::color(Theme::kFolderTabLilac, 0.55)};
}

QColor FolderTabPainter::shadowColor() const
{
    return _dark ? Theme::color(Theme::kBlack, 0.55) : Theme::color(Theme::kBlack, 0.10);
}

void FolderTabPainter::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QList<QColor> colours = gradientColors() << shadowColor();
    const QRectF page = _pageRect();
    const bool kept = _drawn.size() == pixels && _drawn.devicePixelRatio() == ratio && _drawnColours == colours
        && _drawnPage == page;
    // A size it was not painted at a moment ago (the sidebar sliding open or
    // shut resizes it on every frame): painted as it is, with no picture
    // made for a size that lasts one frame. Painted again at the same size,
    // it is kept.
    if (!kept && size() != std::exchange(_lastPaintedSize, size())) {
        QPainter p(this);
        _paintBackdrop(p);
        return;
    }
    if (!kept) {
        // Left as it is: each part is cleared as it is first drawn. Over the
        // page gradient it is opaque, and copied without blending.
        _drawn = QImage(pixels, _overPage ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        _drawn.setDevicePixelRatio(ratio);
        _drawnColours = colours;
        _drawnPage = page;
        _drawnRegion = QRegion();
    }
    // The picture is drawn where it is first shown: a repaint of a small
    // part (a button beside it) does not draw the whole backdrop, nor clear
    // a window-sized picture, when it is the first at a new size.
    const QRegion missing = event->region() - _drawnRegion;
    if (!missing.isEmpty()) {
        QPainter cache(&_drawn);
        cache.setClipRegion(missing);
        cache.setCompositionMode(QPainter::CompositionMode_Source);
        cache.fillRect(missing.boundingRect(), Qt::transparent);
        cache.setCompositionMode(QPainter::CompositionMode_SourceOver);
        _paintBackdrop(cache);
        _drawnRegion += missing;
    }
    QPainter p(this);
    for (const QRect &exposed : event->region())
        p.drawImage(exposed, _drawn, QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));
}

void FolderTabPainter::_paintBackdrop(QPainter &p) const
{
    if (const QRectF page = _pageRect(); !page.isEmpty())
        p.fillRect(rect(), Theme::pageGradient(page));
    p.setRenderHint(QPainter::Antialiasing);
    // Leave room for the shadow below the outline.
    const QSizeF box(width(), height() - 6);
    const QPainterPath outline = FolderTabClipper::createFolderTabPath(box, _tabWidth);
    // A soft shadow (elevation 14): a few widening translucent layers.
    QColor shade = shadowColor();
    for (int i = 4; i >= 1; --i) {
        QColor c = shade;
        c.setAlphaF(shade.alphaF() * 0.22);
        p.setPen(QPen(c, i * 2.5));
        p.drawPath(outline.translated(0, 3));
    }
    p.setPen(Qt::NoPen);
    QLinearGradient g(QPointF(0, 0), QPointF(box.width(), box.height()));
    const QList<QColor> colours = gradientColors();
    for (int i = 0; i < colours.size(); ++i)
        g.setColorAt(colours.size() == 1 ? 0 : double(i) / (colours.size() - 1), colours[i]);
    // The translucent fill lies over a faint white base so it reads as glass.
    p.fillPath(outline, Theme::color(Theme::kWhite, 0.35));
    p.fillPath(outline, g);
    if (_dark) {
        p.setPen(QPen(Theme::color(Theme::kWhite, 0.07), 1));
        p.drawPath(outline);
    }
}

} // namespace dinevo
