#pragma once
// The "Access Denied" alert shown when the user lacks a permission: the
// kit's dialog frame over the dimmed window, with the red "not allowed"
// shield on a tinted circle, the body naming the permission and one red
// "OK". It opens without blocking (open(), never exec()), closes on "OK" or
// a tap outside its card, and deletes itself when closed.

#include "widgets/ui/dialog_frame.h"

namespace dinevo {

class PermissionDeniedDialog : public ui::DialogFrame {
    Q_OBJECT
public:
    PermissionDeniedDialog(QWidget *context, const QString &permission);

    // Opens one over context's window (or as a window of its own without one).
    static PermissionDeniedDialog *present(QWidget *context, const QString &permission);

    // Makes this dialog the one the controller shows on a denial (once, at
    // start-up).
    static void installAsDefault();

    // The body text: three paragraphs separated by an empty line.
    static QString bodyText(const QString &permission);
};

} // namespace dinevo
