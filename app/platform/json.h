#pragma once
// The one JSON type for backend data: it keeps key order and tells 7 from 7.0.
// Headers include only the forward declaration; .cpp files include
// <nlohmann/json.hpp>.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace dinevo {
using Json = nlohmann::ordered_json;

// Parses backend text without throwing: a value that is_discarded() when the
// text is not JSON. A lone UTF-16 surrogate escape ("\ud800" without its
// pair, as a cut emoji comes out of some backends) reads as U+FFFD instead of
// failing the whole reply.
Json parseJson(const std::string &text);
} // namespace dinevo
