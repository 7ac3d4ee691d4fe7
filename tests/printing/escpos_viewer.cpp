/*
 * Plays the part of the printer: it walks through a job byte by byte and builds lines of text.
 * Printable bytes go into a one-line buffer at the current column, position and justification
 * commands change where text lands, and a line feed moves the buffer to the page. Commands for
 * character table, emphasis and size are stepped over, as they leave no trace in plain text. A
 * truncated or unknown command ends the run with an exception instead of being guessed at.
 */
#include "escpos_viewer.h"

#include <stdexcept>
#include <string>

namespace dinevo::test {

QString EscPosPage::lineWith(const QString &needle) const
{
    for (const auto &line : lines)
        if (line.contains(needle))
            return line;
    return {};
}

// State is kept as on a printer: justification lasts until it is changed or the job resets it,
// while column and buffer start anew on every line. Text still in the buffer at the end of the job
// is shown as a last line.
EscPosPage renderEscPos(const QByteArray &job)
{
    constexpr int kColumns = 32;
    EscPosPage page;
    QString buffer(kColumns, QLatin1Char(' '));
    bool dirty = false;
    // Set once the line uses an absolute position. Such a line is already laid out, so flush()
    // must not justify it again.
    bool positioned = false;
    int column = 0;
    int justify = 0;

    // Finishes the current line. Justification 1 centres and any other nonzero value aligns right:
    // "Head" gets (32 - 4) / 2 = 14 blanks. The padding is cut off at 0 for texts wider than the
    // page.
    auto flush = [&] {
        QString line = buffer;
        if (!positioned && justify != 0) {
            const QString content = line.trimmed();
            const int pad = justify == 1 ? (kColumns - int(content.size())) / 2 : kColumns - int(content.size());
            line = QString(std::max(0, pad), QLatin1Char(' ')) + content;
        }
        // The buffer is filled with blanks up to 32 columns. Without this trimming, expected pages
        // would need trailing blanks on each line.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        page.lines.append(line);
        buffer = QString(kColumns, QLatin1Char(' '));
        dirty = positioned = false;
        column = 0;
    };
    // Called before parameters are read, so that a command cut short is reported with its position
    // and no byte past the job's end is read.
    auto need = [&](qsizetype at, qsizetype count) {
        if (at + count > job.size())
            throw std::runtime_error("truncated command at byte " + std::to_string(at));
    };

    // The loop itself steps over one byte, so each command adds its length minus one to i. A wrong
    // step would make parameters show up as text.
    for (qsizetype i = 0; i < job.size(); ++i) {
        const auto b = static_cast<unsigned char>(job[i]);
        if (b == 0x0A) {
            flush();
        } else if (b == 0x1B) {
            need(i, 2);
            const char cmd = job[i + 1];
            if (cmd == '@') {
                justify = 0;
                i += 1;
            } else if (cmd == 't' || cmd == 'E') {
                need(i, 3);
                i += 2;
            } else if (cmd == 'a') {
                need(i, 3);
                justify = job[i + 2];
                i += 2;
            } else if (cmd == 'd') {
                need(i, 3);
                int n = static_cast<unsigned char>(job[i + 2]);
                // The first fed line only ends the pending text. Feeding 3 after a text without a
                // line feed thus gives that text and two blank lines.
                if (dirty) {
                    flush();
                    --n;
                }
                for (int k = 0; k < n; ++k)
                    page.lines.append(QString());
                i += 2;
            } else if (cmd == '$') {
                need(i, 4);
                const int dots = static_cast<unsigned char>(job[i + 2]) | (static_cast<unsigned char>(job[i + 3]) << 8);
                // Half a character, 6 dots, is added to round to the nearest of the 12-dot
                // columns: 64 dots give column 5 and 366 dots give column 31.
                column = (dots + 6) / 12;
                positioned = true;
                i += 3;
            } else {
                throw std::runtime_error("unknown ESC command " + std::to_string(int(cmd)));
            }
        } else if (b == 0x1D) {
            need(i, 2);
            const char cmd = job[i + 1];
            if (cmd == '!') {
                need(i, 3);
                i += 2;
            } else if (cmd == 'V') {
                need(i, 3);
                page.lines.append(QStringLiteral("<<CUT>>"));
                ++page.cuts;
                i += 2;
            } else if (cmd == '(' && job.size() > i + 2 && job[i + 2] == 'k') {
                // Seven bytes cover the command, its two length bytes and the function code read
                // below. The parameters, whose number is known only after that, are checked
                // separately.
                need(i, 7);
                const int length = static_cast<unsigned char>(job[i + 3]) | (static_cast<unsigned char>(job[i + 4]) << 8);
                need(i + 5, length);
                const char fn = job[i + 6];
                if (fn == 80) {
                    // The data starts behind three bytes that belong to the counted length, which
                    // is why it begins at i + 8 and is length - 3 bytes long.
                    page.qrData.append(job.mid(i + 8, length - 3));
                } else if (fn == 81) {
                    if (dirty)
                        flush();
                    // Prints the code stored last. If none was stored, value(-1) gives an empty
                    // array and the line reads "[QR ]".
                    const QString qr = QStringLiteral("[QR ") + QString::fromLatin1(page.qrData.value(page.qrData.size() - 1)) + QStringLiteral("]");
                    const int pad = std::max(0, (kColumns - int(qr.size())) / 2);
                    page.lines.append(QString(pad, QLatin1Char(' ')) + qr);
                }
                // The whole command is 5 + length bytes long, and the loop adds the last one.
                i += 4 + length;
            } else {
                throw std::runtime_error("unknown GS command " + std::to_string(int(cmd)));
            }
        } else if (b < 0x20) {
            throw std::runtime_error("unexpected control byte " + std::to_string(int(b)));
        } else {
            // Latin-1 codes equal the first 256 Unicode code points, so the byte can be used as
            // the character directly.
            const QChar c = QChar(char16_t(b));
            if (column < kColumns)
                buffer[column] = c;
            else
                buffer.append(c); // past the line: shows the overflow
            ++column;
            dirty = true;
        }
    }
    if (dirty)
        flush();
    return page;
}

} // namespace dinevo::test
