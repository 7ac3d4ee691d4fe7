/*
 * Small parts for dashboard sections: icon labels, light and dark text tones, a layout helper and
 * a strip that slides a wide row sideways. Drag scrolling and the wheel both end in _moveTo, which
 * keeps the offset in range and places the row at its negative.
 */
#include "restaurant/views/dashboard/restaurant_dashboard_widgets.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QWheelEvent>

#include <algorithm>

namespace dinevo::detail {

QLabel *glyphLabel(ui::Glyph glyph, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(ui::pixmap(glyph, color, size));
    label->setFixedSize(size, size);
    // Mouse events pass through the icon to the widget beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QColor textTone(bool dark)
{
    return dark ? QColor(Theme::kSlate100) : QColor(Theme::kTextPrimary);
}
QColor mutedTone(bool dark)
{
    return dark ? QColor(Theme::kSlate400) : QColor(Theme::kTextSecondary);
}

// Walks nested layouts recursively; spacers hold neither widget nor layout and are skipped.
void showLayoutWidgets(QLayout *layout)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *w = item->widget())
            w->show();
        else if (QLayout *inner = item->layout())
            showLayoutWidgets(inner);
    }
}

SidewaysStrip::SidewaysStrip(QWidget *row, QWidget *parent) : QWidget(parent), _row(row)
{
    setObjectName(QStringLiteral("sidewaysStrip"));
    _row->setParent(this);
    reset();
    Theme::grabDragScroll(this);
}

// Needed again whenever the row's content changes size: the row is measured first, since the
// strip's height follows from it, and the offset returns to 0.
void SidewaysStrip::reset()
{
    _row->adjustSize();
    setFixedHeight(_row->sizeHint().height());
    _row->resize(_row->width(), height());
    _moveTo(0);
    updateGeometry();
}

QSize SidewaysStrip::sizeHint() const
{
    // As a scroll area asks for its row, up to a few dozen characters wide.
    const int h = fontMetrics().height();
    return _row->size().boundedTo(QSize(36 * h, 24 * h));
}

QSize SidewaysStrip::minimumSizeHint() const
{
    // A zero width lets a layout make the strip narrower than its row.
    return {0, height()};
}

int SidewaysStrip::_maxOffset() const
{
    // A 900 px row in a 600 px strip gives 300; a row that fits gives 0, which keeps the clamp's
    // bounds in order.
    return std::max(0, _row->width() - width());
}

void SidewaysStrip::_moveTo(int offset)
{
    _offset = std::clamp(offset, 0, _maxOffset());
    _row->move(-_offset, 0);
}

bool SidewaysStrip::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ScrollPrepare: {
        auto *prepare = static_cast<QScrollPrepareEvent *>(event);
        prepare->setViewportSize(QSizeF(size()));
        prepare->setContentPosRange(QRectF(0, 0, _maxOffset(), 0));
        prepare->setContentPos(QPointF(_offset, 0));
        // The scroller starts only if this event is accepted.
        prepare->accept();
        return true;
    }
    case QEvent::Scroll:
        _moveTo(qRound(static_cast<QScrollEvent *>(event)->contentPos().x()));
        return true;
    default:
        return QWidget::event(event);
    }
}

void SidewaysStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _row->resize(_row->width(), height());
    // Widening lowers the limit, so the old offset is clamped again.
    _moveTo(_offset);
}

void SidewaysStrip::wheelEvent(QWheelEvent *event)
{
    // A sideways wheel moves the row, three lines of 20 px a notch; an
    // upright one scrolls the page behind.
    const QPoint delta = event->angleDelta();
    if (std::abs(delta.x()) <= std::abs(delta.y())) {
        event->ignore();
        return;
    }
    const int before = _offset;
    // One notch is 120 units: with three lines, 120 * 3 * 20 / 120 = 60 px. Multiplying first
    // keeps small deltas from rounding to 0 early.
    _moveTo(_offset - delta.x() * QApplication::wheelScrollLines() * 20 / 120);
    // At either end nothing moves, so the event is left for the parent.
    event->setAccepted(_offset != before);
}

} // namespace dinevo::detail
