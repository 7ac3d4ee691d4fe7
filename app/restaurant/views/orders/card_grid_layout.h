#pragma once
// Fixed-width cards flowing left to right in rows (rows aligned at their
// tops, each row as tall as its tallest card), the column count chosen from
// the width the layout is given. Below the first threshold the cards stand
// in one full-width column.
//
//   auto *grid = new CardGridLayout({{1350, 4}, {980, 3}, {640, 2}}, 14, 14, 14);

#include "restaurant/views/orders/arranged_layout.h"

#include <QList>
#include <QPair>

namespace dinevo {

class CardGridLayout : public ArrangedLayout {
public:
    // thresholds: (minimum width, columns), widest first. rowGap and
    // columnGap apply from two columns on; stackGap separates (and follows,
    // when trailingStackGap) the cards of the one-column form.
    CardGridLayout(QList<QPair<int, int>> thresholds, int gap, int stackGap, bool trailingStackGap,
                   QWidget *parent = nullptr);

    struct Columns {
        int count = 1;
        double cardWidth = 0;
    };
    // The column count and card width for a width W: (W - gap × (n - 1)) / n.
    static Columns columnsFor(const QList<QPair<int, int>> &thresholds, int gap, double width);
    Columns columnsFor(double width) const { return columnsFor(_thresholds, _gap, width); }

    QSize sizeHint() const override;
    QSize minimumSize() const override;

protected:
    int arrange(const QRect &rect, bool apply) const override;

private:
    QList<QPair<int, int>> _thresholds;
    int _gap;
    int _stackGap;
    bool _trailingStackGap;
};

} // namespace dinevo
