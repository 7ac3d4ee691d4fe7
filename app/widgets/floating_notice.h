#pragma once
// A titled notice that floats at the bottom of the window for a set time on
// a dark slate background with white text (e.g. "Branch Active"). At most
// one is shown; the last one is recorded for tests.

#include <QString>

#include <optional>

class QWidget;

namespace dinevo {

struct FloatingNoticeRecord {
    QString title;
    QString message;
    bool operator==(const FloatingNoticeRecord &) const = default;
};

class FloatingNotice {
public:
    static void show(QWidget *context, const QString &title, const QString &message, int durationMs = 2000);
    static std::optional<FloatingNoticeRecord> last();
    static void clearHistory();
    // The notice on screen, null when none.
    static QWidget *current();
};

} // namespace dinevo
