// The kit's gallery: every part in every variant and state rendered
// offscreen, checked where a look can go wrong (sizes, text that fits, text
// that reads against its fill, nothing painted outside a rounded shape),
// and put together into one picture for a person to look at. The picture
// goes to $DINEVO_KIT_GALLERY, or ui_kit_gallery.png in the build folder.
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "platform/theme_status.h"
#include "restaurant/views/widgets/permission_denied_dialog.h"
#include "widgets/ui/button.h"
#include "widgets/ui/card.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/contrast.h"
#include "widgets/ui/dialog_frame.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/state_view.h"
#include "widgets/ui/text.h"

#include "support/await.h"
#include "support/pixel_contrast.h"

#include <QCursor>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

// Tests on the default Stage compare corner pixels with this colour exactly, with no rounding
// allowed. A test that gives its Stage another background must expect that colour instead, as the
// pill tests do with white.
const QColor kBackground = QColor::fromRgba(Theme::kPageBackground);

// One tile of the picture. The caption is drawn under the image, so it should stay short: it gets
// the image's width plus 40 pixels.
struct Shot {
    QString caption;
    QImage image;
};
// A titled block of tiles. Shots keep the order in which they were appended and wrap onto new rows
// when written out.
struct Section {
    QString title;
    QList<Shot> shots;
};

// The parts' pictures, gathered by every test and written once at the end.
QList<Section> &sections()
{
    // Built at the first call rather than at program start, so no test depends on the order in
    // which globals are set up. It also outlives the tests, which lets the environment's teardown
    // still read it.
    static QList<Section> all;
    return all;
}

// Finds the section by its title or adds it at the end, so two calls with one title fill the same
// section. The reference points into the list: adding another section may move the elements, so
// fetch it again after that instead of keeping it. The button test does so for each variant and
// size.
Section &section(const QString &title)
{
    for (auto &s : sections())
        if (s.title == title)
            return s;
    sections().append({title, {}});
    return sections().last();
}

// Where the picture is saved. The variable wins when it is set and not empty; otherwise the path
// is taken from the program's own folder, one level up, whatever the working directory is. A
// relative path in the variable is used as it stands and so does depend on the working directory.
QString galleryPath()
{
    const QString env = qEnvironmentVariable("DINEVO_KIT_GALLERY");
    if (!env.isEmpty())
        return env;
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../ui_kit_gallery.png"));
}

// Runs one layout function twice, first without a painter to measure and then with one to draw.
// Both passes do the same arithmetic, so the image is exactly as high as the drawing needs. A
// change to the spacing belongs inside the lambda, outside the checks on the painter, or the two
// passes drift apart.
void writeGallery()
{
    constexpr int kWidth = 1500;
    constexpr int kGap = 14;
    const QFont titleFont = Theme::font(16, QFont::ExtraBold);
    const QFont captionFont = Theme::font(10, QFont::Medium);
    // Lay out once to learn the height, then paint.
    auto layout = [&](QPainter *p) {
        int y = kGap;
        for (const auto &s : sections()) {
            // A null painter means the measuring pass. Only drawing may sit in these blocks;
            // moving y, x or rowHeight in here would give a height that does not fit the drawing.
            if (p) {
                p->setFont(titleFont);
                p->setPen(QColor::fromRgba(Theme::kTextPrimary));
                p->drawText(QRect(kGap, y, kWidth, 22), Qt::AlignLeft | Qt::AlignVCenter, s.title);
            }
            // The title takes 22 pixels and leaves 6 below it before the first row.
            y += 28;
            int x = kGap;
            int rowHeight = 0;
            for (const auto &shot : s.shots) {
                // A tiny picture such as a short pill still takes 60 pixels, which keeps the next
                // tile's caption from starting too close.
                const int w = std::max(shot.image.width(), 60);
                // Starts a new row when the tile would cross the right margin. With three tiles
                // 500 wide, x goes 14, 528, 1042; the third would end at 1542, past 1486, so it
                // goes back to 14 on the next row. The second condition keeps a tile wider than
                // the page on the row it opened, where a wrap would only add an empty row.
                if (x + w > kWidth - kGap && x > kGap) {
                    x = kGap;
                    y += rowHeight + kGap;
                    rowHeight = 0;
                }
                if (p) {
                    p->drawImage(x, y, shot.image);
                    p->setFont(captionFont);
                    p->setPen(QColor::fromRgba(Theme::kTextSecondary));
                    p->drawText(QRect(x, y + shot.image.height() + 2, w + 40, 14), Qt::AlignLeft, shot.caption);
                }
                x += w + kGap;
                // The extra 16 is the caption: 2 pixels of space and 14 of text. The row is as
                // high as its tallest tile, so captions under shorter tiles end above the next row
                // too.
                rowHeight = std::max(rowHeight, shot.image.height() + 16);
            }
            y += rowHeight + 2 * kGap;
        }
        return y;
    };
    // The measuring pass has to come first, since a QImage cannot grow once the painter is on it.
    const int height = layout(nullptr);
    QImage out(kWidth, height, QImage::Format_ARGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::TextAntialiasing);
    layout(&painter);
    // The painter has to let go of the image before it is saved.
    painter.end();
    const QString path = galleryPath();
    // Saving does not create folders, so a path from the variable that names a new folder needs
    // this first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed save is reported from the environment's teardown and still fails the run, although
    // the tests themselves are over by then.
    EXPECT_TRUE(out.save(path)) << path.toStdString();
}

// Googletest calls TearDown once after the last test of the program, which is when the sections
// are complete. Writing from a single test would miss what later tests add.
class GalleryEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        // When a filter runs none of the tests that gather shots, nothing is written and an
        // earlier picture stays on disk as it was.
        if (!sections().isEmpty())
            writeGallery();
    }
};
// The variable exists only to make the call happen while globals are set up, before the tests run.
// Googletest owns the environment and deletes it, so nothing here may.
const auto *const kGalleryEnvironment = ::testing::AddGlobalTestEnvironment(new GalleryEnvironment);

// A small window of the page background holding one part.
void hover(QWidget *widget)
{
    // The event goes straight to the widget and is handled before sendEvent returns, so the real
    // pointer need not move. The point (4, 4) is in the widget's own coordinates.
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QApplication::sendEvent(widget, &enter);
}

// How many pixels inside area differ between two pictures of one stage.
int differingPixels(const QImage &a, const QImage &b, const QRect &area)
{
    // Pictures of different sizes count as different in the whole area. This also keeps the loop
    // from reading past the edge of the smaller one. The area itself must lie inside both
    // pictures.
    if (a.size() != b.size())
        return area.width() * area.height();
    int out = 0;
    // QRect's bottom and right are the last pixels inside it (top + height - 1), hence <= and not
    // <. Pixels are compared exactly, so a change of one step in one channel counts as much as a
    // new colour.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            out += a.pixel(x, y) != b.pixel(x, y);
    return out;
}

// Shows one part in a real window so that it is laid out, styled and able to take focus, and takes
// pictures of that window. The layout makes the part a child of the window, so the part is deleted
// with the Stage: callers pass a new widget and must neither delete it nor use it after the Stage
// is gone. The part's geometry() is also its place in the picture, as long as one logical pixel is
// one picture pixel.
class Stage {
public:
    explicit Stage(QWidget *part, int margin = 8, QColor background = kBackground)
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, background);
        window.setPalette(palette);
        auto *layout = new QHBoxLayout(&window);
        // The margin leaves bare page around the part, so that the picture shows anything painted
        // right up to its edge against a known colour.
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->addWidget(part);
        // Away from the pointer, wherever an earlier test left it: an idle
        // part shows idle.
        window.move(QCursor::pos() + QPoint(40, 40));
        window.show();
        QApplication::setActiveWindow(&window);
        window.adjustSize();
        // Lets the show and layout events run now, so the part already has its size when the
        // constructor returns and a test asks for its geometry.
        QCoreApplication::processEvents();
    }
    // A state may change the part's size (a busy button shows its ring).
    QImage shoot()
    {
        window.adjustSize();
        QCoreApplication::processEvents();
        // Pictures are brought to one format so that they can be compared pixel by pixel with each
        // other and with plain colours.
        return window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // The pointer over part, as the part sees it, then the picture at once:
    // laying the window out again would tell the part the pointer has left.
    QImage shootHovered(QWidget *part)
    {
        // The picture is thrown away; the call is for its layout and event processing, so that
        // nothing is left pending between the enter event and the grab below.
        shoot();
        hover(part);
        return window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Open to the tests, which map child widgets into picture coordinates with it and set window
    // attributes on it.
    QWidget window;
};


// Gives focus the way the Tab key would, which is what lets a part tell keyboard focus from a
// click. hasFocus() needs the window to be active, and activation may take several turns of the
// event loop, so this waits for it. It returns false if focus does not arrive in time, and the
// caller has to stop there: a picture without focus proves nothing about the ring.
bool giveKeyboardFocus(Stage &stage, QWidget *widget)
{
    stage.window.setAttribute(Qt::WA_KeyboardFocusChange);
    stage.window.activateWindow();
    widget->setFocus(Qt::TabFocusReason);
    return spinUntil([&] { return widget->hasFocus(); }, 2000);
}

class KitGallery : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so that the parts are built with the
    // application's theme already in place. It needs the application object to exist by then.
    static void SetUpTestSuite() { Theme::applyApplicationTheme(qApp); }
};

// ---- Buttons --------------------------------------------------------------------

enum class State { idle, hover, pressed, disabled, focus, busy };
// The enum's value is the index into the names, so both lists must keep the same order:
// State::focus is 4 and gives "focus". A state added to the enum needs its name at the same place,
// or the lookup reads the wrong name or past the end.
const char *stateName(State s)
{
    static const char *names[] = {"idle", "hover", "pressed", "disabled", "focus", "busy"};
    return names[int(s)];
}
// The names follow the order in which ui::ButtonVariant declares its values. A variant inserted in
// the middle there must be inserted here too, or the captions and traces after it name the wrong
// button while the checks still pass.
const char *variantName(ui::ButtonVariant v)
{
    static const char *names[] = {"primary", "secondary", "outline", "danger", "ghost", "success", "dangerOutline",
                                  "warning", "brand", "soft", "quiet", "dangerGhost", "plain", "onBrand",
                                  "primaryOnDark", "tab", "chosenTab", "roundSoft", "roundWarning", "send",
                                  "sendAndPrint", "bill", "running", "editing", "switchOn", "switchOff",
                                  "disclosure"};
    return names[int(v)];
}
// Indexed like the names above, by the order of ui::ButtonSize.
const char *sizeName(ui::ButtonSize s)
{
    static const char *names[] = {"compact", "small", "medium", "large"};
    return names[int(s)];
}

// Each variant at each named height in each state: exactly the named height,
// the text whole, the corners outside the rounded shape untouched, the whole
// outline where there is one, and the text readable on the fill. Hover and
// keyboard focus each show; the focus ring stands out 3:1 from the page at
// the edge and from the fill inside it.
TEST_F(KitGallery, ButtonsInEveryVariantSizeAndState)
{
    // A variant is tested by being in this list; adding it to the kit or to variantName is not
    // enough. The 18 variants here, in four sizes and six states, give 432 shots in 72 sections.
    const QList<ui::ButtonVariant> variants{ui::ButtonVariant::primary, ui::ButtonVariant::secondary,
                                            ui::ButtonVariant::outline, ui::ButtonVariant::danger,
                                            ui::ButtonVariant::ghost, ui::ButtonVariant::success,
                                            ui::ButtonVariant::dangerOutline, ui::ButtonVariant::warning,
                                            ui::ButtonVariant::brand, ui::ButtonVariant::soft,
                                            ui::ButtonVariant::quiet, ui::ButtonVariant::dangerGhost,
                                            ui::ButtonVariant::plain, ui::ButtonVariant::onBrand,
                                            ui::ButtonVariant::primaryOnDark, ui::ButtonVariant::roundSoft,
                                            ui::ButtonVariant::switchOn, ui::ButtonVariant::disclosure};
    const QList<ui::ButtonSize> sizes{ui::ButtonSize::compact, ui::ButtonSize::small, ui::ButtonSize::medium,
                                      ui::ButtonSize::large};
    // Idle has to stay first: its picture is kept and the hover and focus pictures are measured
    // against it.
    const QList<State> states{State::idle, State::hover, State::pressed, State::disabled, State::focus, State::busy};
    for (const auto variant : variants)
        for (const auto size : sizes) {
            Section &out = section(QStringLiteral("Buttons: %1, %2").arg(variantName(variant), sizeName(size)));
            QImage idle;
            for (const auto state : states) {
                const QString where = QStringLiteral("%1 %2 %3").arg(variantName(variant), sizeName(size), stateName(state));
                SCOPED_TRACE(where.toStdString());
                // "&&" shows one ampersand, as on any push button.
                auto *button = new ui::Button(QStringLiteral("Roles && Permissions"), variant, size);
                // One variant carries a glyph, so the checks on room, outline and contrast also
                // run on a button that has more than text in it.
                if (variant == ui::ButtonVariant::secondary)
                    button->setGlyph(ui::Glyph::refresh);
                // Each state gets its own button and window, so a pressed or busy button leaves
                // nothing behind for the next state.
                Stage stage(button);
                switch (state) {
                case State::idle: break;
                case State::hover: break; // shot below
                case State::pressed: button->setDown(true); break;
                case State::disabled: button->setEnabled(false); break;
                case State::focus: ASSERT_TRUE(giveKeyboardFocus(stage, button)); break;
                case State::busy: button->setBusy(true); break;
                }
                const QImage image = state == State::hover ? stage.shootHovered(button) : stage.shoot();
                // Kept before the checks run, so a button that fails them is still in the picture
                // to look at.
                out.shots.append({stateName(state), image});

                // Read after the shot, because taking it lays the window out again and a busy
                // button may have changed its size.
                const QRect g = button->geometry();
                if (state == State::idle)
                    idle = image;
                // Asks for more changed pixels than one full row of the button holds: at 180
                // pixels wide, at least 181. A few stray pixels from the edge's smoothing are not
                // enough to pass.
                if (state == State::hover || state == State::focus)
                    EXPECT_GT(differingPixels(idle, image, g), g.width()) << "looks as it does idle";
                if (state == State::focus) {
                    // All samples lie on the middle row, where the rounded corners play no part.
                    // The ring is read one pixel in against the page and two pixels in against the
                    // fill. The fill comes from the idle picture, six pixels in, so the ring
                    // cannot colour the reference.
                    const int y = g.center().y();
                    const QColor fill = idle.pixelColor(g.left() + 6, y);
                    EXPECT_GE(ui::contrastRatio(image.pixelColor(g.left() + 1, y), kBackground), 3.0)
                        << "the ring does not stand out from the page";
                    EXPECT_GE(ui::contrastRatio(image.pixelColor(g.left() + 2, y), fill), 3.0)
                        << "the ring does not stand out from the fill";
                }
                EXPECT_EQ(g.height(), ui::buttonHeight(size));
                const QFontMetrics metrics(button->font());
                // Measured with one ampersand, as it is drawn; measuring the button's own text
                // would count both. The 20 pixels on top ask for at least 10 on each side.
                EXPECT_GE(g.width(), metrics.horizontalAdvance(QStringLiteral("Roles & Permissions")) + 2 * 10)
                    << "the text has no room";
                for (const QPoint corner : {g.topLeft(), g.topRight(), g.bottomLeft(), g.bottomRight()})
                    EXPECT_EQ(image.pixelColor(corner), kBackground)
                        << "painted outside the rounded shape at " << corner.x() << "," << corner.y();
                // A look without an outline has a fully transparent border, and there is nothing
                // to find at its edges. Equal colours have a ratio of 1, so 1.15 asks only that
                // the line can be told from the inside, not that it be strong.
                if (button->look().border.alpha() > 0) {
                    const QPoint c = g.center();
                    for (const QPoint edge : {QPoint(c.x(), g.top()), QPoint(c.x(), g.bottom()), QPoint(g.left(), c.y()),
                                              QPoint(g.right(), c.y())})
                        EXPECT_GT(ui::contrastRatio(image.pixelColor(edge), image.pixelColor(c.x(), c.y() - 6)), 1.15)
                            << "no outline at " << edge.x() << "," << edge.y();
                }
                // 4.5:1 is the WCAG level AA ratio for normal text, which does not apply to
                // controls that are switched off.
                if (state != State::disabled) {
                    // Inside the focus ring and the outline.
                    const int inset = int(std::ceil(button->look().borderWidth)) + 5;
                    // The inset grows with the outline: a border of 1.5 rounds up to 2 and gives
                    // 7, so the fill is read 7 pixels in from either end and the search for ink
                    // starts 9 pixels in. Without the inset the outline or the focus ring would be
                    // taken for fill or for text.
                    const QList<QPoint> fill{QPoint(g.left() + inset, g.center().y()),
                                             QPoint(g.right() - inset, g.center().y())};
                    EXPECT_GE(inkContrast(image, g.adjusted(inset + 2, 4, -inset - 2, -4), fill), 4.5);
                }
            }
        }
}

// ---- Chips and pills ---------------------------------------------------------------

TEST_F(KitGallery, ChipsSelectedAndNotInEveryState)
{
    Section &out = section(
        QStringLiteral("Chips (filter, soft, pill, field, tinted): plain and selected; idle, hover, pressed"));
    for (const auto variant : {ui::ChipVariant::filter, ui::ChipVariant::soft, ui::ChipVariant::pill,
                               ui::ChipVariant::field, ui::ChipVariant::tinted})
        for (const bool selected : {false, true})
            for (const auto state : {State::idle, State::hover, State::pressed}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                                 .arg(int(variant))
                                 .arg(selected ? "selected" : "plain", stateName(state))
                                 .toStdString());
                // A longer label together with a two-digit count, so that a chip which forgets one
                // of them in its width comes out too narrow.
                const QString text = QStringLiteral("Ready for Pickup");
                auto *chip = new ui::Chip(text, variant);
                chip->setCount(12);
                chip->setSelected(selected);
                Stage stage(chip);
                if (state == State::hover)
                    hover(chip);
                if (state == State::pressed)
                    chip->setDown(true);
                const QImage image = stage.shoot();
                out.shots.append({QStringLiteral("%1 %2").arg(selected ? "selected" : "plain", stateName(state)), image});
                const QRect g = chip->geometry();
                const int textWidth = QFontMetrics(chip->font()).horizontalAdvance(text);
                // 50 pixels beyond the label's own width, for the padding and the count together.
                EXPECT_GE(g.width(), textWidth + 28 + 22) << "label and count have no room";
                for (const QPoint corner : {g.topLeft(), g.topRight(), g.bottomLeft(), g.bottomRight()})
                    EXPECT_EQ(image.pixelColor(corner), kBackground);
                // The expected height comes from the kit's look for the variant, so a change of
                // height there needs no change here.
                EXPECT_EQ(g.height(), ui::chipLook(variant).height);
                EXPECT_EQ(chip->isChecked(), selected);
                // Covers the label and stops short of the count, whose ink would otherwise be
                // measured with it. For a chip at x = 8 with a text 110 wide, the area runs from
                // 20 to 133, and the fill is read at 13, before the label, and at 136, between
                // label and count.
                const QRect label(g.left() + 12, g.top() + 6, textWidth + 4, g.height() - 12);
                const QList<QPoint> fill{QPoint(g.left() + 5, g.center().y()),
                                         QPoint(label.right() + 3, g.center().y())};
                EXPECT_GE(inkContrast(image, label, fill), 4.5) << "the label does not read on its fill";
            }
}

// A status as the screens name it, with the text, fill and accent colours the theme gives it. The
// text also serves as the tile's caption.
struct PillCase {
    QString text;
    Theme::StatusLook look;
};

TEST_F(KitGallery, PillsAndStatusColoursRead)
{
    QList<PillCase> cases;
    // The index is cast to Theme::TableState below, so the names have to follow that enum's order.
    // A wrong order would put the wrong word on a colour without failing a check. The KOT states,
    // the order types and the tones further down work the same way.
    const QStringList tables{"Available", "Running", "Reserved", "Billed", "Out of service"};
    for (int i = 0; i < tables.size(); ++i)
        cases.append({tables[i], Theme::tableStateLook(Theme::TableState(i))});
    cases.append({"Paid", Theme::paymentStateLook(Theme::PaymentState::paid)});
    cases.append({"Pending", Theme::paymentStateLook(Theme::PaymentState::pending)});
    const QStringList kots{"New", "Cooking", "Ready", "Served", "Cancelled"};
    for (int i = 0; i < kots.size(); ++i)
        cases.append({kots[i], Theme::kotStateLook(Theme::KotState(i))});
    const QStringList types{"Dine In", "Takeaway", "Delivery"};
    for (int i = 0; i < types.size(); ++i)
        cases.append({types[i], Theme::orderTypeLook(Theme::OrderTypeTone(i))});
    const QStringList tones{"Neutral", "Brand", "Success", "Warning", "Danger", "Info"};

    Section &out = section(QStringLiteral("Pills: status colours (tables, payments, KOT, order types) and tones"));
    // Takes over the pill: the Stage inside deletes it when the lambda returns, so callers create
    // a pill in the call and keep no pointer to it.
    auto check = [&](ui::Pill *pill, const QString &caption) {
        SCOPED_TRACE(caption.toStdString());
        Stage stage(pill, 6, Qt::white);
        const QImage image = stage.shoot();
        out.shots.append({caption, image});
        // The page is white here, so a white corner pixel means that nothing was painted outside
        // the rounded shape.
        const QRect g = pill->geometry();
        // The 16 pixels are 8 on each side. The contrast area below leaves out the same 8, and the
        // fill is read 4 pixels in from either end, within that padding.
        EXPECT_GE(g.width(), QFontMetrics(pill->font()).horizontalAdvance(pill->text()) + 16);
        EXPECT_EQ(image.pixelColor(g.topLeft()), QColor(Qt::white));
        const QList<QPoint> fill{QPoint(g.left() + 4, g.center().y()), QPoint(g.right() - 4, g.center().y())};
        EXPECT_GE(inkContrast(image, g.adjusted(8, 2, -8, -2), fill), 4.5);
    };
    // Each status is checked twice: first the plain colour values, then a drawn pill. The first
    // catches a poor pair of colours in the theme, the second a pill that does not draw them as
    // given.
    for (const auto &c : cases) {
        // The tokens themselves: text on fill, and the solid accent on white
        // (a dot or bar next to text).
        EXPECT_GE(ui::contrastRatio(QColor::fromRgba(c.look.text), QColor::fromRgba(c.look.fill)), 4.5)
            << c.text.toStdString();
        EXPECT_GE(ui::contrastRatio(QColor::fromRgba(c.look.accent), Qt::white), 2.5) << c.text.toStdString();
        check(new ui::Pill(c.text, c.look), c.text);
    }
    // The tones use the medium size, while the status pills above use the default one, so both
    // sizes are drawn.
    for (int i = 0; i < tones.size(); ++i)
        check(new ui::Pill(tones[i], ui::PillTone(i), ui::Pill::Size::medium), tones[i]);
}

// Glyph pills: the glyph before the whole text, the corners round (nothing
// painted outside them), an outline where one is asked for.
TEST_F(KitGallery, GlyphPills)
{
    Section &out = section(QStringLiteral("Glyph pills: rising, falling, a table, plain"));
    struct Case {
        const char *caption;
        QString text;
        ui::GlyphPillLook look;
    };
    // Fields not named here keep the defaults of the look. The designated initialisers must follow
    // the order in which the struct declares its members, or the code does not compile.
    const Case cases[] = {
        {"rising", QStringLiteral("12.5%"),
         {.text = Theme::color(Theme::kEmerald700), .fill = Theme::color(Theme::kGreen100), .pixelSize = 11.5,
          .weight = QFont::ExtraBold, .glyph = ui::Glyph::arrowUp}},
        {"falling", QStringLiteral("-3.5% vs last month"),
         {.text = Theme::color(Theme::kRed700), .fill = Theme::color(Theme::kRed100), .pixelSize = 11.5,
          .weight = QFont::ExtraBold, .glyph = ui::Glyph::arrowDown}},
        {"table", QStringLiteral("T4"),
         {.text = Theme::color(Theme::kTextPrimary), .fill = Theme::color(Theme::kSlate50),
          .border = Theme::color(Theme::kBorder), .pixelSize = 12.5, .glyph = ui::Glyph::diningTable,
          .glyphColour = Theme::color(Theme::kIndigo500), .glyphSize = 15, .padding = {8, 4, 10, 4}}},
        {"plain", QStringLiteral("3 Methods"),
         {.text = Theme::color(Theme::kSlate600), .fill = Theme::color(Theme::kSlate100)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        auto *pill = ui::glyphPill(c.text, c.look);
        Stage stage(pill, 6, Qt::white);
        const QImage image = stage.shoot();
        out.shots.append({c.caption, image});
        const QRect g = pill->geometry();
        EXPECT_EQ(image.pixelColor(g.topLeft()), QColor(Qt::white)) << "square corner";
        // The label is found by its object name, so renaming it in the kit breaks this test and
        // the next one. The assertion stops the test before a null pointer is used.
        auto *text = pill->findChild<QLabel *>(QStringLiteral("pillText"));
        ASSERT_TRUE(text);
        EXPECT_GE(text->width(), QFontMetrics(text->font()).horizontalAdvance(c.text)) << "cut";
        // The label's own geometry is relative to its parent inside the pill, so it has to be
        // mapped to the window before it can be used as a place in the picture.
        const QRect t(text->mapTo(&stage.window, QPoint(0, 0)), text->size());
        // Three pixels in from the right edge is within the pill's padding, so the pixel read
        // there is bare fill and not part of the text.
        EXPECT_GE(inkContrast(image, t, {QPoint(g.right() - 3, g.center().y())}), 4.5);
        if (c.look.border.alpha() > 0)
            EXPECT_GT(ui::contrastRatio(image.pixelColor(g.center().x(), g.top()), image.pixelColor(g.right() - 3, g.center().y())),
                      1.05)
                << "no outline";
    }
}

// A glyph pill in a text role draws as the same pill asked for in the role's
// size and weight (corners, glyph, padding, text), and its text takes the
// role's whole font, the spacing of an overline too.
TEST_F(KitGallery, GlyphPillInATextRoleDrawsAsItsSizeAndWeight)
{
    // Pairs a text role with a look that leaves out size and weight, since both are to come from
    // the role.
    struct Case {
        const char *caption;
        ui::TextRole role;
        ui::GlyphPillLook look;
    };
    const Case cases[] = {
        {"micro, round to its text", ui::TextRole::micro,
         {.text = Theme::color(Theme::kWhite), .fill = Theme::color(Theme::kEmerald500)}},
        {"micro, its own corners and padding", ui::TextRole::micro,
         {.text = Theme::color(Theme::kPrimary), .fill = Theme::color(Theme::kPrimary, 0.12), .padding = {6, 1, 6, 1},
          .radius = Theme::kRadiusSmall}},
        {"strong, outlined, a glyph of its own side", ui::TextRole::strong,
         {.text = Theme::color(Theme::kTextPrimary), .fill = Theme::color(Theme::kSlate50),
          .border = Theme::color(Theme::kBorder), .glyph = ui::Glyph::diningTable,
          .glyphColour = Theme::color(Theme::kIndigo500), .glyphSize = 15, .padding = {8, 4, 10, 4}}},
        {"caption, the glyph sized from the text", ui::TextRole::caption,
         {.text = Theme::color(Theme::kEmerald700), .fill = Theme::color(Theme::kGreen100), .glyph = ui::Glyph::arrowUp}},
    };
    const QString text = QStringLiteral("T12 Today");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // Sizes the role form must not read.
        ui::GlyphPillLook stray = c.look;
        // 21 pixels and a light weight differ from what the roles give. If the role form used
        // either of them, its text would come out in another size or thickness and the comparison
        // with the sized pill would fail.
        stray.pixelSize = 21;
        stray.weight = QFont::Light;
        ui::GlyphPillLook sized = c.look;
        // The same look with the role's size and weight written out, which is what the pixel form
        // needs to draw an equal pill.
        sized.pixelSize = ui::textLook(c.role).pixelSize;
        sized.weight = ui::textLook(c.role).weight;

        auto *byRole = ui::glyphPill(text, c.role, stray);
        Stage roleStage(byRole, 6, Qt::white);
        const QImage rolePicture = roleStage.shoot();
        auto *bySize = ui::glyphPill(text, sized);
        Stage sizeStage(bySize, 6, Qt::white);
        const QImage sizePicture = sizeStage.shoot();

        // Checked before the pixels, because pictures of unequal size count as wholly different
        // and the number would then say little about the cause.
        EXPECT_EQ(byRole->size(), bySize->size());
        // No tolerance: both pills go through the same drawing on the same white page, so even one
        // differing pixel means they were laid out or coloured differently.
        EXPECT_EQ(differingPixels(rolePicture, sizePicture, rolePicture.rect()), 0);
        auto *label = byRole->findChild<QLabel *>(QStringLiteral("pillText"));
        ASSERT_TRUE(label);
        // Equal pictures alone could hide a difference that this text does not show, so the whole
        // font is compared as well.
        EXPECT_EQ(label->font(), ui::font(c.role));
    }

    // An overline keeps its letter spacing, which the pixel form has not.
    std::unique_ptr<QWidget> overline(ui::glyphPill(
        QStringLiteral("NEW"), ui::TextRole::overline,
        {.text = Theme::color(Theme::kSlate600), .fill = Theme::color(Theme::kSlate100)}));
    // This pill is not put on a Stage, so no window owns it and the unique_ptr deletes it. Looking
    // at its font needs neither a window nor a layout.
    auto *label = overline->findChild<QLabel *>(QStringLiteral("pillText"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->font(), ui::font(ui::TextRole::overline));
    EXPECT_GT(label->font().letterSpacing(), 0);
}

// The table states as the floor screens draw them: a tile of fill, border
// and text.
TEST_F(KitGallery, TableStateTiles)
{
    Section &out = section(QStringLiteral("Table states: fill, border, text, accent"));
    const QStringList names{"Available", "Running", "Reserved", "Billed", "Out of service"};
    // Drawn by hand from the theme's colours instead of through a widget, so only the colours are
    // under test here and not the floor screens that use them.
    for (int i = 0; i < names.size(); ++i) {
        const auto look = Theme::tableStateLook(Theme::TableState(i));
        QImage tile(130, 90, QImage::Format_ARGB32);
        tile.fill(Qt::white);
        QPainter p(&tile);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(look.border), 1.5));
        p.setBrush(QColor::fromRgba(look.fill));
        // Four pixels of white stay around the tile, so the 1.5 wide outline is not cut off at the
        // image's edge.
        p.drawRoundedRect(QRectF(4, 4, 122, 82), 14, 14);
        p.setBrush(QColor::fromRgba(look.accent));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(20, 22), 5, 5);
        p.setPen(QColor::fromRgba(look.text));
        p.setFont(Theme::font(18, QFont::ExtraBold));
        p.drawText(QRect(14, 32, 110, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("T%1").arg(i + 1));
        p.setFont(Theme::font(11, QFont::Bold));
        p.drawText(QRect(14, 58, 110, 20), Qt::AlignLeft | Qt::AlignVCenter, names[i]);
        // Drawing has to be finished before the image is copied into the section and read below.
        p.end();
        out.shots.append({names[i], tile});
        // The area is the line with the state's name. The point (10, 70) lies left of the text,
        // which starts at 14, and inside the tile, which starts at 4, so it reads the fill.
        EXPECT_GE(inkContrast(tile, QRect(14, 58, 100, 20), {QPoint(10, 70)}), 4.5) << names[i].toStdString();
    }
}

// ---- Icon buttons ------------------------------------------------------------------

// The ringed round tool in a few colours: its ring shows on the page, its
// pale fill lies under the pointer's tint and the deeper pressed tint, and
// nothing is painted outside the circle.
TEST_F(KitGallery, RingedIconButtonsInEveryState)
{
    Section &out = section(QStringLiteral("Icon buttons: ringed round tools (primary, blue, red); idle, hover, pressed"));
    const QList<QPair<const char *, QRgb>> colours{
        {"primary", Theme::kPrimary}, {"blue", Theme::kBlue500}, {"red", Theme::kRed500}};
    const QColor page = Qt::white;
    for (const auto &[name, rgb] : colours)
        for (const auto state : {State::idle, State::hover, State::pressed}) {
            const QString where = QStringLiteral("%1 %2").arg(name, stateName(state));
            SCOPED_TRACE(where.toStdString());
            const QColor colour = Theme::color(rgb);
            auto *button = ui::ringedIconButton(QStringLiteral("tool"), ui::Glyph::eye, colour, 28, 15);
            Stage stage(button, 6, page);
            // The window may open under the pointer: idle is the pointer gone.
            QEvent leave(QEvent::Leave);
            // Sent before the hover or pressed state is set, so these start from the same idle
            // button wherever the real pointer is.
            QApplication::sendEvent(button, &leave);
            if (state == State::hover)
                hover(button);
            if (state == State::pressed)
                button->setDown(true);
            const QImage image = stage.shoot();
            out.shots.append({stateName(state), image});
            const QRect g = button->geometry();
            EXPECT_EQ(image.pixelColor(g.topLeft()), page) << "painted outside the circle";
            // The glyph is 15 wide in a button of 28, which leaves more than 6 pixels on each side
            // of it. Five pixels in therefore reads only fill and tint.
            const QPoint inside(g.left() + 5, g.center().y()); // clear of the glyph and the ring
            const QPoint ring(g.left(), g.center().y());
            if (state != State::pressed) // pressed, the fill is as deep as the ring
                EXPECT_GT(ui::contrastRatio(image.pixelColor(ring), image.pixelColor(inside)), 1.05) << "no ring";
            // The same colour at another strength: the fill, the hover tint and the pressed tint
            // differ only in alpha.
            const auto tint = [&](qreal alpha) {
                QColor c = colour;
                c.setAlphaF(alpha);
                return c;
            };
            // Idle adds nothing to the fill's 8 %, hover lays 16 % over it and pressed 24 %. For a
            // colour channel of 0 on the white page the fill gives about 235, hover then about 197
            // and pressed about 178.
            const qreal depth = state == State::idle ? 0 : state == State::hover ? 0.16 : 0.24;
            const QColor shown = image.pixelColor(inside);
            const QColor want = ui::composite(tint(depth), ui::composite(tint(0.08), page));
            // The differences of the three channels are added up and may reach 6 in all, about two
            // steps a channel, which leaves room for rounding in the two blends.
            EXPECT_LE(std::abs(shown.red() - want.red()) + std::abs(shown.green() - want.green())
                          + std::abs(shown.blue() - want.blue()),
                      6)
                << "the tint over the fill is not " << depth * 100 << " % of the colour";
        }
}

// ---- Text, cards, dividers, icons ---------------------------------------------------

TEST_F(KitGallery, TextRolesReadOnCardsAndPage)
{
    Section &out = section(QStringLiteral("Text roles, cards and a divider"));
    // The samples carry the kind of text each role is meant for. A role left out of this list is
    // checked neither for contrast nor for fit in this test.
    const QList<QPair<QString, ui::TextRole>> roles{
        {"Hero: Welcome back", ui::TextRole::hero},        {"Display ₹12,480.00", ui::TextRole::display},
        {"Banner: Payment Successful!", ui::TextRole::banner}, {"Title: Access Denied", ui::TextRole::title},
        {"Heading: Paneer Tikka", ui::TextRole::heading}, {"Body: two lines of running text", ui::TextRole::body},
        {"Label: Customer name", ui::TextRole::label},   {"Caption: 12 Mar, 7:45 PM", ui::TextRole::caption},
        {"Amount ₹2,226.00", ui::TextRole::amount},       {"Strong: Ravi Kumar", ui::TextRole::strong},
        {"Lead: Table Reservations", ui::TextRole::lead},  {"Tag: 12 Orders", ui::TextRole::tag},
        {"Badge: PAID", ui::TextRole::badge},              {"Micro: DINE-IN MAP", ui::TextRole::micro}};
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->setSpacing(6);
    for (const auto &[text, role] : roles) {
        // Checked on the colour values themselves, against both white and the page, because only
        // the white ground is drawn below.
        const QColor ink = QColor::fromRgba(ui::textLook(role).colour);
        EXPECT_GE(ui::contrastRatio(ink, Qt::white), 4.5) << text.toStdString();
        EXPECT_GE(ui::contrastRatio(ink, kBackground), 4.5) << text.toStdString();
        auto *label = ui::label(text, role);
        v->addWidget(label);
    }
    v->addWidget(new ui::Divider);
    Stage texts(column, 12, Qt::white);
    // Has to come after the Stage is built: before the layout has run, the labels do not have
    // their final width.
    for (auto *label : column->findChildren<QLabel *>())
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text())) << "cut";
    out.shots.append({"roles", texts.shoot()});

    for (const auto variant :
         {ui::CardVariant::surface, ui::CardVariant::flat, ui::CardVariant::tinted, ui::CardVariant::raised})
        for (const bool hovered : {false, true}) {
            auto *card = new ui::Card(variant);
            card->setClickable(true);
            card->setFixedSize(150, 80);
            auto *inner = new QVBoxLayout(card);
            inner->addWidget(ui::label(QStringLiteral("Table T4"), ui::TextRole::heading));
            inner->addWidget(ui::label(QStringLiteral("4 seats"), ui::TextRole::caption));
            Stage stage(card, 10);
            if (hovered)
                hover(card);
            const QImage image = stage.shoot();
            out.shots.append({QStringLiteral("card %1%2").arg(int(variant)).arg(hovered ? " hover" : ""), image});
            EXPECT_EQ(image.pixelColor(card->geometry().topLeft()), kBackground) << "square card corner";
            if (hovered) // the hover tint shows under the pointer
                EXPECT_NE(image.pixelColor(card->geometry().center() + QPoint(50, 0)),
                          ui::cardLook(variant).fill);
        }
}

TEST_F(KitGallery, EveryGlyphIsDrawn)
{
    Section &out = section(QStringLiteral("Icon set"));
    // Holds the pictures of the glyphs seen so far. Comparing each new one with all of these
    // covers every pair once.
    QList<QImage> drawn;
    for (const auto glyph : ui::allGlyphs()) {
        const QImage image = ui::pixmap(glyph, QColor::fromRgba(Theme::kTextPrimary), 24).toImage();
        // Counts the pixels that are more than half opaque, so a faint trace of smoothing does not
        // pass for a drawn glyph.
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        EXPECT_GE(ink, 6) << ui::glyphName(glyph) << " draws nothing";
        for (const QImage &other : std::as_const(drawn))
            EXPECT_NE(image, other) << ui::glyphName(glyph) << " looks like another glyph";
        // Added only after the comparison, or the glyph would be found equal to itself.
        drawn.append(image);
        QImage tile(40, 40, QImage::Format_ARGB32);
        tile.fill(Qt::white);
        // The painter is a temporary and ends with this statement, so the tile is finished when it
        // is appended. The offset of 8 centres a 24 pixel glyph in the 40 pixel tile.
        QPainter(&tile).drawImage(8, 8, image);
        out.shots.append({ui::glyphName(glyph), tile});
    }
}

// ---- States and dialogs -----------------------------------------------------------------

TEST_F(KitGallery, EmptyLoadingAndFailedStates)
{
    Section &out = section(QStringLiteral("Empty, loading and load-failed states"));
    for (const auto kind : {ui::StateView::Kind::empty, ui::StateView::Kind::loading, ui::StateView::Kind::failed}) {
        auto *view = new ui::StateView(kind);
        // Only the failed state gets a second line; the other two get an empty string for it.
        view->setTexts(kind == ui::StateView::Kind::empty     ? QStringLiteral("No modifier groups yet")
                       : kind == ui::StateView::Kind::loading ? QStringLiteral("Loading groups…")
                                                              : QStringLiteral("Could not load the groups"),
                       kind == ui::StateView::Kind::failed ? QStringLiteral("The server did not answer.")
                                                           : QString());
        if (kind == ui::StateView::Kind::empty)
            view->setAction(QStringLiteral("Add Group"));
        view->setFixedSize(320, 280);
        Stage stage(view, 0, Qt::white);
        // The caption is picked by the enum's value, so the three words must stay in the order of
        // ui::StateView::Kind.
        out.shots.append({QStringList{"empty", "loading", "failed"}[int(kind)], stage.shoot()});
        // The button is expected to exist in all three kinds and merely be hidden while loading,
        // so the pointer is used without a check. isVisible() tells the truth here only because
        // the Stage has shown the window.
        auto *action = view->actionButton();
        EXPECT_EQ(action->isVisible(), kind != ui::StateView::Kind::loading);
        // The test sets no action text for the failed state, so "Retry" has to come from the view
        // itself.
        if (kind == ui::StateView::Kind::failed)
            EXPECT_EQ(action->text(), QStringLiteral("Retry"));
        // The view has a fixed size, so an action pushed down by longer texts would end up outside
        // it. A hidden button has no place worth checking.
        if (action->isVisible())
            EXPECT_TRUE(view->rect().contains(action->geometry())) << "the action falls outside the view";
    }
}

// The picture states of the live boards: a picture, or a glyph on a round
// disc when there is none, the texts and a text action inside the state;
// the stale banner's text reads on its amber bar.
TEST_F(KitGallery, PictureStatesAndTheStaleBanner)
{
    Section &out = section(QStringLiteral("Picture states (picture, no picture, load failed) and the stale banner"));
    struct Case {
        const char *caption;
        ui::PictureState spec;
        bool drawn; // the picture rather than the disc
    };
    // The three ways to the top part of a state: a picture that loads, a path with no picture
    // behind it, and no path at all. The last two must both fall back to the disc, so drawn is
    // false for them.
    const Case cases[] = {
        {"picture",
         {.name = QStringLiteral("state"),
          .picture = QStringLiteral("assets/business_tools/carts.png"),
          .pictureSize = 130,
          .title = QStringLiteral("No orders found"),
          .body = QStringLiteral("Try adjusting your search or filter"),
          .actionText = QStringLiteral("Clear Filters"),
          .actionName = QStringLiteral("stateAction"),
          .actionGlyph = ui::Glyph::refresh},
         true},
        {"no picture",
         {.name = QStringLiteral("state"),
          .picture = QStringLiteral("assets/none/missing.png"),
          .pictureSize = 130,
          .disc = {.glyph = ui::Glyph::chefHat, .glyphSize = 64},
          .title = QStringLiteral("No kitchen tickets in this queue"),
          .body = QStringLiteral("All kitchen orders have been processed or match criteria"),
          .wrapBody = true},
         false},
        {"load failed",
         {.name = QStringLiteral("state"),
          .pictureSize = 72,
          .disc = ui::failedStateDisc(),
          .title = QStringLiteral("Could not load orders"),
          .actionText = QStringLiteral("Retry"),
          .actionName = QStringLiteral("stateAction"),
          .actionGlyph = ui::Glyph::refresh},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        QWidget *state = ui::pictureState(c.spec);
        state->setFixedWidth(340);
        Stage stage(state, 0, Qt::white);
        const QImage image = stage.shoot();
        out.shots.append({c.caption, image});
        // Relies on the picture being the first label created in the state. If the kit puts
        // another label before it, the size and disc checks below look at the wrong widget.
        auto *picture = state->findChildren<QLabel *>().first();
        const QRect p = picture->geometry();
        EXPECT_EQ(p.size(), QSize(c.spec.pictureSize, c.spec.pictureSize));
        if (c.drawn) {
            EXPECT_FALSE(picture->pixmap().isNull());
        } else {
            // A round disc leaves the corner of its square white, while the point 4 pixels below
            // the middle of the top edge is already inside it. The two checks together tell a disc
            // from a square and from nothing.
            EXPECT_EQ(image.pixelColor(p.topLeft()), QColor(Qt::white)) << "the disc is not round";
            EXPECT_NE(image.pixelColor(p.center().x(), p.top() + 4), QColor(Qt::white)) << "no disc";
        }
        // Labels that wrap are left out, since they may well be narrower than their text in one
        // line. The picture's label has no text and is left out too.
        for (auto *label : state->findChildren<QLabel *>())
            if (!label->text().isEmpty() && !label->wordWrap())
                EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text())) << "cut";
        // Searched by name, so the state without an action passes this step with nothing to check.
        if (auto *action = state->findChild<QPushButton *>(QStringLiteral("stateAction")))
            EXPECT_TRUE(state->rect().contains(action->geometry())) << "the action falls outside the state";
    }

    QWidget *banner = ui::staleBanner({.name = QStringLiteral("banner"),
                                       .text = QStringLiteral("Could not load tickets"),
                                       .actionText = QStringLiteral("Retry"),
                                       .actionName = QStringLiteral("bannerRetry")});
    banner->setFixedWidth(520);
    Stage stage(banner, 6, kBackground);
    const QImage image = stage.shoot();
    out.shots.append({"stale banner", image});
    auto *text = banner->findChild<QLabel *>(QStringLiteral("bannerText"));
    ASSERT_TRUE(text);
    // Mapped to the window for the same reason as the text of a glyph pill. The fill is then read
    // 2 pixels inside the label's right end, which is bare only while the label is wider than its
    // text, as it has room to be in a banner 520 wide.
    const QRect t(text->mapTo(&stage.window, QPoint(0, 0)), text->size());
    EXPECT_GE(inkContrast(image, t, {QPoint(t.right() - 2, t.center().y())}), 4.5);
    EXPECT_EQ(image.pixelColor(banner->geometry().topLeft()), kBackground) << "square banner corner";
}

// A dialog frame on the dimmed window: a rounded card inside the window,
// the glyph close to the title, Cancel and the action at the footer's right.
TEST_F(KitGallery, DialogFramesOverTheWindow)
{
    Section &out = section(QStringLiteral("Dialog frames (confirmation, Access Denied)"));
    for (const bool denied : {false, true}) {
        // Made anew for each dialog and destroyed at the end of the round, so no dimming or dialog
        // from one round shows in the next.
        QWidget host;
        host.setAutoFillBackground(true);
        host.resize(720, 440);
        host.show();
        ui::DialogFrame *dialog = nullptr;
        if (denied) {
            // This call both builds and opens the dialog, which is why only the other branch calls
            // open(). The wait below serves both.
            dialog = PermissionDeniedDialog::present(&host, QStringLiteral("Delete Staff"));
        } else {
            dialog = new ui::DialogFrame(&host, {.name = QStringLiteral("DeleteTableDialog"),
                                                 .title = QStringLiteral("Delete table T4?"),
                                                 .subtitle = QStringLiteral("Dining area: Terrace"),
                                                 .closeButton = true,
                                                 .actionText = QStringLiteral("Delete"),
                                                 .actionVariant = ui::ButtonVariant::danger});
            dialog->body()->addWidget(
                ui::label(QStringLiteral("The table and its QR code go. Orders already taken stay."), ui::TextRole::body));
            dialog->open();
        }
        // The card may not be visible at once after opening. Grabbing earlier could give a picture
        // without it, and a card not yet laid out would make the geometry checks meaningless.
        ASSERT_TRUE(spinUntil([&] { return dialog->card()->isVisible(); }, 2000));
        QCoreApplication::processEvents();
        // Grabs the host and not the dialog, so the picture has the dimmed window around the card.
        const QImage image = host.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        out.shots.append({denied ? "Access Denied" : "confirmation", image});

        // Used directly as a place in the host's picture, which holds as long as the dialog covers
        // the host from its top left corner.
        const QRect card = dialog->card()->geometry();
        EXPECT_TRUE(host.rect().contains(card));
        // Rounded: the card's corner pixel is the dimmed window, not the card.
        EXPECT_NE(image.pixelColor(card.topLeft()), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(card.center().x(), card.top() + 4), QColor(Qt::white));
        auto *title = dialog->titleLabel();
        ASSERT_TRUE(title);
        EXPECT_GE(title->width(), QFontMetrics(title->font()).horizontalAdvance(title->text()));
        auto *action = dialog->actionButton();
        ASSERT_TRUE(action);
        // The button sits deeper in the card, so its place has to be mapped to the host before it
        // can be compared with the card's.
        const QPoint actionAt = action->mapTo(&host, QPoint(0, 0));
        const QRect actionRect = QRect(actionAt.x(), actionAt.y(), action->width(), action->height());
        EXPECT_TRUE(card.contains(actionRect));
        // Both dialogs are expected to have a danger action: the confirmation asks for it in its
        // options, the other brings it by itself.
        EXPECT_EQ(action->currentFill(), ui::buttonLook(ui::ButtonVariant::danger).fill);
        if (denied) {
            auto *glyph = dialog->findChild<QWidget *>(QStringLiteral("PermissionDeniedIcon"));
            ASSERT_TRUE(glyph);
            // From the right edge of the glyph to the left edge of the title, both mapped to the
            // dialog because they need not share a parent.
            const int gap = title->mapTo(dialog, QPoint(0, 0)).x() - glyph->mapTo(dialog, QPoint(glyph->width(), 0)).x();
            EXPECT_LE(gap, 16) << "a wide gap between the shield and the title";
            EXPECT_EQ(dialog->cancelButton(), nullptr);
        } else {
            ASSERT_TRUE(dialog->cancelButton());
            // x() is relative to a widget's parent, so this comparison means something only while
            // the two buttons sit in the same one.
            EXPECT_LT(dialog->cancelButton()->x(), action->x());
        }
        // Closes the dialog while its host is still alive; the host goes out of scope right after.
        dialog->done(0);
    }
}

// A confirmation on the dimmed window, plain and in its alert form (the
// danger title in red after the warning mark): the card inside the window,
// the keep button before the confirm button, both inside the card.
TEST_F(KitGallery, ConfirmationsOverTheWindow)
{
    Section &out = section(QStringLiteral("Confirmations (plain, alert)"));
    for (const bool alert : {false, true}) {
        QWidget host;
        host.setAutoFillBackground(true);
        host.resize(720, 440);
        host.show();
        // Gives back the dialog with its two buttons, not yet shown: the test opens it itself
        // below.
        const ui::Confirmation c = ui::confirmOverlay(
            &host, {.name = QStringLiteral("DeleteAreaDialog"),
                    .options = {.width = alert ? 420 : 440},
                    .title = alert ? QStringLiteral("Disconnect WhatsApp?") : QStringLiteral("Delete Area?"),
                    .message = QStringLiteral("The area and its tables go. Orders already taken stay."),
                    .confirmText = alert ? QStringLiteral("Disconnect") : QStringLiteral("Delete"),
                    .alert = alert,
                    .warningMark = alert});
        c.dialog->open();
        ASSERT_TRUE(spinUntil([&] { return c.dialog->card()->isVisible(); }, 2000));
        QCoreApplication::processEvents();
        const QImage image = host.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        out.shots.append({alert ? "alert, warning mark" : "plain", image});

        const QRect card = c.dialog->card()->geometry();
        EXPECT_TRUE(host.rect().contains(card));
        for (QPushButton *b : {c.keep, c.confirm}) {
            const QRect r(b->mapTo(&host, QPoint(0, 0)), b->size());
            EXPECT_TRUE(card.contains(r)) << b->text().toStdString();
            // A button squeezed below its size hint cuts its text, which the check that it lies
            // inside the card would not notice.
            EXPECT_GE(b->width(), b->sizeHint().width()) << "a cut button text";
        }
        EXPECT_LT(c.keep->x(), c.confirm->x());
        // The confirm button comes back as a plain QPushButton. The cast is unchecked, so it holds
        // only while the kit builds this button as a ui::Button.
        EXPECT_EQ(static_cast<ui::Button *>(c.confirm)->currentFill(), ui::buttonLook(ui::ButtonVariant::danger).fill);
        c.dialog->done(0);
        // Deleted while the host still exists, which takes it out of the host's children, so the
        // host does not delete it a second time.
        delete c.dialog;
    }
}

// A row of chips wider than its strip: the strip shows the chips it has
// room for, cut at its end, with no bar or shade over them, and moves
// sideways (by dragging).
TEST_F(KitGallery, StripScrollAreaOverARowOfChips)
{
    Section &out = section(QStringLiteral("Strip scroll area (a row of chips, moved sideways)"));
    for (const bool scrolled : {false, true}) {
        auto *chips = new QWidget;
        auto *row = new QHBoxLayout(chips);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        for (const char *name : {"Sales", "Items", "Categories", "Taxes", "Delivery", "Cancelled", "Removed KOT"}) {
            auto *chip = new ui::Chip(QString::fromLatin1(name));
            chip->setSelected(QByteArray(name) == "Sales");
            row->addWidget(chip);
        }
        // Takes up any spare width at the end, so the chips keep their own size instead of being
        // stretched.
        row->addStretch();
        auto *strip = ui::stripScrollArea(chips, QStringLiteral("reportChips"));
        strip->setFixedSize(420, 40);
        Stage stage(strip, 8);
        // The bar object exists and holds the scroll position even though it is not shown, so the
        // test can read the range and move the strip through it.
        QScrollBar *bar = strip->horizontalScrollBar();
        // The maximum is how far the content reaches beyond the strip. At 0 all chips fit in the
        // 420 pixels, and the checks below would pass without having tested anything.
        ASSERT_GT(bar->maximum(), 0) << "the chips fit: nothing to move";
        bar->setValue(scrolled ? bar->maximum() : 0);
        EXPECT_FALSE(bar->isVisible());
        // A null result means no scroll hint was attached to the strip, so nothing shades the chip
        // cut at its end.
        EXPECT_EQ(ui::ScrollHint::of(strip), nullptr);
        out.shots.append({scrolled ? "moved to the end" : "at the start", stage.shoot()});
    }
}

} // namespace
} // namespace dinevo::test
