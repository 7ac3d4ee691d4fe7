#pragma once
// Key-value preference store (channel dinevo/preferences): the group
// "preferences" of the settings file QSettings("Dinevo", "Dinevo").

#include "plugins/channel_plugin.h"

namespace dinevo {

class PreferencesPlugin : public ChannelPlugin {
    Q_OBJECT
public:
    static void registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner);

    // settingsFile: an INI file to use instead of the user's settings (tests).
    explicit PreferencesPlugin(QObject *parent = nullptr, QString settingsFile = {});
    QCoro::Task<engine::ChannelReply> handle(QString method, QVariant arguments) override;

private:
    QString _settingsFile;
};

} // namespace dinevo
