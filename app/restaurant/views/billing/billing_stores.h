#pragma once
// The stores the billing surfaces (the bill sheet, the payment dialog, the
// receipt preview) work on, handed down by the screen that opens them:
//
//   PaymentDialog::show(this, {_pos, _kitchen, _session}, {.existingOrderId = id});
//
// The POS takes the payment, the kitchen's lists follow it, and the session
// answers whether the user may take money and names the restaurant on a
// receipt.

namespace dinevo {

class KitchenStore;
class PosStore;
class SessionStore;

struct BillingStores {
    PosStore &pos;
    KitchenStore &kitchen;
    const SessionStore &session;
};

} // namespace dinevo
