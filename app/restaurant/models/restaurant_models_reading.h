#pragma once
// What the record readers of restaurant_models.h share across their files
// (restaurant_*models.cpp). Private to app/restaurant/models.

#include "platform/json.h"

#include <QString>

#include <optional>

#include <string_view>

namespace dinevo::model_reading {

// The text under key, lower-cased as written; "" when absent.
QString lowerText(const Json &json, std::string_view key);

// An order line's variation: its own "variation_name", else the name of the
// "menu_item_variation" it carries; none when it has neither.
std::optional<QString> variationNameOf(const Json &line);

} // namespace dinevo::model_reading
