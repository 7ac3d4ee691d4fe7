#pragma once
// A push button's text as it is drawn: "&&" shows one ampersand, and a lone
// "&" (which marks the keyboard mnemonic) is not drawn. For the kit's parts
// that paint their own text.
//
//   painter.drawText(rect, Qt::AlignCenter, ui::shownButtonText(text()));
//   button->setText(ui::literalButtonText(QStringLiteral("Seat & Take Order")));   // shows the "&"

#include <QString>

namespace dinevo::ui {

QString shownButtonText(const QString &text);
// The text to give a push button so that it shows label as written: each
// "&" doubled, so none marks a mnemonic.
QString literalButtonText(const QString &label);

} // namespace dinevo::ui
