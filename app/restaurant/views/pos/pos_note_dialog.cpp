/*
 * Lets the user edit the note of one cart line and hands the trimmed text to the POS store on
 * save. The constructor remembers the line's index and cart key, and save() passes both so that
 * the store can find the line even after the cart has changed. Cancelling writes nothing.
 */
#include "restaurant/views/pos/pos_note_dialog.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/views/pos/pos_cart_refusal_notice.h"
#include "platform/notices.h"
#include "restaurant/views/pos/pos_support.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/icon_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

QCoro::Task<void> PosNoteDialog::show(QWidget *context, PosStore &pos, qsizetype itemIndex, std::optional<QString> currentNote)
{
    auto *dialog = new PosNoteDialog(context, pos, itemIndex, std::move(currentNote));
    co_await dialog->openAndWait();
}

PosNoteDialog::PosNoteDialog(QWidget *context, PosStore &pos, qsizetype itemIndex, std::optional<QString> currentNote)
    : OverlayDialog(context, Options{.barrierDismissible = true, .placement = Placement::center,
                                     .minCardWidth = 280, .maxCardWidth = 460, .widthFactor = 0.92, .radius = Theme::kRadiusCard,
                                     .sideMargin = 20}),
      _pos(pos), _itemIndex(itemIndex)
{
    // The note belongs to this line: when the cart changes under the dialog,
    // it is found again by its cart key.
    const auto lines = _pos.cartItems.value();
    // An index outside the cart leaves the key empty, which save() later treats as a line that is
    // gone.
    if (itemIndex >= 0 && itemIndex < lines.size())
        _cartKey = lines[itemIndex].cartKey();
    setObjectName(QStringLiteral("PosNoteDialog"));
    QWidget *c = card();
    auto *layout = cardLayout();
    layout->setContentsMargins(20, 18, 20, 18);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new ui::IconLabel(ui::Glyph::document, Theme::color(Theme::kSeed), 20, c));
    header->addWidget(ui::sizedLabel(QStringLiteral("Item Cooking Note"), ui::TextRole::lead, Theme::kTextPrimary, c), 1);
    _close = ui::closeButton(this, QStringLiteral("NoteClose"), {.size = 28, .iconSize = 16}, c);
    _close->setCursor(Qt::PointingHandCursor);
    header->addWidget(_close);
    layout->addLayout(header);

    _noteCtrl = new QPlainTextEdit(c);
    _noteCtrl->setObjectName(QStringLiteral("NoteField"));
    _noteCtrl->setPlaceholderText(QStringLiteral("Enter cooking or serving instructions..."));
    _noteCtrl->setPlainText(currentNote.value_or(QString()));
    _noteCtrl->setFont(ui::font(ui::TextRole::label, QFont::Normal));
    // Three visible lines; longer notes scroll.
    const int lineH = QFontMetrics(_noteCtrl->font()).lineSpacing();
    _noteCtrl->setFixedHeight(lineH * 3 + 26);
    ui::FieldLook look = ui::fieldLook();
    look.padding = 4;
    ui::styleTextEdit(_noteCtrl, look);
    layout->addWidget(_noteCtrl);

    const auto foot = ui::dialogFoot(this, QStringLiteral("NoteCancel"), QStringLiteral("Save Note"),
                                     QStringLiteral("NoteSave"), c);
    _cancel = foot.cancel;
    _save = foot.action;
    layout->addLayout(foot.row);

    connect(_save, &QPushButton::clicked, this, &PosNoteDialog::save);
    _noteCtrl->setFocus();
}

// Closes the dialog whatever the outcome and reports the result as a notice, so a refused note is
// not kept for another try. An emptied field is saved as an empty note.
void PosNoteDialog::save()
{
    // Without a cart key there is no line to look for, so the store is not asked at all.
    const CartRefusal refusal = _cartKey.isEmpty()
        ? CartRefusal::lineGone
        : _pos.updateCartItemNote(_itemIndex, _cartKey, _noteCtrl->toPlainText().trimmed());
    accept();
    // True means the cart took the change, and just then is the note reported as saved.
    if (pos::tellCartRefusal(_pos, refusal))
        notice::success(QStringLiteral("Note saved!"));
    else
        notice::error(QStringLiteral("This item is no longer in the cart; the note was not saved."));
}

} // namespace dinevo
