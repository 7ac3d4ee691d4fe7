#pragma once
// A button that opens and closes something beside it (a filter panel): an
// outline on no fill while closed; tinted and outlined in the brand's colour
// while open. The screen says which (setChosen) and lays its content (a
// glyph, a word, a count) inside it.
//
//   _filter = new ui::ToggleButton;
//   auto *row = new QHBoxLayout(_filter);
//   _filter->setChosen(_showFilters);

#include "widgets/ui/painted_parts.h"

namespace dinevo::ui {

PaintedLook toggleButtonLook(bool chosen);

class ToggleButton : public PaintedButton {
    Q_OBJECT
public:
    explicit ToggleButton(QWidget *parent = nullptr);
    void setChosen(bool chosen);
    bool isChosen() const { return _chosen; }

private:
    bool _chosen = false;
};

} // namespace dinevo::ui
