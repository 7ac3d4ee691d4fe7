/*
 * Builds the shared pieces of list screens: clickable rows, a search field, table frames, card
 * columns, chips, pills and dialog parts. For a table, tableFrame() returns the header row and the
 * column below it, addCell() fills header and rows by shares, and addTableRows() or addTableBody()
 * appends the rows. cardList() builds the card form of the same kind of list. Callbacks that make
 * rows, cards or empty states run while the list is being built and are not kept. Pieces made
 * without a parent get one when the caller puts them in a layout that belongs to a widget.
 */
#include "widgets/list_parts.h"
#include "widgets/painted_parts.h"

#include "widgets/ui/button.h"
#include "widgets/ui/card.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/pointer_state.h"
#include "widgets/ui/surface.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/elided_label.h"
#include "widgets/list_pager.h"
#include "widgets/spinner_ring.h"

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QApplication>
#include <QScrollArea>

namespace dinevo {

// The default hover tint is the primary colour at 4% opacity, faint enough to lie over the base
// colour without hiding it.
HoverRow::HoverRow(QWidget *parent)
    : QFrame(parent), _hover(Theme::color(Theme::kPrimary, 0.04)), _pointer(new ui::PointerState(this))
{
    setCursor(Qt::PointingHandCursor);
}

void HoverRow::setBaseColor(const QColor &color) { _base = color; update(); }
void HoverRow::setHoverColor(const QColor &color) { _hover = color; update(); }
void HoverRow::setRadius(int radius) { _radius = radius; update(); }
void HoverRow::setBorderColor(const QColor &color) { _border = color; update(); }

void HoverRow::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen is centred on its path. Moving the path in by half a pixel keeps the whole
    // outline inside the widget; on the edge itself, half of it would be cut off.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, _radius, _radius);
    p.fillPath(path, _base);
    // The tint goes on after the base and before the border, so hovering never discolours the
    // outline.
    if (isHovered())
        p.fillPath(path, _hover);
    if (_border.alpha() > 0) {
        p.setPen(QPen(_border, 1));
        p.drawPath(path);
    }
    QFrame::paintEvent(event);
}

bool HoverRow::isHovered() const
{
    return _pointer->hovered();
}

void HoverRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Accepting the press keeps it from the parent and brings the matching release here. A
        // child button that takes its own press leaves the row unarmed, so using it does not click
        // the row.
        _armed = true;
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void HoverRow::mouseReleaseEvent(QMouseEvent *event)
{
    // The release is delivered here even when the pointer has left the row, so the position
    // decides: dragging off before letting go cancels the click.
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton && _armed) {
        // Disarmed before the signal goes out, so a slot that opens a dialog does not leave the
        // row waiting for a release.
        _armed = false;
        event->accept();
        if (inside)
            emit clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

ListSearchField::ListSearchField(const QString &hint, QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderText(hint);
    setProperty("variant", "filled");
    setFont(Theme::font(14));
    addAction(ui::icon(ui::Glyph::search, Theme::color(Theme::kTextMuted), 18), QLineEdit::LeadingPosition);
    _clear = addAction(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextSecondary), 16),
                       QLineEdit::TrailingPosition);
    _clear->setObjectName(QStringLiteral("searchClear"));
    _clear->setToolTip(QStringLiteral("Clear"));
    // A new field is empty and textChanged has not fired yet, so the button has to be hidden by
    // hand once.
    _clear->setVisible(false);
    // Clearing a filled field emits textChanged, so whoever listens for the search text hears of
    // it and the connection below hides the button.
    connect(_clear, &QAction::triggered, this, [this] { clear(); });
    // Follows the text itself rather than key presses, so text set from code shows the button too.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) { _clear->setVisible(!t.isEmpty()); });
}

namespace ListParts {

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
        QPainterPath path;
        path.addRoundedRect(r, _radius, _radius);
        path.addRect(r.adjusted(0, std::min(_radius, r.height() / 2), 0, 0));
        p.fillPath(path.simplified(), _fill);
    }

private:
    QColor _fill;
    qreal _radius;
};

} // namespace

QLabel *label(const QString &text, qreal pixelSize, int weight, QRgb color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(Theme::font(pixelSize, weight));
    setTextColor(l, Theme::color(color));
    return l;
}

// The returned layout belongs to no widget yet; the heading and badge get their parent when the
// caller adds the row to a widget's layout.
QHBoxLayout *titleRow(const QString &title, QWidget *badge, const QString &titleName)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(Theme::kSpace8);
    auto *heading = label(title, 22, QFont::ExtraBold, Theme::kTextPrimary);
    if (!titleName.isEmpty())
        heading->setObjectName(titleName);
    row->addWidget(heading);
    row->addWidget(badge);
    // The stretch takes up the spare width and keeps the badge right beside the title.
    row->addStretch(1);
    return row;
}

QLabel *countBadge(const QString &text, QRgb color)
{
    // One colour gives both the text and, at a tenth of its opacity, the fill behind it.
    auto *badge = new PaintedLabel(text, {.fill = Theme::color(color, 0.1), .radius = 9, .text = Theme::color(color)});
    badge->setFont(Theme::font(12, QFont::Bold));
    badge->setContentsMargins(8, 1, 8, 1);
    return badge;
}

ElidedLabel *elided(const QString &text, qreal pixelSize, int weight, QRgb color, const QString &objectName)
{
    auto *l = new ElidedLabel(text);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    l->setFont(Theme::font(pixelSize, weight));
    l->setColor(Theme::color(color));
    return l;
}

QWidget *addCell(QHBoxLayout *row, QWidget *content, int share, Qt::Alignment align, int gap)
{
    auto *cell = new QWidget;
    // Ignoring the content's own width leaves the split to the shares alone. That is what lines up
    // separate rows: shares of 4 and 2 divide 600 pixels into 400 and 200 whatever the cells hold.
    // Header and rows need the same shares and side padding for this.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *l = new QHBoxLayout(cell);
    l->setContentsMargins(0, 0, gap, 0);
    l->setSpacing(0);
    const int policy = content->sizePolicy().horizontalPolicy();
    // Content that expands or ignores its width hint gets the whole cell, and align is not used.
    // Next to a stretch, content that ignores its hint could be squeezed to nothing.
    if (policy & (QSizePolicy::ExpandFlag | QSizePolicy::IgnoreFlag)) {
        l->addWidget(content, 1);
    } else {
        if (align & (Qt::AlignRight | Qt::AlignHCenter))
            l->addStretch(1);
        l->addWidget(content);
        // Right alignment has a stretch before the content only, left one after it only, and
        // centring has both.
        if (!(align & Qt::AlignRight))
            l->addStretch(1);
    }
    row->addWidget(cell, share);
    return cell;
}

QWidget *loadingState(const QString &text, const QColor &ringColor, LoadingOptions options)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, options.padding, 0, options.padding);
    col->setSpacing(Theme::kSpace12);
    col->addWidget(new SpinnerRing(ringColor, options.ringSize), 0, Qt::AlignHCenter);
    col->addWidget(label(text, 14, options.weight, Theme::kTextSecondary), 0, Qt::AlignHCenter);
    return w;
}

QWidget *emptyState(QWidget *icon, const QString &title, QRgb titleColor, const QString &subtitle,
                    EmptyStateOptions options)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(16, options.padding, 16, options.padding);
    col->setSpacing(options.spacing);
    col->addWidget(icon, 0, Qt::AlignHCenter);
    col->addWidget(label(title, 15, QFont::Bold, titleColor), 0, Qt::AlignHCenter);
    // With no subtitle the line is left out altogether, so no blank row or extra spacing remains
    // below the title.
    if (!subtitle.isEmpty())
        col->addWidget(label(subtitle, 13, QFont::Medium, Theme::kTextSecondary), 0, Qt::AlignHCenter);
    return w;
}

ListPagerBar *pagerBar(const QString &noun, const ListPage &page, QObject *context,
                       const std::function<void(int)> &onPage)
{
    auto *bar = new ListPagerBar(noun);
    bar->setPage(page);
    // Connected after the first page is set, so filling the bar cannot call onPage. The connection
    // ends when context is destroyed, which lets onPage use it; context must not be null.
    QObject::connect(bar, &ListPagerBar::pageRequested, context, onPage);
    return bar;
}

TableFrame tableFrame(TableFrameOptions options)
{
    TableFrame table;
    table.frame = borderedBox(16);
    table.frame->setProperty("layout", QStringLiteral("table"));
    table.column = new QVBoxLayout(table.frame);
    // One pixel on each side keeps the header and rows off the frame's outline.
    table.column->setContentsMargins(1, 1, 1, 1);
    table.column->setSpacing(0);
    QWidget *head = nullptr;
    if (options.tintedHead) {
        // The strip lies one pixel inside a frame of radius 16, so 15 makes its curve run parallel
        // to the outline.
        auto *strip = new TopRoundedStrip(Theme::color(Theme::kFieldFill), 15);
        strip->setObjectName(QStringLiteral("tableHead"));
        head = strip;
    } else {
        head = new QWidget;
    }
    table.head = new QHBoxLayout(head);
    table.head->setContentsMargins(options.sidePadding, 12, options.sidePadding, 12);
    table.head->setSpacing(0);
    table.column->addWidget(head);
    // Whatever the caller adds to the column next comes below this line.
    table.column->addWidget(divider());
    return table;
}

QWidget *countFooter(const QString &showing, const QString &total)
{
    auto *footer = new QWidget;
    auto *f = new QHBoxLayout(footer);
    f->setContentsMargins(16, 12, 16, 12);
    auto *showingText = label(showing, 13, QFont::Medium, Theme::kTextSecondary);
    // gridTable() looks up both footer labels by these names in order to update them later.
    showingText->setObjectName(QStringLiteral("showingText"));
    f->addWidget(showingText);
    f->addStretch(1);
    auto *totalText = label(total, 13, QFont::Bold, Theme::kTextBody);
    totalText->setObjectName(QStringLiteral("totalText"));
    f->addWidget(totalText);
    return footer;
}

QWidget *cardList(int count, const std::function<QWidget *(int)> &card, const std::function<QWidget *()> &empty,
                  const std::function<QWidget *()> &pagerBar, CardListOptions options)
{
    auto *host = new QWidget;
    host->setProperty("layout", QStringLiteral("cards"));
    auto *col = new QVBoxLayout(host);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(options.spacing);
    // An empty list calls neither card nor pagerBar, so those callbacks may rely on there being at
    // least one record.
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
    // The pager is optional: an empty function means no box is added, rather than a box with
    // nothing in it.
    if (pagerBar) {
        auto *box = borderedBox(14);
        auto *b = new QVBoxLayout(box);
        b->setContentsMargins(12, 10, 12, 10);
        b->addWidget(pagerBar());
        col->addWidget(box);
    }
    return host;
}

QFrame *pill(const QString &text, QColor color, PillOptions options)
{
    QColor fill = color;
    // setAlphaF() replaces the opacity the colour came with, so a translucent colour gives the
    // same fill as its opaque form.
    fill.setAlphaF(options.fillOpacity);
    QColor border = color;
    border.setAlphaF(options.border ? 0.35 : 0.0);
    auto *frame = new PaintedBox({.fill = fill, .border = border, .radius = 10});
    frame->setObjectName(QStringLiteral("pill"));
    frame->setProperty("pill", true);
    frame->setContentsMargins(1, 1, 1, 1); // the outline's room, drawn or not
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    if (options.icon)
        row->addWidget(new ui::IconLabel(*options.icon, color, 12, frame));
    auto *l = new QLabel(text, frame);
    l->setObjectName(QStringLiteral("pillText"));
    ui::setTextLook(l, options.fontSize, options.weight, color);
    row->addWidget(l);
    // Fixed both ways, so a wide cell or a tall row does not stretch the pill beyond its text.
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return frame;
}

QLabel *avatar(const QString &letter, int size, QColor color)
{
    QColor fill = color;
    fill.setAlphaF(0.12);
    // The half is a whole number: a size of 40 gives a radius of 20, and 33 gives 16.
    auto *l = new PaintedLabel(letter, {.fill = fill, .radius = qreal(size / 2), .text = color});
    l->setObjectName(QStringLiteral("avatar"));
    l->setFixedSize(size, size);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(Theme::font(size * 0.42, QFont::ExtraBold));
    return l;
}

QString initialOf(const QString &name, const QString &fallback)
{
    // The fallback is returned as it is, without the upper-casing a real initial gets.
    if (name.isEmpty())
        return fallback;
    // The first character, a surrogate pair kept whole.
    const int len = (name.size() > 1 && name.at(0).isHighSurrogate()) ? 2 : 1;
    return name.left(len).toUpper();
}

void addDeleteHead(QBoxLayout *column, const QString &title, const QString &message, DeleteHeadOptions options)
{
    constexpr QRgb kRed = Theme::kRed500;
    auto *icon = new PaintedLabel;
    // Half the icon size makes the square a circle; the glyph keeps its 26 pixels whatever
    // iconSize is.
    icon->setLook({.fill = Theme::color(kRed, 0.1), .radius = qreal(options.iconSize / 2)});
    icon->setFixedSize(options.iconSize, options.iconSize);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(ui::pixmap(ui::Glyph::trash, QColor::fromRgba(kRed), 26));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *heading = label(title, 18, QFont::ExtraBold, Theme::kTextPrimary);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto *text = label(message, 14, QFont::Medium, Theme::kTextBody);
    text->setObjectName(QStringLiteral("dialogMessage"));
    // Needed when the message holds text that might look like markup, which QLabel would otherwise
    // interpret by itself.
    if (options.plainText)
        text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
}

QHBoxLayout *dialogButtons(QDialog *dialog, QPushButton *confirm)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(Theme::kSpace12);
    auto *cancel = ui::button(QStringLiteral("Cancel"), ui::ButtonVariant::outline, std::nullopt,
                              QStringLiteral("cancelButton"));
    // Equal shares make both buttons the same width, whatever their labels.
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    // Only Cancel is connected here. The caller connects confirm, since what it does and whether
    // the dialog then closes differ from one dialog to the next.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

QPushButton *actionChip(ui::Glyph icon, const QString &text, ChipOptions options)
{
    // Painted, not styled: a list repeats the chip on every row.
    const QRgb fg = options.destructive ? Theme::kRed500 : Theme::kTextBody;
    auto *b = new PaintedButton(text, {.fill = Theme::color(options.destructive ? Theme::kRed50 : Theme::kSurface),
                                       .border = Theme::color(options.destructive ? Theme::kRed200 : Theme::kBorder),
                                       .radius = 8,
                                       .text = Theme::color(fg)});
    b->setCursor(Qt::PointingHandCursor);
    // The font, the icon and its size all feed the size hint from which the maximum width is taken
    // below, so they must be set first. A hint of 80 pixels gives a chip at most 70 wide.
    b->setFont(Theme::font(12, QFont::DemiBold));
    b->setIconSize(QSize(14, 14));
    b->setMinimumHeight(30);
    b->setIcon(ui::icon(icon, Theme::color(fg), 14));
    b->setProperty("destructive", options.destructive);
    // 7 px each side of the content rather than a painted button's 12
    b->setMaximumWidth(b->sizeHint().width() - 10);
    return b;
}

// Neither button is connected here; the caller gets both in the result, next to the widget that
// holds them.
RowActions updateDeleteChips(int spacing)
{
    RowActions actions;
    actions.widget = new QWidget;
    auto *row = new QHBoxLayout(actions.widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    actions.update = actionChip(ui::Glyph::pencil, QStringLiteral("Update"));
    actions.remove = actionChip(ui::Glyph::trash, QStringLiteral("Delete"), {.destructive = true});
    row->addWidget(actions.update);
    row->addWidget(actions.remove);
    return actions;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new PaintedBox({.fill = Theme::color(Theme::kBorder)}, parent);
    line->setFixedHeight(1);
    return line;
}

QLabel *headerCell(const QString &text, Qt::Alignment align)
{
    auto *l = new QLabel(text);
    l->setFont(Theme::font(11, QFont::ExtraBold, 1.0));
    setTextColor(l, Theme::color(Theme::kTextSecondary));
    // setAlignment() replaces both directions at once, so vertical centring has to be added to the
    // caller's horizontal flag.
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QFrame *borderedBox(int radius, QWidget *parent)
{
    auto *box = new ui::Card(ui::CardVariant::surface, parent);
    // The card's current look is copied and only its radius changed, so the colours of the surface
    // variant stay in force.
    ui::CardLook look = box->look();
    look.radius = radius;
    box->setLook(look);
    box->setObjectName(QStringLiteral("borderedBox"));
    box->setProperty("borderedBox", true);
    box->setContentsMargins(1, 1, 1, 1); // the outline's width
    return box;
}

QPushButton *filterChip(const QString &text)
{
    auto *chip = new ui::Chip(text, ui::ChipVariant::pill);
    // selectChip() compares this property and not the button's text, so the choice still works if
    // the visible text is changed later.
    chip->setProperty("chipLabel", text);
    return chip;
}

void selectChip(const QList<QPushButton *> &chips, const QString &selected)
{
    for (auto *chip : chips) {
        // Every chip is set on or off in each call, which keeps the choice single as long as
        // labels differ. A label that no chip carries turns them all off.
        const bool on = chip->property("chipLabel").toString() == selected;
        // Kit chips keep their own selected state; for other buttons the checked state is used,
        // which takes effect only if they are checkable.
        if (auto *kitChip = qobject_cast<ui::Chip *>(chip))
            kitChip->setSelected(on);
        else
            chip->setChecked(on);
        chip->updateGeometry();
        chip->setFont(Theme::font(13, on ? QFont::Bold : QFont::DemiBold));
    }
}

// Returns the scroll area and hands back the inner row through the pointer, which must not be
// null. The caller adds its chips to that row afterwards.
QScrollArea *chipStrip(int height, QHBoxLayout **row, bool transparent)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Theme::enableDragScroll(scroll); // also turns both scroll bars off
    auto *strip = new QWidget;
    *row = new QHBoxLayout(strip);
    (*row)->setContentsMargins(0, 0, 0, 0);
    (*row)->setSpacing(8);
    // The scroll area takes ownership of the strip, and the strip must have its layout by now for
    // chips added later to be sized and shown.
    scroll->setWidget(strip);
    if (transparent)
        ui::setTransparent(scroll);
    scroll->setFixedHeight(height);
    return scroll;
}

void addTableRows(QBoxLayout *column, int rowCount, const std::function<QWidget *(int)> &row,
                  const std::function<QWidget *()> &empty)
{
    if (rowCount == 0) {
        column->addWidget(empty());
        return;
    }
    for (int i = 0; i < rowCount; ++i) {
        // Dividers go between rows only, so three rows get two lines and none trails after the
        // last.
        if (i > 0)
            column->addWidget(divider());
        column->addWidget(row(i));
    }
}

// The pager comes as a finished widget, not a callback as in cardList(), and is added even when
// there are no rows, below the empty state.
void addTableBody(QBoxLayout *column, int rowCount, const std::function<QWidget *(int)> &row,
                  const std::function<QWidget *()> &empty, QWidget *pagerBar)
{
    addTableRows(column, rowCount, row, empty);
    // addTableRows() leaves no line after its last row, so this one alone separates the rows from
    // the pager.
    column->addWidget(divider());
    auto *pagerHost = new QWidget;
    auto *padding = new QVBoxLayout(pagerHost);
    padding->setContentsMargins(16, 10, 16, 10);
    padding->addWidget(pagerBar);
    column->addWidget(pagerHost);
}

} // namespace ListParts

} // namespace dinevo
