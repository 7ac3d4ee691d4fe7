#include "restaurant/utils/restaurant_csv_exporter.h"

#include "engine/channels.h"
#include "platform/clock.h"
#include "platform/notices.h"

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
#include <tuple>
#include <utility>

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

// Writes the whole file, replacing one of the same name; the reason when it
// could not, and then no part-written file is left behind.
std::optional<QString> writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.close();
        file.remove();
        return error;
    }
    file.close();
    return std::nullopt;
}

// Opened by the desktop through the URL launcher, never through a shell.
QCoro::Task<void> openWithDesktop(QString path)
{
    const QVariantMap args{{QStringLiteral("url"), QUrl::fromLocalFile(path).toString()}};
    const QString launcher = QString::fromLatin1(engine::channel::kUrlLauncher);
    const QString method = QStringLiteral("launch");
    const auto opened = co_await engine::Channels::invoke(launcher, method, args);
    if (!opened.ok())
        qDebug().noquote() << QStringLiteral("Could not auto-open CSV file: ") + replyError(opened);
    else if (opened.value.typeId() == QMetaType::Bool && !opened.value.toBool())
        qDebug().noquote() << QStringLiteral("Could not auto-open CSV file: the desktop did not open ") + path;
}

} // namespace

// The folders a download may go to, in order, from `step` on: HOME/Downloads
// when it exists (step 0), the platform's downloads folder when it exists or
// can be created (1), the documents folder (2). Returns the folder and the
// step after it; throws with the reason when the documents folder cannot be
// had, the last resort.
QCoro::Task<std::pair<QString, int>> RestaurantCsvExporter::folderFrom(int step)
{
    const QString pathChannel = QString::fromLatin1(engine::channel::kPathProvider);
    if (step <= 0) {
        const QString home = qEnvironmentVariable("HOME");
        if (!home.isEmpty()) {
            const QString downloads = home + QStringLiteral("/Downloads");
            if (QDir(downloads).exists())
                co_return std::pair{downloads, 1};
        }
    }
    if (step <= 1) {
        const QString downloadsMethod = QStringLiteral("getDownloadsDirectory");
        const auto platform = co_await engine::Channels::invoke(pathChannel, downloadsMethod);
        if (platform.ok()) {
            if (const auto folder = usable(platform.value.toString()))
                co_return std::pair{*folder, 2};
        }
    }
    if (step > 2)
        fail(QStringLiteral("No other folder"));
    const QString documentsMethod = QStringLiteral("getApplicationDocumentsDirectory");
    const auto documents = co_await engine::Channels::invoke(pathChannel, documentsMethod);
    if (!documents.ok())
        fail(replyError(documents));
    const QString folder = documents.value.toString();
    if (folder.isEmpty())
        fail(QStringLiteral("No documents folder"));
    if (!usable(folder))
        fail(QStringLiteral("Cannot create the folder ") + QDir::toNativeSeparators(folder));
    co_return std::pair{folder, 3};
}

QCoro::Task<QString> RestaurantCsvExporter::downloadFolder()
{
    co_return (co_await folderFrom(0)).first;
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
        notice::info(texts.blankText);
        co_return false;
    }
    if (auto *clipboard = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                                        : nullptr)
        clipboard->setText(csv);

    // The file starts with the UTF-8 byte-order mark, so that spreadsheet
    // programs read names in Devanagari and emoji as UTF-8; the clipboard
    // copy above stays plain text.
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8();
    const SavedFile saved = co_await saveInFirstFolder(fileName(baseName, Clock::now()), bytes);
    if (saved.path.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Export error: ") + saved.failure;
        notice::error(texts.failurePrefix + saved.failure);
        co_return false;
    }
    notice::success(QStringLiteral("Downloaded to ") + shownPath(saved.path));
    co_await openWithDesktop(saved.path);
    co_return true;
}

// Writes the file in the first folder of downloadFolder's order that takes
// it: a folder where it cannot be written hands over to the next one.
QCoro::Task<RestaurantCsvExporter::SavedFile> RestaurantCsvExporter::saveInFirstFolder(QString name, QByteArray bytes)
{
    QString path;
    std::optional<QString> failure;
    QStringList tried;
    int step = 0;
    while (path.isEmpty()) {
        QString folder;
        try {
            std::tie(folder, step) = co_await folderFrom(step);
        } catch (const std::exception &e) {
            if (!failure) // else the earlier write failure says more
                failure = QString::fromUtf8(e.what());
            break;
        }
        if (tried.contains(QDir::cleanPath(folder)))
            continue;
        tried << QDir::cleanPath(folder);
        const QString candidate = folder + QLatin1Char('/') + name;
        if (const auto error = writeFile(candidate, bytes)) {
            qDebug().noquote() << QStringLiteral("Export: cannot write ") + candidate + QStringLiteral(": ") + *error
                                          + QStringLiteral("; trying the next folder");
            failure = *error;
            continue;
        }
        path = candidate;
        failure.reset();
    }
    if (!path.isEmpty())
        co_return SavedFile{path, {}};
    co_return SavedFile{{}, failure.value_or(QStringLiteral("No folder to write to"))};
}

} // namespace dinevo
