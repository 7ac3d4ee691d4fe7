/*
 * Builds a table and a card column whose items come from a VirtualCardGrid, and the painted parts
 * their rows repeat. Both builders place the grid and the empty state in one column and start at
 * zero rows; showGridRows() then switches between the two whenever the count changes. The painted
 * avatar and pill are made once and refilled through set(), so one widget can serve many records.
 */
#include "widgets/list_grid.h"

#include "platform/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dinevo {

namespace ListParts {

GridTable gridTable(VirtualCardGrid::Cards rows, QWidget *empty, TableFrameOptions options)
{
    const TableFrame frame = tableFrame(options);
    GridTable table;
    table.frame = frame.frame;
    table.head = frame.head;
    table.rows = new VirtualCardGrid({.stackGap = 1, .divider = Theme::color(Theme::kBorder)}, std::move(rows),
                                     table.frame);
    table.rows->setObjectName(QStringLiteral("tableRows"));
    table.empty = empty;
    frame.column->addWidget(table.rows);
    frame.column->addWidget(empty);
    frame.column->addWidget(divider());
    QWidget *footer = countFooter(QString(), QString());
    // countFooter() gives its labels these object names; renaming them there would leave these
    // pointers null.
    table.showing = footer->findChild<QLabel *>(QStringLiteral("showingText"));
    table.total = footer->findChild<QLabel *>(QStringLiteral("totalText"));
    frame.column->addWidget(footer);
    // The empty state must already be in the column here: making a widget without a parent visible
    // would open it as a window of its own.
    showGridRows(table.rows, table.empty, 0);
    return table;
}

GridCards gridCards(VirtualCardGrid::Cards cards, QWidget *empty, CardListOptions options)
{
    GridCards list;
    list.host = new QWidget;
    list.host->setProperty("layout", QStringLiteral("cards"));
    auto *column = new QVBoxLayout(list.host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    list.cards = new VirtualCardGrid({.stackGap = options.spacing}, std::move(cards), list.host);
    list.cards->setObjectName(QStringLiteral("listCards"));
    column->addWidget(list.cards);
    if (options.boxedEmpty) {
        auto *box = borderedBox(16);
        auto *inner = new QVBoxLayout(box);
        inner->addWidget(empty);
        // The box stands for the empty state from here on, so hiding it hides the border along
        // with the content.
        list.empty = box;
    } else {
        list.empty = empty;
    }
    column->addWidget(list.empty);
    showGridRows(list.cards, list.empty, 0);
    return list;
}

void showGridRows(VirtualCardGrid *grid, QWidget *empty, int count)
{
    // A grid that already has this count is left alone. When records change but their number does
    // not, the caller has to refresh the cards itself.
    if (grid->count() != count)
        grid->reset(count);
    grid->setVisible(count > 0);
    empty->setVisible(count == 0);
}

PaintedBox *paintedBox(int radius, QWidget *parent)
{
    auto *box = new PaintedBox(
        {.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = qreal(radius)},
        parent);
    box->setContentsMargins(1, 1, 1, 1); // inside the border, as a styled frame's
    return box;
}

PaintedBox *paintedDivider(QWidget *parent)
{
    auto *line = new PaintedBox({.fill = Theme::color(Theme::kBorder)}, parent);
    line->setFixedHeight(1);
    return line;
}

QLabel *plainLabel(qreal pixelSize, int weight, QRgb color, QWidget *parent)
{
    auto *l = new QLabel(parent);
    // QLabel otherwise guesses the format, and text that looks like markup would be shown as rich
    // text.
    l->setTextFormat(Qt::PlainText);
    l->setFont(Theme::font(pixelSize, weight));
    setTextColor(l, Theme::color(color));
    return l;
}

void setBoxMargins(QLabel *label, const QMargins &box)
{
    // An "x" 7 pixels wide adds 3 on the left and 4 on the right: the odd pixel goes right, and
    // the sum stays exactly one "x".
    const int x = label->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    label->setContentsMargins(box + QMargins(x / 2, 0, x - x / 2, 0));
}

PaintedAvatar::PaintedAvatar(int size, QWidget *parent) : PaintedLabel(parent)
{
    setObjectName(QStringLiteral("avatar"));
    setFixedSize(size, size);
    setAlignment(Qt::AlignCenter);
    // The letter scales with the circle: a size of 40 gives a font of 16.8 pixels.
    setFont(Theme::font(size * 0.42, QFont::ExtraBold));
}

void PaintedAvatar::set(const QString &letter, const QColor &text, const QColor &fill)
{
    setTextIfChanged(letter);
    // The constructor fixed the width, so half of it makes the square a circle.
    setLook({.fill = fill, .radius = qreal(width() / 2), .text = text});
}

void PaintedAvatar::setTinted(const QString &letter, const QColor &color)
{
    QColor fill = color;
    fill.setAlphaF(0.12);
    set(letter, color, fill);
}

PaintedPill::PaintedPill(PillOptions options, QWidget *parent) : PaintedBox(parent), _options(options)
{
    setObjectName(QStringLiteral("pill"));
    setProperty("pill", true);
    setContentsMargins(1, 1, 1, 1); // inside the border, as a styled frame's
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    _text = new QLabel(this);
    _text->setObjectName(QStringLiteral("pillText"));
    _text->setTextFormat(Qt::PlainText);
    _text->setFont(Theme::font(options.fontSize, options.weight));
    row->addWidget(_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PaintedPill::set(const QString &text, const QColor &color)
{
    if (_text->text() != text)
        _text->setText(text);
    // Refilling a pooled row often brings the same colour, and the look is then kept. A new pill
    // holds an invalid colour, so its first valid one gets through.
    if (color == _color)
        return;
    _color = color;
    setTextColor(_text, color);
    QColor fill = color;
    fill.setAlphaF(_options.fillOpacity);
    QColor border = color;
    // Without a border the outline is fully transparent but its margin stays, so both kinds of
    // pill have the same size.
    border.setAlphaF(_options.border ? 0.35 : 0.0);
    setLook({.fill = fill, .border = border, .radius = 10});
}

} // namespace ListParts

} // namespace dinevo
