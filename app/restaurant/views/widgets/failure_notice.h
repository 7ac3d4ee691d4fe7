#pragma once
// What a screen tells the user when a store's operation failed: the failure's
// own text as an error notice, or nothing for an answer the terminal no longer
// waits for (one of an earlier session, or a load a newer one replaced).

#include "restaurant/services/api_result.h"

namespace dinevo {

void tellFailure(const ApiError &error);

} // namespace dinevo
