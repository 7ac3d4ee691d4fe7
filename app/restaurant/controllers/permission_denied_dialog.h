#pragma once
// The "Access Denied" alert shown when the user lacks a permission. It opens
// without blocking (open(), never exec()), closes on "OK" or a click outside,
// and deletes itself when closed.

#include <QDialog>

namespace dinevo {

class PermissionDeniedDialog : public QDialog {
    Q_OBJECT
public:
    PermissionDeniedDialog(QWidget *parent, const QString &permission);

    // Opens one over context's window (or as a top-level window without one).
    static PermissionDeniedDialog *present(QWidget *context, const QString &permission);

    // The body text: three paragraphs separated by an empty line.
    static QString bodyText(const QString &permission);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace dinevo
