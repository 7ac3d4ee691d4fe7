// The staff screen: role colours, search and chips, layouts and
// counts, the CSV, the way to the role matrix and the add, edit and delete
// dialogs.

#include "access_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include "restaurant/views/staff/restaurant_staff_view.h"
#include "widgets/elided_label.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include <QComboBox>
#include <QThread>

#include <atomic>

namespace dinevo::test {
namespace {

// Drives the staff screen against a test backend and checks what it shows, what it sends and what
// the stores hold afterwards. The filter, CSV and colour tests call static functions of the view
// and need no window. The others set up the backend's replies first, then build the view through
// open(), which waits for the list to load, and read the widgets back by object name. Where the
// state during a request matters, the reply is held before the click and released after the
// checks, so both sides of the answer are seen.
class StaffViewTest : public AccessFixture {
protected:
    // The members differ on purpose: 1 has quotes in the name, 2 has no e-mail or phone, 3 has a
    // role of its own and a number that already carries its code, 4 has a code without "+" and
    // "admin" in the e-mail. Tests pick members by position, so keep the order and append new ones
    // at the end.
    static Json team()
    {
        return Json::array({
            staffMember("1", "Asha \"AJ\" Rao", "asha@spice.example", "Admin", "9876543210", "+91"),
            staffMember("2", "Bala", "", "Head Chef", "", "+91"),
            staffMember("3", "Chitra", "chitra@spice.example", "Sommelier", "+447700900", "+44"),
            staffMember("4", "Dev", "dev@admin.example", "Waiter", "9000012345", "971"),
        });
    }
    // Replies must be set up before this call, as the view asks the backend for its list once
    // shown. A timeout records a failure but does not stop the test: the function returns a value,
    // and gtest's ASSERT macros work in void functions only.
    RestaurantStaffView *open(int width, int expected)
    {
        view = std::make_unique<RestaurantStaffView>(controller->people(), controller->session(), controller->navigation());
        showAt(view.get(), width, 900);
        EXPECT_TRUE(spinUntil([&] {
            return !controller->people().isStaffLoading.value() && controller->people().staff.value().size() == expected;
        }));
        settle();
        return view.get();
    }
    // Names come in the order findChildren walks the widgets, and tests compare them as the order
    // of the list.
    QStringList shownNames() const
    {
        QStringList out;
        for (auto *l : view->findChildren<ElidedLabel *>("staffName"))
            if (l->isVisibleTo(view.get())) // spare rows wait hidden for reuse
                out << l->text();
        return out;
    }
    // Chips are found by their chipLabel property, not by the button text. The result is null when
    // no member carries the role, so click or read only a chip that must exist.
    QPushButton *chip(const QString &title) const
    {
        for (auto *b : view->findChildren<QPushButton *>("roleChip"))
            if (b->property("chipLabel").toString() == title)
                return b;
        return nullptr;
    }
    // A missing label gives an empty string, so a comparison fails with a readable message instead
    // of crashing on a null pointer.
    QString labelText(const QString &name) const
    {
        auto *l = view->findChild<QLabel *>(name);
        return l ? l->text() : QString();
    }

    // Being a member of the derived class, the view is destroyed before the members of
    // AccessFixture.
    std::unique_ptr<RestaurantStaffView> view;
};

TEST_F(StaffViewTest, RoleColours)
{
    // The values are ARGB, so full opacity is compared as well. Branch Head and Floor Manager
    // share one blue, and Sommelier, a custom role, gets the neutral grey.
    const std::pair<const char *, QRgb> colours[] = {
        {"Restaurant Admin", 0xFF8B5CF6}, {"Branch Head", 0xFF3B82F6}, {"Floor Manager", 0xFF3B82F6},
        {"Head Chef", 0xFFD97706},        {"Head Waiter", 0xFF3A5463}, {"Cashier", 0xFF059669},
        {"Delivery Executive", 0xFF0891B2}, {"Sommelier", 0xFF616161}};
    for (const auto &[role, colour] : colours)
        EXPECT_EQ(RestaurantStaffView::_getRoleBadgeColor(role).rgba(), colour) << role;
    // The badge background is an amber of its own, not the Head Chef text colour made paler. rgb()
    // leaves the alpha out, so that is checked separately, with a tolerance for the rounding of
    // stored colour channels.
    const QColor chefBg = RestaurantStaffView::_getRoleBadgeBg("Chef");
    EXPECT_EQ(chefBg.rgb(), QColor::fromRgb(0xF59E0B).rgb());
    EXPECT_NEAR(chefBg.alphaF(), 0.12, 0.01);
}

TEST_F(StaffViewTest, SearchAndRoleFilter)
{
    QList<RestaurantStaff> staff;
    for (const auto &member : team())
        staff << RestaurantStaff::fromJson(member);
    // Returns the matching names in list order, so each expectation below checks the order as well
    // as the choice.
    auto names = [&](const QString &search, const QString &role) {
        QStringList out;
        for (const auto &m : RestaurantStaffView::filterStaff(staff, search, role))
            out << m.name;
        return out;
    };
    // Case and blanks around the query are ignored; e-mails match too.
    EXPECT_EQ(names("  ADMIN ", "All"), QStringList({"Asha \"AJ\" Rao", "Dev"}));
    // The stored number is searched, not the dialling code.
    EXPECT_EQ(names("971", "All"), QStringList());
    // Member 3 has "+447700900" as the stored number, so "+4477" is found in it. Above, "971" is
    // just the code of member 4, whose number 9000012345 does not contain it.
    EXPECT_EQ(names("+4477", "All"), QStringList({"Chitra"}));
    // The role is compared without regard to case: "head chef" finds "Head Chef".
    EXPECT_EQ(names("", "head chef"), QStringList({"Bala"}));
    // A custom role is under "All" only.
    EXPECT_EQ(names("", "Admin"), QStringList({"Asha \"AJ\" Rao"}));
    // The search covers the role too: "somm" is in neither the name nor the e-mail of member 3,
    // but it is in "Sommelier".
    EXPECT_EQ(names("somm", "All"), QStringList({"Chitra"}));
    EXPECT_EQ(names("", "all"), QStringList()); // only the exact "All" shows everyone
}

TEST_F(StaffViewTest, CsvHoldsEveryMemberQuoted)
{
    QList<RestaurantStaff> staff;
    for (const auto &member : team())
        staff << RestaurantStaff::fromJson(member);
    // Quotes inside a field are doubled. Code and number are joined with a blank, and the code
    // "971" gains its "+". Member 3 already has an international number, so the code is not put in
    // front again, and member 2 without a number gets an empty field rather than a bare "+91".
    EXPECT_EQ(RestaurantStaffView::csvText(staff),
              "Name,Email,Role,Phone\n"
              "\"Asha \"\"AJ\"\" Rao\",\"asha@spice.example\",\"Admin\",\"'+91 9876543210\"\n" // not read as a formula
              "\"Bala\",\"\",\"Head Chef\",\"\"\n"
              "\"Chitra\",\"chitra@spice.example\",\"Sommelier\",\"+447700900\"\n"
              "\"Dev\",\"dev@admin.example\",\"Waiter\",\"'+971 9000012345\"\n");
}

TEST_F(StaffViewTest, LoadsAfterFirstFrameWithCountsAndLayouts)
{
    serveStaff(Json::array({team()[0]}));
    open(1000, 1);
    // Showing the screen must ask for the list exactly once.
    EXPECT_EQ(backend.count("GET", "/api/v1/staff"), 1);
    EXPECT_TRUE(view->isTableLayout());
    // Plural words even for one member.
    EXPECT_EQ(view->findChild<QFrame *>("memberCountPill")->findChild<QLabel *>()->text(), "1 Members");
    EXPECT_EQ(labelText("showingText"), "Showing 1 staff members");
    EXPECT_EQ(labelText("totalText"), "Total: 1 Members");
    EXPECT_EQ(view->findChild<ElidedLabel *>("staffPhone")->text(), "+91 9876543210");

    // The two widths sit on either side of the switch: 679 still gives cards, 680 is the first
    // width with the table.
    const std::pair<int, bool> widths[] = {{679, false}, {680, true}};
    for (const auto &[width, table] : widths) {
        view->resize(width, 900);
        settle();
        EXPECT_EQ(view->isTableLayout(), table) << width;
        // The layout not in use must be gone, not merely hidden, because findChild finds hidden
        // widgets too.
        EXPECT_EQ(view->findChild<QWidget *>("staffTable") != nullptr, table) << width;
        EXPECT_EQ(view->findChild<QWidget *>("staffCards") != nullptr, !table) << width;
    }
}

TEST_F(StaffViewTest, SearchChipsAndEmptyStateFollowAtOnce)
{
    serveStaff(team());
    open(1000, 4);
    EXPECT_EQ(shownNames().size(), 4);
    view->searchField()->setText("  asha ");
    settle();
    EXPECT_EQ(shownNames(), QStringList({"Asha \"AJ\" Rao"}));
    // The search is emptied first so that the chip alone decides the next result; "asha" would not
    // match the Head Chef.
    view->searchField()->clear();
    chip("Head Chef")->click();
    settle();
    EXPECT_TRUE(chip("Head Chef")->isChecked());
    EXPECT_FALSE(chip("All")->isChecked());
    EXPECT_EQ(shownNames(), QStringList({"Bala"}));
    // The two counts differ on purpose: "Showing" follows the filter and drops to 1, while "Total"
    // stays at the 4 members loaded.
    EXPECT_EQ(labelText("showingText"), "Showing 1 staff members");
    EXPECT_EQ(labelText("totalText"), "Total: 4 Members");
    // The chips offer the roles the members carry, no fixed list.
    QStringList chips;
    for (auto *b : view->findChildren<QPushButton *>("roleChip"))
        chips << b->property("chipLabel").toString();
    EXPECT_EQ(chips, QStringList({"All", "Admin", "Head Chef", "Sommelier", "Waiter"}));
    // Cashier has a badge colour of its own, yet gets no chip because nobody in the list holds
    // that role.
    EXPECT_EQ(chip("Cashier"), nullptr);
    view->searchField()->setText("nobody");
    settle();
    EXPECT_TRUE(view->findChild<QWidget *>("staffEmpty"));
    EXPECT_TRUE(hasText(view.get(), "No staff members found"));
}

TEST_F(StaffViewTest, LongListBuildsTheRowsInViewAndAChangeRefillsOnlyItsRow)
{
    Json many = Json::array();
    // The strings behind both c_str() calls are temporaries that live until the push_back
    // statement ends, so the pointers are valid during the call.
    for (int i = 1; i <= 300; ++i)
        many.push_back(staffMember(std::to_string(i).c_str(), ("Member " + std::to_string(i)).c_str(), "", "Waiter",
                                   "9000000000", "+91"));
    serveStaff(many);
    open(1000, 300);
    const QList<ui::HoverRow *> rows = view->findChildren<ui::HoverRow *>("staffRow");
    ASSERT_FALSE(rows.isEmpty());
    // The window is 900 pixels high, so far fewer than 300 rows fit. The limit of 40 is loose: it
    // proves that rows are not built per member without fixing their height.
    EXPECT_LT(rows.size(), 40);
    EXPECT_EQ(labelText("showingText"), "Showing 300 staff members");
    EXPECT_EQ(shownNames().first(), "Member 1");

    // The list is copied, changed at index 1 and assigned back as a whole, so the view itself has
    // to find out which row differs.
    auto staff = controller->people().staff.value();
    staff[1].name = "Member Two";
    controller->people().staff = staff;
    settle();
    // The lists hold pointers, so equality means the same row widgets in the same order, not just
    // the same number.
    EXPECT_EQ(view->findChildren<ui::HoverRow *>("staffRow"), rows); // no row made or dropped
    EXPECT_EQ(shownNames().mid(0, 3), QStringList({"Member 1", "Member Two", "Member 3"}));
}

TEST_F(StaffViewTest, LoadingTextOnlyWhileTheListIsEmpty)
{
    backend.on("GET", "/api/v1/staff", FixtureReply::json(Json{{"data", team()}}));
    auto first = backend.hold("GET", "/api/v1/staff");
    // The view is built by hand because open() waits for the load to end, and here the first reply
    // is still held.
    view = std::make_unique<RestaurantStaffView>(controller->people(), controller->session(), controller->navigation());
    showAt(view.get(), 1000, 900);
    ASSERT_TRUE(first.waitForRequest());
    settle();
    EXPECT_TRUE(controller->people().isStaffLoading.value());
    EXPECT_TRUE(hasText(view.get(), "Loading staff directory from server..."));
    first.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->people().isStaffLoading.value(); }));
    settle();
    // A refresh with members listed keeps the list and turns only the icon.
    auto second = backend.hold("GET", "/api/v1/staff");
    // The hold is in place before the click; otherwise the reply could arrive before the state
    // during the refresh has been checked.
    view->findChild<QPushButton *>("refreshButton")->click();
    ASSERT_TRUE(second.waitForRequest());
    settle();
    EXPECT_TRUE(controller->people().isStaffLoading.value());
    EXPECT_FALSE(hasText(view.get(), "Loading staff directory from server..."));
    EXPECT_EQ(shownNames().size(), 4);
    EXPECT_TRUE(view->findChild<QWidget *>("refreshSpinner")->isVisible());
    // The button stays enabled during a refresh; the spinner alone tells that one is running.
    EXPECT_TRUE(view->findChild<QPushButton *>("refreshButton")->isEnabled());
    second.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->people().isStaffLoading.value(); }));
    settle();
    EXPECT_FALSE(view->findChild<QWidget *>("refreshSpinner")->isVisible());
}

TEST_F(StaffViewTest, ExportWritesTheWholeListOrSaysThereIsNothing)
{
    Downloads downloads;
    serveStaff(Json::array());
    open(1000, 0);
    view->findChild<QPushButton *>("exportButton")->click();
    settle();
    EXPECT_EQ(lastToastText(), "No staff members to export");
    EXPECT_TRUE(downloads.files().isEmpty());

    serveStaff(team());
    // The view has already done its first load, so the store is asked directly to fetch the new
    // reply.
    controller->people().fetchStaffApi();
    ASSERT_TRUE(spinUntil([&] { return controller->people().staff.value().size() == 4; }));
    view->searchField()->setText("bala"); // the filter does not apply to the file
    settle();
    view->findChild<QPushButton *>("exportButton")->click();
    ASSERT_TRUE(spinUntil([&] { return downloads.files().size() == 1; }));
    const QString file = downloads.files().first();
    EXPECT_TRUE(file.startsWith("restaurant_staff_list_")) << file.toStdString();
    // Five line ends are the header plus four members. With the "bala" filter applied there would
    // be two.
    EXPECT_EQ(downloads.read(file).count('\n'), 5);
}

TEST_F(StaffViewTest, RolesButtonOpensTheMatrixWithoutAFocusedRole)
{
    serveStaff(team());
    backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"status": true, "data": []})"));
    open(1000, 4);
    // A focus left over from earlier is planted here, so the check after the click proves that the
    // button clears it.
    controller->session().focusRoleName = QStringLiteral("Waiter");
    view->findChild<QPushButton *>("rolesButton")->click();
    EXPECT_EQ(controller->session().focusRoleName.value(), "");
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 4);
    EXPECT_EQ(controller->navigation().openSubViewId.value(), 34);
}

TEST_F(StaffViewTest, AddStaffChecksInOrderSendsTrimmedValuesAndOpensTheMatrix)
{
    serveStaff(team());
    backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"status": true, "data": []})"));
    // The first save is refused with a field message; the second is held
    // until the test releases it.
    std::atomic<int> posts{0};
    backend.on("POST", "/api/v1/staff", [&](const RecordedRequest &) {
        // Only the first post gets the 422. The counter is a local captured by reference, so the
        // handler must not run after the test body has ended.
        if (++posts == 1)
            return FixtureReply::json(R"({"status": false, "message": "The given data was invalid.",
                                          "errors": {"email": ["The email has already been taken."]}})", 422);
        return FixtureReply::json(R"({"status": true})");
    });
    open(1000, 4);
    view->findChild<QPushButton *>("addStaffButton")->click();
    settle();
    auto *dialog = openDialog("addStaffDialog");
    ASSERT_TRUE(dialog);
    // No role names loaded: the nine fixed roles, none preselected.
    auto *roles = dialog->findChild<QComboBox *>("rolePicker");
    EXPECT_EQ(roles->count(), 9);
    EXPECT_EQ(roles->currentIndex(), -1);

    const std::pair<const char *, const char *> steps[] = {{"nameField", "Please enter staff name"},
                                                           {"emailField", "Please enter email address"},
                                                           {"phoneField", "Please enter phone number"},
                                                           {"passwordField", "Please enter login password"}};
    // Each round leaves one field blank while the earlier ones are filled, so the message shows
    // which check comes first. Three blanks count as empty. The field then gets a padded value,
    // such as " value-nameField ", which lets the next round reach the next check and later shows
    // the trimming.
    for (const auto &[fieldName, message] : steps) {
        dialog->findChild<QLineEdit *>(fieldName)->setText("   ");
        clickIn(dialog, "saveButton");
        EXPECT_EQ(lastToastText(), message);
        dialog->findChild<QLineEdit *>(fieldName)->setText(QStringLiteral(" value-%1 ").arg(fieldName));
    }
    // Everything typed but no role chosen: refused, naming the field.
    clickIn(dialog, "saveButton");
    EXPECT_EQ(lastToastText(), "Please choose a staff role");
    // None of the five refused saves may have reached the backend.
    EXPECT_EQ(backend.count("POST", "/api/v1/staff"), 0);
    dialog->findChild<QLineEdit *>("phoneField")->setText(" +1 (555) 0100 ");
    dialog->findChild<QComboBox *>("codePicker")->setCurrentText("+44");
    roles->setCurrentIndex(roles->findText("Head Chef"));
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so the test
    // emits it itself to act as the user would.
    emit roles->activated(roles->currentIndex());
    notice::clearHistory();
    const auto subViewBefore = controller->navigation().openSubViewId.value();

    // Refused: the dialog stays with everything typed and the backend's
    // first error; the matrix does not open.
    clickIn(dialog, "saveButton");
    // The message under "errors" is shown, not the general "The given data was invalid."
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "The email has already been taken."; }));
    settle();
    EXPECT_EQ(openDialog("addStaffDialog"), dialog);
    EXPECT_EQ(dialog->findChild<QLineEdit *>("nameField")->text(), " value-nameField ");
    EXPECT_EQ(dialog->findChild<QLineEdit *>("passwordField")->text(), " value-passwordField ");
    EXPECT_TRUE(dialog->findChild<QPushButton *>("saveButton")->isEnabled());
    EXPECT_EQ(controller->navigation().openSubViewId.value(), subViewBefore);

    // Accepted: while the reply is held the dialog waits with its button
    // disabled and nothing else happens; the matrix opens after it.
    notice::clearHistory();
    // The hold comes before the second click. The reply is still made by the handler above, which
    // accepts from the second post on.
    auto adding = backend.hold("POST", "/api/v1/staff");
    clickIn(dialog, "saveButton");
    ASSERT_TRUE(adding.waitForRequest());
    settle();
    EXPECT_EQ(openDialog("addStaffDialog"), dialog);
    EXPECT_FALSE(dialog->findChild<QPushButton *>("saveButton")->isEnabled());
    EXPECT_EQ(controller->navigation().openSubViewId.value(), subViewBefore);
    EXPECT_TRUE(notice::history().isEmpty());
    adding.release();
    // The next two checks do not wait, so the focused role and the sub-view must be set by the
    // time the dialog has gone.
    ASSERT_TRUE(spinUntil([&] { return openDialog("addStaffDialog") == nullptr; }));
    // The matrix opens focused on the chosen role.
    EXPECT_EQ(controller->session().focusRoleName.value(), "Head Chef");
    EXPECT_EQ(controller->navigation().openSubViewId.value(), 34);
    // The phone goes out twice: "phone" as typed without the outer blanks, and "phone_number" with
    // digits only, so "+1 (555) 0100" becomes "15550100". The code "+44" loses its plus. The
    // password is trimmed like the other fields and repeated as its confirmation.
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/staff")->body,
                           R"({"name": "value-nameField", "role": "Head Chef", "role_name": "Head Chef",
                               "phone": "+1 (555) 0100", "phone_number": "15550100", "email": "value-emailField",
                               "phone_code": "44", "password": "value-passwordField",
                               "password_confirmation": "value-passwordField"})"));
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "value-nameField added to staff"; }));
}

// The add dialog says what came of its save through the one presenter and
// keeps what was typed until the backend took the member: a lost connection
// says so, no answer in time is told as an open outcome on the dialog (never
// as refused nor as added), and an answer from before a sign-out says
// nothing and opens nothing.
TEST_F(StaffViewTest, TheAddDialogSaysWhatCameOfItsSaveAndKeepsWhatWasTyped)
{
    serveStaff(team());
    open(1000, 4);
    view->findChild<QPushButton *>("addStaffButton")->click();
    // QPointer turns null if the dialog is deleted, so the comparisons below never use a stale
    // address.
    QPointer<QWidget> dialog;
    ASSERT_TRUE(spinUntil([&] { return (dialog = openDialog("addStaffDialog")) != nullptr; }));
    for (const auto &[field, text] : {std::pair{"nameField", "Kiran"}, std::pair{"emailField", "kiran@spice.example"},
                                      std::pair{"phoneField", "9845012345"}, std::pair{"passwordField", "k7m2p9q4r1s"}})
        dialog->findChild<QLineEdit *>(field)->setText(text);
    auto *roles = dialog->findChild<QComboBox *>("rolePicker");
    roles->setCurrentIndex(roles->findText("Waiter"));
    emit roles->activated(roles->currentIndex());
    auto *save = dialog->findChild<QPushButton *>("saveButton");
    // Taken after the first load, so any reload caused by a failed save shows as a higher count.
    const int listLoads = backend.count("GET", "/api/v1/staff");
    const auto subViewBefore = controller->navigation().openSubViewId.value();
    // A notice that does not exist and one that is hidden both count as not shown.
    const auto openNotice = [&] {
        auto *notice = dialog->findChild<QWidget *>("openOutcomeNotice");
        return notice && notice->isVisible();
    };

    // One way for a save to fail. arrange() sets up the failure just before the click and returns
    // the held replies, which the loop keeps until its checks are done.
    struct Row {
        const char *name;
        std::function<HeldReplies()> arrange;
        QString toast; // the error said, as its start
        bool open;     // the dialog says the member may have been added
    };
    const QList<Row> rows = {
        {"no connection",
         [&] {
             // Nothing listens at this address, so there is no reply to hold and an empty
             // HeldReplies will do.
             AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
             return HeldReplies();
         },
         "Connection error: ", false},
        {"no answer in time",
         [&] {
             backend.on("POST", "/api/v1/staff", FixtureReply::json(R"({"status": true})"));
             // Just the second limit is cut, from the 60000 ms set at the end of each round to
             // 300, so the held save runs out of time quickly.
             AppSettings::setRequestTimeoutsMs(30000, 300);
             return backend.hold("POST", "/api/v1/staff");
         },
         "", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        notice::clearHistory();
        HeldReplies held = row.arrange();
        clickIn(dialog, "saveButton");
        // Both are needed: the enabled button shows that the save has ended, and the history shows
        // that its outcome has been told.
        ASSERT_TRUE(spinUntil([&] { return save->isEnabled() && !notice::history().isEmpty(); }));
        const auto told = notice::history();
        // One failure must give one message, not one from the store and another from the dialog.
        ASSERT_EQ(told.size(), 1) << told.last().text.toStdString();
        EXPECT_EQ(told.first().kind, ToastKind::error);
        EXPECT_TRUE(told.first().text.startsWith(row.toast)) << told.first().text.toStdString();
        EXPECT_EQ(openNotice(), row.open);
        EXPECT_EQ(openDialog("addStaffDialog"), dialog.data());
        EXPECT_EQ(dialog->findChild<QLineEdit *>("nameField")->text(), "Kiran");
        EXPECT_EQ(dialog->findChild<QLineEdit *>("passwordField")->text(), "k7m2p9q4r1s");
        // The settings are static and outlast the round. Without this the next row would still
        // post to the closed address and never reach its held reply.
        AppSettings::setBackendBaseUrl(backend.baseUrl());
        AppSettings::setRequestTimeoutsMs(30000, 60000);
    }
    EXPECT_EQ(backend.count("GET", "/api/v1/staff"), listLoads) << "nothing taken, nothing reloaded";
    EXPECT_EQ(controller->navigation().openSubViewId.value(), subViewBefore);

    // Taken, but answered after a sign-out: nothing is said, reloaded or opened.
    backend.on("POST", "/api/v1/staff", FixtureReply::json(R"({"status": true})"));
    auto held = backend.hold("POST", "/api/v1/staff");
    clickIn(dialog, "saveButton");
    ASSERT_TRUE(held.waitForRequest());
    // The reset happens while the save is still on its way, so the reply belongs to a session that
    // has ended.
    controller->resetScopedState();
    // Read after the reset, which may itself change the sub-view; the check below is about the
    // late reply alone.
    const auto subViewAfterReset = controller->navigation().openSubViewId.value();
    notice::clearHistory();
    held.release();
    // The enabled button is the sign that the late reply has been handled. Without this wait the
    // checks that nothing happened could pass too early.
    ASSERT_TRUE(spinUntil([&] { return save->isEnabled(); }));
    EXPECT_TRUE(notice::history().isEmpty()) << lastToastText().toStdString();
    EXPECT_EQ(backend.count("GET", "/api/v1/staff"), listLoads);
    EXPECT_TRUE(controller->people().staff.value().isEmpty());
    EXPECT_EQ(controller->navigation().openSubViewId.value(), subViewAfterReset);
}

TEST_F(StaffViewTest, AddDialogOffersLoadedRoleNamesWithNoneChosen)
{
    serveStaff(team(), Json::array({Json{{"name", "admin"}, {"display_name", "Admin"}},
                                    Json{{"name", "waiter"}, {"display_name", "Waiter"}}}));
    open(1000, 4);
    auto *dialog = view->_showAddStaffModal();
    settle();
    auto *roles = dialog->findChild<QComboBox *>("rolePicker");
    // The two loaded names replace the nine fixed roles; they are not added to them.
    EXPECT_EQ(roles->count(), 2);
    EXPECT_EQ(roles->currentIndex(), -1) << "the first role, here Admin, is not chosen for the user";
    EXPECT_EQ(roles->placeholderText(), "Choose a role");
}

TEST_F(StaffViewTest, EditDialogPresetsAndSendsTheChange)
{
    Json members = team();
    // Appended as the fifth member, so positions 0 to 3 still match team(). The is_self mark is
    // what locks the role further down.
    members.push_back(Json{{"id", "5"}, {"name", "Me"}, {"email", "me@x.example"}, {"role_name", "Admin"},
                           {"phone_number", "1"}, {"phone_code", "+91"}, {"is_self", true}});
    serveStaff(members);
    // The first update is refused with a field message; the second is held
    // until the test releases it.
    std::atomic<int> puts{0};
    backend.on("PUT", "/api/v1/staff/4", [&](const RecordedRequest &) {
        if (++puts == 1)
            return FixtureReply::json(R"({"status": false, "message": "The given data was invalid.",
                                          "errors": {"name": ["The name may not be greater than 40 characters."]}})",
                                      422);
        return FixtureReply::json(R"({"status": true})");
    });
    // The role has an address of its own, apart from the other details.
    backend.on("PUT", "/api/v1/staff/4/role", FixtureReply::json(R"({"status": true})"));
    open(1000, 5);
    // A copy from before any edit. It supplies the members for the dialogs and is the reference
    // for the row after a refused save.
    const auto staff = controller->people().staff.value();

    // A custom role is first and preselected; a code stored without "+" opens as itself.
    auto *dialog = view->_showEditStaffModal(staff[3]);
    settle();
    EXPECT_EQ(dialog->findChild<QComboBox *>("codePicker")->currentText(), "+971");
    auto *roles = dialog->findChild<QComboBox *>("rolePicker");
    EXPECT_EQ(roles->currentText(), "Waiter");
    dialog->reject();
    settle();
    auto *custom = view->_showEditStaffModal(staff[2]);
    settle();
    EXPECT_EQ(custom->findChild<QComboBox *>("rolePicker")->itemText(0), "Sommelier");
    EXPECT_EQ(custom->findChild<QComboBox *>("codePicker")->currentText(), "+44");
    custom->reject();
    settle();
    // A code the picker does not list is added, not replaced.
    RestaurantStaff abroad = staff[3];
    // Changed on a copy, so the store and the later save for member 4 keep the code "971".
    abroad.phoneCode = "880";
    auto *other = view->_showEditStaffModal(abroad);
    settle();
    EXPECT_EQ(other->findChild<QComboBox *>("codePicker")->currentText(), "+880");
    other->reject();
    settle();
    // The signed-in user's own row shows the locked role.
    auto *self = view->_showEditStaffModal(staff[4]);
    settle();
    // For the own account the picker is not there at all, rather than being present but disabled.
    EXPECT_FALSE(self->findChild<QComboBox *>("rolePicker"));
    EXPECT_TRUE(self->findChild<QWidget *>("lockedRole"));
    EXPECT_TRUE(hasText(self, "(Your logged-in account — cannot change self role)"));
    self->reject();
    settle();

    dialog = view->_showEditStaffModal(staff[3]);
    settle();
    dialog->findChild<QLineEdit *>("nameField")->setText(" Dev R ");
    dialog->findChild<QLineEdit *>("passwordField")->setText("   "); // blank keeps the password

    // Refused: the dialog keeps what was typed and shows the backend's first
    // error; the row is the stored one again.
    clickIn(dialog, "saveButton");
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "The name may not be greater than 40 characters."; }));
    settle();
    EXPECT_EQ(openDialog("editStaffDialog"), dialog);
    EXPECT_EQ(dialog->findChild<QLineEdit *>("nameField")->text(), " Dev R ");
    // The store takes the new name as soon as the save starts, so a refusal has to put the stored
    // name back.
    EXPECT_EQ(controller->people().staff.value()[3].name, staff[3].name);

    // Accepted: the dialog waits for the held reply, the row changes at once.
    auto updating = backend.hold("PUT", "/api/v1/staff/4");
    clickIn(dialog, "saveButton");
    ASSERT_TRUE(updating.waitForRequest());
    settle();
    EXPECT_EQ(openDialog("editStaffDialog"), dialog);
    // The reply is still held, so this name comes from the edit itself, already trimmed from " Dev
    // R ".
    EXPECT_EQ(controller->people().staff.value()[3].name, "Dev R");
    updating.release();
    ASSERT_TRUE(spinUntil([&] { return openDialog("editStaffDialog") == nullptr; }));
    // The role request may still be on its way when the dialog closes, so it is waited for
    // separately.
    ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", "/api/v1/staff/4/role") == 1; }));
    const Json body = backend.last("PUT", "/api/v1/staff/4")->json();
    EXPECT_EQ(body["name"], "Dev R");
    EXPECT_EQ(body["phone_code"], "971");
    EXPECT_FALSE(body.contains("password"));
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Updated staff details for Dev R"; }));
}

TEST_F(StaffViewTest, DeleteTakesTheRowAtOnceAndReportsTheBackendsAnswer)
{
    serveStaff(team());
    backend.on("DELETE", "/api/v1/staff/2", FixtureReply::json(R"({"status": true})"));
    backend.on("DELETE", "/api/v1/staff/3",
               FixtureReply::json(R"({"status": false, "message": "Has open orders"})", 422));
    // Bala and Chitra also wait tables at the POS.
    controller->pos().posWaiters = QList<PosWaiter>{{.id = 2, .name = "Bala"}, {.id = 3, .name = "Chitra"}};
    // The reload of the waiters is held so that the check after the delete sees what the store
    // changed by itself, not what the backend sent.
    auto waitersNow = backend.hold("GET", "/api/v1/pos/waiters");
    backend.on("GET", "/api/v1/pos/waiters", FixtureReply::json(R"({"status": true, "waiters": [{"id": 3, "name": "Chitra"}]})"));
    open(1000, 4);
    auto *dialog = view->_confirmDeleteStaff(controller->people().staff.value()[1]);
    settle();
    EXPECT_TRUE(hasText(dialog, "Are you sure you want to remove Bala from the staff list? This action cannot be undone."));
    notice::clearHistory();
    auto deleting = backend.hold("DELETE", "/api/v1/staff/2");
    clickIn(dialog, "deleteButton");
    ASSERT_TRUE(deleting.waitForRequest());
    settle();
    // Unlike the add and edit dialogs, this one closes without waiting for the reply.
    EXPECT_FALSE(openDialog("deleteStaffDialog"));
    EXPECT_FALSE(shownNames().contains("Bala"));
    // No success before the backend has answered.
    EXPECT_TRUE(notice::history().isEmpty());
    // The staff row has gone already, but both waiters stay until the backend confirms the delete.
    EXPECT_EQ(controller->pos().posWaiters.value().size(), 2);
    deleting.release();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Bala removed from staff"; }));
    // A removed member is no longer offered as a waiter, and the waiters are
    // read again from the backend.
    EXPECT_EQ(controller->pos().posWaiters.value(), (QList<PosWaiter>{{.id = 3, .name = "Chitra"}}));
    ASSERT_TRUE(waitersNow.waitForRequest());
    waitersNow.release();

    // Refused: the member comes back at the end with the backend's message.
    auto *second = view->_confirmDeleteStaff(controller->people().staff.value()[1]);
    settle();
    // Position 1 is now member 3, since member 2 has left the list.
    clickIn(second, "deleteButton");
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Has open orders"; }));
    settle();
    // This member stood before the Waiter and now comes after: a refused delete appends the row
    // and does not restore its old place.
    EXPECT_EQ(shownNames().last(), "Chitra");
    // The whole history is searched, as a wrong success message could be hidden behind the refusal
    // that followed it.
    for (const auto &toast : notice::history())
        EXPECT_NE(toast.text, "Chitra removed from staff");
    EXPECT_EQ(controller->pos().posWaiters.value(), (QList<PosWaiter>{{.id = 3, .name = "Chitra"}}));
}

TEST_F(StaffViewTest, CancelSendsNothing)
{
    serveStaff(team());
    // 500 is below the 680 needed for the table, so the buttons pressed here are those on the
    // cards.
    open(500, 4);
    EXPECT_FALSE(view->isTableLayout());
    view->findChildren<QPushButton *>("deleteButton").first()->click();
    settle();
    clickIn(openDialog("deleteStaffDialog"), "cancelButton");
    view->findChildren<QPushButton *>("updateButton").first()->click();
    settle();
    clickIn(openDialog("editStaffDialog"), "cancelButton");
    settle();
    EXPECT_EQ(controller->people().staff.value().size(), 4);
    // Opening and cancelling both dialogs must not cause a request of any kind, not even one that
    // only reads.
    EXPECT_EQ(backend.requests().size(), 1); // the load only
}

} // namespace
} // namespace dinevo::test
