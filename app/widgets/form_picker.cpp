#include "widgets/form_picker.h"

#include <QWheelEvent>

namespace dinevo {

FormPicker::FormPicker(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void FormPicker::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore(); // the page behind scrolls
        return;
    }
    QComboBox::wheelEvent(event);
}

QComboBox *formPicker(const QString &name, QWidget *parent)
{
    auto *picker = new FormPicker(parent);
    if (!name.isEmpty())
        picker->setObjectName(name);
    return picker;
}

} // namespace dinevo
