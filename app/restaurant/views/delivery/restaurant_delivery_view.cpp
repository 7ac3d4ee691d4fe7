/*
 * Shows the store's delivery executives as a table when wide and as cards when narrow, with
 * search, status chips, export, adding, editing and deleting. Store changes, typing, chip clicks
 * and width changes ask for a rebuild through _scheduleRebuild; _rebuild then reads the store
 * afresh and refills the header, the notices and the list. The grid reads riders by index from
 * _shown, so the two change together, and _buildList must have made a grid before records are set.
 * The first showing and each revisit load the riders. Deletes run as coroutines on copied values,
 * independent of the row that started them.
 */
#include "restaurant/views/delivery/restaurant_delivery_view.h"

#include "restaurant/controllers/stores/session_store.h"
#include "shell/permission_guard.h"

#include "widgets/kept_page.h"
#include "platform/csv.h"
#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "platform/notices.h"
#include "widgets/capped_dialog.h"
#include "widgets/dialog_request.h"
#include "widgets/elided_label.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/chip_strip.h"
#include "widgets/ui/delete_head.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/hover_row.h"
#include "widgets/ui/list_grid.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/tinted_badges.h"
#include "widgets/ui/title_row.h"
#include "widgets/ui/button.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace {

using ui::sizedLabel;

// Shared by the dots on the filter chips and the status pills, so a chip has the colour of the
// riders it selects.
constexpr QRgb kGreen = Theme::kSuccess;
constexpr QRgb kBlue = Theme::kBlue600;
constexpr QRgb kRed = Theme::kRed500;

// Expects the result of _normalizeStatus, since the comparison is exact: a raw "On Delivery" would
// fall through to the slate of unlisted words.
QRgb statusColor(const QString &normalized)
{
    if (normalized == QLatin1String("on_delivery"))
        return kBlue;
    if (normalized == QLatin1String("inactive"))
        return kRed;
    if (normalized == QLatin1String("available"))
        return kGreen;
    return Theme::kSlate500; // a status of the backend's own
}

// Turns a chip's title into the word _normalizeStatus gives. "All" yields an empty string, which
// the filter does not compare; a new chip needs its title here, or it would select nobody, as a
// normalized status is never empty.
QString statusWordOfChip(const QString &chip)
{
    if (chip == QLatin1String("Available"))
        return QStringLiteral("available");
    if (chip == QLatin1String("On Delivery"))
        return QStringLiteral("on_delivery");
    if (chip == QLatin1String("Inactive"))
        return QStringLiteral("inactive");
    return {};
}

QString statusText(const QString &normalized)
{
    if (normalized == QLatin1String("on_delivery"))
        return QStringLiteral("ON DELIVERY");
    if (normalized == QLatin1String("inactive"))
        return QStringLiteral("INACTIVE");
    if (normalized == QLatin1String("available"))
        return QStringLiteral("AVAILABLE");
    QString word = normalized; // "on_break" → "ON BREAK"
    return word.replace(u'_', u' ').replace(u'-', u' ').toUpper();
}

// A rider without a phone text shows "--" on screen, while the CSV, which goes through
// _formatPhone, gets an empty field.
QString phoneShown(const RestaurantDeliveryExecutive &e)
{
    const QString text = phoneLabel(e.phoneCode(), e.phone);
    return text.isEmpty() ? QStringLiteral("--") : text;
}

// What a rider's row and card show, filled again for each rider the pooled
// widget shows. The buttons act on the rider shown at that moment.
struct ExecutiveParts {
    // A copy rather than a reference into _shown, so the buttons still have a whole rider to act
    // on after the list behind the grid is replaced.
    RestaurantDeliveryExecutive executive;
    ui::PaintedAvatar *avatar = nullptr;
    ElidedLabel *name = nullptr;
    QLabel *phone = nullptr;
    PaintedLabel *orders = nullptr;
    ui::TintedPill *status = nullptr;
    ui::RowActions rowActions;

    virtual ~ExecutiveParts() = default;
    // Makes the parts that the row and the card have in common, without a parent; the layouts of
    // the derived constructor adopt them. It has to run before those layouts are filled and before
    // the first bind, which write through these pointers.
    void makeParts(int avatarSize, ui::TextRole nameRole)
    {
        avatar = new ui::PaintedAvatar(avatarSize);
        name = ui::elided(QString(), nameRole, QFont::Bold, Theme::kTextPrimary, QStringLiteral("executiveName"));
        phone = ui::plainLabel(ui::TextRole::label, QFont::Medium, Theme::kTextBody);
        phone->setObjectName(QStringLiteral("executivePhone"));
        // A plain count from the rider's record: the order records name no
        // rider, so there is no list of the rider's orders to open.
        orders = new PaintedLabel(QString(), ui::tintLook(Theme::kPrimary));
        orders->setObjectName(QStringLiteral("ordersChip"));
        orders->setTextFormat(Qt::PlainText);
        orders->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        orders->setFont(ui::font(ui::TextRole::tag));
        ui::setBoxMargins(orders, {11, 4, 11, 4}); // a 1 px border and 3 × 10 px padding
        status = new ui::TintedPill({.fillOpacity = 0.1, .border = true});
        status->setObjectName(QStringLiteral("statusBadge"));
        rowActions = ui::updateDeleteChips(4);
        rowActions.update->setObjectName(QStringLiteral("updateButton"));
        rowActions.remove->setObjectName(QStringLiteral("deleteButton"));
    }
    // Sets every part anew, because a pooled widget still carries the texts and colours of the
    // rider it showed before. A part added to makeParts that depends on the rider has to be set
    // here too.
    void bind(const RestaurantDeliveryExecutive &e)
    {
        executive = e;
        avatar->setTinted(ui::initialOf(e.name, QStringLiteral("D")), Theme::color(Theme::kPrimary));
        name->setText(e.name);
        phone->setText(phoneShown(e));
        orders->setTextIfChanged(countLabel(e.ordersCount, QStringLiteral("Order"), QStringLiteral("Orders")));
        // The text and the colour come from one normalized word, so they agree: " On Delivery "
        // and "on_delivery" both give a blue "ON DELIVERY", and an empty status a green
        // "AVAILABLE".
        const QString normalized = RestaurantDeliveryView::_normalizeStatus(e.status);
        status->set(statusText(normalized), QColor::fromRgba(statusColor(normalized)));
    }
};

// A row of the riders' table.
class ExecutiveRow : public ui::HoverRow, public ExecutiveParts {
public:
    ExecutiveRow()
    {
        setObjectName(QStringLiteral("executiveRow"));
        setCursor(Qt::ArrowCursor); // a tap on the row itself does nothing
        makeParts(34, ui::TextRole::body);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(16, 10, 16, 10);
        // No spacing between cells, so the column widths come from the stretches and the gaps from
        // margins inside the cells, such as the 8 px after the name.
        h->setSpacing(0);
        auto *who = new QWidget;
        auto *wr = new QHBoxLayout(who);
        wr->setContentsMargins(0, 0, 8, 0);
        wr->setSpacing(10);
        wr->addWidget(avatar);
        wr->addWidget(name, 1);
        // The cell's own width hint is ignored, so a long name is cut within its column instead of
        // pushing the other cells out of line with the header.
        who->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        h->addWidget(who, 3);
        auto *phoneCell = new QWidget;
        auto *pr = new QHBoxLayout(phoneCell);
        pr->setContentsMargins(0, 0, 0, 0);
        pr->setSpacing(6);
        pr->addWidget(new ui::IconLabel(ui::Glyph::phone, Theme::color(Theme::kTextSecondary), 14));
        pr->addWidget(phone);
        ui::addCell(h, phoneCell, 3);
        ui::addCell(h, orders, 2);
        ui::addCell(h, status, 2);
        ui::addCell(h, rowActions.widget, 2, Qt::AlignRight);
    }
};

// A card of the narrow riders' list.
class ExecutiveCard : public PaintedBox, public ExecutiveParts {
public:
    // Lays the same parts out in three lines: who and how many orders, the phone and the status,
    // then the buttons below a divider.
    ExecutiveCard()
        : PaintedBox(ui::boxLook(ui::BoxVariant::card))
    {
        setObjectName(QStringLiteral("executiveCard"));
        setContentsMargins(1, 1, 1, 1); // inside the border
        makeParts(36, ui::TextRole::heading);
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(14, 12, 14, 12);
        col->setSpacing(8);
        auto *first = new QHBoxLayout;
        first->setSpacing(10);
        first->addWidget(avatar);
        first->addWidget(name, 1);
        first->addWidget(orders);
        col->addLayout(first);
        auto *second = new QHBoxLayout;
        second->setSpacing(6);
        second->addWidget(new ui::IconLabel(ui::Glyph::phone, Theme::color(Theme::kTextSecondary), 14));
        second->addWidget(phone, 1);
        second->addWidget(status);
        col->addLayout(second);
        col->addWidget(new ui::Divider);
        auto *third = new QHBoxLayout;
        // The stretch takes the spare width, which moves the buttons to the far end of the card.
        third->addStretch(1);
        third->addWidget(rowActions.widget);
        col->addLayout(third);
    }
};

// The delete confirmation's request. Everything is held by value here: the
// dialog (and the connection that started this) may go while it waits.
QCoro::Task<void> runDelete(PeopleStore &people, QPointer<OverlayDialog> dialog, QPointer<QPushButton> button,
                            QString id, QString name, WriteIntent intent)
{
    // The id and name the lambda and the notice use are this coroutine's parameters, which stay in
    // its frame across the wait. The dialog and button are guarded pointers, which turn null if
    // the widgets are deleted meanwhile.
    if (co_await DialogRequest::run(dialog, button, intent, [&] { return toldFailure(people.deleteDeliveryExecutive(id, intent)); }))
        notice::success(QStringLiteral("%1 deleted successfully").arg(name));
}

// The header's counts: the backend's where it sent them, else counted from
// the list; dashes when a load failed with nothing shown.
struct FleetCounts {
    QString total;
    QString available;
    QString onDelivery;
};

// Prefers the backend's counts, since they may cover more riders than the list holds: with a
// total_count of 40 and 25 riders loaded, the badge reads 40.
FleetCounts fleetCounts(const PeopleStore &people, const QList<RestaurantDeliveryExecutive> &executives)
{
    const QVariantMap meta = people.deliveryMeta.value();
    // A key that is missing and one that is null both count as not sent, so the caller falls back
    // to its own count; a sent 0 is kept and shown as 0.
    auto metaText = [&](const char *key) -> std::optional<QString> {
        const auto it = meta.constFind(QString::fromLatin1(key));
        if (it == meta.constEnd() || !it->isValid() || it->isNull())
            return std::nullopt;
        return it->toString();
    };
    int available = 0;
    int onDelivery = 0;
    for (const auto &e : executives) {
        const QString n = RestaurantDeliveryView::_normalizeStatus(e.status);
        // The comparison adds 1 or 0. Riders that are inactive or have an unlisted status enter
        // neither count, though they do count in the total.
        available += n == QLatin1String("available");
        onDelivery += n == QLatin1String("on_delivery");
    }
    // Tries total_count first, then total, then the length of the list.
    QString total = metaText("total_count").value_or(metaText("total").value_or(QString::number(executives.size())));
    QString availableText = metaText("available_count").value_or(QString::number(available));
    QString onDeliveryText = metaText("on_delivery_count").value_or(QString::number(onDelivery));
    // Only an empty list gets the dashes; after a failed reload with riders still held, the counts
    // for them stay.
    if (executives.isEmpty() && !people.deliveryLoadFailure.value().isEmpty()) {
        // Counts a failed load does not have.
        total = availableText = onDeliveryText = QStringLiteral("—");
    }
    return {total, availableText, onDeliveryText};
}

// "Delivery Executive" with the total's badge, and the counts under it.
QVBoxLayout *headerTitles(const FleetCounts &fleet)
{
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto *badge = ui::countBadge(fleet.total + QStringLiteral(" Total"), Theme::kPrimary);
    badge->setObjectName(QStringLiteral("totalBadge"));
    titles->addLayout(ui::titleRow(QStringLiteral("Delivery Executive"), badge));
    // The two-argument arg fills both places in one pass, so nothing in the first text can be
    // taken for the second placeholder.
    auto *counts = sizedLabel(QStringLiteral("%1 available • %2 on road dispatch").arg(fleet.available, fleet.onDelivery), ui::TextRole::label,
                         QFont::Medium, Theme::kTextSecondary);
    counts->setObjectName(QStringLiteral("fleetCounts"));
    titles->addWidget(counts);
    return titles;
}

} // namespace

// The choices that are there even when the backend sends no codes. Their order is the order shown,
// after the selected code and the backend's.
const QStringList RestaurantDeliveryView::kBuiltInDialCodes = {
    QStringLiteral("+91"), QStringLiteral("+1"),  QStringLiteral("+44"), QStringLiteral("+61"), QStringLiteral("+971"),
    QStringLiteral("+65"), QStringLiteral("+49"), QStringLiteral("+33"), QStringLiteral("+81")};

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

QString RestaurantDeliveryView::_normalizeStatus(const QString &status)
{
    // The filter, the counts, the pill and the edit form all judge a status by this method, so a
    // change here moves all of them. A blank status counts as available. Listed words are matched
    // without regard to case, while an unlisted one keeps its case: "Busy " becomes "Busy".
    const QString s = status.trimmed().toLower();
    if (s.isEmpty() || s == QLatin1String("available"))
        return QStringLiteral("available");
    if (s == QLatin1String("on_delivery") || s == QLatin1String("on delivery"))
        return QStringLiteral("on_delivery");
    if (s == QLatin1String("inactive"))
        return QStringLiteral("inactive");
    // A status this terminal does not list ("busy", "on_break") stays itself:
    // it is neither free for dispatch nor rewritten by an edit.
    return status.trimmed();
}

// Joins code and number for the CSV. "+91" and "9876543210" give "+91 9876543210"; an empty number
// gives an empty text, without a lone code.
QString RestaurantDeliveryView::_formatPhone(const QString &code, const QString &phone)
{
    const QString p = phone.trimmed();
    if (p.isEmpty())
        return {};
    const QString c = code.trimmed();
    // A number that already starts with "+" carries its own code, so putting another before it
    // would double it.
    if (!c.isEmpty() && !p.startsWith(QLatin1Char('+')))
        return c + QLatin1Char(' ') + p;
    return p;
}

// Puts the selected code first, then the backend's, then the built-in ones, each once. With "+44"
// selected and "+91", "+44" from the backend, the list starts "+44", "+91", "+1", "+61". The form
// relies on this by always choosing index 0.
QStringList RestaurantDeliveryView::codeChoices(const QString &selected, const QStringList &backendCodes)
{
    QStringList out;
    for (const QString &code : QStringList{selected} + backendCodes + kBuiltInDialCodes)
        if (!code.isEmpty() && !out.contains(code))
            out << code;
    return out;
}

int RestaurantDeliveryView::_getExecutiveOrderCount(const RestaurantDeliveryExecutive &executive) const
{
    return int(executive.ordersCount);
}

// Keeps the riders that pass both the search and the chip, in the order of the given list, so
// clearing the filters brings back the store's own order.
QList<RestaurantDeliveryExecutive>
RestaurantDeliveryView::_getFilteredList(const QList<RestaurantDeliveryExecutive> &executives) const
{
    const QString wanted = statusWordOfChip(_statusFilter);
    QList<RestaurantDeliveryExecutive> out;
    for (const auto &e : executives) {
        // The query is already trimmed and in lower case from the search field's handler, so only
        // the rider's texts are lowered here. The phone is searched as stored, without the
        // separate dialling code.
        if (!_searchQuery.isEmpty() && !e.name.toLower().contains(_searchQuery)
            && !e.phone.toLower().contains(_searchQuery))
            continue;
        // Compares normalized words, so "on delivery" passes the "On Delivery" chip and a blank
        // status passes "Available". An unlisted one such as "busy" shows only under "All".
        if (_statusFilter != QLatin1String("All") && _normalizeStatus(e.status) != wanted)
            continue;
        out << e;
    }
    return out;
}

// Writes a heading line and one line for each rider given, unfiltered.
QString RestaurantDeliveryView::csvText(const QList<RestaurantDeliveryExecutive> &executives) const
{
    // The headings and the fields appended below have to keep the same order; a new column needs a
    // change in both.
    QString csv = QStringLiteral("Name,Phone,Total Orders,Status\n");
    for (const auto &e : executives) {
        // The status is quoted like every other text field, inner quotes doubled.
        csv += Csv::quote(e.name) + QLatin1Char(',') + Csv::quote(_formatPhone(e.phoneCode(), e.phone))
               + QLatin1Char(',') + QString::number(_getExecutiveOrderCount(e)) + QLatin1Char(',')
               + Csv::quote(e.status.toUpper()) + QLatin1Char('\n');
    }
    return csv;
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantDeliveryView::RestaurantDeliveryView(PeopleStore &people, const SessionStore &session, QWidget *parent)
    : QWidget(parent), _people(people), _session(session)
{
    setObjectName(QStringLiteral("RestaurantDeliveryView"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The width comes from the host; the header rearranges itself to fit it.
    col->setSizeConstraint(QLayout::SetNoConstraint);

    // The spinner and the content sit one below the other in the same column, and _rebuild shows
    // exactly one of them.
    _loading = new QWidget(this);
    _loading->setObjectName(QStringLiteral("deliveryLoading"));
    auto *lc = new QVBoxLayout(_loading);
    lc->setContentsMargins(0, 80, 0, 80);
    lc->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 34), 0, Qt::AlignCenter);
    col->addWidget(_loading);

    _content = new QWidget(this);
    auto *cc = new QVBoxLayout(_content);
    cc->setContentsMargins(0, 0, 0, 0);
    cc->setSpacing(Theme::kSpace16);
    // The header, notice and list hosts stay for the life of the view and only their contents are
    // replaced, which keeps each section in its place.
    _headerHost = new QVBoxLayout;
    cc->addLayout(_headerHost);
    // Built once and not in _rebuild, so the typed text, the focus and the cursor survive a
    // rebuild caused by the typing itself.
    _searchBar = _buildSearchBar();
    cc->addWidget(_searchBar);
    _noticeHost = new QVBoxLayout;
    _noticeHost->setContentsMargins(0, 0, 0, 0);
    cc->addLayout(_noticeHost);
    _listHost = new QVBoxLayout;
    _listHost->setSpacing(0);
    cc->addLayout(_listHost);
    col->addWidget(_content);
    col->addStretch(1);

    auto schedule = [this] { _scheduleRebuild(); };
    // The handles are kept because a property stops notifying once its handle is destroyed;
    // keeping them in the view also ends the notices along with it.
    _notifiers.push_back(_people.deliveryExecutives.addNotifier(schedule));
    _notifiers.push_back(_people.isDeliveryLoading.addNotifier(schedule));
    _notifiers.push_back(_people.deliveryMeta.addNotifier(schedule));
    _notifiers.push_back(_people.deliveryLoadFailure.addNotifier(schedule));
    // Run directly, so the view has its header and grid before it is first shown; the missing grid
    // makes this call build the list.
    _rebuild();
    // Shown again by the shell: every rider, no search, the riders and
    // dialling codes reloaded as on the first opening.
    setPageRevisit(this, [this] {
        if (_statusFilter != QLatin1String("All") || !_searchField->text().isEmpty()) {
            _statusFilter = QStringLiteral("All");
            // Clearing emits textChanged at once, which empties _searchQuery before the rebuild
            // below reads it. That handler also asks for a rebuild, which the cancel then drops
            // because it would repeat the one just done.
            _searchField->clear();
            _rebuild();
            _rebuildCall.cancel();
        }
        // Default options carry neither search nor status, so this load asks for the whole list,
        // matching the filters just reset.
        _people.fetchDeliveryExecutivesApi({});
        _people.fetchDeliveryPhoneCodesApi();
    });
}

RestaurantDeliveryView::~RestaurantDeliveryView() = default;

void RestaurantDeliveryView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag keeps a later show from loading again; coming back to the page is handled by the
    // revisit hook. The zero timer starts the load after the show event has been handled, and
    // having the view as its context drops the call if the view is deleted first.
    if (!_firstShown) {
        _firstShown = true;
        QTimer::singleShot(0, this, [this] {
            _people.fetchDeliveryExecutivesApi({});
            _people.fetchDeliveryPhoneCodesApi();
        });
    }
    // _tableLayout is the layout of the last rebuild, so a width now on the other side of
    // kTableMinWidth means the list has to be made in the other form.
    if ((width() >= kTableMinWidth) != _tableLayout)
        _scheduleRebuild();
}

void RestaurantDeliveryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if ((event->size().width() >= kTableMinWidth) != _tableLayout)
        _scheduleRebuild();
    else
        _scheduleRebuild(); // the header wraps its buttons by width
}

// Handlers come here instead of calling _rebuild, because a rebuild clears the header, and the
// button whose click changed the store may be in it.
void RestaurantDeliveryView::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

void RestaurantDeliveryView::_rebuild()
{
    // Reads the store once at the start, so the header, the list and the totals of one pass
    // describe the same riders.
    const auto executives = _people.deliveryExecutives.value();
    const bool loading = _people.isDeliveryLoading.value();
    // The spinner replaces the content only while there is nothing to show; a reload over riders
    // already held leaves them visible.
    _loading->setVisible(loading && executives.isEmpty());
    _content->setVisible(!(loading && executives.isEmpty()));

    ui::clearLayout(_headerHost);
    _headerHost->addWidget(_buildHeader(executives));
    // The marked chip follows _statusFilter and not the click, so a reset by the revisit hook also
    // moves the mark to "All".
    ui::selectChip(_chips, _statusFilter);
    // A width of 0 means the view has no size yet and is taken as wide.
    const bool table = width() >= kTableMinWidth || width() == 0;
    // The list is made anew only for the first pass or when the layout changes. It has to come
    // before the records are set, since it empties _shown and replaces the grid.
    if (!_grid || table != _tableLayout) {
        _tableLayout = table;
        _buildList();
    }
    // The same riders in the same order refill only the rows that changed.
    _grid->updateRecords(_shown, _getFilteredList(executives),
                         [](const RestaurantDeliveryExecutive &a, const RestaurantDeliveryExecutive &b) {
                             // Identity is the id alone, so a rider whose name or status changed
                             // is still the same record and not another one in its place.
                             return a.id == b.id;
                         });
    // The count is of the filtered riders just put in _shown, so a search that finds nobody counts
    // as empty even when the store holds riders.
    ui::showGridRows(_grid, _empty, int(_shown.size()));
    // A failed load never reads as "no riders": the failed state stands in
    // for an empty list, the stale banner over one still held.
    ui::clearLayout(_noticeHost);
    const QString failure = _people.deliveryLoadFailure.value();
    // Tests the store's list and not the filtered one: with 5 riders held and a search that finds
    // none, a failed reload still gets the banner, not the full failed state.
    const bool failedEmpty = !failure.isEmpty() && executives.isEmpty();
    if (!failure.isEmpty()) {
        const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load delivery executives"),
                                         .reason = failure,
                                         .retry = [this] { _people.fetchDeliveryExecutivesApi({}); }};
        _noticeHost->addWidget(failedEmpty ? ui::loadFailedState(failed) : ui::staleListBanner(failed));
    }
    // Hides the list under the failed state, as its own empty state would otherwise stand next to
    // it. Items that are layouts or spacers have no widget and are passed over.
    for (int i = 0; i < _listHost->count(); ++i)
        if (QWidget *list = _listHost->itemAt(i)->widget())
            list->setVisible(!failedEmpty);
    // The footer labels exist only in the table. With a search that leaves 3 of 12 riders they
    // read "Showing 3" and "Total: 12".
    if (_showing) {
        _showing->setText(QStringLiteral("Showing %1 delivery executives").arg(_shown.size()));
        _total->setText(QStringLiteral("Total: %1 Executives").arg(executives.size()));
    }
}

// The table or the card column for the layout: rows (or cards) are built
// only while in view and filled with the rider they show.
void RestaurantDeliveryView::_buildList()
{
    ui::clearLayout(_listHost);
    // Emptied with the old grid, so the next updateRecords starts from no records and fills the
    // new grid completely.
    _shown.clear();
    // The labels belonged to the list just cleared. The card layout makes none, so without this
    // reset _rebuild would write to labels that are gone.
    _showing = nullptr;
    _total = nullptr;
    const bool table = _tableLayout;
    auto create = [this, table](QWidget *) -> QWidget * {
        // The cast gives both branches the common type the conditional needs, as a row and a card
        // are unrelated apart from their bases.
        QWidget *widget = table ? static_cast<QWidget *>(new ExecutiveRow) : new ExecutiveCard;
        // ExecutiveParts is a second base beside the widget, so only a dynamic cast can reach it
        // from a QWidget pointer.
        auto *parts = dynamic_cast<ExecutiveParts *>(widget);
        // Connected once for each pooled widget. The handler reads the rider at the click, so it
        // follows every later bind without connecting again.
        connect(parts->rowActions.update, &QPushButton::clicked, this,
                [this, parts] { _showEditExecutiveModal(parts->executive); });
        connect(parts->rowActions.remove, &QPushButton::clicked, this,
                [this, parts] { _confirmDeleteExecutive(parts->executive); });
        return widget;
    };
    // Made anew with each layout, because it gets that layout's create and the height of a row
    // says nothing about that of a card.
    _heights = std::make_unique<CardHeights>(create);
    // These callbacks index _shown directly, so an index must lie within it. Changing _shown
    // without telling the grid could leave the grid asking for a rider that is no longer there.
    const VirtualCardGrid::Cards cards{
        .create = create,
        .bind = [this](QWidget *widget, int index) { dynamic_cast<ExecutiveParts *>(widget)->bind(_shown[index]); },
        .height = [this](int index, int width) {
            // Every row (every card) of a layout is as tall as the others.
            return _heights->height(QString(), width, [&](QWidget *widget) {
                dynamic_cast<ExecutiveParts *>(widget)->bind(_shown[index]);
            });
        }};
    if (table) {
        const ui::GridTable grid = ui::gridTable(cards, _buildEmptyState());
        auto _thCell = [&grid](const QString &text, int flex, Qt::Alignment align = Qt::AlignLeft) {
            ui::addCell(grid.head, ui::headerCell(text, align), flex, align);
        };
        // The order and the stretches 3, 3, 2, 2, 2 are those of the cells in ExecutiveRow. The
        // name takes 3 of 12 parts in both, so a change to one has to be made in the other to keep
        // headings over their columns.
        _thCell(QStringLiteral("NAME"), 3);
        _thCell(QStringLiteral("PHONE"), 3);
        _thCell(QStringLiteral("TOTAL ORDER"), 2);
        _thCell(QStringLiteral("STATUS"), 2);
        _thCell(QStringLiteral("ACTION"), 2, Qt::AlignRight);
        _grid = grid.rows;
        _empty = grid.empty;
        _showing = grid.showing;
        _total = grid.total;
        _listHost->addWidget(grid.frame);
    } else {
        // Cards have no heading line and no footer labels, so _showing and _total stay null here.
        const ui::GridCards grid = ui::gridCards(cards, _buildEmptyState());
        _grid = grid.cards;
        _empty = grid.empty;
        _listHost->addWidget(grid.host);
    }
}

// Makes a whole new header for each rebuild, with the counts and the arrangement for the present
// width; the caller has cleared the old one.
QWidget *RestaurantDeliveryView::_buildHeader(const QList<RestaurantDeliveryExecutive> &executives)
{
    const FleetCounts counts = fleetCounts(_people, executives);
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("deliveryHeader"));
    // Below 640 px the buttons go under the titles: 639 stacks them, 640 keeps one row. A width of
    // 0, before the first layout, is not taken as narrow. This limit is separate from the one that
    // switches the list.
    const bool wrap = width() > 0 && width() < 640;
    QBoxLayout *row = wrap ? static_cast<QBoxLayout *>(new QVBoxLayout(header))
                           : static_cast<QBoxLayout *>(new QHBoxLayout(header));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Theme::kSpace12);
    // In the row form the stretch gives the titles the spare width and so pushes the buttons to
    // the far side.
    row->addLayout(headerTitles(counts), 1);
    row->addLayout(_buildHeaderButtons(wrap));
    return header;
}

QHBoxLayout *RestaurantDeliveryView::_buildHeaderButtons(bool wrap)
{
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Theme::kSpace8);
    auto *refresh = ui::button(QString(), ui::ButtonVariant::outline, ui::Glyph::refresh);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setToolTip(QStringLiteral("Refresh"));
    refresh->setFixedWidth(44);
    auto *exportButton = ui::button(QStringLiteral("Export"), ui::ButtonVariant::outline, ui::Glyph::download);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    auto *add = ui::button(QStringLiteral("Add Executive"), ui::ButtonVariant::primary, ui::Glyph::plus);
    add->setObjectName(QStringLiteral("addExecutiveButton"));
    buttons->addWidget(refresh);
    buttons->addWidget(exportButton);
    buttons->addWidget(add);
    // Under the titles the buttons have the full width to themselves; the stretch takes what is
    // left over so they stay together at the start.
    if (wrap)
        buttons->addStretch(1);

    // Unlike the retry and the revisit, a refresh passes the current search and chip to the
    // backend. Options stay unset when a filter is off, and _getFilteredList still applies both
    // filters to whatever comes back.
    connect(refresh, &QPushButton::clicked, this, [this] {
        DeliveryExecutivesLoadOptions options;
        if (!_searchQuery.isEmpty())
            options.search = _searchQuery;
        if (_statusFilter != QLatin1String("All"))
            options.status = _statusFilter;
        _people.fetchDeliveryExecutivesApi(options);
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        // Exports every rider the store holds at the click, not the filtered _shown, so the search
        // and the chips do not narrow the CSV.
        _exportDeliveryExecutivesList(_people.deliveryExecutives.value());
    });
    connect(add, &QPushButton::clicked, this, [this] { _showAddExecutiveModal(); });
    return buttons;
}

QWidget *RestaurantDeliveryView::_buildSearchBar()
{
    auto *bar = new QWidget;
    auto *col = new QVBoxLayout(bar);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Theme::kSpace10);
    _searchField = new ui::ListSearchField(QStringLiteral("Search by executive name or phone number..."), bar);
    _searchField->setObjectName(QStringLiteral("deliverySearch"));
    col->addWidget(_searchField);
    connect(_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Lowered and trimmed once here, as _getFilteredList expects. Typing a space after "asha"
        // or changing it to "Asha" gives the same query, and the check below then spares a
        // rebuild.
        const QString query = text.trimmed().toLower();
        if (query == _searchQuery)
            return;
        _searchQuery = query;
        _scheduleRebuild();
    });

    // chipStrip sets this pointer to the layout inside the strip, so the chips can be added only
    // after that call.
    QHBoxLayout *chips = nullptr;
    col->addWidget(ui::chipStrip(40, &chips));
    // The titles double as the filter's values: "All" is compared as written, and the others must
    // be known to statusWordOfChip.
    chips->addWidget(_buildStatusFilterChip(QStringLiteral("All")));
    chips->addWidget(_buildStatusFilterChip(QStringLiteral("Available"), kGreen));
    chips->addWidget(_buildStatusFilterChip(QStringLiteral("On Delivery"), kBlue));
    chips->addWidget(_buildStatusFilterChip(QStringLiteral("Inactive"), kRed));
    chips->addStretch(1);
    return bar;
}

QPushButton *RestaurantDeliveryView::_buildStatusFilterChip(const QString &title, std::optional<QRgb> dotColor)
{
    auto *chip = ui::filterChip(title);
    chip->setObjectName(QStringLiteral("statusChip"));
    // "All" passes no colour and stays without a dot.
    if (dotColor) {
        QPixmap dot(10, 10);
        dot.fill(Qt::transparent);
        QPainter p(&dot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor::fromRgba(*dotColor));
        p.setPen(Qt::NoPen);
        // A circle of 8 px set in by 1 px on each side, so its smoothed edge is not cut off by the
        // 10 px pixmap.
        p.drawEllipse(QRectF(1, 1, 8, 8));
        // Painting is ended before the icon takes the pixmap, which must not be copied while a
        // painter is still active on it.
        p.end();
        chip->setIcon(QIcon(dot));
        chip->setIconSize(QSize(10, 10));
    }
    connect(chip, &QPushButton::clicked, this, [this, title] {
        _statusFilter = title;
        _scheduleRebuild();
    });
    // Remembered so that _rebuild can mark the chosen one; the chips are built once with the
    // search bar, so the list does not grow afterwards.
    _chips << chip;
    return chip;
}

// Called for each new list, since the previous empty state goes away with the list it was placed
// in.
QWidget *RestaurantDeliveryView::_buildEmptyState()
{
    auto *w = ui::emptyState(new ui::IconLabel(ui::Glyph::bike, Theme::color(Theme::kTextMuted), 40),
                                    QStringLiteral("No delivery executives found"), Theme::kTextSecondary);
    w->setObjectName(QStringLiteral("deliveryEmpty"));
    return w;
}

// ---------------------------------------------------------------------------
// Export and delete
// ---------------------------------------------------------------------------

void RestaurantDeliveryView::_exportDeliveryExecutivesList(const QList<RestaurantDeliveryExecutive> &executives)
{
    // The permission is checked before anything else, so a session without the export right gets
    // no further, whether or not there are riders.
    if (!enforcePermission(_session, this, AccessAction::exportReports))
        return;
    // Stops before an export that would hold nothing but the heading line.
    if (executives.isEmpty()) {
        notice::info(QStringLiteral("No delivery executives to export"));
        return;
    }
    RestaurantCsvExporter::exportCsv(csvText(executives), QStringLiteral("restaurant_delivery_executives"));
}

void RestaurantDeliveryView::_confirmDeleteExecutive(const RestaurantDeliveryExecutive &executive)
{
    auto *dialog = new OverlayDialog(this, {.minCardWidth = 300, .maxCardWidth = 400, .widthFactor = 0.92});
    dialog->setObjectName(QStringLiteral("deleteExecutiveDialog"));
    auto *col = dialog->cardLayout();
    ui::addDeleteHead(col, QStringLiteral("Delete Executive?"),
                             QStringLiteral("Are you sure you want to delete %1? This executive will no longer be "
                                            "available for dispatch.")
                                 .arg(executive.name),
                             {.plainText = false});
    auto *remove = ui::button(QStringLiteral("Delete"), ui::ButtonVariant::danger);
    remove->setObjectName(QStringLiteral("deleteButton"));
    col->addLayout(ui::cancelAndConfirm(dialog, remove));
    // Turns null when the dialog is deleted, so the running request can tell that it has gone.
    QPointer<OverlayDialog> guard(dialog);
    // Copied because the reference leads to the rider kept in a pooled row. A reload can bind that
    // row to another rider while the question is open, and the delete must still go to the one
    // named in it.
    const QString id = executive.id;
    const QString name = executive.name;
    // Captures the store rather than the view, and one write intent for the life of the dialog, so
    // a repeated click after a failure passes on the same intent.
    connect(remove, &QPushButton::clicked, dialog, [&people = _people, guard, remove, id, name,
                                                    intent = WriteIntent()] {
        runDelete(people, guard, remove, id, name, intent);
    });
    dialog->openAndWait();
}

// ---------------------------------------------------------------------------
// Add and edit
// ---------------------------------------------------------------------------

void RestaurantDeliveryView::_showAddExecutiveModal()
{
    // No rider means an add: empty fields, "+91" and "Available" as the start.
    _showExecutiveForm(std::nullopt);
}

void RestaurantDeliveryView::_showEditExecutiveModal(const RestaurantDeliveryExecutive &executive)
{
    // Passing the rider on copies it into the form's optional, so the row may be bound to someone
    // else while the dialog is open.
    _showExecutiveForm(executive);
}

} // namespace dinevo
