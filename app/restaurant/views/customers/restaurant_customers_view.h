#pragma once
// The customer book: the people store's customers, searched and paged on the
// terminal (20 a page), as a table from 600 px of width and as cards below;
// with the add, edit, delete, order-history and import dialogs and the CSV
// export.
//
//   auto *page = new RestaurantCustomersView(app.people(), app.session());   // starts the customer load

#include "platform/coalesced_call.h"
#include "widgets/ui/list_pager.h"
#include "restaurant/models/restaurant_models.h"
#include "widgets/ui/list_screen.h"
#include "widgets/ui/row_pool.h"

#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QPropertyNotifier>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace dinevo {

class ListPagerBar;
struct ListPage;
namespace ui {
class ListSearchField;
}
class PeopleStore;
class SessionStore;

class RestaurantCustomersView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTableMinWidth = 600;

    RestaurantCustomersView(PeopleStore &people, SessionStore &session, QWidget *parent = nullptr);
    ~RestaurantCustomersView() override;

    // ---- rules of the screen ----------------------------------------------
    // The customers whose lower-case name, phone or e-mail contains query
    // (already lower case, not trimmed), in the list's order; all when empty.
    static QList<RestaurantCustomer> filterCustomers(const QList<RestaurantCustomer> &customers, const QString &query);
    // The formatted total spent the backend sent, else the amount.
    static QString spentText(const RestaurantCustomer &customer);
    // The average order's amount; "—" below one order.
    static QString averageOrderText(const RestaurantCustomer &customer);
    // The export file's text: header line, one line per customer.
    static QString csvText(const QList<RestaurantCustomer> &customers);
    // What is wrong with a typed phone (checked when not empty) or e-mail
    // (checked when given); "" when nothing is.
    static QString contactError(const QString &phone, const QString &email);
    // A number typed with its dialling code ("+44 7700 900123", or
    // "+447700900123" for a listed code): the code without "+" and the rest.
    static std::optional<QPair<QString, QString>> splitTypedPhone(const QString &text);
    // The dialling codes the add and edit dialogs list.
    static const QStringList kPhoneCodes;

    // ---- state (tests) ----------------------------------------------------
    QString searchQuery() const { return _searchQuery; }
    int currentPage() const { return _currentPage; }
    bool isTableLayout() const { return _list.isTable(); }
    QList<RestaurantCustomer> filteredCustomers() const;
    ui::ListSearchField *searchField() const { return _searchField; }
    ListPagerBar *pagerBar() const { return _pager; }
    QLabel *countBadge() const { return _countBadge; }
    QWidget *body() const { return _bodyHost; }
    QPushButton *refreshButton() const { return _refresh; }

    // ---- the screen's operations -------------------------------------------
    QCoro::Task<void> _exportCsv(QList<RestaurantCustomer> customers);
    void _showImportModal();
    void _showAddCustomerModal();
    void _showEditCustomerModal(const RestaurantCustomer &customer);
    void _showDeleteDialog(const RestaurantCustomer &customer);
    void _showCustomerOrdersDialog(const RestaurantCustomer &customer);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Reads the whole book again ("" for no search).
    void _loadBook(const QString &search = {});
    void _buildHeader();
    QVBoxLayout *_buildTitles();
    QGridLayout *_buildHeaderButtons();
    void _connectHeader();
    bool _showLoadNotices(const QString &failure, bool withoutFigures, bool nothingHeld);
    void _scheduleRebuild();
    void _rebuild();
    void _updateHeader();
    QWidget *_buildTable(const QList<RestaurantCustomer> &rows, const ListPage &page);
    QWidget *_buildCards(const QList<RestaurantCustomer> &rows, const ListPage &page);
    QWidget *_tableRow(const RestaurantCustomer &customer);
    QWidget *_mobileCard(const RestaurantCustomer &customer);
    // Shows another customer in a row or card built: false when a card
    // lacks a part the customer has (or has one the customer lacks).
    bool _bindRow(QWidget *rowOrCard, const RestaurantCustomer &customer);
    QWidget *_emptyRow();
    ListPagerBar *_buildPaginationBar(const ListPage &page);
    void _setPage(int page);
    void _arrangeButtons(bool twoLines);
    void _showCustomerForm(std::optional<RestaurantCustomer> customer);

    PeopleStore &_people;
    SessionStore &_session;
    QString _searchQuery;
    int _currentPage = 1;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    ui::ListScreen _list{this, _rebuildCall, kTableMinWidth};

    ui::ListSearchField *_searchField = nullptr;
    QLabel *_countBadge = nullptr;
    QPushButton *_refresh = nullptr;
    QWidget *_refreshSpinner = nullptr;
    QPushButton *_export = nullptr;
    QBoxLayout *_headerRow = nullptr;
    QGridLayout *_headerButtons = nullptr;
    QWidget *_addButton = nullptr;
    QWidget *_importButton = nullptr;
    bool _buttonsOnTwoLines = false;
    QVBoxLayout *_bodyLayout = nullptr;
    QWidget *_bodyHost = nullptr;
    QPointer<ListPagerBar> _pager;
    QWidget *_loadingMore = nullptr;
    ui::ShownRows<RestaurantCustomer> _shown;
    ui::RowPool _rows; // the rows or cards built

    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

} // namespace dinevo
