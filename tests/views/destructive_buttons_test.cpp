// The back office's destructive buttons: the first press only asks, and the
// question names what follows (the records it touches); Cancel sends
// nothing; the confirm sends the request once.

#include "views/screen_host_fixture.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/views/areas/delete_area_dialog.h"
#include "restaurant/views/customers/restaurant_customers_view.h"
#include "restaurant/views/expenses/restaurant_expense_categories_view.h"
#include "restaurant/views/expenses/restaurant_expenses_view.h"
#include "restaurant/views/menu/restaurant_categories_view.h"
#include "restaurant/views/menu/restaurant_menu_view.h"
#include "restaurant/views/qrcodes/restaurant_qr_codes_view.h"
#include "restaurant/views/settings/restaurant_settings_view.h"
#include "restaurant/views/staff/restaurant_staff_view.h"
#include "restaurant/views/tables/table_actions_sheet.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace dinevo::test {
namespace {

// Declared ahead because Row::open takes a reference to the test, while the class itself is
// defined after Row.
class DestructiveButtonsTest;

// One destructive button as data: what the backend answers, how to reach and press the button, and
// what the question and the request must look like. The rows use designated initializers, so
// members have to be named in the order declared here, and a new member needs a default if
// existing rows are to leave it out.
struct Row {
    // Only labels the row in failure output; no widget is looked up by it.
    const char *button;
    // Scripts the records and the route the confirm sends to.
    std::function<void(FixtureBackend &)> serve;
    // Opens the screen; the press of the destructive button on it.
    std::function<std::function<void()>(DestructiveButtonsTest &)> open;
    // The object name under which openDialog() finds the question.
    const char *dialog;
    // What the question must say of the consequence.
    const char *consequence;
    // Method and path together identify the request that is counted. They must match the route
    // scripted in serve, including the record's id.
    QByteArray method;
    QString path;
    // Object names of the two answer buttons. The defaults suit dialogs with their own delete
    // button; rows whose question uses confirmCancel and confirmOk override both.
    const char *keep = "cancelButton";
    const char *confirm = "deleteButton";
};

// Adds nothing to the fixture. It gives the rows' functions a type through which they reach the
// controller, the context and the click helpers.
class DestructiveButtonsTest : public ScreenHostFixture {};

// One table with both a numeric id and a hash. The two regenerate rows share it and differ in the
// key they send: the QR page uses 13, the floor's sheet uses tbl-0074.
const char *kTables = R"({"status": true, "tables": [{"id": 13, "table_code": "T3", "area_id": 1, "area_name": "Main",
    "seating_capacity": 4, "available_status": "available", "status": "active", "hash": "tbl-0074"}]})";

// The category and menu ids match the ones serveCatalogue() answers with, so each dish belongs to
// a known category and menu. Only the id, the name and the taxes vary.
Json dishCarrying(int id, Json taxes)
{
    return {{"id", id}, {"name", "Dish " + std::to_string(id)}, {"price", "120.00"}, {"type", "veg"},
            {"item_category_id", 3}, {"menu_id", 1}, {"is_available", 1}, {"taxes", std::move(taxes)}};
}

// Five dishes, picked for the tax question: 1 to 4 carry taxes 1 and 2, dish 5 carries only tax 1.
// Deleting tax 2 therefore touches four dishes, and the dialog names three of them and counts "1
// more". Changing the number of dishes or their taxes means changing that expected text and the
// dish row's wait for five items.
void serveCatalogue(FixtureBackend &b)
{
    Json dishes = Json::array();
    for (int id = 1; id <= 4; ++id)
        dishes.push_back(dishCarrying(id, Json::array({1, 2})));
    dishes.push_back(dishCarrying(5, Json::array({1})));
    b.on("GET", "/api/v1/pos/items", FixtureReply::json(Json{{"status", true}, {"items", dishes}}));
    // Answers without dishes, so the five that the dish row waits for are those of the POS list
    // above.
    b.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "menu_items": []})"));
    b.on("GET", "/api/v1/pos/categories",
         FixtureReply::json(R"({"status": true, "categories": [{"id": 3, "category_name": "Starters"}]})"));
    b.on("GET", "/api/v1/pos/menus", FixtureReply::json(R"({"status": true, "menus": [{"id": 1, "menu_name": "Lunch"}]})"));
}

// The table the test walks through. To cover another destructive button, add a row; the test body
// stays as it is. Every row's open returns the press as a function, because the test presses
// twice: once to cancel and once to confirm.
std::vector<Row> rows()
{
    std::vector<Row> out;
    out.push_back({.button = "Regenerate on Table QR Codes",
                   .serve =
                       [](FixtureBackend &b) {
                           b.on("GET", "/api/v1/tables", FixtureReply::json(kTables));
                           b.on("POST", "/api/v1/qrcodes/regenerate/13", FixtureReply::json(R"({"status": true})"));
                       },
                   .open =
                       [](DestructiveButtonsTest &t) -> std::function<void()> {
                           // The returned press holds a plain pointer to the view, so the view has
                           // to live until the second press is done.
                           auto *view = t.keep(new RestaurantQRCodesView(t.controller->floor(), t.controller->session()));
                           // The button is there only once the tables have arrived. The press
                           // looks it up anew each time and does not capture it, so a list rebuilt
                           // between the two presses leaves no stale pointer.
                           spinUntil([&] { return view->findChild<QPushButton *>(QStringLiteral("qrRegenerate")) != nullptr; });
                           return [view] { view->findChild<QPushButton *>(QStringLiteral("qrRegenerate"))->click(); };
                       },
                   .dialog = "regenerateQrDialog",
                   .consequence = "The code printed on this table will stop working",
                   .method = "POST",
                   .path = QStringLiteral("/api/v1/qrcodes/regenerate/13"),
                   .keep = "confirmCancel",
                   .confirm = "confirmOk"});
    out.push_back({.button = "Regenerate QR Code on the floor's table sheet",
                   .serve =
                       [](FixtureBackend &b) {
                           b.on("GET", "/api/v1/tables", FixtureReply::json(kTables));
                           b.on("POST", "/api/v1/qrcodes/regenerate/tbl-0074", FixtureReply::json(R"({"status": true})"));
                       },
                   .open =
                       [](DestructiveButtonsTest &t) -> std::function<void()> {
                           // No screen is built for this row; the table is fetched straight into
                           // the store and the sheet gets it from there.
                           await(t.controller->floor().fetchTablesApi());
                           // value(0) gives a default table if the fetch brought none, so nothing
                           // is read out of range. The row would then fail on the question's text,
                           // which must name T3.
                           const RestaurantTable table = t.controller->floor().tables.value().value(0);
                           // The test is captured by reference, as it outlives the press, and the
                           // table by value. The whole sheet is opened again on each press, and
                           // the button is searched for only after the sheet has appeared.
                           return [&t, table] {
                               TableActionsSheet::show(t.context(), t.context(), &t.controller->floor(), t.controller->session(), table, {});
                               spinUntil([&] { return t.openDialog(QStringLiteral("TableActionsSheet")) != nullptr; });
                               t.openDialog(QStringLiteral("TableActionsSheet"))
                                   ->findChild<QPushButton *>(QStringLiteral("regenerateQrButton"))
                                   ->click();
                           };
                       },
                   .dialog = "regenerateQrDialog",
                   .consequence = "Regenerate T3's QR code? The code printed on this table will stop working",
                   .method = "POST",
                   .path = QStringLiteral("/api/v1/qrcodes/regenerate/tbl-0074"),
                   .keep = "confirmCancel",
                   .confirm = "confirmOk"});
    out.push_back({.button = "Delete a tax that dishes carry",
                   .serve =
                       [](FixtureBackend &b) {
                           // The question lists the dishes that carry the tax, so this row needs
                           // the catalogue as well as the taxes.
                           serveCatalogue(b);
                           b.on("GET", "/api/v1/restaurant-settings",
                                FixtureReply::json(R"({"status": true, "restaurant": {"name": "Spice Route"}})"));
                           // A single tax is served, with id 2, the one that four of the five
                           // dishes carry. It is also the id in the DELETE path.
                           b.on("GET", "/api/v1/taxes", FixtureReply::json(R"({"status": true, "taxes": [
                               {"id": 2, "tax_name": "SGST", "tax_percent": 2.5}]})"));
                           b.on("DELETE", "/api/v1/taxes/2", FixtureReply::json(R"({"status": true})"));
                       },
                   .open =
                       [](DestructiveButtonsTest &t) -> std::function<void()> {
                           auto *view = t.keep(new RestaurantSettingsView(t.controller->outlet(), t.controller->menu(), t.controller->session()));
                           // The tax must be loaded before the tab is chosen and pressed; with one
                           // record, index 0 of the delete buttons can only be SGST.
                           spinUntil([&] { return t.controller->outlet().taxRecords.value().size() == 1; });
                           view->setSelectedTab(1);
                           return [&t, view] { t.click(view, "deleteTax", 0); };
                       },
                   .dialog = "deleteTaxDialog",
                   .consequence = "4 dishes carry this tax (Dish 1, Dish 2, Dish 3 and 1 more): their bills will no "
                                  "longer charge it.",
                   .method = "DELETE",
                   .path = QStringLiteral("/api/v1/taxes/2"),
                   .keep = "confirmCancel",
                   .confirm = "confirmOk"});
    out.push_back({.button = "Delete a dish",
                   .serve =
                       [](FixtureBackend &b) {
                           serveCatalogue(b);
                           b.on("DELETE", "/api/v1/menu-items/5", FixtureReply::json(R"({"status": true})"));
                       },
                   .open =
                       [](DestructiveButtonsTest &t) -> std::function<void()> {
                           auto *view = t.keep(new RestaurantMenuView(t.controller->pos(), t.controller->menu(),
                                                                      t.controller->outlet(), t.controller->session()));
                           // Waits for the full catalogue, so that last() is dish 5, the id the
                           // DELETE route is scripted for.
                           spinUntil([&] { return t.controller->pos().menuItems.value().size() == 5; });
                           const RestaurantMenuItem dish = t.controller->pos().menuItems.value().last();
                           // The press calls the view's confirm method directly instead of
                           // searching for a button in the list. The dish is captured by value, so
                           // a reload of the store between the presses cannot invalidate it. The
                           // following rows with a view of their own work the same way.
                           return [view, dish] { view->_confirmDeleteItem(dish); };
                       },
                   .dialog = "deleteMenuItemDialog",
                   .consequence = "remove it from POS and customer ordering",
                   .method = "DELETE",
                   .path = QStringLiteral("/api/v1/menu-items/5")});
    out.push_back({.button = "Delete an item category",
                   .serve =
                       [](FixtureBackend &b) {
                           b.on("GET", "/api/v1/item-categories", FixtureReply::json(
                               R"({"status": true, "item_categories": [{"id": 3, "category_name": "Starters"}]})"));
                           b.on("DELETE", "/api/v1/item-categories/3", FixtureReply::json(R"({"status": true})"));
                       },
                   .open =
                       [](DestructiveButtonsTest &t) -> std::function<void()> {
                           auto *view = t.keep(new RestaurantCategoriesView(t.controller->menu(), t.controller->session()));
                           // first() may not be called on an empty list, so the wait for the one
                           // category has to come before it.
                           spinUntil([&] { return t.controller->menu().itemCategories.value().size() == 1; });
                           const auto category = t.controller->menu().itemCategories.value().first();
                           return [view, category] { view->_showDeleteCategoryDialog(category); };
                       },
                   .dialog = "deleteCategoryDialog",
                   .consequence = "All menu items in this category will become uncategorized.",
                   .method = "DELETE",
                   .path = QStringLiteral("/api/v1/item-categories/3")});
    out.push_back({.button = "Delete a customer",
                   .serve =
                       [](FixtureBackend &b) {
                           // The question quotes the customer's name, so the name served here and
                           // the one in the expected text have to change together.
                           b.on("GET", "/api/v1/customers", FixtureReply::json(R"({"status": true, "customers": [
                               {"id": 23, "name": "Asha", "phone": "98450", "total_orders": 6, "total_spent": 4399.5}]})"));
                           b.on("DELETE", "/api/v1/customers/23", FixtureReply::json(R"({"status": true})"));
                       },
                   .open =
                       [](DestructiveButtonsTest &t) -> std::function<void()> {
                           auto *view = t.keep(new RestaurantCustomersView(t.controller->people(), t.controller->session()));
                           spinUntil([&] { return t.controller->people().customers.value().size() == 1; });
                           const auto customer = t.controller->people().customers.value().first();
                           return [view, customer] { view->_showDeleteDialog(customer); };
                       },
                   .dialog = "deleteCustomerDialog",
                   .consequence = "Are you sure you want to delete \"Asha\"? This action cannot be undone.",
                   .method = "DELETE",
                   .path = QStringLiteral("/api/v1/customers/23")});
    out.push_back({.button = "Delete an expense voucher",
                   .serve =
                       [](FixtureBackend &b) {
                           // The expense routes answer with "success" and "data", where most of
                           // the other rows have "status" and a list named after the records.
                           b.on("GET", "/api/v1/expenses", FixtureReply::json(R"({"success": true, "data": [
                               {"id": 7, "expense_title": "Milk", "amount": 500, "expense_date": "2026-12-14",
                                "payment_status": "paid", "payment_method": "cash"}]})"));
                           b.on("DELETE", "/api/v1/expenses/7", FixtureReply::json(R"({"success": true})"));
                       },
                   .open =
                       [](DestructiveButtonsTest &t) -> std::function<void()> {
                           auto *view = t.keep(new RestaurantExpensesView(t.controller->money(), t.controller->session()));
                           spinUntil([&] { return t.controller->money().expenses.value().size() == 1; });
                           const auto voucher = t.controller->money().expenses.value().first();
                           return [view, voucher] { view->_confirmDeleteExpense(voucher); };
                       },
                   .dialog = "deleteExpenseDialog",
                   .consequence = "This expense voucher will be permanently removed.",
                   .method = "DELETE",
                   .path = QStringLiteral("/api/v1/expenses/7")});
    out.push_back({.button = "Delete an expense category",
                   .serve =
                       [](FixtureBackend &b) {
                           // Served in the same shape as the vouchers. The dialog of this row has
                           // the same object name as the one for item categories; they do not
                           // meet, because the rows run one after another and each closes its
                           // windows at the end.
                           b.on("GET", "/api/v1/expense-categories", FixtureReply::json(
                               R"({"success": true, "data": [{"id": 5, "name": "Dairy", "is_active": 1}]})"));
                           b.on("DELETE", "/api/v1/expense-categories/5", FixtureReply::json(R"({"success": true})"));
                       },
                   .open =
                       [](DestructiveButtonsTest &t) -> std::function<void()> {
                           auto *view = t.keep(new RestaurantExpenseCategoriesView(t.controller->money(), t.controller->session()));
                           spinUntil([&] { return t.controller->money().expenseCategories.value().size() == 1; });
                           const auto category = t.controller->money().expenseCategories.value().first();
                           return [view, category] { view->_confirmDelete(category); };
                       },
                   .dialog = "deleteCategoryDialog",
                   .consequence = "This action cannot be undone.",
                   .method = "DELETE",
                   .path = QStringLiteral("/api/v1/expense-categories/5")});
    out.push_back({.button = "Delete a staff member",
                   .serve =
                       [](FixtureBackend &b) {
                           // This list comes as bare "data" with no status flag, and the staff
                           // view has to accept it. The question must then name Ravi from the
                           // record.
                           b.on("GET", "/api/v1/staff", FixtureReply::json(R"({"data": [{"id": 4, "name": "Ravi",
                               "email": "r@x.example", "role_name": "Waiter", "phone_number": "98450"}]})"));
                           b.on("DELETE", "/api/v1/staff/4", FixtureReply::json(R"({"status": true})"));
                       },
                   .open =
                       [](DestructiveButtonsTest &t) -> std::function<void()> {
                           // Unlike the other views here, this one also takes the navigation
                           // store.
                           auto *view = t.keep(new RestaurantStaffView(t.controller->people(), t.controller->session(), t.controller->navigation()));
                           spinUntil([&] { return t.controller->people().staff.value().size() == 1; });
                           const auto member = t.controller->people().staff.value().first();
                           return [view, member] { view->_confirmDeleteStaff(member); };
                       },
                   .dialog = "deleteStaffDialog",
                   .consequence = "remove Ravi from the staff list? This action cannot be undone.",
                   .method = "DELETE",
                   .path = QStringLiteral("/api/v1/staff/4")});
    out.push_back({.button = "Delete an area",
                   .serve =
                       [](FixtureBackend &b) {
                           b.on("GET", "/api/v1/areas",
                                FixtureReply::json(R"({"status": true, "areas": [{"id": 4, "area_name": "Rooftop"}]})"));
                           b.on("DELETE", "/api/v1/areas/4", FixtureReply::json(R"({"status": true})"));
                       },
                   .open =
                       [](DestructiveButtonsTest &t) -> std::function<void()> {
                           // As with the table sheet, the area is fetched directly and no screen
                           // is built around the dialog.
                           await(t.controller->floor().fetchAreasApi());
                           const RestaurantArea area = t.controller->floor().areas.value().value(0);
                           // Here the press is the opening of the dialog itself, so this row
                           // checks the question and its request, not a button that leads to it.
                           // It overrides only the confirm button's name and keeps the default for
                           // Cancel.
                           return [&t, area] { DeleteAreaDialog::show(t.context(), &t.controller->floor(), area); };
                       },
                   .dialog = "DeleteAreaDialog",
                   .consequence = "Tables assigned to this area will also be removed.",
                   .method = "DELETE",
                   .path = QStringLiteral("/api/v1/areas/4"),
                   .confirm = "confirmDeleteButton"});
    return out;
}

// Whether a label shown in the dialog holds the text.
bool says(QWidget *dialog, const QString &text)
{
    // isVisibleTo() leaves out labels hidden inside the dialog, whose text the user would not see.
    // The text has to lie within one label: a sentence split over two is not found.
    for (auto *label : dialog->findChildren<QLabel *>())
        if (label->isVisibleTo(dialog) && label->text().contains(text))
            return true;
    return false;
}

// Each row goes through two rounds on the same screen, first Cancel and then confirm. The second
// round also shows that a cancelled question can be asked again.
TEST_F(DestructiveButtonsTest, TheFirstPressAsksNamingWhatFollowsCancelSendsNothingAndTheConfirmSendsOnce)
{
    for (const Row &row : rows()) {
        // Names the row in the output of a failure. A failed ASSERT leaves the whole test, so the
        // rows after it do not run.
        SCOPED_TRACE(row.button);
        // The order matters: the previous row's script is cleared first, then this row's replies
        // are set, and only then is the screen opened, since opening it sends requests at once.
        backend.reset();
        row.serve(backend);
        const std::function<void()> press = row.open(*this);
        const QString name = QString::fromLatin1(row.dialog);

        press();
        ASSERT_TRUE(spinUntil([&] { return openDialog(name) != nullptr; }));
        EXPECT_TRUE(says(openDialog(name), QString::fromUtf8(row.consequence)));
        EXPECT_EQ(backend.count(row.method, row.path), 0) << "nothing goes before the answer";
        click(openDialog(name), QString::fromLatin1(row.keep));
        // The old question has to be gone before the next press, or the wait that follows would
        // find it and take it for the new one.
        ASSERT_TRUE(spinUntil([&] { return openDialog(name) == nullptr; }));
        // Cancelled: once all the screen started is done, nothing went.
        settle();
        EXPECT_EQ(backend.count(row.method, row.path), 0);

        press();
        ASSERT_TRUE(spinUntil([&] { return openDialog(name) != nullptr; }));
        click(openDialog(name), QString::fromLatin1(row.confirm));
        // Waits for the first request to arrive. The count is repeated after settling, so that a
        // second request sent a little later would show as 2.
        ASSERT_TRUE(spinUntil([&] { return backend.count(row.method, row.path) == 1; }));
        settle();
        EXPECT_EQ(backend.count(row.method, row.path), 1);
        // Closes this row's windows before the next row clears the backend, so that a screen left
        // over does not mix its requests with the next script.
        closeAll();
    }
}

} // namespace
} // namespace dinevo::test
