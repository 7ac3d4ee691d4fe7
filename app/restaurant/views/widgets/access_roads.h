#pragma once
// The rights of the order and money roads, asked before anything opens or is
// sent. Every road that takes money (Bill on a cart or a table, "Mark Paid",
// "Bill & Pay", "Settle & Free", a due's "Add Payment", the payment dialog
// itself) asks "Settle Payment"; a ticket to the kitchen and a cart billed
// ask "Create Order". A user without the right gets "Access Denied" (the
// session store's dialog, naming the permission) and nothing happens.
//
//   if (!AccessRoads::mayTakePayment(_session, this))
//       return;

#include <QString>

class QWidget;

namespace dinevo {
class SessionStore;
} // namespace dinevo

namespace dinevo::AccessRoads {

// The role-catalogue permissions the roads ask.
QString settlePaymentPermission(); // "Settle Payment"
QString createOrderPermission();   // "Create Order"

bool mayTakePayment(const SessionStore &session, QWidget *context);
bool mayPlaceOrder(const SessionStore &session, QWidget *context);

} // namespace dinevo::AccessRoads
