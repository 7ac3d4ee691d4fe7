#pragma once
// The toast: a floating pill at the bottom of the window in the notice's
// colour, white text, that slides up, stays long enough to be read and
// slides out. While a dialog or sheet is open it rests where it covers none
// of the dialog's buttons (at the top of the window when the bottom is
// taken). Showing
// one closes the one on screen at once (no queue). A swipe sideways sends it
// away; a press that does not swipe closes it and reaches the control below.
// installAsPresenter() makes it the way every notice (platform/notices.h)
// is shown.

#include "platform/notices.h"

#include <QColor>
#include <QString>

class QWidget;

namespace dinevo::ui {

class Toast {
public:
    // A toast stays long enough to be read: a second to notice it and a
    // fifth of a second per word, never less than kDurationMs, never more
    // than kLongestMs.
    static constexpr int kDurationMs = 2000;
    static constexpr int kLongestMs = 10000;
    static constexpr int kSlideMs = 250;
    static int durationFor(const QString &message);

    // Shows message on a pill of the given colour over the host window.
    static void show(const QString &message, const QColor &color);
    // The pill's fill for a notice of kind: dark green, dark red, slate,
    // dark orange.
    static QColor colorOf(ToastKind kind);

    // The window the toast floats over; by default the active window, else
    // the first visible top-level widget.
    static void setHost(QWidget *host);
    // The toast on screen, null when none.
    static QWidget *current();
    // Closes the toast on screen at once.
    static void dismiss();

    // Shows every notice from now on as a toast (once, at start-up).
    static void installAsPresenter();
};

} // namespace dinevo::ui
