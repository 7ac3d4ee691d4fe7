#pragma once
// An arbitrary JSON value kept exactly as the backend sent it (a table id that
// may be a number or a text, a list of modifiers nobody interprets). Copies
// share one immutable value.

#include "platform/json.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace dinevo {

class JsonValue {
public:
    JsonValue(); // JSON null
    JsonValue(const Json &value);
    JsonValue(const QString &text);
    JsonValue(const char *text);
    JsonValue(qint64 number);
    JsonValue(int number);
    JsonValue(double number);
    JsonValue(bool flag);

    const Json &json() const;

    bool isNull() const;
    bool isString() const;
    bool isNumber() const;
    bool isInteger() const;
    bool isArray() const;
    bool isObject() const;

    // The value's text form (a number gives its digits, a text itself).
    QString toString() const;
    // Numbers, texts and flags as their Qt counterparts; arrays and objects as
    // their JSON text.
    QVariant toVariant() const;

    friend bool operator==(const JsonValue &a, const JsonValue &b);
    friend bool operator!=(const JsonValue &a, const JsonValue &b) { return !(a == b); }

private:
    std::shared_ptr<const Json> _value;
};

} // namespace dinevo
