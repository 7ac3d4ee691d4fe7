#pragma once
// A box that holds a layout of its own and reports a click (a press and a
// release inside it; inside a body that scrolls by dragging, whose scroller
// holds a tap's press back, the release inside): a tile, a row, a choice
// card. It paints a PaintedLook
// (fill or brand gradient, outline, radius; a dashed outline where the box
// invites adding something), and under the pointer the look's hoverFill, or
// the kit's hover tint when the look names none; pressed, the kit's pressed
// tint. All of it inside its own rounded shape.
//
//   auto *row = new ui::ClickBox({.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kBorder),
//                                 .radius = 12});
//   auto *h = new QHBoxLayout(row);
//   connect(row, &ui::ClickBox::clicked, this, [this] { … });

#include "widgets/ui/painted_parts.h"

namespace dinevo::ui {

class PointerState;

class ClickBox : public PaintedBox {
    Q_OBJECT
public:
    explicit ClickBox(QWidget *parent = nullptr);
    explicit ClickBox(const PaintedLook &look, QWidget *parent = nullptr);
    // A dashed outline instead of a solid one.
    void setDashed(bool dashed);
    bool isDashed() const { return _dashed; }
    bool isHovered() const;
    bool isPressed() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool _dashed = false;
    PointerState *_pointer;
    bool _armed = false; // the left button went down here: its release inside is the click
};

} // namespace dinevo::ui
