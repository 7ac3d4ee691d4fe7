#pragma once
// Test stand-ins for the launcher's plug-ins: each records its calls and
// answers from a script, so App code runs without the launcher.

#include "engine/channels.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>

#include <functional>

namespace dinevo::test {

struct ChannelCall {
    QString method;
    QVariant arguments;
};

// A scripted channel: answers per method, records every call.
class FakeChannel {
public:
    explicit FakeChannel(QString name);
    ~FakeChannel();
    FakeChannel(const FakeChannel &) = delete;
    FakeChannel &operator=(const FakeChannel &) = delete;

    using Responder = std::function<engine::ChannelReply(const QVariant &arguments)>;
    void on(const QString &method, Responder responder);
    void on(const QString &method, QVariant value);
    void fail(const QString &method, QString code, QString message = {});

    const QList<ChannelCall> &calls() const { return _calls; }
    QList<ChannelCall> callsOf(const QString &method) const;
    void clearCalls() { _calls.clear(); }

private:
    QString _name;
    QHash<QString, Responder> _responders;
    QList<ChannelCall> _calls;
};

// The key-value preference store, backed by a map.
class FakePreferences {
public:
    FakePreferences();
    QHash<QString, QString> values;
    FakeChannel channel;
};

} // namespace dinevo::test
