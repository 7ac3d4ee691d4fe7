/*
 * Diverts Qt's log messages into one process-wide list, guarded by a mutex because other threads
 * may log while a test reads.
 */
#include "support/log_capture.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

namespace dinevo::test {

namespace {
QMutex g_mutex;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;
int g_active = 0;

// Keeps the text without its level and does not pass it on to g_previous.
void handler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&g_mutex);
    g_lines.append(message);
}
} // namespace

LogCapture::LogCapture()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
    // Only the step from 0 to 1 installs, so a nested capture cannot save handler itself as
    // g_previous.
    if (g_active++ == 0)
        g_previous = qInstallMessageHandler(handler);
}

LogCapture::~LogCapture()
{
    QMutexLocker lock(&g_mutex);
    if (--g_active == 0)
        qInstallMessageHandler(g_previous);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

QStringList LogCapture::linesStartingWith(const QString &prefix) const
{
    QStringList out;
    // lines() returns a copy, so the mutex is free again during the loop.
    for (const QString &line : lines())
        if (line.startsWith(prefix))
            out.append(line);
    return out;
}

bool LogCapture::contains(const QString &text) const
{
    for (const QString &line : lines())
        if (line.contains(text))
            return true;
    return false;
}

void LogCapture::clear()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
}

} // namespace dinevo::test
