/*
 * Restyles an overlay dialog's card through a style sheet bound to the card's object name, so the
 * rules do not spread to its children. Each function replaces the whole sheet, so looks do not add
 * up and the last call wins.
 */
#include "widgets/ui/dialog_card.h"

#include "platform/theme.h"
#include "widgets/overlay_dialog.h"

#include <QFrame>

namespace dinevo::ui {

void outlineDialogCard(OverlayDialog *dialog, QRgb border)
{
    dialog->card()->setStyleSheet(
        QStringLiteral("#OverlayDialogCard { background: %1; border: 1px solid %2; border-radius: %3px; }")
            .arg(Theme::css(Theme::kSurface), Theme::css(border))
            .arg(dialog->options().radius));
}

void hideDialogCard(OverlayDialog *dialog)
{
    dialog->card()->setStyleSheet(QStringLiteral("#OverlayDialogCard { background: transparent; border: none; }"));
}

void edgeDialogCard(OverlayDialog *dialog, Qt::Edge edge)
{
    // The two corners on the side away from the edge.
    QLatin1String first("top-left");
    // These defaults already suit the right edge, so that case changes nothing.
    QLatin1String second("bottom-left");
    switch (edge) {
    case Qt::RightEdge: break;
    case Qt::LeftEdge: first = QLatin1String("top-right"); second = QLatin1String("bottom-right"); break;
    case Qt::BottomEdge: first = QLatin1String("top-left"); second = QLatin1String("top-right"); break;
    case Qt::TopEdge: first = QLatin1String("bottom-left"); second = QLatin1String("bottom-right"); break;
    }
    // The last arg() fills both %4 places: the left edge with radius 20 rounds top-right and
    // bottom-right by 20px.
    dialog->card()->setStyleSheet(
        QStringLiteral("#OverlayDialogCard { background: %1; border-%2-radius: %4px; border-%3-radius: %4px; }")
            .arg(Theme::css(Theme::kSurface), first, second)
            .arg(dialog->options().radius));
}

} // namespace dinevo::ui
