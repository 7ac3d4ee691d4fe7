#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"

#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "platform/get.h"
#include "restaurant/models/json_reader.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace dinevo::backoffice {

// The reply tests, toasts and console lines are the controller's own (ctl);
// the back-office names stay for the operation files.
bool keyIsTrue(const Json &reply, const char *key) { return ctl::isTrue(reply, key); }
bool keyIsFalse(const Json &reply, const char *key) { return ctl::isFalse(reply, key); }

bool statusRule(const Json &reply) { return keyIsTrue(reply, "status"); }
bool successRule(const Json &reply) { return keyIsTrue(reply, "success"); }
bool eitherRule(const Json &reply) { return statusRule(reply) || successRule(reply); }
bool notFalseRule(const Json &reply) { return !keyIsFalse(reply, "status"); }

bool refused(const Json &reply)
{
    if (!reply.is_object())
        return true;
    if (reply.contains("status") && !reply["status"].is_null())
        return keyIsFalse(reply, "status");
    return keyIsFalse(reply, "success");
}

QString text(const Json &value)
{
    if (value.is_null())
        return {};
    return JsonReader::textForm(value);
}

QString keyText(const Json &reply, const char *key) { return ctl::textOf(reply, key).value_or(QString()); }

bool isObject(const Json &reply, const char *key) { return ctl::isObject(reply, key); }
bool isList(const Json &reply, const char *key) { return ctl::isList(reply, key); }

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
    return dateTime.toString(Qt::ISODate).section(QLatin1Char('T'), 0, 0);
}

// ---- failure texts ----------------------------------------------------------

namespace {
QString orFixed(const QString &text, const QString &fixed) { return text.isEmpty() ? fixed : text; }
} // namespace

QString messageRule(const Json &reply, const QString &fixed)
{
    return orFixed(keyText(reply, "message"), fixed);
}

QString messageOrErrorRule(const Json &reply, const QString &fixed)
{
    QString t = keyText(reply, "message");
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
        if (first.is_array() && !first.empty())
            t = text(first.front());
    }
    return t;
}

// ---- toasts and console -------------------------------------------------------

void toastSuccess(const QString &text) { ctl::toastSuccess(text); }
void toastError(const QString &text) { ctl::toastError(text); }
void toastInfo(const QString &text) { ctl::toastInfo(text); }

void logFailure(const QString &label, const QString &error)
{
    ctl::log(QStringLiteral("❌ [%1] %2").arg(label, error));
}

void logLine(const QString &line) { ctl::log(line); }

QString errorText(const std::exception &error) { return ctl::errorText(error); }

QCoro::Task<bool> sendStatusChange(std::function<QCoro::Task<Json>()> request, QString refused, QString accepted,
                                   QString errorPrefix)
{
    // A reply that arrives after a sign-out or a branch switch belongs to the
    // earlier session: no toast, no result.
    const auto *controller = Get::find<RestaurantController>();
    const quint64 session = controller ? controller->sessionGeneration() : 0;
    const auto stale = [controller, session] { return controller && controller->sessionGeneration() != session; };
    try {
        const Json reply = co_await request();
        if (stale())
            co_return false;
        if (!statusRule(reply)) {
            toastError(messageRule(reply, refused));
            co_return false;
        }
        toastSuccess(messageRule(reply, accepted));
        co_return true;
    } catch (const std::exception &e) {
        toastError(errorPrefix + errorText(e));
        co_return false;
    }
}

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
