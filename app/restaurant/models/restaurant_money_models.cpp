// Money, settings and audit records of restaurant_models.h: payments, dues,
// expenses and their categories, restaurant settings, invoice templates and
// cancelled orders, read from the backend's JSON and written back.
#include "restaurant/models/restaurant_models.h"

#include "restaurant/models/json_reader.h"
#include "restaurant/models/record_list_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace dinevo {

using R = JsonReader;

// ---------------------------------------------------------------------------
// Money, settings, audit
// ---------------------------------------------------------------------------

RestaurantPayment RestaurantPayment::fromJson(const Json &json)
{
    // The nested order object wins over the payment's own flat fields, for the id as well as for
    // the number; the flat fields only fill what it leaves open.
    RestaurantPayment p;
    const Json *order = R::object(json, "order");
    if (order)
        p.orderId = R::integerParsed(R::get(*order, "id"));
    // Covers both a payment without a nested order and one whose order id did not parse.
    if (!p.orderId)
        p.orderId = R::integerParsed(R::get(json, "order_id"));

    QString number = order ? R::text(R::get(*order, "order_number"), QString()) : QString();
    if (number.isEmpty())
        number = R::text(R::get(json, "order_number"), QString());
    // Last resort for a label: order_id 42 gives "#42", and the payment's own id is used only when
    // there is no order_id. A real order number is kept as sent, without a "#" being added.
    if (number.isEmpty())
        number = u'#' + R::text(R::first(json, {"order_id", "id"}), QString());
    p.orderNumber = number;

    p.amount = R::decimal(R::get(json, "amount"), 0);
    p.paymentMethod = R::text(R::get(json, "payment_method"), QStringLiteral("cash"));
    p.createdAt = R::dateTimeOrNow(R::get(json, "created_at"));
    p.transactionId = R::text(R::get(json, "transaction_id"));
    return p;
}

// Merges the due entry with the order nested in it: the entry supplies the amount still owed, the
// order supplies the bill's total and what has been paid. The paid verdict is worked out last,
// because it needs all of these.
RestaurantDuePaymentRecord RestaurantDuePaymentRecord::fromJson(const Json &json)
{
    RestaurantDuePaymentRecord d;
    const Json *order = R::object(json, "order");
    // The customer is looked for only inside the order, so an entry without an order has no
    // customer object to read from.
    const Json *customer = order ? R::object(*order, "customer") : nullptr;

    if (const Json *restaurant = R::get(json, "restaurant_id"))
        d.restaurantId = R::textForm(*restaurant);
    else
        d.restaurantId = R::text(R::get(order, "restaurant_id"), QString());
    d.orderId = R::text(R::get(json, "order_id"), QString());
    if (const Json *name = R::get(customer, "name"))
        d.customerName = R::textForm(*name).trimmed();
    d.customerPhone = R::text(R::first(customer, {"phone", "mobile"}), QString()).trimmed();
    if (const Json *number = R::get(order, "order_number"))
        d.orderNumber = R::identifierText(*number);
    else
        d.orderNumber = u'#' + R::text(R::first(json, {"order_id", "id"}), QString());

    d.amount = R::decimal(R::get(json, "amount"), 0);
    // The total may come under three keys, as a number or as text such as "250.00". Text that does
    // not parse falls back to the due amount, so amount has to be read before this block. With
    // none of the keys the total keeps the record's default.
    if (const Json *total = R::first(order, {"total", "grand_total", "sub_total"})) {
        if (total->is_number())
            d.totalAmount = R::decimal(total, 0);
        else
            d.totalAmount = R::parseDecimal(R::textForm(*total)).value_or(d.amount);
    }
    d.amountPaid = R::decimal(R::get(order, "amount_paid"), 0);
    d.createdAt = R::dateTimeOrNow(R::get(json, "created_at"));
    d.status = R::text(R::get(json, "status"), QString());

    const QString status = d.status.toLower();
    const QString orderStatus = R::text(R::get(order, "status"), QString()).toLower();
    const QString paymentStatus = R::text(R::get(order, "payment_status"), QString()).toLower();
    // One sign of payment is enough, whichever field carries it; the words are compared in lower
    // case. The totalAmount > 0 guard keeps an unknown total from counting as settled, since 0
    // paid of 0 would pass the comparison. With a total of 100, an amount_paid of 100 or more is
    // paid, and so is an entry with nothing left to pay.
    d.isPaid = status == u"paid" || status == u"settled" || orderStatus == u"paid"
        || R::flag(R::get(order, "is_paid")) || paymentStatus == u"1" || paymentStatus == u"paid"
        || (d.totalAmount > 0 && d.amountPaid >= d.totalAmount) || d.amount <= 0;
    return d;
}

bool RestaurantDuePaymentRecord::isOverdue() const
{
    // A bill put on account today is due today, not late: it is overdue from
    // the next day on.
    if (isPaid)
        return false;
    // Compares local calendar dates, not elapsed time: a bill created at 23:50 is overdue ten
    // minutes later, at midnight.
    return createdAt.toLocalTime().date() < Clock::now().toLocalTime().date();
}

// Counts full 24-hour spans since creation, not calendar days: 30 hours is 108,000,000 ms and
// gives 1, 23 hours gives 0. It can therefore be 0 while isOverdue() is already true. A creation
// time in the future gives 0 or a negative count.
qint64 RestaurantDuePaymentRecord::dueDaysRelative() const
{
    const qint64 msecs = createdAt.msecsTo(Clock::now());
    return msecs / 86'400'000; // truncates toward zero
}

// Despite the name, the result is a fraction from 0 to 1: 25 paid of 100 gives 0.25. Overpayment,
// say 120 of 100, is held at 1, and a negative paid amount at 0.
double RestaurantDuePaymentRecord::paidPercent() const
{
    // Keeps the division below from running on a zero total.
    if (totalAmount <= 0)
        return 0;
    return std::clamp(amountPaid / totalAmount, 0.0, 1.0);
}

namespace {
// Takes the date in whatever time zone the value already carries, without converting it, and drops
// the time of day.
std::string isoDatePart(const QDateTime &when)
{
    return R::toStdString(when.date().toString(QStringLiteral("yyyy-MM-dd")));
}
} // namespace

RestaurantExpense RestaurantExpense::fromJson(const Json &json)
{
    RestaurantExpense e;
    e.id = R::text(R::get(json, "id"), QString());
    e.expenseTitle = R::text(R::first(json, {"expense_title", "title"}), QString());
    // The category arrives either as an object with name, description and id or as plain text,
    // which gives only the name. In the second case the id has to come from expense_category_id
    // below.
    if (const Json *category = R::object(json, "category")) {
        e.categoryName = R::text(R::get(*category, "name"), QString());
        e.categoryDescription = R::text(R::get(*category, "description"));
        e.expenseCategoryId = R::integerParsed(R::get(*category, "id"));
    } else {
        e.categoryName = R::text(R::get(json, "category"), QString());
    }
    if (!e.expenseCategoryId)
        e.expenseCategoryId = R::integerParsed(R::get(json, "expense_category_id"));
    e.amount = R::decimal(R::get(json, "amount"), 0);
    e.expenseDate = R::dateTimeOrNow(R::first(json, {"expense_date", "date"}));
    e.paidTo = R::text(R::first(json, {"paid_to", "paidTo"}), QString());
    e.paymentMethod = R::text(R::first(json, {"payment_method", "paymentMode"}), QStringLiteral("Cash"));
    // Lower-cased so that later comparisons need one spelling; without the key the record's
    // default status stays.
    if (const Json *status = R::get(json, "payment_status"))
        e.paymentStatus = R::textForm(*status).toLower();
    // Both payment dates stay optional, unlike the expense date, so toJson() can tell an unset
    // date from a real one and leave it out.
    e.paymentDate = R::dateTime(R::get(json, "payment_date"));
    e.paymentDueDate = R::dateTime(R::get(json, "payment_due_date"));
    e.description = R::text(R::get(json, "description"));
    e.receiptUrl = R::text(R::first(json, {"expense_receipt_url", "receipt_path", "receiptUrl"}));
    return e;
}

// Builds the body sent to the backend. The category goes out as its id alone, not its name, and
// optional values that are unset are left out instead of being sent as null.
Json RestaurantExpense::toJson() const
{
    Json out = Json::object();
    out["expense_title"] = R::toStdString(expenseTitle);
    if (expenseCategoryId)
        out["expense_category_id"] = std::int64_t(*expenseCategoryId);
    out["amount"] = amount;
    out["expense_date"] = isoDatePart(expenseDate);
    out["payment_status"] = R::toStdString(paymentStatus);
    if (paymentDate)
        out["payment_date"] = isoDatePart(*paymentDate);
    if (paymentDueDate)
        out["payment_due_date"] = isoDatePart(*paymentDueDate);
    out["payment_method"] = R::toStdString(paymentMethod);
    // An emptied description is left out as well, so the body does not carry the fact that it was
    // cleared.
    if (description && !description->isEmpty())
        out["description"] = R::toStdString(*description);
    return out;
}

RestaurantExpenseCategoryRecord RestaurantExpenseCategoryRecord::fromJson(const Json &json)
{
    RestaurantExpenseCategoryRecord c;
    c.id = R::text(R::get(json, "id"), QString());
    c.name = R::text(R::get(json, "name"), QString());
    c.description = R::text(R::get(json, "description"));
    c.isActive = R::flag(R::get(json, "is_active"));
    c.createdAt = R::dateTime(R::get(json, "created_at"));
    return c;
}

// Sends only the editable part: the id and the creation time are not in the body, and an empty
// description is omitted.
Json RestaurantExpenseCategoryRecord::toJson() const
{
    Json out = Json::object();
    out["name"] = R::toStdString(name);
    if (description && !description->isEmpty())
        out["description"] = R::toStdString(*description);
    out["is_active"] = isActive;
    return out;
}

RestaurantSettingsData RestaurantSettingsData::fromJson(const Json &json)
{
    RestaurantSettingsData s;
    // The profile may be nested under "restaurant" or lie flat in the reply. Pointing at json
    // itself in the flat case lets the reads below serve both shapes.
    const Json *restaurant = R::object(json, "restaurant");
    if (!restaurant)
        restaurant = &json;
    const Json *currency = R::object(*restaurant, "currency");

    s.name = R::text(R::get(*restaurant, "name"), QString());
    s.email = R::text(R::get(*restaurant, "email"), QString());
    s.phoneNumber = R::text(R::get(*restaurant, "phone_number"), QString());
    s.address = R::text(R::get(*restaurant, "address"), QString());
    s.upiId = R::text(R::get(*restaurant, "upi_id"), QString());
    s.logoUrl = R::text(R::get(*restaurant, "logo_url"), QString());
    s.themeHex = R::text(R::get(*restaurant, "theme_hex"), QString());
    s.customerSiteUrl = R::text(R::get(*restaurant, "customer_site_url"), QString());
    s.isActive = R::flag(R::get(*restaurant, "is_active"));
    s.approvalStatus = R::text(R::get(*restaurant, "approval_status"), QString());
    // Code and symbol each have their own default, used when the reply gives no currency or lacks
    // that field.
    s.currencyCode = R::text(R::get(currency, "currency_code"), QStringLiteral("INR"));
    s.currencySymbol = R::text(R::get(currency, "currency_symbol"), QStringLiteral("₹"));

    // Taxes beside the restaurant win over taxes inside it. A value that is not an array adds no
    // records.
    const Json *taxes = R::get(json, "taxes");
    if (!taxes)
        taxes = R::get(*restaurant, "taxes");
    if (taxes && taxes->is_array()) {
        for (const Json &element : *taxes)
            s.taxes.append(RestaurantTaxRecord::fromJson(R::requireObject(element, "taxes")));
    }
    return s;
}

RestaurantInvoiceTemplate RestaurantInvoiceTemplate::fromJson(const Json &json)
{
    RestaurantInvoiceTemplate t;
    t.id = R::text(R::get(json, "id"), QString());
    t.name = R::text(R::get(json, "name"), QString());
    t.imageUrl = R::text(R::get(json, "image_url"), QString());
    // Tested with isTrue, while the other yes/no fields in these records go through flag; the two
    // are separate readers, so do not swap them unchecked.
    t.isSelected = R::isTrue(R::get(json, "is_selected"));
    return t;
}

// Only the selection can differ in the copy; the template it is called on is left unchanged.
RestaurantInvoiceTemplate RestaurantInvoiceTemplate::copyWith(bool selected) const
{
    return RestaurantInvoiceTemplate{.id = id, .name = name, .imageUrl = imageUrl, .isSelected = selected};
}

// The active id is kept beside the templates' own isSelected marks; nothing here brings the two
// into line.
RestaurantInvoiceTemplatesResponse RestaurantInvoiceTemplatesResponse::fromJson(const Json &json)
{
    RestaurantInvoiceTemplatesResponse r;
    r.activeTemplateId = R::text(R::get(json, "active_template_id"), QString());
    r.data = readRecordList<RestaurantInvoiceTemplate>(json, "data");
    return r;
}

// Without a recorded order time this is an estimate, 1500 seconds (25 minutes) before the
// cancellation: cancelled at 12:30 gives 12:05.
QDateTime RestaurantCancelledOrderRecord::orderDate() const
{
    if (orderedAt)
        return *orderedAt;
    return cancelledAt.addSecs(-1500);
}

} // namespace dinevo
