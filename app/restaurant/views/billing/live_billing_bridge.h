#pragma once
// How the live-service screens (KOT board, orders register, dashboard) open
// the billing surfaces: the receipt / KOT preview and the payment dialog. Screens call
// these two functions; by default they open ReceiptPreviewDialog and
// PaymentDialog, and tests replace the openers to record what was asked for.
//
//   LiveBillingBridge::openReceiptPreview(this, stores, {.isKot = true, .items = lines, .kotNumber = label});

#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/billing/billing_stores.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace dinevo {

struct ReceiptPreviewRequest {
    bool isKot = false;
    std::optional<RestaurantOrder> order{};
    std::optional<QList<RestaurantCartItem>> items{};
    std::optional<QString> kotNumber{};
};

struct PaymentDialogRequest {
    std::optional<qint64> existingOrderId{};
    std::optional<double> customAmount{};
    std::optional<QString> customOrderNumber{};
};

class LiveBillingBridge {
public:
    using ReceiptOpener = std::function<void(QWidget *context, const ReceiptPreviewRequest &request)>;
    using PaymentOpener = std::function<void(QWidget *context, const PaymentDialogRequest &request)>;

    // Opens the preview as an ordinary dialog, on the screen's stores;
    // returns at once.
    static void openReceiptPreview(QWidget *context, const BillingStores &stores, const ReceiptPreviewRequest &request);
    // Opens the payment dialog without waiting for it.
    static void openPaymentDialog(QWidget *context, const BillingStores &stores, const PaymentDialogRequest &request);

    // The record a KOT slip is printed from: the ticket's order type, table,
    // customer, waiter and time, with the guests of its order when `orders`
    // holds it (found by id), else none (0); the order's note from the
    // ticket, else from that order.
    static RestaurantOrder ticketOrder(const RestaurantKOT &kot, const QList<RestaurantOrder> &orders);

    // Tests: replace the openers; an empty function restores the default.
    static void setReceiptOpener(ReceiptOpener opener);
    static void setPaymentOpener(PaymentOpener opener);
};

} // namespace dinevo
