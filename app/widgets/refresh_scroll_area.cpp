/*
 * Hosts a page in a scroll area and turns wheel and mouse events at the top of its viewport into a
 * refresh, one at a time. The event filter adds up the pull and calls triggerRefresh, which drops
 * the call while _refreshing is set and otherwise starts the coroutine _runRefresh. That shows the
 * disc, awaits the callback, then hides the disc and emits refreshFinished. The filter passes the
 * events on to the base class.
 */
#include "platform/theme_palette.h"
#include "widgets/refresh_scroll_area.h"
#include "widgets/ui/surface.h"

#include "platform/theme.h"
#include "widgets/spinner_ring.h"
#include "widgets/soft_shadow.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace dinevo {

namespace {

// The white disc that carries the turning ring.
class IndicatorDisc : public QWidget {
public:
    IndicatorDisc(const QColor &color, qreal stroke, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("RefreshIndicator"));
        setFixedSize(40, 40);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SpinnerRing(color, 22, stroke, this), 0, Qt::AlignCenter);
        castSoftShadow(this, {.radius = height() / 2, .blur = 10, .dy = 2, .colour = Theme::color(Theme::kSlate900, 0.18)});
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::color(Theme::kWhite));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

RefreshScrollArea::RefreshScrollArea(QWidget *page, Options options, QWidget *parent)
    : QScrollArea(parent), _page(page), _options(std::move(options))
{
    setObjectName(QStringLiteral("RefreshScrollArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    ui::setTransparent(this);
    auto *holder = new QWidget;
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, _options.bottomPadding);
    layout->setSpacing(0);
    if (_page)
        layout->addWidget(_page);
    setWidget(holder);
    Theme::enableDragScroll(this);
    setProperty("bottomPadding", _options.bottomPadding);
    setProperty("alwaysScrollable", _options.alwaysScrollable);
    viewport()->installEventFilter(this);

    // Parented to the area itself and not to the holder, so the disc stays put while the page
    // scrolls.
    _indicator = new IndicatorDisc(_options.indicatorColor, _options.indicatorStroke, this);
    _indicator->hide();
}

bool RefreshScrollArea::_atTop() const
{
    // A page that fits has equal minimum and maximum, so it counts as being at the top and can be
    // pulled.
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}

bool RefreshScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && hasRefresh()) {
        switch (event->type()) {
        case QEvent::Wheel: {
            auto *wheel = static_cast<QWheelEvent *>(event);
            const int dy = wheel->angleDelta().y();
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            // The gap is measured between neighbouring wheel events, not from the start of the
            // pull. Two notches of 120 within 600 ms reach 240 and start the refresh.
            if (now - _lastPullMs > 600)
                _pull = 0; // a pause ends a pull
            _lastPullMs = now;
            if (dy > 0 && _atTop()) {
                _pull += dy;
                if (_pull >= kPullThreshold) {
                    _pull = 0;
                    triggerRefresh();
                }
            } else {
                _pull = 0;
            }
            break;
        }
        case QEvent::MouseButtonPress:
            // -1 means no drag is armed; a press made further down the page cannot become a pull.
            _pressY = _atTop() ? int(static_cast<QMouseEvent *>(event)->position().y()) : -1;
            break;
        case QEvent::MouseMove:
            // 240 / 3 gives 80 px: a press at y 50 fires once the pointer reaches 130.
            if (_pressY >= 0 && _atTop()
                && static_cast<QMouseEvent *>(event)->position().y() - _pressY >= kPullThreshold / 3) {
                // Disarmed first, so one long drag starts a single refresh.
                _pressY = -1;
                triggerRefresh();
            }
            break;
        case QEvent::MouseButtonRelease:
            _pressY = -1;
            break;
        default:
            break;
        }
    }
    // QScrollArea also watches its own content widget through this method, so its handling must
    // still run.
    return QScrollArea::eventFilter(watched, event);
}

void RefreshScrollArea::triggerRefresh()
{
    if (!hasRefresh() || _refreshing)
        return;
    _runRefresh();
}

QCoro::Task<void> RefreshScrollArea::_runRefresh()
{
    // The area may be deleted while the task is suspended; after the await no member may be
    // touched until self is checked.
    QPointer<RefreshScrollArea> self(this);
    _refreshing = true;
    _placeIndicator();
    _indicator->show();
    _indicator->raise();
    // The local copy lives in the coroutine frame. It keeps a lambda's captures alive during the
    // await even if the area and its _options are gone.
    RefreshTask task = _options.onRefresh;
    co_await task();
    if (!self)
        co_return;
    _refreshing = false;
    _indicator->hide();
    emit refreshFinished();
}

void RefreshScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    _placeIndicator();
}

void RefreshScrollArea::_placeIndicator()
{
    // Centred across the width: an area 400 px wide puts the 40 px disc at x 180.
    if (_indicator)
        _indicator->move((width() - _indicator->width()) / 2, 12);
}

} // namespace dinevo
