// What the expenses page decides without drawing: the methods and categories it
// offers, the filter, the summary, the texts of dates, amounts and the export.
#include "restaurant/views/expenses/restaurant_expenses_view.h"

#include "platform/csv.h"
#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/money_store.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/icons.h"

#include <QLocale>

#include <cmath>

namespace dinevo {

namespace {

// The value that leaves a filter open. filterExpenses skips the category, status or method test
// when the filter equals it, and it heads the list from categoriesOf.
const QString kAll = QStringLiteral("All");

// Looks at the stored type, not at whether the value could be converted: the text "12.5", a bool
// or a missing key all count as no number, so summaryOf falls back to its own sum.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

// Labels in the order the method box offers them. The first entry must stay equal to kAll, or
// choosing it would be matched as a method of that name.
const QStringList RestaurantExpensesView::paymentMethods = {
    QStringLiteral("All"),         QStringLiteral("Cash"),       QStringLiteral("UPI"),
    QStringLiteral("Bank Transfer"), QStringLiteral("Credit Card"), QStringLiteral("Debit Card"),
    QStringLiteral("Cheque"),      QStringLiteral("Digital Wallet")};

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

QStringList RestaurantExpensesView::categoriesOf(const QList<RestaurantExpenseCategoryRecord> &categories,
                                                 const QList<RestaurantExpense> &expenses)
{
    // Names are compared case-sensitively and keep the order of first appearance. Categories Rent
    // and Fuel with vouchers under Fuel and Repairs give All, Rent, Fuel, Repairs.
    QStringList out{kAll};
    for (const auto &c : categories)
        if (!out.contains(c.name))
            out << c.name;
    // Vouchers may carry a name the category list does not hold, for instance while that list is
    // still empty; adding it keeps those vouchers reachable by a chip.
    for (const auto &e : expenses)
        if (!e.categoryName.isEmpty() && !out.contains(e.categoryName))
            out << e.categoryName;
    return out;
}

// A voucher must pass all four tests, and the order of the input is kept. The search query has to
// arrive trimmed and in lower case, because only the voucher's side is lowered here.
QList<RestaurantExpense> RestaurantExpensesView::filterExpenses(const QList<RestaurantExpense> &expenses,
                                                                const Filters &f)
{
    QList<RestaurantExpense> out;
    // Labels ("Bank Transfer") and wire forms ("bank_transfer") compare alike.
    const QString method = methodWireForm(f.method);
    for (const auto &e : expenses) {
        // A hit in the title, the payee or the category name is enough; an empty query lets each
        // voucher through.
        if (!f.searchQuery.isEmpty() && !e.expenseTitle.toLower().contains(f.searchQuery)
            && !e.paidTo.toLower().contains(f.searchQuery) && !e.categoryName.toLower().contains(f.searchQuery))
            continue;
        // Exact and case-sensitive, unlike the search: the chips carry the very names categoriesOf
        // collected.
        if (f.category != kAll && e.categoryName != f.category)
            continue;
        // Only the voucher's status is lowered, so "PAID" passes the filter "Paid". A voucher with
        // any other status shows under "All" alone.
        const QString status = e.paymentStatus.toLower();
        if (f.status == QLatin1String("Paid") && status != QLatin1String("paid"))
            continue;
        if (f.status == QLatin1String("Pending") && status != QLatin1String("pending"))
            continue;
        // A filter value that is none of the three known ones matches nothing, rather than quietly
        // showing the whole list.
        if (f.status != kAll && f.status != QLatin1String("Paid") && f.status != QLatin1String("Pending"))
            continue;
        if (f.method != kAll) {
            const QString own = methodWireForm(e.paymentMethod);
            // Containment is tried both ways: "Credit Card" finds a voucher that says just "card",
            // and "UPI" finds one that says "upi_qr".
            if (!own.contains(method) && !method.contains(own))
                continue;
        }
        out << e;
    }
    return out;
}

RestaurantExpensesView::Summary RestaurantExpensesView::summaryOf(const QVariantMap &meta,
                                                                  const QList<RestaurantExpense> &list, bool narrowed)
{
    Summary s;
    // A voucher that is neither paid nor pending counts in the total only: 500 paid, 300 pending
    // and 200 of another status give 1000, 500 and 300.
    double total = 0, paid = 0, pending = 0;
    for (const auto &e : list) {
        total += e.amount;
        const QString status = e.paymentStatus.toLower();
        if (status == QLatin1String("paid"))
            paid += e.amount;
        else if (status == QLatin1String("pending"))
            pending += e.amount;
    }
    // The backend's totals cover the whole book: a narrowed list is summed.
    auto figure = [&](const char *key, double fallback) {
        // Each figure is chosen by itself, so one missing key does not discard the others. With
        // total_amount 9000 and a list summing to 800, the total is 9000 for the open list and 800
        // for a narrowed one.
        const QVariant v = meta.value(QString::fromLatin1(key));
        return !narrowed && isNumber(v) ? v.toDouble() : fallback;
    };
    s.total = figure("total_amount", total);
    s.paid = figure("paid_amount", paid);
    s.pending = figure("pending_amount", pending);
    return s;
}

RestaurantExpensesView::MethodIcon RestaurantExpensesView::_getPaymentMethodIcon(const QString &method)
{
    const QString m = method.toLower();
    // The first match wins, so the order matters: "Bank Card" gets the card icon because "card" is
    // tested before "bank", and "Digital Wallet" shares the QR icon with UPI.
    if (m.contains(QLatin1String("cash")))
        return MethodIcon::banknotes;
    if (m.contains(QLatin1String("upi")) || m.contains(QLatin1String("wallet")))
        return MethodIcon::qrCode;
    if (m.contains(QLatin1String("card")))
        return MethodIcon::creditCard;
    if (m.contains(QLatin1String("bank")))
        return MethodIcon::bank;
    if (m.contains(QLatin1String("check")) || m.contains(QLatin1String("cheque")))
        return MethodIcon::receipt;
    return MethodIcon::generic;
}

QString RestaurantExpensesView::dateText(const QDateTime &date)
{
    if (!date.isValid())
        return QStringLiteral("--");
    return dateLabel(date);
}

QString RestaurantExpensesView::dateText(const std::optional<QDateTime> &date)
{
    // A missing date and a held but invalid one end in the same "--".
    return date ? dateText(*date) : QStringLiteral("--");
}

QString RestaurantExpensesView::decimalText(double value)
{
    // Infinity and NaN have no decimal point and must not be given ".0", so they leave before the
    // formatting.
    if (!std::isfinite(value))
        return QString::number(value);
    // The fewest digits that still read back as the same number, without an exponent: 99.5 gives
    // "99.5", 250 gives "250" and then "250.0".
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString RestaurantExpensesView::csvText(const QList<RestaurantExpense> &expenses)
{
    // A missing or invalid date becomes an empty cell, so the columns after it keep their place.
    auto isoDate = [](const std::optional<QDateTime> &d) {
        return d && d->isValid() ? d->toString(QStringLiteral("yyyy-MM-dd")) : QString();
    };
    QString csv = QStringLiteral(
        "S.No,Title,Category,Amount,Expense Date,Payment Status,Payment Date,Due Date,Method,Paid To,Description\n");
    int n = 0;
    for (const auto &e : expenses) {
        const QChar c(QLatin1Char(','));
        // The cells must follow the order of the heading above. S.No counts from 1 in the order
        // given, and an empty list yields the heading alone.
        csv += QString::number(++n) + c + Csv::quote(e.expenseTitle) + c + Csv::quote(e.categoryName) + c
               + Csv::fixed2(e.amount) + c + Csv::quote(isoDate(e.expenseDate)) + c
               + Csv::quote(e.paymentStatus.toUpper()) + c + Csv::quote(isoDate(e.paymentDate)) + c
               + Csv::quote(isoDate(e.paymentDueDate)) + c + Csv::quote(e.paymentMethod) + c + Csv::quote(e.paidTo)
               + c + Csv::quote(e.description.value_or(QString())) + QLatin1Char('\n');
    }
    return csv;
}

QStringList RestaurantExpensesView::formCategoriesOf(const QList<RestaurantExpenseCategoryRecord> &categories,
                                                     const std::optional<RestaurantExpense> &voucher)
{
    // Unlike categoriesOf there is no "All" here, since a voucher has to be filed under a real
    // category, and empty names are left out.
    QStringList out;
    for (const auto &c : categories)
        if (!c.name.isEmpty() && !out.contains(c.name))
            out << c.name;
    // The voucher's own category stays on offer even when the list lacks it, so opening it for
    // editing does not lose its category.
    if (voucher && !voucher->categoryName.isEmpty() && !out.contains(voucher->categoryName))
        out << voucher->categoryName;
    return out;
}

RestaurantExpensesView::CategoryChoice RestaurantExpensesView::resolveCategoryId(
    const QList<RestaurantExpenseCategoryRecord> &categories, const QString &chosen,
    const std::optional<RestaurantExpense> &voucher)
{
    // The category list is asked first and without regard to case, so "fuel" finds "Fuel" and the
    // listed id wins over the one the voucher holds.
    const QString wanted = chosen.toLower();
    for (const auto &c : categories)
        if (!chosen.isEmpty() && c.name.toLower() == wanted)
            return {.id = c.id};
    // An unlisted name is still accepted when it is the voucher's own, unchanged; it keeps the
    // voucher's id, or goes without one if the voucher had none.
    if (voucher && chosen == voucher->categoryName) {
        if (voucher->expenseCategoryId)
            return {.id = QString::number(*voucher->expenseCategoryId)};
        return {};
    }
    // No choice is allowed and gives no id; only text that names no known category is refused.
    if (chosen.isEmpty())
        return {};
    return {.refused = true};
}

QString RestaurantExpensesView::methodWireForm(const QString &label)
{
    // One underscore for each space, nothing else replaced: "Bank Transfer" becomes
    // "bank_transfer", and a text already in that form comes back unchanged, so both sides of a
    // comparison may pass through here.
    QString wire = label.toLower();
    for (QChar &ch : wire)
        if (ch.isSpace())
            ch = QLatin1Char('_');
    return wire;
}

QStringList RestaurantExpensesView::_getCategories() const
{
    return categoriesOf(_money.expenseCategories.value(), _money.expenses.value());
}

QList<RestaurantExpense> RestaurantExpensesView::_getFilteredList(const QList<RestaurantExpense> &expenses) const
{
    // The fields are handed over as they stand; _searchQuery was already trimmed and lowered when
    // the search text changed.
    return filterExpenses(expenses, {.searchQuery = _searchQuery,
                                     .category = _selectedCategory,
                                     .status = _selectedStatus,
                                     .method = _selectedPaymentMethod});
}

QList<RestaurantExpense> RestaurantExpensesView::filteredExpenses() const
{
    // Filtered but not cut into pages, so it can be longer than what the list shows.
    return _getFilteredList(_money.expenses.value());
}

int RestaurantExpensesView::_activeFiltersCount() const
{
    // From 0 to 3. The search is not counted, so callers that care about it test it separately.
    return int(_selectedCategory != kAll) + int(_selectedStatus != kAll) + int(_selectedPaymentMethod != kAll);
}

} // namespace dinevo
