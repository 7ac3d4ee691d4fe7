// Reports hub: fixed sample figures labelled as samples, chips that only move
// the highlight, and an export that points to the chosen report's own.

#include "reports_fixture.h"
#include "restaurant/views/reports/restaurant_reports_view.h"

#include <QPushButton>

namespace dinevo::test {
namespace {

class ReportsHub : public ReportsFixture {
protected:
    QStringList pageTexts(QWidget *view)
    {
        QStringList out = texts(view);
        out.sort();
        return out;
    }
    QString checkedChip(QWidget *view)
    {
        QStringList checked;
        for (auto *chip : view->findChildren<QPushButton *>("reportChip"))
            if (chip->isChecked())
                checked << chip->property("label").toString();
        return checked.join('|');
    }
};

TEST_F(ReportsHub, SampleFiguresAreLabelledAndExportPointsToTheReport)
{
    ScratchDownloads downloads;
    auto *view = new RestaurantReportsView;
    auto *area = host(view, 1280);
    EXPECT_EQ(checkedChip(view), "Sales Summary");
    QStringList metrics;
    for (auto *e : view->findChildren<ElidedLabel *>("metricValue"))
        metrics << e->text();
    EXPECT_EQ(metrics, (QStringList{"₹54,230.00", "₹48,800.00", "142 Orders", "₹2,711.50"}));
    QStringList revenues;
    for (auto *l : view->findChildren<QLabel *>("dishRevenue"))
        revenues << l->text();
    EXPECT_EQ(revenues, (QStringList{"₹18,240.00", "₹16,380.00", "₹9,280.00", "₹8,120.00", "₹4,560.00"}));
    EXPECT_TRUE(hasText(view, "Biryani & Rice • 48 portions sold"));
    EXPECT_TRUE(hasText(view, "Sample Figures"));
    EXPECT_FALSE(hasText(view, "Today's Live Sales"));
    EXPECT_TRUE(view->findChild<QLabel *>("sampleNote")->text().startsWith("Sample figures for illustration"));
    grabToPng(area, "reports_hub_1280");

    view->exportButton()->click();
    EXPECT_EQ(notice::last()->kind, ToastKind::info); // no file, so no success
    EXPECT_EQ(lastToastText(), "Exports are made from each report: open Sales Summary and use its Export CSV");

    const QStringList before = pageTexts(view);
    auto chips = view->findChildren<QPushButton *>("reportChip");
    ASSERT_EQ(chips.size(), 5);
    chips[3]->click(); // "Delivery Apps"
    EXPECT_EQ(checkedChip(view), "Delivery Apps");
    EXPECT_EQ(pageTexts(view), before);
    chips[3]->click(); // the selected chip stays selected
    EXPECT_EQ(checkedChip(view), "Delivery Apps");
    EXPECT_EQ(chips[4]->text(), "Tax && GST Report"); // shown with its "&", not as a shortcut
    view->exportButton()->click();
    EXPECT_EQ(lastToastText(), "Exports are made from each report: open Delivery Apps and use its Export CSV");
    settle();
    EXPECT_TRUE(QDir(downloads.folder()).entryList(QDir::Files).isEmpty()); // no file

    // narrow: the four cards stay side by side; the page never widens its host
    resizeHost(area, 420);
    auto cards = view->findChildren<QWidget *>();
    QList<int> tops;
    for (auto *w : cards)
        if (w->property("metricTitle").isValid())
            tops << w->mapTo(view, QPoint()).y();
    ASSERT_EQ(tops.size(), 4);
    EXPECT_EQ(QSet<int>(tops.begin(), tops.end()).size(), 1);
    EXPECT_LE(view->width(), 420);
    grabToPng(area, "reports_hub_420");
}

} // namespace
} // namespace dinevo::test
