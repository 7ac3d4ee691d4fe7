// The launcher's native plug-ins, called the way the App calls them.
#include "engine/plugin_registry.h"
#include "plugins/bluetooth_printer_plugin.h"
#include "plugins/file_dialog.h"
#include "plugins/file_picker_plugin.h"
#include "plugins/file_selector_plugin.h"
#include "plugins/path_provider_plugin.h"
#include "plugins/preferences_plugin.h"
#include "plugins/sqlite_database_plugin.h"
#include "plugins/url_launcher_plugin.h"
#include "register_generated_plugins.h"
#include "support/await.h"

#include <QApplication>
#include <QDBusObjectPath>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace dinevo;
using engine::ChannelReply;
using engine::Channels;

namespace {

// Calls the plug-in object directly, without the channel table, so a test can use a plug-in that
// was never registered. The await turns the asynchronous reply into a plain return value.
ChannelReply call(ChannelPlugin &plugin, const char *method, QVariantMap args = {})
{
    return test::await(plugin.handle(QString::fromLatin1(method), args));
}

// Takes the longer way through the channel table by name, so the lookup of the handler is tested
// too. The limit of 40000 replaces the default of await().
ChannelReply invoke(const char *channel, const char *method, QVariantMap args = {})
{
    return test::await(Channels::invoke(QString::fromLatin1(channel), QString::fromLatin1(method), args), 40000);
}

// A registry that owns its plug-ins, like the engine's view controller.
class OwningRegistry : public QObject, public engine::PluginRegistry {};

// QDesktopServices calls its URL handler by method name through the meta-object, hence Q_OBJECT
// and Q_INVOKABLE. As the class is defined in a .cpp file, the generated plugins_test.moc must be
// included at the end.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    Q_INVOKABLE void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// ---------------------------------------------------------------- registration

TEST(GeneratedPlugins, EveryChannelAnswersItsUnknownMethodsAndGoesQuietWithItsOwner)
{
    // Created on the heap because the test deletes it halfway through to see what happens to its
    // channels.
    auto *registry = new OwningRegistry;
    RegisterGeneratedPlugins(registry);
    const QStringList channels{
        engine::channel::kConnectivity, engine::channel::kFilePicker,  engine::channel::kFileSelector,
        engine::channel::kDeviceInfo,   engine::channel::kPathProvider, engine::channel::kBluetoothPrinter,
        engine::channel::kPrinting,     engine::channel::kPreferences,  engine::channel::kSqlite,
        engine::channel::kUrlLauncher};
    for (const QString &channel : channels) {
        // A channel with a live plug-in answers "not_implemented" to a method it does not know,
        // which differs from the "unavailable" expected further down once the owner is gone. The
        // reply thus proves that a handler is present.
        const auto reply = test::await(Channels::invoke(channel, "noSuchMethod"));
        EXPECT_EQ(reply.errorCode, "not_implemented") << channel.toStdString();
    }
    EXPECT_EQ(invoke(engine::channel::kDeviceInfo, "platform").value.toString(), "linux");
    EXPECT_EQ(invoke(engine::channel::kPrinting, "info").value.toMap().value("canPrint"), false);
    // The real answer depends on the machine running the test, so any word of the fixed vocabulary
    // will do.
    const QString connectivity = invoke(engine::channel::kConnectivity, "check").value.toString();
    EXPECT_TRUE(QStringList({"wifi", "ethernet", "mobile", "bluetooth", "other", "none", "unknown"})
                    .contains(connectivity))
        << connectivity.toStdString();

    // Deleting the registry must also take its plug-ins out of reach. A later call has to get an
    // error reply instead of landing in a destroyed object.
    delete registry;
    const auto reply = invoke(engine::channel::kPreferences, "getString", {{"key", "k"}});
    EXPECT_EQ(reply.errorCode, "unavailable");
    Channels::clear();
}

// --------------------------------------------------------------- path provider

TEST(PathProvider, DownloadsFallBackFromTheUsersFolderToThePlatformsThenDocuments)
{
    QTemporaryDir root;
    const QDir dir(root.path());
    // Only the folders made here exist. "bare-home" has no Downloads inside, and "nowhere" below
    // is a path that is never created.
    dir.mkpath("home/Downloads");
    dir.mkpath("bare-home");
    dir.mkpath("xdg-downloads");
    dir.mkpath("docs");
    const QString home = dir.filePath("home"), bareHome = dir.filePath("bare-home");
    const QString platform = dir.filePath("xdg-downloads"), docs = dir.filePath("docs");
    const QString missing = dir.filePath("nowhere");

    struct Case {
        const char *what;
        // The values are given in the order home, platform's download folder, documents, temporary
        // folder.
        PathProviderPlugin::Sources sources;
        // Empty when neither the home nor the platform offers an existing folder.
        QString downloads;
        // Equal to the downloads folder when there is one, and the documents folder otherwise.
        // With bareHome and missing, downloads is "" while the export folder is docs.
        QString exported;
    } cases[] = {
        {"user's Downloads first", {home, platform, docs, ""}, dir.filePath("home/Downloads"), dir.filePath("home/Downloads")},
        {"no Downloads in HOME", {bareHome, platform, docs, ""}, platform, platform},
        {"HOME unset", {"", platform, docs, ""}, platform, platform},
        {"platform folder missing", {bareHome, missing, docs, ""}, "", docs},
        {"platform reports none", {"", "", docs, ""}, "", docs},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PathProviderPlugin::downloadsDirectory(c.sources), c.downloads) << c.what;
        EXPECT_EQ(PathProviderPlugin::exportDirectory(c.sources), c.exported) << c.what;
    }

    // Over the channel, "none" is an invalid value, not an empty path.
    PathProviderPlugin plugin(nullptr, [&] { return PathProviderPlugin::Sources{bareHome, missing, docs, "/tmp"}; });
    // The plug-in takes its sources from the function passed in above, so the real folders of the
    // machine play no part.
    EXPECT_FALSE(call(plugin, "getDownloadsDirectory").value.isValid());
    EXPECT_EQ(call(plugin, "getExportDirectory").value.toString(), docs);
    EXPECT_EQ(call(plugin, "getApplicationDocumentsDirectory").value.toString(), docs);
    EXPECT_EQ(call(plugin, "getTemporaryDirectory").value.toString(), "/tmp");
}

// ----------------------------------------------------------------- preferences

TEST(Preferences, ValuesSurviveARoundTripInTheirGroupAndRemovalForgetsThem)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Dinevo.conf");
    // The raw string keeps \n as two characters, a backslash and an n. Together with the quotes,
    // the equals sign and the accented letter it exercises the escaping of the INI format.
    const QString json = R"({"name":"Café = Dinevo","note":"line1\nline2"})";
    {
        // The writer is destroyed at the end of this block, before the reader is built, so the
        // reader's values have to come from the file and not from the writer's memory.
        PreferencesPlugin writer(nullptr, file);
        EXPECT_EQ(call(writer, "setString", {{"key", "restaurant_info"}, {"value", json}}).value, true);
        EXPECT_EQ(call(writer, "setString", {{"key", "restaurant_branch_active"}, {"value", "{}"}}).value, true);
    }
    PreferencesPlugin reader(nullptr, file);
    EXPECT_EQ(call(reader, "getString", {{"key", "restaurant_info"}}).value.toString(), json);
    // A key that was never written gives an invalid value, which the caller can tell apart from a
    // stored empty string.
    EXPECT_FALSE(call(reader, "getString", {{"key", "restaurant_auth_user"}}).value.isValid());
    // Read with plain QSettings to pin the place on disk. Moving values to another group would
    // lose what users have already saved, even if the plug-in could still read its own writes.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("preferences/restaurant_info").toString(), json);

    EXPECT_TRUE(call(reader, "remove", {{"key", "restaurant_info"}}).ok());
    EXPECT_FALSE(call(reader, "getString", {{"key", "restaurant_info"}}).value.isValid());
    // The names come back without the "preferences/" group prefix, in the form that getString and
    // remove accept.
    EXPECT_EQ(call(reader, "getKeys").value.toStringList(), QStringList{"restaurant_branch_active"});
    EXPECT_EQ(call(reader, "getString", {{"key", ""}}).errorCode, "invalid_key");
}

TEST(Preferences, AWriteThatCannotBeStoredIsReportedAsAFailure)
{
    // Folders cannot be created under /proc, so the write fails whatever rights the test runs
    // with. QSettings defers its writing, so the failure can be reported only if the store is
    // flushed before the reply.
    PreferencesPlugin plugin(nullptr, "/proc/dinevo-no-such-dir/Dinevo.conf");
    const auto reply = call(plugin, "setString", {{"key", "restaurant_info"}, {"value", "x"}});
    EXPECT_EQ(reply.errorCode, "storage_failed");
}

// ---------------------------------------------------------------- URL launcher

TEST(UrlLauncher, OpensOnlyWebMailPhoneAndLocalFileAddresses)
{
    QTemporaryDir dir;
    QFile csv(dir.filePath("report.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.close();
    const QString fileUrl = QUrl::fromLocalFile(csv.fileName()).toString();

    // The handlers cover the refused schemes as well as the allowed ones. An address that slips
    // through is therefore recorded here and does not start a program on the machine.
    const QStringList schemes{"http", "https", "mailto", "tel", "file", "ftp", "javascript", "data", "smb", "dinevo"};
    UrlRecorder recorder;
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");

    UrlLauncherPlugin plugin;
    const QStringList allowed{"https://dinevo.example/menu?table=4", "http://127.0.0.1:8765/x",
                              "mailto:owner@example.com", "tel:+919876543210", fileUrl};
    for (const QString &url : allowed) {
        // Emptied for each address, so the comparison below proves that launch opened exactly this
        // one, exactly once.
        recorder.opened.clear();
        const auto reply = call(plugin, "launch", {{"url", url}});
        EXPECT_TRUE(reply.ok() && reply.value.toBool()) << url.toStdString() << " " << reply.errorMessage.toStdString();
        EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl(url)}) << url.toStdString();
        EXPECT_EQ(call(plugin, "canLaunch", {{"url", url}}).value, true) << url.toStdString();
    }

    const QStringList refused{"javascript:alert(1)", "ftp://example.com/file", "data:text/html,<b>hi</b>",
                              "smb://server/share", "dinevo://open", "file://server/share/x.csv",
                              "https:///nohost", "mailto:", "not an address", ""};
    // Emptied once before the loop and checked after it, so neither launch nor canLaunch may open
    // any of these addresses.
    recorder.opened.clear();
    for (const QString &url : refused) {
        const auto reply = call(plugin, "launch", {{"url", url}});
        EXPECT_EQ(reply.errorCode, "refused") << url.toStdString();
        EXPECT_FALSE(reply.errorMessage.isEmpty());
        EXPECT_EQ(call(plugin, "canLaunch", {{"url", url}}).value, false) << url.toStdString();
    }
    EXPECT_TRUE(recorder.opened.isEmpty());

    // The handlers are registered for the whole process and point at the local recorder, so they
    // must go before it does.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

// ------------------------------------------------------------------- SQLite

TEST(SqliteDatabase, BindsValuesAsParametersAndReadsRowsBack)
{
    QTemporaryDir dir;
    SqliteDatabasePlugin plugin(nullptr, dir.path());
    const QVariantMap db{{"database", "pictures.db"}};
    // Adds the database name to a call's own arguments. The map is taken by value, so it can be
    // extended without touching the caller's.
    auto with = [&](QVariantMap extra) {
        extra.insert(db);
        return extra;
    };

    ASSERT_TRUE(call(plugin, "execute",
                     with({{"sql", "CREATE TABLE cache (url TEXT PRIMARY KEY, file TEXT, stamp INTEGER, data BLOB)"}}))
                    .ok());
    // Pasted into the SQL text, this value would close the string and start a second statement.
    // Bound as a parameter it is plain data, so it must come back unchanged and the table must
    // still be there for the later calls.
    const QString hostile = "x'); DROP TABLE cache; --";
    // The length is given because the data holds a zero byte. Without it QByteArray would stop at
    // that byte and keep 4 of the 6 bytes.
    const QByteArray bytes("\x89PNG\0\x01", 6);
    const auto inserted = call(plugin, "insert",
                               with({{"sql", "INSERT INTO cache (url, file, stamp, data) VALUES (?, ?, ?, ?)"},
                                     {"arguments", QVariantList{hostile, QVariant(), 1700000000, bytes}}}));
    ASSERT_TRUE(inserted.ok()) << inserted.errorMessage.toStdString();
    EXPECT_EQ(inserted.value.toLongLong(), 1);

    const auto rows = call(plugin, "query", with({{"sql", "SELECT * FROM cache WHERE url = ?"},
                                                  {"arguments", QVariantList{hostile}}}));
    ASSERT_TRUE(rows.ok()) << rows.errorMessage.toStdString();
    const QVariantList list = rows.value.toList();
    ASSERT_EQ(list.size(), 1);
    // A row is a map keyed by column name, so the checks do not depend on the order of the columns
    // in SELECT *.
    const QVariantMap row = list.first().toMap();
    EXPECT_EQ(row.value("url").toString(), hostile);
    EXPECT_FALSE(row.value("file").isValid()) << "NULL comes back as no value";
    EXPECT_EQ(row.value("stamp").toLongLong(), 1700000000);
    EXPECT_EQ(row.value("data").toByteArray(), bytes);

    // Arguments fill the placeholders from left to right: 1 becomes the new stamp and 0 is the
    // limit. The stored 1700000000 is above 0, so one row changes and execute answers 1.
    const auto updated = call(plugin, "execute", with({{"sql", "UPDATE cache SET stamp = ? WHERE stamp > ?"},
                                                        {"arguments", QVariantList{1, 0}}}));
    EXPECT_EQ(updated.value.toInt(), 1);
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("pictures.db")));
}

TEST(SqliteDatabase, RefusesBadStatementsAndNamesOutsideItsFolder)
{
    QTemporaryDir dir;
    // The plug-in's folder sits one level below the temporary one, so "../escape.db" would land in
    // dir, where the test can look for it.
    SqliteDatabasePlugin plugin(nullptr, dir.filePath("databases"));
    struct Case {
        QString database;
        QString sql;
        QVariantList arguments;
        // Names that are not plain files inside the folder fail on opening. The last three cases
        // pass that step and fail on the statement: a syntax error, two arguments for one
        // placeholder, and two statements in one text.
        const char *code;
    } cases[] = {
        {"../escape.db", "SELECT 1", {}, "open_failed"},
        {dir.filePath("abs.db"), "SELECT 1", {}, "open_failed"},
        {"", "SELECT 1", {}, "open_failed"},
        {":memory:", "SELECT 1", {}, "open_failed"},
        {"ok.db", "SELEKT nonsense", {}, "sql_error"},
        {"ok.db", "SELECT ?", {1, 2}, "sql_error"},
        {"ok.db", "CREATE TABLE a (x); DROP TABLE a", {}, "sql_error"},
    };
    for (const auto &c : cases) {
        const auto reply = call(plugin, "execute", {{"database", c.database}, {"sql", c.sql}, {"arguments", c.arguments}});
        EXPECT_EQ(reply.errorCode, c.code) << c.database.toStdString() << " / " << c.sql.toStdString();
    }
    // An error code alone would not show that nothing was created, so the disk is checked as well.
    EXPECT_FALSE(QFile::exists(dir.filePath("escape.db")));
    EXPECT_FALSE(QFile::exists(dir.filePath("abs.db")));
}

// ---------------------------------------------------------- Bluetooth printer

TEST(BluetoothPrinter, ListsOnlyPairedDevicesWithANameFallback)
{
    // Wraps the properties under BlueZ's interface for a remote device, the shape in which its
    // object manager lists them.
    auto device = [](QVariantMap props) { return BluezInterfaces{{"org.bluez.Device1", props}}; };
    BluezManagedObjects objects;
    // An adapter has no Device1 interface, so it must not turn up in the list even though it has
    // an address.
    objects.insert(QDBusObjectPath("/org/bluez/hci0"), BluezInterfaces{{"org.bluez.Adapter1", {{"Address", "AA"}}}});
    // Both names are present here, and Name wins over Alias. The next device has only the alias,
    // and the one after that falls back to its address.
    objects.insert(QDBusObjectPath("/org/bluez/hci0/dev_1"),
                   device({{"Address", "00:11:22:33:44:55"}, {"Name", "RPP02N"}, {"Alias", "Kitchen"}, {"Paired", true}}));
    objects.insert(QDBusObjectPath("/org/bluez/hci0/dev_2"),
                   device({{"Address", "00:11:22:33:44:66"}, {"Alias", "Counter"}, {"Paired", true}}));
    objects.insert(QDBusObjectPath("/org/bluez/hci0/dev_3"), device({{"Address", "00:11:22:33:44:77"}, {"Paired", true}}));
    // Left out because it is not paired, although its name and address are complete.
    objects.insert(QDBusObjectPath("/org/bluez/hci0/dev_4"),
                   device({{"Address", "00:11:22:33:44:88"}, {"Name", "Phone"}, {"Paired", false}}));
    // Left out because there would be no address to connect to.
    objects.insert(QDBusObjectPath("/org/bluez/hci0/dev_5"), device({{"Name", "No address"}, {"Paired", true}}));

    // Works on the object tree passed in, so the selection can be tested without a system bus.
    const QVariantList devices = BluetoothPrinterPlugin::pairedDevices(objects);
    const QVariantList expected{
        QVariantMap{{"name", "RPP02N"}, {"address", "00:11:22:33:44:55"}},
        QVariantMap{{"name", "Counter"}, {"address", "00:11:22:33:44:66"}},
        QVariantMap{{"name", "00:11:22:33:44:77"}, {"address", "00:11:22:33:44:77"}},
    };
    EXPECT_EQ(devices, expected);
}

// This machine has no BlueZ (or no printer in reach): every answer is a clear
// one, nothing crashes, and nothing claims a connection.
TEST(BluetoothPrinter, WithoutAPrinterAnswersEmptyListsAndClearErrors)
{
    BluetoothPrinterPlugin plugin;
    const auto list = test::await(plugin.handle("getPairedDevices", {}), 20000);
    // No Bluetooth service counts as a successful answer without devices, not as an error.
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.value.typeId(), QMetaType::QVariantList);

    // A malformed address gets an error code of its own, so the App can tell a wrong input from a
    // printer that does not respond.
    EXPECT_EQ(call(plugin, "connect", {{"address", "not-an-address"}}).errorCode, "invalid_address");
    // This address is well formed, so the attempt can go further. How it fails depends on the
    // machine, which is why the test asks only for a failure with a message and not for a
    // particular code.
    const auto connect = test::await(plugin.handle("connect", QVariantMap{{"address", "00:11:22:33:44:55"}}), 40000);
    EXPECT_FALSE(connect.ok());
    EXPECT_FALSE(connect.errorMessage.isEmpty());

    // The failed attempts above must leave no trace: the plug-in still reports itself as
    // disconnected and refuses to write.
    EXPECT_EQ(call(plugin, "isConnected").value, false);
    EXPECT_EQ(call(plugin, "connectionState").value, "disconnected");
    EXPECT_EQ(call(plugin, "writeBytes", {{"bytes", QByteArray("\x1b@", 2)}}).errorCode, "not_connected");
    // Disconnecting without a connection succeeds, so the App may call it at any time without
    // asking for the state first.
    EXPECT_EQ(call(plugin, "disconnect").value, true);
}

// ------------------------------------------------------------- file dialogs

TEST(FileDialogs, NameFiltersKeepOnlyPlainExtensions)
{
    // Extensions are lower-cased, lose a leading dot and appear once: "XLSX" becomes *.xlsx,
    // ".xls" becomes *.xls and the second "csv" is dropped.
    EXPECT_EQ(fileDialogNameFilter("Spreadsheets", {"csv", "XLSX", ".xls", "csv"}), "Spreadsheets (*.csv *.xlsx *.xls)");
    // Wildcards are removed from the extension itself. "*" leaves nothing and is skipped, "c*v"
    // becomes "cv", and the empty label is replaced by "Files".
    EXPECT_EQ(fileDialogNameFilter("", {"*", "c*v"}), "Files (*.cv)");
    // Without extensions the whole filter is empty, label included.
    EXPECT_EQ(fileDialogNameFilter("Any", {}), "");
}

namespace {
// Runs the event loop until a visible file dialog with the plug-ins' object name turns up. The
// name keeps other dialogs out and the visibility check skips one that is already closed. It
// returns null when none appears in time, so callers must check.
QFileDialog *openFileDialog()
{
    QFileDialog *found = nullptr;
    test::spinUntil([&] {
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible()
                                                          && d->objectName() == QLatin1String(kFileDialogObjectName))
                found = d;
        return found != nullptr;
    });
    return found;
}
} // namespace

TEST(FileDialogs, ThePanelIsAwaitedWithoutBlockingAndCancelGivesNoPath)
{
    FileSelectorPlugin plugin;
    // Shared between the test and the coroutine, so the storage outlives an early return from a
    // failed assertion while the coroutine is still waiting.
    auto state = std::make_shared<std::optional<ChannelReply>>();
    // Captures nothing and takes what it needs as parameters. Parameters are copied into the
    // coroutine's frame, whereas captures would live in the lambda object and could be gone when
    // the coroutine resumes.
    auto run = [](FileSelectorPlugin *p, std::shared_ptr<std::optional<ChannelReply>> out) -> QCoro::Task<void> {
        const QVariantMap args{{QStringLiteral("label"), QStringLiteral("CSV")},
                               {QStringLiteral("extensions"), QStringList{QStringLiteral("csv")}}};
        // Filled only after the awaited call has finished, so an empty optional means that the
        // reply is still pending.
        out->emplace(co_await p->handle(QStringLiteral("openFile"), args));
    };
    // Runs up to the first suspension and then returns here. The rest continues from the event
    // loop, which openFileDialog() keeps turning.
    run(&plugin, state);

    QFileDialog *dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr) << "the panel must be open while the event loop runs";
    // The dialog is open and there is no reply yet, so the call is suspended and has not blocked
    // the thread.
    EXPECT_FALSE(state->has_value());
    EXPECT_EQ(dialog->nameFilters(), QStringList{"CSV (*.csv)"});
    dialog->reject();
    ASSERT_TRUE(test::spinUntil([&] { return state->has_value(); }));
    EXPECT_TRUE((*state)->ok());
    // Cancelling is a normal outcome: the reply is ok and carries no value, so the App need not
    // treat it as an error.
    EXPECT_FALSE((*state)->value.isValid());
}

TEST(FileDialogs, APickedPictureIsScaledIntoItsBound)
{
    QTemporaryDir dir;
    const QString big = dir.filePath("photo.png");
    // Twice as wide as high, so scaling into 200x200 is limited by the width: 200/800 gives a
    // factor of 0.25 and a result of 200x100. A stretched picture would come out square.
    QImage picture(800, 400, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(big));

    FileSelectorPlugin plugin;
    auto state = std::make_shared<std::optional<ChannelReply>>();
    auto run = [](FileSelectorPlugin *p, std::shared_ptr<std::optional<ChannelReply>> out) -> QCoro::Task<void> {
        const QVariantMap args{{QStringLiteral("maxWidth"), 200}, {QStringLiteral("maxHeight"), 200},
                               {QStringLiteral("quality"), 85}};
        out->emplace(co_await p->handle(QStringLiteral("pickImage"), args));
    };
    run(&plugin, state);

    QFileDialog *dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(big);
    // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
    // virtual, so the QFileDialog version still runs.
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the file
    ASSERT_TRUE(test::spinUntil([&] { return state->has_value(); }));
    ASSERT_TRUE((*state)->ok()) << (*state)->errorMessage.toStdString();
    const QString picked = (*state)->value.toString();
    // The scaled picture goes to a new path, so the user's own file is not overwritten.
    EXPECT_NE(picked, big);
    EXPECT_EQ(QImage(picked).size(), QSize(200, 100));
    // The scaled copy is a file of its own, so the test deletes it by hand.
    QFile::remove(picked);

    // Within the bound, or without one, the original comes back; a non-picture is refused.
    EXPECT_EQ(FileSelectorPlugin::boundedImage(big, {1000, 1000}, 85, nullptr), big);
    EXPECT_EQ(FileSelectorPlugin::boundedImage(big, {}, 85, nullptr), big);
    QString error;
    // A failure shows as an empty path, with the reason written through the pointer. Callers that
    // do not want the reason may pass null, as the calls above do.
    EXPECT_TRUE(FileSelectorPlugin::boundedImage(dir.filePath("missing.png"), {10, 10}, 85, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(FileDialogs, APickedFileComesWithItsNameSizeAndContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("menu.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("name,price\nTea,20\n");
    // Closing writes the buffered text to disk before the plug-in reads the file and its size.
    file.close();

    FilePickerPlugin plugin;
    auto state = std::make_shared<std::optional<ChannelReply>>();
    auto run = [](FilePickerPlugin *p, std::shared_ptr<std::optional<ChannelReply>> out) -> QCoro::Task<void> {
        // withData asks for the content along with the path, which the check on "bytes" at the end
        // relies on.
        const QVariantMap args{{QStringLiteral("extensions"), QStringList{QStringLiteral("csv"), QStringLiteral("xlsx")}},
                               {QStringLiteral("withData"), true}};
        out->emplace(co_await p->handle(QStringLiteral("pickFiles"), args));
    };
    run(&plugin, state);

    QFileDialog *dialog = openFileDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(path);
    static_cast<QDialog *>(dialog)->accept();
    ASSERT_TRUE(test::spinUntil([&] { return state->has_value(); }));
    ASSERT_TRUE((*state)->ok()) << (*state)->errorMessage.toStdString();
    const QVariantList files = (*state)->value.toList();
    // The reply is a list even when a single file is picked, with one map for each file.
    ASSERT_EQ(files.size(), 1);
    const QVariantMap picked = files.first().toMap();
    EXPECT_EQ(picked.value("name").toString(), "menu.csv");
    EXPECT_EQ(picked.value("path").toString(), path);
    // "name,price" and its line break take 11 bytes, "Tea,20" and its line break 7, which makes
    // 18.
    EXPECT_EQ(picked.value("size").toLongLong(), 18);
    EXPECT_EQ(picked.value("bytes").toByteArray(), QByteArray("name,price\nTea,20\n"));
}

#include "plugins_test.moc"
