// Branch management: cards and badges, count text, width rule, the add and
// edit sheet bodies, name check, delete guard and confirmation.

#include "outlet_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include "restaurant/views/settings/restaurant_branch_management_view.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

// Drives the branch management screen against a fake backend: a test registers replies, opens the
// screen, clicks through cards and sheets, and then checks the widgets, the toast text and the
// JSON that was sent. Replies have to be registered before the action that requests them. Requests
// run asynchronously, so the tests spin the event loop until a request count, a toast or a closed
// sheet shows that a step is done. The default list holds a current branch, an active one that is
// not current, and an inactive one with only half of its coordinates.
const char *kBranches = R"({"status": true, "branches": [
    {"id": 4, "name": "MG Road", "address": "12 MG Road", "lat": 12.97, "lng": 77, "is_active": true, "is_current_active": true},
    {"id": 5, "name": "HSR Layout", "address": "", "is_active": true, "is_current_active": false},
    {"id": 6, "name": "Old Town", "address": "3 Fort St", "lat": 11.5, "is_active": false, "is_current_active": false}]})";

class BranchManagementTest : public OutletFixture {
protected:
    // Registers the list reply before hosting the screen, so the first load already finds it, then
    // waits for the request and lets the widgets settle. The result of the wait is not checked
    // here: if no request comes within three seconds, the test's own expectations fail instead.
    RestaurantBranchManagementView *open(const char *reply = kBranches, int width = 1100)
    {
        backend.on("GET", "/api/v1/branches", FixtureReply::json(reply));
        auto *screen = host(new RestaurantBranchManagementView(controller->session(), controller->pos(), controller->navigation()), width);
        spinUntil([&] { return backend.count("GET", "/api/v1/branches") >= 1; }, 3000);
        settle();
        return screen;
    }
    QList<QWidget *> cards(QWidget *screen) { return named(screen, QStringLiteral("branchCard")); }
    // Looks the sheet up afresh on each call and gives null when none is open. The tests use it
    // both to see that a sheet has closed and to see that the same one is still there.
    static OverlayDialog *sheet() { return openDialog(QStringLiteral("branchSheet")); }
};

TEST_F(BranchManagementTest, CardsShowBadgesAddressesCoordinatesAndActions)
{
    auto *screen = open();
    EXPECT_EQ(labelText(screen, QStringLiteral("branchCount")), QStringLiteral("3 branches"));
    const auto all = cards(screen);
    ASSERT_EQ(all.size(), 3);
    QStringList badges;
    for (auto *c : all)
        badges << labelText(c, QStringLiteral("branchBadge"));
    // The order follows the reply. Branch 5 is active without being the current one and so reads
    // AVAILABLE, while branch 6 has is_active false.
    EXPECT_EQ(badges, (QStringList{"CURRENT ACTIVE", "AVAILABLE", "INACTIVE"}));
    // Coordinates only when both are present; whole numbers keep ".0".
    EXPECT_EQ(labelText(all[0], QStringLiteral("branchCardCoords")), QStringLiteral("12.97, 77.0"));
    // Old Town has a latitude of 11.5 but no longitude, so the whole coordinate label is left out,
    // not half filled.
    EXPECT_EQ(one(all[2], QStringLiteral("branchCardCoords")), nullptr);
    EXPECT_TRUE(all[0]->property("current").toBool());
    // The current branch has no Switch but keeps its delete button.
    EXPECT_EQ(one(all[0], QStringLiteral("branchSwitch")), nullptr);
    EXPECT_NE(one(all[0], QStringLiteral("branchDelete")), nullptr);
    EXPECT_NE(one(all[1], QStringLiteral("branchSwitch")), nullptr);
    // 1100 less two margins of 20 leaves 1060, well over the 680 needed for two columns.
    EXPECT_EQ(screen->columns(), 2);
    look(QStringLiteral("branches_1100"));

    // "Switch" hands the branch to the shared switch dialog.
    ASSERT_TRUE(click(all[1], QStringLiteral("branchSwitch")));
    auto *dialog = openDialog(QStringLiteral("RestaurantBranchSwitchDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(labelText(dialog, QStringLiteral("SwitchToName")), QStringLiteral("HSR Layout"));
}

TEST_F(BranchManagementTest, CountTextAndColumnRule)
{
    EXPECT_EQ(RestaurantBranchManagementView::countText(0), QStringLiteral("0 branches"));
    EXPECT_EQ(RestaurantBranchManagementView::countText(1), QStringLiteral("1 branch"));
    // The function takes the width inside the margins, not the window width. 680 is the first
    // value that gives two columns.
    EXPECT_EQ(RestaurantBranchManagementView::columnsForWidth(679), 1);
    EXPECT_EQ(RestaurantBranchManagementView::columnsForWidth(680), 2);
    // The screen measures the width inside its 20-pixel margins.
    auto *screen = open(kBranches, 720);
    // 720 - 40 = 680 just reaches the limit. One pixel less in the window leaves 679 and the grid
    // falls back to one column.
    EXPECT_EQ(screen->columns(), 2);
    resizeWindow(719);
    settle();
    EXPECT_EQ(screen->columns(), 1);
    look(QStringLiteral("branches_719"));
}

TEST_F(BranchManagementTest, ManyBranchesScrollUnderTheHeaderWithoutAHostScrollView)
{
    Json reply = Json::parse(R"({"status": true, "branches": []})");
    for (int i = 1; i <= 12; ++i)
        reply["branches"].push_back({{"id", i}, {"name", "Branch " + std::to_string(i)}, {"is_active", true},
                                     {"is_current_active", i == 1}});
    backend.on("GET", "/api/v1/branches", FixtureReply::json(reply));
    // Hosted here and not through open(), which has no way to pass a height. At 600 pixels twelve
    // cards do not fit, so the screen's own scroll area has to take the overflow.
    auto *screen = host(new RestaurantBranchManagementView(controller->session(), controller->pos(), controller->navigation()), 1100, 600, false);
    spinUntil([&] { return backend.count("GET", "/api/v1/branches") >= 1; }, 3000);
    settle();
    EXPECT_EQ(screen->height(), 600);
    auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("branchScroll"));
    ASSERT_NE(scroll, nullptr);
    // A maximum above zero means that the content is taller than the viewport. With the screen's
    // height still 600, the overflow is inside the list and has not stretched the screen.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(one(screen, QStringLiteral("addBranchButton"))->isVisible());
    look(QStringLiteral("branches_many_600"));
}

TEST_F(BranchManagementTest, EmptyListShowsTheEmptyState)
{
    auto *screen = open(R"({"status": true, "branches": []})");
    EXPECT_EQ(labelText(screen, QStringLiteral("branchCount")), QStringLiteral("0 branches"));
    EXPECT_TRUE(showsText(screen, QStringLiteral("No Branches Yet")));
    // The empty state has a button of its own, which must open the same "branchSheet" dialog as
    // the button in the header.
    ASSERT_TRUE(click(screen, QStringLiteral("addFirstBranchButton")));
    ASSERT_NE(sheet(), nullptr);
}

TEST_F(BranchManagementTest, AddSendsTrimmedFieldsCloneSourceAndAllEightFlags)
{
    backend.on("POST", "/api/v1/branches", FixtureReply::json(R"({"status": true, "message": "Branch created"})"));
    auto *screen = open();
    ASSERT_TRUE(click(screen, QStringLiteral("addBranchButton")));
    auto *s = sheet();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(showsText(s, QStringLiteral("Add New Branch")));
    EXPECT_TRUE(showsText(s, QStringLiteral("CLONE OPTIONS")));
    // A new branch starts out active, which is why is_active is true in the body below although
    // the test never touches the box.
    EXPECT_TRUE(s->findChild<QCheckBox *>(QStringLiteral("branchActive"))->isChecked());
    look(QStringLiteral("branch_add_sheet"));
    // On a narrow window the sheet takes 90 % of its width.
    resizeWindow(380);
    EXPECT_TRUE(cardFits(s));
    look(QStringLiteral("branch_add_sheet_380"));
    resizeWindow(1100);

    // A name of blanks is refused and the sheet stays.
    s->findChild<QLineEdit *>(QStringLiteral("branchName"))->setText(QStringLiteral("   "));
    ASSERT_TRUE(click(s, QStringLiteral("sheetSave")));
    EXPECT_EQ(lastToastText(), QStringLiteral("Branch name is required."));
    // The check runs before anything is sent, so the backend sees no POST. The sheet must also be
    // the same object afterwards, because the following steps go on using s.
    EXPECT_EQ(backend.count("POST", "/api/v1/branches"), 0);
    ASSERT_EQ(sheet(), s);

    s->findChild<QLineEdit *>(QStringLiteral("branchName"))->setText(QStringLiteral("  Indiranagar "));
    s->findChild<QPlainTextEdit *>(QStringLiteral("branchAddress"))->setPlainText(QStringLiteral(" 100 Ft Road \n"));
    // Text in the field, but a number in the request: " 12.9 " is trimmed and sent as 12.9. The
    // longitude stays empty and is sent as null, neither as 0 nor left out.
    s->findChild<QLineEdit *>(QStringLiteral("branchLat"))->setText(QStringLiteral(" 12.9 "));
    s->findChild<QCheckBox *>(QStringLiteral("clone_clone_menu"))->setChecked(true);
    s->findChild<QCheckBox *>(QStringLiteral("clone_clone_kot_settings"))->setChecked(true);
    ASSERT_TRUE(click(s, QStringLiteral("sheetSave")));
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/branches") == 1; }, 3000));
    // The whole body is compared, so an extra or a missing key fails too. The clone source 4 is
    // the branch that kBranches marks as current, and boxes left unticked are sent as false.
    const Json expected = Json::parse(R"({"name": "Indiranagar", "address": "100 Ft Road", "lat": 12.9, "lng": null,
        "is_active": true, "cloned_branch_id": 4, "clone_menu": true, "clone_categories": false, "clone_menu_items": false,
        "clone_item_modifiers": false, "clone_modifier_groups": false, "clone_reservation_settings": false,
        "clone_delivery_settings": false, "clone_kot_settings": true})");
    EXPECT_EQ(backend.last("POST", "/api/v1/branches")->json(), expected);
    EXPECT_TRUE(spinUntil([&] { return sheet() == nullptr; }, 3000));
    EXPECT_EQ(lastToastText(), QStringLiteral("Branch created")); // the backend's words
}

TEST_F(BranchManagementTest, AddWithoutActiveBranchLeavesTheCloneSourceOut)
{
    backend.on("POST", "/api/v1/branches", FixtureReply::json(R"({"status": true})"));
    auto *screen = open(R"({"status": true, "branches": []})");
    // Cleared before the add button is clicked, so the sheet is both opened and saved without an
    // active branch.
    controller->session().activeBranch = std::nullopt;
    ASSERT_TRUE(click(screen, QStringLiteral("addBranchButton")));
    sheet()->findChild<QLineEdit *>(QStringLiteral("branchName"))->setText(QStringLiteral("First"));
    ASSERT_TRUE(click(sheet(), QStringLiteral("sheetSave")));
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/branches") == 1; }, 3000));
    const Json body = backend.last("POST", "/api/v1/branches")->json();
    EXPECT_FALSE(body.contains("cloned_branch_id"));
    int flags = 0;
    // Adds 1 for each option whose key is present and false. contains() has to come first, because
    // at() throws on a missing key. A total of 8 therefore shows that the flags are still sent
    // when there is no branch to clone from.
    for (const auto &option : RestaurantBranchManagementView::kCloneOptions)
        flags += body.contains(option.key) && body.at(option.key) == false;
    EXPECT_EQ(flags, 8);
    ASSERT_TRUE(spinUntil([&] { return sheet() == nullptr; }, 3000));
    // This reply carries no message, so the screen falls back to its own text. Compare the test
    // above, where the backend's message is shown.
    EXPECT_EQ(lastToastText(), QStringLiteral("Branch created successfully"));
}

TEST_F(BranchManagementTest, EditSendsTheFieldsWithTheActiveSwitchAndStaysOpenOnFailure)
{
    backend.on("PUT", "/api/v1/branches/6", FixtureReply::json(R"({"status": false, "message": "Name taken"})"));
    // The hold is placed before the save, so the reply cannot arrive early and the state during
    // the request can be checked for as long as needed.
    auto saving = backend.hold("PUT", "/api/v1/branches/6");
    auto *screen = open();
    // Card 2 is Old Town, the inactive branch with a latitude only. It lets one edit cover
    // switching a branch on, clearing a coordinate and sending one that was never set.
    ASSERT_TRUE(click(cards(screen)[2], QStringLiteral("branchEdit")));
    auto *s = sheet();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(showsText(s, QStringLiteral("Edit Branch")));
    EXPECT_FALSE(showsText(s, QStringLiteral("CLONE OPTIONS")));
    EXPECT_EQ(s->findChild<QLineEdit *>(QStringLiteral("branchName"))->text(), QStringLiteral("Old Town"));
    EXPECT_EQ(s->findChild<QLineEdit *>(QStringLiteral("branchLat"))->text(), QStringLiteral("11.5"));
    auto *active = s->findChild<QCheckBox *>(QStringLiteral("branchActive"));
    EXPECT_FALSE(active->isChecked());
    active->setChecked(true);
    s->findChild<QLineEdit *>(QStringLiteral("branchLat"))->clear();
    // A second tap while the request runs sends nothing more.
    auto *save = s->findChild<QPushButton *>(QStringLiteral("sheetSave"));
    save->click();
    save->click();
    // Checked before the event loop runs again. The first click has to disable the button at once,
    // since click() on a disabled button does nothing and this is what stops the second tap.
    EXPECT_FALSE(save->isEnabled());
    ASSERT_TRUE(saving.waitForRequest());
    settle();
    // Still disabled after the loop has run, because the reply is being held. It may come back
    // only once the request has been answered.
    EXPECT_FALSE(save->isEnabled());
    saving.release();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == QStringLiteral("Name taken"); }));
    settle();
    EXPECT_EQ(backend.count("PUT", "/api/v1/branches/6"), 1);
    EXPECT_EQ(backend.last("PUT", "/api/v1/branches/6")->json(),
              Json::parse(R"({"name": "Old Town", "address": "3 Fort St", "lat": null, "lng": null, "is_active": true})"));
    // A refusal must not cost the user what was typed: the sheet stays, and the button works again
    // for another try.
    EXPECT_EQ(sheet(), s);
    EXPECT_TRUE(save->isEnabled());

    // Taken without words: the edit's own words, and the sheet closes.
    backend.on("PUT", "/api/v1/branches/6", FixtureReply::json(R"({"status": true})"));
    // The same sheet and button are used again, now with a reply that accepts the change. The
    // count goes from 1 to 2, so the refused attempt has not blocked the next one.
    save->click();
    ASSERT_TRUE(spinUntil([&] { return sheet() == nullptr; }, 3000));
    EXPECT_EQ(lastToastText(), QStringLiteral("Branch updated successfully"));
    EXPECT_EQ(backend.count("PUT", "/api/v1/branches/6"), 2);
}

TEST_F(BranchManagementTest, DeleteRefusesTheCurrentBranchAndConfirmsOthers)
{
    backend.on("DELETE", "/api/v1/branches/5", FixtureReply::json(R"({"status": true})"));
    auto *screen = open();
    ASSERT_TRUE(click(cards(screen)[0], QStringLiteral("branchDelete")));
    EXPECT_EQ(lastToastText(), QStringLiteral("You cannot delete the active branch."));
    // The refusal comes in place of the confirmation, not after it, so no dialog may be open at
    // this point.
    EXPECT_EQ(openDialog(QStringLiteral("deleteBranchDialog")), nullptr);

    ASSERT_TRUE(click(cards(screen)[1], QStringLiteral("branchDelete")));
    auto *dialog = openDialog(QStringLiteral("deleteBranchDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(labelText(dialog, QStringLiteral("confirmText")),
              QStringLiteral("Are you sure you want to delete \"HSR Layout\"? This action cannot be undone."));
    ASSERT_TRUE(click(dialog, QStringLiteral("confirmOk")));
    ASSERT_TRUE(spinUntil([&] { return backend.count("DELETE", "/api/v1/branches/5") == 1; }, 3000));
    // The first GET came from open(). A second one shows that the list is loaded again after the
    // delete and not merely edited on the screen.
    EXPECT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/branches") >= 2; }, 3000));
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == QStringLiteral("Branch deleted successfully"); }, 3000));
}

} // namespace
} // namespace dinevo::test
