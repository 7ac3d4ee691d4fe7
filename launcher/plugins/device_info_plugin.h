#pragma once
// General utilities (channel dinevo/device_info): facts about the machine.

#include "plugins/channel_plugin.h"

namespace dinevo {

class DeviceInfoPlugin : public ChannelPlugin {
    Q_OBJECT
public:
    static void registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner);

    using ChannelPlugin::ChannelPlugin;
    QCoro::Task<engine::ChannelReply> handle(QString method, QVariant arguments) override;
};

} // namespace dinevo
