/*
 * Shows the kitchen's tickets as a grid of pooled cards under status tabs, a search field and a
 * sync chip, and turns taps on a card into store calls, dialogs or a print preview. Store
 * notifiers, tabs and search do not refresh the grid themselves: they leave bits through
 * _scheduleRebuild, and _rebuild takes those bits and brings header, tabs, grid and state panels
 * up to date in one pass. The grid reads tickets by index from _shown and their headings through
 * _label, a cached lookup over the kitchen's and the POS's orders. Search runs over lower-cased
 * texts kept parallel to the ticket list, so they are remade when the list is another one. What
 * the grid's callbacks read has to outlive the grid.
 */
#include "restaurant/views/orders/restaurant_kot_view.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/views/orders/kot_details_dialog.h"
#include "restaurant/views/orders/kot_outcome.h"
#include "restaurant/views/orders/kot_ticket_card.h"
#include "restaurant/views/billing/live_billing_bridge.h"
#include "shell/permission_guard.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/orders/live_parts.h"
#include "widgets/ui/screen_load.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/app_assets.h"
#include "widgets/elided_label.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/search_box.h"
#include "widgets/spinner_ring.h"
#include "widgets/kept_page.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/surface.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVarLengthArray>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// Marks, beside the screen's own, that the kitchen store's tickets were replaced.
constexpr int kNewTickets = 4;

using ui::sizedLine;
using ui::sizedLabel;

// The dialog's foot: two equal buttons, the outlined first one closing the
// dialog unchanged. Returns the second.
QPushButton *addDialogFoot(OverlayDialog *dialog, const QString &keepText, const QString &keepName,
                           const QString &text, ui::ButtonVariant variant, const QString &name)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *keep = detail::kotDialogButton(keepText, ui::ButtonVariant::outline, keepName, dialog->card());
    auto *button = detail::kotDialogButton(text, variant, name, dialog->card());
    // Both buttons get stretch 1, which shares the row's width equally between them.
    row->addWidget(keep, 1);
    row->addWidget(button, 1);
    dialog->cardLayout()->addLayout(row);
    // The outlined button is wired here, while the returned one does nothing until the caller
    // connects it.
    QObject::connect(keep, &QPushButton::clicked, dialog, [dialog] { dialog->done(QDialog::Rejected); });
    return button;
}

// Builds the part the three dialogs below have in common: a card with a heading and, if there is
// one, a body text. It has no buttons yet and is not opened; the caller adds further fields first,
// then addDialogFoot, because the card's layout stacks them in the order they are added.
OverlayDialog *confirmationDialog(QWidget *context, const QString &name, const QString &title, const QString &text)
{
    auto *dialog = new OverlayDialog(context, OverlayDialog::Options{.maxCardWidth = 420, .radius = Theme::kRadiusCard});
    dialog->setObjectName(name);
    auto *layout = dialog->cardLayout();
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(12);
    auto *heading = sizedLabel(title, ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary, dialog->card());
    heading->setObjectName(QStringLiteral("DialogTitle"));
    heading->setWordWrap(true);
    layout->addWidget(heading);
    // The note dialog passes an empty text, and its input field then follows the heading directly.
    if (!text.isEmpty()) {
        auto *body = sizedLabel(text, ui::TextRole::body, Theme::kTextSecondary, dialog->card());
        body->setObjectName(QStringLiteral("DialogText"));
        body->setWordWrap(true);
        layout->addWidget(body);
    }
    return dialog;
}

} // namespace

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

bool RestaurantKotView::passesStatus(const RestaurantKOT &kot, std::optional<KotStatus> selected)
{
    // With a tab chosen the parsed status alone decides, and rawStatus is not looked at.
    if (selected)
        return kot.status == *selected;
    // Without a tab, cancelled tickets are left out. The raw text is tested as well, in both
    // spellings and any case, so a ticket whose rawStatus is "Canceled" stays out even if its
    // parsed status says something else.
    return kot.status != KotStatus::cancelled
        && kot.rawStatus.compare(QLatin1StringView("cancelled"), Qt::CaseInsensitive) != 0
        && kot.rawStatus.compare(QLatin1StringView("canceled"), Qt::CaseInsensitive) != 0;
}

// Tells whether the query occurs, whatever its case, in the ticket's numbers, its table or one of
// its dishes. The screen itself filters with the texts of _makeSearchTexts, which cover the same
// fields; a field added to one has to be added to the other. The query is not trimmed here.
bool RestaurantKotView::passesSearch(const RestaurantKOT &kot, const QString &query)
{
    if (query.isEmpty())
        return true;
    const QString q = query.toLower();
    if (kot.kotNumber.toLower().contains(q) || kot.tableCode.toLower().contains(q)
        || kot.orderNumber.toLower().contains(q))
        return true;
    for (const auto &line : kot.items)
        if (line.itemName.toLower().contains(q))
            return true;
    return false;
}

VirtualCardGrid::Columns RestaurantKotView::gridColumns(double width)
{
    // The same steps are written out in _buildTicketGrid, and both lists must change together. A
    // width of 1000 has passed 980 but not 1350, which gives three columns.
    return VirtualCardGrid::columnsFor({{1350, 4}, {980, 3}, {640, 2}}, 14, width);
}

namespace detail {

// Where a ticket finds its order's KOT numbers: each order key of the
// kitchen's orders, then of the POS's ongoing ones, names the first order
// that has it; a ticket's order is the first that shares a key with it.
class KotLabels {
public:
    // Builds the key lookup once, so that each ticket costs a few hash lookups instead of a walk
    // over both order lists.
    KotLabels(const QList<RestaurantOrder> &kitchen, const QList<RestaurantOrder> &ongoing)
    {
        // The rank runs on across both lists: with two kitchen orders at 0 and 1, the first
        // ongoing order gets 2. A lower rank therefore means an earlier order, and the kitchen's
        // come before the POS's.
        qsizetype rank = 0;
        for (const auto *orders : {&kitchen, &ongoing}) {
            for (const RestaurantOrder &order : *orders) {
                // An order claims its keys even when it has no KOT numbers. A later order with the
                // same key is then not consulted, and the ticket falls back to its own number.
                for (const QString &key : PosStore::OrderKey(order).keys)
                    if (!_byKey.contains(key)) // the first order with the key keeps it
                        _byKey.insert(key, {rank, order.allKotNumbers});
                ++rank;
            }
        }
    }

    // Takes the ticket's own list of KOT numbers if it is not blank, then the numbers of its
    // order, and at last the plain kotNumber.
    QString label(const RestaurantKOT &kot) const
    {
        if (kot.allKotNumbers && !kot.allKotNumbers->trimmed().isEmpty())
            return kot.displayKotNumber();
        // A ticket can have several keys that lead to different orders, so all are tried and the
        // lowest rank wins: with one key at rank 3 and another at rank 1, the order at rank 1 is
        // used, whichever key came first. The pointer into the hash stays valid because nothing is
        // inserted here.
        const Found *found = nullptr;
        for (const QString &key : PosStore::OrderKey(kot).keys) {
            const auto at = _byKey.constFind(key);
            if (at != _byKey.cend() && (!found || at->rank < found->rank))
                found = &*at;
        }
        if (found && found->numbers && !found->numbers->trimmed().isEmpty()) {
            const QString &numbers = *found->numbers;
            // Bare numbers get the prefix: "12, 13" becomes "KOT #12, 13", while "KOT-12" is left
            // as it is. The test is case-sensitive.
            return numbers.startsWith(QStringLiteral("KOT")) ? numbers : QStringLiteral("KOT #") + numbers;
        }
        return kot.kotNumber;
    }

private:
    // The numbers are stored as the order had them, missing or blank included; label() does the
    // checking.
    struct Found {
        qsizetype rank; // the order's place, the kitchen's orders first
        std::optional<QString> numbers;
    };
    QHash<QString, Found> _byKey;
};

} // namespace detail

// Makes the whole lookup for a single ticket and drops it again. For many tickets in a row use
// _label, which keeps it.
QString RestaurantKotView::kotLabel(const RestaurantKOT &kot, const KitchenStore &kitchen, const PosStore &pos)
{
    return detail::KotLabels(kitchen.orders.value(), pos.ongoingOrders()).label(kot);
}

QString RestaurantKotView::_label(const RestaurantKOT &kot) const
{
    // Made on first use after a reset, so several order changes in a row cost one rebuild of the
    // lookup, and none while no label is asked for. The constructor's labelsChanged does the
    // reset; a new source of labels has to be hooked up there too.
    if (!_labels)
        _labels = std::make_unique<detail::KotLabels>(_kitchen.orders.value(), _pos.ongoingOrders());
    return _labels->label(kot);
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantKotView::RestaurantKotView(KitchenStore &kitchen, PosStore &pos, SessionStore &session, QWidget *parent)
    : QWidget(parent), _kitchen(kitchen), _pos(pos), _session(session)
{
    setObjectName(QStringLiteral("RestaurantKotView"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Its parts stand from the top: the grid of tickets growing or shrinking
    // with a search repaints nothing above or beside it.
    setAttribute(Qt::WA_StaticContents);
    LiveParts::registerAssets();
    // The grid's height and estimate callbacks go through _heights, so it has to exist before the
    // grid can measure a ticket.
    _heights = std::make_unique<detail::KotCardHeights>();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(_buildKotHeader());
    _buildFilterAndSearchRow(layout);
    _staleBanner = _buildStaleBanner();
    layout->addWidget(_staleBanner);
    _loadingState = _buildLoadingState();
    layout->addWidget(_loadingState);
    _emptyState = _buildEmptyState();
    layout->addWidget(_emptyState);
    _loadError = _buildLoadError();
    layout->addWidget(_loadError);
    _grid = _buildTicketGrid();
    layout->addWidget(_grid);
    layout->addStretch(1);

    // A replaced list needs both bits: kTickets refreshes tabs and grid, kNewTickets drops the
    // search texts made for the old list.
    _notifiers.push_back(_kitchen.kots.addNotifier([this] { _scheduleRebuild(kTickets | kNewTickets); }));
    // No bit is needed for the two load flags: _rebuild updates the sync chip, the state panels
    // and the retry buttons on every run, and tabs and grid do not depend on them.
    _notifiers.push_back(_kitchen.isKotLoading.addNotifier([this] { _scheduleRebuild(0); }));
    _notifiers.push_back(_kitchen.kotsLoadFailed.addNotifier([this] { _scheduleRebuild(0); }));
    // The labels are made again when an order list they read from changes.
    const auto labelsChanged = [this] {
        // Dropped before the rebuild is scheduled, so that the cards filled by it ask a fresh
        // lookup.
        _labels.reset();
        _scheduleRebuild(kLabels);
    };
    _notifiers.push_back(_kitchen.orders.addNotifier(labelsChanged));
    _notifiers.push_back(_pos.ongoingPosOrders.addNotifier(labelsChanged));
    // Settling an order has to refresh the labels as well, since they are read from
    // ongoingOrders().
    _notifiers.push_back(_pos.settledOrderKeys.addNotifier(labelsChanged));
    // Called directly, so the panels have their first state before the screen is shown rather than
    // after a scheduled run.
    _rebuild();
    // Shown again by the shell: every ticket, no search, the tickets reloaded.
    setPageRevisit(this, [this] {
        _clearFilters();
        _kitchen.fetchKots(KotLoadOptions{.showLoading = false});
    });
}

// The tickets: four, three, two or one a row as the width takes them.
VirtualCardGrid *RestaurantKotView::_buildTicketGrid()
{
    // The callbacks take an index into _shown, so the grid's record count and _shown must change
    // together; _updateGrid is the place where that happens.
    auto *grid = new VirtualCardGrid(
        {.columns = VirtualCardGrid::thresholdColumns({{1350, 4}, {980, 3}, {640, 2}}, 14),
         .stackGap = 14,
         .trailingStackGap = true,
         .shadow = true},
        {.create = [this](QWidget *parent) { return _buildKotTicketCard(parent); },
         .bind =
             [this](QWidget *card, int index) {
                 static_cast<detail::KotTicketCard *>(card)->bind(_shown[index], _label(_shown[index]));
             },
         .height = [this](int index, int width) { return _heights->height(_shown[index], width); },
         .estimate = [this](int index, int width) { return _heights->estimate(_shown[index], width); },
         .shows =
             [this](QWidget *card, int index) {
                 auto *ticketCard = static_cast<detail::KotTicketCard *>(card);
                 const RestaurantKOT &kot = _shown[index];
                 // The label is compared along with the ticket because it comes from the orders
                 // and can change while the ticket stays the same. The id is checked first, as a
                 // pooled card may still hold another ticket.
                 return ticketCard->kot().id == kot.id && ticketCard->shows(kot, _label(kot));
             }},
        this);
    grid->setObjectName(QStringLiteral("KotGrid"));
    return grid;
}

// C++ destroys the members before QWidget's destructor deletes the child widgets. Left to that
// order, the grid would still be alive when _heights and _shown are gone.
RestaurantKotView::~RestaurantKotView()
{
    // The grid measures the tickets that come into view, also while the
    // screen's widgets are torn down: it goes before the heights and the
    // tickets it would read.
    delete _grid;
}

void RestaurantKotView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first load waits until the screen is really shown; building the view alone fetches
    // nothing. Later loads come from the page revisit, the sync chip and Retry.
    ui::loadOnFirstShow(this, _initialised,
                              [this] { _kitchen.fetchKots(KotLoadOptions{.showLoading = false}); });
}

void RestaurantKotView::selectStatus(std::optional<KotStatus> status)
{
    // No value stands for "All Tickets". The chips' selected look is not set here but follows in
    // _rebuildTabs.
    _selectedStatus = status;
    _scheduleRebuild();
}

// Returns the tickets that pass both tab and search, in the store's order. It reads the store
// afresh and leaves _shown alone, so the result can be compared with what the grid has now.
QList<RestaurantKOT> RestaurantKotView::visibleKots() const
{
    const QList<RestaurantKOT> kots = _kitchen.kots.value();
    QString q;
    // The texts are needed for a search only. They must be made for exactly this list before the
    // loop, because _searchTexts[i] belongs to kots[i].
    if (!_searchQuery.isEmpty()) {
        _makeSearchTexts(kots);
        q = _searchQuery.toLower();
    }
    // Positions are gathered first, so no ticket is copied before it is known that some drop out.
    // Of tickets 0 to 3 with the second one failing, this holds 0, 2 and 3.
    QList<qsizetype> passing;
    passing.reserve(kots.size());
    for (qsizetype i = 0; i < kots.size(); ++i)
        if (passesStatus(kots[i], _selectedStatus) && (q.isEmpty() || _searchTexts[i].contains(q)))
            passing.append(i);
    // Every ticket passing is the store's own list, shared rather than copied.
    if (passing.size() == kots.size())
        return kots;
    QList<RestaurantKOT> shown;
    shown.reserve(passing.size());
    for (const qsizetype i : std::as_const(passing))
        shown.append(kots[i]);
    return shown;
}

// What passesSearch looks in, lower-cased once per list rather than on every
// key: the ticket's numbers and table, then its lines' dishes. A dish's
// lower-cased name is made once and shared by every line that orders it.
void RestaurantKotView::_makeSearchTexts(const QList<RestaurantKOT> &kots) const
{
    // Comparing the data pointer is enough to recognise the list: _searchedList holds a share of
    // its buffer, so the buffer can be neither freed and reused nor changed in place while it is
    // remembered here.
    if (_searchedList.constData() == kots.constData() && _searchedList.size() == kots.size())
        return;
    // The names of a menu and more; past that, names of old lists are let go.
    if (_lowerDishNames.size() > 20000)
        _lowerDishNames.clear();
    _searchTexts.clear();
    _searchTexts.reserve(kots.size());
    // A control character stands between the fields so that a typed query does not match across
    // two of them: number "K1" next to table "T2" is not found by "1t2".
    const QChar gap(0x1f);
    QVarLengthArray<QString, 16> names;
    for (const auto &kot : kots) {
        // The exact length is added up first, so the text is allocated once. "K12", "T4" and "A7"
        // make 7 characters plus 2 gaps, 9 in all; a dish "tea" adds its gap and 3 letters, which
        // gives 13.
        qsizetype length = kot.kotNumber.size() + kot.tableCode.size() + kot.orderNumber.size() + 2;
        names.clear();
        for (const auto &line : kot.items) {
            auto name = _lowerDishNames.constFind(line.itemName);
            if (name == _lowerDishNames.cend())
                name = _lowerDishNames.insert(line.itemName, line.itemName.toLower());
            // The shared string is kept rather than the iterator, because the insert for a later
            // line may rehash the table and invalidate iterators.
            names.append(*name);
            length += 1 + name->size();
        }
        QString text;
        text.reserve(length);
        text.append(kot.kotNumber).append(gap).append(kot.tableCode).append(gap).append(kot.orderNumber);
        // Lower-cased before the dishes are appended, since their names already are.
        text = std::move(text).toLower(); // in place: the text is its own
        for (const QString &name : std::as_const(names))
            text.append(gap).append(name);
        _searchTexts.append(std::move(text));
    }
    // Remembered last, when the texts are complete. This copy shares the store's buffer, and the
    // check at the top relies on it being held.
    _searchedList = kots;
}

void RestaurantKotView::_scheduleRebuild(int dirty)
{
    // Bits are added, not replaced, so a label change that follows a new ticket list does not wipe
    // out the ticket work still waiting.
    _dirty |= dirty;
    _rebuildCall.schedule();
}

// Brings the screen in line with the stores, the chosen tab and the query. The bits decide about
// the costly parts, tabs and grid; the rest is cheap and runs each time.
void RestaurantKotView::_rebuild()
{
    // Taken and cleared at the start, so a change reported while this runs leaves its bits for the
    // next run.
    const int dirty = std::exchange(_dirty, 0);
    _updateHeaderChip();
    _searchClear->setVisible(!_searchQuery.isEmpty());
    if (dirty & kNewTickets) {
        // A new list: the texts of the old one go with it. A search key or
        // a tab keeps them: they are made once per list, as soon as the
        // frame showing the list is out (a timer runs after the posted
        // repaint), or by a key typed before that.
        _searchedList.clear();
        _searchTexts.clear();
        // One waiting timer is enough for several new lists: it reads the store's list when it
        // fires, not the one that started it.
        if (!_searchTextsQueued) {
            _searchTextsQueued = true;
            QTimer::singleShot(1, this, [this] {
                _searchTextsQueued = false;
                // If a search has made the texts by then, the call finds the same list and returns
                // at once.
                _makeSearchTexts(_kitchen.kots.value());
            });
        }
    }
    if (dirty & kTickets) {
        _rebuildTabs();
        // Has to come before the panels below, which test _shown for tickets to show.
        _updateGrid(visibleKots());
    } else if (dirty & kLabels) {
        _grid->rebind(); // KOT labels follow the orders
    }

    // One of loading, grid, error and empty state is visible at a time. The store's list and the
    // filtered _shown are told apart: a failed load with no tickets shows the error, while a
    // failed load with tickets that a search all hides shows the empty state under the stale
    // banner. Loading shows just while there are no tickets, so a reload leaves the cards in
    // place.
    const bool empty = _kitchen.kots.value().isEmpty();
    const bool failed = _kitchen.kotsLoadFailed.value();
    const bool loading = _kitchen.isKotLoading.value() && empty;
    const bool cards = !loading && !_shown.isEmpty();
    const bool error = !loading && !cards && failed && empty;
    _loadingState->setVisible(loading);
    _grid->setVisible(cards);
    _loadError->setVisible(error);
    _emptyState->setVisible(!loading && !cards && !error);
    // Offered only when there is a tab or a query to clear; a truly empty kitchen has nothing to
    // reset.
    _emptyClear->setVisible(_selectedStatus || !_searchQuery.isEmpty());
    _staleBanner->setVisible(failed && !empty);
    for (auto *retry : std::as_const(_retryButtons))
        retry->setEnabled(!_kitchen.isKotLoading.value());
}

// Diffs the new list against the shown one: the same tickets in the same
// order refill only the cards whose ticket changed; anything else is a new
// list for the grid.
void RestaurantKotView::_updateGrid(const QList<RestaurantKOT> &shown)
{
    // The call gets _shown itself, not a copy, and brings it and the cards to the new list
    // together. Sameness goes by id alone, so a ticket that moved from new to preparing is still
    // the same record.
    _grid->updateRecords(_shown, shown, [](const RestaurantKOT &a, const RestaurantKOT &b) { return a.id == b.id; });
}

QWidget *RestaurantKotView::_buildKotHeader()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    // The chef's picture, else the kit's chef hat on a pale tile.
    const QPixmap chef = AppAssets::pixmap(QStringLiteral("assets/business_tools/chef.png"), QSize(44, 44));
    auto *picture = new PaintedLabel(QString(), chef.isNull() ? PaintedLook{.fill = Theme::color(Theme::kSlate100),
                                                                            .radius = Theme::kRadiusMedium}
                                                              : PaintedLook{});
    picture->setFixedSize(44, 44);
    if (!chef.isNull()) {
        picture->setPixmap(chef);
    } else {
        picture->setPixmap(ui::pixmap(ui::Glyph::chefHat, Theme::color(Theme::kPrimary), 30));
        picture->setAlignment(Qt::AlignCenter);
    }
    row->addWidget(picture);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = sizedLine(QStringLiteral("Kitchen Display System (KDS)"), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("KotTitle"));
    auto *subtitle = sizedLine(QStringLiteral("Real-time kitchen order preparation and ticket dispatch manager"),
                                ui::TextRole::label, QFont::Medium, Theme::kTextSecondary);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    row->addLayout(titles, 1);

    _syncChip = new PaintedButton(QString(), {.fill = Theme::color(Theme::kSlate100),
                                              .border = Theme::color(Theme::kBorder),
                                              .radius = Theme::kRadiusLarge,
                                              .hoverFill = Theme::color(Theme::kSlate200)});
    _syncChip->setObjectName(QStringLiteral("KotSyncChip"));
    _syncChip->setContentsMargins(1, 1, 1, 1); // inside the outline
    _syncChip->setCursor(Qt::PointingHandCursor);
    _syncChip->setFixedHeight(32);
    auto *chipRow = new QHBoxLayout(_syncChip);
    chipRow->setContentsMargins(12, 0, 12, 0);
    chipRow->setSpacing(6);
    // Icon and spinner both sit in the row, and _updateHeaderChip shows one of them.
    _syncIcon = new ui::IconLabel(ui::Glyph::sync, Theme::color(Theme::kPrimary), 14, _syncChip);
    _syncSpinner = new SpinnerRing(Theme::color(Theme::kPrimary), 12, 2, _syncChip);
    _syncLabel = sizedLabel(QStringLiteral("Sync Live"), ui::TextRole::tag, Theme::kPrimary, _syncChip);
    _syncLabel->setObjectName(QStringLiteral("KotSyncLabel"));
    chipRow->addWidget(_syncIcon);
    chipRow->addWidget(_syncSpinner);
    chipRow->addWidget(_syncLabel);
    // A lower limit for the width, as the text switches between "Sync Live" and "Syncing".
    _syncChip->setMinimumWidth(110);
    connect(_syncChip, &QPushButton::clicked, this,
            [this] { _kitchen.fetchKots(KotLoadOptions{.showLoading = false}); });
    row->addWidget(_syncChip, 0, Qt::AlignVCenter);

    auto *card = AppScreenWrapper::buildCard(row, this);
    card->setObjectName(QStringLiteral("KotHeaderCard"));
    return card;
}

void RestaurantKotView::_updateHeaderChip()
{
    const bool loading = _kitchen.isKotLoading.value();
    _syncSpinner->setVisible(loading);
    _syncIcon->setVisible(!loading);
    _syncLabel->setText(loading ? QStringLiteral("Syncing") : QStringLiteral("Sync Live"));
}

void RestaurantKotView::_buildFilterAndSearchRow(QVBoxLayout *into)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *scroll = ui::dragScrollArea();
    scroll->setObjectName(QStringLiteral("KotTabsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(46);
    // Must exist before the tabs are built, because _buildTabChip makes each chip a child of it.
    _tabsHolder = new QWidget;
    _tabsHolder->setAttribute(Qt::WA_TranslucentBackground);
    _tabsRow = new QHBoxLayout(_tabsHolder);
    _tabsRow->setContentsMargins(2, 3, 2, 5);
    _tabsRow->setSpacing(8);
    _tabs = {_buildTabChip(QStringLiteral("All Tickets"), std::nullopt),
             _buildTabChip(QStringLiteral("New Orders"), KotStatus::newKot),
             _buildTabChip(QStringLiteral("Cooking"), KotStatus::preparing),
             _buildTabChip(QStringLiteral("Ready for Pickup"), KotStatus::ready),
             _buildTabChip(QStringLiteral("Served"), KotStatus::served),
             _buildTabChip(QStringLiteral("Cancelled"), KotStatus::cancelled)};
    for (auto *chip : std::as_const(_tabs))
        _tabsRow->addWidget(chip);
    _tabsRow->addStretch(1);
    scroll->setWidget(_tabsHolder);
    row->addWidget(scroll, 1);

    auto *box = new ui::SearchBox({.name = QStringLiteral("KotSearchBox"),
                                   .fieldName = QStringLiteral("KotSearchField"),
                                   .placeholder = QStringLiteral("Search KOT / Table..."),
                                   .clearName = QStringLiteral("KotSearchClear"),
                                   .radius = Theme::kRadiusMedium,
                                   .height = 38,
                                   .glyphSize = 16,
                                   .glyphColour = Theme::color(Theme::kTextMuted),
                                   .margins = {11, 1, 7, 1},
                                   .spacing = 6});
    box->setFixedWidth(210);
    _searchController = box->field();
    _searchClear = box->clearButton();
    connect(_searchController, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Trimmed, so a field holding nothing but spaces counts as no search, and " T4 " finds the
        // same as "T4".
        _searchQuery = text.trimmed();
        _scheduleRebuild();
    });
    connect(_searchClear, &QPushButton::clicked, this, [this] {
        // Clearing a filled field also runs the textChanged handler above; the bits of both
        // requests simply merge.
        _searchController->clear();
        _searchQuery.clear();
        _scheduleRebuild();
    });
    row->addWidget(box, 0, Qt::AlignVCenter);
    into->addLayout(row);
}

// The counts run over the whole list, whatever the search; "Cancelled" shows
// only while a ticket is cancelled.
void RestaurantKotView::_rebuildTabs()
{
    // Indexed by the status's number, so KotStatus must stay within 0 to 4. A sixth status needs a
    // longer array here as well as its own tab.
    int counts[5] = {0, 0, 0, 0, 0};
    int active = 0;
    for (const auto &kot : _kitchen.kots.value()) {
        ++counts[int(kot.status)];
        // "All Tickets" counts by the same rule that filters the grid, without the cancelled ones:
        // three new, two cooking and one cancelled ticket give 5 there, not 6.
        active += passesStatus(kot, std::nullopt) ? 1 : 0;
    }
    for (auto *chip : std::as_const(_tabs)) {
        const QVariant key = chip->property("tabStatus");
        // The "All Tickets" chip has no tabStatus property, and the invalid value read back turns
        // into no status.
        const std::optional<KotStatus> status =
            key.isValid() ? std::optional<KotStatus>(KotStatus(key.toInt())) : std::nullopt;
        const int count = status ? counts[int(*status)] : active;
        chip->setProperty("tabCount", count);
        chip->setCount(count);
        // Two empty optionals compare equal, which is what marks "All Tickets" when no status is
        // chosen.
        const bool selected = _selectedStatus == status;
        chip->setSelected(selected);
        chip->setProperty("selected", selected);
        if (status == KotStatus::cancelled)
            chip->setVisible(count > 0);
    }
}

// Keeps the status twice: as a property, by which _rebuildTabs finds the chip's count, and in the
// click handler, which selects it.
ui::Chip *RestaurantKotView::_buildTabChip(const QString &label, std::optional<KotStatus> status)
{
    auto *chip = new ui::Chip(label, ui::ChipVariant::filter, _tabsHolder);
    chip->setObjectName(QStringLiteral("KotTab"));
    chip->setProperty("tabLabel", label);
    // Left unset for "All Tickets"; storing 0 or some other number would make _rebuildTabs read it
    // as a status.
    if (status)
        chip->setProperty("tabStatus", int(*status));
    chip->setCount(0);
    connect(chip, &QAbstractButton::clicked, this, [this, status] { selectStatus(status); });
    return chip;
}

QWidget *RestaurantKotView::_buildLoadingState()
{
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("KotLoadingState"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 60, 0, 60);
    column->setSpacing(14);
    column->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 32, 3, box), 0, Qt::AlignHCenter);
    auto *text = sizedLabel(QStringLiteral("Loading live kitchen tickets..."), ui::TextRole::body, QFont::DemiBold,
                           Theme::kTextSecondary, box);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    // Hidden until _rebuild chooses it, like the empty, error and stale parts below.
    box->hide();
    return box;
}

QWidget *RestaurantKotView::_buildEmptyState()
{
    const QString clearName = QStringLiteral("KotClearFilters");
    QWidget *box = ui::pictureState({.name = QStringLiteral("KotEmptyState"),
                                     .picture = QStringLiteral("assets/business_tools/cooking1.png"),
                                     .pictureSize = 130,
                                     .disc = {.glyph = ui::Glyph::chefHat, .glyphSize = 64},
                                     .title = QStringLiteral("No kitchen tickets in this queue"),
                                     .body = QStringLiteral("All kitchen orders have been processed or match criteria"),
                                     .wrapBody = true,
                                     .actionText = QStringLiteral("Clear Filters"),
                                     .actionName = clearName,
                                     .actionGlyph = ui::Glyph::refresh,
                                     .onAction = [this] { _clearFilters(); }},
                                    this);
    // Looked up by the name handed to pictureState. The two must match, since _rebuild uses the
    // pointer without a null check.
    _emptyClear = box->findChild<QWidget *>(clearName);
    box->hide();
    return box;
}

// A failed load with nothing to show: the error, never the empty queue.
QWidget *RestaurantKotView::_buildLoadError()
{
    auto *box = ui::pictureState({.name = QStringLiteral("KotLoadError"),
                                  .pictureSize = 72,
                                  .disc = ui::failedStateDisc(),
                                  .title = QStringLiteral("Could not load tickets"),
                                  .titleName = QStringLiteral("KotLoadErrorText"),
                                  .actionText = QStringLiteral("Retry"),
                                  .actionName = QStringLiteral("KotRetryButton"),
                                  .actionGlyph = ui::Glyph::refresh,
                                  .onAction = [this] { _retry(); }},
                                 this);
    // The stale banner's button has the same object name, so each is searched for inside its own
    // box. Both go into _retryButtons, which _rebuild enables and disables together.
    _retryButtons.append(box->findChild<QPushButton *>(QStringLiteral("KotRetryButton")));
    box->hide();
    return box;
}

// A failed load over tickets already shown: they stay, marked stale.
QWidget *RestaurantKotView::_buildStaleBanner()
{
    auto *bar = ui::staleBanner({.name = QStringLiteral("KotStaleBanner"),
                                 .text = QStringLiteral("Could not load tickets"),
                                 .actionText = QStringLiteral("Retry"),
                                 .actionName = QStringLiteral("KotRetryButton"),
                                 .onAction = [this] { _retry(); }},
                                this);
    _retryButtons.append(bar->findChild<QPushButton *>(QStringLiteral("KotRetryButton")));
    bar->hide();
    return bar;
}

void RestaurantKotView::_retry()
{
    // The buttons are disabled by the next _rebuild, not at the moment loading starts, so a click
    // in between is stopped here.
    if (_kitchen.isKotLoading.value())
        return;
    // Retry asks for showLoading, unlike the first load, the revisit and the sync chip, which
    // fetch without it.
    _kitchen.fetchKots(KotLoadOptions{.showLoading = true});
}

void RestaurantKotView::_clearFilters()
{
    // Field, query and tab are reset together. The query is also cleared by hand because a field
    // that is already empty emits no textChanged.
    _searchController->clear();
    _selectedStatus.reset();
    _searchQuery.clear();
    _scheduleRebuild();
}

// One pooled card; its requests act on the ticket it shows at that moment.
QWidget *RestaurantKotView::_buildKotTicketCard(QWidget *parent)
{
    // The handlers capture the card and not a ticket, and ask card->kot() when they run, because
    // the grid binds the same card to other tickets while scrolling.
    auto *card = new detail::KotTicketCard(parent);
    connect(card, &detail::KotTicketCard::advanceRequested, this,
            [this, card] {
                // Advancing has no dialog, so the permission is checked right here. Cancelling,
                // removing a line and editing a note check it in their own methods before a dialog
                // is built.
                if (enforcePermission(_session, this, AccessAction::updateOrder))
                    toldKotAdvance(_kitchen.advanceKotStatus(card->kot().id)); // not awaited
            });
    connect(card, &detail::KotTicketCard::cancelRequested, this, [this, card] { _confirmCancelKot(card->kot()); });
    connect(card, &detail::KotTicketCard::detailsRequested, this,
            [this, card] { _showKotDetailsDialog(card->kotRow(), card->kot()); });
    connect(card, &detail::KotTicketCard::printRequested, this,
            [this, card] { _printKot(card->printButton(), card->kot()); });
    connect(card, &detail::KotTicketCard::editNoteRequested, this, [this, card](int line) {
        const RestaurantKOT &kot = card->kot();
        // The line number comes from the card, so it is held against the ticket's present items
        // before it is used as an index. Out of range, the request is dropped.
        if (line >= 0 && line < kot.items.size())
            _showEditItemNoteDialog(kot.id, line, kot.items[line]);
    });
    connect(card, &detail::KotTicketCard::removeLineRequested, this, [this, card](int line) {
        const RestaurantKOT &kot = card->kot();
        if (line >= 0 && line < kot.items.size())
            _confirmRemoveKotItem(kot.id, line, kot.items[line]);
    });
    return card;
}

// ---------------------------------------------------------------------------
// Dialogs of the card
// ---------------------------------------------------------------------------

void RestaurantKotView::_confirmCancelKot(const RestaurantKOT &kot)
{
    if (!enforcePermission(_session, this, AccessAction::updateOrder))
        return;
    auto *dialog = confirmationDialog(this, QStringLiteral("KotCancelDialog"),
                                      QStringLiteral("Cancel ") + kot.kotNumber + QStringLiteral("?"),
                                      QStringLiteral("Are you sure you want to cancel this kitchen order? All items "
                                                     "will be removed from the kitchen queue."));
    auto *confirm = addDialogFoot(dialog, QStringLiteral("Keep Order"), QStringLiteral("KeepOrderButton"),
                                  QStringLiteral("Cancel KOT"), ui::ButtonVariant::danger,
                                  QStringLiteral("CancelKotButton"));
    // Copied for the handler: kot can be the record of a pooled card, which may be filled with
    // another ticket while the dialog is open.
    const QString id = kot.id;
    const QString number = kot.kotNumber;
    // Takes the store by reference and the rest by value, so the handler needs nothing from the
    // view. The dialog closes first, and the outcome is reported through toldKotCancel under the
    // ticket's number.
    connect(confirm, &QPushButton::clicked, dialog, [dialog, &kitchen = _kitchen, id, number] {
        dialog->done(QDialog::Accepted);
        toldKotCancel(kitchen.cancelKot(id), number); // not awaited
    });
    dialog->openAndWait();
}

void RestaurantKotView::_confirmRemoveKotItem(const QString &kotId, qsizetype index, const RestaurantKOTItem &line)
{
    if (!enforcePermission(_session, this, AccessAction::updateOrder))
        return;
    auto *dialog = confirmationDialog(this, QStringLiteral("KotRemoveItemDialog"), QStringLiteral("Remove Item?"),
                                      QStringLiteral("Remove '") + lineName(line) + QStringLiteral("' from this KOT?"));
    auto *confirm = addDialogFoot(dialog, QStringLiteral("Keep"), QStringLiteral("KeepButton"),
                                  QStringLiteral("Remove"), ui::ButtonVariant::danger, QStringLiteral("RemoveButton"));
    // The question shows lineName(), while the report after the removal uses the plain item name.
    // It is copied because the line belongs to the ticket passed in.
    const QString itemName = line.itemName;
    connect(confirm, &QPushButton::clicked, dialog, [dialog, &kitchen = _kitchen, kotId, index, itemName] {
        dialog->done(QDialog::Accepted);
        toldKotLineRemoval(kitchen.removeKotItem(kotId, index), itemName); // not awaited
    });
    dialog->openAndWait();
}

void RestaurantKotView::_showEditItemNoteDialog(const QString &kotId, qsizetype index, const RestaurantKOTItem &line)
{
    if (!enforcePermission(_session, this, AccessAction::updateOrder))
        return;
    // The empty text leaves out the body, and the input field below takes its place between
    // heading and buttons.
    auto *dialog = confirmationDialog(this, QStringLiteral("KotNoteDialog"),
                                      QStringLiteral("Cooking Note: ") + lineName(line), QString());
    auto *field = new QPlainTextEdit(dialog->card());
    field->setObjectName(QStringLiteral("KotNoteField"));
    field->setPlaceholderText(QStringLiteral("Add special cooking instructions..."));
    field->setPlainText(line.note.value_or(QString()));
    field->setFont(ui::font(ui::TextRole::body));
    // Measured after setFont, so that the height fits the font in use. Three lines plus 20 pixels:
    // a line spacing of 18 gives 74.
    const int lineHeight = QFontMetrics(field->font()).lineSpacing();
    field->setFixedHeight(lineHeight * 3 + 20);
    auto fieldLook = ui::whiteFieldLook();
    fieldLook.border = Theme::color(Theme::kBorderStrong);
    fieldLook.padding = 4;
    ui::styleTextEdit(field, fieldLook);
    dialog->cardLayout()->addWidget(field);
    auto *save = addDialogFoot(dialog, QStringLiteral("Cancel"), QStringLiteral("NoteCancelButton"),
                               QStringLiteral("Save Note"), ui::ButtonVariant::primary,
                               QStringLiteral("SaveNoteButton"));
    connect(save, &QPushButton::clicked, dialog, [dialog, &kitchen = _kitchen, field, kotId, index] {
        // The text is read and handed to the store before the dialog closes. A field that is empty
        // or holds just blanks sends an empty note.
        kitchen.updateKotItemNote(kotId, index, field->toPlainText().trimmed());
        dialog->done(QDialog::Accepted);
    });
    dialog->openAndWait();
    field->setFocus();
}

void RestaurantKotView::_printKot(QWidget *context, const RestaurantKOT &kot)
{
    // Without a context the preview opens over the view itself; that happens when a card is gone
    // by the time its details dialog asks to print. The order is looked for in the kitchen's
    // orders joined with the ongoing ones, the kitchen's first, while the printed lines come from
    // the ticket and the menu.
    LiveBillingBridge::openReceiptPreview(context ? context : this, {_pos, _kitchen, _session},
                                          ReceiptPreviewRequest{.isKot = true,
                                                                .order = LiveBillingBridge::ticketOrder(
                                                                    kot, _kitchen.orders.value()
                                                                             + _pos.ongoingPosOrders.value()),
                                                                .items = printLines(kot, _pos.menuItems.value()),
                                                                .kotNumber = printKotNumber(kot)});
}

void RestaurantKotView::_showKotDetailsDialog(QWidget *context, const RestaurantKOT &kot)
{
    // Both pointers turn null when their widget is destroyed. The print callback then does nothing
    // if the view is gone, and falls back to the view if just the card's widget is.
    QPointer<QWidget> cardContext(context);
    QPointer<RestaurantKotView> self(this);
    // The callback holds its own copy of the ticket, so it prints the one the dialog was opened
    // for, even if the card has since been bound to another.
    auto *dialog = new KotDetailsDialog(this, _kitchen, _pos, _session, kot, [self, cardContext, kot] {
        if (self)
            self->_printKot(cardContext.data(), kot);
    });
    dialog->openAndWait();
}

} // namespace dinevo
