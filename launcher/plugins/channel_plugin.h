#pragma once
// The common shape of a native plug-in: a QObject that serves one message
// channel while it lives. Calls arriving after it has gone answer
// "unavailable" instead of touching freed memory.

#include "engine/channels.h"

#include <QObject>
#include <QString>

class QWidget;

namespace dinevo {

namespace engine {
class PluginRegistrar;
}

class ChannelPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Answers one call of the plug-in's channel.
    virtual QCoro::Task<engine::ChannelReply> handle(QString method, QVariant arguments) = 0;

protected:
    // Opens `channel` on the registrar, served by handle().
    void serve(engine::PluginRegistrar *registrar, const char *channel);
};

// Settles once: the first of several outcomes (a signal, an error, a
// time-out) wins, and a coroutine awaits finished() only when needed.
class Outcome : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void settle(QString error = {});
    // Settles with `error` after `ms` unless something settled first.
    void settleAfter(int ms, QString error);
    bool settled() const { return _settled; }
    const QString &error() const { return _error; }
    // Suspends until settled (returns at once when it already is).
    QCoro::Task<void> wait();

signals:
    void finished();

private:
    bool _settled = false;
    QString _error;
};

// A top-level window to parent dialogs to: the active window, else the
// first visible main window, else none.
QWidget *dialogParentWindow();

} // namespace dinevo
