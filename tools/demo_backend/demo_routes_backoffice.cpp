// Demo backend: the back office. Menu items (create, edit with a picture,
// availability, delete, bulk import), menus, item categories, taxes,
// customers (paged), delivery executives, staff and roles, payments, dues,
// expenses and their categories, the eight reports over the last days,
// restaurant settings, profile, password, branches, invoice templates and a
// pretend WhatsApp client. Sample data is added for collections the seed does
// not carry; everything lives in memory for the run.

#include "demo_book.h"
#include "demo_input.h"
#include "demo_server.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace dinevo::demo {
namespace {

// Json keeps its text as UTF-8, which is what toStdString gives; text() below goes the other way.
std::string s(const QString &text) { return text.toStdString(); }

// Reads any value as text, so an id compares equal whether it is stored as 7 or as "7". A missing
// key, a null and a record that is not an object all give an empty text; other values come out as
// their JSON, true as "true".
QString text(const Json &object, const char *key)
{
    // contains() has to come before the lookup: operator[] on a const Json must not be used with a
    // key that is absent.
    if (!object.is_object() || !object.contains(key) || object[key].is_null())
        return {};
    const Json &v = object[key];
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

// Takes a JSON number or its text, so 12.5 and "12.5" read alike. A null, a blank or an unreadable
// text gives the fallback, because the text form of those does not parse.
double number(const Json &object, const char *key, double fallback = 0)
{
    if (!object.is_object() || !object.contains(key))
        return fallback;
    const Json &v = object[key];
    if (v.is_number())
        return v.get<double>();
    bool ok = false;
    const double d = text(object, key).toDouble(&ok);
    return ok ? d : fallback;
}

// Goes through double and rounds to the nearest whole number, so "2.6" gives 3. Ids stay exact
// this way up to 2^53.
qint64 integer(const Json &object, const char *key, qint64 fallback = 0)
{
    return qint64(std::llround(number(object, key, double(fallback))));
}

// Uses the order book's rounding, so that an amount worked out here agrees with the same amount in
// the other routes.
double money(double value) { return book::money(value); }

// The usual success reply. The body's members are copied after the two flags, so a body with a
// "status" of its own replaces the flag of that name. The WhatsApp status route, whose "status" is
// a word, answers without this helper.
DemoResponse ok(Json body = Json::object())
{
    Json out = Json::object();
    out["status"] = true;
    out["success"] = true;
    for (auto &[key, value] : body.items())
        out[key] = value;
    return DemoResponse::json(std::move(out));
}

DemoResponse notFound(const char *what) { return DemoResponse::error(404, QStringLiteral("%1 not found").arg(QLatin1String(what))); }

// A negative count reaches forward: today(-7) is a week from now, the due date given to unpaid
// sample vouchers.
QString today(int daysBack = 0) { return QDate::currentDate().addDays(-daysBack).toString(QStringLiteral("yyyy-MM-dd")); }

// ---- request bodies: JSON, or the text fields of a multipart form --------------------

struct FormBody {
    // Flat for a multipart form: a name such as "variations[0][price]" stays one whole key and its
    // value is text. A JSON body keeps its nesting and types, so readers of these fields must cope
    // with both.
    Json fields = Json::object();
    QString fileName;   // the first file part's name, "" when none
    QByteArray fileBytes;
};

// Takes a JSON body as it is, and otherwise cuts a multipart body by hand: find a delimiter, split
// the part at its blank line into headers and content, then sort it by whether the headers carry a
// file name. Without a boundary the result is empty, and a body that breaks off gives the parts
// read so far, so callers find missing fields and not an error.
FormBody formBody(const DemoRequest &req)
{
    FormBody out;
    if (req.json.is_object()) {
        out.fields = req.json;
        return out;
    }
    const QByteArray type = req.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return out;
    QByteArray boundary = type.mid(at + 9);
    // The boundary may stand in quotes: in "abc" the closing quote is at 4, so 3 characters from
    // position 1 are kept.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    // In the body the boundary is written with two dashes before it.
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = req.body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two more dashes right after a delimiter mark the closing one; after that there are no
        // parts to read.
        if (req.body.mid(pos, 2) == "--")
            break;
        const qsizetype headEnd = req.body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0)
            break;
        const QByteArray head = req.body.mid(pos, headEnd - pos);
        // The line break before the next delimiter belongs to the delimiter, so searching for both
        // together keeps it out of the content; otherwise a picture would gain two bytes. The 4
        // skips the blank line after the headers.
        const qsizetype next = req.body.indexOf("\r\n" + delimiter, headEnd + 4);
        if (next < 0)
            break;
        const QByteArray content = req.body.mid(headEnd + 4, next - headEnd - 4);
        // The word boundary keeps this from matching inside "filename=", where "name" follows a
        // letter. Without it a file part could give its file name as its field name.
        static const QRegularExpression nameRe(QStringLiteral("\\bname=\"([^\"]*)\""));
        static const QRegularExpression fileRe(QStringLiteral("filename=\"([^\"]*)\""));
        const QString headText = QString::fromUtf8(head);
        const QString name = nameRe.match(headText).captured(1);
        const auto file = fileRe.match(headText);
        if (file.hasMatch()) {
            // The bytes of the first file part alone are kept. A later file leaves just its name
            // among the fields.
            if (out.fileName.isEmpty()) {
                out.fileName = file.captured(1);
                out.fileBytes = content;
            }
            // A file sent in a field called "image" appears as "image_file", the key itemChanges
            // reads the dish's picture name from.
            out.fields[s(name) + "_file"] = s(file.captured(1));
        } else if (!name.isEmpty()) {
            out.fields[s(name)] = s(QString::fromUtf8(content));
        }
        // `next` stands on the line break before the delimiter, so two bytes on is the delimiter
        // itself, where the top of the loop expects `pos`.
        pos = next + 2;
    }
    return out;
}

// Cuts one page out of rows that are already filtered and sorted, and fills `pagination` to match.
// With 22 rows at 15 a page there are 2 pages; page 2 holds rows 16 to 22, and asking for page 9
// gives page 2 again. No rows still make one empty page.
Json pageOf(const Json &rows, const DemoRequest &req, qint64 defaultPerPage, Json &pagination)
{
    // toLongLong gives 0 for a missing or unreadable value, so those, like zero and negative
    // sizes, fall back to the default. This also keeps the division below from dividing by zero.
    const qint64 perPage = std::max<qint64>(1, req.queryValue(QStringLiteral("per_page")).toLongLong() > 0
                                                   ? req.queryValue(QStringLiteral("per_page")).toLongLong()
                                                   : defaultPerPage);
    const qint64 total = qint64(rows.size());
    // Adding perPage - 1 before dividing rounds up: (22 + 14) / 15 is 2.
    const qint64 lastPage = std::max<qint64>(1, (total + perPage - 1) / perPage);
    // A missing page reads as 0 and is raised to 1, so the first index below cannot be negative.
    const qint64 page = std::clamp<qint64>(std::max<qint64>(1, req.queryValue(QStringLiteral("page")).toLongLong()), 1, lastPage);
    Json out = Json::array();
    for (qint64 i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
        out.push_back(rows[size_t(i)]);
    pagination = {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}};
    return out;
}

// A branch form's fields, each checked; only those the body carries. A
// coordinate left blank is none.
Json branchFields(const DemoRequest &req)
{
    const Fields f = Fields::of(req);
    Json out = Json::object();
    // has() is asked first because required() refuses an absent name, which an update may leave
    // out. A name that is sent but blank is still refused.
    if (f.has("name"))
        out["name"] = s(f.required("name"));
    if (const std::optional<QString> address = f.text("address", limits::text))
        out["address"] = s(*address);
    // Latitude ends at 90 degrees and longitude at 180, either way, so each key travels with its
    // own bound.
    for (const auto &[key, bound] : {std::pair{"lat", 90.0}, std::pair{"lng", 180.0}}) {
        // contains() sees a key whose value is null, which has() does not. An absent coordinate is
        // thus left alone, while a null or blank one is set to null below.
        if (!req.json.contains(key))
            continue;
        if (!f.has(key) || f.text(key)->isEmpty())
            out[key] = nullptr;
        else
            out[key] = *f.number(key, -bound, bound);
    }
    if (const std::optional<bool> active = f.flag("is_active"))
        out["is_active"] = *active ? 1 : 0;
    return out;
}

// A blank search matches any row, so the list routes can call this without testing for one.
// Otherwise one of the keys has to contain the trimmed search text somewhere, whatever the case.
bool matches(const Json &row, const QString &search, std::initializer_list<const char *> keys)
{
    if (search.trimmed().isEmpty())
        return true;
    for (const char *key : keys)
        if (text(row, key).contains(search.trimmed(), Qt::CaseInsensitive))
            return true;
    return false;
}

// Compares ids as text because they arrive as text from the path. The pointer leads into the
// collection itself, so writing through it changes the store, and it must not be used after a row
// has been added or removed.
Json *findById(DemoStore &store, const char *collection, const QString &id)
{
    for (Json &row : store.collection(collection))
        if (text(row, "id") == id)
            return &row;
    return nullptr;
}

// Returns right after erasing, since the erase invalidates the loop's iterator. False means that
// no record had the id, which the routes answer with 404.
bool removeById(DemoStore &store, const char *collection, const QString &id)
{
    Json &rows = store.collection(collection);
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (text(*it, "id") == id) {
            rows.erase(it);
            return true;
        }
    }
    return false;
}

// ---- uploaded pictures, served back under /user-uploads/<kind>/<file> for the run ------

QHash<QString, QByteArray> &uploads()
{
    // One map for the whole process, keyed by the full path, so the route that serves pictures can
    // look a request's path up as it stands.
    static QHash<QString, QByteArray> pictures;
    return pictures;
}

// Keeps the form's file as /user-uploads/<kind>/<file name> and gives that path ("" without a file).
QString keepUpload(const char *kind, const FormBody &form)
{
    if (form.fileName.isEmpty())
        return {};
    // The path is the key, so a second file of the same kind and name replaces the first one's
    // bytes, and records naming it then show the new picture.
    const QString path = QStringLiteral("/user-uploads/%1/%2").arg(QLatin1String(kind), form.fileName);
    uploads().insert(path, form.fileBytes);
    return path;
}

// Goes by the ending of the path alone, in any case, and not by the bytes. An ending that is not
// listed is sent as JPEG.
QByteArray pictureType(const QString &path)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".png")))
        return "image/png";
    if (lower.endsWith(QLatin1String(".webp")))
        return "image/webp";
    if (lower.endsWith(QLatin1String(".gif")))
        return "image/gif";
    if (lower.endsWith(QLatin1String(".svg")))
        return "image/svg+xml";
    return "image/jpeg";
}

// ---- sample data ------------------------------------------------------------------------

void fill(DemoStore &store, const char *key, const char *json)
{
    // Writes only where the list is missing, is no list or is empty, so records the store already
    // has are kept. An emptied list counts as missing.
    Json &d = store.data;
    if (!d.contains(key) || !d[key].is_array() || d[key].empty())
        d[key] = Json::parse(json);
}

// The linked WhatsApp account: the restaurant's own number.
Json whatsAppInfo(const DemoStore &store)
{
    // 91 is put in front without looking at the number, so the restaurant's number is expected to
    // be stored without its country code.
    const QString phone = QStringLiteral("91") + text(store.restaurant(), "phone_number");
    return {{"wid", s(phone + QStringLiteral("@c.us"))}, {"phone", s(phone)}, {"platform", "demo"},
            {"pushname", store.restaurant().value("name", Json("Restaurant"))}};
}

// Adds what the store lacks and leaves the lists it already has. The order of the steps matters:
// the roles are worked out from the permissions and the sample expenses copy their category, so
// those two lists have to be filled first.
void ensureBackOffice(DemoStore &store)
{
    Json &d = store.data;
    if (d.value("backoffice_seeded", false))
        return;
    // The mark is kept in the store's own data, so a second run on the same data returns above and
    // does not top anything up again.
    d["backoffice_seeded"] = true;

    // A customer book longer than one page of 15.
    Json &customers = store.collection("customers");
    const char *first[] = {"Aarav", "Diya", "Kabir", "Isha", "Rohan", "Ananya", "Vihaan", "Saanvi", "Arjun", "Myra",
                           "Reyansh", "Kiara", "Advait", "Anika", "Vivaan", "Navya", "Ishaan", "Tara", "Dev", "Zoya"};
    const char *last[] = {"Sharma", "Iyer", "Reddy", "Nair", "Gupta"};
    // Customers already in the book count towards the 22, so fewer are added when some exist. The
    // phone numbers are 37 apart: i = 2 gives 10074 and so 9845010074, which keeps the added ones
    // at ten digits and apart from each other.
    for (int i = 0; customers.size() < 22; ++i) {
        const qint64 id = store.nextId("customers");
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(first[i % 20]), QLatin1String(last[i % 5]));
        customers.push_back({{"id", id}, {"name", s(name)}, {"phone", s(QStringLiteral("98450%1").arg(10000 + i * 37))},
                             {"phone_code", "91"}, {"email", s(name.toLower().replace(' ', '.') + "@example.com")},
                             {"delivery_address", s(QStringLiteral("%1 Residency Road, Bengaluru").arg(i + 3))}});
    }

    // The three riders cover the three statuses a rider form accepts. Imran Khan's "on_delivery"
    // is the one the delete route turns down.
    fill(store, "delivery_executives", R"([
        {"id": 1, "name": "Suresh Kumar", "phone": "9845011111", "phone_code": "91", "vehicle_number": "KA01AB1234", "status": "available"},
        {"id": 2, "name": "Imran Khan", "phone": "9845022222", "phone_code": "91", "vehicle_number": "KA05CD5678", "status": "on_delivery"},
        {"id": 3, "name": "Lakshmi Devi", "phone": "9845033333", "phone_code": "91", "vehicle_number": "KA03EF9012", "status": "inactive"}])");
    fill(store, "delivery_phone_codes", R"(["91", "+1", "44", "971"])");

    // The permission catalogue is every right the seeded users hold, grouped by
    // what it acts on ("Create Menu Item" -> "Menu Item"); each role holds the
    // rights of its seeded user, the Admin all of them.
    if (!d.contains("permissions") || !d["permissions"].is_array() || d["permissions"].empty()) {
        Json permissions = Json::array();
        // Names are kept in the order they first appear, and the contains() test below drops
        // repeats, so a right that several users hold gets one entry and one id.
        QStringList names;
        for (const Json &user : d.value("users", Json::array()))
            for (const Json &name : user.value("permissions", Json::array()))
                if (name.is_string() && !names.contains(QString::fromStdString(name.get<std::string>())))
                    names.append(QString::fromStdString(name.get<std::string>()));
        static const QStringList verbs = {"Create", "Show", "Update", "Delete", "Manage", "Export", "Settle", "Print"};
        for (const QString &name : std::as_const(names)) {
            // A name that starts with none of the verbs stays its own group. The verb has to be
            // followed by a space, so that a longer word beginning alike is not cut.
            QString group = name;
            for (const QString &verb : verbs)
                if (name.startsWith(verb + QLatin1Char(' ')))
                    group = name.mid(verb.size() + 1);
            // The size is read before the row is added, so the ids run 1, 2, 3 and on.
            permissions.push_back({{"id", permissions.size() + 1}, {"name", s(name)}, {"guard_name", "web"}, {"group", s(group)}});
        }
        d["permissions"] = permissions;
    }
    if (!d.contains("roles") || !d["roles"].is_array() || d["roles"].empty()) {
        // The two roles marked as default are those the role delete route refuses to remove.
        const struct {
            const char *name, *display;
            bool isDefault;
        } roles[] = {{"admin", "Admin", true}, {"branch_head", "Branch Head", true}, {"cashier", "Cashier", false},
                     {"waiter", "Waiter", false}, {"chef", "Chef", false}};
        Json list = Json::array();
        for (const auto &role : roles) {
            Json ids = Json::array();
            for (const Json &permission : d["permissions"]) {
                // Admin starts out holding the right, whatever the users carry; the other roles
                // have to earn it in the loop below.
                bool held = QLatin1String(role.name) == QLatin1String("admin");
                // Users are seeded elsewhere, so a "roles" or "permissions" that is not a list
                // counts as not holding the value.
                const auto holds = [](const Json &list, const Json &value) {
                    return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
                };
                // Users list their roles by display name, hence role.display. One user with both
                // the role and the right is enough, so rights of several users with the same role
                // add up, and a role without any such user ends with an empty list.
                for (const Json &user : d.value("users", Json::array()))
                    if (holds(user.value("roles", Json::array()), Json(role.display))
                        && holds(user.value("permissions", Json::array()), permission["name"]))
                        held = true;
                if (held)
                    ids.push_back(permission["id"]);
            }
            list.push_back({{"id", list.size() + 1}, {"name", role.name}, {"display_name", role.display},
                            {"is_default", role.isDefault}, {"permission_ids", ids}});
        }
        d["roles"] = list;
    }
    fill(store, "expense_categories", R"([
        {"id": 1, "name": "Groceries", "description": "Vegetables, dairy and dry stock", "is_active": 1},
        {"id": 2, "name": "Utilities", "description": "Power, water and gas", "is_active": 1},
        {"id": 3, "name": "Rent", "description": "Premises", "is_active": 1},
        {"id": 4, "name": "Maintenance", "description": "Repairs and cleaning", "is_active": 1}])");
    fill(store, "expense_payment_methods", R"([{"id": "cash", "name": "Cash"}, {"id": "upi", "name": "UPI"},
        {"id": "bank_transfer", "name": "Bank Transfer"}, {"id": "card", "name": "Card"}, {"id": "cheque", "name": "Cheque"}])");
    // Unlike fill(), this keeps an empty list: a book of expenses that is there but has no
    // vouchers stays empty.
    if (!d.contains("expenses") || !d["expenses"].is_array()) {
        Json expenses = Json::array();
        const struct {
            const char *title;
            int category;
            double amount;
            const char *status, *method;
            int daysBack;
        } rows[] = {{"Vegetables - KR Market", 1, 4250.0, "paid", "cash", 0}, {"Electricity bill", 2, 18640.5, "pending", "bank_transfer", 2},
                    {"Dairy supplies", 1, 3120.0, "paid", "upi", 3}, {"Shop rent", 3, 85000.0, "paid", "bank_transfer", 5},
                    {"Exhaust fan repair", 4, 2600.0, "pending", "cash", 6}, {"Gas cylinders", 2, 7400.0, "paid", "upi", 8}};
        int id = 1;
        for (const auto &r : rows) {
            const Json *category = nullptr;
            // Looks the category record up so that the voucher can carry a copy of it beside the
            // id, the same shape expenseFields stores. Screens can then show the category's name
            // from the voucher alone.
            for (const Json &c : d["expense_categories"])
                if (integer(c, "id") == r.category)
                    category = &c;
            // A paid voucher counts as paid on its own day and has no due date; a pending one has
            // no payment date and falls due a week from today.
            expenses.push_back({{"id", id++}, {"expense_title", r.title}, {"expense_category_id", r.category},
                                {"category", category ? *category : Json()}, {"amount", r.amount},
                                {"expense_date", s(today(r.daysBack))}, {"payment_status", r.status},
                                {"payment_method", r.method}, {"payment_date", QString(r.status) == "paid" ? Json(s(today(r.daysBack))) : Json()},
                                {"payment_due_date", QString(r.status) == "paid" ? Json() : Json(s(today(-7)))},
                                {"paid_to", "Vendor"}, {"description", ""}});
        }
        d["expenses"] = expenses;
    }

    if (!d.contains("invoice_templates") || !d["invoice_templates"].is_array()) {
        d["invoice_templates"] = Json::parse(R"([
            {"id": "1", "name": "Classic", "image_url": "", "is_selected": true},
            {"id": "2", "name": "Modern", "image_url": "", "is_selected": false},
            {"id": "3", "name": "Thermal Compact", "image_url": "", "is_selected": false}])");
        // The chosen template is noted twice, here and in the "is_selected" flags, and the update
        // route has to change both together.
        d["active_invoice_template"] = "1";
    }
    // Not linked at the start: Restart shows a pairing QR code and the demo pairs by itself.
    if (!d.contains("whatsapp") || !d["whatsapp"].is_object())
        d["whatsapp"] = {{"status", "disconnected"}, {"qr", nullptr}, {"name", nullptr}, {"restarted_at", 0}};
}

// ---- menu ------------------------------------------------------------------------------

// The changes a dish's create or edit form asks for, each checked: only the
// fields it carries. A form sends every value as text, its variations as
// "variations[i][…]" and its taxes as "taxes[i]" or a JSON list in "taxes".
Json itemChanges(DemoStore &store, const Json &body, const Json *existing)
{
    // Returns the changes and leaves the dish itself alone, so a refusal halfway through leaves no
    // dish half edited; the caller applies the result once everything fits. `existing` is null for
    // a new dish, and then no variation id can be kept.
    const Fields f(body);
    Json item = Json::object();
    // Two names are accepted for the same field, and "item_name" wins when both are sent. As one
    // of them is known to be there, required() can only refuse a blank one or one that does not
    // fit.
    if (f.hasAny({"item_name", "name"}))
        item["item_name"] = s(f.required(f.has("item_name") ? "item_name" : "name"));
    if (const std::optional<double> price = f.amount("price"))
        item["price"] = money(*price);
    if (const std::optional<QString> description = f.text("description", limits::text))
        item["description"] = s(*description);
    if (const std::optional<QString> type = f.word("type", {"veg", "non-veg", "egg", "drink", "halal", "other"}))
        item["type"] = s(*type);
    // Remembers which key the form used, so that a refusal names the field as it was sent while
    // the record keeps one spelling.
    const char *categoryKey = f.has("item_category_id") ? "item_category_id" : "category_id";
    if (const std::optional<qint64> category = f.id(categoryKey)) {
        // Keeps a dish from pointing at a category that does not exist. The category delete route
        // guards the other end by refusing while dishes still use it.
        if (!store.find("item_categories", *category))
            f.refuse(categoryKey, QStringLiteral("The selected category does not exist."));
        item["item_category_id"] = *category;
    }
    if (const std::optional<qint64> menu = f.id("menu_id")) {
        if (!store.find("menus", *menu))
            f.refuse("menu_id", QStringLiteral("The selected menu does not exist."));
        item["menu_id"] = *menu;
    }
    for (const char *key : {"is_available", "show_on_customer_site"})
        if (const std::optional<bool> on = f.flag(key))
            item[key] = *on ? 1 : 0;
    // At most 24 * 60 = 1440 minutes, one day. Either key is stored as "preparation_time".
    const char *minutesKey = f.has("preparation_time") ? "preparation_time" : "preparation_minutes";
    if (const std::optional<qint64> minutes = f.whole(minutesKey, 0, 24 * 60))
        item["preparation_time"] = *minutes;

    // Variations: a list of {"variation", "price"} (a known "id" keeps its id), or indexed form fields.
    QList<Fields> variations;
    if (const Json *list = f.list("variations")) {
        for (qsizetype i = 0; i < qsizetype(list->size()); ++i)
            variations.append(f.element("variations", (*list)[size_t(i)], i));
    } else {
        // Counting stops at the first index without a variation name, so a form has to number its
        // rows from 0 without a gap.
        for (int i = 0; f.has(s(QStringLiteral("variations[%1][variation]").arg(i)).c_str()); ++i) {
            Json one = Json::object();
            for (const char *part : {"id", "variation", "price"})
                if (const std::string key = s(QStringLiteral("variations[%1][%2]").arg(i).arg(QLatin1String(part))); body.contains(key))
                    one[part] = body[key];
            variations.append(Fields(Json(one), QStringLiteral("variations.%1").arg(i)));
        }
    }
    // This flag decides whether the stored variations are replaced at all. When it is true the
    // given rows become the whole list, when it is false the list is emptied, and without it the
    // rows sent are not applied.
    if (const std::optional<bool> has = f.flag("has_variations")) {
        // A variation keeps its id when the form names one of the dish's own;
        // any other gets a new one, never one another dish's variation holds.
        QSet<qint64> own;
        // The ids of this dish's own variations are the only ones a form may keep. A new dish has
        // none, so all its variations get new ids.
        if (existing)
            for (const Json &v : existing->value("variations", Json::array()))
                own.insert(integer(v, "id"));
        // The highest variation id found on any dish, given to next() below when a row needs a new
        // id.
        qint64 held = 0;
        for (const Json &dish : store.collection("menu_items"))
            for (const Json &v : dish.value("variations", Json::array()))
                held = std::max(held, integer(v, "id"));
        Json kept = Json::array();
        if (*has) {
            for (const Fields &v : variations) {
                Json variation = Json::object();
                const std::optional<qint64> id = v.id("id");
                // remove() succeeds once per id, so a form that names the same id twice keeps it
                // for the first row and the second gets a new one. With own ids 4 and 5, rows
                // naming 4, 4 and 9 give 4 and two new ids.
                variation["id"] = id && own.remove(*id) ? *id : store.next("variations", held);
                variation["variation"] = s(v.required("variation"));
                // A variation without a price is stored at 0.
                variation["price"] = money(v.amount("price").value_or(0));
                kept.push_back(std::move(variation));
            }
        }
        item["variations"] = std::move(kept);
    }

    // Taxes: known tax ids.
    Json taxIds = Json::array();
    bool taxesGiven = false;
    const auto addTax = [&](const Json &id, const char *key) {
        // Forms send ids as text and JSON bodies as numbers. Anything else, and text that is no
        // whole number, becomes 0 and goes through the same lookup, so what the tax list does not
        // hold is refused.
        const qint64 taxId = id.is_number_integer() ? id.get<qint64>()
                           : id.is_string()         ? QString::fromStdString(id.get<std::string>()).trimmed().toLongLong()
                                                    : 0;
        if (!store.find("taxes", taxId))
            f.refuse(key, QStringLiteral("The selected tax does not exist."));
        taxIds.push_back(taxId);
        taxesGiven = true;
    };
    if (body.contains("taxes") && body["taxes"].is_string()) {
        // Parsing with exceptions off gives a discarded value for malformed text, which is not an
        // array and so ends in the refusal and not in a parse error.
        const Json parsed = Json::parse(body["taxes"].get<std::string>(), nullptr, false);
        if (!parsed.is_array())
            f.refuse("taxes", QStringLiteral("The taxes must be a list."));
        for (const Json &id : parsed)
            addTax(id, "taxes");
        // Set here as well as in addTax, so that an empty list counts as given and clears the
        // dish's taxes.
        taxesGiven = true;
    } else if (const Json *list = f.list("taxes")) {
        for (const Json &id : *list)
            addTax(id, "taxes");
        taxesGiven = true;
    } else {
        // Indexed fields cannot say "no taxes": without "taxes[0]" nothing counts as given and the
        // stored taxes stay. A form that wants to clear them sends an empty list in "taxes".
        for (int i = 0; f.has(s(QStringLiteral("taxes[%1]").arg(i)).c_str()); ++i)
            addTax(body[s(QStringLiteral("taxes[%1]").arg(i))], "taxes");
    }
    if (taxesGiven)
        item["taxes"] = std::move(taxIds);
    // Only the file's name goes on the dish. keepUpload stores the bytes, and the routes put
    // "/user-uploads/item/" before the name when they reply.
    if (const std::optional<QString> image = f.text("image_file", limits::text))
        item["image"] = s(*image);
    return item;
}

// The fields of one CSV line: commas split, quotes group ("a, b" and "" for a quote).
QStringList csvFields(const QString &line)
{
    QStringList out;
    QString cell;
    bool quoted = false;
    // Walks the line once with `quoted` telling whether a comma splits or belongs to the cell. A
    // quote that is never closed takes the rest of the line into its cell.
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Looks one character ahead, so a doubled quote has to be tested before the closing
            // one. The line "6"" pizza",250 gives the cells 6" pizza and 250.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            out.append(cell.trimmed());
            cell.clear();
        } else {
            cell += c;
        }
    }
    // The last cell has no comma after it, so it is added here. A line ending in a comma thus gets
    // a blank last cell, and even an empty line gives one cell.
    out.append(cell.trimmed());
    return out;
}

// The id of the named record of a collection (case-insensitive), created when new.
Json idByName(DemoStore &store, const std::string &collection, const char *nameKey, const QString &name)
{
    // Since a created record is found by the next call, rows naming "Starters" and "starters" end
    // up in one category, spelled as the first row had it.
    for (const Json &record : store.collection(collection))
        if (text(record, nameKey).compare(name, Qt::CaseInsensitive) == 0)
            return record["id"];
    const qint64 id = store.nextId(collection);
    store.collection(collection).push_back({{"id", id}, {nameKey, s(name)}, {"is_active", 1}});
    return id;
}

// Refuses the file as a whole when it is missing, is not named .csv, is empty or lacks a needed
// column. After that, a row that does not fit is passed over, and the reply's count tells how many
// dishes were really added.
DemoResponse bulkImport(DemoStore &store, const DemoRequest &req)
{
    const FormBody form = formBody(req);
    if (form.fileName.isEmpty())
        return DemoResponse::json({{"status", false}, {"message", "No file was uploaded"}}, 422);
    if (!form.fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return DemoResponse::json({{"status", false}, {"message", "The demo backend imports CSV files only"}}, 422);
    // The text is cut into lines before quotes are looked at, so a quoted cell cannot run over a
    // line break. Trimming each line also takes off the carriage return of Windows files, and
    // lines left blank are dropped.
    QStringList lines = QString::fromUtf8(form.fileBytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    if (lines.isEmpty())
        return DemoResponse::json({{"status", false}, {"message", "The file is empty"}}, 422);
    // Columns by their header names, as the import sheet's template writes them.
    QHash<QString, qsizetype> column;
    const QStringList header = csvFields(lines.first());
    // Names are kept in lower case with their position, so neither the case nor the order of the
    // columns matters. When a name occurs twice the later column is used.
    for (qsizetype i = 0; i < header.size(); ++i)
        column.insert(header.at(i).toLower(), i);
    // These two alone are needed; the remaining columns have defaults or may be left out.
    for (const char *required : {"item name", "price"})
        if (!column.contains(QString::fromLatin1(required)))
            return DemoResponse::json({{"status", false},
                                       {"message", s(QStringLiteral("The file has no \"%1\" column").arg(QString::fromLatin1(required)))}},
                                      422);
    // A column the file lacks and a row too short to reach it both give a blank text, which the
    // code below reads as not given.
    const auto cell = [&column](const QStringList &cells, const char *name) {
        const qsizetype at = column.value(QString::fromLatin1(name), -1);
        return at >= 0 && at < cells.size() ? cells.at(at) : QString();
    };
    int imported = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = csvFields(lines.at(i));
        const QString name = cell(cells, "item name");
        bool priceOk = false;
        const double price = cell(cells, "price").toDouble(&priceOk);
        if (name.isEmpty() || name.size() > limits::name || !priceOk || !std::isfinite(price) || price <= 0
            || price > limits::amount)
            continue;
        // Brings the sheet's spelling to the one dishes are stored with: "Non Veg" becomes
        // "non-veg".
        const QString type = cell(cells, "food type").toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
        // Starts from defaults: category 1, menu 1, available, 15 minutes. The optional columns
        // below replace the category and menu when they are filled in, and a blank food type
        // becomes "veg".
        Json item = {{"id", store.nextId("menu_items")}, {"item_name", s(name)}, {"description", s(cell(cells, "description"))},
                     {"price", price}, {"type", s(type.isEmpty() ? QStringLiteral("veg") : type)}, {"item_category_id", 1},
                     {"menu_id", 1}, {"is_available", 1}, {"preparation_time", 15}, {"variations", Json::array()},
                     {"taxes", Json::array()}};
        if (const QString category = cell(cells, "item category"); !category.isEmpty())
            item["item_category_id"] = idByName(store, "item_categories", "category_name", category);
        if (const QString slot = cell(cells, "menu slot"); !slot.isEmpty())
            item["menu_id"] = idByName(store, "menus", "menu_name", slot);
        // Any word but "yes" switches the dish off there. With a blank cell the key is not set at
        // all.
        if (const QString site = cell(cells, "customer site").toLower(); !site.isEmpty())
            item["show_on_customer_site"] = site == QLatin1String("yes") ? 1 : 0;
        store.collection("menu_items").push_back(item);
        ++imported;
    }
    return ok({{"message", s(QStringLiteral("%1 menu items imported").arg(imported))}, {"imported", imported}});
}

// ---- customers' and riders' figures and the dues, worked out from the orders ----------

QString rupeeText(double value)
{
    // Writes exactly two decimals after rounding, so 1250.5 reads ₹1,250.50.
    return QStringLiteral("₹") + QLocale(QLocale::English, QLocale::India).toString(money(value), 'f', 2);
}

// Running sums for one customer. `spent` stays unrounded while orders are added, and withFigures
// rounds it once at the end.
struct CustomerFigures {
    qint64 orders = 0;
    double spent = 0;
};

// The customer an order belongs to: its "customer_id", else the customer of
// the book with its phone number.
qint64 customerOf(const Json &order, const QHash<QString, qint64> &byPhone)
{
    if (const qint64 id = integer(order, "customer_id"); id > 0)
        return id;
    const QString phone = text(order.value("customer", Json::object()), "phone").trimmed();
    // 0 stands for nobody: an order without a phone number gives it, and so does a number not in
    // the book, because value() returns 0 for an unknown key. Callers therefore test for an id
    // above 0.
    return phone.isEmpty() ? 0 : byPhone.value(phone);
}

QHash<QString, qint64> customersByPhone(DemoStore &store)
{
    QHash<QString, qint64> out;
    // The first customer with a number keeps it, so an order known only by that number goes to one
    // customer, whichever is looked at.
    for (const Json &c : store.collection("customers"))
        if (const QString phone = text(c, "phone").trimmed(); !phone.isEmpty() && !out.contains(phone))
            out.insert(phone, integer(c, "id"));
    return out;
}

// Every customer's orders and spend, in one pass over the orders: their
// sales (neither drafts nor cancelled orders), at every branch.
QHash<qint64, CustomerFigures> customerFigures(DemoStore &store)
{
    // Built once before the loop, so matching an order to its customer takes one lookup and not a
    // walk through the whole book.
    const QHash<QString, qint64> byPhone = customersByPhone(store);
    QHash<qint64, CustomerFigures> out;
    for (const Json &order : store.collection("orders")) {
        if (!book::isSale(order))
            continue;
        if (const qint64 id = customerOf(order, byPhone); id > 0) {
            // The first order of a customer creates the entry with zeros. Customers without a sale
            // get no entry, and the caller's value() then gives them zeros too.
            CustomerFigures &f = out[id];
            ++f.orders;
            f.spent += number(order, "total");
        }
    }
    return out;
}

// Takes the customer by value, so the figures go into the reply and not into the store. They
// replace totals the record may carry, such as the zeros a new customer is created with.
Json withFigures(Json customer, const CustomerFigures &f)
{
    customer["total_orders"] = f.orders;
    customer["total_spent"] = money(f.spent);
    customer["formatted_total_spent"] = s(rupeeText(f.spent));
    return customer;
}

// One row of a customer's order history.
Json historyRow(const Json &order)
{
    Json row = Json::object();
    // Only keys the order has are copied, so a row may lack some of them and does not show nulls
    // in their place.
    for (const char *key : {"id", "order_number", "formatted_order_number", "date_time", "status", "order_status",
                            "payment_status", "total", "items_count", "table_code", "waiter_name", "order_type"})
        if (order.contains(key))
            row[key] = order[key];
    // Counted again from the order's lines, replacing the copied "items_count", so an order that
    // carries no count still shows one.
    row["items_count"] = qint64(order.value("items", Json::array()).size());
    row["formatted_total"] = s(rupeeText(number(order, "total")));
    // The table and the waiter are given both flat and as nested objects, for readers that expect
    // either shape.
    if (order.contains("table_code"))
        row["table"] = {{"table_code", order["table_code"]}};
    if (order.contains("waiter_name"))
        row["waiter"] = {{"name", order["waiter_name"]}};
    row["placed_via"] = "pos";
    return row;
}

// The branch's bills put on account, newest first: what is still due, and
// settled ones marked "paid" with nothing due.
Json dueRecords(DemoStore &store, qint64 branchId)
{
    // Worked out once for all orders, since summing the payments again for each bill would walk
    // the whole list each time.
    const QHash<qint64, book::Received> received = book::receivedByOrder(store);
    const Json restaurantId = store.restaurant().value("id", Json(1));
    Json rows = Json::array();
    const Json &orders = store.collection("orders");
    // Walks the orders backwards, so those added last come first.
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
        const Json &order = *it;
        if (!book::wentOnDue(order) || book::isCancelled(order) || !book::inBranch(order, branchId))
            continue;
        const qint64 id = integer(order, "id");
        const double total = money(number(order, "total"));
        // An order without recorded payments has no entry, and value() then gives a Received with
        // a total of 0.
        const double paid = money(received.value(id).total);
        const bool settled = book::isPaid(order);
        const Json customer = order.value("customer", Json::object());
        Json row = Json::object();
        // The order's id serves as the row's id as well, because an order gives at most one row.
        row["id"] = id;
        row["restaurant_id"] = restaurantId;
        if (order.contains("branch_id"))
            row["branch_id"] = order["branch_id"];
        row["order_id"] = id;
        row["order"] = {{"id", id},
                        {"order_number", order.value("formatted_order_number", Json(""))},
                        {"formatted_order_number", order.value("formatted_order_number", Json(""))},
                        {"total", total},
                        {"amount_paid", paid},
                        {"customer", {{"name", order.value("customer_name", Json(""))},
                                      {"phone", customer.value("phone", Json(""))}}},
                        {"created_at", order.value("date_time", Json())}};
        // A bill of 500 with 200 received leaves 300. max() keeps an overpaid bill from showing a
        // negative due, and a settled bill shows 0 whatever its recorded payments add up to.
        row["amount"] = settled ? 0.0 : money(std::max(0.0, total - paid));
        row["total_amount"] = total;
        row["amount_paid"] = paid;
        // The row is dated by when the bill went on account; the order's own time is in the nested
        // "order".
        row["created_at"] = order.value("due_at", Json());
        // An open bill has no "status" at all, so readers tell the two apart by the key being
        // there.
        if (settled)
            row["status"] = "paid";
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- the signed-in user ---------------------------------------------------------------------

Json *sessionUser(DemoStore &store, const DemoRequest &req)
{
    // Gives null without a session, and also when the session's user is no longer in the store,
    // for instance after being removed from the staff. The profile routes answer both with 401.
    if (!req.session)
        return nullptr;
    for (Json &user : store.collection("users"))
        if (integer(user, "id") == req.session->userId)
            return &user;
    return nullptr;
}

// Adds the routes, grouped by the screen they serve. The usual shape of a changing route is to
// read and check its fields, find the record, and only then write. A refusal thrown by Fields
// leaves the handler before that write, so a bad request does not leave a record half changed.
void registerBackOfficeRoutes(DemoServer &server, DemoStore &store)
{
    // The handlers capture this pointer by value, so the store has to outlive the server's routes.
    // Capturing the reference by value would give each handler a copy of the store.
    DemoStore *st = &store;

    // ---- menu items, menus, categories, taxes
    server.route("POST", "/api/v1/menu-items", [st](DemoRequest &req) {
        const FormBody form = formBody(req);
        Json item = itemChanges(*st, form.fields, nullptr);
        // itemChanges accepts a form with any part of the fields, so what a new dish must have is
        // tested here.
        if (!item.contains("item_name"))
            return DemoResponse::json({{"status", false}, {"message", "The given data was invalid."},
                                       {"errors", {{"item_name", Json::array({"The item name field is required."})}}}}, 422);
        // The empty lists go in first, so a dish created without variations or taxes still has
        // both as lists; what the form sent is then laid over them.
        Json created = {{"id", st->nextId("menu_items")}, {"variations", Json::array()}, {"taxes", Json::array()}};
        for (const auto &[key, value] : item.items())
            created[key] = value;
        keepUpload("item", form);
        st->collection("menu_items").push_back(created);
        // The picture's URL is added to a copy for the reply. The stored dish keeps the file name
        // alone.
        Json out = created;
        if (created.contains("image"))
            out["item_photo_url"] = s(QStringLiteral("/user-uploads/item/") + text(created, "image"));
        return ok({{"message", "Menu item created"}, {"menu_item", out}});
    });
    // Literal paths before the ":id" patterns they would otherwise match.
    server.route("POST", "/api/v1/menu-items/bulk-import", [st](DemoRequest &req) { return bulkImport(*st, req); });
    server.route("POST", "/api/v1/menu-items/:id", [st](DemoRequest &req) {
        const FormBody form = formBody(req);
        // Looked up before the fields are read, because itemChanges needs the dish to know which
        // variation ids are its own. An unknown dish therefore answers 404 even when the form has
        // errors too.
        Json *item = findById(*st, "menu_items", req.param(QStringLiteral("id")));
        if (!item)
            return notFound("Menu item");
        const Json changes = itemChanges(*st, form.fields, item);
        // A new picture counts as a change by itself, so a form with a file and no other field is
        // accepted.
        if (changes.empty() && form.fileName.isEmpty())
            refuseEmptyUpdate();
        for (const auto &[key, value] : changes.items())
            (*item)[key] = value;
        keepUpload("item", form);
        Json out = *item;
        if (item->contains("image") && (*item)["image"].is_string())
            out["item_photo_url"] = s(QStringLiteral("/user-uploads/item/") + text(*item, "image"));
        return ok({{"message", "Menu item updated"}, {"menu_item", out}});
    });
    server.route("POST", "/api/v1/menu-items/:id/toggle-status", [st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        // The request names the state it wants, so sending it twice leaves the dish as the first
        // one did. Without the flag there is nothing to set, and the request is refused.
        const std::optional<bool> available = f.flag("is_available");
        if (!available)
            f.refuse("is_available", QStringLiteral("The is available field is required."));
        Json *item = findById(*st, "menu_items", req.param(QStringLiteral("id")));
        if (!item)
            return notFound("Menu item");
        (*item)["is_available"] = *available ? 1 : 0;
        return ok({{"message", "Availability updated"}});
    });
    server.route("DELETE", "/api/v1/menu-items/:id", [st](DemoRequest &req) {
        return removeById(*st, "menu_items", req.param(QStringLiteral("id"))) ? ok({{"message", "Menu item deleted"}})
                                                                             : notFound("Menu item");
    });
    // The lists a dish form chooses from. They are the collections itemChanges checks the ids
    // against, so a choice made from this reply passes there while the record exists.
    server.route("GET", "/api/v1/menu-items/form-options", [st](DemoRequest &) {
        return ok({{"data", {{"taxes", st->collection("taxes")}, {"categories", st->collection("item_categories")},
                             {"menus", st->collection("menus")}}}});
    });
    server.route("POST", "/api/v1/menus", [st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        const QString name = f.required("menu_name");
        const QString timing = f.text("timing").value_or(QString());
        Json &menus = st->collection("menus");
        // The new menu is placed last: with 4 menus stored it gets sort order 5. The reference to
        // the list is read before the push, so the count does not include the new one.
        Json menu = {{"id", st->nextId("menus")}, {"menu_name", s(name)}, {"timing", s(timing)},
                     {"sort_order", menus.size() + 1}};
        // The menu belongs to the branch the user is working in; without a session it carries no
        // branch at all.
        if (req.session)
            menu["branch_id"] = req.session->branchId;
        menus.push_back(menu);
        return ok({{"message", "Menu created"}, {"menu", menu}});
    });
    server.route("GET", "/api/v1/item-categories", [st](DemoRequest &) {
        return ok({{"item_categories", st->collection("item_categories")}});
    });
    server.route("POST", "/api/v1/item-categories", [st](DemoRequest &req) {
        const QString name = Fields::of(req).required("category_name");
        Json &list = st->collection("item_categories");
        list.push_back({{"id", st->nextId("item_categories")}, {"category_name", s(name)}, {"sort_order", list.size() + 1}});
        return ok({{"message", "Category created"}});
    });
    server.route("PUT", "/api/v1/item-categories/:id", [st](DemoRequest &req) {
        const QString name = Fields::of(req).required("category_name");
        Json *category = findById(*st, "item_categories", req.param(QStringLiteral("id")));
        if (!category)
            return notFound("Category");
        (*category)["category_name"] = s(name);
        return ok({{"message", "Category updated"}});
    });
    server.route("DELETE", "/api/v1/item-categories/:id", [st](DemoRequest &req) {
        const QString id = req.param(QStringLiteral("id"));
        // Dishes refer to their category by id, so removing one in use would leave them pointing
        // at nothing. The ids are compared as text, which finds them whether stored as numbers or
        // text.
        for (const Json &item : st->collection("menu_items"))
            if (text(item, "item_category_id") == id)
                return DemoResponse::json({{"status", false}, {"message", "Move or delete the dishes of this category first"}}, 409);
        return removeById(*st, "item_categories", id) ? ok({{"message", "Category deleted"}}) : notFound("Category");
    });
    server.route("GET", "/api/v1/taxes", [st](DemoRequest &) { return ok({{"taxes", st->collection("taxes")}}); });
    server.route("POST", "/api/v1/taxes", [st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        const QString name = f.required("tax_name");
        // From 0 to 100, both allowed. The request calls it "percent" and the record
        // "tax_percent", here and in the update below.
        const std::optional<double> percent = f.amount("percent", 100);
        if (!percent)
            f.refuse("percent", QStringLiteral("The percent field is required."));
        st->collection("taxes").push_back({{"id", st->nextId("taxes")}, {"tax_name", s(name)}, {"tax_percent", *percent}});
        return ok({{"message", "Tax added"}});
    });
    server.route("PUT", "/api/v1/taxes/:id", [st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        // Reading the name only when it is sent lets an update change the percentage alone, while
        // a name sent blank is still refused.
        const std::optional<QString> name = f.has("tax_name") ? std::optional<QString>(f.required("tax_name")) : std::nullopt;
        const std::optional<double> percent = f.amount("percent", 100);
        if (!name && !percent)
            refuseEmptyUpdate();
        Json *tax = findById(*st, "taxes", req.param(QStringLiteral("id")));
        if (!tax)
            return notFound("Tax");
        if (name)
            (*tax)["tax_name"] = s(*name);
        if (percent)
            (*tax)["tax_percent"] = *percent;
        return ok({{"message", "Tax updated"}});
    });
    server.route("DELETE", "/api/v1/taxes/:id", [st](DemoRequest &req) {
        return removeById(*st, "taxes", req.param(QStringLiteral("id"))) ? ok({{"message", "Tax deleted"}}) : notFound("Tax");
    });

    // ---- customers
    server.route("GET", "/api/v1/customers", [st](DemoRequest &req) {
        // Worked out once for the whole list, then looked up per customer. A customer without
        // sales gets zeros from value().
        const QHash<qint64, CustomerFigures> figures = customerFigures(*st);
        Json found = Json::array();
        for (const Json &c : st->collection("customers"))
            if (matches(c, req.queryValue(QStringLiteral("search")), {"name", "phone", "email"}))
                found.push_back(withFigures(c, figures.value(integer(c, "id"))));
        Json pagination;
        // Paged after the search, so the page count and the total in the reply are those of the
        // matches and not of the whole book.
        Json page = pageOf(found, req, 15, pagination);
        return ok({{"customers", page}, {"pagination", pagination}});
    });
    // A customer form's fields, each checked; only those the body carries. A
    // phone number belongs to one customer.
    const auto customerFields = [st](const DemoRequest &req, qint64 selfId) {
        const Fields f = Fields::of(req);
        Json out = Json::object();
        if (f.has("name"))
            out["name"] = s(f.required("name"));
        for (const char *key : {"phone", "phone_code", "email"})
            if (const std::optional<QString> value = f.text(key))
                out[key] = s(*value);
        if (const std::optional<QString> address = f.text("delivery_address", limits::text))
            out["delivery_address"] = s(*address);
        // Blank numbers are not compared, so several customers may have none. Leaving out selfId
        // lets a customer keep the number on saving; a new customer passes 0, which stands for no
        // record. Orders are matched to customers by phone, which is why a number may not be
        // shared.
        if (const QString phone = text(out, "phone"); !phone.isEmpty())
            for (const Json &c : st->collection("customers"))
                if (text(c, "phone") == phone && integer(c, "id") != selfId)
                    f.refuse("phone", QStringLiteral("The phone has already been taken."));
        return out;
    };
    server.route("POST", "/api/v1/customers", [st, customerFields](DemoRequest &req) {
        const Json fields = customerFields(req, 0);
        if (!fields.contains("name"))
            return DemoResponse::validation(QStringLiteral("name"), QStringLiteral("The name field is required."));
        // A new customer has no figures yet, so the reply carries zeros in the same shape the list
        // route works out from the orders.
        Json customer = {{"id", st->nextId("customers")}, {"total_orders", 0}, {"total_spent", 0}, {"formatted_total_spent", "₹0.00"}};
        for (const auto &[key, value] : fields.items())
            customer[key] = value;
        st->collection("customers").push_back(customer);
        return ok({{"message", "Customer added"}, {"customer", customer}});
    });
    server.route("PUT", "/api/v1/customers/:id", [st, customerFields](DemoRequest &req) {
        // Found first because the phone check needs the customer's own id to leave out.
        Json *customer = findById(*st, "customers", req.param(QStringLiteral("id")));
        if (!customer)
            return notFound("Customer");
        const Json changes = customerFields(req, integer(*customer, "id"));
        if (changes.empty())
            refuseEmptyUpdate();
        for (const auto &[key, value] : changes.items())
            (*customer)[key] = value;
        return ok({{"message", "Customer updated"}});
    });
    server.route("DELETE", "/api/v1/customers/:id", [st](DemoRequest &req) {
        return removeById(*st, "customers", req.param(QStringLiteral("id"))) ? ok({{"message", "Customer deleted"}})
                                                                            : notFound("Customer");
    });
    server.route("GET", "/api/v1/customers/:id/orders", [st](DemoRequest &req) {
        const Json *customer = findById(*st, "customers", req.param(QStringLiteral("id")));
        if (!customer)
            return notFound("Customer");
        // The customer's own orders, newest first.
        const QHash<QString, qint64> byPhone = customersByPhone(*st);
        const qint64 id = integer(*customer, "id");
        Json orders = Json::array();
        const Json &all = st->collection("orders");
        // Uses the same two tests as customerFigures, so the rows listed here are the orders
        // counted in the customer's total.
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (book::isSale(*it) && customerOf(*it, byPhone) == id)
                orders.push_back(historyRow(*it));
        // Compares the times as text, which puts the latest first as long as they are written in
        // one sortable form. The sort is stable, so among equal times the order added later stays
        // ahead, as the backward walk left it.
        std::stable_sort(orders.begin(), orders.end(), [](const Json &a, const Json &b) {
            return text(a, "date_time") > text(b, "date_time");
        });
        return ok({{"orders", orders}});
    });

    // ---- delivery executives
    server.route("GET", "/api/v1/delivery-executives", [st](DemoRequest &req) {
        const QString status = req.queryValue(QStringLiteral("status"));
        // Each rider's delivery orders, in one pass over the orders.
        QHash<qint64, qint64> delivered;
        // Counts sales alone, so a draft or cancelled order does not add to a rider's number.
        // Orders without a rider read as 0 and are passed over.
        for (const Json &order : st->collection("orders"))
            if (book::isSale(order) && integer(order, "delivery_executive_id") > 0)
                ++delivered[integer(order, "delivery_executive_id")];
        Json found = Json::array();
        for (const Json &e : st->collection("delivery_executives"))
            if (matches(e, req.queryValue(QStringLiteral("search")), {"name", "phone"})
                && (status.isEmpty() || text(e, "status") == status)) {
                // The count is put on a copy and replaces the stored "orders_count", which is only
                // the 0 a new rider starts with.
                Json rider = e;
                rider["orders_count"] = delivered.value(integer(e, "id"));
                found.push_back(std::move(rider));
            }
        return ok({{"data", found}, {"meta", {{"total", found.size()}}}});
    });
    server.route("GET", "/api/v1/delivery-executives/phone-codes",
                 [st](DemoRequest &) { return ok({{"data", st->collection("delivery_phone_codes")}}); });
    // A rider form's fields, each checked; only those the body carries.
    const auto executiveFields = [](const DemoRequest &req) {
        const Fields f = Fields::of(req);
        Json out = Json::object();
        if (f.has("name"))
            out["name"] = s(f.required("name"));
        if (f.has("phone"))
            out["phone"] = s(f.required("phone"));
        if (const std::optional<QString> code = f.text("phone_code"))
            out["phone_code"] = s(*code);
        if (const std::optional<QString> status = f.word("status", {"available", "on_delivery", "inactive"}))
            out["status"] = s(*status);
        return out;
    };
    server.route("POST", "/api/v1/delivery-executives", [st, executiveFields](DemoRequest &req) {
        const Json fields = executiveFields(req);
        // The phone is the one field a new rider must have; executiveFields has already refused it
        // when it was sent blank.
        if (!fields.contains("phone"))
            return DemoResponse::validation(QStringLiteral("phone"), QStringLiteral("The phone field is required."));
        // Starting values that the submitted fields are laid over. The form has no vehicle number,
        // so a new rider has a blank one.
        Json e = {{"id", st->nextId("delivery_executives")}, {"orders_count", 0}, {"vehicle_number", ""}};
        for (const auto &[key, value] : fields.items())
            e[key] = value;
        st->collection("delivery_executives").push_back(e);
        return ok({{"message", "Delivery executive added"}, {"data", e}});
    });
    server.route("PUT", "/api/v1/delivery-executives/:id", [st, executiveFields](DemoRequest &req) {
        // A rider's fields can be checked without the stored record, so an ill-fitting or empty
        // change is refused before the lookup.
        const Json changes = executiveFields(req);
        if (changes.empty())
            refuseEmptyUpdate();
        Json *e = findById(*st, "delivery_executives", req.param(QStringLiteral("id")));
        if (!e)
            return notFound("Delivery executive");
        for (const auto &[key, value] : changes.items())
            (*e)[key] = value;
        return ok({{"message", "Delivery executive updated"}});
    });
    server.route("DELETE", "/api/v1/delivery-executives/:id", [st](DemoRequest &req) {
        const Json *e = findById(*st, "delivery_executives", req.param(QStringLiteral("id")));
        // A rider who is out keeps the record until the status changes. An unknown id gives null
        // here, passes on to removeById and ends as 404.
        if (e && text(*e, "status") == QLatin1String("on_delivery"))
            return DemoResponse::json({{"success", false}, {"message", "This rider is out on a delivery"}}, 409);
        return removeById(*st, "delivery_executives", req.param(QStringLiteral("id")))
                   ? ok({{"message", "Delivery executive deleted"}})
                   : notFound("Delivery executive");
    });

    // ---- staff and roles
    // A staff member is a sign-in user: the staff list is the users as the
    // back office shows them, and a change to a member is a change to the user
    // (a removed member signs in no more, a new role counts at once).
    const auto staffRow = [](const Json &user) {
        // Names the keys to show one by one, so the password and permissions a user record holds
        // do not get into the list. Defaults fill what an older or sparse record lacks, and a user
        // without roles is shown as "Staff".
        const Json roles = user.value("roles", Json::array());
        return Json{{"id", user.value("id", Json(0))},
                    {"name", user.value("name", Json(""))},
                    {"email", user.value("email", Json(""))},
                    {"phone_number", user.value("phone_number", Json(""))},
                    {"phone_code", user.value("phone_code", Json("91"))},
                    {"role_name", roles.empty() ? Json("Staff") : roles[0]},
                    {"is_available", user.value("is_available", Json(true))},
                    {"shift", user.value("shift", Json("Morning"))}};
    };
    server.route("GET", "/api/v1/staff", [st, staffRow](DemoRequest &) {
        Json rows = Json::array();
        for (const Json &user : st->collection("users"))
            rows.push_back(staffRow(user));
        return ok({{"roles", st->collection("roles")}, {"data", rows}});
    });
    // The display name of the role a form names by its internal or display name.
    const auto roleOf = [st](const Fields &f, const char *key) {
        // Gives the display name, because that is what user records keep in "roles". "branch_head"
        // and "Branch Head" both lead to "Branch Head"; the match is exact in its case.
        const QString wanted = f.required(key);
        for (const Json &r : st->collection("roles"))
            if (text(r, "name") == wanted || text(r, "display_name") == wanted)
                return text(r, "display_name");
        f.refuse(key, QStringLiteral("The selected role does not exist."));
    };
    // A staff form's fields, each checked; only those the body carries.
    const auto memberFields = [](const Fields &f) {
        Json out = Json::object();
        // These two may be left out but not blanked, whereas the phone fields below may be sent
        // empty.
        for (const char *key : {"name", "email"})
            if (f.has(key))
                out[key] = s(f.required(key));
        for (const char *key : {"phone_number", "phone_code"})
            if (const std::optional<QString> value = f.text(key))
                out[key] = s(*value);
        // Read for its check alone: a "phone" that is no text or is too long is refused, and the
        // value itself is not kept.
        f.text("phone");
        return out;
    };
    // The password a form sets, its confirmation alike.
    const auto passwordOf = [](const Fields &f) -> std::optional<QString> {
        // A blank password reads as none, so an edit form can leave the box empty and keep the old
        // one. Both fields are read untrimmed, since spaces can belong to a password, and a
        // confirmation that was sent has to be equal to the last character.
        const std::optional<QString> password = f.password("password");
        const std::optional<QString> confirmation = f.password("password_confirmation");
        if (!password || password->isEmpty())
            return std::nullopt;
        if (confirmation && *confirmation != *password)
            f.refuse("password_confirmation", QStringLiteral("The password confirmation does not match."));
        return password;
    };
    // Ignores case, so "A@x" and "a@x" count as the same address. `except` leaves out the member
    // being edited; a new member passes 0.
    const auto emailTaken = [st](const QString &email, qint64 except) {
        for (const Json &user : st->collection("users"))
            if (integer(user, "id") != except && text(user, "email").compare(email, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    server.route("POST", "/api/v1/staff", [st, roleOf, memberFields, passwordOf, emailTaken](DemoRequest &req) {
        const Fields f = Fields::of(req);
        Json member = memberFields(f);
        if (!member.contains("email"))
            return DemoResponse::validation(QStringLiteral("email"), QStringLiteral("The email field is required."));
        // The form may name the role under either key; a refusal then uses the key that was sent,
        // or "role_name" when neither was.
        const QString role = roleOf(f, f.has("role") ? "role" : "role_name");
        const std::optional<QString> password = passwordOf(f);
        if (!password)
            return DemoResponse::validation(QStringLiteral("password"), QStringLiteral("The password field is required."));
        if (emailTaken(text(member, "email"), 0))
            return DemoResponse::validation(QStringLiteral("email"), QStringLiteral("The email has already been taken."));
        Json user = member;
        // The id is taken only after all checks have passed, so a refused form does not use one
        // up.
        user["id"] = st->nextId("users");
        if (!user.contains("name"))
            user["name"] = "";
        if (!user.contains("phone_code"))
            user["phone_code"] = "91";
        user["password"] = s(*password);
        user["roles"] = Json::array({s(role)});
        user["permissions"] = Json::array();
        user["restaurant_id"] = st->restaurant().value("id", Json(1));
        // The new member joins the branch of the user who adds them, when that session has one.
        if (req.session && req.session->branchId > 0)
            user["branch_id"] = req.session->branchId;
        user["is_available"] = true;
        user["shift"] = "Morning";
        st->collection("users").push_back(user);
        return ok({{"message", "Staff member added"}});
    });
    server.route("PUT", "/api/v1/staff/:id", [st, memberFields, passwordOf, emailTaken](DemoRequest &req) {
        const Fields f = Fields::of(req);
        Json changes = memberFields(f);
        // Both role fields are checked for their form and then dropped: this route does not change
        // a role, the one below does.
        f.text("role");
        f.text("role_name");
        if (const std::optional<QString> password = passwordOf(f))
            changes["password"] = s(*password);
        if (changes.empty())
            refuseEmptyUpdate();
        Json *user = findById(*st, "users", req.param(QStringLiteral("id")));
        if (!user)
            return notFound("Staff member");
        // Comes after the lookup because the member's own address must not count as taken.
        if (changes.contains("email") && emailTaken(text(changes, "email"), integer(*user, "id")))
            return DemoResponse::validation(QStringLiteral("email"), QStringLiteral("The email has already been taken."));
        for (const auto &[key, value] : changes.items())
            (*user)[key] = value;
        return ok({{"message", "Staff member updated"}});
    });
    server.route("PUT", "/api/v1/staff/:id/role", [st, roleOf](DemoRequest &req) {
        // The role is checked before the member is looked up, and the list written below holds
        // just this one role, replacing any the member had.
        const QString role = roleOf(Fields::of(req), "role");
        Json *user = findById(*st, "users", req.param(QStringLiteral("id")));
        if (!user)
            return notFound("Staff member");
        (*user)["roles"] = Json::array({s(role)});
        return ok({{"message", "Role updated"}});
    });
    server.route("DELETE", "/api/v1/staff/:id", [st](DemoRequest &req) {
        // Comparing the session's user with the path as text keeps the signed-in user from
        // removing the record their own session depends on.
        if (req.session && QString::number(req.session->userId) == req.param(QStringLiteral("id")))
            return DemoResponse::json({{"status", false}, {"message", "You cannot remove yourself"}}, 409);
        if (!removeById(*st, "users", req.param(QStringLiteral("id"))))
            return notFound("Staff member");
        // A member who waited tables is no longer offered as a waiter.
        removeById(*st, "waiters", req.param(QStringLiteral("id")));
        return ok({{"message", "Staff member removed"}});
    });
    // One handler under two paths, so both give the same list.
    const auto rolesList = [st](DemoRequest &) { return ok({{"data", st->collection("roles")}}); };
    server.route("GET", "/api/v1/roles", rolesList);
    server.route("GET", "/api/v1/staff/roles", rolesList);
    server.route("GET", "/api/v1/permissions", [st](DemoRequest &) { return ok({{"data", st->collection("permissions")}}); });
    server.route("GET", "/api/v1/roles/:id/permissions", [st](DemoRequest &req) {
        const Json *role = findById(*st, "roles", req.param(QStringLiteral("id")));
        if (!role)
            return notFound("Role");
        Json names = Json::array();
        // The outer loop runs over the catalogue, so the names come in its order and not in the
        // order the rights were granted. An id that is no longer in the catalogue adds no name.
        for (const Json &p : st->collection("permissions"))
            for (const Json &id : role->value("permission_ids", Json::array()))
                if (id == p["id"])
                    names.push_back(p["name"]);
        return ok({{"assigned_permission_ids", role->value("permission_ids", Json::array())},
                   {"assigned_permission_names", names}, {"permissions", st->collection("permissions")}});
    });
    server.route("POST", "/api/v1/roles/:id/permissions/:permission", [st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        const std::optional<bool> enabled = f.flag("enabled");
        if (!enabled)
            f.refuse("enabled", QStringLiteral("The enabled field is required."));
        Json *role = findById(*st, "roles", req.param(QStringLiteral("id")));
        if (!role)
            return notFound("Role");
        const qint64 permission = req.param(QStringLiteral("permission")).toLongLong();
        if (!findById(*st, "permissions", QString::number(permission)))
            return notFound("Permission");
        // The right is first left out of the copied list and then added at its end when enabled,
        // so enabling it twice does not list it twice, and disabling one that is not held changes
        // nothing.
        Json ids = Json::array();
        for (const Json &id : role->value("permission_ids", Json::array()))
            if (id.is_number() && id.get<qint64>() != permission)
                ids.push_back(id);
        if (*enabled)
            ids.push_back(permission);
        (*role)["permission_ids"] = ids;
        return ok({{"message", "Permission updated"}});
    });
    server.route("POST", "/api/v1/roles", [st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        const QString name = f.text("display_name").value_or(QString());
        if (name.isEmpty())
            return DemoResponse::validation(QStringLiteral("display_name"), QStringLiteral("The role name is required."));
        // Checked for its form and dropped, as the internal name is made from the display name
        // below.
        f.text("name");
        Json ids = Json::array();
        if (const Json *given = f.list("permission_ids"))
            for (const Json &id : *given) {
                // The ids have to be JSON whole numbers and known ones; a single unknown id
                // refuses the whole role.
                if (!id.is_number_integer() || !findById(*st, "permissions", QString::number(id.get<qint64>())))
                    f.refuse("permission_ids", QStringLiteral("The selected permissions do not exist."));
                ids.push_back(id);
            }
        // Copying wins over a given list: the other role's rights replace `ids` and are not added
        // to them. Later changes to that role do not reach the new one.
        if (const std::optional<qint64> copyFrom = f.id("copy_from")) {
            const Json *from = findById(*st, "roles", QString::number(*copyFrom));
            if (!from)
                f.refuse("copy_from", QStringLiteral("The selected role does not exist."));
            ids = from->value("permission_ids", Json::array());
        }
        // The internal name is the display name in lower case with underscores: "Floor Manager"
        // becomes "floor_manager". Roles made here are not default ones, so they can be deleted
        // again.
        Json role = {{"id", st->nextId("roles")}, {"name", s(name.toLower().replace(' ', '_'))}, {"display_name", s(name)},
                     {"is_default", false}, {"permission_ids", ids}};
        st->collection("roles").push_back(role);
        return ok({{"message", "Role created"}, {"data", role}});
    });
    server.route("DELETE", "/api/v1/roles/:id", [st](DemoRequest &req) {
        const Json *role = findById(*st, "roles", req.param(QStringLiteral("id")));
        // An unknown id gives null and falls through to removeById, which leads to the 404.
        if (role && role->value("is_default", false))
            return DemoResponse::json({{"status", false}, {"message", "Default role cannot be deleted"}}, 409);
        return removeById(*st, "roles", req.param(QStringLiteral("id"))) ? ok({{"message", "Role deleted"}}) : notFound("Role");
    });

    // ---- payments, dues, expenses
    server.route("GET", "/api/v1/payments", [st](DemoRequest &req) {
        // The branch's own payments (those of its orders), newest first.
        Json rows = Json::array();
        // A payment that carries no branch is shown to each branch, and without a session none is
        // left out.
        for (const Json &p : st->collection("payments"))
            if (!p.contains("branch_id") || !req.session || integer(p, "branch_id") == req.session->branchId)
                rows.push_back(p);
        // Reversing before the stable sort puts the later recorded of two payments with the same
        // time first. The sort itself compares the times as text.
        std::reverse(rows.begin(), rows.end());
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Json &a, const Json &b) { return text(a, "created_at") > text(b, "created_at"); });
        return ok({{"data", rows}});
    });
    server.route("GET", "/api/v1/payments/due", [st](DemoRequest &req) {
        return ok({{"data", dueRecords(*st, req.session ? req.session->branchId : 0)}});
    });
    server.route("GET", "/api/v1/expenses", [st](DemoRequest &req) {
        const QString from = req.queryValue(QStringLiteral("start_date"));
        const QString to = req.queryValue(QStringLiteral("end_date"));
        Json rows = Json::array();
        double total = 0, paid = 0;
        for (const Json &e : st->collection("expenses")) {
            // Cut to yyyy-MM-dd, where comparing as text is comparing by date. Both ends of the
            // range are included, and an end that was not sent does not limit.
            const QString date = text(e, "expense_date").left(10);
            if (!matches(e, req.queryValue(QStringLiteral("search")), {"expense_title", "description", "paid_to"})
                || (!from.isEmpty() && date < from) || (!to.isEmpty() && date > to))
                continue;
            rows.push_back(e);
            // Summed over all matches before the page is cut, so the totals do not change as the
            // reader turns pages.
            total += number(e, "amount");
            if (text(e, "payment_status") == QLatin1String("paid"))
                paid += number(e, "amount");
        }
        Json pagination;
        Json page = pageOf(rows, req, 50, pagination);
        Json meta = pagination;
        meta["total_amount"] = money(total);
        meta["paid_amount"] = money(paid);
        // What is not marked "paid" is pending: 1000 in all with 600 paid leaves 400, so the two
        // parts add up to the total.
        meta["pending_amount"] = money(total - paid);
        return ok({{"data", page}, {"meta", meta}});
    });
    // The expenses of the period the request names (the reports' own period reader).
    server.route("GET", "/api/v1/reports/expenses", [st](DemoRequest &req) {
        QString why;
        // `why` is filled when a value cannot be read, and the reply passes it on. A request
        // without dates is valid and reads as all time.
        const std::optional<book::Period> period = book::readPeriod(req, &why);
        if (!period)
            return book::unreadablePeriod(why);
        Json rows = Json::array();
        double total = 0, paid = 0;
        for (const Json &e : st->collection("expenses")) {
            const QDate date = QDate::fromString(text(e, "expense_date").left(10), QStringLiteral("yyyy-MM-dd"));
            // A voucher without a readable date cannot be placed in a period, so it shows only
            // when the period has neither a first nor a last day.
            if ((period->from && (!date.isValid() || date < *period->from)) || (period->to && (!date.isValid() || date > *period->to)))
                continue;
            rows.push_back(e);
            total += number(e, "amount");
            if (text(e, "payment_status") == QLatin1String("paid"))
                paid += number(e, "amount");
        }
        return ok({{"data", {{"expenses", rows},
                             {"summary", {{"total_amount", money(total)}, {"paid", money(paid)}, {"pending", money(total - paid)},
                                          {"count", rows.size()}}}}}});
    });
    server.route("GET", "/api/v1/expenses/payment-methods",
                 [st](DemoRequest &) { return ok({{"data", st->collection("expense_payment_methods")}}); });
    // A voucher form's fields, each checked; only those the body carries (a
    // date sent as null clears it).
    const auto expenseFields = [st](const DemoRequest &req) {
        const Fields f = Fields::of(req);
        Json out = Json::object();
        if (f.has("expense_title"))
            out["expense_title"] = s(f.required("expense_title"));
        if (const std::optional<double> amount = f.amount("amount")) {
            // amount() allows 0, which suits a dish or a tax but not a voucher, so the stricter
            // rule is added here.
            if (*amount <= 0)
                f.refuse("amount", QStringLiteral("The amount must be more than 0."));
            out["amount"] = money(*amount);
        }
        for (const char *key : {"expense_date", "payment_date", "payment_due_date"}) {
            // Three outcomes for a date: a valid day is stored as yyyy-MM-dd, a null or blank one
            // is stored as null, and an absent key is left out. date() gives nothing for the last
            // two alike, so the raw JSON has to tell them apart.
            if (const std::optional<QDate> day = f.date(key))
                out[key] = s(day->toString(Qt::ISODate));
            else if (req.json.contains(key) && (req.json[key].is_null() || text(req.json, key).isEmpty()))
                out[key] = nullptr;
        }
        if (const std::optional<QString> status = f.word("payment_status", {"paid", "pending"}))
            out["payment_status"] = s(*status);
        // The allowed methods are the ids of the store's own list, so a method added there is
        // accepted without a change here.
        QStringList methods;
        for (const Json &m : st->collection("expense_payment_methods"))
            methods << text(m, "id");
        if (const std::optional<QString> method = f.word("payment_method", methods))
            out["payment_method"] = s(*method);
        if (const std::optional<QString> paidTo = f.text("paid_to"))
            out["paid_to"] = s(*paidTo);
        if (const std::optional<QString> description = f.text("description", limits::text))
            out["description"] = s(*description);
        // Stores the id together with a copy of the category record, so the voucher can be shown
        // without a second lookup; the two have to be written as a pair.
        if (const std::optional<qint64> categoryId = f.id("expense_category_id")) {
            const Json *category = findById(*st, "expense_categories", QString::number(*categoryId));
            if (!category)
                f.refuse("expense_category_id", QStringLiteral("The selected category does not exist."));
            out["expense_category_id"] = *categoryId;
            out["category"] = *category;
        } else if (req.json.contains("expense_category_id")) {
            // Only a null gets here, since id() refuses a blank text. It clears the id and the
            // copied record together, so that one does not outlast the other.
            out["expense_category_id"] = nullptr;
            out["category"] = nullptr;
        }
        return out;
    };
    server.route("POST", "/api/v1/expenses", [st, expenseFields](DemoRequest &req) {
        const Json fields = expenseFields(req);
        // Testing for null matters for the date, which expenseFields stores as null when it was
        // sent blank; contains() alone would let a voucher without a day through. refuse() throws,
        // so the first missing field ends the request.
        for (const char *key : {"expense_title", "amount", "expense_date"})
            if (!fields.contains(key) || fields[key].is_null())
                Fields::of(req).refuse(key, QStringLiteral("The %1 field is required.")
                                                .arg(QString::fromLatin1(key).replace(QLatin1Char('_'), QLatin1Char(' '))));
        // A voucher without a payee gets a blank one; what the form sent is laid over this.
        Json e = {{"id", st->nextId("expenses")}, {"paid_to", ""}};
        for (const auto &[key, value] : fields.items())
            e[key] = value;
        st->collection("expenses").push_back(e);
        return ok({{"message", "Expense added successfully"}, {"data", e}});
    });
    server.route("PUT", "/api/v1/expenses/:id", [st, expenseFields](DemoRequest &req) {
        const Json changes = expenseFields(req);
        if (changes.empty())
            refuseEmptyUpdate();
        Json *e = findById(*st, "expenses", req.param(QStringLiteral("id")));
        if (!e)
            return notFound("Expense");
        for (const auto &[key, value] : changes.items())
            (*e)[key] = value;
        return ok({{"message", "Expense updated successfully"}});
    });
    server.route("DELETE", "/api/v1/expenses/:id", [st](DemoRequest &req) {
        return removeById(*st, "expenses", req.param(QStringLiteral("id"))) ? ok({{"message", "Expense deleted successfully"}})
                                                                           : notFound("Expense");
    });
    server.route("GET", "/api/v1/expense-categories", [st](DemoRequest &req) {
        Json rows = Json::array();
        for (const Json &c : st->collection("expense_categories"))
            if (matches(c, req.queryValue(QStringLiteral("search")), {"name", "description"}))
                rows.push_back(c);
        return ok({{"data", rows}});
    });
    server.route("POST", "/api/v1/expense-categories", [st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        const QString name = f.text("name").value_or(QString());
        if (name.isEmpty())
            return DemoResponse::json({{"success", false}, {"message", "The given data was invalid."},
                                       {"errors", {{"name", Json::array({"The name field is required."})}}}}, 422);
        const QString description = f.text("description", limits::text).value_or(QString());
        // Checked for its form and dropped: a new category starts out active whatever the form
        // says.
        f.flag("is_active");
        st->collection("expense_categories").push_back({{"id", st->nextId("expense_categories")}, {"name", s(name)},
                                                        {"description", s(description)}, {"is_active", 1},
                                                        {"created_at", s(QDateTime::currentDateTime().toString(Qt::ISODate))}});
        return ok({{"message", "Expense category created successfully"}});
    });
    server.route("PUT", "/api/v1/expense-categories/:id", [st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        Json changes = Json::object();
        // The name and the description can be changed one at a time. A blank description is
        // accepted and empties the stored one, a blank name is refused.
        if (f.has("name"))
            changes["name"] = s(f.required("name"));
        if (const std::optional<QString> description = f.text("description", limits::text))
            changes["description"] = s(*description);
        if (changes.empty())
            refuseEmptyUpdate();
        Json *c = findById(*st, "expense_categories", req.param(QStringLiteral("id")));
        if (!c)
            return notFound("Expense category");
        for (const auto &[key, value] : changes.items())
            (*c)[key] = value;
        return ok({{"message", "Expense category updated successfully"}});
    });
    server.route("DELETE", "/api/v1/expense-categories/:id", [st](DemoRequest &req) {
        return removeById(*st, "expense_categories", req.param(QStringLiteral("id")))
                   ? ok({{"message", "Expense category deleted successfully"}})
                   : notFound("Expense category");
    });

    // ---- settings, profile, password
    server.route("GET", "/api/v1/restaurant-settings", [st](DemoRequest &) {
        // The restaurant's fields are sent twice, at the top level and nested under "restaurant";
        // the taxes are added to the outer copy alone, and the stored record is not touched.
        const Json restaurant = st->restaurant();
        Json out = restaurant;
        out["taxes"] = st->collection("taxes");
        out["restaurant"] = restaurant;
        return ok(out);
    });
    server.route("POST", "/api/v1/restaurant-settings", [st](DemoRequest &req) {
        // Settings come as JSON, or as a multipart form when a logo travels with them, so the
        // fields are read through formBody and not straight from the request.
        const FormBody form = formBody(req);
        const Fields f(form.fields);
        Json changes = Json::object();
        // The name has to come with each save, while the other fields are changed only when sent.
        changes["name"] = s(f.required("name"));
        for (const char *key : {"phone_number", "email", "upi_id", "theme_hex"})
            if (const std::optional<QString> value = f.text(key))
                changes[key] = s(*value);
        if (const std::optional<QString> address = f.text("address", limits::text))
            changes["address"] = s(*address);
        // Taken after the fields have been checked, so a refusal above leaves the stored settings
        // as they were.
        Json &restaurant = st->data["restaurant"];
        for (const auto &[key, value] : changes.items())
            restaurant[key] = value;
        // Without a file the path is blank and the old logo stays.
        if (const QString logo = keepUpload("logo", form); !logo.isEmpty())
            restaurant["logo_url"] = s(logo);
        return ok({{"message", "Settings updated successfully"}, {"restaurant", st->restaurant()}});
    });
    server.route("GET", "/api/v1/profile", [st](DemoRequest &req) {
        const Json *user = sessionUser(*st, req);
        if (!user)
            return DemoResponse::error(401, QStringLiteral("Unauthenticated."));
        Json out = {{"user", DemoStore::publicUser(*user)}, {"restaurant", st->restaurant()}};
        // A user was found, so there is a session and its branch can be read without another test.
        // When the branch does not exist the reply simply lacks the key.
        if (const auto branch = st->branch(req.session->branchId))
            out["branch"] = *branch;
        return ok(out);
    });
    server.route("POST", "/api/v1/profile", [st](DemoRequest &req) {
        Json *user = sessionUser(*st, req);
        if (!user)
            return DemoResponse::error(401, QStringLiteral("Unauthenticated."));
        const FormBody form = formBody(req);
        const Fields f(form.fields);
        Json changes = Json::object();
        // Each save has to carry the address; the name may be left out, and the phone fields may
        // be sent blank.
        changes["email"] = s(f.required("email"));
        if (f.has("name"))
            changes["name"] = s(f.required("name"));
        for (const char *key : {"phone_code", "phone_number"})
            if (const std::optional<QString> value = f.text(key))
                changes[key] = s(*value);
        for (const auto &[key, value] : changes.items())
            (*user)[key] = value;
        // The record keeps the full path here, unlike a dish, which keeps the file name alone.
        if (const QString photo = keepUpload("profile", form); !photo.isEmpty())
            (*user)["profile_photo_url"] = s(photo);
        return ok({{"message", "Profile updated successfully"}, {"user", DemoStore::publicUser(*user)}});
    });
    server.route("POST", "/api/v1/profile/change-password", [st](DemoRequest &req) {
        Json *user = sessionUser(*st, req);
        if (!user)
            return DemoResponse::error(401, QStringLiteral("Unauthenticated."));
        const Fields f = Fields::of(req);
        // Read as passwords and so not trimmed; a missing one becomes a blank text and goes
        // through the tests below like a wrong one.
        const QString current = f.password("current_password").value_or(QString());
        const QString fresh = f.password("new_password").value_or(QString());
        const QString confirmation = f.password("new_password_confirmation").value_or(QString());
        if (!st->passwordMatches(*user, current))
            return DemoResponse::json({{"status", false}, {"message", "The given data was invalid."},
                                       {"errors", {{"current_password", Json::array({"The current password is incorrect."})}}}}, 422);
        // One message covers both rules. A missing confirmation is blank, so it cannot equal a
        // password of 8 or more characters.
        if (fresh.size() < 8 || fresh != confirmation)
            return DemoResponse::json({{"status", false}, {"message", "The given data was invalid."},
                                       {"errors", {{"new_password", Json::array({"The new password must be at least 8 characters and match its confirmation."})}}}}, 422);
        (*user)["password"] = s(fresh);
        return ok({{"message", "Password changed successfully"}});
    });

    // ---- branches
    server.route("POST", "/api/v1/branches", [st](DemoRequest &req) {
        const Json fields = branchFields(req);
        // branchFields leaves an absent name out, so a new branch has to be tested for it here.
        if (!fields.contains("name"))
            return DemoResponse::validation(QStringLiteral("name"), QStringLiteral("The name field is required."));
        const qint64 id = st->nextId("branches");
        // Fields that were not sent get defaults: a blank address, no coordinates and active. The
        // hash is built from the id, so branch 3 gets "branch-3" and two ids do not share one.
        Json branch = {{"id", id}, {"name", fields["name"]}, {"address", fields.value("address", Json(""))},
                       {"lat", fields.value("lat", Json())}, {"lng", fields.value("lng", Json())},
                       {"is_active", fields.value("is_active", Json(1))},
                       {"unique_hash", s(QStringLiteral("branch-%1").arg(id))},
                       {"created_at", s(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))}};
        st->collection("branches").push_back(branch);
        return ok({{"message", "Branch created successfully"}, {"data", branch}});
    });
    server.route("PUT", "/api/v1/branches/:id", [st](DemoRequest &req) {
        const Json changes = branchFields(req);
        if (changes.empty())
            refuseEmptyUpdate();
        Json *branch = findById(*st, "branches", req.param(QStringLiteral("id")));
        if (!branch)
            return notFound("Branch");
        for (const auto &[key, value] : changes.items())
            (*branch)[key] = value;
        return ok({{"message", "Branch updated successfully"}});
    });
    server.route("DELETE", "/api/v1/branches/:id", [st](DemoRequest &req) {
        // Tested first, so the last branch stays whichever id is named.
        if (st->collection("branches").size() <= 1)
            return DemoResponse::json({{"status", false}, {"message", "The last branch cannot be deleted"}}, 409);
        // The session works in this branch, and records are filtered by it, so it has to move
        // elsewhere before the branch can go.
        if (req.session && QString::number(req.session->branchId) == req.param(QStringLiteral("id")))
            return DemoResponse::json({{"status", false}, {"message", "Switch to another branch before deleting this one"}}, 409);
        return removeById(*st, "branches", req.param(QStringLiteral("id"))) ? ok({{"message", "Branch deleted successfully"}})
                                                                           : notFound("Branch");
    });

    // ---- the pictures uploaded during the run
    server.route("GET", "/user-uploads/:kind/:file", [](DemoRequest &req) {
        // constFind does not add an entry for an unknown path. Only what was uploaded during this
        // run is found, as the map starts empty.
        const auto found = uploads().constFind(req.path);
        if (found == uploads().constEnd())
            return DemoResponse::error(404, QStringLiteral("No such picture"));
        DemoResponse r;
        r.rawBody = *found;
        r.contentType = pictureType(req.path);
        return r;
    });

    // ---- invoice templates
    server.route("GET", "/api/v1/invoice-templates", [st](DemoRequest &) {
        return ok({{"data", st->data["invoice_templates"]}, {"active_template_id", st->data["active_invoice_template"]}});
    });
    server.route("POST", "/api/v1/invoice-templates/update", [st](DemoRequest &req) {
        const QString id = Fields::of(req).required("template_id");
        bool found = false;
        // The id is looked for before any flag is changed, because the loop below would otherwise
        // clear the selection for an unknown one.
        for (const Json &t : st->data["invoice_templates"])
            found = found || text(t, "id") == id;
        if (!found)
            return notFound("Invoice template");
        // Sets the flag on each template, true for the match and false for the others, which takes
        // the mark off the former choice. required() reads a number as its digits, so 2 and "2"
        // both select the second sample.
        for (Json &t : st->data["invoice_templates"])
            t["is_selected"] = text(t, "id") == id;
        st->data["active_invoice_template"] = s(id);
        return ok({{"message", "Invoice template updated successfully"}});
    });

    // ---- WhatsApp: a pretend client that pairs a while (20 s unless told) after a restart
    server.route("GET", "/api/v1/whatsapp/status", [st](DemoRequest &) {
        // There is no timer behind the pairing: the state moves on when somebody asks for it. The
        // first request after the delay finds "qr_ready", turns it into "connected" and drops the
        // code; an earlier one still gets the code.
        Json &w = st->data["whatsapp"];
        const qint64 restartedAt = integer(w, "restarted_at");
        if (text(w, "status") == QLatin1String("qr_ready") && restartedAt > 0
            && QDateTime::currentMSecsSinceEpoch() - restartedAt >= st->whatsAppPairingDelayMs) {
            w["status"] = "connected";
            w["qr"] = nullptr;
            w["name"] = st->restaurant().value("name", Json("Restaurant"));
            w["info"] = whatsAppInfo(*st);
        }
        Json out = {{"status", w["status"]}, {"qr", w.value("qr", Json())}, {"name", w.value("name", Json())}};
        // The account is present only while connected, since a restart erases it and a logout
        // replaces the whole record.
        if (w.contains("info") && w["info"].is_object())
            out["info"] = w["info"];
        return DemoResponse::json(out);
    });
    server.route("POST", "/api/v1/whatsapp/restart", [st](DemoRequest &) {
        Json &w = st->data["whatsapp"];
        w["status"] = "qr_ready";
        // The time in the text makes the code of each restart a new one.
        w["qr"] = s(QStringLiteral("DINEVO-DEMO-PAIRING-%1").arg(QDateTime::currentMSecsSinceEpoch()));
        // The wait for pairing is measured from here, so another restart while waiting starts it
        // over.
        w["restarted_at"] = QDateTime::currentMSecsSinceEpoch();
        w.erase("info");
        return ok({{"message", "WhatsApp client restarted. Scan the new QR code (the demo pairs by itself in 20 s)."}});
    });
    server.route("POST", "/api/v1/whatsapp/logout", [st](DemoRequest &) {
        // Replacing the whole object also drops "info", and a status other than "qr_ready" keeps
        // the status route from pairing by itself.
        st->data["whatsapp"] = {{"status", "disconnected"}, {"qr", nullptr}, {"name", nullptr}, {"restarted_at", 0}};
        return ok({{"message", "WhatsApp disconnected successfully."}});
    });
    server.route("POST", "/api/v1/whatsapp/send", [st](DemoRequest &req) {
        const Fields f = Fields::of(req);
        const QString phone = f.text("phone").value_or(QString());
        // Checked for its form and length only. The demo sends nothing, so the text is not used
        // any further.
        f.text("message", limits::text);
        // Comes before the phone test, so without a connection the reply is 409 whatever the
        // number looks like.
        if (text(st->data["whatsapp"], "status") != QLatin1String("connected"))
            return DemoResponse::json({{"success", false}, {"error", "WhatsApp is not connected. Restart the client and scan the QR code."}}, 409);
        if (phone.size() < 10)
            return DemoResponse::json({{"success", false}, {"error", "Invalid phone number"}}, 422);
        return ok({{"message", s(QStringLiteral("Test message sent to +%1 successfully!").arg(phone))}});
    });
    // The bill of an order to its customer's phone.
    server.route("POST", "/api/v1/whatsapp/send-bill", [st](DemoRequest &req) {
        const std::optional<qint64> orderId = Fields::of(req).id("order_id");
        if (text(st->data["whatsapp"], "status") != QLatin1String("connected"))
            return DemoResponse::json({{"success", false}, {"error", "WhatsApp is not connected. Connect it in WhatsApp Settings first."}}, 409);
        // Without an order id 0 is looked up, a value id() does not accept from a request, so the
        // usual answer is that the order was not found.
        const Json *order = findById(*st, "orders", QString::number(orderId.value_or(0)));
        if (!order)
            return DemoResponse::json({{"success", false}, {"error", "Order not found"}}, 404);
        QString phone = text(order->value("customer", Json::object()), "phone");
        // Keeps the digits alone, so "+91 98450-10000" becomes 919845010000 and the length tests
        // below count digits.
        phone.remove(QRegularExpression(QStringLiteral("\\D")));
        if (phone.size() < 10)
            return DemoResponse::json({{"success", false}, {"error", "The order has no customer phone number"}}, 422);
        // Exactly ten digits are taken as a number without its country code and get 91; a longer
        // one is left as it is.
        if (phone.size() == 10)
            phone.prepend(QStringLiteral("91"));
        // Shows the formatted number when the order has one and the plain number otherwise.
        const QString number = text(*order, "formatted_order_number").isEmpty() ? text(*order, "order_number")
                                                                                 : text(*order, "formatted_order_number");
        return ok({{"message", s(QStringLiteral("Bill %1 sent to +%2 on WhatsApp").arg(number, phone))}});
    });
}

} // namespace

// Both functions are in the unnamed namespace and cannot be called by name from another source
// file, so they are handed over here.
DINEVO_DEMO_ROUTES(registerBackOfficeRoutes)
DINEVO_DEMO_SEED(2, ensureBackOffice)

} // namespace dinevo::demo
