#pragma once
// File selector (channel dinevo/file_selector): the file-open panel for one
// file, and the desktop's image picker (the gallery; there is no camera).

#include "plugins/channel_plugin.h"

#include <QSize>

class QImage;

namespace dinevo {

class FileSelectorPlugin : public ChannelPlugin {
    Q_OBJECT
public:
    static void registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner);

    using ChannelPlugin::ChannelPlugin;
    QCoro::Task<engine::ChannelReply> handle(QString method, QVariant arguments) override;

    // The picked picture's path after applying the bound: the original when it
    // fits (or no bound is given), else a scaled copy in the temporary folder
    // saved at `quality`. Empty with `error` set when the file is no picture.
    static QString boundedImage(const QString &path, QSize bound, int quality, QString *error);

    static const QStringList &imageExtensions();
};

} // namespace dinevo
