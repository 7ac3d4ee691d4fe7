/*
 * Carries calls from a channel to its plug-in and supplies the one-shot wait that plug-ins use.
 * serve() registers a handler that goes through dispatch(), which looks whether the plug-in still
 * lives before calling handle(). An Outcome is settled by signals or a timer, and wait() suspends
 * until then.
 */
#include "plugins/channel_plugin.h"

#include "engine/plugin_registry.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <qcoro/qcorosignal.h>

namespace dinevo {

namespace {
QCoro::Task<engine::ChannelReply> dispatch(QPointer<ChannelPlugin> plugin, QString method, QVariant arguments)
{
    if (!plugin)
        co_return engine::ChannelReply::failure(QStringLiteral("unavailable"),
                                                QStringLiteral("The plug-in is no longer running"));
    co_return co_await plugin->handle(std::move(method), std::move(arguments));
}
} // namespace

void ChannelPlugin::serve(engine::PluginRegistrar *registrar, const char *channel)
{
    QPointer<ChannelPlugin> self(this);
    registrar->setChannelHandler(QString::fromLatin1(channel),
                                 [self](const QString &method, const QVariant &arguments) {
                                     return dispatch(self, method, arguments);
                                 });
}

void Outcome::settle(QString error)
{
    if (_settled)
        return;
    // State is stored before the signal, because finished() can resume the waiting coroutine right
    // away and it then reads error().
    _settled = true;
    _error = std::move(error);
    emit finished();
}

void Outcome::settleAfter(int ms, QString error)
{
    // With this as context, the timer does nothing once the Outcome is destroyed.
    QTimer::singleShot(ms, this, [this, error] { settle(error); });
}

QCoro::Task<void> Outcome::wait()
{
    if (!_settled)
        co_await qCoro(this, &Outcome::finished);
}

QWidget *dialogParentWindow()
{
    if (auto *active = QApplication::activeWindow())
        return active;
    for (auto *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow *>(w))
            return w;
    return nullptr;
}

} // namespace dinevo
