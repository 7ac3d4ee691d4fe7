// Renders the POS screens with sample data (PNGs when DINEVO_GRAB_DIR is set).

#include "pos_fixture.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"

#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/pos/pos_cart_sidebar.h"
#include "restaurant/views/pos/pos_customer_modal.h"
#include "restaurant/views/pos/pos_draft_orders_side_sheet.h"
#include "restaurant/views/pos/pos_item_customization_sheet.h"
#include "restaurant/views/pos/pos_merge_tables_dialog.h"
#include "restaurant/views/pos/pos_note_dialog.h"
#include "restaurant/views/pos/pos_ongoing_orders_side_sheet.h"
#include "restaurant/views/pos/pos_order_type_modal.h"
#include "restaurant/views/pos/pos_pax_dialog.h"
#include "restaurant/views/pos/pos_table_selection_dialog.h"
#include "restaurant/views/pos/restaurant_pos_view.h"
#include "restaurant/controllers/stores/pos_store.h"

namespace dinevo::test {
namespace {

// Fills the POS stores with a small sample menu, floor and cart, then shows the screens over them
// and grabs a picture of each stage. Both tests call seed() first, because the view, dialogs and
// sheets are given the controller's stores and the tests pick dishes from the seeded menu by
// position. Each grab follows a settle(), and open dialogs are rejected before the next one is
// shown, so a picture holds one state at a time. The first test leaves the images to be judged by
// eye; the second also measures the resume buttons on the draft sheet.
class PosScreenshots : public PosFixture {
protected:
    void seed()
    {
        RestaurantMenuItemOptions starters;
        starters.categoryName = "Starters";
        starters.taxIds = QList<qint64>{1};
        // mains and soldOut start as copies of starters, so both keep tax id 1, the id of the GST
        // entry set below. soldOut is copied from starters, not from mains, and so has no
        // variations.
        RestaurantMenuItemOptions mains = starters;
        mains.categoryName = "Mains";
        mains.variations = {{"h", "Half", 180}, {"f", "Full", 320}};
        RestaurantMenuItemOptions soldOut = starters;
        soldOut.isAvailable = false;
        controller->pos().posTaxes = {PosTax{.id = 1, .taxName = "GST", .taxPercent = 5}};
        controller->menu().menuCategories = {{"all", "All Items"}, {"1", "Breakfast"}, {"2", "Lunch"}};
        // The order matters: the cart calls below and both tests pick dishes by position, at(0)
        // being Masala Dosa and at(2) Chicken Biryani with its Half and Full variations. A dish
        // inserted ahead of them would change what the cart and the item sheet show.
        controller->pos().menuItems = {
            item("1", "Masala Dosa", 120, "3", starters, "Crisp rice crepe with potato masala, chutney and sambar"),
            item("2", "Paneer Tikka", 240, "3", starters, "Char-grilled cottage cheese with peppers", FoodType::veg),
            item("3", "Chicken Biryani", 320, "4", mains, "Dum-cooked basmati rice, tender chicken, raita", FoodType::nonVeg),
            item("4", "Egg Curry", 180, "4", mains, "", FoodType::egg),
            item("5", "Filter Coffee", 60, "5", starters, "South Indian decoction coffee", FoodType::drink),
            item("6", "Gulab Jamun", 90, "6", soldOut, "Two warm dumplings in syrup"),
            item("7", "Veg Thali", 260, "4", starters, "Full meal with rotis, rice, two curries, dessert"),
        };
        // Each table has a different status, so the table dialog shows the four side by side.
        // Table 5, the available one, has to stay first because at(0) is selected next.
        controller->floor().tables = {table("1", "5", "Main Area", TableStatus::available, 4), table("2", "6", "Main Area", TableStatus::occupied, 2, 840),
                              table("3", "PR-1", "Private", TableStatus::reserved, 8), table("4", "7", "Patio", TableStatus::billed, 4)};
        controller->pos().selectedTable = controller->floor().tables.value().at(0);
        controller->pos().nextOrderNumber = "ORD-0042";
        controller->pos().addToCart(controller->pos().menuItems.value().at(0));
        controller->pos().addToCart(controller->pos().menuItems.value().at(0));
        // The biryani goes in once as its Full variation: index 1 of Half 180 and Full 320.
        controller->pos().addCartItemWithCustomization(controller->pos().menuItems.value().at(2), {}, 1,
                                                 controller->pos().menuItems.value().at(2).variations.at(1));
        // The calls above add two different dishes, so a cart line with index 1 exists.
        // DialogsWideAndNarrow opens the note dialog on this same index with the same text.
        controller->pos().updateCartItemNoteAt(1, "Less spicy");
        RestaurantCustomer guest;
        guest.name = "Meera Iyer";
        guest.phone = "9845012345";
        controller->pos().setCustomer(guest);
    }
};

TEST_F(PosScreenshots, OnlyWritesPicturesOfTheScreens)
{
    seed();
    // One width on each side of the 900 check below: 1280 gives one picture, 820 gives a second
    // one with the other tab selected.
    for (const auto &[w, h] : QList<QPair<int, int>>{{1280, 800}, {820, 900}}) {
        auto *view = new RestaurantPosView(controller->pos(), controller->floor(), controller->kitchen(), controller->menu(),
                                      controller->people(), controller->session(), controller->navigation(), host.get());
        host->resize(w, h);
        // The view is placed by hand to fill the host, so each resize of the host in this test
        // needs a matching setGeometry().
        view->setGeometry(0, 0, w, h);
        view->show();
        host->show();
        settle();
        grabToPng(host.get(), QStringLiteral("pos_%1x%2").arg(w).arg(h));
        if (w < 900) {
            view->setSelectedTab(1);
            settle();
            grabToPng(host.get(), QStringLiteral("pos_cart_%1x%2").arg(w).arg(h));
        }
        // Without this the next view would be stacked over the old one in the same host, with both
        // still using the same stores.
        delete view;
    }
    // This view stays for the rest of the test as the backdrop of the dialogs. It needs its own
    // show(), as Qt does not show a child added to a parent that is already visible.
    auto *view = new RestaurantPosView(controller->pos(), controller->floor(), controller->kitchen(), controller->menu(),
                                      controller->people(), controller->session(), controller->navigation(), host.get());
    host->resize(1280, 800);
    view->setGeometry(0, 0, 1280, 800);
    view->show();
    controller->pos().setOrderType(OrderType::delivery, {.platform = "Swiggy Food"});
    controller->pos().deliveryFee = 40;
    settle();
    grabToPng(host.get(), "pos_delivery_1280x800");
    // Opens the picker through the store's flag instead of a call on the view, so the picture also
    // depends on the view following the store.
    controller->pos().showOrderTypeModal = true;
    settle();
    grabToPng(host.get(), "pos_picker_1280x800");
    view->orderTypeModal()->chooseType(OrderType::delivery);
    settle();
    grabToPng(host.get(), "pos_picker_step2_1280x800");
    // Leaves the picker at its second step, so that setting the flag again below opens it afresh
    // at the narrow size.
    view->orderTypeModal()->leave();
    settle();
    host->resize(640, 900);
    view->setGeometry(0, 0, 640, 900);
    controller->pos().showOrderTypeModal = true;
    settle();
    grabToPng(host.get(), "pos_picker_640x900");
    view->orderTypeModal()->leave();
    // Back to the wide size: the pictures below have no size in their names and are all taken at
    // 1280 by 800.
    host->resize(1280, 800);
    view->setGeometry(0, 0, 1280, 800);
    settle();

    PosTableSelectionDialog::show(host.get(), controller->pos(), controller->floor());
    settle();
    grabToPng(host.get(), "pos_tables_dialog");
    // Closes whatever is open so that the next picture does not show two dialogs; the settle()
    // after it comes before the next show().
    for (auto *d : OverlayDialog::openDialogs())
        d->reject();
    settle();
    PosItemCustomizationSheet::show(host.get(), controller->pos().menuItems.value().at(2), controller->pos(), controller->menu());
    settle();
    grabToPng(host.get(), "pos_item_sheet");
    for (auto *d : OverlayDialog::openDialogs())
        d->reject();
    settle();
    PosCustomerModal::show(host.get(), controller->pos());
    settle();
    grabToPng(host.get(), "pos_customer_dialog");
    for (auto *d : OverlayDialog::openDialogs())
        d->reject();
    settle();
    auto ongoing = order("57", "ORD-57", OrderType::dineIn);
    ongoing.tableCode = QString("T-6");
    ongoing.allKotNumbers = QString("KOT-12, KOT-13");
    // The total is typed in, not summed from the cart lines copied below. It repeats the 840 given
    // to table 6 in seed(), which T-6 refers to.
    ongoing.total = 840;
    ongoing.items = controller->pos().cartItems.value();
    controller->pos().ongoingPosOrders = {ongoing, order("58", "ORD-58", OrderType::takeaway)};
    PosOngoingOrdersSideSheet::show(host.get(), controller->pos(), controller->kitchen(), controller->session());
    settle();
    grabToPng(host.get(), "pos_ongoing_sheet");
    for (auto *d : OverlayDialog::openDialogs())
        d->reject();
    settle();
    // The body holds no expectation of its own: the test passes when every screen can be built,
    // shown and closed.
    SUCCEED();
}

// The smaller dialogs and the sheets, wide and on a narrow window.
TEST_F(PosScreenshots, DialogsWideAndNarrow)
{
    seed();
    auto drafts = order("70", "ORD-70", OrderType::takeaway);
    drafts.total = 460;
    drafts.items = controller->pos().cartItems.value();
    controller->kitchen().draftOrders = {drafts, order("71", "ORD-71", OrderType::dineIn)};
    // The same order serves as a draft and as an ongoing order, so both sheets have an entry with
    // dishes in it.
    controller->pos().ongoingPosOrders = {drafts};
    for (const auto &[w, h] : QList<QPair<int, int>>{{1280, 800}, {380, 740}}) {
        host->resize(w, h);
        host->show();
        // Grabs what is open under a name ending in the window width, such as pos_note_dialog_380,
        // then closes it. The suffix keeps the two passes apart, and also keeps these files from
        // replacing those of the first test.
        const auto shoot = [&](const QString &name) {
            settle();
            grabToPng(host.get(), QStringLiteral("%1_%2").arg(name).arg(w));
            for (auto *d : OverlayDialog::openDialogs())
                d->reject();
            settle();
        };
        PosNoteDialog::show(host.get(), controller->pos(), 1, QString("Less spicy"));
        shoot("pos_note_dialog");
        PosPaxDialog::show(host.get(), controller->pos());
        shoot("pos_pax_dialog");
        PosMergeTablesDialog::show(host.get(), controller->pos(), controller->floor());
        shoot("pos_merge_dialog");
        PosDraftOrdersSideSheet::show(host.get(), controller->pos(), controller->kitchen(), controller->session());
        // Stops the test if the animation does not end, because positions measured during the
        // slide would say nothing about the final layout. The measuring also has to come before
        // shoot(), which closes the sheet.
        ASSERT_TRUE(settleAnimations(host.get())); // the sheet has slid in
        // The buttons stay on the sheet even on a narrow window.
        for (auto *d : OverlayDialog::openDialogs())
            for (auto *resume : d->findChildren<QPushButton *>("DraftResume")) {
                // Puts the button into host coordinates, which mapTo() allows only if host is an
                // ancestor of the button. QRect::right() is left + width - 1: a button 100 wide at
                // x 270 ends at 369, within a window of 380.
                const QRect r(resume->mapTo(host.get(), QPoint(0, 0)), resume->size());
                EXPECT_LE(r.right(), host->width()) << w;
                // Staying inside the window is not enough: a button squeezed below its size hint
                // would pass the check above with its label cut off.
                EXPECT_GE(resume->width(), resume->sizeHint().width()) << w;
            }
        shoot("pos_draft_sheet");
        PosOngoingOrdersSideSheet::show(host.get(), controller->pos(), controller->kitchen(), controller->session());
        shoot("pos_ongoing_sheet");
        PosTableSelectionDialog::show(host.get(), controller->pos(), controller->floor());
        shoot("pos_tables_dialog");
        PosCustomerModal::show(host.get(), controller->pos());
        shoot("pos_customer_dialog");
        PosItemCustomizationSheet::show(host.get(), controller->pos().menuItems.value().at(2), controller->pos(), controller->menu());
        shoot("pos_item_sheet");
    }
    SUCCEED();
}

} // namespace
} // namespace dinevo::test
