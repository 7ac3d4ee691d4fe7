/*
 * Keeps the widgets a list was built from and shows other data in them. The wrapped makers record
 * rows while the list is first built, built() then notes where they stand, and rebind() works from
 * that record. Until clear(), the order in the pool must match the layout, since dividers and
 * insert places are found from the rows.
 */
#include "widgets/ui/row_pool.h"

#include "widgets/ui/clear_layout.h"
#include "widgets/ui/divider.h"

#include <QBoxLayout>
#include <QWidget>

#include <algorithm>

namespace dinevo::ui {

RowPool::Make RowPool::keeping(Make make)
{
    return [this, make = std::move(make)](int i) {
        ++_shown;
        return _rows.emplace_back(make(i));
    };
}

RowPool::MakeEmpty RowPool::keepingEmpty(MakeEmpty make)
{
    return [this, make = std::move(make)] { return _empty = make(); };
}

void RowPool::built(QBoxLayout *rows, int at, bool table)
{
    _layout = rows;
    _at = at;
    _table = table;
}

void RowPool::_showRow(qsizetype i, bool shown)
{
    QWidget *row = _rows[i];
    showOrHide(row, shown);
    if (_table && i > 0) // its divider
        showOrHide(_layout->itemAt(_layout->indexOf(row) - 1)->widget(), shown);
}

bool RowPool::rebind(int count, bool table, const Bind &bind, const Make &make, const MakeEmpty &empty)
{
    if (!_layout || table != _table)
        return false;
    const qsizetype n = count;
    const qsizetype built = _rows.size();
    if (!table && (n == 0 || _shown == 0))
        return false;
    for (qsizetype i = 0; i < std::min(n, built); ++i) {
        if (!bind(_rows[i], int(i))) {
            QWidget *now = make(int(i));
            // replaceWidget hands back the old layout item, which is now ours to delete; the old
            // row widget is discarded on its own.
            delete _layout->replaceWidget(_rows[i], now);
            discardWidget(_rows[i]);
            _rows[i] = now;
        }
        _showRow(i, true);
    }
    for (qsizetype i = n; i < built; ++i)
        _showRow(i, false);
    if (_empty)
        showOrHide(_empty, n == 0);
    else if (n == 0)
        _layout->insertWidget(_at, _empty = empty());
    // With 3 table rows built from index 1, the last stands at 5 (two dividers between), so the
    // next divider goes in at 6 and its row at 7.
    int at = built > 0 ? _layout->indexOf(_rows.last()) + 1 : _at;
    for (qsizetype i = built; i < n; ++i) {
        if (table && i > 0)
            _layout->insertWidget(at++, new Divider);
        // make must be the bare maker here: one wrapped by keeping() would add the row to the pool
        // a second time.
        QWidget *row = make(int(i));
        _layout->insertWidget(at++, row);
        _rows << row;
    }
    _shown = n;
    return true;
}

void RowPool::clear()
{
    _layout = nullptr;
    _rows.clear();
    _shown = 0;
    _empty = nullptr;
}

void showOrHide(QWidget *part, bool shown)
{
    if (!part)
        return;
    // A part that has not appeared yet is isHidden() too, but without the explicit flag; it counts
    // as shown, since it appears with its parent.
    const bool hiddenByHand = part->isHidden() && part->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (hiddenByHand != shown)
        return;
    if (!shown)
        dropFocusWithin(part); // as when it is discarded: no scroll to the next widget
    part->setVisible(shown);
}

} // namespace dinevo::ui
