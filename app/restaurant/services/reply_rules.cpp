/*
 * Judges a decoded reply in two independent steps: a success test looks at its flags, and a text
 * rule picks the words for a failure. The text rules share keyText() for top-level keys, text()
 * for entries inside "errors" and orFixed() for the fallback. Nothing here keeps state, and
 * replies are only read.
 */
#include "restaurant/services/reply_rules.h"

#include "restaurant/models/json_reader.h"

#include <QStringList>

#include <nlohmann/json.hpp>

namespace dinevo::replies {

bool isTrue(const Json &reply, const char *key)
{
    // The order matters: at() throws on a missing key, and get<bool>() on a value that is not a
    // boolean.
    return reply.is_object() && reply.contains(key) && reply.at(key).is_boolean() && reply.at(key).get<bool>();
}

bool isFalse(const Json &reply, const char *key)
{
    return reply.is_object() && reply.contains(key) && reply.at(key).is_boolean() && !reply.at(key).get<bool>();
}

bool isObject(const Json &reply, const char *key)
{
    return reply.is_object() && reply.contains(key) && reply.at(key).is_object();
}

namespace {

QString text(const Json &value)
{
    if (value.is_null())
        return {};
    return JsonReader::textForm(value);
}

QString orFixed(const QString &text, const QString &fixed)
{
    return text.isEmpty() ? fixed : text;
}

} // namespace

bool statusRule(const Json &reply) { return isTrue(reply, "status"); }
bool successRule(const Json &reply) { return isTrue(reply, "success"); }
bool eitherRule(const Json &reply) { return statusRule(reply) || successRule(reply); }
// A reply that is not an object passes here, whereas notRefusedRule() fails it.
bool notFalseRule(const Json &reply) { return !isFalse(reply, "status"); }

bool notRefusedRule(const Json &reply)
{
    if (!reply.is_object())
        return false;
    // A non-null "status" decides alone: {"status": 1, "success": false} passes, while {"status":
    // null, "success": false} is refused.
    if (reply.contains("status") && !reply["status"].is_null())
        return !isFalse(reply, "status");
    return !isFalse(reply, "success");
}

QString keyText(const Json &reply, const char *key)
{
    return JsonReader::text(JsonReader::get(reply, key)).value_or(QString());
}

QString messageRule(const Json &reply, const QString &fixed)
{
    return orFixed(keyText(reply, "message"), fixed);
}

QString messageOrErrorRule(const Json &reply, const QString &fixed)
{
    QString t = keyText(reply, "message");
    // An empty string counts like a missing key, so {"message": "", "error": "Closed"} gives
    // "Closed".
    if (t.isEmpty())
        t = keyText(reply, "error");
    return orFixed(t, fixed);
}

QString errorOrMessageRule(const Json &reply, const QString &fixed)
{
    QString t = keyText(reply, "error");
    if (t.isEmpty())
        t = keyText(reply, "message");
    return orFixed(t, fixed);
}

QString firstErrorRule(const Json &reply, const QString &fixed)
{
    QString t = messageRule(reply, fixed);
    // isObject() also proves the key exists, which operator[] on a const map requires; begin()
    // needs the empty() test.
    if (isObject(reply, "errors") && !reply["errors"].empty()) {
        const Json &first = reply["errors"].begin().value();
        if (first.is_array() && !first.empty())
            t = text(first.front());
        else if (first.is_string())
            t = QString::fromStdString(first.get<std::string>());
    }
    return t;
}

QString errorsFirstRule(const Json &reply, const QString &fixed)
{
    if (isObject(reply, "errors")) {
        const Json &errors = reply["errors"];
        // An empty "errors" still decides: {"errors": {}, "message": "No"} gives the fixed text,
        // not "No".
        if (errors.empty())
            return fixed;
        const Json &first = errors.begin().value();
        if (first.is_null())
            return fixed;
        if (first.is_array())
            return first.empty() ? fixed : orFixed(text(first.front()), fixed);
        return orFixed(text(first), fixed);
    }
    return messageOrErrorRule(reply, fixed);
}

QString allErrorsRule(const Json &reply, const QString &fixed)
{
    QString t = messageRule(reply, fixed);
    if (isObject(reply, "errors")) {
        QStringList lines;
        // Lists are flattened: {"a": ["x", "y"], "b": "z"} gives three lines. An empty list adds
        // none, so if no field adds a line the message text stays.
        for (const auto &[key, value] : reply["errors"].items()) {
            Q_UNUSED(key);
            if (value.is_array()) {
                for (const Json &entry : value)
                    lines << text(entry);
            } else {
                lines << text(value);
            }
        }
        if (!lines.isEmpty())
            t = lines.join(QLatin1Char('\n'));
    }
    return t;
}

QString firstKeyRule(const Json &reply, const QString &fixed)
{
    QString t = messageRule(reply, fixed);
    if (isObject(reply, "errors") && !reply["errors"].empty()) {
        const Json &first = reply["errors"].begin().value();
        // Unlike firstErrorRule(), a bare string is passed over: {"errors": {"a": "x"}, "message":
        // "m"} gives "m".
        if (first.is_array() && !first.empty())
            t = text(first.front());
    }
    return t;
}

QString fixedRule(const Json &, const QString &fixed)
{
    return fixed;
}

} // namespace dinevo::replies
