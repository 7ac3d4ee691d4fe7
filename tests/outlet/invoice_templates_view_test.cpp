// Invoice templates: grid, active marks and pill, search, activation and its
// ring, preview dialog, top bar and grid width rules, empty and loading states.

#include "outlet_fixture.h"

#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/views/settings/restaurant_invoice_templates_view.h"
#include "widgets/refresh_scroll_area.h"

#include <QPushButton>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

// t2 is flagged selected by the backend although the active id is t1.
const char *kTemplates = R"({"status": true, "active_template_id": "t1", "data": [
    {"id": "t1", "name": "Classic Receipt", "image_url": "http://127.0.0.1:1/t1.png"},
    {"id": "t2", "name": "Compact", "image_url": "http://127.0.0.1:1/t2.png", "is_selected": true},
    {"id": "modern-3", "name": "Bold Layout", "image_url": "not a web address"},
    {"id": "t4", "name": "Modern GST", "image_url": ""}]})";

// Fixture for the invoice template screen, which works on the outlet store: the store holds the
// active id and the loading flag, the screen holds the search text and the id being activated.
// Tests open the screen with a canned list, act on cards found by template id, and then compare
// widgets, store and sent requests.
class InvoiceTemplatesTest : public OutletFixture {
protected:
    // Waits for two things, because neither is enough alone: the count shows that a load was
    // started, and the cleared flag shows that its reply has been handled. The cards can be read
    // only after both.
    RestaurantInvoiceTemplatesView *open(const char *reply = kTemplates, int width = 1240)
    {
        backend.on("GET", "/api/v1/invoice-templates", FixtureReply::json(reply));
        auto *screen = host(new RestaurantInvoiceTemplatesView(controller->outlet()), width, 900, false);
        spinUntil([&] { return backend.count("GET", "/api/v1/invoice-templates") >= 1
                               && !controller->outlet().isInvoiceTemplatesLoading.value(); }, 3000);
        settle();
        return screen;
    }
    // Finds a card by its "templateId" property and gives null if it is not shown. Tests call it
    // again after each change and do not keep the pointer, so they do not depend on a card
    // outliving a rebuild.
    QWidget *card(QWidget *screen, const QString &id)
    {
        for (auto *c : named(screen, QStringLiteral("templateCard")))
            if (c->property("templateId").toString() == id)
                return c;
        return nullptr;
    }
    // Lists the ids in the order in which the cards are found, so comparing with a list checks the
    // order as well as the filter.
    QStringList shownIds(QWidget *screen)
    {
        QStringList ids;
        for (auto *c : named(screen, QStringLiteral("templateCard")))
            ids << c->property("templateId").toString();
        return ids;
    }
};

TEST_F(InvoiceTemplatesTest, GridMarksEveryActiveTemplateAndNamesTheActiveOne)
{
    auto *screen = open();
    EXPECT_EQ(shownIds(screen), (QStringList{"t1", "t2", "modern-3", "t4"}));
    EXPECT_EQ(labelText(screen, QStringLiteral("activePillText")), QStringLiteral("Active: Classic Receipt"));
    // Two routes make a card active: t1 matches the active id, t2 carries is_selected. Both are
    // marked and their buttons disabled, but the pill names only the one that matches the active
    // id.
    for (const char *id : {"t1", "t2"}) {
        auto *use = one<QPushButton>(card(screen, id), QStringLiteral("templateUse"));
        EXPECT_EQ(use->text(), QStringLiteral("Active")) << id;
        EXPECT_FALSE(use->isEnabled()) << id;
        EXPECT_EQ(labelText(card(screen, id), QStringLiteral("templateTagText")), QStringLiteral("ACTIVE"));
    }
    // On a card that is not active the tag shows the template's id in place of ACTIVE.
    EXPECT_EQ(labelText(card(screen, "t4"), QStringLiteral("templateTagText")), QStringLiteral("t4"));
    EXPECT_EQ(one<QPushButton>(card(screen, "t4"), QStringLiteral("templateUse"))->text(), QStringLiteral("Use"));
    EXPECT_TRUE(screen->isWideTopBar());
    // 1240 less 40 for the margins is 1200, the first width that gives five columns.
    EXPECT_EQ(screen->columns(), 5);
    // Pictures that cannot be loaded show the fallback.
    EXPECT_TRUE(spinUntil([&] { return !named(card(screen, "modern-3"), QStringLiteral("imageFallback")).isEmpty(); }, 3000));
    look(QStringLiteral("invoice_templates_1240"));
}

TEST_F(InvoiceTemplatesTest, ActiveIdWithoutTemplateStillShowsThePill)
{
    auto *screen = open(R"({"status": true, "active_template_id": "t9", "data": [{"id": "t1", "name": "Classic"}]})");
    // No template in the list has the id t9, so there is no name to show and the pill falls back
    // to the id itself.
    EXPECT_EQ(labelText(screen, QStringLiteral("activePillText")), QStringLiteral("Active: t9"));
}

TEST_F(InvoiceTemplatesTest, SearchMatchesNameOrIdInAnyCaseAndQuotesTheTextAsTyped)
{
    auto *screen = open();
    // Matches trimmed and without regard to case. "modern-3" is found by its id, as its name is
    // Bold Layout, and t4 by its name, Modern GST.
    screen->searchField()->setText(QStringLiteral("  MODERN "));
    settle();
    EXPECT_EQ(shownIds(screen), (QStringList{"modern-3", "t4"}));
    screen->searchField()->setText(QStringLiteral(" zzz "));
    settle();
    // The filter trims the text but the message does not: the blanks around zzz stay inside the
    // quotes.
    EXPECT_EQ(labelText(screen, QStringLiteral("noResultText")), QStringLiteral("No templates match ' zzz '"));
    ASSERT_TRUE(click(screen, QStringLiteral("templatesSearchClear")));
    settle();
    EXPECT_EQ(screen->searchText(), QString());
    EXPECT_EQ(shownIds(screen).size(), 4);
}

TEST_F(InvoiceTemplatesTest, UseShowsTheRingThenActivates)
{
    backend.on("POST", "/api/v1/invoice-templates/update",
               FixtureReply::json(R"({"status": true, "message": "Template switched"})"));
    auto *screen = open();
    // Held before the click, so the reply waits until release() and the ring can be seen. Without
    // the hold the activation could be over before the checks run.
    auto switching = backend.hold("POST", "/api/v1/invoice-templates/update");
    auto *use = one<QPushButton>(card(screen, "t4"), QStringLiteral("templateUse"));
    use->click();
    use->click(); // the same card again before the reply: nothing more is sent
    ASSERT_TRUE(switching.waitForRequest());
    settle();
    // The id is an optional that has a value only while an activation runs, which is why an empty
    // one serves below as the sign that it has ended.
    EXPECT_EQ(screen->activatingId(), std::optional<QString>(QStringLiteral("t4")));
    EXPECT_TRUE(one(card(screen, "t4"), QStringLiteral("templateUse"))->property("activating").toBool());
    switching.release();
    ASSERT_TRUE(spinUntil([&] { return !screen->activatingId(); }));
    settle();
    EXPECT_EQ(backend.last("POST", "/api/v1/invoice-templates/update")->json(), Json::parse(R"({"template_id": "t4"})"));
    // Counted after the reply has been handled, so a second request caused by the double click
    // would have had time to show up.
    EXPECT_EQ(backend.count("POST", "/api/v1/invoice-templates/update"), 1);
    EXPECT_EQ(lastToastText(), QStringLiteral("Template switched"));
    EXPECT_EQ(one<QPushButton>(card(screen, "t4"), QStringLiteral("templateUse"))->text(), QStringLiteral("Active"));
    // The active id has moved from t1 to t4, so the old card has to offer Use again. A screen that
    // redrew only the clicked card would fail here.
    EXPECT_EQ(one<QPushButton>(card(screen, "t1"), QStringLiteral("templateUse"))->text(), QStringLiteral("Use"));
}

TEST_F(InvoiceTemplatesTest, RefusedActivationLeavesUse)
{
    backend.on("POST", "/api/v1/invoice-templates/update", FixtureReply::json(R"({"status": false})"));
    auto *screen = open();
    ASSERT_TRUE(click(card(screen, "t4"), QStringLiteral("templateUse")));
    // The count rises when the backend receives the request, the id clears when the screen has
    // handled the reply. Waiting for both keeps the checks below from running in between.
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/invoice-templates/update") == 1 && !screen->activatingId(); }, 3000));
    settle();
    EXPECT_EQ(lastToastText(), QStringLiteral("Failed to update invoice template"));
    EXPECT_EQ(one<QPushButton>(card(screen, "t4"), QStringLiteral("templateUse"))->text(), QStringLiteral("Use"));
    // The store must keep t1 as well. A change made ahead of the reply and not taken back would
    // show up here.
    EXPECT_EQ(controller->outlet().activeInvoiceTemplate.value(), QStringLiteral("t1"));
}

TEST_F(InvoiceTemplatesTest, PreviewDialogSetsActiveOrShowsTheCurrentOne)
{
    backend.on("POST", "/api/v1/invoice-templates/update", FixtureReply::json(R"({"status": true})"));
    auto *screen = open();
    // The click is sent to the card itself, not to its Use button, and opens the preview without
    // activating anything.
    QTest::mouseClick(card(screen, "t1"), Qt::LeftButton, {}, QPoint(40, 40));
    settle();
    auto *dialog = openDialog(QStringLiteral("templatePreviewDialog"));
    ASSERT_NE(dialog, nullptr);
    auto *setActive = dialog->findChild<QPushButton *>(QStringLiteral("previewSetActive"));
    EXPECT_EQ(setActive->text(), QStringLiteral("Current Active"));
    EXPECT_FALSE(setActive->isEnabled());
    look(QStringLiteral("invoice_template_preview"));
    resizeWindow(380);
    EXPECT_TRUE(cardFits(dialog));
    look(QStringLiteral("invoice_template_preview_380"));
    resizeWindow(1240);
    // The second preview is looked up under the same object name, so the first has to be closed
    // and settled before the next card is clicked.
    ASSERT_TRUE(click(dialog, QStringLiteral("previewCloseButton")));
    settle();

    QTest::mouseClick(card(screen, "t4"), Qt::LeftButton, {}, QPoint(40, 40));
    settle();
    dialog = openDialog(QStringLiteral("templatePreviewDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QPushButton *>(QStringLiteral("previewSetActive"))->text(), QStringLiteral("Set Active"));
    ASSERT_TRUE(click(dialog, QStringLiteral("previewSetActive")));
    // The active id is read from the store, where it changes only after the reply, so the test has
    // to wait for it. The toast is waited for on its own, as it need not appear at the same
    // moment.
    ASSERT_TRUE(spinUntil([&] { return controller->outlet().activeInvoiceTemplate.value() == QStringLiteral("t4"); }, 3000));
    EXPECT_TRUE(spinUntil([&] { return lastToastText() == QStringLiteral("Invoice template updated successfully"); }, 3000));
}

TEST_F(InvoiceTemplatesTest, TopBarAndGridFollowTheWidth)
{
    auto *screen = open(kTemplates, 690); // 650 inside the margins
    EXPECT_TRUE(screen->isWideTopBar());
    EXPECT_TRUE(one(screen, QStringLiteral("templatesRefresh")) != nullptr);
    resizeWindow(689);
    // 689 leaves 649 inside the margins, one less than the 650 above, and that is enough to switch
    // to the narrow bar without a refresh button.
    EXPECT_FALSE(screen->isWideTopBar());
    EXPECT_EQ(one(screen, QStringLiteral("templatesRefresh")), nullptr);
    look(QStringLiteral("invoice_templates_689"));
    resizeWindow(400);
    // The content may not be wider than the window, or the page would have to scroll sideways.
    EXPECT_LE(screen->scrollArea()->widget()->width(), 400);
    look(QStringLiteral("invoice_templates_400"));
    // Widths here are already inside the margins. The pairs sit on both sides of each limit: 549
    // gives two columns and 550 three, and the same holds at 850 and 1200.
    const std::pair<int, int> cases[] = {{549, 2}, {550, 3}, {849, 3}, {850, 4}, {1199, 4}, {1200, 5}};
    for (auto [width, columns] : cases)
        EXPECT_EQ(RestaurantInvoiceTemplatesView::columnsForWidth(width), columns) << width;
}

TEST_F(InvoiceTemplatesTest, EmptyListOffersRetryAndLoadingShowsTheSkeleton)
{
    auto *screen = open(R"({"status": true, "data": []})");
    EXPECT_TRUE(showsText(screen, QStringLiteral("No Invoice Templates Found")));
    backend.on("GET", "/api/v1/invoice-templates", FixtureReply::json(R"({"status": true, "data": []})"));
    // Set before Retry is clicked, so the load stays open and the skeleton can be checked before
    // the reply takes it away.
    auto reload = backend.hold("GET", "/api/v1/invoice-templates");
    ASSERT_TRUE(click(screen, QStringLiteral("templatesRetry")));
    ASSERT_TRUE(reload.waitForRequest());
    settle();
    EXPECT_NE(one(screen, QStringLiteral("templatesSkeleton")), nullptr);
    // The number of placeholders is fixed at eight. It cannot come from the data, as the list was
    // empty.
    EXPECT_EQ(named(screen, QStringLiteral("skeletonCard")).size(), 8);
    reload.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->outlet().isInvoiceTemplatesLoading.value(); }));
    settle();
    EXPECT_EQ(one(screen, QStringLiteral("templatesSkeleton")), nullptr);
    // The pull refresh loads without the loading flag.
    const int before = backend.count("GET", "/api/v1/invoice-templates");
    screen->scrollArea()->triggerRefresh();
    // Compared with the count taken just before, since open() and Retry have already sent requests
    // of their own.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/invoice-templates") == before + 1; }, 3000));
}

} // namespace
} // namespace dinevo::test
