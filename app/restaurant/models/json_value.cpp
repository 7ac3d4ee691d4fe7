/*
 * Holds one JSON value behind a shared pointer to const data, so a copy costs a reference count
 * and no holder can change what another one sees. Every constructor fills the pointer, and the
 * accessors rely on that because they dereference it without a test. Text output goes through
 * JsonReader, which keeps one set of formatting rules.
 */
#include "restaurant/models/json_value.h"

#include "restaurant/models/json_reader.h"

#include <nlohmann/json.hpp>

namespace dinevo {

namespace {
const std::shared_ptr<const Json> &nullValue()
{
    // Built once, on first use. Default-constructed values share it, so they allocate nothing
    // further and compare equal by pointer alone.
    static const std::shared_ptr<const Json> value = std::make_shared<const Json>(nullptr);
    return value;
}
} // namespace

JsonValue::JsonValue() : _value(nullValue()) {}
JsonValue::JsonValue(const Json &value) : _value(std::make_shared<const Json>(value)) {}
JsonValue::JsonValue(const QString &text) : _value(std::make_shared<const Json>(JsonReader::toStdString(text))) {}
// A null pointer becomes an empty JSON text, since building a std::string from null is undefined.
JsonValue::JsonValue(const char *text) : _value(std::make_shared<const Json>(std::string(text ? text : ""))) {}
JsonValue::JsonValue(qint64 number) : _value(std::make_shared<const Json>(std::int64_t(number))) {}
JsonValue::JsonValue(int number) : _value(std::make_shared<const Json>(std::int64_t(number))) {}
JsonValue::JsonValue(double number) : _value(std::make_shared<const Json>(number)) {}
JsonValue::JsonValue(bool flag) : _value(std::make_shared<const Json>(flag)) {}

const Json &JsonValue::json() const { return *_value; }

bool JsonValue::isNull() const { return _value->is_null(); }
bool JsonValue::isString() const { return _value->is_string(); }
bool JsonValue::isNumber() const { return _value->is_number(); }
bool JsonValue::isInteger() const { return _value->is_number_integer(); }
bool JsonValue::isArray() const { return _value->is_array(); }
bool JsonValue::isObject() const { return _value->is_object(); }

QString JsonValue::toString() const { return JsonReader::textForm(*_value); }

QVariant JsonValue::toVariant() const
{
    // Signed and unsigned integers stay apart so that a number above the signed 64-bit range keeps
    // its value.
    switch (_value->type()) {
    case Json::value_t::null:
        return {};
    case Json::value_t::boolean:
        return _value->get<bool>();
    case Json::value_t::number_integer:
        return qint64(_value->get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return quint64(_value->get<std::uint64_t>());
    case Json::value_t::number_float:
        return _value->get<double>();
    default:
        return JsonReader::textForm(*_value);
    }
}

bool operator==(const JsonValue &a, const JsonValue &b)
{
    // The pointer test spares copies a deep comparison.
    return a._value == b._value || *a._value == *b._value;
}

} // namespace dinevo
