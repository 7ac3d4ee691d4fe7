#pragma once
// Captures the console lines (qDebug, qWarning, …) written while it lives,
// so tests can assert the documented log lines. Not thread-safe across
// captures: one at a time.

#include <QString>
#include <QStringList>

namespace dinevo::test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    // Lines that begin with prefix.
    QStringList linesStartingWith(const QString &prefix) const;
    // True when some line contains text.
    bool contains(const QString &text) const;
    QString joined() const { return lines().join(QLatin1Char('\n')); }
    void clear();
};

} // namespace dinevo::test
