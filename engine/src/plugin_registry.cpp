/*
 * Keeps one registrar per plug-in key and forwards the handlers set through it to Channels.
 */
#include "engine/plugin_registry.h"

namespace dinevo::engine {

void PluginRegistrar::setChannelHandler(const QString &channel, ChannelHandler handler)
{
    _channels.append(channel);
    Channels::setHandler(channel, std::move(handler));
}

PluginRegistry::~PluginRegistry() = default;

PluginRegistrar *PluginRegistry::registrarForPlugin(const QString &key)
{
    for (const auto &r : _registrars)
        if (r->key() == key)
            return r.get();
    // Holding registrars by unique_ptr keeps pointers handed out earlier valid when the vector
    // grows.
    _registrars.push_back(std::make_unique<PluginRegistrar>(key));
    return _registrars.back().get();
}

QStringList PluginRegistry::registeredPluginKeys() const
{
    QStringList keys;
    for (const auto &r : _registrars)
        keys.append(r->key());
    return keys;
}

} // namespace dinevo::engine
