/*
 * Exercises the printer's device dialog, its connection flag and the loading overlay against
 * scripted answers from a Bluetooth channel. The dialog tests start a coroutine that awaits the
 * dialog and stores its answer in a shared optional, then click widgets while spinning the event
 * loop until the expected state appears. Channel answers must be set before the step that triggers
 * the call, since the dialog asks for paired devices as soon as it opens. Later tests skip the
 * dialog class and check how failed connects and writes change the connection flag, and how the
 * overlay blocks input and gives it back.
 */
#include "printing_support.h"

#include "support/await.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace dinevo {
namespace {

using namespace std::chrono_literals;
using test::PrintingTest;
using Kind = LoadingOverlay::Kind;

// Hidden rows are left out, and isVisible() is also false for a child of a hidden dialog. The
// frames stay owned by the dialog, so fetch the list again after anything that may rebuild it, as
// the tests do after settle().
QList<QFrame *> deviceRows(QDialog *dialog)
{
    QList<QFrame *> rows;
    for (auto *row : dialog->findChildren<QFrame *>(QStringLiteral("deviceRow")))
        if (row->isVisible())
            rows.append(row);
    return rows;
}

// The row must contain a label named deviceStatus, because the lookup result is dereferenced at
// once.
QString rowStatus(QFrame *row)
{
    return row->findChild<QLabel *>(QStringLiteral("deviceStatus"))->text();
}

class DeviceDialogTest : public PrintingTest {
protected:
    // Runs the real dialog through listOfBluDialog and keeps its result.
    void openDialog()
    {
        // A fresh optional for each opening; the coroutine holds its own shared_ptr to it, so the
        // write has a valid target whenever the answer comes.
        result = std::make_shared<std::optional<bool>>();
        // The lambda captures nothing on purpose: parameters are copied into the coroutine frame,
        // while captures would die with this local lambda when openDialog returns, long before the
        // dialog answers.
        auto run = [](ThermalPrinter *p, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
            *out = co_await p->listOfBluDialog(nullptr);
        };
        // The returned task is dropped. QCoro tasks start at once and keep running without their
        // Task object, so the dialog stays open while the test goes on.
        run(printer(), result);
        // ASSERT_TRUE returns from the enclosing function, which must therefore return void; that
        // is why the helper hands over its results through the fields.
        ASSERT_TRUE(test::spinUntil([] { return test::openDeviceDialog() != nullptr; }));
        dialog = test::openDeviceDialog();
    }

    // Empty while the dialog is still open, true after a successful connect, false after Cancel.
    std::shared_ptr<std::optional<bool>> result;
    // Becomes null by itself when the dialog is destroyed, which lets the tests check its release.
    QPointer<ThermalPrinterDeviceDialog> dialog;
    int connects = 0;
};

TEST_F(DeviceDialogTest, LoadsThePairedDevicesThenConnectsAndCloses)
{
    openDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Connect Your Device"));
    EXPECT_TRUE(dialog->isLoading()); // spinner first
    ASSERT_TRUE(test::spinUntil([&] { return !dialog->isLoading(); }));
    ASSERT_EQ(printer()->pairedDevices, (QList<PairedDevice>{{"Kitchen Printer", "AA:BB:CC:00:00:01"}}));
    auto rows = deviceRows(dialog);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rowStatus(rows[0]), QStringLiteral("Click to connect"));

    QTest::mouseClick(rows[0], Qt::LeftButton);
    ASSERT_TRUE(test::spinUntil([&] { return result->has_value(); }));
    // The first star goes through the shared_ptr, the second through the optional, so has_value()
    // must have been seen first.
    EXPECT_TRUE(**result);
    EXPECT_TRUE(printer()->isConnected);
    // value(0) gives a default record when no call was made, so a missing call fails the
    // comparison instead of indexing out of range.
    EXPECT_EQ(channel.callsOf("connect").value(0).arguments.toMap().value("address"), QStringLiteral("AA:BB:CC:00:00:01"));
    EXPECT_EQ(LoadingOverlay::current(),
              (LoadingOverlay::Record{Kind::success, QStringLiteral("Successfully connected to Kitchen Printer")}));
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    // Deletions queued with deleteLater() wait for the event loop; sending them by type runs them
    // now, so the null check below does not depend on timing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()); // released
}

TEST_F(DeviceDialogTest, RefusedConnectShowsTheErrorAndKeepsTheDialogOpen)
{
    // An ordinary answer of false, meaning the printer refused. This differs from channel.fail(),
    // which makes the call end in an error.
    channel.on(QStringLiteral("connect"), false);
    openDialog();
    ASSERT_TRUE(test::spinUntil([&] { return !dialog->isLoading(); }));
    QTest::mouseClick(deviceRows(dialog)[0], Qt::LeftButton);
    ASSERT_TRUE(test::spinUntil([] { return LoadingOverlay::current().kind == Kind::error; }));
    EXPECT_EQ(LoadingOverlay::current().text, QStringLiteral("Failed to connect. Please try again."));
    EXPECT_FALSE(printer()->isConnected);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->connectingAddress().isEmpty());
    // Lets pending updates reach the widgets before the row's text is read again.
    test::settle();
    EXPECT_EQ(rowStatus(deviceRows(dialog)[0]), QStringLiteral("Click to connect"));
    // A refused connect must not complete the awaited dialog; only then can the user try another
    // row.
    EXPECT_FALSE(result->has_value());

    // Escape does not close it; "Cancel" gives false.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    dialog->cancelButton()->click();
    ASSERT_TRUE(test::spinUntil([&] { return result->has_value(); }));
    EXPECT_FALSE(**result);
}

TEST_F(DeviceDialogTest, OneConnectionAttemptAtATime)
{
    channel.on(QStringLiteral("getPairedDevices"),
               test::devicesList({{"Kitchen Printer", "AA:01"}, {"Bar Printer", "AA:02"}}));
    // A connect that runs until the test lets it finish, so a second tap lands while it runs.
    auto mayFinish = std::make_shared<bool>(false);
    // The flag is captured as a shared_ptr by value, so test and handler see the same bool, and
    // setting it below releases the waiting connect.
    engine::Channels::setHandler(QString::fromLatin1(engine::channel::kBluetoothPrinter),
                                 [this, mayFinish](const QString &method, const QVariant &args) -> QCoro::Task<engine::ChannelReply> {
                                     if (method == QLatin1String("connect")) {
                                         // Counted before the wait, so an overlapping second
                                         // attempt would show up even while the first is pending.
                                         ++connects;
                                         // Each sleep returns control to the event loop, which
                                         // lets the test deliver its second click while this
                                         // connect is unfinished.
                                         while (!*mayFinish)
                                             co_await QCoro::sleepFor(5ms);
                                         // Refusing keeps the dialog open, so connectingAddress()
                                         // can be watched until it is cleared.
                                         co_return engine::ChannelReply::success(false);
                                     }
                                     co_return engine::ChannelReply::success(
                                         test::devicesList({{"Kitchen Printer", "AA:01"}, {"Bar Printer", "AA:02"}}));
                                 });
    openDialog();
    ASSERT_TRUE(test::spinUntil([&] { return !dialog->isLoading(); }));
    QTest::mouseClick(deviceRows(dialog)[0], Qt::LeftButton);
    test::settle();
    auto rows = deviceRows(dialog);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rowStatus(rows[0]), QStringLiteral("Connecting..."));
    EXPECT_EQ(rowStatus(rows[1]), QStringLiteral("Click to connect"));
    QTest::mouseClick(rows[1], Qt::LeftButton);
    test::settle();
    // Still the first row's address: the tap on the second row neither replaced nor joined the
    // running attempt.
    EXPECT_EQ(dialog->connectingAddress(), QStringLiteral("AA:01"));
    *mayFinish = true;
    ASSERT_TRUE(test::spinUntil([&] { return dialog->connectingAddress().isEmpty(); }));
    EXPECT_EQ(connects, 1);
    // Ends the awaiting coroutine before the test returns.
    dialog->cancelButton()->click();
    ASSERT_TRUE(test::spinUntil([&] { return result->has_value(); }));
}

TEST_F(DeviceDialogTest, FailedFirstLoadShowsTheEmptyTextAndScanAgainReloads)
{
    channel.fail(QStringLiteral("getPairedDevices"), QStringLiteral("bluez"), QStringLiteral("adapter off"));
    openDialog();
    ASSERT_TRUE(test::spinUntil([&] { return !dialog->isLoading(); }));
    auto *empty = dialog->findChild<QLabel *>(QStringLiteral("emptyText"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("No paired bluetooth devices found"));

    channel.on(QStringLiteral("getPairedDevices"), test::devicesList({{"Bar Printer", "AA:02"}}));
    dialog->scanAgainButton()->click();
    // Both conditions are needed: the loading flag alone could also be false before the reload has
    // started, while the row count proves the new list has arrived.
    ASSERT_TRUE(test::spinUntil([&] { return !dialog->isLoading() && deviceRows(dialog).size() == 1; }));
    // One call from opening, which failed, and one from the button.
    EXPECT_EQ(channel.callsOf("getPairedDevices").size(), 2);
    dialog->cancelButton()->click();
    ASSERT_TRUE(test::spinUntil([&] { return result->has_value(); }));
    EXPECT_FALSE(**result);
}

TEST_F(PrintingTest, DialogOverAWindowBlursItAndTheErrorShowsOverTheDialog)
{
    channel.on(QStringLiteral("connect"), false);
    QWidget window;
    window.resize(800, 600);
    window.show();
    auto *context = new QWidget(&window);
    auto result = std::make_shared<std::optional<bool>>();
    auto run = [](ThermalPrinter *p, QWidget *ctx, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
        // The call already starts the task; moving it into co_await then waits for the answer.
        auto dialog = p->listOfBluDialog(ctx);
        *out = co_await std::move(dialog);
    };
    run(printer(), context, result);
    ASSERT_TRUE(test::spinUntil([] { return test::openDeviceDialog() != nullptr; }));
    auto *dialog = test::openDeviceDialog();
    // The context is only a child widget, yet the dialog is parented to the top-level window
    // around it.
    EXPECT_EQ(dialog->parentWidget(), &window);
    // Held as a QPointer so the last check can tell that the backdrop was destroyed, not merely
    // hidden.
    QPointer<QWidget> backdrop = window.findChild<QWidget *>(QStringLiteral("DeviceDialogBackdrop"));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->geometry(), window.rect());

    ASSERT_TRUE(test::spinUntil([&] { return !dialog->isLoading(); }));
    dialog->tapDevice(0);
    ASSERT_TRUE(test::spinUntil([] { return LoadingOverlay::current().kind == Kind::error; }));
    ASSERT_NE(LoadingOverlay::widget(), nullptr);
    EXPECT_EQ(LoadingOverlay::widget()->window(), dialog); // readable above the dialog

    dialog->cancelButton()->click();
    ASSERT_TRUE(test::spinUntil([&] { return result->has_value(); }));
    EXPECT_FALSE(**result);
    EXPECT_TRUE(backdrop.isNull());
}

TEST_F(PrintingTest, ConnectAnswersAndErrors)
{
    auto *p = printer();
    int notifications = 0;
    QObject::connect(p, &ThermalPrinter::changed, [&] { ++notifications; });
    EXPECT_TRUE(test::await(p->checkAndRequestBluetoothPermissions()));
    EXPECT_TRUE(test::await(p->setConnect(QStringLiteral("AA"))));
    EXPECT_TRUE(p->isConnected);
    // A thrown error leaves the flag as it was; a refusal sets it false.
    channel.fail(QStringLiteral("connect"), QStringLiteral("io"), QStringLiteral("socket closed"));
    EXPECT_FALSE(test::await(p->setConnect(QStringLiteral("AA"))));
    EXPECT_TRUE(p->isConnected);
    channel.on(QStringLiteral("connect"), false);
    EXPECT_FALSE(test::await(p->setConnect(QStringLiteral("AA"))));
    EXPECT_FALSE(p->isConnected);
    // The flag was only seen to go true and then false, yet three signals came, so changed() must
    // not be read as a count of flips.
    EXPECT_EQ(notifications, 3);
}

TEST_F(PrintingTest, FailedWriteMarksThePrinterDisconnectedSoTheNextPrintOffersTheDialog)
{
    answerDialogWith(QStringLiteral("AA:BB:CC:00:00:01"));
    auto *p = connectedPrinter();
    writeAnswer = false;
    EXPECT_FALSE(test::await(RestaurantThermalPrinter::printKOT(nullptr, {.restaurantName = "Dinevo"})));
    EXPECT_EQ(LoadingOverlay::current().text, QStringLiteral("Failed to print KOT"));
    EXPECT_FALSE(p->isConnected);
    // The printer counted as connected when this print began, so the failure surfaced at the write
    // without a dialog.
    EXPECT_EQ(dialogShowings, 0);

    writeAnswer = true;
    EXPECT_TRUE(test::await(RestaurantThermalPrinter::printKOT(nullptr, {.restaurantName = "Dinevo"})));
    // The failed write cleared isConnected, so this print had to go through the dialog first; the
    // scripted answer reconnected it.
    EXPECT_EQ(dialogShowings, 1);
    EXPECT_TRUE(p->isConnected);

    // A plug-in error on write is a failure too.
    channel.fail(QStringLiteral("writeBytes"), QStringLiteral("io"), QStringLiteral("broken pipe"));
    EXPECT_FALSE(test::await(RestaurantThermalPrinter::printKOT(nullptr, {.restaurantName = "Dinevo"})));
    EXPECT_FALSE(p->isConnected);
}

TEST_F(PrintingTest, OverlayStyleAndStates)
{
    const auto &style = LoadingOverlay::style();
    EXPECT_EQ(style.indicatorSize, 40);
    EXPECT_EQ(style.radius, 12);
    // The value is laid out as AARRGGBB, so the leading FF means fully opaque.
    EXPECT_EQ(style.background.rgba(), 0xFF1E293Bu);
    EXPECT_EQ(style.indicator.rgba(), 0xFF10B981u);
    EXPECT_EQ(style.text, QColor(Qt::white));
    EXPECT_FALSE(style.userInteractions);

    QWidget window;
    window.resize(400, 300);
    auto *button = new QPushButton(QStringLiteral("Pay"), &window);
    button->setGeometry(10, 10, 100, 30);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    auto *field = new QLineEdit(&window);
    field->setGeometry(10, 60, 200, 30);
    window.show();
    window.activateWindow();
    // A widget gets real keyboard focus only in an active window, and the focus checks below rely
    // on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    LoadingOverlay::setHost(&window);

    LoadingOverlay::show(QStringLiteral("Printing Receipt..."));
    ASSERT_NE(LoadingOverlay::widget(), nullptr);
    EXPECT_EQ(LoadingOverlay::widget()->geometry(), window.rect());
    // The button spans x 10 to 110 and y 10 to 40, so this point would hit it if nothing lay on
    // top.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(50, 25)); // lands on the overlay, not the button
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(LoadingOverlay::current().kind, Kind::progress); // a tap does not dismiss it
    QTest::keyClicks(field, QStringLiteral("abc")); // nor does the keyboard reach the window
    EXPECT_TRUE(field->text().isEmpty());

    LoadingOverlay::showSuccess(QStringLiteral("Receipt Printed"), 20);
    EXPECT_EQ(LoadingOverlay::current(), (LoadingOverlay::Record{Kind::success, QStringLiteral("Receipt Printed")}));
    // No call hides the overlay here; the success state has to end by itself.
    EXPECT_TRUE(test::spinUntil([] { return !LoadingOverlay::isShowing(); }));
    EXPECT_EQ(LoadingOverlay::widget(), nullptr);
    button->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(field->hasFocus()); // the focus is back where it was
    QTest::keyClicks(field, QStringLiteral("abc"));
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
    // The history outlives the overlay and keeps the records in the order they were shown.
    EXPECT_EQ(LoadingOverlay::history(),
              (QList<LoadingOverlay::Record>{{Kind::progress, QStringLiteral("Printing Receipt...")},
                                             {Kind::success, QStringLiteral("Receipt Printed")}}));
    // The window is a local about to be destroyed, so it must not remain the host.
    LoadingOverlay::setHost(nullptr);
}

} // namespace
} // namespace dinevo
