#pragma once
// Small building blocks of the back-office list screens: rows that highlight
// under the pointer and report a tap, tinted pills, initial badges, bordered
// action chips, table header cells and a search box with a clear button.
//
//   auto *row = new HoverRow;  connect(row, &HoverRow::clicked, …);
//   rowLayout->addWidget(ListParts::actionChip(LineIcon::Kind::trash, "Delete", {.destructive = true}));

#include "widgets/line_icon.h"

#include <QFrame>
#include <QLineEdit>
#include <functional>
#include <optional>

class QAction;
class QBoxLayout;
class QLabel;
class QPushButton;

namespace dinevo {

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
    bool isHovered() const { return _hovered; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor _base = Qt::transparent;
    QColor _hover;
    QColor _border = Qt::transparent;
    int _radius = 0;
    bool _hovered = false;
    bool _pressed = false;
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
struct PillOptions {
    std::optional<LineIcon::Kind> icon{};
    qreal fillOpacity = 0.12;
    bool border = false;
    qreal fontSize = 11;
    int weight = 700; // QFont::Bold
};

// A label in the given font and colour.
QLabel *label(const QString &text, qreal pixelSize, int weight, QRgb color, QWidget *parent = nullptr);
// Text (and optional icon) in `color` on a pale tint of it, fully rounded.
QFrame *pill(const QString &text, QColor color, PillOptions options = {});
// A circle with one letter in it, tinted by color.
QLabel *avatar(const QString &letter, int size, QColor color);
// The upper-case first character of name, else fallback.
QString initialOf(const QString &name, const QString &fallback);
// A small rounded bordered button with an icon and a short label: neutral
// grey, or red (0xFFEF4444 on 0xFFFEF2F2, border 0xFFFECACA) when destructive.
QPushButton *actionChip(LineIcon::Kind icon, const QString &text, ChipOptions options = {});
// A one-pixel horizontal rule.
QFrame *divider(QWidget *parent = nullptr);
// A table header label: small bold capitals with wide letter spacing.
QLabel *headerCell(const QString &text, Qt::Alignment align = Qt::AlignLeft);
// A white rounded frame with a 1 px border (the table frame, card boxes).
QFrame *borderedBox(int radius = 16, QWidget *parent = nullptr);
// Removes and deletes every item of a layout (widgets and nested layouts).
void clearLayout(QBoxLayout *layout);
// A table's body under its header: the rows (made by row(i), dividers between
// them) or the empty-state widget, then a divider and the page bar in its
// padding.
void addTableBody(QBoxLayout *column, int rowCount, const std::function<QWidget *(int)> &row,
                  const std::function<QWidget *()> &empty, QWidget *pagerBar);

} // namespace ListParts

} // namespace dinevo
