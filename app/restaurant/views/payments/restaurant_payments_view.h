#pragma once
// Collected payments: searched and paged on the terminal (20 a page), a table
// from 720 px of width and cards below; a row opens its order's bill sheet;
// the filtered list exports to a CSV file and prints as a report.
//
//   auto *page = new RestaurantPaymentsView(app.money(), {app.pos(), app.kitchen(), app.session()});   // loads only when nothing is held

#include "platform/coalesced_call.h"
#include "widgets/ui/list_pager.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/billing/billing_stores.h"
#include "widgets/ui/list_screen.h"

#include <QColor>
#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <vector>

class QGridLayout;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class ListPagerBar;
namespace ui {
class ListSearchField;
}
class MoneyStore;
struct ListPage;

class RestaurantPaymentsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTableMinWidth = 720;

    // The money store's payments; billing opens a payment's order bill, and
    // its session answers whether the user may export.
    RestaurantPaymentsView(MoneyStore &money, BillingStores billing, QWidget *parent = nullptr);
    ~RestaurantPaymentsView() override;

    // ---- rules ------------------------------------------------------------
    static QRgb _methodColor(const QString &method);
    // Payments whose order number, method label or transaction id contains
    // query (trimmed, lower case), in the list's order.
    static QList<RestaurantPayment> filterPayments(const QList<RestaurantPayment> &payments, const QString &query);
    static QString csvText(const QList<RestaurantPayment> &payments);

    // ---- state (tests) ----------------------------------------------------
    QString searchQuery() const { return _searchQuery; }
    int currentPage() const { return _currentPage; }
    bool isTableLayout() const { return _list.isTable(); }
    ui::ListSearchField *searchField() const { return _searchField; }
    ListPagerBar *pagerBar() const { return _pager; }
    QList<RestaurantPayment> filteredPayments() const;

    // ---- operations -------------------------------------------------------
    void _openOrderDetail(const RestaurantPayment &payment);
    QCoro::Task<void> _exportCsv(QList<RestaurantPayment> payments);
    void _printAll();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void _scheduleRebuild();
    void _rebuild();
    QWidget *_buildHeader();
    QWidget *_buildDesktopTable(const QList<RestaurantPayment> &rows, const ListPage &page);
    QWidget *_desktopRow(int serial, const RestaurantPayment &payment);
    QWidget *_buildMobileCards(const QList<RestaurantPayment> &rows, const ListPage &page);
    QWidget *_mobileCard(int serial, const RestaurantPayment &payment);
    QWidget *_emptyState();
    ListPagerBar *_buildPaginationBar(const ListPage &page);
    QWidget *_orderLink(const RestaurantPayment &payment);

    MoneyStore &_money;
    const BillingStores _billing;
    QString _searchQuery;
    int _currentPage = 1;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    ui::ListScreen _list{this, _rebuildCall, kTableMinWidth};

    void _arrangeHeader(int width);

    QWidget *_header = nullptr;
    QWidget *_titles = nullptr;
    QPushButton *_exportButton = nullptr;
    QPushButton *_printButton = nullptr;
    QGridLayout *_headerGrid = nullptr;
    int _headerMode = -1;
    ui::ListSearchField *_searchField = nullptr;
    QWidget *_loading = nullptr;
    QVBoxLayout *_listHost = nullptr;
    QPointer<ListPagerBar> _pager;

    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

} // namespace dinevo
