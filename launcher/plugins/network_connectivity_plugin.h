#pragma once
// Network connectivity monitor (channel dinevo/connectivity), served by
// QNetworkInformation. The backend is loaded on the first call.

#include "plugins/channel_plugin.h"

namespace dinevo {

class NetworkConnectivityPlugin : public ChannelPlugin {
    Q_OBJECT
public:
    static void registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner);

    using ChannelPlugin::ChannelPlugin;
    QCoro::Task<engine::ChannelReply> handle(QString method, QVariant arguments) override;

    // "wifi", "ethernet", "mobile", "bluetooth", "other", "none" or "unknown".
    static QString currentConnectivity();
};

} // namespace dinevo
