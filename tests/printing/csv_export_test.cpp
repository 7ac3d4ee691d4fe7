// CSV export: the exporter's folders, file name, clipboard, opener and
// notices through fake channels.

#include "engine/channels.h"
#include "platform/clock.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "platform/notices.h"
#include "support/await.h"
#include "support/fake_channels.h"
#include "support/log_capture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

using namespace dinevo;

namespace {

class CsvExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("Downloads");
        QDir(home.path()).mkpath("platform-downloads");
        QDir(home.path()).mkpath("Documents");
        paths.on("getDownloadsDirectory", home.filePath("platform-downloads"));
        paths.on("getApplicationDocumentsDirectory", home.filePath("Documents"));
        launcher.on("launch", true);
        notice::clearHistory();
    }
    void TearDown() override { qputenv("HOME", _oldHome); }

    std::optional<ToastRecord> toast() const { return notice::last(); }

    QTemporaryDir home;
    test::FakeChannel paths{QString::fromLatin1(engine::channel::kPathProvider)};
    test::FakeChannel launcher{QString::fromLatin1(engine::channel::kUrlLauncher)};
    ScopedClockOverride clock{QDateTime(QDate(2026, 3, 9), QTime(7, 5, 3))};

private:
    QByteArray _oldHome;
};

TEST_F(CsvExportTest, BlankTextExportsNothing)
{
    EXPECT_FALSE(test::await(RestaurantCsvExporter::exportCsv(" \n\t \r\n", "Sales")));
    EXPECT_EQ(toast(), (ToastRecord{ToastKind::info, "No data to export"}));
    EXPECT_TRUE(paths.calls().isEmpty());
    EXPECT_TRUE(launcher.calls().isEmpty());
    EXPECT_TRUE(QDir(home.filePath("Downloads")).isEmpty());
}

TEST_F(CsvExportTest, WritesTheTimeStampedFileCopiesAndOpensIt)
{
    const QString csv = "Item,Qty\n\"Masala \"\"Chai\"\"\",2\nPaneer ₹,1\n";
    EXPECT_TRUE(test::await(RestaurantCsvExporter::exportCsv(csv, "Sales Report/Mar 2026")));

    const QString name = "Sales_Report_Mar_2026_20260309_070503.csv";
    const QString path = home.filePath("Downloads/" + name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // The file starts with the UTF-8 byte-order mark; the clipboard copy has none.
    EXPECT_EQ(file.readAll(), "\xEF\xBB\xBF" + csv.toUtf8());
    EXPECT_EQ(QApplication::clipboard()->text(), csv);
    EXPECT_EQ(toast(), (ToastRecord{ToastKind::success, "Downloaded to Downloads/" + name}));
    ASSERT_EQ(launcher.callsOf("launch").size(), 1);
    EXPECT_EQ(launcher.callsOf("launch").first().arguments.toMap().value("url").toString(),
              QUrl::fromLocalFile(path).toString());

    // The same name in the same second replaces the file.
    EXPECT_TRUE(test::await(RestaurantCsvExporter::exportCsv("a\n", "Sales Report/Mar 2026")));
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "\xEF\xBB\xBF" "a\n");

    EXPECT_EQ(RestaurantCsvExporter::safeBaseName("a.b c/d\\e_f-g😀é"), "a_b_c_d_e_f-g__");
}

TEST_F(CsvExportTest, FolderFallbacks)
{
    const QString name = "Items_20260309_070503.csv";

    // The file cannot be written in Downloads (a folder holds its name): the
    // next folder takes it, and the toast names that one.
    ASSERT_TRUE(QDir(home.filePath("Downloads")).mkpath(name));
    EXPECT_TRUE(test::await(RestaurantCsvExporter::exportCsv("x\n", "Items")));
    EXPECT_TRUE(QFileInfo(home.filePath("platform-downloads/" + name)).isFile());
    EXPECT_EQ(toast()->text, "Downloaded to platform-downloads/" + name);
    // Where the platform's downloads folder is that same Downloads, documents.
    QFile::remove(home.filePath("platform-downloads/" + name));
    paths.on("getDownloadsDirectory", home.filePath("Downloads"));
    EXPECT_TRUE(test::await(RestaurantCsvExporter::exportCsv("x\n", "Items")));
    EXPECT_TRUE(QFileInfo(home.filePath("Documents/" + name)).isFile());
    EXPECT_EQ(toast()->text, "Downloaded to Documents/" + name);
    QFile::remove(home.filePath("Documents/" + name));
    paths.on("getDownloadsDirectory", home.filePath("platform-downloads"));

    QDir(home.filePath("Downloads")).removeRecursively();

    // No Downloads under HOME: the platform's downloads folder, named in the toast.
    EXPECT_TRUE(test::await(RestaurantCsvExporter::exportCsv("x\n", "Items")));
    EXPECT_TRUE(QFile::exists(home.filePath("platform-downloads/" + name)));
    EXPECT_EQ(toast()->text, "Downloaded to platform-downloads/" + name);

    // A folder the platform names but that does not exist yet is created.
    QDir(home.filePath("platform-downloads")).removeRecursively();
    EXPECT_TRUE(test::await(RestaurantCsvExporter::exportCsv("x\n", "Items")));
    EXPECT_TRUE(QFile::exists(home.filePath("platform-downloads/" + name)));

    // One that cannot be created is passed over for the documents folder.
    QFile blocker(home.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    paths.on("getDownloadsDirectory", home.filePath("blocker/downloads"));
    EXPECT_TRUE(test::await(RestaurantCsvExporter::exportCsv("x\n", "Items")));
    EXPECT_TRUE(QFile::exists(home.filePath("Documents/" + name)));
    EXPECT_EQ(toast()->text, "Downloaded to Documents/" + name);

    // No platform downloads folder, or its look-up fails: the documents folder.
    for (bool lookUpFails : {false, true}) {
        QFile::remove(home.filePath("Documents/" + name));
        if (lookUpFails)
            paths.fail("getDownloadsDirectory", "unavailable");
        else
            paths.on("getDownloadsDirectory", QVariant());
        EXPECT_TRUE(test::await(RestaurantCsvExporter::exportCsv("x\n", "Items")));
        EXPECT_TRUE(QFile::exists(home.filePath("Documents/" + name))) << lookUpFails;
    }
}

TEST_F(CsvExportTest, FailuresAreReportedNotHidden)
{
    QDir(home.filePath("Downloads")).removeRecursively();
    paths.on("getDownloadsDirectory", QVariant());
    paths.fail("getApplicationDocumentsDirectory", "no_documents", "no documents folder");
    test::LogCapture log;
    EXPECT_FALSE(test::await(RestaurantCsvExporter::exportCsv("x\n", "Items")));
    EXPECT_EQ(toast()->kind, ToastKind::error);
    EXPECT_EQ(toast()->text, "Failed to export CSV: no_documents: no documents folder");
    EXPECT_EQ(log.linesStartingWith("Export error: ").size(), 1);
    EXPECT_TRUE(launcher.calls().isEmpty());

    // A documents folder that is missing is created; one that cannot be is a failure.
    paths.on("getApplicationDocumentsDirectory", home.filePath("missing/folder"));
    EXPECT_TRUE(test::await(RestaurantCsvExporter::exportCsv("x\n", "Items")));
    EXPECT_TRUE(QFile::exists(home.filePath("missing/folder/Items_20260309_070503.csv")));
    QFile blocker(home.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    paths.on("getApplicationDocumentsDirectory", home.filePath("blocker/folder"));
    const auto opened = launcher.calls().size();
    EXPECT_FALSE(test::await(RestaurantCsvExporter::exportCsv("x\n", "Items")));
    EXPECT_TRUE(toast()->text.startsWith("Failed to export CSV: "));
    EXPECT_EQ(launcher.calls().size(), opened); // nothing written, nothing opened

    // The file was written but cannot be opened: still true, only logged.
    QDir(home.path()).mkpath("Downloads");
    launcher.fail("launch", "no_handler", "no application for text/csv");
    log.clear();
    EXPECT_TRUE(test::await(RestaurantCsvExporter::exportCsv("x\n", "Items")));
    EXPECT_EQ(toast()->kind, ToastKind::success);
    EXPECT_EQ(log.linesStartingWith("Could not auto-open CSV file: ").size(), 1);
}

} // namespace
