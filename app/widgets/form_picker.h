#pragma once
// The drop-down of every form that scrolls (the dish sheets and editor, the
// back-office dialogs): the kit's combo box, which takes the mouse wheel
// only while it has keyboard focus. Over an unfocused picker the wheel
// scrolls the page, so a choice changes only when the user makes one.

#include <QComboBox>

namespace dinevo {

// A new kit combo box named `name` (empty: unnamed).
QComboBox *formPicker(const QString &name = {}, QWidget *parent = nullptr);

} // namespace dinevo
