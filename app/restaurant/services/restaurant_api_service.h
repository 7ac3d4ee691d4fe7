#pragma once
// The terminal's one client of the backend's HTTPS JSON interface.
//
// Transport (restaurant_api_service.cpp): every request operation returns a
// result map (a Json object) and never throws (postMultipart throws only when
// its file path cannot be read). The map is the backend's own JSON object,
// unchanged whatever the HTTP status, or one the decoder builds:
//   JSON but not an object -> {"status": 2xx, "data": value}
//   not JSON (empty too)   -> {"status": 2xx, "message": "HTTP <code>: <reason>", "body": text}
//   no reply               -> {"status": false, "message": "Connection error: <error>"}
//
// Session (restaurant_api_service_session.cpp): init, login, logout, password
// reset, branches and the stored-session setters.
//
// Endpoint operations live in restaurant_api_service_<area>.cpp files and are
// declared in the marked section below.

#include "platform/json.h"
#include "restaurant/models/restaurant_auth_model.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <utility>

class QHttpMultiPart;
class QNetworkAccessManager;

namespace dinevo {

class SecureCredentialStore;

// Ordered text pairs: query parameters and multipart text fields keep the
// order they were given in.
using QueryParams = QList<std::pair<QString, QString>>;
using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// One multipart POST: text fields, then at most one file part. The file part
// is added only when fileField is not empty and bytes or a path are given.
struct MultipartUpload {
    QueryParams fields;
    QString fileField;    // form field name of the file; empty: no file part
    QByteArray fileBytes; // used when not empty
    QString filePath;     // read when fileBytes is empty
    QString fileName;     // see multipartFileName()
};

// A reply as it came off the wire, before decoding.
struct ApiHttpReply {
    bool received = false; // false: the request failed before a reply arrived
    QString error;         // the failure's text when !received (or the text could not be decoded)
    int statusCode = 0;
    QString reasonPhrase;
    QByteArray body;
    QString text;          // body decoded with the reply's charset (UTF-8 when none)
    bool textDecoded = true;
    HttpHeaders headers;   // raw reply headers, in order

    // Every value of a header (case-insensitive name), in order.
    QList<QByteArray> headerValues(const QByteArray &name) const;
    bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }
};

class RestaurantApiService : public QObject {
    Q_OBJECT
public:
    // store: where the bearer token lives; null takes SecureCredentialStore::shared().
    explicit RestaurantApiService(std::shared_ptr<SecureCredentialStore> store = nullptr,
                                  QObject *parent = nullptr);
    ~RestaurantApiService() override;

    // The instance registered in the service locator (null before registration).
    static RestaurantApiService *to();

    // The backend's scheme, host and port, no trailing "/" (AppSettings).
    static QString baseUrl();

    // ---- helpers for endpoint operations -------------------------------
    // One path segment taken from data, percent-encoded ("a/b c" -> "a%2Fb%20c").
    static QString pathSegment(const QString &value);
    static QString pathSegment(qint64 id);
    // "a b&c" -> "a+b%26c": UTF-8, blank as "+", everything but A-Z a-z 0-9 - . _ ~ encoded.
    static QString formEncode(const QString &value);
    // The URL text of an endpoint: "http…" unchanged, else base URL + endpoint;
    // non-empty params replace the query (form-encoded, in order).
    static QString buildUrl(const QString &endpoint, const QueryParams &queryParams = {});
    // True when url has the backend's own scheme, host and port.
    static bool isBackendOrigin(const QUrl &url);
    // File name and content type of a multipart file part.
    static QString multipartFileName(const QString &fileName, const QString &filePath);
    static QByteArray multipartContentType(const QString &fileName);

    // The bearer token, or empty when signed out.
    QString bearerToken() const;
    bool isAuthenticated() const;

    // ---- request operations ---------------------------------------------
    QCoro::Task<Json> get(QString endpoint, QueryParams queryParams = {});
    QCoro::Task<Json> post(QString endpoint);
    QCoro::Task<Json> post(QString endpoint, Json body);
    QCoro::Task<Json> put(QString endpoint, Json body);
    // Sends DELETE (logged as "DELETE"); `delete` is a C++ keyword.
    QCoro::Task<Json> deleteRequest(QString endpoint);
    QCoro::Task<Json> patch(QString endpoint);
    QCoro::Task<Json> patch(QString endpoint, Json body);
    // Logged as "POST (Multipart)"; a failed request gives "<failurePrefix><error>".
    // Throws std::runtime_error when filePath is used and cannot be read.
    QCoro::Task<Json> postMultipart(QString endpoint, MultipartUpload upload,
                                    QString failurePrefix = QStringLiteral("Upload error: "));

    // ---- shared pieces ---------------------------------------------------
    // Headers of a JSON request to url: Accept, Content-Type (json only) and
    // Authorization when a token is held and url is the backend's origin.
    HttpHeaders _buildHeaders(const QUrl &url, bool json = true) const;
    // Sends one request without logging. body: nullopt sends none.
    QCoro::Task<ApiHttpReply> _send(QByteArray method, QUrl url, HttpHeaders headers,
                                    std::optional<QByteArray> body = std::nullopt);
    // Sends a prepared multipart request without logging (takes ownership of multiPart).
    QCoro::Task<ApiHttpReply> _sendMultipart(QUrl url, HttpHeaders headers, QHttpMultiPart *multiPart);
    // Logs the reply (unless logReply is false) and decodes it into a result map.
    // A reply that was never received gives "Connection error: <error>".
    Json _processResponse(const QString &method, const QString &url, const ApiHttpReply &reply,
                          bool logReply = true) const;
    // The decoder alone (no log lines, no connection-failure case).
    static Json decodeReply(const ApiHttpReply &reply);
    static Json connectionError(const QString &prefix, const QString &error);
    // Console lines. The body line is written only for a non-empty object
    // none of whose keys (at any depth) contains "password".
    static void _logRequest(const QString &method, const QString &url);
    static void _logRequest(const QString &method, const QString &url, const Json &body);
    static void _logResponse(const QString &method, const QString &url, int statusCode, const QString &text);
    // Display text of a JSON value in the log: {key: value, ...}, [a, b], texts unquoted.
    static QString displayText(const Json &value);
    // The cut reply text of the log (500 characters, then the truncation note).
    static QString truncatedForLog(const QString &text);
    static bool carriesPassword(const Json &value);

    QNetworkAccessManager *networkManager() const { return _network; }
    SecureCredentialStore *credentialStore() const { return _credentialStore.get(); }

    // ======== BEGIN endpoint operations (owned by the endpoint files) ========
    // ======== END endpoint operations ========================================

private:
    QCoro::Task<Json> _jsonRequest(QByteArray method, QString endpoint, std::optional<Json> body,
                                   QueryParams queryParams);

    QNetworkAccessManager *_network = nullptr;
    std::shared_ptr<SecureCredentialStore> _credentialStore;

public:
    // ---- session (restaurant_api_service_session.cpp) ---------------------
    // Storage keys: the token in the secure credential store, the rest (JSON
    // texts) in the key-value store behind the preferences channel.
    static constexpr auto kTokenKey = "restaurant_api_token";
    static constexpr auto kUserKey = "restaurant_auth_user";
    static constexpr auto kRestaurantKey = "restaurant_info";
    static constexpr auto kActiveBranchKey = "restaurant_branch_active";
    static constexpr auto kBranchesKey = "restaurant_branches_list";

    std::optional<QString> token;
    std::optional<RestaurantAuthUser> currentUser;
    std::optional<RestaurantInfo> currentRestaurant;
    std::optional<RestaurantBranchInfo> activeBranch;
    QList<RestaurantBranchInfo> branches;

    // Reads the stored session; never fails. Returns this.
    QCoro::Task<RestaurantApiService *> init();
    // Never fails: a refused or failed sign-in comes back with status false and
    // leaves the client's session as it was.
    QCoro::Task<RestaurantLoginResponse> login(QString email, QString password);
    // Signs out on the backend (when a token is held), clears the session and
    // removes the five stored entries. False when an entry could not be
    // removed (logged; lastSessionError() tells which); the fields are cleared
    // either way.
    QCoro::Task<bool> logout();
    // {"status": bool, "message": text}.
    QCoro::Task<Json> sendPasswordResetLink(QString email);
    QCoro::Task<Json> fetchBranches();
    QCoro::Task<Json> switchBranch(qint64 branchId);
    // Replace the field, then write its one stored entry (failures are logged).
    QCoro::Task<void> setActiveBranch(RestaurantBranchInfo branch);
    QCoro::Task<void> updateCurrentRestaurant(RestaurantInfo restaurant);
    QCoro::Task<void> updateStoredUser(RestaurantAuthUser user);

    // The last storage failure of logout (empty when it succeeded).
    QString lastSessionError() const { return _lastSessionError; }

private:
    QString _lastSessionError;
};

} // namespace dinevo
