#pragma once
// The box around a field made of parts (a text and the arrows beside it):
// white with a strong outline while it takes input, back on the field's
// fill with a light outline when disabled. It follows its own enabled state
// (and so its parent's); the screen only lays the parts inside it.
//
//   auto *frame = new ui::FieldFrame(this);
//   auto *row = new QHBoxLayout(frame);   // the text, the arrows

#include "widgets/ui/painted_parts.h"

namespace dinevo::ui {

PaintedLook fieldFrameLook(bool enabled);

class FieldFrame : public PaintedBox {
    Q_OBJECT
public:
    explicit FieldFrame(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
};

} // namespace dinevo::ui
