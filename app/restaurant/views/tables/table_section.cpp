/*
 * Draws one area of the floor: a heading with the number of tables over a grid whose cells are
 * list cards, square tiles or painted table shapes, a choice made once in the constructor.
 * showTables hands new records to the grid, which makes cells through a create callback and fills
 * them through a bind callback that reads _shown by index. A cell can be bound to one table after
 * another, so bind has to set everything that depends on the table, and click handlers read the
 * table at the moment of the click. Clicks leave through the shared CardAction as an action name
 * and the table.
 */
#include "restaurant/views/tables/table_section.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "platform/theme_status.h"
#include "restaurant/views/tables/restaurant_tables_view.h"
#include "restaurant/views/tables/table_parts.h"
#include "widgets/ui/action_button.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/click_frame.h"
#include "widgets/ui/colour_pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

using namespace table_parts;

namespace {

using TileState = TableState;

// Keeps the alpha stored in the value. The QColor constructor that takes a QRgb ignores it and
// would make a translucent colour opaque.
QColor rgb(QRgb value)
{
    return QColor::fromRgba(value);
}

// One square cell of the floor layout: the table shape with its chairs.
class FloorLayoutCell : public ui::ClickFrame {
public:
    FloorLayoutCell(CardAction act, QWidget *parent) : ui::ClickFrame(parent), _act(std::move(act))
    {
        // Connected once for the life of the cell. The handler reads _table when clicked, so after
        // a new bind the same connection reports the new table.
        connect(this, &ui::ClickFrame::clicked, this, [this] { _act(QStringLiteral("layoutCell"), _table); });
    }
    // Chair centres relative to the cell (the rule of the floor plan).
    static int chairCount(qint64 capacity) { return capacity >= 4 ? 4 : capacity >= 3 ? 3 : 2; }

    // Stores the record's table and state for paintEvent and repeats the derived shape as
    // properties. A capacity of 2 or less, even 0, gives two chairs at a round table, 3 gives
    // three at a round one, and 4 or more gives four at a rectangular one.
    void bind(const FloorCardRecord &record)
    {
        _table = record.table;
        _state = record.state;
        setObjectName(QStringLiteral("layoutCell_") + _table.id);
        setToolTip(_table.tableCode);
        setProperty("tableId", _table.id);
        setProperty("chairs", chairCount(_table.seatingCapacity));
        setProperty("round", _table.seatingCapacity <= 3);
        // The cell has no child widgets to refresh themselves: all that is visible is painted from
        // _table and _state, so a new record shows only after a repaint.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The table's status can override the state held in _state, for example for a billed
        // table, so the colours are taken through floorState and not from _state directly.
        const auto look = stateLook(floorState(_table, _state));
        const QRgb fill = look.fill, border = look.border, fg = look.text;
        const QRectF r = rect();
        const QPointF c = r.center();
        // chairs: 14 px circles, 8 px in from the cell's edge
        auto chair = [&](QPointF centre) {
            // Each chair leaves its own pen and brush set on the painter, which is why the table's
            // drawing below sets both again before it starts.
            p.setPen(QPen(Theme::color(Theme::kWhite), 1.5));
            p.setBrush(QColor(Theme::kSlate300));
            p.drawEllipse(centre, 7, 7);
        };
        const int chairs = chairCount(_table.seatingCapacity);
        // The centre lies 8 px of gap plus the 7 px radius, so 15 px, from the edge. Top and
        // bottom chairs are drawn for every table; the left one comes with three seats and the
        // right one with four.
        chair(QPointF(c.x(), 8 + 7));
        chair(QPointF(c.x(), r.height() - 8 - 7));
        if (chairs >= 3)
            chair(QPointF(8 + 7, c.y()));
        if (chairs >= 4)
            chair(QPointF(r.width() - 8 - 7, c.y()));
        // table
        const bool round = _table.seatingCapacity <= 3;
        // Drawn after the chairs so that it covers their inner edges. In a cell of 110 px, the
        // least the layout view gives, the rectangle spans 14 to 96 across while the left chair
        // spans 8 to 22, so 8 px of that chair lie under the table.
        const QRectF shape = round ? QRectF(c.x() - 34, c.y() - 34, 68, 68) : QRectF(c.x() - 41, c.y() - 30, 82, 60);
        p.setPen(Qt::NoPen);
        // A faint black copy of the shape, 2 px lower, serves as the shadow. It has to be painted
        // first, as the filled shape then hides all but its lower rim.
        p.setBrush(Theme::color(Theme::kBlack, 18 / 255.0));
        if (round)
            p.drawEllipse(shape.translated(0, 2));
        else
            p.drawRoundedRect(shape.translated(0, 2), 12, 12);
        p.setPen(QPen(QColor(border), 2));
        p.setBrush(QColor(fill));
        if (round)
            p.drawEllipse(shape);
        else
            p.drawRoundedRect(shape, 12, 12);
        p.setPen(QColor(fg));
        p.setFont(ui::font(ui::TextRole::label, QFont::ExtraBold));
        // The code is set against the bottom of the upper part and the seats against the top of
        // the lower part, which meet 2 px below the middle. For the 68 px circle both boxes end
        // and begin at 36; for the 60 px rectangle at 32. A long code is cut with an ellipsis at
        // the shape's width less 6.
        p.drawText(shape.adjusted(2, 0, -2, -shape.height() / 2 + 2), Qt::AlignHCenter | Qt::AlignBottom,
                   p.fontMetrics().elidedText(_table.tableCode, Qt::ElideRight, int(shape.width()) - 6));
        // The seats use the state's text colour at 80% opacity, so they stand back behind the code
        // in any state.
        QColor sub(fg);
        sub.setAlphaF(0.8);
        p.setPen(sub);
        p.setFont(ui::font(ui::TextRole::badge, QFont::DemiBold));
        p.drawText(shape.adjusted(0, shape.height() / 2 + 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(_table.seatingCapacity) + QStringLiteral("P"));
    }

private:
    CardAction _act;
    RestaurantTable _table;
    TileState _state = TileState::available;
};

// A list card of the floor: code, status, seats, the running amount or the
// state, and the two actions of the state with the ⋮ button. Cards are
// reused as the list scrolls; their buttons act on the table shown.
class TableListCard : public PaintedBox {
public:
    TableListCard(CardAction act, QWidget *parent)
        : PaintedBox(ui::boxLook(ui::BoxVariant::card), parent), _act(std::move(act))
    {
        setObjectName(QStringLiteral("floorCard"));
        setContentsMargins(1, 1, 1, 1);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(14, 12, 14, 12);
        v->setSpacing(8);

        // The three row builders also assign the member pointers that bind uses without testing
        // them, so all of them have to run before the first bind.
        v->addLayout(_buildTopRow());
        v->addLayout(_buildDetailsRow());
        auto *line = new PaintedBox({.fill = QColor(Theme::kBorder)}, this);
        line->setFixedHeight(1);
        v->addWidget(line);

        v->addLayout(_buildActionButtons());
    }

    // Fills the card for a record and undoes what the previous one left: visibility, colours,
    // alignment and the two actions are set again for each state. Colours and the status word
    // follow floorState, while the details and buttons follow record.state. A billed table that is
    // running therefore reads "Billed" and still offers "Show Order" and "New KOT".
    void bind(const FloorCardRecord &record)
    {
        _record = record;
        const RestaurantTable &table = record.table;
        setProperty("tableId", table.id);
        setAccessibleName(QStringLiteral("tableCard_") + table.id);

        // True only together with an available state, so an inactive card can't also be running or
        // reserved in the branches below.
        const bool inactive = outOfService(table, record.state);
        const QString label = floorStateLabel(table, record.state);
        const auto colours = stateLook(floorState(table, record.state));
        _code->setTextIfChanged(table.tableCode);
        _status->setTextIfChanged(QStringLiteral("● ") + label);
        ui::setColourPill(_status, rgb(colours.text), rgb(colours.fill), rgb(colours.border));
        _status->setProperty("statusLabel", label);
        _seats->setText(countLabel(table.seatingCapacity, QStringLiteral("Seat"), QStringLiteral("Seats")));

        const bool running = record.state == TileState::running;
        // The ticket pill needs both a running table and at least one ticket. Its text is set
        // regardless, but "0 KOT" stays hidden.
        _kot->setVisible(running && record.tickets > 0);
        _kot->setTextIfChanged(QString::number(record.tickets) + QStringLiteral(" KOT"));
        _amount->setVisible(running);
        _amount->setText(Money::amount(table.activeOrderTotal));
        // Amount and state text share one place in the row: a running table shows the amount, a
        // reserved or free one the text, and an inactive one neither.
        _stateText->setVisible(!running && !inactive);
        if (record.state == TileState::reserved) {
            _stateText->setText(QStringLiteral("Reserved Guest"));
            setTextColor(_stateText, rgb(stateLook(Theme::TableState::reserved).text));
        } else {
            _stateText->setText(QStringLiteral("Ready for Guests"));
            setTextColor(_stateText, rgb(stateLook(Theme::TableState::available).text));
        }

        _first->setVisible(!inactive);
        _second->setVisible(!inactive);
        // With both actions hidden the ⋮ button has the row to itself, and the right alignment
        // keeps it at the edge. The empty alignment in the other case is needed to undo this when
        // the card is bound to an active table again.
        _buttons->setAlignment(_more, inactive ? Qt::AlignRight : Qt::Alignment());
        if (inactive) {
            // neither Open POS nor Reserve; ⋮ and the pencil stay for editing
        } else if (running) {
            // The last argument is more than a label for the widget: it is the action name that
            // goes to the CardAction when the button is clicked, so renaming it here changes what
            // the receiver gets.
            _setAction(_first, ui::ActionTone::plain, QStringLiteral("Show Order"), ui::Glyph::receipt,
                       QStringLiteral("showOrderButton"));
            _setAction(_second, ui::ActionTone::main, QStringLiteral("New KOT"), ui::Glyph::cloche,
                       QStringLiteral("newKotButton"));
        } else if (record.state == TileState::reserved) {
            _setAction(_first, ui::ActionTone::main, QStringLiteral("Seat & Order"), ui::Glyph::check,
                       QStringLiteral("seatOrderButton"));
            _setAction(_second, ui::ActionTone::release, QStringLiteral("Release"), ui::Glyph::lock,
                       QStringLiteral("releaseButton"));
        } else {
            _setAction(_first, ui::ActionTone::main, QStringLiteral("Open POS"), ui::Glyph::posTerminal,
                       QStringLiteral("openPosButton"));
            _setAction(_second, ui::ActionTone::plain, QStringLiteral("Reserve"), ui::Glyph::calendarCheck,
                       QStringLiteral("reserveButton"));
        }
    }

private:
    // The table's code and status, and the edit button.
    QHBoxLayout *_buildTopRow()
    {
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        _code = ui::paintedColourPill(QColor(Theme::kTextPrimary), QColor(Theme::kFieldFill), QColor(Theme::kBorder),
                                      ui::TextRole::strong, QFont::ExtraBold, this);
        _code->setObjectName(QStringLiteral("tableCode"));
        top->addWidget(_code);
        // Made without colours, since they depend on the table's state and are set at each bind.
        _status = ui::paintedColourPill(ui::TextRole::badge, this);
        _status->setObjectName(QStringLiteral("statusBadge"));
        top->addWidget(_status);
        top->addStretch(1);
        auto *edit = new PaintedButton(QString(), {.fill = QColor(Theme::kFieldFill), .radius = Theme::kRadiusRound}, this);
        edit->setObjectName(QStringLiteral("editTableButton"));
        edit->setIcon(ui::icon(ui::Glyph::pencil, QColor(Theme::kTextSecondary), 16, ui::kFineStroke));
        edit->setFixedSize(30, 30);
        edit->setCursor(Qt::PointingHandCursor);
        _connect(edit);
        top->addWidget(edit);
        return top;
    }

    // The seats, the kitchen tickets and the running amount or the state.
    QHBoxLayout *_buildDetailsRow()
    {
        auto *second = new QHBoxLayout;
        auto *seatsIcon = new ui::IconLabel(ui::Glyph::user, QColor(Theme::kTextSecondary), 16, ui::kFineStroke, this);
        seatsIcon->setFixedSize(18, 18);
        second->addWidget(seatsIcon);
        _seats = ui::sizedLabel(QString(), ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary, this);
        _seats->setObjectName(QStringLiteral("seatsLabel"));
        second->addWidget(_seats);
        second->addStretch(1);
        _kot = ui::paintedColourPill(QColor(Theme::kAmber600), Theme::color(Theme::kAmber500, 0.15), QColor(),
                                     ui::TextRole::badge, this);
        _kot->setObjectName(QStringLiteral("kotChip"));
        second->addWidget(_kot);
        // The running colour can be fixed at this point because the label is visible only for
        // running tables. The state text below gets just a starting colour and is recoloured by
        // bind.
        _amount = ui::sizedLabel(QString(), ui::TextRole::amount, stateLook(Theme::TableState::running).text, this);
        _amount->setObjectName(QStringLiteral("runningAmount"));
        second->addWidget(_amount);
        _stateText = ui::sizedLabel(QString(), ui::TextRole::tag, stateLook(Theme::TableState::available).text, this);
        _stateText->setObjectName(QStringLiteral("stateText"));
        second->addWidget(_stateText);
        return second;
    }

    // The state's two actions and the ⋮ button.
    QHBoxLayout *_buildActionButtons()
    {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(6);
        // Makes a button with neither text nor action yet and connects it straight away. This
        // works because the name is read on the click, after bind has given the button its action.
        auto actionButton = [this] {
            auto *b = new ui::ActionButton(ui::ActionTone::plain, Theme::kRadiusControl, this);
            b->setFixedHeight(32);
            b->setCursor(Qt::PointingHandCursor);
            b->setFont(ui::font(ui::TextRole::tag));
            b->setIconSize(QSize(14, 14));
            _connect(b);
            return b;
        };
        _first = actionButton();
        _second = actionButton();
        buttons->addWidget(_first, 1);
        buttons->addWidget(_second, 1);
        // Named here once and not passed to _setAction, so this button keeps its action through
        // all states; bind changes just its alignment.
        auto *more = _more = actionButton();
        more->setObjectName(QStringLiteral("moreButton"));
        more->setText(QStringLiteral("⋮"));
        more->setFixedSize(32, 32);
        buttons->addWidget(more);
        // Kept because the alignment of an item is changed through its layout, which bind does for
        // the ⋮ button.
        _buttons = buttons;
        return buttons;
    }

    // A button tells which action it is by its name.
    void _connect(QPushButton *button)
    {
        // Both the name and the table are looked up inside the handler. A card that went from a
        // free to a running table sends "showOrderButton" with the new table over the same
        // connection.
        connect(button, &QPushButton::clicked, this, [this, button] { _act(button->objectName(), _record.table); });
    }
    // Text, name and icon change with the table's state; a button keeps them
    // while its action stays the same.
    static bool _sameAction(PaintedButton *b, const QString &text, const QString &name)
    {
        // The name alone decides whether anything changes, so two actions that differ in text,
        // tone or icon need different names, or the button would keep the old look. Going from one
        // running table to the next keeps "showOrderButton" and touches nothing.
        if (b->objectName() == name)
            return true;
        b->setObjectName(name);
        b->setText(text);
        b->setShortcut(QKeySequence()); // "&" is shown, not a shortcut
        return false;
    }
    void _setAction(ui::ActionButton *b, ui::ActionTone tone, const QString &text, ui::Glyph icon, const QString &name)
    {
        if (_sameAction(b, text, name))
            return;
        // Reached only when the action has changed; _sameAction has already set the new name and
        // text by then.
        b->setTone(tone);
        b->setGlyph(icon, ui::kFineStroke);
    }

    CardAction _act;
    FloorCardRecord _record;
    // These pointers have no initial value and are assigned by the row builders during
    // construction.
    PaintedLabel *_code;
    PaintedLabel *_status;
    QLabel *_seats;
    PaintedLabel *_kot;
    QLabel *_amount;
    QLabel *_stateText;
    ui::ActionButton *_first;
    ui::ActionButton *_second;
    ui::ActionButton *_more;
    QHBoxLayout *_buttons;
};

// A square tile of the grid: code, seats and, for a running or reserved
// table, a badge. A tap opens the table's actions.
class TableGridTile : public ui::ClickFrame {
public:
    TableGridTile(CardAction act, QWidget *parent) : ui::ClickFrame(parent), _act(std::move(act))
    {
        setObjectName(QStringLiteral("gridTile"));
        setContentsMargins(1, 1, 1, 1);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(4, 4, 4, 4);
        v->setSpacing(2);
        // This stretch and the one at the end keep the labels centred vertically, whether or not
        // the badge is visible.
        v->addStretch(1);
        _code = new QLabel(this);
        _code->setFont(ui::font(ui::TextRole::title, QFont::ExtraBold));
        _code->setAlignment(Qt::AlignCenter);
        v->addWidget(_code);
        _seats = new QLabel(this);
        _seats->setFont(ui::font(ui::TextRole::badge, QFont::DemiBold));
        _seats->setAlignment(Qt::AlignCenter);
        v->addWidget(_seats);
        _badge = ui::paintedColourPill(ui::TextRole::badge, this);
        _badge->setObjectName(QStringLiteral("tileBadge"));
        v->addWidget(_badge, 0, Qt::AlignHCenter);
        v->addStretch(1);
        connect(this, &ui::ClickFrame::clicked, this, [this] { _act(QStringLiteral("gridTile"), _record.table); });
    }

    // Shows another record on the same tile. The colours come from floorState, while the badge
    // follows record.state and the inactive check, so a billed running table has the billed
    // colours and its amount in the badge.
    void bind(const FloorCardRecord &record)
    {
        _record = record;
        const RestaurantTable &table = record.table;
        setProperty("tableId", table.id);
        const bool inactive = outOfService(table, record.state);
        const auto colours = stateLook(floorState(table, record.state));
        const QColor fill = rgb(colours.fill), border = rgb(colours.border), fg = rgb(colours.text);
        const PaintedLook look{.fill = fill, .border = border, .borderWidth = 1.2, .radius = Theme::kRadiusLarge};
        // The background is the one part the tile paints itself, so it asks for a repaint only
        // when its look differs from the last one. Scrolling between two free tables leaves it as
        // it is.
        if (!(look == _look)) {
            _look = look;
            update();
        }
        _code->setText(table.tableCode);
        setTextColor(_code, fg);
        _seats->setText(countLabel(table.seatingCapacity, QStringLiteral("Seat"), QStringLiteral("Seats")));
        setTextColor(_seats, fg);
        // A free, active table has no badge. An inactive one is also available by state, so it has
        // to be named separately to get its badge.
        _badge->setVisible(record.state != TileState::available || inactive);
        // Inactive is tested first, then running, and "Reserved" is what remains. A free table
        // gets that word too, but its badge is hidden.
        _badge->setTextIfChanged(inactive                             ? QStringLiteral("Inactive")
                                 : record.state == TileState::running ? Money::amount(table.activeOrderTotal)
                                                                      : QStringLiteral("Reserved"));
        // Reverses the tile's colours: the text colour becomes the pill's text on white, so the
        // badge stands out from the tinted tile.
        ui::setColourPill(_badge, fg, Theme::color(Theme::kWhite));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        _look.paintBackground(p, QRectF(rect()));
    }

private:
    CardAction _act;
    FloorCardRecord _record;
    PaintedLook _look;
    QLabel *_code;
    QLabel *_seats;
    PaintedLabel *_badge;
};

} // namespace

// The view type is fixed for the life of the section, so another view needs a new section. Any
// type other than "grid" or "layout" gives the list, and narrow matters to the list alone.
TableSection::TableSection(const QString &areaName, const QString &viewType, bool narrow, const CardAction &act)
{
    setObjectName(QStringLiteral("tableSection"));
    setProperty("areaName", areaName);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 24);
    v->setSpacing(12);
    v->addLayout(_buildHead(areaName));

    // _host is the widget placed in the section and _grid the one that holds the cells. They are
    // the same for grid and list, but in the layout view the host is the panel around the grid.
    if (viewType == QLatin1String("grid"))
        _host = _buildGridView(act);
    else if (viewType == QLatin1String("layout"))
        _host = _buildLayoutView(act);
    else
        _host = _buildListView(act, narrow);
    v->addWidget(_host);
}

QHBoxLayout *TableSection::_buildHead(const QString &areaName)
{
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *name = ui::sizedLabel(areaName, ui::TextRole::lead, Theme::kTextPrimary);
    name->setObjectName(QStringLiteral("sectionTitle"));
    head->addWidget(name);
    // Created empty; the count is filled in by showTables.
    _badge = ui::colourPill(QString(), QColor(Theme::kPrimary), Theme::color(Theme::kPrimary, 0.1));
    _badge->setObjectName(QStringLiteral("sectionBadge"));
    head->addWidget(_badge);
    head->addStretch(1);
    return head;
}

QWidget *TableSection::_buildGridView(const CardAction &act)
{
    // Square tiles, 10 apart, left aligned.
    auto columns = [](double width) {
        // The gaps between columns are taken off before dividing, and the result is rounded down.
        // Four columns in 400 px give (400 - 30) / 4 = 92; six in 380 px would give 55 and are
        // raised to the least size of 60.
        const int cols = RestaurantTablesView::gridColumns(int(width));
        return VirtualCardGrid::Columns{cols, double(qMax(60, (int(width) - (cols - 1) * 10) / cols))};
    };
    // The callbacks are kept by the grid beyond this call, so act is copied into them. The cast in
    // bind holds because this grid gets its cells from the create callback beside it, and the
    // height equals the width to make the tiles square.
    _grid = new VirtualCardGrid(
        {.columns = columns, .columnGap = 10, .rowGap = 10, .stackGap = 10},
        {.create = [act](QWidget *parent) { return new TableGridTile(act, parent); },
         .bind = [this](QWidget *tile, int i) { static_cast<TableGridTile *>(tile)->bind(_shown[i]); },
         .height = [](int, int width) { return width; }},
        this);
    _grid->setObjectName(QStringLiteral("tablesGridView"));
    return _grid;
}

QWidget *TableSection::_buildLayoutView(const CardAction &act)
{
    // Square cells, 14 apart, on a panel with 16 px margins inside
    // its border; the column count follows the screen's width.
    auto *panel = new PaintedBox({.fill = QColor(Theme::kSlate50), .border = QColor(Theme::kSlate200), .radius = Theme::kRadiusLarge});
    panel->setObjectName(QStringLiteral("floorCard"));
    panel->setAccessibleName(QStringLiteral("tablesLayoutView"));
    auto *pv = new QVBoxLayout(panel);
    pv->setContentsMargins(16, 16, 16, 16);
    auto columns = [](double width) {
        // The width that arrives is the grid's, inside the panel. Adding two margins of 16 and two
        // border sides of 1 gives the panel's outer width to count columns by: 766 is counted as
        // 800. The cell size below still uses the inner width, so four columns give (766 - 42) / 4
        // = 181.
        const int cols = RestaurantTablesView::layoutColumns(int(width) + 32 + 2);
        return VirtualCardGrid::Columns{cols, double(qMax(110, (int(width) - (cols - 1) * 14) / cols))};
    };
    // Parented to the panel and not to the section, because it lies in the panel's layout; bind
    // still reads the section's _shown.
    _grid = new VirtualCardGrid(
        {.columns = columns, .columnGap = 14, .rowGap = 14, .stackGap = 14},
        {.create = [act](QWidget *parent) { return new FloorLayoutCell(act, parent); },
         .bind = [this](QWidget *cell, int i) { static_cast<FloorLayoutCell *>(cell)->bind(_shown[i]); },
         .height = [](int, int width) { return width; }},
        panel);
    pv->addWidget(_grid);
    return panel;
}

QWidget *TableSection::_buildListView(const CardAction &act, bool narrow)
{
    // List cards have one fixed height for the whole section, so a cell's height doesn't depend on
    // its record. A change to the card's rows or margins has to be matched here.
    const int cellHeight = narrow ? 158 : 154;
    _grid = new VirtualCardGrid(
        {.columns = VirtualCardGrid::thresholdColumns({{1280, 4}, {940, 3}, {580, 2}}, 12),
         .columnGap = 12,
         .rowGap = 12,
         .stackGap = 12},
        {.create = [act](QWidget *parent) { return new TableListCard(act, parent); },
         .bind = [this](QWidget *c, int i) { static_cast<TableListCard *>(c)->bind(_shown[i]); },
         .height = [cellHeight](int, int) { return cellHeight; }},
        this);
    _grid->setObjectName(QStringLiteral("tablesListView"));
    return _grid;
}

// Replaces the section's tables. The column count is only noted as a property on the host; the
// grid works out its own columns from its width.
void TableSection::showTables(const QList<FloorCardRecord> &records, int columns)
{
    _badge->setText(countLabel(records.size(), QStringLiteral("Table"), QStringLiteral("Tables")));
    _host->setProperty("columns", columns);
    // Records count as the same entry when the table ids match, even if status, tickets or amount
    // differ. The bind callbacks index into _shown, so it must not be changed apart from the grid,
    // or an index could point at the wrong table or past the end.
    _grid->updateRecords(_shown, records,
                         [](const FloorCardRecord &a, const FloorCardRecord &b) { return a.table.id == b.table.id; });
}

} // namespace dinevo
