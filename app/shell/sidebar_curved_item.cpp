/*
 * Draws the sidebar's wide label rows and its icon tiles, and turns pointer events on them into
 * signals. A wide row only reports the pointer: its hover flag comes back through setHovered, and
 * its selected tab is left to the list behind it, which learns the place from tabArea and
 * itemOffset. measure() has to run after layout, because the tab's gradient is cut from where the
 * row stands in the window. The tiles keep their own hover flag and share one bubble record, so a
 * bubble shown by one tile replaces that of another.
 */
#include "shell/sidebar_curved_item.h"
#include "platform/theme_palette.h"
#include "widgets/ui/painted_parts.h"

#include "platform/theme.h"
#include "widgets/ui/looks.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QCursor>
#include <QPainter>
#include <QTimer>

namespace dinevo {

namespace {
// A sidebar item under the pointer: white at 18 % over the panel, clearly
// lighter than the panel (about 1.7:1) and still well under its white label.
QColor sidebarHoverFill()
{
    return Theme::color(Theme::kWhite, 0.18);
}
} // namespace

// ---- CurvedSidebarItemPainter ---------------------------------------------

QPainterPath CurvedSidebarItemPainter::rowPath(const QSizeF &size)
{
    // The radius is half the height but at most 22: a row 30 high gets 15, a row 44 high ends in a
    // full half circle, and a row 60 high has 16 px of straight edge between its arcs. Qt counts
    // arc angles counter-clockwise from three o'clock, so both arcs sweep +90.
    const double w = size.width();
    const double h = size.height();
    const double r = qMin(22.0, h / 2);
    QPainterPath path;
    path.moveTo(w, 0);
    path.lineTo(r, 0);
    path.arcTo(QRectF(0, 0, 2 * r, 2 * r), 90, 90);
    path.lineTo(0, h - r);
    path.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), 180, 90);
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

// The order matters: first the row, then at each right-hand corner a square in the page's fill
// with a quarter disc of the panel's colour over it. This paints 14 px above and below rowRect, so
// a painter clipped to the row would lose the corners.
void CurvedSidebarItemPainter::paint(QPainter &painter, const QRectF &rowRect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rowRect.topLeft());
    const double w = rowRect.width();
    const double h = rowRect.height();
    const double sw = screenSize.width() > 0 ? screenSize.width() : 1440;
    const double sh = screenSize.height() > 0 ? screenSize.height() : 900;
    // After the translate the row's corner is the origin, so the window's corner lies at minus
    // itemOffset. An offset of (26, 150) starts the gradient at (-26, -150), which makes the tab
    // continue the page; a stale offset would show as a seam.
    const QBrush fill(Theme::pageGradient(QRectF(-itemOffset.x(), -itemOffset.y(), sw, sh)));

    painter.fillPath(rowPath(rowRect.size()), fill);

    // ActiveSidebarItemWidget::tabArea has the same 14 px written into it. Change both together,
    // or the corners fall outside the repainted area.
    const double c = 14;
    // Above: the square next to the row's top-right corner, then the panel's
    // quarter disc eats all but the concave corner.
    painter.fillRect(QRectF(w - c, -c, c, c), fill);
    // The disc's centre is the square's top-left corner. Its arc runs clockwise from (w, -14) to
    // (w - 14, 0), so the part that keeps the page's fill is the sliver at (w, 0).
    QPainterPath topDisc;
    topDisc.moveTo(w - c, -c);
    topDisc.arcTo(QRectF(w - 2 * c, -2 * c, 2 * c, 2 * c), 0, -90);
    topDisc.closeSubpath();
    painter.fillPath(topDisc, sidebarColor);
    // Below, mirrored.
    painter.fillRect(QRectF(w - c, h, c, c), fill);
    QPainterPath bottomDisc;
    bottomDisc.moveTo(w - c, h + c);
    bottomDisc.arcTo(QRectF(w - 2 * c, h, 2 * c, 2 * c), 0, 90);
    bottomDisc.closeSubpath();
    painter.fillPath(bottomDisc, sidebarColor);
    painter.restore();
}

// ---- ActiveSidebarItemWidget ----------------------------------------------

ActiveSidebarItemWidget::ActiveSidebarItemWidget(int index, const QString &label, ui::Glyph icon, QWidget *parent)
    : QWidget(parent), _index(index), _label(label)
{
    setObjectName(QStringLiteral("SidebarItem_%1").arg(index));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover, true);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(14);
    _icon = new ui::IconLabel(icon, QColor::fromRgba(Theme::kAmber), 20, ui::kFineStroke, this);
    _text = new QLabel(label, this);
    _text->setObjectName(QStringLiteral("SidebarItemLabel"));
    _text->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(_icon);
    layout->addWidget(_text, 1);
    _apply();
}

void ActiveSidebarItemWidget::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    _apply();
}

// enterEvent and leaveEvent do not call this. They emit hoverChanged, and the listener decides
// which row is lit.
void ActiveSidebarItemWidget::setHovered(bool hovered)
{
    if (_hovered == hovered)
        return;
    _hovered = hovered;
    update();
}

// The margins differ by 1 px at top and bottom, so a change of selection can shift the rows below,
// which then measure themselves again through moveEvent.
void ActiveSidebarItemWidget::_apply()
{
    auto *layout = static_cast<QHBoxLayout *>(this->layout());
    if (_selected) {
        layout->setContentsMargins(14, 12, 14, 12);
        _text->setFont(ui::font(ui::TextRole::body, QFont::Bold, 0.2));
        setTextColor(_text, Theme::color(Theme::kBrandDark));
    } else {
        layout->setContentsMargins(14, 11, 14, 11);
        _text->setFont(ui::font(ui::TextRole::body, QFont::Medium, 0.2));
        setTextColor(_text, Theme::color(Theme::kWhite, 0.7));
    }
    // Elide long labels to the row. The list behind repaints the selected
    // row's tab where the selection moves (SidebarRowList::setSelectedIndex).
    _text->setMinimumWidth(0);
    // Ignored takes the label's own width out of the layout, so a long text cannot force the row
    // wider.
    _text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    update();
}

// A row that is not visible keeps its last offset.
void ActiveSidebarItemWidget::measure()
{
    if (!isVisible() || !window())
        return;
    const QPointF offset = mapTo(window(), QPoint(0, 0));
    // Several moves in one layout pass queue several calls; those after the first end here.
    if (offset == _itemOffset)
        return;
    _itemOffset = offset;
    // Only a selected row's tab (painted by the list behind it, its gradient
    // taken from where the row stands in the window) changes with its place:
    // where it stood and where it stands are painted again. Qt repaints what
    // moves of the rows themselves.
    QWidget *list = parentWidget();
    const QRect tab = tabArea();
    // The old rectangle is needed as well, or the tab would stay painted where the row was. It is
    // empty, and adds nothing, if the row was not selected when last recorded.
    if (_selected && list)
        list->update(QRegion(tab) + _tabArea);
    _tabArea = _selected ? tab : QRect();
}

// A row at y = 100 that is 44 high gives a band from 86 to 158. Without a parent the rectangle is
// empty.
QRect ActiveSidebarItemWidget::tabArea() const
{
    const QWidget *list = parentWidget();
    return list ? QRect(0, y() - 14, list->width(), height() + 28) : QRect();
}

void ActiveSidebarItemWidget::paintEvent(QPaintEvent *)
{
    if (_selected || !_hovered)
        return; // the selected tab is painted by the list behind the row
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(sidebarHoverFill());
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

void ActiveSidebarItemWidget::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit hoverChanged(_index, true);
}

void ActiveSidebarItemWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit hoverChanged(_index, false);
}

void ActiveSidebarItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the row and released outside is not a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped(_index, _label);
}

void ActiveSidebarItemWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Waits for the event loop so that the parents have their final places too before measure()
    // maps through them. With the row as context, the call is dropped if the row is destroyed
    // first.
    QTimer::singleShot(0, this, &ActiveSidebarItemWidget::measure);
}

void ActiveSidebarItemWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QTimer::singleShot(0, this, &ActiveSidebarItemWidget::measure);
}

// ---- SharpArrowBubblePainter ----------------------------------------------

QPainterPath SharpArrowBubblePainter::outline(const QSizeF &size)
{
    // The body starts at x = 7 to leave room for the arrow, whose foot spans 5 px either side of
    // the middle. The height must be at least 26 for that foot to fit between two corners of
    // radius 8; at 28 the tip is at (0, 14) and the foot runs from 9 to 19.
    const double w = size.width();
    const double h = size.height();
    const double r = 8;
    QPainterPath p;
    p.moveTo(15, 0);
    p.lineTo(w - r, 0);
    p.arcTo(QRectF(w - 2 * r, 0, 2 * r, 2 * r), 90, -90);
    p.lineTo(w, h - r);
    p.arcTo(QRectF(w - 2 * r, h - 2 * r, 2 * r, 2 * r), 0, -90);
    p.lineTo(15, h);
    p.arcTo(QRectF(7, h - 2 * r, 2 * r, 2 * r), 270, -90);
    p.lineTo(7, h / 2 + 5);
    p.lineTo(0, h / 2);
    p.lineTo(7, h / 2 - 5);
    p.lineTo(7, r);
    p.arcTo(QRectF(7, 0, 2 * r, 2 * r), 180, -90);
    p.closeSubpath();
    return p;
}

// The shadow is the same outline moved 2 px down at half the shadow colour's opacity, so it
// reaches 2 px below size and the caller has to leave that room.
void SharpArrowBubblePainter::paint(QPainter &painter, const QSizeF &size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = outline(size);
    QColor shade = shadowColor;
    shade.setAlphaF(shadowColor.alphaF() * 0.5);
    painter.fillPath(path.translated(0, 2), shade);
    painter.fillPath(path, color);
    painter.restore();
}

// ---- CollapsedSidebarItemWidget -------------------------------------------

namespace {

// A child of the window instead of the tile, so that the tile's edges do not clip it. It is in no
// layout and therefore sizes itself, and it lets the mouse through to what lies under it.
class BubbleWidget : public QWidget {
public:
    BubbleWidget(QWidget *host, const QString &text) : QWidget(host)
    {
        setObjectName(QStringLiteral("SidebarBubble"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(15, 6, 14, 7);
        auto *label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("SidebarBubbleLabel"));
        label->setFont(ui::font(ui::TextRole::strong, QFont::Bold, 0.3));
        setTextColor(label, Theme::color(Theme::kWhite));
        layout->addWidget(label);
        adjustSize();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        SharpArrowBubblePainter painter;
        painter.paint(p, QSizeF(size()) - QSizeF(0, 2));
    }
};

// The collapsed sidebar's one bubble and the tile that placed it: a tile
// that shows its bubble takes it from whichever tile had it.
struct SidebarBubble {
    QPointer<QWidget> widget;
    QPointer<const CollapsedSidebarItemWidget> owner;
};

// One record for the whole process. Both fields are QPointers, so a bubble destroyed with its
// window, or a deleted tile, reads as null.
SidebarBubble &sidebarBubble()
{
    static SidebarBubble bubble;
    return bubble;
}

} // namespace

void CollapsedSidebarItemWidget::hideBubbles()
{
    SidebarBubble &bubble = sidebarBubble();
    // The record is emptied before the widget is hidden, so a call that comes back here during
    // hide() finds nothing to do.
    bubble.owner.clear();
    if (QWidget *widget = bubble.widget.data()) {
        bubble.widget.clear();
        widget->hide();
        widget->deleteLater();
    }
}

CollapsedSidebarItemWidget::CollapsedSidebarItemWidget(int index, const QString &label, ui::Glyph icon,
                                                       bool isSelected, QWidget *parent)
    : QWidget(parent), _index(index), _label(label), _isSelected(isSelected)
{
    setObjectName(QStringLiteral("CollapsedSidebarItem_%1").arg(index));
    setFixedSize(48, 48);
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _icon = new ui::IconLabel(icon, isSelected ? QColor::fromRgba(Theme::kAmber) : Theme::color(Theme::kWhite), 20, ui::kFineStroke, this);
    layout->addWidget(_icon, 0, Qt::AlignCenter);
}

CollapsedSidebarItemWidget::~CollapsedSidebarItemWidget()
{
    // The bubble belongs to the window and would outlive the tile. This has to happen here, while
    // the record's owner still points at the tile; the QWidget destructor clears such pointers.
    _hideBubble();
}

void CollapsedSidebarItemWidget::setSelected(bool selected)
{
    if (_isSelected == selected)
        return;
    _isSelected = selected;
    _icon->setColour(selected ? QColor::fromRgba(Theme::kAmber) : Theme::color(Theme::kWhite));
    update();
}

void CollapsedSidebarItemWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Leaves a body of 42 × 40, so the shadow 3 px lower ends at y = 45, still inside the tile's
    // 48.
    const QRectF r = QRectF(rect()).adjusted(3, 2, -3, -6);
    if (_isSelected) {
        p.setBrush(Theme::color(Theme::kBlack, 0.25));
        p.drawRoundedRect(r.translated(0, 3), 14, 14);
        p.setBrush(Theme::brandGradient(r));
        p.drawRoundedRect(r, 14, 14);
    } else if (_isHovered) {
        p.setBrush(sidebarHoverFill());
        p.drawRoundedRect(r, 14, 14);
    }
}

void CollapsedSidebarItemWidget::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    _isHovered = true;
    update();
    _showBubble();
}

void CollapsedSidebarItemWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    _isHovered = false;
    update();
    _hideBubble();
}

void CollapsedSidebarItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // Done before the signal, so directly connected slots run with the bubble already gone.
    _hideBubble();
    emit tapped(_index, _label);
}

void CollapsedSidebarItemWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    _hideBubble();
}

void CollapsedSidebarItemWidget::followPointer()
{
    const bool under = isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
    if (under != _isHovered) {
        _isHovered = under;
        update();
    }
    // _showBubble leaves an existing bubble where it is, so the old one has to go first for the
    // new one to appear at the tile's present place.
    _hideBubble();
    if (under)
        _showBubble();
}

void CollapsedSidebarItemWidget::dropHover()
{
    if (_isHovered) {
        _isHovered = false;
        update();
    }
    _hideBubble();
}

QWidget *CollapsedSidebarItemWidget::bubble() const
{
    const SidebarBubble &bubble = sidebarBubble();
    return bubble.owner == this ? bubble.widget.data() : nullptr;
}

void CollapsedSidebarItemWidget::_showBubble()
{
    if (bubble() || !window())
        return;
    hideBubbles();
    auto *widget = new BubbleWidget(window(), _label);
    // Its left-centre point sits 10 px right of the tile's right-centre point.
    const QPoint rightCentre = mapTo(window(), QPoint(width(), height() / 2));
    // A tile at (12, 100) in the window has its right centre at (60, 124), so a bubble 30 high
    // goes to (70, 109).
    widget->move(rightCentre.x() + 10, rightCentre.y() - widget->height() / 2);
    widget->show();
    widget->raise();
    sidebarBubble() = {widget, this};
}

// Touches only this tile's own bubble: a leave that arrives after another tile took over must not
// remove the new one.
void CollapsedSidebarItemWidget::_hideBubble()
{
    if (bubble())
        hideBubbles();
}

} // namespace dinevo
