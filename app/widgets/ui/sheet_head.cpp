/*
 * Fills a sheet's card from top to bottom by appending to its layout: first the header row and its
 * rule, then a scroll area with the list. The order of calls is the order on screen, so the head
 * must be added before the list.
 */
#include "widgets/ui/sheet_head.h"

#include "platform/theme.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dinevo::ui {

void addSheetHead(OverlayDialog *sheet, const SheetHead &head)
{
    QWidget *card = sheet->card();
    auto *header = new QWidget(card);
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(18, 18, 14, 12);
    h->setSpacing(10);
    auto *tile = new PaintedLabel(QString(), {.fill = head.tileFill, .radius = 12}, header);
    tile->setFixedSize(42, 42);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(pixmap(head.glyph, head.glyphColour, 22));
    h->addWidget(tile);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(sizedLabel(head.title, 17, QFont::ExtraBold, Theme::kTextPrimary, header));
    // The subtitle and the extra buttons come from the caller and become children of the header
    // through its layouts, so they go with it and cannot serve a second sheet.
    titles->addWidget(head.subtitle);
    h->addLayout(titles, 1);
    for (QWidget *button : head.buttons)
        h->addWidget(button);
    h->addWidget(closeButton(sheet, head.closeName, {.size = 34, .iconSize = 18}, header));
    sheet->cardLayout()->addWidget(header);
    sheet->cardLayout()->addWidget(new Divider(Qt::Horizontal, card));
}

QVBoxLayout *addSheetList(OverlayDialog *sheet, QWidget *list, const QString &listName, int topMargin)
{
    auto *scroll = clearScrollArea(sheet->card());
    list->setObjectName(listName);
    // list must come without a layout, as a widget holds only one. Qt wants it set before
    // setWidget(), or widgets added to the list may not show.
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(16, topMargin, 16, 16);
    column->setSpacing(12);
    scroll->setWidget(list);
    sheet->cardLayout()->addWidget(scroll, 1);
    return column;
}

} // namespace dinevo::ui
