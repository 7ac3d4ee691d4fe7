/*
 * Builds a question with a keep and a confirm button on an overlay card, and can also open it and
 * wait for the answer. One builder serves both uses: it picks the card, stacks title, message and
 * button row in its layout, and returns the dialog with both buttons. The waiting form connects
 * those to reject and accept, then suspends until the dialog closes.
 */
#include "widgets/ui/confirm_overlay.h"

#include "platform/theme.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/button.h"
#include "widgets/ui/button_text.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo::ui {

namespace {

OverlayDialog *alertDialog(QWidget *context, const ConfirmSpec &spec)
{
    auto *dialog = new OverlayDialog(context, {.barrierDismissible = spec.options.barrierDismissible,
                                               .maxCardWidth = spec.options.width});
    dialog->setObjectName(spec.name);
    dialog->cardLayout()->setContentsMargins(24, 22, 24, 20);
    dialog->cardLayout()->setSpacing(14);
    return dialog;
}

} // namespace

Confirmation confirmOverlay(QWidget *context, const ConfirmSpec &spec)
{
    auto *dialog = spec.alert ? alertDialog(context, spec) : overlayDialog(context, spec.name, spec.options);
    auto *lay = dialog->cardLayout();
    // Red needs both conditions: an alert with another confirm variant keeps the normal title
    // colour, and so does a plain danger confirmation.
    const bool redTitle = spec.alert && spec.confirmVariant == ButtonVariant::danger;
    auto *title = sizedLabel(spec.title, 18, QFont::ExtraBold, redTitle ? Theme::kError : Theme::kTextPrimary);
    if (!spec.titleName.isEmpty())
        title->setObjectName(spec.titleName);
    if (spec.alert) {
        auto *titleRow = new QHBoxLayout;
        titleRow->setSpacing(8);
        if (spec.warningMark)
            titleRow->addWidget(new IconLabel(Glyph::warning, Theme::color(Theme::kWarning), 22, dialog->card()));
        // The stretch gives the title the rest of the row, so the mark keeps its own width.
        titleRow->addWidget(title, 1);
        lay->addLayout(titleRow);
    } else {
        lay->addWidget(title);
    }
    auto *msg = sizedLabel(spec.message, spec.alert ? 13.5 : 13, QFont::Medium, Theme::kTextBody);
    msg->setObjectName(spec.messageName);
    msg->setWordWrap(true);
    lay->addWidget(msg);
    auto *confirm = button(literalButtonText(spec.confirmText), spec.confirmVariant, std::nullopt, spec.confirmName);
    auto *keep = addKeepAndAction(lay, confirm, spec.keepText, spec.keepName);
    if (spec.alert) {
        QWidget::setTabOrder(keep, confirm); // the keep button first, as it stands
        // A braced list needs one element type, hence the cast.
        for (QPushButton *b : {keep, static_cast<QPushButton *>(confirm)}) {
            b->setFont(Theme::font(13, QFont::Bold));
            b->setMinimumWidth(96);
        }
    }
    return {dialog, keep, confirm};
}

// The spec is taken by value, so the coroutine holds its own copy even when the caller passed a
// temporary.
QCoro::Task<bool> askToConfirm(QWidget *context, ConfirmSpec spec)
{
    const Confirmation c = confirmOverlay(context, spec);
    OverlayDialog *dialog = c.dialog;
    QObject::connect(c.keep, &QPushButton::clicked, dialog, [dialog] { dialog->reject(); });
    QObject::connect(c.confirm, &QPushButton::clicked, dialog, [dialog] { dialog->accept(); });
    // Only Accepted counts as yes: a dialog closed with done(2) answers false.
    const int result = co_await dialog->openAndWait();
    co_return result == QDialog::Accepted;
}

} // namespace dinevo::ui
