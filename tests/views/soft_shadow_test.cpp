// The painted shadow stands behind its card exactly while the card is shown.
#include "platform/soft_shadow.h"

#include "support/await.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace dinevo::test {
namespace {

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
        QWidget *shadow = softShadowOf(card);
        ASSERT_NE(shadow, nullptr);
        if (c.beforeShow)
            c.beforeShow(window, card);
        window.show();
        ASSERT_TRUE(spinUntil([&] { return window.isVisible(); }));
        if (c.afterShow)
            c.afterShow(window, card);
        QCoreApplication::processEvents();
        EXPECT_EQ(card->isVisible(), c.cardShown);
        EXPECT_EQ(shadow->isVisible(), c.cardShown);
        if (c.cardShown)
            EXPECT_TRUE(shadow->geometry().contains(card->geometry()));
    }
}

} // namespace
} // namespace dinevo::test
