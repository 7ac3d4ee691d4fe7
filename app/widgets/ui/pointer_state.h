#pragma once
// Where the pointer is for a part that paints its own hover and pressed
// looks (the kit's buttons, chips and icon buttons, the painted buttons of
// the card grids): one tracker instead of an enter, leave and press handler
// in every part. It watches the part's own events, never takes one, and
// repaints the part when its state changes.
//
//   Chip::Chip(…) : _pointer(new ui::PointerState(this)) {}
//   void Chip::paintEvent(QPaintEvent *) { … _pointer->pressed() ? pressedFill : _pointer->hovered() ? hoverFill : fill … }
//
// A part pressed and then released (or dragged) outside itself, hidden
// under the pointer, or switched off, goes back to idle: no hover or press
// look is left behind on a part the pointer is no longer over.

#include <QObject>

class QWidget;

namespace dinevo::ui {

class PointerState : public QObject {
    Q_OBJECT
public:
    // Tracks part (and is its child); turns the part's hover events on.
    explicit PointerState(QWidget *part);

    // The pointer rests over the part, and the part takes input.
    bool hovered() const;
    // The left button went down on the part and the pointer is still over
    // it (a push button: its own down state).
    bool pressed() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _set(bool hovered, bool pressed);

    QWidget *_part;
    bool _hovered = false;
    bool _pressed = false; // parts that are no push button
};

} // namespace dinevo::ui
