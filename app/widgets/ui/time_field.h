#pragma once
// A time box (QTimeEdit) in a field's look: its fill, a rounded outline,
// the text inset, and the platform's small step buttons kept at its right
// end without a panel of their own.
//
//   auto *edit = new QTimeEdit(initial);
//   ui::styleTimeEdit(edit, ui::whiteFieldLook());

#include "widgets/ui/field_look.h"

class QTimeEdit;

namespace dinevo::ui {

void styleTimeEdit(QTimeEdit *edit, const FieldLook &look = fieldLook());

} // namespace dinevo::ui
