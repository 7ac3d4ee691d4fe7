/*
 * Passes all four kinds of notice through announce, which records each in a shared list before
 * handing it to the presenter, so a presenter that calls last() finds the notice it is showing.
 */
#include "platform/notices.h"

namespace dinevo::notice {

namespace {

QList<ToastRecord> g_history;
Presenter g_presenter;

void announce(ToastKind kind, const QString &text)
{
    const ToastRecord record{kind, text};
    g_history.append(record);
    if (g_history.size() > 100) // a record for tests, not a log: keep it small
        g_history.removeFirst();
    // Calling an empty std::function would throw.
    if (g_presenter)
        g_presenter(record);
}

} // namespace

void success(const QString &text)
{
    announce(ToastKind::success, text);
}

void error(const QString &text)
{
    announce(ToastKind::error, text);
}

void info(const QString &text)
{
    announce(ToastKind::info, text);
}

void warning(const QString &text)
{
    announce(ToastKind::warning, text);
}

void setPresenter(Presenter presenter)
{
    g_presenter = std::move(presenter);
}

std::optional<ToastRecord> last()
{
    if (g_history.isEmpty())
        return std::nullopt;
    return g_history.last();
}

// Returns a copy, which later notices do not change.
QList<ToastRecord> history()
{
    return g_history;
}

void clearHistory()
{
    g_history.clear();
}

} // namespace dinevo::notice
