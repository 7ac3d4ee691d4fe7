// Demo backend: the back office. Menu items (create, edit with a picture,
// availability, delete, bulk import), menus, item categories, taxes,
// customers (paged), delivery executives, staff and roles, payments, dues,
// expenses and their categories, the eight reports over the last days,
// restaurant settings, profile, password, branches, invoice templates and a
// pretend WhatsApp client. Sample data is added for collections the seed does
// not carry; everything lives in memory for the run.

#include "demo_book.h"
#include "demo_server.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace dinevo::demo {
namespace {

std::string s(const QString &text) { return text.toStdString(); }

QString text(const Json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || object[key].is_null())
        return {};
    const Json &v = object[key];
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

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

qint64 integer(const Json &object, const char *key, qint64 fallback = 0)
{
    return qint64(std::llround(number(object, key, double(fallback))));
}

double money(double value) { return std::round(value * 100.0) / 100.0; }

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

QString today(int daysBack = 0) { return QDate::currentDate().addDays(-daysBack).toString(QStringLiteral("yyyy-MM-dd")); }

// ---- request bodies: JSON, or the text fields of a multipart form --------------------

struct FormBody {
    Json fields = Json::object();
    QString fileName;   // the first file part's name, "" when none
    QByteArray fileBytes;
};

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
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = req.body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (req.body.mid(pos, 2) == "--")
            break;
        const qsizetype headEnd = req.body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0)
            break;
        const QByteArray head = req.body.mid(pos, headEnd - pos);
        const qsizetype next = req.body.indexOf("\r\n" + delimiter, headEnd + 4);
        if (next < 0)
            break;
        const QByteArray content = req.body.mid(headEnd + 4, next - headEnd - 4);
        static const QRegularExpression nameRe(QStringLiteral("\\bname=\"([^\"]*)\""));
        static const QRegularExpression fileRe(QStringLiteral("filename=\"([^\"]*)\""));
        const QString headText = QString::fromUtf8(head);
        const QString name = nameRe.match(headText).captured(1);
        const auto file = fileRe.match(headText);
        if (file.hasMatch()) {
            if (out.fileName.isEmpty()) {
                out.fileName = file.captured(1);
                out.fileBytes = content;
            }
            out.fields[s(name) + "_file"] = s(file.captured(1));
        } else if (!name.isEmpty()) {
            out.fields[s(name)] = s(QString::fromUtf8(content));
        }
        pos = next + 2;
    }
    return out;
}

// A digit text or number as a JSON number, else the text.
Json numeric(const Json &value)
{
    if (value.is_string()) {
        bool ok = false;
        const QString t = QString::fromStdString(value.get<std::string>());
        const qint64 n = t.toLongLong(&ok);
        if (ok)
            return n;
        const double d = t.toDouble(&ok);
        if (ok)
            return d;
    }
    return value;
}

Json pageOf(const Json &rows, const DemoRequest &req, qint64 defaultPerPage, Json &pagination)
{
    const qint64 perPage = std::max<qint64>(1, req.queryValue(QStringLiteral("per_page")).toLongLong() > 0
                                                   ? req.queryValue(QStringLiteral("per_page")).toLongLong()
                                                   : defaultPerPage);
    const qint64 total = qint64(rows.size());
    const qint64 lastPage = std::max<qint64>(1, (total + perPage - 1) / perPage);
    const qint64 page = std::clamp<qint64>(std::max<qint64>(1, req.queryValue(QStringLiteral("page")).toLongLong()), 1, lastPage);
    Json out = Json::array();
    for (qint64 i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i)
        out.push_back(rows[size_t(i)]);
    pagination = {{"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}};
    return out;
}

// A request's "is_active" as the records keep it (1 or 0); `kept` when it sends none.
Json activeFlag(const Json &body, const Json &kept)
{
    const Json *flag = body.is_object() && body.contains("is_active") ? &body.at("is_active") : nullptr;
    if (!flag || flag->is_null())
        return kept;
    const bool on = flag->is_boolean() ? flag->get<bool>()
        : flag->is_number()            ? flag->get<double>() != 0
                                       : text(body, "is_active") == QLatin1String("1") || text(body, "is_active") == QLatin1String("true");
    return on ? 1 : 0;
}

bool matches(const Json &row, const QString &search, std::initializer_list<const char *> keys)
{
    if (search.trimmed().isEmpty())
        return true;
    for (const char *key : keys)
        if (text(row, key).contains(search.trimmed(), Qt::CaseInsensitive))
            return true;
    return false;
}

Json *findById(DemoStore &store, const char *collection, const QString &id)
{
    for (Json &row : store.collection(collection))
        if (text(row, "id") == id)
            return &row;
    return nullptr;
}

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
    static QHash<QString, QByteArray> pictures;
    return pictures;
}

// Keeps the form's file as /user-uploads/<kind>/<file name> and gives that path ("" without a file).
QString keepUpload(const char *kind, const FormBody &form)
{
    if (form.fileName.isEmpty())
        return {};
    const QString path = QStringLiteral("/user-uploads/%1/%2").arg(QLatin1String(kind), form.fileName);
    uploads().insert(path, form.fileBytes);
    return path;
}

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
    Json &d = store.data;
    if (!d.contains(key) || !d[key].is_array() || d[key].empty())
        d[key] = Json::parse(json);
}

// The linked WhatsApp account: the restaurant's own number.
Json whatsAppInfo(const DemoStore &store)
{
    const QString phone = QStringLiteral("91") + text(store.restaurant(), "phone_number");
    return {{"wid", s(phone + QStringLiteral("@c.us"))}, {"phone", s(phone)}, {"platform", "demo"},
            {"pushname", store.restaurant().value("name", Json("Restaurant"))}};
}

void ensureBackOffice(DemoStore &store)
{
    Json &d = store.data;
    if (d.value("backoffice_seeded", false))
        return;
    d["backoffice_seeded"] = true;

    // A customer book longer than one page of 15.
    Json &customers = store.collection("customers");
    const char *first[] = {"Aarav", "Diya", "Kabir", "Isha", "Rohan", "Ananya", "Vihaan", "Saanvi", "Arjun", "Myra",
                           "Reyansh", "Kiara", "Advait", "Anika", "Vivaan", "Navya", "Ishaan", "Tara", "Dev", "Zoya"};
    const char *last[] = {"Sharma", "Iyer", "Reddy", "Nair", "Gupta"};
    for (int i = 0; customers.size() < 22; ++i) {
        const qint64 id = store.nextId("customers");
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(first[i % 20]), QLatin1String(last[i % 5]));
        customers.push_back({{"id", id}, {"name", s(name)}, {"phone", s(QStringLiteral("98450%1").arg(10000 + i * 37))},
                             {"phone_code", "91"}, {"email", s(name.toLower().replace(' ', '.') + "@example.com")},
                             {"delivery_address", s(QStringLiteral("%1 Residency Road, Bengaluru").arg(i + 3))}});
    }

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
        QStringList names;
        for (const Json &user : d.value("users", Json::array()))
            for (const Json &name : user.value("permissions", Json::array()))
                if (name.is_string() && !names.contains(QString::fromStdString(name.get<std::string>())))
                    names.append(QString::fromStdString(name.get<std::string>()));
        static const QStringList verbs = {"Create", "Show", "Update", "Delete", "Manage", "Export", "Settle", "Print"};
        for (const QString &name : std::as_const(names)) {
            QString group = name;
            for (const QString &verb : verbs)
                if (name.startsWith(verb + QLatin1Char(' ')))
                    group = name.mid(verb.size() + 1);
            permissions.push_back({{"id", permissions.size() + 1}, {"name", s(name)}, {"guard_name", "web"}, {"group", s(group)}});
        }
        d["permissions"] = permissions;
    }
    if (!d.contains("roles") || !d["roles"].is_array() || d["roles"].empty()) {
        const struct {
            const char *name, *display;
            bool isDefault;
        } roles[] = {{"admin", "Admin", true}, {"branch_head", "Branch Head", true}, {"cashier", "Cashier", false},
                     {"waiter", "Waiter", false}, {"chef", "Chef", false}};
        Json list = Json::array();
        for (const auto &role : roles) {
            Json ids = Json::array();
            for (const Json &permission : d["permissions"]) {
                bool held = QLatin1String(role.name) == QLatin1String("admin");
                const auto holds = [](const Json &list, const Json &value) {
                    return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
                };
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
    if (!d.contains("staff") || !d["staff"].is_array()) {
        Json staff = Json::array();
        for (const Json &user : d.value("users", Json::array())) {
            const Json roles = user.value("roles", Json::array());
            staff.push_back({{"id", user.value("id", Json(0))}, {"name", user.value("name", Json(""))},
                             {"email", user.value("email", Json(""))}, {"phone_number", user.value("phone_number", Json(""))},
                             {"phone_code", user.value("phone_code", Json("91"))},
                             {"role_name", roles.empty() ? Json("Staff") : roles[0]}, {"is_available", true},
                             {"shift", "Morning"}});
        }
        d["staff"] = staff;
    }

    fill(store, "expense_categories", R"([
        {"id": 1, "name": "Groceries", "description": "Vegetables, dairy and dry stock", "is_active": 1},
        {"id": 2, "name": "Utilities", "description": "Power, water and gas", "is_active": 1},
        {"id": 3, "name": "Rent", "description": "Premises", "is_active": 1},
        {"id": 4, "name": "Maintenance", "description": "Repairs and cleaning", "is_active": 1}])");
    fill(store, "expense_payment_methods", R"([{"id": "cash", "name": "Cash"}, {"id": "upi", "name": "UPI"},
        {"id": "bank_transfer", "name": "Bank Transfer"}, {"id": "card", "name": "Card"}, {"id": "cheque", "name": "Cheque"}])");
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
            for (const Json &c : d["expense_categories"])
                if (integer(c, "id") == r.category)
                    category = &c;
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
        d["active_invoice_template"] = "1";
    }
    // Not linked at the start: Restart shows a pairing QR code and the demo pairs by itself.
    if (!d.contains("whatsapp") || !d["whatsapp"].is_object())
        d["whatsapp"] = {{"status", "disconnected"}, {"qr", nullptr}, {"name", nullptr}, {"restarted_at", 0}};
}

// ---- menu ------------------------------------------------------------------------------

// A menu item as stored, from the fields of a create or edit form.
void applyItemFields(Json &item, const Json &f)
{
    const auto put = [&](const char *from, const char *to) {
        if (f.contains(from) && !f[from].is_null())
            item[to] = numeric(f[from]);
    };
    if (f.contains("item_name"))
        item["item_name"] = f["item_name"];
    else if (f.contains("name"))
        item["item_name"] = f["name"];
    if (f.contains("description"))
        item["description"] = f["description"];
    if (f.contains("type"))
        item["type"] = f["type"];
    if (f.contains("price"))
        item["price"] = number(f, "price");
    put("item_category_id", "item_category_id");
    put("menu_id", "menu_id");
    put("is_available", "is_available");
    put("show_on_customer_site", "show_on_customer_site");
    put("preparation_time", "preparation_time");
    Json variations = Json::array();
    if (f.contains("variations") && f["variations"].is_array()) {
        for (const Json &v : f["variations"])
            variations.push_back({{"id", variations.size() + 1}, {"variation", v.value("variation", Json(""))}, {"price", number(v, "price")}});
    } else {
        for (int i = 0; f.contains(s(QStringLiteral("variations[%1][variation]").arg(i))); ++i)
            variations.push_back({{"id", i + 1}, {"variation", f[s(QStringLiteral("variations[%1][variation]").arg(i))]},
                                  {"price", number(f, s(QStringLiteral("variations[%1][price]").arg(i)).c_str())}});
    }
    if (f.contains("has_variations"))
        item["variations"] = variations;
    if (f.contains("taxes")) {
        Json taxes = f["taxes"];
        if (taxes.is_string())
            taxes = Json::parse(taxes.get<std::string>(), nullptr, false);
        if (taxes.is_array())
            item["taxes"] = taxes;
    }
    if (f.contains("image_file"))
        item["image"] = f["image_file"];
}

// The fields of one CSV line: commas split, quotes group ("a, b" and "" for a quote).
QStringList csvFields(const QString &line)
{
    QStringList out;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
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
    out.append(cell.trimmed());
    return out;
}

// The id of the named record of a collection (case-insensitive), created when new.
Json idByName(DemoStore &store, const std::string &collection, const char *nameKey, const QString &name)
{
    for (const Json &record : store.collection(collection))
        if (text(record, nameKey).compare(name, Qt::CaseInsensitive) == 0)
            return record["id"];
    const qint64 id = store.nextId(collection);
    store.collection(collection).push_back({{"id", id}, {nameKey, s(name)}, {"is_active", 1}});
    return id;
}

DemoResponse bulkImport(DemoStore &store, const DemoRequest &req)
{
    const FormBody form = formBody(req);
    if (form.fileName.isEmpty())
        return DemoResponse::json({{"status", false}, {"message", "No file was uploaded"}}, 422);
    if (!form.fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return DemoResponse::json({{"status", false}, {"message", "The demo backend imports CSV files only"}}, 422);
    QStringList lines = QString::fromUtf8(form.fileBytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    if (lines.isEmpty())
        return DemoResponse::json({{"status", false}, {"message", "The file is empty"}}, 422);
    // Columns by their header names, as the import sheet's template writes them.
    QHash<QString, qsizetype> column;
    const QStringList header = csvFields(lines.first());
    for (qsizetype i = 0; i < header.size(); ++i)
        column.insert(header.at(i).toLower(), i);
    for (const char *required : {"item name", "price"})
        if (!column.contains(QString::fromLatin1(required)))
            return DemoResponse::json({{"status", false},
                                       {"message", s(QStringLiteral("The file has no \"%1\" column").arg(QString::fromLatin1(required)))}},
                                      422);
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
        if (name.isEmpty() || !priceOk || price <= 0)
            continue;
        const QString type = cell(cells, "food type").toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
        Json item = {{"id", store.nextId("menu_items")}, {"item_name", s(name)}, {"description", s(cell(cells, "description"))},
                     {"price", price}, {"type", s(type.isEmpty() ? QStringLiteral("veg") : type)}, {"item_category_id", 1},
                     {"menu_id", 1}, {"is_available", 1}, {"preparation_time", 15}, {"variations", Json::array()},
                     {"taxes", Json::array()}};
        if (const QString category = cell(cells, "item category"); !category.isEmpty())
            item["item_category_id"] = idByName(store, "item_categories", "category_name", category);
        if (const QString slot = cell(cells, "menu slot"); !slot.isEmpty())
            item["menu_id"] = idByName(store, "menus", "menu_name", slot);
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
    return QStringLiteral("₹") + QLocale(QLocale::English, QLocale::India).toString(money(value), 'f', 2);
}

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
    return phone.isEmpty() ? 0 : byPhone.value(phone);
}

QHash<QString, qint64> customersByPhone(DemoStore &store)
{
    QHash<QString, qint64> out;
    for (const Json &c : store.collection("customers"))
        if (const QString phone = text(c, "phone").trimmed(); !phone.isEmpty() && !out.contains(phone))
            out.insert(phone, integer(c, "id"));
    return out;
}

// Every customer's orders and spend, in one pass over the orders: their
// sales (neither drafts nor cancelled orders), at every branch.
QHash<qint64, CustomerFigures> customerFigures(DemoStore &store)
{
    const QHash<QString, qint64> byPhone = customersByPhone(store);
    QHash<qint64, CustomerFigures> out;
    for (const Json &order : store.collection("orders")) {
        if (!book::isSale(order))
            continue;
        if (const qint64 id = customerOf(order, byPhone); id > 0) {
            CustomerFigures &f = out[id];
            ++f.orders;
            f.spent += number(order, "total");
        }
    }
    return out;
}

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
    for (const char *key : {"id", "order_number", "formatted_order_number", "date_time", "status", "order_status",
                            "payment_status", "total", "items_count", "table_code", "waiter_name", "order_type"})
        if (order.contains(key))
            row[key] = order[key];
    row["items_count"] = qint64(order.value("items", Json::array()).size());
    row["formatted_total"] = s(rupeeText(number(order, "total")));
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
    const QHash<qint64, book::Received> received = book::receivedByOrder(store);
    const Json restaurantId = store.restaurant().value("id", Json(1));
    Json rows = Json::array();
    const Json &orders = store.collection("orders");
    for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
        const Json &order = *it;
        if (!book::wentOnDue(order) || !book::inBranch(order, branchId))
            continue;
        const qint64 id = integer(order, "id");
        const double total = money(number(order, "total"));
        const double paid = money(received.value(id).total);
        const bool settled = book::isPaid(order);
        const Json customer = order.value("customer", Json::object());
        Json row = Json::object();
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
        row["amount"] = settled ? 0.0 : money(std::max(0.0, total - paid));
        row["total_amount"] = total;
        row["amount_paid"] = paid;
        row["created_at"] = order.value("due_at", Json());
        if (settled)
            row["status"] = "paid";
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- the signed-in user ---------------------------------------------------------------------

Json *sessionUser(DemoStore &store, const DemoRequest &req)
{
    if (!req.session)
        return nullptr;
    for (Json &user : store.collection("users"))
        if (integer(user, "id") == req.session->userId)
            return &user;
    return nullptr;
}

void registerBackOfficeRoutes(DemoServer &server, DemoStore &store)
{
    DemoStore *st = &store;
    const auto seeded = [st](auto handler) {
        return [st, handler](DemoRequest &req) {
            ensureBackOffice(*st);
            return handler(req);
        };
    };

    // ---- menu items, menus, categories, taxes
    server.route("POST", "/api/v1/menu-items", seeded([st](DemoRequest &req) {
        const FormBody form = formBody(req);
        if (text(form.fields, "item_name").trimmed().isEmpty() && text(form.fields, "name").trimmed().isEmpty())
            return DemoResponse::json({{"status", false}, {"message", "The given data was invalid."},
                                       {"errors", {{"item_name", Json::array({"The item name field is required."})}}}}, 422);
        Json item = {{"id", st->nextId("menu_items")}, {"variations", Json::array()}, {"taxes", Json::array()}};
        applyItemFields(item, form.fields);
        keepUpload("item", form);
        st->collection("menu_items").push_back(item);
        Json out = item;
        if (item.contains("image"))
            out["item_photo_url"] = s(QStringLiteral("/user-uploads/item/") + text(item, "image"));
        return ok({{"message", "Menu item created"}, {"menu_item", out}});
    }));
    // Literal paths before the ":id" patterns they would otherwise match.
    server.route("POST", "/api/v1/menu-items/bulk-import", seeded([st](DemoRequest &req) { return bulkImport(*st, req); }));
    server.route("POST", "/api/v1/menu-items/:id", seeded([st](DemoRequest &req) {
        Json *item = findById(*st, "menu_items", req.param(QStringLiteral("id")));
        if (!item)
            return notFound("Menu item");
        const FormBody form = formBody(req);
        applyItemFields(*item, form.fields);
        keepUpload("item", form);
        Json out = *item;
        if (item->contains("image") && (*item)["image"].is_string())
            out["item_photo_url"] = s(QStringLiteral("/user-uploads/item/") + text(*item, "image"));
        return ok({{"message", "Menu item updated"}, {"menu_item", out}});
    }));
    server.route("POST", "/api/v1/menu-items/:id/toggle-status", seeded([st](DemoRequest &req) {
        Json *item = findById(*st, "menu_items", req.param(QStringLiteral("id")));
        if (!item)
            return notFound("Menu item");
        (*item)["is_available"] = integer(req.json, "is_available") ? 1 : 0;
        return ok({{"message", "Availability updated"}});
    }));
    server.route("DELETE", "/api/v1/menu-items/:id", seeded([st](DemoRequest &req) {
        return removeById(*st, "menu_items", req.param(QStringLiteral("id"))) ? ok({{"message", "Menu item deleted"}})
                                                                             : notFound("Menu item");
    }));
    server.route("GET", "/api/v1/menu-items/form-options", seeded([st](DemoRequest &) {
        return ok({{"data", {{"taxes", st->collection("taxes")}, {"categories", st->collection("item_categories")},
                             {"menus", st->collection("menus")}}}});
    }));
    server.route("POST", "/api/v1/menus", seeded([st](DemoRequest &req) {
        const QString name = text(req.json, "menu_name").trimmed();
        if (name.isEmpty())
            return DemoResponse::json({{"status", false}, {"message", "The menu name field is required."}}, 422);
        Json &menus = st->collection("menus");
        Json menu = {{"id", st->nextId("menus")}, {"menu_name", s(name)}, {"timing", req.json.value("timing", Json(""))},
                     {"sort_order", menus.size() + 1}};
        if (req.session)
            menu["branch_id"] = req.session->branchId;
        menus.push_back(menu);
        return ok({{"message", "Menu created"}, {"menu", menu}});
    }));
    server.route("GET", "/api/v1/item-categories", seeded([st](DemoRequest &) {
        return ok({{"item_categories", st->collection("item_categories")}});
    }));
    server.route("POST", "/api/v1/item-categories", seeded([st](DemoRequest &req) {
        const QString name = text(req.json, "category_name").trimmed();
        if (name.isEmpty())
            return DemoResponse::json({{"status", false}, {"message", "The category name field is required."}}, 422);
        Json &list = st->collection("item_categories");
        list.push_back({{"id", st->nextId("item_categories")}, {"category_name", s(name)}, {"sort_order", list.size() + 1}});
        return ok({{"message", "Category created"}});
    }));
    server.route("PUT", "/api/v1/item-categories/:id", seeded([st](DemoRequest &req) {
        Json *category = findById(*st, "item_categories", req.param(QStringLiteral("id")));
        if (!category)
            return notFound("Category");
        (*category)["category_name"] = s(text(req.json, "category_name").trimmed());
        return ok({{"message", "Category updated"}});
    }));
    server.route("DELETE", "/api/v1/item-categories/:id", seeded([st](DemoRequest &req) {
        const QString id = req.param(QStringLiteral("id"));
        for (const Json &item : st->collection("menu_items"))
            if (text(item, "item_category_id") == id)
                return DemoResponse::json({{"status", false}, {"message", "Move or delete the dishes of this category first"}}, 409);
        return removeById(*st, "item_categories", id) ? ok({{"message", "Category deleted"}}) : notFound("Category");
    }));
    server.route("GET", "/api/v1/taxes", seeded([st](DemoRequest &) { return ok({{"taxes", st->collection("taxes")}}); }));
    server.route("POST", "/api/v1/taxes", seeded([st](DemoRequest &req) {
        if (text(req.json, "tax_name").trimmed().isEmpty())
            return DemoResponse::json({{"status", false}, {"message", "The tax name field is required."}}, 422);
        st->collection("taxes").push_back({{"id", st->nextId("taxes")}, {"tax_name", req.json["tax_name"]},
                                           {"tax_percent", number(req.json, "percent")}});
        return ok({{"message", "Tax added"}});
    }));
    server.route("PUT", "/api/v1/taxes/:id", seeded([st](DemoRequest &req) {
        Json *tax = findById(*st, "taxes", req.param(QStringLiteral("id")));
        if (!tax)
            return notFound("Tax");
        (*tax)["tax_name"] = req.json.value("tax_name", (*tax)["tax_name"]);
        (*tax)["tax_percent"] = number(req.json, "percent", number(*tax, "tax_percent"));
        return ok({{"message", "Tax updated"}});
    }));
    server.route("DELETE", "/api/v1/taxes/:id", seeded([st](DemoRequest &req) {
        return removeById(*st, "taxes", req.param(QStringLiteral("id"))) ? ok({{"message", "Tax deleted"}}) : notFound("Tax");
    }));

    // ---- customers
    server.route("GET", "/api/v1/customers", seeded([st](DemoRequest &req) {
        const QHash<qint64, CustomerFigures> figures = customerFigures(*st);
        Json found = Json::array();
        for (const Json &c : st->collection("customers"))
            if (matches(c, req.queryValue(QStringLiteral("search")), {"name", "phone", "email"}))
                found.push_back(withFigures(c, figures.value(integer(c, "id"))));
        Json pagination;
        Json page = pageOf(found, req, 15, pagination);
        return ok({{"customers", page}, {"pagination", pagination}});
    }));
    const auto customerFields = [](const DemoRequest &req, Json &customer) {
        for (const char *key : {"name", "phone", "phone_code", "email", "delivery_address"})
            if (req.json.contains(key))
                customer[key] = req.json[key];
    };
    server.route("POST", "/api/v1/customers", seeded([st, customerFields](DemoRequest &req) {
        if (text(req.json, "name").isEmpty())
            return DemoResponse::validation(QStringLiteral("name"), QStringLiteral("The name field is required."));
        for (const Json &c : st->collection("customers"))
            if (!text(req.json, "phone").isEmpty() && text(c, "phone") == text(req.json, "phone"))
                return DemoResponse::validation(QStringLiteral("phone"), QStringLiteral("The phone has already been taken."));
        Json customer = {{"id", st->nextId("customers")}, {"total_orders", 0}, {"total_spent", 0}, {"formatted_total_spent", "₹0.00"}};
        customerFields(req, customer);
        st->collection("customers").push_back(customer);
        return ok({{"message", "Customer added"}, {"customer", customer}});
    }));
    server.route("PUT", "/api/v1/customers/:id", seeded([st, customerFields](DemoRequest &req) {
        Json *customer = findById(*st, "customers", req.param(QStringLiteral("id")));
        if (!customer)
            return notFound("Customer");
        customerFields(req, *customer);
        return ok({{"message", "Customer updated"}});
    }));
    server.route("DELETE", "/api/v1/customers/:id", seeded([st](DemoRequest &req) {
        return removeById(*st, "customers", req.param(QStringLiteral("id"))) ? ok({{"message", "Customer deleted"}})
                                                                            : notFound("Customer");
    }));
    server.route("GET", "/api/v1/customers/:id/orders", seeded([st](DemoRequest &req) {
        const Json *customer = findById(*st, "customers", req.param(QStringLiteral("id")));
        if (!customer)
            return notFound("Customer");
        // The customer's own orders, newest first.
        const QHash<QString, qint64> byPhone = customersByPhone(*st);
        const qint64 id = integer(*customer, "id");
        Json orders = Json::array();
        const Json &all = st->collection("orders");
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (book::isSale(*it) && customerOf(*it, byPhone) == id)
                orders.push_back(historyRow(*it));
        std::stable_sort(orders.begin(), orders.end(), [](const Json &a, const Json &b) {
            return text(a, "date_time") > text(b, "date_time");
        });
        return ok({{"orders", orders}});
    }));

    // ---- delivery executives
    server.route("GET", "/api/v1/delivery-executives", seeded([st](DemoRequest &req) {
        const QString status = req.queryValue(QStringLiteral("status"));
        // Each rider's delivery orders, in one pass over the orders.
        QHash<qint64, qint64> delivered;
        for (const Json &order : st->collection("orders"))
            if (book::isSale(order) && integer(order, "delivery_executive_id") > 0)
                ++delivered[integer(order, "delivery_executive_id")];
        Json found = Json::array();
        for (const Json &e : st->collection("delivery_executives"))
            if (matches(e, req.queryValue(QStringLiteral("search")), {"name", "phone"})
                && (status.isEmpty() || text(e, "status") == status)) {
                Json rider = e;
                rider["orders_count"] = delivered.value(integer(e, "id"));
                found.push_back(std::move(rider));
            }
        return ok({{"data", found}, {"meta", {{"total", found.size()}}}});
    }));
    server.route("GET", "/api/v1/delivery-executives/phone-codes",
                 seeded([st](DemoRequest &) { return ok({{"data", st->collection("delivery_phone_codes")}}); }));
    const auto executiveFields = [](const DemoRequest &req, Json &e) {
        for (const char *key : {"name", "phone", "phone_code", "status"})
            if (req.json.contains(key))
                e[key] = req.json[key];
    };
    server.route("POST", "/api/v1/delivery-executives", seeded([st, executiveFields](DemoRequest &req) {
        if (text(req.json, "phone").isEmpty())
            return DemoResponse::validation(QStringLiteral("phone"), QStringLiteral("The phone field is required."));
        Json e = {{"id", st->nextId("delivery_executives")}, {"orders_count", 0}, {"vehicle_number", ""}};
        executiveFields(req, e);
        st->collection("delivery_executives").push_back(e);
        return ok({{"message", "Delivery executive added"}, {"data", e}});
    }));
    server.route("PUT", "/api/v1/delivery-executives/:id", seeded([st, executiveFields](DemoRequest &req) {
        Json *e = findById(*st, "delivery_executives", req.param(QStringLiteral("id")));
        if (!e)
            return notFound("Delivery executive");
        executiveFields(req, *e);
        return ok({{"message", "Delivery executive updated"}});
    }));
    server.route("DELETE", "/api/v1/delivery-executives/:id", seeded([st](DemoRequest &req) {
        const Json *e = findById(*st, "delivery_executives", req.param(QStringLiteral("id")));
        if (e && text(*e, "status") == QLatin1String("on_delivery"))
            return DemoResponse::json({{"success", false}, {"message", "This rider is out on a delivery"}}, 409);
        return removeById(*st, "delivery_executives", req.param(QStringLiteral("id")))
                   ? ok({{"message", "Delivery executive deleted"}})
                   : notFound("Delivery executive");
    }));

    // ---- staff and roles
    server.route("GET", "/api/v1/staff", seeded([st](DemoRequest &) {
        return ok({{"roles", st->collection("roles")}, {"data", st->collection("staff")}});
    }));
    const auto roleDisplay = [st](const QString &internal) {
        for (const Json &r : st->collection("roles"))
            if (text(r, "name") == internal || text(r, "display_name") == internal)
                return text(r, "display_name");
        return internal;
    };
    server.route("POST", "/api/v1/staff", seeded([st, roleDisplay](DemoRequest &req) {
        if (text(req.json, "email").isEmpty())
            return DemoResponse::validation(QStringLiteral("email"), QStringLiteral("The email field is required."));
        Json member = {{"id", st->nextId("staff")}, {"name", req.json.value("name", Json(""))}, {"email", req.json["email"]},
                       {"phone_number", req.json.value("phone_number", Json(""))}, {"phone_code", req.json.value("phone_code", Json("91"))},
                       {"role_name", s(roleDisplay(text(req.json, "role")))}, {"is_available", true}, {"shift", "Morning"}};
        st->collection("staff").push_back(member);
        return ok({{"message", "Staff member added"}});
    }));
    server.route("PUT", "/api/v1/staff/:id", seeded([st](DemoRequest &req) {
        Json *member = findById(*st, "staff", req.param(QStringLiteral("id")));
        if (!member)
            return notFound("Staff member");
        for (const char *key : {"name", "email", "phone_number", "phone_code"})
            if (req.json.contains(key))
                (*member)[key] = req.json[key];
        return ok({{"message", "Staff member updated"}});
    }));
    server.route("PUT", "/api/v1/staff/:id/role", seeded([st, roleDisplay](DemoRequest &req) {
        Json *member = findById(*st, "staff", req.param(QStringLiteral("id")));
        if (!member)
            return notFound("Staff member");
        (*member)["role_name"] = s(roleDisplay(text(req.json, "role")));
        return ok({{"message", "Role updated"}});
    }));
    server.route("DELETE", "/api/v1/staff/:id", seeded([st](DemoRequest &req) {
        if (req.session && QString::number(req.session->userId) == req.param(QStringLiteral("id")))
            return DemoResponse::json({{"status", false}, {"message", "You cannot remove yourself"}}, 409);
        return removeById(*st, "staff", req.param(QStringLiteral("id"))) ? ok({{"message", "Staff member removed"}})
                                                                         : notFound("Staff member");
    }));
    const auto rolesList = seeded([st](DemoRequest &) { return ok({{"data", st->collection("roles")}}); });
    server.route("GET", "/api/v1/roles", rolesList);
    server.route("GET", "/api/v1/staff/roles", rolesList);
    server.route("GET", "/api/v1/permissions", seeded([st](DemoRequest &) { return ok({{"data", st->collection("permissions")}}); }));
    server.route("GET", "/api/v1/roles/:id/permissions", seeded([st](DemoRequest &req) {
        const Json *role = findById(*st, "roles", req.param(QStringLiteral("id")));
        if (!role)
            return notFound("Role");
        Json names = Json::array();
        for (const Json &p : st->collection("permissions"))
            for (const Json &id : role->value("permission_ids", Json::array()))
                if (id == p["id"])
                    names.push_back(p["name"]);
        return ok({{"assigned_permission_ids", role->value("permission_ids", Json::array())},
                   {"assigned_permission_names", names}, {"permissions", st->collection("permissions")}});
    }));
    server.route("POST", "/api/v1/roles/:id/permissions/:permission", seeded([st](DemoRequest &req) {
        Json *role = findById(*st, "roles", req.param(QStringLiteral("id")));
        if (!role)
            return notFound("Role");
        const qint64 permission = req.param(QStringLiteral("permission")).toLongLong();
        Json ids = Json::array();
        for (const Json &id : role->value("permission_ids", Json::array()))
            if (id.is_number() && id.get<qint64>() != permission)
                ids.push_back(id);
        if (req.json.value("enabled", false))
            ids.push_back(permission);
        (*role)["permission_ids"] = ids;
        return ok({{"message", "Permission updated"}});
    }));
    server.route("POST", "/api/v1/roles", seeded([st](DemoRequest &req) {
        const QString name = text(req.json, "display_name").trimmed();
        if (name.isEmpty())
            return DemoResponse::validation(QStringLiteral("display_name"), QStringLiteral("The role name is required."));
        Json ids = req.json.value("permission_ids", Json::array());
        if (req.json.contains("copy_from"))
            if (const Json *from = findById(*st, "roles", text(req.json, "copy_from")))
                ids = from->value("permission_ids", Json::array());
        Json role = {{"id", st->nextId("roles")}, {"name", s(name.toLower().replace(' ', '_'))}, {"display_name", s(name)},
                     {"is_default", false}, {"permission_ids", ids}};
        st->collection("roles").push_back(role);
        return ok({{"message", "Role created"}, {"data", role}});
    }));
    server.route("DELETE", "/api/v1/roles/:id", seeded([st](DemoRequest &req) {
        const Json *role = findById(*st, "roles", req.param(QStringLiteral("id")));
        if (role && role->value("is_default", false))
            return DemoResponse::json({{"status", false}, {"message", "Default role cannot be deleted"}}, 409);
        return removeById(*st, "roles", req.param(QStringLiteral("id"))) ? ok({{"message", "Role deleted"}}) : notFound("Role");
    }));

    // ---- payments, dues, expenses
    server.route("GET", "/api/v1/payments", seeded([st](DemoRequest &req) {
        // The branch's own payments (those of its orders), newest first.
        Json rows = Json::array();
        for (const Json &p : st->collection("payments"))
            if (!p.contains("branch_id") || !req.session || integer(p, "branch_id") == req.session->branchId)
                rows.push_back(p);
        std::reverse(rows.begin(), rows.end());
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Json &a, const Json &b) { return text(a, "created_at") > text(b, "created_at"); });
        return ok({{"data", rows}});
    }));
    server.route("GET", "/api/v1/payments/due", seeded([st](DemoRequest &req) {
        return ok({{"data", dueRecords(*st, req.session ? req.session->branchId : 0)}});
    }));
    server.route("GET", "/api/v1/expenses", seeded([st](DemoRequest &req) {
        const QString from = req.queryValue(QStringLiteral("start_date"));
        const QString to = req.queryValue(QStringLiteral("end_date"));
        Json rows = Json::array();
        double total = 0, paid = 0;
        for (const Json &e : st->collection("expenses")) {
            const QString date = text(e, "expense_date").left(10);
            if (!matches(e, req.queryValue(QStringLiteral("search")), {"expense_title", "description", "paid_to"})
                || (!from.isEmpty() && date < from) || (!to.isEmpty() && date > to))
                continue;
            rows.push_back(e);
            total += number(e, "amount");
            if (text(e, "payment_status") == QLatin1String("paid"))
                paid += number(e, "amount");
        }
        Json pagination;
        Json page = pageOf(rows, req, 50, pagination);
        Json meta = pagination;
        meta["total_amount"] = money(total);
        meta["paid_amount"] = money(paid);
        meta["pending_amount"] = money(total - paid);
        return ok({{"data", page}, {"meta", meta}});
    }));
    // The expenses of the period the request names (the reports' own period reader).
    server.route("GET", "/api/v1/reports/expenses", seeded([st](DemoRequest &req) {
        QString why;
        const std::optional<book::Period> period = book::readPeriod(req, &why);
        if (!period)
            return book::unreadablePeriod(why);
        Json rows = Json::array();
        double total = 0, paid = 0;
        for (const Json &e : st->collection("expenses")) {
            const QDate date = QDate::fromString(text(e, "expense_date").left(10), QStringLiteral("yyyy-MM-dd"));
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
    }));
    server.route("GET", "/api/v1/expenses/payment-methods",
                 seeded([st](DemoRequest &) { return ok({{"data", st->collection("expense_payment_methods")}}); }));
    const auto expenseFields = [st](const DemoRequest &req, Json &e) {
        for (const char *key : {"expense_title", "amount", "expense_date", "payment_status", "payment_date",
                                "payment_due_date", "payment_method", "description", "paid_to"})
            if (req.json.contains(key))
                e[key] = req.json[key];
        if (req.json.contains("expense_category_id")) {
            e["expense_category_id"] = numeric(req.json["expense_category_id"]);
            e["category"] = nullptr;
            for (const Json &c : st->collection("expense_categories"))
                if (text(c, "id") == text(req.json, "expense_category_id"))
                    e["category"] = c;
        }
    };
    server.route("POST", "/api/v1/expenses", seeded([st, expenseFields](DemoRequest &req) {
        if (text(req.json, "expense_title").trimmed().isEmpty())
            return DemoResponse::json({{"success", false}, {"message", "The given data was invalid."},
                                       {"errors", {{"expense_title", Json::array({"The expense title field is required."})}}}}, 422);
        Json e = {{"id", st->nextId("expenses")}, {"paid_to", ""}};
        expenseFields(req, e);
        st->collection("expenses").push_back(e);
        return ok({{"message", "Expense added successfully"}, {"data", e}});
    }));
    server.route("PUT", "/api/v1/expenses/:id", seeded([st, expenseFields](DemoRequest &req) {
        Json *e = findById(*st, "expenses", req.param(QStringLiteral("id")));
        if (!e)
            return notFound("Expense");
        expenseFields(req, *e);
        return ok({{"message", "Expense updated successfully"}});
    }));
    server.route("DELETE", "/api/v1/expenses/:id", seeded([st](DemoRequest &req) {
        return removeById(*st, "expenses", req.param(QStringLiteral("id"))) ? ok({{"message", "Expense deleted successfully"}})
                                                                           : notFound("Expense");
    }));
    server.route("GET", "/api/v1/expense-categories", seeded([st](DemoRequest &req) {
        Json rows = Json::array();
        for (const Json &c : st->collection("expense_categories"))
            if (matches(c, req.queryValue(QStringLiteral("search")), {"name", "description"}))
                rows.push_back(c);
        return ok({{"data", rows}});
    }));
    server.route("POST", "/api/v1/expense-categories", seeded([st](DemoRequest &req) {
        if (text(req.json, "name").trimmed().isEmpty())
            return DemoResponse::json({{"success", false}, {"message", "The given data was invalid."},
                                       {"errors", {{"name", Json::array({"The name field is required."})}}}}, 422);
        st->collection("expense_categories").push_back({{"id", st->nextId("expense_categories")}, {"name", req.json["name"]},
                                                        {"description", req.json.value("description", Json(""))}, {"is_active", 1},
                                                        {"created_at", s(QDateTime::currentDateTime().toString(Qt::ISODate))}});
        return ok({{"message", "Expense category created successfully"}});
    }));
    server.route("PUT", "/api/v1/expense-categories/:id", seeded([st](DemoRequest &req) {
        Json *c = findById(*st, "expense_categories", req.param(QStringLiteral("id")));
        if (!c)
            return notFound("Expense category");
        for (const char *key : {"name", "description"})
            if (req.json.contains(key))
                (*c)[key] = req.json[key];
        return ok({{"message", "Expense category updated successfully"}});
    }));
    server.route("DELETE", "/api/v1/expense-categories/:id", seeded([st](DemoRequest &req) {
        return removeById(*st, "expense_categories", req.param(QStringLiteral("id")))
                   ? ok({{"message", "Expense category deleted successfully"}})
                   : notFound("Expense category");
    }));

    // ---- settings, profile, password
    server.route("GET", "/api/v1/restaurant-settings", seeded([st](DemoRequest &) {
        const Json restaurant = st->restaurant();
        Json out = restaurant;
        out["taxes"] = st->collection("taxes");
        out["restaurant"] = restaurant;
        return ok(out);
    }));
    server.route("POST", "/api/v1/restaurant-settings", seeded([st](DemoRequest &req) {
        const FormBody form = formBody(req);
        if (text(form.fields, "name").trimmed().isEmpty())
            return DemoResponse::json({{"status", false}, {"message", "The given data was invalid."},
                                       {"errors", {{"name", Json::array({"The name field is required."})}}}}, 422);
        Json &restaurant = st->data["restaurant"];
        for (const char *key : {"name", "phone_number", "email", "address", "upi_id", "theme_hex"})
            if (form.fields.contains(key))
                restaurant[key] = form.fields[key];
        if (const QString logo = keepUpload("logo", form); !logo.isEmpty())
            restaurant["logo_url"] = s(logo);
        return ok({{"message", "Settings updated successfully"}, {"restaurant", st->restaurant()}});
    }));
    server.route("GET", "/api/v1/profile", seeded([st](DemoRequest &req) {
        const Json *user = sessionUser(*st, req);
        if (!user)
            return DemoResponse::error(401, QStringLiteral("Unauthenticated."));
        Json out = {{"user", DemoStore::publicUser(*user)}, {"restaurant", st->restaurant()}};
        if (const auto branch = st->branch(req.session->branchId))
            out["branch"] = *branch;
        return ok(out);
    }));
    server.route("POST", "/api/v1/profile", seeded([st](DemoRequest &req) {
        Json *user = sessionUser(*st, req);
        if (!user)
            return DemoResponse::error(401, QStringLiteral("Unauthenticated."));
        const FormBody form = formBody(req);
        if (text(form.fields, "email").trimmed().isEmpty())
            return DemoResponse::json({{"status", false}, {"message", "The given data was invalid."},
                                       {"errors", {{"email", Json::array({"The email field is required."})}}}}, 422);
        for (const char *key : {"name", "email", "phone_code", "phone_number"})
            if (form.fields.contains(key))
                (*user)[key] = form.fields[key];
        if (const QString photo = keepUpload("profile", form); !photo.isEmpty())
            (*user)["profile_photo_url"] = s(photo);
        return ok({{"message", "Profile updated successfully"}, {"user", DemoStore::publicUser(*user)}});
    }));
    server.route("POST", "/api/v1/profile/change-password", seeded([st](DemoRequest &req) {
        Json *user = sessionUser(*st, req);
        if (!user)
            return DemoResponse::error(401, QStringLiteral("Unauthenticated."));
        if (!st->passwordMatches(*user, text(req.json, "current_password")))
            return DemoResponse::json({{"status", false}, {"message", "The given data was invalid."},
                                       {"errors", {{"current_password", Json::array({"The current password is incorrect."})}}}}, 422);
        if (text(req.json, "new_password").size() < 8 || text(req.json, "new_password") != text(req.json, "new_password_confirmation"))
            return DemoResponse::json({{"status", false}, {"message", "The given data was invalid."},
                                       {"errors", {{"new_password", Json::array({"The new password must be at least 8 characters and match its confirmation."})}}}}, 422);
        (*user)["password"] = req.json["new_password"];
        return ok({{"message", "Password changed successfully"}});
    }));

    // ---- branches
    server.route("POST", "/api/v1/branches", seeded([st](DemoRequest &req) {
        if (text(req.json, "name").trimmed().isEmpty())
            return DemoResponse::validation(QStringLiteral("name"), QStringLiteral("The name field is required."));
        Json branch = {{"id", st->nextId("branches")}, {"name", req.json["name"]}, {"address", req.json.value("address", Json(""))},
                       {"lat", numeric(req.json.value("lat", Json()))}, {"lng", numeric(req.json.value("lng", Json()))},
                       {"is_active", activeFlag(req.json, 1)},
                       {"unique_hash", s(QStringLiteral("branch-%1").arg(st->nextId("branches")))},
                       {"created_at", s(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))}};
        st->collection("branches").push_back(branch);
        return ok({{"message", "Branch created successfully"}, {"data", branch}});
    }));
    server.route("PUT", "/api/v1/branches/:id", seeded([st](DemoRequest &req) {
        Json *branch = findById(*st, "branches", req.param(QStringLiteral("id")));
        if (!branch)
            return notFound("Branch");
        for (const char *key : {"name", "address"})
            if (req.json.contains(key))
                (*branch)[key] = req.json[key];
        for (const char *key : {"lat", "lng"})
            if (req.json.contains(key))
                (*branch)[key] = numeric(req.json[key]);
        (*branch)["is_active"] = activeFlag(req.json, branch->value("is_active", Json(1)));
        return ok({{"message", "Branch updated successfully"}});
    }));
    server.route("DELETE", "/api/v1/branches/:id", seeded([st](DemoRequest &req) {
        if (st->collection("branches").size() <= 1)
            return DemoResponse::json({{"status", false}, {"message", "The last branch cannot be deleted"}}, 409);
        if (req.session && QString::number(req.session->branchId) == req.param(QStringLiteral("id")))
            return DemoResponse::json({{"status", false}, {"message", "Switch to another branch before deleting this one"}}, 409);
        return removeById(*st, "branches", req.param(QStringLiteral("id"))) ? ok({{"message", "Branch deleted successfully"}})
                                                                           : notFound("Branch");
    }));

    // ---- the pictures uploaded during the run
    server.route("GET", "/user-uploads/:kind/:file", [](DemoRequest &req) {
        const auto found = uploads().constFind(req.path);
        if (found == uploads().constEnd())
            return DemoResponse::error(404, QStringLiteral("No such picture"));
        DemoResponse r;
        r.rawBody = *found;
        r.contentType = pictureType(req.path);
        return r;
    });

    // ---- invoice templates
    server.route("GET", "/api/v1/invoice-templates", seeded([st](DemoRequest &) {
        return ok({{"data", st->data["invoice_templates"]}, {"active_template_id", st->data["active_invoice_template"]}});
    }));
    server.route("POST", "/api/v1/invoice-templates/update", seeded([st](DemoRequest &req) {
        const QString id = text(req.json, "template_id");
        bool found = false;
        for (Json &t : st->data["invoice_templates"]) {
            t["is_selected"] = text(t, "id") == id;
            found = found || text(t, "id") == id;
        }
        if (!found)
            return notFound("Invoice template");
        st->data["active_invoice_template"] = s(id);
        return ok({{"message", "Invoice template updated successfully"}});
    }));

    // ---- WhatsApp: a pretend client that pairs a while (20 s unless told) after a restart
    server.route("GET", "/api/v1/whatsapp/status", seeded([st](DemoRequest &) {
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
        if (w.contains("info") && w["info"].is_object())
            out["info"] = w["info"];
        return DemoResponse::json(out);
    }));
    server.route("POST", "/api/v1/whatsapp/restart", seeded([st](DemoRequest &) {
        Json &w = st->data["whatsapp"];
        w["status"] = "qr_ready";
        w["qr"] = s(QStringLiteral("DINEVO-DEMO-PAIRING-%1").arg(QDateTime::currentMSecsSinceEpoch()));
        w["restarted_at"] = QDateTime::currentMSecsSinceEpoch();
        w.erase("info");
        return ok({{"message", "WhatsApp client restarted. Scan the new QR code (the demo pairs by itself in 20 s)."}});
    }));
    server.route("POST", "/api/v1/whatsapp/logout", seeded([st](DemoRequest &) {
        st->data["whatsapp"] = {{"status", "disconnected"}, {"qr", nullptr}, {"name", nullptr}, {"restarted_at", 0}};
        return ok({{"message", "WhatsApp disconnected successfully."}});
    }));
    server.route("POST", "/api/v1/whatsapp/send", seeded([st](DemoRequest &req) {
        if (text(st->data["whatsapp"], "status") != QLatin1String("connected"))
            return DemoResponse::json({{"success", false}, {"error", "WhatsApp is not connected. Restart the client and scan the QR code."}}, 409);
        if (text(req.json, "phone").size() < 10)
            return DemoResponse::json({{"success", false}, {"error", "Invalid phone number"}}, 422);
        return ok({{"message", s(QStringLiteral("Test message sent to +%1 successfully!").arg(text(req.json, "phone")))}});
    }));
    // The bill of an order to its customer's phone.
    server.route("POST", "/api/v1/whatsapp/send-bill", seeded([st](DemoRequest &req) {
        if (text(st->data["whatsapp"], "status") != QLatin1String("connected"))
            return DemoResponse::json({{"success", false}, {"error", "WhatsApp is not connected. Connect it in WhatsApp Settings first."}}, 409);
        const Json *order = findById(*st, "orders", text(req.json, "order_id"));
        if (!order)
            return DemoResponse::json({{"success", false}, {"error", "Order not found"}}, 404);
        QString phone = text(order->value("customer", Json::object()), "phone");
        phone.remove(QRegularExpression(QStringLiteral("\\D")));
        if (phone.size() < 10)
            return DemoResponse::json({{"success", false}, {"error", "The order has no customer phone number"}}, 422);
        if (phone.size() == 10)
            phone.prepend(QStringLiteral("91"));
        const QString number = text(*order, "formatted_order_number").isEmpty() ? text(*order, "order_number")
                                                                                 : text(*order, "formatted_order_number");
        return ok({{"message", s(QStringLiteral("Bill %1 sent to +%2 on WhatsApp").arg(number, phone))}});
    }));
}

} // namespace

DINEVO_DEMO_ROUTES(registerBackOfficeRoutes)

} // namespace dinevo::demo
