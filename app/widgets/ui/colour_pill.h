#pragma once
// A small pill in colours of the caller's choosing: the text in a text role
// on the fill, 8 × 2 px of padding inside a 1 px border (of the
// fill's colour when none is given), corners rounded 9 px. The painted form
// is for cards that a VirtualCardGrid fills again and again: give it its
// text and colours when filling. For a pill in a named tone see ui::Pill,
// for one tinted from a single colour ui::tintedPill.
//
//   row->addWidget(ui::colourPill(QStringLiteral("3 Active"), amber, Theme::color(amber, 0.12)));
//   _chip = ui::paintedColourPill(ui::TextRole::badge, this);
//   _chip->setLook(ui::colourPillLook(colour, Theme::color(colour, 0.1)));
//
// A glyph pill is the same kind of pill with a glyph before its text (a
// rising or falling figure, a table), rounded to its text's height; its text
// in a text role, or in a size of its own.
//
//   auto *table = ui::glyphPill(code, ui::TextRole::strong, {.text = ink, .fill = pale, .glyph = ui::Glyph::diningTable});
//   auto *change = ui::glyphPill(QStringLiteral("12.5%"), {.text = green, .fill = paleGreen, .glyph = ui::Glyph::arrowUp});

#include "widgets/ui/painted_parts.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/looks.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace dinevo::ui {

// The text in its role's font (a small pill's word unless told), or in the
// role's size at a weight of its own.
QLabel *colourPill(const QString &text, const QColor &fg, const QColor &bg, const QColor &border = QColor(),
                   TextRole role = TextRole::badge, QWidget *parent = nullptr);
QLabel *colourPill(const QString &text, const QColor &fg, const QColor &bg, const QColor &border, TextRole role,
                   int weight, QWidget *parent = nullptr);
// Without colours yet: set its look (colourPillLook) when filling.
PaintedLabel *paintedColourPill(TextRole role = TextRole::badge, QWidget *parent = nullptr);
PaintedLabel *paintedColourPill(TextRole role, int weight, QWidget *parent = nullptr);
PaintedLabel *paintedColourPill(const QColor &fg, const QColor &bg, const QColor &border = QColor(),
                                TextRole role = TextRole::badge, QWidget *parent = nullptr);
PaintedLabel *paintedColourPill(const QColor &fg, const QColor &bg, const QColor &border, TextRole role, int weight,
                                QWidget *parent = nullptr);
// A size no text role draws, for the pills that still keep one.
PaintedLabel *paintedColourPill(qreal pixelSize, int weight, QWidget *parent = nullptr);
PaintedLook colourPillLook(const QColor &fg, const QColor &bg, const QColor &border = QColor());
void setColourPill(PaintedLabel *pill, const QColor &fg, const QColor &bg, const QColor &border = QColor());

struct GlyphPillLook {
    QColor text;
    QColor fill;
    QColor border = Qt::transparent; // transparent: no outline
    qreal pixelSize = 11;
    int weight = QFont::Bold;
    std::optional<Glyph> glyph;
    QColor glyphColour; // invalid: the text's colour
    int glyphSize = 0;  // 0: two pixels over the text's size
    QMargins padding{8, 3, 9, 3};
    qreal radius = -1; // -1: round to the text's height
};
// The glyph (if any) and the text (named "pillText") on the fill, as wide as
// they are.
PaintedBox *glyphPill(const QString &text, const GlyphPillLook &look, QWidget *parent = nullptr);
// The same with the text in the role's font (its size, weight and spacing);
// the corners and the glyph follow the role's size. The look's pixelSize and
// weight are not read.
PaintedBox *glyphPill(const QString &text, TextRole role, const GlyphPillLook &look, QWidget *parent = nullptr);

} // namespace dinevo::ui
