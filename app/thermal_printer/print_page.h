#pragma once
// One page of the 58 mm paper as the lines it prints: texts justified on
// their own line, rows of cells placed at their dots, feeds. The layouts
// build a page once; the printer encodes it and a preview draws the same
// lines, so what the screen shows is what the paper carries.
//
//   PrintPage page;
//   page.text("SPICE GARDEN", PosStyles::large());
//   page.row({{"Customer:", 4, {}}, {"Asha Rao", 8, PosStyles::boldRight()}});
//   page.rule();
//   const QByteArray job = page.bytes(profile);   // throws EscPosError
//   const QStringList shown = page.texts();        // the 32-column reading
//
// Building a page never fails on a character the printer lacks: only bytes()
// refuses it, so a preview can still show such a page.

#include "platform/escpos_generator.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace dinevo {

class PrintPage {
public:
    struct Line {
        enum class Kind { text, cells, feed };
        Kind kind = Kind::text;
        QString text;               // text: at most one line's characters
        PosStyles styles;           // text
        QList<PosSegment> segments; // cells
        int feed = 0;               // feed: blank lines
    };

    // A text in its style, broken at blanks into lines of the paper's width.
    void text(const QString &text, PosStyles styles = {});
    // Cells side by side, as the generator lays them out.
    void row(const QList<PosColumn> &columns);
    // A line of dashes across the paper.
    void rule();
    void feed(int lines);

    const QList<Line> &lines() const { return _lines; }

    // The job: a reset, then every line. Throws EscPosError on a character
    // outside Latin-1.
    QByteArray bytes(const CapabilityProfile &profile = {}) const;
    // The page as a reader sees it, one entry per printed line: texts at
    // their columns, justified lines centred or pushed right, trailing blanks
    // dropped, a feed as blank entries.
    QStringList texts() const;
    // The column at which a line's text starts.
    static int columnOf(const Line &line);
    static int columnOf(const PosSegment &segment);

private:
    QList<Line> _lines;
};

} // namespace dinevo
