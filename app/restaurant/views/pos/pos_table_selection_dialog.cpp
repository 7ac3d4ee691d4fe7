/*
 * Lets the user assign a dining table to the current order, from a searchable grid of tiles in an
 * overlay dialog. Store changes and search typing go through _mark, which schedules a redraw,
 * while clicks on an area tab or a status pill set a filter and call _render directly. _render
 * turns the store values and the three filters (area, status, search text) into widgets: it wraps
 * each table that passes in a TileRecord and hands the list to TileGrid, which binds it to reused
 * TableTile widgets. A tap goes back the other way, from the tile's record to pick, which writes
 * to the POS store and closes the dialog. The _build methods must run before the first _render,
 * which fills the widgets they create.
 */
#include "restaurant/views/pos/pos_table_selection_dialog.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "platform/theme_status.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/models/table_state.h"
#include "platform/notices.h"
#include "restaurant/views/pos/pos_support.h"
#include "widgets/ui/mark.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/click_box.h"
#include "widgets/ui/contrast.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/search_box.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/scroll_area.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

namespace {

// Makes a label without text, owned by its parent. TableTile creates its labels once this way, and
// bind fills them for each table the tile comes to show.
QLabel *tileText(const QFont &font, QRgb colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(font);
    setTextColor(label, QColor::fromRgba(colour));
    return label;
}

// What a tile shows: the table and whether it is the order's table.
struct TileRecord {
    RestaurantTable table;
    bool selected = false;
    TableState state = TableState::available; // by the shared rule: a booking may hold a free table
    // Compares the table as well as the flag and the state, so a tile whose table has a new order
    // total counts as changed even when its state is the same.
    bool operator==(const TileRecord &) const = default;
};

// A table's tile: area and seats, the code, and the status chip (the amount
// of an occupied table's running order). Tiles are reused as the grid
// scrolls; a tap picks the table the tile shows.
class TableTile : public ui::ClickBox {
public:
    TableTile(std::function<void(const RestaurantTable &)> pick, QWidget *parent)
        : ui::ClickBox(parent), _pick(std::move(pick))
    {
        setObjectName(QStringLiteral("TableTile"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(12, 10, 12, 10);
        auto *top = new QHBoxLayout;
        _area = tileText(ui::font(ui::TextRole::badge, QFont::DemiBold), Theme::kTextSecondary, this);
        // With the Ignored policy the name's length does not count in the tile's minimum width. A
        // long area name is cut instead of pushing the seat chip out of the tile.
        _area->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        top->addWidget(_area, 1);
        auto *seats = new PaintedBox({.fill = Theme::color(Theme::kWhite), .radius = Theme::kRadiusTag}, this);
        seats->setObjectName(QStringLiteral("SeatChip"));
        auto *seatRow = new QHBoxLayout(seats);
        seatRow->setContentsMargins(5, 1, 6, 1);
        seatRow->setSpacing(3);
        seatRow->addWidget(new ui::IconLabel(ui::Glyph::users, Theme::color(Theme::kTextBody), 12, seats));
        _seats = tileText(ui::font(ui::TextRole::badge), Theme::kTextBody, seats);
        seatRow->addWidget(_seats);
        top->addWidget(seats);
        v->addLayout(top);
        _code = tileText(ui::font(ui::TextRole::display), Theme::kTextPrimary, this);
        _code->setObjectName(QStringLiteral("TableCode"));
        _code->setAlignment(Qt::AlignCenter);
        // The code takes the tile's spare height, which keeps the area row at the top and the
        // status chip at the bottom.
        v->addWidget(_code, 1);
        // The status chip: a tick before "Selected" on the order's table.
        _statusChip = new ui::Mark(ui::MarkShape::tag, this);
        auto *chipRow = new QHBoxLayout(_statusChip);
        chipRow->setContentsMargins(8, 2, 8, 2);
        chipRow->setSpacing(3);
        _tick = new ui::IconLabel(ui::Glyph::check, Theme::color(Theme::kSeed), 12, _statusChip);
        // Hidden until bind shows it. The layout leaves no room for a hidden widget, so the text
        // stays centred in the chip of a table that is not selected.
        _tick->hide();
        chipRow->addWidget(_tick);
        _status = new QLabel(_statusChip);
        _status->setObjectName(QStringLiteral("TableStatusChip"));
        _status->setFont(ui::font(ui::TextRole::badge));
        _status->setAlignment(Qt::AlignCenter);
        chipRow->addWidget(_status);
        v->addWidget(_statusChip, 0, Qt::AlignHCenter);
        // Reads _record at the moment of the tap, not at construction, since the same tile shows
        // other tables after scrolling. bind must therefore replace _record whenever it changes
        // what the tile displays.
        connect(this, &ui::ClickBox::clicked, this, [this] { _pick(_record.table); });
    }

    // Refills the whole tile for one record. Because the tile showed another table before, each
    // property that depends on the record has to be set in both directions: the tick is hidden as
    // well as shown, and the border goes back to 1 px.
    void bind(const TileRecord &record)
    {
        _record = record;
        const RestaurantTable &t = record.table;
        setProperty("tableId", t.id);
        // The theme's table-state colours; the order's own table in the brand colour.
        auto look = Theme::tableStateLook(Theme::TableState::available);
        QString chipText = QStringLiteral("Available");
        // Selection is tested first, so the order's own table has the brand look even when it is
        // also running or reserved. The available look and text set above remain when no branch
        // applies.
        if (record.selected) {
            // A pale tint of the brand colour, as the tile's fill is.
            look = {ui::composite(Theme::color(Theme::kSeed, 0.12), Theme::color(Theme::kSurface)).rgba(), Theme::kSeed,
                    Theme::kSeed, Theme::kSeed};
            chipText = QStringLiteral("Selected");
        } else if (record.state == TableState::running) {
            look = Theme::tableStateLook(Theme::TableState::running);
            chipText = QStringLiteral("Occupied");
        } else if (record.state == TableState::reserved) {
            look = Theme::tableStateLook(Theme::TableState::reserved);
            chipText = QStringLiteral("Reserved");
        }
        // Runs after the branches, so a running table's amount replaces "Occupied", and "Selected"
        // too; the order's own table then keeps only its tick and brand colours as the sign of
        // selection. A running table with a total of 0 keeps the word.
        if (record.state == TableState::running && t.activeOrderTotal > 0)
            chipText = Money::amount(t.activeOrderTotal);
        // The border (2 px for the order's table) stands inside the tile.
        const int border = record.selected ? 2 : 1;
        // These margins add to the layout's own 12 and 10 px, so the content starts 13 px from the
        // left edge on a plain tile and 14 px on the selected one, and the border does not run
        // under it.
        setContentsMargins(border, border, border, border);
        // The tile is filled with the state's colour at 0.45 opacity, while the status chip below
        // gets the same colour in full and so stands out against it.
        const PaintedLook tile{.fill = Theme::color(look.fill, 0.45),
                               .border = QColor::fromRgba(record.selected ? look.accent : look.border),
                               .borderWidth = qreal(border),
                               .radius = Theme::kRadiusLarge};
        // The look is painted by hand in paintEvent, so Qt does not know when it changes. A new
        // look needs update() to appear, and an equal one is skipped to save a repaint.
        if (!(tile == _look)) {
            _look = tile;
            update();
        }
        _area->setText(t.areaName);
        _seats->setText(QString::number(t.seatingCapacity));
        _code->setText(tableCodeLabel(t.tableCode));
        if (_status->text() != chipText)
            _status->setText(chipText);
        setTextColor(_status, QColor::fromRgba(look.text));
        _tick->setColour(QColor::fromRgba(look.text));
        _tick->setVisible(record.selected);
        _statusChip->setColour(QColor::fromRgba(look.fill));
    }

protected:
    // Draws _look in place of the ClickBox painting. The labels and chips are child widgets, which
    // Qt paints on top afterwards.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        _look.paintBackground(painter, QRectF(rect()));
    }

private:
    std::function<void(const RestaurantTable &)> _pick;
    TileRecord _record;
    // The look last set by bind, kept both for paintEvent to draw and for the next bind to compare
    // with.
    PaintedLook _look;
    QLabel *_area;
    QLabel *_seats;
    QLabel *_code;
    ui::Mark *_statusChip;
    ui::IconLabel *_tick;
    QLabel *_status;
};

// The tiles on a card grid that builds only the tiles in view: as many a row
// as it takes to fill the width with tiles of 200 px at most, 14 apart, each
// taking an equal share and 1.15 as wide as it is high.
class TileGrid : public QWidget {
public:
    TileGrid(std::function<void(const RestaurantTable &)> pick, QWidget *parent) : QWidget(parent)
    {
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        // Finds the fewest columns that keep a tile within 200 px. Each column takes 200 + 14 px,
        // and 14 is added to the width because the last column has no gap after it. A width of 820
        // gives 834 / 214 = 3.9, so 4 columns of (820 - 42) / 4 = 194.5 px; a width of 200 gives
        // exactly 1. The lower limits of 1 avoid a zero or negative width and a division by zero
        // before the grid has a size.
        auto columns = [](double width) {
            const double usable = qMax(1.0, width);
            const int count = qMax(1, int(std::ceil((usable + 14) / 214)));
            return VirtualCardGrid::Columns{count, (usable - 14 * (count - 1)) / count};
        };
        // The grid works with plain widgets and row numbers. The cast in bind holds because create
        // makes nothing but TableTile, and _shown must stay in step with the rows the grid counts,
        // as bind indexes it directly. A tile 194 px wide becomes int(194 / 1.15) = 168 px high.
        _grid = new VirtualCardGrid({.columns = columns, .columnGap = 14, .rowGap = 14, .stackGap = 14},
                                    {.create = [pick](QWidget *parent) { return new TableTile(pick, parent); },
                                     .bind = [this](QWidget *tile, int i) { static_cast<TableTile *>(tile)->bind(_shown[i]); },
                                     .height = [](int, int tileWidth) { return int(tileWidth / 1.15); }},
                                    this);
        v->addWidget(_grid);
    }
    // The same tables in the same order refill only the tiles that changed.
    void showTiles(const QList<TileRecord> &records)
    {
        // Two records stand for the same tile when their table ids match, even if the contents
        // differ. That lets a table whose state or amount changed be refilled in place instead of
        // being taken for another one.
        _grid->updateRecords(_shown, records, [](const TileRecord &a, const TileRecord &b) { return a.table.id == b.table.id; });
    }

    // The tiles' height at a width.
    int heightFor(int width) const { return _grid->heightForWidth(width); }

protected:
    // One tile a row stands 200 px wide at the left, as every tile does.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const bool single = (qMax(200, width()) + 14) / 214 <= 1;
        layout()->setAlignment(_grid, single ? Qt::AlignLeft : Qt::Alignment());
    }

private:
    VirtualCardGrid *_grid;
    // The records on display: the old list that showTiles compares the new one with, and the
    // source bind reads from.
    QList<TileRecord> _shown;
};

} // namespace

// Creates the dialog and finishes when its wait ends. The dialog's callbacks go on using both
// stores while it is open, so the caller must keep them alive until then.
QCoro::Task<void> PosTableSelectionDialog::show(QWidget *context, PosStore &pos, FloorStore &floor)
{
    auto *dialog = new PosTableSelectionDialog(context, pos, floor);
    co_await dialog->openAndWait();
}

PosTableSelectionDialog::PosTableSelectionDialog(QWidget *context, PosStore &pos, FloorStore &floor)
    : OverlayDialog(context, Options{.barrierDismissible = true, .placement = Placement::center,
                                     .minCardWidth = 300, .maxCardWidth = 860, .widthFactor = 1.0, .radius = Theme::kRadiusPanel,
                                     .sideMargin = 20}),
      _pos(pos), _floor(floor)
{
    setObjectName(QStringLiteral("PosTableSelectionDialog"));
    QWidget *c = card();
    c->setMaximumHeight(720);
    auto *layout = cardLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QWidget *header = _buildHeader(c);
    layout->addWidget(header);
    // Installed only after _buildHeader has returned, when the two rows and the pills that
    // eventFilter moves between exist.
    header->installEventFilter(this);
    layout->addWidget(new ui::Divider(Qt::Horizontal, c));
    layout->addWidget(_buildFilterRow(c));
    layout->addWidget(_buildGrid(c), 1);
    layout->addWidget(new ui::Divider(Qt::Horizontal, c));
    layout->addWidget(_buildFooter(c));

    // The table list, the area list and the order's table each ask for a redraw when they change.
    // These are registered after all widgets are built, since a redraw touches the tabs, the grid
    // and the footer.
    _notifiers.push_back(_floor.tables.addNotifier([this] { _mark(); }));
    _notifiers.push_back(_floor.areas.addNotifier([this] { _mark(); }));
    _notifiers.push_back(_pos.selectedTable.addNotifier([this] { _mark(); }));
    // Draws what the stores already hold, so the dialog has content before the fetch below brings
    // anything. Tables that arrive later are drawn through the notifier on _floor.tables.
    _render();
    _floor.fetchPosTables();
}

// The table icon, the title with its chip and the hint under it, the status
// pills (moved under the title on a narrow dialog) and the close button.
QWidget *PosTableSelectionDialog::_buildHeader(QWidget *c)
{
    auto *header = new QWidget(c);
    _header = header;
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(20, 16, 16, 12);
    headerColumn->setSpacing(10);
    auto *h = new QHBoxLayout;
    h->setSpacing(10);
    headerColumn->addLayout(h);
    _headerRow = h;
    // Stays empty while the pills are in the title row, and an empty layout adds neither height
    // nor spacing to the header.
    _pillsBelow = new QHBoxLayout;
    _pillsBelow->setContentsMargins(0, 0, 0, 0);
    headerColumn->addLayout(_pillsBelow);
    auto *tile = new PaintedLabel(QString(), {.brandFill = true, .radius = Theme::kRadiusMedium}, header);
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(ui::pixmap(ui::Glyph::diningTable, Theme::color(Theme::kWhite), 22));
    h->addWidget(tile);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(ui::sizedLabel(QStringLiteral("Available Dining Tables"), ui::TextRole::subhead, Theme::kTextPrimary, header));
    auto *chip = new PaintedLabel(QStringLiteral("DINE-IN MAP"),
                                  {.fill = Theme::color(Theme::kSeed, 0.1), .radius = Theme::kRadiusTag, .text = Theme::color(Theme::kSeed)}, header);
    chip->setFont(ui::font(ui::TextRole::micro));
    ui::setBoxMargins(chip, QMargins(6, 2, 6, 2));
    titleRow->addWidget(chip);
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    titles->addWidget(ui::sizedLabel(QStringLiteral("Select an available table to assign for Dine-in orders"), ui::TextRole::caption,
                                      QFont::Normal, Theme::kTextSecondary, header));
    h->addLayout(titles, 1);
    // Only the container is made here; _renderChrome puts the pills in. The close button is added
    // after it and must remain the last item of the row, because eventFilter finds the pills'
    // place by counting back from the end.
    _pills = new QWidget(header);
    auto *pillRow = new QHBoxLayout(_pills);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(6);
    h->addWidget(_pills);
    h->addWidget(ui::closeButton(this, QStringLiteral("TableDialogClose"), {.size = 32, .iconSize = 16}, header));
    return header;
}

// The area tabs (scrolling sideways) and the table search field.
QWidget *PosTableSelectionDialog::_buildFilterRow(QWidget *c)
{
    auto *filters = new QWidget(c);
    auto *f = new QHBoxLayout(filters);
    f->setContentsMargins(20, 10, 20, 4);
    f->setSpacing(10);
    auto *tabScroll = ui::clearScrollArea(filters);
    tabScroll->setFixedHeight(38);
    tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::enableDragScroll(tabScroll);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it. _renderChrome fills its row.
    _tabs = new QWidget;
    _tabs->setObjectName(QStringLiteral("AreaTabs"));
    auto *tabRow = new QHBoxLayout(_tabs);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(8);
    tabScroll->setWidget(_tabs);
    f->addWidget(tabScroll, 1);
    f->addWidget(_buildSearchBox(filters));
    return filters;
}

// The search icon, the field and its clear button.
QWidget *PosTableSelectionDialog::_buildSearchBox(QWidget *filters)
{
    auto *searchBox = new PaintedBox(ui::boxLook(ui::BoxVariant::well),
                                     filters);
    searchBox->setObjectName(QStringLiteral("TableSearchBox"));
    searchBox->setFixedSize(165, 36);
    auto *s = new QHBoxLayout(searchBox);
    s->setContentsMargins(9, 0, 5, 0);
    s->setSpacing(4);
    s->addWidget(new ui::IconLabel(ui::Glyph::search, Theme::color(Theme::kTextSecondary), 14, searchBox));
    _searchController = new QLineEdit(searchBox);
    _searchController->setObjectName(QStringLiteral("TableSearch"));
    _searchController->setPlaceholderText(QStringLiteral("Search table #..."));
    _searchController->setFrame(false);
    ui::setBareField(_searchController);
    s->addWidget(_searchController, 1);
    _clearSearch = new ui::IconButton(QSize(20, 20), ui::iconButtonLook(ui::IconButtonVariant::onLight), searchBox);
    _clearSearch->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextSecondary), 12));
    _clearSearch->setIconSize(QSize(12, 12));
    _clearSearch->hide();
    s->addWidget(_clearSearch);
    // The query is trimmed, so a field holding only spaces filters nothing and shows no clear
    // button. Letter case is left alone here; visibleTables lowers it when comparing.
    connect(_searchController, &QLineEdit::textChanged, this, [this](const QString &text) {
        _searchQuery = text.trimmed();
        _clearSearch->setVisible(!_searchQuery.isEmpty());
        _mark();
    });
    // Clearing the field emits textChanged, so the handler above resets the query, hides this
    // button and asks for the redraw.
    connect(_clearSearch, &QPushButton::clicked, this, [this] { _searchController->clear(); });
    return searchBox;
}

// The scrolling grid of table tiles, or the note that no table is found.
QWidget *PosTableSelectionDialog::_buildGrid(QWidget *c)
{
    auto *gridScroll = ui::clearScrollArea(c);
    gridScroll->setMinimumHeight(220);
    _grid = new QWidget;
    _grid->setObjectName(QStringLiteral("TableGrid"));
    auto *g = new QVBoxLayout(_grid);
    g->setContentsMargins(20, 20, 20, 20);
    g->setSpacing(0);
    // _tiles is cast back to TileGrid in _fitGrid and _render, so no other kind of widget may be
    // stored in it.
    _tiles = new TileGrid([this](const RestaurantTable &table) { pick(table); }, _grid);
    g->addWidget(_tiles);
    _empty = new QWidget(_grid);
    _empty->setObjectName(QStringLiteral("TablesEmpty"));
    auto *emptyColumn = new QVBoxLayout(_empty);
    emptyColumn->addWidget(new ui::IconLabel(ui::Glyph::diningTable, Theme::color(Theme::kTextMuted), 40, _empty), 0,
                           Qt::AlignHCenter);
    auto *emptyText = ui::sizedLabel(QStringLiteral("No tables found in this section"), ui::TextRole::body, QFont::Bold,
                                      Theme::kTextSecondary, _empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    g->addWidget(_empty);
    // Takes the height left over when there are few tiles, so they stay at the top of the scroll
    // area.
    g->addStretch(1);
    gridScroll->setWidget(_grid);
    _gridScroll = gridScroll;
    return gridScroll;
}

// The table the order has (filled in by _render) and the Close button.
QWidget *PosTableSelectionDialog::_buildFooter(QWidget *c)
{
    auto *footerRow = new QWidget(c);
    auto *fr = new QHBoxLayout(footerRow);
    fr->setContentsMargins(20, 10, 20, 14);
    _footer = new QWidget(footerRow);
    _footer->setObjectName(QStringLiteral("TableFooter"));
    auto *fl = new QHBoxLayout(_footer);
    fl->setContentsMargins(0, 0, 0, 0);
    fr->addWidget(_footer, 1);
    auto *closeButton = new ui::Button(QStringLiteral("Close"), ui::ButtonVariant::outline, ui::ButtonSize::medium, footerRow);
    closeButton->setObjectName(QStringLiteral("TableDialogFooterClose"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    fr->addWidget(closeButton);
    return footerRow;
}

// The way in for store notifiers and search typing. It only schedules the redraw, so a store that
// is being written to does not have widgets rebuilt from inside its own notification.
void PosTableSelectionDialog::_mark()
{
    _renderCall.schedule();
}

// Watches the header's resizes and passes each event on to the base class, so the header still
// lays itself out as usual.
bool PosTableSelectionDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _header && event->type() == QEvent::Resize) {
        // A narrow dialog puts the status pills under the title, so neither is cut.
        const bool below = _header->width() < 740;
        // Acts only when the 740 px limit is crossed, not on each resize step. _pillsUnderTitle
        // must always tell which row holds the pills, or they would be removed from a layout they
        // are not in.
        if (below != _pillsUnderTitle) {
            _pillsUnderTitle = below;
            if (below) {
                // Taking a widget out of a layout neither deletes nor reparents it, so the pills
                // remain children of the header and keep their contents and click handlers.
                _headerRow->removeWidget(_pills);
                _pillsBelow->addWidget(_pills, 0, Qt::AlignLeft);
            } else {
                _pillsBelow->removeWidget(_pills);
                // With the pills out, the row holds the icon, the titles and the close button.
                // Inserting at count - 1 = 2 puts the pills back between the titles and the close
                // button.
                _headerRow->insertWidget(_headerRow->count() - 1, _pills);
            }
        }
    }
    return OverlayDialog::eventFilter(watched, event);
}

// The grid's area asks for its tiles stacked one a row (at least 220 px, at
// most what a scroll view asks for), so the card keeps its height while the
// filters change the tiles; the card follows.
void PosTableSelectionDialog::_fitGrid()
{
    // Asks isHidden, not isVisible: the constructor renders before the dialog is on screen, when
    // isVisible is false for every child. A width of 200 gives exactly one column, so the result
    // is the height of all tiles stacked.
    const int tiles = _tiles->isHidden() ? _empty->sizeHint().height() : static_cast<TileGrid *>(_tiles)->heightFor(200);
    const int wanted = tiles + 40; // the grid's margins
    // A tile 200 px wide is 173 px high. Three of them with two 14 px gaps take 547 px, and 587
    // with the margins; with a font 17 px high the cap is 24 * 17 = 408, so 408 is used and the
    // rest scrolls. One tile wants 213 and gets the minimum of 220.
    const int height = qMax(220, qMin(wanted, 24 * _gridScroll->fontMetrics().height()));
    if (_gridScroll->minimumHeight() == height)
        return;
    _gridScroll->setMinimumHeight(height);
    relayoutCard();
}

// Expects a name as areaTabs gives it, or "All Areas" to lift the filter. The filter ignores
// letter case, but the tab is highlighted only on an exact match.
void PosTableSelectionDialog::setSelectedArea(const QString &area)
{
    _selectedArea = area;
    _render();
}

void PosTableSelectionDialog::setStatusFilter(const QString &filter)
{
    // Choosing the active filter again switches it off: "Occupied" followed by "Occupied" ends at
    // "All". Choosing "All" twice stays at "All".
    _statusFilter = (_statusFilter == filter && filter != QLatin1String("All")) ? QStringLiteral("All") : filter;
    _render();
}

// Lists the tabs in a stable order: "All Areas" first, then area names as they first occur among
// the tables, then names known only from the area list. Tables in Patio, Hall and Patio with areas
// Hall and Roof give All Areas 3, Patio 2, Hall 1, Roof 0.
QList<QPair<QString, int>> PosTableSelectionDialog::areaTabs() const
{
    const auto tables = _floor.tables.value();
    QStringList names;
    for (const RestaurantTable &t : tables) {
        const QString n = t.areaName.trimmed();
        // Tables without an area name get no tab of their own; they are counted and shown under
        // "All Areas" only.
        if (!n.isEmpty() && !names.contains(n))
            names << n;
    }
    for (const RestaurantArea &a : _floor.areas.value()) {
        const QString n = a.areaName.trimmed();
        if (!n.isEmpty() && !names.contains(n))
            names << n;
    }
    QList<QPair<QString, int>> tabs{{QStringLiteral("All Areas"), int(tables.size())}};
    for (const QString &n : names) {
        int count = 0;
        for (const RestaurantTable &t : tables)
            count += t.areaName == n ? 1 : 0;
        tabs.append({n, count});
    }
    return tabs;
}

// Applies the three filters together and keeps the store's order, so a table must pass each of
// them. An empty result makes _render show the note instead of the grid.
QList<RestaurantTable> PosTableSelectionDialog::visibleTables() const
{
    QList<RestaurantTable> out;
    const QString area = _selectedArea.trimmed().toLower();
    const QString query = _searchQuery.toLower();
    for (const RestaurantTable &t : _floor.tables.value()) {
        if (_selectedArea != QLatin1String("All Areas") && t.areaName.trimmed().toLower() != area)
            continue;
        // A filter value other than "Available" or "Occupied" lets every table through, which is
        // how "All" works. A table that meets neither of these two tests appears only under "All".
        if (_statusFilter == QLatin1String("Available") && t.status != TableStatus::available)
            continue;
        if (_statusFilter == QLatin1String("Occupied") && !isTableRunning(t))
            continue;
        // The text may occur anywhere in either the code or the area name, so "pat" finds each
        // table in Patio whatever its code is.
        if (!query.isEmpty() && !t.tableCode.toLower().contains(query) && !t.areaName.toLower().contains(query))
            continue;
        out.append(t);
    }
    return out;
}

// The label is also the filter value: a click passes it to setStatusFilter, and visibleTables
// compares it literally. Changing the wording of a pill therefore means changing those comparisons
// too.
QWidget *PosTableSelectionDialog::_statusFilterPill(const QString &label, int count, QRgb colour, bool selected)
{
    auto *pill = new ui::ClickBox({.fill = Theme::color(colour, selected ? 0.18 : 0.08),
                                   .border = Theme::color(colour, selected ? 1.0 : 0.25),
                                   .borderWidth = selected ? 1.5 : 1.0,
                                   .radius = Theme::kRadiusMedium},
                                  _pills);
    pill->setObjectName(QStringLiteral("StatusPill"));
    pill->setProperty("filter", label);
    pill->setProperty("selected", selected);
    auto *row = new QHBoxLayout(pill);
    // The 1.5 px border of a selected pill is rounded up to 2 px of room. The left margin is then
    // 8 + 2 = 10 px, against 9 px on the other pills, so the content keeps clear of the outline.
    const int outline = selected ? 2 : 1;
    row->setContentsMargins(8 + outline, 4 + outline, 10 + outline, 4 + outline);
    row->setSpacing(5);
    auto *dot = new PaintedBox(ui::dotLook(Theme::color(colour)), pill);
    dot->setFixedSize(8, 8);
    row->addWidget(dot);
    auto *text = ui::sizedLabel(QStringLiteral("%1 %2").arg(count).arg(label), ui::TextRole::tag, colour, pill);
    text->setObjectName(QStringLiteral("StatusPillText"));
    row->addWidget(text);
    connect(pill, &ui::ClickBox::clicked, this, [this, label] { setStatusFilter(label); });
    return pill;
}

void PosTableSelectionDialog::_renderChrome(const QList<QPair<QString, int>> &tabs, int total, int available,
                                            int occupied)
{
    // The pills' numbers cover all tables, whatever area or search text is chosen, so they can be
    // higher than the number of tiles in view.
    ui::clearLayout(_pills->layout());
    _pills->layout()->addWidget(_statusFilterPill(QStringLiteral("All"), total, Theme::kSeed, _statusFilter == QLatin1String("All")));
    _pills->layout()->addWidget(_statusFilterPill(QStringLiteral("Available"), available,
                                                  Theme::tableStateLook(Theme::TableState::available).accent,
                                                  _statusFilter == QLatin1String("Available")));
    _pills->layout()->addWidget(_statusFilterPill(QStringLiteral("Occupied"), occupied,
                                                  Theme::tableStateLook(Theme::TableState::running).accent,
                                                  _statusFilter == QLatin1String("Occupied")));

    ui::clearLayout(_tabs->layout());
    for (const auto &[name, count] : tabs) {
        const bool on = name == _selectedArea;
        auto *tab = new ui::ClickBox(on ? PaintedLook{.brandFill = true, .radius = Theme::kRadiusMedium}
                                        : PaintedLook{.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kBorder),
                                                      .radius = Theme::kRadiusMedium},
                                     _tabs);
        tab->setObjectName(QStringLiteral("AreaTab"));
        tab->setProperty("area", name);
        auto *row = new QHBoxLayout(tab);
        // A tab that is not selected has a border, so its margins are 1 px wider on each side than
        // those of the filled one.
        row->setContentsMargins(on ? QMargins(12, 4, 6, 4) : QMargins(13, 5, 7, 5));
        row->setSpacing(6);
        row->addWidget(ui::sizedLabel(name, ui::TextRole::strong, on ? Theme::kWhite : Theme::kTextBody, tab));
        auto *badge = new PaintedLabel(QString::number(count),
                                       {.fill = Theme::color(on ? Theme::kWhite : Theme::kSlate200),
                                        .radius = Theme::kRadiusSmall,
                                        .text = Theme::color(on ? Theme::kSeed : Theme::kTextSecondary)},
                                       tab);
        badge->setFont(ui::font(ui::TextRole::badge));
        ui::setBoxMargins(badge, QMargins(6, 1, 6, 1));
        row->addWidget(badge);
        // The click handler takes its own copy of the name, as the loop variable refers into the
        // tabs list, which is gone by the time of a click.
        connect(tab, &ui::ClickBox::clicked, this, [this, name = name] { setSelectedArea(name); });
        _tabs->layout()->addWidget(tab);
    }
    static_cast<QHBoxLayout *>(_tabs->layout())->addStretch(1);
}

// Redraws the dialog from the current store values and filters, and can be run at any time after
// construction. Tabs and pills are rebuilt only on a change, tiles go through the grid's
// comparison, and the footer is made anew on each run.
void PosTableSelectionDialog::_render()
{
    const auto tables = _floor.tables.value();
    const auto selected = _pos.selectedTable.value();

    int available = 0, occupied = 0;
    for (const RestaurantTable &t : tables) {
        // These two tests are the ones visibleTables uses for the status filter, so a pill's
        // number matches the tiles it brings up under "All Areas" with no search text.
        available += t.status == TableStatus::available ? 1 : 0;
        occupied += isTableRunning(t) ? 1 : 0;
    }
    // The pills and the area tabs are built again only when what they show
    // changes (not on a search keystroke or a table's amount).
    const auto tabs = areaTabs();
    // The key has to hold everything _renderChrome draws. A value that is drawn but left out of
    // the key would keep its old display until something else in the key changed.
    QStringList key{_statusFilter, _selectedArea, QString::number(tables.size()), QString::number(available),
                    QString::number(occupied)};
    for (const auto &[name, count] : tabs)
        key << name << QString::number(count);
    if (key != _chromeKey) {
        _chromeKey = key;
        _renderChrome(tabs, int(tables.size()), available, occupied);
    }


    const auto visible = visibleTables();
    QList<TileRecord> tiles;
    tiles.reserve(visible.size());
    const auto reservations = _floor.reservations.value();
    // The order's table is recognised by its id, so its tile stays selected when the store holds a
    // newer copy of the table with other values. With no table on the order, no tile is selected.
    for (const RestaurantTable &t : visible)
        tiles.append({t, selected && selected->id == t.id, tableStateOf(t, reservations)});
    // Exactly one of the two is shown. This comes before _fitGrid, which measures whichever one is
    // not hidden.
    _empty->setVisible(visible.isEmpty());
    _tiles->setVisible(!visible.isEmpty());
    static_cast<TileGrid *>(_tiles)->showTiles(tiles);
    _fitGrid();

    ui::clearLayout(_footer->layout());
    auto *fl = _footer->layout();
    if (!selected) {
        fl->addWidget(new ui::IconLabel(ui::Glyph::info, Theme::color(Theme::kTextSecondary), 16, _footer));
        auto *t = ui::sizedLabel(QStringLiteral("No table currently assigned • Click any table above"), ui::TextRole::caption,
                                  Theme::kTextSecondary, _footer);
        t->setObjectName(QStringLiteral("FooterText"));
        fl->addWidget(t);
    } else {
        auto *t = new PaintedLabel(QStringLiteral("Current: Table %1 (%2 Pax • %3)")
                                       .arg(tableCodeLabel(selected->tableCode))
                                       .arg(selected->seatingCapacity)
                                       .arg(selected->areaName),
                                   {.fill = Theme::color(Theme::kSeed, 0.08), .radius = Theme::kRadiusSmall, .text = Theme::color(Theme::kSeed)},
                                   _footer);
        t->setFont(ui::font(ui::TextRole::tag));
        ui::setBoxMargins(t, QMargins(10, 4, 10, 4));
        t->setObjectName(QStringLiteral("FooterText"));
        fl->addWidget(t);
    }
    // Keeps the footer text at the left. The cast is needed because a plain QLayout has no
    // addStretch; _buildFooter gives the footer a QHBoxLayout.
    static_cast<QHBoxLayout *>(fl)->addStretch(1);
    relayoutCard();
}

// Handles a tap on a tile: assigns the table to the order, closes the dialog as accepted and then
// reports the assignment. The Close buttons leave the order's table as it was.
void PosTableSelectionDialog::pick(const RestaurantTable &table)
{
    _pos.setTable(table);
    // The guest count starts from the number of seats, so picking a table for 4 sets it to 4 and
    // replaces the count that was there before.
    _pos.paxCount = int(table.seatingCapacity);
    accept();
    notice::success(QStringLiteral("Assigned Table %1 (%2 Seater • %3)")
                                    .arg(tableCodeLabel(table.tableCode))
                                    .arg(table.seatingCapacity)
                                    .arg(table.areaName));
}

} // namespace dinevo
