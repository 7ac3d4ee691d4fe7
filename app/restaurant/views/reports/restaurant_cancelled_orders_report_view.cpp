/*
 * Turns the store's cancelled-order rows into records, narrows them by period, reason, staff and
 * search text, and lays them out as summary cards, a ranking strip and a paged table or card list.
 * A load requests the chosen period from the store; later _getCancelledOrders reads what the store
 * holds and filteredRows narrows it. The screen body and the CSV export both start from that
 * filtered list, so they agree on which rows count. The cards prefer the backend's own summary
 * figures, while the footer amount is summed from the filtered rows. Records are not kept here
 * between builds; they are parsed again when asked for.
 */
#include "platform/theme_palette.h"
#include "restaurant/views/reports/restaurant_cancelled_orders_report_view.h"
#include "widgets/ui/painted_parts.h"

#include "platform/formatting.h"
#include "platform/money.h"

#include "platform/clock.h"
#include "platform/csv.h"
#include "platform/report_period.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/views/reports/report_csv.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/screen_load.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/text.h"
#include "widgets/ui/tinted_badges.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dinevo {

namespace {

using namespace AuditReport;

// Kept as a raw QRgb because the sized labels, the reason box and the footer take it in that form.
// Where a QColor is needed it goes through QColor::fromRgba, which keeps the alpha byte that the
// plain QColor(QRgb) constructor would ignore.
constexpr QRgb kRose = Theme::kRose600;
const QString kKitchen = QStringLiteral("Cancelled from Kitchen");

} // namespace

// Maps one backend row to a record by trying alternative keys in a fixed order, so the order of
// the tests below decides which value wins. The current time comes in as an argument instead of
// being read here, which lets a caller give a whole list the same fallback time and makes the
// result depend on the arguments alone.
RestaurantCancelledOrderRecord RestaurantCancelledOrdersReportView::readRow(const QVariantMap &row, const QDateTime &now)
{
    RestaurantCancelledOrderRecord r;
    // A key missing from the map yields an invalid QVariant from val, not an error, so has is
    // asked first wherever the choice between two keys matters.
    const auto has = [&](const char *key) { return present(row, QString::fromLatin1(key)); };
    const auto val = [&](const char *key) { return row.value(QString::fromLatin1(key)); };

    // The most finished form of the number wins and is shown as it stands; the plainer ones get a
    // prefix. A row with order_number 57 and id 9 reads "Order #57", one with just id 9 reads
    // "#9", and one with none of the keys reads "N/A".
    if (has("show_formatted_order_number"))
        r.orderNumber = text(val("show_formatted_order_number"));
    else if (has("formatted_order_number"))
        r.orderNumber = text(val("formatted_order_number"));
    else if (has("order_number"))
        r.orderNumber = QStringLiteral("Order #") + text(val("order_number"));
    else if (has("id"))
        r.orderNumber = QStringLiteral("#") + text(val("id"));
    else
        r.orderNumber = QStringLiteral("N/A");

    // The source falls from table code to table number to order type. A table number that already
    // contains "table" in any letter case is kept, so "Table 4" stays as it is while "4" becomes
    // "Table 4"; without that test the first would read "Table Table 4".
    const QVariantMap table = mapOf(val("table"));
    const QString tableNumber = text(val("table_number"));
    const QString typeName = has("custom_order_type_name") ? text(val("custom_order_type_name")) : text(val("order_type"));
    if (present(table, QStringLiteral("table_code")))
        r.sourceLabel = QStringLiteral("Table ") + text(table.value(QStringLiteral("table_code")));
    else if (!tableNumber.isEmpty())
        r.sourceLabel = tableNumber.toLower().contains(QLatin1String("table")) ? tableNumber
                                                                              : QStringLiteral("Table ") + tableNumber;
    else if (!typeName.isEmpty())
        r.sourceLabel = typeName;
    else
        r.sourceLabel = QStringLiteral("Direct / POS");

    // A nested waiter object decides the name alone: waiter_name is consulted just when waiter is
    // not a map, even if the map's own name is empty. An empty result is kept, and the table and
    // the cards then leave the waiter out.
    const bool waiterIsMap = isMap(val("waiter"));
    const QVariantMap waiter = mapOf(val("waiter"));
    r.waiterName = waiterIsMap ? text(waiter.value(QStringLiteral("name"))) : text(val("waiter_name"));
    r.waiterPhotoUrl = text(waiter.value(QStringLiteral("profile_photo_url")));

    // Name and phone are taken from the same source as a pair. If the nested customer has a phone
    // but no name, that phone is dropped and customer_name goes with customer_phone, so one
    // guest's name is not shown with a number from elsewhere in the row.
    const QVariantMap customer = mapOf(val("customer"));
    const QString customerName = text(customer.value(QStringLiteral("name")));
    if (!customerName.isEmpty()) {
        r.customerName = customerName;
        r.customerPhone = text(customer.value(QStringLiteral("phone")));
    } else if (!text(val("customer_name")).isEmpty()) {
        r.customerName = text(val("customer_name"));
        r.customerPhone = text(val("customer_phone"));
    } else {
        r.customerName = QStringLiteral("Walk-in Guest");
        r.customerPhone.clear();
    }

    // This string is more than display text: the reason choices, the filter and the ranking all
    // compare it. Changing the wording of kKitchen therefore also changes the entry that such rows
    // are grouped and filtered under.
    r.cancelReason = reasonOf(row, {"cancel_reason_text", "cancel_reason", "cancelReason"}, kKitchen);

    // Name, photo and role come from one Actor, so the three describe the same person.
    const Actor by = actorOf(firstPresent(row, {"cancelled_by_user", "cancelledBy", "cancelled_by"}), QStringLiteral("Staff"));
    r.cancelledBy = by.name;
    r.cancelledByPhotoUrl = by.photoUrl;
    r.cancelledByRole = by.role;

    // An unreadable or missing total becomes 0: the order still counts as cancelled but adds
    // nothing to the lost amount.
    r.total = decimalNumber(firstPresent(row, {"total", "amount"})).value_or(0);
    r.orderedAt = isoDateTime(firstPresent(row, {"date_time", "created_at"}));
    // A row with no readable time is treated as cancelled now. It then passes the period test for
    // a range that includes the present and drops out of one that ended earlier.
    r.cancelledAt = isoDateTime(firstPresent(row, {"updated_at", "date"})).value_or(now);
    return r;
}

// Called with the unfiltered rows, so picking one reason does not remove the others from the list
// of choices.
QStringList RestaurantCancelledOrdersReportView::_getReasonOptions(const QList<RestaurantCancelledOrderRecord> &rows)
{
    return choiceOptions(kAllReasons, rows, &RestaurantCancelledOrderRecord::cancelReason);
}

// Staff are told apart by display name alone, here and in the filter, so two people with the same
// name share their rows under one choice.
QStringList RestaurantCancelledOrdersReportView::_getStaffOptions(const QList<RestaurantCancelledOrderRecord> &rows)
{
    return choiceOptions(kAllStaff, rows, &RestaurantCancelledOrderRecord::cancelledBy);
}

// Each row weighs 1, which makes the ranked total a plain count: reasons A, B, B give B with 2,
// then A with 1.
QList<std::pair<QString, int>> RestaurantCancelledOrdersReportView::reasonCounts(
    const QList<RestaurantCancelledOrderRecord> &rows)
{
    return rankedTotals<int>(rows, &RestaurantCancelledOrderRecord::cancelReason, [](const auto &) { return 1; });
}

// The header's nine columns and the fields appended per row must stay in step: a running number,
// seven quoted texts, then the amount. The "Date & Time" column holds the cancellation time, not
// the order time. An empty list yields just the header line.
QString RestaurantCancelledOrdersReportView::csvText(const QList<RestaurantCancelledOrderRecord> &rows)
{
    QString csv = QStringLiteral("S.No,Order Number,Date & Time,Table / Area,Customer,Reason,Cancelled By,Role,Lost Amount\n");
    int n = 0;
    for (const auto &r : rows) {
        // Numbering starts at 1 and runs through the whole list passed in, so it does not restart
        // at page borders.
        QStringList fields{QString::number(++n)};
        for (const QString &f : {r.orderNumber, r.cancelledAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")), r.sourceLabel,
                                 r.customerName, r.cancelReason, r.cancelledBy, r.cancelledByRole})
            fields << Csv::quote(f);
        fields << Csv::fixed2(r.total);
        csv += ReportCsv::line(fields);
    }
    return csv;
}

QString RestaurantCancelledOrdersReportView::sourceChipText(const QString &label)
{
    // as read: a table's label already names it ("Table T3"), and an order
    // type ("takeaway", "Direct / POS") is no table
    return label;
}

// The frame receives its wording, presets and switches as one options object. The two "all" labels
// are the same constants that head the option builders above, so the frame and the choice lists
// agree on which entry means no restriction.
RestaurantCancelledOrdersReportView::RestaurantCancelledOrdersReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent)
    : ReasonStaffAuditFrame(reports, session, {.title = QStringLiteral("Cancelled Order Report"),
                             .periodPrefix = QStringLiteral("Cancelled orders audit"),
                             .searchHint = QStringLiteral("Search order / reason..."),
                             .presets = ReportPeriod::presets(false),
                             .openingPreset = ReportPeriod::kCurrentWeek,
                             .allTimeWord = QString(),
                             .snakeCaseWords = true,
                             .resetPageOnFilters = true},
                            kAllReasons, kAllStaff, parent)
{
    setObjectName(QStringLiteral("RestaurantCancelledOrdersReportView"));
    // These are the four store values that _getCancelledOrders and _buildRegions read. A further
    // value used by the build needs to be observed here too, or its arrival alone would not be
    // noticed.
    if (_reports) {
        _observe(&_reports->cancelledOrdersReportItems);
        _observe(&_reports->cancelledOrdersTopReasons);
        _observe(&_reports->cancelledOrdersReportSummary);
        _observe(&_reports->cancelledOrderRecords);
    }
    // Comes last, after the object name and the observers are in place. Called from this
    // constructor's body, virtual calls made by the frame reach the overrides of this class; from
    // the base constructor they would not.
    _startFrame();
}

// The dates and the range word are read into the request before the wait, so changing the period
// while a request is under way does not alter that request.
QCoro::Task<ReportLoadEnd> RestaurantCancelledOrdersReportView::_startLoad()
{
    ReportsStore *reports = _reports; // the store lives for the run
    co_return reportLoadEnd(co_await reports->fetchCancelledOrdersReportApi({.startDate = ReportPeriod::queryDate(_startDate),
                                                                .endDate = ReportPeriod::queryDate(_endDate),
                                                                .dateRangeType = periodWord(_dateRangeType)}));
}

// Prefers the raw report rows and falls back to the store's ready-made records when there are
// none. The two are not merged: a single raw row is enough to leave the fallback list unused. The
// result is empty if the store is gone or both lists are empty.
QList<RestaurantCancelledOrderRecord> RestaurantCancelledOrdersReportView::_getCancelledOrders() const
{
    if (!_reports)
        return {};
    const auto items = _reports->cancelledOrdersReportItems.value();
    if (items.isEmpty())
        return _reports->cancelledOrderRecords.value();
    // Read once before the loop, so rows without a time of their own share the same fallback
    // instead of drifting apart by the parsing time.
    const QDateTime now = Clock::now();
    QList<RestaurantCancelledOrderRecord> rows;
    rows.reserve(items.size());
    for (const auto &item : items)
        rows << readRow(item, now);
    return rows;
}

// Keeps a row when it passes the period, the two choices and the search, and leaves the order as
// it came. The query is lowered once, outside the loop. The search covers order number, customer,
// phone, reason, staff and source, but not amount, role or waiter.
QList<RestaurantCancelledOrderRecord> RestaurantCancelledOrdersReportView::filteredRows() const
{
    const QString q = _searchQuery.toLower();
    QList<RestaurantCancelledOrderRecord> out;
    for (const auto &r : _getCancelledOrders()) {
        // The cancellation time decides the period, not the order time: an order placed on Monday
        // and cancelled on Tuesday belongs to Tuesday.
        if (!_inPeriod(r.cancelledAt))
            continue;
        if (!_passesChoices(r.cancelReason, r.cancelledBy))
            continue;
        if (!matchesQuery(q, {r.orderNumber, r.customerName, r.customerPhone, r.cancelReason, r.cancelledBy, r.sourceLabel}))
            continue;
        out << r;
    }
    return out;
}

// The CSV text is built before the emptiness flag is acted on, so csvText has to cope with an
// empty list, which it does by returning the header alone.
void RestaurantCancelledOrdersReportView::_exportCsvReport()
{
    const auto rows = filteredRows();
    ReportCsv::exportOrTell(rows.isEmpty(), QStringLiteral("No cancelled orders to export"), csvText(rows),
                            QStringLiteral("restaurant_cancelled_orders_report"));
}

// Adds to the cards, strip and body hosts without emptying them, so it relies on finding them
// empty. The width is passed on to arrange the stat cards; the choice between table and cards
// comes from _tableLayout.
void RestaurantCancelledOrdersReportView::_buildRegions(int width)
{
    const auto all = _getCancelledOrders();
    // The choices are synced before filteredRows runs, so the filter works with selections that
    // match the options offered by the current rows.
    _syncChoices(_getReasonOptions(all), _getStaffOptions(all));
    const auto filtered = filteredRows();
    const QVariantMap summary = _reports ? _reports->cancelledOrdersReportSummary.value() : QVariantMap{};

    // The backend's total wins over the local count, and it does not follow the search or the
    // choices. With a summary of 12 and a search that leaves 3 rows, the card says 12 while the
    // footer counts 3.
    const qint64 orders = wholeNumber(summary.value(QStringLiteral("total_cancelled_orders"))).value_or(filtered.size());
    // Summed over all filtered rows, not just the visible page. It serves twice: as the fallback
    // for the revenue card and as the table footer's amount.
    double sum = 0;
    for (const auto &r : filtered)
        sum += r.total;
    const double amount = decimalNumber(summary.value(QStringLiteral("total_cancelled_amount"))).value_or(sum);
    const auto counts = reasonCounts(filtered);
    QString primary = QStringLiteral("None");
    qint64 primaryCount = 0;
    // The card and the strip beside it read one ranking: the backend's top
    // reasons when it sent them, else the rows' own count.
    const auto top = _reports ? _reports->cancelledOrdersTopReasons.value() : QList<QVariantMap>{};
    // The backend's list is taken in the order it arrives and is not sorted here, so its first
    // entry is the one shown as the primary reason. An entry without a name keeps an empty text,
    // and one without a readable count gets 0.
    QList<std::pair<QString, int>> ranking = counts;
    if (!top.isEmpty()) {
        ranking.clear();
        for (const QVariantMap &reason : top)
            ranking.append({present(reason, QStringLiteral("name")) ? text(reason.value(QStringLiteral("name"))) : QString(),
                            int(wholeNumber(reason.value(QStringLiteral("count"))).value_or(0))});
    }
    // An unnamed first entry leaves the word "None" in place but still supplies its count, so an
    // empty name with 4 is captioned as four orders with "None" in the brackets.
    if (!ranking.isEmpty()) {
        primary = ranking.first().first.isEmpty() ? primary : ranking.first().first;
        primaryCount = ranking.first().second;
    }

    cardsHost()->addWidget(statCardRows(
        {_buildStatCard(ui::Glyph::receipt, true, QStringLiteral("Voided order bills"), QStringLiteral("TOTAL VOIDED"),
                        countLabel(orders, QStringLiteral("Order"), QStringLiteral("Orders")), QStringLiteral("totalVoided")),
         _buildStatCard(ui::Glyph::rupee, true, QStringLiteral("Uncollected sales value"),
                        QStringLiteral("LOST REVENUE"), Money::amount(amount), QStringLiteral("lostRevenue")),
         _buildStatCard(ui::Glyph::info, false, QStringLiteral("%1 (%2)").arg(countLabel(primaryCount, QStringLiteral("order"), QStringLiteral("orders")), primary),
                        QStringLiteral("PRIMARY REASON"), primary, QStringLiteral("primaryReason"))},
        width));
    if (!ranking.isEmpty())
        stripHost()->addWidget(_buildTopReasonsRankingStrip(ranking));

    // The page is a half-open range: start 10 and end 14 take the four rows 10 to 13. The filtered
    // size is what gets paged, so narrowing the filter also shortens the pager.
    const ListPage page = ListPage::of(int(filtered.size()), _currentPage);
    const auto rows = filtered.mid(page.start, page.end - page.start);
    // The empty state replaces the list and its pager, but the cards are already added. The strip
    // can be there as well, since backend reasons do not depend on the local filters.
    if (rows.isEmpty()) {
        bodyHost()->addWidget(emptyState(ui::Glyph::checkCircle, Theme::color(Theme::kSuccess),
                                         QStringLiteral("No Cancelled Orders Recorded"),
                                         QStringLiteral("No voided transactions found for the selected filter criteria.")));
        return;
    }
    // the footer counts the rows the filters leave, so its amount is theirs
    bodyHost()->addWidget(_tableLayout ? _buildFullWidthDesktopTable(page, rows, sum) : _buildMobileCards(page, rows));
}

// The alert flag drives the colour of both icon and value, and is also stored as a dynamic
// property, so it can be read back from the finished card without comparing colours.
QWidget *RestaurantCancelledOrdersReportView::_buildStatCard(ui::Glyph icon, bool alert, const QString &caption,
                                                             const QString &labelText, const QString &value,
                                                             const QString &name)
{
    auto *card = ui::borderedBox(16);
    card->setObjectName(name);
    card->setProperty("alert", alert);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    // The tile behind the icon reuses the tone at alpha 30 of 255, about 12 percent, so it follows
    // the tone without a second colour constant.
    const QColor tone = alert ? QColor::fromRgba(kRose) : Theme::color(Theme::kTextPrimary);
    row->addWidget(iconTile(icon, tone, 44, 22, QColor(tone.red(), tone.green(), tone.blue(), 30)), 0, Qt::AlignTop);
    auto *col = new QVBoxLayout;
    col->setSpacing(3);
    auto *l = ui::label(labelText, ui::TextRole::overline);
    col->addWidget(l);
    statLines(col, value, tone, caption);
    row->addLayout(col, 1);
    return card;
}

// Shows at most the first three entries, so a ranking of five drops the last two. Needs at least
// one entry: the caption enters the layout together with the first chip, and _buildRegions checks
// for an empty ranking before calling.
QWidget *RestaurantCancelledOrdersReportView::_buildTopReasonsRankingStrip(const QList<std::pair<QString, int>> &counts)
{
    auto *strip = ui::borderedBox(14);
    strip->setObjectName(QStringLiteral("topReasonsStrip"));
    auto *flow = new ui::FlowLayout(strip, 10, 8);
    flow->setContentsMargins(14, 10, 14, 10);
    auto *caption = ui::sizedLabel(QStringLiteral("Top Void Reasons:"), ui::TextRole::strong, kRose);
    for (int i = 0; i < counts.size() && i < 3; ++i) {
        auto *chipHost = new PaintedBox(
            PaintedLook{.fill = Theme::color(Theme::kFieldFill), .border = Theme::color(Theme::kBorder), .radius = Theme::kRadiusRound});
        chipHost->setObjectName(QStringLiteral("reasonRankChip"));
        auto *h = new QHBoxLayout(chipHost);
        h->setContentsMargins(6, 4, 8, 4);
        h->setSpacing(6);
        auto *rank = ui::avatar(QString::number(i + 1), 20, Theme::color(Theme::kPrimary));
        h->addWidget(rank);
        h->addWidget(named(ui::sizedLabel(counts[i].first, ui::TextRole::caption, QFont::DemiBold, Theme::kTextBody), "reasonText"));
        h->addWidget(chip(QString::number(counts[i].second), QColor::fromRgba(kRose), ui::TextRole::badge));
        // Caption and first chip go in as one item, so the flow layout cannot wrap between them
        // and strand the caption on a line of its own.
        flow->addWidget(i == 0 ? leadingPair(caption, chipHost) : chipHost);
    }
    return strip;
}

// The amount belongs to the whole filtered list, while the rows are those of the current page; the
// footer needs the former. The column layout starts as null and is set by tableFrame, so nothing
// can be added to it before that call.
QWidget *RestaurantCancelledOrdersReportView::_buildFullWidthDesktopTable(
    const ListPage &page, const QList<RestaurantCancelledOrderRecord> &rows, double amount)
{
    QVBoxLayout *col = nullptr;
    auto *frame = tableFrame(QStringLiteral("cancelledTable"),
                             {{"ORDER NO.", 2},    {"ORDER DATE", 2},   {"CANCELLED TIME", 2},
                              {"CUSTOMER", 3},     {"TABLE / TYPE", 2}, {"CANCELLATION REASON", 3},
                              {"CANCELLED BY", 3}, {"ORDER TOTAL", 2, Qt::AlignRight}},
                             col);
    // The stretch given to each addCell must repeat the header's numbers in the same order (2, 2,
    // 2, 3, 2, 3, 3, 2), or the cells no longer line up under their titles.
    for (int i = 0; i < rows.size(); ++i) {
        const auto &r = rows[i];
        auto *rl = tableRow(col, i, "cancelledRow");
        addCell(rl, receiptCell(Theme::color(Theme::kTextSecondary), r.orderNumber, Theme::color(Theme::kTextPrimary), "orderNumber"),
                2);
        addCell(rl, named(ui::sizedLabel(dayTimeLabel(asWritten(r.orderDate())), ui::TextRole::caption, Theme::kTextBody), "orderDate"), 2);
        auto *cancelled = new QWidget;
        auto *cl = new QHBoxLayout(cancelled);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(5);
        cl->addWidget(new ui::IconLabel(ui::Glyph::clock, QColor::fromRgba(kRose), 13));
        cl->addWidget(named(ui::sizedLabel(dayTimeLabel(asWritten(r.cancelledAt)), ui::TextRole::caption, Theme::kTextBody), "cancelledAt"));
        addCell(rl, cancelled, 2);
        auto *cust = new QWidget;
        auto *cul = new QVBoxLayout(cust);
        cul->setContentsMargins(0, 0, 0, 0);
        cul->setSpacing(2);
        cul->addWidget(named(ui::sizedLabel(r.customerName, ui::TextRole::strong, Theme::kTextPrimary), "customerName"));
        // The phone label is left out when empty, so walk-in guests do not get a blank second
        // line.
        if (!r.customerPhone.isEmpty())
            cul->addWidget(ui::sizedLabel(r.customerPhone, ui::TextRole::badge, QFont::Medium, Theme::kTextSecondary));
        addCell(rl, cust, 3);
        auto *src = new QWidget;
        auto *sl = new QVBoxLayout(src);
        sl->setContentsMargins(0, 0, 0, 0);
        sl->setSpacing(3);
        sl->addWidget(named(chip(sourceChipText(r.sourceLabel), Theme::color(Theme::kPrimary)), "sourceChip"), 0, Qt::AlignLeft);
        // The name decides whether the waiter line exists, so a photo without a name is not shown.
        // The avatar is added just for a real photo, unlike the one for the canceller further on,
        // which is made in either case.
        if (!r.waiterName.isEmpty()) {
            auto *w = new QHBoxLayout;
            w->setSpacing(4);
            if (!r.waiterPhotoUrl.isEmpty())
                w->addWidget(avatar(r.waiterPhotoUrl, r.waiterName, 16, 0.42, QFont::Bold));
            w->addWidget(ui::sizedLabel(QStringLiteral("Waiter: ") + r.waiterName, ui::TextRole::badge, QFont::Medium, Theme::kTextSecondary));
            w->addStretch(1);
            sl->addLayout(w);
        }
        addCell(rl, src, 2);
        addCell(rl, named(chip(r.cancelReason, QColor::fromRgba(kRose), ui::TextRole::badge, true), "reasonChip"), 3);
        addCell(rl,
                personCell(avatar(r.cancelledByPhotoUrl, r.cancelledBy, 28, 0.42, QFont::Bold),
                           named(ui::sizedLabel(r.cancelledBy, ui::TextRole::strong, Theme::kTextPrimary), "cancelledBy"), r.cancelledByRole),
                3);
        auto *total = ui::sizedLabel(Money::amount(r.total), ui::TextRole::strong, kRose);
        total->setObjectName(QStringLiteral("rowTotal"));
        addCell(rl, total, 2, Qt::AlignRight);
    }
    // Uses the page's total rather than rows.size(), so the count and the amount beside it both
    // span all pages.
    tableFooter(col, ui::Glyph::receipt, QStringLiteral("TOTAL CANCELLED ORDERS (%1)").arg(countLabel(page.total, QStringLiteral("Record"), QStringLiteral("Records"))),
                Money::amount(amount), kRose);
    col->addWidget(new ui::Divider);
    col->addWidget(_tablePager(page));
    return frame;
}

// The narrow form of the same page. It leaves out the order date, the phone and the footer total,
// but reuses object names such as "orderNumber", "sourceChip" and "rowTotal", so a lookup by name
// works in either layout.
QWidget *RestaurantCancelledOrdersReportView::_buildMobileCards(const ListPage &page,
                                                               const QList<RestaurantCancelledOrderRecord> &rows)
{
    QVBoxLayout *col = nullptr;
    auto *host = cardColumn(QStringLiteral("cancelledCards"), col);
    for (const auto &r : rows) {
        auto *c = card(col, QStringLiteral("cancelledCard"));
        auto *first = new QHBoxLayout;
        first->setSpacing(8);
        first->addWidget(named(ui::sizedLabel(r.orderNumber, ui::TextRole::body, QFont::Bold, Theme::kTextPrimary), "orderNumber"));
        first->addWidget(named(chip(sourceChipText(r.sourceLabel), Theme::color(Theme::kPrimary)), "sourceChip"));
        first->addStretch(1);
        first->addWidget(named(ui::sizedLabel(Money::amount(r.total), ui::TextRole::amount, kRose), "rowTotal"));
        c->addLayout(first);
        auto *second = new QHBoxLayout;
        second->addWidget(ui::sizedLabel(QStringLiteral("Guest: ") + r.customerName, ui::TextRole::caption, QFont::DemiBold, Theme::kTextBody));
        second->addStretch(1);
        second->addWidget(ui::sizedLabel(dayTimeLabel(asWritten(r.cancelledAt)), ui::TextRole::badge, QFont::Medium,
                                         Theme::kTextSecondary));
        c->addLayout(second);
        c->addWidget(reasonBox(r.cancelReason, kRose));
        auto *fourth = new QHBoxLayout;
        fourth->setSpacing(6);
        fourth->addWidget(avatar(r.cancelledByPhotoUrl, r.cancelledBy, 26, 0.42, QFont::Bold));
        // The two-argument form of arg fills both places in one pass, so a "%2" inside a name is
        // not replaced by the role. The line is elided and takes the spare width, which lets it
        // give way to the waiter label beside it.
        auto *by = elided(QStringLiteral("Cancelled by: %1 (%2)").arg(r.cancelledBy, r.cancelledByRole), ui::font(ui::TextRole::caption),
                          Theme::color(Theme::kTextBody));
        by->setObjectName(QStringLiteral("cancelledByLine"));
        fourth->addWidget(by, 1);
        if (!r.waiterName.isEmpty()) {
            if (!r.waiterPhotoUrl.isEmpty())
                fourth->addWidget(avatar(r.waiterPhotoUrl, r.waiterName, 18, 0.42, QFont::Bold));
            fourth->addWidget(ui::sizedLabel(QStringLiteral("Waiter: ") + r.waiterName, ui::TextRole::badge, QFont::Medium, Theme::kTextSecondary));
        }
        c->addLayout(fourth);
    }
    col->addWidget(_cardsPager(page));
    return host;
}

} // namespace dinevo
