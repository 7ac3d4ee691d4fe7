#pragma once
// The tables screen: the branch's dining tables grouped by area, as list
// cards, a grid or a floor layout, with an availability filter, the area
// pills (the area filter lives in the floor store), the add/edit/delete table
// forms, the table actions sheet and the running-order details. Each area's
// tables stand on a card grid that builds only the cards in view.
//
//   auto *screen = new RestaurantTablesView(app.floor(), app.pos(), app.kitchen(), app.session(), app.navigation());
//   // loads tables and areas after its first frame

#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/tables/dirty_regions.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QPropertyNotifier>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QVBoxLayout;
class QHBoxLayout;
class QMenu;

namespace dinevo {

class FloorStore;
class KitchenStore;
class NavigationStore;
class OverlayDialog;
class PosStore;
class SessionStore;

class RestaurantTablesView : public QWidget {
    Q_OBJECT
public:
    // The floor's tables, areas and bookings; the POS a table is sent to; the
    // kitchen's tickets and orders a running table shows; the session's
    // rights that guard the table forms; the main screen's tabs a table sent
    // to the POS goes to.
    RestaurantTablesView(FloorStore &floor, PosStore &pos, KitchenStore &kitchen, SessionStore &session,
                         NavigationStore &navigation, QWidget *parent = nullptr);
    ~RestaurantTablesView() override;

    // ---- Rules, open for tests and other screens ---------------------------
    // (A table's state, running, reserved or available, follows the shared
    // rule of restaurant/models/table_state.h.)
    // The filtered tables grouped by area name (exact text), in list order.
    static QList<QPair<QString, QList<RestaurantTable>>> tablesSections(
        const QList<RestaurantTable> &tables, const QList<RestaurantReservation> &reservations,
        const std::optional<QString> &availabilityFilter, const QString &areaFilter);
    static int listColumns(int width);
    static int gridColumns(int width);
    static int layoutColumns(int width);
    // Whether a record's table code names this table: the same code after
    // trimming, ignoring letter case. An empty code names no table.
    static bool sameTableCode(const RestaurantTable &table, const QString &code);
    // A ticket of the table: by its order id when both the ticket and the
    // table name one (the table's running order), else by table code.
    static bool isTableTicket(const RestaurantTable &table, const RestaurantKOT &kot);
    // The tickets of the table's running order, served ones too (a card the
    // board merged from several tickets counts each); cancelled ones not.
    static int ticketCount(const RestaurantTable &table, const QList<RestaurantKOT> &kots);
    // The table's running order, neither completed nor paid: the order with
    // the table's running order id when the table names one, else the first
    // order of the same table code.
    static std::optional<RestaurantOrder> activeOrderFor(const RestaurantTable &table,
                                                         const QList<RestaurantOrder> &orders);
    static QList<RestaurantKOT> kotsForTable(const RestaurantTable &table, const QList<RestaurantKOT> &kots);
    // "Newkot", "Preparing", … (value name, first letter upper case).
    static QString kotStatusLabel(KotStatus status);

    // ---- Screen state ------------------------------------------------------
    QString viewType() const { return _viewType; }
    std::optional<QString> availabilityFilter() const { return _availabilityFilter; }
    void setViewType(const QString &type);
    void setAvailabilityFilter(const std::optional<QString> &filter);
    bool isCompact() const { return _compact; }

    // ---- Dialogs and sheets (open and return at once) ----------------------
    // Adding, editing and deleting a table ask for "Create Table", "Update
    // Table" and "Delete Table" first.
    void _showAddTableModal(QWidget *context);
    void _showEditTableModal(QWidget *context, const RestaurantTable &table);
    void _showDeleteTableDialog(QWidget *context, const RestaurantTable &table);
    void _showTableActionsModal(QWidget *context, const RestaurantTable &table);
    void _showTableOrderDetailsDialog(QWidget *context, const RestaurantTable &table);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum Region { header = 1, areaBar = 2, sections = 4, all = 7 };
    void _rebuild(int regions);
    void _buildHeader();
    void _buildAreaBar();
    void _fillAreaPills();
    void _buildTablesSections();
    // Whether the sections shown are the areas named, in this presentation
    // ("grid wide", "list narrow"...), so that they refill in place.
    bool _sectionsShow(const QString &shape, const QStringList &names) const;
    // How many tables a row of the sections holds at this width.
    int _sectionColumns(int w) const;
    QWidget *_buildEmptyState();
    QWidget *_buildViewTypeToggle();
    QWidget *_buildToggleSegment(const QString &label, const QString &value);
    QWidget *_buildAvailabilityFilterDropdown();
    QWidget *_buildAddTableButton(const QString &objectName);
    QWidget *_buildAreaPill(const QString &label, const QString &value, bool selected);
    QWidget *_buildStatusLegend();
    // What a card's button or tap asks for (named as the button is), for
    // the table the card shows.
    void _cardAction(const QString &action, const RestaurantTable &table);
    void _sendToPos(const RestaurantTable &table);
    void _showPosTab();
    // "Release": frees a table reserved by status; a table a booking holds
    // offers to cancel that booking instead.
    void _release(const RestaurantTable &table);
    QCoro::Task<void> _cancelHoldingBooking(RestaurantTable table, RestaurantReservation booking);
    // The add form (no table) or the edit form of a table.
    void _showTableForm(QWidget *context, const std::optional<RestaurantTable> &edited);

    FloorStore &_floor;
    PosStore &_pos;
    KitchenStore &_kitchen;
    SessionStore &_session;
    NavigationStore &_navigation;
    QString _viewType = QStringLiteral("list");
    std::optional<QString> _availabilityFilter;
    bool _compact = false;
    bool _firstShown = false;
    DirtyRegions _dirty{this, [this](int regions) { _rebuild(regions); }};
    int _lastWidth = -1;

    QVBoxLayout *_headerLayout = nullptr;
    QVBoxLayout *_areaLayout = nullptr;
    QVBoxLayout *_sectionsLayout = nullptr;
    QVBoxLayout *_noticeLayout = nullptr; // above the sections: a failed reload's banner
    // The area pills' row, and whether the bar holding it was laid out
    // compact (the legend under the bar).
    QPointer<QHBoxLayout> _pills;
    bool _pillsCompact = false;
    QMenu *_availabilityMenu = nullptr;
    // The area sections shown: each holds its tables on a card grid. A new
    // list with the same areas in the same presentation refills them.
    QList<QPointer<QWidget>> _sections;
    QString _sectionsShape;
    QStringList _sectionNames;

    std::vector<QPropertyNotifier> _notifiers; // declared last: released first
};

} // namespace dinevo
