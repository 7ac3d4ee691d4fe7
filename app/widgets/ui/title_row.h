#pragma once
// The title line of a back-office screen: the title (22 px extra bold) and
// a count badge beside it (bold 12 px text in a colour on a pale tint of
// it), at the start of the line.
//
//   header->addLayout(ui::titleRow(QStringLiteral("Staff"), ui::countBadge(QString::number(n), accent)));

#include <QRgb>
#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace dinevo::ui {

// The title is named titleName when one is given.
QHBoxLayout *titleRow(const QString &title, QWidget *badge, const QString &titleName = {});
QLabel *countBadge(const QString &text, QRgb color);

} // namespace dinevo::ui
