/*
 * Turns the cart's refusal codes into notices for the cashier and answers whether the change was
 * taken, so a caller can run a cart operation and decide on its success step in one condition.
 */
#include "restaurant/views/pos/pos_cart_refusal_notice.h"

#include "platform/notices.h"
#include "restaurant/controllers/stores/pos_store.h"

namespace dinevo::pos {

bool tellCartRefusal(const PosStore &pos, CartRefusal refusal)
{
    switch (refusal) {
    case CartRefusal::none:
        return true;
    case CartRefusal::submitting:
        notice::info(PosStore::orderOnItsWayText());
        return false;
    case CartRefusal::locked:
        // The words come from the store; when they are empty no notice appears, but the change
        // still counts as refused.
        if (const QString words = pos.cartLockedText(); !words.isEmpty())
            notice::warning(words);
        return false;
    case CartRefusal::belowOrdered:
        notice::warning(QStringLiteral("Cannot decrease below originally ordered quantity"));
        return false;
    case CartRefusal::notOpened:
        notice::error(QStringLiteral("Failed to load ongoing order"));
        return false;
    case CartRefusal::lineGone:
        return false;
    }
    return false;
}

void cancelOrderEdit(PosStore &pos)
{
    if (tellCartRefusal(pos, pos.cancelOngoingOrderEdit()))
        notice::info(QStringLiteral("Ongoing order edit cancelled."));
}

} // namespace dinevo::pos
