#include "platform/formatting.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace dinevo {

QString tableCodeLabel(const QString &tableCode)
{
    const QString code = tableCode.trimmed();
    const bool bareNumber = !code.isEmpty() && std::all_of(code.begin(), code.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return bareNumber ? QStringLiteral("T") + code : code;
}

QString kotNumbersLabel(const QString &kotNumbers)
{
    QStringList parts;
    for (QString part : kotNumbers.split(QLatin1Char('/'))) {
        part = part.trimmed();
        if (part.startsWith(QLatin1String("KOT"), Qt::CaseInsensitive))
            part.remove(0, 3);
        while (!part.isEmpty() && (part.front() == QLatin1Char('#') || part.front().isSpace()))
            part.remove(0, 1);
        if (!part.isEmpty())
            parts.append(part);
    }
    return QStringLiteral("KOT: ") + parts.join(QStringLiteral(" / "));
}

QString orderNumberLabel(const QString &number)
{
    QString bare = number.trimmed();
    while (bare.startsWith(QLatin1Char('#')))
        bare = bare.mid(1).trimmed();
    return bare.isEmpty() ? QString() : QStringLiteral("#") + bare;
}

QString countLabel(qint64 count, const QString &singular, const QString &plural)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

QString paymentMethodLabel(const QString &method)
{
    const QString code = method.trimmed();
    const QString lower = code.toLower();
    static const QList<QPair<QString, QString>> known{
        {QStringLiteral("upi"), QStringLiteral("UPI")},
        {QStringLiteral("bank_transfer"), QStringLiteral("Bank Transfer")},
        {QStringLiteral("cash"), QStringLiteral("Cash")},
        {QStringLiteral("card"), QStringLiteral("Card")},
    };
    for (const auto &[key, label] : known)
        if (lower == key)
            return label;
    QStringList words;
    static const QRegularExpression separators(QStringLiteral("[_\\-\\s]+"));
    for (const QString &word : lower.split(separators, Qt::SkipEmptyParts))
        words.append(word.left(1).toUpper() + word.mid(1));
    return words.join(QLatin1Char(' '));
}

QString phoneLabel(const QString &phoneCode, const QString &phone)
{
    const QString number = phone.trimmed();
    if (number.isEmpty() || number.startsWith(QLatin1Char('+')))
        return number; // no number, or one written with its own code
    QString code = phoneCode.trimmed();
    while (code.startsWith(QLatin1Char('+')))
        code.remove(0, 1);
    return code.isEmpty() ? number : QLatin1Char('+') + code + QLatin1Char(' ') + number;
}

} // namespace dinevo
