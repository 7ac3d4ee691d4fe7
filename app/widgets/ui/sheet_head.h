#pragma once
// The head and the scrolling list of a side sheet (an OverlayDialog whose
// card stands against an edge): the glyph on a rounded tile, the title
// over a subtitle, the sheet's own buttons and the close button, then a
// rule; under it a list that takes the rest of the card's height.
//
//   ui::addSheetHead(sheet, {.glyph = ui::Glyph::documentEdit, .glyphColour = amber, .tileFill = paleAmber,
//                            .title = QStringLiteral("Drafts"), .subtitle = count,
//                            .closeName = QStringLiteral("draftClose")});
//   QVBoxLayout *rows = ui::addSheetList(sheet, new QWidget, QStringLiteral("draftList"), 14);

#include "widgets/ui/icons.h"

#include <QColor>
#include <QList>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace dinevo {
class OverlayDialog;
}

namespace dinevo::ui {

struct SheetHead {
    Glyph glyph;
    QColor glyphColour;
    QColor tileFill;
    QString title;
    QLabel *subtitle = nullptr;
    QList<QWidget *> buttons; // before the close button
    QString closeName;        // the close button rejects the sheet
};
// Adds the head and its rule to the sheet's card.
void addSheetHead(OverlayDialog *sheet, const SheetHead &head);
// Adds a scrolling list (list, named listName) under what the card holds so
// far, taking the rest of its height; returns the list's column.
QVBoxLayout *addSheetList(OverlayDialog *sheet, QWidget *list, const QString &listName, int topMargin);

} // namespace dinevo::ui
