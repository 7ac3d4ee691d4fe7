/*
 * Collects a page as a list of lines and reads that list in two ways: bytes() encodes it for the
 * printer and texts() lays it out as plain strings. Wrapping and cell placement happen while the
 * page is built, so both readings share the same line breaks. Neither reading changes the page, so
 * they can be called repeatedly and in any order.
 */
#include "thermal_printer/print_page.h"

#include <algorithm>

namespace dinevo {

namespace {
constexpr int kColumns = EscPosGenerator::kCharsPerLine;
}

void PrintPage::text(const QString &text, PosStyles styles)
{
    const QStringList parts = EscPosGenerator::wrap(text, kColumns);
    // When wrapping yields nothing, one empty line is added, so the call still takes up a line.
    if (parts.isEmpty()) {
        _lines.append({.kind = Line::Kind::text, .styles = styles});
        return;
    }
    for (const QString &part : parts)
        _lines.append({.kind = Line::Kind::text, .text = part, .styles = styles});
}

void PrintPage::row(const QList<PosColumn> &columns)
{
    // Each set of segments becomes a line of its own, so one row can take several.
    for (auto &segments : EscPosGenerator::layoutRow(columns))
        _lines.append({.kind = Line::Kind::cells, .segments = std::move(segments)});
}

void PrintPage::rule()
{
    _lines.append({.kind = Line::Kind::text, .text = QString(kColumns, QLatin1Char('-')), .styles = PosStyles::plain()});
}

void PrintPage::feed(int lines)
{
    // A count of -1 becomes 0 and 300 becomes 255.
    _lines.append({.kind = Line::Kind::feed, .feed = std::clamp(lines, 0, 255)});
}

QByteArray PrintPage::bytes(const CapabilityProfile &profile) const
{
    EscPosGenerator g(profile);
    QByteArray out = g.reset();
    for (const Line &line : _lines) {
        switch (line.kind) {
        case Line::Kind::text:
            out += g.text(line.text, line.styles);
            break;
        case Line::Kind::cells:
            out += g.line(line.segments);
            break;
        case Line::Kind::feed:
            out += g.feed(line.feed);
            break;
        }
    }
    return out;
}

int PrintPage::columnOf(const Line &line)
{
    const int size = int(line.text.trimmed().size());
    switch (line.styles.align) {
    case PosAlign::center:
        // Seven characters on 32 columns start at (32 - 7) / 2 = 12, with the odd blank on the
        // right.
        return std::max(0, (kColumns - size) / 2);
    case PosAlign::right:
        return std::max(0, kColumns - size);
    case PosAlign::left:
        break;
    }
    return 0;
}

int PrintPage::columnOf(const PosSegment &segment)
{
    // The character cell the dot falls in, to the nearest.
    return (segment.dot + EscPosGenerator::kCharDots / 2) / EscPosGenerator::kCharDots;
}

QStringList PrintPage::texts() const
{
    QStringList out;
    for (const Line &line : _lines) {
        QString shown;
        switch (line.kind) {
        case Line::Kind::feed:
            for (int i = 0; i < line.feed; ++i)
                out.append(QString());
            // The blank entries are already in the list, so the trimming and append below are
            // skipped.
            continue;
        case Line::Kind::text:
            shown = line.styles.align == PosAlign::left ? line.text
                                                        : QString(columnOf(line), QLatin1Char(' ')) + line.text.trimmed();
            break;
        case Line::Kind::cells:
            // Characters are written over a full line of blanks; text past the right edge
            // lengthens the string instead of being cut.
            shown = QString(kColumns, QLatin1Char(' '));
            for (const PosSegment &segment : line.segments) {
                int column = columnOf(segment);
                for (const QChar c : segment.text) {
                    if (column < shown.size())
                        shown[column] = c;
                    else
                        shown.append(c);
                    ++column;
                }
            }
            break;
        }
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        out.append(shown);
    }
    return out;
}

} // namespace dinevo
