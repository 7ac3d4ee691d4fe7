// Every list speaks one language for "change / remove this row" and for its
// area choices: the kit's Update and Delete chips side by side in the kit's
// pair (a booking card's bin alone beside its status selector), and the
// kit's pill for an area, in the table of a wide screen and on the cards of
// a narrow one.

#include "views/screen_host_fixture.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/views/areas/restaurant_areas_view.h"
#include "restaurant/views/customers/restaurant_customers_view.h"
#include "restaurant/views/delivery/restaurant_delivery_view.h"
#include "restaurant/views/expenses/restaurant_expense_categories_view.h"
#include "restaurant/views/expenses/restaurant_expenses_view.h"
#include "restaurant/views/menu/restaurant_categories_view.h"
#include "restaurant/views/qrcodes/restaurant_qr_codes_view.h"
#include "restaurant/views/reservations/reservation_card.h"
#include "restaurant/views/staff/restaurant_staff_view.h"
#include "restaurant/views/tables/restaurant_tables_view.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/chip.h"

#include <functional>
#include <memory>

namespace dinevo::test {
namespace {

// Opens list screens against canned backend replies and compares their row buttons and area pills
// with reference widgets built from the kit. The first test walks a table of screens: each entry
// serves its replies, opens its view through the fixture and names the buttons to look for, and
// this is repeated at two widths. The second test does the same for the area pills of two floor
// screens. Replies are set before a screen is opened, and screens are closed before the next
// round. The class is declared ahead because the table's function type refers to it.
class RowActionsScreensTest;

// One entry of the table. The two button names are Qt object names, and a null update means that
// the row has a delete button alone, so the checks on the pair are skipped.
struct ListScreen {
    // Used in the failure trace, and its first word goes into the picture's file name, so first
    // words have to differ between entries.
    const char *screen;
    std::function<void(FixtureBackend &)> serve;
    std::function<QWidget *(RowActionsScreensTest &)> open;
    const char *update;
    const char *remove;
};

// Adds nothing to the fixture but a name of its own. The table's lambdas stand outside the class,
// so they can use only its public members, such as keep and controller.
class RowActionsScreensTest : public ScreenHostFixture {};

// Two areas, which the pill test turns into an expected count of three; adding an area here
// changes that number.
const char *kAreas = R"({"status": true, "areas": [{"id": 4, "area_name": "Rooftop"}, {"id": 5, "area_name": "Hall"}]})";
// The table's area_id 4 matches Rooftop in the areas above, so the two replies agree with each
// other.
const char *kTables = R"({"status": true, "tables": [{"id": 13, "table_code": "T3", "area_id": 4, "area_name": "Rooftop",
    "seating_capacity": 4, "available_status": "available", "status": "active"}]})";

// The lambdas capture nothing and receive the backend or the fixture as an argument, so the list
// can be built outside a test body.
std::vector<ListScreen> listScreens()
{
    return {
        {"Item Categories",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/item-categories",
                  FixtureReply::json(R"({"status": true, "item_categories": [{"id": 3, "category_name": "Starters"}]})"));
         },
         [](RowActionsScreensTest &t) -> QWidget * {
             return t.keep(new RestaurantCategoriesView(t.controller->menu(), t.controller->session()));
         },
         "updateCategoryButton", "deleteCategoryButton"},
        {"Dining Areas",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/areas", FixtureReply::json(kAreas));
             b.on("GET", "/api/v1/tables", FixtureReply::json(kTables));
             b.on("GET", "/api/v1/reservations", FixtureReply::json(R"({"status": true, "reservations": []})"));
         },
         [](RowActionsScreensTest &t) -> QWidget * {
             return t.keep(new RestaurantAreasView(t.controller->floor(), t.controller->pos(), t.controller->kitchen(),
                                                   t.controller->session(), t.controller->navigation()));
         },
         "updateAreaButton", "deleteAreaButton"},
        {"Expenses",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/expenses", FixtureReply::json(R"({"success": true, "data": [
                 {"id": 7, "expense_title": "Milk", "amount": 500, "expense_date": "2026-12-14",
                  "payment_status": "paid", "payment_method": "cash"}]})"));
             b.on("GET", "/api/v1/expense-categories", FixtureReply::json(R"({"success": true, "data": []})"));
         },
         [](RowActionsScreensTest &t) -> QWidget * {
             return t.keep(new RestaurantExpensesView(t.controller->money(), t.controller->session()));
         },
         "editButton", "deleteButton"},
        {"Expense Categories",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/expense-categories",
                  FixtureReply::json(R"({"success": true, "data": [{"id": 5, "name": "Dairy", "is_active": 1}]})"));
         },
         [](RowActionsScreensTest &t) -> QWidget * {
             return t.keep(new RestaurantExpenseCategoriesView(t.controller->money(), t.controller->session()));
         },
         "editButton", "deleteButton"},
        {"Customers",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/customers", FixtureReply::json(R"({"status": true, "customers": [
                 {"id": 23, "name": "Asha", "phone": "98450", "total_orders": 6, "total_spent": 4399.5}]})"));
             b.on("GET", "/api/v1/pos/customers", FixtureReply::json(R"({"status": true, "customers": []})"));
         },
         [](RowActionsScreensTest &t) -> QWidget * {
             return t.keep(new RestaurantCustomersView(t.controller->people(), t.controller->session()));
         },
         "updateChip", "deleteChip"},
        {"Staff",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/staff", FixtureReply::json(R"({"data": [{"id": 4, "name": "Ravi",
                 "email": "r@x.example", "role_name": "Waiter", "phone_number": "98450"}]})"));
         },
         [](RowActionsScreensTest &t) -> QWidget * {
             return t.keep(new RestaurantStaffView(t.controller->people(), t.controller->session(), t.controller->navigation()));
         },
         "updateButton", "deleteButton"},
        {"Delivery",
         [](FixtureBackend &b) {
             b.on("GET", "/api/v1/delivery-executives", FixtureReply::json(R"({"success": true, "data": [
                 {"id": 1, "name": "Arjun", "phone": "9876543210", "phone_code": "91", "status": "available"}]})"));
             b.on("GET", "/api/v1/delivery-executives/phone-codes", FixtureReply::json(R"({"success": true, "data": []})"));
         },
         [](RowActionsScreensTest &t) -> QWidget * { return t.keep(new RestaurantDeliveryView(t.controller->people(), t.controller->session())); },
         "updateButton", "deleteButton"},
        {"Reservations (a booking's card)", [](FixtureBackend &) {},
         [](RowActionsScreensTest &t) -> QWidget * {
             // The card is built and bound directly, with no store behind it, which is why its
             // serve function is empty. Its button is there without waiting for a reply.
             auto *card = t.keep(new ReservationCard(nullptr));
             RestaurantReservation booking;
             booking.id = QStringLiteral("1");
             booking.customerName = QStringLiteral("Asha Rao");
             booking.status = QStringLiteral("confirmed");
             booking.partySize = 2;
             booking.reservationDateTime = QDateTime(QDate(2026, 12, 17), QTime(21, 0));
             card->bind(booking);
             return card;
         },
         nullptr, "deleteReservationButton"},
    };
}

// The buttons of that name the screen shows.
QList<QPushButton *> shown(QWidget *screen, const char *name)
{
    // The search goes through all levels below the screen. isVisibleTo asks whether a button would
    // show if the screen did, so buttons hidden inside the screen drop out even when the screen
    // itself is not on display.
    QList<QPushButton *> out;
    for (auto *button : screen->findChildren<QPushButton *>(QString::fromLatin1(name)))
        if (button->isVisibleTo(screen))
            out << button;
    return out;
}

// The button is the kit's row chip: its look, type, icon and label, the
// label whole or, given too little room, the icon alone with the label as
// its tooltip.
void expectKitChip(QPushButton *button, bool destructive)
{
    // The reference comes from the kit itself, so a change of its style moves both sides of the
    // comparison and needs no edit here. The glyph is a pencil even for a delete chip, because the
    // icon's picture is not compared, only its size. The chip has no parent, so the unique_ptr
    // frees it.
    const std::unique_ptr<QPushButton> kit(ui::actionChip(ui::Glyph::pencil, QStringLiteral("Kit"),
                                                          {.destructive = destructive}));
    auto *painted = qobject_cast<PaintedButton *>(button);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next check.
    ASSERT_TRUE(painted) << "not the kit's chip";
    // The unchecked cast holds as long as actionChip builds a PaintedButton.
    EXPECT_EQ(painted->look(), static_cast<PaintedButton *>(kit.get())->look());
    EXPECT_EQ(button->font(), kit->font());
    EXPECT_EQ(button->iconSize(), kit->iconSize());
    // A property that was never set reads as false too, so this is a strict check for Delete and a
    // looser one for Update.
    EXPECT_EQ(button->property("destructive").toBool(), destructive);
    // U+2026 is the ellipsis that marks shortened text. A label must be whole or absent, so "Del…"
    // fails while an empty text passes on to the tooltip check.
    EXPECT_FALSE(button->text().contains(QChar(0x2026))) << "a cut label";
    if (button->text().isEmpty())
        EXPECT_FALSE(button->toolTip().isEmpty()) << "an icon alone says nothing";
}

TEST_F(RowActionsScreensTest, EveryListRowActsThroughTheKitsUpdateAndDeleteChips)
{
    for (const ListScreen &list : listScreens()) {
        // One wide and one narrow size. The screen is opened afresh for each, so the narrow round
        // does not depend on how a wide screen reacts to shrinking.
        for (const int width : {1200, 560}) {
            SCOPED_TRACE(std::string(list.screen) + " at " + std::to_string(width));
            // Reset comes first so that replies of the previous round do not answer this one, and
            // the new replies are in place before the view exists.
            backend.reset();
            list.serve(backend);
            QWidget *screen = list.open(*this);
            screen->resize(width, 900);
            // Rows that depend on replies are not there at once, so the delete button is the sign
            // that the list has arrived. If it never shows, the ASSERT ends the whole test and the
            // remaining screens are not tried.
            ASSERT_TRUE(spinUntil([&] { return !shown(screen, list.remove).isEmpty(); }));
            settle();
            // Keeps the first word of the name: "Item Categories" at 560 gives
            // row_actions_Item_560.
            grabToPng(screen, QStringLiteral("row_actions_%1_%2").arg(QString::fromLatin1(list.screen).section(QLatin1Char(' '), 0, 0)).arg(width));
            // Looked up again after settling instead of reusing the earlier result, since the
            // buttons shown may have changed meanwhile; hence the second check for an empty list.
            const QList<QPushButton *> removes = shown(screen, list.remove);
            ASSERT_FALSE(removes.isEmpty());
            for (QPushButton *remove : removes) {
                expectKitChip(remove, true);
                if (!list.update)
                    continue;
                // The pair: Update then Delete, side by side in the kit's row-action widget.
                QWidget *pair = remove->parentWidget();
                // Delete must sit directly in the pair. Update is then searched for inside that
                // same pair, so the button of another row cannot stand in for a missing one.
                ASSERT_EQ(pair->objectName(), QStringLiteral("rowActions"));
                auto *update = pair->findChild<QPushButton *>(QString::fromLatin1(list.update));
                ASSERT_TRUE(update) << "Delete without its Update";
                expectKitChip(update, false);
                // x() is measured from a widget's parent, so the comparison makes sense for two
                // buttons laid out in the same pair.
                EXPECT_LT(update->x(), remove->x());
                // Both labels are shown or both are dropped: an empty Update beside a written
                // "Delete" fails.
                EXPECT_EQ(update->text().isEmpty(), remove->text().isEmpty()) << "one chip cut to its icon, not the other";
            }
            closeAll();
        }
    }
}

TEST_F(RowActionsScreensTest, AreaChoicesAreTheKitsPillOnEveryFloorScreen)
{
    const std::vector<std::pair<const char *, std::function<QWidget *()>>> screens{
        {"Tables",
         [this] {
             return keep(new RestaurantTablesView(controller->floor(), controller->pos(), controller->kitchen(),
                                                  controller->session(), controller->navigation()));
         }},
        {"Table QR Codes", [this] { return keep(new RestaurantQRCodesView(controller->floor(), controller->session())); }},
    };
    // Serves only as the measure for look and font; it is never shown.
    const ui::Chip kit(QStringLiteral("Kit"), ui::ChipVariant::pill);
    for (const auto &[name, open] : screens) {
        SCOPED_TRACE(name);
        backend.reset();
        // One set of replies covers both screens, and the two table endpoints return the same
        // table.
        backend.on("GET", "/api/v1/areas", FixtureReply::json(kAreas));
        backend.on("GET", "/api/v1/tables", FixtureReply::json(kTables));
        backend.on("GET", "/api/v1/pos/tables", FixtureReply::json(kTables));
        backend.on("GET", "/api/v1/reservations", FixtureReply::json(R"({"status": true, "reservations": []})"));
        backend.on("GET", "/api/v1/qrcodes", FixtureReply::json(R"({"status": true, "qr_link": "https://shop.example"})"));
        QWidget *screen = open();
        // Two areas are served and one pill more is expected, so the count must reach exactly
        // three before the pills are compared.
        ASSERT_TRUE(spinUntil([&] { return screen->findChildren<ui::Chip *>(QStringLiteral("areaPill")).size() == 3; }));
        settle();
        int selected = 0;
        for (auto *pill : screen->findChildren<ui::Chip *>(QStringLiteral("areaPill"))) {
            SCOPED_TRACE(pill->text().toStdString());
            const ui::ChipLook &look = pill->look();
            const ui::ChipLook expected = kit.look();
            // Compared field by field, so a failure names the part that differs. The colours of
            // the selected state are included for each pill, whether or not it is selected now.
            EXPECT_EQ(look.fill, expected.fill);
            EXPECT_EQ(look.border, expected.border);
            EXPECT_EQ(look.text, expected.text);
            EXPECT_EQ(look.selectedBrandFill, expected.selectedBrandFill);
            EXPECT_EQ(look.selectedFill, expected.selectedFill);
            EXPECT_EQ(look.selectedText, expected.selectedText);
            EXPECT_EQ(look.radius, expected.radius);
            EXPECT_EQ(look.height, expected.height);
            EXPECT_EQ(pill->font(), kit.font());
            // Adds one for a selected pill and nothing for the others, so the sum of 1 below rules
            // out both no choice and two at once.
            selected += pill->isSelected();
        }
        EXPECT_EQ(selected, 1);
        // Takes the last word here: "Tables" gives area_pills_Tables and "Table QR Codes" gives
        // area_pills_Codes.
        grabToPng(screen, QStringLiteral("area_pills_%1").arg(QString::fromLatin1(name).section(QLatin1Char(' '), -1)));
        closeAll();
    }
}

} // namespace
} // namespace dinevo::test
