#pragma once
// Edits the cooking note of one cart line; writes only on "Save Note".
//
//   PosNoteDialog::show(this, pos, index, line.note);   // callers need not wait

#include "widgets/overlay_dialog.h"

#include <QString>

#include <optional>
#include <qcoro/qcorotask.h>

class QPlainTextEdit;
class QPushButton;

namespace dinevo {

class PosStore;

class PosNoteDialog : public OverlayDialog {
    Q_OBJECT
public:
    static QCoro::Task<void> show(QWidget *context, PosStore &pos, qsizetype itemIndex, std::optional<QString> currentNote);
    PosNoteDialog(QWidget *context, PosStore &pos, qsizetype itemIndex, std::optional<QString> currentNote);

    QPlainTextEdit *noteField() const { return _noteCtrl; }
    QPushButton *saveButton() const { return _save; }
    QPushButton *cancelButton() const { return _cancel; }
    QPushButton *closeButton() const { return _close; }
    void save();

private:
    PosStore &_pos;
    qsizetype _itemIndex;
    QString _cartKey;
    QPlainTextEdit *_noteCtrl = nullptr;
    QPushButton *_save = nullptr;
    QPushButton *_cancel = nullptr;
    QPushButton *_close = nullptr;
};

} // namespace dinevo
