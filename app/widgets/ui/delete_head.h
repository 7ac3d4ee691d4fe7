#pragma once
// The head of a delete confirmation: a red bin in a pale red circle, the
// title ("dialogTitle") and the wrapped message ("dialogMessage"), centred
// one under the other.
//
//   ui::addDeleteHead(column, QStringLiteral("Delete Expense"), message);
//   column->addLayout(ui::cancelAndConfirm(dialog, remove));

class QBoxLayout;
class QString;

namespace dinevo::ui {

struct DeleteHeadOptions {
    int iconSize = 52;
    bool plainText = true; // the message is never read as rich text
};

void addDeleteHead(QBoxLayout *column, const QString &title, const QString &message, DeleteHeadOptions options = {});

} // namespace dinevo::ui
