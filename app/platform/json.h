#pragma once
// The one JSON type for backend data: it keeps key order and tells 7 from 7.0.
// Headers include only the forward declaration; .cpp files include
// <nlohmann/json.hpp>.
#include <nlohmann/json_fwd.hpp>

namespace dinevo {
using Json = nlohmann::ordered_json;
} // namespace dinevo
