#pragma once
// Reading a request body into checked values. Every reader refuses what does
// not fit by throwing BadInput naming the field (the dispatcher answers 422
// JSON), so a route reads all it needs first and changes the store only when
// everything fits. A number may come as a JSON number or as its text (a form
// sends every field as text); a list or an object where a value belongs is
// refused, never printed.

#include "demo_server.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <initializer_list>
#include <optional>

namespace dinevo::demo {

namespace limits {
constexpr int name = 191;           // names, titles, codes, e-mails, phone numbers, words
constexpr int text = 2000;          // notes, descriptions, addresses, reasons
constexpr double amount = 1e8;      // one price, line or record: ₹10,00,00,000
constexpr qint64 quantity = 100000; // units of one line
} // namespace limits

class Fields {
public:
    // The fields of a JSON object; `prefix` goes before the names in refusals ("items.0").
    explicit Fields(const Json &object, QString prefix = {});
    // The request's body: its JSON object, or no field at all when it has none.
    static Fields of(const DemoRequest &req);

    // Present and not null.
    bool has(const char *key) const;
    bool hasAny(std::initializer_list<const char *> keys) const;

    // Text (a number reads as its digits), trimmed unless it is a password, at most `max` characters.
    std::optional<QString> text(const char *key, int max = limits::name) const;
    std::optional<QString> password(const char *key) const;
    // Text that is not blank.
    QString required(const char *key, int max = limits::name) const;
    // A finite number from `min` to `max`.
    std::optional<double> number(const char *key, double min, double max) const;
    // A finite amount from 0 to `max`.
    std::optional<double> amount(const char *key, double max = limits::amount) const;
    // A whole number from `min` to `max`.
    std::optional<qint64> whole(const char *key, qint64 min, qint64 max) const;
    // A record's id: a whole number from 1.
    std::optional<qint64> id(const char *key) const;
    // true, false, 1, 0, or their text.
    std::optional<bool> flag(const char *key) const;
    // One of `words`, in any case; gives the list's own spelling.
    std::optional<QString> word(const char *key, const QStringList &words) const;
    // A day as yyyy-MM-dd (a time after it is ignored), a time of day as HH:mm[:ss].
    std::optional<QDate> date(const char *key) const;
    std::optional<QTime> time(const char *key) const;
    // A list, or nothing when absent.
    const Json *list(const char *key) const;
    // The fields of a nested object (none when absent).
    Fields object(const char *key) const;
    // The fields of a list's element, named "key.index" in refusals.
    Fields element(const char *key, const Json &element, qsizetype index) const;

    // The field's name as refusals give it ("items.0.quantity").
    QString name(const char *key) const;
    [[noreturn]] void refuse(const char *key, const QString &message) const;

    const Json &json() const { return *_json; }

private:
    const Json *value(const char *key) const;

    const Json *_json;
    QString _prefix;
};

// The refusal of a change that names nothing to change.
[[noreturn]] void refuseEmptyUpdate();

} // namespace dinevo::demo
