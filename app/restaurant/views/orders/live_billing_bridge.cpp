#include "restaurant/views/orders/live_billing_bridge.h"

#include <QDebug>

namespace dinevo {

namespace {

LiveBillingBridge::ReceiptOpener &receiptOpener()
{
    static LiveBillingBridge::ReceiptOpener opener;
    return opener;
}

LiveBillingBridge::PaymentOpener &paymentOpener()
{
    static LiveBillingBridge::PaymentOpener opener;
    return opener;
}

void defaultReceipt(QWidget *, const ReceiptPreviewRequest &)
{
    qWarning() << "⚠️ [LiveBillingBridge] the receipt preview is not available";
}

void defaultPayment(QWidget *, const PaymentDialogRequest &)
{
    qWarning() << "⚠️ [LiveBillingBridge] the payment dialog is not available";
}

} // namespace

void LiveBillingBridge::openReceiptPreview(QWidget *context, const ReceiptPreviewRequest &request)
{
    if (receiptOpener())
        receiptOpener()(context, request);
    else
        defaultReceipt(context, request);
}

void LiveBillingBridge::openPaymentDialog(QWidget *context, const PaymentDialogRequest &request)
{
    if (paymentOpener())
        paymentOpener()(context, request);
    else
        defaultPayment(context, request);
}

void LiveBillingBridge::setReceiptOpener(ReceiptOpener opener)
{
    receiptOpener() = std::move(opener);
}

void LiveBillingBridge::setPaymentOpener(PaymentOpener opener)
{
    paymentOpener() = std::move(opener);
}

} // namespace dinevo
