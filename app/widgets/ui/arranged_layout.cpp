/*
 * Keeps layout items in a plain list and leaves both measuring and placing to the subclass's
 * arrange.
 */
#include "widgets/ui/arranged_layout.h"

namespace dinevo {

ArrangedLayout::~ArrangedLayout()
{
    // takeAt gives null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ArrangedLayout::addItem(QLayoutItem *item)
{
    _items.append(item);
}

int ArrangedLayout::count() const
{
    return int(_items.size());
}

// QLayout's callers walk the items until they get null, so an index past the end must return it.
QLayoutItem *ArrangedLayout::itemAt(int index) const
{
    return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem *ArrangedLayout::takeAt(int index)
{
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

int ArrangedLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

void ArrangedLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

} // namespace dinevo
