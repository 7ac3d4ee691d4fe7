/*
 * Edits the store's paxCount through one text field, which the constructor fills with the current
 * number. The Save button and the Return key lead to the same save(), so the fallback and limits
 * there cover both. The field takes free text, and nothing is checked until that moment.
 */
#include "restaurant/views/pos/pos_pax_dialog.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/views/pos/pos_support.h"
#include "widgets/ui/field_look.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/looks.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

// The dialog keeps a reference to pos, not a copy, so the store must outlive the dialog even when
// the caller doesn't await this task.
QCoro::Task<void> PosPaxDialog::show(QWidget *context, PosStore &pos)
{
    auto *dialog = new PosPaxDialog(context, pos);
    co_await dialog->openAndWait();
}

PosPaxDialog::PosPaxDialog(QWidget *context, PosStore &pos)
    : OverlayDialog(context, Options{.barrierDismissible = true, .placement = Placement::center,
                                     .minCardWidth = 260, .maxCardWidth = 340, .widthFactor = 0.9, .radius = Theme::kRadiusCard,
                                     .sideMargin = 20}),
      _pos(pos)
{
    setObjectName(QStringLiteral("PosPaxDialog"));
    QWidget *c = card();
    auto *layout = cardLayout();
    layout->setContentsMargins(20, 18, 20, 18);
    layout->addWidget(ui::sizedLabel(QStringLiteral("Number of Guests (Pax)"), ui::TextRole::lead, Theme::kTextPrimary, c));
    _paxCtrl = new QLineEdit(QString::number(_pos.paxCount.value()), c);
    _paxCtrl->setObjectName(QStringLiteral("PaxField"));
    _paxCtrl->setAlignment(Qt::AlignCenter);
    _paxCtrl->setFont(ui::font(ui::TextRole::display));
    // This is only a hint to on-screen keyboards; letters can still be typed or pasted, so save()
    // must cope with them.
    _paxCtrl->setInputMethodHints(Qt::ImhDigitsOnly);
    _paxCtrl->setMinimumHeight(56);
    ui::FieldLook look = ui::fieldLook();
    look.radius = Theme::kRadiusMedium;
    ui::styleLineEdit(_paxCtrl, look);
    layout->addWidget(_paxCtrl);
    const auto foot = ui::dialogFoot(this, QStringLiteral("PaxCancel"), QStringLiteral("Save"),
                                     QStringLiteral("PaxSave"), c);
    _cancel = foot.cancel;
    _save = foot.action;
    layout->addLayout(foot.row);
    connect(_save, &QPushButton::clicked, this, &PosPaxDialog::save);
    connect(_paxCtrl, &QLineEdit::returnPressed, this, &PosPaxDialog::save);
    // With the old number selected, the first digit typed replaces it instead of being added to
    // it.
    _paxCtrl->selectAll();
    _paxCtrl->setFocus();
}

void PosPaxDialog::save()
{
    bool ok = false;
    qint64 value = _paxCtrl->text().trimmed().toLongLong(&ok);
    // Empty text, letters or a number too big for 64 bits keep the current count; the dialog still
    // closes.
    if (!ok)
        value = _pos.paxCount.value();
    // The limits are applied in 64 bits before narrowing, so 5000000000 becomes 100 rather than
    // wrapping in int; 0 and -3 become 1.
    _pos.paxCount = int(qBound(qint64(1), value, qint64(100)));
    accept();
}

} // namespace dinevo
