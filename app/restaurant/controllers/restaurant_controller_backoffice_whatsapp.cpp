// The backend's WhatsApp client: status, restart, logout and a test message.

#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/controller_support.h"
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"
#include "restaurant/controllers/session_scope.h"

#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/api_operations.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>

#include <nlohmann/json.hpp>

namespace dinevo {

namespace bo = backoffice;

namespace {
// A wait that does not end early (coarse timers may fire up to 5 % sooner).
QCoro::Task<void> waitFor(int ms)
{
    // The timer lives in the coroutine frame, so it survives the suspension and is destroyed when
    // the wait is over.
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    // The timer must run before it is awaited: waiting on an inactive timer returns at once.
    timer.start(ms);
    co_await qCoro(timer).waitForTimeout();
}
} // namespace

// Loads the client's state into the whatsApp properties. A silent call leaves the loading flag
// alone and shows no toast, though a failure is still logged; restart and logout use it for their
// follow-up refresh, where they have their own busy flag.
QCoro::Task<void> RestaurantController::fetchWhatsAppStatusLiveApi(WhatsAppStatusOptions options)
{
    const bool silent = options.silent;
    if (!silent)
        isWhatsAppStatusLoading = true;
    try {
        co_await _ensureApiServiceRegistered();
        // Taken after the service is registered and just before the request, so the comparison
        // below covers the time the request is under way.
        const auto session = sessionGeneration();
        const Json reply = co_await _api().getWhatsAppStatusApi();
        if (session != sessionGeneration())
            co_return; // a reply of an earlier session or branch
        // Opened after the last co_await of the block, so the group does not stay open across a
        // suspension.
        PropertyUpdateGroup group;
        const Json *status = JsonReader::get(reply, "status");
        if (status)
            whatsAppStatus = JsonReader::textForm(*status);
        // A new code replaces the old one. Without one, the old code stays only while the status
        // is exactly "qr_ready"; with another status, say "connected", or with none at all, it is
        // cleared so that no outdated code is shown.
        if (const Json *qr = JsonReader::get(reply, "qr"))
            whatsAppQr = JsonReader::textForm(*qr);
        else if (!(status && status->is_string() && status->get<std::string>() == "qr_ready"))
            whatsAppQr = QString();
        if (const Json *name = JsonReader::get(reply, "name"))
            whatsAppAccountName = JsonReader::textForm(*name);
        if (const Json *info = JsonReader::object(reply, "info"))
            whatsAppInfo = bo::toVariantMap(*info);
        else
            whatsAppInfo = QVariantMap{};
    } catch (const std::exception &e) {
        bo::logLine(QStringLiteral("❌ [WHATSAPP STATUS ERROR] fetchWhatsAppStatusLiveApi: ") + bo::errorText(e));
        if (!silent)
            bo::toastError(QStringLiteral("Failed to get WhatsApp status: ") + bo::errorText(e));
    }
    if (!silent)
        isWhatsAppStatusLoading = false;
}

bool RestaurantController::isWhatsAppConnected() const
{
    // Several status words count as connected. The stored status is trimmed and lowercased first,
    // so " Ready " matches "ready"; an empty status matches none.
    static const QStringList connected{QStringLiteral("connected"), QStringLiteral("ready"),
                                       QStringLiteral("authenticated"), QStringLiteral("open")};
    return connected.contains(whatsAppStatus.value().trimmed().toLower());
}

// Asks for the restart, waits whatsAppRefreshDelayMs and then reads the status again. The result
// tells whether the backend took the restart, not what state the client reached.
QCoro::Task<bool> RestaurantController::restartWhatsAppClientLiveApi()
{
    isWhatsAppRestarting = true;
    // Created before the first co_await, so a sign-out while the service is still being made ready
    // is noticed as well.
    const ctl::SessionScope scope(*this);
    bool restarted = false;
    if (RestaurantApiService *client =
            co_await ctl::readyApi(*this, QString(), QStringLiteral("Error restarting WhatsApp client: "))) {
        const Result<Json> result = co_await api::restartWhatsApp(*client);
        if (!scope.current())
            co_return false; // the user who asked has signed out meanwhile
        restarted = result.has_value();
        if (restarted)
            bo::toastInfo(bo::messageRule(*result, QStringLiteral("WhatsApp client restarted. Refreshing QR...")));
        else
            bo::toastError(result.error().message);
    }
    // The delay gives the client time to come up before it is asked for its state. A failed
    // restart skips both the wait and the refresh.
    if (restarted) {
        co_await waitFor(whatsAppRefreshDelayMs);
        co_await fetchWhatsAppStatusLiveApi({.silent = true});
    }
    isWhatsAppRestarting = false;
    co_return restarted;
}

QCoro::Task<bool> RestaurantController::logoutWhatsAppClientLiveApi()
{
    isWhatsAppLoggingOut = true;
    const ctl::SessionScope scope(*this);
    bool loggedOut = false;
    if (RestaurantApiService *client =
            co_await ctl::readyApi(*this, QString(), QStringLiteral("Error disconnecting WhatsApp: "))) {
        const Result<Json> result = co_await api::logoutWhatsApp(*client);
        if (!scope.current())
            co_return false; // the user who asked has signed out meanwhile
        loggedOut = result.has_value();
        if (loggedOut) {
            bo::toastInfo(bo::messageRule(*result, QStringLiteral("WhatsApp disconnected successfully.")));
            // The disconnected state is shown at once and does not wait for the delayed refresh,
            // which then overwrites it with what the backend reports.
            PropertyUpdateGroup group;
            whatsAppStatus = QStringLiteral("disconnected");
            whatsAppInfo = QVariantMap{};
        } else {
            bo::toastError(result.error().message);
        }
    }
    if (loggedOut) {
        co_await waitFor(whatsAppRefreshDelayMs);
        co_await fetchWhatsAppStatusLiveApi({.silent = true});
    }
    isWhatsAppLoggingOut = false;
    co_return loggedOut;
}

// Keeps only the ASCII digits, so blanks, dashes and a leading plus are dropped. "90000-00000" has
// ten digits and becomes "919000000000"; "+91 90000 00000" already has twelve and only loses its
// plus and blanks.
QString RestaurantController::_normaliseWhatsAppNumber(const QString &phone)
{
    QString digits;
    for (const QChar c : phone) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    // Only a length of exactly ten gets the prefix; any other length passes through unchanged, so
    // a number that already has its prefix does not get a second one.
    return digits.size() == 10 ? QStringLiteral("91") + digits : digits;
}

QCoro::Task<bool> RestaurantController::sendWhatsAppTestMessageLiveApi(QString message, QString phone)
{
    isWhatsAppTestSending = true;
    const ctl::SessionScope scope(*this);
    bool sent = false;
    if (RestaurantApiService *client =
            co_await ctl::readyApi(*this, QString(), QStringLiteral("Error sending test WhatsApp: "))) {
        // The normalised number is both sent and shown in the success toast, so the user sees
        // where the message really went.
        const QString number = _normaliseWhatsAppNumber(phone);
        const Result<Json> result = co_await api::sendWhatsAppMessage(*client, message, number);
        if (!scope.current())
            co_return false; // the user who asked has signed out meanwhile
        sent = result.has_value();
        if (sent)
            bo::toastSuccess(
                bo::messageRule(*result, QStringLiteral("Test message sent to +%1 successfully!").arg(number)));
        else
            bo::toastError(result.error().message);
    }
    isWhatsAppTestSending = false;
    co_return sent;
}

} // namespace dinevo
