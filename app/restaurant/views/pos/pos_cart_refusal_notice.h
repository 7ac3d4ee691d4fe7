#pragma once
// What the POS screens say when the cart did not take a change: the cart
// operations of the POS store answer why (CartRefusal) and say nothing.
//
//   pos::tellCartRefusal(pos, pos.addToCart(item));
//   if (pos::tellCartRefusal(pos, pos.loadOngoingOrder(order))) …   // taken

#include "restaurant/controllers/stores/pos_cart_refusal.h"

namespace dinevo {
class PosStore;
}

namespace dinevo::pos {

// Says why the cart refused (an order on its way, the cart locked by a
// submission without an answer, units a reopened order holds, an order that
// could not be opened); nothing for a line no longer in the cart. True when
// the cart took the change.
bool tellCartRefusal(const PosStore &pos, CartRefusal refusal);

// The cart's Cancel on a reopened order: the edit dropped and "Ongoing order
// edit cancelled.", or why the cart kept it.
void cancelOrderEdit(PosStore &pos);

} // namespace dinevo::pos
