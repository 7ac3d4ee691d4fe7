// The kit's toast as every notice is shown: one at a time, resting centred at
// the bottom of its window whatever size the window takes, sliding in with
// motion on, passing a plain click through to the control below.
#include "platform/motion.h"
#include "platform/notices.h"
#include "support/await.h"
#include "widgets/ui/toast.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(900, 600);
        host.show();
        ui::Toast::setHost(&host);
        ui::Toast::installAsPresenter();
        notice::clearHistory();
    }
    void TearDown() override
    {
        ui::Toast::dismiss();
        ui::Toast::setHost(nullptr);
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

TEST_F(ToastTest, ShowingOneClosesTheOneOnScreen)
{
    notice::success("Order placed");
    ASSERT_EQ(visibleToasts().size(), 1);
    notice::error("Printer offline");
    const auto toasts = visibleToasts();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toastText(toasts.first()), "Printer offline");
    EXPECT_EQ(ui::Toast::current(), toasts.first());
    EXPECT_EQ(notice::history(),
              (QList<ToastRecord>{{ToastKind::success, "Order placed"},
                                  {ToastKind::error, "Printer offline"}}));
    notice::warning("Low stock");
    notice::info("Synced");
    EXPECT_EQ(notice::history().value(2).kind, ToastKind::warning);
    EXPECT_EQ(notice::last()->kind, ToastKind::info);
    EXPECT_EQ(visibleToasts().size(), 1);
}

// A notice records only its kind and text; the toast gives each kind its fill.
TEST_F(ToastTest, EachKindIsShownOnItsOwnFill)
{
    const struct {
        void (*announce)(const QString &);
        QRgb fill;
    } cases[] = {
        {notice::success, 0xFF065F46}, // dark green
        {notice::error, 0xFF991B1B},   // dark red
        {notice::info, 0xFF1E293B},    // slate
        {notice::warning, 0xFF9A3412}, // dark orange
    };
    for (const auto &c : cases) {
        c.announce(QStringLiteral("Saved"));
        QWidget *toast = ui::Toast::current();
        ASSERT_TRUE(toast);
        const QImage pill = toast->grab().toImage();
        // Inside the pill, left of the centred text.
        EXPECT_EQ(QColor(pill.pixel(14, pill.height() / 2)), QColor(c.fill)) << std::hex << c.fill;
    }
}

TEST_F(ToastTest, SitsCentredAtTheBottomWraps)
{
    notice::info(QString("A long message that has to wrap inside the pill ").repeated(6));
    QWidget *toast = ui::Toast::current();
    ASSERT_TRUE(toast);
    // Tests run without motion: the pill is where it rests at once.
    EXPECT_EQ(toast->width(), 440);
    EXPECT_GT(toast->height(), 60); // several lines
    EXPECT_EQ(toast->x(), (900 - 440) / 2);
    EXPECT_EQ(toast->y() + toast->height(), 600 - 24);

    // A narrow window keeps the pill inside it.
    host.resize(300, 600);
    settle();
    EXPECT_LE(toast->width(), 300);
    EXPECT_GE(toast->x(), 0);
}

// A toast stays long enough to read what it says: a short one about two
// seconds, a long refusal several.
TEST_F(ToastTest, StaysLongerTheMoreItSays)
{
    struct Case {
        const char *name;
        QString message;
        int atLeastMs;
        int atMostMs; // 0: no bound checked
    } const cases[] = {
        {"five words", QStringLiteral("Please enter guest name here"), 2000, 4000},
        {"thirty words", QString("Table T3 has four unpaid bills to settle first. ").repeated(3) +
                             QStringLiteral("Pay each from Ongoing Orders."), 5000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer shown;
        shown.start();
        notice::error(c.message);
        ASSERT_TRUE(ui::Toast::current());
        EXPECT_TRUE(spinUntil([] { return ui::Toast::current() == nullptr; }, 15000));
        // A coarse timer may fire up to 5 % early and the clock reads whole
        // milliseconds, so allow a tenth.
        EXPECT_GE(shown.elapsed(), c.atLeastMs * 9 / 10);
        if (c.atMostMs) // a busy machine may be late, never early
            EXPECT_GE(c.atMostMs, ui::Toast::durationFor(c.message));
        EXPECT_TRUE(visibleToasts().isEmpty());
    }
    EXPECT_EQ(ui::Toast::durationFor(QString("word ").repeated(400)), ui::Toast::kLongestMs);
}

// With a dialog open whose footer lies on the window's bottom edge, the toast
// covers none of its buttons, wherever the window puts them.
TEST_F(ToastTest, WithADialogOpenItCoversNoneOfItsButtons)
{
    struct Case {
        const char *name;
        int cardTop; // the dialog's card fills the window from here down
        bool closeAtTheTop;
    } const cases[] = {
        {"a form with its footer at the bottom", 120, false},
        {"a sheet as tall as the window with a close button at the top", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *dialog = new QDialog(&host, Qt::Widget);
        dialog->setGeometry(host.rect());
        auto *card = new QWidget(dialog);
        card->setGeometry(250, c.cardTop, 400, 600 - c.cardTop);
        auto *cancel = new QPushButton("Cancel", card);
        auto *confirm = new QPushButton("Confirm & Reserve Table", card);
        cancel->setGeometry(20, card->height() - 56, 160, 44);
        confirm->setGeometry(200, card->height() - 56, 180, 44);
        if (c.closeAtTheTop)
            (new QPushButton("x", card))->setGeometry(170, 16, 60, 32);
        dialog->show();
        notice::error(QStringLiteral("Please enter guest name"));
        QWidget *toast = ui::Toast::current();
        ASSERT_TRUE(toast);
        const QRect shown = toast->geometry();
        EXPECT_TRUE(host.rect().contains(shown));
        for (auto *button : dialog->findChildren<QPushButton *>())
            EXPECT_FALSE(QRect(button->mapTo(&host, QPoint(0, 0)), button->size()).intersects(shown))
                << button->text().toStdString();
        ui::Toast::dismiss();
        delete dialog;
    }
    // With no dialog it rests at the bottom again.
    notice::error(QStringLiteral("Please enter guest name"));
    ASSERT_TRUE(ui::Toast::current());
    EXPECT_EQ(ui::Toast::current()->geometry().bottom() + 1, 600 - 24);
}

TEST_F(ToastTest, WithMotionItSlidesUpFromBelowTheWindowToItsPlace)
{
    Motion::setEnabled(true);
    struct Off {
        ~Off() { Motion::setEnabled(false); }
    } off;
    notice::success("Order placed");
    QWidget *toast = ui::Toast::current();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->y(), 600); // starts below the bottom edge
    // In place once the slide has run to its end (its animation is gone then).
    EXPECT_TRUE(spinUntil([&] { return toast->findChildren<QPropertyAnimation *>().isEmpty(); }));
    EXPECT_EQ(toast->y() + toast->height(), 600 - 24);
    EXPECT_EQ(toast->x(), (900 - toast->width()) / 2);
}

// The terminal's window: a main window with a menu bar, the app's content as
// its central widget and the toast's host. The window may still change size
// while a toast slides up (its first show, a window manager's placement, the
// user): the toast must come to rest inside the window, 24 px above its
// bottom edge, at the size the window has then.
TEST_F(ToastTest, RestsInsideTheMainWindowWhateverSizeItTakesWhileTheToastSlides)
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
        ui::Toast::setHost(content);
        window.resize(c.from);
        if (c.shownFirst) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        notice::error(QStringLiteral("Backend address must use https"));
        QPointer<QWidget> toast = ui::Toast::current();
        ASSERT_TRUE(toast);
        ASSERT_FALSE(toast->findChildren<QPropertyAnimation *>().isEmpty()); // still sliding
        window.resize(c.to);
        window.show();
        ASSERT_TRUE(spinUntil([&] {
            return toast && window.size() == c.to && toast->findChildren<QPropertyAnimation *>().isEmpty();
        }));
        const QRect inWindow(toast->mapTo(&window, QPoint(0, 0)), toast->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << inWindow.x() << "," << inWindow.y() << " "
                                                       << inWindow.width() << "x" << inWindow.height();
        EXPECT_EQ(inWindow.bottom() + 1, c.to.height() - 24);
        EXPECT_EQ(inWindow.x(), (c.to.width() - inWindow.width()) / 2);
        ui::Toast::dismiss();
    }
    ui::Toast::setHost(&host);
}

TEST_F(ToastTest, APlainClickOnTheToastPressesTheControlUnderIt)
{
    auto *under = new QPushButton("Confirm", &host);
    under->setGeometry(0, 0, 900, 600);
    under->show();
    int clicks = 0;
    QObject::connect(under, &QPushButton::clicked, [&] { ++clicks; });
    notice::error("Please enter guest name");
    QWidget *toast = ui::Toast::current();
    ASSERT_TRUE(toast);
    // One click where the button lies: the toast goes and the button is pressed.
    QTest::mouseClick(toast, Qt::LeftButton, {}, toast->rect().center());
    EXPECT_TRUE(visibleToasts().isEmpty());
    EXPECT_EQ(clicks, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ui::Toast::current(), nullptr);

    // A swipe takes the toast away and presses nothing.
    notice::error("Please enter guest name");
    toast = ui::Toast::current();
    ASSERT_TRUE(toast);
    const QPoint from = toast->rect().center();
    QTest::mousePress(toast, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(120, 0)), toast->mapToGlobal(QPointF(from + QPoint(120, 0))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(toast, &move);
    QTest::mouseRelease(toast, Qt::LeftButton, {}, from + QPoint(120, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ToastTest, RecordsEvenWithoutAWindow)
{
    host.hide();
    ui::Toast::setHost(nullptr);
    notice::error("Offline");
    EXPECT_EQ(notice::last()->text, "Offline");
}

} // namespace
} // namespace dinevo::test
