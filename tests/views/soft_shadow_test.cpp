// The painted shadow stands behind its card exactly while the card is shown.
#include "platform/soft_shadow.h"

#include "support/await.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace dinevo::test {
namespace {

// Either step may be left empty, as an empty function is skipped. cardShown is the state expected
// of both card and shadow after the last step.
struct ShadowCase {
    const char *name;
    // What happens to the card (and its window) before and after the window is first shown.
    std::function<void(QWidget &window, QWidget *card)> beforeShow;
    std::function<void(QWidget &window, QWidget *card)> afterShow;
    bool cardShown;
};

TEST(SoftShadowTest, TheShadowIsShownExactlyWhileItsCardIs)
{
    const ShadowCase cases[] = {
        {"a card left as it is", {}, {}, true},
        {"a card hidden before the window first shows", [](QWidget &, QWidget *card) { card->hide(); }, {}, false},
        {"a card hidden after the window shows", {}, [](QWidget &, QWidget *card) { card->hide(); }, false},
        {"a card hidden before and shown after",
         [](QWidget &, QWidget *card) { card->hide(); },
         [](QWidget &, QWidget *card) { card->show(); },
         true},
        {"a window hidden and shown again",
         {},
         [](QWidget &window, QWidget *) {
             // Hiding the window leaves the card without a hidden state of its own, so showing the
             // window brings the card back with no call on it.
             window.hide();
             window.show();
         },
         true},
    };
    for (const ShadowCase &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 200);
        auto *card = new QWidget(&window);
        card->setGeometry(40, 40, 120, 80);
        castSoftShadow(card, {.radius = 12, .blur = 10, .dy = 2, .colour = QColor(0, 0, 0, 60)});
        // Fetched once, before either step runs, so the checks at the end follow this same widget
        // through each hide and show.
        QWidget *shadow = softShadowOf(card);
        ASSERT_NE(shadow, nullptr);
        if (c.beforeShow)
            c.beforeShow(window, card);
        window.show();
        ASSERT_TRUE(spinUntil([&] { return window.isVisible(); }));
        if (c.afterShow)
            c.afterShow(window, card);
        // Delivers events already posted by the last step, so visibility is not read halfway
        // through a change.
        QCoreApplication::processEvents();
        EXPECT_EQ(card->isVisible(), c.cardShown);
        EXPECT_EQ(shadow->isVisible(), c.cardShown);
        if (c.cardShown)
            EXPECT_TRUE(shadow->geometry().contains(card->geometry()));
    }
}

// A card's shadow at any height: the same corners and edges, every row
// between them alike, nothing inside the card, and the blur showing below it.
TEST(SoftShadowTest, AShadowKeepsItsEdgesAtEveryCardHeight)
{
    struct Case {
        const char *name;
        SoftShadowLook look;
        int width;
        // The first height gives the reference image that the other heights are compared with.
        int heights[3];
        qreal ratio;
    };
    const Case cases[] = {
        {"a ticket card", {.radius = 18, .blur = 18, .dy = 4, .colour = QColor(15, 23, 42, 15)}, 390, {81, 433, 702}, 1},
        {"offset to the right", {.radius = 12, .blur = 10, .dx = 3, .dy = 2, .colour = QColor(0, 0, 0, 60)}, 300, {40, 41, 900}, 1},
        {"a translucent card", {.radius = 20, .blur = 16, .dy = 4, .colour = QColor(0, 0, 0, 90), .shapeAlpha = 0.5}, 120, {60, 333, 1400}, 1},
        {"a high density screen", {.radius = 18, .blur = 18, .dy = 4, .colour = QColor(0, 0, 0, 40)}, 390, {81, 400, 701}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int margin = softShadowMargin(c.look);
        // Blur margin plus corner radius at each end. The two bands leave height - 2 * radius rows
        // between them: 81 - 36 = 45 for the shortest ticket card.
        const int band = c.look.radius + margin; // device rows: band * ratio
        QList<QImage> shots;
        for (int height : c.heights) {
            QImage image(QSize(c.width + 2 * margin, height + 2 * margin) * c.ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            // A new QImage holds uninitialised pixels, which would upset both the byte comparisons
            // and the alpha checks.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            paintSoftShadow(painter, QRect(margin, margin, c.width, height), c.look);
            painter.end();
            shots.append(image);
        }
        const QImage &first = shots.first();
        const int rows = int(band * c.ratio);
        // Shots in a case share one width, and 32-bit pixels leave no padding in a row, so one
        // length fits them all and memcmp sees only pixels.
        const int rowBytes = int(first.bytesPerLine());
        for (qsizetype i = 0; i < shots.size(); ++i) {
            const QImage &shot = shots[i];
            const int height = shot.height();
            for (int y = 0; y < rows; ++y) {
                ASSERT_EQ(memcmp(shot.constScanLine(y), first.constScanLine(y), rowBytes), 0) << "top row " << y;
                // Bottom rows are counted up from each image's own last row, since the heights
                // differ.
                ASSERT_EQ(memcmp(shot.constScanLine(height - 1 - y), first.constScanLine(first.height() - 1 - y), rowBytes), 0)
                    << "bottom row " << y;
            }
            // Row `rows`, the first below the top band, is the reference, so the comparison starts
            // one later.
            for (int y = rows + 1; y < height - rows; ++y)
                ASSERT_EQ(memcmp(shot.constScanLine(y), shot.constScanLine(rows), rowBytes), 0) << "middle row " << y;
            // Inset past the margin and the rounded corners. This QRect constructor includes both
            // corner points, hence the - 1: a 390 wide card with radius 18 at ratio 1 gives 354
            // columns.
            const QRect inside = QRect(QPoint(margin + c.look.radius, margin + c.look.radius) * c.ratio,
                                       QPoint(shot.width() - 1 - (margin + c.look.radius) * c.ratio,
                                              height - 1 - (margin + c.look.radius) * c.ratio));
            for (int y = inside.top(); y <= inside.bottom(); y += 7)
                for (int x = inside.left(); x <= inside.right(); x += 5)
                    ASSERT_EQ(qAlpha(shot.pixel(x, y)), 0) << "inside at " << x << "," << y;
            // The first row under the card is height - margin at ratio 1, and this lands dy rows
            // further down: 4 rows for dy = 4, or 8 device rows at ratio 2. The margin must exceed
            // dy for the row to stay inside the image.
            const int below = height - 1 - int((margin - c.look.dy) * c.ratio) + 1;
            EXPECT_GT(qAlpha(shot.pixel(shot.width() / 2, below)), 0) << "under the card";
        }
    }
}

} // namespace
} // namespace dinevo::test
