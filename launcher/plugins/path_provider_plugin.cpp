/*
 * Answers folder requests that arrive over a plug-in channel. Each request takes a fresh snapshot
 * of the candidate folders, picks one by method name and replies with its path, or with an empty
 * value when there is none. The downloads and export lookups are static and depend on the snapshot
 * and the file system, so they can be tried on made-up sources without a plug-in instance.
 */
#include "plugins/path_provider_plugin.h"

#include "engine/plugin_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace dinevo {

PathProviderPlugin::Sources PathProviderPlugin::Sources::system()
{
    return {
        .home = qEnvironmentVariable("HOME"),
        .platformDownloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
        .documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        .temporary = QDir::tempPath(),
    };
}

void PathProviderPlugin::registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner)
{
    (new PathProviderPlugin(owner))->serve(registrar, engine::channel::kPathProvider);
}

PathProviderPlugin::PathProviderPlugin(QObject *parent, std::function<Sources()> sources)
    : ChannelPlugin(parent), _sources(std::move(sources))
{
}

QString PathProviderPlugin::downloadsDirectory(const Sources &sources)
{
    // An empty HOME has to be skipped: QDir treats an empty path as the current directory, so the
    // lookup would find a Downloads folder beside the running process.
    if (!sources.home.trimmed().isEmpty()) {
        const QString userDownloads = QDir(sources.home).filePath(QStringLiteral("Downloads"));
        if (QFileInfo(userDownloads).isDir())
            return QDir::cleanPath(userDownloads);
    }
    if (!sources.platformDownloads.isEmpty() && QFileInfo(sources.platformDownloads).isDir())
        return QDir::cleanPath(sources.platformDownloads);
    return {};
}

QString PathProviderPlugin::exportDirectory(const Sources &sources)
{
    const QString downloads = downloadsDirectory(sources);
    // The documents folder is passed on without a check that it exists.
    return downloads.isEmpty() ? sources.documents : downloads;
}

QCoro::Task<engine::ChannelReply> PathProviderPlugin::handle(QString method, QVariant)
{
    const Sources sources = _sources();
    // A missing folder is still a successful reply; the caller tells it by the invalid QVariant.
    auto pathOrNone = [](const QString &path) {
        return engine::ChannelReply::success(path.isEmpty() ? QVariant() : QVariant(path));
    };
    if (method == QLatin1String("getDownloadsDirectory"))
        co_return pathOrNone(downloadsDirectory(sources));
    if (method == QLatin1String("getExportDirectory"))
        co_return pathOrNone(exportDirectory(sources));
    if (method == QLatin1String("getApplicationDocumentsDirectory"))
        co_return pathOrNone(sources.documents);
    if (method == QLatin1String("getTemporaryDirectory"))
        co_return pathOrNone(sources.temporary);
    co_return engine::ChannelReply::notImplemented();
}

} // namespace dinevo
