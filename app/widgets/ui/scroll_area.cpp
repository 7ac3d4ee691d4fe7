/*
 * Lays a widget over a scroll area's viewport and paints on it, from the scroll bars' ranges and
 * values, where content is cut. Signals of the bars and filtered events of the area and its
 * viewport move the hint, bring its thin bar up or repaint it, and one single-shot timer takes the
 * bar away again. Scroll bars keep their range and value while hidden, so the hint needs no
 * visible bar. The constructor and functions at the end set up areas that differ in dragging,
 * content size and whether they carry a hint.
 */
#include "widgets/ui/scroll_area.h"

#include "platform/theme.h"
#include "widgets/ui/surface.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>

namespace dinevo::ui {

namespace {

// How long the bar stays after the pointer left or the scrolling stopped.
constexpr int kBarLingerMs = 900;

// The bar's thumb along a track of the given length, or an empty range when
// the content fits.
std::pair<qreal, qreal> thumb(const QScrollBar *bar, qreal track)
{
    const qreal range = bar->maximum() - bar->minimum();
    if (range <= 0 || track <= 0)
        return {0, 0};
    const qreal page = bar->pageStep();
    // For a range of 0 to 300, a page of 100 and a track of 200, the length is 200 * 100 / 400 =
    // 50, and at value 150 the start is (200 - 50) * 150 / 300 = 75. Very long content would
    // shrink the thumb to a dot, hence the least length of 24.
    const qreal length = qMax<qreal>(24, track * page / (range + page));
    const qreal start = (track - length) * (bar->value() - bar->minimum()) / range;
    return {start, length};
}

} // namespace

ScrollHint *ScrollHint::attach(QAbstractScrollArea *area)
{
    if (!area)
        return nullptr;
    // A second call gets the first hint back, so shades and signal connections are not doubled.
    if (ScrollHint *hint = of(area))
        return hint;
    return new ScrollHint(area);
}

ScrollHint *ScrollHint::of(const QAbstractScrollArea *area)
{
    // Relies on the object name the constructor sets and on the hint being a direct child; the
    // hint of a scroll area nested in the content is not picked up.
    return area ? area->findChild<ScrollHint *>(QStringLiteral("ScrollHint"), Qt::FindDirectChildrenOnly) : nullptr;
}

ScrollHint::ScrollHint(QAbstractScrollArea *area) : QWidget(area), _area(area)
{
    setObjectName(QStringLiteral("ScrollHint"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    _fade.setSingleShot(true);
    connect(&_fade, &QTimer::timeout, this, [this] {
        // Coming back within the linger time does not stop the timer that leaving started, so it
        // can run out with the pointer over the area; the bar then stays.
        if (_hovered)
            return;
        _barShown = false;
        update();
    });
    // Connects to the bars and, below, the viewport the area has at this moment: replace any of
    // them before attaching, or the hint misses their signals and events.
    for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        connect(bar, &QScrollBar::rangeChanged, this, [this] { _changed(); });
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            _showBar();
            _changed();
        });
    }
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    _place();
    show();
    raise();
}

Qt::Edges ScrollHint::edges() const
{
    Qt::Edges out;
    if (!_area)
        return out;
    // At value 0 in a range of 0 to 300 only the bottom edge is reported; content that fits has
    // minimum equal to maximum and reports none.
    const QScrollBar *v = _area->verticalScrollBar();
    const QScrollBar *h = _area->horizontalScrollBar();
    if (v->value() > v->minimum())
        out |= Qt::TopEdge;
    if (v->value() < v->maximum())
        out |= Qt::BottomEdge;
    if (h->value() > h->minimum())
        out |= Qt::LeftEdge;
    if (h->value() < h->maximum())
        out |= Qt::RightEdge;
    return out;
}

bool ScrollHint::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
        _place();
        break;
    // The event can arrive while the child is still being constructed, so the raise waits for the
    // next event-loop turn.
    case QEvent::ChildAdded:
        // A widget set later (the content, a refresh ring) stays under the hint.
        if (watched == _area.data())
            QTimer::singleShot(0, this, [this] { raise(); });
        break;
    case QEvent::Enter:
        _hovered = true;
        _showBar();
        break;
    case QEvent::Leave:
        _hovered = false;
        _fade.start(kBarLingerMs);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ScrollHint::_place()
{
    if (!_area)
        return;
    // The viewport and the hint are both children of the area, so the geometry needs no mapping.
    setGeometry(_area->viewport()->geometry());
    raise();
    update();
}

void ScrollHint::_showBar()
{
    if (edges() == Qt::Edges())
        return;
    _barShown = true;
    // Under the pointer no countdown starts, as Leave will start it. Otherwise each scroll step
    // restarts it, so the time counts from the last step.
    if (!_hovered)
        _fade.start(kBarLingerMs);
    update();
}

void ScrollHint::_changed()
{
    if (edges() == Qt::Edges())
        _barShown = false;
    update();
}

void ScrollHint::paintEvent(QPaintEvent *)
{
    if (!_area)
        return;
    const Qt::Edges cut = edges();
    if (cut == Qt::Edges())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // As a QRectF, right() and bottom() are the true far edges; those of a QRect lie one pixel
    // short and would shift the bands.
    const QRectF r = rect();
    const QColor deep = Theme::color(Theme::kTextPrimary, 0.10);
    const QColor clear = Theme::color(Theme::kTextPrimary, 0.0);
    auto shade = [&](const QRectF &band, QPointF from, QPointF to) {
        QLinearGradient g(from, to);
        g.setColorAt(0, deep);
        g.setColorAt(1, clear);
        p.fillRect(band, g);
    };
    // At most a third of the height: a view 30 high gets shades of 10, not 14, so the top and
    // bottom ones cannot meet.
    qreal s = qMin<qreal>(kShade, r.height() / 3); // top and bottom
    if (cut & Qt::TopEdge)
        shade(QRectF(r.left(), r.top(), r.width(), s), r.topLeft(), QPointF(r.left(), r.top() + s));
    if (cut & Qt::BottomEdge)
        shade(QRectF(r.left(), r.bottom() - s, r.width(), s), QPointF(r.left(), r.bottom()),
              QPointF(r.left(), r.bottom() - s));
    s = qMin<qreal>(kShade, r.width() / 3); // left and right
    if (cut & Qt::LeftEdge)
        shade(QRectF(r.left(), r.top(), s, r.height()), r.topLeft(), QPointF(r.left() + s, r.top()));
    if (cut & Qt::RightEdge)
        shade(QRectF(r.right() - s, r.top(), s, r.height()), QPointF(r.right(), r.top()),
              QPointF(r.right() - s, r.top()));

    if (!_barShown)
        return;
    p.setBrush(Theme::color(Theme::kTextSecondary, 0.55));
    const qreal inset = 2;
    if (cut & (Qt::TopEdge | Qt::BottomEdge)) {
        const auto [start, length] = thumb(_area->verticalScrollBar(), r.height() - 2 * inset);
        p.drawRoundedRect(QRectF(r.right() - kBar - inset, r.top() + inset + start, kBar, length), kBar / 2.0,
                          kBar / 2.0);
    }
    if (cut & (Qt::LeftEdge | Qt::RightEdge)) {
        const auto [start, length] = thumb(_area->horizontalScrollBar(), r.width() - 2 * inset);
        p.drawRoundedRect(QRectF(r.left() + inset + start, r.bottom() - kBar - inset, length, kBar), kBar / 2.0,
                          kBar / 2.0);
    }
}

ScrollArea::ScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("KitScrollArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    // The selector names this area so that the rule does not spread to the content; giving the
    // area another object name loses the rule.
    setStyleSheet(QStringLiteral("QScrollArea#KitScrollArea { background: transparent; }"));
    Theme::enableDragScroll(this);
    _hint = ScrollHint::attach(this);
}

QScrollArea *clearScrollArea(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTransparent(scroll);
    ScrollHint::attach(scroll);
    return scroll;
}

QScrollArea *dragScrollArea(QWidget *parent)
{
    // widgetResizable stays at Qt's default of false, so the content is not stretched or squeezed
    // to the view and can run past it either way.
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    Theme::enableDragScroll(scroll);
    ScrollHint::attach(scroll);
    return scroll;
}

QScrollArea *stripScrollArea(QWidget *content, const QString &objectName)
{
    auto *area = new QScrollArea;
    if (!objectName.isEmpty())
        area->setObjectName(objectName);
    area->setWidgetResizable(true);
    // The area takes ownership of content, but has no parent itself: the caller must put it in a
    // layout or give it one.
    area->setWidget(content);
    setTransparent(area);
    Theme::enableDragScroll(area); // also hides both scroll bars
    return area;
}

} // namespace dinevo::ui
