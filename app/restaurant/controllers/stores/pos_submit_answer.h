#pragma once
// What a POS submission answers (PosStore::submitPosOrderApi and
// PosStore::answerCashier): the reply, as the submission read it, or the
// question it leaves to the cashier, and what came of it step by step. Kept apart from pos_store.h, which names
// the JSON type only by its forward declaration.

#include "restaurant/controllers/stores/pos_store.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace dinevo {

struct SubmitAnswer {
    // The reply of a new order, the built map of an addition, or none (empty
    // cart, nothing new for a KOT, an error, a question left open).
    std::optional<Json> reply;
    // What the cashier must decide before the submission goes on.
    std::optional<CashierQuestion> question;
    // What came of it, in order (a pending submission finished, then the
    // lines added since; a refusal; an answer left open), for the screen.
    QList<SubmitStep> steps{};
    // It went out in a session that has ended: nothing to say or do.
    bool dropped = false;
};

} // namespace dinevo
