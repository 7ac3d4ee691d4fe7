/*
 * Shows the accounts customers still owe or have settled as a searchable, filterable, paged list,
 * laid out as a table or as cards. The chips, the search field and the pager only change
 * _filterKey, _searchQuery and _currentPage and then schedule a rebuild; changes in the money
 * store schedule one too. _rebuild empties _listHost and fills it afresh from the store: it
 * filters and sorts the whole list, cuts out the current page and hands those rows to _buildTable
 * or _buildCards. Rows keep their own copy of a record and open its bill through _openOrderDetail,
 * whose update callback reloads the dues and so leads back to a rebuild.
 */
#include "restaurant/views/payments/restaurant_due_payments_view.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/views/billing/order_bill_opener.h"
#include "restaurant/views/payments/payments_view_parts.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/chip_strip.h"
#include "widgets/ui/choice.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/hover_row.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/mark.h"
#include "widgets/ui/tinted_badges.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/surface.h"
#include "widgets/kept_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace dinevo {

namespace {

using ui::sizedLabel;
using ui::addCell;

constexpr QRgb kSettledGreen = Theme::kEmerald500;
constexpr QRgb kChatGreen = Theme::kWhatsAppGreen;
constexpr QRgb kOrange = Theme::kOrange500;
// Used twice, as is the blue below: for the badge of the filter chip and for the middle step of
// _urgencyColor, so a change here shows in both places.
constexpr QRgb kOverdueRed = Theme::kRed500;
constexpr QRgb kUpcomingBlue = Theme::kBlue500;

// Neither paid nor overdue, so an account due today counts as upcoming. The chip's count and the
// filter both use this test, which keeps the number on the chip equal to the rows it lists when
// there is no search.
bool isUpcoming(const RestaurantDuePaymentRecord &r)
{
    return !r.isPaid && !r.isOverdue();
}

// Paid is asked first, so a settled account gets the tick whatever its due date says.
ui::Glyph urgencyIcon(const RestaurantDuePaymentRecord &r)
{
    if (r.isPaid)
        return ui::Glyph::checkCircle;
    if (r.isOverdue())
        return ui::Glyph::warning;
    return ui::Glyph::clock;
}

// For display only: filterAndSort searches the stored name, so typing "unknown" does not find
// accounts without one.
QString displayName(const RestaurantDuePaymentRecord &r)
{
    return r.customerName.isEmpty() ? QStringLiteral("Unknown") : r.customerName;
}

QString displayPhone(const RestaurantDuePaymentRecord &r)
{
    return r.customerPhone.isEmpty() ? QStringLiteral("N/A") : r.customerPhone;
}

// A row's customer: the name over the phone.
QWidget *customerCell(const RestaurantDuePaymentRecord &record)
{
    auto *who = new QWidget;
    // The width hint is ignored so that a long name is cut short inside its column instead of
    // widening it, which would put this row out of line with the header.
    who->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *wc = new QVBoxLayout(who);
    wc->setContentsMargins(0, 0, 8, 0);
    wc->setSpacing(2);
    wc->addWidget(ui::elided(displayName(record), ui::TextRole::body, QFont::Bold, Theme::kTextPrimary,
                             QStringLiteral("customerName")));
    auto *phoneLine = new QHBoxLayout;
    phoneLine->setSpacing(4);
    phoneLine->addWidget(new ui::IconLabel(ui::Glyph::phone, Theme::color(Theme::kTextSecondary), 12));
    auto *phone = sizedLabel(displayPhone(record), ui::TextRole::caption, Theme::kTextSecondary);
    phone->setObjectName(QStringLiteral("customerPhone"));
    phoneLine->addWidget(phone, 1);
    wc->addLayout(phoneLine);
    return who;
}

// A row's total over what is still due, in the urgency's colour.
QWidget *amountsCell(const RestaurantDuePaymentRecord &record, const QColor &urgency)
{
    auto *amounts = new QWidget;
    auto *ac = new QVBoxLayout(amounts);
    ac->setContentsMargins(0, 0, 0, 0);
    ac->setSpacing(2);
    auto *total = sizedLabel(QStringLiteral("Total: ") + Money::amount(record.totalAmount), ui::TextRole::label, Theme::kTextBody);
    total->setObjectName(QStringLiteral("totalText"));
    ac->addWidget(total);
    // A paid record shows a zero due in a muted colour, whatever its amount field still holds;
    // cardAmounts keeps the same rule.
    auto *due = sizedLabel(Money::amount(record.isPaid ? 0.0 : record.amount) + QStringLiteral(" Due"), ui::TextRole::body,
                      QFont::ExtraBold, record.isPaid ? Theme::kTextMuted : urgency.rgba());
    due->setObjectName(QStringLiteral("dueText"));
    ac->addWidget(due);
    return amounts;
}

// A card's "Total Bill" and "Pending Due".
QHBoxLayout *cardAmounts(const RestaurantDuePaymentRecord &record, const QColor &urgency)
{
    // Returned without a parent: the caller has to add it to a layout, which then takes over the
    // labels put in here.
    auto *money = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(sizedLabel(QStringLiteral("Total Bill"), ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary));
    auto *total = sizedLabel(Money::amount(record.totalAmount), ui::TextRole::lead, Theme::kTextPrimary);
    total->setObjectName(QStringLiteral("totalText"));
    left->addWidget(total);
    money->addLayout(left);
    money->addStretch(1);
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    auto *pending = sizedLabel(QStringLiteral("Pending Due"), ui::TextRole::caption, QFont::DemiBold, kOrange);
    pending->setAlignment(Qt::AlignRight);
    right->addWidget(pending);
    auto *due = sizedLabel(Money::amount(record.isPaid ? 0.0 : record.amount), ui::TextRole::lead,
                      record.isPaid ? Theme::kTextMuted : urgency.rgba());
    due->setObjectName(QStringLiteral("dueText"));
    due->setAlignment(Qt::AlignRight);
    right->addWidget(due);
    money->addLayout(right);
    return money;
}

// A settled card's foot: a tick and "Settled".
QWidget *settledBar()
{
    auto *bar = new PaintedBox(ui::tintLook(kSettledGreen));
    bar->setObjectName(QStringLiteral("settledBar"));
    auto *br = new QHBoxLayout(bar);
    br->setContentsMargins(0, 8, 0, 8);
    br->addStretch(1);
    br->addWidget(new ui::IconLabel(ui::Glyph::check, QColor::fromRgba(kSettledGreen), 16));
    br->addWidget(sizedLabel(QStringLiteral("Settled"), ui::TextRole::strong, kSettledGreen));
    br->addStretch(1);
    return bar;
}

} // namespace

// The text of the urgency pill. A status on the record wins over everything worked out here, with
// "_" as blanks and a capital first letter: "partly_paid" reads "Partly paid". Without one, the
// text comes from isPaid, isOverdue and the day count, which is positive once the due date has
// passed and negative before it.
QString _urgencyLabel(const RestaurantDuePaymentRecord &record)
{
    if (!record.status.isEmpty()) {
        QString text = record.status;
        text.replace(QLatin1Char('_'), QLatin1Char(' '));
        return text.left(1).toUpper() + text.mid(1);
    }
    if (record.isPaid)
        return QStringLiteral("Settled");
    const qint64 d = record.dueDaysRelative();
    if (record.isOverdue()) {
        // Steps for overdue accounts: 1 gives "1d Late", 2 to 4 give "3d Overdue" and the like, 5
        // and more give "5d Critical". _urgencyColor cuts at the same limits, so change both
        // together.
        if (d > 4)
            return QStringLiteral("%1d Critical").arg(d);
        if (d < 2)
            return QStringLiteral("%1d Late").arg(d);
        return QStringLiteral("%1d Overdue").arg(d);
    }
    // Days still to go arrive negative, so the sign is dropped for the text: -2 reads "Due in 2d",
    // -3 and beyond read "Upcoming".
    const qint64 a = d < 0 ? -d : d;
    if (a < 1)
        return QStringLiteral("Due Today");
    if (a > 2)
        return QStringLiteral("Upcoming");
    return QStringLiteral("Due in %1d").arg(a);
}

// The colour for the pill and the due amount. Unlike _urgencyLabel it does not look at the
// record's status text, so a status changes the wording but leaves the colour to the payment state
// and the day count.
QRgb _urgencyColor(const RestaurantDuePaymentRecord &record)
{
    if (record.isPaid)
        return kSettledGreen;
    const qint64 d = record.dueDaysRelative();
    if (record.isOverdue()) {
        // Strongest red from 5 days, orange below 2, the plain overdue red for 2 to 4.
        if (d > 4)
            return Theme::kRed600;
        if (d < 2)
            return kOrange;
        return kOverdueRed;
    }
    // The count is negated to get the days left: 0 gives yellow, 1 or 2 give blue, 3 or more give
    // indigo. For example -2 becomes 2 and ends at the blue below.
    if (-d <= 0)
        return Theme::kYellow500;
    if (-d > 2)
        return Theme::kIndigo500;
    return kUpcomingBlue;
}

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

QList<RestaurantDuePaymentRecord> RestaurantDuePaymentsView::filterAndSort(const QList<RestaurantDuePaymentRecord> &records,
                                                                           const QString &query,
                                                                           const QString &filterKey)
{
    // The query has to come trimmed and in lower case, as the search field's handler stores it:
    // names and order numbers are lower-cased before comparing, the query is not. An empty query
    // matches every record, and a filter key other than "overdue" or "upcoming" lets all of them
    // through.
    QList<RestaurantDuePaymentRecord> out;
    for (const auto &r : records) {
        const bool matches = query.isEmpty() || r.customerName.toLower().contains(query)
                             || r.customerPhone.contains(query) || r.orderNumber.toLower().contains(query);
        if (!matches)
            continue;
        if (filterKey == QLatin1String("overdue") && !r.isOverdue())
            continue;
        if (filterKey == QLatin1String("upcoming") && !isUpcoming(r))
            continue;
        out << r;
    }
    // Ages are read once: the clock moves while sorting.
    QList<std::pair<qint64, int>> keys;
    // Each key pairs a day count with the record's position in out, so sorting moves small pairs
    // and the records are copied once, in the final order.
    keys.reserve(out.size());
    for (int i = 0; i < out.size(); ++i)
        keys.append({out[i].dueDaysRelative(), i});
    // Unpaid before paid, then the larger day count first, so the longest overdue leads. Unpaid
    // accounts at -2 and 5 and a paid one at 9 come out as 5, -2, 9. The sort is stable: accounts
    // with equal keys stay in the store's order and do not swap places between rebuilds.
    std::stable_sort(keys.begin(), keys.end(), [&out](const auto &a, const auto &b) {
        const bool paidA = out[a.second].isPaid;
        const bool paidB = out[b.second].isPaid;
        if (paidA != paidB)
            return !paidA;
        return a.first > b.first;
    });
    QList<RestaurantDuePaymentRecord> sorted;
    sorted.reserve(out.size());
    for (const auto &k : keys)
        sorted << out[k.second];
    return sorted;
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantDuePaymentsView::RestaurantDuePaymentsView(MoneyStore &money, BillingStores billing, QWidget *parent)
    : QWidget(parent), _money(money), _billing(billing)
{
    setObjectName(QStringLiteral("RestaurantDuePaymentsView"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(14);
    col->setSizeConstraint(QLayout::SetNoConstraint); // the width comes from the host
    col->addWidget(_buildToolbar());
    _listHost = new QVBoxLayout;
    _listHost->setSpacing(0);
    col->addLayout(_listHost);
    col->addStretch(1);
    // Every source of change goes through the scheduled call instead of rebuilding at once, so
    // that the list and the failure text changing together need not each build the page.
    auto schedule = [this] { _scheduleRebuild(); };
    // The notifiers have to be kept: a QPropertyNotifier ends its subscription when it is
    // destroyed, and the page would stop following the store.
    _notifiers.push_back(_money.duePayments.addNotifier(schedule));
    _notifiers.push_back(_money.duePaymentsLoadFailure.addNotifier(schedule));
    // The flag alone changes the page only where the spinner stands in for
    // an empty list.
    _notifiers.push_back(_list.watchLoading(_money.isDuePaymentsLoading, _money.duePayments));
    // addNotifier does not report the value already there, so the first fill is done by hand. The
    // toolbar and _listHost must exist by now, as _rebuild updates the chips and fills that
    // layout.
    _rebuild();
    // Shown again by the shell: every account, no search, the first page, the
    // chips at their start; the dues loaded as an opening loads them.
    setPageRevisit(this, [this] {
        // Read before the resets below, which would make it false every time. When nothing was
        // narrowed, the list on show is already the right one and is left standing.
        const bool narrowed = !_searchQuery.isEmpty() || _filterKey != QLatin1String("all") || _currentPage != 1;
        _searchField->clear();
        _searchQuery.clear();
        _filterKey = QStringLiteral("all");
        _currentPage = 1;
        scrollStripsToStart(this);
        if (narrowed) {
            // Clearing the search field runs its textChanged handler, which may have scheduled a
            // rebuild. The page is rebuilt directly here, so the pending one is dropped to avoid
            // doing the work twice.
            _rebuildCall.cancel();
            _rebuild();
        }
        // Bills put on account meanwhile come with the reload; the held
        // accounts show until it answers.
        if (!_money.isDuePaymentsLoading.value())
            _money.fetchDuePaymentsApi();
    });
}

RestaurantDuePaymentsView::~RestaurantDuePaymentsView() = default;

void RestaurantDuePaymentsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _list.loadOnFirstShow([this] {
        // The list outlives the screen: a held one shows until the reload answers.
        if (!_money.isDuePaymentsLoading.value())
            _money.fetchDuePaymentsApi();
    });
    // Day counts, labels and colours are worked out while building, so a page that was hidden for
    // some time is rebuilt to bring them up to the present.
    _scheduleRebuild();
}

void RestaurantDuePaymentsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // On a narrow screen the search box goes under the chips.
    _toolbarRow->setDirection(event->size().width() < 560 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _list.resized(event->size().width());
}

void RestaurantDuePaymentsView::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

// Makes one filter chip and adds it to _chips. The key and the badge colour are stored as
// properties, from which _updateChips later finds the chip's count and colour; without a badge
// colour the property stays invalid and the badge falls back to the secondary text colour.
QPushButton *RestaurantDuePaymentsView::_filterChip(const QString &key, const QString &title,
                                                     std::optional<QRgb> badgeColor)
{
    auto *chip = new ui::ChoiceButton(ui::ChoiceVariant::pill);
    chip->setObjectName(QStringLiteral("filterChip"));
    chip->setProperty("filterKey", key);
    chip->setProperty("badgeColor", badgeColor ? QVariant::fromValue(uint(*badgeColor)) : QVariant());
    chip->setCheckable(true);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setMinimumHeight(36);
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(14, 0, 10, 0);
    row->setSpacing(8);
    auto *text = new QLabel(title);
    text->setObjectName(QStringLiteral("chipText"));
    // The label lies on top of the button; without this it could take the mouse events meant for
    // the chip. The same holds for the badge.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *badge = new ui::MarkLabel(ui::MarkShape::count);
    badge->setText(QStringLiteral("0"));
    badge->setObjectName(QStringLiteral("chipBadge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setMinimumWidth(22);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text, 0, Qt::AlignVCenter);
    row->addWidget(badge, 0, Qt::AlignVCenter); // a pill, not the chip's full height
    // The page goes back to 1 because the new filter may give a shorter list. The click has also
    // toggled the button's checked state, so pressing the chosen chip again unchecks it until the
    // rebuild sets it back in _updateChips.
    connect(chip, &QPushButton::clicked, this, [this, key] {
        _filterKey = key;
        _currentPage = 1;
        _scheduleRebuild();
    });
    _chips << chip;
    return chip;
}

QWidget *RestaurantDuePaymentsView::_buildToolbar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("duesToolbar"));
    auto *row = new QBoxLayout(QBoxLayout::LeftToRight, bar);
    // Kept so that resizeEvent can turn the row into a column on narrow screens.
    _toolbarRow = row;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Theme::kSpace12);
    QHBoxLayout *chips = nullptr;
    // chipStrip fills in the chips pointer, so it has to run before any chip is added. The stretch
    // gives the strip all the width that the search field leaves.
    row->addWidget(ui::chipStrip(40, &chips), 1);
    chips->addWidget(_filterChip(QStringLiteral("all"), QStringLiteral("All Accounts")));
    chips->addWidget(_filterChip(QStringLiteral("overdue"), QStringLiteral("Overdue"), kOverdueRed));
    chips->addWidget(_filterChip(QStringLiteral("upcoming"), QStringLiteral("Upcoming"), kUpcomingBlue));
    chips->addStretch(1);

    _searchField = new ui::ListSearchField(QStringLiteral("Search customer, phone..."), bar);
    _searchField->setObjectName(QStringLiteral("duesSearch"));
    // The toolbar's field is lower than a form's: the kit's field look at 38 px.
    _searchField->setProperty("variant", QVariant());
    ui::styleLineEdit(_searchField, ui::formFieldLook(), 38);
    _searchField->setFixedWidth(220);
    row->addWidget(_searchField, 0, Qt::AlignLeft);
    connect(_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Only the cleaned text counts: typing a blank after "ali" or changing it to "Ali" gives
        // the same query, so the page number stays and nothing is rebuilt.
        const QString query = text.trimmed().toLower();
        if (query == _searchQuery)
            return;
        _searchQuery = query;
        _currentPage = 1;
        _scheduleRebuild();
    });
    return bar;
}

// Brings the chips in line with the store and the chosen filter. The counts cover all accounts,
// not just those matching the search, so they stay put while the user types.
void RestaurantDuePaymentsView::_updateChips()
{
    const auto all = _money.duePayments.value();
    int overdue = 0;
    int upcoming = 0;
    for (const auto &r : all) {
        overdue += r.isOverdue();
        upcoming += isUpcoming(r);
    }
    for (auto *chip : _chips) {
        const QString key = chip->property("filterKey").toString();
        const bool selected = key == _filterKey;
        chip->setChecked(selected);
        const int count = key == QLatin1String("overdue") ? overdue : key == QLatin1String("upcoming") ? upcoming
                                                                                                       : int(all.size());
        static_cast<ui::ChoiceButton *>(chip)->setChosen(selected);
        auto *text = chip->findChild<QLabel *>(QStringLiteral("chipText"));
        // The casts here and above rely on _filterChip, which puts only ChoiceButtons into _chips
        // and names a MarkLabel "chipBadge".
        auto *badge = static_cast<ui::MarkLabel *>(chip->findChild<QLabel *>(QStringLiteral("chipBadge")));
        text->setFont(ui::font(selected ? ui::TextRole::strong : ui::TextRole::label));
        setTextColor(text, Theme::color(selected ? Theme::kWhite : Theme::kTextBody));
        badge->setText(QString::number(count));
        badge->setFont(ui::font(ui::TextRole::badge));
        badge->setContentsMargins(6, 1, 6, 1);
        const QVariant c = chip->property("badgeColor");
        const QColor badgeColor = c.isValid() ? QColor::fromRgba(c.toUInt()) : Theme::color(Theme::kTextSecondary);
        badge->setColour(selected ? Theme::color(Theme::kWhite) : badgeColor);
        // A button does not size itself by the layout inside it.
        chip->layout()->activate();
        chip->setFixedWidth(chip->layout()->sizeHint().width());
    }
}

// Rebuilds everything below the toolbar. The cases are tried in order: the spinner, then a failure
// with nothing to show, then the list, with a banner over it if the last load failed. The chips
// come first so that they are current in each of these cases.
void RestaurantDuePaymentsView::_rebuild()
{
    _updateChips();
    ui::clearLayout(_listHost);
    // The pager bar sat in the list just cleared, so the pointer must not outlive it. It stays
    // null when the spinner or the failure state is shown, as those build no bar.
    _pager = nullptr;
    const auto all = _money.duePayments.value();
    if (_list.showsLoading(_money.isDuePaymentsLoading.value(), all.isEmpty())) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("duesLoading"));
        auto *b = new QVBoxLayout(box);
        b->setContentsMargins(0, 60, 0, 60);
        b->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 32), 0, Qt::AlignCenter);
        _listHost->addWidget(box);
        return;
    }
    // A failed load never reads as "no dues".
    if (const QString failure = _money.duePaymentsLoadFailure.value(); !failure.isEmpty()) {
        const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load due payments"),
                                         .reason = failure,
                                         .retry = [this] {
                                             // A retry pressed while a load is already running is
                                             // ignored, so requests do not pile up.
                                             if (!_money.isDuePaymentsLoading.value())
                                                 _money.fetchDuePaymentsApi();
                                         }};
        // With no accounts held, the failure takes the whole place of the list. Otherwise the
        // accounts from an earlier load stay usable under a banner.
        if (all.isEmpty()) {
            _listHost->addWidget(ui::loadFailedState(failed));
            return;
        }
        _listHost->addWidget(ui::staleListBanner(failed));
        _listHost->addSpacing(Theme::kSpace12);
    }
    // Filtering and sorting come before paging, so a search reaches the accounts on all pages and
    // the order runs on from one page to the next.
    const auto list = filterAndSort(all, _searchQuery, _filterKey);
    const ListPage page = ListPage::of(int(list.size()), _currentPage);
    // The end position is exclusive: a page from 10 to 20 takes ten rows, at positions 10 to 19.
    const auto rows = list.mid(page.start, page.end - page.start);
    _listHost->addWidget(_list.useTable() ? _buildTable(rows, page) : _buildCards(rows, page));
}

ListPagerBar *RestaurantDuePaymentsView::_buildPaginationBar(const ListPage &page)
{
    // The handler only stores the page and schedules; the next _rebuild cuts the new rows. The bar
    // itself is part of what that rebuild replaces, so it is not torn down in the middle of its
    // own signal.
    _pager = ui::pagerBar(QStringLiteral("accounts"), page, this, [this](int p) {
        _currentPage = p;
        _scheduleRebuild();
    });
    return _pager;
}

QWidget *RestaurantDuePaymentsView::_buildTable(const QList<RestaurantDuePaymentRecord> &rows, const ListPage &page)
{
    const ui::TableFrame table = ui::tableFrame();
    auto _hCell = [&table](const QString &text, int flex, Qt::Alignment align = Qt::AlignLeft) {
        addCell(table.head, ui::headerCell(text, align), flex, align);
    };
    // The numbers are the columns' shares of the width: 1, 3, 2, 3, 2, 3. _tableRow gives its
    // cells the same shares in the same order, and the two must be changed together to keep the
    // cells under their headings.
    _hCell(QStringLiteral("#"), 1);
    _hCell(QStringLiteral("CUSTOMER"), 3);
    _hCell(QStringLiteral("ORDER"), 2);
    _hCell(QStringLiteral("AMOUNT"), 3);
    _hCell(QStringLiteral("STATUS"), 2);
    _hCell(QStringLiteral("ACTION"), 3, Qt::AlignRight);
    // Row numbers run on across pages: with a page starting at position 10, its first row shows
    // 11.
    ui::addTableBody(table.column, int(rows.size()), [&](int i) { return _tableRow(page.start + i + 1, rows[i]); },
                            [this] { return _emptyState(); }, _buildPaginationBar(page));
    return table.frame;
}

QWidget *RestaurantDuePaymentsView::_tableRow(int number, const RestaurantDuePaymentRecord &record)
{
    const QColor urgency = QColor::fromRgba(_urgencyColor(record));
    auto *row = new ui::HoverRow;
    row->setObjectName(QStringLiteral("dueRow"));
    if (record.isOverdue())
        row->setBaseColor(Theme::color(kOverdueRed, 0.04));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(16, 10, 16, 10);
    h->setSpacing(0);
    auto *n = sizedLabel(QString::number(number), ui::TextRole::strong, Theme::kTextSecondary);
    n->setObjectName(QStringLiteral("rowNumber"));
    addCell(h, n, 1);

    // Added without an alignment so that it fills its whole share; the cell ignores its own width
    // hint and has to be stretched by the layout.
    h->addWidget(customerCell(record), 3);

    addCell(h, _orderCell(record), 2);

    addCell(h, amountsCell(record, urgency), 3);

    auto *pill = ui::tintedPill(_urgencyLabel(record), urgency, {.icon = urgencyIcon(record), .fontSize = 11});
    pill->setObjectName(QStringLiteral("urgencyPill"));
    addCell(h, pill, 2);

    addCell(h, _rowAction(record), 3, Qt::AlignRight);
    // The record is captured by value, here and in the other click handlers, because the list of
    // rows is gone once _rebuild returns while the row lives on.
    connect(row, &ui::HoverRow::clicked, this, [this, record] { _openOrderDetail(record); });
    return row;
}

QWidget *RestaurantDuePaymentsView::_buildCards(const QList<RestaurantDuePaymentRecord> &rows, const ListPage &page)
{
    return ui::cardList(
        int(rows.size()), [&](int i) { return _card(rows[i]); }, [this] { return _emptyState(); },
        [&] { return _buildPaginationBar(page); }, {.spacing = 12, .boxedEmpty = false});
}

QWidget *RestaurantDuePaymentsView::_card(const RestaurantDuePaymentRecord &record)
{
    const QColor urgency = QColor::fromRgba(_urgencyColor(record));
    auto *card = ui::borderedBox(14);
    card->setObjectName(QStringLiteral("dueCard"));
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(10);
    col->addLayout(_cardTop(record));

    col->addLayout(cardAmounts(record, urgency));
    col->addWidget(new ui::Divider);

    // Each card ends in one foot: the settled bar for a paid account, the button for an open one.
    if (record.isPaid) {
        col->addWidget(settledBar());
    } else {
        col->addWidget(_remindButton(record));
    }
    return card;
}

QWidget *RestaurantDuePaymentsView::_orderCell(const RestaurantDuePaymentRecord &record)
{
    auto *order = new QWidget;
    auto *oc = new QVBoxLayout(order);
    oc->setContentsMargins(0, 0, 0, 0);
    oc->setSpacing(2);
    // The link takes the left press itself, so a click on it is not passed on to the row around it
    // and the bill is opened once.
    auto *link = new PaymentsParts::OrderLink(record.orderNumber);
    connect(link, &PaymentsParts::OrderLink::clicked, this, [this, record] { _openOrderDetail(record); });
    oc->addWidget(link);
    oc->addWidget(sizedLabel(dateLabel(record.createdAt), ui::TextRole::caption,
                        Theme::kTextSecondary));
    return order;
}

// The last cell of a row: a plain pill for a settled account, otherwise a chat button that opens
// the same order bill as a click on the row.
QWidget *RestaurantDuePaymentsView::_rowAction(const RestaurantDuePaymentRecord &record)
{
    QWidget *action = nullptr;
    if (record.isPaid) {
        action = ui::tintedPill(QStringLiteral("Settled"), QColor::fromRgba(kSettledGreen), {.icon = ui::Glyph::check});
        action->setObjectName(QStringLiteral("settledPill"));
    } else {
        auto *chat = new PaintedButton(QString(), ui::boxLook(ui::BoxVariant::contactTool));
        chat->setObjectName(QStringLiteral("chatButton"));
        chat->setCursor(Qt::PointingHandCursor);
        chat->setFixedSize(40, 34);
        chat->setIcon(ui::icon(ui::Glyph::chat, QColor::fromRgba(kChatGreen), 18));
        chat->setIconSize(QSize(18, 18));
        connect(chat, &QPushButton::clicked, this, [this, record] { _openOrderDetail(record); });
        action = chat;
    }
    return action;
}

QHBoxLayout *RestaurantDuePaymentsView::_cardTop(const RestaurantDuePaymentRecord &record)
{
    auto *top = new QHBoxLayout;
    auto *who = new QVBoxLayout;
    who->setSpacing(2);
    who->addWidget(ui::elided(displayName(record), ui::TextRole::heading, Theme::kTextPrimary, QStringLiteral("customerName")));
    auto *phone = sizedLabel(displayPhone(record), ui::TextRole::caption, Theme::kTextSecondary);
    phone->setObjectName(QStringLiteral("customerPhone"));
    who->addWidget(phone);
    top->addLayout(who, 1);
    auto *orderChip = new PaintedButton(record.orderNumber, ui::tintLook(Theme::kPrimary));
    orderChip->setObjectName(QStringLiteral("orderChip"));
    orderChip->setCursor(Qt::PointingHandCursor);
    orderChip->setFont(ui::font(ui::TextRole::tag));
    connect(orderChip, &QPushButton::clicked, this, [this, record] { _openOrderDetail(record); });
    top->addWidget(orderChip, 0, Qt::AlignTop);
    return top;
}

QPushButton *RestaurantDuePaymentsView::_remindButton(const RestaurantDuePaymentRecord &record)
{
    auto *remind = new PaintedButton(QString(), ui::boxLook(ui::BoxVariant::contact));
    remind->setText(QStringLiteral("Remind"));
    setTextColor(remind, Theme::color(kChatGreen));
    remind->setObjectName(QStringLiteral("remindButton"));
    remind->setCursor(Qt::PointingHandCursor);
    remind->setMinimumHeight(38);
    remind->setFont(ui::font(ui::TextRole::strong));
    remind->setIcon(ui::icon(ui::Glyph::chat, QColor::fromRgba(kChatGreen), 16));
    connect(remind, &QPushButton::clicked, this, [this, record] { _openOrderDetail(record); });
    return remind;
}

// Used by both layouts when the page has no rows, which covers a search without matches as well as
// a store without any accounts. The second line of text follows the chosen filter.
QWidget *RestaurantDuePaymentsView::_emptyState()
{
    auto *w = ui::emptyState(new ui::IconLabel(ui::Glyph::checkCircle, Theme::color(kSettledGreen), 40),
                                    QStringLiteral("No records match your criteria"), Theme::kTextPrimary,
                                    _filterKey == QLatin1String("overdue")
                                        ? QStringLiteral("All overdue dues are cleared!")
                                        : QStringLiteral("Try adjusting your search query or filters."),
                                    {.spacing = 6});
    w->setObjectName(QStringLiteral("duesEmpty"));
    return w;
}

void RestaurantDuePaymentsView::_openOrderDetail(const RestaurantDuePaymentRecord &record)
{
    bool ok = false;
    // The record's id is text, while the bill takes a number: " 42 " becomes 42, whereas an empty
    // text or "A-7" fails to convert and is passed as no id. The customer and order number go
    // along as fallbacks.
    const qint64 id = record.orderId.trimmed().toLongLong(&ok);
    // The callback captures the store and not the view, so it does not depend on this screen still
    // being there when the bill reports a change. The store itself has to outlive the bill.
    OrderBillOpener::open(this, _billing, {.total = record.totalAmount,
                                 .onUpdate = [&money = _money] {
                                     money.fetchDuePaymentsApi();
                                 },
                                 .orderId = ok ? std::optional<qint64>(id) : std::nullopt,
                                 .fallbackCustomer = record.customerName,
                                 .fallbackOrderNumber = record.orderNumber});
}

} // namespace dinevo
