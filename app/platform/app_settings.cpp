/*
 * Resolves each setting on first use and caches it in variables shared by the whole process. Later
 * changes to the environment or the settings file therefore go unseen until reset(). The setters
 * write to the same variables, which is how an override wins over the other sources.
 * applyCommandLine should run before anything asks for the backend address, since earlier callers
 * would have been given the one from the other sources.
 */
#include "platform/app_settings.h"

#include <QDebug>
#include <QSettings>
#include <QUrl>

#include <optional>

namespace dinevo {

namespace {
// An unset optional means not resolved yet, so a payee that was read or set as empty text still
// counts as resolved.
std::optional<QString> g_baseUrl;
std::optional<QString> g_payee;
// For the numbers 0 means not read yet; a value resolved from the settings is meant to be
// positive.
int g_readTimeoutMs = 0;
int g_writeTimeoutMs = 0;
qint64 g_maxReplyBytes = 0;
QStringList g_commandLineProblems;

// Returns milliseconds: a stored 45 gives 45000, while a missing, non-numeric, zero or negative
// entry with a fallback of 30 gives 30000.
int timeoutFromSettings(const QString &key, int fallbackSeconds)
{
    const QSettings settings(QStringLiteral("Dinevo"), QStringLiteral("Dinevo"));
    bool ok = false;
    const int seconds = settings.value(key).toInt(&ok);
    return (ok && seconds > 0 ? seconds : fallbackSeconds) * 1000;
}

QString normalised(QString url)
{
    url = url.trimmed();
    // Removes every trailing slash, so "host:8080//" becomes "host:8080".
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

// A blank value counts as not set and falls through to the next source. The text is returned
// untrimmed; backendBaseUrl() normalises it.
QString configured(const char *envName, const QString &settingsKey, const QString &fallback)
{
    const QString fromEnv = qEnvironmentVariable(envName);
    if (!fromEnv.trimmed().isEmpty())
        return fromEnv;
    const QSettings settings(QStringLiteral("Dinevo"), QStringLiteral("Dinevo"));
    const QString fromFile = settings.value(settingsKey).toString();
    if (!fromFile.trimmed().isEmpty())
        return fromFile;
    return fallback;
}
} // namespace

QString AppSettings::backendBaseUrl()
{
    if (!g_baseUrl)
        g_baseUrl = normalised(configured("DINEVO_BACKEND_URL", QStringLiteral("backend/url"),
                                          QString::fromLatin1(kDefaultBackendBaseUrl)));
    return *g_baseUrl;
}

void AppSettings::setBackendBaseUrl(const QString &url)
{
    g_baseUrl = normalised(url);
}

QString AppSettings::defaultPayeeUpiId()
{
    if (!g_payee) {
        const QSettings settings(QStringLiteral("Dinevo"), QStringLiteral("Dinevo"));
        // The default applies only when the key is absent; unlike in configured(), a blank entry
        // is taken as it stands.
        g_payee = settings.value(QStringLiteral("payments/default_upi_id"),
                                 QString::fromLatin1(kDefaultPayeeUpiId)).toString();
    }
    return *g_payee;
}

void AppSettings::setDefaultPayeeUpiId(const QString &upiId)
{
    g_payee = upiId;
}

int AppSettings::readTimeoutMs()
{
    if (g_readTimeoutMs <= 0)
        g_readTimeoutMs = timeoutFromSettings(QStringLiteral("network/read_timeout_s"), 30);
    return g_readTimeoutMs;
}

int AppSettings::writeTimeoutMs()
{
    if (g_writeTimeoutMs <= 0)
        g_writeTimeoutMs = timeoutFromSettings(QStringLiteral("network/write_timeout_s"), 60);
    return g_writeTimeoutMs;
}

void AppSettings::setRequestTimeoutsMs(int readMs, int writeMs)
{
    g_readTimeoutMs = readMs;
    g_writeTimeoutMs = writeMs;
}

qint64 AppSettings::maxReplyBytes()
{
    if (g_maxReplyBytes <= 0) {
        const QSettings settings(QStringLiteral("Dinevo"), QStringLiteral("Dinevo"));
        bool ok = false;
        const qint64 megabytes = settings.value(QStringLiteral("network/max_reply_mb")).toLongLong(&ok);
        // Accepts 1 to 4096 megabytes, otherwise 20, which gives 20971520 bytes. The product is
        // computed in 64 bits, as 4096 megabytes do not fit in 32.
        g_maxReplyBytes = (ok && megabytes > 0 && megabytes <= 4096 ? megabytes : 20) * 1024 * 1024;
    }
    return g_maxReplyBytes;
}

void AppSettings::setMaxReplyBytes(qint64 bytes)
{
    g_maxReplyBytes = bytes;
}

// The scheme must be written out: in "localhost:8765" QUrl takes "localhost" for the scheme, so it
// is rejected.
bool AppSettings::isBackendAddress(const QString &url)
{
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !address.host().isEmpty();
}

void AppSettings::applyCommandLine(const QStringList &arguments)
{
    g_commandLineProblems.clear();
    // Unset means the option never appeared, empty text means it came without a value. If it is
    // repeated, the last one wins.
    std::optional<QString> given;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // A following argument that starts with "--" is taken as the next option and not consumed.
        // The 10 skipped below is the length of "--backend=".
        if (arg == QLatin1String("--backend"))
            given = i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--"))
                ? arguments.at(++i)
                : QString();
        else if (arg.startsWith(QLatin1String("--backend=")))
            given = arg.mid(10);
    }
    if (!given)
        return;
    if (isBackendAddress(*given)) {
        setBackendBaseUrl(*given);
        return;
    }
    const QString what = given->trimmed().isEmpty()
        ? QStringLiteral("none was given")
        : QStringLiteral("\"%1\" is not one").arg(given->trimmed());
    // backendBaseUrl() resolves and caches the address here, so the message names the one really
    // used. Both texts go into one arg() call, so a "%2" typed by the user is not replaced.
    g_commandLineProblems.append(QStringLiteral("--backend needs an address such as http://host:port; %1. "
                                                "Dinevo uses %2 instead.")
                                     .arg(what, backendBaseUrl()));
    qWarning().noquote() << QStringLiteral("⚠️ ") + g_commandLineProblems.last();
}

QStringList AppSettings::commandLineProblems()
{
    return g_commandLineProblems;
}

// Drops cached values along with overrides, so the next getter reads its sources again.
void AppSettings::reset()
{
    g_baseUrl.reset();
    g_payee.reset();
    g_readTimeoutMs = 0;
    g_writeTimeoutMs = 0;
    g_maxReplyBytes = 0;
    g_commandLineProblems.clear();
}

} // namespace dinevo
