#include "restaurant/views/widgets/access_roads.h"

#include "restaurant/controllers/stores/session_store.h"
#include "shell/permission_guard.h"
#include "screens/store_lookup.h"

namespace dinevo {

namespace {

bool allowed(QWidget *context, const QString &permission)
{
    bool granted = false;
    enforcePermission(sessionStore(), context, permission, [&granted] { granted = true; });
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

bool AccessRoads::mayTakePayment(QWidget *context)
{
    return allowed(context, settlePaymentPermission());
}

bool AccessRoads::mayPlaceOrder(QWidget *context)
{
    return allowed(context, createOrderPermission());
}

} // namespace dinevo
