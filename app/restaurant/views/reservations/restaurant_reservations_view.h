#pragma once
// The reservations screen: summary tiles, a date range, status chips with
// counts and a search over the bookings, laid out as cards with their status
// selector, table assignment and delete; and the new reservation form. The
// list builds only the cards in view.
//
//   auto *screen = new RestaurantReservationsView(app.floor(), app.pos(), app.session());
//   // loads bookings after its first frame

#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/tables/dirty_regions.h"

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QPropertyNotifier>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class CardHeights;
class FloorStore;
class PosStore;
class SessionStore;
class VirtualCardGrid;

// Colour of a reservation status (exact, case-sensitive text).
QColor _statusColor(const QString &status);

class RestaurantReservationsView : public QWidget {
    Q_OBJECT
public:
    // The floor's bookings and tables, the POS's tables a booking may name,
    // the session's rights that guard every change.
    RestaurantReservationsView(FloorStore &floor, PosStore &pos, SessionStore &session, QWidget *parent = nullptr);
    ~RestaurantReservationsView() override;

    // ---- Rules -------------------------------------------------------------
    static bool _matchesStatus(const QString &status, const QString &filter);
    // Date range, status and search, sorted by date-time (stable).
    static QList<RestaurantReservation> filteredList(const QList<RestaurantReservation> &list, const QString &dateFilter,
                                                     const QString &statusFilter, const QString &searchQuery,
                                                     const QDate &today);
    static bool inDateRange(const QDate &date, const QString &dateFilter, const QDate &today);
    // The badge label of a status ("Checked In" for "Checked_In" and "Seated").
    static QString statusBadgeLabel(const QString &status);
    // A hero tile's figure: the summary's positive value, else the local count.
    static int heroFigure(const QString &key, const QMap<QString, int> &counts,
                          const QList<RestaurantReservation> &list);
    static int listColumns(int width);
    // The toast label of a chosen status value.
    static QString statusToastLabel(const QString &value);
    // A slot's text to hour and minute ("07:30 PM" gives 19:30).
    static QTime slotTime(const QString &slot);

    // ---- Screen state ------------------------------------------------------
    QString statusFilter() const { return _statusFilter; }
    QString dateFilter() const { return _dateFilter; }
    QString searchQuery() const { return _searchQuery; }
    void setStatusFilter(const QString &f);
    void setDateFilter(const QString &f);
    QLineEdit *searchField() const { return _searchController; }

    // ---- Dialogs and sheets (open and return at once) ----------------------
    void _showNewReservationModal(QWidget *context);
    void _showAssignTableModal(QWidget *context, const RestaurantReservation &reservation);
    void _confirmDelete(QWidget *context, const RestaurantReservation &reservation);
    // The card's status selector chose a value.
    void _onStatusChosen(const RestaurantReservation &reservation, const QString &value);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum Region { hero = 1, toolbar = 2, list = 4, all = 7 };
    // The bookings, and the tables the assignment sheet offers when none are held.
    void _loadBookings();
    void _rebuild(int regions);
    void _buildHeroCard();
    QWidget *_buildHeroActions();
    QGridLayout *_buildHeroTiles();
    void _buildListGrid();
    void _buildSearchBox();
    void _buildToolbar();
    QString _heroKey() const;
    QString _toolbarKey() const;
    // The figures, the sync button's state and the chip counts, shown in the
    // hero and toolbar already built.
    void _showHeroFigures();
    void _showChipCounts();
    void _buildList();
    QWidget *_metricTile(const QString &label, int figure, const QString &icon, QRgb accent);
    QWidget *_vDivider();
    QWidget *_filterChip(const QString &value, const QString &label, int count, std::optional<QColor> badgeColor);
    QWidget *_buildReservationCard(QWidget *parent);
    int _cardHeight(const RestaurantReservation &r, int width);
    QWidget *_emptyState(int total);

    FloorStore &_floor;
    PosStore &_pos;
    SessionStore &_session;
    QLineEdit *_searchController = nullptr;
    QPushButton *_clearSearch = nullptr;
    QWidget *_searchBox = nullptr;
    QString _searchQuery;
    QString _statusFilter = QStringLiteral("all");
    QString _builtHeroKey;    // how the hero and the toolbar are arranged, as last built
    QString _builtToolbarKey;
    QString _dateFilter = QStringLiteral("all");
    bool _firstShown = false;
    DirtyRegions _dirty{this, [this](int regions) { _rebuild(regions); }};
    int _columns = -1;

    QVBoxLayout *_heroLayout = nullptr;
    QVBoxLayout *_toolbarLayout = nullptr;
    QVBoxLayout *_listLayout = nullptr;
    QVBoxLayout *_noteLayout = nullptr;
    VirtualCardGrid *_grid = nullptr;
    std::unique_ptr<CardHeights> _heights;
    QList<RestaurantReservation> _shown; // the cards' bookings, in order
    std::pair<int, int> _arranged;       // the columns and card width last arranged

    std::vector<QPropertyNotifier> _notifiers; // declared last: released first
};

} // namespace dinevo
