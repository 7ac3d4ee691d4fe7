/*
 * Reads values out of nlohmann JSON whose types may vary. The lookups return a pointer into the
 * document, or null for a member that is missing or null; the converters take such a pointer and
 * give an empty optional, a fallback or false when nothing usable is there. Number and date-time
 * conversions send the kinds they do not handle themselves through `textForm`, so its output
 * decides what they accept. The strict lookups throw ModelReadError on a wrong type. Only the
 * search for the local offset keeps state between calls, separately on each thread.
 */
#include "restaurant/models/json_reader.h"

#include "platform/clock.h"

#include <nlohmann/json.hpp>

#include <QDate>
#include <QDeadlineTimer>
#include <QTime>

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>

namespace dinevo {

namespace {

bool isBlank(QChar c) { return c.isSpace(); }

// Returns a view into the caller's text, which must outlive the result. For a blank text the
// second loop stops at `begin` and the view is empty.
QStringView trimmed(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Reads exactly `count` ASCII digits at `pos`; advances pos.
bool readDigits(QStringView s, qsizetype &pos, int count, int &out)
{
    // Tested before the first read. `pos` and `out` are written only once the last digit has
    // passed, so a failed call leaves both as they were.
    if (pos + count > s.size())
        return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = s[pos + i];
        if (!isDigit(c))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    pos += count;
    out = value;
    return true;
}

} // namespace

// --- presence ---------------------------------------------------------------

const Json *JsonReader::get(const Json &object, std::string_view key)
{
    // A lookup in a list, a string or a number is a miss, not an exception.
    if (!object.is_object())
        return nullptr;
    // ordered_json keeps its members in a vector; a linear scan is what find
    // does anyway, without building a key string.
    const auto &members = *object.get_ptr<const Json::object_t *>();
    for (const auto &member : members) {
        // A null member reads as a missing one, and the scan ends at the first match either way.
        // The pointer leads into `object` and holds only while that stays alive and unchanged.
        if (member.first.size() == key.size() && std::string_view(member.first) == key)
            return member.second.is_null() ? nullptr : &member.second;
    }
    return nullptr;
}

const Json *JsonReader::get(const Json *object, std::string_view key)
{
    return object ? get(*object, key) : nullptr;
}

const Json *JsonReader::first(const Json &object, std::initializer_list<std::string_view> keys)
{
    // A null value does not end the search: for {"a": null, "b": 5} and the keys a, b this gives
    // 5. A value of an unwanted type does end it, since only presence is tested.
    for (auto key : keys) {
        if (const Json *value = get(object, key))
            return value;
    }
    return nullptr;
}

const Json *JsonReader::first(const Json *object, std::initializer_list<std::string_view> keys)
{
    return object ? first(*object, keys) : nullptr;
}

const Json *JsonReader::object(const Json &object, std::string_view key)
{
    const Json *value = get(object, key);
    // A wrong type counts as absent here, where objectUntested throws for the same input.
    return value && value->is_object() ? value : nullptr;
}

const Json *JsonReader::array(const Json &object, std::string_view key)
{
    const Json *value = get(object, key);
    return value && value->is_array() ? value : nullptr;
}

const Json *JsonReader::objectUntested(const Json &object, std::string_view key)
{
    const Json *value = get(object, key);
    if (!value)
        return nullptr;
    // Missing and null have already returned, so the exception means that something was sent and
    // it has the wrong type.
    if (!value->is_object())
        throw ModelReadError("\"" + std::string(key) + "\" is not an object");
    return value;
}

const Json *JsonReader::arrayStrict(const Json &object, std::string_view key)
{
    const Json *value = get(object, key);
    if (!value)
        return nullptr;
    if (!value->is_array())
        throw ModelReadError("\"" + std::string(key) + "\" is not a list");
    return value;
}

const Json &JsonReader::requireObject(const Json &element, std::string_view context)
{
    // The element comes back by reference, so a loop over a list can test and use it in one
    // expression. `context` serves only the error text.
    if (!element.is_object())
        throw ModelReadError("an element of \"" + std::string(context) + "\" is not an object");
    return element;
}

bool JsonReader::isObject(const Json *value) { return value && value->is_object(); }
bool JsonReader::isArray(const Json *value) { return value && value->is_array(); }
bool JsonReader::isString(const Json *value) { return value && value->is_string(); }
bool JsonReader::isNumber(const Json *value) { return value && value->is_number(); }
// nlohmann counts unsigned integers as integers too, so both stored kinds pass, while 5.0 is a
// float and does not.
bool JsonReader::isInteger(const Json *value) { return value && value->is_number_integer(); }
bool JsonReader::isBool(const Json *value) { return value && value->is_boolean(); }
// Stricter than flag: the number 1 and the text "1" are neither true nor false to this pair.
bool JsonReader::isTrue(const Json *value) { return value && value->is_boolean() && value->get<bool>(); }
bool JsonReader::isFalse(const Json *value) { return value && value->is_boolean() && !value->get<bool>(); }

bool JsonReader::isNumberEqual(const Json *value, double n)
{
    if (!value)
        return false;
    // Each stored kind is read as itself and compared as a double, so 1 and 1.0 both equal 1.
    // Integers beyond 2^53 may be rounded by the conversion and match a neighbour.
    switch (value->type()) {
    case Json::value_t::number_integer:
        return double(value->get<std::int64_t>()) == n;
    case Json::value_t::number_unsigned:
        return double(value->get<std::uint64_t>()) == n;
    case Json::value_t::number_float:
        return value->get<double>() == n;
    default:
        return false;
    }
}

// --- text form -----------------------------------------------------------------

QString JsonReader::realText(double value)
{
    // The digit handling below needs a finite value, so these two kinds leave first.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero would otherwise fall under the 1e-6 limit and come out as "0e+0".
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits and the decimal exponent.
    char buffer[64];
    // Scientific form puts one digit before the point: 1234.5 becomes 1.2345e+03, so the digits
    // are 12345 and the exponent is 3. The sign is taken off here and put back by hand.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    std::string_view sci(buffer, result.ptr - buffer);
    const auto ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.')
            digits.push_back(c);
    }
    int exponent = 0;
    // from_chars accepts a minus but no leading plus, so a plus is stepped over. "03" reads as 3.
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

    std::string out;
    if (value < 0)
        out.push_back('-');
    const double magnitude = std::fabs(value);
    // 1.5e21 gives "1.5e+21" and 1e-7 gives "1e-7": the exponent is signed and not padded with
    // zeros.
    if (magnitude >= 1e21 || magnitude < 1e-6) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1, std::string::npos);
        }
        out.push_back('e');
        out.push_back(exponent < 0 ? '-' : '+');
        out.append(std::to_string(std::abs(exponent)));
    } else if (exponent >= 0) {
        // The places before the point are one more than the exponent. 1234.5 has four, so the
        // digits 12345 split into 1234 and 5. 100 has the single digit 1 and three places, so two
        // zeros and ".0" follow it.
        const std::size_t intDigits = std::size_t(exponent) + 1;
        if (digits.size() <= intDigits) {
            out.append(digits);
            out.append(intDigits - digits.size(), '0');
            out.append(".0");
        } else {
            out.append(digits, 0, intDigits);
            out.push_back('.');
            out.append(digits, intDigits, std::string::npos);
        }
    } else {
        // 0.05 is 5e-02, and the exponent -2 puts one zero between the point and the digits.
        out.append("0.");
        out.append(std::size_t(-exponent - 1), '0');
        out.append(digits);
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString JsonReader::textForm(const Json &value)
{
    // A string comes out without quotes. A float always shows a point or an exponent, so 5.0 gives
    // "5.0" where the integer 5 gives "5"; integerParsed relies on that difference to refuse
    // floats.
    switch (value.type()) {
    case Json::value_t::string: {
        const auto &s = *value.get_ptr<const Json::string_t *>();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case Json::value_t::number_integer:
        return QString::number(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return realText(value.get<double>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::null:
        return QStringLiteral("null");
    default: {
        // Lists and objects become JSON on one line. The replace handler puts a replacement
        // character where the text is not valid UTF-8; the default handler would throw.
        const std::string dumped = value.dump(-1, ' ', false, Json::error_handler_t::replace);
        return QString::fromUtf8(dumped.data(), qsizetype(dumped.size()));
    }
    }
}

QString JsonReader::identifierText(const Json &value)
{
    // A whole number stored as a float loses the ".0" that realText would add, so 12.0 and 12 give
    // the same identifier. Fractions and non-finite values go on to textForm.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::trunc(d)) {
            // The shortest digits that read back as d, then zeros up to its
            // exponent: 1e23 gives 1 and 23 zeros.
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(d), std::chars_format::scientific);
            const std::string_view sci(buffer, result.ptr - buffer);
            const auto ePos = sci.find('e');
            std::string digits;
            for (char c : sci.substr(0, ePos))
                if (c != '.')
                    digits.push_back(c);
            int exponent = 0;
            std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
            // 1200 is 1.2e+03: the digits are 12 and the exponent 3 asks for four places, so two
            // zeros are added. Minus zero gives "0", since the sign is put on only below zero.
            if (exponent + 1 > int(digits.size()))
                digits.append(std::size_t(exponent + 1 - int(digits.size())), '0');
            if (d < 0)
                digits.insert(digits.begin(), '-');
            return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
        }
    }
    return textForm(value);
}

std::optional<QString> JsonReader::text(const Json *value)
{
    if (!value)
        return std::nullopt;
    return textForm(*value);
}

QString JsonReader::text(const Json *value, const QString &fallback)
{
    return value ? textForm(*value) : fallback;
}

std::optional<QString> JsonReader::nonEmptyText(const Json *value)
{
    if (!value)
        return std::nullopt;
    QString t = textForm(*value);
    // Only the empty string is turned away; a text of blanks is kept, because nothing is trimmed
    // here.
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

// --- numbers -------------------------------------------------------------------

std::optional<qint64> JsonReader::parseInteger(QStringView text)
{
    // Blanks around the number are dropped; one after the sign or between digits fails in the
    // loop.
    const QStringView t = trimmed(text);
    qsizetype pos = 0;
    bool negative = false;
    if (pos < t.size() && (t[pos] == u'+' || t[pos] == u'-')) {
        negative = t[pos] == u'-';
        ++pos;
    }
    if (pos >= t.size())
        return std::nullopt;
    // Accumulate as a negative number so that the int64 minimum fits.
    qint64 acc = 0;
    const qint64 minValue = std::numeric_limits<qint64>::min();
    for (; pos < t.size(); ++pos) {
        const QChar c = t[pos];
        if (!isDigit(c))
            return std::nullopt;
        const int digit = c.unicode() - '0';
        // Tested before the step, so that the step cannot overflow. With acc at
        // -922337203685477580, the digit 8 gives the limit -922337203685477580 and passes,
        // reaching exactly the int64 minimum. The digit 9 gives the limit -922337203685477579 and
        // is refused.
        if (acc < (minValue + digit) / 10)
            return std::nullopt;
        acc = acc * 10 - digit;
    }
    if (negative)
        return acc;
    // The minimum has no positive counterpart, so 9223372036854775808 without a minus is out of
    // range.
    if (acc == minValue)
        return std::nullopt;
    return -acc;
}

std::optional<double> JsonReader::parseDecimal(QStringView text)
{
    const QStringView t = trimmed(text);
    // Only characters accepted below are copied, so words such as "nan" or "inf", which from_chars
    // would take, do not reach it. A leading plus is left out because from_chars refuses it.
    std::string ascii;
    ascii.reserve(std::size_t(t.size()));
    qsizetype pos = 0;
    if (pos < t.size() && (t[pos] == u'+' || t[pos] == u'-')) {
        if (t[pos] == u'-')
            ascii.push_back('-');
        ++pos;
    }
    int intDigits = 0, fracDigits = 0;
    while (pos < t.size() && isDigit(t[pos])) {
        ascii.push_back(char(t[pos].unicode()));
        ++pos;
        ++intDigits;
    }
    if (pos < t.size() && t[pos] == u'.') {
        ascii.push_back('.');
        ++pos;
        while (pos < t.size() && isDigit(t[pos])) {
            ascii.push_back(char(t[pos].unicode()));
            ++pos;
            ++fracDigits;
        }
    }
    // A digit on one side of the point is enough: ".5" and "5." pass, while "." or a sign alone
    // does not.
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    if (pos < t.size() && (t[pos] == u'e' || t[pos] == u'E')) {
        ascii.push_back('e');
        ++pos;
        if (pos < t.size() && (t[pos] == u'+' || t[pos] == u'-')) {
            ascii.push_back(char(t[pos].unicode()));
            ++pos;
        }
        int expDigits = 0;
        while (pos < t.size() && isDigit(t[pos])) {
            ascii.push_back(char(t[pos].unicode()));
            ++pos;
            ++expDigits;
        }
        // An exponent mark needs a digit after it: "1e" and "1e+" are refused, not read as 1.
        if (expDigits == 0)
            return std::nullopt;
    }
    // Whatever is left over fails the whole text, so "12 kg" and "1,5" give none and not 12 and 1.
    if (pos != t.size())
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // from_chars reports 1e999 as out of range, so an overflow gives none and not infinity.
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> JsonReader::integerParsed(const Json *value)
{
    if (!value)
        return std::nullopt;
    switch (value->type()) {
    case Json::value_t::number_integer:
        return value->get<std::int64_t>();
    case Json::value_t::number_unsigned: {
        const auto u = value->get<std::uint64_t>();
        // Past the int64 maximum the cast below would come out negative.
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    case Json::value_t::string: {
        const auto &s = *value->get_ptr<const Json::string_t *>();
        return parseInteger(QString::fromUtf8(s.data(), qsizetype(s.size())));
    }
    default:
        // Floats, booleans, lists and objects end here and find no integer: 3.0 becomes "3.0" and
        // parseInteger stops at the point. numberCut is the reader that accepts floats.
        return parseInteger(textForm(*value));
    }
}

std::optional<qint64> JsonReader::integerOrParsed(const Json *value)
{
    // An integer is taken unchanged, and every other value goes through its
    // text form: exactly rule 1.
    return integerParsed(value);
}

std::optional<qint64> JsonReader::numberCut(const Json *value)
{
    if (!value)
        return std::nullopt;
    // Only a JSON float is cut, toward zero: 3.9 gives 3 and -3.9 gives -3. The text "3.9" goes to
    // integerParsed and gives none.
    if (value->is_number_float()) {
        // The bounds below are -2^63 and 2^63, both exact as doubles. The int64 maximum, 2^63 - 1,
        // is not, which is why the upper bound itself is shut out while the lower one is let in.
        const double d = std::trunc(value->get<double>());
        // Outside the int64 range (or not finite) the cut value does not exist.
        if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return std::nullopt;
        return qint64(d);
    }
    return integerParsed(value);
}

std::optional<double> JsonReader::decimal(const Json *value)
{
    if (!value)
        return std::nullopt;
    // Integers beyond 2^53 may be rounded to the nearest double.
    switch (value->type()) {
    case Json::value_t::number_integer:
        return double(value->get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return double(value->get<std::uint64_t>());
    case Json::value_t::number_float: {
        const double d = value->get<double>();
        if (!std::isfinite(d))
            return std::nullopt;
        return d;
    }
    case Json::value_t::string: {
        const auto &s = *value->get_ptr<const Json::string_t *>();
        return parseDecimal(QString::fromUtf8(s.data(), qsizetype(s.size())));
    }
    default:
        return parseDecimal(textForm(*value));
    }
}

double JsonReader::decimal(const Json *value, double fallback)
{
    return decimal(value).value_or(fallback);
}

std::optional<double> JsonReader::amount(const Json *value)
{
    // The limit is on the magnitude, so negative amounts pass, and so does kMaxAmount itself.
    const auto read = decimal(value);
    if (!read || std::abs(*read) > kMaxAmount)
        return std::nullopt;
    return read;
}

bool JsonReader::unreadableAmount(const Json *value)
{
    // Singles out a value that was sent but cannot be used, such as "abc" or a number past
    // kMaxAmount; `amount` alone gives none for those and for a missing value alike.
    if (!value || amount(value))
        return false;
    // A blank text is no amount at all, as a missing one.
    return !(value->is_string() && trimmed(QString::fromStdString(value->get<std::string>())).isEmpty());
}

// --- flags ---------------------------------------------------------------------

bool JsonReader::flag(const Json *value)
{
    // True for true, 1, 1.0 and the exact text "1". The number 2, the text "true" and " 1" with a
    // blank are all false.
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number())
        return isNumberEqual(value, 1);
    if (value->is_string())
        return *value->get_ptr<const Json::string_t *>() == "1";
    return false;
}

// --- date-times --------------------------------------------------------------------

namespace {

// How a text without a zone is taken: `local` leaves it in Qt's local time, and `atLocalOffset`
// ties it to the fixed offset in force at that time, where one can be determined.
enum class ZonelessTime { local, atLocalOffset };

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
constexpr qint64 kUnixEpochJulianDay = 2440588;

// The local offset from UTC, in seconds, of the one instant whose local
// wall-clock time is `wall` (seconds of that wall-clock time counted from
// 1970-01-01 00:00 as if it were UTC); none where the wall-clock time is
// near a change of offset or the C library cannot say. The C library's
// idea of the zone (the TZ variable, the zone file) is looked up again at
// most once a second on a thread, so a change of the system's time zone
// is seen by the next reply read; between look-ups each conversion is a
// calculation over the zone already loaded.
std::optional<int> localOffsetOf(qint64 wall)
{
    thread_local QDeadlineTimer zoneFresh; // expired: look the zone up again
    thread_local long guess = 0;           // the offset of the time read last
    if (zoneFresh.hasExpired()) {
        // localtime_r is not required to look at the zone settings again, hence the explicit call.
        tzset();
        zoneFresh.setRemainingTime(1000);
    }
    auto offsetAt = [](qint64 t, std::tm &tm) -> std::optional<long> {
        const time_t at = time_t(t);
        // A cast that does not come back unchanged means time_t is too narrow for this instant.
        if (qint64(at) != t || !localtime_r(&at, &tm))
            return std::nullopt;
        return tm.tm_gmtoff;
    };
    // With a zone two hours ahead of UTC and a guess of 0, the wall-clock time 10:00 is first
    // tried as 10:00 UTC, whose offset is 7200. The second round tries 08:00 UTC, finds 7200 again
    // and goes on to the checks. Later calls on the thread start from 7200 and need one round
    // while that offset applies.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const qint64 t = wall - guess;
        std::tm tm{};
        const std::optional<long> offset = offsetAt(t, tm);
        if (!offset)
            return std::nullopt;
        if (*offset != guess) {
            guess = *offset; // another period's offset: try the instant at it
            continue;
        }
        // The instant shows that wall-clock time (a zone counting leap
        // seconds would not)...
        const qint64 shown = (QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday).toJulianDay() - kUnixEpochJulianDay)
                * 86400
            + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
        if (shown != wall)
            return std::nullopt;
        // ...and no other does: offsets differ by at most 26 hours, so an
        // instant with the same wall-clock time at another offset lies within
        // that span, across a change of offset.
        constexpr qint64 kSpan = 26 * 3600 + 1;
        std::tm other{};
        // A failed look-up on either side compares unequal as well. With no offset returned,
        // parseDateTimeText goes on to Qt's own local time.
        if (offsetAt(t - kSpan, other) != offset || offsetAt(t + kSpan, other) != offset)
            return std::nullopt;
        return int(*offset);
    }
    return std::nullopt;
}

std::optional<QDateTime> parseDateTimeText(QStringView s, ZonelessTime zoneless);

} // namespace

std::optional<QDateTime> JsonReader::parseDateTime(QStringView s)
{
    return parseDateTimeText(s, ZonelessTime::local);
}

std::optional<QDateTime> JsonReader::parseInstant(QStringView s)
{
    return parseDateTimeText(s, ZonelessTime::atLocalOffset);
}

namespace {

std::optional<QDateTime> parseDateTimeText(QStringView s, ZonelessTime zoneless)
{
    // [+-]YYYY(YY)[-]MM[-]DD[( |T)HH[[:]mm[[:]ss[(.|,)fff]]][ ?(Z|z|(+|-)HH[[:]mm])]]
    qsizetype pos = 0;
    int sign = 1;
    if (pos < s.size() && (s[pos] == u'+' || s[pos] == u'-')) {
        sign = s[pos] == u'-' ? -1 : 1;
        ++pos;
    }
    const qsizetype yearStart = pos;
    while (pos < s.size() && isDigit(s[pos]))
        ++pos;
    // The run of digits holds the year and, without separators, month and day.
    qsizetype yearLen = pos - yearStart;
    bool compact = false;
    if (pos < s.size() && s[pos] == u'-') {
        if (yearLen < 4 || yearLen > 6)
            return std::nullopt;
    } else {
        // "YYYYMMDD": the last four digits are month and day.
        compact = true;
        // "20240315" is a run of eight digits, which leaves four for the year. A bare "2024"
        // leaves none and is refused.
        yearLen -= 4;
        if (yearLen < 4 || yearLen > 6)
            return std::nullopt;
    }
    qint64 year = 0;
    for (qsizetype i = yearStart; i < yearStart + yearLen; ++i)
        year = year * 10 + (s[i].unicode() - '0');
    year *= sign;
    // In the compact form the run was read to its end, so this steps back to the month.
    pos = yearStart + yearLen;
    int month = 0, day = 0;
    if (!compact && s[pos] == u'-')
        ++pos;
    if (!readDigits(s, pos, 2, month))
        return std::nullopt;
    if (!compact && pos < s.size() && s[pos] == u'-')
        ++pos;
    else if (!compact)
        return std::nullopt;
    if (!readDigits(s, pos, 2, day))
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, msec = 0;
    bool hasZone = false;
    int offsetSeconds = 0;
    // A date alone is complete and means midnight. Anything after it must begin with T or a blank,
    // and then the two digits of the hour are required.
    if (pos < s.size()) {
        if (s[pos] != u'T' && s[pos] != u' ')
            return std::nullopt;
        ++pos;
        if (!readDigits(s, pos, 2, hour))
            return std::nullopt;
        auto optionalColon = [&] {
            // The colon is taken only when a digit follows. In "10:" it stays where it is, and the
            // zone step refuses it.
            if (pos < s.size() && s[pos] == u':' && pos + 1 < s.size() && isDigit(s[pos + 1]))
                ++pos;
        };
        optionalColon();
        if (pos < s.size() && isDigit(s[pos])) {
            if (!readDigits(s, pos, 2, minute))
                return std::nullopt;
            optionalColon();
            if (pos < s.size() && isDigit(s[pos])) {
                if (!readDigits(s, pos, 2, second))
                    return std::nullopt;
                if (pos < s.size() && (s[pos] == u'.' || s[pos] == u',') && pos + 1 < s.size()
                    && isDigit(s[pos + 1])) {
                    ++pos;
                    // Milliseconds: the first three digits, the rest rounded away.
                    int digits = 0;
                    qint64 micros = 0;
                    while (pos < s.size() && isDigit(s[pos])) {
                        if (digits < 6) {
                            micros = micros * 10 + (s[pos].unicode() - '0');
                            ++digits;
                        }
                        ++pos;
                    }
                    // Pads to six places, so that ".5" becomes 500000 microseconds and 500
                    // milliseconds. ".1239" becomes 123900 and is cut to 123.
                    while (digits < 6) {
                        micros *= 10;
                        ++digits;
                    }
                    msec = int(micros / 1000);
                }
            }
        }
        if (pos < s.size()) {
            qsizetype zonePos = pos;
            if (s[zonePos] == u' ')
                ++zonePos;
            if (zonePos < s.size() && (s[zonePos] == u'Z' || s[zonePos] == u'z')) {
                hasZone = true;
                pos = zonePos + 1;
            } else if (zonePos < s.size() && (s[zonePos] == u'+' || s[zonePos] == u'-')) {
                const int offSign = s[zonePos] == u'-' ? -1 : 1;
                pos = zonePos + 1;
                int offH = 0, offM = 0;
                if (!readDigits(s, pos, 2, offH))
                    return std::nullopt;
                // The offset may end after its hours, but whatever follows them must be two digits
                // of minutes: "+05", "+0530" and "+05:30" are all read.
                if (pos < s.size()) {
                    if (s[pos] == u':')
                        ++pos;
                    if (!readDigits(s, pos, 2, offM))
                        return std::nullopt;
                }
                hasZone = true;
                // "+05:30" gives 5 * 3600 + 30 * 60 = 19800. The sign covers the minutes as well.
                offsetSeconds = offSign * (offH * 3600 + offM * 60);
            } else {
                return std::nullopt;
            }
        }
        // Text after the zone makes the whole date-time unreadable.
        if (pos != s.size())
            return std::nullopt;
    }

    if (year < -999999 || year > 999999)
        return std::nullopt;
    // The digits were only counted so far; QDate and QTime judge the ranges. 30 February, month
    // 13, hour 24 and second 60 are invalid and give none.
    const QDate date(int(year), month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (hasZone) {
        QDateTime utc(date, time, Qt::UTC);
        // The written time is first labelled UTC and then moved back by the offset: 10:00+05:30
        // becomes 04:30 UTC. The result is in UTC, and the offset that was written is not kept.
        return utc.addSecs(-offsetSeconds);
    }
    if (zoneless == ZonelessTime::atLocalOffset) {
        // Whole seconds are enough to find the offset; the milliseconds stay in `time` and reach
        // the result from there.
        const qint64 wall = (date.toJulianDay() - kUnixEpochJulianDay) * 86400 + time.msecsSinceStartOfDay() / 1000;
        if (const std::optional<int> offset = localOffsetOf(wall))
            return QDateTime(date, time, Qt::OffsetFromUTC, *offset);
    }
    // Reached in the `local` mode, and in the other one when no single offset could be settled.
    QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid())
        return std::nullopt;
    return local;
}

} // namespace

std::optional<QDateTime> JsonReader::dateTime(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_string()) {
        const auto &s = *value->get_ptr<const Json::string_t *>();
        return parseDateTime(QString::fromUtf8(s.data(), qsizetype(s.size())));
    }
    // A number is read by its digits: 20240315 is the compact date 15 March 2024, not a count of
    // seconds.
    return parseDateTime(textForm(*value));
}

QDateTime JsonReader::dateTimeOrNow(const Json *value)
{
    // Missing and unreadable values both become the current time, so a caller that must tell them
    // from a real date needs dateTime instead.
    if (auto parsed = dateTime(value))
        return *parsed;
    return Clock::now();
}

std::optional<QDateTime> JsonReader::instant(const Json *value)
{
    // Differs from dateTime only for a text without a zone, which gets a fixed offset from UTC
    // where one is found.
    if (value && value->is_string()) {
        const auto &s = *value->get_ptr<const Json::string_t *>();
        return parseInstant(QString::fromUtf8(s.data(), qsizetype(s.size())));
    }
    if (value)
        return parseInstant(textForm(*value));
    return std::nullopt;
}

QDateTime JsonReader::instantOrNow(const Json *value)
{
    if (auto parsed = instant(value))
        return *parsed;
    return Clock::now();
}

std::string JsonReader::toStdString(const QString &text)
{
    // Built from pointer and size, so a NUL inside the text does not cut it short.
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace dinevo
