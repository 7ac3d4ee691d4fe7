// CSV export and toasts: the exporter's folders, file name, clipboard, opener
// and toasts through fake channels; the toast host's one-at-a-time rule.

#include "engine/channels.h"
#include "platform/clock.h"
#include "platform/motion.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "restaurant/utils/restaurant_snackbar.h"
#include "support/await.h"
#include "support/fake_channels.h"
#include "support/log_capture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>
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
        RestaurantSnackbar::clearHistory();
    }
    void TearDown() override { qputenv("HOME", _oldHome); }

    std::optional<ToastRecord> toast() const { return RestaurantSnackbar::lastToast(); }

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
    EXPECT_EQ(toast(), (ToastRecord{ToastKind::info, "No data to export", QColor::fromRgba(0xFF1E293B)}));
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
    EXPECT_EQ(toast(), (ToastRecord{ToastKind::success, "Downloaded to Downloads/" + name,
                                    QColor::fromRgba(0xFF065F46)}));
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

class SnackbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(900, 600);
        host.show();
        RestaurantSnackbar::setHost(&host);
        RestaurantSnackbar::clearHistory();
    }
    void TearDown() override
    {
        RestaurantSnackbar::dismiss();
        RestaurantSnackbar::setHost(nullptr);
    }

    QList<QWidget *> visibleToasts() const
    {
        QList<QWidget *> out;
        for (auto *w : host.findChildren<QWidget *>("restaurantToast"))
            if (w->isVisible())
                out.append(w);
        return out;
    }
    QString toastText(QWidget *toast) const
    {
        return toast->findChild<QLabel *>("restaurantToastText")->text();
    }

    QWidget host;
};

TEST_F(SnackbarTest, ShowingOneClosesTheOneOnScreen)
{
    RestaurantSnackbar::success("Order placed");
    ASSERT_EQ(visibleToasts().size(), 1);
    RestaurantSnackbar::error("Printer offline");
    const auto toasts = visibleToasts();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toastText(toasts.first()), "Printer offline");
    EXPECT_EQ(RestaurantSnackbar::current(), toasts.first());
    EXPECT_EQ(RestaurantSnackbar::history(),
              (QList<ToastRecord>{{ToastKind::success, "Order placed", QColor::fromRgba(0xFF065F46)},
                                  {ToastKind::error, "Printer offline", QColor::fromRgba(0xFF991B1B)}}));
    RestaurantSnackbar::warning("Low stock");
    RestaurantSnackbar::info("Synced");
    EXPECT_EQ(RestaurantSnackbar::history().value(2).kind, ToastKind::warning);
    EXPECT_EQ(RestaurantSnackbar::lastToast()->kind, ToastKind::info);
    EXPECT_EQ(visibleToasts().size(), 1);
}

TEST_F(SnackbarTest, SitsCentredAtTheBottomWrapsAndLeavesAfterTwoSeconds)
{
    QElapsedTimer shown;
    shown.start();
    RestaurantSnackbar::info(QString("A long message that has to wrap inside the pill ").repeated(6));
    QWidget *toast = RestaurantSnackbar::current();
    ASSERT_TRUE(toast);
    // Tests run without motion: the pill is where it rests at once.
    EXPECT_EQ(toast->width(), 440);
    EXPECT_GT(toast->height(), 60); // several lines
    EXPECT_EQ(toast->x(), (900 - 440) / 2);
    EXPECT_EQ(toast->y() + toast->height(), 600 - 24);

    // A narrow window keeps the pill inside it.
    host.resize(300, 600);
    test::settle(50);
    EXPECT_LE(toast->width(), 300);
    EXPECT_GE(toast->x(), 0);

    EXPECT_TRUE(test::spinUntil([] { return RestaurantSnackbar::current() == nullptr; }));
    // Not before its two seconds (a coarse timer may fire up to 5 % early).
    EXPECT_GE(shown.elapsed(), RestaurantSnackbar::kDurationMs * 95 / 100);
    EXPECT_TRUE(visibleToasts().isEmpty());
}

TEST_F(SnackbarTest, WithMotionItSlidesUpFromBelowTheWindowToItsPlace)
{
    Motion::setEnabled(true);
    struct Off {
        ~Off() { Motion::setEnabled(false); }
    } off;
    RestaurantSnackbar::success("Order placed");
    QWidget *toast = RestaurantSnackbar::current();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->y(), 600); // starts below the bottom edge
    // In place once the slide has run to its end (its animation is gone then).
    EXPECT_TRUE(test::spinUntil([&] { return toast->findChildren<QPropertyAnimation *>().isEmpty(); }));
    EXPECT_EQ(toast->y() + toast->height(), 600 - 24);
    EXPECT_EQ(toast->x(), (900 - toast->width()) / 2);
}

// The terminal's window: a main window with a menu bar, the app's content as
// its central widget and the toast's host. The window may still change size
// while a toast slides up (its first show, a window manager's placement, the
// user): the toast must come to rest inside the window, 24 px above its
// bottom edge, at the size the window has then.
TEST_F(SnackbarTest, RestsInsideTheMainWindowWhateverSizeItTakesWhileTheToastSlides)
{
    Motion::setEnabled(true);
    struct Off {
        ~Off() { Motion::setEnabled(false); }
    } off;
    host.hide();
    struct Case {
        const char *name;
        QSize from;
        QSize to;
        bool shownFirst; // false: the toast comes up before the window's first show
    };
    const Case cases[] = {
        {"shrunk while sliding", {1366, 768}, {700, 450}, true},
        {"grown while sliding", {700, 450}, {1920, 1080}, true},
        {"narrowed while sliding", {1366, 768}, {1024, 768}, true},
        {"sized before its first show", {640, 480}, {1366, 768}, false},
        {"made smaller before its first show", {1366, 768}, {800, 500}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Dinevo"));
        auto *content = new QWidget;
        window.setCentralWidget(content);
        RestaurantSnackbar::setHost(content);
        window.resize(c.from);
        if (c.shownFirst) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        RestaurantSnackbar::error(QStringLiteral("Backend address must use https"));
        QPointer<QWidget> toast = RestaurantSnackbar::current();
        ASSERT_TRUE(toast);
        ASSERT_FALSE(toast->findChildren<QPropertyAnimation *>().isEmpty()); // still sliding
        window.resize(c.to);
        window.show();
        ASSERT_TRUE(test::spinUntil([&] {
            return toast && window.size() == c.to && toast->findChildren<QPropertyAnimation *>().isEmpty();
        }));
        const QRect inWindow(toast->mapTo(&window, QPoint(0, 0)), toast->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << inWindow.x() << "," << inWindow.y() << " "
                                                       << inWindow.width() << "x" << inWindow.height();
        EXPECT_EQ(inWindow.bottom() + 1, c.to.height() - 24);
        EXPECT_EQ(inWindow.x(), (c.to.width() - inWindow.width()) / 2);
        RestaurantSnackbar::dismiss();
    }
    RestaurantSnackbar::setHost(&host);
}

TEST_F(SnackbarTest, APlainClickOnTheToastPressesTheControlUnderIt)
{
    auto *under = new QPushButton("Confirm", &host);
    under->setGeometry(0, 0, 900, 600);
    under->show();
    int clicks = 0;
    QObject::connect(under, &QPushButton::clicked, [&] { ++clicks; });
    RestaurantSnackbar::error("Please enter guest name");
    QWidget *toast = RestaurantSnackbar::current();
    ASSERT_TRUE(toast);
    // One click where the button lies: the toast goes and the button is pressed.
    QTest::mouseClick(toast, Qt::LeftButton, {}, toast->rect().center());
    EXPECT_TRUE(visibleToasts().isEmpty());
    EXPECT_EQ(clicks, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(RestaurantSnackbar::current(), nullptr);

    // A swipe takes the toast away and presses nothing.
    RestaurantSnackbar::error("Please enter guest name");
    toast = RestaurantSnackbar::current();
    ASSERT_TRUE(toast);
    const QPoint from = toast->rect().center();
    QTest::mousePress(toast, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(120, 0)), toast->mapToGlobal(QPointF(from + QPoint(120, 0))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(toast, &move);
    QTest::mouseRelease(toast, Qt::LeftButton, {}, from + QPoint(120, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SnackbarTest, RecordsEvenWithoutAWindow)
{
    host.hide();
    RestaurantSnackbar::setHost(nullptr);
    RestaurantSnackbar::error("Offline");
    EXPECT_EQ(RestaurantSnackbar::lastToast()->text, "Offline");
}

} // namespace
