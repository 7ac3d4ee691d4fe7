// The POS's small text rules: order numbers, platform looks.

#include "pos_fixture.h"

#include "restaurant/views/pos/pos_order_type_modal.h"

namespace dinevo::test {
namespace {

// Each type is looked up once per mark style, so the table pins 18 colours. Drink and halal are
// the easy ones to break: red on the tile, but blue and teal on the sheet and in the cart.
TEST(PosTexts, FoodTypeMarkColoursPerSurface)
{
    // The values are opaque ARGB. rgba() includes the alpha byte, so a half-transparent mark of
    // the right hue fails too.
    const QRgb green = 0xFF16A34A, amber = 0xFFF59E0B, sheetAmber = 0xFFD97706, red = 0xFFE11D48,
               sheetRed = 0xFFDC2626, blue = 0xFF2563EB, teal = 0xFF0D9488, slate = 0xFF64748B;
    struct Case {
        FoodType type;
        QRgb tile, sheet, cart;
    };
    // Green means vegetarian on every surface; a type the terminal does not
    // list is neither green nor red.
    const QList<Case> cases{
        {FoodType::veg, green, green, green},       {FoodType::egg, amber, sheetAmber, sheetAmber},
        {FoodType::nonVeg, red, sheetRed, sheetRed}, {FoodType::drink, red, blue, blue},
        {FoodType::halal, red, teal, teal},          {FoodType::other, slate, slate, slate},
    };
    for (const auto &c : cases) {
        // The three checks below look alike for every type, so the trace puts the type's name into
        // a failure message.
        SCOPED_TRACE(enumName(c.type).toStdString());
        EXPECT_EQ(pos::foodTypeColor(c.type, pos::MarkStyle::tile).rgba(), c.tile);
        EXPECT_EQ(pos::foodTypeColor(c.type, pos::MarkStyle::sheet).rgba(), c.sheet);
        EXPECT_EQ(pos::foodTypeColor(c.type, pos::MarkStyle::cart).rgba(), c.cart);
    }
}

// The word "order" is dropped in either case and even when repeated, together with hashes and
// blanks, so "order order #9" gives "9". "ORD-12" stays whole, because "ORD" is not that word.
// When nothing is left, the result is "1", not an empty text.
TEST(PosTexts, OrderNumberLosesLeadingWordsHashesAndBlanks)
{
    const QList<QPair<QString, QString>> cases{{"Order #45", "45"}, {"ORDER # 7", "7"}, {"#ORD-12", "ORD-12"},
                                               {"#", "1"},          {"  ", "1"},         {"order order #9", "9"},
                                               {"12", "12"}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(pos::cleanOrderNumberText(in), out) << in.toStdString();
}

TEST(PosTexts, PlatformIconColourBadgeAndSubtitle)
{
    EXPECT_EQ(PosOrderTypeModal::_iconNameForPlatform("Swiggy Delivery"), "rider");
    EXPECT_EQ(PosOrderTypeModal::_colorForPlatform("Swiggy Delivery"), 0xFFFC8019u);
    EXPECT_EQ(PosOrderTypeModal::_iconNameForPlatform("Own Riders"), "moped");
    EXPECT_EQ(PosOrderTypeModal::_colorForPlatform("Own Riders"), 0xFF3A5463u);
    EXPECT_EQ(PosOrderTypeModal::badgeForPlatform("Own Riders"), "DIRECT FLEET");
    EXPECT_EQ(PosOrderTypeModal::badgeForPlatform("Zomato"), "LIVE AGGREGATOR");
    EXPECT_EQ(PosOrderTypeModal::_iconNameForPlatform("Uber Eats"), "bag");
    EXPECT_EQ(PosOrderTypeModal::_colorForPlatform("Dunzo"), 0xFF3B82F6u);
    EXPECT_EQ(PosOrderTypeModal::_iconNameForPlatform("Food Panda"), "fastFood");

    // One platform object is changed step by step, so the order of these checks matters. A fee
    // above zero is shown with two decimals, a zero fee gives the general text, and a description
    // then replaces that text.
    PosDeliveryPlatform own;
    own.name = "Own Riders";
    own.deliveryFee = 30;
    EXPECT_EQ(PosOrderTypeModal::subtitleForPlatform(own), "Delivery fee: ₹30.00 • Live tracking");
    own.deliveryFee = 0;
    EXPECT_EQ(PosOrderTypeModal::subtitleForPlatform(own), "Fleet integration • Live order dispatch");
    own.description = "Our bikes";
    EXPECT_EQ(PosOrderTypeModal::subtitleForPlatform(own), "Our bikes");
}

TEST(PosTexts, PictureAddresses)
{
    // The base address is a global setting without a trailing slash. Relative paths with and
    // without a leading slash must both join it with exactly one slash.
    AppSettings::setBackendBaseUrl("http://backend.test");
    EXPECT_EQ(pos::resolvedImageUrl("  https://cdn.test/a.jpg "), QString("https://cdn.test/a.jpg"));
    // An "assets/" path is returned unchanged, unlike the relative "uploads/" path below, which
    // gets the backend address.
    EXPECT_EQ(pos::resolvedImageUrl("assets/x.png"), QString("assets/x.png"));
    EXPECT_EQ(pos::resolvedImageUrl("uploads/a.jpg"), QString("http://backend.test/uploads/a.jpg"));
    EXPECT_EQ(pos::resolvedImageUrl("/uploads/a.jpg"), QString("http://backend.test/uploads/a.jpg"));
    EXPECT_FALSE(pos::resolvedImageUrl("   ").has_value());
    // Puts the global setting back, so that later tests do not inherit this backend address.
    AppSettings::reset();
}

} // namespace
} // namespace dinevo::test
