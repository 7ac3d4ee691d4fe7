#pragma once
// Renders a widget offscreen to a PNG so a person can look at it:
//
//   test::showAt(widget, 1280, 800);
//   test::grabToPng(widget, "sign_in_1280x800");
//
// Pictures go to $DINEVO_GRAB_DIR (created when missing); without that
// variable the widget is still rendered (so painting runs) but nothing is
// written. Returns the file written, empty when none.

#include "support/await.h"

#include <QAbstractAnimation>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace dinevo::test {

inline void showAt(QWidget *widget, int width, int height)
{
    widget->resize(width, height);
    widget->show();
    settle();
}

// Lets the slides and fades in the widget's window (its sheets and dialogs
// included) end, then what they started. False when one still runs at the
// deadline.
inline bool settleAnimations(QWidget *widget, int ms = kDefaultDeadlineMs)
{
    QWidget *window = widget->window();
    const bool ended = spinUntil(
        [window] {
            for (const QAbstractAnimation *animation : window->findChildren<QAbstractAnimation *>())
                if (animation->state() == QAbstractAnimation::Running)
                    return false;
            return true;
        },
        ms);
    settle();
    return ended;
}

// Writes the widget's picture to DINEVO_GRAB_DIR; without one, nothing is
// waited for or drawn.
inline QString grabToPng(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("DINEVO_GRAB_DIR");
    if (dir.isEmpty())
        return {};
    settle();
    const QPixmap picture = widget->grab();
    if (picture.isNull())
        return {};
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
    return picture.save(file) ? file : QString();
}

} // namespace dinevo::test
