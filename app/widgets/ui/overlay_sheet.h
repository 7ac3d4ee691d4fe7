#pragma once
// An overlay dialog laid out by hand, centred or as a bottom sheet with its
// grab handle, and the parts of its head and foot: the title row with the
// round close button, the sheet's close button, and the keep-and-action
// foot. For a dialog with a standard title, body and footer see
// ui::DialogFrame.
//
//   auto *sheet = ui::overlayDialog(context, QStringLiteral("AreaTablesSheet"), {.width = 760, .bottomSheet = true});
//   sheet->cardLayout()->addWidget(ui::overlayTitleRow(sheet, QStringLiteral("Rooftop")));
//   ui::openOverlay(sheet);   // returns at once; the dialog deletes itself when done

#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace dinevo {
class OverlayDialog;
}

namespace dinevo::ui {

struct OverlayOptions {
    int width = 440;
    bool barrierDismissible = true;
    bool bottomSheet = false;
    int margins = 24;
};
// An overlay dialog over the context's window with a fixed card width,
// named name. A bottom sheet grows to the height its wrapped rows need at
// its width.
OverlayDialog *overlayDialog(QWidget *context, const QString &name, OverlayOptions options);
// A bold title (and an optional subtitle) with the round close button
// ("closeButton") that rejects the dialog.
QWidget *overlayTitleRow(OverlayDialog *dialog, const QString &title, const QString &subtitle = QString());
// Opens the dialog without waiting and deletes it once it is finished.
void openOverlay(OverlayDialog *dialog);
// The round close button ("closeButton") of a dialog's or sheet's head: a
// cross on a grey disc; the caller connects it.
QPushButton *closeDisc(QWidget *parent = nullptr);
// The round close button ("closeButton") of a sheet's head; it closes the sheet.
QPushButton *sheetCloseButton(OverlayDialog *sheet);
// The foot of a dialog: at the right end an outlined keep button and the
// action button, added to layout. What the keep button does is the
// caller's; it is returned.
QPushButton *addKeepAndAction(QBoxLayout *layout, QPushButton *action, const QString &keepText = QStringLiteral("Cancel"),
                              const QString &keepName = QStringLiteral("cancelButton"));

} // namespace dinevo::ui
