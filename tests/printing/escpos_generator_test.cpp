/*
 * Pins the printer language the generator emits, byte by byte: cell widths, wrapping, positions,
 * styles, QR codes and character encoding. The generator keeps the current style between calls, so
 * the tests that compare bytes depend on the order of calls on one object, and each starts with a
 * new one. Expected jobs are put together from two small helpers, one for raw bytes and one for
 * the position command. Where the look on paper matters more than the bytes, the job is rendered
 * as a text page and compared with that.
 */
#include "platform/escpos_generator.h"

#include "escpos_viewer.h"

#include <gtest/gtest.h>

namespace dinevo {
namespace {

// Takes ints so that command codes, letters and parameters can stand in one list. Each value must
// fit in one byte, since the conversion keeps the low eight bits only.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    // Appending single chars keeps zero bytes, which many commands carry as a parameter and at
    // which a C string would end.
    for (int v : values)
        out.append(char(v));
    return out;
}

// Builds the absolute position command, low byte first. For example 366 dots become 0x6E, 0x01,
// because 366 = 1 * 256 + 110. The value must lie between 0 and 65535.
QByteArray at(int dots)
{
    return bytes({0x1B, '$', dots & 0xFF, dots >> 8});
}

// Start and width count twelfths of the line. The expected numbers agree with a 383-dot line, 12
// dots per character and 5 dots kept free at the cell's right end: width 6 gives 191 - 5 = 186
// dots, so 15 characters and not 16.
TEST(EscPosGenerator, CellCapacitiesOfTheLayouts)
{
    struct Case {
        int start, width, chars;
    };
    const Case cases[] = {{0, 2, 4},  {2, 6, 15}, {8, 4, 10}, {2, 10, 26}, {0, 4, 10}, {4, 8, 20},
                          {0, 6, 15}, {6, 6, 15}, {0, 8, 20}, {0, 7, 18},  {7, 5, 12}};
    for (const auto &c : cases)
        EXPECT_EQ(EscPosGenerator::cellCapacity(c.start, c.width), c.chars) << c.start << "," << c.width;
}

TEST(EscPosGenerator, SixTwelfthsCellWrapsAtItsSixteenthCharacterInTheSameCell)
{
    EscPosGenerator g;
    // Neither cell puts style bytes into the expected row. Right alignment inside a cell is done
    // by computing the start position, here 383 - 5 - 12 = 366, and not by the printer's
    // justification.
    const QByteArray row = g.row({{QStringLiteral("ABCDEFGHIJKLMNOP"), 6, PosStyles::plain()},
                                  {QStringLiteral("x"), 6, PosStyles::right()}});
    // Line 1: 15 characters at the left edge, "x" ending 5 dots before 383.
    // Line 2: the 16th character alone at the same left edge, the right cell blank.
    const QByteArray expected = at(0) + "ABCDEFGHIJKLMNO" + at(383 - 5 - 12) + "x" + "\n" + at(0) + "P" + "\n";
    EXPECT_EQ(row, expected);
}

// Runs of blanks count as one, and blanks at the ends vanish. A word too wide for the cell starts
// on a line of its own and does not fill up the line before it, so "Hi" stays alone and the 17
// letters split into 15 and 2. An empty text gives no line at all.
TEST(EscPosGenerator, CellTextsBreakAtBlanksAndSplitOnlyAWordWiderThanTheCell)
{
    const struct {
        const char *text;
        int capacity;
        QStringList lines;
    } cases[] = {
        {"Note: less spicy, no onion", 15, {"Note: less", "spicy, no onion"}},
        {"Chicken Tikka Masala", 15, {"Chicken Tikka", "Masala"}},
        {"ABCDEFGHIJKLMNOP", 15, {"ABCDEFGHIJKLMNO", "P"}},
        {"Hi ABCDEFGHIJKLMNOPQ", 15, {"Hi", "ABCDEFGHIJKLMNO", "PQ"}},
        {"  two   blanks ", 15, {"two blanks"}},
        {"", 15, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EscPosGenerator::wrap(QString::fromLatin1(c.text), c.capacity), c.lines) << c.text;

    // The receipt's item cell: the note reads whole words on both lines.
    EscPosGenerator g;
    // The empty first cell takes two twelfths, about 64 dots, so the note starts in column 5. Both
    // of its lines must show those five blanks.
    const auto page = test::renderEscPos(g.row({{QString(), 2, PosStyles::plain()},
                                                {QStringLiteral("Note: less spicy, no onion"), 6, PosStyles::plain()},
                                                {QString(), 4, PosStyles::plain()}}));
    EXPECT_EQ(page.lines, (QStringList{"     Note: less", "     spicy, no onion"}));
}

TEST(EscPosGenerator, RightCellContinuesRightAlignedAndStylesChangeOnlyWhenTheyDiffer)
{
    EscPosGenerator g;
    const QByteArray row = g.row({{QStringLiteral("Customer:"), 4, PosStyles::plain()},
                                  {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUV"), 8, PosStyles::boldRight()}});
    // The first parameter is 0, left, although the style is bold and right-aligned: the position
    // command does the alignment, and a printer-side justification would interfere with it.
    const QByteArray bold = bytes({0x1B, 'a', 0, 0x1B, 'E', 1, 0x1D, '!', 0});
    const QByteArray plain = bytes({0x1B, 'a', 0, 0x1B, 'E', 0, 0x1D, '!', 0});
    // Eight twelfths hold 20 characters, so the 22 letters split into 20 and 2. Their lines start
    // at 383 - 5 - 240 = 138 and 383 - 5 - 24 = 354 dots, so both end at the same right edge. The
    // second line has no style bytes, as the printer is still bold.
    const QByteArray expected = at(0) + "Customer:" + bold + at(383 - 5 - 20 * 12) + "ABCDEFGHIJKLMNOPQRST" + "\n"
        + at(383 - 5 - 2 * 12) + "UV" + "\n";
    EXPECT_EQ(row, expected);
    // The printer is bold now: a plain rule switches back first.
    EXPECT_EQ(g.hr(), plain + QByteArray(32, '-') + "\n");
    // The generator now knows that the printer is plain, so the same rule comes out without the
    // style prefix.
    EXPECT_EQ(g.hr(), QByteArray(32, '-') + "\n");
}

// A style change sends justification, emphasis and size together, even where just one of them
// differs: from large to bold centred only the size changes, yet all nine bytes are expected. An
// equal style sends nothing.
TEST(EscPosGenerator, TextLinesCarryJustificationEmphasisAndSize)
{
    EscPosGenerator g;
    EXPECT_EQ(g.text(QStringLiteral("DINEVO"), PosStyles::large()),
              bytes({0x1B, 'a', 1, 0x1B, 'E', 1, 0x1D, '!', 1}) + "DINEVO\n");
    EXPECT_EQ(g.text(QStringLiteral("Thanks"), PosStyles::boldCentred()),
              bytes({0x1B, 'a', 1, 0x1B, 'E', 1, 0x1D, '!', 0}) + "Thanks\n");
    EXPECT_EQ(g.text(QStringLiteral("Again"), PosStyles::boldCentred()), QByteArray("Again\n"));
}

TEST(EscPosGenerator, RowWidthsMustAddUpToTwelve)
{
    EscPosGenerator g;
    // 6 + 5 makes 11, so the row is refused with an exception and no partial bytes are returned.
    EXPECT_THROW(g.row({{QStringLiteral("a"), 6, {}}, {QStringLiteral("b"), 5, {}}}), EscPosError);
    // These widths do add up to twelve, but a cell of width 0 is refused on its own account.
    EXPECT_THROW(g.row({{QStringLiteral("a"), 0, {}}, {QStringLiteral("b"), 12, {}}}), EscPosError);
}

TEST(EscPosGenerator, FeedResetAndCutBytes)
{
    EscPosGenerator g;
    EXPECT_EQ(g.feed(3), bytes({0x1B, 'd', 3}));
    // The initialise command is followed by the choice of a character table, since initialising
    // puts the printer back to its default table.
    EXPECT_EQ(g.reset(), bytes({0x1B, '@', 0x1B, 't', 16}));
    // Five line feeds come before the cut, which moves the last printed text on before the paper
    // is cut.
    EXPECT_EQ(g.cut(), bytes({0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x1D, 'V', 0}));
}

TEST(EscPosGenerator, QrCodeUsesThePrintersOwnCommands)
{
    EscPosGenerator g;
    const QByteArray data = "http://t.test/table-order/ab12";
    // The length field counts the three bytes 49, 80, 48 as well as the data. Here that is 30 + 3
    // = 33, sent low byte first.
    const int store = int(data.size()) + 3;
    const QByteArray expected = bytes({0x1B, 'a', 1, 0x1B, 'E', 0, 0x1D, '!', 0})       // centred
        + bytes({0x1D, '(', 'k', 4, 0, 49, 65, 50, 0})                                   // model 2
        + bytes({0x1D, '(', 'k', 3, 0, 49, 67, 6})                                       // module size 6
        + bytes({0x1D, '(', 'k', 3, 0, 49, 69, 51})                                      // level H
        + bytes({0x1D, '(', 'k', store & 0xFF, store >> 8, 49, 80, 48}) + data           // store
        + bytes({0x1D, '(', 'k', 3, 0, 49, 81, 48});                                     // print
    EXPECT_EQ(g.qrcode(QString::fromLatin1(data)), expected);
    // An empty text has nothing to encode and is refused before any command is built.
    EXPECT_THROW(g.qrcode(QString()), EscPosError);
}

// Typographic characters become plain ones one for one: curly and acute accents an apostrophe, the
// guillemet a quote, the fixed blank a blank, the bullet a full stop. The escape test writes its
// literal in two pieces, because "\x1bd" would be read as a single longer hex escape.
TEST(EscPosGenerator, EncodesLatin1WithReplacementsAndRefusesOtherCharacters)
{
    EXPECT_EQ(EscPosGenerator::encode(QStringLiteral("Caf\u00e9 \u2019s\u00b4 \u00bbx\u00a0\u2022")),
              QByteArray("Caf\xe9 's' \"x ."));
    // Control characters never reach the printer as commands.
    EXPECT_EQ(EscPosGenerator::encode(QStringLiteral("a\x1b" "d\nb\u0085")), QByteArray("a d b "));
    // A character with neither a Latin-1 code nor a plain replacement throws, so that a wrong or
    // missing character does not go unnoticed on paper.
    EXPECT_THROW(EscPosGenerator::encode(QStringLiteral("\u20b9 500")), EscPosError);          // rupee sign
    EXPECT_THROW(EscPosGenerator::encode(QStringLiteral("\u092a\u0928\u0940\u0930")), EscPosError); // Devanagari
    EXPECT_THROW(EscPosGenerator::encode(QStringLiteral("Tea \U0001F375")), EscPosError);       // outside the BMP
    EscPosGenerator g;
    // A row passes its cell texts through the same encoding, so the exception reaches the caller
    // of row().
    EXPECT_THROW(g.row({{QStringLiteral("\u20b9"), 12, {}}}), EscPosError);
}

// Runs a whole job through generator and viewer together. The row ends its own line, so feed(1)
// adds one blank line and the five line feeds of the cut add five more.
TEST(EscPosGenerator, ViewerShowsTheThirtyTwoColumnPage)
{
    EscPosGenerator g;
    QByteArray job = g.reset();
    job += g.text(QStringLiteral("Head"), PosStyles::boldCentred());
    job += g.hr();
    job += g.row({{QStringLiteral("QTY"), 2, PosStyles::boldLeft()},
                  {QStringLiteral("ITEM"), 6, PosStyles::boldLeft()},
                  {QStringLiteral("TOTAL"), 4, PosStyles::boldRight()}});
    job += g.feed(1);
    job += g.cut();
    const auto page = test::renderEscPos(job);
    EXPECT_EQ(page.text(), QStringLiteral("              Head\n"
                                          "--------------------------------\n"
                                          "QTY  ITEM                  TOTAL\n"
                                          "\n"
                                          "\n\n\n\n\n"
                                          "<<CUT>>"));
}

} // namespace
} // namespace dinevo
