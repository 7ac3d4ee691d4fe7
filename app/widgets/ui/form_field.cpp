#include "widgets/ui/form_field.h"

#include "platform/theme.h"
#include "widgets/ui/surface.h"

#include <QLineEdit>

namespace dinevo::ui {

QLineEdit *formField(const QString &hint)
{
    auto *edit = new QLineEdit;
    edit->setPlaceholderText(hint);
    edit->setFixedHeight(42);
    edit->setFont(Theme::font(14));
    auto look = fieldLook();
    look.radius = 12;
    styleLineEdit(edit, look);
    return edit;
}

} // namespace dinevo::ui
