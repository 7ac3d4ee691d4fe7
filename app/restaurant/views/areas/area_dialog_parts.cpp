/*
 * Switches a form between editable and waiting for its save. The hold and release functions are a
 * pair: pass both the same controls and buttons, or something stays disabled. Release enables
 * every control in the list, so callers with finer rules apply them afterwards.
 */
#include "restaurant/views/areas/area_dialog_parts.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/overlay_dialog.h"
#include "widgets/spinner_ring.h"

#include <QPushButton>

namespace dinevo::area_dialog_parts {

void setBusyLabel(QPushButton *b)
{
    b->setText(QString());
    auto *spin = new SpinnerRing(Theme::color(Theme::kWhite), 16, 2.2, b);
    spin->setObjectName(QStringLiteral("busySpinner"));
    // Centres the 16-pixel spinner by hand: a 110 by 36 button puts it at 47, 10.
    spin->move((b->width() - 16) / 2, (b->height() - 16) / 2);
    spin->show();
}

void clearBusyLabel(QPushButton *b, const QString &label)
{
    if (!b)
        return;
    // Deleted at once, so the spinner is gone before the label returns; without one, only the text
    // is set.
    if (auto *spin = b->findChild<SpinnerRing *>(QStringLiteral("busySpinner")))
        delete spin;
    b->setText(label);
}

void holdWhileSaving(OverlayDialog *dialog, const QList<QWidget *> &controls, QPushButton *close, QPushButton *save)
{
    dialog->setBackAllowed(false);
    for (QWidget *w : controls)
        w->setEnabled(false);
    if (close)
        close->setEnabled(false);
    setBusyLabel(save);
}

void releaseAfterRefusal(OverlayDialog *dialog, const QList<QWidget *> &controls, QPushButton *close, QPushButton *save,
                         const QString &label)
{
    dialog->setBackAllowed(true);
    for (QWidget *w : controls)
        w->setEnabled(true);
    if (close)
        close->setEnabled(true);
    clearBusyLabel(save, label);
}

} // namespace dinevo::area_dialog_parts
