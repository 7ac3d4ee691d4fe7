#pragma once
// A titled notice that floats at the bottom of the window for a set time on
// a dark slate background with white text (e.g. "Branch Active"). At most
// one is shown; the last one is recorded for tests.

#include <QString>

#include <functional>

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
    // A notice of one line with an action button at its right, width pixels
    // wide, that stays until its action is taken or another notice replaces
    // it. Recorded with the message as title and the action's label as message.
    static void showWithAction(QWidget *context, const QString &message, const QString &actionLabel,
                               std::function<void()> action, int width = 400);
    static std::optional<FloatingNoticeRecord> last();
    static void clearHistory();
    // The notice on screen, null when none.
    static QWidget *current();
};

} // namespace dinevo
