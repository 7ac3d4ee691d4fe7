#pragma once
// The expense categories: a count pill, search, 20 categories a page as a
// table from 680 px of width and as cards below, CSV export, and the add and
// edit sheets and the delete confirmation.
//
//   auto *page = new RestaurantExpenseCategoriesView(app.money(), app.session()); // loads the categories after its first frame

#include "platform/coalesced_call.h"
#include "platform/theme_palette.h"
#include "restaurant/models/restaurant_models.h"
#include "widgets/ui/list_screen.h"

#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

#include <vector>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class ListPagerBar;
struct ListPage;
namespace ui {
class ListSearchField;
}
class MoneyStore;
class SessionStore;

class RestaurantExpenseCategoriesView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTableMinWidth = 680;
    static constexpr QRgb kRose = Theme::kRose500;
    static constexpr QRgb kBlue = Theme::kBlue500;
    static constexpr QRgb kRed = Theme::kRed500;

    // The session answers whether the user may export.
    RestaurantExpenseCategoriesView(MoneyStore &money, SessionStore &session, QWidget *parent = nullptr);
    ~RestaurantExpenseCategoriesView() override;

    // ---- rules --------------------------------------------------------------
    // The categories whose lower-case name or description contains query
    // (trimmed, lower case); all when it is empty.
    static QList<RestaurantExpenseCategoryRecord> filterCategories(const QList<RestaurantExpenseCategoryRecord> &list,
                                                                   const QString &query);
    static QString csvText(const QList<RestaurantExpenseCategoryRecord> &categories);
    // "05 Mar, 2025"; "—" for none.
    static QString createdText(const std::optional<QDateTime> &date);

    // ---- state (tests) ------------------------------------------------------
    QString searchQuery() const { return _searchQuery; }
    int currentPage() const { return _currentPage; }
    bool isTableLayout() const { return _list.isTable(); }
    QList<RestaurantExpenseCategoryRecord> filteredCategories() const;
    ui::ListSearchField *searchField() const { return _searchField; }
    ListPagerBar *pagerBar() const { return _pager; }

    // ---- the screen's operations --------------------------------------------
    void _exportCategoriesToCsv(const QList<RestaurantExpenseCategoryRecord> &categories);
    void _showAddModal();
    void _showEditModal(const RestaurantExpenseCategoryRecord &record);
    void _confirmDelete(const RestaurantExpenseCategoryRecord &record);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *_buildHeader();
    void _arrangeHeader();
    void _updateHeader();
    void _scheduleRebuild();
    void _rebuild();
    QWidget *_buildDesktopTable(const QList<RestaurantExpenseCategoryRecord> &rows, const ListPage &page);
    QWidget *_desktopRow(const RestaurantExpenseCategoryRecord &record);
    QWidget *_buildMobileCards(const QList<RestaurantExpenseCategoryRecord> &rows, const ListPage &page);
    QWidget *_mobileCard(const RestaurantExpenseCategoryRecord &record);
    ListPagerBar *_buildPaginationBar(const ListPage &page);
    QWidget *_emptyState();
    void _showSheet(std::optional<RestaurantExpenseCategoryRecord> record);

    MoneyStore &_money;
    SessionStore &_session;
    QString _searchQuery;
    int _currentPage = 1;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    ui::ListScreen _list{this, _rebuildCall, kTableMinWidth};
    int _headerMode = -1;

    QBoxLayout *_headerRow = nullptr;
    QGridLayout *_headerTools = nullptr;
    QLabel *_countPill = nullptr;
    ui::ListSearchField *_searchField = nullptr;
    QPushButton *_export = nullptr;
    QPushButton *_refresh = nullptr;
    QWidget *_refreshSpinner = nullptr;
    QPushButton *_add = nullptr;
    QVBoxLayout *_bodyLayout = nullptr;
    QPointer<ListPagerBar> _pager;

    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

} // namespace dinevo
