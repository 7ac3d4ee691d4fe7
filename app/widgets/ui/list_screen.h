#pragma once
// What a back-office list screen does around the list its store loads: the
// first load on the first show, the table or the cards by the width the host
// gives, and a held list kept while a reload runs (the loading state stands
// in only for an empty list).
//
//   ui::ListScreen _list{this, _rebuildCall, kTableMinWidth};   // a member
//   _notifiers.push_back(_list.watchLoading(_money.isPaymentsLoading, _money.payments,
//                                           [this] { _updateHeader(); }));
//   void showEvent(…) { _list.loadOnFirstShow([this] { _money.fetchPaymentsApi(); }); }
//   void resizeEvent(QResizeEvent *e) { _list.resized(e->size().width()); }
//   void _rebuild() { if (_list.showsLoading(loading, all.isEmpty())) …;
//                     … _list.useTable() ? _buildTable(…) : _buildCards(…); }

#include <QList>
#include <QProperty>
#include <QStringList>

#include <functional>

class QWidget;

namespace dinevo {
class CoalescedCall;
}

namespace dinevo::ui {

// What a built list shows: its rows, as a table or as cards, and what else
// decides how they look (a failure banner, a column without figures). A
// rebuild that would show the same again (page 1 shown alone, then the
// whole book it begins) keeps the rows built and moves only the pager.
template <typename Row> struct ShownRows {
    QList<Row> rows;
    bool table = false;
    QStringList notices;
    bool operator==(const ShownRows &) const = default;
};

class ListScreen {
public:
    // rebuild is the screen's coalesced rebuild; at tableMinWidth and wider
    // the list is a table, narrower it is cards.
    ListScreen(QWidget *screen, CoalescedCall &rebuild, int tableMinWidth);
    ListScreen(const ListScreen &) = delete;
    ListScreen &operator=(const ListScreen &) = delete;

    // Watches the list's loading flag. The page is rebuilt when the loading
    // state comes or goes; under a held list the flag changes only what
    // flagOnly updates (a busy Refresh), unless a rebuild is due anyway.
    template <typename List>
    QPropertyNotifier watchLoading(QProperty<bool> &loading, QProperty<List> &list, std::function<void()> flagOnly = {})
    {
        return loading.addNotifier([this, &loading, &list, flagOnly = std::move(flagOnly)] {
            _loadingChanged(loading.value() && list.value().isEmpty(), flagOnly);
        });
    }

    // For the rebuild: whether the loading state stands in for the list (a
    // load runs and nothing is held).
    bool showsLoading(bool loading, bool empty);
    bool loadingShown() const { return _loadingShown; }

    // For the rebuild: a table (true) or cards at the screen's width (a
    // screen not laid out yet gets the table).
    bool useTable();
    bool isTable() const { return _table; }

    // For resizeEvent and showEvent: a rebuild when width crosses between
    // the table and the cards.
    void resized(int width);

    // For showEvent: on the first show, runs load on the next event-loop turn
    // (never after the screen is gone); later shows do nothing.
    void loadOnFirstShow(std::function<void()> load);

private:
    void _loadingChanged(bool standsIn, const std::function<void()> &flagOnly);

    QWidget *_screen;
    CoalescedCall &_rebuild;
    int _tableMinWidth;
    bool _loadingShown = false;
    bool _table = true;
    bool _shown = false;
};

} // namespace dinevo::ui
