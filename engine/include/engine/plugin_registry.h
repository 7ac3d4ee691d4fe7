#pragma once
// Plug-ins register themselves through a registrar that the registry hands
// out under the plug-in's class name.

#include "engine/channels.h"

#include <QStringList>
#include <memory>

namespace dinevo::engine {

class ENGINE_EXPORT PluginRegistrar {
public:
    explicit PluginRegistrar(QString key) : _key(std::move(key)) {}
    const QString &key() const { return _key; }
    // Opens a channel served by this plug-in.
    void setChannelHandler(const QString &channel, ChannelHandler handler);
    const QStringList &channels() const { return _channels; }

private:
    QString _key;
    QStringList _channels;
};

class ENGINE_EXPORT PluginRegistry {
public:
    virtual ~PluginRegistry();
    // The registrar of a plug-in, created on first request and kept for the
    // registry's life.
    PluginRegistrar *registrarForPlugin(const QString &key);
    // Plug-in keys in the order they were first asked for.
    QStringList registeredPluginKeys() const;

private:
    std::vector<std::unique_ptr<PluginRegistrar>> _registrars;
};

} // namespace dinevo::engine
