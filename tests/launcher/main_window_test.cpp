// The launcher's window, its load step and the process as a whole.
#include "app_delegate.h"
#include "engine/view_controller.h"
#include "main_interface.h"
#include "main_window.h"
#include "support/await.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dinevo;

namespace {

// The load test compares this list as a whole, so a plug-in registered in another position fails
// it just like a missing one.
const QStringList kPluginsInOrder{
    "NetworkConnectivityPlugin", "FilePickerPlugin",   "FileSelectorPlugin", "DeviceInfoPlugin",
    "PathProviderPlugin",        "BluetoothPrinterPlugin", "PrintingPlugin", "PreferencesPlugin",
    "SqliteDatabasePlugin",      "UrlLauncherPlugin"};

// Entry i is the single channel expected from the plug-in at index i of kPluginsInOrder, so the
// two lists must change together. Index 7, for example, pairs PreferencesPlugin with kPreferences.
const QStringList kChannelsInOrder{
    engine::channel::kConnectivity,  engine::channel::kFilePicker,       engine::channel::kFileSelector,
    engine::channel::kDeviceInfo,    engine::channel::kPathProvider,     engine::channel::kBluetoothPrinter,
    engine::channel::kPrinting,      engine::channel::kPreferences,      engine::channel::kSqlite,
    engine::channel::kUrlLauncher};

int fixtureRuns()
{
    // The fixture library and this test share only the application object, so the count travels as
    // a property on it. Before the first run the property is unset and converts to 0.
    return qApp->property("launcherFixtureRuns").toInt();
}

// Points the engine at the stand-in App for the window under test.
class MainWindowLoad : public ::testing::Test {
protected:
    // Set before the test body builds its window, so the path is in place whenever the load step
    // looks it up.
    void SetUp() override { qputenv("DINEVO_APP_LIBRARY", LAUNCHER_FIXTURE_APP); }
    void TearDown() override
    {
        // The variable and the channel table belong to the process, not to one window. By now the
        // body's window is destroyed, and without this clean-up the next test would inherit both.
        qunsetenv("DINEVO_APP_LIBRARY");
        engine::Channels::clear();
    }
};

} // namespace

TEST_F(MainWindowLoad, RegistersTheTenPluginsInOrderBeforeTheAppsEntryRunsOnce)
{
    MainWindow window;
    setUpMainWindow(window);
    QStringList keysWhenLoaded;
    bool appRanBeforeLoaded = true;
    // With no context object the lambda runs directly inside the emit, so it captures the state at
    // that very moment. appRanBeforeLoaded starts as true and the key list empty, so a signal that
    // never comes fails both checks below.
    QObject::connect(&window, &MainWindow::loaded, [&] {
        keysWhenLoaded = window.viewController()->registeredPluginKeys();
        appRanBeforeLoaded = window.viewController()->entryPointRan();
    });
    // The property keeps its value for the whole process, and another test may already have run
    // the entry point. Only the difference counts: from 1 the test expects 2.
    const int runsBefore = fixtureRuns();

    window.awakeFromNib();
    auto *controller = window.viewController();
    // An assertion rather than an expectation, because the rest of the test dereferences the
    // controller.
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(keysWhenLoaded, kPluginsInOrder) << "all registered before the base step";
    EXPECT_FALSE(appRanBeforeLoaded);

    // The entry point need not have run when awakeFromNib() returns, so the test waits for it. On
    // a timeout the load error is printed as the likely cause.
    ASSERT_TRUE(test::spinUntil([&] { return controller->entryPointRan(); })) << controller->loadError().toStdString();
    // The count is read only after settling, so that a late second run would show up as runsBefore
    // + 2.
    test::settle();
    EXPECT_EQ(fixtureRuns(), runsBefore + 1);
    // This list was recorded by the App itself on entry, so it proves the order from the App's
    // side and not just from the signal's.
    EXPECT_EQ(qApp->property("launcherFixtureKeysAtEntry").toStringList(), kPluginsInOrder);

    for (int i = 0; i < kPluginsInOrder.size(); ++i) {
        // Comparing with a one-element list also catches a plug-in that claims an extra channel.
        EXPECT_EQ(controller->registrarForPlugin(kPluginsInOrder[i])->channels(), QStringList{kChannelsInOrder[i]});
        EXPECT_TRUE(engine::Channels::hasHandler(kChannelsInOrder[i]));
    }
    // The App's root widget is the window's content.
    ASSERT_NE(controller->rootWidget(), nullptr);
    EXPECT_EQ(window.centralWidget(), controller->view());
    // window() climbs to the top-level ancestor, so this fails if the root widget was opened as a
    // window of its own.
    EXPECT_EQ(controller->rootWidget()->window(), &window);
}

TEST_F(MainWindowLoad, KeepsItsOwnFrameAfterTheEnginesViewGoesIn)
{
    MainWindow window;
    setUpMainWindow(window);
    EXPECT_EQ(window.windowTitle(), "Dinevo");
    // The frame is fixed before the load step and is far smaller than the root's size hint, so any
    // resize by the content would be visible.
    window.setGeometry(100, 80, 640, 480);
    const QRect frame = window.geometry();

    window.awakeFromNib();
    // Checked here right after loading and again once the window is shown with the root in it,
    // since a size hint may only take effect then.
    EXPECT_EQ(window.geometry(), frame);

    window.show();
    auto *controller = window.viewController();
    ASSERT_TRUE(test::spinUntil([&] { return controller->rootWidget() != nullptr; }));
    test::settle();
    // The App's root asks for 2400x1600; the window keeps the size and place it was given.
    EXPECT_EQ(window.geometry(), frame);
}

TEST(MainInterface, DelegateQuitsAfterTheLastWindowAndTheMenuOffersQuit)
{
    AppDelegate delegate;
    EXPECT_TRUE(delegate.applicationShouldTerminateAfterLastWindowClosed());
    EXPECT_TRUE(delegate.applicationSupportsSecureRestorableState());
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    // Qt's default is true, so without switching it off first the check below would pass even if
    // binding the delegate did nothing.
    app->setQuitOnLastWindowClosed(false);
    bindApplicationDelegate(*app, delegate);
    EXPECT_TRUE(app->quitOnLastWindowClosed());

    MainWindow window;
    setUpMainWindow(window);
    auto *quit = window.menuBar()->findChild<QAction *>("QuitAction");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->text(), "Quit");
    // Comparing with the standard key keeps the test in step with the platform's own binding for
    // Quit.
    EXPECT_EQ(quit->shortcut(), QKeySequence(QKeySequence::Quit));
}

// The real Dinevo binary with the real App: the window is shown with the
// App's content, and closing it ends the process with status 0.
TEST(LauncherProcess, ClosingTheMainWindowEndsTheProcessWithStatusZero)
{
    // The child process gets a throwaway home, so that its settings and data stay out of the
    // user's real folders.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString picture = home.filePath("window.png");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A value inherited from the calling shell would replace the real App with another library.
    env.remove("DINEVO_APP_LIBRARY");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.insert("DINEVO_BACKEND_URL", "http://127.0.0.1:9");
    env.insert("DINEVO_GRAB_WINDOW", picture);
    // The launcher is asked to close its window itself, since the test has no handle on a window
    // in another process.
    env.insert("DINEVO_CLOSE_WINDOW_AFTER_MS", "100");

    QProcess launcher;
    launcher.setProcessEnvironment(env);
    launcher.start(DINEVO_LAUNCHER_BINARY, {});
    ASSERT_TRUE(launcher.waitForStarted(10000)) << launcher.errorString().toStdString();
    const bool finished = launcher.waitForFinished(60000);
    // A launcher that hangs is killed before its console output is read, so that the output can
    // still explain the failure below.
    if (!finished)
        launcher.kill();
    const QString errors = QString::fromUtf8(launcher.readAllStandardError());
    ASSERT_TRUE(finished) << "the launcher did not end after its window closed\n" << errors.toStdString();

    // Checked before the exit code, which Qt only defines for a process that ended normally and
    // did not crash.
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(launcher.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains("cannot start the App")) << errors.toStdString();
    // A QImage is null when its file is missing or unreadable, so a valid picture is the evidence
    // that the grab took place.
    const QImage shot(picture);
    EXPECT_FALSE(shot.isNull()) << "the window was never shown with the App in it";
}

// The App library cannot be loaded: the window says so, with the reason, in
// place of the App's content.
TEST(MainWindowStart, AnAppThatCannotBeLoadedIsToldInTheWindow)
{
    qputenv("DINEVO_APP_LIBRARY", "/nonexistent/libApp.so");
    MainWindow window;
    setUpMainWindow(window);
    window.awakeFromNib();
    window.show();
    QLabel *message = nullptr;
    // The label is looked up afresh on each poll because it may be created only after the load has
    // failed. The capture by reference leaves the found pointer in message for the checks below.
    ASSERT_TRUE(test::spinUntil([&] {
        message = window.findChild<QLabel *>("StartFailureMessage");
        return message && message->isVisible();
    }));
    EXPECT_TRUE(window.startFailed());
    EXPECT_TRUE(message->text().contains("/nonexistent/libApp.so")) << message->text().toStdString();
    EXPECT_EQ(window.findChild<QLabel *>("StartFailureTitle")->text(), "Dinevo could not start");
    // This test does not use the MainWindowLoad fixture, so it undoes the variable and the channel
    // table itself.
    qunsetenv("DINEVO_APP_LIBRARY");
    engine::Channels::clear();
}

// Start-up faults of the real process: each is reported (in the window, and
// a line on the console for the developer), naming what was given; a run
// whose App never started ends with a failure status.
TEST(LauncherProcess, StartUpFaultsAreReportedNamingWhatWasGiven)
{
    struct Case {
        const char *name;
        QStringList arguments;
        const char *appLibrary; // null: the real App
        // Only a run whose App never started ends with 1. A bad --backend value is reported, yet
        // the App still starts and the run ends with 0.
        int exitCode;
        const char *reported; // on the console
    } const cases[] = {
        {"missing App library", {}, "/nonexistent/libApp.so", 1, "cannot start the App"},
        {"--backend with no value", {"--backend"}, nullptr, 0, "--backend needs an address such as http://host:port; none was given"},
        {"--backend without a scheme", {"--backend", "127.0.0.1:1"}, nullptr, 0, "\"127.0.0.1:1\" is not one"},
        {"--backend= empty", {"--backend="}, nullptr, 0, "--backend needs an address such as http://host:port; none was given"},
    };
    for (const Case &c : cases) {
        // The cases share the same check lines, so the case name is added to each failure message
        // to tell them apart.
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed first and put back only when the case names a library, so a null field leaves
        // the launcher to its own default.
        env.remove("DINEVO_APP_LIBRARY");
        if (c.appLibrary)
            env.insert("DINEVO_APP_LIBRARY", c.appLibrary);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        // With the variable gone, the command line is the only one of the two that can supply a
        // backend address.
        env.remove("DINEVO_BACKEND_URL");
        env.insert("DINEVO_CLOSE_WINDOW_AFTER_MS", "100");
        QProcess launcher;
        launcher.setProcessEnvironment(env);
        launcher.start(DINEVO_LAUNCHER_BINARY, c.arguments);
        ASSERT_TRUE(launcher.waitForStarted(10000)) << launcher.errorString().toStdString();
        const bool finished = launcher.waitForFinished(60000);
        if (!finished)
            launcher.kill();
        const QString errors = QString::fromUtf8(launcher.readAllStandardError());
        ASSERT_TRUE(finished) << errors.toStdString();
        EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(launcher.exitCode(), c.exitCode) << errors.toStdString();
        // The text is searched for anywhere in the console output, so other lines around it do no
        // harm.
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.reported))) << errors.toStdString();
    }
}

