#include "widgets/ui/row_pool.h"

#include "widgets/ui/clear_layout.h"
#include "widgets/ui/divider.h"

#include <QBoxLayout>
#include <QWidget>

#include <algorithm>

namespace dinevo::ui {

RowPool::Make RowPool::keeping(Make make)
{
    return [this, make = std::move(make)](int i) { return _rows.emplace_back(make(i)); };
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

bool RowPool::rebind(int count, bool table, const Bind &bind, const Make &make, const MakeEmpty &empty)
{
    if (!_layout || table != _table)
        return false;
    const qsizetype n = count;
    const qsizetype built = _rows.size();
    if (!table && (n == 0 || built == 0))
        return false;
    for (qsizetype i = 0; i < std::min(n, built); ++i) {
        if (bind(_rows[i], int(i)))
            continue;
        QWidget *now = make(int(i));
        delete _layout->replaceWidget(_rows[i], now);
        discardWidget(_rows[i]);
        _rows[i] = now;
    }
    for (qsizetype i = built - 1; i >= n; --i) {
        QWidget *row = _rows.takeLast();
        if (table && i > 0)
            discardWidget(_layout->itemAt(_layout->indexOf(row) - 1)->widget()); // its divider
        discardWidget(row);
    }
    if (n > 0 && _empty) {
        discardWidget(_empty);
        _empty = nullptr;
    }
    int at = built > 0 && n > 0 ? _layout->indexOf(_rows.last()) + 1 : _at;
    for (qsizetype i = built; i < n; ++i) {
        if (table && i > 0)
            _layout->insertWidget(at++, new Divider);
        QWidget *row = make(int(i));
        _layout->insertWidget(at++, row);
        _rows << row;
    }
    if (n == 0 && !_empty) {
        _empty = empty();
        _layout->insertWidget(_at, _empty);
    }
    return true;
}

void RowPool::clear()
{
    _layout = nullptr;
    _rows.clear();
    _empty = nullptr;
}

} // namespace dinevo::ui
