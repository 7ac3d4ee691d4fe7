#pragma once
// Small building blocks shared by the dashboard's sections, built from the
// kit's parts: a glyph in a fixed label, the text tones of the light and dark
// looks and the sideways scroller. The section cards are the kit's raised
// cards, the actions its brand buttons, the pills its glyph pills.

#include "widgets/ui/icons.h"

#include <QColor>
#include <QLabel>
#include <QString>

class QLayout;
class QScrollArea;

namespace dinevo::detail {

// One kit glyph in a fixed label.
QLabel *glyphLabel(ui::Glyph glyph, const QColor &color, int size, QWidget *parent = nullptr);

// The text and muted text colours of the light and the dark look.
QColor textTone(bool dark);
QColor mutedTone(bool dark);

// Shows every widget placed in layout (and its inner layouts) at once,
// rather than on the next event-loop turn.
void showLayoutWidgets(QLayout *layout);

// A horizontal scroll area for one row (no vertical scrolling, bars hidden,
// drag to scroll), sized to the row's height.
QScrollArea *sidewaysScroller(QWidget *row, QWidget *parent = nullptr);

} // namespace dinevo::detail
