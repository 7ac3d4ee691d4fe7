#pragma once
// What the POS says as a submission ends, in the order its steps came: the
// order placed or updated, where the backend put the lines instead, a payment
// taken (in its settlement's words) or one that did not go through, a refusal
// in the backend's words, an answer left open, a cart held by a pending
// submission. An answer of an ended session says nothing. pos::submitAsking
// says each answer as it arrives.
//
//   pos::tellSubmitAnswer(co_await pos.submitPosOrderApi({QStringLiteral("kot")}), pos);

#include "restaurant/controllers/stores/pos_submit_answer.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace dinevo::pos {

// Says every step of the answer, first to last; `pos` is the store that
// answered (a cart held by a pending bill or KOT reads which it is).
void tellSubmitAnswer(const SubmitAnswer &answer, const PosStore &pos);

// The success of a new order: by what was pressed, else by its number.
QString newOrderWords(const QStringList &actions, const std::optional<QString> &orderNumber);

// What the cashier reads after a submission whose outcome is unknown (no
// answer, a dropped connection, a server error, a reply nobody can read): it
// may have been stored, and the next press finishes it without a second one.
QString mayHaveArrivedWords(const ApiError &error, bool payment);

} // namespace dinevo::pos
