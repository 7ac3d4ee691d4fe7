/*
 * Turns the loosely typed members of a JSON object into checked C++ values. A reader looks its key
 * up through value(), where an absent key and a null read alike, converts what it finds, and hands
 * a misfit to refuse(), which throws BadInput under the prefixed field name. An empty optional
 * therefore means there was nothing to read, while a value that does not fit never reaches the
 * caller. Nested objects and list elements become further Fields with a longer prefix. A Fields
 * keeps only a pointer to its JSON, so that JSON must outlive it.
 */
#include "demo_input.h"

#include <cmath>

namespace dinevo::demo {

namespace {

// Static because Fields keeps a pointer: what it points at when there is nothing to read has to
// live for the whole run.
const Json &emptyObject()
{
    static const Json empty = Json::object();
    return empty;
}

// "table_code" as a person reads it: "table code".
QString spoken(const QString &name)
{
    QString out = name;
    return out.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Gives 12.5 for 12.5 and for " 12.50 ", and nothing for true, a list or "12 kg".
std::optional<double> decimalOf(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return std::nullopt;
    bool ok = false;
    const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
    // Only plain decimals: no "nan", "inf" or hexadecimal.
    for (const QChar c : text)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('e')
              || c == QLatin1Char('E')))
            return std::nullopt;
    const double parsed = text.toDouble(&ok);
    return ok ? std::optional<double>(parsed) : std::nullopt;
}

} // namespace

Fields::Fields(const Json &object, QString prefix) : _json(object.is_object() ? &object : &emptyObject()), _prefix(std::move(prefix))
{
}

Fields Fields::of(const DemoRequest &req)
{
    // A list or a bare value has to be refused here, because the constructor would read it as an
    // object without fields.
    if (!req.json.is_null() && !req.json.is_object())
        throw BadInput("body", "The request body must be a JSON object.");
    return Fields(req.json);
}

const Json *Fields::value(const char *key) const
{
    const auto it = _json->find(key);
    // A route that lets null clear a stored value has to look at the raw JSON, since the readers
    // cannot tell null from absent.
    return it == _json->end() || it->is_null() ? nullptr : &*it;
}

bool Fields::has(const char *key) const
{
    return value(key) != nullptr;
}

bool Fields::hasAny(std::initializer_list<const char *> keys) const
{
    for (const char *key : keys)
        if (has(key))
            return true;
    return false;
}

QString Fields::name(const char *key) const
{
    return _prefix.isEmpty() ? QString::fromLatin1(key) : _prefix + QLatin1Char('.') + QLatin1String(key);
}

// As this never returns, a reader may end on it without a value, or use an optional right after
// testing it.
void Fields::refuse(const char *key, const QString &message) const
{
    throw BadInput(name(key).toStdString(), message.toStdString());
}

void refuseEmptyUpdate()
{
    throw BadInput("body", "The request names nothing to change.");
}

std::optional<QString> Fields::text(const char *key, int max) const
{
    // password() does the conversion and caps the untrimmed text at limits::text, so a larger
    // `max` would have no effect.
    std::optional<QString> out = password(key);
    if (!out)
        return out;
    *out = out->trimmed();
    if (out->size() > max)
        refuse(key, QStringLiteral("The %1 may not be greater than %2 characters.").arg(spoken(name(key))).arg(max));
    return out;
}

std::optional<QString> Fields::password(const char *key) const
{
    const Json *v = value(key);
    if (!v)
        return std::nullopt;
    QString out;
    // Whole numbers go before other numbers so that all their digits are kept; 15 significant
    // digits would round a longer one. A boolean, list or object ends in the refusal.
    if (v->is_string())
        out = QString::fromStdString(v->get<std::string>());
    else if (v->is_number_integer())
        out = QString::number(v->get<qint64>());
    else if (v->is_number() && std::isfinite(v->get<double>()))
        out = QString::number(v->get<double>(), 'g', 15);
    else
        refuse(key, QStringLiteral("The %1 must be text.").arg(spoken(name(key))));
    if (out.size() > limits::text)
        refuse(key, QStringLiteral("The %1 may not be greater than %2 characters.").arg(spoken(name(key))).arg(limits::text));
    return out;
}

QString Fields::required(const char *key, int max) const
{
    const std::optional<QString> out = text(key, max);
    // text() has trimmed already, so a value of spaces alone counts as missing.
    if (!out || out->isEmpty())
        refuse(key, QStringLiteral("The %1 field is required.").arg(spoken(name(key))));
    return *out;
}

std::optional<double> Fields::number(const char *key, double min, double max) const
{
    const Json *v = value(key);
    if (!v)
        return std::nullopt;
    const std::optional<double> parsed = decimalOf(*v);
    // Both bounds are allowed values. Unreadable text gets the same answer as a number out of
    // range.
    if (!parsed || !std::isfinite(*parsed) || *parsed < min || *parsed > max)
        refuse(key, QStringLiteral("The %1 must be a number from %2 to %3.")
                        .arg(spoken(name(key)), QString::number(min, 'g', 10), QString::number(max, 'f', 0)));
    return *parsed;
}

std::optional<double> Fields::amount(const char *key, double max) const
{
    return number(key, 0, max);
}

std::optional<qint64> Fields::whole(const char *key, qint64 min, qint64 max) const
{
    const Json *v = value(key);
    if (!v)
        return std::nullopt;
    std::optional<qint64> out;
    if (v->is_number_integer()) {
        // Taken directly, because a detour through double could round a very large whole number.
        out = v->get<qint64>();
    } else if (const std::optional<double> d = decimalOf(*v); d && std::isfinite(*d) && std::trunc(*d) == *d
                                                               && std::abs(*d) < 9e15) {
        // Below 9e15, just under 2^53, a double holds whole numbers exactly, so the cast changes
        // nothing: "3" and 3.0 give 3, while 2.5 is refused.
        out = qint64(*d);
    }
    if (!out || *out < min || *out > max)
        refuse(key, QStringLiteral("The %1 must be a whole number from %2 to %3.").arg(spoken(name(key))).arg(min).arg(max));
    return out;
}

std::optional<qint64> Fields::id(const char *key) const
{
    const Json *v = value(key);
    if (!v)
        return std::nullopt;
    std::optional<qint64> out;
    if (v->is_number_integer())
        out = v->get<qint64>();
    else if (v->is_string()) {
        // Stricter than whole(): the text "12" is an id, but "12.0" and "1e3" are not, though the
        // JSON number 12.0 is.
        bool ok = false;
        const qint64 parsed = QString::fromStdString(v->get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            out = parsed;
    } else if (v->is_number_float() && std::trunc(v->get<double>()) == v->get<double>() && std::abs(v->get<double>()) < 9e15) {
        out = qint64(v->get<double>());
    }
    if (!out || *out < 1)
        refuse(key, QStringLiteral("The %1 must be the id of a record.").arg(spoken(name(key))));
    return out;
}

std::optional<bool> Fields::flag(const char *key) const
{
    const Json *v = value(key);
    if (!v)
        return std::nullopt;
    if (v->is_boolean())
        return v->get<bool>();
    if (v->is_number_integer() && (v->get<qint64>() == 0 || v->get<qint64>() == 1))
        return v->get<qint64>() == 1;
    // Any other text, "yes" and a blank one included, falls through to the refusal.
    if (v->is_string()) {
        const QString t = QString::fromStdString(v->get<std::string>()).trimmed().toLower();
        if (t == QLatin1String("1") || t == QLatin1String("true"))
            return true;
        if (t == QLatin1String("0") || t == QLatin1String("false"))
            return false;
    }
    refuse(key, QStringLiteral("The %1 must be true or false.").arg(spoken(name(key))));
}

std::optional<QString> Fields::word(const char *key, const QStringList &words) const
{
    const std::optional<QString> given = text(key);
    if (!given)
        return std::nullopt;
    // Returning w and not the given text means "VEG" is stored as "veg", so later exact
    // comparisons hold. A blank text matches nothing and is refused.
    for (const QString &w : words)
        if (w.compare(*given, Qt::CaseInsensitive) == 0)
            return w;
    refuse(key, QStringLiteral("The selected %1 is invalid.").arg(spoken(name(key))));
}

std::optional<QDate> Fields::date(const char *key) const
{
    const std::optional<QString> given = text(key);
    if (!given || given->isEmpty())
        return std::nullopt;
    // "2025-03-01T10:30" is cut to its day first; "2025-02-30" has the right form but is no valid
    // day and is refused.
    const QDate day = QDate::fromString(given->left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        refuse(key, QStringLiteral("The %1 is not a date (yyyy-MM-dd).").arg(spoken(name(key))));
    return day;
}

std::optional<QTime> Fields::time(const char *key) const
{
    const std::optional<QString> given = text(key);
    if (!given || given->isEmpty())
        return std::nullopt;
    // Each format has to match the whole text, so "09:30" fails here and is read by the second
    // attempt.
    QTime at = QTime::fromString(*given, QStringLiteral("HH:mm:ss"));
    if (!at.isValid())
        at = QTime::fromString(*given, QStringLiteral("HH:mm"));
    if (!at.isValid())
        refuse(key, QStringLiteral("The %1 is not a time (HH:mm).").arg(spoken(name(key))));
    return at;
}

const Json *Fields::list(const char *key) const
{
    const Json *v = value(key);
    // Only the list itself is checked; its elements are left to the caller, who can pass them to
    // element().
    if (v && !v->is_array())
        refuse(key, QStringLiteral("The %1 must be a list.").arg(spoken(name(key))));
    return v;
}

Fields Fields::object(const char *key) const
{
    const Json *v = value(key);
    if (v && !v->is_object())
        refuse(key, QStringLiteral("The %1 must be an object.").arg(spoken(name(key))));
    // Both arms are references, so the new Fields points at lasting JSON and not at a temporary
    // copy.
    return Fields(v ? *v : emptyObject(), name(key));
}

Fields Fields::element(const char *key, const Json &element, qsizetype index) const
{
    // Indices count from 0: the third of "variations" is named "variations.2".
    const QString at = name(key) + QLatin1Char('.') + QString::number(index);
    if (!element.is_object())
        throw BadInput(at.toStdString(), QStringLiteral("The %1 must be an object.").arg(at).toStdString());
    return Fields(element, at);
}

} // namespace dinevo::demo
