#pragma once
// How an operation reads the backend's answer: the success tests a result map
// is put to and the rules that pick the text of a failure. The operations
// name theirs in one table (api_operations.h); the back office's older call
// sites use the same functions.

#include "platform/json.h"

#include <QString>

namespace dinevo::replies {

// reply[key] is the JSON boolean true / the JSON boolean false / an object.
bool isTrue(const Json &reply, const char *key);
bool isFalse(const Json &reply, const char *key);
bool isObject(const Json &reply, const char *key);

// ---- Success tests (only the JSON boolean true passes; 1 or "true" do not) ----
bool statusRule(const Json &reply);   // "status" is true
bool successRule(const Json &reply);  // "success" is true
bool eitherRule(const Json &reply);   // "status" or "success" is true
bool notFalseRule(const Json &reply); // only "status" false fails
// Not refused: "status" false refuses; without a "status", "success" false does.
bool notRefusedRule(const Json &reply);

// The text of reply[key]: a string as sent, numbers as digits, containers
// dumped; "" when the key is missing or null.
QString keyText(const Json &reply, const char *key);

// ---- Failure-text rules; `fixed` is the operation's own text ----
QString messageRule(const Json &reply, const QString &fixed);        // "message"
QString messageOrErrorRule(const Json &reply, const QString &fixed); // "message", else "error"
QString errorOrMessageRule(const Json &reply, const QString &fixed); // "error", else "message"
// The first message of the first field in "errors", else "message".
QString firstErrorRule(const Json &reply, const QString &fixed);
// "errors" decides when present (its first field's first message), else "message" or "error".
QString errorsFirstRule(const Json &reply, const QString &fixed);
// Every message in "errors", one a line, else "message".
QString allErrorsRule(const Json &reply, const QString &fixed);
// The first field's first message when it is a list, else "message".
QString firstKeyRule(const Json &reply, const QString &fixed);
// The operation's own text, whatever the reply says.
QString fixedRule(const Json &reply, const QString &fixed);

} // namespace dinevo::replies
