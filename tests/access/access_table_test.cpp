// Every button that writes or exports asks the access table, proved once over
// the demo backend's five sample roles: a role that holds the permission gets
// the request out (or the dialog that takes it, or the file), a role without
// it gets "Access Denied" naming a permission of the role catalogue, and
// nothing is sent or written.

#include "customers/customers_fixture.h"
#include "shell/permission_guard.h"
#include "views/views_fixture.h"

#include "restaurant/controllers/access_rules.h"
#include "restaurant/views/widgets/access_roads.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/views/billing/live_billing_bridge.h"
#include "restaurant/views/customers/restaurant_customers_view.h"
#include "restaurant/views/expenses/restaurant_expenses_view.h"
#include "restaurant/views/settings/restaurant_branch_management_view.h"
#include "restaurant/views/menu/restaurant_categories_view.h"
#include "restaurant/views/menu/restaurant_menu_view.h"
#include "restaurant/views/reservations/restaurant_reservations_view.h"
#include "restaurant/views/staff/restaurant_staff_view.h"
#include "restaurant/views/tables/restaurant_tables_view.h"
#include "restaurant/views/billing/order_bill_sheet.h"
#include "restaurant/views/billing/payment_dialog.h"
#include "restaurant/views/orders/restaurant_kot_view.h"
#include "restaurant/views/orders/restaurant_orders_view.h"
#include "restaurant/views/payments/restaurant_payments_view.h"
#include "restaurant/views/staff/restaurant_role_permissions_view.h"
#include "restaurant/views/pos/pos_cart_sidebar.h"
#include "restaurant/views/pos/pos_draft_orders_side_sheet.h"
#include "restaurant/views/pos/pos_ongoing_orders_side_sheet.h"
#include "restaurant/views/pos/pos_support.h"
#include "restaurant/views/qrcodes/restaurant_qr_codes_view.h"
#include "restaurant/views/tables/table_actions_sheet.h"
#include "restaurant/views/tables/table_order_details_dialog.h"

#include <QAbstractButton>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace dinevo::test {
namespace {

// The demo backend's sample users: their roles and the permissions
// GET /user/permissions gives each of them.
struct DemoRole {
    // Appears only in the trace text of a failure.
    const char *user;
    // The first entry decides whether the main test treats the user as an administrator.
    QStringList roles;
    QStringList permissions;
};

// The raw names of the built-in catalogue, in catalogue order. It serves both as the full set of
// rights and as the list that a refusal's permission must belong to.
QStringList everyPermission()
{
    QStringList all;
    for (const auto &permission : SessionStore::defaultPermissions())
        all << permission.rawName;
    return all;
}

// The order matters: two tests below take index 3 as the waiter. The list is built once and handed
// out by reference.
const QList<DemoRole> &demoRoles()
{
    static const QList<DemoRole> roles = {
        {"admin", {"Admin"}, everyPermission()},
        {"manager", {"Branch Head"}, everyPermission()},
        {"cashier",
         {"Cashier"},
         {"Show Menu", "Show Menu Item", "Show Table", "Show Reservation", "Create Order", "Show Order", "Update Order",
          "Settle Payment", "Print KOT / Bill", "Create Customer", "Show Customer", "Update Customer", "Show Reports"}},
        {"waiter",
         {"Waiter"},
         {"Show Menu", "Show Menu Item", "Show Table", "Show Waiter Request", "Update Waiter Request", "Show Reservation",
          "Create Order", "Show Order", "Update Order", "Print KOT / Bill", "Show Customer"}},
        {"chef", {"Chef"}, {"Show Menu", "Show Menu Item", "Show Order", "Update Order", "Print KOT / Bill"}},
    };
    return roles;
}

// Holds one simulated terminal with a visible host widget, scripted backend replies and recorders
// for refusals and payments. The row functions below are not members, so the controller and the
// helpers are made public for them. A row arranges data, shows a screen or sheet and presses a
// button; the test then reads the recorders, the request log, the open dialogs and the toasts.
class AccessTableTest : public ViewsFixture {
public:
    using ViewsFixture::controller;
    void SetUp() override
    {
        ViewsFixture::SetUp();
        // signInAs() runs SetUp() again on the same object, so whatever the previous role recorded
        // has to be emptied here.
        denied.clear();
        paymentsOpened = 0;
        // The rows that need an order type set it themselves.
        controller->pos().showOrderTypeModal = false;
        // Takes the place of the refusal dialog, so a refused press leaves a permission name in
        // the list and nothing on the screen to close.
        setPermissionDeniedPresenter([this](QWidget *, const QString &permission) { denied << permission; });
        // Payment can start by two routes, this hook and the billing bridge's opener. Both raise
        // the same counter, so a row need not know which one its button takes.
        pos::PosBilling::paymentHook() = [this](QWidget *, const pos::PaymentRequest &) { ++paymentsOpened; };
        LiveBillingBridge::setPaymentOpener([this](QWidget *, const PaymentDialogRequest &) { ++paymentsOpened; });
        // What the presses send and the loads the screens start.
        backend.on("POST", "/api/v1/pos/orders",
                   FixtureReply::json(R"({"status": true, "order": {"id": 70, "order_number": "70"}})"));
        // The id is that of the draft in the row for the bin.
        backend.on("DELETE", "/api/v1/orders/61", FixtureReply::json(R"({"status": true})"));
        // The id is that of runningTable(), which both rows about QR codes use.
        backend.on("POST", "/api/v1/qrcodes/regenerate/11", FixtureReply::json(R"({"status": true, "message": "Done"})"));
        // Matches the active order id and the total of runningTable(), so the bill and the table
        // tell the same story.
        backend.on("GET", "/api/v1/orders/57", FixtureReply::json(R"({"status": true, "order": {"id": 57, "total": 640}})"));
        // These loads get a refusal without data. Rows that need tables or orders put them into
        // the stores by hand.
        for (const char *path : {"/api/v1/orders", "/api/v1/pos/tables", "/api/v1/tables", "/api/v1/areas",
                                 "/api/v1/qrcodes", "/api/v1/dashboard", "/api/v1/pos/order-number", "/api/v1/pos/waiters"})
            backend.on("GET", path, FixtureReply::json(R"({"status": false})"));
        // One record in each list the edit and delete rows press on.
        backend.on("GET", "/api/v1/customers", FixtureReply::json(R"({"status": true, "customers": [
            {"id": 5, "name": "Asha Menon", "phone": "9845000001", "total_orders": 2, "total_spent": 540}]})"));
        backend.on("GET", "/api/v1/pos/customers", FixtureReply::json(R"({"status": true, "customers": []})"));
        backend.on("GET", "/api/v1/staff", FixtureReply::json(R"({"data": [{"id": 7, "name": "Ravi", "email": "ravi@example.com",
            "role_name": "Cashier", "phone_number": "9845000002", "phone_code": "91"}], "roles": []})"));
        // The booking sits on table 11, the id of runningTable(). The release row depends on that
        // match.
        backend.on("GET", "/api/v1/reservations", FixtureReply::json(R"({"status": true, "reservations": [
            {"id": 21, "customer_name": "Vik", "party_size": 4, "reservation_date_time": "2026-03-15T19:30:00",
             "status": "Confirmed", "table_code": "T1", "table_id": 11}]})"));
        backend.on("GET", "/api/v1/pos/items", FixtureReply::json(R"({"status": true, "items": [
            {"id": 11, "name": "Paneer Tikka", "price": "180", "type": "veg", "item_category_id": 3, "menu_id": 1, "is_available": 1}]})"));
        backend.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "menu_items": []})"));
        backend.on("GET", "/api/v1/pos/categories",
                   FixtureReply::json(R"({"status": true, "categories": [{"id": 3, "category_name": "Starters"}]})"));
        backend.on("GET", "/api/v1/item-categories",
                   FixtureReply::json(R"({"status": true, "item_categories": [{"id": 3, "category_name": "Starters"}]})"));
        backend.on("GET", "/api/v1/pos/menus",
                   FixtureReply::json(R"({"status": true, "menus": [{"id": 1, "menu_name": "Lunch", "sort_order": 1}]})"));
        // A pending ticket with one item, so the kitchen screen has a stage button to press.
        backend.on("GET", "/api/v1/kots", FixtureReply::json(R"({"status": true, "kots": [
            {"id": 41, "kot_number": "41", "order_number": "ORD-41", "status": "pending",
             "items": [{"id": 1, "item_name": "Masala Dosa", "quantity": 2}]}]})"));
        backend.on("PUT", "/api/v1/kots/41/status", FixtureReply::json(R"({"status": true})"));
        backend.on("PUT", "/api/v1/reservations/21", FixtureReply::json(R"({"status": true})"));
        backend.on("GET", "/api/v1/payments", FixtureReply::json(R"({"status": true, "success": true, "data": [
            {"id": 3, "order_number": "ORD-41", "amount": 120, "payment_method": "cash", "created_at": "2026-03-05T19:05:00"}]})"));
        // Not a default role. Its id 2 is repeated in the permission paths that follow.
        backend.on("GET", "/api/v1/roles", FixtureReply::json(R"({"status": true, "success": true, "data": [
            {"id": 2, "name": "waiter", "display_name": "Waiter", "is_default": false}]})"));
        // Role 2 holds permission 2 but not permission 1, so switching on "Show Menu" is a grant,
        // sent as a POST for permission 1.
        backend.on("GET", "/api/v1/roles/2/permissions", FixtureReply::json(R"({"status": true,
            "assigned_permission_ids": [2], "permissions": [{"id": 1, "name": "Show Menu"}, {"id": 2, "name": "Show Order"}]})"));
        backend.on("POST", "/api/v1/roles/2/permissions/1", FixtureReply::json(R"({"status": true})"));
        // Stands in for the Downloads folder during the test; the refusal checks look into it for
        // files.
        downloads = std::make_unique<DownloadsHome>();
        // Every screen, sheet and cart is parented to this widget or shown over it. It has to be
        // visible itself, because visible() looks for widgets a user could see.
        host = std::make_unique<QWidget>();
        host->resize(1280, 800);
        host->show();
        settle();
    }
    void TearDown() override
    {
        // The presenter and both payment callbacks capture this fixture and are stored outside it,
        // so they must be cleared before it goes away.
        setPermissionDeniedPresenter({});
        pos::PosBilling::paymentHook() = nullptr;
        LiveBillingBridge::setPaymentOpener({});
        ViewsFixture::TearDown();
        // Deleting the host also deletes the screens and carts still parented to it.
        host.reset();
        downloads.reset();
    }
    // A fresh terminal signed in with the role's rights; nothing recorded yet.
    void signInAs(const QStringList &roles, const QStringList &permissions)
    {
        // The framework has already called SetUp() once and will call TearDown() once at the end.
        // Tearing down first keeps the two balanced however many roles run.
        TearDown();
        SetUp();
        // Drops whatever set-up requested, so that the counts in the test belong to the press and
        // the loads of its screen.
        backend.clearRequests();
        // The session is filled in directly, with no login request. The rights are therefore
        // exactly the list passed in.
        controller->session().isLoggedIn = true;
        controller->session().userRoles = roles;
        controller->session().userPermissions = permissions;
    }

    static RestaurantMenuItem tea() { return RestaurantMenuItem("1", "Tea", "1", QString(), 20, FoodType::veg, QString()); }
    // The number follows from the id: "57" becomes "ORD-57". The date is fixed, so nothing depends
    // on the day the test runs.
    static RestaurantOrder order(const QString &id, OrderStatus status = OrderStatus::inKitchen)
    {
        RestaurantOrder o;
        o.id = id;
        o.orderNumber = QStringLiteral("ORD-") + id;
        o.status = status;
        o.total = 640;
        o.dateTime = QDateTime(QDate(2026, 3, 5), QTime(19, 5));
        return o;
    }
    // An occupied table whose ids tie into the scripted replies: table 11 for the QR code and the
    // booking, order 57 for the bill.
    static RestaurantTable runningTable()
    {
        RestaurantTable t;
        t.id = QStringLiteral("11");
        t.tableCode = QStringLiteral("T1");
        t.areaName = QStringLiteral("Main Hall");
        t.status = TableStatus::occupied;
        t.seatingCapacity = 4;
        t.activeOrderId = QStringLiteral("57");
        t.activeOrderTotal = 640;
        return t;
    }
    // Shows a screen in the host and lets its first loads settle.
    void showScreen(QWidget *screen)
    {
        // Ownership passes to the host. Reparenting hides a widget, so show() has to come after
        // it.
        screen->setParent(host.get());
        screen->setGeometry(0, 0, 1200, 800);
        screen->show();
        settle();
    }
    // Searches the host first and the open dialogs second, and returns the first match or null.
    // Hidden pages may hold widgets of the same name, which is why a match also has to be visible.
    template <class T = QAbstractButton> T *visible(const QString &name) const
    {
        for (auto *widget : host->findChildren<T *>(name))
            if (widget->isVisibleTo(host.get()))
                return widget;
        // Dialogs are searched on their own, since they need not be children of the host.
        for (auto *dialog : OverlayDialog::openDialogs())
            for (auto *widget : dialog->findChildren<T *>(name))
                if (widget->isVisible())
                    return widget;
        return nullptr;
    }
    // The button must be there already; use pressWhenShown() for one that appears after a load. A
    // missing button fails the test but returns only from this helper, so the row's remaining
    // steps still run.
    void press(const QString &name)
    {
        auto *button = visible(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // click() does nothing on a disabled button, so such a press shows up later as a missing
        // outcome. It ignores the pointer position, so an overlapping widget does not matter.
        button->click();
        settle();
    }
    // The host owns the sidebar, so callers may drop the pointer. The cart contents and the order
    // type come from the stores, and the rows set them before calling this.
    QWidget *cart()
    {
        auto *sidebar = new dinevo::detail::PosCartSidebar(controller->pos(), controller->floor(), controller->kitchen(),
                                                           controller->people(), controller->session(), false, host.get());
        sidebar->setGeometry(0, 0, 360, 780);
        sidebar->show();
        settle();
        return sidebar;
    }
    // Counts everything that is not a GET, so a refusal check catches a write to any path and not
    // just the one the row names.
    int writes() const
    {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.method != "GET" ? 1 : 0;
        return n;
    }

    // Presses the first visible button of that name once the screen shows one.
    void pressWhenShown(const QString &name)
    {
        // The wait covers rows of a list that arrives from the backend after the screen opens. On
        // a timeout the helper returns before pressing.
        ASSERT_TRUE(spinUntil([&] { return visible(name) != nullptr; }, 3000)) << name.toStdString();
        press(name);
    }
    // Goes by the toast an export raises. Only the start of the text is compared, so the location
    // after it may vary.
    bool exported() const
    {
        for (const auto &toast : notice::history())
            if (toast.text.startsWith(QStringLiteral("Downloaded to")))
                return true;
        return false;
    }

    std::unique_ptr<DownloadsHome> downloads;
    std::unique_ptr<QWidget> host;
    // One entry per refusal, in the order they happened.
    QStringList denied;
    int paymentsOpened = 0;
};

// What shows that a press went through.
struct Outcome {
    // A row fills in just one kind of outcome. The test looks at the payment flag, the dialog, the
    // export flag and finally the method and path, so a row that sets none of the first three must
    // give both method and path.
    const char *method = nullptr; // the write that goes out
    const char *path = nullptr;
    bool paymentOpens = false;    // the payment dialog (or its opener) takes over
    // The object name of the dialog, not its title.
    const char *dialog = nullptr; // the form that sends it opens
    bool exported = false;        // the CSV file is written
};

// One button of the access table, with what it should ask for and what should follow when it is
// granted. A new button is covered by adding a row; the test loops need no change.
struct Row {
    // A label for failure messages; the press function finds the real button by object name.
    const char *button;
    // A function and not a stored string, so the rule is looked up when the test runs and not when
    // the table is built.
    std::function<QString()> asks; // what the code asks for it
    const char *permission;
    // Runs for allowed and refused roles alike, so its steps must cope with a dialog that never
    // opens.
    std::function<void(AccessTableTest &)> press;
    Outcome allowed;
};

const QList<Row> &rows()
{
    static const QList<Row> table = {
        {"Bill on a cart", &AccessRoads::settlePaymentPermission, "Settle Payment",
         [](AccessTableTest &t) {
             auto &f = t;
             // A takeaway cart with a single item, so no table has to be chosen.
             f.controller->pos().setOrderType(OrderType::takeaway);
             f.controller->pos().addToCart(AccessTableTest::tea());
             f.cart();
             f.press(QStringLiteral("CartBillButton"));
         },
         {.paymentOpens = true}},
        {"Bill on a running table", &AccessRoads::settlePaymentPermission, "Settle Payment",
         [](AccessTableTest &t) {
             auto &f = t;
             // The cart stays empty here. The amount to settle belongs to the order already
             // running on the selected table.
             f.controller->pos().setOrderType(OrderType::dineIn);
             f.controller->pos().selectedTable = AccessTableTest::runningTable();
             f.cart();
             f.press(QStringLiteral("CartBillButton"));
         },
         {.paymentOpens = true}},
        {"Bill & Pay on an ongoing order", &AccessRoads::settlePaymentPermission, "Settle Payment",
         [](AccessTableTest &t) {
             auto &f = t;
             auto *sheet = new PosOngoingOrdersSideSheet(f.host.get(), f.controller->pos(), f.controller->kitchen(), f.controller->session());
             sheet->open();
             settle();
             // Calls the sheet's own method instead of pressing a button on a card, so the
             // permission check has to sit inside that method.
             sheet->billAndPay(AccessTableTest::order(QStringLiteral("57")));
             settle();
         },
         {.paymentOpens = true}},
        {"Mark Paid on the orders register", &AccessRoads::settlePaymentPermission, "Settle Payment",
         [](AccessTableTest &t) {
             auto &f = t;
             // The register shows what the kitchen store holds, so the order is put there before
             // the view is built.
             f.controller->kitchen().orders = QList<RestaurantOrder>{AccessTableTest::order(QStringLiteral("57"))};
             auto *view = new RestaurantOrdersView(f.controller->kitchen(), {f.controller->pos(), f.controller->kitchen(), f.controller->session()}, f.host.get());
             view->setGeometry(0, 0, 1200, 800);
             view->show();
             settle();
             f.press(QStringLiteral("OrderMarkPaidButton"));
         },
         {.paymentOpens = true}},
        {"Settle & Free on a table", &AccessRoads::settlePaymentPermission, "Settle Payment",
         [](AccessTableTest &t) {
             auto &f = t;
             // The running table supplies the active order that the settle button acts on.
             TableOrderDetailsDialog::show(f.host.get(), f.host.get(), f.controller->floor(), f.controller->pos(),
                                           f.controller->kitchen(), f.controller->session(), AccessTableTest::runningTable(), {});
             settle();
             f.press(QStringLiteral("settleFreeButton"));
         },
         {.paymentOpens = true}},
        {"Add Payment on a due's bill", &AccessRoads::settlePaymentPermission, "Settle Payment",
         [](AccessTableTest &t) {
             auto &f = t;
             // Opens the bill of order 57 by id, with the same total of 640 that the scripted
             // order carries.
             OrderBillSheet::show(f.host.get(), {f.controller->pos(), f.controller->kitchen(), f.controller->session()}, 640.0, {}, 57, {});
             settle();
             // The sheet reads the order from the backend first. The button is pressed only after
             // that load has ended or the wait has run out.
             if (auto *sheet = OrderBillSheet::current())
                 spinUntil([&] { return !sheet->isLoading(); }, 5000);
             settle();
             f.press(QStringLiteral("billAddPayment"));
         },
         {.paymentOpens = true}},
        {"KOT", &AccessRoads::createOrderPermission, "Create Order",
         [](AccessTableTest &t) {
             auto &f = t;
             // The same takeaway cart as in the first row, but sent to the kitchen: the press
             // itself is the write.
             f.controller->pos().setOrderType(OrderType::takeaway);
             f.controller->pos().addToCart(AccessTableTest::tea());
             f.cart();
             f.press(QStringLiteral("CartKotButton"));
         },
         {.method = "POST", .path = "/api/v1/pos/orders"}},
        {"the bin on a draft", [] { return AccessRules::actionPermission(AccessAction::deleteOrder); }, "Delete Order",
         [](AccessTableTest &t) {
             auto &f = t;
             // The draft's id 61 ends up in the path of the expected DELETE.
             f.controller->kitchen().draftOrders = QList<RestaurantOrder>{AccessTableTest::order(QStringLiteral("61"), OrderStatus::draft)};
             auto *sheet = new PosDraftOrdersSideSheet(f.host.get(), f.controller->pos(), f.controller->kitchen(), f.controller->session());
             sheet->open();
             settle();
             f.press(QStringLiteral("DraftDelete"));
         },
         {.method = "DELETE", .path = "/api/v1/orders/61"}},
        {"Regenerate on Table QR Codes", [] { return AccessRules::actionPermission(AccessAction::updateTable); }, "Update Table",
         [](AccessTableTest &t) {
             auto &f = t;
             // Table 11 gives the screen a card to press on and appears in the expected path.
             f.controller->floor().tables = QList<RestaurantTable>{AccessTableTest::runningTable()};
             auto *view = new RestaurantQRCodesView(f.controller->floor(), f.controller->session(), f.host.get());
             view->setGeometry(0, 0, 1200, 800);
             view->show();
             // The view loads codes on its own; pressing during that load could miss the card's
             // button.
             spinUntil([&] { return !view->isLoading(); }, 3000);
             settle();
             // A role without the permission gets no question, so the loop below finds no dialog
             // and the row ends without a request.
             f.press(QStringLiteral("qrRegenerate"));
             // Allowed: the question comes first, and its confirm sends.
             for (auto *dialog : OverlayDialog::openDialogs())
                 if (dialog->objectName() == u"regenerateQrDialog")
                     if (auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("confirmOk")))
                         ok->click();
             settle();
         },
         {.method = "POST", .path = "/api/v1/qrcodes/regenerate/11"}},
        {"Regenerate QR Code on the floor", [] { return AccessRules::actionPermission(AccessAction::updateTable); }, "Update Table",
         [](AccessTableTest &t) {
             auto &f = t;
             // The same question and the same request as on the QR code screen, reached here from
             // the table's action sheet.
             TableActionsSheet::show(f.host.get(), f.host.get(), &f.controller->floor(), f.controller->session(), AccessTableTest::runningTable(), {});
             settle();
             f.press(QStringLiteral("regenerateQrButton"));
             // Allowed: the question comes first, and its confirm sends.
             for (auto *dialog : OverlayDialog::openDialogs())
                 if (dialog->objectName() == u"regenerateQrDialog")
                     if (auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("confirmOk")))
                         ok->click();
             settle();
         },
         {.method = "POST", .path = "/api/v1/qrcodes/regenerate/11"}},
        {"Add Table", [] { return AccessRules::actionPermission(AccessAction::createTable); }, "Create Table",
         [](AccessTableTest &f) {
             // Passing the screen to showScreen() hands it to the host, so nothing here has to
             // delete it.
             f.showScreen(new RestaurantTablesView(f.controller->floor(), f.controller->pos(), f.controller->kitchen(),
                                                   f.controller->session(), f.controller->navigation()));
             f.press(QStringLiteral("addTableButton"));
         },
         {.dialog = "AddTableDialog"}},
        {"Release on a table a booking holds", [] { return AccessRules::actionPermission(AccessAction::updateReservation); },
         "Update Reservation",
         [](AccessTableTest &f) {
             // Starts from the running table and makes it free with no active order. The only
             // thing left that can hold it is booking 21, which the scripted reservations place on
             // table 11.
             RestaurantTable booked = AccessTableTest::runningTable();
             booked.status = TableStatus::available;
             booked.activeOrderId.reset();
             f.controller->floor().tables = QList<RestaurantTable>{booked};
             f.showScreen(new RestaurantTablesView(f.controller->floor(), f.controller->pos(), f.controller->kitchen(),
                                                   f.controller->session(), f.controller->navigation()));
             // The release button depends on the bookings, so they have to arrive before the
             // search for it starts.
             spinUntil([&] { return !f.controller->floor().reservations.value().isEmpty(); }, 3000);
             f.pressWhenShown(QStringLiteral("releaseButton"));
             // Allowed: the question comes first, and cancelling the booking sends.
             if (auto *cancel = f.visible(QStringLiteral("cancelBookingButton")))
                 cancel->click();
             settle();
         },
         {.method = "PUT", .path = "/api/v1/reservations/21"}},
        {"Add Customer", [] { return AccessRules::actionPermission(AccessAction::createCustomer); }, "Create Customer",
         [](AccessTableTest &f) {
             // The add button is expected as soon as the screen has settled, so there is no wait
             // for the customer list.
             f.showScreen(new RestaurantCustomersView(f.controller->people(), f.controller->session()));
             f.press(QStringLiteral("addCustomerButton"));
         },
         {.dialog = "addCustomerDialog"}},
        {"Add Staff", [] { return AccessRules::actionPermission(AccessAction::createStaff); }, "Create Staff",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantStaffView(f.controller->people(), f.controller->session(), f.controller->navigation()));
             f.press(QStringLiteral("addStaffButton"));
         },
         {.dialog = "addStaffDialog"}},
        {"New Reservation", [] { return AccessRules::actionPermission(AccessAction::createReservation); }, "Create Reservation",
         [](AccessTableTest &f) {
             // The scripted booking is not needed for this button; the sheet for a new one opens
             // from the screen itself.
             f.showScreen(new RestaurantReservationsView(f.controller->floor(), f.controller->pos(), f.controller->session()));
             f.press(QStringLiteral("newReservationButton"));
         },
         {.dialog = "NewReservationSheet"}},
        {"Add Item Category", [] { return AccessRules::actionPermission(AccessAction::createMenu); }, "Create Menu",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantCategoriesView(f.controller->menu(), f.controller->session()));
             f.press(QStringLiteral("addCategoryButton"));
         },
         {.dialog = "categoryNameDialog"}},
        {"Add Menu Item", [] { return AccessRules::actionPermission(AccessAction::createMenuItem); }, "Create Menu Item",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantMenuView(f.controller->pos(), f.controller->menu(), f.controller->outlet(),
                                                 f.controller->session()));
             f.press(QStringLiteral("addMenuItemButton"));
         },
         {.dialog = "addMenuItemSheet"}},
        {"Add Expense", [] { return AccessRules::actionPermission(AccessAction::manageExpenses); }, "Manage Expenses",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantExpensesView(f.controller->money(), f.controller->session()));
             f.press(QStringLiteral("addExpenseButton"));
         },
         {.dialog = "addExpenseDialog"}},
        {"Add Branch", [] { return AccessRules::actionPermission(AccessAction::manageSettings); }, "Manage Settings",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantBranchManagementView(f.controller->session(), f.controller->pos(), f.controller->navigation()));
             f.press(QStringLiteral("addBranchButton"));
         },
         {.dialog = "branchSheet"}},
        {"a toggle of the role matrix", [] { return AccessRules::actionPermission(AccessAction::manageRoles); }, "Manage Roles",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantRolePermissionsView(f.controller->session(), f.controller->navigation()));
             // The matrix is drawn from two loads, the roles and the permissions of a role. This
             // waits for the role store, and pressWhenShown() then waits for the cells.
             spinUntil([&] { return !f.controller->session().isRolesLoading.value(); }, 3000);
             // Takes the first visible cell. The expected path ends in permission 1, so that cell
             // has to be "Show Menu" of the waiter role.
             f.pressWhenShown(QStringLiteral("toggleCell"));
         },
         {.method = "POST", .path = "/api/v1/roles/2/permissions/1"}},
        {"Update on a staff member", [] { return AccessRules::actionPermission(AccessAction::updateStaff); }, "Update Staff",
         [](AccessTableTest &f) {
             // Needs the staff member from the scripted reply; without one there is no update
             // button.
             f.showScreen(new RestaurantStaffView(f.controller->people(), f.controller->session(), f.controller->navigation()));
             f.pressWhenShown(QStringLiteral("updateButton"));
         },
         {.dialog = "editStaffDialog"}},
        {"Delete on a staff member", [] { return AccessRules::actionPermission(AccessAction::deleteStaff); }, "Delete Staff",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantStaffView(f.controller->people(), f.controller->session(), f.controller->navigation()));
             // Only the confirming dialog is expected. The press alone must not delete anyone.
             f.pressWhenShown(QStringLiteral("deleteButton"));
         },
         {.dialog = "deleteStaffDialog"}},
        {"Update on a customer", [] { return AccessRules::actionPermission(AccessAction::updateCustomer); }, "Update Customer",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantCustomersView(f.controller->people(), f.controller->session()));
             // The chip belongs to the one scripted customer, so the first match is the right one.
             f.pressWhenShown(QStringLiteral("updateChip"));
         },
         {.dialog = "editCustomerDialog"}},
        {"Delete on a customer", [] { return AccessRules::actionPermission(AccessAction::deleteCustomer); }, "Delete Customer",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantCustomersView(f.controller->people(), f.controller->session()));
             f.pressWhenShown(QStringLiteral("deleteChip"));
         },
         {.dialog = "deleteCustomerDialog"}},
        {"Change table on a booking", [] { return AccessRules::actionPermission(AccessAction::updateReservation); },
         "Update Reservation",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantReservationsView(f.controller->floor(), f.controller->pos(), f.controller->session()));
             // The booking already sits on a table, which makes this a change of table.
             f.pressWhenShown(QStringLiteral("changeTableButton"));
         },
         {.dialog = "AssignTableSheet"}},
        {"Delete on a booking", [] { return AccessRules::actionPermission(AccessAction::deleteReservation); },
         "Delete Reservation",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantReservationsView(f.controller->floor(), f.controller->pos(), f.controller->session()));
             f.pressWhenShown(QStringLiteral("deleteReservationButton"));
         },
         {.dialog = "DeleteReservationDialog"}},
        {"Edit on a dish", [] { return AccessRules::actionPermission(AccessAction::updateMenuItem); }, "Update Menu Item",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantMenuView(f.controller->pos(), f.controller->menu(), f.controller->outlet(),
                                                 f.controller->session()));
             // The dish comes from the scripted list of items, not from the empty reply for menu
             // items.
             f.pressWhenShown(QStringLiteral("editDishButton"));
         },
         {.dialog = "editMenuItemSheet"}},
        {"Delete on a dish", [] { return AccessRules::actionPermission(AccessAction::deleteMenuItem); }, "Delete Menu Item",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantMenuView(f.controller->pos(), f.controller->menu(), f.controller->outlet(),
                                                 f.controller->session()));
             f.pressWhenShown(QStringLiteral("deleteDishButton"));
         },
         {.dialog = "deleteMenuItemDialog"}},
        {"Update on an item category", [] { return AccessRules::actionPermission(AccessAction::updateMenu); }, "Update Menu",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantCategoriesView(f.controller->menu(), f.controller->session()));
             // Adding and updating a category use the same dialog name, so the two rows differ in
             // the button and the permission.
             f.pressWhenShown(QStringLiteral("updateCategoryButton"));
         },
         {.dialog = "categoryNameDialog"}},
        {"Delete on an item category", [] { return AccessRules::actionPermission(AccessAction::deleteMenu); }, "Delete Menu",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantCategoriesView(f.controller->menu(), f.controller->session()));
             f.pressWhenShown(QStringLiteral("deleteCategoryButton"));
         },
         {.dialog = "deleteCategoryDialog"}},
        {"the stage button of a KOT", [] { return AccessRules::actionPermission(AccessAction::updateOrder); }, "Update Order",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantKotView(f.controller->kitchen(), f.controller->pos(), f.controller->session()));
             // The scripted ticket is pending, so the button moves it one stage on and sends the
             // status at once, with no dialog between.
             f.pressWhenShown(QStringLiteral("KotStageButton"));
         },
         {.method = "PUT", .path = "/api/v1/kots/41/status"}},
        {"Export on the customers", [] { return AccessRules::actionPermission(AccessAction::exportReports); }, "Export Reports",
         [](AccessTableTest &f) {
             f.showScreen(new RestaurantCustomersView(f.controller->people(), f.controller->session()));
             // Waits for a customer's own button, which shows that the list is there, before
             // exporting it.
             spinUntil([&] { return f.visible(QStringLiteral("updateChip")) != nullptr; }, 3000);
             f.press(QStringLiteral("exportButton"));
         },
         {.exported = true}},
        {"Export on the payments", [] { return AccessRules::actionPermission(AccessAction::exportReports); }, "Export Reports",
         [](AccessTableTest &f) {
             auto *view = new RestaurantPaymentsView(f.controller->money(), {f.controller->pos(), f.controller->kitchen(), f.controller->session()});
             f.showScreen(view);
             // Waits for the store instead of a widget; the settle that follows gives the view
             // time to take the payments in.
             spinUntil([&] { return !f.controller->money().payments.value().isEmpty(); }, 3000);
             settle();
             f.press(QStringLiteral("exportButton"));
         },
         {.exported = true}},
    };
    return table;
}

// Tries every row with every demo role, each time on a fresh terminal. Allowed roles must reach
// the row's outcome without a refusal, and the others must get exactly one refusal and leave no
// trace.
TEST_F(AccessTableTest, EveryWriteButtonAsksTheTableForEveryDemoRole)
{
    const QStringList catalogue = everyPermission();
    // Compared before any press: if the code asks for another permission than the row names, the
    // results per role would mean little, so the test stops here.
    for (const Row &row : rows()) {
        // The row names what its action needs, and the table agrees.
        ASSERT_EQ(row.asks(), QString::fromLatin1(row.permission)) << row.button;
        for (const DemoRole &role : demoRoles()) {
            SCOPED_TRACE(std::string(row.button) + " as " + role.user);
            signInAs(role.roles, role.permissions);
            // An administrator passes whatever the list says; every other role passes by its list.
            // For "Settle Payment" that allows admin, manager and cashier and refuses waiter and
            // chef.
            const bool allowed = role.roles.first() == QLatin1String("Admin") || role.permissions.contains(row.permission);
            row.press(*this);
            if (allowed) {
                EXPECT_TRUE(denied.isEmpty()) << denied.join(", ").toStdString();
                // Either sign counts, because some buttons go through a replaced opener and others
                // may show the payment dialog itself.
                if (row.allowed.paymentOpens)
                    EXPECT_TRUE(spinUntil([&] { return paymentsOpened > 0 || PaymentDialog::current(); }, 3000));
                else if (row.allowed.dialog)
                    EXPECT_TRUE(spinUntil([&] { return openDialog(QString::fromLatin1(row.allowed.dialog)) != nullptr; }, 3000));
                else if (row.allowed.exported)
                    EXPECT_TRUE(spinUntil([&] { return exported(); }, 3000));
                else
                    EXPECT_TRUE(spinUntil([&] { return backend.count(row.allowed.method, row.allowed.path) == 1; }, 3000));
            } else {
                // Must be an assertion that stops the test, since first() on an empty list is not
                // allowed. More than one entry would mean that a single press asked twice.
                ASSERT_EQ(denied.size(), 1);
                EXPECT_EQ(denied.first(), QString::fromLatin1(row.permission));
                EXPECT_TRUE(catalogue.contains(denied.first())) << denied.first().toStdString();
                // Gives a request that was queued late the chance to show up before the zero
                // counts are checked.
                settle();
                EXPECT_EQ(writes(), 0);
                EXPECT_EQ(paymentsOpened, 0);
                EXPECT_EQ(PaymentDialog::current(), nullptr);
                // Other rows have no dialog name, and building a string from null would prove
                // nothing about them.
                if (row.allowed.dialog)
                    EXPECT_EQ(openDialog(QString::fromLatin1(row.allowed.dialog)), nullptr);
                EXPECT_FALSE(exported());
                // Checks the folder as well as the toast, so a file written without a message is
                // caught too.
                EXPECT_TRUE(downloads->files().isEmpty());
            }
        }
    }
}

// A screen whose own permission the role matrix lacks names the one an admin
// can grant.
TEST_F(AccessTableTest, DeniedScreensNameAPermissionOfTheCatalogue)
{
    const QStringList catalogue = everyPermission();
    // Index 3 is the waiter, whose list has no right that opens one of the screens below.
    const DemoRole &waiter = demoRoles()[3];
    controller->session().userRoles = waiter.roles;
    controller->session().userPermissions = waiter.permissions;
    for (const char *view : {"RestaurantPaymentsView", "RestaurantDuePaymentsView", "RestaurantExpensesView",
                             "RestaurantSettingsView", "RestaurantStaffView", "RestaurantReportsView"}) {
        SCOPED_TRACE(view);
        // The loop shares one fixture, so the refusal of the previous screen has to go first.
        denied.clear();
        bool opened = false;
        // The callback stands for opening the screen and must not run when access is refused.
        enforceScreenAccess(controller->session(), host.get(), QString::fromLatin1(view), [&opened] { opened = true; });
        EXPECT_FALSE(opened);
        ASSERT_EQ(denied.size(), 1);
        // Naming a right outside the catalogue would send the user to ask for something no admin
        // can grant.
        EXPECT_TRUE(catalogue.contains(denied.first())) << denied.first().toStdString();
    }
    denied.clear();
    // With the default catalogue the refusal is expected to name "Settle Payment" alone. The
    // callback may be empty, since a refused screen never calls it.
    enforceScreenAccess(controller->session(), host.get(), QStringLiteral("RestaurantPaymentsView"), {});
    EXPECT_EQ(denied, QStringList{QStringLiteral("Settle Payment")});
    // A restaurant whose catalogue has both names both.
    auto withShow = controller->session().permissions.value();
    RestaurantPermission show;
    show.id = 90;
    show.rawName = QStringLiteral("Show Payments");
    // Puts "Show Payments" into the session's catalogue. The same screen should now name it first,
    // with "Settle Payment" as the other choice.
    controller->session().permissions = QList<RestaurantPermission>{show};
    denied.clear();
    enforceScreenAccess(controller->session(), host.get(), QStringLiteral("RestaurantPaymentsView"), {});
    // Both names arrive joined in one string, so this is still a single refusal.
    EXPECT_EQ(denied, QStringList{QStringLiteral("Show Payments or Settle Payment")});
}

// A right the backend withdrew while the user is signed in: the first refusal
// reads the user's rights again (once), the toast says what was withdrawn,
// and the next press asks the new list and sends nothing.
TEST_F(AccessTableTest, ARefusedRightIsReadAgainAndTheButtonsFollow)
{
    const QStringList waiter = demoRoles()[3].permissions;
    QStringList withdrawn = waiter;
    withdrawn.removeAll(QStringLiteral("Create Order"));
    // Builds the permissions reply from a list and keeps its order, which the comparisons further
    // down rely on.
    auto rights = [](const QStringList &permissions) {
        Json list = Json::array();
        for (const QString &name : permissions)
            list.push_back(name.toStdString());
        return FixtureReply::json(Json{{"status", true}, {"roles", Json::array({"Waiter"})}, {"permissions", list}});
    };
    // Takes the shared sign-in reply and changes only the role, so that the session is not an
    // administrator's and its permission list counts.
    Json user = Json::parse(kSignInReply);
    user["user"]["roles"] = Json::array({"Waiter"});
    scriptSignIn();
    backend.on("POST", "/api/v1/auth/login", FixtureReply::json(user));
    backend.on("GET", "/api/v1/user/permissions", rights(waiter));
    // A real login, unlike signInAs(), so the session takes its rights from the backend as it
    // would in use.
    await(controller->session().login(QStringLiteral("waiter@spice.example"), QStringLiteral("secret")));
    // The rights come in a request of their own, so the login's return alone does not prove that
    // they are loaded.
    ASSERT_TRUE(spinUntil([&] { return controller->session().hasUserPermission(QStringLiteral("Create Order")); }));
    settle();

    // An admin takes "Create Order" off the role; the backend refuses the KOT.
    backend.on("GET", "/api/v1/user/permissions", rights(withdrawn));
    // From here on the backend refuses, while the session still believes it holds the right. That
    // gap is what the first press runs into.
    backend.on("POST", "/api/v1/pos/orders",
               FixtureReply::json(R"({"status": false, "message": "This action is unauthorized."})", 403));
    // The login has already read the rights, so the log is emptied to make the counts below start
    // from zero.
    backend.clearRequests();
    controller->pos().setOrderType(OrderType::takeaway);
    controller->pos().addToCart(tea());
    cart();
    press(QStringLiteral("CartKotButton"));
    // The right disappears only after the refusal has led to a new read, so this waits for the
    // whole round trip.
    ASSERT_TRUE(spinUntil([&] { return !controller->session().hasUserPermission(QStringLiteral("Create Order")); }));
    EXPECT_TRUE(spinUntil([&] {
        return lastToastText() == QStringLiteral("Your permission \"Create Order\" was withdrawn. Please contact your Restaurant Admin.");
    }));
    settle();
    // One read per refusal: a count of 2 would mean that the refusal was handled twice.
    EXPECT_EQ(backend.count("GET", "/api/v1/user/permissions"), 1);
    // The refused order must not be sent again after the rights are read.
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);
    // Compares the whole list with its order, so it also shows that no other right was lost.
    EXPECT_EQ(controller->session().userPermissions.value(), withdrawn);

    // The same button again, now with the shorter list. The refusal has to come from the session's
    // own check.
    press(QStringLiteral("CartKotButton"));
    EXPECT_EQ(denied, QStringList{QStringLiteral("Create Order")});
    settle();
    // Still 1, the request of the first press, so the second one never reached the backend.
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/orders"), 1);

    // A refusal that the rights do not explain reads them once and keeps the
    // backend's own message.
    backend.on("POST", "/api/v1/pos/orders/57/pay",
               FixtureReply::json(R"({"status": false, "message": "Order is a draft"})", 403));
    backend.clearRequests();
    // Goes straight through the API client with no button in front, so no local check can stop it
    // before the backend answers 403.
    await(controller->_api().post(QStringLiteral("/api/v1/pos/orders/57/pay"), Json::object()));
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/user/permissions") == 1; }));
    settle();
    // Asked again after settling, because the wait above ends at the first read and would not
    // notice a second.
    EXPECT_EQ(backend.count("GET", "/api/v1/user/permissions"), 1);
    // The read returned the same rights as before, so the session's list must come out unchanged.
    EXPECT_EQ(controller->session().userPermissions.value(), withdrawn);
}

} // namespace
} // namespace dinevo::test
