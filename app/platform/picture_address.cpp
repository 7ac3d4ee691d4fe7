/*
 * Sorts picture texts by their prefix into web addresses and paths, and resolves paths against the
 * backend or the local disk.
 */
#include "platform/picture_address.h"

#include "platform/app_settings.h"

#include <QFileInfo>

namespace dinevo {

bool PictureAddress::isWebAddress(const QString &text)
{
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

std::optional<QString> PictureAddress::absolute(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (isWebAddress(trimmed))
        return trimmed;
    // A leading slash serves as the separator: "a.png" and "/a.png" both add "/a.png" to the base.
    const QString separator = trimmed.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return AppSettings::backendBaseUrl() + separator + trimmed;
}

std::optional<QString> PictureAddress::absolute(const std::optional<QString> &text)
{
    return text ? absolute(*text) : std::nullopt;
}

QString PictureAddress::existingLocalFile(const std::optional<QString> &text)
{
    if (!text || text->isEmpty() || isWebAddress(*text))
        return {};
    // isFile() is false for a directory, so a folder's path gives an empty result too.
    return QFileInfo(*text).isFile() ? *text : QString();
}

} // namespace dinevo
