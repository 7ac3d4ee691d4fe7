/*
 * Gives the back-office operations one set of helpers for testing replies, reading text from them,
 * checking ids, formatting dates and logging. Most of them pass straight on to the ctl functions,
 * so a change there reaches the back office too. The functions hold no state and can be called in
 * any order.
 */
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/session_scope.h"
#include "platform/get.h"
#include "restaurant/models/json_reader.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace dinevo::backoffice {

// The reply tests, toasts and console lines are the controller's own (ctl);
// the back-office names stay for the operation files.
bool keyIsTrue(const Json &reply, const char *key) { return ctl::isTrue(reply, key); }
bool keyIsFalse(const Json &reply, const char *key) { return ctl::isFalse(reply, key); }

// Null is caught first because it must read as an empty string; other values go to the shared text
// form.
QString text(const Json &value)
{
    if (value.is_null())
        return {};
    return JsonReader::textForm(value);
}

QString keyText(const Json &reply, const char *key) { return ctl::textOf(reply, key).value_or(QString()); }

bool isObject(const Json &reply, const char *key) { return ctl::isObject(reply, key); }
bool isList(const Json &reply, const char *key) { return ctl::isList(reply, key); }

// Signs, spaces and non-ASCII digits fail the loop, so "+5" is refused. The conversion then
// refuses numbers too large for 64 bits, and the last test refuses "0"; "007" passes as 7.
bool isBackendId(const QString &id)
{
    if (id.isEmpty())
        return false;
    for (const QChar c : id) {
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    bool ok = false;
    const qlonglong n = id.toLongLong(&ok);
    return ok && n > 0;
}

QString dateText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    // Keeps what stands before the "T": 2024-05-03T18:30:00 gives 2024-05-03. No time zone
    // conversion takes place.
    return dateTime.toString(Qt::ISODate).section(QLatin1Char('T'), 0, 0);
}

// ---- a success toast's text -------------------------------------------------------

QString messageRule(const Json &reply, const QString &fixed)
{
    // An empty "message" counts as none, so the toast is not left blank.
    const QString message = keyText(reply, "message");
    return message.isEmpty() ? fixed : message;
}

// ---- console -------------------------------------------------------------------

void logFailure(const QString &label, const QString &error)
{
    ctl::log(QStringLiteral("❌ [%1] %2").arg(label, error));
}

void logLine(const QString &line) { ctl::log(line); }

QString errorText(const std::exception &error) { return ctl::errorText(error); }

QVariantMap toVariantMap(const Json &object) { return ctl::toVariantMap(object); }

QList<QVariantMap> toVariantRows(const Json &list)
{
    QList<QVariantMap> rows;
    if (!list.is_array())
        return rows;
    for (const Json &element : list) {
        if (element.is_object())
            rows << toVariantMap(element);
    }
    return rows;
}

} // namespace dinevo::backoffice
