/*
 * Turns the store's removed-item rows into typed records and shows them as stat cards, an insight
 * strip and a paged table or card list, with a CSV export. On each rebuild _buildRegions reads the
 * rows afresh, offers the reasons and staff found in them as choices, filters by period, choices
 * and search, and takes the tallies and the page from what is left. The two headline totals come
 * from the store's summary when it holds them, and otherwise from the filtered rows. The export
 * bypasses the filters and writes the loaded records. No records are kept between calls, so a
 * change in the store shows only after the next rebuild.
 */
#include "platform/theme_palette.h"
#include "restaurant/views/reports/restaurant_removed_kot_items_report_view.h"

#include "platform/formatting.h"
#include "platform/money.h"

#include "platform/clock.h"
#include "platform/csv.h"
#include "platform/report_period.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/views/reports/report_csv.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/screen_load.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/tinted_badges.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dinevo {

namespace {

using namespace AuditReport;

constexpr QRgb kRose = Theme::kRose600;
constexpr QRgb kBlue = Theme::kBlue600;
constexpr QRgb kIndigo = Theme::kIndigo600;
// This wording is an ordinary reason once it is in a record: it is offered as a choice, tallied,
// searched and exported like any other.
const QString kItemCancelled = QStringLiteral("Item Cancelled");

// Where the line stood: its KOT, order and table.
void readTicket(RestaurantRemovedKotItemRecord &r, const QVariantMap &row)
{
    // These two helpers look only at the row's top level. The nested KOT, order and table maps are
    // queried directly, so a key such as "table_number" is never looked for inside them.
    const auto has = [&](const char *key) { return present(row, QString::fromLatin1(key)); };
    const auto val = [&](const char *key) { return row.value(QString::fromLatin1(key)); };

    // The order is looked for inside the KOT, not on the row itself. A flat "order_number" on the
    // row is only the fallback further down.
    const QVariantMap kot = mapOf(val("kot"));
    const QVariantMap order = mapOf(kot.value(QStringLiteral("order")));
    // The KOT's own number wins, then a label made from the id, then a fixed placeholder: a row
    // with only "kot_id" 57 becomes "#KOT-57". Search, the CSV and both layouts use this same
    // text.
    if (present(kot, QStringLiteral("kot_number")))
        r.kotNumber = text(kot.value(QStringLiteral("kot_number")));
    else if (has("kot_id"))
        r.kotNumber = QStringLiteral("#KOT-") + text(val("kot_id"));
    else
        r.kotNumber = QStringLiteral("KOT-N/A");

    // Unlike the KOT number, this one gets no placeholder and may stay empty. The table puts "N/A"
    // in its place when drawing, while the CSV takes the text as stored.
    if (present(order, QStringLiteral("order_number")))
        r.orderNumber = text(order.value(QStringLiteral("order_number")));
    else
        r.orderNumber = text(val("order_number"));

    // The order's table is used only when it is a map; a bare id or number there falls through to
    // the KOT's table. Once the order's table is a map it is the only one looked at: if it has no
    // "table_code", the row's "table_number" is next, not the KOT's table.
    const QVariant tableValue = isMap(order.value(QStringLiteral("table"))) ? order.value(QStringLiteral("table"))
                                                                            : kot.value(QStringLiteral("table"));
    const QVariantMap table = mapOf(tableValue);
    // The last resort "-" goes through tableLabel when shown, so the chip reads "Table -".
    if (present(table, QStringLiteral("table_code")))
        r.tableCode = text(table.value(QStringLiteral("table_code")));
    else if (has("table_number"))
        r.tableCode = text(val("table_number"));
    else
        r.tableCode = QStringLiteral("-");
}

// The dish: name, variation, quantity and price.
void readDish(RestaurantRemovedKotItemRecord &r, const QVariantMap &row)
{
    const auto has = [&](const char *key) { return present(row, QString::fromLatin1(key)); };
    const auto val = [&](const char *key) { return row.value(QString::fromLatin1(key)); };

    // The related dish may arrive under either spelling, snake case or camel case, and the first
    // one present is used.
    const QVariant itemValue = firstPresent(row, {"menu_item", "menuItem"});
    const QVariantMap item = mapOf(itemValue);
    // The name on the related menu item takes precedence over the name stored on the row, which
    // matters when the two differ.
    if (present(item, QStringLiteral("item_name")))
        r.itemName = text(item.value(QStringLiteral("item_name")));
    else if (has("item_name"))
        r.itemName = text(val("item_name"));
    else
        r.itemName = QStringLiteral("Item");

    // The related variation's name wins over the plain "variation" text on the row. The result may
    // be empty, and both layouts then leave the variation line out.
    const QVariant variationValue = firstPresent(row, {"menu_item_variation", "menuItemVariation"});
    const QVariantMap variation = mapOf(variationValue);
    if (present(variation, QStringLiteral("variation_name")))
        r.variationName = text(variation.value(QStringLiteral("variation_name")));
    else
        r.variationName = text(val("variation"));

    // A missing or unreadable quantity counts as 1, so the line still weighs in the tallies and
    // its price is not wiped out. A readable 0 stays 0.
    r.quantity = wholeNumber(val("quantity")).value_or(1);

    // The source of the unit price is chosen by presence, not by value: variation, then dish, then
    // the row. A variation price that is present but unreadable gives 0 and does not fall back to
    // the dish's price; the "amount" below is tried instead.
    double unit = 0;
    if (present(variation, QStringLiteral("price")))
        unit = decimalNumber(variation.value(QStringLiteral("price"))).value_or(0);
    else if (present(item, QStringLiteral("price")))
        unit = decimalNumber(item.value(QStringLiteral("price"))).value_or(0);
    else if (has("price"))
        unit = decimalNumber(val("price")).value_or(0);
    // The stored price is the total of the line, not of one piece: a unit price of 120 and a
    // quantity of 3 give 360. Without a positive unit price the row's "amount" is taken as it
    // stands, so an amount of 250 with a quantity of 2 stays 250. Later code must not multiply by
    // the quantity again.
    r.price = unit > 0 ? unit * double(r.quantity) : decimalNumber(val("amount")).value_or(0);
}

// Why, by whom and when the line was removed.
void readRemoval(RestaurantRemovedKotItemRecord &r, const QVariantMap &row, const QDateTime &now)
{
    r.cancelReason = reasonOf(row, {"cancel_reason", "cancelReason", "cancel_reason_text"}, kItemCancelled);

    const Actor by = actorOf(firstPresent(row, {"cancelled_by_user", "cancelledBy", "cancelled_by", "removed_by"}),
                             QStringLiteral("Captain"));
    r.removedBy = by.name;
    r.removedByPhotoUrl = by.photoUrl;
    r.removedByRole = by.role;

    // Only the first time found is read: an unreadable "updated_at" is not
    // replaced by "created_at".
    r.removedAt = isoDateTime(firstPresent(row, {"updated_at", "created_at"})).value_or(now);
}

} // namespace

// Builds one record from one raw row. The three readers write separate fields, so their order is
// free. The time is passed in so that a whole pass over the rows shares one fallback moment: a row
// without a readable time is dated "now" and the period filter judges it by that.
RestaurantRemovedKotItemRecord RestaurantRemovedKotItemsReportView::readRow(const QVariantMap &row, const QDateTime &now)
{
    RestaurantRemovedKotItemRecord r;
    readTicket(r, row);
    readDish(r, row);
    readRemoval(r, row, now);
    return r;
}

// Lists the reasons found in the given rows. _buildRegions passes every loaded row rather than the
// filtered ones, so picking one reason does not remove the others from the list.
QStringList RestaurantRemovedKotItemsReportView::_getReasonOptions(const QList<RestaurantRemovedKotItemRecord> &rows)
{
    return choiceOptions(kAllReasons, rows, &RestaurantRemovedKotItemRecord::cancelReason);
}

// Staff are told apart by name alone, so two people with the same name share one choice and one
// tally entry.
QStringList RestaurantRemovedKotItemsReportView::_getStaffOptions(const QList<RestaurantRemovedKotItemRecord> &rows)
{
    return choiceOptions(kAllStaff, rows, &RestaurantRemovedKotItemRecord::removedBy);
}

// Adds up quantities per reason or per remover, not the number of lines: two lines of 2 and 3
// pieces with the same reason count as 5. Callers read the first entry as the top one and the
// first three as the leaders, so the ranked order must be kept.
RestaurantRemovedKotItemsReportView::Tally RestaurantRemovedKotItemsReportView::tally(
    const QList<RestaurantRemovedKotItemRecord> &rows, bool byReason)
{
    return rankedTotals<qint64>(rows,
                                byReason ? &RestaurantRemovedKotItemRecord::cancelReason
                                         : &RestaurantRemovedKotItemRecord::removedBy,
                                [](const auto &r) { return r.quantity; });
}

// Writes the rows in the order given, numbered from 1; an empty list yields the heading line
// alone. Amount is the line total, already multiplied by the quantity.
QString RestaurantRemovedKotItemsReportView::csvText(const QList<RestaurantRemovedKotItemRecord> &rows)
{
    QString csv = QStringLiteral("S.No,KOT No,Item Name,Order No,Table,Date & Time,Quantity,Amount,Reason,Removed By\n");
    int n = 0;
    for (const auto &r : rows) {
        // The fields must stay in the order of the heading text above, since nothing else ties a
        // value to its column. Texts are quoted because a dish name or reason may contain a comma.
        // The table goes out as its stored code, without the "Table " prefix the screen adds.
        const QStringList fields{QString::number(++n),
                                 Csv::quote(r.kotNumber),
                                 Csv::quote(r.itemName),
                                 Csv::quote(r.orderNumber),
                                 Csv::quote(r.tableCode),
                                 Csv::quote(r.removedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
                                 QString::number(r.quantity),
                                 Csv::fixed2(r.price),
                                 Csv::quote(r.cancelReason),
                                 Csv::quote(r.removedBy)};
        csv += ReportCsv::line(fields);
    }
    return csv;
}

// Avoids a doubled word: "4" becomes "Table 4", while "Table 4" is left alone. The word may stand
// anywhere in the code, and its case matters.
QString RestaurantRemovedKotItemsReportView::tableLabel(const QString &tableCode)
{
    return tableCode.contains(QLatin1String("Table")) ? tableCode : QStringLiteral("Table ") + tableCode;
}

// Filter changes are set not to reset the page here, so the current page number can outlive the
// list it was chosen for. That is why _buildRegions works out the page again from the new row
// count each time.
RestaurantRemovedKotItemsReportView::RestaurantRemovedKotItemsReportView(ReportsStore &reports, const SessionStore &session, QWidget *parent)
    : ReasonStaffAuditFrame(reports, session, {.title = QStringLiteral("Removed KOT Item Report"),
                             .periodPrefix = QStringLiteral("Kitchen order tickets audit"),
                             .searchHint = QStringLiteral("Search item / KOT..."),
                             .presets = ReportPeriod::presets(true),
                             .openingPreset = ReportPeriod::kCurrentWeek,
                             .allTimeWord = QStringLiteral("all_time"),
                             .snakeCaseWords = true,
                             .resetPageOnFilters = false},
                            kAllReasons, kAllStaff, parent)
{
    setObjectName(QStringLiteral("RestaurantRemovedKotItemsReportView"));
    // Rows and summary are separate values in the store, and the screen draws from both, so both
    // are observed.
    if (_reports) {
        _observe(&_reports->removedKotReportItems);
        _observe(&_reports->removedKotReportSummary);
    }
    // Called from this constructor's body, where virtual calls already reach this class's own
    // methods. During the base class's constructor they would not.
    _startFrame();
}

// Returns only how the load ended; the rows themselves are read from the store by
// _getRemovedKotItems. The dates and the period word are worked out as the request is made, so a
// period changed while waiting does not alter the request under way.
QCoro::Task<ReportLoadEnd> RestaurantRemovedKotItemsReportView::_startLoad()
{
    ReportsStore *reports = _reports; // the store lives for the run
    co_return reportLoadEnd(co_await reports->fetchRemovedKotReportApi({.startDate = ReportPeriod::queryDate(_startDate),
                                                           .endDate = ReportPeriod::queryDate(_endDate),
                                                           .dateRangeType = periodWord(_dateRangeType)}));
}

// Converts the store's rows anew on each call, without a cache, and a rebuild does so twice: once
// for the choices and once through filteredRows. Without a store the list is empty.
QList<RestaurantRemovedKotItemRecord> RestaurantRemovedKotItemsReportView::_getRemovedKotItems() const
{
    if (!_reports)
        return {};
    // Taken once before the loop so that rows lacking a readable time all get the same moment in
    // this pass.
    const QDateTime now = Clock::now();
    QList<RestaurantRemovedKotItemRecord> rows;
    for (const auto &item : _reports->removedKotReportItems.value())
        rows << readRow(item, now);
    return rows;
}

// Keeps a record only if it passes the period, both choices and the search, and leaves the order
// unchanged. The query is lower-cased once, before the loop. Variation name and role are not among
// the searched texts.
QList<RestaurantRemovedKotItemRecord> RestaurantRemovedKotItemsReportView::filteredRows() const
{
    const QString q = _searchQuery.toLower();
    QList<RestaurantRemovedKotItemRecord> out;
    for (const auto &r : _getRemovedKotItems()) {
        if (!_inPeriod(r.removedAt))
            continue;
        if (!_passesChoices(r.cancelReason, r.removedBy))
            continue;
        if (!matchesQuery(q, {r.itemName, r.kotNumber, r.orderNumber, r.cancelReason, r.removedBy, r.tableCode}))
            continue;
        out << r;
    }
    return out;
}

// The summary's figure is returned without looking at the rows, so a search or choice does not
// change it: with 12 in the summary and 3 pieces left after filtering, the result is 12. Only when
// the summary has no readable number are the filtered quantities added up. A summary value of 0 is
// a number too and is used.
qint64 RestaurantRemovedKotItemsReportView::totalItems(const QList<RestaurantRemovedKotItemRecord> &filtered) const
{
    const QVariantMap summary = _reports ? _reports->removedKotReportSummary.value() : QVariantMap{};
    if (const auto n = wholeNumber(summary.value(QStringLiteral("total_removed_items"))))
        return *n;
    qint64 sum = 0;
    for (const auto &r : filtered)
        sum += r.quantity;
    return sum;
}

// Follows the same rule as totalItems but decides for itself, so one total may come from the
// summary while the other is summed. The fallback adds the prices as they are, because each
// already covers its line's quantity.
double RestaurantRemovedKotItemsReportView::totalAmount(const QList<RestaurantRemovedKotItemRecord> &filtered) const
{
    const QVariantMap summary = _reports ? _reports->removedKotReportSummary.value() : QVariantMap{};
    if (const auto n = decimalNumber(summary.value(QStringLiteral("total_removed_amount"))))
        return *n;
    double sum = 0;
    for (const auto &r : filtered)
        sum += r.price;
    return sum;
}

void RestaurantRemovedKotItemsReportView::_exportCsvReport()
{
    // Every loaded row: the filters do not narrow the file.
    const auto rows = _getRemovedKotItems();
    // The CSV text is built before the call even when there are no rows; the first argument tells
    // the helper that the list is empty.
    ReportCsv::exportOrTell(rows.isEmpty(), QStringLiteral("No removed KOT items to export"), csvText(rows),
                            QStringLiteral("restaurant_removed_kot_items_report"));
}

// Draws everything from one filtered list, so the tallies, strip and page agree with one another.
// The two totals may differ from them, since the summary takes precedence there.
void RestaurantRemovedKotItemsReportView::_buildRegions(int width)
{
    const auto all = _getRemovedKotItems();
    // Runs before filteredRows, which tests each record against the chosen reason and staff
    // member, so the filter works with choices already matched to the loaded rows.
    _syncChoices(_getReasonOptions(all), _getStaffOptions(all));
    const auto filtered = filteredRows();
    const qint64 items = totalItems(filtered);
    const double amount = totalAmount(filtered);
    const Tally reasons = tally(filtered, true);
    const Tally removers = tally(filtered, false);
    // The emptiness checks are needed because first() must not be called on an empty list. With no
    // rows the cards read "None" and 0.
    const QString topReason = reasons.isEmpty() ? QStringLiteral("None") : reasons.first().first;
    const qint64 topReasonTotal = reasons.isEmpty() ? 0 : reasons.first().second;
    const QString topRemover = removers.isEmpty() ? QStringLiteral("None") : removers.first().first;
    const qint64 topRemoverTotal = removers.isEmpty() ? 0 : removers.first().second;

    // The first two cards carry the alert look, the other two the plain one. The captions of the
    // last two depend on the total, not on the name: 7 pieces for "Spilled" read "7 items
    // (Spilled)", while a total below 1 gives the "No ..." wording.
    cardsHost()->addWidget(statCardRows(
        {_buildStatCard(ui::kRemovedMark, true, QStringLiteral("Voided kitchen punch items"), QStringLiteral("ITEMS VOIDED"),
                        QStringLiteral("Removed Items"), countLabel(items, QStringLiteral("Item"), QStringLiteral("Items")), QStringLiteral("removedItems")),
         _buildStatCard(ui::Glyph::rupee, true, QStringLiteral("Uncollected item amount"), QStringLiteral("WASTED VALUE"),
                        QStringLiteral("Total Waste Cost"), Money::amount(amount), QStringLiteral("wasteCost")),
         _buildStatCard(ui::Glyph::info, false,
                        topReasonTotal < 1 ? QStringLiteral("No voided items")
                                           : QStringLiteral("%1 items (%2)").arg(topReasonTotal).arg(topReason),
                        QStringLiteral("TOP KOT REASON"), QStringLiteral("Primary Reason"), topReason,
                        QStringLiteral("topReason")),
         _buildStatCard(ui::Glyph::user, false,
                        topRemoverTotal < 1 ? QStringLiteral("No staff voids")
                                            : QStringLiteral("%1 items by %2").arg(topRemoverTotal).arg(topRemover),
                        QStringLiteral("TOP SERVER"), QStringLiteral("Most Voided By"), topRemover,
                        QStringLiteral("topServer"))},
        width));
    // Both tallies come from the same filtered rows, so the strip disappears when the filters
    // leave nothing. mid(0, 3) also copes with fewer than three entries.
    if (!reasons.isEmpty() || !removers.isEmpty())
        stripHost()->addWidget(_buildDualInsightStrip(reasons.mid(0, 3), removers.mid(0, 3)));

    // The page's end is exclusive: a start of 20 and an end of 35 cut out 15 rows. The cut is made
    // after filtering, so the pager counts matching rows only.
    const ListPage page = ListPage::of(int(filtered.size()), _currentPage);
    const auto rows = filtered.mid(page.start, page.end - page.start);
    if (rows.isEmpty()) {
        bodyHost()->addWidget(emptyState(ui::Glyph::checkCircle, Theme::color(Theme::kSuccess),
                                         QStringLiteral("No Removed KOT Items Found"),
                                         QStringLiteral("No kitchen tickets match your selected date or search filter.")));
        return;
    }
    // The table also receives the overall amount and item count for its footer; the cards have no
    // footer and get just the page and its rows.
    bodyHost()->addWidget(_tableLayout ? _buildFullWidthDesktopTable(page, rows, amount, items)
                                       : _buildMobileCards(page, rows));
}

// The alert flag decides the colour of icon, tile and value together. It is also stored as a
// property on the card, and the given name becomes the card's object name, so the cards can be
// told apart from outside.
QWidget *RestaurantRemovedKotItemsReportView::_buildStatCard(ui::Glyph icon, bool alert, const QString &caption,
                                                             const QString &tag, const QString &labelText,
                                                             const QString &value, const QString &name)
{
    auto *card = ui::borderedBox(16);
    card->setObjectName(name);
    card->setProperty("alert", alert);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(4);
    const QColor tone = alert ? QColor::fromRgba(kRose) : Theme::color(Theme::kTextPrimary);
    auto *top = new QHBoxLayout;
    top->addWidget(iconTile(icon, tone, 40, 20, alert ? Theme::color(kRose, 0.1) : Theme::color(Theme::kFieldFill)));
    top->addStretch(1);
    top->addWidget(named(chip(tag, Theme::color(Theme::kTextSecondary), ui::TextRole::micro), "statTag"));
    col->addLayout(top);
    col->addSpacing(4);
    col->addWidget(named(ui::sizedLabel(labelText, ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary), "statLabel"));
    statLines(col, value, tone, caption);
    return card;
}

QWidget *RestaurantRemovedKotItemsReportView::_buildDualInsightStrip(const Tally &reasons, const Tally &removers)
{
    auto *strip = ui::borderedBox(14);
    strip->setObjectName(QStringLiteral("insightStrip"));
    auto *flow = new ui::FlowLayout(strip, 10, 8);
    flow->setContentsMargins(14, 10, 14, 10);
    // Each group's label stays on the line of its first chip when the band wraps.
    auto *reasonsLabel = ui::sizedLabel(QStringLiteral("Top KOT Void Reasons:"), ui::TextRole::strong, kRose);
    // The label is added on its own only when there is no chip to pair it with. Otherwise the loop
    // places it with the first chip, and adding it here as well would place the same widget twice.
    if (reasons.isEmpty())
        flow->addWidget(reasonsLabel);
    // Reasons show their rank, "#1 Spilled (7)", the rank being the list position plus one. The
    // staff chips below leave it out.
    for (int i = 0; i < reasons.size(); ++i) {
        QWidget *c = named(chip(QStringLiteral("#%1 %2 (%3)").arg(i + 1).arg(reasons[i].first).arg(reasons[i].second),
                                QColor::fromRgba(kRose), ui::TextRole::tag),
                           "reasonInsight");
        flow->addWidget(i == 0 ? leadingPair(reasonsLabel, c) : c);
    }
    // The staff label is created inside this check because, unlike the reasons label, it has no
    // place of its own without chips.
    if (!removers.isEmpty()) {
        auto *serversLabel = ui::sizedLabel(QStringLiteral("Top Servers:"), ui::TextRole::strong, kIndigo);
        for (int i = 0; i < removers.size(); ++i) {
            QWidget *c = named(chip(QStringLiteral("%1 (%2 items)").arg(removers[i].first).arg(removers[i].second),
                                    QColor::fromRgba(kIndigo), ui::TextRole::tag),
                               "serverInsight");
            flow->addWidget(i == 0 ? leadingPair(serversLabel, c) : c);
        }
    }
    return strip;
}

QWidget *RestaurantRemovedKotItemsReportView::_buildFullWidthDesktopTable(
    const ListPage &page, const QList<RestaurantRemovedKotItemRecord> &rows, double amount, qint64 items)
{
    // Handed to tableFrame to be filled in; the rows, footer, divider and pager are then added to
    // this column in that order.
    QVBoxLayout *col = nullptr;
    // The weights here are repeated in the addCell calls below, column by column: 2, 2, 3, 2, 2,
    // 3, 1, 2, 2. Change both together, or the headings no longer stand over their cells.
    auto *frame = tableFrame(QStringLiteral("removedTable"),
                             {{"KOT NUMBER", 2},   {"ORDER NUMBER", 2},           {"ITEM NAME", 3},
                              {"REMOVED BY", 2},   {"TABLE", 2},                  {"CANCELLATION REASON", 3},
                              {"QTY", 1, Qt::AlignHCenter}, {"REMOVED TIME", 2}, {"TOTAL PRICE", 2, Qt::AlignRight}},
                             col);
    for (int i = 0; i < rows.size(); ++i) {
        const auto &r = rows[i];
        auto *rl = tableRow(col, i, "removedRow");
        addCell(rl, receiptCell(QColor::fromRgba(kBlue), r.kotNumber, QColor::fromRgba(kBlue), "kotNumber"), 2);
        addCell(rl, named(ui::sizedLabel(r.orderNumber.isEmpty() ? QStringLiteral("N/A") : r.orderNumber, ui::TextRole::caption, QFont::DemiBold,
                                         Theme::kTextBody),
                          "orderNumber"),
                2);
        auto *item = new QWidget;
        auto *il = new QVBoxLayout(item);
        il->setContentsMargins(0, 0, 0, 0);
        il->setSpacing(2);
        auto *itemText = elided(r.itemName, ui::font(ui::TextRole::strong), Theme::color(Theme::kTextPrimary));
        itemText->setObjectName(QStringLiteral("itemName"));
        il->addWidget(itemText);
        if (!r.variationName.isEmpty())
            il->addWidget(ui::sizedLabel(r.variationName, ui::TextRole::badge, QFont::Medium, Theme::kTextSecondary));
        addCell(rl, item, 3);
        auto *byText = elided(r.removedBy, ui::font(ui::TextRole::strong), Theme::color(Theme::kTextPrimary));
        byText->setObjectName(QStringLiteral("removedBy"));
        // An empty role is shown as "Captain" here and on the cards; the record itself keeps the
        // empty text.
        addCell(rl,
                personCell(avatar(r.removedByPhotoUrl, r.removedBy, 28, 0.45, QFont::ExtraBold), byText,
                           r.removedByRole.isEmpty() ? QStringLiteral("Captain") : r.removedByRole),
                2);
        addCell(rl, named(chip(tableLabel(r.tableCode), QColor::fromRgba(kBlue)), "tableChip"), 2);
        addCell(rl, named(chip(r.cancelReason, QColor::fromRgba(kRose), ui::TextRole::badge, true), "reasonChip"), 3);
        auto *qty = ui::avatar(QString::number(r.quantity), 26, QColor::fromRgba(kRose));
        qty->setObjectName(QStringLiteral("quantity"));
        qty->setFont(ui::font(ui::TextRole::badge));
        addCell(rl, qty, 1, Qt::AlignHCenter);
        addCell(rl, named(ui::sizedLabel(dayTimeLabel(asWritten(r.removedAt)), ui::TextRole::caption,
                                         Theme::kTextBody),
                          "removedAt"),
                2);
        addCell(rl, named(ui::sizedLabel(Money::amount(r.price), ui::TextRole::strong, kRose), "rowPrice"), 2, Qt::AlignRight);
    }
    // The footer speaks for the whole report, not for the page on show, and repeats the figures of
    // the first two cards. Items are pieces and records are lines, so it may read "12 Items / 5
    // Records".
    tableFooter(col, ui::kRemovedMark,
                QStringLiteral("TOTAL REMOVED KOT ITEMS (%1 / %2)").arg(countLabel(items, QStringLiteral("Item"), QStringLiteral("Items")), countLabel(page.total, QStringLiteral("Record"), QStringLiteral("Records"))),
                Money::amount(amount), kRose);
    col->addWidget(new ui::Divider);
    col->addWidget(_tablePager(page));
    return frame;
}

// Shows the same page of rows for narrow layouts. The order number is left out here, although the
// search still matches it, so a card can be found by a number it does not display.
QWidget *RestaurantRemovedKotItemsReportView::_buildMobileCards(const ListPage &page,
                                                               const QList<RestaurantRemovedKotItemRecord> &rows)
{
    QVBoxLayout *col = nullptr;
    auto *host = cardColumn(QStringLiteral("removedCards"), col);
    for (const auto &r : rows) {
        auto *c = card(col, QStringLiteral("removedCard"));
        auto *first = new QHBoxLayout;
        first->setSpacing(8);
        first->addWidget(named(ui::sizedLabel(r.kotNumber, ui::TextRole::body, QFont::Bold, kBlue), "kotNumber"));
        first->addWidget(named(chip(tableLabel(r.tableCode), QColor::fromRgba(kBlue)), "tableChip"));
        first->addStretch(1);
        first->addWidget(named(ui::sizedLabel(Money::amount(r.price), ui::TextRole::amount, kRose), "rowPrice"));
        c->addLayout(first);
        auto *second = new QHBoxLayout;
        auto *names = new QVBoxLayout;
        names->setSpacing(2);
        names->addWidget(named(ui::sizedLabel(r.itemName, ui::TextRole::strong, Theme::kTextPrimary), "itemName"));
        if (!r.variationName.isEmpty())
            names->addWidget(ui::sizedLabel(r.variationName, ui::TextRole::badge, QFont::Medium, Theme::kTextSecondary));
        second->addLayout(names, 1);
        // Aligned to the top so that the chip stays level with the dish name when a variation adds
        // a second line.
        second->addWidget(named(chip(QStringLiteral("Qty: %1").arg(r.quantity), QColor::fromRgba(kRose)), "quantityChip"),
                          0, Qt::AlignTop);
        c->addLayout(second);
        c->addWidget(reasonBox(r.cancelReason, kRose));
        auto *fourth = new QHBoxLayout;
        fourth->setSpacing(6);
        fourth->addWidget(avatar(r.removedByPhotoUrl, r.removedBy, 24, 0.45, QFont::ExtraBold));
        auto *by = elided(QStringLiteral("Removed by: %1 (%2)")
                              .arg(r.removedBy, r.removedByRole.isEmpty() ? QStringLiteral("Captain") : r.removedByRole),
                          ui::font(ui::TextRole::caption), Theme::color(Theme::kTextBody));
        by->setObjectName(QStringLiteral("removedByLine"));
        // The stretch gives this line the width left beside the avatar and time, and the text is
        // shortened when the name and role do not fit.
        fourth->addWidget(by, 1);
        fourth->addWidget(ui::sizedLabel(dayTimeLabel(asWritten(r.removedAt)), ui::TextRole::badge, QFont::Medium,
                                         Theme::kTextSecondary));
        c->addLayout(fourth);
    }
    col->addWidget(_cardsPager(page));
    return host;
}

} // namespace dinevo
