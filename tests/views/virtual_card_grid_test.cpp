// The shared long-list grid: only the cards in view are built, scrolling
// reuses them, a changed record refills only its card, a new list refills
// what is in view, and cards stand in record order.

#include "widgets/virtual_card_grid.h"

#include "support/await.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace dinevo::test {
namespace {

class VirtualCardGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scroll = std::make_unique<QScrollArea>();
        scroll->setWidgetResizable(true);
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QLabel(QStringLiteral("Header")));
        grid = new VirtualCardGrid(
            {.columns = VirtualCardGrid::thresholdColumns({{600, 3}}, 10), .rowGap = 10, .overscan = 0},
            {.create =
                 [this](QWidget *parent) {
                     ++created;
                     return new QLabel(parent);
                 },
             .bind =
                 [this](QWidget *card, int index) {
                     ++bound;
                     static_cast<QLabel *>(card)->setText(records[index]);
                 },
             .height =
                 [this](int index, int) {
                     ++measured;
                     return records[index].startsWith(u'T') ? 200 : 100;
                 }});
        column->addWidget(grid);
        scroll->setWidget(page);
        scroll->resize(620, 400);
        scroll->show();
        for (int i = 0; i < 3000; ++i)
            records << QStringLiteral("R%1").arg(i);
        grid->reset(int(records.size()));
        settle();
    }
    QStringList shownTexts() const
    {
        QStringList texts;
        for (auto *label : grid->findChildren<QLabel *>())
            if (label->isVisibleTo(grid))
                texts << label->text();
        return texts;
    }

    std::unique_ptr<QScrollArea> scroll;
    VirtualCardGrid *grid = nullptr;
    QStringList records;
    int created = 0;
    int bound = 0;
    int measured = 0;
};

TEST_F(VirtualCardGridTest, BuildsOnlyWhatIsInViewAndReusesCardsWhileScrolling)
{
    // 3,000 records, three a row of 100 px: the view of 400 px holds about four rows.
    EXPECT_EQ(grid->columns().count, 3);
    EXPECT_EQ(grid->height(), 1000 * 100 + 999 * 10);
    const QStringList first = shownTexts();
    EXPECT_LE(first.size(), 15);
    EXPECT_EQ(first.mid(0, 4), (QStringList{"R0", "R1", "R2", "R3"})); // record order
    EXPECT_LE(created, 15);

    const int before = created;
    for (int step = 0; step < 50; ++step) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->value() + 700);
        settle();
    }
    const QStringList later = shownTexts();
    ASSERT_FALSE(later.isEmpty());
    const int top = later.first().mid(1).toInt();
    EXPECT_GT(top, 900);
    for (int i = 0; i < later.size(); ++i)
        EXPECT_EQ(later[i], QStringLiteral("R%1").arg(top + i)); // in order, no gaps
    EXPECT_LE(created, before + 3); // the same few cards, filled again
    const QWidget *card = grid->cardAt(top);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->geometry(), grid->cardRect(top));
    EXPECT_EQ(grid->indexOf(card), top);
}

TEST_F(VirtualCardGridTest, ChangedRecordRefillsOnlyItsCardAndNewListsRefillTheView)
{
    bound = 0;
    records[4] = QStringLiteral("Taller");
    grid->refresh(4);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(static_cast<QLabel *>(grid->cardAt(4))->text(), QStringLiteral("Taller"));
    // The taller card pushes the rows below it down.
    EXPECT_EQ(grid->cardRect(4).height(), 200);
    EXPECT_EQ(grid->cardRect(6).top(), 110 + 200 + 10);

    bound = 0;
    grid->refresh(2500); // out of view: nothing to fill
    EXPECT_EQ(bound, 0);

    // A filtered list: the cards in view show the new records.
    records = {QStringLiteral("A"), QStringLiteral("B")};
    grid->reset(2);
    settle();
    EXPECT_EQ(shownTexts(), (QStringList{"A", "B"}));
    EXPECT_EQ(grid->height(), 100);
    grid->reset(0);
    settle();
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(grid->height(), 0);
}

// A scroll view asks the grid's height at a second width (with and without
// its scroll bar): a changed record is measured again alone there too, and
// the height at that width counts the change.
TEST_F(VirtualCardGridTest, ChangedRecordIsMeasuredAloneAtTheOtherWidthAsked)
{
    const int otherWidth = grid->width() - 17;
    const int before = grid->heightForWidth(otherWidth);
    measured = 0;
    records[4] = QStringLiteral("Taller");
    grid->refresh(4);
    EXPECT_EQ(grid->heightForWidth(otherWidth), before + 100);
    EXPECT_EQ(grid->heightForWidth(grid->width()), 1000 * 100 + 999 * 10 + 100);
    EXPECT_LE(measured, 2); // the one record, at each width: not the 3,000
}

// A list read again with many records changed in place: each changed record
// is measured once at each width, only the built cards among them are filled
// again, and every card stands where all the new heights put it, at both
// widths.
TEST_F(VirtualCardGridTest, ManyRecordsChangedInPlaceAtOnce)
{
    const int otherWidth = grid->width() - 17;
    const int before = grid->heightForWidth(otherWidth);
    const int total = grid->heightForWidth(grid->width());
    QStringList shown = records;
    for (int i : {1, 4, 2000, 2999})
        records[i] = QStringLiteral("Taller %1").arg(i);
    records[5] = QStringLiteral("R5 again"); // the same height
    bound = 0;
    measured = 0;
    grid->updateRecords(shown, records, [](const QString &, const QString &) { return true; });
    EXPECT_EQ(shown, records);
    EXPECT_EQ(bound, 3); // 1, 4 and 5: 2000 and 2999 have no card
    EXPECT_LE(measured, 10);
    for (int i : {1, 4, 5})
        EXPECT_EQ(static_cast<QLabel *>(grid->cardAt(i))->text(), records[i]);
    // Four rows 100 px taller, the first two in view.
    EXPECT_EQ(grid->heightForWidth(grid->width()), total + 400);
    EXPECT_EQ(grid->heightForWidth(otherWidth), before + 400);
    EXPECT_EQ(grid->cardRect(3).top(), 200 + 10);
    EXPECT_EQ(grid->cardRect(6).top(), 200 + 10 + 200 + 10);
    for (int i = 0; i < 9; ++i)
        if (const QWidget *card = grid->cardAt(i))
            EXPECT_EQ(card->geometry(), grid->cardRect(i)) << i;
}

// With a height estimate, a new list is arranged by the guesses and only the
// records that come into view are measured; their cards stand at the
// measured heights, pushing the rows below them, and scrolling measures what
// comes into view next.
TEST(VirtualCardGridEstimates, MeasuresOnlyWhatComesIntoView)
{
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    QSet<int> measured;
    auto *grid = new VirtualCardGrid({.stackGap = 10, .overscan = 0},
                                     {.create = [](QWidget *parent) { return new QLabel(parent); },
                                      .bind = [](QWidget *card,
                                                 int index) { static_cast<QLabel *>(card)->setText(QString::number(index)); },
                                      .height =
                                          [&measured](int index, int) {
                                              measured.insert(index);
                                              return 150;
                                          },
                                      .estimate = [](int, int) { return 100; }});
    scroll.setWidget(grid);
    scroll.resize(400, 400);
    scroll.show();
    grid->reset(1000);
    ASSERT_TRUE(spinUntil([&] { return grid->cardAt(0) && grid->cardAt(0)->isVisible(); }));

    EXPECT_LE(measured.size(), 5); // the view of 400 px holds three cards of 150
    EXPECT_FALSE(measured.contains(999));
    EXPECT_EQ(grid->cardAt(0)->height(), 150);
    EXPECT_EQ(grid->cardRect(1).top(), 160);
    EXPECT_EQ(grid->cardRect(999).height(), 100); // not measured: its guess

    QScrollBar *bar = scroll.verticalScrollBar();
    ASSERT_TRUE(spinUntil([&] {
        bar->setValue(bar->maximum());
        settle();
        return grid->cardAt(999) != nullptr;
    }));
    EXPECT_TRUE(measured.contains(999));
    EXPECT_EQ(grid->cardAt(999)->height(), 150);
    EXPECT_FALSE(measured.contains(500)); // scrolled over, never in view
}

// The cards just outside the view come after the frame that shows a new
// list; a view resized or scrolled before or after that still shows every
// record it holds, each on its own card at its own place.
TEST(VirtualCardGridOverscan, FollowsTheFirstFrameAndEveryRecordInViewHasItsCard)
{
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    auto *grid = new VirtualCardGrid({.stackGap = 10, .overscan = 220},
                                     {.create = [](QWidget *parent) { return new QLabel(parent); },
                                      .bind = [](QWidget *card,
                                                 int index) { static_cast<QLabel *>(card)->setText(QString::number(index)); },
                                      .height = [](int, int) { return 100; }});
    scroll.setWidget(grid);
    scroll.resize(400, 400);
    scroll.show();
    QScrollBar *bar = scroll.verticalScrollBar();
    // Every record whose slot meets the view has its card there, showing it.
    const auto viewCovered = [&] {
        const QRect view(0, bar->value(), grid->width(), scroll.viewport()->height());
        for (int i = 0; i < grid->count(); ++i) {
            if (!grid->cardRect(i).intersects(view))
                continue;
            const auto *card = qobject_cast<const QLabel *>(grid->cardAt(i));
            if (!card || !card->isVisible() || card->geometry() != grid->cardRect(i) || card->text() != QString::number(i))
                return false;
        }
        return true;
    };

    grid->reset(500);
    // The frame of the new list, then the cards just below the view (110 px a card: 400 px of view and 220 of overscan).
    ASSERT_TRUE(spinUntil([&] { return viewCovered() && grid->cardAt(5) != nullptr; }));
    EXPECT_EQ(grid->cardAt(7), nullptr); // beyond the overscan

    for (const auto &[width, height, value] : {std::tuple{300, 250, 20000}, std::tuple{500, 600, 54990}, std::tuple{420, 380, 0}}) {
        scroll.resize(width, height);
        bar->setValue(std::min(value, bar->maximum()));
        EXPECT_TRUE(spinUntil(viewCovered)) << width << " x " << height << " at " << value;
    }
    // A new list shows at once where the view stands.
    bar->setValue(3000);
    grid->reset(200);
    EXPECT_TRUE(spinUntil(viewCovered));
}

// Once the overscan is out, the records of one more overscan below are
// measured and spare cards built for them: the first scroll steps down fill
// cards the grid has, at heights it knows, and build none.
TEST(VirtualCardGridOverscan, SpareCardsForTheFirstScrollSteps)
{
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    int created = 0;
    QSet<int> measured;
    auto *grid = new VirtualCardGrid({.stackGap = 10, .overscan = 220},
                                     {.create =
                                          [&created](QWidget *parent) {
                                              ++created;
                                              return new QLabel(parent);
                                          },
                                      .bind = [](QWidget *card,
                                                 int index) { static_cast<QLabel *>(card)->setText(QString::number(index)); },
                                      .height =
                                          [&measured](int index, int) {
                                              measured.insert(index);
                                              return 100;
                                          },
                                      .estimate = [](int, int) { return 100; }});
    scroll.setWidget(grid);
    scroll.resize(400, 400);
    scroll.show();
    grid->reset(500);
    // 110 px a card: rows 0-5 built (400 px of view, 220 of overscan), rows
    // 6-8 (the next 220 px) measured with three spare cards.
    ASSERT_TRUE(spinUntil([&] { return created == 9; }));
    settle();
    EXPECT_EQ(created, 9);
    for (int i : {6, 7, 8})
        EXPECT_TRUE(measured.contains(i)) << i;
    EXPECT_FALSE(measured.contains(9));
    EXPECT_EQ(grid->cardAt(6), nullptr);

    QScrollBar *bar = scroll.verticalScrollBar();
    for (int step : {120, 220}) {
        bar->setValue(step);
        settle();
    }
    EXPECT_EQ(created, 9);
    for (int i = 0; i <= 7; ++i) {
        const auto *card = qobject_cast<const QLabel *>(grid->cardAt(i));
        ASSERT_TRUE(card) << i;
        EXPECT_EQ(card->text(), QString::number(i));
        EXPECT_TRUE(card->isVisible());
    }
}

// A page that gets several long lists at once (a block per area, each
// with its grid) is laid out in passes; a grid placed before the pass that
// puts it below the view builds no cards for it, and each grid in view
// still shows every record it holds there.
TEST(VirtualCardGridLayoutPasses, GridsLaidOutBelowTheViewBuildNoCards)
{
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("Header")));
    scroll.setWidget(page);
    scroll.resize(600, 500);
    scroll.show();
    ASSERT_TRUE(spinUntil([&] { return page->isVisible(); }));

    std::vector<int> created(4, 0);
    QList<VirtualCardGrid *> grids;
    for (int b = 0; b < 4; ++b) {
        auto *block = new QWidget;
        auto *v = new QVBoxLayout(block);
        v->addWidget(new QLabel(QStringLiteral("Area %1").arg(b)));
        auto *grid = new VirtualCardGrid({.columns = VirtualCardGrid::thresholdColumns({{300, 3}}, 10), .overscan = 0},
                                         {.create =
                                              [&created, b](QWidget *parent) {
                                                  ++created[std::size_t(b)];
                                                  return new QLabel(parent);
                                              },
                                          .bind = [](QWidget *card,
                                                     int index) { static_cast<QLabel *>(card)->setText(QString::number(index)); },
                                          .height = [](int, int) { return 120; }},
                                         block);
        v->addWidget(grid);
        grid->reset(300);
        column->addWidget(block);
        grids << grid;
    }
    const auto viewCovered = [&] {
        QRect view = scroll.viewport()->rect();
        for (VirtualCardGrid *grid : grids) {
            const QRect inGrid = view.translated(-grid->mapTo(scroll.viewport(), QPoint(0, 0)));
            for (int i = 0; i < grid->count(); ++i) {
                if (!grid->cardRect(i).intersects(inGrid))
                    continue;
                const auto *card = qobject_cast<const QLabel *>(grid->cardAt(i));
                if (!card || !card->isVisible() || card->geometry() != grid->cardRect(i) || card->text() != QString::number(i))
                    return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(spinUntil([&] { return grids[0]->cardAt(0) != nullptr && viewCovered(); }));
    EXPECT_GT(created[0], 0);
    for (std::size_t b = 1; b < created.size(); ++b)
        EXPECT_EQ(created[b], 0) << "block " << b;

    // Scrolled to the last block: its cards come then.
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    EXPECT_TRUE(spinUntil([&] { return created[3] > 0 && viewCovered(); }));
}

TEST(VirtualCardGridColumns, ByThresholdsAndByMaximumWidth)
{
    struct Row {
        double width;
        int count;
        double cardWidth;
    };
    const auto thresholds = VirtualCardGrid::thresholdColumns({{1350, 4}, {980, 3}, {640, 2}}, 14);
    for (const Row row : {Row{1350, 4, 327}, Row{979, 2, 482.5}, Row{639, 1, 639}}) {
        EXPECT_EQ(thresholds(row.width).count, row.count) << row.width;
        EXPECT_DOUBLE_EQ(thresholds(row.width).cardWidth, row.cardWidth) << row.width;
    }
    const auto tiles = VirtualCardGrid::maxWidthColumns(185, 14);
    for (const Row row : {Row{185, 1, 185}, Row{200, 2, 93}, Row{398, 2, 192}, Row{399, 3, 123.66666666666667}})
        EXPECT_EQ(tiles(row.width).count, row.count) << row.width;
}

} // namespace
} // namespace dinevo::test
