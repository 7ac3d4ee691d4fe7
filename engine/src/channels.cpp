/*
 * Keeps one process-wide map from channel name to handler, which setHandler() fills and invoke()
 * looks up for each call. A later handler for the same channel replaces the earlier one.
 */
#include "engine/channels.h"

#include <QHash>

namespace dinevo::engine {

namespace {
QHash<QString, ChannelHandler> &handlers()
{
    static QHash<QString, ChannelHandler> map;
    return map;
}
} // namespace

ChannelReply ChannelReply::success(QVariant v)
{
    return ChannelReply{std::move(v), {}, {}};
}

ChannelReply ChannelReply::failure(QString code, QString message)
{
    return ChannelReply{{}, std::move(code), std::move(message)};
}

ChannelReply ChannelReply::notImplemented()
{
    return failure(QStringLiteral("not_implemented"), QStringLiteral("not implemented"));
}

void Channels::setHandler(const QString &channel, ChannelHandler handler)
{
    if (handler)
        handlers().insert(channel, std::move(handler));
    else
        handlers().remove(channel);
}

bool Channels::hasHandler(const QString &channel)
{
    return handlers().contains(channel);
}

void Channels::clear()
{
    handlers().clear();
}

// The parameters are taken by value so that they live in the coroutine frame: the handler receives
// references to them and may still use them after suspending.
QCoro::Task<ChannelReply> Channels::invoke(QString channel, QString method, QVariant arguments)
{
    // Copy the handler: it may be replaced while the call is suspended.
    const ChannelHandler handler = handlers().value(channel);
    if (!handler)
        co_return ChannelReply::notImplemented();
    co_return co_await handler(method, arguments);
}

} // namespace dinevo::engine
