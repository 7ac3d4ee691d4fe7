// A list row's "Update" and "Delete" chips never cut their one-word labels:
// in a cell narrower than both labels they show their icons alone and say the
// labels as tooltips; given room again, the labels come back whole.
#include "widgets/ui/action_chip.h"
#include "widgets/ui/list_table.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

TEST(RowActions, NeverCutALabelWhateverTheCellGives)
{
    // A row of a list table: a wide cell beside the actions' cell, as the
    // staff, delivery and customer lists lay them out.
    QWidget row;
    auto *h = new QHBoxLayout(&row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    const ui::RowActions actions = ui::updateDeleteChips(6);
    ui::addCell(h, new QWidget, 9);
    ui::addCell(h, actions.widget, 2, Qt::AlignRight);
    row.show();
    const int needed = actions.widget->sizeHint().width();
    ASSERT_GT(needed, 0);

    for (const int rowWidth : {2000, needed * 11 / 2 + 200, needed * 11 / 2 - 100, 700, 500}) {
        SCOPED_TRACE(rowWidth);
        row.resize(rowWidth, 44);
        QApplication::processEvents();
        const bool roomy = actions.widget->width() >= needed;
        for (QPushButton *chip : {actions.update, actions.remove}) {
            const QString label = chip->accessibleName();
            if (roomy) {
                EXPECT_EQ(chip->text(), label);
                EXPECT_GT(chip->width() - chip->iconSize().width() - 6 - 8,
                          QFontMetrics(chip->font()).horizontalAdvance(label))
                    << "the label is cut";
                EXPECT_TRUE(chip->toolTip().isEmpty());
            } else {
                EXPECT_TRUE(chip->text().isEmpty()) << "a label in a chip too narrow for it";
                EXPECT_EQ(chip->toolTip(), label);
                EXPECT_GE(chip->width(), chip->iconSize().width());
            }
            EXPECT_TRUE(chip->geometry().right() < actions.widget->width()) << "a chip beyond its cell";
        }
        if (rowWidth >= 2000)
            EXPECT_TRUE(roomy);
        if (rowWidth <= 700)
            EXPECT_FALSE(roomy);
    }
    EXPECT_EQ(actions.update->accessibleName(), "Update");
    EXPECT_EQ(actions.remove->accessibleName(), "Delete");
}

} // namespace
} // namespace dinevo::test
