#pragma once
// What the record readers of restaurant_models.h share across their files
// (restaurant_*models.cpp). Private to app/restaurant/models.

#include "platform/json.h"

#include <QString>

#include <string_view>

namespace dinevo::model_reading {

// The text under key, lower-cased as written; "" when absent.
QString lowerText(const Json &json, std::string_view key);

} // namespace dinevo::model_reading
