#pragma once
// File picker (channel dinevo/file_picker): one or more files through the
// file-open panel, optionally with their contents.

#include "plugins/channel_plugin.h"

namespace dinevo {

class FilePickerPlugin : public ChannelPlugin {
    Q_OBJECT
public:
    static void registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner);

    using ChannelPlugin::ChannelPlugin;
    QCoro::Task<engine::ChannelReply> handle(QString method, QVariant arguments) override;

    // {name, path, size} of a file, plus bytes when withData is set.
    static QVariantMap describeFile(const QString &path, bool withData);
};

} // namespace dinevo
