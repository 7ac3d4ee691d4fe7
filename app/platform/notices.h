#pragma once
// What the user is told in passing: a notice of one kind (success, error,
// info, warning) with its text. Any layer announces one (notice::error(...));
// the UI installs the presenter that shows it, as the toast at the bottom of
// the window, once at start-up. Every notice is also recorded (kind, text,
// the toast's colour), with or without a presenter, so tests can assert what
// the user was told without a screen.

#include "platform/theme_palette.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace dinevo {

enum class ToastKind { success, error, info, warning, other };

struct ToastRecord {
    ToastKind kind = ToastKind::other;
    QString text;
    QColor color;
    bool operator==(const ToastRecord &) const = default;
};

namespace notice {

// The toast's fill for each kind.
inline constexpr QRgb kSuccessColor = Theme::kEmerald800; // dark green
inline constexpr QRgb kErrorColor = Theme::kRed800;       // dark red
inline constexpr QRgb kInfoColor = Theme::kSlate800;      // slate
inline constexpr QRgb kWarningColor = Theme::kOrange800;  // dark orange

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
