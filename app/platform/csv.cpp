#include "platform/csv.h"

#include <QRegularExpression>

#include <cmath>

namespace dinevo::Csv {

namespace {

bool readsAsFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first != u'=' && first != u'+' && first != u'-' && first != u'@' && first != u'\t' && first != u'\r')
        return false;
    static const QRegularExpression plainNumber(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    return !plainNumber.match(text).hasMatch();
}

} // namespace

QString quote(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    if (readsAsFormula(text))
        out.prepend(QLatin1Char('\''));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString fixed2(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const double cents = std::round(value * 100.0);
    QString text = QString::number(cents / 100.0, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

} // namespace dinevo::Csv
