#pragma once
// Terminal-wide configuration read once at start: the backend's base URL and
// the default UPI payee id. Both come from, in order: an explicit override
// (command line or tests), the environment, the settings file, the built-in
// default.

#include <QString>
#include <QStringList>

namespace dinevo {

class AppSettings {
public:
    // The built-in defaults. The base URL points at the local demo backend.
    static constexpr auto kDefaultBackendBaseUrl = "http://127.0.0.1:8765";
    static constexpr auto kDefaultPayeeUpiId = "";

    // Scheme and host (and port), no path, no trailing "/".
    static QString backendBaseUrl();
    // Overrides the base URL for this run (the "--backend URL" option, tests).
    static void setBackendBaseUrl(const QString &url);

    // The UPI payee a restaurant profile takes when the backend sends none.
    static QString defaultPayeeUpiId();
    static void setDefaultPayeeUpiId(const QString &upiId);

    // How long a request may wait for its reply, in milliseconds: reads (GET)
    // and everything else (submissions, payments, uploads). Settings keys
    // "network/read_timeout_s" (30) and "network/write_timeout_s" (60).
    static int readTimeoutMs();
    static int writeTimeoutMs();
    // Overrides both for this run (tests); 0 or less restores the settings.
    static void setRequestTimeoutsMs(int readMs, int writeMs);

    // The largest reply the terminal reads, in bytes; a larger one is refused
    // before it is parsed. Settings key "network/max_reply_mb" (20).
    static qint64 maxReplyBytes();
    // Overrides it for this run (tests); 0 or less restores the setting.
    static void setMaxReplyBytes(qint64 bytes);

    // Reads "--backend URL" / "--backend=URL" from the process arguments. A
    // "--backend" without a value, or with one that is not an http(s)
    // address with a host, is not used: the address comes from the other
    // sources, and commandLineProblems() tells the user what was given.
    static void applyCommandLine(const QStringList &arguments);
    // One sentence for each argument applyCommandLine could not use.
    static QStringList commandLineProblems();
    // True for an http or https address with a host.
    static bool isBackendAddress(const QString &url);

    // Forgets overrides (tests).
    static void reset();
};

} // namespace dinevo
