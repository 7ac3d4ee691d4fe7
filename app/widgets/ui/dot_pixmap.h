#pragma once
// A small filled dot of a colour, for the entries of a menu or a list (a
// status before its name).
//
//   selector->addItem(QIcon(ui::dotPixmap(QColor(Theme::kEmerald500))), label, value);

#include <QColor>
#include <QPixmap>

namespace dinevo::ui {

QPixmap dotPixmap(const QColor &color, int size = 10);

} // namespace dinevo::ui
