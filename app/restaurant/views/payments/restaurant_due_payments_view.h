#pragma once
// Orders still due: rated by urgency from their age, filtered by a search and
// the All / Overdue / Upcoming chips, oldest open dues first and settled ones
// last, paged 20 a page; a table from 850 px of width, cards below. A due
// opens its order's bill sheet, where it is collected.
//
//   auto *page = new RestaurantDuePaymentsView(app.money(), {app.pos(), app.kitchen(), app.session()});   // loads only when nothing is held

#include "platform/coalesced_call.h"
#include "widgets/ui/list_pager.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/billing/billing_stores.h"
#include "widgets/ui/list_screen.h"

#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class ListPagerBar;
namespace ui {
class ListSearchField;
}
class MoneyStore;
struct ListPage;

// The status text with "_" as blanks and a capital first letter when the
// backend sent one; else "Settled", "<d>d Critical/Overdue/Late", "Due Today",
// "Due in <a>d" or "Upcoming" by the age.
QString _urgencyLabel(const RestaurantDuePaymentRecord &record);
// The colour of the urgency bands (the status text does not count).
QRgb _urgencyColor(const RestaurantDuePaymentRecord &record);

class RestaurantDuePaymentsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTableMinWidth = 850;

    // The money store's dues; billing opens a due's order bill.
    RestaurantDuePaymentsView(MoneyStore &money, BillingStores billing, QWidget *parent = nullptr);
    ~RestaurantDuePaymentsView() override;

    // ---- rules ------------------------------------------------------------
    // Filter by query and key ("all", "overdue", "upcoming"), then the
    // urgency order: unsettled first, the oldest first within each group.
    static QList<RestaurantDuePaymentRecord> filterAndSort(const QList<RestaurantDuePaymentRecord> &records,
                                                          const QString &query, const QString &filterKey);

    // ---- state (tests) ----------------------------------------------------
    QString searchQuery() const { return _searchQuery; }
    QString filterKey() const { return _filterKey; }
    int currentPage() const { return _currentPage; }
    bool isTableLayout() const { return _list.isTable(); }
    ui::ListSearchField *searchField() const { return _searchField; }
    ListPagerBar *pagerBar() const { return _pager; }

    void _openOrderDetail(const RestaurantDuePaymentRecord &record);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void _scheduleRebuild();
    void _rebuild();
    QWidget *_buildToolbar();
    void _updateChips();
    QPushButton *_filterChip(const QString &key, const QString &title, std::optional<QRgb> badgeColor = {});
    QWidget *_buildTable(const QList<RestaurantDuePaymentRecord> &rows, const ListPage &page);
    QWidget *_tableRow(int number, const RestaurantDuePaymentRecord &record);
    QWidget *_buildCards(const QList<RestaurantDuePaymentRecord> &rows, const ListPage &page);
    QWidget *_card(const RestaurantDuePaymentRecord &record);
    // The parts of a row and a card that open the order: the row's order
    // number with its date, its chat button (or "Settled"); the card's name
    // with the order chip, its "Remind" button.
    QWidget *_orderCell(const RestaurantDuePaymentRecord &record);
    QWidget *_rowAction(const RestaurantDuePaymentRecord &record);
    QHBoxLayout *_cardTop(const RestaurantDuePaymentRecord &record);
    QPushButton *_remindButton(const RestaurantDuePaymentRecord &record);
    QWidget *_emptyState();
    ListPagerBar *_buildPaginationBar(const ListPage &page);

    MoneyStore &_money;
    const BillingStores _billing;
    QString _searchQuery;
    QString _filterKey = QStringLiteral("all");
    int _currentPage = 1;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    ui::ListScreen _list{this, _rebuildCall, kTableMinWidth};

    ui::ListSearchField *_searchField = nullptr;
    QList<QPushButton *> _chips;
    QBoxLayout *_toolbarRow = nullptr;
    QVBoxLayout *_listHost = nullptr;
    QPointer<ListPagerBar> _pager;

    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

} // namespace dinevo
