#pragma once
// The rows a back-office list built, kept to show other rows in them: a
// search key, a chip or a page that changes the rows shown binds the rows
// built to the new ones, hides the rows fewer (kept for a later key) or
// builds only the rows more than were ever built, and shows the empty state
// in the same table, instead of building the table (its header, its rows
// and its page bar) anew. Nothing is taken out of the window on the way:
// taking a widget out makes Qt walk the window's whole focus chain, which
// costs more than the rest of a key on a window of many pages.
//
//   ui::addTableBody(table.column, n, _pool.keeping(makeRow), _pool.keepingEmpty(makeEmpty), pager);
//   _pool.built(table.column, at, true);        // at: where the rows begin in the column
//   …
//   if (!_pool.rebind(n, true, bindRow, makeRow, makeEmpty))
//       …                                          // build the list anew

#include <QList>

#include <functional>

class QBoxLayout;
class QWidget;

namespace dinevo::ui {

class RowPool {
public:
    using Make = std::function<QWidget *(int)>;
    // Shows row i in a widget that make built for another row, changing its
    // parts in place (texts, looks, parts shown or hidden); false when that
    // widget cannot show it, and a widget made for it takes its place.
    using Bind = std::function<bool(QWidget *, int)>;
    using MakeEmpty = std::function<QWidget *()>;

    // The makers handed to addTableBody or cardList, wrapped so the pool
    // knows the rows (and the table's empty state) they built.
    Make keeping(Make make);
    MakeEmpty keepingEmpty(MakeEmpty make);
    // After the list is built: the layout its rows stand in, the index in it
    // where they (or the empty state) begin, and whether it is a table (a
    // divider between rows) or cards.
    void built(QBoxLayout *rows, int at, bool table);
    // Shows count rows in the rows built (table or cards as the list was
    // built). False, with nothing changed, when the list must be built anew:
    // nothing built, the other form, or cards to or from none (the cards
    // have no page bar around an empty list).
    bool rebind(int count, bool table, const Bind &bind, const Make &make, const MakeEmpty &empty);
    // Forgets the rows (their layout was emptied).
    void clear();

private:
    void _showRow(qsizetype i, bool shown);

    QBoxLayout *_layout = nullptr;
    int _at = 0;
    bool _table = false;
    QList<QWidget *> _rows;    // every row built, those shown first
    qsizetype _shown = 0;      // how many of them show
    QWidget *_empty = nullptr; // the table's empty state, once built
};

// Shows or hides a part of a row kept for other rows, and does nothing when
// it already shows or is hidden so: a part not hidden by hand shows with
// its row.
void showOrHide(QWidget *part, bool shown);

} // namespace dinevo::ui
