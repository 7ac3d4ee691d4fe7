// A table's tinted header strip is tinted from its top to its divider, under
// every header label, not only along its rounded top edge.
#include "platform/theme.h"
#include "widgets/ui/list_table.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace dinevo::test {
namespace {

TEST(TableFrame, TheTintedHeadIsFilledFromItsTopToItsDivider)
{
    const ui::TableFrame table = ui::tableFrame({.tintedHead = true});
    table.head->addWidget(ui::headerCell(QStringLiteral("TITLE")));
    table.head->addWidget(ui::headerCell(QStringLiteral("AMOUNT")));
    table.column->addWidget(new QLabel(QStringLiteral("a row")));
    std::unique_ptr<QFrame> frame(table.frame);
    frame->resize(600, 200);
    frame->show();
    auto *head = frame->findChild<QWidget *>(QStringLiteral("tableHead"));
    ASSERT_TRUE(head);
    ASSERT_GT(head->height(), 30);
    const QImage image = head->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor fill = Theme::color(Theme::kFieldFill);
    // Down a column past the labels' text, and under the rounded corners
    // along both sides.
    const int middle = image.width() * 3 / 4;
    for (int y = 0; y < image.height(); ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(QColor(image.pixel(middle, y)).rgb(), fill.rgb());
    }
    for (int y = 16; y < image.height(); ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(QColor(image.pixel(2, y)).rgb(), fill.rgb());
        EXPECT_EQ(QColor(image.pixel(image.width() - 3, y)).rgb(), fill.rgb());
    }
}

} // namespace
} // namespace dinevo::test
