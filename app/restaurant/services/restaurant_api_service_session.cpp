// The session half of the backend client: the stored session, sign-in and
// sign-out, the password-reset request, the branch list and switch, and the
// setters of the stored user, restaurant and active branch.

#include "restaurant/services/restaurant_api_service.h"

#include "engine/channels.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/secure_credential_store.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace dinevo {

namespace {

QString q(const char *latin)
{
    return QString::fromLatin1(latin);
}

QString fromStd(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString errorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// ---- the key-value store, through the preferences channel -------------------

QString channelError(const engine::ChannelReply &reply)
{
    return reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorCode + QStringLiteral(": ") + reply.errorMessage;
}

// Throws when the store cannot be reached; nullopt when the key is absent.
QCoro::Task<std::optional<QString>> readPreference(QString key)
{
    // Arguments are built before the co_await (GCC 12 rejects QStringLiteral inside it).
    const QVariantMap args{{QStringLiteral("key"), key}};
    const QString method = QStringLiteral("getString");
    const auto reply = co_await engine::Channels::invoke(q(engine::channel::kPreferences), method, args);
    if (!reply.ok())
        fail(channelError(reply));
    if (!reply.value.isValid() || reply.value.isNull())
        co_return std::nullopt;
    co_return reply.value.toString();
}

QCoro::Task<void> writePreference(QString key, QString value)
{
    const QVariantMap args{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}};
    const QString method = QStringLiteral("setString");
    const auto reply = co_await engine::Channels::invoke(q(engine::channel::kPreferences), method, args);
    if (!reply.ok())
        fail(channelError(reply));
    if (reply.value.typeId() == QMetaType::Bool && !reply.value.toBool())
        fail(QStringLiteral("the key-value store refused to write ") + key);
}

QCoro::Task<void> removePreference(QString key)
{
    const QVariantMap args{{QStringLiteral("key"), key}};
    const QString method = QStringLiteral("remove");
    const auto reply = co_await engine::Channels::invoke(q(engine::channel::kPreferences), method, args);
    if (!reply.ok())
        fail(channelError(reply));
    if (reply.value.typeId() == QMetaType::Bool && !reply.value.toBool())
        fail(QStringLiteral("the key-value store refused to remove ") + key);
}

QCoro::Task<void> writeToken(SecureCredentialStore *store, QString value)
{
    const auto result = co_await store->write(q(RestaurantApiService::kTokenKey), value);
    if (!result.ok)
        fail(result.error);
}

QString jsonText(const Json &value)
{
    return fromStd(value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace));
}

QString branchesText(const QList<RestaurantBranchInfo> &list)
{
    Json array = Json::array();
    for (const auto &branch : list)
        array.push_back(branch.toJson());
    return jsonText(array);
}

Json parseObject(const QString &text)
{
    Json value = Json::parse(text.toStdString());
    if (!value.is_object())
        fail(QStringLiteral("not a JSON object"));
    return value;
}

// A stored record read back from its JSON text; none, with a console line
// naming it, when the text cannot be decoded.
template <class T> std::optional<T> decodeStored(const QString &text, const QString &what)
{
    try {
        return T::fromJson(parseObject(text));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Error decoding cached ") + what + QStringLiteral(": ") + errorText(e);
        return std::nullopt;
    }
}

// The text form of a JSON value (a number gives its digits, a text itself).
QString textOf(const Json &value)
{
    return JsonReader::textForm(value);
}

// ---- cookies of the password-reset request ------------------------------------

struct CookieHeader {
    QString cookie;    // the kept cookies joined by "; "
    QString xsrfToken; // percent-decoded
};

QString percentDecodeUtf8(const QString &text)
{
    static const QRegularExpression badEscape(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
    if (badEscape.match(text).hasMatch())
        fail(QStringLiteral("Invalid percent-encoding in cookie value"));
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toUtf8());
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString out = decoder.decode(bytes);
    if (decoder.hasError())
        fail(QStringLiteral("Invalid UTF-8 in cookie value"));
    return out;
}

CookieHeader parseSetCookie(const QString &setCookie)
{
    // Split only where a new cookie starts ("name=" and a value), so the comma
    // of an expiry date ("Wed, 21 Oct 2026 …") stays inside its cookie.
    static const QRegularExpression boundary(QStringLiteral(",(?=\\s*[A-Za-z0-9_-]+=[^;])"));
    CookieHeader out;
    QStringList kept;
    for (const QString &piece : setCookie.split(boundary)) {
        const QString pair = piece.section(QLatin1Char(';'), 0, 0).trimmed();
        if (pair.isEmpty())
            continue;
        kept.append(pair);
        if (pair.startsWith(QLatin1String("XSRF-TOKEN=")))
            out.xsrfToken = percentDecodeUtf8(pair.mid(11));
    }
    out.cookie = kept.join(QStringLiteral("; "));
    return out;
}

} // namespace

// ---- init ----------------------------------------------------------------------

QCoro::Task<RestaurantApiService *> RestaurantApiService::init()
{
    try {
        const auto tokenRead = co_await _credentialStore->read(q(kTokenKey));
        if (!tokenRead.ok)
            fail(tokenRead.error);
        token = tokenRead.value;

        if (const auto text = co_await readPreference(q(kUserKey)))
            currentUser = decodeStored<RestaurantAuthUser>(*text, QStringLiteral("restaurant user"));
        if (const auto text = co_await readPreference(q(kRestaurantKey)))
            currentRestaurant = decodeStored<RestaurantInfo>(*text, QStringLiteral("restaurant info"));
        if (const auto text = co_await readPreference(q(kActiveBranchKey)))
            activeBranch = decodeStored<RestaurantBranchInfo>(*text, QStringLiteral("branch"));
        if (const auto text = co_await readPreference(q(kBranchesKey))) {
            try {
                const Json list = Json::parse(text->toStdString());
                if (!list.is_array())
                    fail(QStringLiteral("not a JSON array"));
                QList<RestaurantBranchInfo> restored;
                for (const auto &element : list)
                    if (element.is_object())
                        restored.append(RestaurantBranchInfo::fromJson(element));
                branches = std::move(restored);
            } catch (const std::exception &e) {
                branches.clear();
                qDebug().noquote() << QStringLiteral("Error decoding cached branches: ") + errorText(e);
            }
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("RestaurantApiService initialization error: ") + errorText(e);
    }
    co_return this;
}

// ---- login ---------------------------------------------------------------------

namespace {

// The session as it was before a sign-in, and what the sign-in changed of it
// so far, so that a sign-in the caller sees as failed can put it all back.
struct SignInUndo {
    std::optional<QString> previousToken;
    std::optional<RestaurantAuthUser> previousUser;
    std::optional<RestaurantInfo> previousRestaurant;
    std::optional<RestaurantBranchInfo> previousBranch;
    QList<RestaurantBranchInfo> previousBranches;
    bool fieldsChanged = false;
    bool tokenWritten = false;
    QStringList preferencesWritten;
};

SignInUndo sessionBefore(const RestaurantApiService &api)
{
    SignInUndo undo;
    undo.previousToken = api.token;
    undo.previousUser = api.currentUser;
    undo.previousRestaurant = api.currentRestaurant;
    undo.previousBranch = api.activeBranch;
    undo.previousBranches = api.branches;
    return undo;
}

Json signInBody(const QString &email, const QString &password)
{
    Json body = Json::object();
    body["email"] = email.trimmed().toStdString();
    body["password"] = password.toStdString();
    body["device_name"] = "Restaurant POS Terminal";
    return body;
}

// The reply's message as the sign-in shows it: the first error of each field
// when there are any, the backend's two message codes in words.
void readSignInMessage(Json &object)
{
    QString message;
    if (const Json *m = JsonReader::get(object, "message"))
        message = textOf(*m);
    if (const Json *errors = JsonReader::object(object, "errors")) {
        QStringList collected;
        for (const auto &[key, value] : errors->items()) {
            if (value.is_array()) {
                if (!value.empty())
                    collected.append(textOf(value.front()));
            } else if (!value.is_null()) {
                collected.append(textOf(value));
            }
        }
        if (!collected.isEmpty())
            message = collected.join(QLatin1Char('\n'));
    }
    if (message == QLatin1String("auth.success"))
        message = QStringLiteral("Login successful");
    else if (message == QLatin1String("auth.failed"))
        message = QStringLiteral("The provided credentials are incorrect.");
    if (!message.isEmpty())
        object["message"] = message.toStdString();
}

// The accepted sign-in's session on the client's fields.
void takeSignedInSession(RestaurantApiService &api, const RestaurantLoginResponse &response)
{
    api.token = response.token;
    api.currentUser = response.user;
    api.currentRestaurant = response.restaurant;
    if (response.branch)
        api.activeBranch = response.branch;
    else if (!response.branches.isEmpty())
        api.activeBranch = response.branches.first();
    else
        api.activeBranch.reset();
    api.branches = response.branches;
}

// Writes the session's token and entries, noting each in undo as it is
// written; throws at the first that fails.
QCoro::Task<void> storeSignedInSession(RestaurantApiService &api, SignInUndo &undo)
{
    co_await writeToken(api.credentialStore(), *api.token);
    undo.tokenWritten = true;
    if (api.currentUser) {
        co_await writePreference(q(RestaurantApiService::kUserKey), jsonText(api.currentUser->toJson()));
        undo.preferencesWritten.append(q(RestaurantApiService::kUserKey));
    }
    if (api.currentRestaurant) {
        co_await writePreference(q(RestaurantApiService::kRestaurantKey), jsonText(api.currentRestaurant->toJson()));
        undo.preferencesWritten.append(q(RestaurantApiService::kRestaurantKey));
    }
    if (api.activeBranch) {
        co_await writePreference(q(RestaurantApiService::kActiveBranchKey), jsonText(api.activeBranch->toJson()));
        undo.preferencesWritten.append(q(RestaurantApiService::kActiveBranchKey));
    }
    if (!api.branches.isEmpty()) {
        co_await writePreference(q(RestaurantApiService::kBranchesKey), branchesText(api.branches));
        undo.preferencesWritten.append(q(RestaurantApiService::kBranchesKey));
    }
}

// A sign-in the caller sees as failed keeps no session: the fields and the
// entries already written go back to the former session.
QCoro::Task<void> putBackFormerSession(RestaurantApiService &api, const SignInUndo &undo)
{
    api.token = undo.previousToken;
    api.currentUser = undo.previousUser;
    api.currentRestaurant = undo.previousRestaurant;
    api.activeBranch = undo.previousBranch;
    api.branches = undo.previousBranches;
    try {
        if (undo.tokenWritten) {
            const auto undone =
                undo.previousToken
                    ? co_await api.credentialStore()->write(q(RestaurantApiService::kTokenKey), *undo.previousToken)
                    : co_await api.credentialStore()->remove(q(RestaurantApiService::kTokenKey));
            if (!undone.ok)
                qWarning().noquote() << QStringLiteral("⚠️ Could not undo the stored sign-in token: ") + undone.error;
        }
        for (const QString &key : undo.preferencesWritten) {
            std::optional<QString> before;
            if (key == q(RestaurantApiService::kUserKey) && undo.previousUser)
                before = jsonText(undo.previousUser->toJson());
            else if (key == q(RestaurantApiService::kRestaurantKey) && undo.previousRestaurant)
                before = jsonText(undo.previousRestaurant->toJson());
            else if (key == q(RestaurantApiService::kActiveBranchKey) && undo.previousBranch)
                before = jsonText(undo.previousBranch->toJson());
            else if (key == q(RestaurantApiService::kBranchesKey) && !undo.previousBranches.isEmpty())
                before = branchesText(undo.previousBranches);
            if (before)
                co_await writePreference(key, *before);
            else
                co_await removePreference(key);
        }
    } catch (const std::exception &undoError) {
        qWarning().noquote() << QStringLiteral("⚠️ Could not undo the stored session: ") + errorText(undoError);
    }
}

// The sign-in as it went out, and the reply.
struct SignInExchange {
    QUrl url;
    QString shown; // the address as the log shows it
    ApiHttpReply reply;
};

// Sends the sign-in. Neither the body (the password) nor the reply (the
// token) is logged.
QCoro::Task<SignInExchange> sendSignIn(RestaurantApiService &api, QString email, QString password)
{
    SignInExchange exchange;
    exchange.url = QUrl(RestaurantApiService::buildUrl(QStringLiteral("/api/v1/auth/login")));
    const HttpHeaders headers = api._buildHeaders(exchange.url);
    const Json body = signInBody(email, password);
    exchange.shown = exchange.url.toString(QUrl::FullyEncoded);
    RestaurantApiService::_logRequest(QStringLiteral("POST"), exchange.shown);
    exchange.reply = co_await api._send("POST", exchange.url, headers, QByteArray::fromStdString(body.dump()));
    co_return exchange;
}

// The reply read as a sign-in reply, its message in the sign-in's words;
// throws when it cannot be read as one.
RestaurantLoginResponse readSignInReply(const SignInExchange &exchange)
{
    const ApiHttpReply &reply = exchange.reply;
    if (!reply.received || !reply.textDecoded)
        fail(reply.statusCode > 0 ? QStringLiteral("not JSON") : reply.error);
    qDebug().noquote() << QStringLiteral("🌐 [API RESPONSE URL] POST ") + exchange.shown;
    qDebug().noquote() << QStringLiteral("🏷️ [STATUS CODE] ") + QString::number(reply.statusCode);

    Json object = parseJson(reply.text.toStdString());
    if (object.is_discarded() || !object.is_object())
        fail(QStringLiteral("not JSON"));
    readSignInMessage(object);
    return RestaurantLoginResponse::fromJson(object);
}

RestaurantLoginResponse signInFailure(int unreadableStatus, const QString &error)
{
    if (unreadableStatus > 0)
        return RestaurantLoginResponse::failure(
            QStringLiteral("The server's answer could not be read (HTTP %1, %2). Check the backend address or "
                           "contact your administrator.")
                .arg(unreadableStatus)
                .arg(error));
    return RestaurantLoginResponse::failure(
        QStringLiteral("Network error: Please check your internet connection (%1)").arg(error));
}

// A sign-in that failed: said in the log, the former session put back, the
// failure in the sign-in's words.
QCoro::Task<RestaurantLoginResponse> signInFailed(RestaurantApiService &api, SignInUndo undo, int unreadableStatus,
                                                  QString error)
{
    qDebug().noquote() << QStringLiteral("Restaurant Login Exception: ") + error;
    if (undo.fieldsChanged)
        co_await putBackFormerSession(api, undo);
    co_return signInFailure(unreadableStatus, error);
}

} // namespace

QCoro::Task<RestaurantLoginResponse> RestaurantApiService::login(QString email, QString password, bool remember)
{
    // The session as it was, put back when this sign-in cannot be kept.
    SignInUndo undo = sessionBefore(*this);
    std::optional<QString> failure;
    RestaurantLoginResponse response;
    // The HTTP status of an answer that came and could not be read as a
    // sign-in reply (0: none came, or it was read).
    int unreadableStatus = 0;

    try {
        const SignInExchange exchange = co_await sendSignIn(*this, email, password);
        const ApiHttpReply &reply = exchange.reply;
        // No answer in time, an address that would send the password in
        // clear, an untrusted certificate or an oversized reply: said as it
        // is, not as a problem of the internet connection.
        if (reply.timedOut || reply.tlsFailed || reply.tooLarge || (!reply.received && !isSecureEnough(exchange.url)))
            co_return RestaurantLoginResponse::failure(reply.error);
        // Something answered (the connection worked) until the sign-in reply
        // has been read: a portal, a gateway, a wrong address, a reply cut off.
        unreadableStatus = reply.statusCode;
        response = readSignInReply(exchange);
        unreadableStatus = 0;

        if (reply.statusCode == 200 && response.status && response.token) {
            takeSignedInSession(*this, response);
            undo.fieldsChanged = true;

            // "Remember Me" unticked, or no secure store to keep the token
            // in: the session lives in memory for this run only, and nothing
            // of it (the user's record included) is written.
            _remembersSession = remember && co_await _credentialStore->isPersistent();
            if (!_remembersSession)
                co_return response;
            co_await storeSignedInSession(*this, undo);
        }
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!failure)
        co_return response;
    co_return co_await signInFailed(*this, undo, unreadableStatus, *failure);
}

// ---- logout --------------------------------------------------------------------

QCoro::Task<bool> RestaurantApiService::logout()
{
    if (isAuthenticated()) {
        try {
            const QString urlText = buildUrl(QStringLiteral("/api/v1/auth/logout"));
            const QUrl url(urlText);
            const HttpHeaders headers = _buildHeaders(url);
            const QString shown = url.toString(QUrl::FullyEncoded);
            _logRequest(QStringLiteral("POST"), shown);
            const ApiHttpReply reply = co_await _send("POST", url, headers);
            if (!reply.received || !reply.textDecoded)
                fail(reply.error);
            _logResponse(QStringLiteral("POST"), shown, reply.statusCode, reply.text);
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("Restaurant logout error: ") + errorText(e);
        }
    }

    co_return co_await forgetSession();
}

QCoro::Task<bool> RestaurantApiService::forgetSession()
{
    token.reset();
    currentUser.reset();
    currentRestaurant.reset();
    activeBranch.reset();
    branches.clear();
    _remembersSession = true;

    // Every entry is tried even when one fails, so a failure never leaves the
    // others behind; a failure is reported, not swallowed.
    QStringList failures;
    const auto tokenRemoved = co_await _credentialStore->remove(q(kTokenKey));
    if (!tokenRemoved.ok)
        failures.append(QStringLiteral("%1: %2").arg(q(kTokenKey), tokenRemoved.error));
    for (const char *key : {kUserKey, kRestaurantKey, kActiveBranchKey, kBranchesKey}) {
        try {
            co_await removePreference(q(key));
        } catch (const std::exception &e) {
            failures.append(QStringLiteral("%1: %2").arg(q(key), errorText(e)));
        }
    }
    _lastSessionError = failures.join(QStringLiteral("; "));
    if (!failures.isEmpty()) {
        qWarning().noquote() << QStringLiteral("⚠️ Could not remove the stored session: ") + _lastSessionError;
        co_return false;
    }
    co_return true;
}

// ---- password reset ------------------------------------------------------------

namespace {

// The cookies the cookie request set. Several Set-Cookie headers read as one
// text joined by commas.
CookieHeader cookiesSetBy(const ApiHttpReply &cookieReply)
{
    QStringList setCookies;
    for (const QByteArray &value : cookieReply.headerValues("Set-Cookie"))
        for (const QByteArray &line : value.split('\n'))
            if (!line.trimmed().isEmpty())
                setCookies.append(QString::fromUtf8(line));
    return parseSetCookie(setCookies.join(QStringLiteral(", ")));
}

HttpHeaders passwordResetHeaders(const CookieHeader &cookies)
{
    HttpHeaders headers;
    headers.emplaceBack("Accept", "application/json");
    headers.emplaceBack("Content-Type", "application/json");
    if (!cookies.cookie.isEmpty())
        headers.emplaceBack("Cookie", cookies.cookie.toUtf8());
    if (!cookies.xsrfToken.isEmpty())
        headers.emplaceBack("X-XSRF-TOKEN", cookies.xsrfToken.toUtf8());
    return headers;
}

// {"status", "message"} of the reset request's reply; throws when the reply
// is not JSON.
Json passwordResetOutcome(const ApiHttpReply &reply)
{
    Json decoded = parseJson(reply.text.toStdString());
    if (decoded.is_discarded())
        fail(QStringLiteral("HTTP %1: the reply is not JSON").arg(reply.statusCode));
    if (!decoded.is_object())
        decoded = Json::object();

    Json out = Json::object();
    if (reply.statusCode == 200) {
        const Json *m = JsonReader::get(decoded, "message");
        out["status"] = true;
        out["message"] = m ? textOf(*m).toStdString() : std::string("We have emailed your password reset link.");
        return out;
    }
    const Json *m = JsonReader::get(decoded, "message");
    QString message = m ? textOf(*m) : QStringLiteral("Unable to send password reset link.");
    if (const Json *errors = JsonReader::object(decoded, "errors")) {
        if (const Json *emailErrors = JsonReader::array(*errors, "email"); emailErrors && !emailErrors->empty())
            message = textOf(emailErrors->front());
    }
    out["status"] = false;
    out["message"] = message.toStdString();
    return out;
}

} // namespace

QCoro::Task<Json> RestaurantApiService::sendPasswordResetLink(QString email)
{
    try {
        const QString cookieUrlText = buildUrl(QStringLiteral("/sanctum/csrf-cookie"));
        const QUrl cookieUrl(cookieUrlText);
        const QString cookieShown = cookieUrl.toString(QUrl::FullyEncoded);
        _logRequest(QStringLiteral("GET"), cookieShown);
        const ApiHttpReply cookieReply = co_await _send("GET", cookieUrl, {});
        if (!cookieReply.received || !cookieReply.textDecoded)
            fail(cookieReply.error);
        _logResponse(QStringLiteral("GET"), cookieShown, cookieReply.statusCode, cookieReply.text);
        const CookieHeader cookies = cookiesSetBy(cookieReply);

        const QString urlText = buildUrl(QStringLiteral("/forgot-password"));
        const QUrl url(urlText);
        const HttpHeaders headers = passwordResetHeaders(cookies);
        Json body = Json::object();
        body["email"] = email.trimmed().toStdString();
        const QString shown = url.toString(QUrl::FullyEncoded);
        _logRequest(QStringLiteral("POST"), shown, body);
        const ApiHttpReply reply = co_await _send("POST", url, headers, QByteArray::fromStdString(body.dump()));
        if (!reply.received || !reply.textDecoded)
            fail(reply.error);
        _logResponse(QStringLiteral("POST"), shown, reply.statusCode, reply.text);
        co_return passwordResetOutcome(reply);
    } catch (const std::exception &e) {
        const QString error = errorText(e);
        qDebug().noquote() << QStringLiteral("Password reset API error: ") + error;
        Json out = Json::object();
        out["status"] = false;
        out["message"] = (QStringLiteral("Failed to request password reset: ") + error).toStdString();
        co_return out;
    }
}

// ---- branches ------------------------------------------------------------------

QCoro::Task<Json> RestaurantApiService::fetchBranches()
{
    try {
        const QUrl url(buildUrl(QStringLiteral("/api/v1/branches")));
        const ApiHttpReply reply = co_await _send("GET", url, _buildHeaders(url));
        if (!reply.received || !reply.textDecoded)
            co_return failedReply(QStringLiteral("Network error: "), reply);
        co_return _processResponse(QStringLiteral("GET"), QStringLiteral("/branches"), reply);
    } catch (const std::exception &e) {
        co_return connectionError(QStringLiteral("Network error: "), errorText(e));
    }
}

QCoro::Task<Json> RestaurantApiService::switchBranch(qint64 branchId)
{
    try {
        const QUrl url(buildUrl(QStringLiteral("/api/v1/branches/switch")));
        Json body = Json::object();
        body["branch_id"] = branchId;
        const ApiHttpReply reply =
            co_await _send("POST", url, _buildHeaders(url), QByteArray::fromStdString(body.dump()));
        if (!reply.received || !reply.textDecoded)
            co_return failedReply(QStringLiteral("Network error: "), reply);
        co_return _processResponse(QStringLiteral("POST"), QStringLiteral("/branches/switch"), reply);
    } catch (const std::exception &e) {
        co_return connectionError(QStringLiteral("Network error: "), errorText(e));
    }
}

// ---- setters -------------------------------------------------------------------

QCoro::Task<void> RestaurantApiService::setActiveBranch(RestaurantBranchInfo branch)
{
    activeBranch = branch;
    if (!_remembersSession)
        co_return;
    try {
        co_await writePreference(q(kActiveBranchKey), jsonText(branch.toJson()));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Error saving active branch: ") + errorText(e);
    }
}

QCoro::Task<void> RestaurantApiService::updateCurrentRestaurant(RestaurantInfo restaurant)
{
    currentRestaurant = restaurant;
    if (!_remembersSession)
        co_return;
    try {
        co_await writePreference(q(kRestaurantKey), jsonText(restaurant.toJson()));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Error updating cached restaurant: ") + errorText(e);
    }
}

QCoro::Task<void> RestaurantApiService::updateStoredUser(RestaurantAuthUser user)
{
    currentUser = user;
    if (!_remembersSession)
        co_return;
    try {
        co_await writePreference(q(kUserKey), jsonText(user.toJson()));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Error updating cached user: ") + errorText(e);
    }
}

} // namespace dinevo
