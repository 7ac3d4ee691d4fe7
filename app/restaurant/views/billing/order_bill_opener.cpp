/*
 * Opens the bill sheet for an order, or hands the request to a replacement opener when one is set.
 * The replacement is kept in a function-local static shared by all callers.
 */
#include "restaurant/views/billing/order_bill_opener.h"

#include "restaurant/views/billing/order_bill_sheet.h"

#include <QWidget>


namespace dinevo {

namespace {

OrderBillOpener::Opener &customOpener()
{
    static OrderBillOpener::Opener opener;
    return opener;
}

// The request is taken by value so that its callback can be moved on; the fallbacks are copied.
void openBillSheet(QWidget *context, const BillingStores &stores, OrderBillRequest request)
{
    // Started without waiting: the screens never await the sheet.
    OrderBillSheet::show(context, stores, request.total, std::move(request.onUpdate), request.orderId,
                                  {.fallbackCustomer = request.fallbackCustomer,
                                   .fallbackOrderNumber = request.fallbackOrderNumber,
                                   .fallbackTable = request.fallbackTable});
}

} // namespace

void OrderBillOpener::open(QWidget *context, const BillingStores &stores, OrderBillRequest request)
{
    // The replacement receives no stores, only the context and the request.
    if (customOpener())
        customOpener()(context, std::move(request));
    else
        openBillSheet(context, stores, std::move(request));
}

void OrderBillOpener::setOpener(Opener opener)
{
    // An empty function brings the real sheet back.
    customOpener() = std::move(opener);
}

} // namespace dinevo
