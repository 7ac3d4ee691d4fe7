#pragma once
// Text in the kit's roles (display, title, heading, body, label, caption,
// amount): the role gives the font and the colour, never a style sheet.
//
//   layout->addWidget(ui::label(QStringLiteral("Orders"), ui::TextRole::title));
//   auto *name = ui::line(customer.name, ui::TextRole::heading);  // one line, "…" when cut
//   auto *net = ui::sizedText(Money::amount(net), ui::TextRole::body, QFont::Black, kGreen);

#include "widgets/ui/looks.h"

class QLabel;
class QWidget;

namespace dinevo {
class ElidedLabel;
}

namespace dinevo::ui {

// A label in the role's font and colour (it may wrap when asked to).
QLabel *label(const QString &text, TextRole role, QWidget *parent = nullptr);
// A one-line text in the role that ends in "…" when it does not fit;
// text() keeps the whole text.
ElidedLabel *line(const QString &text, TextRole role, QWidget *parent = nullptr);
// A plain-text label as label() makes, in the role's size and a colour of
// the screen's own (a theme token); in the role's weight, or in another (a
// figure set heavier, a hint lighter than the role's own).
QLabel *sizedText(const QString &text, TextRole role, QRgb colour, QWidget *parent = nullptr);
QLabel *sizedText(const QString &text, TextRole role, int weight, QRgb colour, QWidget *parent = nullptr);
// The same in a pixel size of the screen's own, for the few sizes no role
// draws (the kit's own parts, a figure larger than any role).
QLabel *sizedText(const QString &text, qreal pixelSize, int weight, QRgb colour, QWidget *parent = nullptr);
// Gives a widget the role's font and text colour.
void applyRole(QWidget *widget, TextRole role);

} // namespace dinevo::ui
