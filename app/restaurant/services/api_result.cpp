/*
 * Completes DecodedReply where the JSON library is included; an ApiError holds it through a shared
 * pointer, so copies of one error share a single read-only map.
 */
#include "restaurant/services/api_reply.h"

#include <nlohmann/json.hpp>

namespace dinevo {

struct DecodedReply {
    Json map;
};

const Json &replyOf(const ApiError &error)
{
    // Static because a reference is returned and must outlive the call.
    static const Json none;
    return error.decodedReply ? error.decodedReply->map : none;
}

void keepReply(ApiError &error, Json map)
{
    error.decodedReply = std::make_shared<const DecodedReply>(DecodedReply{std::move(map)});
}

QString loadFailureReason(const ApiError &error)
{
    // Trimming comes before the test, so a backend message of blanks alone falls through to the
    // next text.
    QString reason = error.backendMessage.trimmed();
    if (reason.isEmpty())
        reason = error.message.trimmed();
    if (reason.isEmpty())
        reason = error.noAnswer() ? QStringLiteral("The server could not be reached.")
                                  : QStringLiteral("The server refused the request.");
    return reason;
}

const Json &resultMap(const Result<Json> &result)
{
    return result.has_value() ? result.value() : replyOf(result.error());
}

} // namespace dinevo
