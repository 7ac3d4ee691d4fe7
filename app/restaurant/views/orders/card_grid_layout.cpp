/*
 * Places cards in equal columns, or stacks them at full width when no threshold fits. One routine
 * does both the measuring and the placing: without apply it only returns the height, by the same
 * steps that set the geometry. The column choice is a static function, so it can be asked without
 * a layout.
 */
#include "restaurant/views/orders/card_grid_layout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace dinevo {

CardGridLayout::CardGridLayout(QList<QPair<int, int>> thresholds, int gap, int stackGap, bool trailingStackGap,
                               QWidget *parent)
    : ArrangedLayout(parent), _thresholds(std::move(thresholds)), _gap(gap), _stackGap(stackGap),
      _trailingStackGap(trailingStackGap)
{
    setContentsMargins(0, 0, 0, 0);
}

CardGridLayout::Columns CardGridLayout::columnsFor(const QList<QPair<int, int>> &thresholds, int gap, double width)
{
    for (const auto &[minWidth, columns] : thresholds) {
        // The first match wins, so the thresholds must run widest first; entries of one column or
        // fewer are passed over. With {1350, 4}, {980, 3} and gap 14, a width of 1000 gives 3
        // columns of (1000 - 28) / 3 = 324.
        if (width >= minWidth && columns > 1)
            return {columns, (width - gap * (columns - 1)) / columns};
    }
    return {1, width};
}

QSize CardGridLayout::sizeHint() const
{
    return minimumSize();
}

QSize CardGridLayout::minimumSize() const
{
    int width = 0;
    for (auto *item : _items)
        width = std::max(width, std::min(item->minimumSize().width(), 280));
    return QSize(width, 0);
}

int CardGridLayout::arrange(const QRect &rect, bool apply) const
{
    const Columns columns = columnsFor(rect.width());
    const int cardWidth = std::max(1, int(std::floor(columns.cardWidth)));
    auto heightOf = [cardWidth](QLayoutItem *item) {
        return item->hasHeightForWidth() ? item->heightForWidth(cardWidth) : item->sizeHint().height();
    };
    int y = rect.y();
    QList<QLayoutItem *> visible;
    // Hidden cards count as empty and leave neither a hole nor a gap.
    for (auto *item : _items)
        if (!item->isEmpty())
            visible.append(item);
    if (columns.count == 1) {
        for (qsizetype i = 0; i < visible.size(); ++i) {
            const int h = heightOf(visible[i]);
            if (apply)
                visible[i]->setGeometry(QRect(rect.x(), y, rect.width(), h));
            y += h;
            if (_trailingStackGap || i + 1 < visible.size())
                y += _stackGap;
        }
        return y - rect.y();
    }
    for (qsizetype start = 0; start < visible.size(); start += columns.count) {
        int rowHeight = 0;
        for (qsizetype i = start; i < std::min<qsizetype>(visible.size(), start + columns.count); ++i) {
            const int h = heightOf(visible[i]);
            rowHeight = std::max(rowHeight, h);
            if (apply) {
                // Offsets use the unrounded width so that rounding does not add up: at width 1001
                // with gap 14, three columns start at 0, 338 and 677, and the last ends at 677 +
                // 324 = 1001.
                const int x = rect.x() + int(std::round((i - start) * (columns.cardWidth + _gap)));
                visible[i]->setGeometry(QRect(x, y, cardWidth, h));
            }
        }
        y += rowHeight;
        if (start + columns.count < visible.size())
            y += _gap;
    }
    return y - rect.y();
}

} // namespace dinevo
