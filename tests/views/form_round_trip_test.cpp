// The back office's edit forms against records with unusual values: a save
// without a change sends back, for every field the form owns, exactly what
// the backend holds (same words, same JSON types, sub-records with their
// ids); a field emptied goes as emptied, and a number that does not read is
// refused in the form with nothing sent.

#include "views/screen_host_fixture.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/views/areas/area_name_dialog.h"
#include "restaurant/views/customers/restaurant_customers_view.h"
#include "restaurant/views/delivery/restaurant_delivery_view.h"
#include "restaurant/views/expenses/restaurant_expense_categories_view.h"
#include "restaurant/views/expenses/restaurant_expenses_view.h"
#include "restaurant/views/menu/menu_item_edit_sheet.h"
#include "restaurant/views/menu/restaurant_categories_view.h"
#include "restaurant/views/profile/restaurant_profile_view.h"
#include "restaurant/views/settings/restaurant_branch_management_view.h"
#include "restaurant/views/settings/restaurant_settings_view.h"
#include "restaurant/views/staff/manage_role_dialog.h"
#include "restaurant/views/staff/restaurant_staff_view.h"
#include "restaurant/views/tables/table_form_dialog.h"
#include "widgets/ui/hover_row.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include <nlohmann/json.hpp>

#include <functional>

namespace dinevo::test {
namespace {

// Texts that trip careless forms: Devanagari, quotes, a formula start.
const char *kOddName = "Machhli \"Kerala\" मछली";
// Both texts are plain char pointers, so a row that joins more text to one must wrap it in
// std::string first; adding a string literal straight to the pointer does not compile.
const char *kFormula = "=HYPERLINK(\"x\")";

// One form under test, as data. The test at the end runs serve, open and a plain save, compares
// the body with held, then opens the form again and applies change. The rows fill this with
// designated initialisers, so the order of the members here is also the order the rows must keep,
// and a member left out takes its default: no change, a null changed, no refusal.
struct Row {
    const char *form;
    // Scripts the backend's record (and whatever the form loads with it).
    std::function<void(FixtureBackend &)> serve;
    // Opens the form on the record; the form (dialog or sheet) it shows.
    std::function<QWidget *(class FormRoundTripTest &)> open;
    // Together with path this picks out the save among all the requests the form makes. The test
    // counts requests by this pair, so it must name the save alone and not a load.
    QByteArray method;
    QString path;
    // The fields the form owns, as the backend holds them.
    Json held;
    // One change made in the open form, and then either the fields it must
    // send (the rest as held) or, when it must be refused, the text that
    // names the field.
    std::function<void(QWidget *)> change;
    // Laid over a copy of held to give the second expected body, so it lists just the fields that
    // differ. It is not read when refusal is set.
    Json changed;
    // Null means the change is expected to be sent. When set, it must equal the shown message in
    // full, since the test compares whole texts.
    const char *refusal = nullptr;
};

// Adds nothing to the host fixture but a suite name and a type that the openers can take. Row
// already mentions the class inside its open member, which declares it in this same namespace, so
// both mean one type. The openers are free functions and lambdas, so they can use just the public
// members of the fixture.
class FormRoundTripTest : public ScreenHostFixture {};

// ---- the records ----------------------------------------------------------

Json dish(const char *type, bool withVariations)
{
    // The record as the backend serves it. The two flags differ, 0 and 1, so a form that mixed
    // them up would be caught, and the price is text with two decimals, so sending 240 or "240"
    // would fail the comparison.
    Json d = {{"id", 12},
              {"name", kOddName},
              {"price", "240.00"},
              {"type", type},
              {"item_category_id", 3},
              {"menu_id", 1},
              {"description", std::string(kFormula) + "\nSecond line, \"quoted\""},
              {"is_available", 0},
              {"show_on_customer_site", 1},
              {"preparation_time", 25},
              {"taxes", Json::array({1, 2})}};
    // Without variations the key is left out altogether rather than served as an empty list.
    // heldDish does the same, so nothing is then asserted about variations in the body.
    if (withVariations)
        d["variations"] = Json::parse(R"([{"id": 41, "variation": "Half", "price": "150.00"},
                                          {"id": 42, "variation": "Full", "price": "240.00"}])");
    return d;
}

// Scripts everything the dish sheet needs before it is opened: the dish, its category, its menu,
// its two taxes and the answer to the save. The ids 3, 1, 1 and 2 here must match those in the
// record, or its choices would point at nothing.
void serveDish(FixtureBackend &backend, const Json &record)
{
    // The dish is served by this list alone; the menu-items list below answers empty. That is why
    // openDish reads the dish from the pos store.
    backend.on("GET", "/api/v1/pos/items", FixtureReply::json(Json{{"status", true}, {"items", Json::array({record})}}));
    backend.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "menu_items": []})"));
    backend.on("GET", "/api/v1/pos/categories",
               FixtureReply::json(R"({"status": true, "categories": [{"id": 3, "category_name": "Starters"}]})"));
    backend.on("GET", "/api/v1/pos/menus",
               FixtureReply::json(R"({"status": true, "menus": [{"id": 1, "menu_name": "Lunch", "sort_order": 1}]})"));
    backend.on("GET", "/api/v1/taxes", FixtureReply::json(R"({"status": true, "taxes": [
        {"id": 1, "tax_name": "CGST", "tax_percent": "2.5"}, {"id": 2, "tax_name": "SGST", "tax_percent": "2.5"}]})"));
    backend.on("POST", "/api/v1/menu-items/12", FixtureReply::json(R"({"status": true})"));
}

// Loads the dish through the stores and opens its sheet directly, with no screen around it. It
// returns null when the dish or the sheet does not appear, which the test's own assertion on the
// form then reports.
QWidget *openDish(FormRoundTripTest &t)
{
    await(t.controller->menu().fetchMenuItemsApi(false));
    const auto dishes = t.controller->pos().menuItems.value();
    // An EXPECT, because a fatal gtest assertion returns without a value and does not compile in a
    // function that returns a pointer. The check below therefore has to leave by hand before
    // first() is called on an empty list.
    EXPECT_EQ(dishes.size(), 1);
    if (dishes.isEmpty())
        return nullptr;
    // The menu choices go in as pairs of texts, with the id "1", while the record and the expected
    // body hold menu_id as the number 1. The sheet has to turn the choice back into a number when
    // it saves.
    MenuItemEditSheet::show(t.context(), t.controller->menu(), t.controller->outlet(), t.controller->pos(),
                            dishes.first(), {{QStringLiteral("1"), QStringLiteral("Lunch")}});
    // The result of the wait is dropped on purpose of flow: if the sheet does not come, the lookup
    // at the end gives null and the test stops there.
    spinUntil([&] { return t.openDialog(QStringLiteral("editMenuItemSheet")) != nullptr; });
    // The taxes box settles once the tax list is in.
    spinUntil([&] { return !t.controller->outlet().isTaxesLoading.value(); });
    settle();
    return t.openDialog(QStringLiteral("editMenuItemSheet"));
}

// The same dish as the save body must carry it. The name travels as item_name here but as name in
// the record, and the id is missing because it is part of the path. The values are written out
// apart from dish(), so a value changed in one must be changed in the other.
Json heldDish(const char *type, bool withVariations)
{
    Json d = {{"item_name", kOddName},
              {"price", "240.00"},
              {"type", type},
              {"item_category_id", 3},
              {"menu_id", 1},
              {"description", std::string(kFormula) + "\nSecond line, \"quoted\""},
              {"is_available", 0},
              {"show_on_customer_site", 1},
              {"preparation_time", 25},
              {"taxes", Json::array({1, 2})}};
    // The variations are compared as a whole array, so ids, order and price texts must all match.
    // A body that sent "Half" without its id 41, or its price as 150, would not be equal.
    if (withVariations)
        d["variations"] = Json::parse(R"([{"id": 41, "variation": "Half", "price": "150.00"},
                                          {"id": 42, "variation": "Full", "price": "240.00"}])");
    return d;
}

// Builds a complete row for one kind of dish. The change empties the description, and the body
// must then hold the key with an empty text; leaving the key out counts as a failure in carries.
Row dishRow(const char *form, const char *type, bool withVariations)
{
    // The lambda runs long after this function has returned, so it captures by value. The captured
    // type is still just a pointer, which holds because the callers pass string literals.
    return {.form = form,
            .serve = [type, withVariations](FixtureBackend &b) { serveDish(b, dish(type, withVariations)); },
            .open = openDish,
            .method = "POST",
            .path = QStringLiteral("/api/v1/menu-items/12"),
            .held = heldDish(type, withVariations),
            .change = [](QWidget *sheet) { sheet->findChild<QPlainTextEdit *>(QStringLiteral("itemDescription"))->clear(); },
            .changed = {{"description", ""}}};
}

// ---- the rows -------------------------------------------------------------

std::vector<Row> rows()
{
    // The rows run in this order within one test. Each scripts its own replies after a reset of
    // the backend, so a row must serve all it needs and not lean on an earlier one.
    std::vector<Row> out;
    // These three dishes differ in type, and held repeats the type text as served. A sheet that
    // fell back to a choice it knows, or respelled non_veg, would send another text and fail.
    out.push_back(dishRow("dish of type other", "other", false));
    out.push_back(dishRow("dish of an unlisted type, with variations", "seafood", true));
    out.push_back(dishRow("dish stored as non_veg", "non_veg", false));
    {
        // Starts from an ordinary dish row and replaces only the second half. The unchanged save
        // is still expected to go through with the price "240.00".
        Row r = dishRow("dish whose price does not read", "veg", false);
        // A decimal comma must not be taken for 12.50, for 1250 or for the leading 12; the sheet
        // has to refuse it and send nothing.
        r.change = [](QWidget *sheet) { sheet->findChild<QLineEdit *>(QStringLiteral("basePrice"))->setText("12,50"); };
        // Drops the emptied description that dishRow put here, which does not belong to this
        // change.
        r.changed = Json();
        r.refusal = "Please enter a valid price";
        out.push_back(r);
    }

    // The one row without a change, so the test stops after the unchanged save. It asks that the
    // status "busy" survives although the form has no such choice.
    out.push_back(
        {.form = "rider with a status the form does not list",
         .serve =
             [](FixtureBackend &b) {
                 // The inner Json and Json::array fix the shape. A bare brace list becomes a JSON
                 // object only when each of its elements is a pair that starts with text, and an
                 // array otherwise, so a list holding one record is spelled out as an array.
                 b.on("GET", "/api/v1/delivery-executives", FixtureReply::json(Json{
                     {"success", true},
                     {"data", Json::array({Json{{"id", 4}, {"name", kOddName}, {"phone", "7700900123"},
                                                {"phone_code", "44"}, {"status", "busy"}}})}}));
                 // The choices carry a plus sign while the record holds "44" without one. The form
                 // has to match the two and still send "44", the way the record had it.
                 b.on("GET", "/api/v1/delivery-executives/phone-codes",
                      FixtureReply::json(R"({"success": true, "data": ["+91", "+44"]})"));
                 b.on("PUT", "/api/v1/delivery-executives/4", FixtureReply::json(R"({"success": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 // No fetch is called here, so the row relies on the list being loaded through the
                 // view itself. The wait below ends once the rider has reached the store.
                 auto *view = t.keep(new RestaurantDeliveryView(t.controller->people(), t.controller->session()));
                 spinUntil([&] { return t.controller->people().deliveryExecutives.value().size() == 1; });
                 settle();
                 // findChild gives null when there is no such button and the result is used
                 // unchecked, so the click has to come after the list is in and settled. With a
                 // single rider served, the first button found is the right one.
                 view->findChild<QPushButton *>(QStringLiteral("updateButton"))->click();
                 settle();
                 return t.openDialog(QStringLiteral("editExecutiveDialog"));
             },
         .method = "PUT",
         .path = QStringLiteral("/api/v1/delivery-executives/4"),
         .held = {{"name", kOddName}, {"phone", "7700900123"}, {"phone_code", "44"}, {"status", "busy"}}});

    // The area must go back as the number 4, not as text and not as another area. The change types
    // the word "six" as the capacity, which must be refused rather than read as 0.
    out.push_back(
        {.form = "table with a numeric area id",
         .serve =
             [](FixtureBackend &b) {
                 // Table 14 is inactive and sits in area 4, while the other table is active in
                 // area 7. A form that sent defaults, or that took its values from the wrong
                 // table, would not match held.
                 b.on("GET", "/api/v1/tables", FixtureReply::json(R"({"status": true, "tables": [
                     {"id": 14, "table_code": "T1", "area_id": 4, "area_name": "Rooftop", "seating_capacity": 6,
                      "available_status": "available", "status": "inactive"},
                     {"id": 2, "table_code": "T2", "area_id": 7, "area_name": "Main Dining", "seating_capacity": 4,
                      "available_status": "available", "status": "active"}]})"));
                 // Area 4 comes second, so a picker that failed to find the table's area and
                 // stayed on its first entry would send 7.
                 b.on("GET", "/api/v1/areas", FixtureReply::json(
                     R"({"status": true, "areas": [{"id": 7, "area_name": "Main Dining"}, {"id": 4, "area_name": "Rooftop"}]})"));
                 b.on("PUT", "/api/v1/tables/14", FixtureReply::json(R"({"status": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 // The dialog is opened without a screen, so the opener fills the store with the
                 // areas and tables itself before it looks for the record.
                 await(t.controller->floor().fetchAreasApi());
                 await(t.controller->floor().fetchTablesApi());
                 std::optional<RestaurantTable> table;
                 // The store holds ids as text even though the backend served the number 14, so
                 // the search compares with a text. It goes by id and not by position, since two
                 // tables are served.
                 for (const auto &candidate : t.controller->floor().tables.value())
                     if (candidate.id == u"14")
                         table = candidate;
                 EXPECT_TRUE(table);
                 if (!table)
                     return nullptr;
                 TableFormDialog::show(t.context(), t.context(), &t.controller->floor(), *table, {});
                 settle();
                 return t.openDialog(QStringLiteral("EditTableDialog"));
             },
         .method = "PUT",
         .path = QStringLiteral("/api/v1/tables/14"),
         .held = {{"table_code", "T1"}, {"area_id", 4}, {"seating_capacity", 6}, {"status", "inactive"}},
         .change = [](QWidget *form) { form->findChild<QLineEdit *>(QStringLiteral("capacityField"))->setText("six"); },
         .refusal = "Please enter the seating capacity as a whole number"});

    // The record calls the rate tax_percent and the save body calls it percent; held follows the
    // body. 2.75 is served as a number and must return as a fraction, so the text "2.75" would
    // fail.
    out.push_back(
        {.form = "tax",
         .serve =
             [](FixtureBackend &b) {
                 b.on("GET", "/api/v1/restaurant-settings", FixtureReply::json(R"({"status": true, "restaurant": {"name": "Spice Route"}})"));
                 b.on("GET", "/api/v1/taxes", FixtureReply::json(
                     R"({"status": true, "taxes": [{"id": 7, "tax_name": "CGST \"central\" कर", "tax_percent": 2.75}]})"));
                 b.on("PUT", "/api/v1/taxes/7", FixtureReply::json(R"({"status": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 auto *screen = t.keep(new RestaurantSettingsView(t.controller->outlet(), t.controller->menu(), t.controller->session()));
                 // The dish rows serve two taxes and this row serves one, so a list of two still
                 // held from them does not end this wait early.
                 spinUntil([&] { return t.controller->outlet().taxRecords.value().size() == 1; });
                 settle();
                 // The tax list is on tab 1, so the tab has to be chosen before the edit button is
                 // clicked. Index 0 is the single tax served.
                 screen->setSelectedTab(1);
                 settle();
                 t.click(screen, "editTax", 0);
                 return t.openDialog(QStringLiteral("taxDialog"));
             },
         .method = "PUT",
         .path = QStringLiteral("/api/v1/taxes/7"),
         .held = {{"tax_name", "CGST \"central\" कर"}, {"percent", 2.75}},
         .change = [](QWidget *dialog) { dialog->findChild<QLineEdit *>(QStringLiteral("taxPercent"))->setText("abc"); },
         .refusal = "Please enter the tax percentage as a number"});

    out.push_back(
        {.form = "outlet settings",
         .serve =
             [](FixtureBackend &b) {
                 // The address begins with an equals sign and the name holds quotes and
                 // Devanagari. They must come back untouched, without an added apostrophe or
                 // escape.
                 b.on("GET", "/api/v1/restaurant-settings", FixtureReply::json(Json{
                     {"status", true},
                     {"restaurant", {{"name", kOddName}, {"email", "hello@spice.example"}, {"phone_number", "7700900123"},
                                     {"address", kFormula}, {"upi_id", "spice@okaxis"}, {"theme_hex", "#3A5463"}}}}));
                 b.on("GET", "/api/v1/taxes", FixtureReply::json(R"({"status": true, "taxes": []})"));
                 b.on("POST", "/api/v1/restaurant-settings", FixtureReply::json(R"({"status": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 auto *screen = t.keep(new RestaurantSettingsView(t.controller->outlet(), t.controller->menu(), t.controller->session()));
                 // Waits for this row's own email, not just for any settings. The tax row serves
                 // settings with a name alone, and those would satisfy a simple check that
                 // settings are present.
                 spinUntil([&] {
                     const auto held = t.controller->outlet().restaurantSettings.value();
                     return held && held->email == u"hello@spice.example" && !t.controller->outlet().isSettingsLoading.value();
                 });
                 settle();
                 // The form here is the whole screen and not a dialog, which is why saveButtonOf
                 // has a separate first lookup for it.
                 return screen;
             },
         .method = "POST",
         .path = QStringLiteral("/api/v1/restaurant-settings"),
         .held = {{"name", kOddName}, {"email", "hello@spice.example"}, {"phone_number", "7700900123"},
                  {"address", kFormula}, {"upi_id", "spice@okaxis"}, {"theme_hex", "#3A5463"}},
         .change = [](QWidget *screen) { screen->findChild<QLineEdit *>(QStringLiteral("supportEmail"))->clear(); },
         .changed = {{"email", ""}}});

    out.push_back(
        {.form = "customer with a foreign dialling code",
         .serve =
             [](FixtureBackend &b) {
                 // The order count and the amount spent are served but do not appear in held. They
                 // are not the form's fields, and carries passes over whatever held does not name.
                 b.on("GET", "/api/v1/customers", FixtureReply::json(Json{
                     {"status", true},
                     {"customers", Json::array({Json{{"id", 23}, {"name", kOddName}, {"phone", "7700900123"},
                                                     {"phone_code", "44"}, {"email", "m@x.example"},
                                                     {"delivery_address", std::string(kFormula) + "\nFlat 2"},
                                                     {"total_orders", 6}, {"total_spent", 4399.5}}})}}));
                 b.on("GET", "/api/v1/pos/customers", FixtureReply::json(R"({"status": true, "customers": []})"));
                 b.on("PUT", "/api/v1/customers/23", FixtureReply::json(R"({"status": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 auto *view = t.keep(new RestaurantCustomersView(t.controller->people(), t.controller->session()));
                 spinUntil([&] { return t.controller->people().customers.value().size() == 1; });
                 settle();
                 // first() needs a list that is not empty, so the customer must have arrived and
                 // the row been drawn. The chip is then searched inside that row rather than in
                 // the whole view.
                 view->findChildren<ui::HoverRow *>(QStringLiteral("customerRow"))
                     .first()
                     ->findChild<QPushButton *>(QStringLiteral("updateChip"))
                     ->click();
                 settle();
                 return t.openDialog(QStringLiteral("editCustomerDialog"));
             },
         .method = "PUT",
         .path = QStringLiteral("/api/v1/customers/23"),
         .held = {{"name", kOddName}, {"phone", "7700900123"}, {"phone_code", "44"}, {"email", "m@x.example"},
                  {"delivery_address", std::string(kFormula) + "\nFlat 2"}},
         .change = [](QWidget *dialog) { dialog->findChild<QLineEdit *>(QStringLiteral("emailField"))->clear(); },
         .changed = {{"email", ""}}});

    // Only the name is expected in the body; the record's sort_order is not compared. Emptying the
    // name is refused here, unlike the emptied description or email of other rows, which is sent
    // as an empty text.
    out.push_back(
        {.form = "item category",
         .serve =
             [](FixtureBackend &b) {
                 b.on("GET", "/api/v1/item-categories", FixtureReply::json(Json{
                     {"status", true},
                     {"item_categories", Json::array({Json{{"id", 3}, {"category_name", kOddName}, {"sort_order", 2}}})}}));
                 b.on("PUT", "/api/v1/item-categories/3", FixtureReply::json(R"({"status": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 auto *view = t.keep(new RestaurantCategoriesView(t.controller->menu(), t.controller->session()));
                 spinUntil([&] { return t.controller->menu().itemCategories.value().size() == 1; });
                 // Calls the view's own method with the stored record instead of clicking through
                 // the list. first() depends on the wait above having seen one category.
                 view->_showEditCategoryDialog(t.controller->menu().itemCategories.value().first());
                 spinUntil([&] { return t.openDialog(QStringLiteral("categoryNameDialog")) != nullptr; });
                 return t.openDialog(QStringLiteral("categoryNameDialog"));
             },
         .method = "PUT",
         .path = QStringLiteral("/api/v1/item-categories/3"),
         .held = {{"category_name", kOddName}},
         .change = [](QWidget *dialog) { dialog->findChild<QLineEdit *>(QStringLiteral("categoryNameField"))->clear(); },
         .refusal = "Please enter category name"});

    out.push_back(
        {.form = "voucher with a status and a method the form does not list",
         .serve =
             [](FixtureBackend &b) {
                 // The category is served twice, as an object and as an id, and the body must
                 // carry the id 5. The date texts must return in the same form, for example
                 // "2026-12-14", and the amount 149.5 as a number.
                 b.on("GET", "/api/v1/expenses", FixtureReply::json(Json{
                     {"success", true},
                     {"data", Json::array({Json{{"id", 7}, {"expense_title", kOddName},
                                                {"category", {{"id", 5}, {"name", "Dairy"}}},
                                                {"expense_category_id", 5}, {"amount", 149.5},
                                                {"expense_date", "2026-12-14"}, {"payment_status", "overdue"},
                                                {"payment_method", "paytm_wallet"}, {"payment_due_date", "2026-12-20"},
                                                {"paid_to", kFormula},
                                                {"description", "Two lines,\n\"quoted\""}}})}}));
                 // Just cash and card are offered, so "paytm_wallet" matches neither. The dialog
                 // has to keep the voucher's own method instead of moving to the first choice.
                 b.on("GET", "/api/v1/expenses/payment-methods", FixtureReply::json(
                     R"({"success": true, "data": [{"id": "cash", "name": "Cash"}, {"id": "card", "name": "Card"}]})"));
                 b.on("GET", "/api/v1/expense-categories", FixtureReply::json(
                     R"({"success": true, "data": [{"id": 5, "name": "Dairy", "is_active": 1}]})"));
                 b.on("PUT", "/api/v1/expenses/7", FixtureReply::json(R"({"success": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 auto *view = t.keep(new RestaurantExpensesView(t.controller->money(), t.controller->session()));
                 // Waits for all three lists, because the dialog draws on the voucher, its
                 // category and the payment methods. Opened sooner, it could be filled without the
                 // choices it needs.
                 spinUntil([&] {
                     return t.controller->money().expenses.value().size() == 1
                         && t.controller->money().expenseCategories.value().size() == 1
                         && !t.controller->money().expensePaymentMethods.value().isEmpty();
                 });
                 view->_showEditExpenseModal(t.controller->money().expenses.value().first());
                 spinUntil([&] { return t.openDialog(QStringLiteral("editExpenseDialog")) != nullptr; });
                 return t.openDialog(QStringLiteral("editExpenseDialog"));
             },
         .method = "PUT",
         .path = QStringLiteral("/api/v1/expenses/7"),
         .held = {{"expense_title", kOddName}, {"expense_category_id", 5}, {"amount", 149.5},
                  {"expense_date", "2026-12-14"}, {"payment_status", "overdue"}, {"payment_method", "paytm_wallet"},
                  {"payment_due_date", "2026-12-20"}, {"paid_to", kFormula}, {"description", "Two lines,\n\"quoted\""}},
         .change = [](QWidget *dialog) { dialog->findChild<QLineEdit *>(QStringLiteral("vendorField"))->clear(); },
         .changed = {{"paid_to", ""}}});

    out.push_back(
        {.form = "expense category",
         .serve =
             [](FixtureBackend &b) {
                 // The description spans two lines, and the line break must survive the text box
                 // as a single "\n". is_active is served but not compared, since held leaves it
                 // out.
                 b.on("GET", "/api/v1/expense-categories", FixtureReply::json(Json{
                     {"success", true},
                     {"data", Json::array({Json{{"id", 5}, {"name", kOddName}, {"is_active", 1},
                                                {"description", std::string(kFormula) + "\nSecond line"}}})}}));
                 b.on("PUT", "/api/v1/expense-categories/5", FixtureReply::json(R"({"success": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 auto *view = t.keep(new RestaurantExpenseCategoriesView(t.controller->money(), t.controller->session()));
                 spinUntil([&] { return t.controller->money().expenseCategories.value().size() == 1; });
                 view->_showEditModal(t.controller->money().expenseCategories.value().first());
                 spinUntil([&] { return t.openDialog(QStringLiteral("editCategorySheet")) != nullptr; });
                 return t.openDialog(QStringLiteral("editCategorySheet"));
             },
         .method = "PUT",
         .path = QStringLiteral("/api/v1/expense-categories/5"),
         .held = {{"name", kOddName}, {"description", std::string(kFormula) + "\nSecond line"}},
         .change = [](QWidget *sheet) { sheet->findChild<QPlainTextEdit *>(QStringLiteral("descriptionField"))->clear(); },
         .changed = {{"description", ""}}});

    out.push_back(
        {.form = "staff member with a role of its own name and a foreign dialling code",
         .serve =
             [](FixtureBackend &b) {
                 b.on("GET", "/api/v1/staff", FixtureReply::json(Json{
                     {"data", Json::array({Json{{"id", 4}, {"name", kOddName}, {"email", "m@x.example"},
                                                {"role", "night_shift"}, {"role_name", "night_shift"},
                                                {"phone_number", "7700900123"}, {"phone_code", "44"}}})}}));
                 // The only role offered is cashier, while the member holds night_shift. The form
                 // must send night_shift back and not put the member into the listed role.
                 b.on("GET", "/api/v1/roles", FixtureReply::json(
                     R"({"status": true, "data": [{"id": 3, "name": "cashier", "display_name": "Cashier"}]})"));
                 b.on("PUT", "/api/v1/staff/4", FixtureReply::json(R"({"status": true})"));
                 // The role has an address of its own as well, which is answered in case it is
                 // used. The comparison still looks at the row's own path, so the role must be in
                 // that body too.
                 b.on("PUT", "/api/v1/staff/4/role", FixtureReply::json(R"({"status": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 auto *view = t.keep(new RestaurantStaffView(t.controller->people(), t.controller->session(), t.controller->navigation()));
                 spinUntil([&] { return t.controller->people().staff.value().size() == 1; });
                 // This method hands back the dialog it opens, so no lookup by name is needed.
                 return view->_showEditStaffModal(t.controller->people().staff.value().first());
             },
         .method = "PUT",
         .path = QStringLiteral("/api/v1/staff/4"),
         .held = {{"name", kOddName}, {"email", "m@x.example"}, {"role", "night_shift"},
                  {"phone_number", "7700900123"}, {"phone_code", "44"}},
         .change = [](QWidget *dialog) { dialog->findChild<QLineEdit *>(QStringLiteral("emailField"))->clear(); },
         .refusal = "Please enter email address"});

    // This form creates a role instead of editing one, so there is no record to send back. The
    // opener fills in the name and the role to copy from, and held states what those two choices
    // must lead to.
    out.push_back(
        {.form = "role copied from one holding a permission the matrix does not list",
         .serve =
             [](FixtureBackend &b) {
                 b.on("GET", "/api/v1/roles", FixtureReply::json(
                     R"({"status": true, "data": [{"id": 3, "name": "cashier", "display_name": "Cashier"}]})"));
                 // The source role holds permissions 2 and 99, but only 1 and 2 are described. A
                 // matrix that collected just its ticked boxes would send [2]; the expected body
                 // is [2, 99], in that order.
                 b.on("GET", "/api/v1/roles/3/permissions", FixtureReply::json(R"({"status": true,
                     "assigned_permission_ids": [2, 99],
                     "permissions": [{"id": 1, "name": "Create Menu", "module": "MENU"}, {"id": 2, "name": "Show Menu", "module": "MENU"}]})"));
                 b.on("POST", "/api/v1/roles", FixtureReply::json(R"({"status": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 // The roles must be in the session store before the dialog is built, so that
                 // cashier is there to copy from.
                 await(t.controller->session().fetchRolesAndPermissions());
                 (new ManageRoleDialog(t.context(), t.controller->session(), {}))->openAndWait();
                 // Despite its name, openAndWait gives control back while the dialog is still
                 // open; the lines from here on find the dialog and fill it in.
                 spinUntil([&] { return t.openDialog(QStringLiteral("manageRoleDialog")) != nullptr; });
                 QWidget *dialog = t.openDialog(QStringLiteral("manageRoleDialog"));
                 dialog->findChild<QLineEdit *>(QStringLiteral("roleNameField"))->setText(QString::fromUtf8(kOddName));
                 // One role is served and the body is expected to say copy_from 3, so entry 1 is
                 // cashier and entry 0 is not a role to copy from.
                 dialog->findChild<QComboBox *>(QStringLiteral("copyFromPicker"))->setCurrentIndex(1);
                 return dialog;
             },
         .method = "POST",
         .path = QStringLiteral("/api/v1/roles"),
         .held = {{"name", kOddName}, {"copy_from", 3}, {"permission_ids", Json::array({2, 99})}},
         .change = [](QWidget *dialog) { dialog->findChild<QLineEdit *>(QStringLiteral("roleNameField"))->clear(); },
         .refusal = "Please enter role name"});

    out.push_back(
        {.form = "area",
         .serve =
             [](FixtureBackend &b) {
                 // The area is inactive and has a description, yet held names area_name alone.
                 // What the dialog does with the other two is not checked by this row.
                 b.on("GET", "/api/v1/areas", FixtureReply::json(Json{
                     {"status", true},
                     {"areas", Json::array({Json{{"id", 4}, {"area_name", kOddName}, {"status", "inactive"},
                                                 {"description", "Roof"}}})}}));
                 b.on("PUT", "/api/v1/areas/4", FixtureReply::json(R"({"status": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 await(t.controller->floor().fetchAreasApi());
                 const auto areas = t.controller->floor().areas.value();
                 EXPECT_EQ(areas.size(), 1);
                 // Leaves before first() would be called on an empty list; the null form then
                 // stops the test.
                 if (areas.isEmpty())
                     return nullptr;
                 AreaNameDialog::show(t.context(), &t.controller->floor(), areas.first());
                 spinUntil([&] { return t.openDialog(QStringLiteral("EditAreaDialog")) != nullptr; });
                 return t.openDialog(QStringLiteral("EditAreaDialog"));
             },
         .method = "PUT",
         .path = QStringLiteral("/api/v1/areas/4"),
         .held = {{"area_name", kOddName}},
         .change = [](QWidget *dialog) { dialog->findChild<QLineEdit *>(QStringLiteral("areaNameField"))->clear(); },
         .refusal = "Please enter area name"});

    out.push_back(
        {.form = "profile with a foreign dialling code",
         .serve =
             [](FixtureBackend &b) {
                 b.on("GET", "/api/v1/profile", FixtureReply::json(Json{
                     {"status", true},
                     {"user", {{"id", 3}, {"name", kOddName}, {"email", "m@x.example"},
                               {"phone_number", "7700900123"}, {"phone_code", "44"}}}}));
                 b.on("POST", "/api/v1/profile", FixtureReply::json(R"({"status": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 auto *view = t.keep(new RestaurantProfileView(t.controller->session()));
                 // The number in the field shows that the profile has been filled in, and the
                 // loading flag that no reply is still due which could write over what the test
                 // types next.
                 spinUntil([&] {
                     return view->phoneField()->text() == u"7700900123" && !t.controller->session().isProfileLoading.value();
                 });
                 // The view itself is the form. That makes the cast back to RestaurantProfileView
                 // in this row's change valid.
                 return view;
             },
         .method = "POST",
         .path = QStringLiteral("/api/v1/profile"),
         .held = {{"name", kOddName}, {"email", "m@x.example"}, {"phone_number", "7700900123"}, {"phone_code", "44"}},
         .change = [](QWidget *view) { static_cast<RestaurantProfileView *>(view)->phoneField()->clear(); },
         .changed = {{"phone_number", ""}}});

    out.push_back(
        {.form = "branch with numbers as numbers",
         .serve =
             [](FixtureBackend &b) {
                 // lat is a fraction and lng a whole number, so the pair checks both kinds. A form
                 // that ran both through a double would send 77.0 for 77, which carries rejects,
                 // and is_active has to return as 1 and not as true.
                 b.on("GET", "/api/v1/branches", FixtureReply::json(Json{
                     {"status", true},
                     {"branches", Json::array({Json{{"id", 6}, {"name", kOddName},
                                                    {"address", std::string(kFormula) + "\nSecond line"},
                                                    {"lat", 12.9756}, {"lng", 77}, {"is_active", 1},
                                                    {"is_current_active", false}}})}}));
                 b.on("PUT", "/api/v1/branches/6", FixtureReply::json(R"({"status": true})"));
             },
         .open =
             [](FormRoundTripTest &t) -> QWidget * {
                 auto *view = t.keep(new RestaurantBranchManagementView(t.controller->session(), t.controller->pos(), t.controller->navigation()));
                 spinUntil([&] { return t.controller->session().branches.value().size() == 1; });
                 view->_showAddEditBranchModal(t.controller->session().branches.value().first());
                 spinUntil([&] { return t.openDialog(QStringLiteral("branchSheet")) != nullptr; });
                 return t.openDialog(QStringLiteral("branchSheet"));
             },
         .method = "PUT",
         .path = QStringLiteral("/api/v1/branches/6"),
         .held = {{"name", kOddName}, {"address", std::string(kFormula) + "\nSecond line"}, {"lat", 12.9756},
                  {"lng", 77}, {"is_active", 1}},
         .change = [](QWidget *sheet) { sheet->findChild<QLineEdit *>(QStringLiteral("branchLat"))->setText("north"); },
         .refusal = "Please enter the latitude as a number"});
    return out;
}

// The save button of a form: the settings screen's own, else the form's.
QPushButton *saveButtonOf(QWidget *form)
{
    if (auto *settings = form->findChild<QPushButton *>(QStringLiteral("saveRestaurantSettingsButton")))
        return settings;
    // The names are tried in this order and the first one found inside the form wins, wherever its
    // button sits. A new form whose save button has another name needs an entry here, or the test
    // stops at its check for null.
    for (const char *name : {"saveButton", "taxConfirm", "createRoleButton", "saveInformationButton", "sheetSave"})
        if (auto *button = form->findChild<QPushButton *>(QString::fromLatin1(name)))
            return button;
    return nullptr;
}

// Every field of held as the body carries it, with its JSON type.
::testing::AssertionResult carries(const Json &body, const Json &held)
{
    // Walks the expected fields and not the body, so extra keys in the body pass. A nested value
    // such as the variations is compared in full, and there an extra key does fail.
    for (const auto &[key, value] : held.items()) {
        // Has to come before the lookups below, because reading a missing key from a const JSON
        // object with the square brackets is undefined. It also keeps an emptied field apart from
        // one left out: "" passes where "" is held, an absent key does not.
        if (!body.contains(key))
            return ::testing::AssertionFailure() << "no \"" << key << "\" in " << body.dump();
        // Equal as JSON and of one kind: a number is no text, a whole number no fraction.
        const auto kind = [](const Json &v) {
            // Fractions are tested first, since is_number is true for them as well. Signed and
            // unsigned whole numbers share 'i' because the parser stores 4 as unsigned while the
            // literal 4 in held is signed. Other types fall back to their small enum value, which
            // cannot collide with the letters.
            return v.is_number_float() ? 'f' : v.is_number() ? 'i' : v.is_string() ? 's' : char(v.type());
        };
        // Both tests are needed. The text "4" already differs from the number 4, but 77.0 equals
        // 77 in a JSON comparison, and only the kinds, 'f' against 'i', tell them apart.
        if (body[key] != value || kind(body[key]) != kind(value))
            return ::testing::AssertionFailure() << "\"" << key << "\": sent " << body[key].dump() << ", held "
                                                 << value.dump();
    }
    return ::testing::AssertionSuccess();
}

// Takes each row through two rounds, a plain save and then a save after one change, counting the
// requests to the row's address as it goes. The rows share one fixture, and a failed ASSERT ends
// the whole test, so the rows after it do not run; a failed EXPECT lets the loop go on.
TEST_F(FormRoundTripTest, AnUnchangedSaveSendsBackWhatTheBackendHoldsAndAChangeIsSentOrRefusedAsTyped)
{
    for (const Row &row : rows()) {
        // Puts the row's name into any failure message below, which otherwise would not say which
        // form was open.
        SCOPED_TRACE(row.form);
        // Clears what the previous row left, so that the counts of 1 and 2 below hold per row. The
        // dish rows all save to the same path and would add up without it.
        backend.reset();
        // The replies must be in place before the form opens, because opening it already loads
        // from the backend.
        row.serve(backend);
        // Unchanged: the body holds the record's own values.
        QWidget *form = row.open(*this);
        ASSERT_TRUE(form);
        QPushButton *save = saveButtonOf(form);
        ASSERT_TRUE(save);
        save->click();
        // The request goes out some time after the click. This has to be an ASSERT, since the next
        // line follows the result of last(), which needs a request to exist.
        ASSERT_TRUE(spinUntil([&] { return backend.count(row.method, row.path) == 1; }));
        EXPECT_TRUE(carries(backend.last(row.method, row.path)->json(), row.held));
        // Lets the save and any reload after it finish before the form is closed, so no late reply
        // falls into the next round.
        spinUntil([&] { return networkIdle(); });
        settle();
        closeAll();

        if (!row.change)
            continue;
        // One field changed: sent as changed, or refused naming the field.
        form = row.open(*this);
        // The row's replies have not been scripted again, so the form opens on the same record as
        // before and change starts from the original values.
        ASSERT_TRUE(form);
        row.change(form);
        // Forgets the messages of the first save, so that a text found below can only come from
        // this second click.
        notice::clearHistory();
        // The button is looked up again because this is a newly opened form; the pointer from the
        // first round belonged to the one that was closed.
        saveButtonOf(form)->click();
        if (row.refusal) {
            // There is no request to wait for when the form refuses, so the test gives the event
            // loop time to deliver one that should not come. The count must then still be 1, from
            // the unchanged save.
            settle();
            EXPECT_EQ(backend.count(row.method, row.path), 1) << "nothing more is sent";
            const QString refusal = QString::fromUtf8(row.refusal);
            // The message may appear either as a toast or as a label in the form; one of them is
            // enough. Hidden labels do not count, because the user would not see them.
            bool named = lastToastText() == refusal;
            for (auto *label : form->findChildren<QLabel *>())
                named = named || (label->isVisible() && label->text() == refusal);
            EXPECT_TRUE(named) << "the form names the field";
        } else {
            ASSERT_TRUE(spinUntil([&] { return backend.count(row.method, row.path) == 2; }));
            Json expected = row.held;
            for (const auto &[key, value] : row.changed.items())
                expected[key] = value;
            EXPECT_TRUE(carries(backend.last(row.method, row.path)->json(), expected));
        }
        spinUntil([&] { return networkIdle(); });
        settle();
        closeAll();
    }
}

} // namespace
} // namespace dinevo::test
