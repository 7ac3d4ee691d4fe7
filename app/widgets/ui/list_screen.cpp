/*
 * Decides when a list screen needs rebuilding by comparing new state with what the last rebuild
 * recorded. The rebuild itself calls showsLoading and useTable, which store that state; the resize
 * and loading handlers compare against it and schedule the shared rebuild only on a difference.
 */
#include "widgets/ui/list_screen.h"

#include "platform/coalesced_call.h"
#include "widgets/ui/screen_load.h"

#include <QWidget>

namespace dinevo::ui {

ListScreen::ListScreen(QWidget *screen, CoalescedCall &rebuild, int tableMinWidth)
    : _screen(screen), _rebuild(rebuild), _tableMinWidth(tableMinWidth)
{
}

bool ListScreen::showsLoading(bool loading, bool empty)
{
    _loadingShown = loading && empty;
    return _loadingShown;
}

bool ListScreen::useTable()
{
    const int width = _screen->width();
    _table = width >= _tableMinWidth || width == 0;
    return _table;
}

void ListScreen::resized(int width)
{
    // _table still holds the form last chosen: with a minimum of 720, going from 800 to 700
    // schedules a rebuild and going from 800 to 750 does not.
    if ((width >= _tableMinWidth) != _table)
        _rebuild.schedule();
}

void ListScreen::loadOnFirstShow(std::function<void()> load)
{
    ui::loadOnFirstShow(_screen, _shown, std::move(load));
}

void ListScreen::_loadingChanged(bool standsIn, const std::function<void()> &flagOnly)
{
    if (standsIn != _loadingShown)
        _rebuild.schedule();
    else if (flagOnly && !_rebuild.isPending())
        flagOnly();
}

} // namespace dinevo::ui
