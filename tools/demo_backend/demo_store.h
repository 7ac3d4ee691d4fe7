#pragma once
// The demo backend's in-memory store: the seed document (a sample restaurant
// with two branches, a user per role, areas, tables and a menu) loaded from
// JSON, plus the signed-in sessions. Route files read and change `data`
// directly; nothing is written back to disk.

#include <stdexcept>
#include <string>

namespace dinevo::demo {
// A request that lacks what a route reads (a missing key read as if present,
// a text where a number belongs) or a field that does not fit: the route
// answers 422, naming the field when it is known, instead of the library
// aborting the whole backend.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
    BadInput(std::string field, const std::string &message) : std::runtime_error(message), field(std::move(field)) {}
    std::string field;
};
} // namespace dinevo::demo

#ifndef JSON_ASSERT
#define JSON_ASSERT(condition) \
    ((condition) ? void(0) : throw ::dinevo::demo::BadInput("the request lacks a field the route reads"))
#endif
#include <nlohmann/json.hpp>

#include <QHash>
#include <QString>

#include <map>
#include <optional>
#include <string>

namespace dinevo::demo {

using Json = nlohmann::ordered_json;

struct DemoSession {
    QString token;
    qint64 userId = 0;
    qint64 branchId = 0;
};

class DemoStore {
public:
    // Loads the seed; false with *error set when it cannot be read.
    bool load(const QString &path, QString *error);
    bool loadFromText(const QByteArray &text, QString *error);

    Json data;
    // How long after a restart the pretend WhatsApp client pairs by itself.
    qint64 whatsAppPairingDelayMs = 20000;

    // The array under name (created empty when missing).
    Json &collection(const std::string &name);
    // The element of a collection with this id, or null.
    Json *find(const std::string &collection, qint64 id);
    // Ids and numbers are handed out once. Each counter only grows, across
    // deletes too, from the run's base: the milliseconds since a fixed day at
    // start, in a cycle of about eleven days, so that a run starts above what
    // the runs before it handed out (unless one handed out more than one a
    // millisecond), and every id still fits the 32 bits some records use.
    // nextId: a new id for a record of the collection (above the ids it holds).
    qint64 nextId(const std::string &collection);
    // next: the next value of a counter that names no collection
    // ("order_number", "order_lines"), above `held` (the largest the store holds).
    qint64 next(const std::string &counter, qint64 held = 0);
    // The value next() would give now, without taking it.
    qint64 peek(const std::string &counter, qint64 held = 0) const;
    qint64 runBase() const { return _runBase; }

    // Users: matched by e-mail (case-insensitive); the public form has no password.
    const Json *userByEmail(const QString &email) const;
    const Json *userById(qint64 id) const;
    bool passwordMatches(const Json &user, const QString &password) const;
    static Json publicUser(const Json &user);

    Json restaurant() const;
    // The branches, the given one flagged "is_current_active".
    Json branches(qint64 currentBranchId) const;
    std::optional<Json> branch(qint64 id) const;
    qint64 defaultBranchId() const;

    // Sessions by bearer token.
    DemoSession createSession(qint64 userId, qint64 branchId);
    std::optional<DemoSession> session(const QString &token) const;
    void setSessionBranch(const QString &token, qint64 branchId);
    void endSession(const QString &token);

private:
    QHash<QString, DemoSession> _sessions;
    qint64 _runBase = 0;
    std::map<std::string, qint64> _last; // the last value each counter handed out
};

} // namespace dinevo::demo
