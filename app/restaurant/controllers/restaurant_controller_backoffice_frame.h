#pragma once
// The shared steps of the controller's back-office operations: the success
// tests a reply is put to, and the rules that pick the text of a failure toast.
// Private to the controller's back-office files.

#include "platform/json.h"
#include "restaurant/services/api_result.h"

#include <nlohmann/json.hpp> // Result<Json> holds the whole map

#include <QString>
#include <QStringList>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>
#include <stdexcept>

class QDateTime;

namespace dinevo::backoffice {

// ---- Success tests (a reply passes only with the boolean true; 1 or "true" do not) ----
bool keyIsTrue(const Json &reply, const char *key);
bool keyIsFalse(const Json &reply, const char *key);

// ---- Reading ----
// The text form of a JSON value: a string as sent, integers as digits, reals as
// the shortest text that reads back, true/false, "" for null; containers dump.
QString text(const Json &value);
// The text of reply[key]; "" when the key is missing or null.
QString keyText(const Json &reply, const char *key);
bool isObject(const Json &reply, const char *key);
bool isList(const Json &reply, const char *key);
// A whole number above 0 written as text ("12"); the backend's ids look so.
bool isBackendId(const QString &id);
// "yyyy-MM-dd" of a date-time's own calendar date.
QString dateText(const QDateTime &dateTime);

// ---- A success toast's text: the reply's "message", else the operation's own ----
// (The failure texts are the operations' rows: services/api_operations.h.)
QString messageRule(const Json &reply, const QString &fixed);

// ---- Console ----
// "❌ [<label>] <error>"
void logFailure(const QString &label, const QString &error);
// A plain developer line.
void logLine(const QString &line);

// The exception text of a caught error.
QString errorText(const std::exception &error);

// ---- Rows and summaries kept as Qt values (see ctl::toVariant) ----
QVariantMap toVariantMap(const Json &object);
// The elements of a list that are objects, as maps; other elements skipped.
QList<QVariantMap> toVariantRows(const Json &list);

} // namespace dinevo::backoffice
