#pragma once
// The card of an overlay dialog in a look of its own: a white card with an
// outline in a theme colour, or no card at all where the dialog's content
// draws its own boxes on the dimmed window, or a white sheet that stands
// against one edge of the window (only the corners away from it rounded).
//
//   auto *dialog = new OverlayDialog(context, options);
//   ui::outlineDialogCard(dialog, Theme::kBorder);   // rounded by the dialog's radius
//   ui::hideDialogCard(preview);                     // the content's own paper shows
//   ui::edgeDialogCard(sheet, Qt::RightEdge);         // a side sheet at the right

#include <QRgb>
#include <Qt>

namespace dinevo {
class OverlayDialog;
}

namespace dinevo::ui {

void outlineDialogCard(OverlayDialog *dialog, QRgb border);
void hideDialogCard(OverlayDialog *dialog);
void edgeDialogCard(OverlayDialog *dialog, Qt::Edge edge);

} // namespace dinevo::ui
