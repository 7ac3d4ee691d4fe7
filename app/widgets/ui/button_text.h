#pragma once
// A push button's text as it is drawn: "&&" shows one ampersand, and a lone
// "&" (which marks the keyboard mnemonic) is not drawn. For the kit's parts
// that paint their own text.
//
//   painter.drawText(rect, Qt::AlignCenter, ui::shownButtonText(text()));

#include <QString>

namespace dinevo::ui {

QString shownButtonText(const QString &text);

} // namespace dinevo::ui
