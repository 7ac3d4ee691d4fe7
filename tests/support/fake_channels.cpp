/*
 * Answers a channel's calls from a script kept by method name, and records each call before
 * answering it. The handler looks the responder up at call time, so a test can change the script
 * between calls; fixed values and failures are wrapped as responders too. FakePreferences builds
 * its three methods on this, over one map.
 */
#include "support/fake_channels.h"

namespace dinevo::test {

FakeChannel::FakeChannel(QString name) : _name(std::move(name))
{
    engine::Channels::setHandler(_name, [this](const QString &method, const QVariant &arguments)
                                            -> QCoro::Task<engine::ChannelReply> {
        _calls.append({method, arguments});
        // A method without a script yields an empty function, hence notImplemented. The copy stays
        // valid if the responder scripts its own method anew.
        const auto responder = _responders.value(method);
        co_return responder ? responder(arguments) : engine::ChannelReply::notImplemented();
    });
}

FakeChannel::~FakeChannel()
{
    // The handler holds this, so it is replaced before the members go.
    engine::Channels::setHandler(_name, {});
}

void FakeChannel::on(const QString &method, Responder responder)
{
    _responders.insert(method, std::move(responder));
}

void FakeChannel::on(const QString &method, QVariant value)
{
    on(method, [value](const QVariant &) { return engine::ChannelReply::success(value); });
}

void FakeChannel::fail(const QString &method, QString code, QString message)
{
    on(method, [code, message](const QVariant &) { return engine::ChannelReply::failure(code, message); });
}

QList<ChannelCall> FakeChannel::callsOf(const QString &method) const
{
    QList<ChannelCall> out;
    for (const auto &c : _calls)
        if (c.method == method)
            out.append(c);
    return out;
}

} // namespace dinevo::test

namespace dinevo::test {

FakePreferences::FakePreferences() : channel(QString::fromLatin1(engine::channel::kPreferences))
{
    channel.on("getString", [this](const QVariant &args) {
        const QString key = args.toMap().value("key").toString();
        // A missing key succeeds with a null QVariant, which keeps it distinct from a stored empty
        // string.
        return engine::ChannelReply::success(values.contains(key) ? QVariant(values.value(key)) : QVariant());
    });
    channel.on("setString", [this](const QVariant &args) {
        const auto map = args.toMap();
        values.insert(map.value("key").toString(), map.value("value").toString());
        return engine::ChannelReply::success(true);
    });
    channel.on("remove", [this](const QVariant &args) {
        values.remove(args.toMap().value("key").toString());
        return engine::ChannelReply::success(true);
    });
}

} // namespace dinevo::test
