/*
 * Each coroutine awaits the store operation handed to it as a task, reports its end through
 * tellOutcome, and returns the answer unchanged to its own awaiter. The cancel and the line
 * removal add a notice only when tellOutcome returns true.
 */
#include "restaurant/views/orders/kot_outcome.h"

#include "platform/notices.h"
#include "restaurant/views/widgets/outcome_notice.h"

namespace dinevo {

namespace {

// The word of the stage a card has just reached.
QString stageWords(KotStatus status)
{
    switch (status) {
    case KotStatus::preparing:
        return QStringLiteral("Preparing");
    case KotStatus::ready:
        return QStringLiteral("Food is Ready");
    case KotStatus::served:
        return QStringLiteral("Order Served");
    default:
        return {};
    }
}

} // namespace

QCoro::Task<Result<std::optional<RestaurantKOT>>> toldKotAdvance(
    QCoro::Task<Result<std::optional<RestaurantKOT>>> advancing)
{
    Result<std::optional<RestaurantKOT>> answer = co_await std::move(advancing);
    // A success with an empty optional stops here without a word. Past this test the answer is a
    // failure or holds a ticket, so the (*answer)-> reads below are valid.
    if (answer && !answer->has_value())
        co_return answer; // no step to take
    tellOutcome(answer, answer ? (*answer)->kotNumber + QStringLiteral(": ") + stageWords((*answer)->status)
                               : QString());
    co_return answer;
}

// kotNumber comes by value: the coroutine's frame keeps it alive across the co_await, when the
// caller's string may be gone.
QCoro::Task<Result<Done>> toldKotCancel(QCoro::Task<Result<Done>> cancelling, QString kotNumber)
{
    Result<Done> answer = co_await std::move(cancelling);
    if (tellOutcome(answer))
        notice::info(kotNumber + QStringLiteral(" cancelled"));
    co_return answer;
}

QCoro::Task<Result<KotLineRemoval>> toldKotLineRemoval(QCoro::Task<Result<KotLineRemoval>> removing,
                                                       QString itemName)
{
    Result<KotLineRemoval> answer = co_await std::move(removing);
    if (!tellOutcome(answer))
        co_return answer;
    if (answer->stillBilledOn)
        notice::warning(itemName + QStringLiteral(" is still on the bill of ") + *answer->stillBilledOn);
    else
        notice::info(itemName + QStringLiteral(" removed from KOT"));
    co_return answer;
}

} // namespace dinevo
