#pragma once
// File-system path provider (channel dinevo/path_provider).

#include "plugins/channel_plugin.h"

#include <functional>

namespace dinevo {

class PathProviderPlugin : public ChannelPlugin {
    Q_OBJECT
public:
    // Where the folders come from; the defaults read HOME and QStandardPaths.
    struct Sources {
        QString home;              // $HOME
        QString platformDownloads; // QStandardPaths' download location
        QString documents;         // QStandardPaths' documents location
        QString temporary;
        static Sources system();
    };

    static void registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner);

    explicit PathProviderPlugin(QObject *parent = nullptr,
                                std::function<Sources()> sources = &Sources::system);
    QCoro::Task<engine::ChannelReply> handle(QString method, QVariant arguments) override;

    // HOME/Downloads when HOME is set and that folder exists, else the
    // platform's downloads folder when it reports one that exists; else empty.
    static QString downloadsDirectory(const Sources &sources);
    // The folder for exported files: the downloads folder above, else documents.
    static QString exportDirectory(const Sources &sources);

private:
    std::function<Sources()> _sources;
};

} // namespace dinevo
