#pragma once
// How the kit's form fields look: one small set of theme tokens that the
// combo box, the date picker and the stepper share (a filled box with a
// rounded outline, grey hint, a blue outline while focused).

#include "platform/theme.h"

#include <QColor>
#include <QFont>

namespace dinevo::ui {

struct FieldLook {
    QColor fill = Theme::color(Theme::kFieldFill);
    QColor border = Theme::color(Theme::kBorder);
    QColor focusBorder = Theme::color(Theme::kPrimary);
    QColor text = Theme::color(Theme::kTextPrimary);
    QColor hint = Theme::color(Theme::kTextMuted);
    QColor glyph = Theme::color(Theme::kTextSecondary); // arrows and icons
    int radius = 10;
    qreal borderWidth = 1;
    int padding = 12; // left and right text inset
    int leadInset = 0; // more room before the text, for an icon drawn inside the field's start
};

// The default field (a filled box), and a white box for toolbars that sit
// on a white card.
inline FieldLook fieldLook()
{
    return {};
}
// A form's field and a list's search field: the look of the filled line
// edits of the sign-in and the forms (12, a 1.2 px outline).
inline FieldLook formFieldLook()
{
    FieldLook look;
    look.radius = 12;
    look.borderWidth = 1.2;
    return look;
}
inline FieldLook whiteFieldLook()
{
    FieldLook look;
    look.fill = Theme::color(Theme::kSurface);
    return look;
}
// A drop-down that filters a list on a white toolbar: the white box with its
// choice in the body's text (a chosen filter shows in a tone, ComboBox::setTone).
inline FieldLook filterFieldLook()
{
    FieldLook look = whiteFieldLook();
    look.text = Theme::color(Theme::kTextBody);
    return look;
}

} // namespace dinevo::ui
