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
// failing the whole reply. The bidirectional embedding, override and isolate
// controls (U+202A-U+202E, U+2066-U+2069) are removed from every text: all
// backend text is shown as plain text, and such a control would make what
// follows it read backwards.
Json parseJson(const std::string &text);
} // namespace dinevo
