#pragma once
// Text in the kit's roles (display, title, heading, body, label, caption,
// amount): the role gives the font and the colour, never a style sheet.
//
//   layout->addWidget(ui::label(QStringLiteral("Orders"), ui::TextRole::title));
//   auto *name = ui::line(customer.name, ui::TextRole::heading);  // one line, "…" when cut
//   auto *net = ui::sizedText(Money::amount(net), 13.5, QFont::Black, kGreen);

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
// A plain-text label as label() makes, in a size and weight of the
// screen's own (those the roles do not name), coloured by a theme token.
QLabel *sizedText(const QString &text, qreal pixelSize, int weight, QRgb colour, QWidget *parent = nullptr);
// Gives a widget the role's font and text colour.
void applyRole(QWidget *widget, TextRole role);

} // namespace dinevo::ui
