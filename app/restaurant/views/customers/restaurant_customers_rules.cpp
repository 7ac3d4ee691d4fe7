/*
 * Works out the customer page's answers from the values passed in, without reading the page's
 * state, so each function can be called on its own. The page filters with its search text before
 * it shows or exports rows, and the order history dialog borrows the spent and average texts.
 */
#include "restaurant/views/customers/restaurant_customers_view.h"

// The customer book's rules: which customers a search keeps, how a typed
// phone or e-mail is judged and split, the figures a row shows and the
// export file's text. No widget is built here.

#include "platform/csv.h"
#include "platform/money.h"
#include "restaurant/controllers/stores/people_store.h"

#include <QRegularExpression>

namespace dinevo {

// The query must already be in lower case, since only the customer's fields are lowered: "ann"
// finds "Joanna", "Ann" finds nobody. Matches keep the order of the book.
QList<RestaurantCustomer> RestaurantCustomersView::filterCustomers(const QList<RestaurantCustomer> &customers,
                                                                   const QString &query)
{
    if (query.isEmpty())
        return customers;
    QList<RestaurantCustomer> out;
    for (const auto &c : customers) {
        if (c.name.toLower().contains(query) || c.phone.toLower().contains(query) || c.email.toLower().contains(query))
            out << c;
    }
    return out;
}

// Gives the first problem found, the phone's before the e-mail's, or an empty string. Empty fields
// pass; whether they are required is not decided here.
QString RestaurantCustomersView::contactError(const QString &phone, const QString &email)
{
    // A number as people write one: digits with blanks, "+", "-", "." or
    // brackets, and as many digits as a real number has once cleaned.
    static const QRegularExpression phoneChars(QStringLiteral("^[0-9+()\\-. ]+$"));
    static const QRegularExpression emailShape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    // The length judged is that of the number part after the store's own split; 7 and 15 digits
    // pass, 6 and 16 do not.
    const qsizetype digits = PeopleStore::_phoneForBackend(phone, QStringLiteral("91")).second.size();
    if (!phone.isEmpty() && (!phoneChars.match(phone).hasMatch() || digits < 7 || digits > 15))
        return QStringLiteral("Please enter a valid phone number");
    if (!email.isEmpty() && !emailShape.match(email).hasMatch())
        return QStringLiteral("Please enter a valid email address");
    return {};
}

const QStringList RestaurantCustomersView::kPhoneCodes = {
    QStringLiteral("+91"), QStringLiteral("+1"),  QStringLiteral("+44"), QStringLiteral("+971"), QStringLiteral("+61"),
    QStringLiteral("+65"), QStringLiteral("+81"), QStringLiteral("+49"), QStringLiteral("+33")};

std::optional<QPair<QString, QString>> RestaurantCustomersView::splitTypedPhone(const QString &text)
{
    // A code set apart is taken without looking at the list: "+44 20 7946" gives "44" and "20
    // 7946".
    static const QRegularExpression separated(QStringLiteral("^\\+\\s*([0-9]{1,4})[\\s().\\-]+([0-9].*)$"));
    const QString typed = text.trimmed();
    if (const auto match = separated.match(typed); match.hasMatch())
        return QPair<QString, QString>{match.captured(1), match.captured(2).trimmed()};
    if (!typed.startsWith(u'+'))
        return std::nullopt;
    // Written without a blank: only a listed code is taken, the longest first.
    QString best;
    // No listed code begins another now, so the length check matters only once such a code is
    // added.
    for (const QString &listed : kPhoneCodes)
        if (typed.startsWith(listed) && listed.size() > best.size())
            best = listed;
    // A code with nothing after it is no number. "+919876" gives "91" and "9876".
    if (best.isEmpty() || typed.size() == best.size())
        return std::nullopt;
    return QPair<QString, QString>{best.mid(1), typed.mid(best.size()).trimmed()};
}

QString RestaurantCustomersView::spentText(const RestaurantCustomer &customer)
{
    if (!customer.formattedTotalSpent.isEmpty())
        return customer.formattedTotalSpent;
    return Money::amount(customer.totalSpent);
}

QString RestaurantCustomersView::averageOrderText(const RestaurantCustomer &customer)
{
    // Also keeps the division below from dividing by zero.
    if (customer.totalOrders < 1)
        return QStringLiteral("—");
    const double avg = customer.totalSpent / double(customer.totalOrders);
    return Money::amount(avg);
}

// The values must stay in the order of the heading line. Text goes through Csv::quote, and the
// amount is the raw total, not the formatted text.
QString RestaurantCustomersView::csvText(const QList<RestaurantCustomer> &customers)
{
    QString csv = QStringLiteral("S.No,Customer Name,Phone,Email,Total Orders,Total Spent,Address\n");
    int n = 0;
    for (const auto &c : customers) {
        csv += QString::number(++n) + QLatin1Char(',') + Csv::quote(c.name) + QLatin1Char(',') + Csv::quote(c.phone)
               + QLatin1Char(',') + Csv::quote(c.email) + QLatin1Char(',') + QString::number(c.totalOrders)
               + QLatin1Char(',') + Csv::fixed2(c.totalSpent) + QLatin1Char(',') + Csv::quote(c.deliveryAddress)
               + QLatin1Char('\n');
    }
    return csv;
}

} // namespace dinevo
