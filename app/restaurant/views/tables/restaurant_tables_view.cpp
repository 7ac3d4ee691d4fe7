/*
 * Shows the restaurant's tables grouped by area, as a list, a grid or a floor layout, and turns
 * card clicks into dialogs, status changes or a move to the POS tab. The rules at the top work on
 * the lists passed to them and read no member of the page. Store notifiers, resizes and the two
 * setters only mark regions as dirty; `_rebuild` then redraws the marked regions from the current
 * store values. Sections are refilled in place while their areas and presentation stay the same,
 * and are built anew otherwise. Card actions write to the stores, whose notifiers bring the change
 * back to the screen.
 */
#include "restaurant/views/tables/restaurant_tables_view.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "platform/theme_status.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/table_state.h"
#include "platform/notices.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "restaurant/views/tables/delete_table_dialog.h"
#include "restaurant/views/tables/table_actions_sheet.h"
#include "restaurant/views/tables/table_form_dialog.h"
#include "restaurant/views/tables/table_order_details_dialog.h"
#include "restaurant/views/tables/table_parts.h"
#include "restaurant/views/tables/table_section.h"
#include "shell/permission_guard.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/card.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/overlay_sheet.h"
#include "widgets/ui/screen_load.h"
#include "widgets/kept_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dinevo {

using namespace table_parts;

namespace {

using TileState = TableState;

// Raises only the first letter and leaves the rest as it is, so "running" becomes "Running". Empty
// text comes back unchanged.
QString capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

QWidget *dotLabel(QRgb color, int size = 8)
{
    // A radius of half the side makes the square box a circle. Dividing by 2.0 keeps odd sizes
    // exact: a size of 9 gives 4.5, where integer division would give 4.
    auto *dot = new PaintedBox({.fill = QColor::fromRgba(color), .radius = size / 2.0});
    dot->setFixedSize(size, size);
    return dot;
}

// The cards' records of tables: each with its state and, when running, its
// kitchen tickets.
QList<FloorCardRecord> cardRecords(const QList<RestaurantTable> &tables, const QList<RestaurantReservation> &reservations,
                                   const QList<RestaurantKOT> &kots)
{
    // Records keep the order of the tables given. Tickets are counted only for a running table, so
    // the ticket list is not scanned for the others and their count is 0.
    QList<FloorCardRecord> out;
    out.reserve(tables.size());
    for (const auto &table : tables) {
        const TileState state = tableStateOf(table, reservations);
        out.append({table, state, state == TileState::running ? RestaurantTablesView::ticketCount(table, kots) : 0});
    }
    return out;
}

// The ring and "Loading tables..." before the first tables came.
QWidget *tablesLoadingState()
{
    auto *box = ui::loadingState(QStringLiteral("Loading tables..."), Theme::color(Theme::kPrimary));
    box->setObjectName(QStringLiteral("tablesLoading"));
    return box;
}

} // namespace

// ============================================================================
// Rules
// ============================================================================

QList<QPair<QString, QList<RestaurantTable>>> RestaurantTablesView::tablesSections(
    const QList<RestaurantTable> &tables, const QList<RestaurantReservation> &reservations,
    const std::optional<QString> &availabilityFilter, const QString &areaFilter)
{
    // A list of pairs rather than a map, so that sections keep the order in which their areas
    // first appear among the tables.
    QList<QPair<QString, QList<RestaurantTable>>> groups;
    // Trimmed and lowered once, ahead of the loop, as each table's area name is brought to the
    // same form for the comparison.
    const QString area = areaFilter.trimmed().toLower();
    for (const auto &t : tables) {
        // No filter lets every table through. A filter text that matches none of the three names
        // does the same, because `keep` starts as true.
        if (availabilityFilter) {
            const QString &f = *availabilityFilter;
            bool keep = true;
            if (f == QLatin1String("available"))
                keep = t.status == TableStatus::available;
            else if (f == QLatin1String("running"))
                keep = isTableRunning(t);
            else if (f == QLatin1String("reserved"))
                keep = t.status == TableStatus::reserved || holdingReservation(t, reservations); // running ones too
            if (!keep)
                continue;
        }
        // "All" must match exactly, as it is the value the All Areas pill sends. Other names are
        // compared without case or outer spaces, so a filter of " patio" finds tables in "Patio".
        if (areaFilter != QLatin1String("All") && t.areaName.trimmed().toLower() != area)
            continue;
        // Looks the group up by the area name exactly as stored and opens a new one at its first
        // table. Tables in Bar, Patio, Bar give Bar with two tables, then Patio with one. An area
        // left without tables by the filters gets no group at all.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == t.areaName; });
        if (it == groups.end())
            groups.append({t.areaName, {t}});
        else
            it->second.append(t);
    }
    return groups;
}

// Each bound belongs to the wider step: 940 gives three columns and 939 gives two. `resizeEvent`
// calls this with the old and the new width to see whether the sections must change.
int RestaurantTablesView::listColumns(int w)
{
    return w >= 1280 ? 4 : w >= 940 ? 3 : w >= 580 ? 2 : 1;
}

// Grid tiles sit closer than list cards and never drop below three in a row: 960 gives six
// columns, 959 gives four.
int RestaurantTablesView::gridColumns(int w)
{
    return w >= 1200 ? 8 : w >= 960 ? 6 : w >= 640 ? 4 : 3;
}

// Layout cells go from two to six columns; a width of 800 gives four and 799 gives three.
int RestaurantTablesView::layoutColumns(int w)
{
    return w >= 1100 ? 6 : w >= 800 ? 4 : w >= 540 ? 3 : 2;
}

// Codes match without regard to case or outer spaces, so " t4" equals "T4". A table with a blank
// code matches nothing; otherwise it would claim every ticket and order whose code is blank too.
bool RestaurantTablesView::sameTableCode(const RestaurantTable &table, const QString &code)
{
    const QString own = table.tableCode.trimmed();
    return !own.isEmpty() && own.compare(code.trimmed(), Qt::CaseInsensitive) == 0;
}

// The order number decides whenever both sides have one, and the table code is then not looked at.
// With active order "42", a ticket of order 42 belongs to the table, while a ticket of order 41
// does not, even if it carries the same table code.
bool RestaurantTablesView::isTableTicket(const RestaurantTable &table, const RestaurantKOT &kot)
{
    // A ticket that names its order belongs to the table running that order.
    if (table.activeOrderId && !table.activeOrderId->isEmpty() && kot.orderId)
        return QString::number(*kot.orderId) == *table.activeOrderId;
    // Reached when the table has no active order or the ticket names none, which leaves the code
    // as the only link.
    return sameTableCode(table, kot.tableCode);
}

// Counts kitchen tickets rather than list entries, since one entry can carry several ids. An entry
// with three ids adds 3 and one without ids still adds 1, so those two together give 4. Cancelled
// entries add nothing.
int RestaurantTablesView::ticketCount(const RestaurantTable &table, const QList<RestaurantKOT> &kots)
{
    int n = 0;
    for (const auto &k : kots)
        if (k.status != KotStatus::cancelled && isTableTicket(table, k))
            n += std::max(1, int(k.kotIds.size()));
    return n;
}

std::optional<RestaurantOrder> RestaurantTablesView::activeOrderFor(const RestaurantTable &table,
                                                                    const QList<RestaurantOrder> &orders)
{
    // A table that knows its order is matched by order id alone. If that id is not among the open
    // orders the result is empty, even when another order carries the table's code.
    const bool knowsItsOrder = table.activeOrderId && !table.activeOrderId->isEmpty();
    for (const auto &o : orders) {
        // Completed or paid orders are passed over before any matching, so a settled order is not
        // returned even if the table still names it.
        if (o.status == OrderStatus::completed || o.isPaid)
            continue;
        const bool own = knowsItsOrder ? o.id == *table.activeOrderId : o.tableCode && sameTableCode(table, *o.tableCode);
        if (own)
            return o;
    }
    return std::nullopt;
}

// Keeps the tickets in their given order and leaves cancelled ones in, unlike `ticketCount`. The
// length of this list can therefore differ from the count shown on the card.
QList<RestaurantKOT> RestaurantTablesView::kotsForTable(const RestaurantTable &table, const QList<RestaurantKOT> &kots)
{
    QList<RestaurantKOT> out;
    for (const auto &k : kots)
        if (isTableTicket(table, k))
            out.append(k);
    return out;
}

QString RestaurantTablesView::kotStatusLabel(KotStatus status)
{
    // Lowers everything after the first letter, which `capitalised` does not do, so a name in full
    // capitals such as "READY" would read "Ready".
    const QString name = enumName(status);
    return name.left(1).toUpper() + name.mid(1).toLower();
}

// ============================================================================
// Screen
// ============================================================================

RestaurantTablesView::RestaurantTablesView(FloorStore &floor, PosStore &pos, KitchenStore &kitchen,
                                           SessionStore &session, NavigationStore &navigation, QWidget *parent)
    : QWidget(parent), _floor(floor), _pos(pos), _kitchen(kitchen), _session(session), _navigation(navigation)
{
    setObjectName(QStringLiteral("RestaurantTablesView"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(Theme::kSpace16);
    // One layout for each region, stacked in this order from top to bottom. A region can be
    // emptied and filled again without touching its neighbours or losing its place.
    _headerLayout = new QVBoxLayout;
    _areaLayout = new QVBoxLayout;
    _noticeLayout = new QVBoxLayout;
    _sectionsLayout = new QVBoxLayout;
    for (auto *l : {_headerLayout, _areaLayout, _noticeLayout, _sectionsLayout}) {
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(Theme::kSpace12);
        root->addLayout(l);
    }
    // Takes up the spare height, so short content stays at the top instead of spreading over the
    // page.
    root->addStretch(1);
    // Created once as a child of the page and filled again by each header build. The button that
    // opens it is replaced with the header, but the menu stays.
    _availabilityMenu = new QMenu(this);
    _availabilityMenu->setObjectName(QStringLiteral("availabilityMenu"));

    // A table changing refills its card; the header and the area pills do not show tables.
    _notifiers.push_back(_floor.tables.addNotifier([this] { _dirty.mark(sections); }));
    // The area names feed the pills, so the bar is marked together with the sections.
    _notifiers.push_back(_floor.areas.addNotifier([this] { _dirty.mark(areaBar | sections); }));
    // Clicking a pill only writes this store value. The notifier is what moves the pill's
    // highlight and filters the sections, so a change made elsewhere has the same effect.
    _notifiers.push_back(_floor.tableAreaFilter.addNotifier([this] { _dirty.mark(areaBar | sections); }));
    // Bookings mark tables reserved.
    _notifiers.push_back(_floor.reservations.addNotifier([this] { _dirty.mark(sections); }));
    // What the sections show before any table came: loading, failed or empty.
    _notifiers.push_back(_floor.isTablesLoading.addNotifier([this] { _dirty.mark(sections); }));
    _notifiers.push_back(_floor.tablesLoadFailure.addNotifier([this] { _dirty.mark(sections); }));

    // Set ahead of the first build, because the header and the area bar choose their arrangement
    // from it.
    _compact = width() < 640;
    _dirty.mark(all);
    _dirty.flush();
    // Shown again by the shell: the list view of every table, the area
    // pills at their start, the tables, areas and bookings reloaded. (The
    // area filter is the floor store's, as a new page reads it too.)
    setPageRevisit(this, [this] {
        _availabilityMenu->hide();
        // The rebuild is skipped when the page already shows the unfiltered list. Both values are
        // reset before the flush, so the header and the sections are drawn with the two changes
        // together.
        if (_viewType != QLatin1String("list") || _availabilityFilter) {
            _viewType = QStringLiteral("list");
            _availabilityFilter.reset();
            _dirty.mark(header | sections);
            _dirty.flush();
        }
        // Looked up by name because the scroll area is not kept as a member and is replaced
        // whenever the bar is built anew. If none is found, the step is skipped.
        if (auto *pills = findChild<QScrollArea *>(QStringLiteral("areaPillsScroll")))
            pills->horizontalScrollBar()->setValue(0);
        _floor.fetchTablesApi();
        _floor.fetchAreasApi();
        _floor.fetchReservationsApi();
    });
}

RestaurantTablesView::~RestaurantTablesView() = default;

void RestaurantTablesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Fetching is tied to the first show rather than to construction, so a page that is built but
    // not yet shown asks the stores for nothing from here.
    ui::loadOnFirstShow(this, _firstShown, [this] {
        // The loads run side by side; none is awaited. The bookings mark
        // the tables they hold as reserved.
        _floor.fetchTablesApi();
        _floor.fetchAreasApi();
        _floor.fetchReservationsApi();
    });
}

void RestaurantTablesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the width shapes this page, so a change of height alone ends here.
    const int w = width();
    if (w == _lastWidth)
        return;
    const bool compact = w < 640;
    int regions = 0;
    // Crossing 640 moves the filter and the add button in the header and the legend in the area
    // bar, so both regions are built again. Widths on the same side of 640 leave them alone.
    if (compact != _compact) {
        _compact = compact;
        regions |= header | areaBar;
    }
    // Column counts and cell sizes follow the width.
    if (_lastWidth < 0 || listColumns(w) != listColumns(_lastWidth) || gridColumns(w) != gridColumns(_lastWidth)
        || layoutColumns(w) != layoutColumns(_lastWidth) || _viewType != QLatin1String("list"))
        regions |= sections;
    // The sections take narrowness as an input of its own, apart from the column count, and it
    // uses the same 580 bound as `_buildTablesSections`. The two must stay equal, or sections
    // could keep the wrong shape after a resize.
    if (_lastWidth < 0 || (w < 580) != (_lastWidth < 580))
        regions |= sections;
    // Stored only after the comparisons above, which need the previous width; a negative value
    // there means that no width has been handled yet. In list view, going from 600 to 630 crosses
    // no bound and marks nothing, while in the other two views every new width marks the sections.
    _lastWidth = w;
    if (regions)
        _dirty.mark(regions);
}

// The header is marked along with the sections because the toggle's selected segment is painted at
// build time. The area bar does not depend on the view and is left out.
void RestaurantTablesView::setViewType(const QString &type)
{
    _viewType = type;
    _dirty.mark(header | sections);
}

void RestaurantTablesView::setAvailabilityFilter(const std::optional<QString> &filter)
{
    // An empty optional means no filter. The header is marked as well, since the filter button
    // shows the current choice and the menu ticks it.
    _availabilityFilter = filter;
    _dirty.mark(header | sections);
}

// `regions` is a set of bits, so several marks can be handled in one pass. Each region is built
// independently of the other two.
void RestaurantTablesView::_rebuild(int regions)
{
    if (regions & header)
        _buildHeader();
    if (regions & areaBar)
        _buildAreaBar();
    if (regions & sections)
        _buildTablesSections();
}

void RestaurantTablesView::_buildHeader()
{
    ui::clearLayout(_headerLayout);
    auto *content = new QVBoxLayout;
    content->setSpacing(Theme::kSpace12);
    auto *title = ui::sizedLabel(QStringLiteral("Table View"), ui::TextRole::banner, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("tablesTitle"));
    content->addWidget(title);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(_buildViewTypeToggle());
    // Below 640 the controls take two rows, with the toggle and the filter above and the add
    // button stretched over the full width below. Wider pages keep all three in one row.
    if (_compact) {
        row->addStretch(1);
        row->addWidget(_buildAvailabilityFilterDropdown());
        content->addLayout(row);
        auto *add = _buildAddTableButton(QStringLiteral("addTableButton"));
        add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        content->addWidget(add);
    } else {
        row->addSpacing(12);
        row->addWidget(_buildAvailabilityFilterDropdown());
        row->addStretch(1);
        row->addWidget(_buildAddTableButton(QStringLiteral("addTableButton")));
        content->addLayout(row);
    }
    auto *card = AppScreenWrapper::buildCard(content, this);
    card->setObjectName(QStringLiteral("tablesHeaderCard"));
    _headerLayout->addWidget(card);
}

QWidget *RestaurantTablesView::_buildViewTypeToggle()
{
    auto *box = new PaintedBox({.fill = Theme::color(Theme::kFieldFill), .radius = Theme::kRadiusMedium});
    box->setObjectName(QStringLiteral("viewTypeToggle"));
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(4);
    h->addWidget(_buildToggleSegment(QStringLiteral("List"), QStringLiteral("list")));
    h->addWidget(_buildToggleSegment(QStringLiteral("Grid"), QStringLiteral("grid")));
    h->addWidget(_buildToggleSegment(QStringLiteral("Layout"), QStringLiteral("layout")));
    return box;
}

QWidget *RestaurantTablesView::_buildToggleSegment(const QString &label, const QString &value)
{
    // The selection is fixed when the segment is built. A click goes through `setViewType`, which
    // marks the header, so the whole toggle is replaced rather than restyled.
    const bool selected = _viewType == value;
    const PaintedLook look = selected ? PaintedLook{.brandFill = true, .radius = Theme::kRadiusSmall, .text = Theme::color(Theme::kOnPrimary)}
                                      : PaintedLook{.radius = Theme::kRadiusSmall,
                                                    .text = Theme::color(Theme::kTextSecondary),
                                                    .hoverFill = Theme::color(Theme::kBrandDark, 0.05)};
    auto *b = choiceButton(label, look, 14, 34, ui::font(selected ? ui::TextRole::strong : ui::TextRole::label), selected,
                           QStringLiteral("viewType_") + value);
    // An icon does not follow the button's text colour by itself, so its colour is picked here to
    // go with the selected or plain look.
    const QColor iconColour = selected ? Theme::color(Theme::kWhite) : QColor(Theme::kTextSecondary);
    if (value == QLatin1String("grid"))
        b->setIcon(QIcon(ui::pixmap(ui::Glyph::grid, iconColour, 16)));
    else
        b->setIcon(ui::icon(value == QLatin1String("list") ? ui::Glyph::menu : ui::Glyph::dashboard,
                                    iconColour, 16, ui::kFineStroke));
    connect(b, &QPushButton::clicked, this, [this, value] { setViewType(value); });
    return b;
}

QWidget *RestaurantTablesView::_buildAvailabilityFilterDropdown()
{
    // The button names the active filter, for example "Showing: Running", so it can be read
    // without opening the menu.
    const QString label = _availabilityFilter ? QStringLiteral("Showing: ") + capitalised(*_availabilityFilter)
                                              : QStringLiteral("Filter Availability");
    auto *b = ui::button(label, ui::ButtonVariant::outline, std::nullopt, QStringLiteral("availabilityButton"));
    b->setTrailingGlyph(ui::Glyph::chevronDown);
    b->setFixedHeight(38);

    // The menu outlives the header, so its old entries must go first; without this, each header
    // rebuild would add the four entries again.
    _availabilityMenu->clear();
    struct Entry {
        QString label;
        // Empty stands for Show All. The other values must be the exact words that
        // `tablesSections` compares against, as an unknown word filters nothing.
        std::optional<QString> value;
        QRgb dot;
    };
    const QList<Entry> entries{{QStringLiteral("Show All"), std::nullopt, 0},
                               {QStringLiteral("Available"), QStringLiteral("available"),
                                stateLook(Theme::TableState::available).accent},
                               {QStringLiteral("Running (Occupied)"), QStringLiteral("running"),
                                stateLook(Theme::TableState::running).accent},
                               {QStringLiteral("Reserved"), QStringLiteral("reserved"),
                                stateLook(Theme::TableState::reserved).accent}};
    for (const auto &e : entries) {
        QAction *a = _availabilityMenu->addAction(e.label);
        a->setObjectName(QStringLiteral("availability_") + e.value.value_or(QStringLiteral("all")));
        a->setCheckable(true);
        // Two empty optionals compare equal, so Show All is the ticked entry when no filter is
        // set.
        a->setChecked(e.value == _availabilityFilter);
        // A colour of 0 marks the entry without a dot, which is Show All.
        if (e.dot) {
            QPixmap pm(10, 10);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(e.dot));
            p.drawEllipse(0, 0, 10, 10);
            a->setIcon(QIcon(pm));
        }
        // A copy for the callback, which runs long after the loop and its entries are gone.
        const auto value = e.value;
        connect(a, &QAction::triggered, this, [this, value] { setAvailabilityFilter(value); });
    }
    // The position is worked out at the click, not at build time, so the menu opens 4 pixels under
    // the button wherever the window then stands. `popup` returns at once, and the choice arrives
    // through the action's own signal.
    connect(b, &QPushButton::clicked, this,
            [this, b] { _availabilityMenu->popup(b->mapToGlobal(QPoint(0, b->height() + 4))); });
    return b;
}

// Used by the header and by the empty state, which can be on screen together; the object name
// passed in tells the two buttons apart.
QWidget *RestaurantTablesView::_buildAddTableButton(const QString &objectName)
{
    auto *b = ui::button(QStringLiteral("+  Add Table"), ui::ButtonVariant::primary, std::nullopt, objectName);
    b->setFixedHeight(38);
    connect(b, &QPushButton::clicked, this, [this] { _showAddTableModal(this); });
    return b;
}

void RestaurantTablesView::_buildAreaBar()
{
    // The bar stands as long as the legend keeps its place: new areas or
    // another filter change its pills only.
    if (_pills && _pillsCompact == _compact) {
        // Refilling only the pills keeps the scroll area, and with it the place the user has
        // scrolled to. `_pills` is null until the first build, which therefore goes on to the full
        // one below.
        _fillAreaPills();
        return;
    }
    // This also removes the old pill layout, so `_pills` must be pointed at the new one before
    // anything uses it again.
    ui::clearLayout(_areaLayout);
    auto *pillsHost = new QWidget;
    _pills = new QHBoxLayout(pillsHost);
    _pills->setContentsMargins(0, 0, 0, 0);
    _pills->setSpacing(8);
    // Remembers which arrangement was built; the check at the top compares it with the current one
    // to choose between refilling and rebuilding.
    _pillsCompact = _compact;
    _fillAreaPills();
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("areaPillsScroll"));
    // The scroll area takes ownership of the host, and so of the pills in it.
    scroll->setWidget(pillsHost);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The bar is hidden but still holds the scroll position, which the revisit callback sets back
    // to 0.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(40);
    ui::setTransparent(scroll);
    Theme::enableDragScroll(scroll);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(scroll, 1);
    // A wide page has the legend inside the card, to the right of the pills. A compact one has it
    // below the card, so the pills get the full width.
    if (!_compact)
        row->addWidget(_buildStatusLegend());
    auto *card = AppScreenWrapper::buildCard(row, this);
    card->setObjectName(QStringLiteral("areaBarCard"));
    _areaLayout->addWidget(card);
    if (_compact)
        _areaLayout->addWidget(_buildStatusLegend());
}

void RestaurantTablesView::_fillAreaPills()
{
    ui::clearLayout(_pills);
    const QString filter = _floor.tableAreaFilter.value();
    // The value "All" differs from the label on purpose: it is the word `tablesSections` treats as
    // no area filter.
    _pills->addWidget(_buildAreaPill(QStringLiteral("All Areas"), QStringLiteral("All"), filter == QLatin1String("All")));
    for (const auto &area : _floor.areas.value()) {
        // Compares the names the same way as `tablesSections`, without case or outer spaces, so
        // the highlighted pill agrees with the tables shown.
        const bool selected = area.areaName.trimmed().toLower() == filter.trimmed().toLower();
        _pills->addWidget(_buildAreaPill(area.areaName, area.areaName, selected));
    }
    _pills->addStretch(1);
}

QWidget *RestaurantTablesView::_buildAreaPill(const QString &label, const QString &value, bool selected)
{
    auto *b = new ui::Chip(label, ui::ChipVariant::pill);
    b->setSelected(selected);
    b->setObjectName(QStringLiteral("areaPill"));
    // The pills share one object name, so this property is what tells which area a pill stands
    // for.
    b->setProperty("areaValue", value);
    connect(b, &QPushButton::clicked, this, [this, value] { _floor.tableAreaFilter = value; });
    return b;
}

QWidget *RestaurantTablesView::_buildStatusLegend()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("statusLegend"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(8, 0, 0, 0);
    h->setSpacing(14);
    // The colours come from the same state looks as the dots in the availability menu, so both
    // follow a change of theme colours together.
    const QList<QPair<QString, QRgb>> entries{
        {QStringLiteral("Available"), stateLook(Theme::TableState::available).accent},
        {QStringLiteral("Running"), stateLook(Theme::TableState::running).accent},
        {QStringLiteral("Reserved"), stateLook(Theme::TableState::reserved).accent}};
    for (const auto &[label, colour] : entries) {
        auto *e = new QHBoxLayout;
        e->setSpacing(6);
        e->addWidget(dotLabel(colour, 10));
        e->addWidget(ui::sizedLabel(label, ui::TextRole::caption, QFont::DemiBold, Theme::kTextBody));
        h->addLayout(e);
    }
    // Under the card the legend has the full width, and the stretch keeps its entries together on
    // the left.
    if (_compact)
        h->addStretch(1);
    return w;
}

void RestaurantTablesView::_buildTablesSections()
{
    // Kept at 1 or more, so the column rules and the sections are not handed a width of zero.
    const int w = qMax(width(), 1);
    const auto groups = tablesSections(_floor.tables.value(), _floor.reservations.value(),
                                       _availabilityFilter, _floor.tableAreaFilter.value());
    const bool narrow = w < 580;
    const int columns = _sectionColumns(w);
    // The view and the narrowness together name a presentation, such as "list wide". The column
    // count is left out, because `showTables` can apply a new one to sections that already stand.
    const QString shape = _viewType + (narrow ? QStringLiteral(" narrow") : QStringLiteral(" wide"));
    QStringList names;
    for (const auto &group : groups)
        names << group.first;
    // A failed load never reads as an empty floor: the failed state stands
    // in for no tables, the stale banner over tables still held.
    ui::clearLayout(_noticeLayout);
    const QString failure = _floor.tablesLoadFailure.value();
    const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load tables"),
                                     .reason = failure,
                                     .retry = [this] { _floor.fetchTablesApi(); }};
    // Only for tables still held from an earlier load. With none held, the failed state further
    // down takes the whole section area instead.
    if (!failure.isEmpty() && !_floor.tables.value().isEmpty())
        _noticeLayout->addWidget(ui::staleListBanner(failed));
    const auto reservations = _floor.reservations.value();
    const auto kots = _kitchen.kots.value();
    // Captures the two lists by reference, so it must not outlive this call; it is used only in
    // the loops below.
    auto records = [&](const QList<RestaurantTable> &tables) { return cardRecords(tables, reservations, kots); };

    // The same areas in the same presentation: each section refills only
    // the cards whose table changed.
    if (_sectionsShow(shape, names)) {
        // Index i means the same area in both lists, as `_sectionsShow` has just compared the
        // names in order and the sizes. It also found every entry non-null, which the dereference
        // here relies on.
        for (qsizetype i = 0; i < groups.size(); ++i)
            static_cast<TableSection *>(_sections[i].data())->showTables(records(groups[i].second), columns);
        return;
    }

    ui::clearLayout(_sectionsLayout);
    _sections.clear();
    _sectionsShape = groups.isEmpty() ? QString() : shape;
    _sectionNames = names;
    // Loading is checked before failure, so a retry with no tables held shows the ring rather than
    // the old error. Both checks look at all tables and not at the filtered groups: a filter that
    // hides everything leads to the empty state below.
    if (_floor.tables.value().isEmpty() && _floor.isTablesLoading.value()) {
        _sectionsLayout->addWidget(tablesLoadingState());
        _sectionsShape.clear();
        return;
    }
    if (_floor.tables.value().isEmpty() && !failure.isEmpty()) {
        _sectionsLayout->addWidget(ui::loadFailedState(failed));
        _sectionsShape.clear();
        return;
    }
    // Reached when the filters leave nothing, or when a load ended without failure and the floor
    // has no tables.
    if (groups.isEmpty()) {
        _sectionsLayout->addWidget(_buildEmptyState());
        return;
    }
    // The sections know nothing of the stores or dialogs behind a click. They hand back the name
    // of the action and its table, and `_cardAction` decides what happens.
    const CardAction act = [this](const QString &action, const RestaurantTable &table) { _cardAction(action, table); };
    for (const auto &[areaName, tables] : groups) {
        auto *section = new TableSection(areaName, _viewType, narrow, act);
        section->showTables(records(tables), columns);
        _sectionsLayout->addWidget(section);
        // Kept in the order of `_sectionNames`, which the refill path depends on to pair each
        // section with its group.
        _sections.append(section);
    }
}

// Any view other than grid or layout is given the list's columns.
int RestaurantTablesView::_sectionColumns(int w) const
{
    return _viewType == QLatin1String("grid")     ? gridColumns(w)
           : _viewType == QLatin1String("layout") ? layoutColumns(w)
                                                  : listColumns(w);
}

bool RestaurantTablesView::_sectionsShow(const QString &shape, const QStringList &names) const
{
    // An empty list of names never counts as shown, so the loading, failed and empty states go
    // through the full rebuild each time. The order of the names matters as well: Bar, Patio
    // against Patio, Bar is a rebuild.
    bool same = !names.isEmpty() && shape == _sectionsShape && names == _sectionNames
        && _sections.size() == names.size();
    // A section that is gone leaves a null entry, and one such entry is enough to force a rebuild.
    for (const auto &section : std::as_const(_sections))
        same = same && section;
    return same;
}

QWidget *RestaurantTablesView::_buildEmptyState()
{
    auto *empty = new ui::Card(ui::CardVariant::surface);
    empty->setObjectName(QStringLiteral("tablesEmptyState"));
    auto *v = new QVBoxLayout(empty);
    v->setContentsMargins(24, 36, 24, 36);
    v->setSpacing(12);
    auto *icon = new ui::IconLabel(ui::Glyph::diningTable, QColor(Theme::kTextMuted), 44, ui::kFineStroke);
    icon->setFixedSize(48, 48);
    v->addWidget(icon, 0, Qt::AlignHCenter);
    auto *t = ui::sizedLabel(QStringLiteral("No tables match the selected filters"), ui::TextRole::heading,
                   Theme::kTextBody);
    t->setObjectName(QStringLiteral("emptyStateText"));
    v->addWidget(t, 0, Qt::AlignHCenter);
    v->addWidget(_buildAddTableButton(QStringLiteral("emptyAddTableButton")), 0, Qt::AlignHCenter);
    return empty;
}

// ============================================================================
// Card actions
// ============================================================================

void RestaurantTablesView::_cardAction(const QString &action, const RestaurantTable &table)
{
    // The action is the object name of the button that was clicked, so renaming a button on the
    // card means changing it here too. A name not listed falls through to the actions sheet.
    if (action == QLatin1String("editTableButton")) {
        _showEditTableModal(this, table);
    } else if (action == QLatin1String("showOrderButton")) {
        _showTableOrderDetailsDialog(this, table);
    } else if (action == QLatin1String("newKotButton") || action == QLatin1String("openPosButton")) {
        _sendToPos(table);
    } else if (action == QLatin1String("seatOrderButton")) {
        // Seating differs from `_sendToPos` by also marking the table occupied. The POS is given
        // the table first, as it was when the card was clicked.
        _pos.startTableOrder(table);
        _floor.setTableStatus(table.id, TableStatus::occupied);
        _showPosTab();
    } else if (action == QLatin1String("releaseButton")) {
        _release(table);
    } else if (action == QLatin1String("reserveButton")) {
        _floor.setTableStatus(table.id, TableStatus::reserved);
        notice::success(QStringLiteral("Table ") + table.tableCode + QStringLiteral(" marked as Reserved"));
    } else {
        // The ⋮ button, a grid tile or a layout cell.
        _showTableActionsModal(this, table);
    }
}

void RestaurantTablesView::_release(const RestaurantTable &table)
{
    // Looks at the bookings the store holds now, not at the status shown on the card, to tell
    // whether the table can simply be freed.
    const auto booking = holdingReservation(table, _floor.reservations.value());
    if (!booking) {
        _floor.setTableStatus(table.id, TableStatus::available);
        notice::success(QStringLiteral("Table ") + table.tableCode + QStringLiteral(" is now Available"));
        return;
    }
    // A booking holds the table: it stays reserved until the booking goes,
    // and only a user who may change bookings is offered to cancel it.
    if (!enforcePermission(_session, this, AccessAction::updateReservation))
        return;
    // The change waits for an answer: keeping the booking only closes the dialog, and confirming
    // goes on to `_cancelHoldingBooking`. The four values are filled in by one `arg` call, so a
    // customer name containing "%3" is not itself replaced.
    const ui::Confirmation confirmation = ui::confirmOverlay(
        this, {.name = QStringLiteral("ReleaseTableDialog"),
               .options = {.width = 420},
               .title = QStringLiteral("Release Table %1?").arg(table.tableCode),
               .message = QStringLiteral("Table %1 is held by the booking of %2 (%3, %4). It stays reserved "
                                         "until that booking is cancelled.")
                              .arg(table.tableCode, booking->customerName, countLabel(booking->partySize, QStringLiteral("Guest"), QStringLiteral("Guests")),
                                   booking->whenText()),
               .keepText = QStringLiteral("Keep Booking"),
               .keepName = QStringLiteral("keepBookingButton"),
               .confirmText = QStringLiteral("Cancel Booking"),
               .confirmName = QStringLiteral("cancelBookingButton"),
               .confirmVariant = ui::ButtonVariant::danger});
    // The callbacks hold a guarded pointer, which turns null if the dialog is deleted, so closing
    // it is tried only while it exists.
    QPointer<OverlayDialog> d(confirmation.dialog);
    connect(confirmation.keep, &QPushButton::clicked, confirmation.dialog, [d] {
        if (d)
            d->done(0);
    });
    // The callback runs on a later click, when the local `booking` no longer exists, so it carries
    // its own copy. The table is copied into the callback for the same reason.
    const RestaurantReservation held = *booking;
    // Bound to the page rather than to the dialog, so a page that is destroyed first also drops
    // this connection and the callback cannot reach a dead `this`.
    connect(confirmation.confirm, &QPushButton::clicked, this, [this, d, table, held] {
        if (d)
            d->done(1);
        _cancelHoldingBooking(table, held);
    });
    ui::openOverlay(confirmation.dialog);
}

// Both records are taken by value because the coroutine suspends at the await; references to the
// caller's objects could dangle by the time it resumes.
QCoro::Task<void> RestaurantTablesView::_cancelHoldingBooking(RestaurantTable table, RestaurantReservation booking)
{
    FloorStore &floor = _floor; // the store lives for the run; the screen may not
    const Result<Done> outcome = co_await floor.updateReservationStatus(booking.id, QStringLiteral("Cancelled"));
    // A failed update leaves the table's status untouched, so the table stays reserved along with
    // its booking.
    if (!outcome) {
        tellFailure(outcome.error(), QStringLiteral("Failed to cancel reservation"));
        co_return;
    }
    // Uses the status the table had when the release was asked for. Only a table marked reserved
    // is set to available; a running one that was also booked keeps its own status.
    if (table.status == TableStatus::reserved)
        floor.setTableStatus(table.id, TableStatus::available);
    notice::success(QStringLiteral("Booking of %1 cancelled. Table %2 is now Available")
                                    .arg(booking.customerName, table.tableCode));
}

void RestaurantTablesView::_showPosTab()
{
    // The main screen's POS tab, where a table's order goes on.
    _navigation.mainNavIndex = 1;
}

void RestaurantTablesView::_sendToPos(const RestaurantTable &table)
{
    // A running table brings its order's guest, and the POS's KOT adds to
    // that order; a free table starts with the walk-in guest.
    _pos.startTableOrder(table);
    // Switches tabs only after the POS has been given the table, so its tab comes up with that
    // table's order already started.
    _showPosTab();
}

// ============================================================================
// Dialogs and sheets
// ============================================================================

void RestaurantTablesView::_showTableActionsModal(QWidget *context, const RestaurantTable &table)
{
    // The sheet gets the way to the POS as a callback, so it shares `_sendToPos` with the card
    // buttons and needs no access to the navigation.
    TableActionsSheet::show(context, this, &_floor, _session, table,
                            [this](const RestaurantTable &t) { _sendToPos(t); });
}

void RestaurantTablesView::_showTableOrderDetailsDialog(QWidget *context, const RestaurantTable &table)
{
    TableOrderDetailsDialog::show(context, this, _floor, _pos, _kitchen, _session, table, [this](const RestaurantTable &t) { _sendToPos(t); });
}

void RestaurantTablesView::_showAddTableModal(QWidget *context)
{
    // The widget that asked may be gone by the time the permission callback runs. The guarded
    // pointer then reads null, and the page itself serves as the context instead.
    QPointer<QWidget> ctx(context);
    enforcePermission(_session, context, QStringLiteral("Create Table"), [this, ctx] {
        // No table given means the form adds a new one; `_showEditTableModal` passes the table to
        // edit through the same form.
        _showTableForm(ctx ? ctx.data() : this, std::nullopt);
    });
}

void RestaurantTablesView::_showEditTableModal(QWidget *context, const RestaurantTable &table)
{
    QPointer<QWidget> ctx(context);
    // Captures the table by value, since the reference from the card need not last until the
    // callback runs.
    enforcePermission(_session, context, QStringLiteral("Update Table"), [this, ctx, table] {
        _showTableForm(ctx ? ctx.data() : this, table);
    });
}

void RestaurantTablesView::_showTableForm(QWidget *context, const std::optional<RestaurantTable> &edited)
{
    // Deleting starts from inside the form. The callback brings it back here, so that it passes
    // its own permission check before the delete dialog opens.
    TableFormDialog::show(context, this, &_floor, edited,
                          [this](QWidget *c, const RestaurantTable &t) { _showDeleteTableDialog(c, t); });
}

void RestaurantTablesView::_showDeleteTableDialog(QWidget *context, const RestaurantTable &table)
{
    QPointer<QWidget> ctx(context);
    // Checked apart from "Update Table": a user who was allowed to open the edit form still needs
    // this permission to delete the table.
    enforcePermission(_session, context, QStringLiteral("Delete Table"), [this, ctx, table] {
        DeleteTableDialog::show(ctx ? ctx.data() : this, this, &_floor, table);
    });
}

} // namespace dinevo
