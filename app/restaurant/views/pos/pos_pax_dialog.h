#pragma once
// Sets the number of guests of the order (1 to 100); writes only on "Save".
//
//   PosPaxDialog::show(this);   // callers need not wait

#include "widgets/overlay_dialog.h"

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;

namespace dinevo {

class PosPaxDialog : public OverlayDialog {
    Q_OBJECT
public:
    static QCoro::Task<void> show(QWidget *context);
    explicit PosPaxDialog(QWidget *context);

    QLineEdit *countField() const { return _paxCtrl; }
    QPushButton *saveButton() const { return _save; }
    QPushButton *cancelButton() const { return _cancel; }
    void save();

private:
    QLineEdit *_paxCtrl = nullptr;
    QPushButton *_save = nullptr;
    QPushButton *_cancel = nullptr;
};

} // namespace dinevo
