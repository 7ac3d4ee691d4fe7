#pragma once
// The one-line field of the floor's small forms (a table's code and seats, an
// area's name): 42 px high, the theme's filled look with a 12 px radius; its
// caption above it and the form's error line below.
//
//   form->addWidget(ui::formCaption(QStringLiteral("Area Name")));
//   form->addWidget(ui::formField(QStringLiteral("e.g. Rooftop")));
//   form->addWidget(ui::formError(QStringLiteral("areaNameError")));

#include <QString>

class QLabel;
class QLineEdit;

namespace dinevo::ui {

QLineEdit *formField(const QString &hint);
// The caption above a field: 13 px, bold, in the body colour.
QLabel *formCaption(const QString &text);
// The form's error line, named name, hidden until there is an error to show.
QLabel *formError(const QString &name);

} // namespace dinevo::ui
