#pragma once
// URL launcher (channel dinevo/url_launcher): hands http, https, mailto, tel
// and local file URLs to the desktop; every other scheme is refused.

#include "plugins/channel_plugin.h"

class QUrl;

namespace dinevo {

class UrlLauncherPlugin : public ChannelPlugin {
    Q_OBJECT
public:
    static void registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner);

    using ChannelPlugin::ChannelPlugin;
    QCoro::Task<engine::ChannelReply> handle(QString method, QVariant arguments) override;

    // Empty when the URL may be opened, else why not.
    static QString refusal(const QUrl &url);
};

} // namespace dinevo
