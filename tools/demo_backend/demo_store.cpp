/*
 * Keeps the demo data as one JSON document in memory, with the sessions and counters beside it.
 * Loading must come first: it replaces the document, clears both and sets the base that new ids
 * count up from. Collection access and id lookup hand out references into the document, so changes
 * through them take effect at once, while the restaurant, branch and public user reads return
 * copies. A session is found by its token and counts only while its user is still in the document.
 */
#include "demo_store.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QUuid>

namespace dinevo::demo {

namespace {
// Ids start above a million, so that a seed's own small ids never meet them,
// and cycle every 10⁹ ms (about eleven and a half days) to stay below 2³¹.
constexpr qint64 kFirstId = 1000000;
constexpr qint64 kCycleMs = 1000000000;
} // namespace

bool DemoStore::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    return loadFromText(file.readAll(), error);
}

bool DemoStore::loadFromText(const QByteArray &text, QString *error)
{
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next
    // check refuses along with arrays and bare values.
    Json parsed = Json::parse(text.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        if (error)
            *error = QStringLiteral("the seed is not a JSON object");
        return false;
    }
    // A seed gives the restaurant, its people, floor and menu. The order book
    // is made by requests, which are checked; a seed's own orders, tickets or
    // payments would not be, so such a seed is refused.
    for (const char *book : {"orders", "kots", "payments"})
        if (parsed.contains(book)) {
            if (error)
                *error = QStringLiteral("the seed carries \"%1\": orders are made through the backend's own routes, "
                                        "which check them; take them out of the seed")
                             .arg(QLatin1String(book));
            return false;
        }
    // Nothing is replaced until every check has passed, so a refused seed leaves the former data,
    // sessions and counters as they were.
    data = std::move(parsed);
    _sessions.clear();
    _last.clear();
    const qint64 sinceEpoch = QDateTime::currentMSecsSinceEpoch() - QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    // For example, 2,500,000,000 ms since 2025 leaves 500,000,000 after the cycle, so the base is
    // 501,000,000 and the first new id 501,000,001.
    _runBase = kFirstId + sinceEpoch % kCycleMs;
    return true;
}

// A value under the name that is not an array is replaced by an empty one. An ordered_json object
// keeps its members in a vector, so creating a missing collection can move the others: take
// references again after that.
Json &DemoStore::collection(const std::string &name)
{
    Json &c = data[name];
    if (!c.is_array())
        c = Json::array();
    return c;
}

// Returns a pointer into the array, which adding to or erasing from that collection can
// invalidate. Elements without an integer id are passed over.
Json *DemoStore::find(const std::string &name, qint64 id)
{
    for (Json &element : collection(name))
        if (element.is_object() && element.value("id", Json()).is_number_integer() && element["id"].get<qint64>() == id)
            return &element;
    return nullptr;
}

qint64 DemoStore::nextId(const std::string &name)
{
    // The collection is scanned only on the first call for its name; later calls just count up.
    // Counters share this map, so one named like a collection would make this skip the scan.
    if (!_last.count(name)) {
        qint64 highest = _runBase;
        for (const Json &element : collection(name))
            if (element.is_object() && element.contains("id") && element["id"].is_number_integer())
                highest = std::max(highest, element["id"].get<qint64>());
        _last[name] = highest;
    }
    return ++_last[name];
}

qint64 DemoStore::next(const std::string &counter, qint64 held)
{
    qint64 &last = _last.try_emplace(counter, _runBase).first->second;
    // A larger held value pulls the counter up: with 501,000,004 handed out last and 501,000,010
    // held, the next is 501,000,011.
    last = std::max(last, held);
    return ++last;
}

// Leaves the map untouched even for a new counter, so repeated calls give the same value until
// next() takes one.
qint64 DemoStore::peek(const std::string &counter, qint64 held) const
{
    const auto it = _last.find(counter);
    return std::max(it == _last.end() ? _runBase : it->second, held) + 1;
}

const Json *DemoStore::userByEmail(const QString &email) const
{
    const auto users = data.find("users");
    if (users == data.end() || !users->is_array())
        return nullptr;
    for (const Json &user : *users)
        if (user.is_object() && user.contains("email")
            && QString::fromStdString(user["email"].get<std::string>()).compare(email, Qt::CaseInsensitive) == 0)
            return &user;
    return nullptr;
}

const Json *DemoStore::userById(qint64 id) const
{
    const auto users = data.find("users");
    if (users == data.end() || !users->is_array())
        return nullptr;
    for (const Json &user : *users)
        if (user.is_object() && user.value("id", Json()).is_number_integer() && user["id"].get<qint64>() == id)
            return &user;
    return nullptr;
}

bool DemoStore::passwordMatches(const Json &user, const QString &password) const
{
    if (!user.contains("password") || !user["password"].is_string())
        return false;
    // Compared as digests so the comparison takes the same time whatever matches.
    const QByteArray expected = QCryptographicHash::hash(QByteArray::fromStdString(user["password"].get<std::string>()),
                                                         QCryptographicHash::Sha256);
    const QByteArray given = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256);
    unsigned char diff = 0;
    // Both digests are 32 bytes whatever the password lengths, so one index fits both. Differing
    // bits gather in diff without an early exit.
    for (int i = 0; i < expected.size(); ++i)
        diff |= static_cast<unsigned char>(expected[i] ^ given[i]);
    return diff == 0;
}

// Works on a copy, so the stored user keeps the password that sign-in compares against.
Json DemoStore::publicUser(const Json &user)
{
    Json out = user;
    out.erase("password");
    return out;
}

Json DemoStore::restaurant() const
{
    return data.value("restaurant", Json::object());
}

Json DemoStore::branches(qint64 currentBranchId) const
{
    Json out = Json::array();
    const auto list = data.find("branches");
    if (list == data.end() || !list->is_array())
        return out;
    // Each branch is taken by value, so the flag goes into the reply and not into the stored
    // document.
    for (Json branch : *list) {
        if (branch.is_object())
            branch["is_current_active"] = branch.value("id", Json(0)) == Json(currentBranchId);
        out.push_back(std::move(branch));
    }
    return out;
}

// Asks for the list with this id as the current one, so the branch returned is flagged active.
std::optional<Json> DemoStore::branch(qint64 id) const
{
    for (const Json &b : branches(id))
        if (b.is_object() && b.value("id", Json(0)) == Json(id))
            return b;
    return std::nullopt;
}

// The first branch with an integer id, in document order, or 0 when there is none.
qint64 DemoStore::defaultBranchId() const
{
    const Json list = branches(0);
    for (const Json &b : list)
        if (b.is_object() && b.contains("id") && b["id"].is_number_integer())
            return b["id"].get<qint64>();
    return 0;
}

DemoSession DemoStore::createSession(qint64 userId, qint64 branchId)
{
    DemoSession session;
    session.token = QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('|')
                    + QUuid::createUuid().toString(QUuid::Id128);
    session.userId = userId;
    session.branchId = branchId;
    // The caller gets a copy; a later branch change reaches only the stored session, so look it up
    // again by token.
    _sessions.insert(session.token, session);
    return session;
}

std::optional<DemoSession> DemoStore::session(const QString &token) const
{
    const auto it = _sessions.constFind(token);
    // A user removed from the staff signs in no more, and their sessions end with them.
    if (it == _sessions.constEnd() || !userById(it->userId))
        return std::nullopt;
    return *it;
}

// An unknown token is ignored, so no session is created here.
void DemoStore::setSessionBranch(const QString &token, qint64 branchId)
{
    auto it = _sessions.find(token);
    if (it != _sessions.end())
        it->branchId = branchId;
}

void DemoStore::endSession(const QString &token)
{
    _sessions.remove(token);
}

} // namespace dinevo::demo
