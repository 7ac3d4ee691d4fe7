#pragma once
// Sets the number of guests of the order (1 to 100); writes only on "Save".
//
//   PosPaxDialog::show(this, pos);   // callers need not wait

#include "widgets/overlay_dialog.h"

#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;

namespace dinevo {

class PosStore;

class PosPaxDialog : public OverlayDialog {
    Q_OBJECT
public:
    static QCoro::Task<void> show(QWidget *context, PosStore &pos);
    PosPaxDialog(QWidget *context, PosStore &pos);

    QLineEdit *countField() const { return _paxCtrl; }
    QPushButton *saveButton() const { return _save; }
    QPushButton *cancelButton() const { return _cancel; }
    void save();

private:
    PosStore &_pos;
    QLineEdit *_paxCtrl = nullptr;
    QPushButton *_save = nullptr;
    QPushButton *_cancel = nullptr;
};

} // namespace dinevo
