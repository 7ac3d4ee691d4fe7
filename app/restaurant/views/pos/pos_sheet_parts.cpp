#include "restaurant/views/pos/pos_sheet_parts.h"

#include "platform/theme.h"
#include "widgets/ui/scroll_area.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dinevo::pos {

QPushButton *roundIconButton(const QString &name, Icon icon, const QColor &iconColour, int size, int iconSize,
                             const QString &fill, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(size, size);
    button->setIcon(pos::icon(icon, iconColour, iconSize));
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: none; border-radius: %2px; }").arg(fill).arg(size / 2));
    return button;
}

QPushButton *closeButton(QDialog *dialog, const QString &name, int size, int iconSize, QWidget *parent)
{
    auto *close = roundIconButton(name, Icon::close, Theme::color(Theme::kTextSecondary), size, iconSize,
                                  Theme::css(0xFFF1F5F9), parent);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    return close;
}

QFrame *divider(QWidget *parent)
{
    auto *rule = new QFrame(parent);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::css(Theme::kBorder)));
    return rule;
}

QScrollArea *clearScroll(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"));
    ui::ScrollHint::attach(scroll); // where the list goes on
    return scroll;
}

void addSideSheetHead(PosSideSheet *sheet, const SideSheetHead &head)
{
    QWidget *c = sheet->card();
    auto *header = new QWidget(c);
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(18, 18, 14, 12);
    h->setSpacing(10);
    auto *tile = new QLabel(header);
    tile->setFixedSize(42, 42);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(iconPixmap(head.icon, head.iconColour, 22));
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(head.tileFill));
    h->addWidget(tile);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(makeLabel(head.title, 17, QFont::ExtraBold, Theme::kTextPrimary, header));
    titles->addWidget(head.subtitle);
    h->addLayout(titles, 1);
    for (QWidget *button : head.buttons)
        h->addWidget(button);
    h->addWidget(closeButton(sheet, head.closeName, 34, 18, header));
    sheet->cardLayout()->addWidget(header);
    sheet->cardLayout()->addWidget(divider(c));
}

QVBoxLayout *addSideSheetList(PosSideSheet *sheet, QWidget *list, const QString &listName, int topMargin)
{
    auto *scroll = clearScroll(sheet->card());
    list->setObjectName(listName);
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(16, topMargin, 16, 16);
    column->setSpacing(12);
    scroll->setWidget(list);
    sheet->cardLayout()->addWidget(scroll, 1);
    return column;
}

DialogFoot dialogFoot(QDialog *dialog, const QString &cancelName, const QString &actionText,
                      const QString &actionName, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), parent);
    cancel->setObjectName(cancelName);
    cancel->setProperty("variant", "text");
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(cancel);
    auto *action = new QPushButton(actionText, parent);
    action->setObjectName(actionName);
    action->setProperty("variant", "primary");
    row->addWidget(action);
    return {row, cancel, action};
}

QHBoxLayout *dialogTitleRow(QDialog *dialog, Icon icon, const QString &title, const QString &closeName,
                            QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new IconLabel(icon, Theme::color(Theme::kSeed), 22, parent));
    row->addWidget(makeLabel(title, 17, QFont::ExtraBold, Theme::kTextPrimary, parent), 1);
    row->addWidget(closeButton(dialog, closeName, 30, 16, parent));
    return row;
}

} // namespace dinevo::pos
