#include "restaurant/views/tables/restaurant_tables_view.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "platform/theme_status.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/models/table_state.h"
#include "restaurant/utils/restaurant_snackbar.h"
#include "restaurant/views/billing/payment_dialog.h"
#include "restaurant/views/reservations/restaurant_reservations_view.h"
#include "restaurant/views/tables/floor_ui.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "utils/app_screen_wrapper.h"
#include "utils/controller_lookup.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/painted_parts.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/surface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

using namespace floor_ui;

namespace {

using TileState = TableState;

// A free table that the backend marks inactive takes no guests: it shows
// "Inactive" in grey and offers no way to seat or book it. A running or
// reserved one keeps its state, so that its order or booking stays in reach.
bool outOfService(const RestaurantTable &table, TileState state)
{
    return !table.isActive && state == TileState::available && table.status != TableStatus::billed;
}

// The theme's table-state colours for a table as the floor shows it.
Theme::TableState themeState(const RestaurantTable &table, TileState state)
{
    if (outOfService(table, state))
        return Theme::TableState::outOfService;
    if (table.status == TableStatus::billed)
        return Theme::TableState::billed;
    switch (state) {
    case TileState::running: return Theme::TableState::running;
    case TileState::reserved: return Theme::TableState::reserved;
    case TileState::available: return Theme::TableState::available;
    }
    return Theme::TableState::available;
}
Theme::StatusLook stateLook(Theme::TableState state)
{
    return Theme::tableStateLook(state);
}
QColor rgb(QRgb value)
{
    return QColor::fromRgba(value);
}

QString capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

QWidget *dotLabel(QRgb color, int size = 8)
{
    auto *dot = new PaintedBox({.fill = QColor::fromRgba(color), .radius = size / 2.0});
    dot->setFixedSize(size, size);
    return dot;
}

// A choice of a row drawn from its look (the segmented toggle, the quick
// status and the form's radio pills): padded as a style-sheet button would be.
QPushButton *choiceButton(const QString &label, const PaintedLook &look, int padding, int height, const QFont &font,
                          bool selected, const QString &objectName)
{
    auto *b = new CardButton(look, padding, 0);
    b->setText(label);
    b->setObjectName(objectName);
    b->setCheckable(true);
    b->setChecked(selected);
    b->setFixedHeight(height);
    b->setFont(font);
    return b;
}

// What a table's card shows: the table, whether it is running, reserved or
// free (bookings count) and its open tickets. A card is filled again only
// when this changes.
struct FloorCardRecord {
    RestaurantTable table;
    TileState state = TileState::available;
    int openTickets = 0;
    bool operator==(const FloorCardRecord &) const = default;
};

// What a card's button or tap asks for, by the name of what was pressed, for
// the table the card shows at that moment.
using CardAction = std::function<void(const QString &action, const RestaurantTable &table)>;

// One square cell of the floor layout: the table shape with its chairs.
class FloorLayoutCell : public ClickableFrame {
public:
    FloorLayoutCell(CardAction act, QWidget *parent) : ClickableFrame(parent), _act(std::move(act))
    {
        connect(this, &ClickableFrame::clicked, this, [this] { _act(QStringLiteral("layoutCell"), _table); });
    }
    // Chair centres relative to the cell (the rule of the floor plan).
    static int chairCount(qint64 capacity) { return capacity >= 4 ? 4 : capacity >= 3 ? 3 : 2; }

    void bind(const FloorCardRecord &record)
    {
        _table = record.table;
        _state = record.state;
        setObjectName(QStringLiteral("layoutCell_") + _table.id);
        setToolTip(_table.tableCode);
        setProperty("tableId", _table.id);
        setProperty("chairs", chairCount(_table.seatingCapacity));
        setProperty("round", _table.seatingCapacity <= 3);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = stateLook(themeState(_table, _state));
        const QRgb fill = look.fill, border = look.border, fg = look.text;
        const QRectF r = rect();
        const QPointF c = r.center();
        // chairs: 14 px circles, 8 px in from the cell's edge
        auto chair = [&](QPointF centre) {
            p.setPen(QPen(Qt::white, 1.5));
            p.setBrush(QColor(Theme::kSlate300));
            p.drawEllipse(centre, 7, 7);
        };
        const int chairs = chairCount(_table.seatingCapacity);
        chair(QPointF(c.x(), 8 + 7));
        chair(QPointF(c.x(), r.height() - 8 - 7));
        if (chairs >= 3)
            chair(QPointF(8 + 7, c.y()));
        if (chairs >= 4)
            chair(QPointF(r.width() - 8 - 7, c.y()));
        // table
        const bool round = _table.seatingCapacity <= 3;
        const QRectF shape = round ? QRectF(c.x() - 34, c.y() - 34, 68, 68) : QRectF(c.x() - 41, c.y() - 30, 82, 60);
        p.setPen(Qt::NoPen);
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
        p.setFont(Theme::font(13, QFont::ExtraBold));
        p.drawText(shape.adjusted(2, 0, -2, -shape.height() / 2 + 2), Qt::AlignHCenter | Qt::AlignBottom,
                   p.fontMetrics().elidedText(_table.tableCode, Qt::ElideRight, int(shape.width()) - 6));
        QColor sub(fg);
        sub.setAlphaF(0.8);
        p.setPen(sub);
        p.setFont(Theme::font(11, QFont::DemiBold));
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
        : PaintedBox({.fill = Qt::white, .border = QColor(Theme::kSlate200), .radius = 16}, parent), _act(std::move(act))
    {
        setObjectName(QStringLiteral("floorCard"));
        setContentsMargins(1, 1, 1, 1);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(14, 12, 14, 12);
        v->setSpacing(8);

        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        _code = paintedPill(13, QFont::ExtraBold, this);
        _code->setObjectName(QStringLiteral("tableCode"));
        _code->setLook(pillLook(QColor(Theme::kTextPrimary), QColor(Theme::kFieldFill), QColor(Theme::kBorder)));
        top->addWidget(_code);
        _status = paintedPill(11, 700, this);
        _status->setObjectName(QStringLiteral("statusBadge"));
        top->addWidget(_status);
        top->addStretch(1);
        auto *edit = new PaintedButton(QString(), {.fill = QColor(Theme::kFieldFill), .radius = 15}, this);
        edit->setObjectName(QStringLiteral("editTableButton"));
        edit->setIcon(ui::icon(ui::Glyph::pencil, QColor(Theme::kTextSecondary), 16, ui::kFineStroke));
        edit->setFixedSize(30, 30);
        edit->setCursor(Qt::PointingHandCursor);
        _connect(edit);
        top->addWidget(edit);
        v->addLayout(top);

        auto *second = new QHBoxLayout;
        auto *seatsIcon = new ui::IconLabel(ui::Glyph::user, QColor(Theme::kTextSecondary), 16, ui::kFineStroke, this);
        seatsIcon->setFixedSize(18, 18);
        second->addWidget(seatsIcon);
        _seats = paintedText(12, QFont::DemiBold, QColor(Theme::kTextSecondary), this);
        _seats->setObjectName(QStringLiteral("seatsLabel"));
        second->addWidget(_seats);
        second->addStretch(1);
        _kot = paintedPill(11, 700, this);
        _kot->setObjectName(QStringLiteral("kotChip"));
        _kot->setLook(pillLook(QColor(Theme::kAmber600), Theme::color(Theme::kAmber500, 0.15)));
        second->addWidget(_kot);
        _amount = paintedText(15, QFont::ExtraBold, rgb(stateLook(Theme::TableState::running).text), this);
        _amount->setObjectName(QStringLiteral("runningAmount"));
        second->addWidget(_amount);
        _stateText = paintedText(12, QFont::Bold, rgb(stateLook(Theme::TableState::available).text), this);
        _stateText->setObjectName(QStringLiteral("stateText"));
        second->addWidget(_stateText);
        v->addLayout(second);
        auto *line = new PaintedBox({.fill = QColor(Theme::kBorder)}, this);
        line->setFixedHeight(1);
        v->addWidget(line);

        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(6);
        auto actionButton = [this] {
            auto *b = new PaintedButton(this);
            b->setFixedHeight(32);
            b->setCursor(Qt::PointingHandCursor);
            b->setFont(Theme::font(12, QFont::Bold));
            b->setIconSize(QSize(14, 14));
            _connect(b);
            return b;
        };
        _first = actionButton();
        _second = actionButton();
        buttons->addWidget(_first, 1);
        buttons->addWidget(_second, 1);
        auto *more = _more = actionButton();
        more->setObjectName(QStringLiteral("moreButton"));
        more->setText(QStringLiteral("⋮"));
        more->setLook({.fill = QColor(Theme::kSlate50), .border = QColor(Theme::kSlate200), .radius = 10,
                       .text = QColor(Theme::kTextBody)});
        more->setFixedSize(32, 32);
        buttons->addWidget(more);
        _buttons = buttons;
        v->addLayout(buttons);
    }

    void bind(const FloorCardRecord &record)
    {
        _record = record;
        const RestaurantTable &table = record.table;
        setProperty("tableId", table.id);
        setAccessibleName(QStringLiteral("tableCard_") + table.id);

        const bool inactive = outOfService(table, record.state);
        QString label = QStringLiteral("Available");
        if (inactive)
            label = QStringLiteral("Inactive");
        else if (table.status == TableStatus::billed)
            label = QStringLiteral("Billed");
        else if (record.state == TileState::running)
            label = QStringLiteral("Running");
        else if (record.state == TileState::reserved)
            label = QStringLiteral("Reserved");
        const auto colours = stateLook(themeState(table, record.state));
        _code->setTextIfChanged(table.tableCode);
        _status->setTextIfChanged(QStringLiteral("● ") + label);
        _status->setLook(pillLook(rgb(colours.text), rgb(colours.fill), rgb(colours.border)));
        _status->setProperty("statusLabel", label);
        _seats->setText(QString::number(table.seatingCapacity) + QStringLiteral(" Seats"));

        const bool running = record.state == TileState::running;
        _kot->setVisible(running && record.openTickets > 0);
        _kot->setTextIfChanged(QString::number(record.openTickets) + QStringLiteral(" KOT"));
        _amount->setVisible(running);
        _amount->setText(Money::amount(table.activeOrderTotal));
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
        _buttons->setAlignment(_more, inactive ? Qt::AlignRight : Qt::Alignment());
        if (inactive) {
            // neither Open POS nor Reserve; ⋮ and the pencil stay for editing
        } else if (running) {
            _setSecondary(_first, QStringLiteral("Show Order"), ui::Glyph::receipt,
                          QStringLiteral("showOrderButton"));
            _setPrimary(_second, QStringLiteral("New KOT"), ui::Glyph::cloche,
                        QStringLiteral("newKotButton"));
        } else if (record.state == TileState::reserved) {
            _setPrimary(_first, QStringLiteral("Seat & Order"), ui::Glyph::check,
                        QStringLiteral("seatOrderButton"));
            _setSecondary(_second, QStringLiteral("Release"), ui::Glyph::lock, QStringLiteral("releaseButton"),
                          Theme::kRed500, Theme::kRed50, Theme::kRed200);
        } else {
            _setPrimary(_first, QStringLiteral("Open POS"), ui::Glyph::posTerminal,
                        QStringLiteral("openPosButton"));
            _setSecondary(_second, QStringLiteral("Reserve"), ui::Glyph::calendarCheck,
                          QStringLiteral("reserveButton"));
        }
    }

private:
    // A button tells which action it is by its name.
    void _connect(QPushButton *button)
    {
        connect(button, &QPushButton::clicked, this, [this, button] { _act(button->objectName(), _record.table); });
    }
    // Text, name and icon change with the table's state; a button keeps them
    // while its action stays the same.
    static bool _sameAction(PaintedButton *b, const QString &text, const QString &name)
    {
        if (b->objectName() == name)
            return true;
        b->setObjectName(name);
        b->setText(text);
        b->setShortcut(QKeySequence()); // "&" is shown, not a shortcut
        return false;
    }
    void _setPrimary(PaintedButton *b, const QString &text, ui::Glyph icon, const QString &name)
    {
        if (_sameAction(b, text, name))
            return;
        b->setIcon(ui::icon(icon, QColor(Qt::white), 14, ui::kFineStroke));
        b->setLook({.brandFill = true, .radius = 10, .text = QColor(Qt::white)});
    }
    void _setSecondary(PaintedButton *b, const QString &text, ui::Glyph icon, const QString &name,
                       QRgb fg = Theme::kSlate600, QRgb bg = Theme::kSlate50, QRgb border = Theme::kSlate200)
    {
        if (_sameAction(b, text, name))
            return;
        b->setIcon(ui::icon(icon, QColor(fg), 14, ui::kFineStroke));
        b->setLook({.fill = QColor(bg), .border = QColor(border), .radius = 10, .text = QColor(fg)});
    }

    CardAction _act;
    FloorCardRecord _record;
    PaintedLabel *_code;
    PaintedLabel *_status;
    QLabel *_seats;
    PaintedLabel *_kot;
    QLabel *_amount;
    QLabel *_stateText;
    PaintedButton *_first;
    PaintedButton *_second;
    PaintedButton *_more;
    QHBoxLayout *_buttons;
};

// A square tile of the grid: code, seats and, for a running or reserved
// table, a badge. A tap opens the table's actions.
class TableGridTile : public ClickableFrame {
public:
    TableGridTile(CardAction act, QWidget *parent) : ClickableFrame(parent), _act(std::move(act))
    {
        setObjectName(QStringLiteral("gridTile"));
        setContentsMargins(1, 1, 1, 1);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(4, 4, 4, 4);
        v->setSpacing(2);
        v->addStretch(1);
        _code = paintedText(18, QFont::ExtraBold, QColor(), this);
        _code->setAlignment(Qt::AlignCenter);
        v->addWidget(_code);
        _seats = paintedText(11, QFont::DemiBold, QColor(), this);
        _seats->setAlignment(Qt::AlignCenter);
        v->addWidget(_seats);
        _badge = paintedPill(11, 700, this);
        _badge->setObjectName(QStringLiteral("tileBadge"));
        v->addWidget(_badge, 0, Qt::AlignHCenter);
        v->addStretch(1);
        connect(this, &ClickableFrame::clicked, this, [this] { _act(QStringLiteral("gridTile"), _record.table); });
    }

    void bind(const FloorCardRecord &record)
    {
        _record = record;
        const RestaurantTable &table = record.table;
        setProperty("tableId", table.id);
        const bool inactive = outOfService(table, record.state);
        const auto colours = stateLook(themeState(table, record.state));
        const QColor fill = rgb(colours.fill), border = rgb(colours.border), fg = rgb(colours.text);
        const PaintedLook look{.fill = fill, .border = border, .borderWidth = 1.2, .radius = 14};
        if (!(look == _look)) {
            _look = look;
            update();
        }
        _code->setText(table.tableCode);
        setTextColor(_code, fg);
        _seats->setText(QString::number(table.seatingCapacity) + QStringLiteral(" Seats"));
        setTextColor(_seats, fg);
        _badge->setVisible(record.state != TileState::available || inactive);
        _badge->setTextIfChanged(inactive                             ? QStringLiteral("Inactive")
                                 : record.state == TileState::running ? Money::amount(table.activeOrderTotal)
                                                                      : QStringLiteral("Reserved"));
        _badge->setLook(pillLook(fg, QColor(Qt::white)));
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

// One area's block of the floor: its name, its table count and its tables
// in the screen's presentation (list cards, grid tiles or layout cells) on a
// card grid that builds only the tables in view.
class TableSection : public QWidget {
public:
    TableSection(const QString &areaName, const QString &viewType, bool narrow, const CardAction &act)
    {
        setObjectName(QStringLiteral("tableSection"));
        setProperty("areaName", areaName);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 24);
        v->setSpacing(12);
        auto *head = new QHBoxLayout;
        head->setSpacing(10);
        auto *name = text(areaName, 16, QFont::ExtraBold, QColor(Theme::kTextPrimary));
        name->setObjectName(QStringLiteral("sectionTitle"));
        head->addWidget(name);
        _badge = pill(QString(), QColor(Theme::kPrimary), Theme::color(Theme::kPrimary, 0.1));
        _badge->setObjectName(QStringLiteral("sectionBadge"));
        head->addWidget(_badge);
        head->addStretch(1);
        v->addLayout(head);

        if (viewType == QLatin1String("grid")) {
            // Square tiles, 10 apart, left aligned.
            auto columns = [](double width) {
                const int cols = RestaurantTablesView::gridColumns(int(width));
                return VirtualCardGrid::Columns{cols, double(qMax(60, (int(width) - (cols - 1) * 10) / cols))};
            };
            _grid = new VirtualCardGrid(
                {.columns = columns, .columnGap = 10, .rowGap = 10, .stackGap = 10},
                {.create = [act](QWidget *parent) { return new TableGridTile(act, parent); },
                 .bind = [this](QWidget *tile, int i) { static_cast<TableGridTile *>(tile)->bind(_shown[i]); },
                 .height = [](int, int width) { return width; }},
                this);
            _grid->setObjectName(QStringLiteral("tablesGridView"));
            _host = _grid;
            v->addWidget(_grid);
        } else if (viewType == QLatin1String("layout")) {
            // Square cells, 14 apart, on a panel with 16 px margins inside
            // its border; the column count follows the screen's width.
            auto *panel = card(nullptr, 18, Theme::kSlate50, Theme::kSlate200);
            panel->setAccessibleName(QStringLiteral("tablesLayoutView"));
            auto *pv = new QVBoxLayout(panel);
            pv->setContentsMargins(16, 16, 16, 16);
            auto columns = [](double width) {
                const int cols = RestaurantTablesView::layoutColumns(int(width) + 32 + 2);
                return VirtualCardGrid::Columns{cols, double(qMax(110, (int(width) - (cols - 1) * 14) / cols))};
            };
            _grid = new VirtualCardGrid(
                {.columns = columns, .columnGap = 14, .rowGap = 14, .stackGap = 14},
                {.create = [act](QWidget *parent) { return new FloorLayoutCell(act, parent); },
                 .bind = [this](QWidget *cell, int i) { static_cast<FloorLayoutCell *>(cell)->bind(_shown[i]); },
                 .height = [](int, int width) { return width; }},
                panel);
            pv->addWidget(_grid);
            _host = panel;
            v->addWidget(panel);
        } else {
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
            _host = _grid;
            v->addWidget(_grid);
        }
    }

    // Shows the area's tables: the same tables in the same order refill only
    // the cards whose table changed.
    void showTables(const QList<FloorCardRecord> &records, int columns)
    {
        _badge->setText(countLabel(records.size(), QStringLiteral("Table"), QStringLiteral("Tables")));
        _host->setProperty("columns", columns);
        _grid->updateRecords(_shown, records,
                             [](const FloorCardRecord &a, const FloorCardRecord &b) { return a.table.id == b.table.id; });
    }
    VirtualCardGrid *grid() const { return _grid; }

private:
    QLabel *_badge;
    QWidget *_host;
    VirtualCardGrid *_grid;
    QList<FloorCardRecord> _shown;
};

// A pill-shaped radio choice of the table forms.
QPushButton *radioChoice(const QString &label, QRgb color, bool selected, const QString &objectName)
{
    const PaintedLook look =
        selected ? PaintedLook{.fill = Theme::color(color, 0.12), .border = QColor::fromRgba(color), .borderWidth = 1.5,
                               .radius = 18, .text = QColor::fromRgba(color)}
                 : PaintedLook{.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = 18,
                               .text = Theme::color(Theme::kTextSecondary)};
    return choiceButton((selected ? QStringLiteral("◉  ") : QStringLiteral("○  ")) + label, look, 14, 36,
                        Theme::font(13, selected ? QFont::Bold : QFont::Medium), selected, objectName);
}

QLineEdit *formField(const QString &hint)
{
    auto *e = new QLineEdit;
    e->setPlaceholderText(hint);
    e->setFixedHeight(42);
    e->setFont(Theme::font(14));
    auto look = ui::fieldLook();
    look.radius = 12;
    ui::styleLineEdit(e, look);
    return e;
}

QComboBox *formCombo()
{
    auto *c = new ui::ComboBox;
    c->setFixedHeight(42);
    c->setFont(Theme::font(14));
    return c;
}

} // namespace

// ============================================================================
// Rules
// ============================================================================

QList<QPair<QString, QList<RestaurantTable>>> RestaurantTablesView::tablesSections(
    const QList<RestaurantTable> &tables, const QList<RestaurantReservation> &reservations,
    const std::optional<QString> &availabilityFilter, const QString &areaFilter)
{
    QList<QPair<QString, QList<RestaurantTable>>> groups;
    const QString area = areaFilter.trimmed().toLower();
    for (const auto &t : tables) {
        if (availabilityFilter) {
            const QString &f = *availabilityFilter;
            bool keep = true;
            if (f == QLatin1String("available"))
                keep = t.status == TableStatus::available;
            else if (f == QLatin1String("running"))
                keep = isTableRunning(t);
            else if (f == QLatin1String("reserved"))
                keep = t.status == TableStatus::reserved || holdingReservation(t, reservations); // running ones too
            if (!keep)
                continue;
        }
        if (areaFilter != QLatin1String("All") && t.areaName.trimmed().toLower() != area)
            continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == t.areaName; });
        if (it == groups.end())
            groups.append({t.areaName, {t}});
        else
            it->second.append(t);
    }
    return groups;
}

int RestaurantTablesView::listColumns(int w)
{
    return w >= 1280 ? 4 : w >= 940 ? 3 : w >= 580 ? 2 : 1;
}

int RestaurantTablesView::gridColumns(int w)
{
    return w >= 1200 ? 8 : w >= 960 ? 6 : w >= 640 ? 4 : 3;
}

int RestaurantTablesView::layoutColumns(int w)
{
    return w >= 1100 ? 6 : w >= 800 ? 4 : w >= 540 ? 3 : 2;
}

bool RestaurantTablesView::sameTableCode(const RestaurantTable &table, const QString &code)
{
    const QString own = table.tableCode.trimmed();
    return !own.isEmpty() && own.compare(code.trimmed(), Qt::CaseInsensitive) == 0;
}

bool RestaurantTablesView::isTableTicket(const RestaurantTable &table, const RestaurantKOT &kot)
{
    // A ticket that names its order belongs to the table running that order.
    if (table.activeOrderId && !table.activeOrderId->isEmpty() && kot.orderId)
        return QString::number(*kot.orderId) == *table.activeOrderId;
    return sameTableCode(table, kot.tableCode);
}

int RestaurantTablesView::openTicketCount(const RestaurantTable &table, const QList<RestaurantKOT> &kots)
{
    int n = 0;
    for (const auto &k : kots)
        if (k.status != KotStatus::served && isTableTicket(table, k))
            ++n;
    return n;
}

std::optional<RestaurantOrder> RestaurantTablesView::activeOrderFor(const RestaurantTable &table,
                                                                    const QList<RestaurantOrder> &orders)
{
    const bool knowsItsOrder = table.activeOrderId && !table.activeOrderId->isEmpty();
    for (const auto &o : orders) {
        if (o.status == OrderStatus::completed || o.isPaid)
            continue;
        const bool own = knowsItsOrder ? o.id == *table.activeOrderId : o.tableCode && sameTableCode(table, *o.tableCode);
        if (own)
            return o;
    }
    return std::nullopt;
}

QList<RestaurantKOT> RestaurantTablesView::kotsForTable(const RestaurantTable &table, const QList<RestaurantKOT> &kots)
{
    QList<RestaurantKOT> out;
    for (const auto &k : kots)
        if (isTableTicket(table, k))
            out.append(k);
    return out;
}

QString RestaurantTablesView::kotStatusLabel(KotStatus status)
{
    const QString name = enumName(status);
    return name.left(1).toUpper() + name.mid(1).toLower();
}

// ============================================================================
// Screen
// ============================================================================

RestaurantTablesView::RestaurantTablesView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RestaurantTablesView"));
    _controller = ensureRestaurantController();

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(Theme::kSpace16);
    _headerLayout = new QVBoxLayout;
    _areaLayout = new QVBoxLayout;
    _sectionsLayout = new QVBoxLayout;
    for (auto *l : {_headerLayout, _areaLayout, _sectionsLayout}) {
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(Theme::kSpace12);
        root->addLayout(l);
    }
    root->addStretch(1);
    _availabilityMenu = new QMenu(this);
    _availabilityMenu->setObjectName(QStringLiteral("availabilityMenu"));

    // A table changing refills its card; the header and the area pills do not show tables.
    _notifiers.push_back(_controller->floor().tables.addNotifier([this] { _dirty.mark(sections); }));
    _notifiers.push_back(_controller->floor().areas.addNotifier([this] { _dirty.mark(areaBar | sections); }));
    _notifiers.push_back(_controller->floor().tableAreaFilter.addNotifier([this] { _dirty.mark(areaBar | sections); }));
    // Bookings mark tables reserved.
    _notifiers.push_back(_controller->floor().reservations.addNotifier([this] { _dirty.mark(sections); }));

    _compact = width() < 640;
    _dirty.mark(all);
    _dirty.flush();
}

RestaurantTablesView::~RestaurantTablesView() = default;

void RestaurantTablesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    loadOnFirstShow(this, _firstShown, [this] {
        // The loads run side by side; none is awaited. The bookings mark
        // the tables they hold as reserved.
        _controller->floor().fetchTablesApi();
        _controller->floor().fetchAreasApi();
        _controller->floor().fetchReservationsApi();
    });
}

void RestaurantTablesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    if (w == _lastWidth)
        return;
    const bool compact = w < 640;
    int regions = 0;
    if (compact != _compact) {
        _compact = compact;
        regions |= header | areaBar;
    }
    // Column counts and cell sizes follow the width.
    if (_lastWidth < 0 || listColumns(w) != listColumns(_lastWidth) || gridColumns(w) != gridColumns(_lastWidth)
        || layoutColumns(w) != layoutColumns(_lastWidth) || _viewType != QLatin1String("list"))
        regions |= sections;
    if (_lastWidth < 0 || (w < 580) != (_lastWidth < 580))
        regions |= sections;
    _lastWidth = w;
    if (regions)
        _dirty.mark(regions);
}

void RestaurantTablesView::setViewType(const QString &type)
{
    _viewType = type;
    _dirty.mark(header | sections);
}

void RestaurantTablesView::setAvailabilityFilter(const std::optional<QString> &filter)
{
    _availabilityFilter = filter;
    _dirty.mark(header | sections);
}

void RestaurantTablesView::_rebuild(int regions)
{
    if (regions & header)
        _buildHeader();
    if (regions & areaBar)
        _buildAreaBar();
    if (regions & sections)
        _buildTablesSections();
}

void RestaurantTablesView::_buildHeader()
{
    ui::clearLayout(_headerLayout);
    auto *content = new QVBoxLayout;
    content->setSpacing(Theme::kSpace12);
    auto *title = text(QStringLiteral("Table View"), 20, QFont::ExtraBold, QColor(Theme::kTextPrimary));
    title->setObjectName(QStringLiteral("tablesTitle"));
    content->addWidget(title);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(_buildViewTypeToggle());
    if (_compact) {
        row->addStretch(1);
        row->addWidget(_buildAvailabilityFilterDropdown());
        content->addLayout(row);
        auto *add = _buildAddTableButton(QStringLiteral("addTableButton"));
        add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        content->addWidget(add);
    } else {
        row->addSpacing(12);
        row->addWidget(_buildAvailabilityFilterDropdown());
        row->addStretch(1);
        row->addWidget(_buildAddTableButton(QStringLiteral("addTableButton")));
        content->addLayout(row);
    }
    auto *card = AppScreenWrapper::buildCard(content, this);
    card->setObjectName(QStringLiteral("tablesHeaderCard"));
    _headerLayout->addWidget(card);
}

QWidget *RestaurantTablesView::_buildViewTypeToggle()
{
    auto *box = new PaintedBox({.fill = Theme::color(Theme::kFieldFill), .radius = 12});
    box->setObjectName(QStringLiteral("viewTypeToggle"));
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(4, 4, 4, 4);
    h->setSpacing(4);
    h->addWidget(_buildToggleSegment(QStringLiteral("List"), QStringLiteral("list")));
    h->addWidget(_buildToggleSegment(QStringLiteral("Grid"), QStringLiteral("grid")));
    h->addWidget(_buildToggleSegment(QStringLiteral("Layout"), QStringLiteral("layout")));
    return box;
}

QWidget *RestaurantTablesView::_buildToggleSegment(const QString &label, const QString &value)
{
    const bool selected = _viewType == value;
    const PaintedLook look = selected ? PaintedLook{.brandFill = true, .radius = 9, .text = Theme::color(Theme::kOnPrimary)}
                                      : PaintedLook{.radius = 9,
                                                    .text = Theme::color(Theme::kTextSecondary),
                                                    .hoverFill = Theme::color(Theme::kBrandDark, 0.05)};
    auto *b = choiceButton(label, look, 14, 34, Theme::font(13, selected ? QFont::Bold : QFont::DemiBold), selected,
                           QStringLiteral("viewType_") + value);
    const QColor iconColour = selected ? QColor(Qt::white) : QColor(Theme::kTextSecondary);
    if (value == QLatin1String("grid"))
        b->setIcon(QIcon(ui::pixmap(ui::Glyph::grid, iconColour, 16)));
    else
        b->setIcon(ui::icon(value == QLatin1String("list") ? ui::Glyph::menu : ui::Glyph::dashboard,
                                    iconColour, 16, ui::kFineStroke));
    connect(b, &QPushButton::clicked, this, [this, value] { setViewType(value); });
    return b;
}

QWidget *RestaurantTablesView::_buildAvailabilityFilterDropdown()
{
    const QString label = _availabilityFilter ? QStringLiteral("Showing: ") + capitalised(*_availabilityFilter)
                                              : QStringLiteral("Filter Availability");
    auto *b = ui::button(label, ui::ButtonVariant::outline, std::nullopt, QStringLiteral("availabilityButton"));
    b->setTrailingGlyph(ui::Glyph::chevronDown);
    b->setFixedHeight(38);

    _availabilityMenu->clear();
    struct Entry {
        QString label;
        std::optional<QString> value;
        QRgb dot;
    };
    const QList<Entry> entries{{QStringLiteral("Show All"), std::nullopt, 0},
                               {QStringLiteral("Available"), QStringLiteral("available"),
                                stateLook(Theme::TableState::available).accent},
                               {QStringLiteral("Running (Occupied)"), QStringLiteral("running"),
                                stateLook(Theme::TableState::running).accent},
                               {QStringLiteral("Reserved"), QStringLiteral("reserved"),
                                stateLook(Theme::TableState::reserved).accent}};
    for (const auto &e : entries) {
        QAction *a = _availabilityMenu->addAction(e.label);
        a->setObjectName(QStringLiteral("availability_") + e.value.value_or(QStringLiteral("all")));
        a->setCheckable(true);
        a->setChecked(e.value == _availabilityFilter);
        if (e.dot) {
            QPixmap pm(10, 10);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(e.dot));
            p.drawEllipse(0, 0, 10, 10);
            a->setIcon(QIcon(pm));
        }
        const auto value = e.value;
        connect(a, &QAction::triggered, this, [this, value] { setAvailabilityFilter(value); });
    }
    connect(b, &QPushButton::clicked, this,
            [this, b] { _availabilityMenu->popup(b->mapToGlobal(QPoint(0, b->height() + 4))); });
    return b;
}

QWidget *RestaurantTablesView::_buildAddTableButton(const QString &objectName)
{
    auto *b = ui::button(QStringLiteral("+  Add Table"), ui::ButtonVariant::primary, std::nullopt, objectName);
    b->setFixedHeight(38);
    connect(b, &QPushButton::clicked, this, [this] { _showAddTableModal(this); });
    return b;
}

void RestaurantTablesView::_buildAreaBar()
{
    ui::clearLayout(_areaLayout);
    auto *pillsHost = new QWidget;
    auto *pills = new QHBoxLayout(pillsHost);
    pills->setContentsMargins(0, 0, 0, 0);
    pills->setSpacing(8);
    const QString filter = _controller->floor().tableAreaFilter.value();
    pills->addWidget(_buildAreaPill(QStringLiteral("All Areas"), QStringLiteral("All"), filter == QLatin1String("All")));
    for (const auto &area : _controller->floor().areas.value()) {
        const bool selected = area.areaName.trimmed().toLower() == filter.trimmed().toLower();
        pills->addWidget(_buildAreaPill(area.areaName, area.areaName, selected));
    }
    pills->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("areaPillsScroll"));
    scroll->setWidget(pillsHost);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(40);
    ui::setTransparent(scroll);
    Theme::enableDragScroll(scroll);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(scroll, 1);
    if (!_compact)
        row->addWidget(_buildStatusLegend());
    auto *card = AppScreenWrapper::buildCard(row, this);
    card->setObjectName(QStringLiteral("areaBarCard"));
    _areaLayout->addWidget(card);
    if (_compact)
        _areaLayout->addWidget(_buildStatusLegend());
}

QWidget *RestaurantTablesView::_buildAreaPill(const QString &label, const QString &value, bool selected)
{
    auto *b = new ui::Chip(label, ui::ChipVariant::pill);
    b->setSelected(selected);
    b->setObjectName(QStringLiteral("areaPill"));
    b->setProperty("areaValue", value);
    connect(b, &QPushButton::clicked, this, [this, value] { _controller->floor().tableAreaFilter = value; });
    return b;
}

QWidget *RestaurantTablesView::_buildStatusLegend()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("statusLegend"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(8, 0, 0, 0);
    h->setSpacing(14);
    const QList<QPair<QString, QRgb>> entries{
        {QStringLiteral("Available"), stateLook(Theme::TableState::available).accent},
        {QStringLiteral("Running"), stateLook(Theme::TableState::running).accent},
        {QStringLiteral("Reserved"), stateLook(Theme::TableState::reserved).accent}};
    for (const auto &[label, colour] : entries) {
        auto *e = new QHBoxLayout;
        e->setSpacing(6);
        e->addWidget(dotLabel(colour, 10));
        e->addWidget(text(label, 12, QFont::DemiBold, QColor(Theme::kTextBody)));
        h->addLayout(e);
    }
    if (_compact)
        h->addStretch(1);
    return w;
}

void RestaurantTablesView::_buildTablesSections()
{
    const int w = qMax(width(), 1);
    const auto groups = tablesSections(_controller->floor().tables.value(), _controller->floor().reservations.value(),
                                       _availabilityFilter, _controller->floor().tableAreaFilter.value());
    const bool narrow = w < 580;
    const int columns = _viewType == QLatin1String("grid")     ? gridColumns(w)
                        : _viewType == QLatin1String("layout") ? layoutColumns(w)
                                                               : listColumns(w);
    const QString shape = _viewType + (narrow ? QStringLiteral(" narrow") : QStringLiteral(" wide"));
    QStringList names;
    for (const auto &group : groups)
        names << group.first;
    const auto reservations = _controller->floor().reservations.value();
    const auto kots = _controller->kitchen().kots.value();
    auto records = [&](const QList<RestaurantTable> &tables) {
        QList<FloorCardRecord> out;
        out.reserve(tables.size());
        for (const auto &table : tables) {
            const TileState state = tableStateOf(table, reservations);
            out.append({table, state, state == TileState::running ? openTicketCount(table, kots) : 0});
        }
        return out;
    };

    // The same areas in the same presentation: each section refills only
    // the cards whose table changed.
    bool same = !groups.isEmpty() && shape == _sectionsShape && names == _sectionNames
        && _sections.size() == groups.size();
    for (const auto &section : std::as_const(_sections))
        same = same && section;
    if (same) {
        for (qsizetype i = 0; i < groups.size(); ++i)
            static_cast<TableSection *>(_sections[i].data())->showTables(records(groups[i].second), columns);
        return;
    }

    ui::clearLayout(_sectionsLayout);
    _sections.clear();
    _sectionsShape = groups.isEmpty() ? QString() : shape;
    _sectionNames = names;
    if (groups.isEmpty()) {
        auto *empty = card();
        empty->setObjectName(QStringLiteral("tablesEmptyState"));
        auto *v = new QVBoxLayout(empty);
        v->setContentsMargins(24, 36, 24, 36);
        v->setSpacing(12);
        auto *icon = new ui::IconLabel(ui::Glyph::diningTable, QColor(Theme::kTextMuted), 44, ui::kFineStroke);
        icon->setFixedSize(48, 48);
        v->addWidget(icon, 0, Qt::AlignHCenter);
        auto *t = text(QStringLiteral("No tables match the selected filters"), 15, QFont::Bold,
                       QColor(Theme::kTextBody));
        t->setObjectName(QStringLiteral("emptyStateText"));
        v->addWidget(t, 0, Qt::AlignHCenter);
        v->addWidget(_buildAddTableButton(QStringLiteral("emptyAddTableButton")), 0, Qt::AlignHCenter);
        _sectionsLayout->addWidget(empty);
        return;
    }
    const CardAction act = [this](const QString &action, const RestaurantTable &table) { _cardAction(action, table); };
    for (const auto &[areaName, tables] : groups) {
        auto *section = new TableSection(areaName, _viewType, narrow, act);
        section->showTables(records(tables), columns);
        _sectionsLayout->addWidget(section);
        _sections.append(section);
    }
}

// ============================================================================
// Card actions
// ============================================================================

void RestaurantTablesView::_cardAction(const QString &action, const RestaurantTable &table)
{
    if (action == QLatin1String("editTableButton")) {
        _showEditTableModal(this, table);
    } else if (action == QLatin1String("showOrderButton")) {
        _showTableOrderDetailsDialog(this, table);
    } else if (action == QLatin1String("newKotButton") || action == QLatin1String("openPosButton")) {
        _sendToPos(table);
    } else if (action == QLatin1String("seatOrderButton")) {
        _controller->startTableOrder(table);
        _controller->floor().setTableStatus(table.id, TableStatus::occupied);
        _controller->mainNavIndex = 1;
    } else if (action == QLatin1String("releaseButton")) {
        _release(table);
    } else if (action == QLatin1String("reserveButton")) {
        _controller->floor().setTableStatus(table.id, TableStatus::reserved);
        RestaurantSnackbar::success(QStringLiteral("Table ") + table.tableCode + QStringLiteral(" marked as Reserved"));
    } else {
        // The ⋮ button, a grid tile or a layout cell.
        _showTableActionsModal(this, table);
    }
}

void RestaurantTablesView::_release(const RestaurantTable &table)
{
    const auto booking = holdingReservation(table, _controller->floor().reservations.value());
    if (!booking) {
        _controller->floor().setTableStatus(table.id, TableStatus::available);
        RestaurantSnackbar::success(QStringLiteral("Table ") + table.tableCode + QStringLiteral(" is now Available"));
        return;
    }
    // A booking holds the table: it stays reserved until the booking goes.
    const Confirmation confirmation = confirmDialog(
        this, {.name = QStringLiteral("ReleaseTableDialog"),
               .options = {.width = 420},
               .title = QStringLiteral("Release Table %1?").arg(table.tableCode),
               .message = QStringLiteral("Table %1 is held by the booking of %2 (%3 Guests, %4). It stays reserved "
                                         "until that booking is cancelled.")
                              .arg(table.tableCode, booking->customerName)
                              .arg(booking->partySize)
                              .arg(RestaurantReservationsView::cardTimeText(*booking)),
               .keepText = QStringLiteral("Keep Booking"),
               .keepName = QStringLiteral("keepBookingButton"),
               .confirmText = QStringLiteral("Cancel Booking"),
               .confirmName = QStringLiteral("cancelBookingButton"),
               .confirmVariant = ui::ButtonVariant::danger});
    QPointer<OverlayDialog> d(confirmation.dialog);
    connect(confirmation.keep, &QPushButton::clicked, confirmation.dialog, [d] {
        if (d)
            d->done(0);
    });
    const RestaurantReservation held = *booking;
    connect(confirmation.confirm, &QPushButton::clicked, this, [this, d, table, held] {
        if (d)
            d->done(1);
        _cancelHoldingBooking(table, held);
    });
    openDialog(confirmation.dialog);
}

QCoro::Task<void> RestaurantTablesView::_cancelHoldingBooking(RestaurantTable table, RestaurantReservation booking)
{
    RestaurantController *controller = _controller;
    const BookingChange outcome = co_await controller->floor().updateReservationStatus(booking.id, QStringLiteral("Cancelled"));
    if (!outcome) {
        RestaurantSnackbar::error(outcome.reason.isEmpty() ? QStringLiteral("Failed to cancel reservation") : outcome.reason);
        co_return;
    }
    if (table.status == TableStatus::reserved)
        controller->floor().setTableStatus(table.id, TableStatus::available);
    RestaurantSnackbar::success(QStringLiteral("Booking of %1 cancelled. Table %2 is now Available")
                                    .arg(booking.customerName, table.tableCode));
}

void RestaurantTablesView::_sendToPos(const RestaurantTable &table)
{
    // A running table brings its order's guest, and the POS's KOT adds to
    // that order; a free table starts with the walk-in guest.
    _controller->startTableOrder(table);
    _controller->mainNavIndex = 1;
}

// ============================================================================
// Table actions sheet and order details
// ============================================================================

QWidget *RestaurantTablesView::_buildQuickStatusBtn(QWidget *sheet, const RestaurantTable &table, TableStatus status,
                                                    const QString &label, QRgb colour)
{
    const bool selected = table.status == status;
    const PaintedLook look =
        selected ? PaintedLook{.fill = Theme::color(colour, 0.15), .border = QColor::fromRgba(colour), .borderWidth = 1.4,
                               .radius = 10, .text = QColor::fromRgba(colour)}
                 : PaintedLook{.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = 10,
                               .text = Theme::color(Theme::kTextBody)};
    auto *b = choiceButton(label, look, 4, 40, Theme::font(12, selected ? QFont::Bold : QFont::DemiBold), selected,
                           QStringLiteral("quickStatus_") + enumName(status));
    QPointer<QWidget> sheetPtr(sheet);
    connect(b, &QPushButton::clicked, this, [this, sheetPtr, table, status, label] {
        if (auto *d = qobject_cast<OverlayDialog *>(sheetPtr.data()))
            d->done(1);
        // Freeing a running table leaves its bill unpaid: asked first.
        if (status == TableStatus::available && isTableRunning(table)) {
            _confirmFreeWithoutPayment(table);
            return;
        }
        _controller->floor().setTableStatus(table.id, status);
        RestaurantSnackbar::success(QStringLiteral("Table status updated to ") + label);
    });
    return b;
}

void RestaurantTablesView::_confirmFreeWithoutPayment(const RestaurantTable &table)
{
    const Confirmation confirmation = confirmDialog(
        this, {.name = QStringLiteral("FreeTableDialog"),
               .options = {.width = 420},
               .title = QStringLiteral("Free Table Without Payment?"),
               .message = QStringLiteral("Table %1 has a running bill of %2. It stays unpaid; use \"Settle & Free\" "
                                         "to take the payment.")
                              .arg(table.tableCode, Money::amount(table.activeOrderTotal)),
               .keepText = QStringLiteral("Keep Running"),
               .keepName = QStringLiteral("keepRunningButton"),
               .confirmText = QStringLiteral("Free table (no payment)"),
               .confirmName = QStringLiteral("freeTableButton")});
    QPointer<OverlayDialog> d(confirmation.dialog);
    connect(confirmation.keep, &QPushButton::clicked, confirmation.dialog, [d] {
        if (d)
            d->done(0);
    });
    connect(confirmation.confirm, &QPushButton::clicked, this, [this, d, table] {
        if (d)
            d->done(1);
        _controller->floor().setTableStatus(table.id, TableStatus::available);
        RestaurantSnackbar::success(QStringLiteral("Table status updated to Available"));
    });
    openDialog(confirmation.dialog);
}

void RestaurantTablesView::_showTableActionsModal(QWidget *context, const RestaurantTable &table)
{
    auto *sheet = makeDialog(context, QStringLiteral("TableActionsSheet"), {.width = 560, .bottomSheet = true});
    auto *lay = sheet->cardLayout();
    auto *head = new QHBoxLayout;
    auto *title = text(QStringLiteral("Table %1 (%2)").arg(table.tableCode, table.areaName), 18, QFont::ExtraBold);
    title->setObjectName(QStringLiteral("sheetTitle"));
    head->addWidget(title, 1);
    auto *persons = pill(QString::number(table.seatingCapacity) + QStringLiteral(" Persons"), QColor(Theme::kPrimary),
                         Theme::color(Theme::kPrimary, 0.1));
    persons->setObjectName(QStringLiteral("personsBadge"));
    head->addWidget(persons);
    lay->addLayout(head);
    lay->addWidget(fieldLabel(QStringLiteral("Change Availability Status:")));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(_buildQuickStatusBtn(sheet, table, TableStatus::available, QStringLiteral("Available"), Theme::kEmerald500), 1);
    row->addWidget(_buildQuickStatusBtn(sheet, table, TableStatus::occupied, QStringLiteral("Running"), Theme::kPrimary), 1);
    row->addWidget(_buildQuickStatusBtn(sheet, table, TableStatus::reserved, QStringLiteral("Reserved"), Theme::kRed500), 1);
    row->addWidget(_buildQuickStatusBtn(sheet, table, TableStatus::billed, QStringLiteral("Billed"), Theme::kViolet500), 1);
    lay->addLayout(row);

    QPointer<OverlayDialog> s(sheet);
    // An inactive free table takes no order.
    if (!outOfService(table, tableStateOf(table, _controller->floor().reservations.value()))) {
        auto *openPos = ui::button(plainText(QStringLiteral("Open POS for ") + table.tableCode), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("openPosForTable"));
        openPos->setFixedHeight(44);
        openPos->setIcon(ui::icon(ui::Glyph::posTerminal, QColor(Qt::white), 16, ui::kFineStroke));
        connect(openPos, &QPushButton::clicked, this, [this, s, table] {
            _sendToPos(table);
            if (s)
                s->done(1);
        });
        lay->addWidget(openPos);
    }
    auto *regen = ui::button(QStringLiteral("Regenerate QR Code"), ui::ButtonVariant::outline, std::nullopt, QStringLiteral("regenerateQrButton"));
    regen->setFixedHeight(44);
    regen->setIcon(ui::icon(ui::Glyph::qrCode, QColor(Theme::kPrimary), 16, ui::kFineStroke));
    connect(regen, &QPushButton::clicked, this, [this, s, table] {
        if (s)
            s->done(1);
        const QString key = table.hash && !table.hash->isEmpty() ? *table.hash : table.id;
        _regenerateQr(key);
    });
    lay->addWidget(regen);
    openDialog(sheet);
}

QCoro::Task<void> RestaurantTablesView::_regenerateQr(QString key)
{
    // The controller lives for the run and shows the outcome itself.
    co_await _controller->floor().regenerateTableQrCodeApi(key);
}

void RestaurantTablesView::_showTableOrderDetailsDialog(QWidget *context, const RestaurantTable &table)
{
    const auto order = activeOrderFor(table, _controller->kitchen().orders.value());
    const auto kots = kotsForTable(table, _controller->kitchen().kots.value());

    auto *dialog = makeDialog(context, QStringLiteral("TableOrderDetailsDialog"), {.width = 480});
    auto *lay = dialog->cardLayout();
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    auto *badge = pill(table.tableCode, QColor(Qt::white), QColor(Theme::kPrimary), QColor(), 14, QFont::ExtraBold);
    head->addWidget(badge, 0, Qt::AlignTop);
    auto *titleCol = new QVBoxLayout;
    titleCol->setSpacing(2);
    titleCol->addWidget(text(QStringLiteral("Table Order Details"), 18, QFont::ExtraBold));
    auto *sub = text(QStringLiteral("%1 • %2 Persons").arg(table.areaName).arg(table.seatingCapacity), 12,
                     QFont::Medium, QColor(Theme::kTextSecondary));
    sub->setObjectName(QStringLiteral("detailsSubtitle"));
    titleCol->addWidget(sub);
    head->addLayout(titleCol, 1);
    QPointer<OverlayDialog> d(dialog);
    head->addWidget(sheetCloseButton(dialog), 0, Qt::AlignTop);
    lay->addLayout(head);
    lay->addWidget(rule());

    auto *body = new QWidget;
    auto *bv = new QVBoxLayout(body);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->setSpacing(8);
    if (order && !order->items.isEmpty()) {
        auto *h = text(QStringLiteral("Active Order (%1)").arg(order->orderNumber), 14, QFont::ExtraBold);
        h->setObjectName(QStringLiteral("detailsHeading"));
        bv->addWidget(h);
        for (const auto &line : order->items) {
            auto *r = new QHBoxLayout;
            auto *q = pill(QString::number(line.quantity) + QStringLiteral("x"), QColor(Theme::kPrimary),
                           Theme::color(Theme::kPrimary, 0.1));
            r->addWidget(q);
            auto *n = text(line.menuItem.name, 13, QFont::DemiBold, QColor(Theme::kTextBody));
            n->setObjectName(QStringLiteral("orderLineName"));
            r->addWidget(n, 1);
            auto *a = text(Money::amount(line.unitPrice() * double(line.quantity)), 13, QFont::Bold);
            a->setObjectName(QStringLiteral("orderLineAmount"));
            r->addWidget(a);
            bv->addLayout(r);
        }
    } else if (!kots.isEmpty()) {
        auto *h = text(QStringLiteral("Kitchen Order Tickets (KOT)"), 14, QFont::ExtraBold);
        h->setObjectName(QStringLiteral("detailsHeading"));
        bv->addWidget(h);
        for (const auto &k : kots) {
            auto *kc = card(nullptr, 12, Theme::kSlate50);
            kc->setObjectName(QStringLiteral("floorCard"));
            kc->setAccessibleName(QStringLiteral("kotCard"));
            auto *kv = new QVBoxLayout(kc);
            kv->setContentsMargins(12, 10, 12, 10);
            kv->setSpacing(4);
            auto *kr = new QHBoxLayout;
            kr->addWidget(pill(k.displayKotNumber(), QColor(Theme::kAmber600), Theme::color(Theme::kAmber500, 0.15)));
            kr->addStretch(1);
            auto *st = text(kotStatusLabel(k.status), 12, QFont::Bold, QColor(Theme::kEmerald500));
            st->setObjectName(QStringLiteral("kotStatus"));
            kr->addWidget(st);
            kv->addLayout(kr);
            for (const auto &item : k.items) {
                auto *il = text(QStringLiteral("• %1x %2").arg(item.quantity).arg(item.itemName), 12, QFont::Medium,
                                QColor(Theme::kTextBody));
                il->setObjectName(QStringLiteral("kotItemLine"));
                kv->addWidget(il);
            }
            bv->addWidget(kc);
        }
    } else {
        auto *info = new PaintedLabel(QStringLiteral("Table is occupied. Current running bill is %1.")
                                          .arg(Money::amount(table.activeOrderTotal)),
                                      {.fill = Theme::color(Theme::kBlue50),
                                       .border = Theme::color(Theme::kBlue200),
                                       .radius = 10,
                                       .text = Theme::color(Theme::kBlue800)});
        info->setFont(Theme::font(13, QFont::Medium));
        info->setObjectName(QStringLiteral("detailsInfo"));
        info->setWordWrap(true);
        info->setContentsMargins(13, 13, 13, 13); // 12 px inside a 1 px border
        bv->addWidget(info);
    }
    auto *sumRow = new QHBoxLayout;
    sumRow->addWidget(text(QStringLiteral("Current Running Bill:"), 14, QFont::Bold, QColor(Theme::kTextBody)));
    sumRow->addStretch(1);
    auto *sum = text(Money::amount(order ? order->total : table.activeOrderTotal), 18, QFont::ExtraBold,
                     QColor(Theme::kPrimary));
    sum->setObjectName(QStringLiteral("runningBill"));
    sumRow->addWidget(sum);
    bv->addSpacing(6);
    bv->addLayout(sumRow);

    auto *scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    ui::setTransparent(scroll);
    scroll->setMinimumHeight(qMin(body->sizeHint().height() + 4, 360));
    Theme::enableDragScroll(scroll);
    lay->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    auto *add = ui::button(QStringLiteral("+ Add Items"), ui::ButtonVariant::outline, std::nullopt, QStringLiteral("addItemsButton"));
    add->setFixedHeight(44);
    connect(add, &QPushButton::clicked, this, [this, d, table] {
        _sendToPos(table);
        if (d)
            d->done(1);
    });
    auto *settle = ui::button(plainText(QStringLiteral("Settle & Free")), ui::ButtonVariant::success, std::nullopt, QStringLiteral("settleFreeButton"));
    settle->setFixedHeight(44);
    connect(settle, &QPushButton::clicked, this, [this, d, table] {
        if (d)
            d->done(1);
        _settleAndFree(table);
    });
    buttons->addWidget(add, 1);
    buttons->addWidget(settle, 1);
    lay->addLayout(buttons);
    openDialog(dialog);
}

QCoro::Task<void> RestaurantTablesView::_settleAndFree(RestaurantTable table)
{
    // The table's running order: the order list's copy, else the table's own
    // record of it.
    RestaurantController *controller = _controller;
    std::optional<qint64> orderId;
    double total = table.activeOrderTotal;
    std::optional<QString> number;
    if (const auto order = activeOrderFor(table, controller->kitchen().orders.value())) {
        orderId = JsonReader::parseInteger(order->id);
        total = order->total;
        if (!order->orderNumber.isEmpty())
            number = order->orderNumber;
    } else if (table.activeOrderId) {
        orderId = JsonReader::parseInteger(*table.activeOrderId);
        if (table.activeOrderNumber)
            number = QString::number(*table.activeOrderNumber);
    }
    if (!orderId || *orderId < 1) {
        RestaurantSnackbar::error(QStringLiteral("Payment not started: the table's order could not be identified."));
        co_return;
    }
    const QString key = RestaurantController::settledIdKey(*orderId);
    const bool settledBefore = controller->settledOrderKeys.value().contains(key);
    co_await PaymentDialog::show(this, {.existingOrderId = orderId, .customAmount = total, .customOrderNumber = number});
    // Freed only when the payment went through; a closed or refused payment
    // leaves the table running with its bill.
    if (settledBefore || !controller->settledOrderKeys.value().contains(key))
        co_return;
    // Another unpaid bill on the table keeps it taken.
    if (const auto left = controller->unpaidOrdersOnTable(table, key); !left.isEmpty()) {
        RestaurantSnackbar::warning(QStringLiteral("Table %1 still has an unpaid bill (%2)").arg(table.tableCode, left.first().orderNumber));
        co_return;
    }
    controller->floor().setTableStatus(table.id, TableStatus::available);
    RestaurantSnackbar::success(QStringLiteral("Table %1 bill settled & marked Available").arg(table.tableCode));
}

// ============================================================================
// Table forms
// ============================================================================

namespace {

// The state of one add/edit table form, owned by its dialog.
struct TableFormState {
    QList<RestaurantArea> areas;
    QString selectedAreaId;
    bool active = true;
    TableStatus availability = TableStatus::available;
};

QList<RestaurantArea> areaChoices(const QList<RestaurantArea> &areas)
{
    if (!areas.isEmpty())
        return areas;
    RestaurantArea fallback;
    fallback.id = QStringLiteral("1");
    fallback.areaName = QStringLiteral("Main Hall");
    fallback.description = QString();
    fallback.tablesCount = 0;
    fallback.totalCapacity = 0;
    fallback.isActive = true;
    return {fallback};
}

} // namespace

void RestaurantTablesView::_showAddTableModal(QWidget *context)
{
    QPointer<QWidget> ctx(context);
    _controller->enforcePermission(context, QStringLiteral("Create Table"), [this, ctx] {
        _showTableForm(ctx ? ctx.data() : this, std::nullopt);
    });
}

void RestaurantTablesView::_showEditTableModal(QWidget *context, const RestaurantTable &table)
{
    QPointer<QWidget> ctx(context);
    _controller->enforcePermission(context, QStringLiteral("Update Table"), [this, ctx, table] {
        _showTableForm(ctx ? ctx.data() : this, table);
    });
}

void RestaurantTablesView::_showTableForm(QWidget *context, const std::optional<RestaurantTable> &edited)
{
    const bool isNew = !edited.has_value();
    const RestaurantTable table = edited.value_or(RestaurantTable{});
    auto state = std::make_shared<TableFormState>();
    state->areas = areaChoices(_controller->floor().areas.value());
    state->selectedAreaId = state->areas.first().id;
    state->availability = table.status;
    state->active = isNew || table.isActive;
    if (!isNew) {
        const QString areaIdText = table.areaId ? table.areaId->toString() : QString();
        for (const auto &a : state->areas) {
            if (a.areaName.compare(table.areaName, Qt::CaseInsensitive) == 0
                || (table.areaId && !table.areaId->isNull() && a.id == areaIdText)) {
                state->selectedAreaId = a.id;
                break;
            }
        }
    }

    auto *dialog = makeDialog(context, isNew ? QStringLiteral("AddTableDialog") : QStringLiteral("EditTableDialog"),
                              {.width = 440});
    auto *lay = dialog->cardLayout();
    lay->addWidget(dialogTitleRow(dialog, isNew ? QStringLiteral("Add Table") : QStringLiteral("Edit Table")));

    auto *formHost = new QWidget;
    auto *form = new QVBoxLayout(formHost);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(6);
    form->addWidget(fieldLabel(QStringLiteral("Choose Area")));
    auto *area = formCombo();
    area->setObjectName(QStringLiteral("areaCombo"));
    for (const auto &a : state->areas)
        area->addItem(a.areaName, a.id);
    area->setCurrentIndex(qMax(0, area->findData(state->selectedAreaId)));
    connect(area, &QComboBox::currentIndexChanged, dialog, [state, area](int i) {
        if (i >= 0)
            state->selectedAreaId = area->itemData(i).toString();
    });
    form->addWidget(area);
    form->addSpacing(6);
    form->addWidget(fieldLabel(QStringLiteral("Table Code")));
    auto *code = formField(isNew ? QStringLiteral("e.g. T-01, T-02, P-01") : QString());
    code->setObjectName(QStringLiteral("tableCodeField"));
    code->setText(isNew ? QString() : table.tableCode);
    form->addWidget(code);
    auto *codeError = errorLabel(QStringLiteral("tableCodeError"));
    form->addWidget(codeError);
    form->addSpacing(6);
    form->addWidget(fieldLabel(QStringLiteral("Seating Capacity")));
    auto *capacity = formField(isNew ? QStringLiteral("e.g. 4, 6") : QString());
    capacity->setObjectName(QStringLiteral("capacityField"));
    capacity->setInputMethodHints(Qt::ImhDigitsOnly);
    capacity->setText(isNew ? QStringLiteral("4") : QString::number(table.seatingCapacity));
    form->addWidget(capacity);
    auto *capacityError = errorLabel(QStringLiteral("capacityError"));
    form->addWidget(capacityError);
    if (!isNew) {
        form->addSpacing(6);
        form->addWidget(fieldLabel(QStringLiteral("Table Availability")));
        auto *avail = formCombo();
        avail->setObjectName(QStringLiteral("availabilityCombo"));
        const QStringList labels{QStringLiteral("Available"), QStringLiteral("Running (Occupied)"),
                                 QStringLiteral("Reserved"), QStringLiteral("Billed")};
        for (int i = 0; i < labels.size(); ++i)
            avail->addItem(labels[i], i);
        avail->setCurrentIndex(enumIndex(table.status));
        connect(avail, &QComboBox::currentIndexChanged, dialog, [state](int i) {
            if (i >= 0)
                state->availability = tableStatusValues().at(i);
        });
        form->addWidget(avail);
    }
    form->addSpacing(6);
    form->addWidget(fieldLabel(QStringLiteral("Status")));
    auto *radioHost = new QWidget;
    auto *radios = new QHBoxLayout(radioHost);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->setSpacing(10);
    auto buildRadios = std::make_shared<std::function<void()>>();
    *buildRadios = [state, radios, buildRadios, dialog] {
        ui::clearLayout(radios);
        auto *a = radioChoice(QStringLiteral("Active"), Theme::kEmerald500, state->active, QStringLiteral("activeChoice"));
        auto *i = radioChoice(QStringLiteral("Inactive"), Theme::kRed500, !state->active, QStringLiteral("inactiveChoice"));
        std::weak_ptr<std::function<void()>> weak = buildRadios;
        QObject::connect(a, &QPushButton::clicked, dialog, [state, weak] {
            state->active = true;
            if (auto f = weak.lock())
                QTimer::singleShot(0, *f);
        });
        QObject::connect(i, &QPushButton::clicked, dialog, [state, weak] {
            state->active = false;
            if (auto f = weak.lock())
                QTimer::singleShot(0, *f);
        });
        radios->addWidget(a);
        radios->addWidget(i);
        radios->addStretch(1);
    };
    (*buildRadios)();
    // The builder refers to itself; the cycle ends with the dialog.
    connect(dialog, &QObject::destroyed, [buildRadios] { *buildRadios = nullptr; });
    form->addWidget(radioHost);

    auto *scroll = new QScrollArea;
    scroll->setWidget(formHost);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    ui::setTransparent(scroll);
    lay->addWidget(scroll, 1);
    // The form takes its content's height, up to what the window leaves
    // beside the title and the buttons; beyond that it scrolls.
    QPointer<OverlayDialog> d(dialog);
    QPointer<QWidget> host(context);
    auto fitForm = [d, scroll, formHost, host] {
        if (!d)
            return;
        const int windowHeight = host ? host->window()->height() : 700;
        scroll->setMinimumHeight(qMax(120, qMin(formHost->sizeHint().height() + 4, windowHeight - 220)));
        d->relayoutCard();
    };
    fitForm();

    auto *buttons = new QHBoxLayout;
    QPushButton *del = nullptr;
    if (!isNew) {
        del = ui::button(QStringLiteral("Delete"), ui::ButtonVariant::danger, std::nullopt, QStringLiteral("deleteButton"));
        del->setIcon(ui::icon(ui::Glyph::trash, QColor(Qt::white), 14));
        connect(del, &QPushButton::clicked, this, [this, d, table, context] {
            QPointer<QWidget> ctx(context);
            if (d)
                d->done(0);
            _showDeleteTableDialog(ctx ? ctx.data() : this, table);
        });
        buttons->addWidget(del);
    }
    buttons->addStretch(1);
    auto *closeBtn = ui::button(QStringLiteral("Close"), ui::ButtonVariant::outline, std::nullopt, QStringLiteral("cancelButton"));
    connect(closeBtn, &QPushButton::clicked, dialog, [d] {
        if (d)
            d->done(0);
    });
    auto *save = ui::button(QStringLiteral("Save"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("saveButton"));
    QList<QPointer<QWidget>> controls{code, capacity, area, save, closeBtn, radioHost, del};
    if (auto *avail = dialog->findChild<QComboBox *>(QStringLiteral("availabilityCombo")))
        controls.append(avail);
    if (auto *x = dialog->findChild<QPushButton *>(QStringLiteral("closeButton")))
        controls.append(x);
    connect(save, &QPushButton::clicked, this,
            [this, d, state, code, capacity, codeError, capacityError, isNew, table, controls, fitForm] {
        if (!d || !d->backAllowed())
            return;
        bool ok = true;
        if (code->text().trimmed().isEmpty()) {
            codeError->setText(QStringLiteral("Please enter table code"));
            codeError->show();
            ok = false;
        } else {
            codeError->hide();
        }
        if (capacity->text().trimmed().isEmpty()) {
            capacityError->setText(QStringLiteral("Please enter seating capacity"));
            capacityError->show();
            ok = false;
        } else {
            capacityError->hide();
        }
        fitForm();
        if (!ok)
            return;
        const QString codeText = code->text().trimmed();
        bool isInt = false;
        int cap = capacity->text().trimmed().toInt(&isInt);
        if (!isInt)
            cap = 4;
        const QString activeText = state->active ? QStringLiteral("active") : QStringLiteral("inactive");
        const QString areaId = state->selectedAreaId;
        std::optional<TableStatus> availability;
        if (!isNew && state->availability != table.status)
            availability = state->availability;
        // Busy until the answer: the form stays open with what was typed, and
        // closes only when the backend took it.
        d->setBackAllowed(false);
        for (const auto &w : controls)
            if (w)
                w->setEnabled(false);
        _saveTable(d, controls, isNew, table, areaId, cap, codeText, activeText, availability);
    });
    buttons->addWidget(closeBtn);
    buttons->addWidget(save);
    lay->addLayout(buttons);
    openDialog(dialog);
}

QCoro::Task<void> RestaurantTablesView::_saveTable(QPointer<OverlayDialog> form, QList<QPointer<QWidget>> controls,
                                                   bool isNew, RestaurantTable table, QString areaId, int capacity,
                                                   QString code, QString activeText,
                                                   std::optional<TableStatus> availability)
{
    // The controller lives for the run; the screen may be gone by the answer.
    RestaurantController *controller = _controller;
    const bool ok = isNew ? co_await controller->floor().createTableApi(JsonValue(areaId), capacity, code, {.status = activeText})
                          : co_await controller->floor().updateTableApi(table.id, JsonValue(areaId), capacity, activeText, code);
    if (form) {
        form->setBackAllowed(true);
        for (const auto &w : controls)
            if (w)
                w->setEnabled(true);
        // Refused: the controller has shown the backend's reason; the form
        // keeps the entries for another try.
        if (ok)
            form->done(1);
    }
    if (!ok)
        co_return;
    if (isNew) {
        RestaurantSnackbar::success(QStringLiteral("Table \"%1\" added successfully").arg(code));
        co_return;
    }
    // The chosen availability is a floor status like the quick status
    // buttons: kept in the terminal's table list until the next load.
    if (availability)
        controller->floor().setTableStatus(table.id, *availability);
    RestaurantSnackbar::success(QStringLiteral("Table \"%1\" updated successfully").arg(code));
}

void RestaurantTablesView::_showDeleteTableDialog(QWidget *context, const RestaurantTable &table)
{
    QPointer<QWidget> ctx(context);
    _controller->enforcePermission(context, QStringLiteral("Delete Table"), [this, ctx, table] {
        _openDeleteTableDialog(ctx ? ctx.data() : this, table);
    });
}

void RestaurantTablesView::_openDeleteTableDialog(QWidget *context, const RestaurantTable &table)
{
    const Confirmation confirmation = confirmDialog(
        context, {.name = QStringLiteral("DeleteTableDialog"),
                  .options = {.width = 400},
                  .title = QStringLiteral("Delete Table?"),
                  .message = QStringLiteral("Are you sure you want to delete table \"%1\"? This action cannot be "
                                            "undone.")
                                 .arg(table.tableCode)});
    auto *dialog = confirmation.dialog;
    auto *cancel = confirmation.keep;
    auto *del = confirmation.confirm;
    QPointer<OverlayDialog> d(dialog);
    connect(cancel, &QPushButton::clicked, dialog, [d] {
        if (d)
            d->done(0);
    });
    connect(del, &QPushButton::clicked, this, [this, d, table] {
        if (d)
            d->done(1);
        _deleteTable(table);
    });
    openDialog(dialog);
}

QCoro::Task<void> RestaurantTablesView::_deleteTable(RestaurantTable table)
{
    RestaurantController *controller = _controller;
    if (co_await controller->floor().deleteTableApi(table.id))
        RestaurantSnackbar::success(QStringLiteral("Table \"%1\" deleted successfully").arg(table.tableCode));
}

} // namespace dinevo
