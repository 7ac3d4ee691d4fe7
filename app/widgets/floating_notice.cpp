#include "widgets/floating_notice.h"

#include "platform/theme.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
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

} // namespace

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
