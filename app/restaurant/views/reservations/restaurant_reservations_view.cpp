/*
 * Runs the reservations screen: it filters and sorts the store's bookings, shows them as cards in
 * a virtual grid and passes the user's changes on to the store or a dialog. Changes of the store,
 * the filters, the search text or the width mark the hero, the toolbar or the list in _dirty, and
 * _rebuild() redraws the regions it is handed. Hero and toolbar are built anew when their key has
 * changed, otherwise their numbers are updated in place. The list goes through filteredList() to
 * _grid, whose callbacks fill and measure cards from _shown.
 */
#include "restaurant/views/reservations/restaurant_reservations_view.h"

#include "platform/formatting.h"

#include "shell/permission_guard.h"
#include "widgets/ui/looks.h"
#include "widgets/kept_page.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/reservations/assign_table_sheet.h"
#include "restaurant/views/reservations/delete_reservation_dialog.h"
#include "restaurant/views/reservations/new_reservation_dialog.h"
#include "restaurant/views/reservations/reservation_card.h"
#include "restaurant/views/reservations/reservation_parts.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/button.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/search_box.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button_text.h"
#include "widgets/ui/card.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/icon_tile.h"
#include "widgets/ui/screen_load.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/box_looks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace dinevo {

using namespace reservation_parts;

namespace {

// The marks before the labels are drawn with the app's glyphs: the
// terminal carries no emoji font.
struct DateRange {
    // The value held in _dateFilter and understood by inDateRange(); the selector keeps it as item
    // data.
    QString key;
    QString label;
    ui::Glyph glyph;
};

const QList<DateRange> &dateRanges()
{
    static const QList<DateRange> list{
        {QStringLiteral("all"), QStringLiteral("All Bookings"), ui::Glyph::globe},
        {QStringLiteral("today"), QStringLiteral("Today"), ui::Glyph::calendarDay},
        {QStringLiteral("tomorrow"), QStringLiteral("Tomorrow"), ui::Glyph::sunrise},
        {QStringLiteral("currentWeek"), QStringLiteral("Current Week"), ui::Glyph::calendar},
        {QStringLiteral("nextWeek"), QStringLiteral("Next Week"), ui::Glyph::arrowRight},
        {QStringLiteral("last7Days"), QStringLiteral("Last 7 Days"), ui::Glyph::history},
        {QStringLiteral("currentMonth"), QStringLiteral("Current Month"), ui::Glyph::calendar},
    };
    return list;
}

// Brings the spellings of a status to one form: "Checked In", "checked-in" and "Checked_In" all
// become "checked_in".
QString normalise(const QString &text)
{
    QString s = text.toLower();
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    s.replace(QLatin1Char('-'), QLatin1Char('_'));
    return s;
}

} // namespace

// Compares the exact spelling, case included. Seated shares the colour of Checked_In, and a status
// not named here, No_Show among them, gets slate.
QColor _statusColor(const QString &status)
{
    if (status == QLatin1String("Confirmed"))
        return QColor(Theme::kEmerald500);
    if (status == QLatin1String("Checked_In") || status == QLatin1String("Seated"))
        return QColor(Theme::kBlue500);
    if (status == QLatin1String("Pending"))
        return QColor(Theme::kAmber500);
    if (status == QLatin1String("Cancelled"))
        return QColor(Theme::kRed500);
    return QColor(Theme::kSlate500);
}

// ============================================================================
// Rules
// ============================================================================

bool RestaurantReservationsView::_matchesStatus(const QString &status, const QString &filter)
{
    if (filter == QLatin1String("all"))
        return true;
    const QString s = normalise(status);
    const QString f = normalise(filter);
    // A filter can stand for more than one status or spelling: Checked_In also takes Seated,
    // Cancelled takes Canceled and No_Show takes NoShow. The other filters need the same
    // normalised text.
    if (f == QLatin1String("checked_in"))
        return s == QLatin1String("checked_in") || s == QLatin1String("seated");
    if (f == QLatin1String("cancelled") || f == QLatin1String("canceled"))
        return s == QLatin1String("cancelled") || s == QLatin1String("canceled");
    if (f == QLatin1String("no_show"))
        return s == QLatin1String("no_show") || s == QLatin1String("noshow");
    return s == f;
}

bool RestaurantReservationsView::inDateRange(const QDate &d, const QString &key, const QDate &today)
{
    // 1 for Monday up to 7 for Sunday; the weeks below begin on Monday.
    const int wd = today.dayOfWeek();
    if (key == QLatin1String("today"))
        return d == today;
    if (key == QLatin1String("tomorrow"))
        return d == today.addDays(1);
    if (key == QLatin1String("currentWeek")) {
        // On a Wednesday wd is 3, so Monday lies two days back, and the range ends with the Sunday
        // six days after it.
        const QDate monday = today.addDays(-(wd - 1));
        return d >= monday && d <= monday.addDays(6);
    }
    if (key == QLatin1String("nextWeek")) {
        // On a Wednesday 8 - 3 leads five days ahead to the next Monday; on a Monday it is seven
        // days, on a Sunday one.
        const QDate monday = today.addDays(8 - wd);
        return d >= monday && d <= monday.addDays(6);
    }
    if (key == QLatin1String("last7Days"))
        return d >= today.addDays(-7) && d <= today.addDays(1);
    if (key == QLatin1String("currentMonth"))
        return d.year() == today.year() && d.month() == today.month();
    // "all" ends here, and so does a key not listed above: both let any date through.
    return true;
}

// Returns the bookings that pass the date, the status and the search, earliest first. searchQuery
// has to be trimmed and in lower case already, as the search field's handler makes it: the texts
// are lowered here, the query is not.
QList<RestaurantReservation> RestaurantReservationsView::filteredList(const QList<RestaurantReservation> &list,
                                                                      const QString &dateFilter,
                                                                      const QString &statusFilter,
                                                                      const QString &searchQuery, const QDate &today)
{
    QList<RestaurantReservation> out;
    for (const auto &r : list) {
        // The day is the local one. Where local time is two hours ahead of UTC, a booking at 23:00
        // UTC belongs to the next day.
        if (!inDateRange(r.reservationDateTime.toLocalTime().date(), dateFilter, today))
            continue;
        if (statusFilter != QLatin1String("all") && !_matchesStatus(r.status, statusFilter))
            continue;
        if (!searchQuery.isEmpty()) {
            // A hit in one field is enough, and optional fields without a value are passed over.
            const bool hit = r.customerName.toLower().contains(searchQuery) || r.customerPhone.contains(searchQuery)
                || (r.customerEmail && r.customerEmail->toLower().contains(searchQuery))
                || (r.tableCode && r.tableCode->toLower().contains(searchQuery))
                || (r.specialRequests && r.specialRequests->toLower().contains(searchQuery));
            if (!hit)
                continue;
        }
        out.append(r);
    }
    // The stable sort leaves bookings of the same time in the store's order, so their cards do not
    // change places from one rebuild to the next.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return a.reservationDateTime < b.reservationDateTime;
    });
    return out;
}

QString RestaurantReservationsView::statusBadgeLabel(const QString &status)
{
    return bookingStatusLabel(status);
}

QString RestaurantReservationsView::statusToastLabel(const QString &value)
{
    return statusBadgeLabel(value);
}

// A count above zero from the store wins; a missing or zero count is worked out from the list.
// With pending at 3 in counts the tile shows 3 whatever the list holds; with pending at 0 it shows
// the Pending bookings found in the list.
int RestaurantReservationsView::heroFigure(const QString &key, const QMap<QString, int> &counts,
                                           const QList<RestaurantReservation> &list)
{
    if (counts.contains(key) && counts.value(key) > 0)
        return counts.value(key);
    // Stops at the first filter that fits, so a booking is counted once even if several would
    // match.
    auto count = [&](const QStringList &filters) {
        return int(std::count_if(list.begin(), list.end(), [&](const RestaurantReservation &r) {
            for (const auto &f : filters)
                if (_matchesStatus(r.status, f))
                    return true;
            return false;
        }));
    };
    if (key == QLatin1String("total"))
        return int(list.size());
    if (key == QLatin1String("confirmed"))
        return count({QStringLiteral("Confirmed")});
    if (key == QLatin1String("checked_in"))
        return count({QStringLiteral("Checked_In")});
    if (key == QLatin1String("pending"))
        return count({QStringLiteral("Pending")});
    // No-shows are counted in with the cancelled ones here, while the toolbar has a chip for each.
    if (key == QLatin1String("cancelled"))
        return count({QStringLiteral("Cancelled"), QStringLiteral("No_Show")});
    return 0;
}

// The limits for cards side by side: 1200 px gives three columns, 800 px two and 500 px one.
int RestaurantReservationsView::listColumns(int width)
{
    return width >= 1150 ? 3 : width >= 720 ? 2 : 1;
}

QTime RestaurantReservationsView::slotTime(const QString &slot)
{
    return timeOfLabel(slot);
}

// ============================================================================
// Screen
// ============================================================================

RestaurantReservationsView::RestaurantReservationsView(FloorStore &floor, PosStore &pos, SessionStore &session,
                                                       QWidget *parent)
    : QWidget(parent), _floor(floor), _pos(pos), _session(session)
{
    setObjectName(QStringLiteral("RestaurantReservationsView"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(16);
    _heroLayout = new QVBoxLayout;
    _toolbarLayout = new QVBoxLayout;
    _listLayout = new QVBoxLayout;
    // Each region has a layout of its own, so one can be cleared and refilled without touching the
    // others.
    for (auto *l : {_heroLayout, _toolbarLayout, _listLayout}) {
        l->setContentsMargins(0, 0, 0, 0);
        root->addLayout(l);
    }
    _buildListGrid();
    root->addStretch(1);
    // Has to come before the first toolbar build, which moves the search box into its row.
    _buildSearchBox();

    // The bookings feed all three regions: the figures, the chip counts and the cards. The counts
    // and the loading flag show in the hero alone. The notifiers are stored because a Qt property
    // notifier stops working once it is destroyed.
    _notifiers.push_back(_floor.reservations.addNotifier([this] { _dirty.mark(all); }));
    _notifiers.push_back(_floor.reservationCounts.addNotifier([this] { _dirty.mark(hero); }));
    _notifiers.push_back(_floor.isReservationsLoading.addNotifier([this] { _dirty.mark(hero); }));
    // Built once it is placed: the hero's and the toolbar's arrangement
    // follow the width the page is given, and a page built at its first
    // width and again at the shell's was built twice.
    _dirty.mark(all);
    // Shown again by the shell: every booking of every date and status, no
    // search, the bookings reloaded as on the first opening.
    setPageRevisit(this, [this] {
        // With no filter and no search set, there is nothing to reset and only the reload remains.
        if (_dateFilter != QLatin1String("all") || _statusFilter != QLatin1String("all") || !_searchController->text().isEmpty()) {
            _dateFilter = QStringLiteral("all");
            _statusFilter = QStringLiteral("all");
            // Clearing the field sends textChanged, whose handler empties _searchQuery before the
            // list is rebuilt.
            _searchController->clear();
            _dirty.mark(toolbar | list);
            _dirty.flush();
        }
        _loadBookings();
    });
}

RestaurantReservationsView::~RestaurantReservationsView() = default;

// The list: a note when nothing is shown, else the cards, three, two or
// one a row as the screen's width takes them, 14 apart (12 one a row).
void RestaurantReservationsView::_buildListGrid()
{
    // Sits above the grid and stays empty while cards are shown; _buildList() fills it when there
    // are none.
    _noteLayout = new QVBoxLayout;
    _noteLayout->setContentsMargins(0, 0, 0, 0);
    _listLayout->addLayout(_noteLayout);
    // Cards for measuring come from here, so _cardHeight() does not have to disturb one that is in
    // view.
    _heights = std::make_unique<CardHeights>([](QWidget *parent) { return new ReservationCard(parent); });
    _grid = new VirtualCardGrid(
        {.columns =
             [this](double w) {
                 // A short first row keeps the column width but leaves out the gaps it lacks.
                 const int n = listColumns(int(w));
                 // The cards in the first row, at least 1, so an empty list does not give a
                 // negative number of gaps. At 1200 px and three columns, three or more bookings
                 // give (1200 - 28) / 3, about 390 px a card; a single booking drops both gaps and
                 // gets 400.
                 const int filled = std::clamp(int(_shown.size()), 1, n);
                 const VirtualCardGrid::Columns columns{n, (w - 14 * (filled - 1)) / n};
                 // Kept with the width rounded down, so _cardHeight() can tell from a card's width
                 // which column count it was worked out for.
                 _arranged = {n, int(std::floor(columns.cardWidth))};
                 return columns;
             },
         .stackGap = 12},
        {.create = [this](QWidget *parent) { return _buildReservationCard(parent); },
         .bind = [this](QWidget *card, int index) { static_cast<ReservationCard *>(card)->bind(_shown[index]); },
         .height = [this](int index, int w) { return _cardHeight(_shown[index], w); },
         // Side by side every card is 235 px; one a row, a card is measured
         // when it comes into view, so a long list opens without measuring
         // every booking.
         .estimate = [](int, int) { return 235; }},
        this);
    _grid->setObjectName(QStringLiteral("reservationsList"));
    // Hidden until _buildList() has rows for it.
    _grid->hide();
    _listLayout->addWidget(_grid);
}

// The search box lives as long as the screen.
void RestaurantReservationsView::_buildSearchBox()
{
    auto *searchBox = new ui::SearchBox({.name = QStringLiteral("reservationSearchBox"),
                                         .fieldName = QStringLiteral("reservationSearchField"),
                                         .placeholder = QStringLiteral("Search guest, phone...")},
                                        this);
    searchBox->setFixedWidth(220);
    _searchBox = searchBox;
    _searchController = searchBox->field();
    _clearSearch = searchBox->clearButton();
    // Goes through the field, so that the handler below updates the query and the list.
    connect(_clearSearch, &QPushButton::clicked, this, [this] { _searchController->clear(); });
    connect(_searchController, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Trimmed and lowered, the form filteredList() needs. Typing a trailing space or changing
        // only the case gives the same query, and the list is left alone.
        const QString q = t.trimmed().toLower();
        if (q == _searchQuery)
            return;
        _searchQuery = q;
        _clearSearch->setVisible(!_searchQuery.isEmpty());
        _dirty.mark(list);
    });
}

void RestaurantReservationsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Covers the first showing; later visits load through the handler set in the constructor.
    ui::loadOnFirstShow(this, _firstShown, [this] { _loadBookings(); });
}

// Fetches the bookings on each call, but the tables only while one of the two table lists is
// empty.
void RestaurantReservationsView::_loadBookings()
{
    _floor.fetchReservationsApi();
    // The table assignment sheet needs tables to offer.
    if (_floor.tables.value().isEmpty() || _pos.posTables.value().isEmpty())
        _floor.fetchPosTables();
}

// Marks the regions whose arrangement differs at the new width; a resize between the same limits
// marks nothing. Going from 1100 to 1160 px takes the list from two columns to three, which marks
// all three regions.
void RestaurantReservationsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    int regions = 0;
    const int cols = listColumns(w);
    if (cols != _columns) {
        _columns = cols;
        regions |= list | toolbar | hero;
    }
    // The property is left by the last _buildToolbar(); before the first one it reads as false.
    if ((w >= 1000) != property("wideToolbar").toBool())
        regions |= toolbar;
    // These limits have to match _buildHeroTiles(), which sets the property. If they differed, the
    // hero could be marked again on each resize.
    const int heroColumns = w >= 900 ? 5 : w >= 560 ? 3 : 2;
    if (heroColumns != property("heroColumns").toInt())
        regions |= hero;
    if (regions)
        _dirty.mark(regions);
}

// The toolbar is marked along with the list because the filter is part of its key: the chips are
// built anew to show which one is chosen.
void RestaurantReservationsView::setStatusFilter(const QString &f)
{
    _statusFilter = f;
    _dirty.mark(toolbar | list);
}

void RestaurantReservationsView::setDateFilter(const QString &f)
{
    _dateFilter = f;
    _dirty.mark(toolbar | list);
}

// The hero and the toolbar are built again only when their arrangement
// changes (the width, a filter); their counts change in place.
QString RestaurantReservationsView::_heroKey() const
{
    // The tiles per row and whether the buttons stand beside the title: 950 px gives "5|1", 800 px
    // "3|1" and 600 px "3|0".
    const int w = width();
    return QStringLiteral("%1|%2").arg(w >= 900 ? 5 : w >= 560 ? 3 : 2).arg(w >= 720);
}

QString RestaurantReservationsView::_toolbarKey() const
{
    // A wide page showing today's pending bookings has the key "1|today|Pending". The search text
    // is left out, so typing does not rebuild the toolbar around the field being typed in.
    return QStringList{QString::number(width() >= 1000), _dateFilter, _statusFilter}.join(QLatin1Char('|'));
}

void RestaurantReservationsView::_showHeroFigures()
{
    // The card that _buildHeroCard() put in. Before the first build the layout is empty, and there
    // is nothing to update.
    QWidget *hero = _heroLayout->count() ? _heroLayout->itemAt(0)->widget() : nullptr;
    if (!hero)
        return;
    const auto list = _floor.reservations.value();
    const auto counts = _floor.reservationCounts.value();
    for (QWidget *tile : hero->findChildren<QWidget *>(QStringLiteral("metricTile"))) {
        const int figure = heroFigure(tile->property("figureKey").toString(), counts, list);
        if (tile->property("figure").toInt() == figure)
            continue;
        tile->setProperty("figure", figure);
        if (auto *label = tile->findChild<QLabel *>(QStringLiteral("metricFigure")))
            label->setText(QString::number(figure));
    }
    // Set even when no figure changed, since a change of the loading flag alone leads here too.
    if (auto *sync = hero->findChild<ui::Button *>(QStringLiteral("syncButton")))
        sync->setBusy(_floor.isReservationsLoading.value());
}

void RestaurantReservationsView::_showChipCounts()
{
    QWidget *bar = _toolbarLayout->count() ? _toolbarLayout->itemAt(0)->widget() : nullptr;
    if (!bar)
        return;
    const auto list = _floor.reservations.value();
    for (QPushButton *chip : bar->findChildren<QPushButton *>()) {
        const QString name = chip->objectName();
        // The bar holds other buttons as well, such as the one that clears the search; the name
        // prefix picks out the chips.
        if (!name.startsWith(QLatin1String("statusChip_")))
            continue;
        // The prefix is 11 characters long, so "statusChip_Pending" leaves "Pending", the value
        // that _filterChip() was given.
        const QString value = name.mid(11);
        const int n = value == QLatin1String("all")
                          ? int(list.size())
                          : int(std::count_if(list.begin(), list.end(),
                                              [&](const auto &r) { return _matchesStatus(r.status, value); }));
        if (chip->property("count").toInt() == n)
            continue;
        chip->setProperty("count", n);
        auto *badge = chip->findChild<QLabel *>(QStringLiteral("chipCount"));
        if (!badge)
            continue;
        // The badge's width with the old number. The chip's minimum changes by the difference: if
        // "9" needs 18 px and "10" needs 25, it grows by 7.
        const int grown = badge->sizeHint().width();
        badge->setText(QString::number(n));
        chip->setMinimumWidth(chip->minimumWidth() + badge->sizeHint().width() - grown);
    }
}

// regions is a bit mask. A key is stored once its region has been built, so the next call with the
// same arrangement only updates the numbers, and widgets such as the search field are left where
// they are.
void RestaurantReservationsView::_rebuild(int regions)
{
    if (regions & hero) {
        if (const QString key = _heroKey(); key != _builtHeroKey) {
            _buildHeroCard();
            _builtHeroKey = key;
        } else {
            _showHeroFigures();
        }
    }
    if (regions & toolbar) {
        if (const QString key = _toolbarKey(); key != _builtToolbarKey) {
            _buildToolbar();
            _builtToolbarKey = key;
        } else {
            _showChipCounts();
        }
    }
    // The list has no key: it is filtered on each call, and updateRecords() gets the old and the
    // new rows to compare.
    if (regions & list)
        _buildList();
    if (isVisible())
        ui::presentNow(this);
}

// Builds one status choice. The button's own text is empty; label and count are child widgets,
// which lets _showChipCounts() change the number without building the chip again.
QWidget *RestaurantReservationsView::_filterChip(const QString &value, const QString &label, int count,
                                                 std::optional<QColor> badgeColor)
{
    const bool selected = _statusFilter == value;
    auto *b = new PaintedButton(QString(), chipLook(selected));
    b->setObjectName(QStringLiteral("statusChip_") + value);
    b->setProperty("count", count);
    b->setCheckable(true);
    b->setChecked(selected);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(34);
    auto *h = new QHBoxLayout(b);
    h->setContentsMargins(12, 0, 8, 0);
    h->setSpacing(6);
    auto *l = ui::sizedLabel(label, ui::TextRole::caption, selected ? QFont::Bold : QFont::DemiBold,
                   selected ? Theme::kWhite : Theme::kTextBody);
    // The mouse passes through the label, and through the badge below, so the whole chip acts as
    // one button.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(l);
    // All has no colour of its own and takes the secondary text colour. On the chosen chip the
    // tint gives way to white, which shows on the filled background.
    const QColor tint = badgeColor.value_or(QColor(Theme::kTextSecondary));
    auto *badge = ui::colourPill(QString::number(count), selected ? Theme::color(Theme::kWhite) : tint,
                       selected ? Theme::color(Theme::kWhite, 50 / 255.0) : Theme::color(tint.rgba(), 0.12), QColor(),
                       ui::TextRole::micro, QFont::Bold);
    badge->setObjectName(QStringLiteral("chipCount"));
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(badge);
    // The button has no text to take its width from, so it is added up from the two children:
    // margins of 12 and 8, a gap of 6 and 2 px to spare make the 28.
    b->setMinimumWidth(l->sizeHint().width() + badge->sizeHint().width() + 28);
    connect(b, &QPushButton::clicked, this, [this, value] { setStatusFilter(value); });
    return b;
}

void RestaurantReservationsView::_buildToolbar()
{
    // Taken out of the old toolbar before that is cleared, so the box and the text typed into it
    // survive the rebuild.
    _searchBox->setParent(this);
    _searchBox->hide();
    ui::clearLayout(_toolbarLayout);
    const bool wide = width() >= 1000;
    setProperty("wideToolbar", wide);
    auto *date = new ui::ComboBox;
    date->setObjectName(QStringLiteral("dateRangeSelector"));
    date->setFixedHeight(38);
    date->setFont(ui::font(ui::TextRole::label));
    for (const auto &r : dateRanges())
        date->addItem(QIcon(ui::pixmap(r.glyph, QColor(Theme::kTextSecondary), 16)), r.label, r.key);
    for (int i = 0; i < date->count(); ++i)
        if (date->itemData(i).toString() == _dateFilter)
            date->setCurrentIndex(i);
    // The activated signal comes from a choice by the user, so setting the current index above
    // does not set the filter again.
    connect(date, &QComboBox::activated, this, [this, date](int i) { setDateFilter(date->itemData(i).toString()); });

    // The chips count over all bookings, whatever date range or search is set. _showChipCounts()
    // has to count the same way, or the numbers would jump between a rebuild and an update.
    const auto list = _floor.reservations.value();
    auto *chipsHost = new QWidget;
    auto *ch = new QHBoxLayout(chipsHost);
    ch->setContentsMargins(0, 0, 0, 0);
    ch->setSpacing(8);
    ch->addWidget(_filterChip(QStringLiteral("all"), QStringLiteral("All"), int(list.size()), std::nullopt));
    const QList<QPair<QString, QString>> chips{{QStringLiteral("Confirmed"), QStringLiteral("Confirmed")},
                                               {QStringLiteral("Checked_In"), QStringLiteral("Checked In")},
                                               {QStringLiteral("Pending"), QStringLiteral("Pending")},
                                               {QStringLiteral("Cancelled"), QStringLiteral("Cancelled")},
                                               {QStringLiteral("No_Show"), QStringLiteral("No Show")}};
    // The value is the filter, the end of the chip's object name and the key to its colour; the
    // label is only shown.
    for (const auto &[value, label] : chips) {
        const int n = int(std::count_if(list.begin(), list.end(),
                                        [&](const auto &r) { return _matchesStatus(r.status, value); }));
        ch->addWidget(_filterChip(value, label, n, _statusColor(value)));
    }
    ch->addStretch(1);
    auto *chipScroll = sidewaysScroll(chipsHost, 38);
    chipScroll->setObjectName(QStringLiteral("statusChipsScroll"));

    auto *content = new QVBoxLayout;
    content->setSpacing(10);
    // From 1000 px the date, the chips and the search share a row; below that the chips get a row
    // of their own.
    if (wide) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(date);
        row->addWidget(chipScroll, 1);
        row->addWidget(_searchBox);
        content->addLayout(row);
    } else {
        auto *row = new QHBoxLayout;
        row->addWidget(date);
        row->addStretch(1);
        row->addWidget(_searchBox);
        content->addLayout(row);
        content->addWidget(chipScroll);
    }
    // The box was hidden while it moved and has to be shown again in its new place.
    _searchBox->show();
    auto *card = AppScreenWrapper::buildCard(content, this);
    card->setObjectName(QStringLiteral("reservationsToolbar"));
    _toolbarLayout->addWidget(card);
}

void RestaurantReservationsView::_buildList()
{
    // The old note goes first, so there is no note above the cards and no second one below it.
    ui::clearLayout(_noteLayout);
    // In this method "all" is the list of bookings and hides the region flag of the same name.
    const auto all = _floor.reservations.value();
    // The day is read once for the whole pass, so all bookings are measured against the same
    // today.
    const auto rows = filteredList(all, _dateFilter, _statusFilter, _searchQuery, Clock::now().date());
    // The note gets the number before filtering, which tells it why nothing is shown.
    if (rows.isEmpty())
        _noteLayout->addWidget(_emptyState(int(all.size())));
    _grid->setVisible(!rows.isEmpty());
    _grid->setProperty("columns", listColumns(width()));
    // The same bookings in the same order refill only the cards whose booking changed.
    _grid->updateRecords(_shown, rows, [](const RestaurantReservation &a, const RestaurantReservation &b) {
        // Bookings are paired by id alone, so one whose status or table has changed still counts
        // as the same booking.
        return a.id == b.id;
    });
}

int RestaurantReservationsView::_cardHeight(const RestaurantReservation &r, int width)
{
    // Cards side by side are 235 px high; one a row is as high as it needs:
    // its first row may wrap, its special requests take one or two lines.
    const int columns = width == _arranged.second ? _arranged.first : _grid->columns().count;
    // The column count comes from _arranged when this width is the one worked out last, otherwise
    // from the grid.
    if (columns > 1)
        return 235;
    // The key holds what can change the height at a given width: both badge texts, the width of
    // the right column and the lines of the requests, as in "T4|Confirmed|90|1". Bookings with the
    // same key share one height, so anything new that affects the height has to join the key.
    auto *probe = static_cast<ReservationCard *>(_heights->probe());
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(r.tableCode.value_or(QString()), statusBadgeLabel(r.status))
                            .arg(probe->rightColumnWidth(r))
                            .arg(probe->specialLines(r, width));
    // The booking is captured by reference and is good only for the length of this call.
    return _heights->height(key, width, [&r](QWidget *card) { static_cast<ReservationCard *>(card)->bind(r); });
}

QWidget *RestaurantReservationsView::_buildReservationCard(QWidget *parent)
{
    // The handlers below ask the card for its booking at the moment of the click. A booking
    // captured here would be the wrong one as soon as the grid binds the card to another.
    auto *card = new ReservationCard(parent);
    // Every change asks the access table first; a refused user gets the
    // Access Denied dialog and nothing is sent.
    const auto allowed = [this](AccessAction action) { return enforcePermission(_session, this, action); };
    connect(card->changeTable, &QPushButton::clicked, this, [this, card, allowed] {
        if (allowed(AccessAction::updateReservation))
            _showAssignTableModal(this, card->reservation());
    });
    connect(card->setTable, &QPushButton::clicked, this, [this, card, allowed] {
        if (allowed(AccessAction::updateReservation))
            _showAssignTableModal(this, card->reservation());
    });
    connect(card->selector, &QComboBox::activated, this, [this, card, allowed](int i) {
        if (i < 0)
            return;
        if (!allowed(AccessAction::updateReservation)) {
            card->bind(card->reservation()); // the stored status shows again
            return;
        }
        // The item's data is the status value, such as "Checked_In", not the label the user sees.
        _onStatusChosen(card->reservation(), card->selector->itemData(i).toString());
    });
    connect(card->remove, &QPushButton::clicked, this, [this, card, allowed] {
        // Opens the confirmation; the click itself deletes nothing.
        if (allowed(AccessAction::deleteReservation))
            _confirmDelete(this, card->reservation());
    });
    return card;
}

QWidget *RestaurantReservationsView::_emptyState(int total)
{
    auto *c = new ui::Card(ui::CardVariant::surface);
    c->setObjectName(QStringLiteral("floorCard"));
    c->setAccessibleName(QStringLiteral("reservationsEmptyState"));
    auto *v = new QVBoxLayout(c);
    v->setContentsMargins(24, 36, 24, 36);
    v->setSpacing(10);
    auto *icon = new ui::IconLabel(ui::Glyph::calendarCheck, QColor(Theme::kTextMuted), 44, ui::kFineStroke);
    icon->setFixedSize(48, 48);
    v->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel *title = nullptr;
    QLabel *line = nullptr;
    // total counts the bookings before filtering: 0 means there are none at all, more means that
    // the filters or the search hide them. Only the second case gets the button that drops the
    // filters.
    if (total == 0) {
        title = ui::sizedLabel(QStringLiteral("No reservations found"), ui::TextRole::lead, Theme::kTextPrimary);
        line = ui::sizedLabel(QStringLiteral("Tap \"Sync\" or create a new reservation to get started."), ui::TextRole::label, QFont::Medium,
                    Theme::kTextSecondary);
    } else {
        title = ui::sizedLabel(QStringLiteral("No reservations match this filter"), ui::TextRole::lead, Theme::kTextPrimary);
        line = ui::sizedLabel(QStringLiteral("%1 booking(s) exist in other dates or statuses.").arg(total), ui::TextRole::label, QFont::Medium,
                    Theme::kTextSecondary);
    }
    title->setObjectName(QStringLiteral("emptyTitle"));
    line->setObjectName(QStringLiteral("emptyLine"));
    v->addWidget(title, 0, Qt::AlignHCenter);
    v->addWidget(line, 0, Qt::AlignHCenter);
    if (total > 0) {
        auto *showAll = ui::button(ui::literalButtonText(QStringLiteral("Show All (%1) Bookings").arg(total)), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("showAllButton"));
        connect(showAll, &QPushButton::clicked, this, [this] {
            // Both filters are set directly and marked together below, instead of through the
            // setters, which would each mark the same regions.
            _dateFilter = QStringLiteral("all");
            _statusFilter = QStringLiteral("all");
            _searchController->clear();
            _dirty.mark(toolbar | list);
        });
        v->addWidget(showAll, 0, Qt::AlignHCenter);
    }
    return c;
}

// ============================================================================
// Reservation actions
// ============================================================================

void RestaurantReservationsView::_onStatusChosen(const RestaurantReservation &reservation, const QString &value)
{
    // The task is not awaited: a QCoro task starts at once and runs to its end without being held,
    // and the notice appears when the answer is there. The false asks for the success notice
    // instead of the info one.
    reportOutcome(_floor.updateReservationStatus(reservation.id, value),
                  QStringLiteral("Reservation updated to ") + statusToastLabel(value), false,
                  QStringLiteral("Failed to update reservation"));
}

// Serves both Change and Set Table; whether the booking already has a table makes no difference
// here.
void RestaurantReservationsView::_showAssignTableModal(QWidget *context, const RestaurantReservation &reservation)
{
    AssignTableSheet::show(context, &_floor, reservation);
}

void RestaurantReservationsView::_confirmDelete(QWidget *context, const RestaurantReservation &reservation)
{
    DeleteReservationDialog::show(context, &_floor, reservation);
}

// The permission is checked by the button's handler before this call and is not asked for again
// here.
void RestaurantReservationsView::_showNewReservationModal(QWidget *context)
{
    NewReservationDialog::show(context, _floor);
}

} // namespace dinevo
