#pragma once
// A time box (QTimeEdit) in a field's look, showing the time as every label
// writes it ("09:05 PM"): its fill, a rounded outline, the text inset, and
// the platform's small step buttons kept at its right end without a panel
// of their own.
//
//   auto *edit = new QTimeEdit(initial);
//   ui::styleTimeEdit(edit, ui::formFieldLook());

#include "widgets/ui/field_look.h"

class QTimeEdit;

namespace dinevo::ui {

void styleTimeEdit(QTimeEdit *edit, const FieldLook &look = fieldLook());

} // namespace dinevo::ui
