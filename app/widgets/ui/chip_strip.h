#pragma once
// A list's filter chips: rounded, checkable kit chips in a strip that
// scrolls sideways by dragging, without scroll bars; the screen says which
// one is chosen.
//
//   QHBoxLayout *row = nullptr;
//   layout->addWidget(ui::chipStrip(44, &row));
//   for (const QString &status : statuses) row->addWidget(ui::filterChip(status));
//   ui::selectChip(chips, QStringLiteral("All"));

#include <QList>

class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QString;

namespace dinevo::ui {

// A pill chip; its text is kept in property "chipLabel".
QPushButton *filterChip(const QString &text);
// Checks (in bold) the chip whose "chipLabel" is selected and unchecks the rest.
void selectChip(const QList<QPushButton *> &chips, const QString &selected);
// *row takes the chips, 8 px apart. transparent: no background of its own.
QScrollArea *chipStrip(int height, QHBoxLayout **row, bool transparent = false);

} // namespace dinevo::ui
