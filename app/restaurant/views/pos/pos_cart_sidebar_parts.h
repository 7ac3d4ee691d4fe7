#pragma once
// The small parts the POS cart's sections share (pos_cart_sidebar.cpp,
// pos_cart_sidebar_lines.cpp, pos_cart_sidebar_actions.cpp): the tinted
// tools, the row card, the tag, the action buttons' look and the delivery
// fee's reading and text.

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/pos/pos_support.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/looks.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <optional>

class QFrame;
class QPushButton;
class QWidget;

namespace dinevo::detail::cart {

// A small tinted square tool (plus, minus, edit, remove) in colour.
QPushButton *iconButton(ui::Glyph icon, QRgb colour, int size, QWidget *parent, const QString &name);
QFrame *rowCard(QWidget *parent, const QString &name, QRgb fill = Theme::kSlate50, QRgb border = Theme::kBorder);
// A small rounded label on a tint (the KOT chip, the portion, the table).
PaintedLabel *tag(const QString &text, const QFont &font, const QColor &ink, const QColor &fill, int radius,
                  const QSize &padding, QWidget *parent);
// The fee a text stands for: a plain finite decimal, else 0; none for a
// negative amount, which the box refuses.
std::optional<double> feeFromText(const QString &text);
QString feeText(double fee);

} // namespace dinevo::detail::cart
