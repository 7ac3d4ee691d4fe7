/*
 * Builds the pieces that POS sheets and dialogs have in common: tags, round buttons, scroll areas,
 * heads and foots. A side sheet is put together by calling addSideSheetHead and then
 * addSideSheetList, as each appends to the same card layout and the order of calls is the order on
 * screen. The close and cancel buttons made here already reject their dialog, while the action
 * button is handed back unconnected for the caller to wire.
 */
#include "restaurant/views/pos/pos_sheet_parts.h"

#include "platform/theme.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/card.h"
#include "widgets/ui/contrast.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/surface.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dinevo::pos {

// Adds half the width of an "x" to each side, with the odd pixel going right: for horizontal 8 and
// an "x" 7 wide, left is 11 and right 12. The font is measured once, so set it before calling.
void setTagPadding(QLabel *label, int horizontal, int vertical)
{
    const int x = label->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    label->setContentsMargins(horizontal + x / 2, vertical, horizontal + x - x / 2, vertical);
}

// An opaque fill gets the tint laid over it. A translucent one keeps its colour and gains opacity,
// so what lies behind still shows: alpha 0.2 becomes 0.4 on hover and 0.6 when pressed, capped at
// 1. A fill with alpha 0 stays invisible.
QColor hoverFillOf(const QColor &fill, bool pressed)
{
    if (fill.alpha() == 255)
        return ui::composite(pressed ? ui::pressedTint() : ui::hoverTint(), fill);
    QColor deeper = fill;
    deeper.setAlphaF(std::min(1.0f, fill.alphaF() * (pressed ? 3.0f : 2.0f)));
    return deeper;
}

QPushButton *roundIconButton(const QString &name, ui::Glyph icon, const QColor &iconColour, int size, int iconSize,
                             const QColor &fill, QWidget *parent)
{
    const ui::IconButtonLook look{.hoverFill = ui::hoverTint(), .pressedFill = ui::pressedTint(), .radius = -1, .fill = fill};
    auto *button = new ui::IconButton(QSize(size, size), look, parent);
    button->setObjectName(name);
    button->setIcon(ui::icon(icon, iconColour, iconSize));
    // Matches the size the icon was made at; otherwise the button would use the style's default
    // icon size.
    button->setIconSize(QSize(iconSize, iconSize));
    return button;
}

QPushButton *closeButton(QDialog *dialog, const QString &name, int size, int iconSize, QWidget *parent)
{
    auto *close = roundIconButton(name, ui::Glyph::close, Theme::color(Theme::kTextSecondary), size, iconSize,
                                  Theme::color(Theme::kFieldFill), parent);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    return close;
}

QWidget *divider(QWidget *parent)
{
    return new ui::Divider(Qt::Horizontal, parent);
}

QScrollArea *clearScroll(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    // The content follows the viewport's width, which matters because there is no horizontal bar:
    // anything with a larger minimum width is cut off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::setTransparent(scroll);
    ui::ScrollHint::attach(scroll); // where the list goes on
    return scroll;
}

// The subtitle and extra buttons come ready made from the caller; joining the layouts makes them
// children of the header, so they are deleted with the sheet.
void addSideSheetHead(PosSideSheet *sheet, const SideSheetHead &head)
{
    QWidget *c = sheet->card();
    auto *header = new QWidget(c);
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(18, 18, 14, 12);
    h->setSpacing(10);
    auto *tile = new PaintedLabel(QString(), {.fill = head.tileFill, .radius = 12}, header);
    tile->setFixedSize(42, 42);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(ui::pixmap(head.icon, head.iconColour, 22));
    h->addWidget(tile);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(makeLabel(head.title, 17, QFont::ExtraBold, Theme::kTextPrimary, header));
    titles->addWidget(head.subtitle);
    // The stretch gives the titles all spare width, which keeps the buttons at the right edge with
    // close last.
    h->addLayout(titles, 1);
    for (QWidget *button : head.buttons)
        h->addWidget(button);
    h->addWidget(closeButton(sheet, head.closeName, 34, 18, header));
    sheet->cardLayout()->addWidget(header);
    sheet->cardLayout()->addWidget(divider(c));
}

// Returns the empty column for the caller to fill with rows. The list must arrive without a
// layout, since a widget accepts only one, and from setWidget on it belongs to the scroll area.
QVBoxLayout *addSideSheetList(PosSideSheet *sheet, QWidget *list, const QString &listName, int topMargin)
{
    auto *scroll = clearScroll(sheet->card());
    list->setObjectName(listName);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(16, topMargin, 16, 16);
    column->setSpacing(12);
    scroll->setWidget(list);
    // The stretch lets the list take the height the head leaves, so it scrolls while the head
    // stays put.
    sheet->cardLayout()->addWidget(scroll, 1);
    return column;
}

// The row has no parent yet, so the caller must add it to a layout; the buttons already belong to
// the given parent.
DialogFoot dialogFoot(QDialog *dialog, const QString &cancelName, const QString &actionText,
                      const QString &actionName, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    // A flat text button, as narrow as its text.
    auto *cancel = new ui::Button(QStringLiteral("Cancel"), ui::ButtonVariant::ghost, ui::ButtonSize::medium, parent);
    // Changing a copy of the button's own look keeps everything the ghost variant set except the
    // padding.
    ui::ButtonLook flat = cancel->look();
    flat.padding = 4;
    cancel->setLook(flat);
    cancel->setObjectName(cancelName);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(cancel);
    auto *action = new ui::Button(actionText, ui::ButtonVariant::primary, ui::ButtonSize::medium, parent);
    action->setObjectName(actionName);
    row->addWidget(action);
    return {row, cancel, action};
}

// As with the foot, the caller must add the returned row to a layout. The title's stretch pushes
// the close button to the far right.
QHBoxLayout *dialogTitleRow(QDialog *dialog, ui::Glyph icon, const QString &title, const QString &closeName,
                            QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new ui::IconLabel(icon, Theme::color(Theme::kSeed), 22, parent));
    row->addWidget(makeLabel(title, 17, QFont::ExtraBold, Theme::kTextPrimary, parent), 1);
    row->addWidget(closeButton(dialog, closeName, 30, 16, parent));
    return row;
}

} // namespace dinevo::pos
