#pragma once
// The terminal's home screen: today's statistic cards with the sync pill, this
// month's sales bars, the payment-method split, top dishes and top tables, and
// today's latest orders. It holds no data: every figure comes from
// the kitchen store (dashboardData, isDashboardLoading, orders) and each
// region is rebuilt when the state it shows changes. It loads nothing when it
// opens; its host puts it in a vertical scroll view.
//
//   auto *page = new RestaurantDashboardView(app.kitchen(), app.session(), app.pos(), app.navigation());
//   // shell page 0, main screen tab 0

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_dashboard_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/billing/billing_stores.h"
#include "widgets/ui/icons.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyNotifier>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QPainter;
class QVBoxLayout;

namespace dinevo {

class CardHeights;
class KitchenStore;
class NavigationStore;
class PosStore;
class SessionStore;
class VirtualCardGrid;

// ---- Folder-card shapes ------------------------------------------------------

// The folder-front outline: a panel whose left part (the tab) stands tabHeight
// taller than its right part, joined by a soft step.
class FolderFrontClipper {
public:
    constexpr FolderFrontClipper(qreal radius = 20.0, qreal tabWidthFactor = 0.38, qreal tabHeight = 12.0)
        : radius(radius), tabWidthFactor(tabWidthFactor), tabHeight(tabHeight)
    {
    }
    // x of the tab's end for an area w wide: tabWidthFactor × w kept 60 px
    // from the left and 50 px from the right edge (narrower than 110 px the
    // left limit wins).
    qreal tabEnd(qreal width) const;
    QPainterPath getClip(const QSizeF &size) const;
    bool shouldReclip(const FolderFrontClipper &) const { return false; }

    qreal radius;
    qreal tabWidthFactor;
    qreal tabHeight;
};

// Strokes the folder-front outline of the area (1 px, round caps and joins).
class FolderBorderPainter {
public:
    FolderBorderPainter(FolderFrontClipper clipper, QColor color, qreal strokeWidth)
        : clipper(clipper), color(color), strokeWidth(strokeWidth)
    {
    }
    void paint(QPainter &painter, const QSizeF &size) const;
    bool shouldRepaint(const FolderBorderPainter &previous) const { return previous.color != color; }

    FolderFrontClipper clipper;
    QColor color;
    qreal strokeWidth;
};

namespace detail {

// The downward pointer under a section heading.
class TrianglePointerPainter {
public:
    TrianglePointerPainter(QColor fillColor, QColor borderColor) : fillColor(fillColor), borderColor(borderColor) {}
    void paint(QPainter &painter, const QSizeF &size) const;
    bool shouldRepaint(const TrianglePointerPainter &previous) const
    {
        return previous.fillColor != fillColor || previous.borderColor != borderColor;
    }
    QColor fillColor;
    QColor borderColor;
};

// ---- Texts and figures the sections show (pure, testable) --------------------

// Beyond these a figure from the backend means nothing and shows as "—":
// a change of a million per cent, a billion orders or guests a day.
inline constexpr double kSanePercent = 1e6;
inline constexpr qint64 kSaneCount = 1'000'000'000;
bool isSanePercent(double percent);
// "12.5%" from -12.5: magnitude with one decimal; up = change >= 0; "—"
// beyond a sane change (or not a number).
QString statChangeText(double percentChange);
// A count as a plain integer, "—" below 0 or beyond a sane count.
QString statCountText(qint64 count);
// An amount card's value: "—" for an amount the reply sent but that could not
// be read (NaN), else the backend's formatted text, else "₹1,234.50".
QString statAmountText(double amount, const QString &formatted);
// The four statistic cards' values.
struct StatCardTexts {
    QString ordersValue, earningsValue, guestsValue, averageValue, averageTitle;
    double ordersChange = 0, earningsChange = 0, guestsChange = 0, averageChange = 0;
};
StatCardTexts statCardTexts(const std::optional<RestaurantDashboardResponse> &data, const QDate &today);

struct SalesBarEntry {
    QString day;
    QString formattedDate;
    double sales = 0;
    double height = 5;
    bool isToday = false;
    bool operator==(const SalesBarEntry &) const = default;
};
QList<SalesBarEntry> salesBarEntries(const std::optional<RestaurantDashboardResponse> &data, const QDate &today);
QString salesHeadline(const std::optional<RestaurantDashboardResponse> &data);
QString salesChangeText(double percentChange); // "+2.5% vs last month"
QString salesBarTooltip(const SalesBarEntry &entry);

struct PaymentSplit {
    QString totalText;
    QString methodsText; // "4 Methods"
    double upi = 0, cash = 0, due = 0, total = 0;
    QString upiAmount, cashAmount, dueAmount; // "₹800.00"
    QString upiShare, cashShare, dueShare;    // "32%"
};
PaymentSplit paymentSplit(const std::optional<RestaurantDashboardResponse> &data);

// The order card's derived values.
QString orderStatusWord(const RestaurantOrder &order); // "paid", "ready", "kot", …
bool orderIsPaid(const RestaurantOrder &order);
qint64 orderItemCount(const RestaurantOrder &order);
QString orderSummaryLine(const RestaurantOrder &order); // "2 items • T4 • Ravi"
QString paymentBadgeText(const RestaurantOrder &order); // "UPI", "PAID", "UNPAID"
// The avatar's text of a dine-in order: the table's label, its first three
// characters when longer than four ("T12", "R1", "VIP", "TO").
QString tableAvatarText(const std::optional<QString> &tableCode);
// "Mark Paid": the backend id behind an order's id ("#ord_ 7" gives 7).
std::optional<qint64> markPaidOrderId(const QString &id);

// The order detail dialog's values.
struct OrderDetailTexts {
    QString restaurantName, typeLabel, orderStatusWord, statusWord, dateLine;
    QString customer, table, guests, waiter, items;
    qint64 itemCount = 0;
};
OrderDetailTexts orderDetailTexts(const RestaurantOrder &order, const SessionStore *session);

// The grid columns by the width available: statistic cards (4, 2, 1) and
// order cards (3, 2, 1).
int statColumns(int width);
int orderColumns(int width);

} // namespace detail

// What the dashboard opens for an order. Left empty (as reset() leaves
// them) the dashboard opens the billing surfaces on its own stores; tests may
// set them to record the calls.
struct DashboardOpeners {
    std::function<void(QWidget *context, std::optional<qint64> existingOrderId, double customAmount,
                       const QString &customOrderNumber)>
        paymentDialog;
    std::function<void(QWidget *context, const RestaurantOrder &order)> receiptPreview;

    static DashboardOpeners &current();
    static void reset();
};

class RestaurantDashboardView : public QWidget {
    Q_OBJECT
public:
    // Side margins of the page; the sections' width rules use the width left.
    static constexpr int kPagePadding = 20;
    static constexpr int kBandBreakpoint = 850;

    // The kitchen's figures and orders; the session names the restaurant in
    // an order's details; the POS takes an order's payment; "View All
    // Orders" goes to the main screen's orders tab (navigation).
    RestaurantDashboardView(KitchenStore &kitchen, SessionStore &session, PosStore &pos, NavigationStore &navigation,
                            QWidget *parent = nullptr);
    ~RestaurantDashboardView() override;

    // The pointed heading card that titles every section.
    static QWidget *_buildPointedHeadingCard(bool dark, const QString &title, QWidget *trailingBadge = nullptr);
    // A thin rule inset on both sides.
    static QWidget *_thinPayDivider(bool dark);

    // The order card's actions.
    static void _showReceiptModal(QWidget *context, const BillingStores &billing, const RestaurantOrder &order);
    static void _showDashboardMarkPaidDialog(QWidget *context, const BillingStores &billing,
                                             const RestaurantOrder &order);
    static void _showOrderReceiptModal(QWidget *context, BillingStores billing, const RestaurantOrder &order,
                                       bool dark);

    // The width the sections lay out by.
    int contentWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum Region : unsigned { syncPill = 1, stats = 2, charts = 4, tops = 8, orderList = 16, widths = 32 };
    void _markDirty(unsigned regions);
    void _rebuild();
    bool _isDark() const;

    QWidget *_buildTodayStatsGrid(bool dark);
    QWidget *_buildStatCard(int index, const QString &title, const QString &value, double change,
                            const QString &comparison, bool dark);
    QWidget *_buildWeeklySalesChart(bool dark);
    QWidget *_buildPaymentMethodEarnings(bool dark);
    QWidget *_buildTopDishesAndTables(bool dark);
    QWidget *_buildTopDishesCard(bool dark);
    QWidget *_buildTopTablesCard(bool dark);
    QWidget *_buildTodayOrderList(bool dark);
    // One pooled order card (filled by the order grid).
    QWidget *_buildOrderCard(bool dark, QWidget *parent);
    // An order card's height at a width, measured once a shape and width.
    int _orderHeight(int index, int width);
    void _fillSyncPill();
    // True when the cards were made anew (and are to be placed).
    bool _fillStats();
    void _fillCharts();
    void _fillTops();
    void _fillOrders();
    void _placeBand();
    void _placeTops();
    void _placeStatCards();

    BillingStores _billing() const { return {_pos, _kitchen, _session}; }

    KitchenStore &_kitchen;
    SessionStore &_session;
    PosStore &_pos;
    NavigationStore &_navigation;
    bool _dark = false;
    unsigned _dirty = 0;
    bool _chartsAwaitFrame = false; // built after the first frame
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    int _statCols = 0;
    int _bandWide = -1;
    int _topsWide = -1;
    int _orderCols = 0;

    QVBoxLayout *_column = nullptr;
    QWidget *_syncPill = nullptr;
    QWidget *_loadError = nullptr;
    QWidget *_statsHost = nullptr;
    QGridLayout *_statsGrid = nullptr;
    QList<QWidget *> _statCards;
    bool _statCardsDark = false; // the look the cards were made in
    QWidget *_band = nullptr;
    QGridLayout *_bandGrid = nullptr;
    QWidget *_salesSection = nullptr;
    QWidget *_paymentSection = nullptr;
    QWidget *_salesCard = nullptr;
    QWidget *_paymentCard = nullptr;
    QWidget *_salesBars = nullptr;
    QWidget *_tops = nullptr;
    QGridLayout *_topsGrid = nullptr;
    QWidget *_dishesHeading = nullptr;
    QWidget *_tablesHeading = nullptr;
    QWidget *_dishesCard = nullptr;
    QWidget *_tablesCard = nullptr;
    QWidget *_ordersSection = nullptr;
    QLabel *_ordersBadge = nullptr;
    QWidget *_ordersBody = nullptr;
    QPointer<VirtualCardGrid> _ordersGrid;
    QWidget *_ordersState = nullptr;
    QList<RestaurantOrder> _shownOrders;
    std::unique_ptr<CardHeights> _orderHeights;
    QHash<QString, int> _lastOrderHeights; // by shape, at the width measured last

    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

} // namespace dinevo
