#include "widgets/floating_notice.h"

#include "platform/theme.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace {

std::optional<FloatingNoticeRecord> &lastRecord()
{
    static std::optional<FloatingNoticeRecord> record;
    return record;
}

QPointer<QWidget> &currentNotice()
{
    static QPointer<QWidget> notice;
    return notice;
}

class NoticeWidget : public QWidget {
public:
    NoticeWidget(QWidget *host, const QString &title, const QString &message) : QWidget(host), _host(host)
    {
        setObjectName(QStringLiteral("FloatingNotice"));
        setAttribute(Qt::WA_StyledBackground, true);
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        setStyleSheet(QStringLiteral("#FloatingNotice { background: %1; border-radius: 14px; }"
                                     "#FloatingNotice QLabel { color: white; background: transparent; }")
                          .arg(Theme::css(Theme::kSlate)));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(18, 12, 18, 12);
        layout->setSpacing(2);
        auto *t = new QLabel(title, this);
        t->setObjectName(QStringLiteral("FloatingNoticeTitle"));
        t->setFont(Theme::font(14, QFont::Bold));
        auto *m = new QLabel(message, this);
        m->setObjectName(QStringLiteral("FloatingNoticeMessage"));
        m->setFont(Theme::font(13));
        m->setWordWrap(true);
        layout->addWidget(t);
        layout->addWidget(m);
        if (host)
            host->installEventFilter(this);
        _place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _host && event->type() == QEvent::Resize)
            _place();
        return false;
    }

private:
    void _place()
    {
        if (!_host)
            return;
        const int w = qMin(_host->width() - 32, 520);
        setFixedWidth(qMax(200, w));
        adjustSize();
        move((_host->width() - width()) / 2, _host->height() - height() - 24);
    }
    QPointer<QWidget> _host;
};

// The notice with an action: one line and a button; it takes taps.
class ActionNoticeWidget : public QWidget {
public:
    ActionNoticeWidget(QWidget *host, const QString &message, const QString &actionLabel,
                       std::function<void()> action, int width)
        : QWidget(host), _host(host), _width(width)
    {
        setObjectName(QStringLiteral("FloatingNotice"));
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(QStringLiteral("#FloatingNotice { background: %1; border-radius: 14px; }"
                                     "#FloatingNotice QLabel { color: white; background: transparent; }"
                                     "#FloatingNotice QPushButton { color: %2; background: transparent; border: none; "
                                     "font-weight: 700; padding: 4px 8px; }")
                          .arg(Theme::css(Theme::kSlate), Theme::css(Theme::kSuccess)));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(18, 10, 10, 10);
        layout->setSpacing(8);
        auto *m = new QLabel(message, this);
        m->setObjectName(QStringLiteral("FloatingNoticeMessage"));
        m->setFont(Theme::font(13, QFont::DemiBold));
        m->setWordWrap(true);
        auto *button = new QPushButton(QString(actionLabel).replace(u'&', QStringLiteral("&&")), this);
        button->setObjectName(QStringLiteral("FloatingNoticeAction"));
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(Theme::font(13, QFont::Bold));
        layout->addWidget(m, 1);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
            if (action)
                action();
            deleteLater();
        });
        if (host)
            host->installEventFilter(this);
        _place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _host && event->type() == QEvent::Resize)
            _place();
        return false;
    }

private:
    void _place()
    {
        if (!_host)
            return;
        setFixedWidth(qMax(200, qMin(_width, _host->width() - 32)));
        adjustSize();
        // Above the toast, so both can be read at once.
        move((_host->width() - width()) / 2, _host->height() - height() - 84);
    }
    QPointer<QWidget> _host;
    int _width;
};

} // namespace

void FloatingNotice::showWithAction(QWidget *context, const QString &message, const QString &actionLabel,
                                    std::function<void()> action, int width)
{
    lastRecord() = FloatingNoticeRecord{message, actionLabel};
    if (currentNotice())
        currentNotice()->deleteLater();
    QWidget *host = context ? context->window() : QApplication::activeWindow();
    if (!host)
        return;
    auto *notice = new ActionNoticeWidget(host, message, actionLabel, std::move(action), width);
    notice->show();
    notice->raise();
    currentNotice() = notice;
}

void FloatingNotice::show(QWidget *context, const QString &title, const QString &message, int durationMs)
{
    lastRecord() = FloatingNoticeRecord{title, message};
    if (currentNotice())
        currentNotice()->deleteLater();
    QWidget *host = context ? context->window() : QApplication::activeWindow();
    if (!host)
        return;
    auto *notice = new NoticeWidget(host, title, message);
    notice->show();
    notice->raise();
    currentNotice() = notice;
    QPointer<QWidget> guard(notice);
    QTimer::singleShot(durationMs, notice, [guard] {
        if (guard)
            guard->deleteLater();
    });
}

std::optional<FloatingNoticeRecord> FloatingNotice::last()
{
    return lastRecord();
}

void FloatingNotice::clearHistory()
{
    lastRecord().reset();
}

QWidget *FloatingNotice::current()
{
    return currentNotice().data();
}

} // namespace dinevo
