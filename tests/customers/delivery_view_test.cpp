// The delivery executives: status words, phone texts, counts, search and
// chips, layouts, the CSV text and the add, edit, delete and orders dialogs.

#include "customers_fixture.h"

#include "restaurant/views/delivery/restaurant_delivery_view.h"
#include "widgets/elided_label.h"
#include "restaurant/controllers/stores/people_store.h"

#include <QComboBox>
#include <QTest>

namespace dinevo::test {
namespace {

// Runs the delivery executives screen against scripted HTTP replies and checks both what the user
// sees and what is sent to the backend. A test first scripts the replies with serve, then open
// builds the view and waits until the shared people store holds the expected riders. From there it
// clicks and types on widgets found by object name, and settles before reading labels, rows or
// dialogs. Several tests also write straight into the store or read it back, so view and store are
// checked together.
class DeliveryViewTest : public CustomersFixture {
protected:
    // Scripts the two GET requests the view makes. Call it before open, so the replies are in
    // place when the view loads.
    void serve(const Json &list, const Json &meta = Json())
    {
        Json reply = {{"success", true}, {"data", list}};
        // A null meta leaves the key out altogether, which makes the view count from the list
        // itself.
        if (!meta.is_null())
            reply["meta"] = meta;
        backend.on("GET", "/api/v1/delivery-executives", FixtureReply::json(reply));
        // One code carries a plus and the other does not; the edit dialog test relies on "880"
        // being offered as "+880".
        backend.on("GET", "/api/v1/delivery-executives/phone-codes",
                   FixtureReply::json(R"({"success": true, "data": ["+44", "880"]})"));
    }
    // Each rider brings an edge case: quotes in the name and a padded, mixed-case status; a phone
    // that already has its dialling code; an empty name and phone; no phone_code at all. Only the
    // first has an orders_count.
    static Json fleet()
    {
        return Json::array({
            Json{{"id", 1}, {"name", "Arjun \"AJ\" Singh"}, {"phone", "9876543210"}, {"phone_code", "91"},
                 {"status", " On Delivery "}, {"orders_count", 4}},
            Json{{"id", 2}, {"name", "Bala"}, {"phone", "+447700900"}, {"status", "busy"}},
            Json{{"id", 3}, {"name", ""}, {"phone", ""}, {"status", "inactive"}},
            Json{{"id", 4}, {"name", "Chetan"}, {"phone", "9000012345"}, {"status", "available"}},
        });
    }
    // Builds the view at the given width and returns a borrowed pointer; the fixture keeps
    // ownership. The wait uses EXPECT because the fatal ASSERT macros cannot be used in a function
    // that returns a value.
    RestaurantDeliveryView *open(int width, int expected)
    {
        view = std::make_unique<RestaurantDeliveryView>(controller->people(), controller->session());
        showAt(view.get(), width, 900);
        EXPECT_TRUE(spinUntil([&] {
            return !controller->people().isDeliveryLoading.value() && controller->people().deliveryExecutives.value().size() == expected;
        }));
        settle();
        return view.get();
    }
    // Names of the rows on screen, in the order the labels are found among the view's children.
    QStringList shownNames() const
    {
        QStringList out;
        for (auto *l : view->findChildren<ElidedLabel *>("executiveName"))
            if (l->isVisibleTo(view.get())) // spare rows wait hidden for reuse
                out << l->text();
        return out;
    }
    // Matches the chipLabel property exactly, case included. The result is null when nothing
    // matches, and callers use it unchecked, so the title must be a real chip.
    QPushButton *chip(const QString &title) const
    {
        for (auto *b : view->findChildren<QPushButton *>("statusChip"))
            if (b->property("chipLabel").toString() == title)
                return b;
        return nullptr;
    }
    QLabel *labelNamed(const QString &name) const { return view->findChild<QLabel *>(name); }

    // A member of the derived class, so it is destroyed before the members of CustomersFixture.
    std::unique_ptr<RestaurantDeliveryView> view;
};

TEST_F(DeliveryViewTest, StatusWordsPhoneTextsAndCodeChoices)
{
    // Outer blanks go, letters become lower case and inner spaces become underscores, so "On
    // Delivery" gives "on_delivery". A hyphen is kept, an unknown word such as "busy" passes
    // through, and an empty status counts as "available".
    const std::pair<QString, QString> statuses[] = {{"On Delivery", "on_delivery"}, {"  ON_DELIVERY ", "on_delivery"},
                                                    {"Inactive", "inactive"},       {"busy", "busy"},
                                                    {"", "available"},              {"on-delivery", "on-delivery"},
                                                    {" on_break ", "on_break"},     {"AVAILABLE", "available"}};
    for (const auto &[in, out] : statuses)
        EXPECT_EQ(RestaurantDeliveryView::_normalizeStatus(in), out) << in.toStdString();
    EXPECT_EQ(RestaurantDeliveryView::_formatPhone("+91", " 98765 "), "+91 98765");
    // A number that starts with a plus already has its code, so none is put in front.
    EXPECT_EQ(RestaurantDeliveryView::_formatPhone("+91", "+4477"), "+4477");
    EXPECT_EQ(RestaurantDeliveryView::_formatPhone(" ", "98765"), "98765");
    // A blank number gives an empty text, not a lone code.
    EXPECT_EQ(RestaurantDeliveryView::_formatPhone("+91", "  "), "");
    // The current code leads, the given codes follow in their order, and the built-in ones fill
    // the rest without repeating an entry.
    EXPECT_EQ(RestaurantDeliveryView::codeChoices("+880", {"+44", "+91"}),
              QStringList({"+880", "+44", "+91", "+1", "+61", "+971", "+65", "+49", "+33", "+81"}));
}

TEST_F(DeliveryViewTest, LoadsAfterFirstFrameAndCountsFromListOrMeta)
{
    serve(fleet());
    open(1000, 4);
    EXPECT_EQ(backend.count("GET", "/api/v1/delivery-executives/phone-codes"), 1);
    EXPECT_EQ(backend.last("GET", "/api/v1/delivery-executives")->queryValue("all"), "true");
    EXPECT_EQ(labelNamed("totalBadge")->text(), "4 Total");
    // Only an available rider counts as available: not busy, not inactive.
    EXPECT_EQ(labelNamed("fleetCounts")->text(), "1 available • 1 on road dispatch");
    EXPECT_EQ(labelNamed("totalText")->text(), "Total: 4 Executives");
    const QStringList phones = [&] {
        QStringList out;
        for (auto *l : view->findChildren<QLabel *>("executivePhone"))
            out << l->text();
        return out;
    }();
    // The last rider has no phone_code and falls back to +91, while the empty phone shows as
    // dashes.
    EXPECT_EQ(phones, QStringList({"+91 9876543210", "+447700900", "--", "+91 9000012345"}));
    EXPECT_EQ(view->findChildren<QLabel *>("ordersChip").first()->text(), "4 Orders");

    // The meta values win over the list, and a number sent as text is accepted. There is no
    // on-road figure here, so that count still comes from the list and stays at 1.
    controller->people().deliveryMeta = QVariantMap{{"total_count", 40}, {"available_count", "12"}};
    settle();
    EXPECT_EQ(labelNamed("totalBadge")->text(), "40 Total");
    EXPECT_EQ(labelNamed("fleetCounts")->text(), "12 available • 1 on road dispatch");
}

TEST_F(DeliveryViewTest, SearchAndChipsFilterOnTheTerminalOnly)
{
    serve(fleet());
    open(1000, 4);
    // Baseline for proving later that filtering sends no request.
    const int loads = backend.count("GET", "/api/v1/delivery-executives");
    // The search ignores case and outer blanks.
    view->searchField()->setText("  CHET ");
    settle();
    EXPECT_EQ(shownNames(), QStringList({"Chetan"}));
    view->searchField()->setText("9000");
    settle();
    EXPECT_EQ(shownNames(), QStringList({"Chetan"}));
    view->searchField()->setText("+91"); // the dialling code shown in front is not searched
    settle();
    EXPECT_TRUE(shownNames().isEmpty());
    EXPECT_TRUE(hasText(view.get(), "No delivery executives found"));
    EXPECT_EQ(labelNamed("showingText")->text(), "Showing 0 delivery executives");
    // The badge keeps the size of the whole list while the text above follows the filter.
    EXPECT_EQ(labelNamed("totalBadge")->text(), "4 Total");

    // Search and chip apply together, so a leftover "+91" would hide every row.
    view->searchField()->clear();
    chip("Available")->click();
    settle();
    EXPECT_EQ(shownNames(), QStringList({"Chetan"})) << "a busy rider is not free for dispatch";
    EXPECT_TRUE(chip("Available")->isChecked());
    EXPECT_FALSE(chip("All")->isChecked());
    // This rider's status arrives as " On Delivery " and matches only because it is normalised
    // first.
    chip("On Delivery")->click();
    settle();
    EXPECT_EQ(shownNames(), QStringList({"Arjun \"AJ\" Singh"}));
    EXPECT_EQ(backend.count("GET", "/api/v1/delivery-executives"), loads);

    // Refresh hands the search and the chip to the backend.
    view->searchField()->setText("ar");
    settle();
    view->findChild<QPushButton *>("refreshButton")->click();
    // Without this wait, the last request read below could still be the first load.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/delivery-executives") == loads + 1; }));
    const auto sent = backend.last("GET", "/api/v1/delivery-executives");
    EXPECT_EQ(sent->queryValue("search"), "ar");
    EXPECT_EQ(sent->queryValue("status"), "on_delivery");
}

TEST_F(DeliveryViewTest, TableFromSevenHundredSixtyEightCardsBelow)
{
    serve(fleet());
    // 768 is the first width that gets the table; one pixel less switches to cards.
    open(768, 4);
    EXPECT_TRUE(view->isTableLayout());
    EXPECT_EQ(view->findChildren<ui::HoverRow *>("executiveRow").size(), 4);
    view->resize(767, 900);
    settle();
    EXPECT_FALSE(view->isTableLayout());
    EXPECT_EQ(view->findChildren<QFrame *>("executiveCard").size(), 4);
    // The third rider has no name, so the avatar falls back to "D".
    EXPECT_EQ(view->findChildren<QLabel *>("avatar")[2]->text(), "D");
    // The inactive rider passes the chip but not the search, which shows that both filters and the
    // empty message also work with cards.
    chip("Inactive")->click();
    view->searchField()->setText("zzz");
    settle();
    EXPECT_TRUE(hasText(view.get(), "No delivery executives found"));
}

TEST_F(DeliveryViewTest, CsvCoversTheWholeListWithStatusAsSent)
{
    Downloads downloads;
    serve(fleet());
    open(1000, 4);
    // Names are quoted with inner quotes doubled. The status is only upper-cased, so its blanks
    // stay and no underscore appears. A missing orders count becomes 0, and an empty phone stays
    // empty instead of turning into dashes.
    EXPECT_EQ(view->csvText(controller->people().deliveryExecutives.value()),
              "Name,Phone,Total Orders,Status\n"
              "\"Arjun \"\"AJ\"\" Singh\",\"'+91 9876543210\",4,\" ON DELIVERY \"\n" // not read as a formula
              "\"Bala\",\"+447700900\",0,\"BUSY\"\n"
              "\"\",\"\",0,\"INACTIVE\"\n"
              "\"Chetan\",\"'+91 9000012345\",0,\"AVAILABLE\"\n");
    chip("Inactive")->click(); // the export ignores the chips
    settle();
    view->findChild<QPushButton *>("exportButton")->click();
    ASSERT_TRUE(spinUntil([&] { return downloads.files().size() == 1; }));
    EXPECT_TRUE(downloads.files().first().startsWith("restaurant_delivery_executives_"));
    // One header line and four riders, although the chip leaves a single rider on screen.
    EXPECT_EQ(downloads.read(downloads.files().first()).count('\n'), 5);

    controller->people().deliveryExecutives = QList<RestaurantDeliveryExecutive>{};
    settle();
    view->findChild<QPushButton *>("exportButton")->click();
    settle();
    EXPECT_EQ(lastToastText(), "No delivery executives to export");
}

TEST_F(DeliveryViewTest, AddChecksNameThenPhoneAndStaysOpenWhenRefused)
{
    serve(Json::array());
    // Queued replies are used in order: the first save is refused, the second accepted.
    backend.queue("POST", "/api/v1/delivery-executives",
                  FixtureReply::json(R"({"success": false, "message": "Phone taken"})", 422));
    backend.queue("POST", "/api/v1/delivery-executives", FixtureReply::json(R"({"success": true})"));
    open(1000, 0);
    view->findChild<QPushButton *>("addExecutiveButton")->click();
    settle();
    auto *dialog = openDialog("addExecutiveDialog");
    ASSERT_TRUE(dialog);
    auto *status = dialog->findChild<QComboBox *>("statusPicker");
    EXPECT_EQ(status->count(), 2);
    // With no rider to take a code from, the picker starts at +91.
    EXPECT_EQ(dialog->findChild<QComboBox *>("codePicker")->currentText(), "+91");
    dialog->findChild<QLineEdit *>("nameField")->setText("  ");
    clickIn(dialog, "saveButton");
    EXPECT_EQ(lastToastText(), "Please enter executive name");
    // A valid name lets the check reach the phone, which is blank after trimming.
    dialog->findChild<QLineEdit *>("nameField")->setText(" Ravi ");
    dialog->findChild<QLineEdit *>("phoneField")->setText("   ");
    clickIn(dialog, "saveButton");
    EXPECT_EQ(lastToastText(), "Please enter phone number");
    EXPECT_EQ(backend.count("POST", "/api/v1/delivery-executives"), 0);

    // The typed code and the spaces are stripped before sending, so the body below holds
    // "9876543210" with "91" in its own field.
    dialog->findChild<QLineEdit *>("phoneField")->setText("+91 98765 43210");
    status->setCurrentIndex(1);
    auto *save = dialog->findChild<QPushButton *>("saveButton");
    // Clicked directly so the next line sees the button while the request is still pending.
    save->click();
    EXPECT_FALSE(save->isEnabled()); // waits for the reply
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Phone taken"; }));
    settle();
    // The same dialog is still open with its input, so the second save needs no retyping.
    EXPECT_EQ(openDialog("addExecutiveDialog"), dialog);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/delivery-executives")->json(),
                           R"({"name": "Ravi", "phone": "9876543210", "phone_code": "91", "status": "inactive"})"));

    save->click();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Ravi added to delivery executives list"; }));
    settle();
    EXPECT_EQ(openDialog("addExecutiveDialog"), nullptr);
}

TEST_F(DeliveryViewTest, EditStartsFromTheRidersValuesAndKeepsTheChosenCodeFirst)
{
    serve(Json::array({Json{{"id", 9}, {"name", "Zed"}, {"phone", "5550001"}, {"phone_code", "+880"}, {"status", "busy"}}}));
    backend.on("PUT", "/api/v1/delivery-executives/9", FixtureReply::json(R"({"success": true})"));
    open(1000, 1);
    // The codes come from a separate request that open does not wait for, and the dialog's picker
    // needs them.
    ASSERT_TRUE(spinUntil([&] { return controller->people().deliveryPhoneCodes.value().size() == 2; }));
    view->findChild<QPushButton *>("updateButton")->click();
    settle();
    auto *dialog = openDialog("editExecutiveDialog");
    ASSERT_TRUE(dialog);
    auto *code = dialog->findChild<QComboBox *>("codePicker");
    auto *status = dialog->findChild<QComboBox *>("statusPicker");
    EXPECT_EQ(code->itemText(0), "+880");
    EXPECT_EQ(code->itemText(1), "+44");
    // The stored "busy" is an entry of its own, chosen, and goes back as stored.
    EXPECT_EQ(status->count(), 4);
    // The item data holds the value that is sent; the text is only its capitalised label.
    EXPECT_EQ(status->currentData().toString(), "busy");
    EXPECT_EQ(status->currentText(), "Busy");
    const int usIndex = code->findText("+1");
    code->setCurrentIndex(usIndex);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // to trigger the reordering.
    emit code->activated(usIndex);
    EXPECT_EQ(code->itemText(0), "+1"); // the chosen code first, then the backend's
    EXPECT_EQ(code->itemText(1), "+44");
    EXPECT_EQ(code->itemText(2), "+880");
    clickIn(dialog, "saveButton");
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Updated details for Zed"; }));
    // The code goes out without its plus, and the untouched status is still "busy".
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/delivery-executives/9")->json(),
                           R"({"name": "Zed", "phone": "5550001", "phone_code": "1", "status": "busy"})"));
}

TEST_F(DeliveryViewTest, DeleteConfirmsAndOnlyReportsSuccess)
{
    serve(fleet());
    backend.queue("DELETE", "/api/v1/delivery-executives/1", FixtureReply::json(R"({"success": false})"));
    backend.queue("DELETE", "/api/v1/delivery-executives/1", FixtureReply::json(R"({"success": true})"));
    open(1000, 4);
    // The first button belongs to rider 1, the id in the scripted DELETE path.
    view->findChildren<QPushButton *>("deleteButton").first()->click();
    settle();
    auto *dialog = openDialog("deleteExecutiveDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel *>("dialogMessage")->text(),
              "Are you sure you want to delete Arjun \"AJ\" Singh? This executive will no longer be available for "
              "dispatch.");
    clickIn(dialog, "deleteButton");
    // The refusal carries no message, so the view's own text is shown.
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Failed to delete delivery executive"; }));
    settle();
    EXPECT_EQ(openDialog("deleteExecutiveDialog"), dialog);
    // A refused delete leaves the list whole.
    EXPECT_EQ(controller->people().deliveryExecutives.value().size(), 4);
    clickIn(dialog, "deleteButton");
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Arjun \"AJ\" Singh deleted successfully"; }));
    settle();
    EXPECT_EQ(openDialog("deleteExecutiveDialog"), nullptr);
    // The scripted list reply still holds four riders, so three rows mean the rider was removed
    // locally.
    EXPECT_EQ(shownNames().size(), 3);
}

TEST_F(DeliveryViewTest, OrdersCountIsAPlainCountThatOpensNothing)
{
    serve(fleet());
    open(1000, 4);
    // The order records name no rider: the rider's own count is shown, never an empty list of orders.
    auto *chip = view->findChildren<QLabel *>("ordersChip").first();
    EXPECT_EQ(chip->text(), "4 Orders");
    QTest::mouseClick(chip, Qt::LeftButton);
    settle();
    EXPECT_EQ(openDialog("executiveOrdersDialog"), nullptr);
}

// Saves pictures of the table, the cards and the add dialog for viewing by eye; nothing about
// their content is checked.
TEST_F(DeliveryViewTest, OnlyWritesPictures)
{
    serve(fleet());
    open(1100, 4);
    grabToPng(view.get(), "delivery_1100");
    view->resize(420, 1000);
    settle();
    grabToPng(view.get(), "delivery_420");
    view->resize(1100, 800);
    settle();
    view->findChild<QPushButton *>("addExecutiveButton")->click();
    settle();
    grabToPng(view.get(), "delivery_add_dialog");
}

} // namespace
} // namespace dinevo::test
