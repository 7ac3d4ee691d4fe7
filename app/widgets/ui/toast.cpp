#include "widgets/ui/toast.h"

#include "platform/motion.h"
#include "platform/notices.h"
#include "platform/soft_shadow.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEasingCurve>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace dinevo::ui {

namespace {

constexpr int kMaxWidth = 440;
constexpr int kPadH = 20;
constexpr int kPadV = 10;
constexpr int kBottomGap = 24;
constexpr int kSideGap = 12; // keeps the pill inside very narrow windows
constexpr int kRadius = 24;
constexpr int kSwipeDistance = 60;

QPointer<QWidget> g_host;

// The floating pill. It belongs to its host window and deletes itself when it
// has slid out.
class ToastWidget : public QWidget {
public:
    ToastWidget(QWidget *host, const QString &message, const QColor &color) : QWidget(host), _color(color)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setObjectName(QStringLiteral("restaurantToast"));
        _label = new QLabel(message, this);
        _label->setObjectName(QStringLiteral("restaurantToastText"));
        _label->setWordWrap(true);
        _label->setAlignment(Qt::AlignCenter);
        _label->setTextFormat(Qt::PlainText);
        QFont font(QStringLiteral("Manrope"));
        font.setPointSizeF(12.5 * 72.0 / 96.0); // 12.5 logical pixels
        font.setWeight(QFont::DemiBold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
        _label->setFont(font);
        QPalette palette = _label->palette();
        palette.setColor(QPalette::WindowText, Theme::color(Theme::kWhite));
        _label->setPalette(palette);
        // The pill paints its own fill; the label leaves it showing.
        _label->setAutoFillBackground(false);
        _label->setAttribute(Qt::WA_TranslucentBackground);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(kPadH, kPadV, kPadH, kPadV);
        layout->addWidget(_label);

        castSoftShadow(this, {.radius = kRadius, .blur = 14, .dy = 4, .colour = Theme::color(Theme::kBlack, 64 / 255.0)});

        host->installEventFilter(this);
        _layoutInHost();
        move(x(), host->height()); // starts below the bottom edge
        QWidget::show();
        raise();
        _slideTo(_restingPos());
        _timer.setSingleShot(true);
        connect(&_timer, &QTimer::timeout, this, [this] { slideOut(); });
        _timer.start(Toast::durationFor(message));
    }

    void slideOut()
    {
        if (_leaving)
            return;
        _leaving = true;
        _timer.stop();
        auto *host = parentWidget();
        _slideTo(QPoint(x(), host ? host->height() : y() + height()), [this] { deleteLater(); });
    }

    QString text() const { return _label->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(_color);
        painter.setPen(QPen(Theme::color(Theme::kWhite, 31 / 255.0), 1.0));
        const qreal radius = std::min<qreal>(kRadius, height() / 2.0);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            _followHost();
        return QWidget::eventFilter(watched, event);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        _dragging = true;
        _pressX = event->globalPosition().x();
        _timer.stop();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (_dragging)
            move(_restingPos().x() + int(event->globalPosition().x() - _pressX), y());
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!_dragging)
            return;
        _dragging = false;
        const qreal dx = event->globalPosition().x() - _pressX;
        if (std::abs(dx) >= kSwipeDistance) {
            // Swiped away sideways.
            _leaving = true;
            _swiped = true;
            auto *host = parentWidget();
            const int off = dx > 0 ? (host ? host->width() : x() + width()) : -width();
            _slideTo(QPoint(off, y()), [this] { deleteLater(); });
        } else {
            // A press that did not swipe dismisses the toast at once and is
            // handed to the control the toast covered, so one click on an
            // open form's button presses it.
            _leaving = true;
            _timer.stop();
            hide();
            deleteLater();
            if (event->button() == Qt::LeftButton)
                _passClickThrough(event->globalPosition(), event->modifiers());
        }
    }

private:
    void _passClickThrough(const QPointF &global, Qt::KeyboardModifiers modifiers)
    {
        QWidget *host = parentWidget();
        if (!host)
            return;
        QPointer<QWidget> target = host->childAt(host->mapFromGlobal(global.toPoint()));
        if (!target)
            target = host;
        if (!target->isEnabled())
            return;
        const QPointF local = target->mapFromGlobal(global);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(target, &press);
        if (!target)
            return;
        QMouseEvent release(QEvent::MouseButtonRelease, target->mapFromGlobal(global), global, Qt::LeftButton, Qt::NoButton, modifiers);
        QApplication::sendEvent(target, &release);
    }

    // The window changed size: the pill takes the new width and rests at
    // the new bottom edge. A slide that runs meanwhile (a window still
    // settling into its first size as the toast comes up, or resized while
    // it moves) is aimed at the new place, not at the one it had when it
    // started.
    void _followHost()
    {
        auto *host = parentWidget();
        if (!host || _dragging || _swiped)
            return;
        _layoutInHost();
        const QPoint rest = _restingPos();
        const QPoint below(rest.x(), host->height());
        if (_animation && _animation->state() == QAbstractAnimation::Running) {
            _animation->setStartValue(_leaving ? rest : below);
            _animation->setEndValue(_leaving ? below : rest);
            return;
        }
        if (!_leaving)
            move(rest);
    }

    void _layoutInHost()
    {
        auto *host = parentWidget();
        if (!host)
            return;
        const int available = std::max(80, std::min(kMaxWidth, host->width() - 2 * kSideGap));
        const int textWidth = _label->fontMetrics().horizontalAdvance(_label->text()) + 2;
        const int width = std::min(available, textWidth + 2 * kPadH);
        const int height = _label->heightForWidth(width - 2 * kPadH) + 2 * kPadV;
        resize(width, std::max(height, _label->fontMetrics().height() + 2 * kPadV));
    }

    QPoint _restingPos() const
    {
        auto *host = parentWidget();
        if (!host)
            return pos();
        const int x = (host->width() - width()) / 2;
        const QPoint bottom(x, std::max(0, host->height() - kBottomGap - height()));
        // The buttons of the dialog on top, which the user may have to read
        // and press next: the toast lies over none of them.
        const QList<QRect> buttons = _dialogButtons();
        auto meetsNone = [&](const QPoint &at) {
            const QRect r(at, size());
            return std::none_of(buttons.cbegin(), buttons.cend(), [&](const QRect &b) { return b.intersects(r); });
        };
        if (meetsNone(bottom))
            return bottom;
        const QPoint top(x, kBottomGap);
        if (meetsNone(top))
            return top;
        // Up from the bottom, past every button it meets.
        QPoint at = bottom;
        for (bool moved = true; moved && at.y() > kBottomGap;) {
            moved = false;
            for (const QRect &b : buttons) {
                if (b.intersects(QRect(at, size()))) {
                    at.setY(b.top() - kSideGap - height());
                    moved = true;
                }
            }
        }
        return at.y() >= 0 && meetsNone(at) ? at : top;
    }

    // The visible buttons of the topmost dialog open over the host, in the
    // host's coordinates.
    QList<QRect> _dialogButtons() const
    {
        QList<QRect> out;
        auto *host = parentWidget();
        if (!host)
            return out;
        QDialog *dialog = nullptr;
        for (QObject *child : host->children()) // in stacking order, topmost last
            if (auto *d = qobject_cast<QDialog *>(child); d && d->isVisible())
                dialog = d;
        if (!dialog)
            return out;
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->isVisibleTo(host))
                out.append(QRect(b->mapTo(host, QPoint(0, 0)), b->size()));
        return out;
    }

    // Slides to target (or moves there at once when motion is off), then
    // runs arrived.
    void _slideTo(const QPoint &target, std::function<void()> arrived = {})
    {
        if (_animation)
            _animation->stop();
        if (!Motion::enabled()) {
            move(target);
            if (arrived)
                arrived();
            return;
        }
        _animation = new QPropertyAnimation(this, "pos", this);
        _animation->setDuration(Toast::kSlideMs);
        _animation->setEasingCurve(QEasingCurve::OutCirc);
        _animation->setStartValue(pos());
        _animation->setEndValue(target);
        if (arrived)
            connect(_animation, &QPropertyAnimation::finished, this, std::move(arrived));
        _animation->start(QAbstractAnimation::DeleteWhenStopped);
    }

    QColor _color;
    QLabel *_label = nullptr;
    QTimer _timer;
    QPointer<QPropertyAnimation> _animation;
    bool _leaving = false;
    bool _dragging = false;
    bool _swiped = false;
    qreal _pressX = 0;
};

QPointer<ToastWidget> g_current;

QWidget *hostWindow()
{
    if (g_host)
        return g_host->window();
    if (auto *active = QApplication::activeWindow())
        return active;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && !top->inherits("QMenu") && top->objectName() != QLatin1String("restaurantToast"))
            return top;
    return nullptr;
}

} // namespace

int Toast::durationFor(const QString &message)
{
    const qsizetype words = message.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
    return int(std::clamp<qsizetype>(1000 + 200 * words, kDurationMs, kLongestMs));
}

void Toast::show(const QString &message, const QColor &color)
{
    dismiss(); // never more than one: the new toast replaces the old at once
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (QWidget *host = hostWindow())
        g_current = new ToastWidget(host, message, color);
}

void Toast::setHost(QWidget *host)
{
    g_host = host;
}

QWidget *Toast::current()
{
    return g_current.data();
}

void Toast::dismiss()
{
    if (g_current) {
        g_current->hide();
        delete g_current.data();
    }
}

QColor Toast::colorOf(ToastKind kind)
{
    switch (kind) {
    case ToastKind::success:
        return QColor::fromRgba(Theme::kEmerald800);
    case ToastKind::error:
        return QColor::fromRgba(Theme::kRed800);
    case ToastKind::info:
        return QColor::fromRgba(Theme::kSlate800);
    case ToastKind::warning:
        return QColor::fromRgba(Theme::kOrange800);
    case ToastKind::other:
        break;
    }
    return {};
}

void Toast::installAsPresenter()
{
    notice::setPresenter([](const ToastRecord &record) { show(record.text, colorOf(record.kind)); });
}

} // namespace dinevo::ui
