#pragma once
// What the KOT board and the ticket's details say as a card operation of the
// kitchen store ends, whether or not the screen that asked is still there:
// the step the card took, the cancel, the line taken off (or the order that
// still bills it); a failure in its own words; nothing for an answer after a
// sign-out.
//
//   toldKotAdvance(kitchen.advanceKotStatus(id));                 // not awaited
//   toldKotCancel(kitchen.cancelKot(id), kot.kotNumber);
//   toldKotLineRemoval(kitchen.removeKotItem(id, index), line.itemName);

#include "restaurant/controllers/stores/kitchen_store.h"

#include <qcoro/qcorotask.h>

namespace dinevo {

// "KOT #12: Preparing", "… Food is Ready", "… Order Served" once taken.
QCoro::Task<Result<std::optional<RestaurantKOT>>> toldKotAdvance(
    QCoro::Task<Result<std::optional<RestaurantKOT>>> advancing);
// "KOT #12 cancelled" once taken.
QCoro::Task<Result<Done>> toldKotCancel(QCoro::Task<Result<Done>> cancelling, QString kotNumber);
// "Tea removed from KOT", or "Tea is still on the bill of ORD-36".
QCoro::Task<Result<KotLineRemoval>> toldKotLineRemoval(QCoro::Task<Result<KotLineRemoval>> removing,
                                                       QString itemName);

} // namespace dinevo
