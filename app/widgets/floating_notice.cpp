/*
 * Shows short messages at the bottom centre of a window, either plain ones that go away after a
 * time or ones with a button that stay until pressed or replaced. Both public show calls follow
 * the same path: record the texts, take away the notice before, find the host window, build the
 * widget and present it. The last record and the current notice are static state shared by all
 * callers, so a new notice replaces the old one even when it is for another window.
 */
#include "widgets/ui/looks.h"
#include "widgets/floating_notice.h"
#include "platform/theme_palette.h"
#include "widgets/ui/painted_parts.h"

#include "platform/theme.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// Kept apart from the widget, so the record outlives the notice it describes.
std::optional<FloatingNoticeRecord> &lastRecord()
{
    static std::optional<FloatingNoticeRecord> record;
    return record;
}

// A guarded pointer, because notices are deleted by their timer, their button or their host
// window; it turns null by itself when that happens.
QPointer<QWidget> &currentNotice()
{
    static QPointer<QWidget> notice;
    return notice;
}

// A notice at the bottom centre of its host window, at most maxWidth wide
// (and at least 200 px), bottomGap above the window's bottom edge; it follows
// the host's resizes.
class PinnedNotice : public QWidget {
public:
    // The host becomes the parent and so owns the notice. The event filter is how the notice
    // learns of the host's resizes.
    PinnedNotice(QWidget *host, int maxWidth, int bottomGap)
        : QWidget(host), _host(host), _maxWidth(maxWidth), _bottomGap(bottomGap)
    {
        setObjectName(QStringLiteral("FloatingNotice"));
        if (host)
            host->installEventFilter(this);
    }

protected:
    // A dark slate card with rounded corners; its texts are white.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        PaintedLook{.fill = Theme::color(Theme::kSlate), .radius = Theme::kRadiusMedium}.paintBackground(painter, QRectF(rect()));
    }

    static QLabel *whiteText(QLabel *label)
    {
        setTextColor(label, Theme::color(Theme::kWhite));
        return label;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _host && event->type() == QEvent::Resize)
            place();
        // False lets the host handle its own events as usual; the filter only watches.
        return false;
    }

    // Subclasses call this at the end of their constructor, since adjustSize() needs the finished
    // layout. In a host 1000 wide and 700 high, a plain notice 60 high gets width 520, x 240 and y
    // 700 - 60 - 24 = 616. A host 400 wide gives 368, leaving 16 on each side; below 232 the
    // minimum of 200 takes over.
    void place()
    {
        if (!_host)
            return;
        setFixedWidth(qMax(200, qMin(_maxWidth, _host->width() - 32)));
        adjustSize();
        move((_host->width() - width()) / 2, _host->height() - height() - _bottomGap);
    }

private:
    QPointer<QWidget> _host;
    int _maxWidth;
    int _bottomGap;
};

class NoticeWidget : public PinnedNotice {
public:
    NoticeWidget(QWidget *host, const QString &title, const QString &message) : PinnedNotice(host, 520, 24)
    {
        // Clicks pass through to what lies under the notice, so it never blocks the window's
        // controls.
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(18, 12, 18, 12);
        layout->setSpacing(2);
        auto *t = whiteText(new QLabel(title, this));
        t->setObjectName(QStringLiteral("FloatingNoticeTitle"));
        t->setFont(ui::font(ui::TextRole::body, QFont::Bold));
        auto *m = whiteText(new QLabel(message, this));
        m->setObjectName(QStringLiteral("FloatingNoticeMessage"));
        m->setFont(ui::font(ui::TextRole::label, QFont::Normal));
        m->setWordWrap(true);
        layout->addWidget(t);
        layout->addWidget(m);
        place();
    }
};

// The notice with an action: one line and a button; it takes taps. It stands
// above the toast, so both can be read at once.
class ActionNoticeWidget : public PinnedNotice {
public:
    ActionNoticeWidget(QWidget *host, const QString &message, const QString &actionLabel,
                       std::function<void()> action, int width)
        : PinnedNotice(host, width, 84)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(18, 10, 10, 10);
        layout->setSpacing(8);
        auto *m = whiteText(new QLabel(message, this));
        m->setObjectName(QStringLiteral("FloatingNoticeMessage"));
        m->setFont(ui::font(ui::TextRole::label));
        m->setWordWrap(true);
        // A single & in a button's text marks a shortcut letter, so it is doubled to be shown:
        // "Save & close" is passed as "Save && close".
        auto *button = new PaintedButton(QString(actionLabel).replace(u'&', QStringLiteral("&&")),
                                         PaintedLook{.radius = Theme::kRadiusSmall,
                                                     .text = Theme::color(Theme::kSuccess),
                                                     .hoverFill = Theme::color(Theme::kWhite, 0.08)},
                                         this);
        button->setObjectName(QStringLiteral("FloatingNoticeAction"));
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(ui::font(ui::TextRole::strong));
        layout->addWidget(m, 1);
        layout->addWidget(button);
        // The action may be empty; the notice goes away either way. An action that shows another
        // notice already schedules this one's deletion, and the second deleteLater() then adds
        // nothing.
        QObject::connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
            if (action)
                action();
            deleteLater();
        });
        place();
    }
};

// Takes the shown notice away; the window the next one goes on, if any.
QWidget *hostAfterClearing(QWidget *context)
{
    // Deletion waits for the event loop, so a notice can be replaced from within its own button's
    // click.
    if (currentNotice())
        currentNotice()->deleteLater();
    // Without a context the active window is used, which is null when the application has none, so
    // callers must test the result.
    return context ? context->window() : QApplication::activeWindow();
}

void present(QWidget *notice)
{
    // A child added to a window already on screen stays hidden until shown, and raise() puts it
    // above its siblings.
    notice->show();
    notice->raise();
    currentNotice() = notice;
}

} // namespace

void FloatingNotice::showWithAction(QWidget *context, const QString &message, const QString &actionLabel,
                                    std::function<void()> action, int width)
{
    // Recorded before a host is looked for, so last() reports the message even when no window
    // could show it. Here the first field holds the message and the second the button's words.
    lastRecord() = FloatingNoticeRecord{message, actionLabel};
    if (QWidget *host = hostAfterClearing(context))
        present(new ActionNoticeWidget(host, message, actionLabel, std::move(action), width));
}

void FloatingNotice::show(QWidget *context, const QString &title, const QString &message, int durationMs)
{
    lastRecord() = FloatingNoticeRecord{title, message};
    QWidget *host = hostAfterClearing(context);
    if (!host)
        return;
    auto *notice = new NoticeWidget(host, title, message);
    present(notice);
    QPointer<QWidget> guard(notice);
    // The timer is tied to this notice, not to the current one: if the notice is replaced early,
    // its timer ends with it and cannot remove the newer one.
    QTimer::singleShot(durationMs, notice, [guard] {
        if (guard)
            guard->deleteLater();
    });
}

std::optional<FloatingNoticeRecord> FloatingNotice::last()
{
    return lastRecord();
}

// Forgets the record only; a notice on screen stays there.
void FloatingNotice::clearHistory()
{
    lastRecord().reset();
}

QWidget *FloatingNotice::current()
{
    return currentNotice().data();
}

} // namespace dinevo
