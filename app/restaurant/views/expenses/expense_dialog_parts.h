#pragma once
// The pieces the expenses screen's dialogs share: the kit button they place
// and the title line with its tinted icon tile.
//
//   dialog->topLayout()->addLayout(ExpenseDialogParts::dialogTitle(icon, Theme::kPrimary, QStringLiteral("Add Expense")));

#include <QIcon>
#include <QRgb>
#include <QString>

#include "widgets/ui/button.h"

class QHBoxLayout;
class QPushButton;

namespace dinevo::ExpenseDialogParts {

QPushButton *dialogButton(const QString &text, ui::ButtonVariant variant, const QString &name);
QHBoxLayout *dialogTitle(const QIcon &icon, QRgb color, const QString &text);

} // namespace dinevo::ExpenseDialogParts
