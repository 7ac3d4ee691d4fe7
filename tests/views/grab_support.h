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

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace dinevo::test {

inline void showAt(QWidget *widget, int width, int height)
{
    widget->resize(width, height);
    widget->show();
    settle(60);
}

// Writes the widget's picture to DINEVO_GRAB_DIR; without one, nothing is
// waited for or drawn.
inline QString grabToPng(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("DINEVO_GRAB_DIR");
    if (dir.isEmpty())
        return {};
    settle(30);
    const QPixmap picture = widget->grab();
    if (picture.isNull())
        return {};
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
    return picture.save(file) ? file : QString();
}

} // namespace dinevo::test
