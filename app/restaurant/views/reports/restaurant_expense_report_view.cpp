/*
 * Turns the report reply's raw rows into vouchers and shows them as outstanding payments, totals
 * per category or the full log, with stat cards above, a CSV export and a Pay button. On a redraw
 * _buildRegions() filters the rows once and derives the outstanding list, the category summary and
 * the totals from that one list, so cards, tab counts and tables agree; the export derives its
 * rows the same way. _buildTabBody() then draws the chosen tab as a table or as cards. A payment
 * runs from _payButton() through _markExpenseAsPaid() to the money store and ends in _settled(),
 * while _paying holds the ids under way.
 */
#include "platform/theme_palette.h"
#include "restaurant/views/reports/restaurant_expense_report_view.h"

#include "platform/formatting.h"
#include "platform/money.h"

#include "platform/clock.h"
#include "platform/csv.h"
#include "platform/report_period.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "platform/notices.h"
#include "shell/permission_guard.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/reports/report_csv.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/screen_load.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/report_summary_cards.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/ui/box_looks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

namespace {

using namespace AuditReport;

// The update that settles a voucher; what came of it is said whether or not
// the page is still shown. True when taken.
QCoro::Task<bool> payVoucher(MoneyStore &money, QString id, MoneyStore::ExpenseForm form)
{
    // id and form are taken by value, so the coroutine keeps its own copies while it waits. money
    // is only a reference, so the store has to outlive the update.
    co_return tellOutcomeInBackendWords(co_await money.updateExpenseApi(id, std::move(form)),
                                        QStringLiteral("Expense updated successfully"));
}

constexpr QRgb kRose = Theme::kRose600;
constexpr QRgb kAmber = Theme::kAmber600;
constexpr QRgb kGreen = Theme::kEmerald600;
constexpr QRgb kBlue = Theme::kBlue600;

// A share is a fraction of 1: 0.3333 reads "33.3%". Each share is rounded on its own, so three
// equal categories show 33.3% each and add up to 99.9%. Screen and CSV both use this text.
QString shareText(double share)
{
    return QString::number(share * 100, 'f', 1) + QLatin1Char('%');
}

// A thin bar filled to a fraction.
class ShareBar : public QWidget {
public:
    // The share is stored as given and only limited when painted. The height is fixed, while the
    // width grows with the layout from 40 px up.
    ShareBar(double share, QColor color, int height) : _share(share), _color(std::move(color))
    {
        setFixedHeight(height);
        setMinimumWidth(40);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Half the height as corner radius gives the track and the fill fully rounded ends.
        const qreal r = height() / 2.0;
        p.setBrush(Theme::color(Theme::kFieldFill));
        p.drawRoundedRect(rect(), r, r);
        // At 200 px of width a share of 0.25 fills 50 px. The limits matter when amounts are
        // negative: 150 and -50 add up to 100 and give shares of 1.5 and -0.5, which are painted
        // as a full and an empty bar.
        const qreal w = width() * std::clamp(_share, 0.0, 1.0);
        if (w > 0) {
            p.setBrush(_color);
            p.drawRoundedRect(QRectF(0, 0, w, height()), r, r);
        }
    }

private:
    double _share;
    QColor _color;
};

// A voucher without a payee reads "Wholesale Supplier" in the tables. This is display only:
// voucherHead() leaves the vendor line out on cards, and the CSV keeps the field empty.
QWidget *payeeCell(const QString &title, const QString &payee)
{
    auto *w = new QWidget;
    auto *c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(2);
    auto *t = elided(title, ui::font(ui::TextRole::strong), Theme::color(Theme::kTextPrimary));
    t->setObjectName(QStringLiteral("expenseTitle"));
    c->addWidget(t);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(new ui::IconLabel(ui::Glyph::store, Theme::color(Theme::kTextMuted), 12));
    row->addWidget(named(ui::sizedLabel(payee.isEmpty() ? QStringLiteral("Wholesale Supplier") : payee, ui::TextRole::badge, QFont::Medium,
                                        Theme::kTextSecondary),
                         "payee"));
    row->addStretch(1);
    c->addLayout(row);
    return w;
}

QWidget *methodCell(const QString &method)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new ui::IconLabel(RestaurantExpenseReportView::_getPaymentModeIcon(method),
                                     Theme::color(Theme::kTextSecondary), 15));
    row->addWidget(named(ui::sizedLabel(paymentMethodLabel(method), ui::TextRole::caption, QFont::DemiBold, Theme::kTextBody), "paymentMethod"));
    return w;
}

// The colour is looked up from the name, so a category's chip has the same colour as its dot and
// bar in the summary.
QLabel *categoryChip(const QString &name)
{
    return named(chip(name, RestaurantExpenseReportView::_getCategoryColor(name)), "categoryChip");
}

QLabel *statusBadge(const QString &text, QRgb color)
{
    return named(chip(text, QColor::fromRgba(color)), "statusBadge");
}

// A voucher card's first line: its title and vendor, the amount in the colour.
QHBoxLayout *voucherHead(const RestaurantExpense &r, QRgb amountColor)
{
    auto *first = new QHBoxLayout;
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(named(ui::sizedLabel(r.expenseTitle, ui::TextRole::body, QFont::Bold, Theme::kTextPrimary), "expenseTitle"));
    if (!r.paidTo.isEmpty())
        names->addWidget(named(ui::sizedLabel(QStringLiteral("Vendor: ") + r.paidTo, ui::TextRole::badge, QFont::Medium, Theme::kTextSecondary),
                               "vendor"));
    // The stretch gives the names all spare width and pushes the amount to the right edge; top
    // alignment keeps the amount level with the title when a vendor line follows.
    first->addLayout(names, 1);
    first->addWidget(named(ui::sizedLabel(Money::amount(r.amount), ui::TextRole::amount, amountColor), "rowAmount"), 0, Qt::AlignTop);
    return first;
}

QWidget *dot(const QColor &color)
{
    auto *d = new PaintedBox(ui::dotLook(color));
    d->setFixedSize(10, 10);
    return d;
}

} // namespace

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

RestaurantExpense RestaurantExpenseReportView::readReportRow(const QVariantMap &row, const QDateTime &now)
{
    // Reads one row of the reply leniently: several fields are looked up under more than one key,
    // and a missing one gets a default instead of dropping the row. now is handed in so that all
    // rows of one pass share the same fallback date.
    RestaurantExpense e;
    const QVariant category = row.value(QStringLiteral("category"));
    QVariant name;
    // A category given as a map is asked for its own name; otherwise the flat category_name is
    // read. The two are not combined: a map without a name ends as "General" even when the row
    // also has a category_name.
    if (isMap(category))
        name = firstPresent(category.toMap(), {"name", "category_name"});
    else
        name = row.value(QStringLiteral("category_name"));
    // A missing key gives an invalid variant, a JSON null a valid one that holds null. Both end as
    // "General".
    e.categoryName = name.isValid() && !name.isNull() ? text(name) : QStringLiteral("General");
    e.id = text(row.value(QStringLiteral("id")));
    const QVariant title = firstPresent(row, {"expense_title", "title", "item_name"});
    e.expenseTitle = title.isValid() ? text(title) : QStringLiteral("Expense");
    // A missing or unreadable amount becomes 0: the voucher still shows and is counted but adds
    // nothing to the totals.
    e.amount = decimalNumber(firstPresent(row, {"amount", "total_amount", "price"})).value_or(0);
    // A row without a readable date is dated now. If it has no due date either, dueDate() puts it
    // seven days ahead on each reading, so it does not become overdue.
    e.expenseDate = isoDateTime(firstPresent(row, {"expense_date", "purchase_date", "date"})).value_or(now);
    e.paidTo = text(row.value(QStringLiteral("paid_to")));
    const QVariant method = firstPresent(row, {"payment_method", "payment_mode"});
    e.paymentMethod = method.isValid() ? text(method) : QStringLiteral("Cash");
    // A row that carries no status counts as paid: it goes into the paid total and stays off the
    // outstanding tab.
    e.paymentStatus = present(row, QStringLiteral("payment_status")) ? text(row.value(QStringLiteral("payment_status")))
                                                                     : QStringLiteral("paid");
    if (present(row, QStringLiteral("description")))
        e.description = text(row.value(QStringLiteral("description")));
    // What "Pay" sends back unchanged.
    e.expenseCategoryId = wholeNumber(row.value(QStringLiteral("expense_category_id")));
    // The id on the row itself wins; the one inside the category map is used only when the first
    // is absent.
    if (!e.expenseCategoryId && isMap(category))
        e.expenseCategoryId = wholeNumber(category.toMap().value(QStringLiteral("id")));
    // Unlike the expense date, these two stay empty when missing. dueDate() relies on that to know
    // when to work out a due date itself.
    e.paymentDate = isoDateTime(row.value(QStringLiteral("payment_date")));
    e.paymentDueDate = isoDateTime(row.value(QStringLiteral("payment_due_date")));
    return e;
}

QStringList RestaurantExpenseReportView::_getCategoryOptions(const QList<RestaurantExpense> &rows)
{
    return choiceOptions(kAllCategories, rows, &RestaurantExpense::categoryName);
}

// Looks for the words anywhere in the lower-cased name, and the first rule that matches wins, so
// the order of the rules counts: "Raw Milk" contains "raw" and turns red before the dairy rule is
// reached. New words must be in lower case or they will not match. A name no rule knows gets the
// neutral slate.
QColor RestaurantExpenseReportView::_getCategoryColor(const QString &name)
{
    static const QList<std::pair<QStringList, QRgb>> rules = {
        {{"poultry", "meat", "raw"}, Theme::kRed500},    {{"dairy", "milk", "cheese"}, Theme::kBlue500},
        {{"gas", "utilities"}, Theme::kAmber500},          {{"packaging"}, Theme::kViolet500},
        {{"beverage", "bar"}, Theme::kCyan500},           {{"maintenance", "clean"}, Theme::kEmerald500},
    };
    const QString key = name.toLower();
    for (const auto &[words, color] : rules)
        for (const auto &w : words)
            if (key.contains(w))
                return QColor::fromRgba(color);
    return Theme::color(Theme::kSlate500);
}

ui::Glyph RestaurantExpenseReportView::_getPaymentModeIcon(const QString &method)
{
    // The tests run in order and look for parts of the text, so "Bank card" gets the bank icon and
    // not the card. Anything unknown, cash and an empty method included, gets the banknote.
    const QString key = method.toLower();
    if (key.contains(QLatin1String("bank")))
        return ui::Glyph::bank;
    if (key.contains(QLatin1String("upi")))
        return ui::Glyph::qrScan;
    if (key.contains(QLatin1String("card")))
        return ui::Glyph::creditCard;
    return ui::Glyph::banknote;
}

QDateTime RestaurantExpenseReportView::dueDate(const RestaurantExpense &row)
{
    // 604800 seconds are 7 x 86400, seven days: a voucher of the 3rd at 10:00 without its own due
    // date falls due on the 10th at 10:00.
    return row.paymentDueDate ? *row.paymentDueDate : row.expenseDate.addSecs(604800);
}

bool RestaurantExpenseReportView::isOverdue(const RestaurantExpense &row, const QDateTime &now)
{
    // Compares moments and not calendar days: something due at 10:00 is overdue right after 10:00
    // the same day. The payment status is not looked at, so callers should pass unpaid vouchers
    // only, as the two outstanding builders do.
    return dueDate(row) < now;
}

QList<ExpenseCategorySummaryItem> RestaurantExpenseReportView::categorySummary(const QList<RestaurantExpense> &filtered)
{
    // Groups the vouchers by category in one pass, then works out the shares, then sorts. The
    // shares need the second pass because the total is known only after the last voucher.
    QList<ExpenseCategorySummaryItem> out;
    double total = 0;
    for (const auto &r : filtered) {
        total += r.amount;
        // Names are compared exactly, as in filteredRows(), so "Dairy" and "dairy" are two
        // categories here as well as in the filter.
        auto it = std::find_if(out.begin(), out.end(), [&](const auto &s) { return s.categoryName == r.categoryName; });
        if (it == out.end()) {
            // The fourth value, the share, is only a placeholder 0 until the loop below fills it
            // in.
            out.append({r.categoryName, 1, r.amount, 0, _getCategoryColor(r.categoryName)});
        } else {
            ++it->vouchersCount;
            it->totalAmount += r.amount;
        }
    }
    // Meat at 300 and gas at 100 make a total of 400 and shares of 0.75 and 0.25. With a total of
    // zero or less all shares are 0, which avoids dividing by zero.
    for (auto &s : out)
        s.share = total > 0 ? s.totalAmount / total : 0;
    // Largest amount first. The stable sort leaves categories with equal amounts in order of first
    // appearance, so they do not swap places between rebuilds of the same rows.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.totalAmount > b.totalAmount; });
    return out;
}

QList<RestaurantExpense> RestaurantExpenseReportView::outstandingRows(const QList<RestaurantExpense> &filtered)
{
    // The status is compared trimmed and without regard to case, so " Paid " counts as paid and an
    // empty status as owed. _buildRegions() uses the same test for the paid total; the two must
    // stay alike or paid and outstanding no longer add up to the total.
    QList<RestaurantExpense> out;
    // Every voucher not paid is owed: pending, overdue or any other word.
    for (const auto &r : filtered)
        if (r.paymentStatus.trimmed().compare(QLatin1String("paid"), Qt::CaseInsensitive) != 0)
            out << r;
    return out;
}

QString RestaurantExpenseReportView::csvText(const QString &tab, const QList<ExpenseCategorySummaryItem> &summary,
                                             const QList<RestaurantExpense> &filtered,
                                             const QList<RestaurantExpense> &outstanding)
{
    // Each tab has its own heading line, and the fields below must follow its order. A tab key
    // that is neither outstanding nor summary gets the full log, the same fallback as in
    // _buildTabBody() and _exportCsvReport().
    QString csv;
    // Raised before use, so the S.No column starts at 1.
    int n = 0;
    if (tab == kOutstandingTab) {
        csv = QStringLiteral("S.No,Expense Title,Vendor / Paid To,Category,Payment Mode,Due Date,Status,Payment Due Amount\n");
        for (const auto &r : outstanding)
            csv += ReportCsv::line({QString::number(++n), Csv::quote(r.expenseTitle), Csv::quote(r.paidTo),
                                    Csv::quote(r.categoryName), Csv::quote(r.paymentMethod),
                                    Csv::quote(dueDate(r).toString(QStringLiteral("yyyy-MM-dd"))),
                                    Csv::quote(r.paymentStatus.toUpper()), Csv::fixed2(r.amount)});
    } else if (tab == kSummaryTab) {
        // The categories come in the order categorySummary() left them, largest amount first.
        csv = QStringLiteral("S.No,Category Name,Vouchers Count,Total Amount,Share (%)\n");
        for (const auto &s : summary)
            csv += ReportCsv::line({QString::number(++n), Csv::quote(s.categoryName), QString::number(s.vouchersCount),
                                    Csv::fixed2(s.totalAmount), shareText(s.share)});
    } else {
        csv = QStringLiteral("S.No,Expense Voucher,Vendor / Paid To,Category,Date,Payment Mode,Status,Amount\n");
        for (const auto &r : filtered)
            csv += ReportCsv::line({QString::number(++n), Csv::quote(r.expenseTitle), Csv::quote(r.paidTo),
                                    Csv::quote(r.categoryName), Csv::quote(r.expenseDate.toString(QStringLiteral("yyyy-MM-dd"))),
                                    Csv::quote(r.paymentMethod), Csv::quote(r.paymentStatus.toUpper()), Csv::fixed2(r.amount)});
    }
    return csv;
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantExpenseReportView::RestaurantExpenseReportView(ReportsStore &reports, MoneyStore &money, const SessionStore &session,
                                                         QWidget *parent)
    : AuditReportFrame(reports, session, {.title = QStringLiteral("Expense Reports"),
                        .periodPrefix = QStringLiteral("Expense data"),
                        .searchHint = QStringLiteral("Search title / vendor..."),
                        .presets = QStringList{ReportPeriod::kAllTime} + ReportPeriod::presets(false),
                        .openingPreset = ReportPeriod::kAllTime,
                        .allTimeWord = QStringLiteral("all"),
                        .snakeCaseWords = false,
                        .resetPageOnFilters = true,
                        .allTimeEndsNextYear = true},
                       parent),
      _money(money)
{
    setObjectName(QStringLiteral("RestaurantExpenseReportView"));
    // The drop-down is made before _startFrame(), because _buildRegions() fills _categoryBox on
    // each draw.
    _categoryBox = _addOwnDropdown(QStringLiteral("categoryDropdown"), _selectedCategory);
    _observe(&_money.expenses);
    _observe(&_reports->expenseReportItems);
    _startFrame();
}

QCoro::Task<ReportLoadEnd> RestaurantExpenseReportView::_startLoad()
{
    // All time has no bounds: the report gets empty date texts, and the voucher list gets no dates
    // at all.
    const bool allTime = _dateRangeType == ReportPeriod::kAllTime;
    const QString start = allTime ? QString() : ReportPeriod::queryDate(_startDate);
    const QString end = allTime ? QString() : ReportPeriod::queryDate(_endDate);
    const QString word = periodWord(_dateRangeType);
    ReportsStore *reports = _reports; // the stores live for the run
    // A QCoro task starts running at the call, so this request is already under way when the
    // voucher list is asked for below. Awaiting it right here would make the second request wait
    // for the first.
    auto report = reports->fetchExpenseReportApi(
        {.startDate = start, .endDate = end, .dateRangeType = word.isEmpty() ? std::nullopt : std::optional(word)});
    // The voucher list (which serves "Pay") loads beside it; the report's
    // reply alone decides what the screen shows.
    _money.fetchExpensesApi({.startDate = allTime ? std::nullopt : std::optional(start),
                             .endDate = allTime ? std::nullopt : std::optional(end)});
    // After this point only the reply is used and no member is read, so the coroutine can resume
    // without touching the screen.
    co_return reportLoadEnd(co_await std::move(report));
}

QList<RestaurantExpense> RestaurantExpenseReportView::rows() const
{
    // The report reply holds every voucher of the period; the expense list
    // may hold only its first page, so it only serves "Pay".
    const QDateTime now = Clock::now();
    QList<RestaurantExpense> out;
    // The rows are read from the store's maps on each call and not cached, so a voucher the store
    // has marked as paid shows up as paid on the next rebuild.
    for (const auto &item : _reports->expenseReportItems.value())
        out << readReportRow(item, now);
    return out;
}

// Keeps the vouchers that pass all three tests: period, category and search text. Cards, tabs and
// CSV start from this list, so a new filter belongs here and not in one of the builders.
QList<RestaurantExpense> RestaurantExpenseReportView::filteredRows() const
{
    const bool allTime = _dateRangeType == ReportPeriod::kAllTime;
    const QString q = _searchQuery.toLower();
    QList<RestaurantExpense> out;
    for (const auto &r : rows()) {
        // For all time the dates are not tested at all, so no voucher drops out because of its
        // date.
        if (!allTime && !_inPeriod(r.expenseDate))
            continue;
        if (_selectedCategory != kAllCategories && _selectedCategory != r.categoryName)
            continue;
        // The search looks at title, payee and category. The query was lower-cased once above the
        // loop.
        if (!matchesQuery(q, {r.expenseTitle, r.paidTo, r.categoryName}))
            continue;
        out << r;
    }
    return out;
}

void RestaurantExpenseReportView::_selectTab(const QString &key)
{
    _setState([&] {
        _selectedReportType = key;
        // Another tab may have fewer pages, so a page number carried over could point past its
        // end.
        _currentPage = 1;
    });
}

// The row is taken by value: the coroutine outlives the click, and the rebuild it schedules
// replaces the list and the button the row came from.
QCoro::Task<void> RestaurantExpenseReportView::_markExpenseAsPaid(RestaurantExpense row)
{
    // Without an id there is no voucher to update. The second test stops a repeated click that
    // arrives before the rebuild has disabled the button.
    if (row.id.isEmpty() || _paying.contains(row.id))
        co_return;
    // The list's copy of the voucher, when it holds one, is the fuller record.
    RestaurantExpense voucher = row;
    // When the list does not hold the voucher, for instance because it lies beyond the loaded
    // page, the report's own row is sent; this is why readReportRow() also reads the category id,
    // due date and description.
    for (const auto &e : _money.expenses.value())
        if (e.id == row.id)
            voucher = e;
    const QDateTime paidAt = Clock::now();
    // The form carries the voucher's other values along with the change, so settling it does not
    // blank them. Only the status and the payment date are new.
    MoneyStore::ExpenseForm form;
    form.title = voucher.expenseTitle;
    // Left unset when the id is unknown, so no made-up category goes out with the payment.
    if (voucher.expenseCategoryId)
        form.categoryId = QString::number(*voucher.expenseCategoryId);
    form.amount = voucher.amount;
    form.expenseDate = voucher.expenseDate;
    form.paymentStatus = QStringLiteral("paid");
    form.paymentDate = paidAt;
    form.paymentDueDate = voucher.paymentDueDate;
    form.paymentMethod = voucher.paymentMethod;
    form.description = voucher.description;

    // The id is entered before the rebuild is scheduled, so that _payButton() finds it and draws
    // this voucher's button disabled while the update runs.
    _paying.insert(row.id);
    _scheduleRebuild();
    // An accepted update is the money store's "expense paid": the reports
    // store marks the voucher's row paid on that date.
    co_await awaitableConnect(payVoucher(_money, row.id, std::move(form)), this,
                              [this, row](bool accepted) { _settled(row, accepted); });
}

void RestaurantExpenseReportView::_settled(const RestaurantExpense &row, bool accepted)
{
    // Removed for both outcomes: a refused voucher gets its Pay button back and can be tried
    // again. The rebuild is what makes the button usable.
    _paying.remove(row.id);
    _scheduleRebuild();
    if (!accepted) // the update showed the backend's reason; the voucher stays pending
        return;
    notice::success(QStringLiteral("Voucher \"%1\" marked as settled & paid").arg(row.expenseTitle));
}

// Exports all rows that pass the filters on the chosen tab, not just the page on screen. The lists
// are derived afresh through the same functions as in _buildRegions(), so the file matches the
// tab's count.
void RestaurantExpenseReportView::_exportCsvReport()
{
    const auto filtered = filteredRows();
    const auto outstanding = outstandingRows(filtered);
    const auto summary = categorySummary(filtered);
    QString base;
    QString empty;
    // Each branch sets the flag from its own list: with every voucher paid, the outstanding tab
    // has nothing to export while the other two still do.
    bool none = false;
    if (_selectedReportType == kOutstandingTab) {
        base = QStringLiteral("restaurant_outstanding_payments_report");
        empty = QStringLiteral("No outstanding payments to export");
        none = outstanding.isEmpty();
    } else if (_selectedReportType == kSummaryTab) {
        base = QStringLiteral("restaurant_expense_category_summary_report");
        empty = QStringLiteral("No category summary to export");
        none = summary.isEmpty();
    } else {
        base = QStringLiteral("restaurant_all_expenses_report");
        empty = QStringLiteral("No expenses to export");
        none = filtered.isEmpty();
    }
    ReportCsv::exportOrTell(none, empty, csvText(_selectedReportType, summary, filtered, outstanding), base);
}

void RestaurantExpenseReportView::_buildRegions(int width)
{
    const auto all = rows();
    // The choices come from the unfiltered rows. Taken from the filtered ones, picking a category
    // would remove all the others from the drop-down.
    _setDropdownOptions(_categoryBox, _getCategoryOptions(all), _selectedCategory, false);
    const auto filtered = filteredRows();
    const auto outstanding = outstandingRows(filtered);
    const auto summary = categorySummary(filtered);
    // Vouchers of 500 paid, 200 pending and 100 overdue give a total of 800, 500 paid and 300
    // outstanding. Each filtered voucher lands in exactly one of the last two sums.
    double total = 0, outstandingTotal = 0, paidTotal = 0;
    for (const auto &r : filtered) {
        total += r.amount;
        if (r.paymentStatus.trimmed().compare(QLatin1String("paid"), Qt::CaseInsensitive) == 0)
            paidTotal += r.amount;
    }
    for (const auto &r : outstanding)
        outstandingTotal += r.amount;

    cardsHost()->addWidget(_buildStatCards(width, total, outstandingTotal, paidTotal, outstanding.size(), summary.size()));
    // The counts are those of the whole filtered lists, so a tab's number does not change while
    // paging.
    stripHost()->addWidget(_buildTabSelector(int(outstanding.size()), int(summary.size()), int(filtered.size())));
    _buildTabBody(filtered, outstanding, summary, total, outstandingTotal);
}

// Total, outstanding and paid expenses, and the expense heads.
QWidget *RestaurantExpenseReportView::_buildStatCards(int width, double total, double outstandingTotal, double paidTotal,
                                                      qsizetype outstandingCount, qsizetype headCount)
{
    return statCardRows(
        {_buildCreativeCard(Theme::color(Theme::kRose400), ui::Glyph::receipt, QStringLiteral("Total Expenses"),
                            Money::amount(total), QStringLiteral("Gross expenses incurred"), QStringLiteral("totalCard")),
         _buildCreativeCard(Theme::color(Theme::kAmber400), ui::Glyph::clock, QStringLiteral("Outstanding Dues"),
                            Money::amount(outstandingTotal),
                            countLabel(outstandingCount, QStringLiteral("pending voucher"), QStringLiteral("pending vouchers")), QStringLiteral("outstandingCard")),
         _buildCreativeCard(Theme::color(Theme::kEmerald400), ui::Glyph::checkCircle, QStringLiteral("Paid Expenses"),
                            Money::amount(paidTotal), QStringLiteral("Cleared settlements"), QStringLiteral("paidCard")),
         _buildCreativeCard(Theme::color(Theme::kSky400), ui::Glyph::chart, QStringLiteral("Expense Heads"),
                            countLabel(headCount, QStringLiteral("Category"), QStringLiteral("Categories")), QStringLiteral("Active expense types"),
                            QStringLiteral("headsCard"))},
        width);
}

// The chosen tab: the category summary, or a page of outstanding or of all
// expenses (a note where there is nothing to show).
void RestaurantExpenseReportView::_buildTabBody(const QList<RestaurantExpense> &filtered,
                                                const QList<RestaurantExpense> &outstanding,
                                                const QList<ExpenseCategorySummaryItem> &summary, double total,
                                                double outstandingTotal)
{
    if (_selectedReportType == kSummaryTab) {
        if (summary.isEmpty()) {
            bodyHost()->addWidget(emptyState(ui::Glyph::chart, QColor::fromRgba(kBlue),
                                             QStringLiteral("No Expense Categories Recorded"),
                                             QStringLiteral("No expenses recorded in the selected period.")));
            return;
        }
        // The summary has one row per category and is shown whole, without pages.
        bodyHost()->addWidget(_tableLayout ? _buildCategorySummaryDesktopTable(summary, total)
                                           : _buildCategorySummaryMobileCards(summary));
        return;
    }
    const bool outstandingTab = _selectedReportType == kOutstandingTab;
    const auto &tabRows = outstandingTab ? outstanding : filtered;
    const ListPage page = ListPage::of(int(tabRows.size()), _currentPage);
    // page.end is one past the last row: start 10 and end 20 take the ten rows 10 to 19.
    const auto pageRows = tabRows.mid(page.start, page.end - page.start);
    if (pageRows.isEmpty()) {
        if (outstandingTab)
            bodyHost()->addWidget(emptyState(
                ui::Glyph::check, QColor::fromRgba(kGreen), QStringLiteral("No Outstanding Payments Found"),
                _tableLayout ? QStringLiteral("All vendor bills and procurement expenses are settled for this period.")
                             : QStringLiteral("All vendor bills are settled for this period.")));
        else
            bodyHost()->addWidget(emptyState(ui::Glyph::receipt, QColor::fromRgba(kGreen),
                                             QStringLiteral("No Expenses Found"),
                                             QStringLiteral("No expense records found matching the filter criteria.")));
        return;
    }
    // The tables get the sum of the whole tab and not of the page, because their footer totals all
    // pages. The cards have no footer and so need no sum.
    if (outstandingTab)
        bodyHost()->addWidget(_tableLayout ? _buildOutstandingDesktopTable(page, pageRows, outstandingTotal)
                                           : _buildOutstandingMobileCards(page, pageRows));
    else
        bodyHost()->addWidget(_tableLayout ? _buildAllExpensesDesktopTable(page, pageRows, total)
                                           : _buildAllExpensesMobileCards(page, pageRows));
}

QWidget *RestaurantExpenseReportView::_buildCreativeCard(QColor accent, ui::Glyph icon, const QString &title,
                                                         const QString &value, const QString &subtitle, const QString &name)
{
    auto *card = new CreativeBubbleCard({.accent = accent, .icon = icon, .dark = false, .caption = subtitle,
                                         .title = title, .value = value});
    card->setObjectName(name);
    return card;
}

QWidget *RestaurantExpenseReportView::_buildTabSelector(int outstanding, int summary, int all)
{
    auto *strip = new PaintedBox(ui::boxLook(ui::BoxVariant::well));
    strip->setObjectName(QStringLiteral("tabSelector"));
    auto *flow = new ui::FlowLayout(strip, 6, 6);
    flow->setContentsMargins(5, 5, 5, 5);
    flow->addWidget(_buildTabButton(QStringLiteral("Outstanding Payments"), ui::Glyph::clock,
                                    QColor::fromRgba(kAmber), outstanding, kOutstandingTab));
    flow->addWidget(_buildTabButton(QStringLiteral("Category Summary"), ui::Glyph::chart, QColor::fromRgba(kBlue),
                                    summary, kSummaryTab));
    flow->addWidget(_buildTabButton(QStringLiteral("All Expenses Log"), ui::Glyph::receipt,
                                    QColor::fromRgba(kGreen), all, kAllTab));
    return strip;
}

QWidget *RestaurantExpenseReportView::_buildTabButton(const QString &text, ui::Glyph icon, QColor accent, int count,
                                                      const QString &key)
{
    const bool selected = _selectedReportType == key;
    // The button's own text stays empty: icon, label and count are child widgets in a layout on
    // top of it. The selected tab gets a surface fill, the others are transparent.
    auto *button = new PaintedButton(
        QString(), ui::tileLook(selected ? Theme::color(Theme::kSurface) : QColor(Qt::transparent)));
    button->setObjectName(key);
    button->setCheckable(true);
    button->setChecked(selected);
    button->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    const QColor tone = selected ? accent : Theme::color(Theme::kTextMuted);
    row->addWidget(new ui::IconLabel(icon, tone, 16));
    auto *l = ui::sizedLabel(text, ui::TextRole::label, selected ? QFont::Bold : QFont::DemiBold,
                             selected ? Theme::kTextPrimary : Theme::kTextSecondary);
    l->setObjectName(QStringLiteral("tabLabel"));
    row->addWidget(l);
    row->addWidget(named(chip(QString::number(count), tone, ui::TextRole::badge), "tabCount"));
    // The button has no text to size it, so its size is taken from the row of children. That works
    // only after the last child is added. A hint of 150 x 30 becomes 150 x 36.
    const QSize hint = row->sizeHint();
    button->setFixedSize(hint.width(), std::max(hint.height(), 36));
    // key is captured by value; the parameter is a reference that may be gone when the click
    // comes.
    connect(button, &QPushButton::clicked, this, [this, key] { _selectTab(key); });
    return button;
}

QWidget *RestaurantExpenseReportView::_payButton(const RestaurantExpense &row)
{
    PaintedLook payLook = ui::tagLook(Theme::color(Theme::kEmerald600));
    payLook.text = Theme::color(Theme::kOnPrimary);
    auto *pay = new PaintedButton(QStringLiteral("Pay"), payLook);
    pay->setObjectName(QStringLiteral("payButton"));
    pay->setFont(ui::font(ui::TextRole::body, QFont::Bold));
    pay->setIcon(ui::icon(ui::Glyph::check, Theme::color(Theme::kWhite), 14));
    pay->setCursor(Qt::PointingHandCursor);
    pay->setEnabled(!_paying.contains(row.id)); // one request per voucher at a time
    // The voucher is copied into the handler, because row refers to an entry of a list that lives
    // only as long as the rebuild.
    connect(pay, &QPushButton::clicked, this, [this, row] {
        // settling a voucher changes it
        enforcePermission(_session, this, AccessAction::manageExpenses, [this, row] { _markExpenseAsPaid(row); });
    });
    return pay;
}

QWidget *RestaurantExpenseReportView::_buildOutstandingDesktopTable(const ListPage &page,
                                                                   const QList<RestaurantExpense> &rows, double total)
{
    // tableFrame() sets this to the layout that takes the rows, the footer and the pager, in that
    // order from top to bottom.
    QVBoxLayout *body = nullptr;
    auto *frame = tableFrame(QStringLiteral("outstandingTable"),
                             {{"EXPENSE / TITLE", 3, Qt::AlignLeft}, {"CATEGORY", 2, Qt::AlignLeft},
                              {"PAYMENT MODE", 2, Qt::AlignLeft}, {"DUE DATE", 2, Qt::AlignLeft},
                              {"STATUS", 1, Qt::AlignHCenter}, {"PAYMENT DUE", 2, Qt::AlignRight},
                              {"ACTION", 1, Qt::AlignHCenter}},
                             body);
    // One clock reading for the whole table, so all rows are judged overdue against the same
    // moment.
    const QDateTime now = Clock::now();
    for (int i = 0; i < rows.size(); ++i) {
        const auto &r = rows[i];
        const bool overdue = isOverdue(r, now);
        auto *rl = tableRow(body, i, "outstandingRow");
        // The number passed with each cell repeats the one in its heading above (3, 2, 2, 2, 1, 2,
        // 1). They have to match for the cells to stand under their headings.
        addCell(rl, payeeCell(r.expenseTitle, r.paidTo), 3);
        addCell(rl, categoryChip(r.categoryName), 2);
        addCell(rl, methodCell(r.paymentMethod), 2);
        auto *due = new QWidget;
        auto *dl = new QHBoxLayout(due);
        dl->setContentsMargins(0, 0, 0, 0);
        dl->setSpacing(5);
        if (overdue)
            dl->addWidget(new ui::IconLabel(ui::Glyph::warning, QColor::fromRgba(kRose), 14));
        else
            dl->addWidget(new ui::IconLabel(ui::Glyph::calendar, Theme::color(Theme::kTextSecondary), 14));
        auto *dc = new QVBoxLayout;
        dc->setSpacing(1);
        dc->addWidget(named(ui::sizedLabel(dateLabel(dueDate(r)), ui::TextRole::caption,
                                           overdue ? QFont::Bold : QFont::Medium, overdue ? kRose : Theme::kTextBody),
                            "dueDate"));
        if (overdue)
            dc->addWidget(named(ui::sizedLabel(QStringLiteral("Past due date"), ui::TextRole::micro, QFont::DemiBold, kRose), "pastDue"));
        dl->addLayout(dc);
        addCell(rl, due, 2);
        // The badge follows the due date and not the voucher's own status word: whatever the
        // unpaid status says, it reads "Overdue" past the due date and "Pending" before it. The
        // CSV writes the stored status instead.
        addCell(rl, statusBadge(overdue ? QStringLiteral("Overdue") : QStringLiteral("Pending"), overdue ? kRose : kAmber), 1,
                Qt::AlignHCenter);
        addCell(rl, named(ui::sizedLabel(Money::amount(r.amount), ui::TextRole::strong, overdue ? kRose : kAmber), "rowAmount"), 2,
                Qt::AlignRight);
        addCell(rl, _payButton(r), 1, Qt::AlignHCenter);
    }
    // page.total counts the vouchers of all pages, and the amount is their sum, so the footer
    // stays the same from page to page.
    tableFooter(body, ui::Glyph::receipt, QStringLiteral("TOTAL OUTSTANDING DUES (%1)").arg(countLabel(page.total, QStringLiteral("Voucher"), QStringLiteral("Vouchers"))),
                Money::amount(total), kRose);
    // A tab that fits on one page gets no pager.
    if (page.total > ListPage::kRowsPerPage) {
        body->addWidget(new ui::Divider);
        body->addWidget(_tablePager(page, true));
    }
    return frame;
}

QWidget *RestaurantExpenseReportView::_buildAllExpensesDesktopTable(const ListPage &page,
                                                                   const QList<RestaurantExpense> &rows, double total)
{
    QVBoxLayout *body = nullptr;
    auto *frame = tableFrame(QStringLiteral("allExpensesTable"),
                             {{"EXPENSE VOUCHER", 3, Qt::AlignLeft}, {"DATE", 2, Qt::AlignLeft},
                              {"CATEGORY", 2, Qt::AlignLeft}, {"PAYMENT MODE", 2, Qt::AlignLeft},
                              {"STATUS", 1, Qt::AlignHCenter}, {"AMOUNT", 2, Qt::AlignRight}},
                             body);
    for (int i = 0; i < rows.size(); ++i) {
        const auto &r = rows[i];
        // As in the outstanding table, the cell numbers repeat those of the headings: 3, 2, 2, 2,
        // 1, 2.
        auto *rl = tableRow(body, i, "expenseRow");
        addCell(rl, payeeCell(r.expenseTitle, r.paidTo), 3);
        auto *date = new QWidget;
        auto *dl = new QHBoxLayout(date);
        dl->setContentsMargins(0, 0, 0, 0);
        dl->setSpacing(5);
        dl->addWidget(new ui::IconLabel(ui::Glyph::calendar, Theme::color(Theme::kTextSecondary), 14));
        dl->addWidget(named(ui::sizedLabel(dateLabel(r.expenseDate), ui::TextRole::caption,
                                           Theme::kTextBody),
                            "expenseDate"));
        addCell(rl, date, 2);
        addCell(rl, categoryChip(r.categoryName), 2);
        addCell(rl, methodCell(r.paymentMethod), 2);
        // Every status other than paid reads "Pending" here, an overdue voucher too; only the
        // outstanding tab looks at the due date.
        const bool paid = r.paymentStatus.trimmed().compare(QLatin1String("paid"), Qt::CaseInsensitive) == 0;
        addCell(rl, statusBadge(paid ? QStringLiteral("Paid") : QStringLiteral("Pending"), paid ? kGreen : kAmber), 1,
                Qt::AlignHCenter);
        addCell(rl, named(ui::sizedLabel(Money::amount(r.amount), ui::TextRole::strong, Theme::kTextPrimary), "rowAmount"), 2,
                Qt::AlignRight);
    }
    tableFooter(body, ui::Glyph::receipt, QStringLiteral("TOTAL EXPENSES (%1)").arg(countLabel(page.total, QStringLiteral("Voucher"), QStringLiteral("Vouchers"))),
                Money::amount(total), Theme::kTextPrimary);
    if (page.total > ListPage::kRowsPerPage) {
        body->addWidget(new ui::Divider);
        body->addWidget(_tablePager(page, true));
    }
    return frame;
}

QWidget *RestaurantExpenseReportView::_buildCategorySummaryDesktopTable(const QList<ExpenseCategorySummaryItem> &summary,
                                                                       double total)
{
    QVBoxLayout *body = nullptr;
    auto *frame = tableFrame(QStringLiteral("summaryTable"),
                             {{"EXPENSE CATEGORY", 4, Qt::AlignLeft}, {"VOUCHERS / BILLS", 2, Qt::AlignHCenter},
                              {"PERCENTAGE OF TOTAL", 4, Qt::AlignLeft}, {"TOTAL SPENT", 3, Qt::AlignRight}},
                             body);
    for (int i = 0; i < summary.size(); ++i) {
        const auto &s = summary[i];
        auto *rl = tableRow(body, i, "summaryRow");
        auto *name = new QWidget;
        auto *nl = new QHBoxLayout(name);
        nl->setContentsMargins(0, 0, 0, 0);
        nl->setSpacing(8);
        nl->addWidget(dot(s.color));
        nl->addWidget(named(ui::sizedLabel(s.categoryName, ui::TextRole::strong, Theme::kTextPrimary), "categoryName"));
        addCell(rl, name, 4);
        addCell(rl, named(chip(countLabel(s.vouchersCount, QStringLiteral("bill"), QStringLiteral("bills")), Theme::color(Theme::kTextSecondary)), "bills"),
                2, Qt::AlignHCenter);
        auto *bar = new QWidget;
        auto *bl = new QHBoxLayout(bar);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(8);
        bl->addWidget(new ShareBar(s.share, s.color, 7), 1);
        auto *pct = ui::sizedLabel(shareText(s.share), ui::TextRole::tag, s.color.rgba());
        pct->setObjectName(QStringLiteral("share"));
        // A fixed width makes the bars of all rows end at the same place, whether the text is
        // "5.0%" or "100.0%".
        pct->setFixedWidth(50);
        pct->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bl->addWidget(pct);
        bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *cell = addCell(rl, bar, 4);
        // Lets the bar fill its cell instead of keeping its hinted width. The cast holds only as
        // long as addCell() returns a cell laid out by a QHBoxLayout.
        static_cast<QHBoxLayout *>(cell->layout())->setStretch(0, 1);
        addCell(rl, named(ui::sizedLabel(Money::amount(s.totalAmount), ui::TextRole::strong, Theme::kTextPrimary), "rowAmount"), 3,
                Qt::AlignRight);
    }
    // Every filtered voucher belongs to one category, so this total equals the sum of the rows
    // above and the Total Expenses card.
    tableFooter(body, ui::Glyph::chart, QStringLiteral("TOTAL EXPENSES"), Money::amount(total), Theme::kTextPrimary);
    return frame;
}

QWidget *RestaurantExpenseReportView::_buildCategorySummaryMobileCards(const QList<ExpenseCategorySummaryItem> &summary)
{
    QVBoxLayout *col = nullptr;
    auto *host = cardColumn(QStringLiteral("summaryCards"), col);
    for (const auto &s : summary) {
        auto *c = card(col, QStringLiteral("summaryCard"));
        auto *first = new QHBoxLayout;
        first->setSpacing(8);
        first->addWidget(dot(s.color));
        first->addWidget(named(ui::sizedLabel(s.categoryName, ui::TextRole::strong, Theme::kTextPrimary), "categoryName"));
        first->addStretch(1);
        first->addWidget(named(ui::sizedLabel(Money::amount(s.totalAmount), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary), "rowAmount"));
        c->addLayout(first);
        // The bar has the card's full width to itself; its percentage stands in the line below.
        c->addWidget(new ShareBar(s.share, s.color, 6));
        auto *last = new QHBoxLayout;
        last->addWidget(ui::sizedLabel(QStringLiteral("%1 bills recorded").arg(s.vouchersCount), ui::TextRole::badge, QFont::Medium,
                                       Theme::kTextSecondary));
        last->addStretch(1);
        last->addWidget(named(ui::sizedLabel(shareText(s.share) + QStringLiteral(" of total"), ui::TextRole::badge, s.color.rgba()),
                              "share"));
        c->addLayout(last);
    }
    return host;
}

QWidget *RestaurantExpenseReportView::_buildOutstandingMobileCards(const ListPage &page,
                                                                  const QList<RestaurantExpense> &rows)
{
    QVBoxLayout *col = nullptr;
    auto *host = cardColumn(QStringLiteral("outstandingCards"), col);
    const QDateTime now = Clock::now();
    for (const auto &r : rows) {
        const bool overdue = isOverdue(r, now);
        auto *c = card(col, QStringLiteral("outstandingCard"));
        // The amount is rose on each of these cards, overdue or not, while the table keeps amber
        // for vouchers not yet due.
        c->addLayout(voucherHead(r, kRose));
        auto *second = new QHBoxLayout;
        second->setSpacing(8);
        second->addWidget(categoryChip(r.categoryName));
        // These cards have no status badge: a bold rose date is the only sign that a voucher is
        // overdue.
        second->addWidget(named(ui::sizedLabel(QStringLiteral("Due: ") + dayLabel(asWritten(dueDate(r))), ui::TextRole::badge,
                                               overdue ? QFont::Bold : QFont::Medium, overdue ? kRose : Theme::kTextSecondary),
                                "dueDate"));
        second->addStretch(1);
        second->addWidget(_payButton(r));
        c->addLayout(second);
    }
    if (page.total > ListPage::kRowsPerPage) {
        col->addWidget(_cardsPager(page, true));
    }
    return host;
}

QWidget *RestaurantExpenseReportView::_buildAllExpensesMobileCards(const ListPage &page,
                                                                  const QList<RestaurantExpense> &rows)
{
    QVBoxLayout *col = nullptr;
    auto *host = cardColumn(QStringLiteral("expenseCards"), col);
    for (const auto &r : rows) {
        auto *c = card(col, QStringLiteral("expenseCard"));
        c->addLayout(voucherHead(r, Theme::kTextPrimary));
        auto *second = new QHBoxLayout;
        second->setSpacing(8);
        second->addWidget(categoryChip(r.categoryName));
        second->addWidget(named(ui::sizedLabel(dateLabel(r.expenseDate), ui::TextRole::badge, QFont::Medium,
                                               Theme::kTextSecondary),
                                "expenseDate"));
        second->addStretch(1);
        // The same two-way reading as in the table: paid, or else "Pending", with no look at the
        // due date.
        const bool paid = r.paymentStatus.trimmed().compare(QLatin1String("paid"), Qt::CaseInsensitive) == 0;
        second->addWidget(statusBadge(paid ? QStringLiteral("Paid") : QStringLiteral("Pending"), paid ? kGreen : kAmber));
        c->addLayout(second);
    }
    if (page.total > ListPage::kRowsPerPage) {
        col->addWidget(_cardsPager(page, true));
    }
    return host;
}

} // namespace dinevo
