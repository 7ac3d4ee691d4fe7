/*
 * Creates the kit's combo box for a form, and names it only when asked.
 */
#include "widgets/form_picker.h"

#include "widgets/ui/combo_box.h"

namespace dinevo {

QComboBox *formPicker(const QString &name, QWidget *parent)
{
    auto *picker = new ui::ComboBox(parent);
    if (!name.isEmpty())
        picker->setObjectName(name);
    return picker;
}

} // namespace dinevo
