#pragma once
// How the payments and due-payments screens open an order's bill sheet:
// OrderBillSheet::show, started without waiting. Tests replace the
// opener to see what the screens hand over.
//
//   OrderBillOpener::open(this, stores, {.total = p.amount, .onUpdate = reload, .orderId = p.orderId});

#include "restaurant/views/billing/billing_stores.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace dinevo {

struct OrderBillRequest {
    std::optional<double> total{};
    std::function<void()> onUpdate{};
    std::optional<qint64> orderId{};
    std::optional<QString> fallbackCustomer{};
    std::optional<QString> fallbackOrderNumber{};
    std::optional<QString> fallbackTable{};
};

class OrderBillOpener {
public:
    using Opener = std::function<void(QWidget *context, OrderBillRequest request)>;
    // Opens the sheet on the screen's stores.
    static void open(QWidget *context, const BillingStores &stores, OrderBillRequest request);
    // Empty restores the bill sheet.
    static void setOpener(Opener opener);
};

} // namespace dinevo
