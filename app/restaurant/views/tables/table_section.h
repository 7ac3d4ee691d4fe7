#pragma once
// The tables screen's area sections and the table cards they show.
//
//   auto *section = new TableSection(areaName, viewType, narrow, act);
//   section->showTables(records, columns);

#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/table_state.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

namespace dinevo {

class VirtualCardGrid;

// What a table's card shows: the table, whether it is running, reserved or
// free (bookings count) and its running order's tickets. A card is filled
// again only when this changes.
struct FloorCardRecord {
    RestaurantTable table;
    TableState state = TableState::available;
    int tickets = 0;
    bool operator==(const FloorCardRecord &) const = default;
};

// What a card's button or tap asks for, by the name of what was pressed, for
// the table the card shows at that moment.
using CardAction = std::function<void(const QString &action, const RestaurantTable &table)>;

// One area's block of the floor: its name, its table count and its tables
// in the screen's presentation (list cards, grid tiles or layout cells) on a
// card grid that builds only the tables in view.
class TableSection : public QWidget {
public:
    TableSection(const QString &areaName, const QString &viewType, bool narrow, const CardAction &act);

    // Shows the area's tables: the same tables in the same order refill only
    // the cards whose table changed.
    void showTables(const QList<FloorCardRecord> &records, int columns);
    VirtualCardGrid *grid() const { return _grid; }

private:
    // The area's name with its table count; its tables as grid tiles, as
    // cells on the floor's panel, or as list cards.
    QHBoxLayout *_buildHead(const QString &areaName);
    QWidget *_buildGridView(const CardAction &act);
    QWidget *_buildLayoutView(const CardAction &act);
    QWidget *_buildListView(const CardAction &act, bool narrow);

    QLabel *_badge;
    QWidget *_host;
    VirtualCardGrid *_grid;
    QList<FloorCardRecord> _shown;
};

} // namespace dinevo
