#include "restaurant/views/billing/payment_words.h"

#include "platform/money.h"
#include "platform/notices.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "restaurant/views/widgets/submit_outcome.h"

namespace dinevo {

bool tellPayment(const Result<PosStore::PaymentOutcome> &payment)
{
    // A payment that may have been booked is not a failure to the cashier:
    // say so, and name the button that finishes it, as a new bill does.
    if (!payment && payment.error().mayHaveArrived) {
        ApiError unknown = payment.error();
        unknown.message = pos::mayHaveArrivedWords(unknown, true);
        tellFailure(unknown);
        return false;
    }
    if (!tellOutcome(payment))
        return false;
    if (payment->said.kind == ToastKind::success)
        notice::success(payment->said.text);
    else
        notice::info(payment->said.text);
    return true;
}

bool tellLocalBill(const Result<RestaurantOrder> &bill)
{
    if (!tellOutcome(bill))
        return false;
    notice::success(QStringLiteral("Paid %1 via %2 for %3!")
                        .arg(Money::amount(bill->total), bill->paymentMethod, bill->orderNumber));
    return true;
}

} // namespace dinevo
