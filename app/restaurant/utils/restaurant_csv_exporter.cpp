#include "restaurant/utils/restaurant_csv_exporter.h"

#include "engine/channels.h"
#include "platform/clock.h"
#include "restaurant/utils/restaurant_snackbar.h"

#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>
#include <QVariantMap>

#include <optional>
#include <stdexcept>

namespace dinevo {

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

QString replyError(const engine::ChannelReply &reply)
{
    return reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorCode + QStringLiteral(": ") + reply.errorMessage;
}

// The folder itself when it exists or can be created, else nothing.
std::optional<QString> usable(const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return std::nullopt;
    return folder;
}

} // namespace

QCoro::Task<QString> RestaurantCsvExporter::downloadFolder()
{
    const QString pathChannel = QString::fromLatin1(engine::channel::kPathProvider);
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty()) {
        const QString downloads = home + QStringLiteral("/Downloads");
        if (QDir(downloads).exists())
            co_return downloads;
    }
    const QString downloadsMethod = QStringLiteral("getDownloadsDirectory");
    const auto platform = co_await engine::Channels::invoke(pathChannel, downloadsMethod);
    if (platform.ok()) {
        if (const auto folder = usable(platform.value.toString()))
            co_return *folder;
    }
    const QString documentsMethod = QStringLiteral("getApplicationDocumentsDirectory");
    const auto documents = co_await engine::Channels::invoke(pathChannel, documentsMethod);
    if (!documents.ok())
        fail(replyError(documents));
    const QString folder = documents.value.toString();
    if (folder.isEmpty())
        fail(QStringLiteral("No documents folder"));
    if (!usable(folder))
        fail(QStringLiteral("Cannot create the folder ") + QDir::toNativeSeparators(folder));
    co_return folder;
}

QString RestaurantCsvExporter::shownPath(const QString &path)
{
    const QString home = qEnvironmentVariable("HOME");
    const QString clean = QDir::cleanPath(path);
    if (!home.isEmpty()) {
        const QString cleanHome = QDir::cleanPath(home);
        if (clean.startsWith(cleanHome + QLatin1Char('/')))
            return clean.mid(cleanHome.size() + 1);
    }
    return QDir::toNativeSeparators(clean);
}

QString RestaurantCsvExporter::safeBaseName(const QString &baseName)
{
    QString out;
    for (const char32_t c : baseName.toUcs4()) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
                          || c == '-';
        out += keep ? QChar(char16_t(c)) : QLatin1Char('_');
    }
    return out;
}

QString RestaurantCsvExporter::fileName(const QString &baseName, const QDateTime &at)
{
    return safeBaseName(baseName) + QLatin1Char('_') + at.toString(QStringLiteral("yyyyMMdd_HHmmss"))
           + QStringLiteral(".csv");
}

QCoro::Task<bool> RestaurantCsvExporter::exportCsv(QString csv, QString baseName)
{
    co_return co_await exportCsv(std::move(csv), std::move(baseName), CsvExportTexts{});
}

QCoro::Task<bool> RestaurantCsvExporter::exportCsv(QString csv, QString baseName, CsvExportTexts texts)
{
    if (csv.trimmed().isEmpty()) {
        RestaurantSnackbar::info(texts.blankText);
        co_return false;
    }
    if (auto *clipboard = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                                        : nullptr)
        clipboard->setText(csv);

    QString path;
    std::optional<QString> failure;
    try {
        const QString folder = co_await downloadFolder();
        const QString name = fileName(baseName, Clock::now());
        path = folder + QLatin1Char('/') + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(file.errorString());
        const QByteArray bytes = csv.toUtf8();
        if (file.write(bytes) != bytes.size() || !file.flush())
            fail(file.errorString());
        file.close();
        RestaurantSnackbar::success(QStringLiteral("Downloaded to ") + shownPath(path));
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (failure) {
        qDebug().noquote() << QStringLiteral("Export error: ") + *failure;
        RestaurantSnackbar::error(texts.failurePrefix + *failure);
        co_return false;
    }

    // Opened by the desktop through the URL launcher, never through a shell.
    const QVariantMap args{{QStringLiteral("url"), QUrl::fromLocalFile(path).toString()}};
    const QString launcher = QString::fromLatin1(engine::channel::kUrlLauncher);
    const QString method = QStringLiteral("launch");
    const auto opened = co_await engine::Channels::invoke(launcher, method, args);
    if (!opened.ok())
        qDebug().noquote() << QStringLiteral("Could not auto-open CSV file: ") + replyError(opened);
    else if (opened.value.typeId() == QMetaType::Bool && !opened.value.toBool())
        qDebug().noquote() << QStringLiteral("Could not auto-open CSV file: the desktop did not open ") + path;
    co_return true;
}

} // namespace dinevo
