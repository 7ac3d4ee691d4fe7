/*
 * Works out what one payment is for and holds the state it passes through. payingOrderId() decides
 * between an order paid by its id and the cart. The customer and the header follow from that,
 * while amountToPay() lets a fixed amount win and the change and shortness follow from it.
 * notePlacedOrder() and noteChangedBill() write into the options or keep a newer bill, so later
 * questions give the new order and amount without the caller passing them again. The stores are
 * read at each call, not copied at the start. The static functions at the end build and check
 * amounts, order numbers and UPI links, and need no checkout object.
 */
#include "restaurant/views/billing/payment_checkout.h"

#include "platform/money.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/json_reader.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

namespace dinevo {

namespace {

// Absent text and text that parseInteger cannot read both come back as no value, so callers test
// just once.
std::optional<qint64> wholeNumber(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return JsonReader::parseInteger(*text);
}

} // namespace

PaymentCheckout::PaymentCheckout(PosStore &pos, KitchenStore &kitchen, PaymentDialogOptions options, QObject *parent)
    : QObject(parent), _pos(pos), _kitchen(kitchen), _options(std::move(options))
{
}

// ---- What is being paid ---------------------------------------------------------------

double PaymentCheckout::amountToPay() const
{
    // Tested for presence, not for being above zero: a custom amount of 0 is charged as 0 and does
    // not fall through to the table or the cart.
    if (_options.customAmount)
        return *_options.customAmount;
    const auto table = _pos.selectedTable.value();
    if (_pos.cartItems.value().isEmpty() && table && table->activeOrderTotal > 0)
        return table->activeOrderTotal;
    return _pos.totalAmount();
}

std::optional<qint64> PaymentCheckout::payingOrderId() const
{
    if (_options.existingOrderId && *_options.existingOrderId > 0)
        return *_options.existingOrderId;
    // Lines in the cart mean the cart is being paid, even when the selected table has a running
    // order.
    if (!_pos.cartItems.value().isEmpty())
        return std::nullopt;
    const auto table = _pos.selectedTable.value();
    const auto id = table ? wholeNumber(table->activeOrderId) : std::nullopt;
    return id && *id > 0 ? id : std::nullopt;
}

// Looks the paid id up in the bill kept from a refusal, then the kitchen store's orders, then the
// POS's ongoing ones, then the order placed here; the first match wins. No value means either that
// the cart is being paid or that no source holds the order, so callers that must tell these apart
// ask payingOrderId() too.
std::optional<RestaurantOrder> PaymentCheckout::matchedOrder() const
{
    const auto id = payingOrderId();
    if (!id)
        return std::nullopt;
    // The bill as it stood when the last payment was refused for changing
    // wins over a list that may not have read it yet.
    if (_changedBill && orderWithId({*_changedBill}, *id))
        return _changedBill;
    if (auto order = orderWithId(_kitchen.orders.value(), *id))
        return order;
    if (auto order = orderWithId(_pos.ongoingPosOrders.value(), *id))
        return order;
    if (_placed && orderWithId({_placed->order}, *id))
        return _placed->order;
    return std::nullopt;
}

QString PaymentCheckout::dueCustomerName() const
{
    // An order paid by its id but found in no list gives an empty name. The cart's customer is not
    // used for it, since that may be somebody else.
    if (payingOrderId()) {
        const auto order = matchedOrder();
        return order ? order->customerName : QString();
    }
    return _pos.customerName.value();
}

QString PaymentCheckout::dueCustomerPhone() const
{
    if (payingOrderId()) {
        const auto order = matchedOrder();
        return order ? order->customerPhone.value_or(QString()) : QString();
    }
    return _pos.customerPhone.value();
}

bool PaymentCheckout::dueHasCustomer() const
{
    if (!isWalkIn(dueCustomerName()) || !dueCustomerPhone().trimmed().isEmpty())
        return true;
    // A customer picked in the POS belongs to the cart, so it counts only when no order is paid by
    // its id.
    return !payingOrderId() && _pos.selectedCustomer.value().has_value();
}

QString PaymentCheckout::headerSubtitle() const
{
    if (_options.customOrderNumber && !_options.customOrderNumber->isEmpty())
        return QStringLiteral("Order #") + strippedOrderNumber(*_options.customOrderNumber);
    // An order paid by its id is named by itself, not by the POS's table or type.
    if (const auto id = payingOrderId()) {
        const auto order = matchedOrder();
        return QStringLiteral("Order #") + (order && !order->orderNumber.trimmed().isEmpty()
                                                ? strippedOrderNumber(order->orderNumber)
                                                : QString::number(*id));
    }
    const QString name = _pos.customerName.value();
    switch (_pos.orderType.value()) {
    case OrderType::dineIn: {
        const auto table = _pos.selectedTable.value();
        return QStringLiteral("Dine-In • ") +
               (table ? QStringLiteral("Table ") + table->tableCode : QStringLiteral("No Table"));
    }
    case OrderType::takeaway:
        return QStringLiteral("Takeaway • ") + (name.isEmpty() ? QStringLiteral("Counter Order") : name);
    case OrderType::delivery:
        return QStringLiteral("Delivery • ") + (name.isEmpty() ? QStringLiteral("Online Order") : name);
    }
    return {};
}

// ---- The method and the tender ---------------------------------------------------------

void PaymentCheckout::setMethod(const QString &method)
{
    _method = method;
    emit changed();
}

void PaymentCheckout::setTenderedText(const QString &text)
{
    // Setting the same text again is not announced, so a listener that writes the field back does
    // not set off another round of changed().
    if (text == _tenderedText)
        return;
    _tenderedText = text;
    emit changed();
}

double PaymentCheckout::tenderedAmount() const
{
    // With 350 to pay, "500" gives 500, while an empty or unreadable field gives 350: no change
    // and not short.
    const auto parsed = JsonReader::parseDecimal(_tenderedText.trimmed());
    return parsed ? *parsed : amountToPay();
}

double PaymentCheckout::changeAmount() const
{
    return qMax(0.0, tenderedAmount() - amountToPay());
}

bool PaymentCheckout::isShort() const
{
    // Compared in paise: a total summed from line prices is not short of itself.
    return roundedTo(tenderedAmount(), 2) < roundedTo(amountToPay(), 2);
}

// ---- The UPI code ----------------------------------------------------------------------

void PaymentCheckout::setUpiCode(std::optional<QString> data, std::optional<QString> id,
                                 std::optional<double> linkAmount)
{
    _upiQrData = std::move(data);
    _upiId = std::move(id);
    _upiLinkAmount = linkAmount;
    emit changed();
}

// ---- Progress --------------------------------------------------------------------------

void PaymentCheckout::setProcessing(bool processing)
{
    _processing = processing;
    emit changed();
}

void PaymentCheckout::notePlacedOrder(PlacedOrder placed, double amount)
{
    // The id goes into the options because payingOrderId() looks there before the cart. The placed
    // order is settled next time even while its lines are still in the cart.
    _options.existingOrderId = placed.id;
    _options.customAmount = amount;
    if (!placed.order.orderNumber.isEmpty())
        _options.customOrderNumber = placed.order.orderNumber;
    // Moved last, since the id and the order number are read from it above.
    _placed = std::move(placed);
    emit changed();
}

void PaymentCheckout::noteChangedBill(RestaurantOrder order)
{
    _options.customAmount = order.total;
    _changedBill = std::move(order);
    emit changed();
}

void PaymentCheckout::succeed(CheckoutOutcome outcome)
{
    // The outcome and both flags are set before changed() goes out, because a listener reads them
    // at once to show how the payment ended.
    _outcome = std::move(outcome);
    _succeeded = true;
    _processing = false;
    emit changed();
}

// ---- Money forms -----------------------------------------------------------------------

double PaymentCheckout::roundedTo(double value, int decimals)
{
    // For two decimals 0.125 becomes 12.5, rounds to 13 and gives 0.13. A value such as -0.001
    // rounds to negative zero, which the last line turns into plain 0.
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    return r == 0 ? 0.0 : r;
}

std::optional<RestaurantOrder> PaymentCheckout::orderWithId(const QList<RestaurantOrder> &orders, qint64 id)
{
    // Ids are text in the order and are compared as numbers, so " 42 " matches 42. An id that is
    // no number parses to no value and matches nothing.
    for (const auto &order : orders)
        if (JsonReader::parseInteger(order.id.trimmed()) == std::optional<qint64>(id))
            return order;
    return std::nullopt;
}

bool PaymentCheckout::isWalkIn(const QString &name)
{
    // Blank counts as walk-in, and " Guest " does too after trimming and lowering.
    const QString n = name.trimmed().toLower();
    return n.isEmpty() || n == QLatin1String("walk-in guest") || n == QLatin1String("guest");
}
// ---- Money forms -------------------------------------------------------------------

QString PaymentCheckout::wholeOrTwo(double amount)
{
    const double r = roundedTo(amount, 2);
    // Tested after rounding to paise, so 250.004 is written "250" and not "250.00".
    if (std::fabs(r - std::round(r)) < 1e-9)
        return QString::number(qint64(std::llround(r)));
    return QString::number(r, 'f', 2);
}


QString PaymentCheckout::upiPaymentLink(const QString &payeeId, const QString &payeeName, double amount)
{
    if (payeeId.trimmed().isEmpty())
        return {};
    // Each value as a URI component: letters, digits and - _ . ! ~ * ' ( ) stay,
    // and the "@" of a payee address.
    const auto encoded = [](const QString &value) {
        // A name such as "A & B" becomes "A%20%26%20B"; a bare "&" would end the value and start
        // another parameter.
        return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!*'()@")));
    };
    return QStringLiteral("upi://pay?pa=") + encoded(payeeId.trimmed()) + QStringLiteral("&pn=") + encoded(payeeName) +
           QStringLiteral("&am=") + Money::plain(amount) + QStringLiteral("&cu=INR");
}

std::optional<QString> PaymentCheckout::checkedUpiLink(const QString &code, double amount, const QString &payeeId)
{
    const QString text = code.trimmed();
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QStringLiteral("upi"), Qt::CaseInsensitive) != 0
        || url.host().compare(QStringLiteral("pay"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QUrlQuery query(url);
    // Exactly one value of a key, decoded.
    const auto single = [&](const QString &key) -> std::optional<QString> {
        const QStringList values = query.allQueryItemValues(key, QUrl::FullyDecoded);
        // A key given twice is refused like a missing one, because two apps could each pick a
        // different value.
        if (values.size() != 1)
            return std::nullopt;
        return values.first().trimmed();
    };
    const auto asked = single(QStringLiteral("am"));
    const auto askedAmount = asked ? JsonReader::parseDecimal(*asked) : std::nullopt;
    // Finiteness is checked before llround, which has no defined result for infinity or NaN. Both
    // sides are compared as whole paise: 349.999 and 350 both give 35000 and match.
    if (!askedAmount || !std::isfinite(*askedAmount) || std::llround(*askedAmount * 100) != std::llround(amount * 100))
        return std::nullopt;
    const auto payee = single(QStringLiteral("pa"));
    if (!payee || payee->isEmpty())
        return std::nullopt;
    if (!payeeId.trimmed().isEmpty() && payee->compare(payeeId.trimmed(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // A link without a currency gets one. The amount and payee were found above, so a query exists
    // and the pair is joined with "&".
    if (!query.hasQueryItem(QStringLiteral("cu")))
        return text + QStringLiteral("&cu=INR");
    const auto currency = single(QStringLiteral("cu"));
    if (!currency || currency->compare(QStringLiteral("INR"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return text;
}

QString PaymentCheckout::strippedOrderNumber(const QString &number)
{
    // The run may mix its parts in any order: "Order #17" leaves "17". "Order #ORD-0049" leaves
    // "ORD-0049", as "ORD" alone is not the word "order".
    static const QRegularExpression leading(QStringLiteral("^(?:order|#|\\s)+"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out = number;
    out.remove(leading);
    return out;
}

} // namespace dinevo
