/*
 * Hands an order's bill request to the opener installed at run time or, while none is installed,
 * only logs a warning with the order number.
 */
#include "restaurant/views/payments/order_bill_opener.h"

#include <QDebug>
#include <QWidget>


namespace dinevo {

namespace {

OrderBillOpener::Opener &customOpener()
{
    // Function-local, so it exists on first use whatever the order of static initialisation.
    static OrderBillOpener::Opener opener;
    return opener;
}

void openBillSheet(QWidget *context, OrderBillRequest request)
{
    Q_UNUSED(context);
    qWarning().noquote() << QStringLiteral("⚠️ Order bill sheet is not available; order")
                         << request.fallbackOrderNumber.value_or(QString());
}

} // namespace

void OrderBillOpener::open(QWidget *context, OrderBillRequest request)
{
    if (customOpener())
        customOpener()(context, std::move(request));
    else
        openBillSheet(context, std::move(request));
}

void OrderBillOpener::setOpener(Opener opener)
{
    customOpener() = std::move(opener);
}

} // namespace dinevo
