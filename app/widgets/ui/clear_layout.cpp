/*
 * Takes widgets and layout items off a page without moving its focus or deleting a widget whose
 * event is still running.
 */
#include "widgets/ui/clear_layout.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

namespace dinevo::ui {

void dropFocusWithin(QWidget *widget)
{
    QWidget *focus = QApplication::focusWidget();
    if (widget && focus && (focus == widget || widget->isAncestorOf(focus)))
        focus->clearFocus();
}

void discardWidget(QWidget *widget)
{
    if (!widget)
        return;
    // Must come before hide(), which would itself move the focus on.
    dropFocusWithin(widget);
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

void clearLayout(QLayout *layout, int from)
{
    if (!layout)
        return;
    // The index stays fixed because takeAt moves later items down.
    while (QLayoutItem *item = layout->takeAt(from)) {
        if (QWidget *w = item->widget())
            discardWidget(w);
        else if (QLayout *child = item->layout())
            clearLayout(child);
        // For a nested layout the item is the layout itself, so it is emptied first.
        delete item;
    }
}

void releaseLayout(QLayout *layout)
{
    if (!layout)
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QLayout *child = item->layout())
            releaseLayout(child);
        delete item;
    }
}

} // namespace dinevo::ui
