#pragma once
// The decoded map of a failed reply, for the backend client that keeps it and
// the operations that read it. A header that only answers a Result includes
// api_result.h alone, without JSON.

#include "platform/json.h"
#include "restaurant/services/api_result.h"

namespace dinevo {

// The result map of a failed reply as the client decoded it (an empty map
// when none was kept).
const Json &replyOf(const ApiError &error);
// Keeps the decoded map on the error for the operation's own reading.
void keepReply(ApiError &error, Json map);

// The result map either way: the accepted reply, or the failed one as the
// client decoded it (for callers that still read maps).
const Json &resultMap(const Result<Json> &result);

} // namespace dinevo
