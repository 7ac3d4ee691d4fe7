#pragma once
// The dining areas screen: the areas with their table counts, a name search,
// the add/rename/delete area dialogs, the tables of one area (with the
// add-table-for-area dialog) and a table's QR code image.
//
//   auto *screen = new RestaurantAreasView(app.floor(), app.pos(), app.kitchen(), app.session(), app.navigation());
//   // loads areas and tables after its first frame

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"

#include <QPointer>
#include <QPropertyNotifier>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;
class QScrollArea;

namespace dinevo {

class FloorStore;
class KitchenStore;
class NavigationStore;
class PosStore;
class SessionStore;
class RefreshScrollArea;

class RestaurantAreasView : public QWidget {
    Q_OBJECT
public:
    // The floor's areas and tables; the POS and the kitchen's orders an
    // area's tables sheet reads; the session's rights that guard the forms;
    // the main screen's tabs a seated table goes to.
    RestaurantAreasView(FloorStore &floor, PosStore &pos, KitchenStore &kitchen, SessionStore &session,
                        NavigationStore &navigation, QWidget *parent = nullptr);
    ~RestaurantAreasView() override;

    // ---- Rules -------------------------------------------------------------
    // Loaded tables naming the area (case-insensitive), else the area's own count.
    static qint64 tableCount(const RestaurantArea &area, const QList<RestaurantTable> &tables);
    // Areas whose lower-cased name contains the (already trimmed, lower-cased) query.
    static QList<RestaurantArea> filterAreas(const QList<RestaurantArea> &areas, const QString &query);
    // The tables of the area: by area id (as text), else by trimmed,
    // case-insensitive area name.
    static QList<RestaurantTable> tablesOfArea(const RestaurantArea &area, const QList<RestaurantTable> &tables);
    static int areaSheetColumns(int width);

    QString searchQuery() const { return _searchQuery; }
    bool isWide() const { return _wide; }
    QLineEdit *searchField() const { return _searchField; }

    // Awaits the areas, then the tables (the pull-to-refresh gesture's work).
    QCoro::Task<void> refresh();

    // ---- Dialogs and sheets (open and return at once) ----------------------
    // Adding, renaming and deleting areas, and adding a table, ask for
    // "Create Table", "Update Table" and "Delete Table" first.
    void _showAddAreaDialog(QWidget *context);
    void _showEditAreaDialog(QWidget *context, const RestaurantArea &area);
    void _showDeleteAreaDialog(QWidget *context, const RestaurantArea &area);
    void _showAreaTablesSheet(QWidget *context, const RestaurantArea &area);
    void _showAddTableForAreaDialog(QWidget *context, const RestaurantArea &area);
    void _showTableQrModal(QWidget *context, const RestaurantTable &table);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Runs open(context) when the user holds the permission, else shows
    // "Access Denied".
    void _guarded(QWidget *context, const QString &permission, std::function<void(QWidget *)> open);
    void _openDeleteAreaDialog(QWidget *context, const RestaurantArea &area);
    void _openAddTableForAreaDialog(QWidget *context, const RestaurantArea &area);
    void _scheduleContent();
    void _buildHeader();
    void _buildContent();
    // The page that scrolls (a pull at its top refreshes) with the header,
    // notice and content slots; the floor's lists that rebuild the content.
    void _buildPage();
    void _watchFloor();
    // The area list, refilled in place when shown in the same form.
    void _showAreaList(const QList<RestaurantArea> &areas, qsizetype total);
    QWidget *_buildEmptyState();
    QWidget *_buildSearchBar();
    QWidget *_buildAddAreaButton(const QString &objectName);
    // What a row's or card's button asks for (named as the button is).
    void _areaAction(const QString &action, const RestaurantArea &area);
    void _onSearchChanged(const QString &text);
    void _showAreaNameDialog(QWidget *context, const std::optional<RestaurantArea> &area);

    FloorStore &_floor;
    PosStore &_pos;
    KitchenStore &_kitchen;
    SessionStore &_session;
    NavigationStore &_navigation;
    QString _searchQuery;
    bool _wide = true;
    bool _firstShown = false;
    CoalescedCall _contentCall{this, [this] { _buildContent(); }};
    QLineEdit *_searchField = nullptr;
    QPushButton *_clearButton = nullptr;
    QLabel *_countBadge = nullptr;
    QVBoxLayout *_headerLayout = nullptr;
    QVBoxLayout *_contentLayout = nullptr;
    QVBoxLayout *_noticeLayout = nullptr; // above the list: a failed reload's banner
    QWidget *_searchHost = nullptr;
    // The areas found, as the wide table or the narrow cards; it lives
    // while the content shows a list in the same form.
    QPointer<QWidget> _list;
    bool _listWide = false;
    // The screen's own scrolling page, pulled to refresh.
    RefreshScrollArea *_page = nullptr;

    std::vector<QPropertyNotifier> _notifiers; // declared last: released first
};

} // namespace dinevo
