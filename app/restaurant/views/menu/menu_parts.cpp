#include "restaurant/views/menu/menu_parts.h"

#include "platform/theme.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "widgets/overlay_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo::MenuParts {

QLabel *label(const QString &text, qreal size, int weight, QRgb color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(Theme::font(size, weight));
    l->setStyleSheet(QStringLiteral("color:%1; background: transparent; border: none;").arg(Theme::css(color)));
    return l;
}

QFrame *rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1; border: none;").arg(Theme::css(Theme::kBorder)));
    return line;
}

void clearLayout(QLayout *layout)
{
    while (auto *item = layout->takeAt(0)) {
        if (item->widget())
            discardWidget(item->widget());
        else if (item->layout())
            clearLayout(item->layout());
        delete item;
    }
}

DialogButtons addDialogButtons(OverlayDialog *dialog, const QString &dismissText, const QString &dismissName,
                               const QString &actionText, const QString &actionName, const char *actionVariant)
{
    DialogButtons buttons;
    auto *row = new QHBoxLayout;
    row->addStretch();
    buttons.dismiss = new QPushButton(dismissText);
    buttons.dismiss->setObjectName(dismissName);
    buttons.dismiss->setProperty("variant", "outlined");
    buttons.action = new QPushButton(actionText);
    buttons.action->setObjectName(actionName);
    buttons.action->setProperty("variant", actionVariant);
    row->addWidget(buttons.dismiss);
    row->addWidget(buttons.action);
    dialog->cardLayout()->addLayout(row);
    QPointer<OverlayDialog> guard(dialog);
    QObject::connect(buttons.dismiss, &QPushButton::clicked, dialog, [guard] {
        if (guard)
            guard->reject();
    });
    return buttons;
}

} // namespace dinevo::MenuParts
