#include "widgets/ui/confirm_overlay.h"

#include "platform/theme.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/button.h"
#include "widgets/ui/button_text.h"
#include "widgets/ui/surface.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo::ui {

Confirmation confirmOverlay(QWidget *context, const ConfirmSpec &spec)
{
    auto *dialog = overlayDialog(context, spec.name, spec.options);
    auto *lay = dialog->cardLayout();
    lay->addWidget(sizedLabel(spec.title, 18, QFont::ExtraBold, Theme::kTextPrimary));
    auto *msg = sizedLabel(spec.message, 13, QFont::Medium, Theme::kTextBody);
    msg->setObjectName(QStringLiteral("deleteMessage"));
    msg->setWordWrap(true);
    lay->addWidget(msg);
    auto *confirm = button(literalButtonText(spec.confirmText), spec.confirmVariant, std::nullopt, spec.confirmName);
    auto *keep = addKeepAndAction(lay, confirm, spec.keepText, spec.keepName);
    return {dialog, keep, confirm};
}

} // namespace dinevo::ui
