#pragma once
// The staff screen: the members as a table from 680 px of width and as cards
// below (only the rows in view are built), search and role chips, CSV export,
// the way to the role matrix, and the add, edit and delete dialogs. The list
// and its loading flag are the controller's; every change goes through its
// staff operations.
//
//   auto *page = new RestaurantStaffView(app.people(), app.session(), app.navigation()); // loads the staff after its first frame

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace dinevo {

class CardHeights;
namespace ui {
class ListSearchField;
}
class NavigationStore;
class OverlayDialog;
class PeopleStore;
class SessionStore;
class VirtualCardGrid;

class RestaurantStaffView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTableMinWidth = 680;
    static const QStringList kRoles;      // the nine fixed role names
    static const QStringList kPhoneCodes; // the nine dialling codes

    // The navigation opens the role matrix (from Roles & Permissions, and
    // after a member was added).
    RestaurantStaffView(PeopleStore &people, SessionStore &session, NavigationStore &navigation,
                        QWidget *parent = nullptr);
    ~RestaurantStaffView() override;

    // ---- rules ------------------------------------------------------------
    static QColor _getRoleBadgeColor(const QString &roleName);
    static QColor _getRoleBadgeBg(const QString &roleName);
    // The members that pass the search text and the role filter, in order.
    static QList<RestaurantStaff> filterStaff(const QList<RestaurantStaff> &staff, const QString &searchText,
                                              const QString &roleFilter);
    static QString csvText(const QList<RestaurantStaff> &staff);

    // ---- state (tests) ----------------------------------------------------
    QString roleFilter() const { return _roleFilter; }
    bool isTableLayout() const { return _tableLayout; }
    ui::ListSearchField *searchField() const { return _searchField; }

    // ---- operations -------------------------------------------------------
    void _exportStaffToCsv();
    OverlayDialog *_showAddStaffModal();
    OverlayDialog *_showEditStaffModal(const RestaurantStaff &member);
    OverlayDialog *_confirmDeleteStaff(const RestaurantStaff &member);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void _scheduleRebuild();
    void _rebuild();
    QWidget *_buildHeaderCard();
    // The header card's parts: "Staff" with its count, the two pairs of
    // buttons (refresh with its ring, export; roles, add), then the search
    // field and the role chips under a rule.
    QWidget *_buildTitleBlock();
    QWidget *_buildHeaderButtons();
    void _buildRefreshButton();
    void _addSearchAndRoleChips(QVBoxLayout *col, QWidget *card);
    QPushButton *_buildFilterChip(const QString &roleName);
    // The role chips: "All", then the roles the members carry (and a chosen
    // one no member carries any more), remade only when that list changes.
    void _refreshRoleChips(const QList<RestaurantStaff> &staff);
    void _buildList();
    void _dropList();
    QWidget *_emptyState();
    void _refreshHeader();

    PeopleStore &_people;
    SessionStore &_session;
    NavigationStore &_navigation;
    QString _roleFilter = QStringLiteral("All");
    bool _tableLayout = true;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    bool _firstShown = false;

    ui::ListSearchField *_searchField = nullptr;
    QList<QPushButton *> _chips;
    QHBoxLayout *_chipLayout = nullptr;
    QStringList _chipRoles;
    QWidget *_countPill = nullptr;
    QPushButton *_refreshButton = nullptr;
    QWidget *_refreshSpinner = nullptr;
    QVBoxLayout *_listHost = nullptr;
    QVBoxLayout *_noticeHost = nullptr; // the failed state or the stale banner
    // The list: the loading state, or the table or card column with its grid.
    QWidget *_loadingBox = nullptr;
    VirtualCardGrid *_grid = nullptr;
    QWidget *_empty = nullptr;
    QLabel *_showing = nullptr; // the table's footer
    QLabel *_total = nullptr;
    QList<RestaurantStaff> _shown; // the members listed, in order
    std::unique_ptr<CardHeights> _heights;
    QWidget *_headerCard = nullptr;
    QWidget *_headerButtons = nullptr;
    QWidget *_titleBlock = nullptr;
    QBoxLayout *_headerTop = nullptr;
    QBoxLayout *_buttonPairs = nullptr;
    QBoxLayout *_secondPair = nullptr;

    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

// The role badge: the role name on one line on its role colour.
QWidget *_buildRoleBadge(const QString &roleName);

} // namespace dinevo
