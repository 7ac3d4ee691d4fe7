/*
 * Shows two columns of order tokens, those being prepared and those ready for pickup, from two
 * lists in memory that begin with built-in sample entries. Each change of the lists or the filter
 * ends in _rebuild(), which restyles the controls and then refills the columns. The filtered
 * results go to _preparingShown and _readyShown, and the tile grids read these by index when they
 * bind a tile, so they must be set before a grid is reset. A one-second timer updates the clock
 * and date apart from that. Marking an order ready also shows a toast, of which one exists at a
 * time across all boards.
 */
#include "restaurant/views/order_board/restaurant_order_board_view.h"

#include "platform/formatting.h"
#include "platform/clock.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/toast.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/orders/live_parts.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/surface.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <cmath>

namespace dinevo {

namespace {

using ui::sizedLabel;

constexpr QRgb kInk = Theme::kBrandDark;
constexpr QRgb kAmber = Theme::kAmber600;
constexpr QRgb kGreen = Theme::kEmerald600;

// Builds an entry for the preparing list. The "table" key is left out, not stored empty, because
// the tile asks whether the key exists and otherwise shows the order type.
RestaurantOrderBoardView::Entry preparing(const QString &token, const QString &order, const QString &type,
                                          const QString &table, const QString &time, int items)
{
    RestaurantOrderBoardView::Entry entry{{"token", token}, {"orderNumber", order}, {"type", type},
                                          {"time", time},   {"itemsCount", items}};
    if (!table.isEmpty())
        entry.insert(QStringLiteral("table"), table);
    return entry;
}

// The same for the ready list, with a counter and a ready time in place of the age and the item
// count. The table is again left out when empty.
RestaurantOrderBoardView::Entry ready(const QString &token, const QString &order, const QString &type,
                                      const QString &table, const QString &counter, const QString &readyTime)
{
    RestaurantOrderBoardView::Entry entry{{"token", token},
                                          {"orderNumber", order},
                                          {"type", type},
                                          {"counter", counter},
                                          {"readyTime", readyTime}};
    if (!table.isEmpty())
        entry.insert(QStringLiteral("table"), table);
    return entry;
}

// The board's own toast: a dark pill at the top of the window.
class ReadyToast : public PaintedBox {
public:
    // One pointer shared by the whole process. QPointer turns null when the toast is deleted, by
    // its own timer or with its host, so nobody has to clear it. It is returned by reference so
    // that _showReadyToast() can put a new toast in.
    static QPointer<ReadyToast> &current()
    {
        static QPointer<ReadyToast> toast;
        return toast;
    }

    ReadyToast(QWidget *host, const QString &text)
        : PaintedBox({.fill = Theme::color(kInk), .radius = Theme::kRadiusRound}, host), _text(text)
    {
        setObjectName(QStringLiteral("OrderBoardReadyToast"));
        // Clicks pass through to whatever lies under the pill.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 11, 20, 11);
        row->setSpacing(10);
        auto *icon = new QLabel(this);
        icon->setPixmap(ui::pixmap(ui::Glyph::checkCircleFilled, Theme::color(Theme::kEmerald500), 20));
        row->addWidget(icon);
        auto *label = sizedLabel(text, ui::TextRole::body, QFont::Bold, Theme::kWhite, this);
        label->setObjectName(QStringLiteral("OrderBoardReadyToastText"));
        row->addWidget(label);
        castSoftShadow(this, {.radius = Theme::kRadiusRound, .blur = 20, .dy = 6, .colour = Theme::color(Theme::kBlack, 60 / 255.0)});
        // Must come before the position is worked out, as both the centring and the start point
        // use the final size.
        adjustSize();
        // A toast 320 wide in a host 1000 wide starts at x = 340. When the host is narrower than
        // the toast, the result is held at 0 so that the start of the text stays visible.
        const int x = std::max(0, (host->width() - width()) / 2);
        // Begins just above the host's top edge, out of sight, so that the slide brings it in.
        move(x, -height());
        // The toast is a child of the host, so it has to be put above its siblings, and shown
        // explicitly because a child added to a visible parent stays hidden.
        raise();
        show();
        // Owned by the toast, so the animation goes with it if the toast is deleted halfway.
        auto *slide = new QPropertyAnimation(this, "pos", this);
        slide->setDuration(ui::Toast::kSlideMs);
        slide->setStartValue(QPoint(x, -height()));
        slide->setEndValue(QPoint(x, 20));
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->start();
        // The time counts from creation and so includes the slide. With the toast as context, the
        // callback is dropped if a newer toast has already replaced this one.
        QTimer::singleShot(ui::Toast::kDurationMs, this, [this] { deleteLater(); });
    }
    QString text() const { return _text; }

private:
    QString _text;
};

} // namespace

// ---------------------------------------------------------------------------

QList<RestaurantOrderBoardView::Entry> RestaurantOrderBoardView::preparingSeeds()
{
    // Sample orders in display order. An empty table argument marks takeaway orders, which then
    // carry no "table" key.
    return {preparing("104", "ORD-104", "Dine In", "Table T-02", "3m ago", 3),
            preparing("107", "ORD-107", "Takeaway", {}, "5m ago", 2),
            preparing("108", "ORD-108", "Dine In", "Table T-09", "8m ago", 4),
            preparing("111", "ORD-111", "Takeaway", {}, "1m ago", 1),
            preparing("112", "ORD-112", "Dine In", "Table T-05", "just now", 5)};
}

QList<RestaurantOrderBoardView::Entry> RestaurantOrderBoardView::readySeeds()
{
    return {ready("99", "ORD-099", "Dine In", "Table T-01", "Counter 1", "1m ago"),
            ready("101", "ORD-101", "Takeaway", {}, "Pickup Station A", "2m ago"),
            ready("102", "ORD-102", "Dine In", "Table T-07", "Counter 2", "4m ago")};
}

QWidget *RestaurantOrderBoardView::readyToast()
{
    // Null when no toast is up.
    return ReadyToast::current().data();
}

QString RestaurantOrderBoardView::readyToastText()
{
    // The toast can vanish on its own timer, so the pointer is tested and an empty string returned
    // without one.
    auto toast = ReadyToast::current();
    return toast ? toast->text() : QString();
}

// The time and both lists are set before the body runs: the header writes _now into its labels
// while it is built, and the closing _rebuild() reads the lists.
RestaurantOrderBoardView::RestaurantOrderBoardView(QWidget *parent)
    : QWidget(parent), _now(Clock::now()), _preparingOrders(preparingSeeds()), _readyOrders(readySeeds())
{
    setObjectName(QStringLiteral("RestaurantOrderBoardView"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(_buildHeader());
    layout->addWidget(_buildControlsBar());
    _columnsHost = new QWidget(this);
    _columnsHost->setObjectName(QStringLiteral("OrderBoardColumns"));
    _columnsHost->setMinimumHeight(320);
    // A plain QBoxLayout, since resizeEvent() turns it between a row and a column.
    _columns = new QBoxLayout(QBoxLayout::LeftToRight, _columnsHost);
    _columns->setContentsMargins(0, 0, 0, 0);
    _columns->setSpacing(16);
    // The columns take the spare height; the header, controls and ticker keep theirs.
    layout->addWidget(_columnsHost, 1);
    layout->addWidget(_buildBottomTicker());

    _clockTimer = new QTimer(this);
    _clockTimer->setInterval(1000);
    connect(_clockTimer, &QTimer::timeout, this, [this] { _tick(); });
    _clockTimer->start();
    // Runs last because it needs the filter chips, the chime button and the columns layout.
    _rebuild();
}

RestaurantOrderBoardView::~RestaurantOrderBoardView()
{
    // Stopped before the members go. The timer object is a child and is deleted later, by the base
    // class destructor.
    _clockTimer->stop();
}

void RestaurantOrderBoardView::_tick()
{
    // A hidden board does no work, but the timer keeps running, so the labels are right again at
    // the first tick after it is shown.
    if (!isVisible())
        return;
    _now = Clock::now();
    // A fixed locale keeps the day and month names English whatever the system language is.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    _clock->setText(clockLabel(_now));
    _date->setText(english.toString(_now, QStringLiteral("dddd, d MMMM yyyy")));
}

void RestaurantOrderBoardView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // From 720 px on, the columns stand side by side; at 719 they are stacked.
    const bool side = width() >= 720;
    // Acts only when the limit is crossed, so ordinary resizing does not set the layout up again
    // each time.
    if (side != _sideBySide) {
        _sideBySide = side;
        _columns->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        _columns->setSpacing(side ? 16 : 14);
        // Stacked columns share the height: 560 less the gap of 14 leaves 273 for each.
        _columnsHost->setMinimumHeight(side ? 320 : 560);
    }
}

QList<RestaurantOrderBoardView::Entry> RestaurantOrderBoardView::_shown(const QList<Entry> &entries) const
{
    // "ALL" is a special value, not an order type, and returns the list as it is.
    if (_typeFilter == QStringLiteral("ALL"))
        return entries;
    QList<Entry> shown;
    // Compares exactly and with case, and keeps the list's order. An entry without a type matches
    // neither of the other two filters.
    for (const auto &entry : entries)
        if (entry.value(QStringLiteral("type")).toString() == _typeFilter)
            shown.append(entry);
    return shown;
}

void RestaurantOrderBoardView::_addNewSimulatedOrder()
{
    // Taken before the append, as the token, the type and the table all come from it. With the
    // five samples n is 5, giving token 118 and, being odd, a takeaway order.
    const qsizetype n = _preparingOrders.size();
    const QString token = QString::number(n + 113);
    Entry entry{{"token", token},
                {"orderNumber", QStringLiteral("ORD-") + token},
                {"time", QStringLiteral("just now")},
                {"itemsCount", 2}};
    if (n & 1) {
        entry.insert(QStringLiteral("type"), QStringLiteral("Takeaway"));
    } else {
        entry.insert(QStringLiteral("type"), QStringLiteral("Dine In"));
        // n % 8 + 1 runs from 1 to 8, so the single zero in the prefix always gives two digits: n
        // = 6 gives "Table T-07".
        entry.insert(QStringLiteral("table"), QStringLiteral("Table T-0") + QString::number(n % 8 + 1));
    }
    // Added at the end, so the orders before it are marked ready first.
    _preparingOrders.append(entry);
    _rebuild();
}

void RestaurantOrderBoardView::_markFirstPreparingReady()
{
    // takeFirst() needs a list with at least one entry.
    if (_preparingOrders.isEmpty())
        return;
    // Takes from the full list, not the filtered one, so the order moved can be one that the
    // current filter hides.
    const Entry first = _preparingOrders.takeFirst();
    // Built anew rather than changed: "time" and "itemsCount" belong to the preparing list and are
    // dropped, while the counter and the ready time are added.
    Entry moved{{"token", first.value(QStringLiteral("token"))},
                {"orderNumber", first.value(QStringLiteral("orderNumber"))},
                {"type", first.value(QStringLiteral("type"))},
                {"counter", QStringLiteral("Counter 1")},
                {"readyTime", QStringLiteral("just now")}};
    // Copied only when present, to keep the rule that a missing table means a missing key.
    if (first.contains(QStringLiteral("table")))
        moved.insert(QStringLiteral("table"), first.value(QStringLiteral("table")));
    // The newest ready order goes to the front, so its tile comes first.
    _readyOrders.prepend(moved);
    _rebuild();
    // The entry just prepended is the first one, so this is the token that was moved.
    _showReadyToast(_readyOrders.first().value(QStringLiteral("token")).toString());
}

void RestaurantOrderBoardView::_showReadyToast(const QString &token)
{
    ui::Toast::dismiss();
    // Deleted at once and not with deleteLater(), so that the old and new pills never overlap.
    // This also ends its timer and animation and clears the shared pointer.
    if (auto old = ReadyToast::current())
        delete old.data();
    // Placed on the window rather than the board, so that the pill slides in from the window's top
    // edge and is centred on its width.
    QWidget *host = window();
    ReadyToast::current() = new ReadyToast(host ? host : this,
                                           QStringLiteral("Token #") + token + QStringLiteral(" is now ready for collection"));
}

// The common last step after a change of the lists or the filter.
void RestaurantOrderBoardView::_rebuild()
{
    _refreshControls();
    _rebuildColumns();
}

QWidget *RestaurantOrderBoardView::_buildHeader()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *title = sizedLabel(QStringLiteral("Customer Order Board"), ui::TextRole::headline, kInk);
    title->setObjectName(QStringLiteral("OrderBoardTitle"));
    row->addWidget(title);
    auto *sync = new PaintedBox(
        {.fill = Theme::color(Theme::kGreen50), .border = Theme::color(Theme::kGreen200), .radius = Theme::kRadiusRound});
    sync->setObjectName(QStringLiteral("LiveSyncBadge"));
    sync->setContentsMargins(1, 1, 1, 1); // inside the outline
    auto *syncRow = new QHBoxLayout(sync);
    syncRow->setContentsMargins(9, 3, 10, 3);
    syncRow->setSpacing(5);
    auto *dot = new PaintedBox(ui::dotLook(Theme::color(Theme::kSuccess)), sync);
    dot->setFixedSize(7, 7);
    syncRow->addWidget(dot);
    syncRow->addWidget(sizedLabel(QStringLiteral("LIVE SYNC"), ui::TextRole::badge, QFont::ExtraBold, Theme::kEmerald700, sync));
    row->addWidget(sync, 0, Qt::AlignVCenter);
    row->addStretch(1);
    auto *time = new QVBoxLayout;
    time->setSpacing(0);
    // The same locale and format as in _tick(); change both together, or the date changes its form
    // at the first tick.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Kept as a member, like the date below, because _tick() rewrites the text in place.
    _clock = sizedLabel(clockLabel(_now), ui::TextRole::headline, kInk);
    _clock->setObjectName(QStringLiteral("OrderBoardClock"));
    _clock->setAlignment(Qt::AlignRight);
    _date = sizedLabel(english.toString(_now, QStringLiteral("dddd, d MMMM yyyy")), ui::TextRole::caption, QFont::DemiBold,
                      Theme::kTextSecondary);
    _date->setObjectName(QStringLiteral("OrderBoardDate"));
    _date->setAlignment(Qt::AlignRight);
    time->addWidget(_clock);
    time->addWidget(_date);
    row->addLayout(time);
    auto *card = AppScreenWrapper::buildCard(row, this);
    card->setObjectName(QStringLiteral("OrderBoardHeader"));
    return card;
}

ui::Chip *RestaurantOrderBoardView::_buildFilterChip(const QString &label)
{
    // Grey tabs; the chosen one in the seat colour.
    auto *chip = new ui::Chip(label, ui::ChipVariant::tab);
    chip->setObjectName(QStringLiteral("OrderBoardFilterChip"));
    // Holds the value that _refreshControls() compares with _typeFilter to find the chosen chip.
    chip->setProperty("filter", label);
    chip->setChipHeight(32);
    // The label is captured by value, as the reference does not outlive the call.
    connect(chip, &QPushButton::clicked, this, [this, label] {
        _typeFilter = label;
        _rebuild();
    });
    return chip;
}

QWidget *RestaurantOrderBoardView::_buildControlsBar()
{
    auto *bar = new PaintedBox(
        ui::boxLook(ui::BoxVariant::card));
    bar->setObjectName(QStringLiteral("OrderBoardControls"));
    bar->setContentsMargins(1, 1, 1, 1); // inside the outline
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);
    row->addWidget(sizedLabel(QStringLiteral("FILTER:"), ui::TextRole::tag, QFont::ExtraBold, Theme::kTextMuted, bar));
    // Each label is both the chip's text and the value filtered by, so it has to equal the "type"
    // strings in the entries.
    for (const QString &label : {QStringLiteral("ALL"), QStringLiteral("Dine In"), QStringLiteral("Takeaway")}) {
        auto *chip = _buildFilterChip(label);
        // Kept for restyling; the chosen look is first applied by the constructor's _rebuild().
        _filterChips.append(chip);
        row->addWidget(chip);
    }
    row->addStretch(1);
    // Created without text: _refreshControls() sets the text, icon and variant from _chimeEnabled.
    _chime = new ui::Button(QString(), ui::ButtonVariant::switchOn, ui::ButtonSize::small, bar);
    _chime->setObjectName(QStringLiteral("OrderBoardChime"));
    _chime->setFixedHeight(34);
    // Only the controls depend on this flag, so the columns are left alone.
    connect(_chime, &QPushButton::clicked, this, [this] {
        _chimeEnabled = !_chimeEnabled;
        _refreshControls();
    });
    row->addWidget(_chime);
    auto *add = new ui::Button(QStringLiteral("+ New Order"), ui::ButtonVariant::outline, ui::ButtonSize::small, bar);
    add->setObjectName(QStringLiteral("OrderBoardNewOrder"));
    add->setFixedHeight(34);
    connect(add, &QPushButton::clicked, this, [this] { _addNewSimulatedOrder(); });
    row->addWidget(add);
    auto *markReady = new ui::Button(QStringLiteral("Mark Ready"), ui::ButtonVariant::primary, ui::ButtonSize::small, bar);
    markReady->setObjectName(QStringLiteral("OrderBoardMarkReady"));
    markReady->setFixedHeight(34);
    markReady->setGlyph(ui::Glyph::check);
    connect(markReady, &QPushButton::clicked, this, [this] { _markFirstPreparingReady(); });
    row->addWidget(markReady);
    return bar;
}

void RestaurantOrderBoardView::_refreshControls()
{
    for (auto *chip : _filterChips) {
        // Exactly one chip matches, as _typeFilter is set from the chips' own labels.
        const bool selected = chip->property("filter").toString() == _typeFilter;
        chip->setProperty("selected", selected);
        chip->setFont(ui::font(ui::TextRole::caption, selected ? QFont::Bold : QFont::DemiBold));
        chip->setSelected(selected);
    }
    // One flag drives the colour, text, icon and variant, so they cannot disagree.
    const QRgb colour = _chimeEnabled ? Theme::kEmerald700 : Theme::kSlate400;
    _chime->setText(_chimeEnabled ? QStringLiteral("Chime Active") : QStringLiteral("Muted"));
    _chime->setIcon(ui::icon(_chimeEnabled ? ui::Glyph::speaker : ui::Glyph::speakerOff, Theme::color(colour), 16));
    _chime->setVariant(_chimeEnabled ? ui::ButtonVariant::switchOn : ui::ButtonVariant::switchOff);
}

void RestaurantOrderBoardView::setEntries(QList<Entry> preparing, QList<Entry> ready)
{
    // Both lists are replaced whole, which drops the samples and any orders added by hand. The
    // filter stays as the user set it.
    _preparingOrders = std::move(preparing);
    _readyOrders = std::move(ready);
    _rebuild();
}

// The columns are built once; a change refills their counts and grids.
void RestaurantOrderBoardView::_rebuildColumns()
{
    // Runs on the first rebuild only. Both columns are made together, so testing one pointer
    // covers both.
    if (!_preparingColumn) {
        _preparingColumn = _buildPreparingColumn();
        _readyColumn = _buildReadyColumn();
        _columns->addWidget(_preparingColumn, 1);
        _columns->addWidget(_readyColumn, 1);
    }
    // Must be set before the resets below: the bind callbacks index these lists with positions up
    // to the count passed to reset().
    _preparingShown = _shown(_preparingOrders);
    _readyShown = _shown(_readyOrders);
    // Finds the parts by object name, so these names must match the ones set in buildColumn(). The
    // results are used without a null test, and renaming one side alone would crash here.
    auto fill = [](QWidget *column, const QString &count, int shown) {
        column->findChild<QLabel *>(QStringLiteral("ColumnCount"))->setText(count);
        // Shows either the empty note or the tiles. Both have the same stretch in the column, so
        // one takes the other's place.
        column->findChild<QWidget *>(QStringLiteral("ColumnEmpty"))->setVisible(shown == 0);
        column->findChild<QWidget *>(QStringLiteral("ColumnTiles"))->setVisible(shown > 0);
        // Looked up by type alone, which works because a column holds a single grid.
        column->findChild<VirtualCardGrid *>()->reset(shown);
    };
    // The counts follow the filter: with the samples, "ALL" gives "5 COOKING" and "3 READY",
    // "Takeaway" gives 2 and 1.
    fill(_preparingColumn, QStringLiteral("%1 COOKING").arg(_preparingShown.size()), int(_preparingShown.size()));
    fill(_readyColumn, QStringLiteral("%1 READY").arg(_readyShown.size()), int(_readyShown.size()));
}

namespace {

// Takes the text by value, so the replacement leaves the caller's string alone. "dine_in" becomes
// "dine in", and "Table T-02" stays as it is.
QString chipText(QString text)
{
    return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// A token tile: the token in large figures over a chip, in the preparing or
// the ready look. Tiles are reused as the column scrolls.
class TokenTile : public PaintedBox {
public:
    // The look is fixed at construction and bind() changes only the texts, so a preparing tile
    // cannot later serve as a ready one.
    TokenTile(bool readyTile, qreal tokenSize, QWidget *parent)
        : PaintedBox(readyTile ? PaintedLook{.fill = Theme::color(Theme::kGreen50), .border = Theme::color(Theme::kEmerald400),
                                             .borderWidth = 2, .radius = Theme::kRadiusLarge}
                               : PaintedLook{.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kBorder),
                                             .radius = Theme::kRadiusLarge},
                     parent)
    {
        setObjectName(readyTile ? QStringLiteral("ReadyTile") : QStringLiteral("PreparingTile"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(8, 6, 8, 8);
        layout->setSpacing(4);
        layout->addStretch(1);
        // Read from across the room: larger than any text role.
        _number = sizedLabel(QString(), tokenSize, QFont::ExtraBold, readyTile ? Theme::kEmerald800 : kInk, this);
        _number->setObjectName(QStringLiteral("TileToken"));
        _number->setAlignment(Qt::AlignCenter);
        layout->addWidget(_number);
        auto *chipBox = new PaintedBox(ui::tagLook(Theme::color(readyTile ? Theme::kEmerald100 : Theme::kSlate200)), this);
        chipBox->setMinimumHeight(22);
        auto *chipRow = new QHBoxLayout(chipBox);
        chipRow->setContentsMargins(0, 0, 0, 0);
        _chip = new ElidedLabel(QString(), chipBox);
        _chip->setObjectName(QStringLiteral("TileChip"));
        _chip->setFont(ui::font(ui::TextRole::badge));
        _chip->setColor(Theme::color(readyTile ? Theme::kEmerald700 : Theme::kTextSecondary));
        _chip->setAlignment(Qt::AlignCenter);
        // Ignoring the text's width makes a long table or counter name elide instead of widening
        // the tile.
        _chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        chipRow->addWidget(_chip);
        layout->addWidget(chipBox);
        layout->addStretch(1);
    }
    // Called whenever a tile is given an entry. The tile may still hold another order, so every
    // part that differs between orders must be set here.
    void bind(const QString &token, const QString &chip)
    {
        setProperty("token", token);
        // Skips setting the same text again, as tiles are bound often while scrolling and on each
        // rebuild.
        if (_number->text() != token)
            _number->setText(token);
        _chip->setText(chipText(chip));
    }

private:
    QLabel *_number;
    ElidedLabel *_chip;
};

// A column: heading, count chip, and the tiles (scrolling within the column)
// or the empty note.
QWidget *buildColumn(const QString &name, ui::Glyph icon, QRgb accent, const QString &title, const QString &subtitle,
                     VirtualCardGrid *tiles, ui::Glyph emptyIcon, const QString &emptyText)
{
    // Has no parent yet; it gets one when _rebuildColumns() adds it to the columns layout.
    auto *column = new PaintedBox(ui::boxLook(ui::BoxVariant::panel));
    column->setObjectName(name);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *badge = new PaintedLabel(QString(), {.fill = Theme::color(accent, 0.1), .radius = Theme::kRadiusMedium}, column);
    badge->setFixedSize(38, 38);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(ui::pixmap(icon, Theme::color(accent), 20));
    head->addWidget(badge);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(1);
    auto *titleLabel = sizedLabel(title, ui::TextRole::amount, kInk, column);
    titleLabel->setObjectName(QStringLiteral("ColumnTitle"));
    titles->addWidget(titleLabel);
    auto *sub = new ElidedLabel(subtitle, column);
    sub->setFont(ui::font(ui::TextRole::caption));
    sub->setColor(Theme::color(Theme::kTextSecondary));
    sub->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titles->addWidget(sub);
    head->addLayout(titles, 1);
    // Starts empty; _rebuildColumns() writes the count and finds the chip by its name.
    auto *chip = new PaintedLabel(QString(), {.fill = Theme::color(accent, 0.12), .radius = Theme::kRadiusRound, .text = Theme::color(accent)},
                                  column);
    chip->setObjectName(QStringLiteral("ColumnCount"));
    chip->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold));
    chip->setContentsMargins(12, 3, 12, 3);
    head->addWidget(chip);
    layout->addLayout(head);

    // The empty note and the scroll area are both created now, and later rebuilds only switch
    // which one is visible.
    auto *box = new QWidget(column);
    box->setObjectName(QStringLiteral("ColumnEmpty"));
    auto *emptyLayout = new QVBoxLayout(box);
    emptyLayout->addStretch(1);
    auto *emptyIconLabel = new QLabel(box);
    emptyIconLabel->setPixmap(ui::pixmap(emptyIcon, Theme::color(Theme::kTextMuted), 40, 1.4));
    emptyIconLabel->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(emptyIconLabel);
    auto *text = sizedLabel(emptyText, ui::TextRole::label, Theme::kTextMuted, box);
    text->setObjectName(QStringLiteral("ColumnEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(text);
    emptyLayout->addStretch(1);
    layout->addWidget(box, 1);

    auto *scroll = ui::dragScrollArea(column);
    scroll->setObjectName(QStringLiteral("ColumnTiles"));
    // Lets the grid follow the viewport's width, from which the number and size of the tiles are
    // worked out.
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the grid, which was created without a parent.
    scroll->setWidget(tiles);
    layout->addWidget(scroll, 1);
    return column;
}

// Tiles of a fixed width-to-height ratio, as many a row as keeps each at
// most maxWidth wide, 14 apart.
VirtualCardGrid *tileGrid(int maxWidth, qreal ratio, std::function<QWidget *(QWidget *)> create,
                          std::function<void(QWidget *, int)> bind)
{
    // The 14 passed to the column rule is the tile gap and has to match the spacing below. The
    // height depends on the width alone and drops any fraction: 185 wide at a ratio of 1.25 gives
    // 148.
    auto *grid = new VirtualCardGrid({.columns = VirtualCardGrid::maxWidthColumns(maxWidth, 14),
                                      .rowGap = 14,
                                      .stackGap = 14},
                                     {.create = std::move(create),
                                      .bind = std::move(bind),
                                      .height = [ratio](int, int width) { return int(width / ratio); }});
    grid->setAttribute(Qt::WA_TranslucentBackground);
    return grid;
}

} // namespace

QWidget *RestaurantOrderBoardView::_buildPreparingTokenCard(QWidget *parent)
{
    // The parent comes from the grid. Ready tiles use larger figures, 38 against 34.
    return new TokenTile(false, 34, parent);
}

QWidget *RestaurantOrderBoardView::_buildReadyTokenCard(QWidget *parent)
{
    return new TokenTile(true, 38, parent);
}

QWidget *RestaurantOrderBoardView::_buildPreparingColumn()
{
    auto *tiles = tileGrid(
        185, 1.25, [this](QWidget *parent) { return _buildPreparingTokenCard(parent); },
        [this](QWidget *tile, int index) {
            // Reads the member when the tile is bound, not a copy taken now, so the same grid
            // serves each later list.
            const Entry &entry = _preparingShown[index];
            // The table when there is one, else the order type: sample token 104 shows "Table
            // T-02" and 107 shows "Takeaway".
            const QString chip = entry.contains(QStringLiteral("table")) ? entry.value(QStringLiteral("table")).toString()
                                                                        : entry.value(QStringLiteral("type")).toString();
            // The cast holds because this grid's create callback makes nothing but TokenTile.
            static_cast<TokenTile *>(tile)->bind(entry.value(QStringLiteral("token")).toString(), chip);
        });
    return buildColumn(QStringLiteral("PreparingColumn"), ui::Glyph::chefHat, kAmber, QStringLiteral("NOW PREPARING"),
                       QStringLiteral("Orders currently being prepared in kitchen"), tiles, ui::Glyph::doubleCheck,
                       QStringLiteral("No orders currently cooking"));
}

QWidget *RestaurantOrderBoardView::_buildReadyColumn()
{
    // Wider and slightly taller in proportion than the preparing tiles: 210 wide at 1.2 gives a
    // height of 175.
    auto *tiles = tileGrid(
        210, 1.2, [this](QWidget *parent) { return _buildReadyTokenCard(parent); },
        [this](QWidget *tile, int index) {
            const Entry &entry = _readyShown[index];
            // The counter comes first, as it tells the customer where to go: sample token 101
            // shows "Pickup Station A". Entries passed to setEntries() without a counter fall back
            // to the type, and the table is not shown here.
            const QString chip = entry.contains(QStringLiteral("counter"))
                                     ? entry.value(QStringLiteral("counter")).toString()
                                     : entry.value(QStringLiteral("type")).toString();
            static_cast<TokenTile *>(tile)->bind(entry.value(QStringLiteral("token")).toString(), chip);
        });
    return buildColumn(QStringLiteral("ReadyColumn"), ui::Glyph::checkCircle, kGreen, QStringLiteral("READY FOR PICKUP"),
                       QStringLiteral("Please collect your food at designated counter"), tiles, ui::Glyph::hourglass,
                       QStringLiteral("No orders waiting for collection"));
}

QWidget *RestaurantOrderBoardView::_buildBottomTicker()
{
    auto *strip = new PaintedBox({.fill = Theme::color(kInk), .radius = Theme::kRadiusMedium});
    strip->setObjectName(QStringLiteral("OrderBoardTicker"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(12, 9, 14, 9);
    row->setSpacing(10);
    auto *tag = new PaintedLabel(QStringLiteral("NOTICE"),
                                 {.fill = Theme::color(Theme::kAmber400), .radius = Theme::kRadiusTag, .text = Theme::color(kInk)}, strip);
    tag->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold));
    tag->setContentsMargins(10, 2, 10, 2);
    row->addWidget(tag);
    auto *text = new ElidedLabel(QStringLiteral("When your order number appears on the Ready board, please present "
                                                "your token or receipt at the pickup counter. Thank you!"),
                                 strip);
    text->setObjectName(QStringLiteral("OrderBoardNotice"));
    text->setFont(ui::font(ui::TextRole::label));
    text->setColor(Theme::color(Theme::kWhite));
    // On a narrow board the notice is cut short with an ellipsis instead of forcing the whole page
    // wider.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(text, 1);
    return strip;
}

} // namespace dinevo
