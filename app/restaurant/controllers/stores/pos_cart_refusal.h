#pragma once
// Why the POS cart did not take a change the user asked for: the cart
// operations answer it and say nothing; the cart screen words it
// (views/pos/pos_cart_refusal_notice.h).

namespace dinevo {

enum class CartRefusal {
    none,         // taken
    submitting,   // an order is on its way (PosStore::orderOnItsWayText)
    locked,       // a submission without an answer holds the cart (PosStore::cartLockedText)
    belowOrdered, // fewer units than the reopened order already holds
    lineGone,     // the line is no longer in the cart
    notOpened,    // the order could not be opened in the cart
};

} // namespace dinevo
