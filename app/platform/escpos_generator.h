#pragma once
// Our ESC/POS command generator for the 58 mm Bluetooth thermal printer:
// 384 dots a line, the standard 12-dot font, 32 characters a line, Latin-1
// text. Each method returns the bytes of one element of the page; a job is
// the concatenation of those bytes, sent in one write.
//
// The generator remembers the style the printer is in (justification,
// emphasis, character size) and sends the three style commands only before a
// text whose style differs from the previous one. A job starts with reset(),
// which puts the printer into the state the generator assumes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace dinevo {

// Thrown when a job cannot be composed: a character outside Latin-1, a row
// whose widths do not add up to twelve, a QR text that is too long.
class EscPosError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PosAlign { left, center, right };

struct PosStyles {
    PosAlign align = PosAlign::left;
    bool bold = false;
    bool doubleHeight = false;

    // The named styles of the page layouts; every text is at normal width.
    static PosStyles plain() { return {}; }
    static PosStyles right() { return {PosAlign::right, false, false}; }
    static PosStyles centred() { return {PosAlign::center, false, false}; }
    static PosStyles boldLeft() { return {PosAlign::left, true, false}; }
    static PosStyles boldRight() { return {PosAlign::right, true, false}; }
    static PosStyles boldCentred() { return {PosAlign::center, true, false}; }
    static PosStyles large() { return {PosAlign::center, true, true}; }

    bool operator==(const PosStyles &) const = default;
};

// One cell of a column row: a width in twelfths of the line, a text, a style.
struct PosColumn {
    QString text;
    int width = 12;
    PosStyles styles;
};

// A text placed on a printed line: it starts `dot` dots from the left edge.
struct PosSegment {
    int dot = 0;
    QString text;
    bool bold = false;
    bool doubleHeight = false;
    bool operator==(const PosSegment &) const = default;
};

// What the generator knows of the printer. One default profile serves the
// 58 mm printers the terminal drives.
struct CapabilityProfile {
    QString name = QStringLiteral("default");
    // ESC t code table selected for Latin-1 text (WPC1252, whose printable
    // range matches Latin-1; the C1 range is never sent).
    int latin1CodeTable = 16;

    static CapabilityProfile defaultProfile() { return {}; }
};

class EscPosGenerator {
public:
    static constexpr int kDotsPerLine = 384;
    static constexpr int kCharsPerLine = 32;
    static constexpr int kCharDots = 12;
    // A right-aligned cell text ends this many dots before the cell's edge.
    static constexpr int kRightGap = 5;

    explicit EscPosGenerator(CapabilityProfile profile = CapabilityProfile::defaultProfile());

    // ESC @ and the Latin-1 code table; the printer is then plain and left.
    QByteArray reset();
    // The text in its style, then one line feed. Longer lines wrap on the printer.
    QByteArray text(const QString &text, PosStyles styles = {});
    // Cells side by side; a text longer than its cell continues on the next
    // lines of the same cell, the other cells blank there. Widths add up to 12.
    QByteArray row(const QList<PosColumn> &columns);
    // One printed line of placed texts (absolute positions), then a line feed.
    QByteArray line(const QList<PosSegment> &segments);
    // 32 "-" in the plain style, then one line feed.
    QByteArray hr();
    // ESC d n: print and feed n lines.
    QByteArray feed(int lines);
    // A centred QR code of the text's Latin-1 bytes: model 2, module size 6,
    // error correction H, then print.
    QByteArray qrcode(const QString &data);
    // Five line feeds, then the full cut (GS V 0).
    QByteArray cut();

    // The dot at which the line is divided before twelfth k (0 … 12).
    static int edgeDot(int twelfth);
    // How many characters a cell starting at twelfth `start` with `width`
    // twelfths holds on one line.
    static int cellCapacity(int start, int width);
    // The lines of a row: each cell's text broken at its capacity and placed
    // by its alignment. Throws EscPosError when the widths do not add up to 12.
    static QList<QList<PosSegment>> layoutRow(const QList<PosColumn> &columns);
    // A text broken into lines of at most `capacity` characters: at blanks,
    // a word split only when it alone is longer than a line.
    static QStringList wrap(const QString &text, int capacity);
    // Latin-1 bytes of a text after the usual replacements (typographic
    // apostrophe and acute accent → "'", "»" → '"', no-break space → " ",
    // bullet → "."); control characters become blanks so no text can carry
    // printer commands. Throws EscPosError on any other character above U+00FF.
    static QByteArray encode(const QString &text);

    const CapabilityProfile &profile() const { return _profile; }

private:
    struct PrinterStyle {
        PosAlign align = PosAlign::left;
        bool bold = false;
        bool doubleHeight = false;
        bool operator==(const PrinterStyle &) const = default;
    };
    QByteArray _setStyle(PrinterStyle style);

    CapabilityProfile _profile;
    PrinterStyle _current;
};

} // namespace dinevo
