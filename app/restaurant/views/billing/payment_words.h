#pragma once
// What the billing screens say as a payment of the POS store ends, whether or
// not the dialog that asked is still there: the settlement in the words its
// outcome carries ("Payment of ₹500.00 settled for Order #5 via Cash!" as a
// success, "ORD-0049 was already paid: ₹693.00 by Cash" as information), a
// failure in its own words (one that may have been booked says so, and how to
// finish it), and nothing for an answer after a sign-out. A
// cart settled on this terminal alone: "Paid ₹40.00 via Cash for ORD-…!", or
// the empty cart's refusal.
//
//   const auto outcome = co_await pos.payPosOrderApi(id, method, amount);
//   if (tellPayment(outcome)) …
//   tellLocalBill(pos.completePayment(method));

#include "restaurant/controllers/stores/pos_store.h"

namespace dinevo {

// True when the order was settled (or put on due).
bool tellPayment(const Result<PosStore::PaymentOutcome> &payment);
// True when the cart was settled.
bool tellLocalBill(const Result<RestaurantOrder> &bill);

} // namespace dinevo
