// The kit's text link: it draws only its text and icon (no panel in any
// state), shows its whole text at its size hint, elides when squeezed,
// places its content as its look says, and marks the pointer with an
// underline or its hover colour.
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/link_button.h"

#include <QEnterEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// Paints the widget over an opaque page colour without showing it on screen. Passing DrawChildren
// alone leaves out DrawWindowBackground, which render() includes by default; with it the widget's
// own background could cover the page and every pixel might count as ink.
QImage render(QWidget &widget, const QColor &page)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(page);
    QPainter painter(&image);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The columns (left, right) that hold any pixel other than the page; -1 when none.
std::pair<int, int> inkColumns(const QImage &image, const QColor &page)
{
    // The comparison with the page is exact, so faint antialiased edges count as ink too. Ink in
    // columns 3 to 7 gives {3, 7}, and gaps between letters do not matter.
    int left = -1;
    int right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) != page) {
                // Columns are visited left to right, so the first hit fixes left while right keeps
                // moving to the latest hit. The break leaves only the inner loop, since one inked
                // pixel settles a column.
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return {left, right};
}

// Sends the event straight to the widget, so no real pointer or event loop is needed and the hover
// state has changed by the time this returns.
void hover(QWidget &widget, bool in)
{
    if (in) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&widget, &leave);
    }
}

TEST(KitLinkButton, DrawsOnlyItsContentWhereItsLookPlacesIt)
{
    const QColor page = Theme::color(Theme::kAuthBackgroundBottom);
    struct Case {
        const char *name;
        Qt::Alignment alignment;
        int padding;
        bool withIcon;
    };
    // Qt::AlignCenter contains neither AlignLeft nor AlignRight, so the first two cases reach the
    // final else of the alignment check below.
    const Case cases[] = {
        {"centred text", Qt::AlignCenter, 0, false},
        {"centred, icon and padding", Qt::AlignCenter, 4, true},
        {"left, icon", Qt::AlignLeft | Qt::AlignVCenter, 0, true},
        {"right", Qt::AlignRight | Qt::AlignVCenter, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::LinkButton link(QStringLiteral("Forgot Password?"),
                            {.text = Theme::color(Theme::kAuthLink), .padding = c.padding, .alignment = c.alignment});
        link.setFont(Theme::font(13, QFont::Bold));
        if (c.withIcon) {
            link.setIcon(ui::icon(ui::Glyph::arrowLeft, Theme::color(Theme::kAuthLink), 16));
            link.setIconSize(QSize(16, 16));
        }
        // A glyph keeps a little air inside its square; a letter's side bearing is smaller.
        const int bearing = c.withIcon ? 3 : 1;
        // At its size hint the whole text shows: the ink reaches the content's far end.
        const QSize hint = link.sizeHint();
        // No layout sizes this widget, and render() takes its image size from it, so the resize
        // must come before drawing. The font and icon are set earlier because the hint depends on
        // them.
        link.resize(hint);
        const auto [left, right] = inkColumns(render(link, page), page);
        // This has to stop the test first: with no ink left is -1, which would satisfy the upper
        // bound that follows.
        ASSERT_GE(left, 0) << "nothing drawn";
        // With padding 4 and an icon, the ink may start as late as column 4 + 3 = 7.
        EXPECT_LE(left, c.padding + bearing);
        EXPECT_GE(right, hint.width() - c.padding - 4) << "the text is cut short";
        EXPECT_EQ(render(link, page).pixelColor(0, 0), page) << "no panel under the link";

        // Given more room, the content sits where the alignment says.
        link.resize(hint.width() + 120, hint.height());
        // Centred ink has end columns that sum to the width minus one: in a width of 220, ink from
        // 60 to 159 gives 219. The tolerance of 4 on the sum allows about 2 pixels off centre.
        const auto [wideLeft, wideRight] = inkColumns(render(link, page), page);
        if (c.alignment & Qt::AlignLeft)
            EXPECT_LE(wideLeft, c.padding + bearing);
        else if (c.alignment & Qt::AlignRight)
            EXPECT_GE(wideRight, link.width() - c.padding - 4);
        else
            EXPECT_NEAR(wideLeft + wideRight, link.width() - 1, 4) << "centred";

        // Pressed, it still paints no panel.
        link.setDown(true);
        EXPECT_EQ(render(link, page).pixelColor(0, 0), page);
    }
}

TEST(KitLinkButton, SqueezedTextEndsInAnEllipsisAndKeepsItsWholeText)
{
    const QColor page = Theme::color(Theme::kSurface);
    ui::LinkButton link(QStringLiteral("A branch with a very long name indeed"),
                        {.text = Theme::color(Theme::kTextSecondary), .alignment = Qt::AlignLeft | Qt::AlignVCenter});
    link.setFont(Theme::font(12, QFont::DemiBold));
    link.resize(90, link.sizeHint().height());
    const auto [left, right] = inkColumns(render(link, page), page);
    // An empty drawing would give -1 for both ends and still pass the bound on right.
    EXPECT_GE(left, 0);
    EXPECT_LT(right, 90) << "drawn past its width";
    // Layouts normally respect the minimum size hint, so one as wide as the full text would keep
    // the link from ever being squeezed.
    EXPECT_LT(link.minimumSizeHint().width(), 90) << "a layout may squeeze it";
    EXPECT_EQ(link.text(), QStringLiteral("A branch with a very long name indeed"));
}

TEST(KitLinkButton, ATrailingChevronFollowsTheTextAndStaysWhenSqueezed)
{
    const QColor page = Theme::color(Theme::kSurface);
    ui::LinkButton link(QStringLiteral("A branch with a very long name indeed"),
                        {.text = Theme::color(Theme::kTextSecondary), .alignment = Qt::AlignLeft | Qt::AlignVCenter});
    link.setFont(Theme::font(12, QFont::DemiBold));
    // Measured before the glyph is set, so the later comparison shows only the room the chevron
    // adds.
    const int plain = link.sizeHint().width();
    link.setTrailingGlyph(ui::Glyph::chevronDown);
    EXPECT_GT(link.sizeHint().width(), plain) << "no room asked for the chevron";
    // The first width is read with the chevron already set and leaves room for everything; 90
    // forces the text to give way.
    for (const int width : {link.sizeHint().width(), 90}) {
        SCOPED_TRACE(width);
        link.resize(width, link.sizeHint().height());
        const auto [left, right] = inkColumns(render(link, page), page);
        EXPECT_GE(left, 0);
        EXPECT_LT(right, width) << "drawn past its width";
        // At width 90 the last ink must lie in column 74 or beyond.
        EXPECT_GE(right, width - 16) << "the chevron is not at the end";
    }
    EXPECT_EQ(link.text(), QStringLiteral("A branch with a very long name indeed"));
}

TEST(KitLinkButton, ThePointerUnderlinesOrRecoloursIt)
{
    const QColor page = Theme::color(Theme::kSurface);
    struct Case {
        const char *name;
        ui::LinkLook look;
        QColor hoveredText;
        bool underline;
    };
    // The first case expects the same text colour when hovered as when idle, so only the underline
    // can make its two images differ.
    const Case cases[] = {
        {"underlined link", {.text = Theme::color(Theme::kPrimary)}, Theme::color(Theme::kPrimary), true},
        {"recoloured selector",
         {.text = Theme::color(Theme::kTextSecondary), .hoverText = Theme::color(Theme::kPrimary), .underlineOnHover = false},
         Theme::color(Theme::kPrimary),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::LinkButton link(QStringLiteral("Remember Me"), c.look);
        link.setFont(Theme::font(13, QFont::DemiBold));
        link.resize(link.sizeHint());
        // Taken before any enter event, this is the baseline for the hovered image and for the one
        // after the pointer leaves. The size must stay fixed in between, as images of different
        // sizes never compare equal.
        const QImage idle = render(link, page);
        EXPECT_EQ(link.currentText(), c.look.text);

        hover(link, true);
        EXPECT_TRUE(link.isHovered());
        EXPECT_EQ(link.currentText(), c.hoveredText);
        const QImage hovered = render(link, page);
        EXPECT_NE(hovered, idle) << "the pointer shows";
        // An underline puts ink where the page showed before, so the comparison of shapes applies
        // only to the look without one.
        if (!c.underline) {
            // Only the colour changes: the same pixels carry ink.
            for (int y = 0; y < idle.height(); ++y)
                for (int x = 0; x < idle.width(); ++x)
                    ASSERT_EQ(idle.pixelColor(x, y) == page, hovered.pixelColor(x, y) == page) << x << "," << y;
        }

        hover(link, false);
        EXPECT_EQ(render(link, page), idle);

        // The enter event arrives after disabling, so the muted colour has to win over the hover
        // colour as well as the idle one.
        link.setEnabled(false);
        hover(link, true);
        EXPECT_EQ(link.currentText(), Theme::color(Theme::kTextMuted)) << "a disabled link reads muted";
    }
}

} // namespace
} // namespace dinevo::test
