#pragma once
// Small building blocks shared by the dashboard's sections, built from the
// kit's parts: a glyph in a fixed label, the text tones of the light and dark
// looks and the sideways strip that shows a row wider than its room. The
// section cards are the kit's raised cards, the actions its brand buttons,
// the pills its glyph pills.

#include "widgets/ui/icons.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

class QLayout;

namespace dinevo::detail {

// One kit glyph in a fixed label.
QLabel *glyphLabel(ui::Glyph glyph, const QColor &color, int size, QWidget *parent = nullptr);

// The text and muted text colours of the light and the dark look.
QColor textTone(bool dark);
QColor mutedTone(bool dark);

// Shows every widget placed in layout (and its inner layouts) at once,
// rather than on the next event-loop turn.
void showLayoutWidgets(QLayout *layout);

// One row shown through a strip of the row's height: a row wider than the
// strip is clipped and moved sideways by a drag (the theme's clamped drag
// scroll) or a sideways wheel. What a scroll area does for a row, without its
// viewport, bars and their containers: an order card holds three.
class SidewaysStrip : public QWidget {
public:
    explicit SidewaysStrip(QWidget *row, QWidget *parent = nullptr);

    QWidget *row() const { return _row; }
    // How far the row is moved to the left.
    int offset() const { return _offset; }
    // The row sized to its content again, shown from its start; the strip
    // takes the row's height.
    void reset();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int _maxOffset() const;
    void _moveTo(int offset);

    QWidget *_row;
    int _offset = 0;
};

} // namespace dinevo::detail
