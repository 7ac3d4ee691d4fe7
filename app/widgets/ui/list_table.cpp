/*
 * Builds the table form of a list (frame, header, rows, footer, pager) and its card form out of
 * plain box layouts. A table starts with tableFrame, whose head takes header cells and whose
 * column takes the body after it. Header and rows are separate layouts, so their columns line up
 * only when both use the same shares, gaps and side padding. Rows, cards and empty states come
 * from callbacks that run during the build and are not kept. Widgets are mostly made without a
 * parent and pass to the widget whose layout they are added to.
 */
#include "widgets/ui/list_table.h"

#include "platform/theme.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/card.h"
#include "widgets/ui/divider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace dinevo::ui {

namespace {

// The tinted header strip of a table: rounded at its top corners only, to
// sit inside the table frame's rounded top.
class TopRoundedStrip : public QWidget {
public:
    TopRoundedStrip(const QColor &fill, qreal radius) : _fill(fill), _radius(radius) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        // The rounded rectangle and the square lower part overlap: filled by
        // winding they make one shape (by odd-even the overlap stays empty).
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRoundedRect(r, _radius, _radius);
        // The square part starts one radius down: in a strip 40 high with radius 15 it covers 15
        // to 40, so only the top corners stay round. In a strip lower than two radii it starts at
        // half the height, 10 for a height of 20.
        path.addRect(r.adjusted(0, std::min(_radius, r.height() / 2), 0, 0));
        p.fillPath(path, _fill);
    }

private:
    QColor _fill;
    qreal _radius;
};

} // namespace

QFrame *borderedBox(int radius, QWidget *parent)
{
    auto *box = new Card(CardVariant::surface, parent);
    // Starts from the look the card already has and changes only the radius, so its other settings
    // stay as the surface variant gives them.
    CardLook look = box->look();
    look.radius = radius;
    box->setLook(look);
    box->setObjectName(QStringLiteral("borderedBox"));
    box->setProperty("borderedBox", true);
    box->setContentsMargins(1, 1, 1, 1); // the outline's width
    return box;
}

PaintedBox *paintedBox(int radius, QWidget *parent)
{
    return paintedBox(radius, Theme::kSurface, parent);
}

PaintedBox *paintedBox(int radius, QRgb fill, QWidget *parent)
{
    auto *box = new PaintedBox(
        {.fill = Theme::color(fill), .border = Theme::color(Theme::kBorder), .radius = qreal(radius)}, parent);
    box->setContentsMargins(1, 1, 1, 1); // inside the border, as a styled frame's
    return box;
}

TableFrame tableFrame(TableFrameOptions options)
{
    TableFrame table;
    table.frame = borderedBox(16);
    table.frame->setProperty("layout", QStringLiteral("table"));
    table.column = new QVBoxLayout(table.frame);
    table.column->setContentsMargins(1, 1, 1, 1);
    table.column->setSpacing(0);
    QWidget *head = nullptr;
    if (options.tintedHead) {
        // Smaller than the frame's 16, since a curve lying inside another needs a smaller radius
        // to follow it.
        auto *strip = new TopRoundedStrip(Theme::color(Theme::kFieldFill), 15);
        strip->setObjectName(QStringLiteral("tableHead"));
        head = strip;
    } else {
        head = new QWidget;
    }
    table.head = new QHBoxLayout(head);
    // Rows need the same side padding: otherwise the shares divide a different width there and the
    // columns drift away from their headers.
    table.head->setContentsMargins(options.sidePadding, 12, options.sidePadding, 12);
    table.head->setSpacing(0);
    table.column->addWidget(head);
    table.column->addWidget(new Divider);
    // The column ends with the divider under the head, so whatever the caller adds next becomes
    // the body.
    return table;
}

QLabel *headerCell(const QString &text, Qt::Alignment align)
{
    auto *l = new QLabel(text);
    l->setFont(Theme::font(11, QFont::ExtraBold, 1.0));
    setTextColor(l, Theme::color(Theme::kTextSecondary));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// Wraps content in a cell whose width follows from its share alone. Shares of 4, 2 and 2 in 800 px
// of free width give 400, 200 and 200, whatever the cells hold.
QWidget *addCell(QHBoxLayout *row, QWidget *content, int share, Qt::Alignment align, int gap)
{
    auto *cell = new QWidget;
    // Ignored takes the content's width out of the row's sums; otherwise a long text would widen
    // its cell in one row and break the column.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *l = new QHBoxLayout(cell);
    l->setContentsMargins(0, 0, gap, 0);
    l->setSpacing(0);
    const int policy = content->sizePolicy().horizontalPolicy();
    // Content that wants to expand, or ignores its size hint, fills the cell, and align has no
    // effect on it here.
    if (policy & (QSizePolicy::ExpandFlag | QSizePolicy::IgnoreFlag)) {
        l->addWidget(content, 1);
    } else {
        // Other content is placed by stretches: one before it for right, one after it for left,
        // and both for centre.
        if (align & (Qt::AlignRight | Qt::AlignHCenter))
            l->addStretch(1);
        l->addWidget(content);
        if (!(align & Qt::AlignRight))
            l->addStretch(1);
    }
    row->addWidget(cell, share);
    return cell;
}

void addTableRows(QBoxLayout *column, int rowCount, const std::function<QWidget *(int)> &row,
                  const std::function<QWidget *()> &empty)
{
    if (rowCount == 0) {
        column->addWidget(empty());
        return;
    }
    for (int i = 0; i < rowCount; ++i) {
        // The divider goes before each row but the first, so 3 rows get 2 dividers and none trails
        // the last row.
        if (i > 0)
            column->addWidget(new Divider);
        column->addWidget(row(i));
    }
}

// The divider and the pager follow even when the empty state stands in for the rows. The layout
// takes over pagerBar, so it must be a widget not in use elsewhere.
void addTableBody(QBoxLayout *column, int rowCount, const std::function<QWidget *(int)> &row,
                  const std::function<QWidget *()> &empty, QWidget *pagerBar)
{
    addTableRows(column, rowCount, row, empty);
    column->addWidget(new Divider);
    auto *pagerHost = new QWidget;
    auto *padding = new QVBoxLayout(pagerHost);
    padding->setContentsMargins(16, 10, 16, 10);
    padding->addWidget(pagerBar);
    column->addWidget(pagerHost);
}

QWidget *countFooter(const QString &showing, const QString &total)
{
    auto *footer = new QWidget;
    auto *f = new QHBoxLayout(footer);
    f->setContentsMargins(16, 12, 16, 12);
    auto *showingText = new QLabel(showing);
    // Only the footer is returned, so a caller who wants to change a text later finds the labels
    // by their object names.
    showingText->setObjectName(QStringLiteral("showingText"));
    showingText->setFont(Theme::font(13, QFont::Medium));
    setTextColor(showingText, Theme::color(Theme::kTextSecondary));
    f->addWidget(showingText);
    f->addStretch(1);
    auto *totalText = new QLabel(total);
    totalText->setObjectName(QStringLiteral("totalText"));
    totalText->setFont(Theme::font(13, QFont::Bold));
    setTextColor(totalText, Theme::color(Theme::kTextBody));
    f->addWidget(totalText);
    return footer;
}

ListPagerBar *pagerBar(const QString &noun, const ListPage &page, QObject *context,
                       const std::function<void(int)> &onPage)
{
    auto *bar = new ListPagerBar(noun);
    bar->setPage(page);
    // The connection ends when context is destroyed, even if the bar lives on, so context should
    // be the object whose state onPage uses.
    QObject::connect(bar, &ListPagerBar::pageRequested, context, onPage);
    return bar;
}

QWidget *cardList(int count, const std::function<QWidget *(int)> &card, const std::function<QWidget *()> &empty,
                  const std::function<QWidget *()> &pagerBar, CardListOptions options)
{
    auto *host = new QWidget;
    host->setProperty("layout", QStringLiteral("cards"));
    auto *col = new QVBoxLayout(host);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(options.spacing);
    // An empty list returns from this branch, so unlike addTableBody it shows no pager, even when
    // one is given.
    if (count == 0) {
        if (options.boxedEmpty) {
            auto *box = borderedBox(16);
            auto *b = new QVBoxLayout(box);
            b->addWidget(empty());
            col->addWidget(box);
        } else {
            col->addWidget(empty());
        }
        return host;
    }
    for (int i = 0; i < count; ++i)
        col->addWidget(card(i));
    // An empty function means no pager; calling it would throw.
    if (pagerBar) {
        auto *box = borderedBox(14);
        auto *b = new QVBoxLayout(box);
        b->setContentsMargins(12, 10, 12, 10);
        b->addWidget(pagerBar());
        col->addWidget(box);
    }
    return host;
}

} // namespace dinevo::ui
