/*
 * Places items line by line in arrange(), which returns the height used and moves the items only
 * when apply is set, so measuring and placing follow the same rules.
 */
#include "widgets/ui/flow_layout.h"

#include <QWidget>

namespace dinevo::ui {

FlowLayout::FlowLayout(QWidget *parent, int hSpacing, int vSpacing) : ArrangedLayout(parent), _h(hSpacing), _v(vSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem *item : _items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    int w = 0;
    int h = 0;
    for (QLayoutItem *item : _items) {
        w += item->sizeHint().width() + _h;
        h = qMax(h, item->sizeHint().height());
    }
    // Takes off the gap after the last item; with no items w - _h is negative and becomes 0.
    return QSize(qMax(0, w - _h), h);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem *item : _items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + _h;
        // In a width of 100 with gaps of 8, two items of 40 end at 88 and a third would end at
        // 136, so it wraps. The lineHeight test keeps a line's first item, however wide, where it
        // is.
        if (nextX - _h > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + _v;
            nextX = x + hint.width() + _h;
            lineHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), QSize(qMin(hint.width(), qMax(0, area.width())), hint.height())));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + m.bottom();
}

} // namespace dinevo::ui
