// The order-type picker, the table, merge and customer dialogs and the two
// side sheets.

#include "pos_fixture.h"
#include "support/colour_block.h"
#include "support/paint_counter.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "platform/notices.h"
#include "restaurant/views/pos/pos_cart_sidebar.h"
#include "restaurant/views/pos/pos_customer_modal.h"
#include "restaurant/views/pos/pos_draft_orders_side_sheet.h"
#include "restaurant/views/pos/pos_merge_tables_dialog.h"
#include "restaurant/views/pos/pos_ongoing_orders_side_sheet.h"
#include "restaurant/views/pos/pos_order_type_modal.h"
#include "restaurant/views/pos/pos_table_selection_dialog.h"
#include "widgets/ui/check_box.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/window_pixels.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/navigation_store.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include <nlohmann/json.hpp>

#include <functional>

namespace dinevo::test {
namespace {

// Exercises the overlays of the POS screen: the order-type picker, the table, merge and customer
// dialogs, and the ongoing and draft sheets. A test fills the controller's stores, registers
// replies with the fixture's backend, builds an overlay over host and drives it by its methods, by
// clicks or by keys. Results are read back from the stores, from child widgets found by object
// name, from the notice history and from the recorded requests. The stores live through a whole
// test, so an overlay opened later starts from what an earlier one left there.
class PosDialogsTest : public PosFixture {
protected:
    // The picker is a child of host laid over its whole area, not a window of its own. A second
    // call in one test puts a new picker over the old one, and both report to the same closes
    // counter.
    PosOrderTypeModal *openPicker()
    {
        host->show();
        auto *picker = new PosOrderTypeModal(controller->pos(), controller->floor(), controller->navigation(), [this] { ++closes; }, host.get());
        picker->setGeometry(host->rect());
        picker->show();
        settle();
        return picker;
    }
    // Cards are found by an object name that ends in the enum's name. An unknown card gives a null
    // string, which fails the comparison in the caller; a card that is found must have a
    // CardFooter label, as that pointer is used unchecked.
    static QString footerOf(QWidget *picker, OrderType type)
    {
        auto *card = picker->findChild<QWidget *>(QStringLiteral("OrderTypeCard_") + enumName(type));
        return card ? card->findChild<QLabel *>("CardFooter")->text() : QString();
    }
    // Runs on over the pickers opened in one test, so a second picker's close is expected as 2,
    // not 1.
    int closes = 0;
};

// ---- Order-type picker ---------------------------------------------------------

TEST_F(PosDialogsTest, PickerHighlightsTheCurrentType)
{
    // Set before the picker is made, because the picker takes its first selection from the store.
    controller->pos().setOrderType(OrderType::takeaway);
    auto *picker = openPicker();
    EXPECT_EQ(picker->selectedType(), OrderType::takeaway);
    EXPECT_EQ(footerOf(picker, OrderType::takeaway), "Start Billing →");
    EXPECT_EQ(footerOf(picker, OrderType::delivery), "Choose Delivery");
    EXPECT_EQ(footerOf(picker, OrderType::dineIn), "Choose Dine In");
    auto *pickup = picker->findChild<QWidget *>("OrderTypeCard_takeaway");
    // The badge exists only in the selected card; in another card it is absent, not merely hidden,
    // so the lookup itself is the check.
    EXPECT_NE(pickup->findChild<QWidget *>("ActiveBadge"), nullptr);
    EXPECT_EQ(picker->findChild<QWidget *>("OrderTypeCard_dineIn")->findChild<QWidget *>("ActiveBadge"), nullptr);
}

TEST_F(PosDialogsTest, DeliveryBackThenPickup)
{
    // Starts with a platform, its id and a fee in place, so that the later change to pickup has
    // something to clear.
    controller->pos().setOrderType(OrderType::delivery, {.platform = "Swiggy", .platformId = 3});
    controller->pos().deliveryFee = 40;
    controller->pos().showOrderTypeModal = true;
    auto *picker = openPicker();
    picker->chooseType(OrderType::delivery);
    EXPECT_EQ(picker->currentStep(), "delivery_platform");
    // Choosing delivery only moves on to the platform step. The picker closes once a platform or
    // another type settles the choice.
    EXPECT_EQ(closes, 0);
    picker->back();
    EXPECT_EQ(picker->currentStep(), "order_type");
    // Going back changes the step but keeps delivery as the selected type.
    EXPECT_EQ(picker->selectedType(), OrderType::delivery);
    picker->chooseType(OrderType::takeaway);
    EXPECT_EQ(controller->pos().orderType.value(), OrderType::takeaway);
    // Pickup clears the fee from 40 to 0 and the platform id, but the platform's name stays in the
    // store. Code that asks whether a platform is set must therefore look at the id, not at the
    // name.
    EXPECT_EQ(controller->pos().deliveryFee.value(), 0);
    EXPECT_FALSE(controller->pos().deliveryPlatformId.value().has_value());
    EXPECT_EQ(controller->pos().deliveryPlatformName.value(), "Swiggy");
    EXPECT_FALSE(controller->pos().showOrderTypeModal.value());
    EXPECT_EQ(closes, 1);
}

TEST_F(PosDialogsTest, BackendAndBuiltInPlatforms)
{
    // One platform has a fee of its own and the other has none. Together with the store's starting
    // fee of 15 they show when a platform's fee replaces the current one.
    PosDeliveryPlatform own;
    own.id = 6;
    own.name = " Own Riders ";
    own.deliveryFee = 30;
    PosDeliveryPlatform free;
    free.id = 7;
    free.name = "Zomato";
    controller->pos().posDeliveryPlatforms = {own, free};
    controller->pos().deliveryFee = 15;
    auto *picker = openPicker();
    picker->chooseType(OrderType::delivery);
    settle();
    const auto cards = picker->findChildren<QWidget *>("PlatformCard");
    ASSERT_EQ(cards.size(), 2);
    // The name is trimmed for display, and the same trimmed form is what the store gets when the
    // platform is chosen below.
    EXPECT_EQ(cards[0]->findChild<QLabel *>("PlatformName")->text(), "Own Riders");
    EXPECT_EQ(cards[0]->findChild<QLabel *>("PlatformBadge")->text(), "DIRECT FLEET");
    EXPECT_EQ(cards[0]->findChild<QLabel *>("PlatformSubtitle")->text(), "Delivery fee: ₹30.00 • Live tracking");

    // The order of the three choices matters, as each starts from the fee and id left by the one
    // before: the fee goes 15, 15, 30, 30.
    picker->chooseBackendPlatform(free);
    EXPECT_EQ(controller->pos().deliveryFee.value(), 15); // a fee of 0 leaves the fee
    picker->chooseBackendPlatform(own);
    EXPECT_EQ(controller->pos().orderType.value(), OrderType::delivery);
    EXPECT_EQ(controller->pos().deliveryPlatformName.value(), "Own Riders");
    EXPECT_EQ(controller->pos().deliveryPlatformId.value(), 6);
    EXPECT_EQ(controller->pos().deliveryFee.value(), 30);

    // A built-in platform brings only a name. The id 6 and the fee 30 of the platform chosen
    // before it stay in the store.
    picker->chooseBuiltInPlatform(PosOrderTypeModal::_defaultPlatforms().at(1));
    EXPECT_EQ(controller->pos().deliveryPlatformName.value(), "Zomato Online");
    EXPECT_EQ(controller->pos().deliveryPlatformId.value(), 6);
    EXPECT_EQ(controller->pos().deliveryFee.value(), 30);
}

TEST_F(PosDialogsTest, BuiltInPlatformsWhenTheBackendHasNone)
{
    auto *picker = openPicker();
    picker->chooseType(OrderType::delivery);
    settle();
    const auto cards = picker->findChildren<QWidget *>("PlatformCard");
    // With no platforms in the store the picker offers its four built-in ones, in their list's
    // order, so the second card is the entry the test above takes with at(1).
    ASSERT_EQ(cards.size(), 4);
    EXPECT_EQ(cards[1]->findChild<QLabel *>("PlatformName")->text(), "Zomato Online");
}

TEST_F(PosDialogsTest, LeavingControlsAndRememberSwitch)
{
    controller->pos().setOrderType(OrderType::takeaway);
    auto *picker = openPicker();
    picker->toggleRemember();
    EXPECT_TRUE(picker->rememberAsDefault());
    // Leaving goes to another main page and counts as a close, yet the order type stays as it was.
    picker->leave(3);
    EXPECT_EQ(controller->navigation().mainNavIndex.value(), 3);
    EXPECT_EQ(controller->pos().orderType.value(), OrderType::takeaway);
    EXPECT_EQ(closes, 1);
    auto *again = openPicker();
    // The switch turned on in a picker that was left without a choice does not carry over to the
    // next picker.
    EXPECT_FALSE(again->rememberAsDefault());
    // The limit is inclusive: 640 is the smallest width at which the cards stand beside each
    // other.
    EXPECT_TRUE(PosOrderTypeModal::cardsSideBySide(640));
    EXPECT_FALSE(PosOrderTypeModal::cardsSideBySide(639));

    // Escape, sent where the keys go, is the back action: from the platforms
    // to the types, then out without a choice.
    auto escape = [] {
        // The key goes to the focused widget, not straight to the picker, so this also proves that
        // the picker has the focus. A failed ASSERT in here leaves only the lambda; the test
        // itself runs on.
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_Escape);
        settle();
    };
    // Without an active window the application has no focus widget, and the escape helper would
    // find nothing to send the key to.
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    again->chooseType(OrderType::delivery);
    settle();
    ASSERT_EQ(again->currentStep(), "delivery_platform");
    escape();
    EXPECT_EQ(again->currentStep(), "order_type");
    // The count is still 1 from the earlier leave: the first Escape only went back a step. The
    // second one closes and makes it 2, with the order type untouched.
    EXPECT_EQ(closes, 1);
    escape();
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(controller->pos().showOrderTypeModal.value());
    EXPECT_EQ(controller->pos().orderType.value(), OrderType::takeaway);
}

TEST_F(PosDialogsTest, DineInOpensTheTableDialogLater)
{
    controller->pos().setOrderType(OrderType::takeaway);
    auto *picker = openPicker();
    picker->chooseType(OrderType::dineIn);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(controller->pos().orderType.value(), OrderType::dineIn);
    // The table dialog must not be open yet when chooseType returns; it comes on a later turn of
    // the event loop, after the picker has closed. Hence the check for its absence first and the
    // wait after it.
    EXPECT_EQ(openDialog("PosTableSelectionDialog"), nullptr);
    ASSERT_TRUE(spinUntil([] { return openDialog("PosTableSelectionDialog") != nullptr; }, 1000));
}

// ---- Table selection -----------------------------------------------------------------

// On the narrow POS layout the status pills move under the title, and every
// header text is shown whole; a wide window keeps them beside the title.
TEST_F(PosDialogsTest, TableDialogHeaderFitsNarrowWindows)
{
    // Ten tables in all: two written out and eight from the loop, with codes 7 to 14. The grid
    // needs more tables than fit one row, or its first row would not be full and its right edge
    // would say nothing.
    QList<RestaurantTable> tables{table("1", "5"), table("2", "6", "Main Area", TableStatus::occupied, 2, 840)};
    for (int i = 3; i <= 10; ++i) // enough to fill a row at both widths
        tables.append(table(QString::number(i), QString::number(i + 4)));
    controller->floor().tables = tables;
    for (const int w : {640, 1280}) {
        host->resize(w, 800);
        host->show();
        auto *dialog = new PosTableSelectionDialog(host.get(), controller->pos(), controller->floor());
        dialog->open();
        settle();
        // A label narrower than its size hint would cut its text, so comparing the two widths
        // shows that the text is whole.
        for (auto *label : dialog->findChildren<QLabel *>("StatusPillText"))
            EXPECT_GE(label->width(), label->sizeHint().width()) << w << label->text().toStdString();
        // The heading is looked up by its text; a change of the wording fails the null check
        // below.
        QLabel *heading = nullptr;
        for (auto *l : dialog->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Available Dining Tables"))
                heading = l;
        ASSERT_NE(heading, nullptr);
        EXPECT_GE(heading->width(), heading->sizeHint().width()) << w;
        auto *pill = dialog->findChild<QWidget *>("StatusPill");
        ASSERT_NE(pill, nullptr);
        // The pill and the heading can have different parents, so both positions are mapped into
        // the dialog before they are compared.
        const int pillTop = pill->mapTo(dialog, QPoint(0, 0)).y();
        const int headingBottom = heading->mapTo(dialog, QPoint(0, heading->height())).y();
        // Comparing two truth values checks both layouts at once: at 640 the pill must start at or
        // below the heading's bottom edge, and at 1280 it must not.
        EXPECT_EQ(pillTop >= headingBottom, w == 640) << w;
        // The tiles of a row fill the grid's width, none wider than 200 px.
        auto *grid = dialog->findChild<VirtualCardGrid *>();
        ASSERT_NE(grid, nullptr);
        const int perRow = grid->columns().count;
        ASSERT_LT(perRow, grid->count()) << w;
        EXPECT_LE(grid->columns().cardWidth, 200) << w;
        // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge. Up
        // to 14 px may be left over at the right of a full row.
        EXPECT_LE(grid->width() - (grid->cardRect(perRow - 1).right() + 1), 14) << w;
        dialog->reject();
        settle();
    }
}

TEST_F(PosDialogsTest, TablePickAssignsSeatsAndToasts)
{
    // The codes and areas are chosen for their edge cases: a bare number, codes that begin with a
    // letter, and two areas that differ only in case.
    controller->floor().tables = {table("1", "5", "Main Area", TableStatus::available, 4), table("2", "T1"),
                          table("3", "A3", "Patio", TableStatus::billed), table("4", "t7", "patio", TableStatus::occupied, 2, 1234.6)};
    host->show();
    auto *dialog = new PosTableSelectionDialog(host.get(), controller->pos(), controller->floor());
    dialog->open();
    settle();
    // Replaced tiles wait for deletion and would still be listed by findChildren, giving codes
    // twice; this deletes them first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // tiles of an earlier build
    auto codes = dialog->findChildren<QLabel *>("TableCode");
    QStringList shown;
    for (auto *c : codes)
        shown << c->text();
    // Only a bare number gets a T in front, so 5 becomes T5. The lower-case t7 stays as it is
    // written.
    EXPECT_EQ(shown, (QStringList{"T5", "T1", "A3", "t7"}));
    QStringList chips;
    for (auto *c : dialog->findChildren<QLabel *>("TableStatusChip"))
        chips << c->text();
    // A table with a running bill shows the amount in place of the status word: 1234.6 becomes
    // ₹1,234.60. The billed table here was given no amount and falls back to Occupied.
    EXPECT_EQ(chips, (QStringList{"Available", "Available", "Occupied", "₹1,234.60"})); // a billed table runs

    dialog->setStatusFilter("Occupied");
    EXPECT_EQ(dialog->visibleTables().size(), 2); // billed and occupied
    dialog->setStatusFilter("Available");
    // Choosing the active filter again switches it off, which is why the same call stands here
    // twice and the filter ends at All.
    dialog->setStatusFilter("Available");
    EXPECT_EQ(dialog->statusFilter(), "All");

    const auto tabs = dialog->areaTabs();
    EXPECT_EQ(tabs.size(), 4); // All Areas, Main Area, Patio, patio
    // The tabs keep Patio and patio apart, but the filter ignores case: either tab shows the
    // tables of both, here A3 and t7.
    dialog->setSelectedArea("Patio");
    EXPECT_EQ(dialog->visibleTables().size(), 2);
    dialog->setSelectedArea("All Areas");
    // The search text is trimmed and also matches part of the area's name, again without regard to
    // case, so both patio tables are found.
    dialog->searchField()->setText(" pat ");
    settle();
    EXPECT_EQ(dialog->visibleTables().size(), 2);
    dialog->searchField()->setText("T-");
    settle();
    EXPECT_TRUE(dialog->visibleTables().isEmpty());

    // Picking also sets the number of guests to the table's seats, here 4.
    dialog->pick(controller->floor().tables.value().at(0));
    EXPECT_EQ(controller->pos().selectedTable.value()->id, "1");
    EXPECT_EQ(controller->pos().paxCount.value(), 4);
    EXPECT_EQ(lastToastText(), "Assigned Table T5 (4 Seater • Main Area)");
    settle();
    // A second dialog shows that the current table is read from the store when a dialog is built,
    // not kept by the dialog that made the choice.
    auto *again = new PosTableSelectionDialog(host.get(), controller->pos(), controller->floor());
    again->open();
    settle();
    EXPECT_EQ(again->findChild<QLabel *>("FooterText")->text(), "Current: Table T5 (4 Pax • Main Area)");
}

// ---- Merge -------------------------------------------------------------------------------

TEST_F(PosDialogsTest, MergeSendsSourcesAndFreesTables)
{
    // The first answer is a refusal with words, so the failed path runs before the accepted one on
    // the same dialog and the same ticks.
    backend.on("POST", "/api/v1/pos/tables/merge", FixtureReply::json(R"({"status": false, "message": "Table 4 is billed"})", 422));
    // Ids and codes differ on purpose: table 7 has the code 3. The request body below can then
    // show that ids are sent and not codes.
    controller->floor().tables = {table("7", "3", "Main", TableStatus::occupied, 4, 500), table("9", "4", "Main", TableStatus::occupied, 4, 1499.6),
                          table("12", "5", "Main", TableStatus::reserved, 4, 200), table("13", "6", "Main", TableStatus::billed, 4, 0)};
    controller->pos().selectedTable = controller->floor().tables.value().at(0);
    host->show();
    auto *dialog = new PosMergeTablesDialog(host.get(), controller->pos(), controller->floor());
    dialog->open();
    settle();
    // The current table (merged into) and a billed one with 0 left are not offered.
    const auto offered = dialog->offeredTables();
    // Two of the four remain, ids 9 and 12. The second is only reserved, so a table with an amount
    // on it is offered without being occupied.
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered.at(0).id, "9");
    EXPECT_EQ(offered.at(1).id, "12");
    EXPECT_EQ(dialog->findChildren<QWidget *>("MergeRow").size(), 2);
    EXPECT_EQ(dialog->mergeButton()->text(), "Merge 0 Tables");
    EXPECT_FALSE(dialog->mergeButton()->isEnabled());
    const auto bills = dialog->findChildren<QLabel *>("MergeRowBill");
    EXPECT_EQ(bills.at(0)->text(), "Active Bill: ₹1,499.60");
    dialog->toggle("9");
    dialog->toggle("12");
    EXPECT_EQ(dialog->mergeButton()->text(), "Merge 2 Tables");
    // Each row is ticked with the kit's check box (the rows are rebuilt; the old ones go on the next turn).
    ASSERT_TRUE(spinUntil([&] { return dialog->findChildren<ui::CheckBox *>().size() == 2; }));
    for (const auto *box : dialog->findChildren<ui::CheckBox *>())
        EXPECT_TRUE(box->isChecked());

    // A refused merge changes no table and keeps the dialog for another try.
    const auto before = controller->floor().tables.value();
    dialog->merge();
    // merge() returns before the answer is in. The disabled button keeps a second press from
    // sending the same merge again.
    EXPECT_FALSE(dialog->mergeButton()->isEnabled()); // until the answer
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Table 4 is billed"; }));
    EXPECT_EQ(controller->floor().tables.value(), before);
    EXPECT_TRUE(dialog->mergeButton()->isEnabled());
    const auto request = backend.last("POST", "/api/v1/pos/tables/merge");
    ASSERT_TRUE(request.has_value());
    // The store holds ids as strings, while the request carries them as numbers.
    EXPECT_TRUE(jsonEquals(request->body, R"({"target_table_id": 7, "source_table_ids": [9, 12]})"));

    // An accepted merge frees the merged tables, after the answer, with one toast.
    backend.on("POST", "/api/v1/pos/tables/merge", FixtureReply::json(R"({"status": true})").after(100));
    // The refusal's toast is still in the history and would spoil the count of one below.
    notice::clearHistory();
    dialog->merge();
    EXPECT_EQ(controller->floor().tables.value().at(1).status, TableStatus::occupied);
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Tables merged successfully!"; }));
    EXPECT_EQ(controller->floor().tables.value().at(1).status, TableStatus::available);
    EXPECT_EQ(controller->floor().tables.value().at(1).activeOrderTotal, 0);
    EXPECT_EQ(controller->floor().tables.value().at(0).status, TableStatus::occupied); // the current table
    EXPECT_EQ(notice::history().size(), 1);
}

TEST_F(PosDialogsTest, MergeWithoutACurrentTableSendsNothing)
{
    // No current table is set, so there is a source to tick but no target to merge it into.
    controller->floor().tables = {table("9", "4", "Main", TableStatus::occupied, 4, 100)};
    host->show();
    // This dialog lives on the stack and is destroyed at the end of the test, while its parent
    // host still exists, so it is not deleted a second time. It is never opened; its state can be
    // tested without that.
    PosMergeTablesDialog dialog(host.get(), controller->pos(), controller->floor());
    dialog.toggle("9");
    dialog.toggle("9"); // ticked and unticked
    EXPECT_TRUE(dialog.selectedTableIds().isEmpty());
    dialog.toggle("9");
    EXPECT_FALSE(dialog.mergeButton()->isEnabled()); // nothing to merge into
    // Called directly, past the disabled button, to show that merge() itself also stops when there
    // is no target.
    dialog.merge();
    settle();
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/tables/merge"), 0);
    EXPECT_EQ(controller->floor().tables.value().first().status, TableStatus::occupied);
    EXPECT_EQ(lastToastText(), "");
}

TEST_F(PosDialogsTest, TableAndKotLabelsNeverDoubleTheirPrefix)
{
    host->show();
    // Each pair holds a table code and the label expected for it. Only the bare number 5 gets a T;
    // a code that already has a letter, even t-2 or R1, is shown unchanged.
    for (const auto &[code, label] : QList<QPair<QString, QString>>{{"5", "T5"}, {"T3", "T3"}, {"t-2", "t-2"}, {"R1", "R1"}}) {
        SCOPED_TRACE(code.toStdString());
        controller->floor().tables = {table("7", code, "Main", TableStatus::occupied, 4, 100), table("8", "9", "Main", TableStatus::occupied)};
        controller->pos().selectedTable = controller->floor().tables.value().first();
        // The sidebar is built anew for each code, after the store has been set, and is gone at
        // the end of the pass.
        dinevo::detail::PosCartSidebar cart(controller->pos(), controller->floor(), controller->kitchen(), controller->people(),
                                        controller->session(), false, host.get());
        EXPECT_EQ(cart.tablePillText(), label);
        auto *tables = new PosTableSelectionDialog(host.get(), controller->pos(), controller->floor());
        tables->open();
        settle();
        EXPECT_EQ(tables->findChild<QLabel *>("FooterText")->text(), "Current: Table " + label + " (4 Pax • Main)");
        tables->reject();
        // Merged into table 9: the table with the code is offered.
        controller->pos().selectedTable = controller->floor().tables.value().at(1);
        // The merge dialog leaves out its target, so the target is now the other table and the one
        // with the tested code appears as a row.
        PosMergeTablesDialog merge(host.get(), controller->pos(), controller->floor());
        EXPECT_EQ(merge.findChildren<QLabel *>("MergeRowTitle").first()->text(), "Table " + label + " (Main)");
        settle();
    }
    // KOT # is taken off each number in the list and the prefix is put once in front, so "KOT #6 /
    // KOT #7" becomes "KOT: 6 / 7" and a bare "6 / 7" gives the same.
    for (const auto &[numbers, chip] : QList<QPair<QString, QString>>{{"KOT #6", "KOT: 6"}, {"6 / 7", "KOT: 6 / 7"},
                                                                      {"KOT #6 / KOT #7", "KOT: 6 / 7"}}) {
        auto editing = order("32", "ORD-0032");
        editing.allKotNumbers = numbers;
        controller->pos().editingOrder = editing;
        dinevo::detail::PosCartSidebar cart(controller->pos(), controller->floor(), controller->kitchen(), controller->people(),
                                        controller->session(), false, host.get());
        EXPECT_EQ(cart.findChild<QLabel *>("EditBannerKot")->text(), chip) << numbers.toStdString();
        // The label is read from the fullLabel property, so the check does not depend on what text
        // the button shows at its present width.
        EXPECT_EQ(cart.ongoingButton()->property("fullLabel").toString(), "#ORD-0032 (" + chip + ")");
    }
}

// ---- Customer -----------------------------------------------------------------------------

TEST_F(PosDialogsTest, CustomerSaveSendsTheFormAndSetsTheCustomer)
{
    // With no codes from the backend the box still offers one entry, and the request below shows
    // that it is +91.
    controller->pos().posPhoneCodes = QStringList{};
    // The answer leaves out the name and gives a phone that was not typed. The saved customer
    // takes the name from the form and the phone from the answer.
    backend.on("POST", "/api/v1/pos/customers", FixtureReply::json(R"({"status": true, "customer": {"id": 31, "phone": "999"}})"));
    host->show();
    auto *dialog = new PosCustomerModal(host.get(), controller->pos());
    dialog->open();
    settle();
    EXPECT_EQ(dialog->phoneCodeBox()->count(), 1);
    // The button to go back to the walk-in guest exists only when a customer is already set.
    EXPECT_EQ(dialog->resetButton(), nullptr);
    dialog->nameField()->setText("  Meera ");
    dialog->saveButton()->click();
    ASSERT_TRUE(spinUntil([&] { return controller->pos().selectedCustomer.value().has_value(); }));
    const auto request = backend.last("POST", "/api/v1/pos/customers");
    ASSERT_TRUE(request.has_value());
    // The body is compared as text, so the order of the fields counts as well. Empty fields are
    // sent as empty strings rather than left out, and the name goes trimmed.
    EXPECT_EQ(request->json().dump(), R"({"name":"Meera","phone":"","phone_code":"+91","email":"","address":""})");
    EXPECT_EQ(controller->pos().selectedCustomer.value()->id, "31");
    EXPECT_EQ(controller->pos().selectedCustomer.value()->name, "Meera");
    EXPECT_EQ(controller->pos().customerPhone.value(), "999");
    EXPECT_EQ(lastToastText(), "Customer set: Meera");
}

// A save that did not go through keeps the dialog with what was typed and
// says what kept it: the backend's message as it wrote it, else the dialog's
// own failure text. The store itself says nothing and answers the kind. An
// answer that does not prove a refusal says the customer may have been saved,
// and holds the new customer's fields as they went (the search stays open).
TEST_F(PosDialogsTest, CustomerSaveFailuresKeepTheDialog)
{
    host->show();
    {
        auto *dialog = new PosCustomerModal(host.get(), controller->pos());
        dialog->open();
        // Awaited directly instead of clicked, so the save has ended when the checks run. An empty
        // name stops it before any request is made.
        await(dialog->_saveCustomer());
        EXPECT_EQ(lastToastText(), "Please enter customer name");
        EXPECT_EQ(backend.count("POST", "/api/v1/pos/customers"), 0);
        dialog->close();
    }

    // One kind of bad answer and what must follow from it, both in the dialog and in the store's
    // own result.
    struct Case {
        const char *name;
        // Registers the answer only when its case begins, since the cases share one path and each
        // replaces the answer of the one before.
        std::function<void()> serve;
        // The exact toast text. Left empty, only its ending is checked, as for the server error.
        QString said;
        ApiErrorKind kind;
        // True when the answer leaves open whether the customer was stored; the dialog then locks
        // the fields of the new customer.
        bool mayHaveArrived = false;
    };
    // A status of false is a refusal, whether it comes with 422 or 200. A status of true without a
    // usable record, or a 502, proves nothing, so the customer may have been stored. A message
    // that is not text, such as 7, counts as none and gives way to the dialog's own words.
    const Case cases[] = {
        {"taken without the record",
         [&] { backend.on("POST", "/api/v1/pos/customers", FixtureReply::json(R"({"status": true, "message": "Phone taken"})")); },
         QStringLiteral("Phone taken\nIt may have been saved."), ApiErrorKind::unreadable, true},
        {"refused in words",
         [&] {
             backend.on("POST", "/api/v1/pos/customers",
                        FixtureReply::json(R"({"status": false, "message": "The phone has already been taken."})", 422));
         },
         QStringLiteral("The phone has already been taken."), ApiErrorKind::refused},
        {"refused without words",
         [&] { backend.on("POST", "/api/v1/pos/customers", FixtureReply::json(R"({"status": false, "message": 7})", 422)); },
         QStringLiteral("Failed to save customer"), ApiErrorKind::refused},
        {"refused by a 200 that says no",
         [&] { backend.on("POST", "/api/v1/pos/customers", FixtureReply::json(R"({"status": false})")); },
         QStringLiteral("Failed to save customer"), ApiErrorKind::refused},
        {"a record that is no record",
         [&] { backend.on("POST", "/api/v1/pos/customers", FixtureReply::json(R"({"status": true, "customer": 31})")); },
         QStringLiteral("Failed to save customer\nIt may have been saved."), ApiErrorKind::unreadable, true},
        {"a record whose name is no text",
         [&] {
             backend.on("POST", "/api/v1/pos/customers",
                        FixtureReply::json(R"({"status": true, "customer": {"id": 31, "name": 7}})"));
         },
         QStringLiteral("Failed to save customer\nIt may have been saved."), ApiErrorKind::unreadable, true},
        {"server error",
         [&] { backend.on("POST", "/api/v1/pos/customers", FixtureReply::text(502, "<html>Bad gateway</html>")); },
         {}, ApiErrorKind::httpStatus, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.serve();
        auto *dialog = new PosCustomerModal(host.get(), controller->pos());
        dialog->open();
        dialog->nameField()->setText("Ravi");
        notice::clearHistory();
        await(dialog->_saveCustomer());
        // Exactly one toast: the store must not add one to the dialog's.
        ASSERT_EQ(notice::history().size(), 1);
        EXPECT_EQ(notice::history().first().kind, ToastKind::error);
        if (!c.said.isEmpty())
            EXPECT_EQ(notice::history().first().text, c.said);
        else
            EXPECT_TRUE(notice::history().first().text.endsWith("It may have been saved."));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->nameField()->text(), "Ravi");
        EXPECT_FALSE(dialog->isSaving());
        EXPECT_TRUE(dialog->saveButton()->isEnabled());
        EXPECT_FALSE(controller->pos().selectedCustomer.value().has_value());
        const auto *openNotice = dialog->findChild<QLabel *>("openOutcomeNotice");
        // The label may not exist at all, and a missing one counts as not shown, so cases without
        // the notice pass either way.
        EXPECT_EQ(openNotice && openNotice->isVisibleTo(dialog), c.mayHaveArrived);
        EXPECT_EQ(dialog->nameField()->isReadOnly(), c.mayHaveArrived) << "the fields stay as they went";
        EXPECT_FALSE(dialog->searchField()->isReadOnly()) << "the cashier can still look the customer up";
        dialog->close();

        // The same answer is now asked for through the store alone. Clearing the history first
        // separates the dialog's toast from anything the store might say; the store has to stay
        // silent and hand the failure back to its caller.
        notice::clearHistory();
        const Result<RestaurantCustomer> saved = await(controller->pos().saveCustomer({.name = "Ravi"}));
        ASSERT_FALSE(saved.has_value());
        EXPECT_EQ(saved.error().kind, c.kind);
        EXPECT_EQ(saved.error().mayHaveArrived, c.mayHaveArrived);
        EXPECT_TRUE(notice::history().isEmpty());
    }
}

// The backend stored the customer and then answered badly: Save again sends
// the first request, body and key, whatever the fields were made to say, and
// the customer the backend then gives is the order's.
TEST_F(PosDialogsTest, CustomerSaveWithAnUnknownOutcomeGoesAgainAsItWent)
{
    // The words in a server error are shown as they are, but it does not count as a refusal: the
    // second line of the toast says the save may have gone through.
    backend.on("POST", "/api/v1/pos/customers",
               FixtureReply::json(R"({"message": "Server Error"})", 500));
    host->show();
    auto *dialog = new PosCustomerModal(host.get(), controller->pos());
    dialog->open();
    dialog->nameField()->setText("Meera");
    dialog->phoneField()->setText("98450");
    dialog->saveButton()->click();
    // The backend has counted the request before the dialog has dealt with the answer, so both
    // conditions are needed before the toast and the locked fields can be checked.
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/pos/customers") == 1 && !dialog->isSaving(); }));
    EXPECT_EQ(lastToastText(), "Server Error\nIt may have been saved.");
    EXPECT_TRUE(dialog->nameField()->isReadOnly());
    EXPECT_TRUE(dialog->phoneField()->isReadOnly());
    EXPECT_FALSE(dialog->phoneCodeBox()->isEnabled());
    // The notice above the buttons leaves Save in view.
    const auto *scroll = dialog->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // The button's rectangle is mapped into the scroll area's viewport and must lie wholly inside
    // it. The notice has just changed the layout, which may take a few turns to settle, hence the
    // wait.
    EXPECT_TRUE(spinUntil([&] {
        const QWidget *view = scroll->viewport();
        return view->rect().contains(QRect(dialog->saveButton()->mapTo(view, QPoint()), dialog->saveButton()->size()));
    }));

    // A read-only QLineEdit still takes text from code. That lets the test give the field a
    // different name and show that the retry uses the kept request, not the fields.
    dialog->nameField()->setText("Meera K"); // not what went: it does not go
    backend.on("POST", "/api/v1/pos/customers",
               FixtureReply::json(R"({"status": true, "customer": {"id": 31, "name": "Meera", "phone": "98450"}})"));
    dialog->saveButton()->click();
    ASSERT_TRUE(spinUntil([&] { return controller->pos().selectedCustomer.value().has_value(); }));
    const auto posts = backend.requests("POST", "/api/v1/pos/customers");
    ASSERT_EQ(posts.size(), 2);
    // Checked first because two missing keys would also be equal. An equal key on the second post
    // lets the backend recognise the retry and not store the customer twice.
    EXPECT_FALSE(posts[0].header("Idempotency-Key").isEmpty());
    EXPECT_EQ(posts[1].header("Idempotency-Key"), posts[0].header("Idempotency-Key"));
    EXPECT_EQ(posts[1].json(), posts[0].json());
    EXPECT_EQ(posts[1].json()["name"], "Meera");
    EXPECT_EQ(controller->pos().selectedCustomer.value()->id, "31");
    EXPECT_EQ(controller->pos().selectedCustomer.value()->name, "Meera");
    EXPECT_EQ(lastToastText(), "Customer set: Meera");
}

// A save whose answer comes after a switch to another branch sets no one on
// the new branch's cart and says nothing.
TEST_F(PosDialogsTest, CustomerSaveAnsweredAfterABranchSwitchChangesNothing)
{
    backend.on("POST", "/api/v1/pos/customers",
               FixtureReply::json(R"({"status": true, "customer": {"id": 31, "name": "Meera"}})"));
    // Holds the answer back after the request has come in, so the branch switch surely happens
    // while the save is still under way.
    auto saving = backend.hold("POST", "/api/v1/pos/customers");
    host->show();
    auto *dialog = new PosCustomerModal(host.get(), controller->pos());
    dialog->open();
    dialog->nameField()->setText("Meera");
    dialog->saveButton()->click();
    ASSERT_TRUE(saving.waitForRequest());
    controller->resetScopedState(); // another branch
    // Cleared after the reset, so that only what the late answer says would be counted.
    notice::clearHistory();
    saving.release();
    // A dropped answer must still end the saving state, or the dialog could not be used again.
    // Since it sets no customer, the dialog also stays open.
    ASSERT_TRUE(spinUntil([&] { return !dialog->isSaving(); }));
    EXPECT_FALSE(controller->pos().selectedCustomer.value().has_value());
    EXPECT_TRUE(notice::history().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PosDialogsTest, CustomerSearchAndPick)
{
    // A setting shared by the customer dialogs of the whole process, shortened here to save time.
    // It is put back to 500 after the search checks, so later tests meet the normal delay.
    PosCustomerModal::debounceMs() = 10;
    backend.on("GET", "/api/v1/pos/customers",
               FixtureReply::json(R"({"status": true, "customers": [{"id": 4, "name": "Asha", "phone": "98450"}, {"id": 5, "name": "Anil"}]})"));
    host->show();
    // The search field can only hold the keyboard focus in an active window, and the typing below
    // goes to whatever has the focus.
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    auto *dialog = new PosCustomerModal(host.get(), controller->pos());
    dialog->open();
    settle();
    // The search field has the focus on opening: typed keys search at once.
    ASSERT_EQ(QApplication::focusWidget(), dialog->searchField());
    QTest::keyClicks(QApplication::focusWidget(), "asha");
    // Four keys typed in one go make one request with the whole word: each key restarts the delay.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/pos/customers") == 1; }));
    EXPECT_EQ(backend.last("GET", "/api/v1/pos/customers")->queryValue("search"), "asha");
    // The focused field draws the focus outline; the others do not.
    const auto outline = [](QLineEdit *field) {
        // Samples the middle of the field's top edge, where an outline would be drawn. Only a
        // difference between two fields is checked, so the test does not depend on the theme's
        // colour.
        const QImage picture = field->grab().toImage();
        return picture.pixelColor(picture.width() / 2, 0);
    };
    EXPECT_NE(outline(dialog->searchField()), outline(dialog->nameField()));
    settle();
    // Text of spaces only is treated as empty and sends no search, so the count stays at 1.
    dialog->searchField()->setText("   ");
    settle();
    EXPECT_EQ(backend.count("GET", "/api/v1/pos/customers"), 1);
    dialog->searchField()->setText("As");
    // The first search already returned two customers, so the number of results alone could be met
    // by the old list; the request count makes sure that the second search has run.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/pos/customers") == 2 && dialog->searchResults().size() == 2; }));
    EXPECT_EQ(backend.last("GET", "/api/v1/pos/customers")->queryValue("search"), "As");
    const auto rows = dialog->findChildren<QWidget *>("CustomerResultRow");
    ASSERT_EQ(rows.size(), 2);
    settle();
    // The shown list is tall enough to read and tap a row, not a strip.
    auto *list = dialog->findChild<QWidget *>("CustomerResults");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // At least one full row high, and at most 150 px so that it leaves room for the form.
    EXPECT_GE(list->height(), rows.first()->sizeHint().height());
    EXPECT_LE(list->height(), 150);
    // A customer from the results already has an id, so picking one sets it in the store without a
    // POST.
    dialog->pick(dialog->searchResults().at(0));
    EXPECT_EQ(controller->pos().customerName.value(), "Asha");
    EXPECT_EQ(controller->pos().selectedCustomer.value()->id, "4");
    EXPECT_EQ(lastToastText(), "Customer set: Asha");
    EXPECT_EQ(backend.count("POST", "/api/v1/pos/customers"), 0);
    PosCustomerModal::debounceMs() = 500;

    // Built while Asha is the current customer: the form starts filled with her details and the
    // reset button is there.
    PosCustomerModal withCustomer(host.get(), controller->pos());
    ASSERT_NE(withCustomer.resetButton(), nullptr);
    EXPECT_EQ(withCustomer.nameField()->text(), "Asha");
    withCustomer.resetToWalkIn();
    EXPECT_FALSE(controller->pos().selectedCustomer.value().has_value());
    EXPECT_EQ(controller->pos().customerName.value(), "Walk-in Guest");
    EXPECT_EQ(lastToastText(), "Customer details reset to Walk-in Guest");
}

// The customer search and an order's UPI code answer what they found, or
// the kind of failure; neither says anything. A search that failed leaves
// the customers the last one found, rather than reading as "none found".
TEST_F(PosDialogsTest, CustomerSearchAndUpiCodeAnswerWhatKeptThem)
{
    // The 12 in the second path is the order id that the ask helper passes to upiCode().
    const QString search = QStringLiteral("/api/v1/pos/customers");
    const QString upi = QStringLiteral("/api/v1/pos/orders/12/upi-qr");
    // One answer for one of the two paths. A kind of nullopt means that the answer must be
    // accepted.
    struct Case {
        const char *name;
        QString path;
        FixtureReply reply;
        std::optional<ApiErrorKind> kind; // none: taken
    };
    // The customers are taken from either customers or data. An answer with no list, or with no
    // UPI code, counts as refused even if its status is true, while a list holding something that
    // is no record is unreadable.
    const Case cases[] = {
        {"customers found", search, FixtureReply::json(R"({"status": true, "customers": [{"id": 4, "name": "Asha"}]})"),
         std::nullopt},
        {"a data list", search, FixtureReply::json(R"({"data": [{"id": 4, "name": "Asha"}]})"), std::nullopt},
        {"search refused", search, FixtureReply::json(R"({"status": false, "message": "Not allowed"})", 403),
         ApiErrorKind::refused},
        {"no list", search, FixtureReply::json(R"({"status": true})"), ApiErrorKind::refused},
        {"a customer that is no record", search, FixtureReply::json(R"({"status": true, "customers": [5]})"),
         ApiErrorKind::unreadable},
        {"search without an answer", search, FixtureReply::text(502, "<html>Bad gateway</html>"),
         ApiErrorKind::httpStatus},
        {"UPI code", upi, FixtureReply::json(R"({"status": true, "upi_qr_string": "upi://pay?pa=spice@upi", "upi_id": "spice@upi"})"),
         std::nullopt},
        {"UPI code refused", upi, FixtureReply::json(R"({"status": false, "message": "No payee"})", 422),
         ApiErrorKind::refused},
        {"UPI code missing", upi, FixtureReply::json(R"({"status": true})"), ApiErrorKind::refused},
        {"UPI code without an answer", upi, FixtureReply::text(502, "<html>Bad gateway</html>"),
         ApiErrorKind::httpStatus},
    };
    // Puts both calls behind one result: nullopt for success, else the error. It is a coroutine
    // that uses its captures and the path reference after it resumes, so the lambda and the string
    // must outlive the task; a temporary string would be gone by then.
    auto ask = [&](const QString &path) -> QCoro::Task<std::optional<ApiError>> {
        if (path == upi) {
            const Result<UpiCode> code = co_await controller->pos().upiCode(12);
            if (code) {
                EXPECT_EQ(code->qrString, QStringLiteral("upi://pay?pa=spice@upi"));
                EXPECT_EQ(code->upiId, QStringLiteral("spice@upi"));
                co_return std::nullopt;
            }
            co_return code.error();
        }
        const Result<QList<PosCustomer>> found = co_await controller->pos().searchCustomers(QStringLiteral("as"));
        if (found) {
            EXPECT_EQ(found->size(), 1);
            co_return std::nullopt;
        }
        co_return found.error();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", c.path, c.reply);
        notice::clearHistory();
        const std::optional<ApiError> failure = await(ask(c.path));
        // Both directions are checked at once: a failure where none is expected, and a success
        // where a failure is.
        EXPECT_EQ(failure.has_value(), c.kind.has_value());
        if (failure && c.kind)
            EXPECT_EQ(failure->kind, *c.kind);
        EXPECT_TRUE(notice::history().isEmpty());
    }
    // Answered after a sign-out: dropped.
    for (const QString &path : {search, upi}) {
        SCOPED_TRACE(path.toStdString());
        // A single good answer that suits both paths, so that dropped can only come from the reset
        // and not from the content.
        backend.on("GET", path, FixtureReply::json(R"({"status": true, "customers": [], "upi_qr_string": "x"})"));
        auto held = backend.hold("GET", path);
        // A QCoro task starts running as soon as it is made, so the request goes out here and can
        // be held before the task is awaited.
        auto task = ask(path);
        ASSERT_TRUE(held.waitForRequest());
        controller->resetScopedState();
        held.release();
        const std::optional<ApiError> failure = await(std::move(task));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, ApiErrorKind::dropped);
    }

    PosCustomerModal::debounceMs() = 10;
    backend.on("GET", search, FixtureReply::json(R"({"status": true, "customers": [{"id": 4, "name": "Asha"}, {"id": 5, "name": "Anil"}]})"));
    host->show();
    auto *dialog = new PosCustomerModal(host.get(), controller->pos());
    dialog->open();
    settle();
    // The searches made above went to the same path; clearing them lets the dialog's own two be
    // counted from zero.
    backend.clearRequests();
    dialog->searchField()->setText("A");
    ASSERT_TRUE(spinUntil([&] { return dialog->searchResults().size() == 2 && !dialog->isSearching(); }));
    // Only the second search fails. The two customers of the first must still be listed
    // afterwards, and no toast may appear.
    backend.on("GET", search, FixtureReply::text(502, "<html>Bad gateway</html>"));
    dialog->searchField()->setText("An");
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", search) == 2 && !dialog->isSearching(); }));
    settle();
    EXPECT_EQ(dialog->searchResults().size(), 2);
    EXPECT_TRUE(notice::history().isEmpty());
    PosCustomerModal::debounceMs() = 500;
}

// ---- Ongoing orders -----------------------------------------------------------------------

// The ongoing sheet's slide moves a picture of its card: its frames paint
// no label of the card, which waits past the window's edge and paints once
// in place, at the width of a window resized while it slid. Escape slides it
// back out the same way and hides it.
TEST_F(PosDialogsTest, TheOngoingSheetSlidesAPictureOfItsCard)
{
    controller->pos().ongoingPosOrders = {order("1", "#101", OrderType::dineIn)};
    host->resize(1366, 768);
    host->show();
    auto *sheet = new PosOngoingOrdersSideSheet(host.get(), controller->pos(), controller->kitchen(), controller->session());
    sheet->open();
    auto *slide = sheet->findChild<QVariantAnimation *>();
    ASSERT_NE(slide, nullptr);
    // Paused so that no frame depends on the clock; the test then sets the slide's time itself.
    slide->pause(); // moved by hand
    QWidget *card = sheet->findChild<QWidget *>("OverlayDialogCard");
    QWidget *label = sheet->findChild<QLabel *>("OngoingCount");
    PaintCounter counter;
    sheet->installEventFilter(&counter);
    // Installed after open(), with the slide paused, so the counts cover the frames the test asks
    // for.
    label->installEventFilter(&counter);
    for (int at : {100, 200}) {
        slide->setCurrentTime(at);
        // Setting the time only schedules a repaint, so this count is still the one from before
        // the frame, and the wait that follows sees the new paint.
        const int frames = counter.of(sheet);
        ASSERT_TRUE(spinUntil([&] { return counter.of(sheet) > frames; }));
        // While a picture is moving, the real card waits at or beyond the sheet's right edge.
        EXPECT_GE(card->x(), sheet->width());
    }
    EXPECT_EQ(counter.of(label), 0);

    // Resized in the middle of the slide: the card's final place must come from the new width of
    // 1100, not from the 1366 it started with.
    host->resize(1100, 768);
    slide->setCurrentTime(slide->duration());
    ASSERT_TRUE(spinUntil([&] { return card->x() == sheet->width() - sheet->sheetWidth(); }));
    EXPECT_EQ(sheet->width(), 1100);
    EXPECT_EQ(card->width(), sheet->sheetWidth() + 24); // its overhang past the edge
    EXPECT_TRUE(spinUntil([&] { return counter.of(label) > 0; }));

    QTest::keyClick(sheet, Qt::Key_Escape);
    // Checked without a wait: the card leaves its place as soon as the slide out begins. The slide
    // is not paused this time and runs to its end by itself.
    EXPECT_GE(card->x(), sheet->width());
    EXPECT_TRUE(spinUntil([&] { return !sheet->isVisible(); }));
}

namespace {
// A widget of one colour, standing under a sheet.
using Block = ColourBlock;

// A window (1366 × 768) filled by a red Block, and a sheet over it whose
// slide is moved by hand; the paints of both are counted.
struct SheetOverBlock {
    // The block is shown, exposed and settled before the counter is attached, so its first paints
    // are not counted and the window has pixels to take a picture of. The sheet is made but not
    // opened, which leaves that moment to the test. A failed exposure is reported with EXPECT
    // because a constructor cannot use ASSERT. The host owns both widgets; this struct only points
    // to them.
    SheetOverBlock(QWidget *host, RestaurantController &controller)
    {
        host->resize(1366, 768);
        under = new Block(Qt::red, host);
        // Larger than the window, so it still fills it after a resize.
        under->setGeometry(0, 0, 2000, 2000);
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host));
        settle();
        under->installEventFilter(&counter);
        sheet = new PosOngoingOrdersSideSheet(host, controller.pos(), controller.kitchen(), controller.session());
        sheet->installEventFilter(&counter);
        slide = sheet->findChild<QVariantAnimation *>();
    }
    // Moves the slide to at (ms) and waits for the sheet's frame.
    bool slideTo(int at)
    {
        // Read before the move, so the paint waited for must be a new one. If none comes in time
        // the result is false, and the caller asserts on it.
        const int frames = counter.of(sheet);
        slide->setCurrentTime(at);
        return spinUntil([&] { return counter.of(sheet) > frames; });
    }
    // The tests unpack these four members with a structured binding, which goes by order of
    // declaration. Moving or adding a member here changes what the names there stand for.
    PaintCounter counter;
    Block *under = nullptr;
    PosOngoingOrdersSideSheet *sheet = nullptr;
    QVariantAnimation *slide = nullptr;
};
} // namespace

// The sheet slides over a picture of the window made of what the window has
// painted: neither the slide in nor the slide out paints the widgets under
// the sheet. A change under the standing sheet shows in the picture it
// slides out over.
TEST_F(PosDialogsTest, TheSheetSlidesOverTheWindowWithoutPaintingIt)
{
    SheetOverBlock fixture(host.get(), *controller);
    auto &[counter, under, sheet, slide] = fixture;
    ASSERT_NE(slide, nullptr);
    const auto slideTo = [&](int at) { return fixture.slideTo(at); };

    sheet->open();
    slide->pause(); // moved by hand
    ASSERT_TRUE(slideTo(100));
    ASSERT_TRUE(slideTo(200));
    // Two frames have been drawn by now without one paint of the block, so they came from the
    // picture.
    EXPECT_EQ(counter.of(under), 0);
    slide->setCurrentTime(slide->duration());
    // A state of 0 is a stopped animation. Once the sheet stands, the live window shows under it
    // again, so the block must paint.
    ASSERT_TRUE(spinUntil([&] { return !slide->state() && counter.of(under) > 0; }));

    under->setColour(Qt::green);
    ASSERT_TRUE(spinUntil([&] { return counter.of(under) > 1; }));
    // Taken while the sheet stands and after the colour has been painted, so any later paint
    // belongs to the slide out.
    const int paintsStanding = counter.of(under);
    QTest::keyClick(sheet, Qt::Key_Escape);
    // Escape starts the slide again, so it has to be paused again before it is moved by hand.
    slide->pause();
    ASSERT_TRUE(slideTo(100));
    ASSERT_TRUE(slideTo(200));
    EXPECT_EQ(counter.of(under), paintsStanding);
    // A pixel near the top left corner is clear of the card and shows the window through the
    // scrim. The scrim darkens it, so the test asks which colour is stronger, not for an exact
    // value.
    const QColor shown = sheet->grab(QRect(20, 20, 1, 1)).toImage().pixelColor(0, 0);
    EXPECT_GT(shown.green(), shown.red()) << shown.name().toStdString();
    slide->setCurrentTime(slide->duration());
    EXPECT_TRUE(spinUntil([&] { return !sheet->isVisible(); }));
}

// Each sheet slides over the window as it stands when that sheet opens: a
// sheet opened after another, over a window changed meanwhile, does not
// slide over the picture the first one kept.
TEST_F(PosDialogsTest, EachSheetSlidesOverTheWindowAsItStandsWhenItOpens)
{
    host->resize(1366, 768);
    auto *under = new Block(Qt::red, host.get());
    under->setGeometry(host->rect());
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    settle();
    PaintCounter counter;
    under->installEventFilter(&counter);
    // The window's colour under a sheet as it slides in, then the sheet closed.
    const auto underASlidingSheet = [&]() -> QColor {
        auto *sheet = new PosOngoingOrdersSideSheet(host.get(), controller->pos(), controller->kitchen(), controller->session());
        auto *slide = sheet->findChild<QVariantAnimation *>();
        sheet->open();
        slide->pause(); // moved by hand
        slide->setCurrentTime(100);
        const QColor shown = sheet->grab(QRect(20, 20, 1, 1)).toImage().pixelColor(0, 0);
        QTest::keyClick(sheet, Qt::Key_Escape);
        slide->setCurrentTime(slide->duration());
        EXPECT_TRUE(spinUntil([&] { return !sheet->isVisible(); }));
        sheet->deleteLater();
        return shown;
    };

    const QColor first = underASlidingSheet();
    EXPECT_GT(first.red(), first.green()) << first.name().toStdString();
    const int paints = counter.of(under);
    under->setColour(Qt::green);
    // The picture is made from what the window has painted, so the green must be on the window
    // before the second sheet opens.
    ASSERT_TRUE(spinUntil([&] { return counter.of(under) > paints; }));
    const QColor second = underASlidingSheet();
    EXPECT_GT(second.green(), second.red()) << second.name().toStdString();
}

// The window under a sliding sheet shows under one scrim, beside the band the
// card slides over as in it: on the first frame and the frames after it, on
// a window resized as the sheet slides in, and as it slides out over a window
// changed under it. Read from the pixels the window painted, as the screen
// gets them.
TEST_F(PosDialogsTest, TheWindowShowsUnderOneScrimWhileTheSheetSlides)
{
    SheetOverBlock fixture(host.get(), *controller);
    auto &[counter, under, sheet, slide] = fixture;
    ASSERT_NE(slide, nullptr);
    const auto slideTo = [&](int at) { return fixture.slideTo(at); };
    // Whether the window shows colour under one scrim at x, mid height: a
    // half-dark shade of it, neither bare nor darkened twice.
    const auto oneScrimOver = [&](Qt::GlobalColor colour, int x) -> testing::AssertionResult {
        const QImage *pixels = windowPixels(host.get());
        if (!pixels)
            return testing::AssertionFailure() << "no painted pixels";
        const QColor shown = pixels->pixelColor(x, 384);
        const QColor bare(colour);
        // Each channel may differ by 12 from half its bare value. For red, 255 / 2 gives 127, so
        // 115 to 139 passes; a bare 255 and a value halved twice, about 63, both fail.
        for (const auto &[want, got] : {std::pair{bare.red(), shown.red()}, {bare.green(), shown.green()}, {bare.blue(), shown.blue()}}) {
            if (std::abs(got - want / 2) > 12)
                return testing::AssertionFailure() << "at " << x << ": " << shown.name().toStdString();
        }
        return testing::AssertionSuccess();
    };
    // A function and not a value, because the sheet's width changes when the window is resized
    // below. The point lies 4 px left of where the card will stand.
    const auto inBand = [&] { return sheet->width() - sheet->sheetWidth() - 4; }; // left of the card in place

    sheet->open();
    slide->pause(); // moved by hand
    // Early in the slide the card has yet to reach the band, which by then must look no different
    // from the far left of the window.
    ASSERT_TRUE(slideTo(60));
    EXPECT_TRUE(oneScrimOver(Qt::red, 20));
    EXPECT_TRUE(oneScrimOver(Qt::red, inBand()));
    ASSERT_TRUE(slideTo(120));
    EXPECT_TRUE(oneScrimOver(Qt::red, 20));
    EXPECT_TRUE(oneScrimOver(Qt::red, inBand()));
    // The block has not been painted so far, so the pixels above came from the picture and not
    // from a fresh paint.
    EXPECT_EQ(counter.of(under), 0);

    host->resize(1200, 768);
    // The resize does make the window paint, unlike the slide. Waiting for both the new width and
    // that paint means the next frame is checked on the resized window.
    ASSERT_TRUE(spinUntil([&] { return sheet->width() == 1200 && counter.of(under) > 0; }));
    ASSERT_TRUE(slideTo(130));
    EXPECT_TRUE(oneScrimOver(Qt::red, 20));
    EXPECT_TRUE(oneScrimOver(Qt::red, inBand()));
    slide->setCurrentTime(slide->duration());
    ASSERT_TRUE(spinUntil([&] { return !slide->state(); }));
    settle();

    under->setColour(Qt::green);
    // Read right after the colour is set, when its repaint is still waiting, so the next line sees
    // that very paint arrive.
    const int paintsStanding = counter.of(under);
    ASSERT_TRUE(spinUntil([&] { return counter.of(under) > paintsStanding; }));
    QTest::keyClick(sheet, Qt::Key_Escape);
    slide->pause();
    ASSERT_TRUE(slideTo(100));
    EXPECT_TRUE(oneScrimOver(Qt::green, 20));
    EXPECT_TRUE(oneScrimOver(Qt::green, inBand()));
    slide->setCurrentTime(slide->duration());
    EXPECT_TRUE(spinUntil([&] { return !sheet->isVisible(); }));
}

TEST_F(PosDialogsTest, OngoingListFiltersSearchesAndBills)
{
    auto a = order("1", "#101", OrderType::dineIn);
    a.customerPhone = QString("9845012345");
    a.dateTime = QDateTime::currentDateTime();
    // This order's id is not a number, so billing it has to find the number elsewhere.
    auto b = order("x", "ORD-57", OrderType::takeaway);
    b.total = 320;
    b.dateTime = QDateTime::currentDateTime().addSecs(-60);
    controller->pos().ongoingPosOrders = {a, b};
    host->show();
    auto *sheet = new PosOngoingOrdersSideSheet(host.get(), controller->pos(), controller->kitchen(), controller->session());
    sheet->open();
    settle();
    EXPECT_EQ(sheet->countLine(), "2 active orders running");
    // The filter's key pickup stands for orders of type takeaway.
    sheet->setFilter("pickup");
    ASSERT_EQ(sheet->visibleOrders().size(), 1);
    EXPECT_EQ(sheet->visibleOrders().at(0).orderNumber, "ORD-57");
    sheet->setFilter("all");
    // Trimmed, the text matches inside the phone number: 50123 is the middle of 9845012345.
    sheet->searchField()->setText(" 50123 ");
    settle();
    ASSERT_EQ(sheet->visibleOrders().size(), 1);
    EXPECT_EQ(sheet->visibleOrders().at(0).id, "1");
    sheet->searchField()->setText("zzz");
    settle();
    EXPECT_EQ(sheet->findChild<QLabel *>("OngoingEmptyTitle")->text(), "No matching ongoing orders");
    // The count line covers the running orders in full and does not shrink with the search, even
    // when no card is left.
    EXPECT_EQ(sheet->countLine(), "2 active orders running");

    // With an id of x the number comes from the order number instead: ORD-57 and #57 both give 57.
    EXPECT_EQ(PosOngoingOrdersSideSheet::orderIdOf(b), 57);
    EXPECT_EQ(PosOngoingOrdersSideSheet::orderIdOf(order("y", "#57")), 57);
    sheet->billAndPay(b);
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments[0].existingOrderId, 57);
    // The order's own total goes along as the amount to pay, here 320.
    EXPECT_EQ(payments[0].customAmount, 320.0);
}

// The open sheet shows each change of the running orders: an order added,
// one completed in the list, one settled here, and the kitchen's orders when
// the POS's own list is empty. Its count line and its cards follow.
TEST_F(PosDialogsTest, TheOpenSheetShowsEachChangeOfTheRunningOrders)
{
    // The age in minutes decides the place in the list, as the newest order stands first.
    const auto running = [](const char *id, int minutesAgo) {
        auto o = order(id, QStringLiteral("#") + id, OrderType::takeaway);
        o.dateTime = QDateTime::currentDateTime().addSecs(-60 * minutesAgo);
        return o;
    };
    const QList<RestaurantOrder> base{running("1", 10), running("2", 5)};
    controller->pos().ongoingPosOrders = base;
    host->resize(1366, 768);
    host->show();
    auto *sheet = new PosOngoingOrdersSideSheet(host.get(), controller->pos(), controller->kitchen(), controller->session());
    sheet->open();
    // The slide has to end first; until then the cards are not in place.
    ASSERT_TRUE(settleAnimations(host.get()));
    VirtualCardGrid *grid = sheet->grid();
    auto *count = sheet->findChild<QLabel *>("OngoingCount");
    // The numbers on the cards, top to bottom.
    const auto shown = [&] {
        QStringList numbers;
        for (int i = 0; grid->isVisible() && i < grid->count(); ++i) {
            grid->ensureVisible(i);
            settle();
            QWidget *card = grid->cardAt(i);
            numbers.append(card ? card->findChild<QLabel *>("OngoingOrderNumber")->text() : QStringLiteral("?"));
        }
        return numbers.join(' ');
    };
    // One change to the stores and what the open sheet must show after it: the order numbers from
    // top to bottom, and the count line.
    struct Row {
        const char *change;
        std::function<void()> apply;
        const char *cards;
        const char *countLine;
    };
    // The base orders are 10 and 5 minutes old and read #2 #1; a new one of 1 minute goes in
    // front. In the second row list[1] is order 2, so only #1 is left. The key id:1 hides order 1
    // although it is still in the list. The kitchen's orders show only once the POS list is empty.
    const Row rows[] = {
        {"an order placed", [&] { controller->pos().ongoingPosOrders = base + QList{running("3", 1)}; }, "#3 #2 #1",
         "3 active orders running"},
        {"an order completed",
         [&] {
             auto list = controller->pos().ongoingPosOrders.value();
             list[1].status = OrderStatus::completed;
             controller->pos().ongoingPosOrders = list;
         },
         "#1", "1 active order running"},
        {"an order settled here", [&] { controller->pos().settledOrderKeys = QSet<QString>{"id:1"}; }, "#2",
         "1 active order running"},
        {"the kitchen's orders",
         [&] {
             controller->pos().ongoingPosOrders = QList<RestaurantOrder>{};
             controller->kitchen().orders = QList<RestaurantOrder>{running("8", 2), running("9", 3)};
         },
         "#8 #9", "2 active orders running"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.change);
        // Each row starts from the same three stores, so no row depends on the one before. The
        // check of #2 #1 that follows also proves that the open sheet found its way back to the
        // base.
        controller->kitchen().orders = QList<RestaurantOrder>{};
        controller->pos().settledOrderKeys = QSet<QString>{};
        controller->pos().ongoingPosOrders = base;
        settle();
        ASSERT_EQ(shown(), "#2 #1");
        row.apply();
        settle();
        EXPECT_EQ(shown(), row.cards);
        EXPECT_EQ(count->text(), row.countLine);
    }
}

// A busy day: only the cards in view are built, a changed order refills its
// own card, and a card's buttons act on the order it shows after scrolling.
TEST_F(PosDialogsTest, OngoingListBuildsOnlyTheCardsInView)
{
    QList<RestaurantOrder> running;
    for (int i = 1; i <= 200; ++i) {
        auto o = order(QString::number(i), QStringLiteral("#%1").arg(i), OrderType::dineIn);
        // Order i is i seconds old, so the list runs from 1 to 200 and the card at an index shows
        // the order numbered one higher.
        o.dateTime = QDateTime::currentDateTime().addSecs(-i);
        running.append(o);
    }
    controller->pos().ongoingPosOrders = running;
    host->show();
    auto *sheet = new PosOngoingOrdersSideSheet(host.get(), controller->pos(), controller->kitchen(), controller->session());
    sheet->open();
    ASSERT_TRUE(settleAnimations(host.get())); // the sheet has slid in
    VirtualCardGrid *grid = sheet->grid();
    ASSERT_EQ(grid->count(), 200);
    const QList<QWidget *> built = grid->builtCards();
    ASSERT_FALSE(built.isEmpty());
    // The exact number depends on the window's height; well below 200 is what matters.
    EXPECT_LT(built.size(), 30);

    running[1].total = 999;
    controller->pos().ongoingPosOrders = running;
    settle();
    // Compares the widgets themselves: the same cards must still stand there, one of them with a
    // new total, rather than a rebuilt set.
    EXPECT_EQ(grid->builtCards(), built);
    EXPECT_EQ(grid->cardAt(1)->findChild<QLabel *>("OngoingTotal")->text(), "₹999.00");

    grid->ensureVisible(150);
    settle();
    QWidget *card = grid->cardAt(150);
    ASSERT_NE(card, nullptr);
    card->findChild<QPushButton *>("OngoingBillPay")->click();
    ASSERT_EQ(payments.size(), 1);
    // Index 150 holds order 151. A button still tied to an order its card showed earlier would
    // bill another id.
    EXPECT_EQ(payments[0].existingOrderId, 151);
}

TEST_F(PosDialogsTest, OngoingOrderWithoutAnIdIsNotBilled)
{
    host->show();
    PosOngoingOrdersSideSheet sheet(host.get(), controller->pos(), controller->kitchen(), controller->session());
    // Neither abc nor Counter contains a number to use as an id, so no payment is started and the
    // cashier gets an error instead.
    sheet.billAndPay(order("abc", "Counter"));
    EXPECT_TRUE(payments.isEmpty());
    EXPECT_EQ(notice::last()->kind, ToastKind::error);
}

TEST_F(PosDialogsTest, OngoingCountAndEmptyTexts)
{
    host->show();
    controller->pos().ongoingPosOrders = {order("1", "#1")};
    PosOngoingOrdersSideSheet one(host.get(), controller->pos(), controller->kitchen(), controller->session());
    // One order takes the singular and zero takes the plural. The two sheets are never opened, as
    // the texts are already there once a sheet is built.
    EXPECT_EQ(one.countLine(), "1 active order running");
    controller->pos().ongoingPosOrders = QList<RestaurantOrder>{};
    PosOngoingOrdersSideSheet none(host.get(), controller->pos(), controller->kitchen(), controller->session());
    EXPECT_EQ(none.countLine(), "0 active orders running");
    EXPECT_EQ(none.findChild<QLabel *>("OngoingEmptyTitle")->text(), "No ongoing orders right now");
}

// An order card's item chips run on in one sideways row: where a chip is cut
// at the card's edge the strip shades that edge (the start once scrolled to
// its end), and a row whose chips all fit shows no shade.
TEST_F(PosDialogsTest, OngoingItemStripShowsWhereItGoesOn)
{
    const auto line = [](const QString &name, int quantity) {
        RestaurantCartItem item;
        // The class name is needed because the local variable item hides the fixture's function of
        // the same name.
        item.menuItem = PosFixture::item(name, name, 100);
        item.quantity = quantity;
        return item;
    };
    auto few = order("1", "#1", OrderType::dineIn);
    few.items = {line("Tea", 1)};
    few.dateTime = QDateTime::currentDateTime();
    auto many = order("2", "#2", OrderType::dineIn);
    many.items = {line("Paneer Butter Masala", 2), line("Butter Naan", 4), line("Gulab Jamun", 1),
                  line("Sweet Lassi", 2), line("Masala Papad", 1)};
    many.dateTime = QDateTime::currentDateTime().addSecs(-60);
    controller->pos().ongoingPosOrders = {few, many};
    host->resize(1366, 768);
    host->show();
    auto *sheet = new PosOngoingOrdersSideSheet(host.get(), controller->pos(), controller->kitchen(), controller->session());
    sheet->open();
    VirtualCardGrid *grid = sheet->grid();
    // The cards are built only when they come into view, so the grid's count alone does not mean
    // there are widgets to inspect.
    ASSERT_TRUE(spinUntil([&] { return grid->count() == 2 && grid->cardAt(0) && grid->cardAt(1); }));
    // Finds a card by its order number, so the test does not rely on the sort order; gives null if
    // no built card shows it.
    const auto cardOf = [&](const QString &number) -> QWidget * {
        for (int i = 0; i < grid->count(); ++i)
            if (QWidget *card = grid->cardAt(i); card && card->findChild<QLabel *>("OngoingOrderNumber")->text() == number)
                return card;
        return nullptr;
    };
    struct Row {
        const char *number;
        bool cut;
    };
    for (const Row row : {Row{"#1", false}, Row{"#2", true}}) {
        SCOPED_TRACE(row.number);
        QWidget *card = cardOf(QString::fromUtf8(row.number));
        ASSERT_NE(card, nullptr);
        auto *strip = card->findChild<QScrollArea *>(QStringLiteral("OngoingLineChips"));
        ASSERT_NE(strip, nullptr);
        // Before the first layout the viewport has no width, and no chip could be judged against
        // it.
        ASSERT_TRUE(spinUntil([&] { return strip->viewport()->width() > 0; }));
        const QRect view(QPoint(0, 0), strip->viewport()->size());
        bool chipCut = false;
        for (auto *chip : card->findChildren<QLabel *>(QStringLiteral("OngoingLineChip"))) {
            if (!chip->isVisibleTo(card))
                continue;
            const QRect at(chip->mapTo(strip->viewport(), QPoint(0, 0)), chip->size());
            // A chip is cut when part of it lies inside the view and part outside. A chip wholly
            // past the edge does not count, since nothing of it is seen broken off.
            chipCut = chipCut || (at.intersects(view) && !view.contains(at));
        }
        EXPECT_EQ(chipCut, row.cut);
        auto *hint = ui::ScrollHint::of(strip);
        ASSERT_NE(hint, nullptr);
        // The hint stays visible even when the chips fit; it then has no edges to shade.
        EXPECT_TRUE(hint->isVisibleTo(card));
        EXPECT_EQ(hint->edges(), row.cut ? Qt::Edges(Qt::RightEdge) : Qt::Edges());
        if (row.cut) { // scrolled to its end, the sign moves to the start
            strip->horizontalScrollBar()->setValue(strip->horizontalScrollBar()->maximum());
            EXPECT_EQ(hint->edges(), Qt::Edges(Qt::LeftEdge));
        }
    }
}

// ---- Drafts ---------------------------------------------------------------------------------

TEST_F(PosDialogsTest, DraftLinesAndActions)
{
    auto morning = order("11", "#11", OrderType::dineIn);
    morning.dateTime = QDateTime(QDate(2026, 1, 5), QTime(9, 5));
    morning.tableCode = QString("T4");
    morning.total = 120;
    // The quantities 2 and 3 add up to the 5 items in the summary line, which counts pieces and
    // not lines.
    RestaurantCartItem two;
    two.quantity = 2;
    RestaurantCartItem three;
    three.quantity = 3;
    morning.items = {two, three};
    auto afternoon = order("abc", "#12", OrderType::takeaway);
    // An afternoon time, to show the 12-hour clock: 14:30 reads 02:30 PM, and 9:05 gets a leading
    // zero.
    afternoon.dateTime = QDateTime(QDate(2026, 1, 5), QTime(14, 30));
    // The takeaway draft has a table code too, yet only the dine-in draft may show its table: one
    // visible label for two drafts.
    afternoon.tableCode = QString("T9");
    EXPECT_EQ(PosDraftOrdersSideSheet::summaryLine(morning), "Saved at 09:05 AM • 5 Items • ₹120.00");
    EXPECT_EQ(PosDraftOrdersSideSheet::summaryLine(afternoon), "Saved at 02:30 PM • 0 Items • ₹0.00");

    backend.on("DELETE", "/api/v1/orders/11", FixtureReply::json(R"({"status": true})"));
    controller->kitchen().draftOrders = {morning, afternoon};
    host->show();
    auto *sheet = new PosDraftOrdersSideSheet(host.get(), controller->pos(), controller->kitchen(), controller->session());
    sheet->open();
    settle();
    const auto tables = sheet->findChildren<QLabel *>("DraftTable");
    EXPECT_EQ(std::count_if(tables.begin(), tables.end(), [](QLabel *table) { return table->isVisible(); }), 1);
    EXPECT_EQ(sheet->findChildren<QLabel *>("DraftType").at(0)->text(), "Dine In");
    // The backend knows a draft by its numeric id, and abc is none, so no request may go out.
    sheet->remove(afternoon); // no numeric id: nothing
    settle();
    EXPECT_EQ(backend.requests().size(), 0);
    sheet->remove(morning);
    // The toast comes after the backend's answer. The sheet stays open, so further drafts can be
    // dealt with.
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Draft order deleted."; }));
    EXPECT_TRUE(sheet->isVisible());
    // A draft with no numeric id and no items puts nothing in the cart.
    sheet->resume(afternoon);
    EXPECT_TRUE(controller->pos().cartItems.value().isEmpty());

    controller->kitchen().draftOrders = QList<RestaurantOrder>{};
    PosDraftOrdersSideSheet empty(host.get(), controller->pos(), controller->kitchen(), controller->session());
    EXPECT_NE(empty.findChild<QLabel *>("DraftsEmpty"), nullptr);
}

} // namespace
} // namespace dinevo::test
