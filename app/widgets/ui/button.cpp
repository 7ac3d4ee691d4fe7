/*
 * Paints a push button by hand: fill or gradient, outline, a leading spinner, glyph or icon, the
 * text, a trailing glyph and a keyboard focus ring. Variant and size select a ButtonLook, and
 * painting picks colours from it by the enabled, pressed, hovered and busy state. contentParts
 * computes where the content stands for both paintEvent and the spinner's partial repaint, so the
 * repainted area matches the ring. setBusy starts and stops the animation whose angle paintEvent
 * reads from _spin.
 */
#include "widgets/ui/button.h"

#include "platform/theme.h"
#include "widgets/ui/button_text.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/pointer_state.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace dinevo::ui {

namespace {

int glyphSize(ButtonSize size)
{
    return size == ButtonSize::compact ? 12 : size == ButtonSize::small ? 14 : size == ButtonSize::medium ? 16 : 18;
}

constexpr int kGap = 6;

// Where a button's content stands: the glyph, icon or spinner before the
// text (an empty box at the content's start when none), the text's width
// (its whole width in full) and the trailing glyph.
struct ContentParts {
    QRectF lead;
    int gap = 0;
    int textWidth = 0;
    int full = 0;
    int trail = 0;
    int trailGap = 0;
};

// The glyphs keep their size and the text takes what is left. With a width of 100, an outline of
// 1, a lead of 16 and a text of 81, inner is 90, the text gets 90 - 16 - 6 = 68, and the content
// of 90 starts at x = 5.
ContentParts contentParts(QSize size, const QFont &font, const QString &label, int lead, int trail, qreal bw)
{
    ContentParts parts;
    parts.gap = lead > 0 && !label.isEmpty() ? kGap : 0;
    const int inner = size.width() - 2 * int(std::ceil(bw)) - 8;
    parts.full = label.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(label) + 1;
    parts.trail = trail;
    parts.trailGap = trail > 0 ? kGap : 0;
    // Held at zero, since a button narrower than its glyphs would otherwise give the text a
    // negative width.
    parts.textWidth = std::max(0, std::min(parts.full, inner - lead - parts.gap - trail - parts.trailGap));
    const int content = lead + parts.gap + parts.textWidth + parts.trailGap + trail;
    parts.lead = QRectF((size.width() - content) / 2, (size.height() - lead) / 2.0, lead, lead);
    return parts;
}

} // namespace

Button::Button(const QString &text, ButtonVariant variant, ButtonSize size, QWidget *parent)
    : QPushButton(text, parent), _variant(variant), _size(size), _look(buttonLook(variant, size)),
      _pointer(new PointerState(this))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Reads _look and _size, so both must be set in the initialiser list.
    _applySize();
}

void Button::setVariant(ButtonVariant variant)
{
    // Copied because setLook overwrites _look, and the font test below needs the old values.
    const ButtonLook before = _look;
    _variant = variant;
    setLook(buttonLook(variant, _size));
    // A variant may have a text size or weight of its own; otherwise the
    // font stays as the screen set it, and the height always does (a state
    // that changes the variant moves nothing).
    if (_look.pixelSize != before.pixelSize || _look.weight != before.weight)
        setFont(Theme::font(_look.pixelSize > 0 ? _look.pixelSize : buttonPixelSize(_size), _look.weight));
}

void Button::setSize(ButtonSize size)
{
    // Applying a size resets the font, so an unchanged size leaves alone a font the screen has
    // set.
    if (size == _size)
        return;
    _size = size;
    _applySize();
}

void Button::setLook(const ButtonLook &look)
{
    _look = look;
    // Padding, outline width and content feed sizeHint, so the setters here tell the layout as
    // well as repaint.
    updateGeometry();
    update();
}

void Button::setGlyph(std::optional<Glyph> glyph)
{
    _glyph = glyph;
    updateGeometry();
    update();
}

void Button::setTrailingGlyph(std::optional<Glyph> glyph)
{
    _trailing = glyph;
    updateGeometry();
    update();
}

// Set it while the button is idle: setBusy saves the idle text only on the way in, and only if
// there is a busy text by then.
void Button::setBusyText(const QString &text)
{
    _busyText = text;
}

void Button::setBusy(bool busy)
{
    // A second setBusy(true) would otherwise save the busy text as the idle one, and the real
    // label would be lost.
    if (busy == _busy)
        return;
    _busy = busy;
    // With a busy text the button swaps its label and is disabled; without one it stays enabled,
    // keeps its label and colours, and hitButton refuses the mouse.
    if (!_busyText.isEmpty()) {
        if (busy) {
            _idleText = text();
            setText(_busyText);
            // Comes before setEnabled(false), because Qt passes the focus to another widget when
            // the focused one is disabled.
            dropFocusWithin(this);
        } else {
            setText(_idleText);
        }
        setEnabled(!busy);
    }
    if (busy) {
        // Ends a press still held when the work starts, so that its release does not count as a
        // click.
        setDown(false);
        // Made on the first busy state and reused after that; the button owns it as its parent.
        if (!_spinner) {
            _spinner = new QVariantAnimation(this);
            _spinner->setStartValue(0.0);
            _spinner->setEndValue(360.0);
            _spinner->setDuration(900);
            _spinner->setLoopCount(-1);
            connect(_spinner, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                _spin = v.toReal();
                // The ring's own pixels, not the button and what is under it.
                const qreal bw = _look.border.alpha() > 0 ? _look.borderWidth : 0;
                const ContentParts parts = contentParts(QWidget::size(), font(), shownButtonText(text()), glyphSize(_size),
                                                        _trailing ? glyphSize(_size) : 0, bw);
                // Two pixels wider on each side, to take in the soft edge of the ring's stroke.
                update(parts.lead.toAlignedRect().adjusted(-2, -2, 2, 2));
            });
        }
        _spinner->start();
    } else if (_spinner) {
        _spinner->stop();
    }
    setProperty("busy", busy);
    updateGeometry();
    update();
}

void Button::_applySize()
{
    setFont(Theme::font(_look.pixelSize > 0 ? _look.pixelSize : buttonPixelSize(_size), _look.weight));
    setFixedHeight(buttonHeight(_size));
    updateGeometry();
}

// A base of 20 gives 12, 14, 20 and 24 from compact to large. The small sizes never go below 10: a
// base of 16 would leave compact 8 and gets 10.
int Button::_padding() const
{
    const int base = _look.padding;
    switch (_size) {
    case ButtonSize::compact: return std::max(10, base - 8);
    case ButtonSize::small: return std::max(10, base - 6);
    case ButtonSize::large: return base + 4;
    case ButtonSize::medium: break;
    }
    return base;
}

// The order decides: disabled wins over the pointer, and pressed over hovered, as a pressed button
// is usually under the pointer too. A busy button that is enabled keeps its resting fill.
QColor Button::currentFill() const
{
    if (!isEnabled())
        return _look.disabledFill;
    if (_pointer->pressed() && !_busy)
        return _look.pressedFill;
    if (_pointer->hovered() && !_busy)
        return _look.hoverFill;
    return _look.fill;
}

QColor Button::currentText() const
{
    return isEnabled() ? _look.text : _look.disabledText;
}

QSize Button::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QString label = shownButtonText(text());
    int w = label.isEmpty() ? 0 : metrics.horizontalAdvance(label) + 1;
    const bool lead = _glyph || _busy || !icon().isNull();
    if (lead) {
        const int side = icon().isNull() || _glyph ? glyphSize(_size) : iconSize().width();
        w += side + (label.isEmpty() ? 0 : kGap);
    }
    if (_trailing)
        w += glyphSize(_size) + kGap;
    const int h = buttonHeight(_size);
    // Without a label half the padding goes on each side, and the width never falls below the
    // height. A glyph of 16 with a padding of 16 asks for 32, so a taller button widens to its
    // height.
    QSize size = label.isEmpty() // an icon button is square
        ? QSize(std::max(h, w + 2 * (_padding() / 2)), h)
        : QSize(w + 2 * _padding() + int(std::ceil(2 * _look.borderWidth)), h);
    // The inner layout can widen the hint but not narrow it.
    if (layout()) // content laid out inside the button
        size.setWidth(std::max(size.width(), layout()->sizeHint().width()));
    return size;
}

QSize Button::minimumSizeHint() const
{
    return sizeHint();
}

bool Button::isHovered() const
{
    return _pointer->hovered();
}

// Needed for a busy button without a busy text, which is still enabled and would take mouse
// clicks.
bool Button::hitButton(const QPoint &pos) const
{
    return !_busy && QPushButton::hitButton(pos);
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal bw = _look.border.alpha() > 0 ? _look.borderWidth : 0;
    // The outline's stroke lies wholly inside the widget: its centre line is
    // half a stroke in from every edge, so no height cuts a side off.
    const QRectF shape = QRectF(rect()).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    // Capped at half the shorter side, so an oversized radius gives a pill: 36 high with an
    // outline of 1 leaves a shape of 35 and a radius of 17.5.
    const qreal radius = std::min(_look.radius, std::min(shape.width(), shape.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    if (_look.brandFill && isEnabled())
        p.fillPath(path, Theme::brandGradient(rect()));
    // Painted over the gradient, so on a brand button a transparent fill leaves the gradient
    // showing and a partly transparent one tints it.
    const QColor fill = currentFill();
    if (fill.alpha() > 0)
        p.fillPath(path, fill);
    if (bw > 0) {
        QColor border = _look.border;
        if (_pointer->pressed() && !_busy)
            border = _look.text;
        p.setPen(QPen(isEnabled() ? border : _look.border, bw));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }

    const QColor ink = currentText();
    const QFontMetrics metrics(font());
    const QString label = shownButtonText(text());
    // The spinner comes before the glyph, and the glyph before the icon. Spinner and glyph have
    // the same size, so going busy does not shift the label of a button with a glyph.
    const int leadSize = _busy || _glyph ? glyphSize(_size) : !icon().isNull() ? iconSize().width() : 0;
    const auto [box, gap, textWidth, full, trail, trailGap] =
        contentParts(QWidget::size(), font(), label, leadSize, _trailing ? glyphSize(_size) : 0, bw);
    const int lead = int(box.width());
    int x = int(box.x());
    if (lead > 0) {
        if (_busy) {
            QPen pen(ink, 2);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // drawArc counts in sixteenths of a degree, anticlockwise when positive, so the minus
            // turns the three-quarter ring clockwise: a _spin of 90 starts it at -1440. The inset
            // keeps the stroke of 2 inside the box.
            p.drawArc(box.adjusted(1.5, 1.5, -1.5, -1.5), int(-_spin * 16), 270 * 16);
        } else if (_glyph) {
            p.drawPixmap(box.topLeft(), pixmap(*_glyph, ink, lead));
        } else {
            p.drawPixmap(box.topLeft(), icon().pixmap(QSize(lead, lead), devicePixelRatioF()));
        }
        x += lead + gap;
    }
    if (!label.isEmpty()) {
        p.setPen(ink);
        p.setFont(font());
        p.drawText(QRect(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   full > textWidth ? metrics.elidedText(label, Qt::ElideRight, textWidth) : label);
        x += textWidth;
    }
    if (trail > 0)
        p.drawPixmap(QPointF(x + trailGap, (height() - trail) / 2.0), pixmap(*_trailing, ink, trail));
    // Qt sets this attribute on the window when the focus moves by keyboard, so a mouse click
    // alone brings up no ring.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // Two lines, so that the ring shows on any fill and any page: the
        // outer one at the edge, against the page; the inner one in the
        // text's colour, against the fill.
        p.setBrush(Qt::NoBrush);
        const auto ring = [&](qreal inset, qreal width, const QColor &colour) {
            QPainterPath path;
            const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
            // The corner shrinks with the inset to keep the two lines parallel: a radius of 10
            // gives 10 for the outer line and 8.25 for the inner.
            const qreal rr = std::max<qreal>(0, std::min(_look.radius - inset + 1, std::min(r.width(), r.height()) / 2));
            path.addRoundedRect(r, rr, rr);
            p.setPen(QPen(colour, width));
            p.drawPath(path);
        };
        // The outer line covers 0 to 2 pixels from the edge and the inner one 2 to 3.5, so they
        // meet without a gap.
        ring(1, 2, _look.focusRing);
        ring(2.75, 1.5, _look.text);
    }
}

// The button has no parent yet; it is the caller's until a layout or a parent widget takes it.
Button *button(const QString &text, ButtonVariant variant, std::optional<Glyph> glyph, const QString &objectName)
{
    auto *out = new Button(text, variant, ButtonSize::medium);
    if (glyph)
        out->setGlyph(*glyph);
    if (!objectName.isEmpty())
        out->setObjectName(objectName);
    return out;
}

Button *deleteButton(const QString &objectName, const QString &text)
{
    return button(text, ButtonVariant::danger, Glyph::trash, objectName);
}

} // namespace dinevo::ui
