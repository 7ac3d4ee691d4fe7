#pragma once
// The one implementation of the record reading rules. Every fromJson of the
// models reads through these helpers; none re-implements a rule.
//
// A key is "present" when the object has it with a value other than null; the
// helpers hand out `const Json *` with nullptr standing for "missing".

#include "platform/json.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace dinevo {

// Raised by a reader on a structural mismatch (an array key holding something
// else, a non-object element, a nested key read without testing holding a
// scalar). Callers catch it; nothing else in the readers throws.
class ModelReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonReader {
public:
    // --- presence, fallback keys, nesting ---------------------------------
    // The value under key when present (not missing, not null); nullptr when
    // missing or when `object` is not an object.
    static const Json *get(const Json &object, std::string_view key);
    static const Json *get(const Json *object, std::string_view key);
    // "K, else L, ...": the first present key, chosen on presence alone.
    static const Json *first(const Json &object, std::initializer_list<std::string_view> keys);
    static const Json *first(const Json *object, std::initializer_list<std::string_view> keys);
    // The value under key when it is a JSON object, else nullptr (O.K tested).
    static const Json *object(const Json &object, std::string_view key);
    // The value under key when it is a JSON array, else nullptr (lists read
    // only from arrays).
    static const Json *array(const Json &object, std::string_view key);
    // Nested key read without testing: nullptr when missing; an object is
    // returned; any other present value raises ModelReadError.
    static const Json *objectUntested(const Json &object, std::string_view key);
    // A key that must hold an array: nullptr when missing, the array when it is
    // one, ModelReadError for anything else.
    static const Json *arrayStrict(const Json &object, std::string_view key);
    // Raises ModelReadError unless `element` is a JSON object.
    static const Json &requireObject(const Json &element, std::string_view context);
    static bool isObject(const Json *value);
    static bool isArray(const Json *value);
    static bool isString(const Json *value);
    static bool isNumber(const Json *value);
    static bool isInteger(const Json *value);
    static bool isBool(const Json *value);
    static bool isTrue(const Json *value);        // the JSON true exactly
    static bool isFalse(const Json *value);       // the JSON false exactly
    static bool isNumberEqual(const Json *value, double n); // a JSON number equal to n

    // --- text form ---------------------------------------------------------
    // String as sent; integer digits; real as the shortest round-trip decimal
    // with at least one fractional digit (exponent form from 1e21 up and below
    // 1e-6); true/false; arrays and objects as their JSON text.
    static QString textForm(const Json &value);
    static QString realText(double value);
    // The text of a number used as an identifier (an order number): as
    // textForm, but a whole real is written as its digits ("105" for 105.0,
    // never "1e+23").
    static QString identifierText(const Json &value);
    // Text form of a present value, none when missing.
    static std::optional<QString> text(const Json *value);
    static QString text(const Json *value, const QString &fallback);
    // The text form when present and not empty, else none.
    static std::optional<QString> nonEmptyText(const Json *value);

    // --- numbers -----------------------------------------------------------
    // Trimmed; optional sign, digits, within the signed 64-bit range.
    static std::optional<qint64> parseInteger(QStringView text);
    // Trimmed; optional sign, digits with optional point and fraction (or a
    // leading point), optional exponent. No NaN, no infinity, no hex.
    static std::optional<double> parseDecimal(QStringView text);
    // Rule 1, "parsed from its text".
    static std::optional<qint64> integerParsed(const Json *value);
    // Rule 2, "an integer, else parsed from its text" (7.0 does not parse).
    static std::optional<qint64> integerOrParsed(const Json *value);
    // Rule 3, "a number, cut" (12.9 gives 12, -1.5 gives -1).
    static std::optional<qint64> numberCut(const Json *value);
    // Decimal rule: a number gives its value, anything else its text parsed.
    // Never NaN or infinite: such a value reads as none.
    static std::optional<double> decimal(const Json *value);
    static double decimal(const Json *value, double fallback);
    // The largest price or line amount a record may carry: ₹10,00,00,000.
    static constexpr double kMaxAmount = 100'000'000.0;
    // A price or a line's amount: the decimal rule, within ±kMaxAmount; none
    // when missing or beyond it (99999999999999999999, 1e308).
    static std::optional<double> amount(const Json *value);
    // True when a value is present but is no readable amount: a record that
    // carries one cannot be priced.
    static bool unreadableAmount(const Json *value);

    // --- flags -------------------------------------------------------------
    // True for JSON true, a number equal to 1, or the text "1" exactly.
    static bool flag(const Json *value);

    // --- date-times ----------------------------------------------------------
    // ISO-8601 date with optional time and zone. With "Z" or an offset the
    // result is a UTC QDateTime, without one a local QDateTime.
    static std::optional<QDateTime> parseDateTime(QStringView text);
    // The value's text form parsed; none when missing or not parsable.
    static std::optional<QDateTime> dateTime(const Json *value);
    // Same, falling back to Clock::now() (local) when missing or not parsable.
    static QDateTime dateTimeOrNow(const Json *value);
    // The same instants for records read by the thousand: a time without a
    // zone is kept at the local offset from UTC of that moment
    // (Qt::OffsetFromUTC, Qt::UTC where the offset is 0), showing the same
    // wall-clock time as a local QDateTime would, without a look-up of the
    // system's time zone for each value (Qt 6.4 makes one for every local
    // QDateTime). Near a change of offset (a wall-clock time that is
    // skipped or repeated) the result is the local QDateTime itself.
    static std::optional<QDateTime> parseInstant(QStringView text);
    // The value's text form read so; none when missing or not parsable, or
    // Clock::now() for instantOrNow.
    static std::optional<QDateTime> instant(const Json *value);
    static QDateTime instantOrNow(const Json *value);

    // --- misc ----------------------------------------------------------------
    static std::string toStdString(const QString &text);
};

} // namespace dinevo
