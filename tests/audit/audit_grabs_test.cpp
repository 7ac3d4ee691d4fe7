// Pictures of the three audit reports, wide and narrow, with data
// (written when DINEVO_GRAB_DIR is set).

#include "views/views_fixture.h"

#include "platform/clock.h"
#include "restaurant/views/reports/restaurant_cancelled_orders_report_view.h"
#include "restaurant/views/reports/restaurant_expense_report_view.h"
#include "restaurant/views/reports/restaurant_removed_kot_items_report_view.h"

#include <QScrollArea>

#include <functional>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

// Renders three report screens with made-up data at three widths and passes each picture to
// grabToPng. Nothing in the pictures is asserted, so the test shows just that the screens can be
// built, filled and drawn. The replies are registered first; then grab() builds a view with its
// stores, puts it in a scroll area, stretches it to its full height and takes the picture. The
// clock is fixed to this moment, the day after the sample orders, so that output depending on the
// date does not change from run to run.
const QDateTime kNow(QDate(2025, 3, 12), QTime(11, 0));

class AuditGrabs : public ViewsFixture {
protected:
    // An audit screen built with the stores it takes, as the catalogue builds it.
    template <class V> V *build()
    {
        // The choice must be made at compile time: in a template both branches of a plain if would
        // be compiled, and the constructors take different arguments. The expense report also
        // needs the money store.
        if constexpr (std::is_same_v<V, RestaurantExpenseReportView>)
            return new V(controller->reports(), controller->money(), controller->session());
        else
            return new V(controller->reports(), controller->session());
    }
    // `more` gets the open view and a name suffix for further pictures.
    template <class V>
    void grab(const QString &name, int width, std::function<void(V *, const std::function<void(const QString &)> &)> more = {})
    {
        auto area = std::make_unique<QScrollArea>();
        area->setWidgetResizable(true);
        auto *view = build<V>();
        view->setContentsMargins(20, 20, 20, 20);
        // The scroll area takes ownership of the view and deletes it when grab() returns, so
        // neither the view nor `shoot` may be kept beyond the callback.
        area->setWidget(view);
        area->setStyleSheet(QStringLiteral("QScrollArea { background:#F8FAFC; }"));
        showAt(area.get(), width, 1000);
        settle();
        const auto shoot = [&](const QString &suffix) {
            // The view is stretched to the height it asks for, so the picture includes what would
            // need scrolling. This is repeated for each picture because another tab may need
            // another height.
            view->resize(area->viewport()->width(), view->sizeHint().height());
            settle();
            grabToPng(view, name + suffix);
        };
        shoot({});
        if (more)
            more(view, shoot);
    }
};

TEST_F(AuditGrabs, OnlyWritesPicturesOfTheReports)
{
    // Must come before the views are built and stay alive until the last picture.
    ScopedClockOverride clock(kNow);
    auto cancelled = nlohmann::json::array();
    const char *reasons[] = {"Guest left", "Wrong order", "Kitchen delay"};
    // Odd and even rows differ in names and the reasons repeat after three. Totals are sent as
    // text, from "250" to "625" in steps of 75.
    for (int i = 0; i < 6; ++i)
        cancelled.push_back({{"order_number", 1040 + i},
                             {"table", {{"table_code", "T" + std::to_string(i + 1)}}},
                             {"customer", {{"name", i % 2 ? "Anil Kumar" : "Priya S"}, {"phone", "98450 1234" + std::to_string(i)}}},
                             {"waiter", {{"name", "Kiran"}}},
                             {"cancel_reason", reasons[i % 3]},
                             {"cancelled_by_user", {{"name", i % 2 ? "Meena" : "Ravi"}, {"roles", {{{"display_name", "Manager"}}}}}},
                             {"total", std::to_string(250 + i * 75)},
                             {"created_at", "2025-03-11T12:10:00"},
                             {"updated_at", "2025-03-11T12:3" + std::to_string(i) + ":00"}});
    backend.on("GET", "/api/v1/reports/cancelled-orders",
               FixtureReply::json(nlohmann::json{{"success", true},
                                                 {"data", {{"cancelled_orders", cancelled}, {"summary", {{"total_cancelled_orders", 6}}}}}}));
    auto removed = nlohmann::json::array();
    // Only the second item has a variation; the others send null, so both cases are drawn.
    // Quantities run 1, 2, 3, 1, 2, as text.
    for (int i = 0; i < 5; ++i)
        removed.push_back({{"kot", {{"kot_number", "KOT-" + std::to_string(300 + i)}, {"order", {{"order_number", "ORD-" + std::to_string(80 + i)}, {"table", {{"table_code", "T" + std::to_string(i + 2)}}}}}}},
                           {"menu_item", {{"item_name", i % 2 ? "Paneer Tikka" : "Masala Dosa"}, {"price", "180"}}},
                           {"menu_item_variation", i == 1 ? nlohmann::json{{"variation_name", "Half"}} : nlohmann::json(nullptr)},
                           {"quantity", std::to_string(1 + i % 3)},
                           {"cancel_reason", reasons[i % 3]},
                           {"cancelled_by_user", {{"name", i % 2 ? "Sita" : "Ravi"}, {"roles", {{{"name", "Captain"}}}}}},
                           {"updated_at", "2025-03-11T13:0" + std::to_string(i) + ":00"}});
    backend.on("GET", "/api/v1/reports/removed-kot-items",
               FixtureReply::json(nlohmann::json{{"success", true}, {"data", {{"removed_items", removed}}}}));
    auto expenses = nlohmann::json::array();
    const char *cats[] = {"Dairy & Milk", "Raw Meat", "Gas Cylinder", "Packaging"};
    // Rows 0, 3 and 6 are pending and have no payee, which gives the outstanding tab three
    // vouchers: 1200, 2250 and 3300. The day is built as "0" plus one digit, so the loop must stay
    // below ten rows.
    for (int i = 0; i < 8; ++i)
        expenses.push_back({{"id", i + 1},
                            {"expense_title", std::string("Voucher ") + std::to_string(i + 1)},
                            {"paid_to", i % 3 ? "Fresh Farms" : ""},
                            {"amount", 1200 + i * 350},
                            {"category", {{"id", 1}, {"name", cats[i % 4]}}},
                            {"payment_method", i % 2 ? "UPI" : "Cash"},
                            {"payment_status", i % 3 == 0 ? "pending" : "paid"},
                            {"expense_date", "2025-03-0" + std::to_string(i + 1) + "T10:00:00"}});
    // The report address answers with an empty list, while the plain expenses address below
    // supplies the eight vouchers.
    backend.on("GET", "/api/v1/reports/expenses", FixtureReply::json(R"({"success": true, "data": {"expenses": []}})"));
    backend.on("GET", "/api/v1/expenses", FixtureReply::json(nlohmann::json{{"success", true}, {"data", expenses}}));

    for (int width : {1320, 760, 420}) {
        const QString w = QString::number(width);
        grab<RestaurantCancelledOrdersReportView>("audit_cancelled_" + w, width);
        grab<RestaurantRemovedKotItemsReportView>("audit_removed_kot_" + w, width);
        // The other two tabs are photographed from the same open view, giving names such as
        // "audit_expense_760_outstanding".
        grab<RestaurantExpenseReportView>("audit_expense_" + w, width, [](RestaurantExpenseReportView *view, const auto &shoot) {
            view->_selectTab(RestaurantExpenseReportView::kOutstandingTab);
            shoot("_outstanding");
            view->_selectTab(RestaurantExpenseReportView::kSummaryTab);
            shoot("_summary");
        });
    }
    SUCCEED();
}

} // namespace
} // namespace dinevo::test
