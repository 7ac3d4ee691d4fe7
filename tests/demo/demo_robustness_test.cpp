// The demo backend against bad input: every route, sent empty, wrong-typed
// and partial bodies, answers with JSON and stays up; repeated changes with
// one idempotency key happen once; and the reply shapes the screens read.

#include "demo_fixture.h"

#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/billing/payment_dialog.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <map>

namespace dinevo::test {
namespace {

class DemoRobustnessTest : public DemoFixture {
protected:
    // The executable prints its own route list, so a route added to the backend is tested without
    // a change here. Each line is a method, a space and a path pattern, such as "PUT
    // /api/v1/taxes/:id".
    static QStringList routes()
    {
        QProcess list;
        list.start(DemoBackendProcess::program(), {QStringLiteral("--routes")});
        // The wait is at most five seconds. If the program does not start or prints nothing, the
        // list is empty, and the size check at the start of the test catches that.
        list.waitForFinished(5000);
        return QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// A list nested `depth` deep around `inner`, as JSON text.
QByteArray nested(int depth, const QByteArray &inner = "1")
{
    // The text is built flat, without recursion, so the test itself cannot run out of stack. A
    // depth of 200,000 around "1" gives 400,001 bytes.
    return QByteArray(depth, '[') + inner + QByteArray(depth, ']');
}

// Sets the value at a dotted path ("items.0.price") of a body.
void setAt(Json &body, const QString &path, const Json &value)
{
    // The pointer moves one level down for each part. For "items.0.price" it goes from the body to
    // the list, to its first element, and then writes the price.
    Json *at = &body;
    const QStringList parts = path.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // A part that reads as a number is a list index and anything else is a member name, so a
        // member whose name is a number cannot be reached.
        bool index = false;
        const int n = parts.at(i).toInt(&index);
        // Subscripting a JSON value that may change creates what is missing. This lets a case set
        // a field its valid body leaves out, such as the type of a new menu item.
        Json &next = index ? (*at)[size_t(n)] : (*at)[parts.at(i).toStdString()];
        if (i + 1 == parts.size())
            next = value;
        at = &next;
    }
}

TEST_F(DemoRobustnessTest, EveryRouteAnswersBadInputWithJsonAndStaysUp)
{
    const QStringList all = routes();
    // With an empty or cut-off route list the loops below would have nothing to send and the test
    // would pass, so a plausible number of routes is required first.
    ASSERT_GT(all.size(), 50);

    // Every list the routes serve (the reads without an id in their path), as the backend answers it.
    QStringList lists;
    // Section 1 onwards is the path without the method. Paths with an id are left out because they
    // need a value to be asked for.
    for (const QString &route : all)
        if (route.startsWith(QLatin1String("GET /api/v1/")) && !route.contains(QLatin1Char(':')))
            lists << route.section(QLatin1Char(' '), 1);
    // The replies are kept as raw bytes, so any difference counts, even one in formatting or
    // order. The lists must therefore read the same twice when nothing has changed.
    const auto snapshot = [&] {
        std::map<QString, QByteArray> out;
        for (const QString &path : lists)
            out[path] = send("GET", path, std::nullopt).body;
        return out;
    };

    // Routes that take no body: they act on none or {} (and may answer 200),
    // and read no field a wrong-typed body could carry.
    const QStringList takesNoBody = {
        "POST /api/v1/auth/logout",           "POST /api/v1/whatsapp/restart",          "POST /api/v1/whatsapp/logout",
        "POST /api/v1/waiter-requests/complete", "POST /api/v1/waiter-requests/:id/complete",
        "PATCH /api/v1/waiter-requests/:id/resolve", "POST /api/v1/qrcodes/regenerate/:id", "POST /api/v1/kots/:id/cancel",
        "POST /api/v1/kots/items/:id/cancel"};

    // Used for the name fields. It is far longer than any real name but well below the size of the
    // oversized body, so the field has to be refused rather than the request.
    const QByteArray longText(200000, 'x');
    const QByteArray deep = nested(200000);
    // Every body no route takes: none and {} (for the routes that need a body),
    // cut off, a list, 200,000 deep, over the size bound, a 200,000-deep value
    // where a name belongs, and every field a route reads with a value of the wrong type.
    struct Bad {
        const char *what;
        // No value means that the request has no body at all, which is a different case from an
        // empty object.
        std::optional<QByteArray> body;
        bool evenWithoutBody; // refused by a route that takes no body too
    };
    // The oversized note holds 1,126,400 characters, a little over one mebibyte. The deep name
    // sits in a well-formed object, so the depth is met inside a field and not at the first byte.
    // The wrong types are skipped for the routes without a body, since they read none of those
    // fields.
    const QList<Bad> bodies = {
        {"none", std::nullopt, false},
        {"{}", QByteArray("{}"), false},
        {"cut off", QByteArray(R"({"items": [{"item_id": 1, "quantity": 1}], "payment_method": "up)"), true},
        {"a list", QByteArray(R"([1, {"x": 2}])"), true},
        {"null", QByteArray("null"), true},
        {"200,000 deep", deep, true},
        {"over the size bound", QByteArray(R"({"note": ")") + QByteArray(1100 * 1024, 'n') + QByteArray(R"("})"), true},
        {"a 200,000-deep name", QByteArray(R"({"email": )") + deep + R"(, "note": )" + deep + "}", true},
        {"wrong types", QByteArray(R"({"items": "x", "actions": 5, "name": [1], "amount": "abc", "table_id": {"a": 1},
                      "order_id": "x", "status": 7, "order_status": [], "customer": "x", "variations": "x", "payment_method": 3,
                      "price": {"x": 1}, "email": 5.5e300, "password": [7], "branch_id": "x", "permissions": "x", "date": 3,
                      "tables": 4, "source_table_ids": "x", "target_table_id": [], "area_id": [], "area_name": {},
                      "expense_category_id": {}, "expense_title": [], "role": 1.5, "modifier_ids": 2, "quantity": "many",
                      "is_available": "maybe", "enabled": "x", "template_id": [], "tax_name": {}, "percent": "x",
                      "category_name": [], "menu_name": {}, "table_code": [], "customer_name": [], "display_name": [],
                      "item_name": {"a": 1}, "request_type": [], "phone": [], "message": {}, "current_password": [],
                      "cancel_reason_text": [], "kot_status": [], "_method": [], "reservation_status": 9})"),
         false},
    };

    // The fields of one valid body per route that are amounts, names and words:
    // each sent as 1e308, "NaN" and -1, as a 200,000-character text, and as "bitcoin".
    struct Fields {
        const char *route;
        // The body has to be acceptable as it stands. One field is changed at a time, so a refusal
        // can be put down to that field, and the reply must name it.
        Json body;
        // Each entry is a dotted path for setAt, and the same text is looked up as a key in the
        // errors of the reply. A bad price in the first line must be reported as "items.0.price".
        QStringList amounts, names, words;
    };
    // The figures agree with each other, 260 plus 13 tax is 273, so a wrong one is the changed
    // one.
    const Json order = {{"order_type", "takeaway"}, {"customer", {{"name", "Asha"}, {"phone", ""}}},
                        {"items", {{{"item_id", 1}, {"quantity", 1}, {"price", 260}}}}, {"sub_total", 260},
                        {"tax_amount", 13}, {"total", 273}, {"payment_method", "cash"}};
    // Routes are matched by their exact text. A route missing here still gets the general bad
    // bodies, and an entry whose route has been renamed is passed over without a message, so the
    // two must be kept in step.
    const QList<Fields> fields = {
        {"POST /api/v1/pos/orders", order, {"items.0.price", "sub_total", "tax_amount", "total", "items.0.quantity"},
         {"customer.name", "note"}, {"payment_method", "order_type"}},
        {"POST /api/v1/pos/orders/:id/pay", {{"payment_method", "cash"}, {"amount", 273}}, {"amount"}, {}, {"payment_method"}},
        {"POST /api/v1/orders/:id/status", {{"status", "paid"}, {"payment_method", "cash"}}, {}, {}, {"payment_method", "status"}},
        {"PUT /api/v1/orders/:id/status", {{"order_status", "served"}}, {}, {"cancel_reason_text"}, {"order_status"}},
        {"PUT /api/v1/kots/:id/status", {{"status", "served"}}, {}, {}, {"status"}},
        {"POST /api/v1/menu-items", {{"item_name", "Soup"}, {"price", "99.50"}}, {"price"}, {"item_name"}, {"type"}},
        {"POST /api/v1/menu-items/:id", {{"item_name", "Soup"}, {"price", "99.50"}}, {"price"}, {"item_name", "description"}, {}},
        {"POST /api/v1/taxes", {{"tax_name", "Cess"}, {"percent", 1}}, {"percent"}, {"tax_name"}, {}},
        {"PUT /api/v1/taxes/:id", {{"tax_name", "Cess"}, {"percent", 1}}, {"percent"}, {"tax_name"}, {}},
        {"POST /api/v1/customers", {{"name", "Ira"}, {"phone", "9000000009"}}, {}, {"name", "phone"}, {}},
        {"PUT /api/v1/customers/:id", {{"name", "Ira"}}, {}, {"name"}, {}},
        {"POST /api/v1/pos/customers", {{"name", "Ira"}, {"phone", "9000000009"}}, {}, {"name", "address"}, {}},
        {"POST /api/v1/expenses", {{"expense_title", "Gas"}, {"amount", 400}, {"expense_date", "2026-01-05"}}, {"amount"},
         {"expense_title"}, {"payment_status"}},
        {"PUT /api/v1/expenses/:id", {{"amount", 400}}, {"amount"}, {"expense_title"}, {"payment_status"}},
        {"POST /api/v1/expense-categories", {{"name", "Laundry"}}, {}, {"name"}, {}},
        {"PUT /api/v1/expense-categories/:id", {{"name", "Laundry"}}, {}, {"name"}, {}},
        {"POST /api/v1/tables", {{"table_code", "T9"}, {"area_id", 1}, {"seating_capacity", 4}}, {"seating_capacity"},
         {"table_code"}, {"status"}},
        {"PUT /api/v1/tables/:id", {{"table_code", "T9"}}, {"seating_capacity"}, {"table_code"}, {"status"}},
        {"POST /api/v1/areas", {{"area_name", "Patio"}}, {}, {"area_name"}, {}},
        {"PUT /api/v1/areas/:id", {{"area_name", "Patio"}}, {}, {"area_name"}, {}},
        {"POST /api/v1/menus", {{"menu_name", "Brunch"}}, {}, {"menu_name"}, {}},
        {"POST /api/v1/item-categories", {{"category_name", "Soups"}}, {}, {"category_name"}, {}},
        {"PUT /api/v1/item-categories/:id", {{"category_name", "Soups"}}, {}, {"category_name"}, {}},
        {"POST /api/v1/delivery-executives", {{"name", "Raju"}, {"phone", "9000000008"}}, {}, {"name"}, {"status"}},
        {"PUT /api/v1/delivery-executives/:id", {{"name", "Raju"}}, {}, {"name"}, {"status"}},
        {"POST /api/v1/staff", {{"name", "Anu"}, {"email", "anu@example.com"}, {"role", "waiter"}, {"password", "secret123"}},
         {}, {"name", "email"}, {"role"}},
        {"PUT /api/v1/staff/:id", {{"name", "Anu"}}, {}, {"name"}, {}},
        {"PUT /api/v1/staff/:id/role", {{"role", "waiter"}}, {}, {}, {"role"}},
        {"POST /api/v1/roles", {{"display_name", "Host"}}, {}, {"display_name"}, {}},
        {"POST /api/v1/branches", {{"name", "Hill Road"}, {"lat", "12.9"}}, {}, {"name", "address"}, {}},
        {"PUT /api/v1/branches/:id", {{"name", "Hill Road"}}, {}, {"name"}, {}},
        {"POST /api/v1/reservations", {{"customer_name", "Asha"}, {"date", "2030-01-05"}, {"time", "20:30"}, {"party_size", 2}},
         {"party_size"}, {"customer_name", "special_requests"}, {"reservation_status", "slot_type"}},
        {"PUT /api/v1/reservations/:id", {{"customer_name", "Asha"}}, {"party_size"}, {"customer_name"}, {"reservation_status"}},
        {"POST /api/v1/waiter-requests", {{"table_id", 1}, {"request_type", "Water"}}, {}, {"request_type"}, {}},
        {"POST /api/v1/restaurant-settings", {{"name", "Spice Route"}}, {}, {"name", "address"}, {}},
        {"POST /api/v1/profile", {{"name", "Asha Admin"}, {"email", "admin@spiceroute.demo"}}, {}, {"name", "email"}, {}},
    };
    // Single refusals seen in use: a half-applied dish edit, a template that
    // does not exist, a phone of another customer, unknown references.
    struct Row {
        // The route is the pattern that decides when the row is sent, and the path is the actual
        // address with its id filled in.
        const char *route;
        const char *path;
        Json body;
    };
    // In the first row the name and the price are fine and only the variations are wrong, so it
    // shows whether a refused edit leaves its good half behind. The quantities cover text, a
    // negative, a fraction and a number far too large. The last two rows use ids that exist but
    // belong to another dish.
    const QList<Row> rows = {
        {"POST /api/v1/menu-items/:id", "/api/v1/menu-items/1",
         {{"item_name", "Changed name"}, {"price", 999}, {"has_variations", 1}, {"variations", {5}}}},
        {"POST /api/v1/invoice-templates/update", "/api/v1/invoice-templates/update", {{"template_id", "9"}}},
        {"PUT /api/v1/customers/:id", "/api/v1/customers/2", {{"phone", "9876543210"}}},
        {"POST /api/v1/pos/orders", "/api/v1/pos/orders", {{"items", {{{"item_id", 9999}, {"quantity", 1}, {"name", "Ghost"}}}}}},
        {"POST /api/v1/pos/orders", "/api/v1/pos/orders", {{"items", {{{"item_id", 1}, {"quantity", "abc"}}}}}},
        {"POST /api/v1/pos/orders", "/api/v1/pos/orders", {{"items", {{{"item_id", 1}, {"quantity", -3}}}}}},
        {"POST /api/v1/pos/orders", "/api/v1/pos/orders", {{"items", {{{"item_id", 1}, {"quantity", 2.7}}}}}},
        {"POST /api/v1/pos/orders", "/api/v1/pos/orders", {{"items", {{{"item_id", 1}, {"quantity", 1e18}}}}}},
        {"POST /api/v1/pos/orders", "/api/v1/pos/orders", {{"table_id", 999}, {"items", {{{"item_id", 1}, {"quantity", 1}}}}}},
        {"POST /api/v1/pos/orders", "/api/v1/pos/orders", {{"customer_id", 999}, {"items", {{{"item_id", 1}, {"quantity", 1}}}}}},
        {"POST /api/v1/pos/orders", "/api/v1/pos/orders", {{"order_type", "space"}, {"items", {{{"item_id", 1}, {"quantity", 1}}}}}},
        {"POST /api/v1/pos/orders", "/api/v1/pos/orders",
         {{"items", {{{"item_id", 4}, {"variant_id", 51}, {"quantity", 1}}}}}}, // another dish's variation
        {"POST /api/v1/pos/orders", "/api/v1/pos/orders",
         {{"items", {{{"item_id", 3}, {"modifier_ids", {21}}, {"quantity", 1}}}}}}, // another dish's add-on
    };

    // This has to be taken before the first bad request, since it is what the lists are compared
    // with at the end.
    const std::map<QString, QByteArray> before = snapshot();
    // Problems are collected instead of asserted on the spot, so one run names every route that
    // misbehaves.
    QStringList failures;
    // The order of the tests matters: the status is settled first, then that the body is a JSON
    // object, and only then are the errors read from it, which would throw on a list or plain
    // text. A 5xx counts as a failure, as does a 2xx, because bad input has to be refused and not
    // accepted or crashed on.
    const auto expectRefusal = [&](const QString &what, const RawReply &reply, const QString &field = {}) {
        if (reply.status == 0)
            failures << what + QStringLiteral(" -> no answer");
        else if (reply.status < 400 || reply.status >= 500)
            failures << what + QStringLiteral(" -> ") + QString::number(reply.status) + QLatin1Char(' ')
                            + QString::fromUtf8(reply.body.left(160));
        else if (reply.json().is_discarded() || !reply.json().is_object())
            failures << what + QStringLiteral(" -> not JSON");
        else if (!field.isEmpty() && !reply.json().value("errors", Json::object()).contains(field.toStdString()))
            failures << what + QStringLiteral(" -> refused, but not for ") + field + QStringLiteral(": ")
                            + QString::fromUtf8(reply.body.left(160));
    };
    // Every named part becomes 1, so "/api/v1/tables/:id" is sent as "/api/v1/tables/1". An id the
    // backend does not know could be refused for that alone and would say nothing about the body.
    const auto pathOf = [](const QString &pattern) {
        QString path = pattern;
        return path.replace(QRegularExpression(QStringLiteral(":[a-z_]+")), QStringLiteral("1"));
    };

    for (const QString &route : all) {
        const QByteArray method = route.section(QLatin1Char(' '), 0, 0).toLatin1();
        const QString pattern = route.section(QLatin1Char(' '), 1);
        // Reads go their own way because they have no body to spoil. The id is the one thing that
        // can be wrong.
        if (method == "GET") {
            // Reads take no body: an unknown id or one that is no number is answered with JSON.
            for (const QString &id : {QStringLiteral("999999"), QStringLiteral("abc")}) {
                // A copy is needed because replace changes the string in place and the pattern is
                // used again for the second id. A pattern without an id is simply asked for twice.
                QString path = pattern;
                path.replace(QRegularExpression(QStringLiteral(":[a-z_]+")), id);
                const RawReply reply = send(method, path, std::nullopt);
                // A 404 or a 200 is fine here. No answer and a server error are what count as
                // failures.
                if (reply.status == 0 || reply.status >= 500)
                    failures << route + QStringLiteral(" ") + id + QStringLiteral(" -> ") + QString::number(reply.status);
                else if (pattern.startsWith(QLatin1String("/api/v1")) && !reply.body.isEmpty() && reply.json().is_discarded())
                    failures << route + QStringLiteral(" -> not JSON");
            }
            continue;
        }
        // Deletes are treated like the routes listed above: an empty body must not make them fail,
        // and it could really delete record 1, so those two bodies are not sent.
        const bool noBody = takesNoBody.contains(route) || method == "DELETE";
        for (const Bad &bad : bodies) {
            if (noBody && !bad.evenWithoutBody)
                continue;
            expectRefusal(route + QStringLiteral(" with ") + QLatin1String(bad.what), send(method, pathOf(pattern), bad.body));
            // Checked after each body so that the message names the one that stopped the process.
            // The test ends here, because every later request would fail for the same reason.
            if (!demo.isRunning())
                FAIL() << "the backend stopped at " << route.toStdString() << " with " << bad.what;
        }
        for (const Fields &f : fields) {
            if (route != QLatin1String(f.route))
                continue;
            // The valid body is copied for each change, so one bad field never carries over into
            // the next request. The field is passed on to expectRefusal, which makes a refusal for
            // some other reason a failure.
            const auto mutate = [&](const QString &field, const Json &value, const char *as) {
                Json body = f.body;
                setAt(body, field, value);
                expectRefusal(route + QStringLiteral(" with ") + field + QStringLiteral(" as ") + QLatin1String(as),
                              sendJson(method, pathOf(pattern), body), field);
            };
            for (const QString &field : f.amounts) {
                // 1e308 is still a finite double and parses normally, but multiplying it by 100
                // overflows to infinity, so it has to be caught before any arithmetic is done with
                // it.
                mutate(field, 1e308, "1e308");
                // JSON has no NaN, so it is sent as text. It matters because some number parsers
                // accept the word.
                mutate(field, "NaN", "\"NaN\"");
                mutate(field, -1, "-1");
            }
            for (const QString &field : f.names)
                mutate(field, longText.toStdString(), "200,000 characters");
            // The words stand for fields with a fixed set of values. An unknown one must be
            // refused and not stored or replaced by a default.
            for (const QString &field : f.words)
                mutate(field, "bitcoin", "\"bitcoin\"");
        }
        // These are matched by pattern but sent to their own path. No field is passed, so a
        // refusal for any reason is enough.
        for (const Row &row : rows)
            if (route == QLatin1String(row.route))
                expectRefusal(route + QStringLiteral(" with ") + QString::fromStdString(row.body.dump()).left(80),
                              sendJson(method, QString::fromLatin1(row.path), row.body));
    }
    // Everything above was refused: every list reads as it did.
    for (const auto &[path, body] : snapshot())
        if (before.at(path) != body)
            failures << QStringLiteral("refused, yet ") + path + QStringLiteral(" changed");
    // An unreadable period is refused by every report with a 422 JSON reply.
    for (const QString &route : all) {
        // The reports are picked from the same route list, so a new one has to check its period as
        // well.
        const QString pattern = route.section(QLatin1Char(' '), 1);
        if (!route.startsWith(QLatin1String("GET ")) || !pattern.startsWith(QLatin1String("/api/v1/reports/")))
            continue;
        // Each query spoils one thing: a day that does not exist, a time past the end of the day,
        // and an unknown word. The other parameters are left out, so nothing else can cause the
        // refusal.
        for (const char *query : {"?start_date=2026-02-30", "?start_time=25:61", "?date_range_type=fortnight"}) {
            const RawReply reply = send("GET", pattern + QLatin1String(query), std::nullopt);
            if (reply.status != 422 || reply.json().is_discarded())
                failures << pattern + QLatin1String(query) + QStringLiteral(" -> ") + QString::number(reply.status);
        }
    }
    // One line for each problem, so the message can be read as a list.
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    // Still up, and still serving the session that sent all of it.
    EXPECT_TRUE(demo.isRunning());
    // A running process is not enough: it must still answer, and the sign-in must have outlived
    // the logout route, which is among the routes that were sent bad bodies.
    EXPECT_EQ(send("GET", QStringLiteral("/api/v1/tables"), std::nullopt).status, 200);
}

TEST_F(DemoRobustnessTest, AnOrderWithoutActionsIsTakenAndARepeatedKeyChangesNothingTwice)
{
    // The dish is named by menu_item_id here, where the other orders use item_id, so both have to
    // be accepted. The bytes are kept in one constant so that a resend is exactly the same
    // request.
    const QByteArray order = R"({"order_type": "takeaway", "items": [{"menu_item_id": 1, "quantity": 1}]})";
    const RawReply placed = send("POST", QStringLiteral("/api/v1/pos/orders"), order, "cart-1");
    // The rest of the test pays and counts this order, so there is no point in going on without
    // it.
    ASSERT_EQ(placed.status, 200) << placed.body.toStdString();
    const Json first = parseJson(placed.body.toStdString());
    const Json orderId = first["order"]["id"];
    // The same submission again (a resend after a lost reply): the same answer, no second order.
    const RawReply again = send("POST", QStringLiteral("/api/v1/pos/orders"), order, "cart-1");
    // The same id means that the first order was given back. A second order would have had an id
    // of its own.
    EXPECT_EQ(parseJson(again.body.toStdString())["order"]["id"], orderId);
    // The key is the user's: the same resend after a new sign-in is still the one order.
    const RawReply resent = send("POST", QStringLiteral("/api/v1/pos/orders"), order, "cart-1",
                                 signIn(QStringLiteral("admin@spiceroute.demo")));
    EXPECT_EQ(parseJson(resent.body.toStdString())["order"]["id"], orderId);
    // The key with another cart is another intent: refused, never answered with the first order.
    const RawReply other = send("POST", QStringLiteral("/api/v1/pos/orders"),
                                R"({"order_type": "takeaway", "items": [{"menu_item_id": 1, "quantity": 5}]})", "cart-1");
    // Only the quantity differs, 5 instead of 1, so the key must be tied to the content of the
    // request and not just remembered as used.
    EXPECT_EQ(other.status, 422) << other.body.toStdString();
    EXPECT_FALSE(parseJson(other.body.toStdString()).contains("order"));
    // The id is written out as JSON text, which for a number is its digits, ready for the path.
    const QString pay = QStringLiteral("/api/v1/pos/orders/%1/pay").arg(QString::fromStdString(orderId.dump()));
    // The amount is the total from the first reply, so the bill is paid in full in one go.
    const QByteArray cash = QByteArray::fromStdString(Json{{"payment_method", "cash"}, {"amount", first["order"]["total"]}}.dump());
    EXPECT_EQ(send("POST", pay, cash, "pay-1").status, 200);
    EXPECT_EQ(send("POST", pay, cash, "pay-1").status, 200); // the first answer again
    // A mark-paid of the paid order records no second payment either.
    send("POST", QStringLiteral("/api/v1/orders/%1/status").arg(QString::fromStdString(orderId.dump())),
         QByteArray(R"({"status": "paid", "payment_method": "cash"})"));
    const Json payments = parseJson(send("GET", QStringLiteral("/api/v1/payments"), std::nullopt).body.toStdString());
    // Payment is attempted three times, twice under one key and once by marking the order paid.
    // The count shows whether more than one of them was recorded.
    int ofOrder = 0;
    // The list is accepted under either name, so the count does not depend on which one the reply
    // uses.
    const Json &list = payments.contains("payments") ? payments["payments"] : payments["data"];
    // A payment without an order_id falls back to null, which never equals the order's id, so it
    // is not counted.
    for (const Json &p : list)
        if (p.value("order_id", Json()) == orderId)
            ++ofOrder;
    EXPECT_EQ(ofOrder, 1) << payments.dump();
}

TEST_F(DemoRobustnessTest, RepliesTakeTheShapesTheScreensRead)
{
    // Table QR codes: a picture for every table, and a new code by the table's hash.
    const Json tables = parseJson(send("GET", QStringLiteral("/api/v1/tables"), std::nullopt).body.toStdString());
    // The first table is used below, and reading element 0 of an empty list would be undefined.
    ASSERT_FALSE(tables["tables"].empty());
    const Json table = tables["tables"][0];
    const QString picture = QString::fromStdString(table.value("qr_code_url", std::string()));
    // The address goes into a QUrl as it stands, with no base to complete it, so it has to be a
    // full address and not just a path.
    ASSERT_TRUE(picture.endsWith(QLatin1String(".png"))) << table.dump();
    QNetworkReply *image = network.get(QNetworkRequest(QUrl(picture)));
    // The reply arrives through the event loop, so the test has to keep that loop running until it
    // is finished. Reading straight away would give no data.
    ASSERT_TRUE(spinUntil([&] { return image->isFinished(); }));
    // Decoding the bytes proves that a real picture came back. An error page under a .png address
    // would give a null image.
    EXPECT_FALSE(QImage::fromData(image->readAll()).isNull());
    // A network reply belongs to the caller. It is handed to the event loop for deletion because
    // it must not be deleted directly while its signals may still be in progress.
    image->deleteLater();
    // The route's pattern calls this part an id, but the table's hash is what is sent.
    const QString hash = QString::fromStdString(table["hash"].get<std::string>());
    EXPECT_EQ(send("POST", QStringLiteral("/api/v1/qrcodes/regenerate/") + hash, QByteArray("{}")).status, 200);

    // Audit reports, from an order cancelled and a ticket line removed here: a
    // reason name, and a removed line's ticket number and table.
    const Json cancelMe = sendJson("POST", QStringLiteral("/api/v1/pos/orders"),
                               Json{{"order_type", "takeaway"}, {"items", {{{"item_id", 3}, {"quantity", 1}}}}})
                              .json()["order"];
    ASSERT_TRUE(cancelMe.contains("id")) << cancelMe.dump();
    // Both status fields are set, and the reason is free text that the report below must give back
    // as a name with a count of 1.
    EXPECT_EQ(sendJson("PUT", QStringLiteral("/api/v1/orders/%1/status").arg(cancelMe["id"].get<qint64>()),
                   Json{{"status", "cancelled"}, {"order_status", "cancelled"}, {"cancel_reason_text", "Guest left"}})
                  .status,
              200);
    // Two dishes are ordered so that the order stays open with one line after the other is
    // removed.
    const Json placed = sendJson("POST", QStringLiteral("/api/v1/pos/orders"),
                             Json{{"order_type", "dine_in"}, {"table_id", 2}, {"send_kot", true},
                                  {"items", {{{"item_id", 1}, {"quantity", 1}}, {{"item_id", 9}, {"quantity", 1}}}}})
                            .json();
    const Json kot = placed["kot"];
    ASSERT_TRUE(kot.contains("id")) << placed.dump();
    Json line;
    // The ticket in the order's reply is used for its id only. Its lines are read from the list,
    // and the last one is the second dish sent.
    for (const Json &k : getList(QStringLiteral("/api/v1/kots"), "kots"))
        if (k["id"] == kot["id"])
            line = k["items"].back();
    ASSERT_TRUE(line.contains("id"));
    EXPECT_EQ(sendJson("POST", QStringLiteral("/api/v1/kots/items/%1/cancel").arg(line["id"].get<qint64>()),
                   Json{{"cancel_reason_text", "Item cancelled from Kitchen"}})
                  .status,
              200);
    // Both audit reports are asked for today, when the cancellations above were made.
    const QString today = QStringLiteral("?date_range_type=today");
    const Json cancelled = getJson(QStringLiteral("/api/v1/reports/cancelled-orders") + today);
    // Comparing the text fixes more than the values: the name must come before the count, and
    // Guest left must be the only reason. The removed ticket line must not add one, because its
    // order was not cancelled.
    EXPECT_TRUE(cancelled.dump().find(R"("top_reasons":[{"name":"Guest left","count":1}])") != std::string::npos)
        << cancelled.dump().substr(0, 300);
    const std::string removedText = getJson(QStringLiteral("/api/v1/reports/removed-kot-items") + today).dump();
    // The ticket's id and number have to stand next to each other at the start of the object. They
    // are taken from the order's reply, so the report is tied to this very ticket.
    EXPECT_NE(removedText.find(R"("kot":{"id":)" + kot["id"].dump() + R"(,"kot_number":)" + kot["kot_number"].dump()),
              std::string::npos)
        << removedText.substr(0, 300);
    // The closing brace directly after the code means that the table object holds nothing else.
    EXPECT_NE(removedText.find(R"("table":{"table_code":"T2"})"), std::string::npos);

    // The UPI link of an order is the terminal's own for the restaurant's UPI id, name and the order's total.
    const qint64 orderId = placed["order"]["id"].get<qint64>();
    // The order is read again because a line was removed after it was placed. The total in the
    // first reply was for both dishes, and a link built from that would ask for too much.
    const Json order = getJson(QStringLiteral("/api/v1/pos/orders/%1").arg(orderId))["order"];
    const Json upi = getJson(QStringLiteral("/api/v1/pos/orders/%1/upi-qr").arg(orderId));
    // The strings must be identical, so the amount has to be formatted the same way on both sides
    // and not just be equal in value.
    EXPECT_EQ(QString::fromStdString(upi.value("upi_qr_string", std::string())),
              PaymentDialog::upiPaymentLink(QStringLiteral("spiceroute@upi"), QStringLiteral("Spice Route"),
                                               order["total"].get<double>()))
        << upi.dump();
    // Without a UPI id there is no payee to name: a refusal, not a made-up one.
    ASSERT_EQ(sendJson("POST", QStringLiteral("/api/v1/restaurant-settings"), Json{{"name", "Spice Route"}, {"upi_id", ""}}).status,
              200);
    // The same order that gave a link a moment ago is asked again, so the cleared UPI id is the
    // one thing that has changed.
    const RawReply noPayee = send("GET", QStringLiteral("/api/v1/pos/orders/%1/upi-qr").arg(orderId), std::nullopt);
    // Any client error will do, but a server error would mean that the missing id was not handled.
    EXPECT_GE(noPayee.status, 400);
    EXPECT_LT(noPayee.status, 500);
}

TEST_F(DemoRobustnessTest, TheImportSheetsOwnTemplateImportsItsPrices)
{
    // The columns in the order the bulk-upload sheet's template writes them, one quoted cell.
    const QByteArray csv = "Item Name,Item Category,Menu Slot,Price,Description,Food Type,Customer Site\n"
                           "\"Rose Lassi, Large\",Beverages,All Day,149.50,\"Chilled, \"\"rose\"\" syrup\",Drink,Yes\n";
    // The file goes through the app's own service rather than a hand-made request, so the upload
    // is tested the way the app sends it.
    auto *api = Get::find<RestaurantApiService>();
    const Json imported = await(api->bulkImportMenuItems(csv, QStringLiteral("menu.csv"), {}, {}));
    // A reply without a status counts as false, so an error in some other shape fails here with
    // its text shown.
    ASSERT_EQ(imported.value("status", false), true) << imported.dump();
    // One row is counted, which means that the heading row was not taken for a dish.
    EXPECT_EQ(imported["imported"], 1);
    const Json items = parseJson(send("GET", QStringLiteral("/api/v1/menu-items"), std::nullopt).body.toStdString());
    const std::string text = items.dump();
    // The comma inside the quoted cell must stay in the name. Splitting there would cut the name
    // and move every later column along by one.
    const auto at = text.find(R"("item_name":"Rose Lassi, Large")");
    ASSERT_NE(at, std::string::npos);
    // The search starts at the dish's name, so the same price on an earlier dish cannot satisfy
    // it. The 149.50 of the file comes back as the number 149.5.
    EXPECT_NE(text.find(R"("price":149.5)", at), std::string::npos);
    // In the file a doubled quote inside a quoted cell stands for one quote. The reply holds that
    // single quote, and the JSON text shows it with a backslash.
    EXPECT_NE(text.find(R"("description":"Chilled, \"rose\" syrup")", at), std::string::npos);
}

} // namespace
} // namespace dinevo::test
