// Delivery-platform report: reading a platform row (fallbacks, looks), the
// platform options and filter, the figures, CSV; the request, the bubble
// cards at 960 / 959 / 899 / 599, the filter on screen and the export.

#include "platform/clock.h"
#include "reports_fixture.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/views/reports/restaurant_delivery_report_view.h"
#include "widgets/report_summary_cards.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QComboBox>
#include <QPushButton>

namespace dinevo::test {
namespace {

// Checks the delivery-platform report in two layers. The record tests feed raw maps to
// DeliveryPlatformReportItem::fromMap and the DeliveryReport functions with no window or backend.
// The view tests open RestaurantDeliveryReportView on canned replies and follow a load from the
// request through cards, rows and filter to the export. They pin the clock to kNow, because the
// opening period and so the query dates come from the current day. Clock, sign-in and reply have
// to be in place before the view is built, since it starts its first load by itself.
const QDateTime kNow(QDate(2025, 3, 10), QTime(10, 0));

TEST(DeliveryReportRecords, RowFallbacksAndLooks)
{
    // With no "platform" or "revenue" key, the name comes from "name" and the revenue from
    // "total_revenue". The text "1000" is read as a number, so the average is 1000 / 4 = 250.
    QVariantMap raw{{"name", "Zomato Online"}, {"total_orders", 4}, {"total_revenue", "1000"}, {"commission_rate", 20}};
    auto row = DeliveryPlatformReportItem::fromMap(raw);
    EXPECT_EQ(row.platform, "Zomato Online");
    EXPECT_EQ(row.revenue, 1000);
    EXPECT_EQ(row.deliveryFee, 0);
    EXPECT_EQ(row.avgOrderValue, 250);
    EXPECT_EQ(row.commission, 0); // no "commission" key: 0 whatever the rate
    EXPECT_EQ(row.netRevenue, 0); // no "net_revenue" key: 0
    // The same row with both keys present: the commission becomes 20 / 100 × 1000 = 200, and the
    // net builds on that derived value, 1000 − 200 = 800. The commission therefore has to be
    // settled before the net.
    raw.insert("commission", "");
    raw.insert("net_revenue", "n/a");
    row = DeliveryPlatformReportItem::fromMap(raw);
    EXPECT_EQ(row.commission, 200); // present but unreadable: rate / 100 × revenue
    EXPECT_EQ(row.netRevenue, 800); // present but unreadable: revenue − commission
    // No orders would mean dividing 50 by 0; the average is 0 instead.
    EXPECT_EQ(DeliveryPlatformReportItem::fromMap({{"platform", "X"}, {"total_orders", 0}, {"revenue", 50}}).avgOrderValue, 0);
    // A count held as the double 12.0 is not taken for a whole number and reads as 0, while the
    // integer 4 above is accepted.
    EXPECT_EQ(DeliveryPlatformReportItem::fromMap({{"total_orders", 12.0}}).totalOrders, 0);
    EXPECT_EQ(DeliveryPlatformReportItem::fromMap({}).platform, "Platform");

    // A look is found by a word inside the name, in either case. The last row holds both "uber"
    // and "swiggy" and gets the moped although uber stands first in it, so the order in which the
    // words are tried matters.
    const struct {
        const char *name;
        DeliveryPlatformLook look;
        QRgb color;
    } looks[] = {{"Swiggy Food", DeliveryPlatformLook::moped, 0xFFF97316},
                 {"Direct In-House Delivery", DeliveryPlatformLook::storefront, 0xFF10B981},
                 {"Uber Eats", DeliveryPlatformLook::lorry, 0xFF06B6D4},
                 {"Zomato Online", DeliveryPlatformLook::rider, 0xFFEF4444},
                 {"uber swiggy", DeliveryPlatformLook::moped, 0xFFF97316}};
    for (const auto &l : looks) {
        const auto item = DeliveryPlatformReportItem::fromMap({{"platform", l.name}});
        EXPECT_EQ(item.icon, l.look) << l.name;
        // QColor built from a QRgb ignores the alpha byte and is opaque, so the leading FF in the
        // table has no effect on the comparison.
        EXPECT_EQ(item.color, QColor(l.color)) << l.name;
    }
    // The rate is cut toward zero, not rounded: rounding 18.9 would give 19, and flooring -2.5
    // would give -3.
    EXPECT_EQ(DeliveryReport::rateText(18.9), "18");
    EXPECT_EQ(DeliveryReport::rateText(-2.5), "-2");
}

TEST(DeliveryReportRecords, OptionsFilterFiguresAndCsv)
{
    // Two names differ only in case and the third is the start of the others, so a filter that
    // folded case or matched prefixes would keep too many rows.
    const QList<QVariantMap> raw{{{"platform", "Swiggy Food"}, {"total_orders", 2}, {"revenue", 100}, {"commission", 10}},
                                 {{"platform", "swiggy food"}, {"total_orders", 1}, {"revenue", 40}},
                                 {{"platform", "Swiggy"}, {"total_orders", 1}, {"revenue", 60}}};
    // the choices are the rows' own names, in their order, each once; every one finds its rows
    QList<QVariantMap> named = raw;
    // Adds a row named through "name", a repeat of "Swiggy" and an empty row. The choices must use
    // the same fallbacks as the rows: the empty row is offered as "Platform" and has to be found
    // under that word.
    named << QVariantMap{{"name", "Direct"}} << QVariantMap{{"platform", "Swiggy"}} << QVariantMap{};
    const QStringList options = DeliveryReport::platformOptions(named);
    EXPECT_EQ(options, (QStringList{"All Platforms", "Swiggy Food", "swiggy food", "Swiggy", "Direct", "Platform"}));
    // Skips "All Platforms", which stands for no filter and is not a row's name.
    for (const QString &option : options.mid(1))
        EXPECT_FALSE(DeliveryReport::rows(named, option).isEmpty()) << option.toStdString();
    EXPECT_EQ(DeliveryReport::platformOptions({}), QStringList{"All Platforms"});
    EXPECT_EQ(DeliveryReport::rows(raw, "All Platforms").size(), 3);
    const auto kept = DeliveryReport::rows(raw, "Swiggy Food");
    ASSERT_EQ(kept.size(), 1); // exact, case-sensitive
    // With an empty summary the figures are taken from the kept row.
    auto f = DeliveryReport::figures({}, kept);
    EXPECT_EQ(f.totalOrders, 2);
    EXPECT_EQ(f.totalRevenue, 100);
    EXPECT_EQ(f.commission, 10);
    // Each summary key is judged by itself, and its presence decides. "abc" therefore gives 0 and
    // not the row's 100, and the net of 5 is taken as it stands, without being worked out from
    // revenue and commission.
    f = DeliveryReport::figures({{"total_orders", 9}, {"total_revenue", "abc"}, {"net_revenue", 5}}, kept);
    EXPECT_EQ(f.totalOrders, 9);
    EXPECT_EQ(f.totalRevenue, 0);
    EXPECT_EQ(f.netRevenue, 5);
    EXPECT_EQ(f.commission, 10); // no summary key: the kept rows

    const auto uber = DeliveryReport::rows({{{"platform", "Uber \"Eats\""}, {"total_orders", 3}, {"revenue", 450.5}, {"delivery_fee", 30},
                                              {"commission", 45}, {"net_revenue", 405.5}, {"commission_rate", 10}}},
                                            "All Platforms");
    // The platform is quoted and its inner quotes are doubled. Amounts have two decimals with no
    // currency sign or thousands separator, and the commission rate has no column.
    EXPECT_EQ(DeliveryReport::csv(uber), "S.No,Platform,Orders Count,Gross Revenue,Delivery Fee,Commission,Net Revenue\n"
                                         "1,\"Uber \"\"Eats\"\"\",3,450.50,30.00,45.00,405.50\n");
    // No rows give an empty text, without even the heading line.
    EXPECT_TRUE(DeliveryReport::csv({}).isEmpty());
}

class DeliveryReportView : public ReportsFixture {
protected:
    // How many rows the cards stand in.
    int cardRows(QWidget *view)
    {
        // Cards on one line share a top edge, so the number of different y values is the number of
        // lines. mapTo brings them all into the view's coordinates, as a widget's own y counts
        // from its direct parent.
        QSet<int> tops;
        for (auto *card : view->findChildren<CreativeBubbleCard *>())
            tops << card->mapTo(view, QPoint()).y();
        return int(tops.size());
    }
};

// One view runs through all the steps, so each starts from the state the last one left: load,
// filter, export, a changed list of platforms, then the widths.
TEST_F(DeliveryReportView, CardsFollowTheWidthAndThePlatformFilterWorksOnTheLoadedRows)
{
    ScopedClockOverride clock(kNow);
    ScratchDownloads downloads;
    signIn();
    // the POS platforms name none of the report's rows: the filter does not follow them
    QList<PosDeliveryPlatform> pos(2);
    pos[0].name = "Own Delivery";
    pos[1].name = "FoodRunner";
    controller->pos().posDeliveryPlatforms = pos;
    backend.on("GET", "/api/v1/reports/delivery-apps", FixtureReply::json(R"({"success": true, "data": {
        "platforms": [
          {"platform": "Swiggy Food", "total_orders": 10, "revenue": 5000, "delivery_fee": 300, "commission": 900,
           "commission_rate": 18.9, "net_revenue": 4100},
          {"platform": "Uber Eats", "total_orders": 3, "revenue": 450.5, "delivery_fee": 30, "commission": 45,
           "commission_rate": 10, "net_revenue": 405.5}],
        "summary": {"total_orders": 13}}})"));
    // There is no matching delete: host() hands the view to a scroll area, which owns it, and the
    // fixture keeps that area until TearDown.
    auto *view = new RestaurantDeliveryReportView(controller->reports(), controller->session());
    auto *area = host(view, 1280);
    // The reply arrives through the event loop, so the loop is turned until both rows exist; the
    // checks below depend on this load.
    ASSERT_TRUE(spinUntil([&] { return view->findChildren<QWidget *>("tableRow").size() == 2; }));
    EXPECT_EQ(backend.requests("GET", "/api/v1/reports/delivery-apps").first().queryItems(),
              (QList<std::pair<QString, QString>>{{"start_date", "2025-03-10"}, {"end_date", "2025-03-10"},
                                                  {"date_range_type", "today"}, {"start_time", "00:00"}, {"end_time", "23:59"}}));
    auto cards = view->findChildren<CreativeBubbleCard *>();
    ASSERT_EQ(cards.size(), 5);
    QStringList values;
    for (auto *c : cards)
        values << c->valueText();
    // The summary holds the order count alone, so the other figures are sums of the rows: revenue
    // 5000 + 450.5, commission 900 + 45, delivery fee 300 + 30 and net 4100 + 405.5.
    EXPECT_EQ(values, (QStringList{"13", "₹5,450.50", "₹945.00", "₹330.00", "₹4,505.50"}));
    EXPECT_EQ(cards[0]->captionText(), "Completed online");
    EXPECT_EQ(cardRows(view), 1);
    EXPECT_TRUE(hasText(view, "₹900.00 (18%)"));
    grabToPng(area, "delivery_report_1280");

    // the filter offers the rows' platforms; it narrows the rows and every figure to the chosen one; no request
    QStringList offered;
    for (int i = 0; i < view->platformBox()->count(); ++i)
        offered << view->platformBox()->itemText(i);
    EXPECT_EQ(offered, (QStringList{"All Platforms", "Swiggy Food", "Uber Eats"}));
    view->platformBox()->setCurrentIndex(2);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the signal is
    // sent by hand to play the user.
    emit view->platformBox()->activated(2);
    settle();
    EXPECT_EQ(view->selectedPlatform(), "Uber Eats");
    EXPECT_EQ(view->findChildren<QWidget *>("tableRow").size(), 1);
    // The cards are looked up again, so the check does not depend on whether filtering refilled
    // the old ones or made new ones.
    cards = view->findChildren<CreativeBubbleCard *>();
    EXPECT_EQ(cards[0]->valueText(), "3");         // the kept row's, not the summary's 13
    EXPECT_EQ(cards[1]->valueText(), "₹450.50");
    EXPECT_EQ(backend.count("GET", "/api/v1/reports/delivery-apps"), 1);
    // The export follows the filter: the one kept platform is numbered 1, though it was second in
    // the reply.
    view->exportButton()->click();
    EXPECT_EQ(downloads.waitForFile("restaurant_delivery_report_"),
              "S.No,Platform,Orders Count,Gross Revenue,Delivery Fee,Commission,Net Revenue\n"
              "1,\"Uber Eats\",3,450.50,30.00,45.00,405.50\n");
    // a new reply without the chosen platform: the filter falls back with the drop-down
    auto platforms = controller->reports().deliveryReportPlatforms.value();
    // Assigning the store's list stands in for a reply. Only Swiggy Food is left, so keeping the
    // choice "Uber Eats" would show an empty table; the drop-down now counts two entries, "All
    // Platforms" and the one name.
    controller->reports().deliveryReportPlatforms = platforms.mid(0, 1);
    settle();
    EXPECT_EQ(view->selectedPlatform(), "All Platforms");
    EXPECT_EQ(view->platformBox()->currentText(), "All Platforms");
    EXPECT_EQ(view->platformBox()->count(), 2);
    EXPECT_EQ(view->findChildren<QWidget *>("tableRow").size(), 1);
    // Puts both rows back, since the widths below are checked against two table rows.
    controller->reports().deliveryReportPlatforms = platforms;
    settle();
    EXPECT_EQ(view->findChildren<QWidget *>("tableRow").size(), 2);

    // The widths sit at the layout limits: 960 holds the five cards on one line and 959 wraps them
    // onto two, 899 has row cards in place of the table, and 599 stacks the cards one per line
    // with a longer caption.
    const struct {
        int width;
        int rows;         // of cards
        bool table;
        const char *caption;
    } widths[] = {{960, 1, true, "Completed online"},
                  {959, 2, true, "Completed online"},
                  {899, 2, false, "Completed online"},
                  {599, 5, false, "Completed online orders"}};
    for (const auto &w : widths) {
        resizeHost(area, w.width);
        settle();
        EXPECT_EQ(cardRows(view), w.rows) << w.width;
        // findChildren returns hidden widgets too, so 0 means the table rows are gone and not
        // merely hidden.
        EXPECT_EQ(view->findChildren<QWidget *>("tableRow").size(), w.table ? 2 : 0) << w.width;
        EXPECT_EQ(view->findChildren<CreativeBubbleCard *>().first()->captionText(), w.caption) << w.width;
        // The host has its horizontal scroll bar switched off, so a view wider than the host would
        // be cut at the edge.
        EXPECT_LE(view->width(), w.width);
    }
    // The loop leaves the host at 599, where the row card puts a label before the figure that
    // stood alone in the table.
    EXPECT_TRUE(hasText(view, "Commission: ₹900.00 (18%)"));
    grabToPng(area, "delivery_report_599");
    resizeHost(area, 899);
    grabToPng(area, "delivery_report_899");
}

TEST_F(DeliveryReportView, PickedDatesGoWithoutAPresetWordAndAFailedLoadExportsNothing)
{
    ScopedClockOverride clock(kNow);
    signIn();
    // This reply stays in force for the whole test, so the opening load and the loads after the
    // picked dates fail alike.
    backend.on("GET", "/api/v1/reports/delivery-apps", FixtureReply::json(R"({"success": false})"));
    auto *view = new RestaurantDeliveryReportView(controller->reports(), controller->session());
    host(view, 1280);
    // A failed load brings no rows to wait for, so the request count is watched instead.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/reports/delivery-apps") == 1; }));
    EXPECT_EQ(view->platformBox()->count(), 1); // no rows: "All Platforms" alone
    // The flag tells the start date (true) from the end date (false). Each pick sends a request of
    // its own, which with the opening load makes 3.
    view->periodBar()->applyPickedDate(true, QDate(2025, 3, 1));
    view->periodBar()->applyPickedDate(false, QDate(2025, 3, 5));
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/reports/delivery-apps") == 3; }));
    settle();
    // The last request is the one sure to carry both picked dates.
    EXPECT_EQ(backend.requests("GET", "/api/v1/reports/delivery-apps").last().queryItems(),
              (QList<std::pair<QString, QString>>{{"start_date", "2025-03-01"}, {"end_date", "2025-03-05"},
                                                  {"start_time", "00:00"}, {"end_time", "23:59"}}));
    EXPECT_TRUE(hasText(view, "Sales data from 01 Mar 2025 to 05 Mar 2025, Time period each day: 12:00 AM - 11:59 PM"));
    // a failed load shows no figures, not zeros, and says so
    EXPECT_TRUE(view->findChildren<CreativeBubbleCard *>().isEmpty());
    EXPECT_TRUE(view->findChild<QWidget *>("loadFailure")->isVisibleTo(view));
    view->exportButton()->click();
    EXPECT_EQ(lastToastText(), "The report could not be loaded; nothing was exported");
}

} // namespace
} // namespace dinevo::test
