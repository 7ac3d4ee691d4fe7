#pragma once
// The application's one toast: a floating pill at the bottom of the window,
// in four kinds. Showing a toast closes the one on screen at once (no queue).
// Every toast is also recorded (kind, text) so tests can assert it, even when
// no window is there to show it in.

#include "platform/theme_palette.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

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

class RestaurantSnackbar {
public:
    static constexpr QRgb kSuccessColor = Theme::kEmerald800; // dark green
    static constexpr QRgb kErrorColor = Theme::kRed800;       // dark red
    static constexpr QRgb kInfoColor = Theme::kSlate800;      // slate
    static constexpr QRgb kWarningColor = Theme::kOrange800;  // dark orange

    static constexpr int kDurationMs = 2000;
    static constexpr int kSlideMs = 250;

    // Shows message in the given colour (the kind follows from the colour).
    static void show(const QString &message, const QColor &color);
    static void success(const QString &message);
    static void error(const QString &message);
    static void info(const QString &message);
    static void warning(const QString &message);

    // The window the toast floats over; by default the active window, else
    // the first visible top-level widget.
    static void setHost(QWidget *host);
    // The toast on screen, null when none.
    static QWidget *current();
    // Closes the toast on screen at once.
    static void dismiss();

    // ---- for tests --------------------------------------------------------
    static std::optional<ToastRecord> lastToast();
    static QList<ToastRecord> history();
    static void clearHistory();
    // Called with every toast (the toast sink); empty removes it.
    static void setSink(std::function<void(const ToastRecord &)> sink);
};

} // namespace dinevo
