/*
 * Composes the bytes of a receipt, element by element, without sending them. Cells go through
 * layoutRow, which wraps and places them as segments, and line then turns each group of segments
 * into positioned text. Texts pass through encode, which gives one byte for each UTF-16 unit, so
 * widths counted in characters hold for the bytes too. The remembered style links the calls: their
 * bytes must reach the printer complete and in call order, beginning with reset.
 */
#include "platform/escpos_generator.h"

#include <algorithm>

namespace dinevo {

namespace {
constexpr char kEsc = 0x1B;
constexpr char kGs = 0x1D;
constexpr char kLf = 0x0A;

// The length counts cn and fn besides the parameters and goes out low byte first. With 301 bytes
// of parameters it is 303, or 0x012F, sent as 2F 01.
QByteArray qrFunction(char fn, const QByteArray &parameters)
{
    // GS ( k pL pH cn fn parameters, with cn = 49 (QR code).
    const int length = int(parameters.size()) + 2;
    QByteArray out;
    out.append(kGs).append('(').append('k');
    out.append(char(length & 0xFF)).append(char((length >> 8) & 0xFF));
    out.append(char(49)).append(fn).append(parameters);
    return out;
}
} // namespace

EscPosGenerator::EscPosGenerator(CapabilityProfile profile) : _profile(std::move(profile)) {}

// A twelfth is 384 / 12 = 32 dots, so edge 6 is dot 191 and edge 12 is dot 383, the last dot of
// the line.
int EscPosGenerator::edgeDot(int twelfth)
{
    return twelfth <= 0 ? 0 : twelfth * (kDotsPerLine / 12) - 1;
}

// The right gap is taken off whatever the alignment is. A half-width cell at the start holds (191
// - 5 - 0) / 12 = 15 characters, and a full-width one 31, one fewer than kCharsPerLine.
int EscPosGenerator::cellCapacity(int start, int width)
{
    const int left = edgeDot(start);
    const int right = edgeDot(start + width);
    return std::max(0, (right - kRightGap - left) / kCharDots);
}

QByteArray EscPosGenerator::encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char16_t mapped = u;
        switch (u) {
        case 0x2019: // typographic apostrophe
        case 0x00B4: // acute accent
            mapped = u'\'';
            break;
        case 0x00BB: // right-pointing double angle quotation mark
            mapped = u'"';
            break;
        case 0x00A0: // no-break space
            mapped = u' ';
            break;
        case 0x2022: // bullet
            mapped = u'.';
            break;
        default:
            break;
        }
        // A character beyond U+FFFF arrives as two surrogates and throws at the first of them.
        if (mapped > 0xFF)
            throw EscPosError(QStringLiteral("Cannot encode \"%1\" (U+%2) as Latin-1")
                                  .arg(QString(c), QString::number(uint(u), 16).toUpper().rightJustified(4, u'0'))
                                  .toStdString());
        // Tabs and line breaks become blanks here as well, so a text cannot start a new line by
        // itself.
        if (mapped < 0x20 || (mapped >= 0x7F && mapped <= 0x9F))
            mapped = u' ';
        out.append(char(mapped));
    }
    return out;
}

// Any difference sends all three commands, and an equal style sends nothing. The style is
// remembered as soon as the bytes are built, so dropping the returned bytes would leave later
// texts in the wrong style.
QByteArray EscPosGenerator::_setStyle(PrinterStyle style)
{
    if (style == _current)
        return {};
    _current = style;
    QByteArray out;
    const char justify = style.align == PosAlign::center ? 1 : style.align == PosAlign::right ? 2 : 0;
    out.append(kEsc).append('a').append(justify);
    out.append(kEsc).append('E').append(char(style.bold ? 1 : 0));
    out.append(kGs).append('!').append(char(style.doubleHeight ? 0x01 : 0x00));
    return out;
}

QByteArray EscPosGenerator::reset()
{
    QByteArray out;
    out.append(kEsc).append('@');
    out.append(kEsc).append('t').append(char(_profile.latin1CodeTable));
    // ESC @ puts the printer back to its defaults, so the remembered style has to go back with it,
    // or the next _setStyle would compare against a style no longer in force.
    _current = PrinterStyle{};
    return out;
}

QByteArray EscPosGenerator::text(const QString &text, PosStyles styles)
{
    // Encoding comes before _setStyle, so a text that throws leaves the remembered style
    // unchanged.
    const QByteArray bytes = encode(text);
    QByteArray out = _setStyle({styles.align, styles.bold, styles.doubleHeight});
    out.append(bytes);
    out.append(kLf);
    return out;
}

// Fills each line greedily, and runs of blanks shrink to one. With a capacity of 5, "ab cdefghij
// k" gives "ab", "cdefg" and "hij k": the rest of a cut word stays open for the words after it.
QStringList EscPosGenerator::wrap(const QString &text, int capacity)
{
    QStringList lines;
    // With a capacity of 0 the cutting loop below would remove nothing from the word and never
    // end.
    if (capacity <= 0)
        return lines;
    QString current;
    const auto words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString word : words) {
        if (!current.isEmpty() && current.size() + 1 + word.size() <= capacity) {
            current += QLatin1Char(' ') + word;
            continue;
        }
        if (!current.isEmpty())
            lines.append(current);
        // A word wider than the whole line is cut at the line's end.
        while (word.size() > capacity) {
            lines.append(word.left(capacity));
            word.remove(0, capacity);
        }
        current = word;
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

QList<QList<PosSegment>> EscPosGenerator::layoutRow(const QList<PosColumn> &columns)
{
    int total = 0;
    for (const auto &column : columns) {
        if (column.width < 1 || column.width > 12)
            throw EscPosError("A column is 1 to 12 twelfths wide");
        total += column.width;
    }
    if (total != 12)
        throw EscPosError("The columns of a row must add up to 12");

    // Starting with one line lets a row of empty texts still print as a blank line.
    QList<QList<PosSegment>> lines(1);
    int start = 0;
    for (const auto &column : columns) {
        const int left = edgeDot(start);
        const int right = edgeDot(start + column.width);
        const QStringList chunks = wrap(column.text, cellCapacity(start, column.width));
        while (lines.size() < chunks.size())
            lines.append(QList<PosSegment>{});
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            // Dots are counted at normal width, which holds because the styles can double the
            // height but not the width. In the right half (191 to 383), "120.00" takes 72 dots:
            // right-aligned it starts at 383 - 5 - 72 = 306, centred at 191 + 115 / 2 = 248.
            const int textDots = int(chunks[i].size()) * kCharDots;
            int position = left;
            if (column.styles.align == PosAlign::right)
                position = right - kRightGap - textDots;
            else if (column.styles.align == PosAlign::center)
                position = left + (right - kRightGap - left - textDots) / 2;
            position = std::max(position, left);
            lines[i].append({position, chunks[i], column.styles.bold, column.styles.doubleHeight});
        }
        start += column.width;
    }
    return lines;
}

QByteArray EscPosGenerator::line(const QList<PosSegment> &segments)
{
    QByteArray out;
    for (const auto &segment : segments) {
        const QByteArray bytes = encode(segment.text);
        // Absolute positioning does the alignment; the printer stays left-justified.
        out.append(_setStyle({PosAlign::left, segment.bold, segment.doubleHeight}));
        const int position = segment.dot;
        // The position goes out low byte first: dot 306 is 0x0132, sent as 32 01.
        out.append(kEsc).append('$').append(char(position & 0xFF)).append(char((position >> 8) & 0xFF));
        out.append(bytes);
    }
    out.append(kLf);
    return out;
}

QByteArray EscPosGenerator::row(const QList<PosColumn> &columns)
{
    QByteArray out;
    for (const auto &segments : layoutRow(columns))
        out += line(segments);
    return out;
}

QByteArray EscPosGenerator::hr()
{
    return text(QString(kCharsPerLine, QLatin1Char('-')), PosStyles::plain());
}

QByteArray EscPosGenerator::feed(int lines)
{
    QByteArray out;
    // The count has a single byte, so values outside 0 to 255 are clamped instead of wrapping
    // round.
    out.append(kEsc).append('d').append(char(std::clamp(lines, 0, 255)));
    return out;
}

QByteArray EscPosGenerator::qrcode(const QString &data)
{
    const QByteArray bytes = encode(data);
    if (bytes.isEmpty())
        throw EscPosError("A QR code needs a text to encode");
    // The store function's length covers cn, fn and the byte 48 in front of the data, three more
    // than the text, and must fit in two bytes.
    if (bytes.size() + 3 > 0xFFFF)
        throw EscPosError("The QR code text is too long");
    // The symbol follows the justification in force, so centring has to come first. The next
    // left-aligned text sends its own style again.
    QByteArray out = _setStyle({PosAlign::center, false, false});
    out.append(qrFunction(65, QByteArray("\x32\x00", 2))); // model 2
    out.append(qrFunction(67, QByteArray(1, char(6))));     // module size 6
    out.append(qrFunction(69, QByteArray(1, char(51))));    // error correction H
    out.append(qrFunction(80, QByteArray(1, char(48)) + bytes)); // store the data
    out.append(qrFunction(81, QByteArray(1, char(48))));    // print the symbol
    return out;
}

QByteArray EscPosGenerator::cut()
{
    // The feeds move the last printed lines past the cutter before the cut is made.
    QByteArray out(5, kLf);
    out.append(kGs).append('V').append(char(0));
    return out;
}

} // namespace dinevo
