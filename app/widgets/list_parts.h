#pragma once
// Small building blocks of the back-office list screens: rows that highlight
// under the pointer and report a tap, tinted pills, initial badges, bordered
// action chips, a search box with a clear button, filter chips and their
// strip, and the list itself: the table frame with its header cells, rows
// and footer, the mobile card column, the empty state and the page bar.
//
//   auto *row = new HoverRow;  connect(row, &HoverRow::clicked, …);
//   rowLayout->addWidget(ListParts::actionChip(ui::Glyph::trash, "Delete", {.destructive = true}));

#include "widgets/ui/icons.h"

#include <QFrame>
#include <QLineEdit>
#include <functional>
#include <optional>

class QAction;
class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace dinevo {

namespace ui {
class PointerState;
}
class ElidedLabel;
class ListPagerBar;
struct ListPage;

// A row or card that tints its background under the pointer and emits
// clicked() for a press and release inside it that no child button took.
class HoverRow : public QFrame {
    Q_OBJECT
public:
    explicit HoverRow(QWidget *parent = nullptr);
    void setBaseColor(const QColor &color);
    void setHoverColor(const QColor &color);
    void setRadius(int radius);
    void setBorderColor(const QColor &color); // transparent: no border
    bool isHovered() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor _base = Qt::transparent;
    QColor _hover;
    QColor _border = Qt::transparent;
    int _radius = 0;
    ui::PointerState *_pointer;
    bool _armed = false; // the left button went down here: its release inside is the click
};

// A search box: a search glyph at its start and a clear (close) action at its
// end, shown only while the box holds text. The clear action's object name is
// "searchClear"; triggering it empties the box.
class ListSearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit ListSearchField(const QString &hint, QWidget *parent = nullptr);
    QAction *clearAction() const { return _clear; }

private:
    QAction *_clear = nullptr;
};

namespace ListParts {

struct ChipOptions {
    bool destructive = false;
};
struct CardListOptions {
    int spacing = 10;
    bool boxedEmpty = true; // the empty state inside a bordered box
};
struct TableFrameOptions {
    bool tintedHead = false; // the header strip on the field fill, named "tableHead"
    int sidePadding = 16;    // left and right padding of the header strip
};
struct TableFrame {
    QFrame *frame = nullptr;
    QHBoxLayout *head = nullptr;   // the header cells
    QVBoxLayout *column = nullptr; // the body, under the header and its divider
};
struct RowActions {
    QWidget *widget = nullptr; // the two chips side by side
    QPushButton *update = nullptr;
    QPushButton *remove = nullptr;
};
struct DeleteHeadOptions {
    int iconSize = 52;
    bool plainText = true; // the message is never read as rich text
};
struct LoadingOptions {
    int padding = 60; // above and below
    int ringSize = 32;
    int weight = QFont::DemiBold; // of the text
};
struct EmptyStateOptions {
    int padding = 40; // above and below
    int spacing = 8;
};
struct PillOptions {
    std::optional<ui::Glyph> icon{};
    qreal fillOpacity = 0.12;
    bool border = false;
    qreal fontSize = 11;
    int weight = 700; // QFont::Bold
};

// A label in the given font and colour.
QLabel *label(const QString &text, qreal pixelSize, int weight, QRgb color, QWidget *parent = nullptr);
// A one-line label cut with an ellipsis, in the given font and colour.
ElidedLabel *elided(const QString &text, qreal pixelSize, int weight, QRgb color, const QString &objectName = {});
// A screen's title line: the title (22 px extra bold, named titleName) and
// the badge beside it, at the start of the line.
QHBoxLayout *titleRow(const QString &title, QWidget *badge, const QString &titleName = {});
// A count beside a screen's title: bold 12 px text in color on a pale tint.
QLabel *countBadge(const QString &text, QRgb color);
// Text (and optional icon) in `color` on a pale tint of it, fully rounded.
QFrame *pill(const QString &text, QColor color, PillOptions options = {});
// A circle with one letter in it, tinted by color.
QLabel *avatar(const QString &letter, int size, QColor color);
// The upper-case first character of name, else fallback.
QString initialOf(const QString &name, const QString &fallback);
// The head of a delete confirmation: a red bin in a pale red circle, the
// title ("dialogTitle") and the wrapped message ("dialogMessage"), centred.
void addDeleteHead(QBoxLayout *column, const QString &title, const QString &message, DeleteHeadOptions options = {});
// The closing row of a dialog: "Cancel" (named "cancelButton"; it rejects the
// dialog) and confirm side by side, 12 px apart, sharing the width.
QHBoxLayout *dialogButtons(QDialog *dialog, QPushButton *confirm);
// A small rounded bordered button with an icon and a short label: neutral
// grey, or red (red 500 on red 50, border red 200) when destructive.
QPushButton *actionChip(ui::Glyph icon, const QString &text, ChipOptions options = {});
// A row's "Update" and "Delete" action chips side by side, spacing apart.
RowActions updateDeleteChips(int spacing);
// A one-pixel horizontal rule.
QFrame *divider(QWidget *parent = nullptr);
// A table header label: small bold capitals with wide letter spacing.
QLabel *headerCell(const QString &text, Qt::Alignment align = Qt::AlignLeft);
// A white rounded frame with a 1 px border (the table frame, card boxes).
QFrame *borderedBox(int radius = 16, QWidget *parent = nullptr);
// Puts content into a cell of a proportional row: the cell's width follows
// its share only, never its content. Content that can grow (Expanding or
// Ignored) fills the cell; the rest keeps its size at the cell's start, end
// (AlignRight) or middle (AlignHCenter). gap: the space after the content.
QWidget *addCell(QHBoxLayout *row, QWidget *content, int share, Qt::Alignment align = Qt::AlignLeft, int gap = 8);
// The loading state of a list: a spinning ring in ringColor and the text
// (14 px) under it, centred.
QWidget *loadingState(const QString &text, const QColor &ringColor, LoadingOptions options = {});
// The empty state of a list: the icon, the title (15 px bold) and an
// optional subtitle, centred one under the other.
QWidget *emptyState(QWidget *icon, const QString &title, QRgb titleColor, const QString &subtitle = {},
                    EmptyStateOptions options = {});
// The page bar of a list: noun as in "Showing 1-20 of 45 <noun>"; a page
// asked for goes to onPage (with context as the receiver).
ListPagerBar *pagerBar(const QString &noun, const ListPage &page, QObject *context,
                       const std::function<void(int)> &onPage);
// The white table frame (property "layout" = "table") with its header strip
// and the divider under it.
TableFrame tableFrame(TableFrameOptions options = {});
// The footer of an unpaged table: the "Showing …" text at the left, the
// total at the right (object names "showingText" and "totalText").
QWidget *countFooter(const QString &showing, const QString &total);
// The mobile list (property "layout" = "cards"): card(i) for each row, then,
// when pagerBar is given, the page bar in a bordered box; with no rows the
// empty state alone (in a bordered box unless told otherwise).
QWidget *cardList(int count, const std::function<QWidget *(int)> &card, const std::function<QWidget *()> &empty,
                  const std::function<QWidget *()> &pagerBar = {}, CardListOptions options = {});
// A rounded, checkable filter chip; its text is kept in property "chipLabel".
QPushButton *filterChip(const QString &text);
// Checks (in bold) the chip whose "chipLabel" is selected and unchecks the rest.
void selectChip(const QList<QPushButton *> &chips, const QString &selected);
// A strip of chips that scrolls sideways by dragging, without scroll bars:
// *row takes the chips, 8 px apart. transparent: no background of its own.
QScrollArea *chipStrip(int height, QHBoxLayout **row, bool transparent = false);
// A table's rows (made by row(i), dividers between them) or, with none, the
// empty-state widget.
void addTableRows(QBoxLayout *column, int rowCount, const std::function<QWidget *(int)> &row,
                  const std::function<QWidget *()> &empty);
// A table's body under its header: its rows (as addTableRows), then a
// divider and the page bar in its padding.
void addTableBody(QBoxLayout *column, int rowCount, const std::function<QWidget *(int)> &row,
                  const std::function<QWidget *()> &empty, QWidget *pagerBar);

} // namespace ListParts

} // namespace dinevo
