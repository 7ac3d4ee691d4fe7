/*
 * Builds two kinds of list around a VirtualCardGrid: a framed table with a count footer, and a
 * plain column of cards. Each puts the grid and its empty-state widget in one column and ends with
 * showGridRows() at 0, so a new list starts on its empty state. Later counts go through the same
 * function, which shows one of the two and hides the other.
 */
#include "widgets/ui/list_grid.h"

#include "platform/theme.h"
#include "widgets/ui/divider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dinevo::ui {

GridTable gridTable(VirtualCardGrid::Cards rows, QWidget *empty, TableFrameOptions options)
{
    const TableFrame frame = tableFrame(options);
    GridTable table;
    table.frame = frame.frame;
    table.head = frame.head;
    table.rows = new VirtualCardGrid({.stackGap = 1, .divider = Theme::color(Theme::kBorder)}, std::move(rows),
                                     table.frame);
    table.rows->setObjectName(QStringLiteral("tableRows"));
    table.empty = empty;
    frame.column->addWidget(table.rows);
    frame.column->addWidget(empty);
    frame.column->addWidget(new Divider);
    QWidget *footer = countFooter(QString(), QString());
    // The labels are looked up by object name, so these strings must match the names countFooter()
    // sets; findChild() returns null otherwise.
    table.showing = footer->findChild<QLabel *>(QStringLiteral("showingText"));
    table.total = footer->findChild<QLabel *>(QStringLiteral("totalText"));
    frame.column->addWidget(footer);
    showGridRows(table.rows, table.empty, 0);
    return table;
}

GridCards gridCards(VirtualCardGrid::Cards cards, QWidget *empty, CardListOptions options)
{
    GridCards list;
    list.host = new QWidget;
    list.host->setProperty("layout", QStringLiteral("cards"));
    auto *column = new QVBoxLayout(list.host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    list.cards = new VirtualCardGrid({.stackGap = options.spacing}, std::move(cards), list.host);
    list.cards->setObjectName(QStringLiteral("listCards"));
    column->addWidget(list.cards);
    if (options.boxedEmpty) {
        auto *box = borderedBox(16);
        auto *inner = new QVBoxLayout(box);
        inner->addWidget(empty);
        // The box, not the widget inside it, becomes list.empty, so hiding it takes the border
        // away too.
        list.empty = box;
    } else {
        list.empty = empty;
    }
    column->addWidget(list.empty);
    showGridRows(list.cards, list.empty, 0);
    return list;
}

void showGridRows(VirtualCardGrid *grid, QWidget *empty, int count)
{
    // An unchanged count skips the reset and only sets visibility.
    if (grid->count() != count)
        grid->reset(count);
    grid->setVisible(count > 0);
    empty->setVisible(count == 0);
}

} // namespace dinevo::ui
