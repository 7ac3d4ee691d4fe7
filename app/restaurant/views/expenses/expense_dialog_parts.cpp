/*
 * Builds the button and the title line that the expense dialogs have in common, so a change here
 * shows in each dialog that uses them.
 */
#include "restaurant/views/expenses/expense_dialog_parts.h"

#include "platform/theme.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/painted_parts.h"

#include <QHBoxLayout>
#include <QLabel>

namespace dinevo::ExpenseDialogParts {

QPushButton *dialogButton(const QString &text, ui::ButtonVariant variant, const QString &name)
{
    return ui::button(text, variant, std::nullopt, name);
}

// color tints only the tile; the icon keeps the colour it was made with. The returned row has no
// parent until the caller adds it to a layout.
QHBoxLayout *dialogTitle(const QIcon &icon, QRgb color, const QString &text)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *tile = new PaintedLabel(QString(), ui::tileLook(Theme::color(color, 0.1)));
    tile->setFixedSize(38, 38);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(icon.pixmap(20, 20));
    row->addWidget(tile);
    auto *title = ui::sizedLabel(text, ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("dialogTitle"));
    row->addWidget(title, 1);
    return row;
}

} // namespace dinevo::ExpenseDialogParts
