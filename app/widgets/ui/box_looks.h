#pragma once
// The named looks of painted boxes, labels and buttons (PaintedLook): a
// screen takes one by name and writes no fill, outline or radius of its own.
//
//   auto *card = new PaintedBox(ui::boxLook(ui::BoxVariant::card));
//   auto *count = new PaintedLabel(QString::number(n), ui::tintLook(Theme::kPrimary));

#include "widgets/ui/painted_parts.h"

#include <QRgb>

namespace dinevo::ui {

// card: a list's row card or a section of a page, white with the border
// (16); panel: a page's large panel or a board's column, white with the
// border (20); tile: a small white card inside a card or sheet (12); well: a box
// of values or choices inside a card, on the field's fill with the border
// (12); tool: a small square tool button in a card, on the field's fill
// with the border, the brand's pale fill under the pointer (8); picker: a
// date or time box of a toolbar, white with the border and the body's text,
// the field's fill under the pointer (10); darkPanel: the panel on the dark
// look, slate 800 with the border (20).
// cardAction: a card's main action, white on the seed colour (10);
// cardActionEditing: the same while its record is open in the editor, white
// on amber, a shade deeper under the pointer (10).
// contactTool, contact: a white tool that reaches a guest (a chat, a
// reminder) with the border, its outline in the chat's green under the
// pointer and no tint (8 for the square tool, 10 for the button).
enum class BoxVariant { card, panel, tile, well, tool, picker, darkPanel, cardAction, cardActionEditing, contactTool, contact };
PaintedLook boxLook(BoxVariant variant);

// A count or a short tag in a row, tinted by accent: a pale fill and
// outline of it, the text in it (8).
PaintedLook tintLook(QRgb accent);
// A notice set in a form or a page (a request sent, a hint, a failed
// load): a pale fill and an outline of its accent (12).
PaintedLook noticeLook(QRgb accent);
PaintedLook noticeLook(const QColor &accent);
// A small tag on a fill of its own, no outline (8).
PaintedLook tagLook(const QColor &fill);
// A glyph's square tile on a pale fill of its own (10).
PaintedLook tileLook(const QColor &fill);
// A dot, a thin bar or a one-line pill, fully round, in the colour.
PaintedLook dotLook(const QColor &colour);

} // namespace dinevo::ui
