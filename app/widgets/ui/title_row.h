#pragma once
// The title line of a back-office screen: the title (22 px extra bold) and
// a count badge beside it (bold 12 px text in a colour on a pale tint of
// it), at the start of the line.
//
//   header->addLayout(ui::titleRow(QStringLiteral("Staff"), ui::countBadge(QString::number(n), accent)));
//
// A small dialog's title line: the glyph in the brand colour, the title
// (17 px extra bold) taking the width, and the round close button.
//
//   layout->addLayout(ui::dialogTitleRow(dialog, ui::Glyph::merge, QStringLiteral("Merge Tables"),
//                                        QStringLiteral("mergeClose"), card));

#include "widgets/ui/icons.h"

#include <QRgb>
#include <QString>

class QDialog;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace dinevo::ui {

// The title is named titleName when one is given.
QHBoxLayout *titleRow(const QString &title, QWidget *badge, const QString &titleName = {});
QLabel *countBadge(const QString &text, QRgb color);
// The close button (named closeName, 30 px, a 16 px cross) rejects the dialog.
QHBoxLayout *dialogTitleRow(QDialog *dialog, Glyph glyph, const QString &title, const QString &closeName,
                            QWidget *parent = nullptr);

} // namespace dinevo::ui
