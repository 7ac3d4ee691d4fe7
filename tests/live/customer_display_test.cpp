// The customer display: demo order, live cart, GST halves, order type,
// widths, the mode switch and the payment QR picture.

#include "live_fixture.h"

#include "platform/money.h"
#include "restaurant/views/customer_display/restaurant_customer_display_view.h"
#include "restaurant/controllers/stores/pos_store.h"

#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

namespace dinevo::test {
namespace {

// Checks the customer display by changing the controller's POS store and reading what the open
// view then shows. The tests that use the view run in the same order: open the display, write
// store properties, let it settle, then look texts up by object name. cartLine builds the cart
// lines they put in the store, and expected figures are mostly literals, so that a wrong sum
// cannot agree with itself. The QR test needs no view: it paints straight into an image and probes
// single pixels.
RestaurantCartItem cartLine(const QString &name, double price, qint64 quantity,
                            QList<RestaurantModifierItem> modifiers = {}, std::optional<QString> note = {},
                            RestaurantMenuItemOptions options = {})
{
    RestaurantCartItem line;
    line.menuItem = RestaurantMenuItem(name, name, QStringLiteral("c"), QString(), price, FoodType::veg, QString(),
                                       std::move(options));
    line.quantity = quantity;
    line.modifiers = std::move(modifiers);
    line.note = std::move(note);
    return line;
}

// Owns the display under test. The view is built from stores that belong to the fixture's
// controller, so the two have an order of destruction that TearDown keeps.
class CustomerDisplayTest : public LiveFixture {
protected:
    // The display goes first, while the controller's stores still stand. A test that never opened
    // one, such as the QR test, deletes a null pointer here, which does nothing.
    void TearDown() override
    {
        delete view;
        LiveFixture::TearDown();
    }
    // Call it once per test: a second call would overwrite the pointer, and TearDown deletes just
    // the view held last.
    RestaurantCustomerDisplayView *open(int width = 1100, int height = 800)
    {
        view = new RestaurantCustomerDisplayView(controller->pos(), controller->outlet());
        showAt(view, width, height);
        return view;
    }
    // Gives a null string when no such row is shown. A test can therefore compare with QString()
    // to state that a row is absent.
    QString summaryValue(const QString &row) const
    {
        // Rows of an earlier build may still wait for their deletion: take the one shown.
        for (auto *widget : view->findChildren<QWidget *>(row))
            if (widget->isVisibleTo(view))
                return textOf(widget, "SummaryValue");
        return QString();
    }
    QWidget *cart() const { return view->findChild<QWidget *>("CartContent"); }

    // Turns null by itself once the view is deleted, so it does not dangle.
    QPointer<RestaurantCustomerDisplayView> view;
};

TEST_F(CustomerDisplayTest, EmptyCartShowsTheDemoOrderAndBill)
{
    open();
    EXPECT_EQ(textOf(view, "CartOrderChip"), QStringLiteral("DEMO #1048"));
    EXPECT_EQ(textOf(view, "CartOrderTypeChip"), QStringLiteral("Dine In"));
    EXPECT_EQ(visibleChildren(view, "CartPreviewMark").size(), 1);
    EXPECT_EQ(textsOf(view, "CartItemName"),
              (QStringList{"Paneer Butter Masala", "Garlic Butter Naan", "Royal Dum Biryani", "Fresh Lime Soda"}));
    EXPECT_EQ(textsOf(view, "CartItemQty"), (QStringList{"2x", "4x", "1x", "2x"}));
    EXPECT_EQ(textsOf(view, "CartItemTotal"), (QStringList{"₹560.00", "₹260.00", "₹340.00", "₹180.00"}));
    EXPECT_EQ(textsOf(view, "CartItemUnit").first(), QStringLiteral("₹280.00 each"));
    EXPECT_EQ(textsOf(view, "CartItemModifier"),
              (QStringList{"+ Extra Butter", "+ Spicy", "+ Coriander Topping", "+ Extra Raita", "+ Mint Leaves"}));
    EXPECT_EQ(textsOf(view, "CartItemNote"), (QStringList{"Note: Less oil please", "Note: Serve steaming hot"}));
    EXPECT_EQ(textsOf(view, "CartItemVariation").size(), 4);

    // The demo figures hang together: 560 + 260 + 340 + 180 = 1,340, less 100 leaves 1,240, 5 % of
    // that is 62, shown as two halves of 31, and 1,240 + 62 = 1,302.
    EXPECT_EQ(summaryValue("SubtotalRow"), QStringLiteral("₹1,340.00"));
    EXPECT_EQ(summaryValue("DiscountRow"), QStringLiteral("-₹100.00"));
    EXPECT_EQ(visibleChildren(view, "PromoTag").size(), 1);
    EXPECT_EQ(summaryValue("CgstRow"), QStringLiteral("+₹31.00"));
    EXPECT_EQ(summaryValue("SgstRow"), QStringLiteral("+₹31.00"));
    EXPECT_EQ(textOf(view, "TotalValue"), QStringLiteral("₹1,302.00"));
    EXPECT_EQ(textOf(view, "CustomerDisplayFooter"),
              QStringLiteral("Thank you for dining with us  •  Please verify your order above"));
    grabToPng(view, "customer_display_demo_1100");
}

TEST_F(CustomerDisplayTest, LiveCartMirrorsLinesAndTheControllersFigures)
{
    // Opened before the store is filled, so the test covers a display that is already on screen
    // and has to follow the changes.
    open();
    controller->pos().discountValue = 10; // the display shows no discount row, yet the total deducts it
    controller->pos().setOrderType(OrderType::delivery);
    controller->pos().deliveryFee = 40;
    controller->pos().cartItems = QList<RestaurantCartItem>{
        cartLine("Veg Thali", 110.50, 3, {RestaurantModifierItem{"m1", "Extra Papad", 20.0}}),
        cartLine("Tea", 20, 1, {}, QStringLiteral(""))};
    settle();
    EXPECT_EQ(textOf(view, "CartOrderChip"), QStringLiteral("ORDER LIVE"));
    EXPECT_TRUE(visibleChildren(view, "CartPreviewMark").isEmpty());
    EXPECT_EQ(textsOf(view, "CartItemName"), (QStringList{"Veg Thali", "Tea"}));
    EXPECT_EQ(textsOf(view, "CartItemQty"), (QStringList{"3x", "1x"}));
    // An option's price counts per piece: (110.50 + 20) x 3 = 391.50. The unit price below holds
    // the option too, 130.50.
    EXPECT_EQ(textsOf(view, "CartItemTotal"), (QStringList{"₹391.50", "₹20.00"}));
    EXPECT_EQ(textsOf(view, "CartItemUnit"), (QStringList{"₹130.50 each", "₹20.00 each"}));
    EXPECT_EQ(textsOf(view, "CartItemModifier"), (QStringList{"+ Extra Papad"}));
    EXPECT_TRUE(textsOf(view, "CartItemNote").isEmpty()); // an empty note adds no line
    EXPECT_TRUE(textsOf(view, "CartItemVariation").isEmpty());
    EXPECT_EQ(summaryValue("DiscountRow"), QString());
    // The first two checks tie the display to the controller's own sums; the literal after them
    // catches a mistake that both would share.
    EXPECT_EQ(summaryValue("SubtotalRow"), Money::amount(controller->pos().cartSubtotal()));
    EXPECT_EQ(textOf(view, "TotalValue"), Money::amount(controller->pos().cartTotal()));
    EXPECT_EQ(textOf(view, "TotalValue"), QStringLiteral("₹410.35")); // 411.50 - 10 % + 40

    // A note of blanks still shows; emptying the cart brings the demo back.
    controller->pos().cartItems = QList<RestaurantCartItem>{cartLine("Tea", 20, 1, {}, QStringLiteral("  "))};
    settle();
    // Three blanks follow the colon: one from the label and the two of the note, which is shown
    // untrimmed.
    EXPECT_EQ(textsOf(view, "CartItemNote"), (QStringList{"Note:   "}));
    controller->pos().cartItems = QList<RestaurantCartItem>{};
    settle();
    EXPECT_EQ(textOf(view, "CartOrderChip"), QStringLiteral("DEMO #1048"));
}

// The first half is rounded up to whole paise and the second is what remains. For 275 the tax is
// 13.75, half of it 6.875, so the rows read 6.88 and 6.87 and still add up to 13.75.
TEST_F(CustomerDisplayTest, TaxIsSplitIntoTwoHalvesThatAddUpToIt)
{
    open();
    struct Row {
        double price;
        const char *cgst;
        const char *sgst;
        const char *total;
    };
    // 5 % of 1 is 0.05: 0.03 and 0.02, never 0.03 twice; of 275 it is 13.75.
    for (const Row row : {Row{1250, "+₹31.25", "+₹31.25", "₹1,312.50"}, Row{1, "+₹0.03", "+₹0.02", "₹1.05"},
                          Row{1240, "+₹31.00", "+₹31.00", "₹1,302.00"}, Row{275, "+₹6.88", "+₹6.87", "₹288.75"}}) {
        // The tax has id 7 and the dish names 7 in its taxIds; that link is what puts the 5 % on
        // the line.
        controller->pos().posTaxes = QList<PosTax>{PosTax{7, QStringLiteral("GST"), 5}};
        controller->pos().cartItems = QList<RestaurantCartItem>{
            cartLine("Dish", row.price, 1, {}, {}, RestaurantMenuItemOptions{.taxIds = QList<qint64>{7}})};
        settle();
        // The expected texts are plain char literals, and the rupee sign takes several bytes in
        // UTF-8, hence fromUtf8.
        EXPECT_EQ(summaryValue("CgstRow"), QString::fromUtf8(row.cgst)) << row.price;
        EXPECT_EQ(summaryValue("SgstRow"), QString::fromUtf8(row.sgst)) << row.price;
        EXPECT_EQ(textOf(view, "TotalValue"), QString::fromUtf8(row.total)) << row.price;
    }
}

// Takeaway orders take the price stored under the key "Pickup", though the chip says "Takeaway".
// The dish's base price is 300, the same as its Dine In price, so it is the 280 that proves the
// map is read.
TEST_F(CustomerDisplayTest, OrderTypeRenamesTheChipAndReprices)
{
    open();
    controller->pos().cartItems = QList<RestaurantCartItem>{cartLine(
        "Biryani", 300, 2, {}, {},
        RestaurantMenuItemOptions{.orderTypePrices = OrderTypePriceMap{{"Dine In", 300}, {"Pickup", 280}}})};
    settle();
    EXPECT_EQ(textsOf(view, "CartItemTotal"), (QStringList{"₹600.00"}));
    // Only the order type is written, not the cart: the line has to be priced anew from 2 x 300 to
    // 2 x 280 by this change alone.
    controller->pos().orderType = OrderType::takeaway;
    settle();
    EXPECT_EQ(textOf(view, "CartOrderTypeChip"), QStringLiteral("Takeaway"));
    EXPECT_EQ(textsOf(view, "CartItemTotal"), (QStringList{"₹560.00"}));
    EXPECT_EQ(summaryValue("SubtotalRow"), QStringLiteral("₹560.00"));
    controller->pos().orderType = OrderType::delivery;
    settle();
    EXPECT_EQ(textOf(view, "CartOrderTypeChip"), QStringLiteral("Delivery"));
}

// Pins both sides of the limit: 760 pixels still puts the bill beside the list, 759 puts it below.
TEST_F(CustomerDisplayTest, SideBySideFrom760)
{
    open(760);
    EXPECT_TRUE(view->isWideLayout());
    auto *list = view->findChild<QWidget *>("ItemListCard");
    auto *summary = view->findChild<QWidget *>("BillSummaryPanel");
    EXPECT_EQ(list->y(), summary->y());
    EXPECT_GT(summary->x(), list->x());
    view->resize(759, 900);
    settle();
    EXPECT_FALSE(view->isWideLayout());
    // Both panels are looked up again after the resize, so the test does not depend on the same
    // widgets living through the change of layout.
    list = view->findChild<QWidget *>("ItemListCard");
    summary = view->findChild<QWidget *>("BillSummaryPanel");
    EXPECT_GT(summary->y(), list->y());
    EXPECT_EQ(summary->x(), list->x());
    grabToPng(view, "customer_display_759");
}

TEST_F(CustomerDisplayTest, ModesSwitchOnlyByTheirControls)
{
    open();
    auto *body = view->findChild<QStackedWidget *>("CustomerDisplayBody");
    EXPECT_EQ(view->mode(), QStringLiteral("cart"));
    EXPECT_TRUE(view->findChild<QWidget *>("ModeTabCart")->property("selected").toBool());

    ASSERT_TRUE(clickIn(view, "ShowPaymentQrButton"));
    settle();
    EXPECT_EQ(view->mode(), QStringLiteral("billed"));
    EXPECT_EQ(body->currentWidget()->objectName(), QStringLiteral("CustomerDisplayBilled"));
    EXPECT_TRUE(view->findChild<QWidget *>("ModeTabPay")->property("selected").toBool());
    EXPECT_EQ(textOf(view, "AmountDueLabel"), QStringLiteral("Amount Due:  "));
    EXPECT_EQ(textOf(view, "AmountDueValue"), QStringLiteral("₹1,302.00"));
    EXPECT_EQ(textOf(view, "UpiApps"), QStringLiteral("GPay  •  PhonePe  •  Paytm  •  BHIM"));
    // A picture taken during the fade would show a mix of both pages.
    settleAnimations(view); // past the cross-fade
    grabToPng(view, "customer_display_billed_1100");

    // A cart change does not bring the cart back; the amount stays fixed.
    controller->pos().cartItems = QList<RestaurantCartItem>{cartLine("Tea", 20, 1)};
    settle();
    EXPECT_EQ(view->mode(), QStringLiteral("billed"));
    // The amount is the demo total that stood when the payment page was opened, not the 20 of the
    // new cart.
    EXPECT_EQ(textOf(view, "AmountDueValue"), QStringLiteral("₹1,302.00"));

    ASSERT_TRUE(clickIn(view, "ReturnToCartButton"));
    settle();
    EXPECT_EQ(view->mode(), QStringLiteral("cart"));
    EXPECT_EQ(body->currentWidget()->objectName(), QStringLiteral("CustomerDisplayCart"));
    // The cart page followed the change made while the payment page was showing, so going back
    // needs no further store change.
    EXPECT_EQ(textsOf(view, "CartItemName"), (QStringList{"Tea"}));

    ASSERT_TRUE(clickIn(view, "ModeTabPay"));
    ASSERT_TRUE(clickIn(view, "ModeTabPay")); // the current tab again: nothing changes
    // Two taps on the same tab leave the payment page up, so a tab selects its mode and does not
    // toggle it.
    EXPECT_EQ(view->mode(), QStringLiteral("billed"));
    ASSERT_TRUE(clickIn(view, "ModeTabCart"));
    EXPECT_EQ(view->mode(), QStringLiteral("cart"));
}

// A long cart whose later line wraps its name where the first lines take
// one: scrolled to, that line's row stands as high as its name needs, and
// no row covers another.
TEST_F(CustomerDisplayTest, ALongCartGivesALineThatWrapsTheHeightItNeeds)
{
    open();
    const QString longName = QStringLiteral("Paneer Tikka Masala with Butter Naan, Jeera Rice, Dal Makhani, "
                                            "Papad and a Fresh Lime Soda on the side");
    QList<RestaurantCartItem> lines;
    for (int i = 0; i < 60; ++i)
        lines.append(cartLine(QStringLiteral("Tea %1").arg(i), 20, 1));
    lines[45] = cartLine(longName, 640, 1);
    controller->pos().cartItems = lines;
    // Polls while events run until the first line appears, instead of counting on one settle being
    // enough for sixty lines.
    QTRY_VERIFY(textsOf(view, "CartItemName").contains(QStringLiteral("Tea 0")));

    // Looks only at rows visible in the view now, and gives null while the wanted line has no such
    // row.
    auto rowOf = [this](const QString &name) -> QWidget * {
        for (auto *row : visibleChildren(view, "CartItemRow"))
            if (textOf(row, "CartItemName") == name)
                return row;
        return nullptr;
    };
    auto *bar = view->findChild<QScrollArea *>("CartLinesScroll")->verticalScrollBar();
    QWidget *row = nullptr;
    // Scrolls down 120 pixels at a time and lets events run after each step, so that rows can be
    // made and laid out on the way. The maximum is read anew on each step because it may move as
    // heights become known.
    for (int value = 0; !row && value <= bar->maximum(); value += 120) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        row = rowOf(longName);
    }
    ASSERT_NE(row, nullptr);
    auto *name = row->findChild<QLabel *>("CartItemName");
    EXPECT_GE(name->height(), 2 * QFontMetrics(name->font()).lineSpacing()); // it wraps at this width
    // The height given equals the height the row asks for at its real width: the name is not cut
    // and no gap is left.
    EXPECT_EQ(row->height(), row->heightForWidth(row->width()));

    QList<QWidget *> rows = visibleChildren(view, "CartItemRow");
    // The order in which child widgets are found need not be their order on screen. Sorted by y,
    // each row can be compared with the one right above it.
    std::sort(rows.begin(), rows.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    // bottom() is y + height - 1: a row at 0 that is 60 high ends at 59, and a neighbour that
    // starts at 60 passes.
    for (qsizetype i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i]->y(), rows[i - 1]->geometry().bottom()) << textOf(rows[i], "CartItemName").toStdString();
}

// Starts from a fully transparent picture, so a pixel with alpha 0 afterwards is one the painter
// left alone.
QImage paintQr(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    MockQrCodePainter(QColor(0xFF1A2A31)).paint(painter, QSizeF(size));
    return image;
}

TEST_F(CustomerDisplayTest, QrPictureIsAFixedPatternSizedByTheWidth)
{
    ASSERT_EQ(MockQrCodePainter::dataModules().size(), 48);
    const QImage first = paintQr(QSize(175, 175));
    // A second painting gives the same pixels, so nothing in the pattern depends on chance or on
    // the call before.
    EXPECT_EQ(first, paintQr(QSize(175, 175)));

    const double m = 175.0 / 19;
    // Takes positions counted in modules, 19 to the width. At 175 pixels a module is about 9.21,
    // so column 3.5 becomes pixel 32.
    auto at = [&](const QImage &image, double column, double row) {
        return image.pixelColor(int(column * m), int(row * m)).rgba();
    };
    const QRgb dark = 0xFF1A2A31;
    EXPECT_EQ(at(first, 0.5, 0.5), dark);      // finder ring
    EXPECT_EQ(at(first, 1.5, 1.5), 0xFFFFFFFFu); // finder's white square
    EXPECT_EQ(at(first, 3.5, 3.5), dark);      // finder's core
    EXPECT_EQ(at(first, 15.5, 3.5), dark);     // top right finder
    EXPECT_EQ(at(first, 3.5, 15.5), dark);     // bottom left finder
    EXPECT_EQ(at(first, 9.4, 1.4), dark);      // data module (9, 1)
    EXPECT_EQ(at(first, 13.4, 2.4), dark);     // (13, 2) drawn over the finder's white
    EXPECT_EQ(qAlpha(at(first, 9.4, 2.4)), 0); // no module at (9, 2)
    // The four points lie around the middle, 9.5 modules in, far enough from it to miss the dot
    // and still hit the white mark.
    for (const QPointF module : {QPointF(9.1, 8.1), QPointF(9.1, 10.8), QPointF(10.8, 8.1), QPointF(10.8, 10.8)})
        EXPECT_EQ(at(first, module.x(), module.y()), 0xFFFFFFFFu) << module.x() << "," << module.y(); // centre mark
    EXPECT_EQ(first.pixelColor(87, 87).rgba(), 0xFF3A5463u); // the dot

    // Wider than tall: square modules by the width, the mark at the middle of the size.
    const QImage wide = paintQr(QSize(380, 175));
    // 380 / 19 = 20 pixels a module in both directions, so the finder core at 3.5 is probed at
    // (70, 70). The pattern would need 380 pixels of height, yet the mark stays at the middle of
    // the real 175.
    const double wm = 20;
    EXPECT_EQ(wide.pixelColor(int(3.5 * wm), int(3.5 * wm)).rgba(), dark);
    EXPECT_EQ(wide.pixelColor(int(15.5 * wm), int(3.5 * wm)).rgba(), dark);
    EXPECT_EQ(wide.pixelColor(190, 87).rgba(), 0xFF3A5463u);
    EXPECT_EQ(wide.pixelColor(int(190 + 1.5 * wm), 87).rgba(), 0xFFFFFFFFu);
}

} // namespace
} // namespace dinevo::test
