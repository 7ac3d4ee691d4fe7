// The forms that create a record (a table, an area, a booking, a tax, a
// branch, a role, a dish, a waiter call) own one intent from their opening to their close.
// A Save answered 500 may have been stored: the form says so on itself and
// keeps its entries as they went, and Save pressed again sends the first
// request, body and key, so the backend does not store a second record.

#include "views/screen_host_fixture.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/views/areas/add_table_for_area_dialog.h"
#include "restaurant/views/areas/area_name_dialog.h"
#include "restaurant/views/menu/menu_item_quick_add_sheet.h"
#include "restaurant/views/menu/restaurant_create_menu_item_view.h"
#include "restaurant/views/menu/restaurant_menus_view.h"
#include "restaurant/views/reservations/new_reservation_dialog.h"
#include "restaurant/views/settings/restaurant_branch_management_view.h"
#include "restaurant/views/settings/restaurant_settings_view.h"
#include "restaurant/views/staff/manage_role_dialog.h"
#include "restaurant/views/tables/table_form_dialog.h"
#include "restaurant/views/waiter_requests/raise_call_sheet.h"
#include "widgets/dialog_request.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace dinevo::test {
namespace {

// Puts every form in the table from rows() through one script against the fixture's fake backend:
// open and fill it, save into a 500, check what the form shows, save again and compare the two
// recorded requests. The row supplies what differs between forms, namely the route, the extra
// replies, how to open it and the object names to look up, so the first test holds no code for a
// single form. The import sheet has its own test because it needs a file picker and a refusal
// step. Backend, controller and context come from the fixture and are shared by all rows, so each
// pass resets the backend, registers its replies before the form opens, and closes everything at
// its end.
class FormCreateIntentTest : public ScreenHostFixture {};

// Shared by the two dish rows and the import test. The replies have to be in place before
// fetchMenuItemsApi runs and before the dish forms load their taxes. The category, the menu and
// the tax each have one entry, while both item lists are empty.
void serveCatalogue(FixtureBackend &b)
{
    b.on("GET", "/api/v1/pos/items", FixtureReply::json(R"({"status": true, "items": []})"));
    b.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "menu_items": []})"));
    b.on("GET", "/api/v1/pos/categories",
         FixtureReply::json(R"({"status": true, "categories": [{"id": 3, "category_name": "Starters"}]})"));
    b.on("GET", "/api/v1/pos/menus",
         FixtureReply::json(R"({"status": true, "menus": [{"id": 1, "menu_name": "Lunch", "sort_order": 1}]})"));
    b.on("GET", "/api/v1/menus", FixtureReply::json(R"({"status": false})"));
    b.on("GET", "/api/v1/taxes", FixtureReply::json(R"({"status": true, "taxes": [
        {"id": 1, "tax_name": "CGST", "tax_percent": "2.5"}]})"));
}

// Returns void because ASSERT_TRUE can only be used in a function that does. A missing field
// therefore ends this helper alone: the failure is recorded, but the caller carries on with the
// next field.
void type(QWidget *form, const char *field, const QString &text)
{
    // The search covers all descendants, so a field is found however deep the form's layout nests
    // it.
    auto *edit = form->findChild<QLineEdit *>(QString::fromLatin1(field));
    ASSERT_TRUE(edit) << field;
    edit->setText(text);
}

// The form with the texts typed in its fields; none when it did not open.
QWidget *filled(QWidget *form, std::initializer_list<std::pair<const char *, QString>> typed)
{
    // A null form is passed through untouched, so that the test's own ASSERT_TRUE(form) reports it
    // under the row's name instead of findChild being called on null.
    if (form)
        for (const auto &[field, text] : typed)
            type(form, field, text);
    return form;
}

// What the user entered in a field: a line typed or an entry chosen.
QString entryOf(const QWidget *field)
{
    // The choice is read as its visible text and not its index, so the check also notices when the
    // entries behind the same index have changed. A widget of any other kind gives an empty
    // string.
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (const auto *choice = qobject_cast<const QComboBox *>(field))
        return choice->currentText();
    return {};
}

// True when the user can no longer change the field.
bool lockedField(const QWidget *field)
{
    // A read-only line edit still counts as enabled in Qt, so isEnabled() would miss the lock. A
    // combo box has no such mode and is judged by isEnabled(), which is also false when a parent
    // is disabled.
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->isReadOnly();
    return !field->isEnabled();
}

// True when no widget the given one stands in clips it (what scrolls into
// view inside a scroll area counts as shown).
bool shownWhole(const QWidget *widget)
{
    // Climbs from the widget to its window and tests the widget's whole rectangle against each
    // ancestor on the way, since any of them can clip it. For example, a button 30 px high placed
    // at y = 80 in a parent 100 px high covers rows 80 to 109 and is reported as cut off.
    for (const QWidget *w = widget; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        // A viewport is recognised by its parent being the scroll area that owns it. This has to
        // be asked before the rectangle test below, because content scrolled out of sight lies
        // outside the viewport and would otherwise fail. Ancestors above the viewport are not
        // examined.
        const auto *scroll = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
        if (scroll && scroll->viewport() == parent)
            return true;
        // mapTo gives the widget's top left corner in the coordinates of this ancestor, however
        // many levels lie between, so both rectangles are measured from the same origin.
        if (!parent->rect().contains(QRect(widget->mapTo(parent, QPoint()), widget->size())))
            return false;
    }
    return true;
}

// One form under test. The rows are filled by position, so a member added or moved here has to be
// matched in every push_back of rows().
struct Row {
    const char *form;
    // Method and path together name the route that saves the record; the same pair registers the
    // replies, counts the requests and fetches the last one.
    QByteArray method;
    QString path;
    // Extra replies the form needs while it opens. It may be empty, and calling an empty
    // std::function throws, so the test checks it first.
    std::function<void(FixtureBackend &)> serve;
    // Opens the form and fills it in; the form (dialog, sheet or page).
    std::function<QWidget *(FormCreateIntentTest &)> open;
    const char *save;  // the save button
    const char *field; // a field the user typed in or chose from
    const char *taken; // the backend's answer that takes the record
};

// Building the list opens nothing: each form appears only when the test calls the row's open
// function, after the backend has been reset and given its replies.
std::vector<Row> rows()
{
    std::vector<Row> out;
    out.push_back({"table", "POST", QStringLiteral("/api/v1/tables"), {},
                   [](FormCreateIntentTest &t) -> QWidget * {
                       TableFormDialog::show(t.context(), t.context(), &t.controller->floor(), std::nullopt, {});
                       return filled(t.openDialog(QStringLiteral("AddTableDialog")),
                                     {{"tableCodeField", QStringLiteral("T9")}});
                   },
                   "saveButton", "tableCodeField", R"({"status": true})"});
    // Posts to the same path as the row before it, from another dialog, and takes its area from a
    // record built here instead of one loaded from the backend.
    out.push_back({"table in an area", "POST", QStringLiteral("/api/v1/tables"), {},
                   [](FormCreateIntentTest &t) -> QWidget * {
                       RestaurantArea area;
                       area.id = QStringLiteral("4");
                       area.areaName = QStringLiteral("Rooftop");
                       AddTableForAreaDialog::show(t.context(), nullptr, &t.controller->floor(), area);
                       return filled(t.openDialog(QStringLiteral("AddTableForAreaDialog")),
                                     {{"tableCodeField", QStringLiteral("R1")}});
                   },
                   "saveButton", "tableCodeField", R"({"status": true})"});
    out.push_back({"area", "POST", QStringLiteral("/api/v1/areas"), {},
                   [](FormCreateIntentTest &t) -> QWidget * {
                       AreaNameDialog::show(t.context(), &t.controller->floor(), std::nullopt);
                       return filled(t.openDialog(QStringLiteral("AddAreaDialog")),
                                     {{"areaNameField", QStringLiteral("Patio")}});
                   },
                   "saveButton", "areaNameField", R"({"status": true})"});
    out.push_back({"booking", "POST", QStringLiteral("/api/v1/reservations"), {},
                   [](FormCreateIntentTest &t) -> QWidget * {
                       NewReservationDialog::show(t.context(), t.controller->floor());
                       return filled(t.openDialog(QStringLiteral("NewReservationSheet")),
                                     {{"guestNameField", QStringLiteral("Asha")}, {"phoneField", QStringLiteral("9829012345")}});
                   },
                   "confirmReservationButton", "guestNameField", R"({"status": true})"});
    out.push_back({"tax", "POST", QStringLiteral("/api/v1/taxes"),
                   [](FixtureBackend &b) {
                       b.on("GET", "/api/v1/restaurant-settings",
                            FixtureReply::json(R"({"status": true, "restaurant": {"name": "Spice Route"}})"));
                       // The tax list is read from the path the new tax is posted to. Replies are
                       // registered by method as well, so this empty list and the 500 the test
                       // adds for the POST do not collide.
                       b.on("GET", "/api/v1/taxes", FixtureReply::json(R"({"status": true, "taxes": []})"));
                   },
                   [](FormCreateIntentTest &t) -> QWidget * {
                       auto *screen = t.keep(new RestaurantSettingsView(t.controller->outlet(), t.controller->menu(),
                                                                        t.controller->session()));
                       // The result of the wait is not checked here. If the taxes never finish
                       // loading, the failure shows later, for instance as a dialog that did not
                       // open.
                       spinUntil([&] { return !t.controller->outlet().isTaxesLoading.value(); });
                       settle();
                       // The tab is switched and given time to settle before addTaxButton is
                       // pressed, as the click goes through the screen just as a user's would.
                       screen->setSelectedTab(1);
                       settle();
                       t.click(screen, "addTaxButton", 0);
                       return filled(t.openDialog(QStringLiteral("taxDialog")), {{"taxName", QStringLiteral("GST")}});
                   },
                   "taxConfirm", "taxName", R"({"status": true})"});
    out.push_back({"branch", "POST", QStringLiteral("/api/v1/branches"),
                   [](FixtureBackend &b) {
                       b.on("GET", "/api/v1/branches", FixtureReply::json(R"({"status": true, "branches": []})"));
                   },
                   [](FormCreateIntentTest &t) -> QWidget * {
                       auto *view = t.keep(new RestaurantBranchManagementView(t.controller->session(), t.controller->pos(),
                                                                              t.controller->navigation()));
                       settle();
                       // Called directly instead of through a button. The sheet need not exist
                       // when the call returns, so its name is polled for before the fields are
                       // typed.
                       view->_showAddEditBranchModal();
                       spinUntil([&] { return t.openDialog(QStringLiteral("branchSheet")) != nullptr; });
                       return filled(t.openDialog(QStringLiteral("branchSheet")),
                                     {{"branchName", QStringLiteral("Koramangala")}});
                   },
                   "sheetSave", "branchName", R"({"status": true})"});
    out.push_back({"role", "POST", QStringLiteral("/api/v1/roles"),
                   [](FixtureBackend &b) {
                       b.on("GET", "/api/v1/roles", FixtureReply::json(
                           R"({"status": true, "data": [{"id": 3, "name": "cashier", "display_name": "Cashier"}]})"));
                   },
                   [](FormCreateIntentTest &t) -> QWidget * {
                       // The roles are fetched to the end before the dialog is built on the same
                       // session store.
                       await(t.controller->session().fetchRolesAndPermissions());
                       (new ManageRoleDialog(t.context(), t.controller->session(), {}))->openAndWait();
                       // openAndWait() has returned at this point with its result dropped, while
                       // the dialog is still to be filled in, so the code polls for the dialog by
                       // name.
                       spinUntil([&] { return t.openDialog(QStringLiteral("manageRoleDialog")) != nullptr; });
                       return filled(t.openDialog(QStringLiteral("manageRoleDialog")),
                                     {{"roleNameField", QStringLiteral("Captain")}});
                   },
                   "createRoleButton", "roleNameField", R"({"status": true})"});
    out.push_back({"dish from the quick sheet", "POST", QStringLiteral("/api/v1/menu-items"), serveCatalogue,
                   [](FormCreateIntentTest &t) -> QWidget * {
                       await(t.controller->menu().fetchMenuItemsApi(false));
                       MenuItemQuickAddSheet::show(t.context(), t.controller->menu(), t.controller->outlet(),
                                                   t.controller->pos(), {{QStringLiteral("1"), QStringLiteral("Lunch")}});
                       spinUntil([&] { return t.openDialog(QStringLiteral("addMenuItemSheet")) != nullptr; });
                       // Typing starts only after the tax load has ended and the events it caused
                       // have been handled, so the entries go into the form as it finally stands.
                       spinUntil([&] { return !t.controller->outlet().isTaxesLoading.value(); });
                       settle();
                       // Two fields are typed but the row names only itemName for the lock check.
                       // The price is still covered, because the test compares the complete bodies
                       // of both requests.
                       return filled(t.openDialog(QStringLiteral("addMenuItemSheet")),
                                     {{"itemName", QStringLiteral("Idli")}, {"basePrice", QStringLiteral("40")}});
                   },
                   "saveButton", "itemName", R"({"status": true, "menu_item": {"id": 77}})"});
    out.push_back({"dish from the full page", "POST", QStringLiteral("/api/v1/menu-items"), serveCatalogue,
                   [](FormCreateIntentTest &t) -> QWidget * {
                       await(t.controller->menu().fetchMenuItemsApi(false));
                       auto *page = t.keep(new RestaurantCreateMenuItemView(t.controller->pos(), t.controller->menu(),
                                                                            t.controller->outlet(),
                                                                            t.controller->session()));
                       spinUntil([&] { return !t.controller->outlet().isTaxesLoading.value(); });
                       settle();
                       type(page, "itemNameField", QStringLiteral("Veg Thali"));
                       // The price is written straight into the page's state and not typed into a
                       // widget; of this page's entries only the name passes through a field.
                       page->state().basePrice = 149.5;
                       return page;
                   },
                   "saveButton", "itemNameField", R"({"status": true, "menu_item": {"id": 78}})"});
    out.push_back({"waiter call", "POST", QStringLiteral("/api/v1/waiter-requests"), {},
                   [](FormCreateIntentTest &t) -> QWidget * {
                       PosTable patio;
                       patio.id = 11;
                       patio.tableCode = QStringLiteral("P1");
                       patio.areaName = QStringLiteral("Patio");
                       // Copied from the first table, then given its own id, code and area, so
                       // that the two entries can be told apart.
                       PosTable lake = patio;
                       lake.id = 12;
                       lake.tableCode = QStringLiteral("L2");
                       lake.areaName = QStringLiteral("Lake View");
                       // Set directly in the store, with no request, and before the sheet opens on
                       // it. Two tables are needed for index 1, chosen below, to be a real entry
                       // and differ from the first.
                       t.controller->pos().posTables = QList<PosTable>{patio, lake};
                       RaiseCallSheet::show(t.context(), nullptr, t.controller->floor(), t.controller->pos());
                       QWidget *sheet = t.openDialog(QStringLiteral("RaiseCallSheet"));
                       if (sheet)
                           sheet->findChild<QComboBox *>(QStringLiteral("tableChoice"))->setCurrentIndex(1);
                       return sheet;
                   },
                   "ringBellButton", "tableChoice", R"({"status": true})"});
    return out;
}

TEST_F(FormCreateIntentTest, ASaveAnsweredWithoutProofIsSaidOnTheFormAndSavedAgainUnderTheSameKey)
{
    // All rows run inside one test, so a failed ASSERT ends the loop and the rows after it do not
    // run, while a failed EXPECT lets the row continue.
    for (const Row &row : rows()) {
        // Adds the row's name to any failure in this pass, including those raised inside type().
        SCOPED_TRACE(row.form);
        // Clears the request counts too, which the checks below rely on: both table rows post to
        // /api/v1/tables, so without a reset the second would start at 2 and never see the count
        // of 1 it waits for.
        backend.reset();
        if (row.serve)
            row.serve(backend);
        backend.on(row.method, row.path, FixtureReply::json(R"({"message": "Server Error"})", 500));
        QWidget *form = row.open(*this);
        ASSERT_TRUE(form);
        auto *save = form->findChild<QPushButton *>(QString::fromLatin1(row.save));
        ASSERT_TRUE(save);
        auto *field = form->findChild<QWidget *>(QString::fromLatin1(row.field));
        ASSERT_TRUE(field);
        // Taken before the save, as the value the field must still hold after the 500.
        const QString typed = entryOf(field);
        // Looks the label up on each call because it may not exist until an outcome is in doubt. A
        // label that exists but is hidden counts as not shown.
        const auto noticeShown = [&] {
            auto *notice = form->findChild<QLabel *>(QStringLiteral("openOutcomeNotice"));
            return notice && notice->isVisible();
        };
        // Proves the notice is absent beforehand, so its appearance below can be put down to the
        // save.
        EXPECT_FALSE(noticeShown());

        // The backend stored it and answered 500.
        save->click();
        // The count alone is not enough: the backend has recorded the request before the form has
        // dealt with the answer, so the notice is awaited as well.
        ASSERT_TRUE(spinUntil([&] { return backend.count(row.method, row.path) == 1 && noticeShown(); }))
            << "the form says the record may have been stored";
        // click() does nothing on a disabled button, so the second save below would be lost if it
        // came before this.
        ASSERT_TRUE(spinUntil([&] { return save->isEnabled(); }));
        EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("openOutcomeNotice"))->text(),
                  DialogRequest::openOutcomeText());
        EXPECT_TRUE(lockedField(field)) << "the entries stay as they went";
        EXPECT_EQ(entryOf(field), typed);
        // The form grows to hold the notice: all of it shows, over nothing,
        // and Save stays wholly in view.
        auto *notice = form->findChild<QLabel *>(QStringLiteral("openOutcomeNotice"));
        // Polled because the layout needs a few events to make room. heightForWidth() is the
        // height the text needs at its present width: if that were 54 px, a label left at 36 px
        // would fail. Notice and field are both mapped to the window so that their rectangles can
        // be compared.
        EXPECT_TRUE(spinUntil([&] {
            return notice->height() >= notice->heightForWidth(notice->width()) && shownWhole(save)
                   && !QRect(notice->mapTo(form->window(), QPoint()), notice->size())
                           .intersects(QRect(field->mapTo(form->window(), QPoint()), field->size()));
        })) << "the notice is squeezed or Save is cut off";
        // Copied by value, because after the next save last() answers with the second request.
        const RecordedRequest first = *backend.last(row.method, row.path);
        // Without this check two requests that both lack the header would pass the comparison of
        // keys below.
        EXPECT_FALSE(first.header("Idempotency-Key").isEmpty());

        // Saved again: the first request, body and key; the backend takes it.
        backend.on(row.method, row.path, FixtureReply::json(row.taken));
        save->click();
        ASSERT_TRUE(spinUntil([&] { return backend.count(row.method, row.path) == 2; }));
        const RecordedRequest again = *backend.last(row.method, row.path);
        EXPECT_EQ(again.header("Idempotency-Key"), first.header("Idempotency-Key"));
        EXPECT_EQ(again.body, first.body);
        // The count reaches 2 when the request arrives, not when its answer has been handled.
        // Waiting for an idle network keeps late replies and any reloads out of the next row.
        EXPECT_TRUE(spinUntil([&] { return networkIdle(); }));
        settle();
        closeAll();
    }
}

// The dish import sheet owns one upload from its opening to its close. An
// Upload answered 500 may have stored every dish of the file: the sheet says
// so, keeps the file and the kitchen station as they went, and Upload again
// posts the same form under the same key. A refusal lets the key go and frees
// the choices.
TEST_F(FormCreateIntentTest, AnImportAnsweredWithoutProofIsSaidOnTheSheetAndPostedAgainUnderTheSameKey)
{
    const QString importPath = QStringLiteral("/api/v1/menu-items/bulk-import");
    backend.reset();
    serveCatalogue(backend);
    backend.on("POST", importPath, FixtureReply::json(R"({"message": "Server Error"})", 500));
    // Has to be in place before the drop zone is clicked, and lives to the end of the test, so the
    // later click on the zone would be recorded here too.
    FakeChannel picker(QString::fromLatin1(engine::channel::kFilePicker));
    // Answers with one file given by its content, with an empty path. The size agrees with the
    // bytes: 16 for the heading line and 8 for the dish, line ends included, make 24.
    picker.on(QStringLiteral("pickFiles"),
              QVariantList{QVariantMap{{QStringLiteral("name"), QStringLiteral("dishes.csv")},
                                       {QStringLiteral("path"), QString()},
                                       {QStringLiteral("size"), 24},
                                       {QStringLiteral("bytes"), QByteArray("Item Name,Price\nDosa,90\n")}}});
    await(controller->menu().fetchMenuItemsApi(false));
    auto *screen = keep(new RestaurantMenusView(controller->pos(), controller->menu(), controller->outlet(),
                                                controller->session(), controller->navigation()));
    settle();
    screen->findChild<QPushButton *>(QStringLiteral("bulkUploadButton"))->click();
    ASSERT_TRUE(spinUntil([&] { return openDialog(QStringLiteral("bulkUploadSheet")) != nullptr; }));
    QWidget *sheet = openDialog(QStringLiteral("bulkUploadSheet"));
    // The sheet builds its parts anew as they change: each is looked up when used.
    const auto part = [sheet](const char *name) { return sheet->findChild<QWidget *>(QString::fromLatin1(name)); };
    const auto label = [sheet](const char *name) {
        auto *shown = sheet->findChild<QLabel *>(QString::fromLatin1(name));
        return shown ? shown->text() : QString();
    };
    // May give null while the sheet is being rebuilt, which is why the waits below test the
    // pointer before asking isEnabled().
    const auto start = [sheet] { return sheet->findChild<QPushButton *>(QStringLiteral("startUploadButton")); };
    const auto noticeShown = [sheet] {
        auto *notice = sheet->findChild<QLabel *>(QStringLiteral("openOutcomeNotice"));
        return notice && notice->isVisible();
    };
    // The object name is the prefix station_ followed by the station's full label, spaces and
    // ampersand included.
    const char *grill = "station_Grill & Tandoor Station";
    QTest::mouseClick(part("dropZone"), Qt::LeftButton);
    // The summary line is the sign that the picked file has reached the sheet; the station is
    // chosen only after that.
    ASSERT_TRUE(spinUntil([&] { return label("summaryFileLine") == QStringLiteral("File selected: dishes.csv"); }));
    qobject_cast<QPushButton *>(part(grill))->click();
    ASSERT_TRUE(spinUntil([&] { return label("summaryStationLine").endsWith(u"Grill & Tandoor Station"); }));

    // The backend stored the dishes and answered 500.
    start()->click();
    // Three things must hold together: the request was recorded, the notice is visible, and the
    // button, possibly a new one by now, accepts a click.
    ASSERT_TRUE(spinUntil([&] {
        return backend.count("POST", importPath) == 1 && noticeShown() && start() && start()->isEnabled();
    })) << "the sheet says the dishes may have been stored, and Upload can be pressed again";
    EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("openOutcomeNotice"))->text(), DialogRequest::openOutcomeText());
    // The sheet built anew stands where the user looks: the notice and Upload
    // are in view, not below the fold.
    for (QWidget *shown : {static_cast<QWidget *>(sheet->findChild<QLabel *>(QStringLiteral("openOutcomeNotice"))),
                           static_cast<QWidget *>(start())})
        EXPECT_TRUE(spinUntil([shown] { return shown->visibleRegion().boundingRect().size() == shown->size(); }))
            << shown->objectName().toStdString() << " is cut off: " << shown->visibleRegion().boundingRect().height()
            << " of " << shown->height() << " px in view";
    EXPECT_EQ(label("summaryFileLine"), QStringLiteral("File selected: dishes.csv"));
    EXPECT_TRUE(label("summaryStationLine").endsWith(u"Grill & Tandoor Station"));
    for (const char *choice : {"dropZone", "removeFileButton", "station_Main Kitchen", grill})
        EXPECT_FALSE(part(choice)->isEnabled()) << choice << ": the choices stay as they went";
    // Forgets the pick made at the start, so that any call found below must come from the clicks
    // that follow.
    picker.clearCalls();
    // The locked controls are really pressed, which shows more than their disabled state: neither
    // the station nor the file may change. settle() leaves time for a picker call to turn up
    // before its absence is checked.
    qobject_cast<QPushButton *>(part("station_Main Kitchen"))->click();
    QTest::mouseClick(part("dropZone"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(picker.calls().isEmpty()) << "no other file is chosen for the upload in doubt";
    EXPECT_TRUE(label("summaryStationLine").endsWith(u"Grill & Tandoor Station"));
    const RecordedRequest first = *backend.last("POST", importPath);
    EXPECT_FALSE(first.header("Idempotency-Key").isEmpty());

    // Upload again: the same form under the same key; the backend refuses it.
    backend.on("POST", importPath, FixtureReply::json(R"({"status": false, "message": "Unknown column"})", 422));
    start()->click();
    // The button was enabled before the click as well, so the count and the vanished notice are
    // what show that the refusal has been handled.
    ASSERT_TRUE(spinUntil([&] {
        return backend.count("POST", importPath) == 2 && !noticeShown() && start() && start()->isEnabled();
    }));
    const RecordedRequest again = *backend.last("POST", importPath);
    EXPECT_EQ(again.header("Idempotency-Key"), first.header("Idempotency-Key"));
    // For a multipart form this header names the boundary that divides the body, so header and
    // body have to be repeated together.
    EXPECT_EQ(again.header("Content-Type"), first.header("Content-Type"));
    EXPECT_EQ(again.body, first.body);
    EXPECT_NE(openDialog(QStringLiteral("bulkUploadSheet")), nullptr) << "a refused upload keeps the sheet open";
    for (const char *choice : {"dropZone", "removeFileButton", "station_Main Kitchen", grill})
        EXPECT_TRUE(part(choice)->isEnabled()) << choice << ": a refusal frees the choices";

    // The next Upload is a new request under a new key.
    start()->click();
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", importPath) == 3 && start() && start()->isEnabled(); }));
    EXPECT_NE(backend.last("POST", importPath)->header("Idempotency-Key"), first.header("Idempotency-Key"));
    // The third answer and whatever it sets off are finished before the sheet and the screen are
    // closed.
    EXPECT_TRUE(spinUntil([&] { return networkIdle(); }));
    settle();
    closeAll();
}

} // namespace
} // namespace dinevo::test
