/*
 * Lets the user choose one file or one picture through the shared panel and replies with a path.
 * openFile returns the chosen path as it is; pickImage passes it through boundedImage(), which
 * reads the picture and, if it exceeds the bound, writes a smaller copy and returns the path of
 * that instead. Cancelling either panel is a success without a path, not a failure.
 */
#include "plugins/file_selector_plugin.h"

#include "engine/plugin_registry.h"
#include "plugins/file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QUuid>

namespace dinevo {

void FileSelectorPlugin::registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner)
{
    (new FileSelectorPlugin(owner))->serve(registrar, engine::channel::kFileSelector);
}

const QStringList &FileSelectorPlugin::imageExtensions()
{
    static const QStringList extensions{QStringLiteral("png"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                        QStringLiteral("webp"), QStringLiteral("gif"), QStringLiteral("bmp")};
    return extensions;
}

QString FileSelectorPlugin::boundedImage(const QString &path, QSize bound, int quality, QString *error)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so a photo saved sideways is measured and scaled
    // as it is seen.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("%1 is not a readable picture: %2").arg(path, reader.errorString());
        return {};
    }
    // A bound of zero or less leaves that side at the picture's own size. For a 4000 x 3000
    // picture and a bound of 1024 x 0 the box is 1024 x 3000, and keeping the ratio gives 1024 x
    // 768.
    const int maxW = bound.width() > 0 ? bound.width() : image.width();
    const int maxH = bound.height() > 0 ? bound.height() : image.height();
    if (image.width() <= maxW && image.height() <= maxH)
        return path;

    const QImage scaled = image.scaled(maxW, maxH, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    // Keeps the source's format where Qt can write it and otherwise falls back to JPEG, as for a
    // gif, which Qt reads but does not write.
    if (format == "jpeg" || !QImageWriter::supportedImageFormats().contains(format))
        format = "jpg";
    const QString out = QDir(QDir::tempPath())
                            .filePath(QStringLiteral("dinevo_picked_%1.%2")
                                          .arg(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                               QString::fromLatin1(format)));
    QImageWriter writer(out, format);
    // The caller's number may lie outside the range; 150 becomes 100 and -5 becomes 0.
    writer.setQuality(std::clamp(quality, 0, 100));
    if (!writer.write(scaled)) {
        if (error)
            *error = QStringLiteral("Cannot save the scaled picture: %1").arg(writer.errorString());
        return {};
    }
    return out;
}

QCoro::Task<engine::ChannelReply> FileSelectorPlugin::handle(QString method, QVariant arguments)
{
    const QVariantMap args = arguments.toMap();
    if (method == QLatin1String("openFile")) {
        FileDialogRequest request{
            .title = args.value(QStringLiteral("title"), QStringLiteral("Open File")).toString(),
            .filterLabel = args.value(QStringLiteral("label")).toString(),
            .extensions = args.value(QStringLiteral("extensions")).toStringList(),
        };
        const QStringList paths = co_await chooseFiles(std::move(request));
        co_return engine::ChannelReply::success(paths.isEmpty() ? QVariant() : QVariant(paths.first()));
    }
    if (method == QLatin1String("pickImage")) {
        FileDialogRequest request{
            .title = QStringLiteral("Choose a picture"),
            .filterLabel = QStringLiteral("Images"),
            .extensions = imageExtensions(),
        };
        const QStringList paths = co_await chooseFiles(std::move(request));
        if (paths.isEmpty())
            co_return engine::ChannelReply::success();
        const QSize bound(args.value(QStringLiteral("maxWidth")).toInt(),
                          args.value(QStringLiteral("maxHeight")).toInt());
        const int quality = args.value(QStringLiteral("quality"), 85).toInt();
        QString error;
        const QString path = boundedImage(paths.first(), bound, quality, &error);
        // An empty path covers both an unreadable picture and a scaled copy that could not be
        // saved; the text in error says which.
        if (path.isEmpty())
            co_return engine::ChannelReply::failure(QStringLiteral("invalid_image"), error);
        co_return engine::ChannelReply::success(path);
    }
    co_return engine::ChannelReply::notImplemented();
}

} // namespace dinevo
