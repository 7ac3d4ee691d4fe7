#pragma once
// The waiter board's compact notice: a dark pill with a glyph and one line
// near the foot of the host's window, for two seconds. Notices queue and
// show one at a time, after the app's own toast has gone.
//
//   CompactToast::show(screen, {QStringLiteral("Table T4 marked attended"), QColor(green), QStringLiteral("checkCircle")});

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace dinevo {

// A compact notice shown by the screen (recorded for tests).
struct CompactToastRecord {
    QString message;
    QColor color;
    QString icon; // "checkCircle", "doubleCheck", "bell"
};

class CompactToast {
public:
    // Queues the notice over host's window and returns at once.
    static void show(QWidget *host, const CompactToastRecord &record);
    // The last notice queued, until clear().
    static std::optional<CompactToastRecord> last();
    // Forgets the last notice and drops the ones still waiting.
    static void clear();
};

} // namespace dinevo
