#include "platform/json.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace dinevo {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of a "\uXXXX" escape starting at text[i], or -1.
int escapedUnit(const std::string &text, size_t i)
{
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u')
        return -1;
    int unit = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
        const int digit = hexValue(text[k]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

bool isHigh(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The text with every unpaired surrogate escape replaced by "\ufffd".
std::string withPairedSurrogates(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const int unit = escapedUnit(text, i);
        if (unit < 0) {
            // Any other escape ("\\", "\"", …): copy both characters.
            out += text[i];
            out += text[++i];
            continue;
        }
        if (isHigh(unit) && isLow(escapedUnit(text, i + 6))) {
            out.append(text, i, 12);
            i += 11;
        } else if (isHigh(unit) || isLow(unit)) {
            out += "\\ufffd";
            i += 5;
        } else {
            out.append(text, i, 6);
            i += 5;
        }
    }
    return out;
}

// The UTF-8 form of the bidirectional embedding, override and isolate
// controls (U+202A-U+202E, U+2066-U+2069) starts at text[i].
bool bidiControlAt(const std::string &text, size_t i)
{
    if (i + 2 >= text.size() || static_cast<unsigned char>(text[i]) != 0xE2)
        return false;
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    return (b1 == 0x80 && b2 >= 0xAA && b2 <= 0xAE) || (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9);
}

// Whether the raw reply may hold such a control, as UTF-8 or as an escape.
bool mayHoldBidiControls(const std::string &text)
{
    for (size_t i = text.find_first_of("\xE2\\"); i != std::string::npos; i = text.find_first_of("\xE2\\", i + 1)) {
        if (bidiControlAt(text, i))
            return true;
        const int unit = escapedUnit(text, i);
        if ((unit >= 0x202A && unit <= 0x202E) || (unit >= 0x2066 && unit <= 0x2069))
            return true;
        if (text[i] == '\\')
            ++i; // an escaped character is never the start of another escape
    }
    return false;
}

void stripBidiControls(Json &value)
{
    if (value.is_string()) {
        auto &text = *value.get_ptr<Json::string_t *>();
        std::string out;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            if (bidiControlAt(text, i))
                i += 2;
            else
                out += text[i];
        }
        text = std::move(out);
    } else if (value.is_structured()) {
        for (auto &inner : value)
            stripBidiControls(inner);
    }
}

// Builds the document nlohmann's own parser builds, but fills each object's
// members once, at its closing brace, into a list sized for them. An ordered
// object's members cannot be moved (their keys are const), so a list grown
// member by member copied every value already in it, whole subtrees
// included: on a busy day's reply most of the reading went on such copies.
// A repeated key keeps its first place and its last value, as there.
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return value(Json(nullptr)); }
    bool boolean(bool v) { return value(Json(v)); }
    bool number_integer(number_integer_t v) { return value(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return value(Json(v)); }
    bool number_float(number_float_t v, const string_t &) { return value(Json(v)); }
    bool string(string_t &v) { return value(Json(std::move(v))); }
    bool binary(binary_t &v) { return value(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(); }
    bool start_array(std::size_t) { return open(); }
    bool key(string_t &k)
    {
        _keys.push_back(std::move(k));
        return true;
    }
    bool end_object()
    {
        const Open at = _open.back();
        _open.pop_back();
        Json object(Json::value_t::object);
        auto &members = *object.get_ptr<Json::object_t *>();
        members.reserve(_values.size() - at.values);
        for (std::size_t i = at.values, k = at.keys; i < _values.size(); ++i, ++k)
            members[_keys[k]] = std::move(_values[i]);
        _values.erase(_values.begin() + std::ptrdiff_t(at.values), _values.end());
        _keys.erase(_keys.begin() + std::ptrdiff_t(at.keys), _keys.end());
        return value(std::move(object));
    }
    bool end_array()
    {
        const Open at = _open.back();
        _open.pop_back();
        Json array(Json::value_t::array);
        auto &items = *array.get_ptr<Json::array_t *>();
        items.reserve(_values.size() - at.values);
        for (std::size_t i = at.values; i < _values.size(); ++i)
            items.push_back(std::move(_values[i]));
        _values.erase(_values.begin() + std::ptrdiff_t(at.values), _values.end());
        return value(std::move(array));
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

    Json document;

private:
    struct Open {
        std::size_t values;
        std::size_t keys;
    };
    bool open()
    {
        _open.push_back({_values.size(), _keys.size()});
        return true;
    }
    bool value(Json &&v)
    {
        if (_open.empty())
            document = std::move(v);
        else
            _values.push_back(std::move(v));
        return true;
    }

    std::vector<Open> _open;
    std::vector<Json> _values;      // of the open objects and arrays, in order
    std::vector<std::string> _keys; // of the open objects' members so far
};

Json parseDocument(const std::string &text)
{
    DocumentBuilder builder;
    if (!Json::sax_parse(text, &builder))
        return Json(Json::value_t::discarded);
    return std::move(builder.document);
}

} // namespace

Json parseJson(const std::string &text)
{
    Json value = parseDocument(text);
    if (value.is_discarded() && text.find("\\u") != std::string::npos)
        value = parseDocument(withPairedSurrogates(text));
    // Backend text is shown as plain text: a control that reverses what
    // follows it could make a name read as something it is not.
    if (!value.is_discarded() && mayHoldBidiControls(text))
        stripBidiControls(value);
    return value;
}

} // namespace dinevo
