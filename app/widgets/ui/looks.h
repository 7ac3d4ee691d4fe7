#pragma once
// The looks of the kit's parts: small structs of named theme tokens, one
// named variant each. A part takes a look, never a style string; a new kind
// of button is a new variant here, not a new factory on a screen.
//
//   auto *save = new ui::Button(QStringLiteral("Save"), ui::ButtonVariant::primary);
//   auto look = ui::buttonLook(ui::ButtonVariant::outline);   // to read or adjust one token
//
// Every state's text reads at a contrast of at least 4.5:1 against its fill
// (the gallery test checks it).

#include <QColor>
#include <QFont>

namespace dinevo::ui {

// ---- Text roles ----------------------------------------------------------
enum class TextRole {
    hero,    // a sign-in page's title (28 px, 800)
    display, // a page's large figure or hero title (24 px, 800)
    headline, // a page's title at the head of its body: a report's, a back-office page's (22 px, 800)
    banner,  // a panel's name, a finished step's word (20 px, 800)
    sheetTitle, // the title at the head of a sheet, a form dialog or a page's hero panel (19 px, 800)
    title,   // a card's or dialog's title (18 px, 700)
    subhead, // a form card's or a picker's title, an empty list's headline, a summary's figure (17 px, 800)
    lead,    // a page's title in its head, a dialog's subject, a status figure (16 px, 800)
    heading, // a section or list row's main line (15 px, 700)
    body,    // running text (14 px, 400)
    label,   // a field's caption, a strong short text (13 px, 600)
    caption, // secondary lines, hints, dates (12 px, 500)
    amount,  // money in a row or total (15 px, 800)
    strong,  // a short text that leads its row: a name, a link, a button's word (13 px, 700)
    tag,     // a count, a code or a tag inside a row (12 px, 700)
    badge,   // the word of a small pill or badge (11 px, 700)
    micro,   // the word of a tiny tag on a tile or a count bubble (10 px, 800)
    overline, // an upper-case caption over a section, a column or a field (11 px, 700, spaced 0.6)
};
struct TextLook {
    qreal pixelSize;
    int weight;
    QRgb colour;
    qreal letterSpacing = 0;
};
TextLook textLook(TextRole role);
QFont font(TextRole role);
// The role's size in another weight: a chosen item's bolder word beside
// the plain ones, a figure set heavier than its role's text.
QFont font(TextRole role, int weight);
// The same with the letters spaced apart (in pixels; below 0 closer): an
// upper-case overline spaced out, a large title drawn tighter.
QFont font(TextRole role, int weight, qreal letterSpacing);

// ---- Buttons ---------------------------------------------------------------
// primary: the main action; secondary: a tinted second action; outline: a
// white button with an outline; danger: a destructive action; ghost: a flat
// text button; success: confirms money or a finished job; dangerOutline: a
// destructive second action; warning: an alert action (ring a bell); brand:
// the brand gradient with white text in 13 px (the dashboard's own actions);
// soft: the brand's pale tint with a faint outline (a bar's small shortcuts,
// a panel's or a picker's tools: Change, Back, Reset, Retry); quiet: a flat
// text button in the secondary text (a dialog's Cancel beside its main
// action); dangerGhost: a flat text button in the error's red (remove a
// file, log out); plain: white with a light outline and the body's text
// (the unchosen one of tabs whose chosen one is primary); onBrand: white
// with no outline, on a banner in the brand's colours; primaryOnDark: the
// primary action on a dark panel, which dims while disabled instead of
// turning grey (a sign-in page's submit).
//
// tab / chosenTab: a tab of a narrow layout's tab row: flat in the body's
// text; chosen, filled in the seed colour (corners 10, tight padding).
// roundSoft: a bar's round shortcut in the brand's pale tint with a faint
// outline (the POS ribbon's Change); roundWarning: the same in amber, for
// something waiting (the ribbon's Drafts). Both keep their round ends at
// the compact height.
// send, sendAndPrint, bill, running: the POS cart's colour-coded actions,
// white on slate (KOT), emerald (KOT & Print, the main one: a 2 px ring of
// its deeper shade, extra bold), violet (Bill) and blue (the running
// orders), a shade deeper under the pointer and faded while disabled.
// editing: the same action while an order is open in the cart (amber).
// Every one of them reads at 4.5:1 or more, under the pointer and pressed.
// switchOn / switchOff: a setting switched by a press (a board's chime):
// on, pale green with the green text; off, grey with the secondary text.
// disclosure: a flat header that opens and closes its section, in the
// primary text (a variation of a dish).
enum class ButtonVariant {
    primary,
    secondary,
    outline,
    danger,
    ghost,
    success,
    dangerOutline,
    warning,
    brand,
    soft,
    quiet,
    dangerGhost,
    plain,
    onBrand,
    primaryOnDark,
    tab,
    chosenTab,
    roundSoft,
    roundWarning,
    send,
    sendAndPrint,
    bill,
    running,
    editing,
    switchOn,
    switchOff,
    disclosure,
};
// Named heights; a button is always exactly one of them tall. compact is
// for the tools of a dense panel (the POS cart's rows), where every pixel
// of height goes to the content.
enum class ButtonSize { compact, small, medium, large };
int buttonHeight(ButtonSize size); // 24, 32, 40, 48

struct ButtonLook {
    QColor fill;            // idle (transparent: the background shows)
    QColor text;
    QColor border;          // transparent: none
    QColor hoverFill;
    QColor pressedFill;
    QColor disabledFill;
    QColor disabledText;
    QColor focusRing;       // the outer line of the keyboard focus ring
    qreal borderWidth = 0;
    qreal radius = 12;
    int padding = 18;       // left and right of the content, medium size
    int weight = QFont::Bold;
    bool brandFill = false; // idle: the brand gradient under fill (and the tints)
    qreal pixelSize = 0;    // the text's size; 0: the named size's
};
ButtonLook buttonLook(ButtonVariant variant);
// The variant's look at a size: a compact button's corners are the small
// radius (8), as the dense panel's other parts; round ends stay round.
ButtonLook buttonLook(ButtonVariant variant, ButtonSize size);
qreal buttonPixelSize(ButtonSize size); // 12, 12.5, 14, 15

// ---- Chips (choices in a row) ---------------------------------------------
// filter: a tab of a board's filter row (the brand gradient when selected);
// soft: a small tinted shortcut; pill: a fully round choice of a toolbar
// (round ends at any height); field: a pill on the field's fill with no
// outline (a category among many, above a list); tinted: a pill that,
// selected, lies on a pale tint of the seed colour (Chip::setTint gives it a
// colour of its own); tab: a grey tab of a board's filter row with no
// outline, selected in the seed colour (corners 10); sheet: a pill of a side
// sheet's filter row, its corners the medium radius (12) instead of round.
enum class ChipVariant { filter, soft, pill, field, tinted, tab, sheet };
struct ChipLook {
    QColor fill, border, text, hoverFill, pressedFill;
    bool selectedBrandFill = true; // selected: the brand gradient
    QColor selectedFill;           // when not the gradient
    QColor selectedText;
    QColor countFill, countText, selectedCountFill, selectedCountText;
    qreal radius = 12;
    int height = 36;
};
ChipLook chipLook(ChipVariant variant);

// ---- Pills and badges (read-only labels) -----------------------------------
enum class PillTone { neutral, brand, success, warning, danger, info };
struct PillLook {
    QColor fill, border, text;
};
PillLook pillLook(PillTone tone);
// Text in one theme token on a fill of another, no outline. The tokens are
// QRgb values with their alpha: a Qt::GlobalColor would pass as a small
// number, a transparent colour.
PillLook pillLook(QRgb text, QRgb fill);
PillLook pillLook(Qt::GlobalColor, QRgb) = delete;
PillLook pillLook(QRgb, Qt::GlobalColor) = delete;

// ---- Cards -------------------------------------------------------------------
// raised: a section card of the dashboard, lifted by a soft shadow below it
// (raisedDark: the same on the dark look).
enum class CardVariant { surface, flat, tinted, raised, raisedDark };
struct CardLook {
    QColor fill, border, hoverFill;
    qreal radius = 16;
    // A raised card keeps room for its shadow (1.5 px at the sides, 3.5 px
    // below) and paints the shadow there in three soft steps of this colour
    // (transparent: the room stays empty).
    bool raised = false;
    QColor shadow = Qt::transparent;
};
CardLook cardLook(CardVariant variant);
// The tint laid over anything clickable (cards, rows) under the pointer.
QColor hoverTint();
QColor pressedTint();

} // namespace dinevo::ui
