// The dashboard screen against the controller: sections by width, the sync
// pill, the order cards and their actions, the order detail dialog.

#include "restaurant/views/dashboard/restaurant_dashboard_view.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include "restaurant/views/billing/payment_dialog.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"
#include "views/views_fixture.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "platform/theme_palette.h"
#include "restaurant/views/dashboard/dashboard_section_parts.h"
#include "widgets/ui/contrast.h"

#include "platform/image_loader.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

// Everything a person can read under root: labels, elided labels, buttons.
QStringList texts(const QWidget *root)
{
    QStringList out;
    for (auto *w : root->findChildren<QWidget *>()) {
        // isVisibleTo asks whether the widget would show if root did, so hidden branches are left
        // out without root itself having to be on screen.
        if (!w->isVisibleTo(const_cast<QWidget *>(root)))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            out << l->text();
        else if (auto *e = qobject_cast<ElidedLabel *>(w))
            out << e->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            out << b->text();
    }
    return out;
}

// The result keeps the order in which findChildren walks the tree. Tests index into it, with [0]
// as the first card or the list's leader, so the order in which the view adds its children matters
// to them.
QList<QWidget *> named(const QWidget *root, const QString &name)
{
    QList<QWidget *> out;
    for (auto *w : root->findChildren<QWidget *>(name))
        if (w->isVisibleTo(const_cast<QWidget *>(root)))
            out << w;
    return out;
}

// The sample leaves gaps on purpose-built places: the month's ready text is blank, the second dish
// has no picture, the second table has no code and the days stop at five. Due is listed beside
// 9200 cash and 7800 UPI, which make 17000 without it.
const char *kDashboardJson = R"({
  "statistics": {
    "today_orders": {"count": 42, "percent_change": 12.5},
    "today_earnings": {"amount": 18450.5, "percent_change": -4.26, "formatted_amount": "₹18,450.50"},
    "today_customers": {"count": 96, "percent_change": 0},
    "average_daily_earnings": {"month_name": "March", "amount": 15230, "percent_change": 3.1, "formatted_amount": "₹15,230.00"}
  },
  "sales_chart": {"monthly_earnings": 215430.75, "monthly_earnings_formatted": "", "monthly_percent_change": -3.46,
    "daily_sales_data": [
      {"date": "2026-03-01", "day": "Sun", "formatted_date": "01 Mar", "total_sales": 12000},
      {"date": "2026-03-02", "day": "Mon", "formatted_date": "02 Mar", "total_sales": 8400},
      {"date": "2026-03-03", "day": "Tue", "formatted_date": "03 Mar", "total_sales": 15600},
      {"date": "2026-03-04", "day": "Wed", "formatted_date": "04 Mar", "total_sales": 9900},
      {"date": "2026-03-05", "day": "Thu", "formatted_date": "05 Mar", "total_sales": 18450.5}]},
  "breakdowns": {
    "payment_methods": [{"payment_method": "cash", "total_amount": 9200}, {"payment_method": "upi", "total_amount": 7800},
                        {"payment_method": "due", "total_amount": 1450.5}],
    "top_menu_items": [{"item_name": "Paneer Tikka", "total_earnings": 4200, "image_url": "ftp://example.invalid/a.png"},
                       {"item_name": "Masala Dosa", "total_earnings": 2890.5}],
    "top_tables": [{"table_code": "T4", "total_price": 5600}, {"total_price": 2100.4}]
  },
  "today_orders_list": []
})";

// The number n shapes the order. Odd ones carry a customer name and even ones have none, and the
// total is 250.5 times n. The ids are plain digits, 101 for n = 1, so they can be read as backend
// ids.
RestaurantOrder makeOrder(int n, bool paid = false)
{
    RestaurantOrder o;
    o.id = QString::number(100 + n);
    o.orderNumber = QStringLiteral("#ORD-%1").arg(100 + n);
    o.customerName = n % 2 ? QStringLiteral("Ravi Kumar") : QString();
    o.tableCode = QStringLiteral("T%1").arg(n);
    o.total = 250.5 * n;
    o.isPaid = paid;
    o.paymentMethod = paid ? QStringLiteral("upi") : QString();
    o.dateTime = QDateTime(QDate(2026, 3, 5), QTime(13, 5));
    RestaurantCartItem line;
    line.menuItem.name = QStringLiteral("Masala Dosa");
    line.menuItem.price = 120;
    line.quantity = 2;
    // The total is not the sum of the lines. Order 1 holds one line of 2 at 120, which is 240,
    // against a total of 250.5, so a test can tell which of the two a widget shows.
    o.items = {line};
    return o;
}

// The view talks to the controller's stores, while the dialogs it would open for payments and
// receipts are replaced by functions that write down their arguments. Tests click a card and then
// read payments or receipts.
class DashboardView : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        controller->session().userRoles = QStringList{QStringLiteral("Restaurant Admin")}; // may take payments
        // The openers are shared by the whole process. They are put back to their defaults before
        // the two recorders go in, so nothing from an earlier test stays behind.
        DashboardOpeners::reset();
        auto &openers = DashboardOpeners::current();
        openers.paymentDialog = [this](QWidget *, std::optional<qint64> id, double amount, const QString &number) {
            payments.append({id, amount, number});
        };
        openers.receiptPreview = [this](QWidget *, const RestaurantOrder &order) {
            receipts.append(order.orderNumber);
        };
    }
    // The order matters. The view works on the controller's stores, so it goes before the base
    // takes the fixture down, and the openers are reset because their functions capture this
    // object. A test that shows no view deletes a null pointer, which does nothing.
    void TearDown() override
    {
        delete view;
        DashboardOpeners::reset();
        ViewsFixture::TearDown();
    }

    // The view at a content width (the page adds its side padding).
    RestaurantDashboardView *show(int contentWidth, int height = 900)
    {
        // The view is built on the first call and kept. Later calls resize the same view, so a
        // test that goes through several widths also checks that the layout changes in place.
        if (!view)
            view = new RestaurantDashboardView(controller->kitchen(), controller->session(), controller->pos(), controller->navigation());
        // The padding on both sides is added to the window, so contentWidth() equals the number
        // the test asked for and the limits can be tested to the pixel.
        showAt(view, contentWidth + 2 * RestaurantDashboardView::kPagePadding, height);
        settle();
        return view;
    }
    // Writes the reply straight into the store without a request, then lets the view catch up.
    // Tests that need a real load call fetchDashboardData instead.
    void setData(const char *json = kDashboardJson)
    {
        controller->kitchen().dashboardData = RestaurantDashboardResponse::fromJson(Json::parse(json));
        settle();
    }

    // The arguments of one call to the payment opener. The id is optional because the opener's
    // signature allows a payment without an order id.
    struct Payment {
        std::optional<qint64> id;
        double amount;
        QString number;
    };
    QList<Payment> payments;
    QStringList receipts;
    // Stays null until show() builds the view. A test that deletes the view itself must set this
    // back to null, or TearDown would delete it a second time.
    RestaurantDashboardView *view = nullptr;
};

// Counts rows by the distinct top edges of the cards. The positions are taken in window
// coordinates, so cards with different parents can be compared, but cards of one row have to share
// the same top.
int rowsOf(const QList<QWidget *> &cards)
{
    QSet<int> tops;
    for (auto *c : cards)
        tops.insert(c->mapTo(c->window(), QPoint(0, 0)).y());
    return int(tops.size());
}

TEST_F(DashboardView, SectionsFollowTheContentWidth)
{
    setData();
    // The widths come in pairs on both sides of each limit. The four statistic cards take one row
    // at 960, two at 959 and four at 539, while the charts and the top lists stack between 850 and
    // 849.
    const struct {
        int width, statRows, bandRows, topRows;
    } cases[] = {{960, 1, 1, 1}, {959, 2, 1, 1}, {850, 2, 1, 1}, {849, 2, 2, 2}, {540, 2, 2, 2}, {539, 4, 2, 2}};
    for (const auto &c : cases) {
        show(c.width);
        // Stops the test if the page did not get the width it asked for, since the row counts
        // below would then describe some other width.
        ASSERT_EQ(view->contentWidth(), c.width);
        EXPECT_EQ(rowsOf(named(view, "dashboardStatCard")), c.statRows) << c.width;
        EXPECT_EQ(rowsOf({view->findChild<QWidget *>("dashboardSalesCard"),
                          view->findChild<QWidget *>("dashboardPaymentCard")}),
                  c.bandRows)
            << c.width;
        auto *dishes = view->findChild<QWidget *>("dashboardTopDishes");
        auto *tables = view->findChild<QWidget *>("dashboardTopTables");
        EXPECT_EQ(rowsOf({dishes, tables}), c.topRows) << c.width;
        if (c.topRows == 2) // stacked: dishes first, each at full width
            EXPECT_LT(dishes->mapTo(view, QPoint()).y(), tables->mapTo(view, QPoint()).y());
        else
            EXPECT_EQ(dishes->height(), tables->height());
    }
}

TEST_F(DashboardView, FiguresFromTheDashboardReply)
{
    // The title's month and the choice of today's bar depend on the clock. Fixing it at 5 March
    // makes the last day of the sample today, for as long as this object lives.
    ScopedClockOverride clock(QDateTime(QDate(2026, 3, 5), QTime(14, 0)));
    show(1000);
    // without a reply: zeros and empty forms
    QStringList shown = texts(view);
    EXPECT_TRUE(shown.contains("Today's Orders"));
    EXPECT_TRUE(shown.contains("Daily Avg (March)"));
    EXPECT_EQ(shown.count(QStringLiteral("₹0.00")), 7); // two cards, the headline, the payment total and its three methods
    EXPECT_TRUE(shown.contains("0 Methods"));
    EXPECT_TRUE(shown.contains("0 Dishes"));
    EXPECT_TRUE(shown.contains("0 Tables"));
    EXPECT_TRUE(shown.contains("No dish sales recorded today"));
    EXPECT_TRUE(shown.contains("No table sales recorded today"));
    EXPECT_TRUE(shown.contains("+0.0% vs last month"));
    // The seven columns are there before any reply. Further down the same columns are expected to
    // take over the figures of the reply.
    EXPECT_EQ(named(view, "dashboardSalesColumn").size(), 7);

    setData();
    shown = texts(view);
    // The percentages follow from the sample: 7800 of 17000 is 45.9%, shown as 46%, and 9200 is
    // 54.1%, shown as 54%. The 1450.5 due is in neither. The fall of 4.26 reads "4.3%" without a
    // sign, because the arrow carries the direction.
    for (const char *t : {"42", "₹18,450.50", "96", "₹15,230.00", "Daily Avg (March)", "12.5%", "4.3%", "0.0%",
                          "₹2,15,430.75", "-3.5% vs last month", "₹17,000.00", "3 Methods", "₹7,800.00", "46%", "₹9,200.00",
                          "54%", "₹1,450.50", "credit", "2 Dishes", "Paneer Tikka", "₹4,200.00", "₹2,890.50", "2 Tables", "T4",
                          "N/A", "₹5,600.00", "₹2,100.40", "₹18k", "₹9.9k", "Today"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(t))) << t;
    // the earnings change is negative: a downward arrow, in the card's accent
    QList<bool> ups;
    // Widgets removed with deleteLater stay children until this event is delivered. The search
    // below does not filter by visibility, so old pills would be counted along with the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the empty form's pills
    for (auto *p : view->findChildren<QWidget *>("dashPill"))
        if (p->property("statChange").toBool())
            ups << p->property("up").toBool();
    // In card order the changes are 12.5, -4.26, 0 and 3.1. Zero counts as up, so only the second
    // arrow points down.
    EXPECT_EQ(ups, (QList<bool>{true, false, true, true}));
    // the comparison under each figure reads on its card, top to bottom
    const auto comparisons = view->findChildren<QLabel *>("statComparison");
    ASSERT_EQ(comparisons.size(), 4);
    // The card is filled with a gradient, so the text is measured against both of its ends. 4.5 is
    // the WCAG AA contrast for text of normal size.
    for (int i = 0; i < 4; ++i)
        for (const QRgb fill : {::dinevo::detail::kStatTones[i].frontFrom, ::dinevo::detail::kStatTones[i].frontTo})
            EXPECT_GE(ui::contrastRatio(comparisons[i]->palette().color(QPalette::WindowText), QColor::fromRgba(fill)), 4.5)
                << comparisons[i]->text().toStdString();
    // five days and two placeholders; today's bar is the fifth, full height
    const auto columns = named(view, "dashboardSalesColumn");
    ASSERT_EQ(columns.size(), 7);
    EXPECT_EQ(columns[4]->toolTip(), QStringLiteral("05 Mar: ₹18,450.50"));
    EXPECT_EQ(columns[6]->toolTip(), QStringLiteral("₹0.00"));
    // the columns of the figures before the reply took the reply's: today's
    // pill moved from the fourth to the fifth, the bars took their heights
    // (today's the tallest, with its shadow; a day without sales the least)
    const auto pillOf = [](QWidget *column) { return column->findChild<QWidget *>("dashPill"); };
    // The pill must be on exactly one column. If the earlier one were left behind when the reply
    // came in, the fourth column would fail here.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(pillOf(columns[i]) != nullptr, i == 4) << i;
    // The bar is 104 tall at its peak and the widget has 4 more pixels for the shadow. The last
    // column is a placeholder and keeps the least height of 5.
    EXPECT_EQ(columns[4]->findChild<QWidget *>("dashboardSalesBar")->height(), 104 + 4);
    EXPECT_EQ(columns[6]->findChild<QWidget *>("dashboardSalesBar")->height(), 5);
    EXPECT_GT(columns[0]->findChild<QWidget *>("dashboardSalesBar")->height(), 5);
    // the leader's rank badge carries the list's colour; the picture falls back to the icon
    const auto badges = named(view, "rankBadge");
    // Two lists with two rows each give four badges. The first two belong to the dishes, so index
    // 0 is their leader and index 1 the runner-up in the plain colour.
    ASSERT_EQ(badges.size(), 4);
    const auto *leader = qobject_cast<PaintedLabel *>(badges[0]);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->look().fill.rgb(), QColor(Theme::kAmber500).rgb());
    EXPECT_EQ(qobject_cast<PaintedLabel *>(badges[1])->look().fill.rgb(), QColor(Theme::kSlate100).rgb());
    // The first dish does have an address, but with an ftp scheme, and the thumbnail stays on its
    // icon.
    EXPECT_FALSE(named(view, "dishThumbnail")[0]->property("loaded").toBool());

    // payment rows light up under the pointer
    const auto rows = named(view, "dashboardPaymentRow");
    ASSERT_EQ(rows.size(), 3);
    // The events are sent straight to the row instead of moving the pointer, so the result does
    // not depend on where the real cursor is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(rows[1], &enter);
    EXPECT_TRUE(rows[1]->property("hovered").toBool());
    EXPECT_FALSE(rows[0]->property("hovered").toBool());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(rows[1], &leave);
    EXPECT_FALSE(rows[1]->property("hovered").toBool());

    // a failed load keeps the figures
    backend.on("GET", "/api/v1/dashboard", FixtureReply::json("{}", 500));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": false})"));
    // Both requests fail here, one with a 500 and one with a false status. The figures already on
    // screen must survive, as clearing them would turn a short outage into an empty day.
    await(controller->kitchen().fetchDashboardData());
    settle();
    EXPECT_TRUE(texts(view).contains("₹18,450.50"));
}

TEST_F(DashboardView, DishThumbnailsPreferThePhotoAndFallBackToTheIcon)
{
    // The loader is one shared instance. A picture kept from an earlier test could answer without
    // a request, and the pictures of this test should not reach later ones, so it is cleared at
    // both ends.
    ImageLoader::instance().clear();
    // A small picture is encoded to PNG in memory, so the backend can serve bytes that really
    // decode and the test needs no image file.
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    backend.on("GET", "/dish.png", FixtureReply::text(200, png, "image/png"));
    backend.on("GET", "/broken.png", FixtureReply::text(404, "gone", "text/plain"));
    const QString base = backend.baseUrl();
    const std::string json = QStringLiteral(R"({"breakdowns": {"top_menu_items": [
        {"item_name": "Photo empty", "item_photo_url": "", "image_url": "%1/dish.png"},
        {"item_name": "Broken photo", "item_photo_url": "%1/broken.png", "image_url": "%1/dish.png"},
        {"item_name": "No picture"}]}})")
                                 .arg(base)
                                 .toStdString();
    show(1000);
    setData(json.c_str());
    const auto thumbs = named(view, "dishThumbnail");
    ASSERT_EQ(thumbs.size(), 3);
    // An empty photo address is passed over in favour of image_url. A filled one is taken even
    // though it will fail.
    EXPECT_EQ(thumbs[0]->property("address").toString(), base + "/dish.png");
    EXPECT_EQ(thumbs[1]->property("address").toString(), base + "/broken.png");
    ASSERT_TRUE(spinUntil([&] { return thumbs[0]->property("loaded").toBool(); }, 5000));
    // Waits until the broken address has been asked for. Without this the check that nothing was
    // loaded could pass just because the request had not gone out yet.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/broken.png") == 1; }, 5000));
    settle();
    // The second dish also has a good image_url, but a failed photo leads to the icon and not to a
    // second attempt with that address.
    EXPECT_FALSE(thumbs[1]->property("loaded").toBool());
    EXPECT_FALSE(thumbs[2]->property("loaded").toBool());
    ImageLoader::instance().clear();
}

TEST_F(DashboardView, SyncPillStartsOneLoadAndFollowsTheFlag)
{
    show(1000);
    auto *pill = view->findChild<QWidget *>("dashboardSyncPill");
    auto *label = pill->findChild<QLabel *>("syncLabel");
    EXPECT_EQ(label->text(), "Live Data");
    EXPECT_TRUE(backend.requests().isEmpty()); // the page loads nothing by itself

    // a load started elsewhere leaves the pill alone
    backend.on("GET", "/api/v1/dashboard", FixtureReply::json(kDashboardJson));
    backend.on("GET", "/api/v1/orders", FixtureReply::json(R"({"status": true, "orders": []})"));
    // Holding the reply keeps the load open until release(), so the label can be read in the
    // middle of it without racing the backend.
    auto elsewhere = backend.hold("GET", "/api/v1/dashboard");
    controller->kitchen().fetchDashboardData();
    ASSERT_TRUE(elsewhere.waitForRequest());
    settle();
    EXPECT_EQ(label->text(), "Live Data");
    elsewhere.release();
    settle(); // that load ends
    // The load started elsewhere also asked for the dashboard. Its request is dropped here so that
    // the count at the end covers the pill's clicks alone.
    backend.clearRequests();

    auto syncing = backend.hold("GET", "/api/v1/dashboard");
    QTest::mouseClick(pill, Qt::LeftButton);
    ASSERT_TRUE(syncing.waitForRequest());
    settle();
    EXPECT_EQ(label->text(), "Syncing...");
    // The second click falls into the running load and must not start another one. The count of
    // one request at the end depends on this click being ignored.
    QTest::mouseClick(pill, Qt::LeftButton);
    syncing.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->kitchen().isDashboardLoading.value(); }));
    settle();
    EXPECT_EQ(label->text(), "Live Data");
    EXPECT_EQ(backend.requests("GET", "/api/v1/dashboard").size(), 1);
}

// A failed first load (a 500, or a 200 page that is not JSON) shows that it
// failed: no zeros read as today's figures, no "No orders placed today".
TEST_F(DashboardView, FailedFirstLoadIsNotAnEmptyDay)
{
    // The first case fails by its status code. The second arrives as a success and fails only when
    // its body is read, so a check of the code alone would miss it.
    const struct {
        const char *name;
        FixtureReply reply;
    } cases[] = {
        {"500", FixtureReply::json(R"({"message": "Server Error"})", 500)},
        {"200 HTML", FixtureReply::text(200, "<html><body>Bad gateway</body></html>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/v1/dashboard", c.reply);
        backend.on("GET", "/api/v1/orders", c.reply);
        show(1100);
        // The load is run to its end before the page is read, because an unfinished load would not
        // show the error yet.
        await(controller->kitchen().fetchDashboardData());
        settle();
        EXPECT_TRUE(view->findChild<QWidget *>("dashboardLoadError")->isVisibleTo(view));
        const QStringList shown = texts(view);
        EXPECT_TRUE(shown.contains("Could not load today's figures"));
        EXPECT_TRUE(shown.contains("Could not load today's orders"));
        EXPECT_FALSE(shown.contains("No orders placed today"));
        // The list is searched for whole entries, so this refuses a label that reads exactly "0"
        // and is not upset by a zero inside a longer text.
        EXPECT_FALSE(shown.contains("0"));
        // Each case needs a page that has not loaded anything. With the pointer back at null,
        // show() builds a new one on the next pass.
        delete view;
        view = nullptr;
    }
}

TEST_F(DashboardView, OrderListStatesAndGrid)
{
    show(1100);
    auto *body = view->findChild<QWidget *>("ordersBody");
    // no orders, not loading: the empty box
    EXPECT_TRUE(texts(body).contains("No orders placed today"));
    // no orders while loading: the spinner box
    controller->kitchen().isDashboardLoading = true;
    settle();
    EXPECT_TRUE(texts(body).contains("Fetching today's live orders..."));
    EXPECT_FALSE(texts(view).contains("Live Data"));
    // orders while loading: the cards
    QList<RestaurantOrder> orders;
    // Nine orders are more than the page shows. The second is paid, which gives its card the other
    // badge and action checked at the end.
    for (int i = 1; i <= 9; ++i)
        orders << makeOrder(i, i == 2);
    controller->kitchen().orders = orders;
    settle();
    // The page stops at six cards while the badge counts all nine orders. Cards win over the
    // spinner, as the loading flag is still set here.
    EXPECT_EQ(named(view, "dashboardOrderCard").size(), 6);
    EXPECT_EQ(view->findChild<QLabel *>("ordersTotalBadge")->text(), "9 Total");
    EXPECT_FALSE(texts(body).contains("Fetching today's live orders..."));
    controller->kitchen().isDashboardLoading = false;
    settle();

    const struct {
        int width, columns;
    } grids[] = {{1050, 3}, {1049, 2}, {680, 2}, {679, 1}};
    for (const auto &g : grids) {
        show(g.width);
        auto *grid = view->findChild<QWidget *>("ordersGrid");
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->property("columns").toInt(), g.columns) << g.width;
        // The division rounds up: six cards need (6 + 2) / 3 = 2 rows in three columns, 7 / 2 = 3
        // rows in two, and 6 rows in one.
        EXPECT_EQ(rowsOf(named(view, "dashboardOrderCard")), (6 + g.columns - 1) / g.columns) << g.width;
    }

    // the first card, as stored
    const auto cards = named(view, "dashboardOrderCard");
    // The line reads "1 Item" although two dosas were ordered, since lines are counted and the
    // "2x" stands with the dish. The order has no raw status, so its badge comes from the enum as
    // KOT.
    const QStringList first = texts(cards[0]);
    for (const char *t : {"#ORD-101", "Ravi Kumar", "1 Item • T1 • Ravi Kumar", "₹250.50", "UNPAID", "KOT",
                          "Dine In", "01:05 PM", "2x", "Masala Dosa", "View details", "Mark Paid"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(t))) << t;
    // The avatar's text is read through a property, as texts() collects labels and buttons and
    // would not see it here.
    EXPECT_EQ(cards[0]->findChild<QWidget *>("tableAvatar")->property("text").toString(), "T1");
    const QStringList second = texts(cards[1]);
    for (const char *t : {"Walk-in Guest", "UPI", "Receipt"})
        EXPECT_TRUE(second.contains(QString::fromUtf8(t))) << t;
}

TEST_F(DashboardView, CardActionsOpenPaymentReceiptAndDetails)
{
    auto unpaid = makeOrder(1);
    // This id needs cleaning: without "#", "ord_" and the space it is 7. The hyphenated one below
    // cannot be read in that way.
    unpaid.id = QStringLiteral("#ord_ 7");
    // The amount tells rounding for display from the value passed on. The card shows ₹1,00,000.00,
    // while the payment has to receive 99999.999.
    unpaid.total = 99999.999;
    auto hyphen = makeOrder(3);
    hyphen.id = QStringLiteral("ORD-42");
    controller->kitchen().orders = {unpaid, makeOrder(2, true), hyphen};
    show(1100);
    auto cards = named(view, "dashboardOrderCard");
    ASSERT_EQ(cards.size(), 3);
    EXPECT_TRUE(texts(cards[0]).contains(QStringLiteral("₹1,00,000.00")));

    // Both unpaid cards are clicked before anything is checked, so the single recorded payment
    // also shows that the second click added none.
    ASSERT_TRUE(clickIn(cards[0], "orderPrimaryAction"));
    ASSERT_TRUE(clickIn(cards[2], "orderPrimaryAction"));
    // the hyphenated id holds no backend id: no dialog (it would settle the cart in hand)
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments[0].id, 7);
    EXPECT_DOUBLE_EQ(payments[0].amount, 99999.999);
    EXPECT_EQ(payments[0].number, "#ORD-101");
    EXPECT_EQ(lastToastText(), "Cannot take payment: order #ORD-103 has no backend id");
    // The same button has two jobs. On a paid card it opens the receipt, and payments is not
    // touched.
    ASSERT_TRUE(clickIn(cards[1], "orderPrimaryAction"));
    EXPECT_EQ(receipts, QStringList{"#ORD-102"});

    // a settled payment replaces the order: the card follows at once
    auto paid = unpaid;
    paid.isPaid = true;
    paid.status = OrderStatus::completed;
    paid.paymentMethod = QStringLiteral("cash");
    controller->kitchen().orders = {paid, makeOrder(2, true), hyphen};
    settle();
    // The cards are looked up again because a new order list may replace the widgets, and the old
    // pointers must not be used after that.
    cards = named(view, "dashboardOrderCard");
    for (const char *t : {"Paid", "CASH", "Receipt"})
        EXPECT_TRUE(texts(cards[0]).contains(QString::fromUtf8(t))) << t;

    // details, then Print Receipt: only the preview is left
    controller->session().restaurantName = QStringLiteral("Spice Route");
    ASSERT_TRUE(clickIn(cards[0], "orderViewDetails"));
    settle();
    auto *dialog = openDialog("dashboardOrderDetail");
    ASSERT_TRUE(dialog);
    const QStringList shown = texts(dialog);
    // Two states appear together: CONFIRMED is the state of the order and COMPLETED that of its
    // payment side, both in capitals. The customer, table and total are those of the order just
    // replaced.
    for (const char *t : {"Spice Route", "ORDER DETAILS", "Order #ORD-101", "Dine In", "CONFIRMED", "COMPLETED",
                          "Ravi Kumar", "T1", "1 Person", "Unassigned", "05 Mar 2026, 01:05 PM", "1 Item",
                          "ITEMS BREAKDOWN", "2x Masala Dosa", "1 Item • Net Bill", "₹1,00,000.00", "Close",
                          "Print Receipt"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(shown.contains("Subtotal")); // no tax
    // Printing closes the detail and then calls the receipt opener, so the new entry follows the
    // one from the earlier click.
    ASSERT_TRUE(clickIn(dialog, "detailPrintReceipt"));
    settle();
    EXPECT_FALSE(openDialog("dashboardOrderDetail"));
    EXPECT_EQ(receipts, (QStringList{"#ORD-102", "#ORD-101"}));
}

TEST_F(DashboardView, RealBillingDialogsOpenForTheCardsOrder)
{
    // SetUp put the recorders in place. Resetting removes them, so the clicks below open the real
    // dialogs.
    DashboardOpeners::reset(); // the shared billing surfaces
    auto unpaid = makeOrder(1);
    unpaid.id = QStringLiteral("ORD_42");
    const auto paid = makeOrder(2, true);
    controller->kitchen().orders = {unpaid, paid};
    show(1100);
    const auto cards = named(view, "dashboardOrderCard");
    ASSERT_EQ(cards.size(), 2);

    ASSERT_TRUE(clickIn(cards[0], "orderPrimaryAction"));
    ASSERT_TRUE(spinUntil([] { return PaymentDialog::current() != nullptr; }, 2000));
    const auto options = PaymentDialog::current()->dialogOptions();
    // "ORD_42" was cut down to 42 for the backend, while the number shown to the guest stays
    // "#ORD-101". The amount is the order's total and not the sum of its lines.
    EXPECT_EQ(options.existingOrderId, 42);
    EXPECT_EQ(options.customAmount, 250.5);
    EXPECT_EQ(options.customOrderNumber, QStringLiteral("#ORD-101"));
    // Closed before the next step, or this dialog would be counted with the receipt preview at the
    // end.
    PaymentDialog::current()->reject();
    settle();

    // details, then Print Receipt: exactly one dialog stays, the receipt preview of that order
    ASSERT_TRUE(clickIn(cards[1], "orderViewDetails"));
    settle();
    ASSERT_TRUE(clickIn(openDialog("dashboardOrderDetail"), "detailPrintReceipt"));
    ASSERT_TRUE(spinUntil([] { return ReceiptPreviewDialog::current() != nullptr; }, 2000));
    settle();
    auto *preview = ReceiptPreviewDialog::current();
    EXPECT_FALSE(preview->isKot());
    ASSERT_TRUE(preview->fields().order.has_value());
    EXPECT_EQ(preview->fields().order->orderNumber, "#ORD-102");
    // The preview gets the order as a whole. Separate items or a ticket number would mean that it
    // had been opened for a kitchen ticket or a cart.
    EXPECT_FALSE(preview->fields().items.has_value());
    EXPECT_FALSE(preview->fields().kotNumber.has_value());
    int open = 0;
    // Hidden dialogs are left out of the count, so a detail dialog that is closed but still listed
    // does not fail the test.
    for (auto *dialog : OverlayDialog::openDialogs())
        open += dialog->isVisible() ? 1 : 0;
    EXPECT_EQ(open, 1);
}

TEST_F(DashboardView, DetailDialogWithTaxAndManyLines)
{
    auto order = makeOrder(4);
    // A tax amount is what brings the subtotal and tax rows into the dialog. The orders without
    // tax in the test above show neither.
    order.taxAmount = 12.5;
    order.subtotal = 240;
    // A copy of the one existing line is appended eleven times, which makes twelve lines.
    RestaurantCartItem line = order.items.first();
    for (int i = 0; i < 11; ++i)
        order.items << line;
    order.rawStatus = QStringLiteral("unpaid");
    show(1100);
    // The dialog is opened by the static function with the stores handed over, so no order card
    // has to be on the page. The view is its opener.
    RestaurantDashboardView::_showOrderReceiptModal(view, {controller->pos(), controller->kitchen(), controller->session()}, order, false);
    settle();
    auto *dialog = openDialog("dashboardOrderDetail");
    ASSERT_TRUE(dialog);
    // Twelve rows need more room than this, so the list stops at 180 and scrolls. The count below
    // confirms that the rows outside the visible part exist as well.
    EXPECT_EQ(dialog->findChild<QScrollArea *>("detailItemsScroll")->height(), 180);
    EXPECT_EQ(named(dialog, "detailItemRow").size(), 12);
    const QStringList shown = texts(dialog);
    EXPECT_TRUE(shown.contains("UNPAID"));
    // No restaurant name was set in the session, so the heading falls back to the general word.
    EXPECT_TRUE(shown.contains("Restaurant"));
    EXPECT_TRUE(shown.contains(QStringLiteral("₹240.00")));
    EXPECT_TRUE(shown.contains(QStringLiteral("₹12.50")));
    EXPECT_TRUE(shown.contains("12 Items"));
    EXPECT_LE(dialog->card()->width(), 440);
    ASSERT_TRUE(clickIn(dialog, "detailClose"));
    settle();
    EXPECT_FALSE(openDialog("dashboardOrderDetail"));
    EXPECT_TRUE(receipts.isEmpty());
}

// The round cross closes like Close; "Print Receipt" opens the receipt over
// the widget that opened the detail, and nothing once that widget is gone.
TEST_F(DashboardView, DetailDialogClosersAndAnOpenerThatIsGone)
{
    show(1100);
    const RestaurantOrder order = makeOrder(1, true);
    // One way of closing the dialog: the button to press, whether the opener is deleted first, and
    // the receipts expected afterwards.
    struct Case {
        const char *button;
        bool openerGone;
        QStringList receipts;
    };
    for (const Case &c : {Case{"detailCloseCross", false, {}}, Case{"detailPrintReceipt", false, {"#ORD-101"}},
                          Case{"detailPrintReceipt", true, {}}}) {
        SCOPED_TRACE(std::string(c.button) + (c.openerGone ? " (opener gone)" : ""));
        // The recorder belongs to the fixture and lasts through the whole loop, so every pass has
        // to start with an empty list.
        receipts.clear();
        auto *opener = new QWidget(view);
        opener->show();
        RestaurantDashboardView::_showOrderReceiptModal(opener, {controller->pos(), controller->kitchen(), controller->session()}, order, false);
        settle();
        auto *dialog = openDialog("dashboardOrderDetail");
        ASSERT_TRUE(dialog);
        // The opener goes while the dialog is still up. The dialog has to outlive it, because the
        // next line still clicks a button in it, and the print action has to notice that its
        // opener no longer exists.
        if (c.openerGone)
            delete opener;
        ASSERT_TRUE(clickIn(dialog, QString::fromLatin1(c.button)));
        settle();
        EXPECT_FALSE(openDialog("dashboardOrderDetail"));
        EXPECT_EQ(receipts, c.receipts);
        // In the other passes the opener is still alive and is removed here, so the passes do not
        // pile up children in the view.
        if (!c.openerGone)
            delete opener;
    }
}

TEST_F(DashboardView, ViewAllOrdersSwitchesToTheRegister)
{
    // Both values start away from their targets. An open sub view would cover the register, so
    // changing the tab alone is not enough and the sub view has to be cleared too.
    controller->navigation().mainNavIndex = 0;
    controller->navigation().openSubViewId = 12;
    show(1000);
    // The host follows the tab index with its own register (the shell's
    // Orders page is covered by the shell's navigation tests).
    ASSERT_TRUE(clickIn(view, "viewAllOrders"));
    settle();
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 3);
    EXPECT_EQ(controller->navigation().openSubViewId.value(), std::nullopt);
}

TEST_F(DashboardView, MonthBarsScrollToTheLatestDay)
{
    ScopedClockOverride clock(QDateTime(QDate(2026, 3, 20), QTime(12, 0)));
    // Builds n days of March with rising sales, 150 on the first and 3000 on the twentieth. The
    // day is padded to two digits, since the dates need that form, and fills both %1 places.
    const auto days = [](int n) {
        std::string json = R"({"sales_chart": {"daily_sales_data": [)";
        for (int d = 1; d <= n; ++d)
            json += (d > 1 ? "," : "") + QStringLiteral(R"({"date": "2026-03-%1", "formatted_date": "%1 Mar", "total_sales": %2})")
                                             .arg(d, 2, 10, QLatin1Char('0'))
                                             .arg(d * 150)
                                             .toStdString();
        return json + "]}}";
    };
    // A narrow page makes the bars overflow. Eight columns of at least 44 need 352 pixels or more,
    // which is wider than the 320 available.
    show(320);
    std::string json = days(8);
    setData(json.c_str());
    auto *scroll = view->findChild<QScrollArea *>("salesBarsScroll");
    QScrollBar *bar = scroll->horizontalScrollBar();
    // The maximum has to be above zero first. Before the layout is done both numbers are 0, and
    // comparing them alone would pass too early.
    ASSERT_TRUE(spinUntil([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }, 2000));
    json = days(20);
    setData(json.c_str());
    // Twenty columns take at least 19 * 44 + 54 = 890 pixels, more than 500 beyond the page.
    // Asking for over 400 waits for that wider row instead of accepting the end position of the
    // eight days.
    ASSERT_TRUE(spinUntil([&] { return bar->maximum() > 400 && bar->value() == bar->maximum(); }, 2000));
    grabToPng(view->findChild<QWidget *>("dashboardSalesCard"), QStringLiteral("dashboard_sales_20_days"));
    // Stands in for a person who scrolled back to the first days. New figures for the same days
    // must not pull the row to its end again.
    bar->setValue(10);
    settle();
    setData(json.c_str()); // same number of days: the position stays
    json = days(20);
    auto data = RestaurantDashboardResponse::fromJson(Json::parse(json));
    // One figure unrelated to the bars changes, so the store receives a value that really differs
    // and the view has a reason to update.
    data.salesChart.monthlyEarnings = 5;
    controller->kitchen().dashboardData = data;
    settle();
    EXPECT_EQ(bar->value(), 10);
    // today's column is wider
    const auto columns = named(view, "dashboardSalesColumn");
    ASSERT_EQ(columns.size(), 20);
    EXPECT_EQ(columns[19]->width(), 54);
    EXPECT_EQ(columns[0]->width(), 44);
}

// This test has no expectations about the page. It writes pictures of three widths and the detail
// dialog for a person to look at.
TEST_F(DashboardView, OnlyWritesPictures)
{
    ScopedClockOverride clock(QDateTime(QDate(2026, 3, 5), QTime(14, 0)));
    setData();
    QList<RestaurantOrder> orders;
    for (int i = 1; i <= 7; ++i)
        orders << makeOrder(i, i % 3 == 0);
    // The changed orders are the fourth and fifth, within the six cards the page shows, so the
    // other order types and a raw status appear in the pictures.
    orders[3].orderType = OrderType::takeaway;
    orders[4].orderType = OrderType::delivery;
    orders[4].rawStatus = QStringLiteral("ready");
    controller->kitchen().orders = orders;
    for (const auto &[w, name] : {std::pair{1240, "dashboard_wide"}, std::pair{800, "dashboard_narrow"},
                                   std::pair{500, "dashboard_phone"}}) {
        // The page is put in a resizable scroll area, so it takes the width of the window and can
        // grow taller than it. The picture is then taken of the page and not just of the visible
        // part.
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        auto *page = new RestaurantDashboardView(controller->kitchen(), controller->session(), controller->pos(), controller->navigation());
        scroll->setWidget(page);
        showAt(scroll, w, 800);
        settle();
        grabToPng(page, QString::fromLatin1(name));
        if (w == 1240) {
            // The scroll area is the opener here, and the picture is taken of it rather than of
            // the page, so that the dialog lying over it is included.
            RestaurantDashboardView::_showOrderReceiptModal(scroll, {controller->pos(), controller->kitchen(), controller->session()}, orders[0], false);
            settle();
            grabToPng(scroll, QStringLiteral("dashboard_detail"));
        }
        // The scroll area owns the page it was given, so this removes both before the next width
        // is built.
        delete scroll;
    }
    SUCCEED();
}

} // namespace
} // namespace dinevo::test
