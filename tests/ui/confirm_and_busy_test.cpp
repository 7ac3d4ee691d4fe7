// The kit's confirmation as a question that answers (only its confirm
// button says yes), its alert form, and a button that reads otherwise and
// stands disabled while busy.
#include "platform/theme.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/button.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/icons.h"

#include "support/await.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

class ConfirmAndBusy : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Theme::applyApplicationTheme(qApp); }
    void SetUp() override
    {
        window.resize(720, 520);
        window.show();
    }
    OverlayDialog *shownDialog(const QString &name)
    {
        OverlayDialog *dialog = nullptr;
        spinUntil([&] {
            dialog = window.findChild<OverlayDialog *>(name);
            return dialog && dialog->isVisible() && dialog->card()->isVisible();
        });
        return dialog;
    }
    QWidget window;
};

ui::ConfirmSpec alertSpec(bool warningMark = false)
{
    return {.name = QStringLiteral("askDialog"),
            .options = {.width = 420},
            .title = QStringLiteral("Delete Tax"),
            .message = QStringLiteral("Are you sure you want to delete 'CGST' (2.5%)?"),
            .keepName = QStringLiteral("confirmCancel"),
            .confirmText = QStringLiteral("Discard & Switch"),
            .confirmName = QStringLiteral("confirmOk"),
            .titleName = QStringLiteral("confirmTitle"),
            .messageName = QStringLiteral("confirmText"),
            .alert = true,
            .warningMark = warningMark};
}

// Each way out of the question and what it answers; the dialog goes away.
TEST_F(ConfirmAndBusy, OnlyTheConfirmButtonAnswersYes)
{
    enum class Way { confirm, keep, escape, outside };
    const struct {
        Way way;
        bool answer;
    } cases[] = {{Way::confirm, true}, {Way::keep, false}, {Way::escape, false}, {Way::outside, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.way));
        auto state = std::make_shared<detail::AwaitState<bool>>();
        detail::drive(ui::askToConfirm(&window, alertSpec()), state);
        QPointer<OverlayDialog> dialog = shownDialog(QStringLiteral("askDialog"));
        ASSERT_TRUE(dialog);
        switch (c.way) {
        case Way::confirm: dialog->findChild<QPushButton *>(QStringLiteral("confirmOk"))->click(); break;
        case Way::keep: dialog->findChild<QPushButton *>(QStringLiteral("confirmCancel"))->click(); break;
        case Way::escape: QTest::keyClick(dialog, Qt::Key_Escape); break;
        case Way::outside: QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4)); break;
        }
        ASSERT_TRUE(spinUntil([&] { return state->done; }));
        EXPECT_EQ(*state->result, c.answer);
        EXPECT_TRUE(spinUntil([&] { return !dialog || !dialog->isVisible(); }));
        delete dialog; // should it still be there, the next case must not find it
    }
}

// The alert form: a danger confirm's title in the error colour, the
// warning mark only when asked, the "&" shown as written, the keep button
// first and both buttons at least 96 wide in 13 px text; a primary
// confirm's title in the usual colour.
TEST_F(ConfirmAndBusy, AlertFormReadsAsADangerOrAPlainQuestion)
{
    for (const bool danger : {true, false}) {
        SCOPED_TRACE(danger);
        ui::ConfirmSpec spec = alertSpec(danger);
        if (!danger)
            spec.confirmVariant = ui::ButtonVariant::primary;
        const ui::Confirmation c = ui::confirmOverlay(&window, spec);
        c.dialog->open();
        ASSERT_TRUE(spinUntil([&] { return c.dialog->card()->isVisible(); }));
        auto *title = c.dialog->findChild<QLabel *>(QStringLiteral("confirmTitle"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->palette().color(QPalette::WindowText),
                  Theme::color(danger ? Theme::kError : Theme::kTextPrimary));
        EXPECT_EQ(c.dialog->findChild<ui::IconLabel *>() != nullptr, danger);
        ASSERT_TRUE(c.dialog->findChild<QLabel *>(QStringLiteral("confirmText")));
        EXPECT_EQ(c.confirm->text(), QStringLiteral("Discard && Switch"));
        EXPECT_EQ(c.keep->nextInFocusChain(), c.confirm);
        for (QPushButton *b : {c.keep, c.confirm}) {
            EXPECT_GE(b->width(), 96);
            EXPECT_EQ(b->font().pixelSize(), 13);
        }
        const QRect card(c.dialog->card()->mapTo(&window, QPoint()), c.dialog->card()->size());
        EXPECT_TRUE(window.rect().contains(card));
        c.dialog->done(0);
        delete c.dialog;
    }
}

// While busy a button with a busy text reads it, is disabled and gives up
// the focus; idle again it reads its own text and takes clicks. Without a
// busy text it keeps both.
TEST_F(ConfirmAndBusy, BusyTextReadsWhileBusyAndGoesWithIt)
{
    for (const bool withBusyText : {true, false}) {
        SCOPED_TRACE(withBusyText);
        auto *save = new ui::Button(QStringLiteral("Save Changes"), ui::ButtonVariant::primary,
                                    ui::ButtonSize::medium, &window);
        auto *other = new QLineEdit(&window);
        if (withBusyText)
            save->setBusyText(QStringLiteral("Saving..."));
        save->show();
        other->show();
        window.activateWindow();
        save->setFocus();
        save->setBusy(true);
        EXPECT_TRUE(save->isBusy());
        EXPECT_EQ(save->text(), withBusyText ? QStringLiteral("Saving...") : QStringLiteral("Save Changes"));
        EXPECT_EQ(save->isEnabled(), !withBusyText);
        if (withBusyText)
            EXPECT_FALSE(save->hasFocus());
        save->setBusy(false);
        EXPECT_EQ(save->text(), QStringLiteral("Save Changes"));
        EXPECT_TRUE(save->isEnabled());
        int clicks = 0;
        QObject::connect(save, &QPushButton::clicked, [&clicks] { ++clicks; });
        QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
        EXPECT_EQ(clicks, 1);
        delete save;
        delete other;
    }
}

} // namespace
} // namespace dinevo::test
