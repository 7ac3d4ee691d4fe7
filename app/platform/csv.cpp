/*
 * Builds single CSV fields: texts are escaped and quoted, numbers are written bare, and the caller
 * joins them with commas.
 */
#include "platform/csv.h"

#include "platform/money.h"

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
    // "-12.50" matches and stays as it is, while "-1+2" does not and so counts as a formula.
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
    // NaN and the infinities are answered first, so Money::plain receives finite values here.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return Money::plain(value);
}

} // namespace dinevo::Csv
