#include "widgets/ui/painted_parts.h"

#include "platform/picture_key.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/button_text.h"
#include "widgets/ui/contrast.h"
#include "widgets/ui/pointer_state.h"

#include <QEnterEvent>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStyle>

#include <cmath>

namespace dinevo {

namespace {

// Largest background kept drawn, in device pixels.
constexpr qreal kMostKeptPixels = 640 * 640;
// From this size (device pixels) a plain background is drawn from its
// corners and edges instead of being kept whole: a panel or a dialog's card
// is drawn once per size, and a window-sized picture for each costs more to
// make and copy than it saves.
constexpr qreal kLeastStretchedPixels = 256 * 256;

// Draws a large plain background from its corners and edges (false when the
// box is too small for that).
bool paintStretched(const PaintedLook &look, QPainter &painter, const QRectF &rect, qreal ratio, bool hovered)
{
    // The corners (the outline's curve and its antialiased edge) and a pixel
    // of each straight edge, drawn once per look at a small size; the edges
    // are stretched from it and the middle is filled as the whole would be.
    const int corner = int(std::ceil(std::max(look.radius, look.borderWidth))) + 2;
    const int side = 2 * corner + 1;
    if (rect.width() < side + 1 || rect.height() < side + 1)
        return false;
    const QString key = pictureKey(u'c', look.fill.rgba(), look.border.rgba(), look.borderWidth, look.radius,
                                hovered && look.hoverFill.isValid() ? look.hoverFill.rgba() : 0u, hovered, ratio);
    QPixmap corners;
    if (!QPixmapCache::find(key, &corners)) {
        corners = QPixmap(QSize(side, side) * ratio);
        corners.setDevicePixelRatio(ratio);
        corners.fill(Qt::transparent);
        QPainter onPixmap(&corners);
        // Small enough to be drawn whole.
        look.paintBackground(onPixmap, QRectF(0, 0, side, side), hovered);
        onPixmap.end();
        QPixmapCache::insert(key, corners);
    }
    // Stretched without smoothing, a pixel of an edge repeats as it is.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal x = rect.left(), y = rect.top();
    const qreal midW = rect.width() - 2 * corner, midH = rect.height() - 2 * corner;
    const qreal c = corner, far = side - corner;
    auto piece = [&](qreal tx, qreal ty, qreal tw, qreal th, qreal sx, qreal sy, qreal sw, qreal sh) {
        painter.drawPixmap(QRectF(tx, ty, tw, th), corners, QRectF(sx * ratio, sy * ratio, sw * ratio, sh * ratio));
    };
    piece(x, y, c, c, 0, 0, c, c);
    piece(x + c, y, midW, c, c, 0, 1, c);
    piece(x + c + midW, y, c, c, far, 0, c, c);
    piece(x, y + c, c, midH, 0, c, c, 1);
    piece(x + c + midW, y + c, c, midH, far, c, c, 1);
    piece(x, y + c + midH, c, c, 0, far, c, c);
    piece(x + c, y + c + midH, midW, c, c, far, 1, c);
    piece(x + c + midW, y + c + midH, c, c, far, far, c, c);
    const QRectF middle(x + c, y + c, midW, midH);
    if (look.fill.alpha() > 0)
        painter.fillRect(middle, look.fill);
    if (hovered && look.hoverFill.isValid())
        painter.fillRect(middle, look.hoverFill);
    painter.restore();
    return true;
}

} // namespace

void PaintedLook::paintBackground(QPainter &painter, const QRectF &rect, bool hovered) const
{
    if (hovered && hoverBorder.isValid()) {
        PaintedLook shown = *this;
        shown.border = hoverBorder;
        shown.hoverBorder = QColor();
        shown.paintBackground(painter, rect, hovered);
        return;
    }
    const bool hasBorder = border.alpha() > 0 && borderWidth > 0;
    const bool hasFill = brandFill || fill.alpha() > 0 || (hovered && hoverFill.isValid());
    if (!hasBorder && !hasFill)
        return;
    // Cards repaint often (a scroll step, a search keystroke) at a few sizes,
    // and an antialiased rounded outline is slow to draw: a background on
    // whole device pixels is drawn once per look and size, then copied.
    const QTransform &transform = painter.worldTransform();
    const QRectF onDevice = transform.mapRect(rect);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
    const bool whole = transform.type() <= QTransform::TxTranslate && onDevice == QRectF(onDevice.toRect());
    if (whole && !brandFill && rect.width() * rect.height() * ratio * ratio >= kLeastStretchedPixels
        && ratio == std::floor(ratio) && paintStretched(*this, painter, rect, ratio, hovered))
        return;
    if (whole && !rect.isEmpty() && rect.width() * rect.height() * ratio * ratio <= kMostKeptPixels) {
        const QString key = pictureKey(u'w', fill.rgba(), brandFill, border.rgba(), borderWidth, radius,
                                    hoverFill.isValid() ? hoverFill.rgba() : 0u, hovered, rect.width(), rect.height(),
                                    ratio);
        QPixmap drawn;
        if (!QPixmapCache::find(key, &drawn)) {
            drawn = QPixmap((rect.size() * ratio).toSize());
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(Qt::transparent);
            QPainter onPixmap(&drawn);
            _paint(onPixmap, QRectF(QPointF(0, 0), rect.size()), hovered, hasBorder);
            onPixmap.end();
            QPixmapCache::insert(key, drawn);
        }
        painter.drawPixmap(rect.topLeft(), drawn);
        return;
    }
    _paint(painter, rect, hovered, hasBorder);
}

void PaintedLook::_paint(QPainter &painter, const QRectF &rect, bool hovered, bool hasBorder) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = hasBorder ? borderWidth / 2 : 0;
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    const qreal rad = std::max<qreal>(0, std::min(radius - inset, std::min(r.width(), r.height()) / 2));
    QPainterPath path;
    path.addRoundedRect(r, rad, rad);
    if (brandFill)
        painter.fillPath(path, Theme::brandGradient(rect));
    else if (fill.alpha() > 0)
        painter.fillPath(path, fill);
    if (hovered && hoverFill.isValid())
        painter.fillPath(path, hoverFill);
    if (hasBorder) {
        painter.setPen(QPen(border, borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

void setTextColor(QWidget *widget, const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette palette = widget->palette();
    if (palette.color(QPalette::WindowText) == color && palette.color(QPalette::ButtonText) == color)
        return;
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

// ---- PaintedBox -------------------------------------------------------------

PaintedBox::PaintedBox(QWidget *parent) : QFrame(parent) {}

PaintedBox::PaintedBox(const PaintedLook &look, QWidget *parent) : QFrame(parent), _look(look) {}

void PaintedBox::setLook(const PaintedLook &look)
{
    if (look == _look)
        return;
    _look = look;
    update();
}

void PaintedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    _look.paintBackground(painter, QRectF(rect()));
}

// ---- PaintedLabel -----------------------------------------------------------

PaintedLabel::PaintedLabel(QWidget *parent) : QLabel(parent) {}

PaintedLabel::PaintedLabel(const QString &text, const PaintedLook &look, QWidget *parent) : QLabel(text, parent)
{
    setLook(look);
}

void PaintedLabel::setLook(const PaintedLook &look)
{
    setTextColor(this, look.text);
    if (look == _look)
        return;
    _look = look;
    update();
}

void PaintedLabel::setTextIfChanged(const QString &text)
{
    if (text != QLabel::text())
        setText(text);
}

void PaintedLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        _look.paintBackground(painter, QRectF(rect()));
    }
    QLabel::paintEvent(event);
}

// ---- PaintedButton ----------------------------------------------------------

PaintedButton::PaintedButton(QWidget *parent) : QPushButton(parent), _pointer(new ui::PointerState(this)) {}

PaintedButton::PaintedButton(const QString &text, const PaintedLook &look, QWidget *parent)
    : QPushButton(text, parent), _pointer(new ui::PointerState(this))
{
    setLook(look);
}

void PaintedButton::setLook(const PaintedLook &look)
{
    setTextColor(this, look.text);
    if (look == _look)
        return;
    _look = look;
    update();
}

void PaintedButton::setVariant(ui::BoxVariant variant)
{
    setLook(ui::boxLook(variant));
}

QSize PaintedButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    int w = metrics.horizontalAdvance(ui::shownButtonText(text()));
    if (!icon().isNull())
        w += iconSize().width() + (text().isEmpty() ? 0 : 6);
    const int h = std::max(metrics.height(), icon().isNull() ? 0 : iconSize().height()) + 10;
    QSize size(w + 24 + 2 * int(_look.borderWidth), h);
    if (layout()) // content laid out inside the button
        size = size.expandedTo(layout()->sizeHint());
    return size;
}

QSize PaintedButton::minimumSizeHint() const
{
    return sizeHint();
}

void PaintedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    const bool hovered = _pointer->hovered();
    _look.paintBackground(painter, r, hovered);
    // Every painted button answers the pointer: a look without a hover fill
    // of its own takes the default tint, and pressed darkens it clearly,
    // both inside the rounded shape.
    const bool dark = _look.brandFill || (_look.fill.alpha() > 128 && ui::luminance(_look.fill) < 0.25);
    if (_pointer->pressed()) {
        PaintedLook pressed{.fill = Theme::color(Theme::kBlack, (dark ? 56 : 30) / 255.0), .radius = _look.radius};
        pressed.paintBackground(painter, r);
    } else if (hovered && !_look.hoverFill.isValid()) {
        PaintedLook hover{.fill = dark ? Theme::color(Theme::kWhite, 30 / 255.0) : Theme::color(Theme::kSlate900, 14 / 255.0), .radius = _look.radius};
        hover.paintBackground(painter, r);
    }

    const QFontMetrics metrics(font());
    const QString label = ui::shownButtonText(text());
    const bool hasIcon = !icon().isNull();
    const QSize iconPixels = hasIcon ? iconSize() : QSize();
    const int gap = hasIcon && !label.isEmpty() ? 6 : 0;
    // horizontalAdvance rounds: a text that just fits is given a pixel more
    // rather than cut.
    const int available = width() - iconPixels.width() - gap - 8;
    const int full = metrics.horizontalAdvance(label) + 1;
    const int textWidth = std::min(full, available);
    const int contentWidth = iconPixels.width() + gap + std::max(0, textWidth);
    int x = (width() - contentWidth) / 2;
    const bool iconAfter = layoutDirection() == Qt::RightToLeft;
    const QColor textColour = palette().color(QPalette::ButtonText);
    auto drawIcon = [&](int left) {
        const QPixmap pixmap = icon().pixmap(iconPixels, devicePixelRatioF());
        painter.drawPixmap(QPoint(left, (height() - iconPixels.height()) / 2), pixmap);
    };
    if (hasIcon && !iconAfter) {
        drawIcon(x);
        x += iconPixels.width() + gap;
    }
    if (!label.isEmpty()) {
        painter.setPen(textColour);
        painter.setFont(font());
        painter.drawText(QRect(x, 0, std::max(0, textWidth), height()), Qt::AlignVCenter | Qt::AlignLeft,
                         full > available ? metrics.elidedText(label, Qt::ElideRight, std::max(0, textWidth)) : label);
        x += std::max(0, textWidth) + gap;
    }
    if (hasIcon && iconAfter)
        drawIcon(x);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        PaintedLook ring{.border = Theme::color(Theme::kPrimary, 0.45), .borderWidth = 2, .radius = _look.radius};
        ring.paintBackground(painter, r);
    }
}

} // namespace dinevo
