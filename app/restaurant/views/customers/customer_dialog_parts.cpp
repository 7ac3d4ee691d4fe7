/*
 * Builds small widget groups without a parent and without connecting any signal, so the caller
 * puts each into a layout, which gives it an owner, and wires the buttons itself.
 */
#include "restaurant/views/customers/customer_dialog_parts.h"

#include "platform/theme.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/overlay_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace dinevo::CustomerDialogParts {

PaintedBox *outlinedBox(const QString &name, const QColor &fill, const QColor &border)
{
    PaintedLook look = ui::boxLook(ui::BoxVariant::well); // the well's shape in the given colours
    look.fill = fill;
    look.border = border;
    auto *box = new PaintedBox(look);
    box->setObjectName(name);
    // Insets a layout inside the box by one pixel per side; without it, children could paint over
    // the outline.
    box->setContentsMargins(1, 1, 1, 1);
    return box;
}

QPushButton *roundCloseButton()
{
    return ui::closeDisc();
}

// close must point to a real pointer variable: the new button is written through it so the caller
// can connect its click, while the returned widget owns it.
QWidget *titleLine(const QString &title, QPushButton **close)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    auto *t = ui::sizedLabel(title, ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary);
    t->setObjectName(QStringLiteral("dialogTitle"));
    row->addWidget(t, 1);
    *close = roundCloseButton();
    row->addWidget(*close);
    return w;
}

QWidget *buttonPair(QPushButton *left, QPushButton *right)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Theme::kSpace12);
    // Adding the buttons makes them children of w, so they are deleted with it.
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return w;
}

} // namespace dinevo::CustomerDialogParts
