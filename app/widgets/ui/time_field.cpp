/*
 * Gives a time box a 12-hour display and a style sheet built from a field look, replacing whatever
 * sheet the box had before.
 */
#include "widgets/ui/time_field.h"

#include <QTimeEdit>

namespace dinevo::ui {

void styleTimeEdit(QTimeEdit *edit, const FieldLook &look)
{
    // With AP in the format, hh counts from 01 to 12, so half past midnight shows as "12:30 AM".
    edit->setDisplayFormat(QStringLiteral("hh:mm AP")); // as timeLabel writes a time
    // The four sizes and the outline colour fill %1 to %4 in turn, then the last call fills %5 to
    // %7 with fill, text and focus colour.
    edit->setStyleSheet(QStringLiteral("QTimeEdit { border: %1px solid %2; border-radius: %3px; padding: 0 %4px;"
                                       " background: %5; color: %6; }\n"
                                       "QTimeEdit:focus { border-color: %7; }\n"
                                       "QTimeEdit::up-button, QTimeEdit::down-button { width: 22px; border: none; }\n")
                            .arg(look.borderWidth)
                            .arg(Theme::css(look.border))
                            .arg(look.radius)
                            .arg(look.padding)
                            .arg(Theme::css(look.fill), Theme::css(look.text), Theme::css(look.focusBorder)));
}

} // namespace dinevo::ui
