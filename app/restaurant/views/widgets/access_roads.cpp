/*
 * Answers yes or no to whether the session's user holds a payment or order permission, by way of
 * the shell's callback-style guard.
 */
#include "restaurant/views/widgets/access_roads.h"

#include "restaurant/controllers/stores/session_store.h"
#include "shell/permission_guard.h"

namespace dinevo {

namespace {

// The callback writes to a local by reference, so the guard must run it before returning. If it is
// not run, the answer stays false.
bool allowed(const SessionStore &session, QWidget *context, const QString &permission)
{
    bool granted = false;
    enforcePermission(session, context, permission, [&granted] { granted = true; });
    return granted;
}

} // namespace

QString AccessRoads::settlePaymentPermission()
{
    return QStringLiteral("Settle Payment");
}

QString AccessRoads::createOrderPermission()
{
    return QStringLiteral("Create Order");
}

bool AccessRoads::mayTakePayment(const SessionStore &session, QWidget *context)
{
    return allowed(session, context, settlePaymentPermission());
}

bool AccessRoads::mayPlaceOrder(const SessionStore &session, QWidget *context)
{
    return allowed(session, context, createOrderPermission());
}

} // namespace dinevo
