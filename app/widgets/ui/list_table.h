#pragma once
// The body of a back-office list: the white table frame with its header
// strip, header cells and proportional row cells, its rows and footer (a
// count or the page bar), and on a narrow window the card column instead.
//
//   const ui::TableFrame table = ui::tableFrame({.tintedHead = true});
//   ui::addCell(table.head, ui::headerCell(QStringLiteral("NAME")), 4);
//   ui::addTableBody(table.column, int(rows.size()), makeRow, makeEmpty, ui::pagerBar(…));

#include <QFrame>

#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace dinevo {
class ListPagerBar;
class PaintedBox;
struct ListPage;
} // namespace dinevo

namespace dinevo::ui {

struct TableFrameOptions {
    bool tintedHead = false; // the header strip on the field fill, named "tableHead"
    int sidePadding = 16;    // left and right padding of the header strip
};
struct TableFrame {
    QFrame *frame = nullptr;
    QHBoxLayout *head = nullptr;   // the header cells
    QVBoxLayout *column = nullptr; // the body, under the header and its divider
};
struct CardListOptions {
    int spacing = 10;
    bool boxedEmpty = true; // the empty state inside a bordered box
};

// A white rounded frame with a 1 px border (the table frame, card boxes), a
// kit card.
QFrame *borderedBox(int radius = 16, QWidget *parent = nullptr);
// The same box as a painted box, for rows a card grid fills again and again.
PaintedBox *paintedBox(int radius, QWidget *parent = nullptr);
// The same painted box on another fill (a theme token with its alpha).
PaintedBox *paintedBox(int radius, QRgb fill, QWidget *parent = nullptr);
// The white table frame (property "layout" = "table") with its header strip
// and the divider under it.
TableFrame tableFrame(TableFrameOptions options = {});
// A table header label: small bold capitals with wide letter spacing.
QLabel *headerCell(const QString &text, Qt::Alignment align = Qt::AlignLeft);
// Puts content into a cell of a proportional row: the cell's width follows
// its share only, never its content. Content that can grow (Expanding or
// Ignored) fills the cell; the rest keeps its size at the cell's start, end
// (AlignRight) or middle (AlignHCenter). gap: the space after the content.
QWidget *addCell(QHBoxLayout *row, QWidget *content, int share, Qt::Alignment align = Qt::AlignLeft, int gap = 8);
// A table's rows (made by row(i), dividers between them) or, with none, the
// empty-state widget.
void addTableRows(QBoxLayout *column, int rowCount, const std::function<QWidget *(int)> &row,
                  const std::function<QWidget *()> &empty);
// A table's body under its header: its rows (as addTableRows), then a
// divider and the page bar in its padding.
void addTableBody(QBoxLayout *column, int rowCount, const std::function<QWidget *(int)> &row,
                  const std::function<QWidget *()> &empty, QWidget *pagerBar);
// The footer of an unpaged table: the "Showing …" text at the left, the
// total at the right (object names "showingText" and "totalText").
QWidget *countFooter(const QString &showing, const QString &total);
// The page bar of a list: noun as in "Showing 1-20 of 45 <noun>"; a page
// asked for goes to onPage (with context as the receiver).
ListPagerBar *pagerBar(const QString &noun, const ListPage &page, QObject *context,
                       const std::function<void(int)> &onPage);
// The mobile list (property "layout" = "cards"): card(i) for each row, then,
// when pagerBar is given, the page bar in a bordered box; with no rows the
// empty state alone (in a bordered box unless told otherwise).
QWidget *cardList(int count, const std::function<QWidget *(int)> &card, const std::function<QWidget *()> &empty,
                  const std::function<QWidget *()> &pagerBar = {}, CardListOptions options = {});

} // namespace dinevo::ui
