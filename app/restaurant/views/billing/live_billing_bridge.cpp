/*
 * Routes requests for the receipt preview and the payment dialog either to a replaced opener or to
 * the real dialog. Each of the two openers lives in its own function-local static, shared by the
 * whole process, and is looked up anew on every call, so a replacement takes effect from the next
 * request. The file also builds the order record a kitchen ticket is printed from, without
 * touching the openers.
 */
#include "restaurant/views/billing/live_billing_bridge.h"

#include "restaurant/views/billing/payment_dialog.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"

namespace dinevo {

namespace {

LiveBillingBridge::ReceiptOpener &receiptOpener()
{
    // Starts as an empty function, which tests false and so selects the default dialog.
    static LiveBillingBridge::ReceiptOpener opener;
    return opener;
}

LiveBillingBridge::PaymentOpener &paymentOpener()
{
    static LiveBillingBridge::PaymentOpener opener;
    return opener;
}

void defaultReceipt(QWidget *context, const BillingStores &stores, const ReceiptPreviewRequest &request)
{
    // Not awaited: the preview runs on by itself until it closes.
    ReceiptPreviewDialog::show(context, stores, ReceiptPreviewFields{.isKot = request.isKot,
                                                                   .order = request.order,
                                                                   .items = request.items,
                                                                   .kotNumber = request.kotNumber});
}

void defaultPayment(QWidget *context, const BillingStores &stores, const PaymentDialogRequest &request)
{
    PaymentDialog::show(context, stores, PaymentDialogOptions{.existingOrderId = request.existingOrderId,
                                                            .customAmount = request.customAmount,
                                                            .customOrderNumber = request.customOrderNumber});
}

} // namespace

void LiveBillingBridge::openReceiptPreview(QWidget *context, const BillingStores &stores,
                                           const ReceiptPreviewRequest &request)
{
    // A replaced opener gets the context and the request but not the stores; only the default
    // dialog works on those.
    if (receiptOpener())
        receiptOpener()(context, request);
    else
        defaultReceipt(context, stores, request);
}

void LiveBillingBridge::openPaymentDialog(QWidget *context, const BillingStores &stores,
                                          const PaymentDialogRequest &request)
{
    if (paymentOpener())
        paymentOpener()(context, request);
    else
        defaultPayment(context, stores, request);
}

RestaurantOrder LiveBillingBridge::ticketOrder(const RestaurantKOT &kot, const QList<RestaurantOrder> &orders)
{
    RestaurantOrder order;
    // A ticket without an order id yields an empty id, and the search through the orders below is
    // skipped.
    order.id = kot.orderId ? QString::number(*kot.orderId) : QString();
    order.orderNumber = kot.orderNumber;
    order.orderType = kot.orderType;
    // A blank table code is not copied, so the record keeps its own default for a ticket without a
    // table.
    if (!kot.tableCode.trimmed().isEmpty())
        order.tableCode = kot.tableCode;
    order.customerName = kot.customerName.value_or(QString());
    order.waiterName = kot.waiterName;
    order.dateTime = kot.createdAt;
    order.status = OrderStatus::inKitchen;
    order.numberOfPax = 0;
    order.note = kot.orderNote;
    if (kot.orderId) {
        for (const auto &known : orders) {
            // The listed id is trimmed before comparing, so " 42 " still matches ticket order 42.
            // The first match ends the search.
            if (known.id.trimmed() == order.id) {
                order.numberOfPax = known.numberOfPax;
                // The order's note for the kitchen, when the ticket does not carry it.
                if (!order.note)
                    order.note = known.note;
                break;
            }
        }
    }
    return order;
}

void LiveBillingBridge::setReceiptOpener(ReceiptOpener opener)
{
    // Replaces the opener for all later calls; it stays in place until it is set again.
    receiptOpener() = std::move(opener);
}

void LiveBillingBridge::setPaymentOpener(PaymentOpener opener)
{
    paymentOpener() = std::move(opener);
}

} // namespace dinevo
