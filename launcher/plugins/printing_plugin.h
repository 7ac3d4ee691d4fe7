#pragma once
// Printing and PDF service (channel dinevo/printing). Registered for
// completeness; the App prints on the Bluetooth printer and opens nothing
// here, so it only reports that system printing is not offered.

#include "plugins/channel_plugin.h"

namespace dinevo {

class PrintingPlugin : public ChannelPlugin {
    Q_OBJECT
public:
    static void registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner);

    using ChannelPlugin::ChannelPlugin;
    QCoro::Task<engine::ChannelReply> handle(QString method, QVariant arguments) override;
};

} // namespace dinevo
