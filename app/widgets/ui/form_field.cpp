/*
 * Builds the parts of a small form (field, caption, error line) without a parent, for the caller's
 * layout to adopt.
 */
#include "widgets/ui/form_field.h"

#include "platform/theme.h"
#include "widgets/ui/surface.h"

#include <QLabel>
#include <QLineEdit>

namespace dinevo::ui {

QLineEdit *formField(const QString &hint)
{
    auto *edit = new QLineEdit;
    edit->setPlaceholderText(hint);
    edit->setFixedHeight(42);
    edit->setFont(Theme::font(14));
    // Only the radius changes; the outline stays 1 px, not formFieldLook()'s 1.2.
    auto look = fieldLook();
    look.radius = 12;
    styleLineEdit(edit, look);
    return edit;
}

QLabel *formCaption(const QString &text)
{
    return sizedLabel(text, 13, QFont::Bold, Theme::kTextBody);
}

QLabel *formError(const QString &name)
{
    auto *error = sizedLabel(QString(), 12, QFont::Medium, Theme::kError);
    error->setObjectName(name);
    // An explicit hide, so showing the form later does not bring it up.
    error->hide();
    return error;
}

} // namespace dinevo::ui
