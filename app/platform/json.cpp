#include "platform/json.h"

#include <nlohmann/json.hpp>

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

} // namespace

Json parseJson(const std::string &text)
{
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded() && text.find("\\u") != std::string::npos)
        value = Json::parse(withPairedSurrogates(text), nullptr, false);
    return value;
}

} // namespace dinevo
