/*
 * Serves pickFiles: the call's arguments become a FileDialogRequest, the panel returns paths, and
 * describeFile() turns each path into a map for the reply. A cancelled panel gives a successful
 * empty list.
 */
#include "plugins/file_picker_plugin.h"

#include "engine/plugin_registry.h"
#include "plugins/file_dialog.h"

#include <QFile>
#include <QFileInfo>

namespace dinevo {

void FilePickerPlugin::registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner)
{
    (new FilePickerPlugin(owner))->serve(registrar, engine::channel::kFilePicker);
}

QVariantMap FilePickerPlugin::describeFile(const QString &path, bool withData)
{
    const QFileInfo info(path);
    QVariantMap file{{QStringLiteral("name"), info.fileName()},
                     {QStringLiteral("path"), info.absoluteFilePath()},
                     {QStringLiteral("size"), info.size()}};
    // A file that cannot be opened gets no bytes entry, while an empty file gets an empty one;
    // handle() tells them apart by the key.
    if (withData) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            file.insert(QStringLiteral("bytes"), f.readAll());
    }
    return file;
}

QCoro::Task<engine::ChannelReply> FilePickerPlugin::handle(QString method, QVariant arguments)
{
    if (method != QLatin1String("pickFiles"))
        co_return engine::ChannelReply::notImplemented();

    const QVariantMap args = arguments.toMap();
    const bool withData = args.value(QStringLiteral("withData")).toBool();
    // A named request: GCC 12 mishandles aggregate temporaries inside co_await.
    FileDialogRequest request{
        .title = args.value(QStringLiteral("title"), QStringLiteral("Choose a file")).toString(),
        .filterLabel = args.value(QStringLiteral("label")).toString(),
        .extensions = args.value(QStringLiteral("extensions")).toStringList(),
        .multiple = args.value(QStringLiteral("allowMultiple")).toBool(),
    };
    // After this wait only locals and the static describeFile() are used, so nothing here depends
    // on the plug-in outliving the open panel.
    const QStringList paths = co_await chooseFiles(std::move(request));

    QVariantList files;
    for (const QString &path : paths) {
        const QVariantMap file = describeFile(path, withData);
        // One unreadable file fails the whole request: with three chosen and the second
        // unreadable, no partial list is returned.
        if (withData && !file.contains(QStringLiteral("bytes")))
            co_return engine::ChannelReply::failure(QStringLiteral("read_failed"),
                                                    QStringLiteral("Cannot read %1").arg(path));
        files.append(file);
    }
    co_return engine::ChannelReply::success(files);
}

} // namespace dinevo
