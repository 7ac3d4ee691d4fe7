// The demo backend's order book against a ledger of its own: a seeded random
// shift of new orders, additions, payments by every road and every role,
// cancellations, deletes, kitchen moves, merges and restarts, with the book's
// invariants checked after every step. A failure names the seed and the step.
// The normal run plays a few short shifts; DINEVO_LONG_MODEL=1 (ctest -L
// model_long) plays long ones.

#include "demo_fixture.h"

#include "restaurant/models/pos_cart.h"

#include <cmath>
#include <map>
#include <random>
#include <set>

namespace dinevo::test {
namespace {

double paise(double value)
{
    return std::round(value * 100.0 + std::copysign(1e-7, value)) / 100.0;
}

class DemoModelTest : public DemoFixture {
protected:
    struct Step {
        QByteArray method;
        QString path;
        Json body;
        QString role;
        bool takesMoney = false; // a road that records money (or puts a bill on Due)
    };

    void play(unsigned seed, int steps)
    {
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return int(random() % unsigned(std::max(1, n))); };
        signInEveryone();
        for (int step = 0; step < steps && !HasFatalFailure(); ++step) {
            SCOPED_TRACE(QStringLiteral("seed %1, step %2").arg(seed).arg(step).toStdString());
            const int kind = pick(100);
            if (kind < 1) {
                restart();
                signInEveryone();
                _known.clear();
                _closedLines.clear();
                ++_run;
            } else {
                const Step s = next(kind, pick, random);
                if (s.path.isEmpty())
                    continue;
                apply(s);
            }
            checkBook();
        }
    }

private:
    void signInEveryone()
    {
        _tokens.clear();
        _tokens[QStringLiteral("admin")] = controller->session().authToken.value();
        for (const char *role : {"cashier", "waiter", "chef"})
            _tokens[QLatin1String(role)] = signIn(QStringLiteral("%1@spiceroute.demo").arg(QLatin1String(role)));
        _settles.clear();
        for (const auto &[role, token] : _tokens) {
            const Json rights = send("GET", QStringLiteral("/api/v1/user/permissions"), std::nullopt, {}, token).json();
            bool settles = false;
            for (const Json &name : rights.value("permissions", Json::array()))
                settles = settles || name == Json("Settle Payment");
            _settles[role] = settles;
        }
        // Another branch's running order: nothing of this branch may reach it.
        const QString lakeView = signIn(QStringLiteral("manager@spiceroute.demo"));
        const Json running = send("GET", QStringLiteral("/api/v1/pos/orders?status=kot"), std::nullopt, {}, lakeView).json();
        if (!running.value("orders", Json::array()).empty())
            _known.push_back(running["orders"][0]["id"].get<qint64>());
    }

    template <typename Pick>
    Step next(int kind, Pick &pick, std::mt19937 &random)
    {
        static const QStringList roles = {"admin", "cashier", "waiter", "chef"};
        static const char *methods[] = {"cash", "upi", "card", "due"};
        const QString role = roles.at(pick(int(roles.size())));
        const auto someOrder = [&]() -> qint64 { return _known.empty() ? 999999 : _known[size_t(pick(int(_known.size())))]; };
        Step s;
        s.role = role;
        if (kind < 40) { // a new order, maybe paid or on Due, maybe on a table
            static const qint64 dishes[] = {1, 2, 3, 7, 8, 9, 11};
            Json items = Json::array();
            for (int i = 0, n = 1 + pick(3); i < n; ++i)
                items.push_back({{"item_id", dishes[pick(7)]}, {"quantity", 1 + pick(3)}});
            Json body = {{"items", items}, {"send_kot", pick(2) == 0}};
            if (pick(2) == 0) {
                body["order_type"] = "dine_in";
                body["table_id"] = 1 + pick(6);
            } else {
                body["order_type"] = "takeaway";
            }
            if (pick(10) < 3) {
                body["payment_method"] = methods[pick(4)];
                body["customer_id"] = 1;
                body["customer"] = {{"name", "Asha Menon"}, {"phone", "9876543210"}};
                s.takesMoney = true;
            }
            s = {"POST", QStringLiteral("/api/v1/pos/orders"), body, role, s.takesMoney};
        } else if (kind < 55) { // an addition to any order the shift has seen
            s = {"POST", QStringLiteral("/api/v1/pos/orders"),
                 Json{{"order_id", someOrder()}, {"send_kot", true}, {"items", {{{"item_id", 9}, {"quantity", 1}}}}}, role};
        } else if (kind < 70) { // a payment, by the pay route or Mark Paid
            const qint64 id = someOrder();
            const QString method = QLatin1String(methods[pick(4)]);
            if (pick(2) == 0) {
                // The amount of the bill as it stands (the pay route refuses an older bill's).
                double amount = 1.0;
                for (const Json &order : getList(QStringLiteral("/api/v1/pos/orders"), "orders"))
                    if (order["id"] == Json(id))
                        amount = order["total"].get<double>();
                s = {"POST", QStringLiteral("/api/v1/pos/orders/%1/pay").arg(id), pos_cart::paymentPayload(method, amount), role,
                     true};
            } else {
                s = {"POST", QStringLiteral("/api/v1/orders/%1/status").arg(id), pos_cart::markPaidPayload(method), role, true};
            }
        } else if (kind < 77) { // a cancellation
            s = {"PUT", QStringLiteral("/api/v1/orders/%1/status").arg(someOrder()),
                 Json{{"order_status", "cancelled"}, {"cancel_reason_text", "Walked out"}}, role};
        } else if (kind < 81) { // a delete
            s = {"DELETE", QStringLiteral("/api/v1/orders/%1").arg(someOrder()), nullptr, role};
        } else if (kind < 95) { // the kitchen moves or cancels a ticket
            const Json kots = getList(QStringLiteral("/api/v1/kots"), "kots");
            if (kots.empty())
                return {};
            const qint64 kot = kots[size_t(pick(int(kots.size())))]["id"].get<qint64>();
            static const char *words[] = {"in_kitchen", "food_ready", "served"};
            if (pick(4) == 0)
                s = {"POST", QStringLiteral("/api/v1/kots/%1/cancel").arg(kot), Json{{"cancel_reason_text", "Cancelled from Kitchen"}}, role};
            else
                s = {"PUT", QStringLiteral("/api/v1/kots/%1/status").arg(kot), Json{{"status", words[pick(3)]}}, role};
        } else { // two tables merged
            const int target = 1 + pick(6);
            s = {"POST", QStringLiteral("/api/v1/pos/tables/merge"),
                 Json{{"target_table_id", target}, {"source_table_ids", {1 + (target + pick(5)) % 6}}}, role};
        }
        (void)random;
        return s;
    }

    // The lists a change can touch, as the admin reads them.
    std::string book()
    {
        std::string out;
        for (const char *list : {"/api/v1/pos/orders", "/api/v1/kots", "/api/v1/tables", "/api/v1/payments", "/api/v1/payments/due"})
            out += send("GET", QString::fromLatin1(list), std::nullopt).body.toStdString();
        return out;
    }

    void apply(const Step &s)
    {
        SCOPED_TRACE((s.role + QLatin1Char(' ') + QString::fromLatin1(s.method) + QLatin1Char(' ') + s.path + QLatin1Char(' ')
                      + QString::fromStdString(s.body.dump()))
                         .toStdString());
        const std::string before = book();
        const RawReply reply = s.body.is_null() ? send(s.method, s.path, std::nullopt, {}, _tokens[s.role])
                                                : sendJson(s.method, s.path, s.body, _tokens[s.role]);
        ASSERT_GT(reply.status, 0) << "the backend did not answer";
        ASSERT_LT(reply.status, 500) << reply.body.toStdString();
        EXPECT_EQ(reply.contentType, "application/json");
        if (reply.status >= 400)
            EXPECT_EQ(book(), before) << "a refused request changed the book: " << reply.body.toStdString();
        if (s.takesMoney && !_settles[s.role])
            EXPECT_EQ(reply.status, 403) << reply.body.toStdString();
        const Json answer = reply.json();
        if (reply.status == 200 && answer.contains("order") && answer["order"].contains("id")) {
            const qint64 id = answer["order"]["id"].get<qint64>();
            if (std::find(_known.begin(), _known.end(), id) == _known.end())
                _known.push_back(id);
        }
    }

    void checkBook()
    {
        const Json orders = getList(QStringLiteral("/api/v1/pos/orders"), "orders");
        const Json payments = getList(QStringLiteral("/api/v1/payments"), "data");
        const Json tables = getList(QStringLiteral("/api/v1/tables"), "tables");
        const Json dues = getList(QStringLiteral("/api/v1/payments/due"), "data");
        std::map<qint64, int> paymentsOf;
        std::map<qint64, double> paidOf;
        for (const Json &p : payments) {
            ++paymentsOf[p["order_id"].get<qint64>()];
            paidOf[p["order_id"].get<qint64>()] += p["amount"].get<double>();
        }
        std::map<qint64, const Json *> byId;
        std::set<qint64> runningTables;
        for (const Json &order : orders) {
            const qint64 id = order["id"].get<qint64>();
            byId[id] = &order;
            SCOPED_TRACE(order.value("formatted_order_number", std::string()));
            // No id or number handed out twice, in this run or an earlier one.
            const std::string number = order.value("formatted_order_number", std::string());
            const auto [seen, fresh] = _numbers.emplace(id, std::make_pair(_run, number));
            if (!fresh) {
                EXPECT_EQ(seen->second.second, number) << "an id came back with another number";
                EXPECT_EQ(seen->second.first, _run) << "an id of an earlier run came back";
            }
            const auto [holder, freshNumber] = _holders.emplace(number, id);
            if (!freshNumber)
                EXPECT_EQ(holder->second, id) << "a number came back on another order";
            // The total is the live lines by the order rule, the kept taxes add up.
            double sub = 0;
            for (const Json &line : order["items"])
                sub += line["amount"].get<double>();
            EXPECT_NEAR(order["sub_total"].get<double>(), paise(sub), 1e-6);
            const double net = paise(sub) - order.value("discount_amount", Json(0.0)).get<double>();
            double kept = 0;
            for (const Json &tax : order.value("taxes", Json::array())) {
                EXPECT_NEAR(tax["amount"].get<double>(), paise(net * tax["tax_percent"].get<double>() / 100.0), 1e-6) << tax.dump();
                kept += tax["amount"].get<double>();
            }
            EXPECT_NEAR(order["total_tax_amount"].get<double>(), paise(kept), 1e-6);
            EXPECT_NEAR(order["total"].get<double>(),
                        paise(net + kept + (order["items"].empty() ? 0.0 : order.value("delivery_fee", Json(0.0)).get<double>())),
                        1e-6);
            // A paid, due or cancelled order never gains a line.
            const std::string status = order.value("status", std::string());
            const bool due = order.contains("due_at") && !order["due_at"].is_null();
            const bool paid = order.value("is_paid", Json(0)) == Json(1);
            const bool closed = paid || due || status == "cancelled";
            if (closed) {
                const auto [lines, first] = _closedLines.emplace(id, order["items"].size());
                if (!first)
                    EXPECT_EQ(order["items"].size(), lines->second) << "a closed order gained or lost a line";
            }
            // One payment to a paid bill, of its total; none to an unpaid one.
            EXPECT_LE(paymentsOf[id], 1);
            if (paid) {
                EXPECT_EQ(paymentsOf[id], 1);
                EXPECT_NEAR(paidOf[id], order["total"].get<double>(), 1e-6);
            } else {
                EXPECT_EQ(paymentsOf[id], 0);
            }
            if (!closed && status != "draft" && order.contains("table_id"))
                runningTables.insert(order["table_id"].get<qint64>());
        }
        // A table is free only when no unpaid order is on it.
        for (const Json &table : tables)
            EXPECT_EQ(table["available_status"] == Json("running"), runningTables.count(table["id"].get<qint64>()) == 1)
                << table.dump();
        // An open due is an unpaid, uncancelled bill put on account.
        for (const Json &row : dues) {
            if (row.contains("status"))
                continue;
            const auto order = byId.find(row["order_id"].get<qint64>());
            ASSERT_NE(order, byId.end()) << row.dump();
            EXPECT_EQ(order->second->value("is_paid", Json(0)), Json(0));
            EXPECT_NE(order->second->value("status", std::string()), "cancelled");
        }
    }

    std::map<QString, QString> _tokens;
    std::map<QString, bool> _settles;
    std::vector<qint64> _known;                                   // every order id the shift has met
    std::map<qint64, size_t> _closedLines;                        // lines of an order when it closed
    std::map<qint64, std::pair<int, std::string>> _numbers;       // id -> run and number, across runs
    std::map<std::string, qint64> _holders;                       // number -> id, across runs
    int _run = 0;
};

TEST_F(DemoModelTest, ShortShiftsKeepTheBookTrue)
{
    for (const unsigned seed : {11u, 23u, 47u}) {
        play(seed, 50);
        if (HasFatalFailure())
            return;
    }
}

TEST_F(DemoModelTest, LongShiftsKeepTheBookTrue)
{
    if (qEnvironmentVariableIsEmpty("DINEVO_LONG_MODEL"))
        GTEST_SKIP() << "long shifts run with DINEVO_LONG_MODEL=1 (ctest -L model_long)";
    for (const unsigned seed : {101u, 202u, 303u, 404u})
        play(seed, 600);
}

} // namespace
} // namespace dinevo::test
