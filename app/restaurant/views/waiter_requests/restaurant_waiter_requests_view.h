#pragma once
// The waiter requests board: the guests' table calls grouped by area, open
// calls first, with their waiting time; attend one or all, open a calling
// table's order, raise a test call; reloads at an interval the user picks.
//
//   auto *screen = new RestaurantWaiterRequestsView(app.floor(), app.pos(), app.kitchen(), app.session());
//   // first load after its first frame, then every 10 s

#include "platform/theme.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/waiter_requests/compact_toast.h"
#include "restaurant/views/tables/dirty_regions.h"

#include <QColor>
#include <QPointer>
#include <QPropertyNotifier>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace dinevo {

class PaintedBox;
class PaintedLabel;
class FloorStore;
class KitchenStore;
class PosStore;
class SessionStore;
class VirtualCardGrid;
namespace ui {
class Button;
class FlowLayout;
class IconLabel;
class Mark;
} // namespace ui

// The look of a request type.
struct _RequestTypeMeta {
    QString icon; // "water", "bill", "cutlery", "clean", "bell"
    QRgb color = Theme::kPrimary;
};

class RestaurantWaiterRequestsView : public QWidget {
    Q_OBJECT
public:
    // The floor's calls and tables, the POS's tables a test call may ring,
    // the kitchen's orders a calling table's bill is found in; the session
    // answers whether the user may take the bill's payment.
    RestaurantWaiterRequestsView(FloorStore &floor, PosStore &pos, KitchenStore &kitchen, const SessionStore &session,
                                 QWidget *parent = nullptr);
    ~RestaurantWaiterRequestsView() override;

    // ---- Rules -------------------------------------------------------------
    // An empty area counts as "Main Dining Hall".
    static QString areaOf(const RestaurantWaiterRequest &r);
    static QList<RestaurantWaiterRequest> filterRequests(const QList<RestaurantWaiterRequest> &all,
                                                         const QString &statusFilter, const QString &areaFilter,
                                                         const QString &searchQuery);
    // The same in parts, for a list searched again and again: the calls'
    // positions open first and newest first, each call's lower-cased search
    // text, and the calls a filter and a query pick from them.
    static QList<int> sortedPositions(const QList<RestaurantWaiterRequest> &all);
    static QString searchTextOf(const RestaurantWaiterRequest &r);
    static QList<RestaurantWaiterRequest> pick(const QList<RestaurantWaiterRequest> &all, const QList<int> &positions,
                                               const QStringList &texts, const QString &statusFilter,
                                               const QString &areaFilter, const QString &searchQuery);
    static QList<QPair<QString, QList<RestaurantWaiterRequest>>> groupByArea(const QList<RestaurantWaiterRequest> &sorted);
    static _RequestTypeMeta _getRequestTypeDetails(const QString &requestType);
    static QString _formatTimeAgo(const QDateTime &time, const QDateTime &now);
    static QString _formatTimeAgo(const QDateTime &time);
    static int sectionColumns(int width);
    static int pendingCount(const QList<RestaurantWaiterRequest> &all);
    // The whole number the request's order id reads as, when at least 1.
    static std::optional<qint64> usableOrderId(const std::optional<JsonValue> &value);

    // ---- Screen state ------------------------------------------------------
    QString statusFilter() const { return _statusFilter; }
    QString areaFilter() const { return _areaFilter; }
    QString searchQuery() const { return _searchQuery; }
    int refreshIntervalSeconds() const { return _refreshIntervalSeconds; }
    QTimer *pollTimer() const { return _pollTimer; }
    void setStatusFilter(const QString &f);
    void setAreaFilter(const QString &f);
    void setRefreshInterval(int seconds);
    QLineEdit *searchField() const { return _searchController; }

    void _startPolling();
    void _showCompactToast(const QString &message, const QColor &color, const QString &icon);
    // The bill sheet of the calling table's running, unpaid order; "No order
    // found for this table" when there is none the sheet can open.
    void _showTableOrderSheet(QWidget *context, const RestaurantWaiterRequest &request, bool dark = false);
    void _showRaiseCallSheet(QWidget *context, bool dark = false);

    // The opener of the order bill sheet (context, total, on-closed callback,
    // order id, fallback order number, fallback table). Tests replace it; an
    // empty function restores the billing sheet.
    using OrderBillOpener = std::function<void(QWidget *, std::optional<double>, std::function<void()>, qint64,
                                               std::optional<QString>, std::optional<QString>)>;
    static void setOrderBillOpener(OrderBillOpener opener);

    // ---- for tests ---------------------------------------------------------
    static std::optional<CompactToastRecord> lastCompactToast();
    static void clearCompactToasts();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum Region { hero = 1, toolbar = 2, body = 4, all = 7 };
    // An area's heading and the grid of its calls.
    struct AreaSection {
        QString area;
        QWidget *box = nullptr;
        PaintedLabel *count = nullptr;
        VirtualCardGrid *grid = nullptr;
        QList<RestaurantWaiterRequest> shown; // the grid's calls, in order
    };
    // The hero's parts that follow the counts and the load.
    struct Hero {
        QWidget *card = nullptr;
        ui::Mark *tile = nullptr;
        ui::IconLabel *bell = nullptr;
        PaintedLabel *badge = nullptr;
        QWidget *live = nullptr;
        QWidget *stale = nullptr;
        ui::Button *sync = nullptr;
        QWidget *syncSpinner = nullptr;
        ui::Button *resolveAll = nullptr;
        int pending = -1;
    };
    // The calls, and the tables the raise-call sheet offers when none are held.
    void _loadCalls();
    void _rebuild(int regions);
    // The screen's regions top to bottom (hero, toolbar, body with its note
    // and area sections); the long-lived search row; the pulse and poll
    // timers; the floor's calls that mark regions to rebuild.
    void _buildRegions();
    void _buildSearchRow();
    void _createTimers();
    void _watchCalls();
    void _buildHeroCard();
    // The hero's bell, title and count; its stale notice, live pill, sync,
    // simulate and resolve-all buttons.
    QHBoxLayout *_buildHeroTitleRow();
    QWidget *_buildHeroActions();
    QWidget *_buildLiveSyncPill();
    void _showHero(int pending);
    void _buildToolbar();
    void _showToolbar(const QList<RestaurantWaiterRequest> &all);
    QWidget *_statusChip(const QString &value, const QString &label);
    AreaSection *_buildAreaSection(const QString &area);
    QWidget *_buildTableCard(QWidget *parent);
    QWidget *_buildEmptyState(bool dark);
    void _buildBody();
    QList<RestaurantWaiterRequest> _filtered(const QList<RestaurantWaiterRequest> &all);
    void _showSections(const QList<QPair<QString, QList<RestaurantWaiterRequest>>> &groups);
    // Marks the call attended; the notice shows once the backend took it.
    void _attend(const QString &requestId, const QString &tableCode);

    FloorStore &_floor;
    PosStore &_pos;
    KitchenStore &_kitchen;
    const SessionStore &_session;
    QString _statusFilter = QStringLiteral("pending");
    QString _areaFilter = QStringLiteral("all");
    Hero _hero;
    QWidget *_toolbarCard = nullptr;
    QComboBox *_interval = nullptr;
    ui::FlowLayout *_chips = nullptr;
    QList<QPushButton *> _statusChips;
    QList<QPushButton *> _areaChips;
    QStringList _chipAreas; // the areas _areaChips stand for, "all" first
    QString _searchQuery;
    QList<RestaurantWaiterRequest> _indexedList; // the list _positions and _searchTexts were made for
    QList<int> _positions;
    QStringList _searchTexts;
    QLineEdit *_searchController = nullptr;
    QPushButton *_clearSearch = nullptr;
    QWidget *_searchRow = nullptr;
    int _refreshIntervalSeconds = 10;
    QTimer *_pollTimer = nullptr;
    // The "Live Sync" dot's blink: two steps a beat, running only while the
    // board is shown.
    QTimer *_pulseTimer = nullptr;
    bool _firstShown = false;
    // Until this board's first load has answered, an empty list is not yet
    // known to be empty: the board says it is fetching.
    bool _answered = false;
    DirtyRegions _dirty{this, [this](int regions) { _rebuild(regions); }};
    int _columns = -1;

    QVBoxLayout *_heroLayout = nullptr;
    QVBoxLayout *_toolbarLayout = nullptr;
    QVBoxLayout *_bodyLayout = nullptr;
    QVBoxLayout *_noteLayout = nullptr;
    QVBoxLayout *_sectionsLayout = nullptr;
    std::vector<std::unique_ptr<AreaSection>> _sections;

    std::vector<QPropertyNotifier> _notifiers; // declared last: released first
};

} // namespace dinevo
