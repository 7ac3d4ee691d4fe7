/*
 * Drives one overlay widget for the whole process and remembers which state it stands for. The
 * static calls forward to the single instance: _show records the state, picks a host window,
 * creates or reuses the child widget there and hands it the state through present, while _hide
 * undoes this on dismiss or when the timer fires. The recorded state is kept apart from the
 * widget, so it is updated even when there is no visible window to cover. The instance is also an
 * event filter, on the host for its size and on the application for keys.
 */
#include "platform/loading_overlay.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

namespace dinevo {

namespace {

constexpr int kPadding = 20;
constexpr int kGap = 12;
constexpr int kMaxTextWidth = 240;

// Covers its host; draws the box in its centre and swallows pointer input.
class OverlayWidget : public QWidget {
public:
    explicit OverlayWidget(QWidget *host) : QWidget(host)
    {
        setObjectName(QStringLiteral("LoadingOverlay"));
        setAttribute(Qt::WA_NoMousePropagation);
        setFocusPolicy(Qt::StrongFocus);
        _spin.setInterval(16);
        // Each tick turns the arc by 6 degrees, so 60 ticks of 16 ms make one turn in about a
        // second.
        QObject::connect(&_spin, &QTimer::timeout, this, [this] {
            _angle = (_angle + 6) % 360;
            update();
        });
    }

    // Called for every state, on a new widget or on one already on screen, so everything that
    // depends on the kind or the style is set again here.
    void present(LoadingOverlay::Kind kind, const QString &text, const LoadingOverlay::Style &style)
    {
        _kind = kind;
        _text = text;
        _style = style;
        // With interactions allowed, the mouse passes through to the widgets beneath; otherwise
        // this widget receives it.
        setAttribute(Qt::WA_TransparentForMouseEvents, style.userInteractions);
        if (kind == LoadingOverlay::Kind::progress)
            _spin.start();
        else
            _spin.stop();
        setGeometry(parentWidget()->rect());
        // Siblings added to the host since the last state would otherwise lie on top.
        raise();
        QWidget::show();
        // Taking the focus keeps typed keys away from the field that had it in the covered window.
        if (!style.userInteractions)
            setFocus(Qt::OtherFocusReason);
        // show() does nothing on a widget already visible, so a change from progress to success
        // needs its own repaint.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont font = this->font();
        font.setPixelSize(14);
        p.setFont(font);
        const QFontMetrics fm(font);
        // Measures the text wrapped at kMaxTextWidth. Without text the box holds the indicator
        // alone: 40 plus twice 20 gives 80 by 80. A text measuring 100 by 17 gives 140 wide and 40
        // + 12 + 17 + 40 = 109 high.
        const QRect textBounds = _text.isEmpty()
            ? QRect()
            : fm.boundingRect(QRect(0, 0, kMaxTextWidth, 1000), Qt::AlignHCenter | Qt::TextWordWrap, _text);
        const int indicator = _style.indicatorSize;
        const int innerWidth = std::max(indicator, textBounds.width());
        const int innerHeight = indicator + (_text.isEmpty() ? 0 : kGap + textBounds.height());
        QRect box(0, 0, innerWidth + 2 * kPadding, innerHeight + 2 * kPadding);
        box.moveCenter(rect().center());

        QPainterPath path;
        path.addRoundedRect(box, _style.radius, _style.radius);
        p.fillPath(path, _style.background);

        const QRectF mark(box.center().x() - indicator / 2.0, box.top() + kPadding, indicator, indicator);
        QPen pen(_style.indicator, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The 3.5 wide pen reaches 1.75 beyond the line it follows, so the inset keeps the stroke
        // inside the indicator's square.
        const QRectF ring = mark.adjusted(3, 3, -3, -3);
        switch (_kind) {
        case LoadingOverlay::Kind::progress: {
            QColor faint = _style.indicator;
            faint.setAlphaF(0.25);
            p.setPen(QPen(faint, 3.5));
            p.drawEllipse(ring);
            p.setPen(pen);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise; the minus sign
            // makes the quarter arc turn clockwise.
            p.drawArc(ring, -_angle * 16, 90 * 16);
            break;
        }
        case LoadingOverlay::Kind::success:
            p.drawEllipse(ring);
            // The points are fractions of the ring, so the tick scales with indicatorSize.
            p.drawPolyline(QPolygonF({QPointF(ring.left() + ring.width() * 0.28, ring.center().y()),
                                      QPointF(ring.left() + ring.width() * 0.45, ring.top() + ring.height() * 0.68),
                                      QPointF(ring.left() + ring.width() * 0.74, ring.top() + ring.height() * 0.34)}));
            break;
        case LoadingOverlay::Kind::error: {
            p.drawEllipse(ring);
            const QRectF cross = ring.adjusted(ring.width() * 0.32, ring.height() * 0.32, -ring.width() * 0.32,
                                               -ring.height() * 0.32);
            p.drawLine(cross.topLeft(), cross.bottomRight());
            p.drawLine(cross.topRight(), cross.bottomLeft());
            break;
        }
        case LoadingOverlay::Kind::info:
            p.drawEllipse(ring);
            p.drawLine(QPointF(ring.center().x(), ring.top() + ring.height() * 0.45),
                       QPointF(ring.center().x(), ring.top() + ring.height() * 0.74));
            // The pen's round cap turns this single point into the dot of the "i".
            p.drawPoint(QPointF(ring.center().x(), ring.top() + ring.height() * 0.28));
            break;
        case LoadingOverlay::Kind::none:
            break;
        }

        if (!_text.isEmpty()) {
            p.setPen(_style.text);
            QRect textRect(0, 0, innerWidth, textBounds.height());
            textRect.moveTopLeft(QPoint(box.left() + kPadding, int(mark.bottom()) + kGap));
            p.drawText(textRect, Qt::AlignHCenter | Qt::TextWordWrap, _text);
        }
    }

    // Taps land here and do nothing: the overlay does not close on a tap.
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { e->accept(); }
    void wheelEvent(QWheelEvent *e) override { e->accept(); }
    // An unaccepted key would travel on to the parent, which is the covered host.
    void keyPressEvent(QKeyEvent *e) override { e->accept(); }

private:
    LoadingOverlay::Kind _kind = LoadingOverlay::Kind::none;
    QString _text;
    LoadingOverlay::Style _style;
    QTimer _spin;
    // Degrees, kept in 0 to 354 by the modulo.
    int _angle = 0;
};

} // namespace

LoadingOverlay::LoadingOverlay()
{
    _dismissTimer = new QTimer(this);
    _dismissTimer->setSingleShot(true);
    connect(_dismissTimer, &QTimer::timeout, this, [this] { _hide(); });
}

LoadingOverlay &LoadingOverlay::instance()
{
    // Held by pointer and not deleted, so no destructor runs at exit, when QApplication may
    // already be gone.
    static LoadingOverlay *overlay = new LoadingOverlay; // lives for the run
    return *overlay;
}

void LoadingOverlay::setHost(QWidget *host)
{
    instance()._host = host;
}

// A visible overlay keeps the copy it was given; the new style applies from the next state shown.
void LoadingOverlay::setStyle(const Style &style)
{
    instance()._style = style;
}

const LoadingOverlay::Style &LoadingOverlay::style()
{
    return instance()._style;
}

void LoadingOverlay::show(const QString &status)
{
    instance()._show(Kind::progress, status, 0);
}

void LoadingOverlay::showSuccess(const QString &text, int durationMs)
{
    instance()._show(Kind::success, text, durationMs);
}

void LoadingOverlay::showError(const QString &text, int durationMs)
{
    instance()._show(Kind::error, text, durationMs);
}

void LoadingOverlay::showInfo(const QString &text, int durationMs)
{
    instance()._show(Kind::info, text, durationMs);
}

void LoadingOverlay::dismiss()
{
    instance()._hide();
}

LoadingOverlay::Record LoadingOverlay::current()
{
    return instance()._current;
}

// Answers from the recorded state, so it can be true while widget() returns null for want of a
// visible host.
bool LoadingOverlay::isShowing()
{
    return instance()._current.kind != Kind::none;
}

// A reference to the live list: later states and clearHistory() change what the caller holds.
const QList<LoadingOverlay::Record> &LoadingOverlay::history()
{
    return instance()._history;
}

void LoadingOverlay::clearHistory()
{
    instance()._history.clear();
}

QWidget *LoadingOverlay::widget()
{
    auto &self = instance();
    return self._widget && self._widget->isVisible() ? self._widget.data() : nullptr;
}

void LoadingOverlay::_show(Kind kind, const QString &text, int durationMs)
{
    _current = {kind, text};
    _history.append(_current);
    // A countdown left from an earlier message would otherwise close this one early.
    _dismissTimer->stop();

    // Over a modal dialog while one is open, else over the root window.
    QWidget *host = QApplication::activeModalWidget();
    if (!host)
        host = _host;
    if (!host)
        host = QApplication::activeWindow();
    if (host && host->isVisible()) {
        // The widget is a child of its host and dies with it; the QPointer then reads null and a
        // new one is made. A change of host also needs a new widget.
        if (!_widget || _widget->parentWidget() != host) {
            if (_widget)
                _widget->deleteLater();
            _widget = new OverlayWidget(host);
            host->installEventFilter(this); // follows the host's size
        }
        // Saved only when going from hidden to shown: between two states the focus may be on the
        // overlay itself. Focus in another window is not saved, so hiding does not pull it over
        // here.
        if (!_widget->isVisible()) {
            QWidget *focus = QApplication::focusWidget();
            _focusBefore = focus && focus->window() == host->window() ? focus : nullptr;
        }
        static_cast<OverlayWidget *>(_widget.data())->present(kind, text, _style);
        // Removed first, so that the filter follows the current style even if the previous state
        // blocked input.
        qApp->removeEventFilter(this);
        if (!_style.userInteractions)
            qApp->installEventFilter(this);
    } else if (_widget) {
        _widget->hide();
    }

    if (kind != Kind::progress)
        _dismissTimer->start(durationMs);
    emit changed();
}

void LoadingOverlay::_hide()
{
    _dismissTimer->stop();
    qApp->removeEventFilter(this);
    if (_widget && _widget->isVisible()) {
        _widget->hide();
        if (_focusBefore)
            _focusBefore->setFocus(Qt::OtherFocusReason);
    }
    _focusBefore = nullptr;
    // Dismissing when nothing is shown emits no signal, whereas _show emits one each time.
    if (_current.kind == Kind::none)
        return;
    _current = {};
    emit changed();
}

bool LoadingOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // The host still has to handle its own resize, hence false.
    if (event->type() == QEvent::Resize && _widget && watched == _widget->parentWidget()) {
        _widget->setGeometry(_widget->parentWidget()->rect());
        return false;
    }
    // Keys and shortcuts meant for the covered window go nowhere while shown.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut: {
        auto *target = qobject_cast<QWidget *>(watched);
        // Swallows keys only for other widgets in the overlay's own window; the overlay's keys
        // reach its keyPressEvent, and other windows keep theirs.
        if (_widget && _widget->isVisible() && target && target != _widget
            && target->window() == _widget->window())
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace dinevo
