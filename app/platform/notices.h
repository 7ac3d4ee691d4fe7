#pragma once
// What the user is told in passing: a notice of one kind (success, error,
// info, warning) with its text. Any layer announces one (notice::error(...));
// the UI installs the presenter that shows it, as the toast at the bottom of
// the window in its kind's colour (ui::Toast), once at start-up. Every
// notice is also recorded (kind, text), with or without a presenter, so
// tests can assert what the user was told without a screen.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace dinevo {

enum class ToastKind { success, error, info, warning, other };

struct ToastRecord {
    ToastKind kind = ToastKind::other;
    QString text;
    bool operator==(const ToastRecord &) const = default;
};

namespace notice {

void success(const QString &text);
void error(const QString &text);
void info(const QString &text);
void warning(const QString &text);

// Shows every notice from now on; empty leaves them recorded only.
using Presenter = std::function<void(const ToastRecord &)>;
void setPresenter(Presenter presenter);

// ---- the record, for tests -------------------------------------------------
std::optional<ToastRecord> last();
QList<ToastRecord> history();
void clearHistory();

} // namespace notice
} // namespace dinevo
