/*
 * Builds a ticket card with empty texts, fills it from tickets, and works out how tall it comes
 * out at a given width. The constructor lays out the fixed parts once; bind() copies the ticket
 * and passes it to the head, the lines and the actions in turn. Clicks leave as signals, so the
 * ticket is not changed here. The height calculator binds off-screen instances of the same widgets
 * and adds one row per line to a card without lines. Its sums repeat margins and spacing set by
 * the builders, so both must change together.
 */
#include "restaurant/views/orders/kot_ticket_card.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/action_button.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/orders/live_parts.h"
#include "restaurant/views/orders/restaurant_kot_view.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/surface.h"
#include "widgets/virtual_card_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace dinevo::detail {

namespace {

using ui::sizedLine;
using ui::sizedLabel;

constexpr QRgb kAmberText = Theme::kAmber700;
constexpr QRgb kAmberFill = Theme::kAmber100;
constexpr QRgb kAmberNote = Theme::kAmber600;
constexpr QRgb kRed = Theme::kRed600;
constexpr QRgb kRedFill = Theme::kRed50;
constexpr QRgb kRedBorder = Theme::kRed200;
constexpr QRgb kTeal = Theme::kTeal600;
constexpr QRgb kTealFill = Theme::kTeal50;

// How one status looks on the card. The badge half names where the ticket stands, the action half
// the step the stage button offers next; accent and badgeFill both go to the badge.
struct Stage {
    QString badge;
    ui::Glyph badgeIcon;
    QString action;
    ui::Glyph actionIcon;
    QRgb accent;
    QRgb badgeFill;
};

// The single table from status to look, read by both _bindHead and _bindActions. A ticket being
// prepared, for example, wears "In Kitchen" while its button offers "Food is Ready". Cancelled has
// no action text because its button is hidden.
Stage stageOf(KotStatus status)
{
    switch (status) {
    case KotStatus::newKot:
        return {QStringLiteral("New Order"), ui::Glyph::sparkle, QStringLiteral("Start Cooking"), ui::Glyph::flame, Theme::kPrimary,
                Theme::kSlate100};
    case KotStatus::preparing:
        return {QStringLiteral("In Kitchen"), ui::Glyph::flame, QStringLiteral("Food is Ready"), ui::Glyph::checkCircle,
                Theme::kAmber600, Theme::kAmber50};
    case KotStatus::ready:
        return {QStringLiteral("Ready"), ui::Glyph::cloche, QStringLiteral("Serve Order"), ui::Glyph::doubleCheck, Theme::kEmerald600,
                Theme::kEmerald50};
    case KotStatus::served:
        return {QStringLiteral("Served"), ui::Glyph::checkCircleFilled, QStringLiteral("Completed"),
                ui::Glyph::checkCircleFilled, kTeal, kTealFill};
    case KotStatus::cancelled:
        return {QStringLiteral("Cancelled"), ui::Glyph::errorCircle, QString(), ui::Glyph::errorCircle, kRed, kRedFill};
    }
    // Reached only by a value outside the cases above. The call returns from its newKot case at
    // once, so the recursion is one level deep.
    return stageOf(KotStatus::newKot);
}

// An absent name, an empty one and exactly "Guest" all become "Walk-in Guest". The comparison is
// case-sensitive and untrimmed, so "guest" is shown as it stands.
QString customerText(const RestaurantKOT &kot)
{
    const QString name = kot.customerName.value_or(QString());
    return name.isEmpty() || name == QStringLiteral("Guest") ? QStringLiteral("Walk-in Guest") : name;
}

QString waiterText(const RestaurantKOT &kot)
{
    const QString name = kot.waiterName.value_or(QString());
    return name.isEmpty() ? QStringLiteral("Unassigned") : name;
}

// An optional that holds an empty string counts as no note. Callers dereference line.note only
// after this returned true.
bool hasNote(const RestaurantKOTItem &line)
{
    return line.note && !line.note->isEmpty();
}

// Writes only when the text differs, so binding a card again leaves labels alone whose text stayed
// the same.
void setText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

void setText(ElidedLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

// ---------------------------------------------------------------------------
// One line of the lines box
// ---------------------------------------------------------------------------

class KotLineRow : public QWidget {
public:
    // Builds the row empty; bind() supplies the line. card receives the clicks and may be null, as
    // for the row used only for measuring. The row belongs to parent, not to card.
    explicit KotLineRow(KotTicketCard *card, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("KotLineRow"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        _qty = new PaintedLabel(QString(), {.fill = Theme::color(Theme::kWhite), .border = Theme::color(Theme::kBorder), .radius = Theme::kRadiusSmall,
                                            .text = Theme::color(Theme::kPrimary)},
                                this);
        _qty->setObjectName(QStringLiteral("KotLineQty"));
        _qty->setFont(ui::font(ui::TextRole::caption, QFont::ExtraBold));
        _qty->setAlignment(Qt::AlignCenter);
        _qty->setMinimumWidth(32);
        _qty->setContentsMargins(10, 4, 10, 4);
        row->addWidget(_qty, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        _name = sizedLabel(QString(), ui::TextRole::strong, Theme::kTextPrimary, this);
        _name->setObjectName(QStringLiteral("KotLineName"));
        // The name wraps, as the note below does, so a row's height depends on its width and
        // texts. This is why KotCardHeights measures rows instead of assuming a fixed height.
        _name->setWordWrap(true);
        texts->addWidget(_name);
        // The icon and the note share a widget of their own, so hiding that one widget removes
        // both, and their space, from the row.
        _noteRow = new QWidget(this);
        auto *noteRow = new QHBoxLayout(_noteRow);
        noteRow->setContentsMargins(0, 0, 0, 0);
        noteRow->setSpacing(4);
        noteRow->addWidget(new ui::IconLabel(ui::Glyph::document, Theme::color(kAmberNote), 12, _noteRow), 0, Qt::AlignTop);
        _note = sizedLabel(QString(), ui::TextRole::caption, QFont::DemiBold, kAmberNote, _noteRow);
        _note->setObjectName(QStringLiteral("KotLineNote"));
        _note->setWordWrap(true);
        noteRow->addWidget(_note, 1);
        texts->addWidget(_noteRow);
        row->addLayout(texts, 1);
        _edit = new QToolButton(this);
        _edit->setObjectName(QStringLiteral("KotEditNoteButton"));
        _edit->setIcon(ui::icon(ui::Glyph::pencil, Theme::color(Theme::kTextSecondary), 15));
        _edit->setAutoRaise(true);
        _edit->setCursor(Qt::PointingHandCursor);
        _edit->setToolTip(QStringLiteral("Cooking note"));
        row->addWidget(_edit, 0, Qt::AlignTop);
        _remove = new PaintedButton(QString(), {.fill = Theme::color(kRedFill), .radius = Theme::kRadiusMedium}, this);
        _remove->setObjectName(QStringLiteral("KotRemoveItemButton"));
        _remove->setIcon(ui::icon(ui::Glyph::close, Theme::color(kRed), 13));
        _remove->setIconSize(QSize(13, 13));
        _remove->setFixedSize(24, 24);
        _remove->setCursor(Qt::PointingHandCursor);
        row->addWidget(_remove, 0, Qt::AlignTop);
        // The lambdas read _index at the moment of the click, so a reused row reports the line it
        // shows now, not the one it was first bound to. With card as context, the connections end
        // when the card does.
        if (card) {
            connect(_edit, &QToolButton::clicked, card, [this, card] { emit card->editNoteRequested(_index); });
            connect(_remove, &QPushButton::clicked, card, [this, card] { emit card->removeLineRequested(_index); });
        }
    }

    // Shows one line; index is its position in the ticket's items and comes back in the row's
    // signals. Only the remove button depends on open; the note button stays visible for closed
    // tickets too.
    void bind(int index, const RestaurantKOTItem &line, bool open)
    {
        _index = index;
        setText(_qty, QStringLiteral("%1x").arg(line.quantity));
        setText(_name, RestaurantKotView::lineName(line));
        const bool note = hasNote(line);
        if (note)
            setText(_note, *line.note);
        // Without a note the label keeps the text of an earlier line, so this hiding is what stops
        // a reused row from showing a foreign note.
        _noteRow->setVisible(note);
        _remove->setVisible(open);
    }

private:
    // Position of the shown line in the ticket's items, renewed by each bind().
    int _index = 0;
    PaintedLabel *_qty;
    QLabel *_name;
    QWidget *_noteRow;
    QLabel *_note;
    QToolButton *_edit;
    PaintedButton *_remove;
};

// ---------------------------------------------------------------------------
// Card
// ---------------------------------------------------------------------------

KotTicketCard::KotTicketCard(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("KotTicketCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(17, 17, 17, 17); // 16 inside the 1 px border
    column->setSpacing(12);
    column->addLayout(_buildHead());
    column->addLayout(_buildInfoBoxes());
    column->addWidget(_buildKotRow());
    column->addWidget(_buildLinesBox());
    column->addLayout(_buildActions());
}

// The cloche, the customer over the waiter, and the stage badge.
QLayout *KotTicketCard::_buildHead()
{
    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    auto *avatar = new PaintedLabel(QString(), {.brandFill = true, .radius = Theme::kRadiusCard}, this);
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setPixmap(ui::pixmap(ui::Glyph::cloche, Theme::color(Theme::kWhite), 20));
    head->addWidget(avatar);
    auto *who = new QVBoxLayout;
    who->setSpacing(2);
    _customer = sizedLine(QString(), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary, this);
    _customer->setObjectName(QStringLiteral("KotCustomer"));
    _waiter = sizedLine(QString(), ui::TextRole::caption, Theme::kTextSecondary, this);
    _waiter->setObjectName(QStringLiteral("KotWaiter"));
    who->addWidget(_customer);
    who->addWidget(_waiter);
    head->addLayout(who, 1);
    _badge = new LiveStatusBadge(QStringLiteral("KotBadgeBox"), QStringLiteral("KotBadge"), this);
    head->addWidget(_badge, 0, Qt::AlignTop);
    return head;
}

// "Category" and "Order Time", side by side.
QLayout *KotTicketCard::_buildInfoBoxes()
{
    auto *infos = new QHBoxLayout;
    infos->setSpacing(10);
    // infoBox hands its icon back through the last argument. The category's icon is kept because
    // _bindHead changes it with the order type; this one is not needed after the call.
    ui::IconLabel *calendar = nullptr;
    _category = sizedLine(QString(), ui::TextRole::strong, Theme::kTextPrimary);
    _category->setObjectName(QStringLiteral("KotCategory"));
    _orderTime = sizedLine(QString(), ui::TextRole::strong, Theme::kTextPrimary);
    _orderTime->setObjectName(QStringLiteral("KotOrderTime"));
    infos->addWidget(LiveParts::infoBox(QStringLiteral("KotInfoBox"), QStringLiteral("Category"), _category, &_categoryIcon), 1);
    infos->addWidget(LiveParts::infoBox(QStringLiteral("KotInfoBox"), QStringLiteral("Order Time"), _orderTime, &calendar), 1);
    return infos;
}

// The KOT chip and the order's number; a tap opens the details.
QWidget *KotTicketCard::_buildKotRow()
{
    _kotRow = new PaintedButton(this);
    _kotRow->setObjectName(QStringLiteral("KotRowButton"));
    _kotRow->setCursor(Qt::PointingHandCursor);
    _kotRow->setMinimumHeight(30);
    auto *kotRowLayout = new QHBoxLayout(_kotRow);
    kotRowLayout->setContentsMargins(0, 0, 0, 0);
    kotRowLayout->setSpacing(8);
    auto *chip = new PaintedBox({.fill = Theme::color(kAmberFill), .border = Theme::color(Theme::kAmber200), .radius = Theme::kRadiusSmall},
                                _kotRow);
    chip->setObjectName(QStringLiteral("KotLabelChip"));
    auto *chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(9, 4, 9, 4);
    chipRow->setSpacing(4);
    chipRow->addWidget(new ui::IconLabel(ui::Glyph::info, Theme::color(kAmberText), 13, chip));
    _kotLabel = sizedLabel(QString(), ui::TextRole::tag, QFont::ExtraBold, kAmberText, chip);
    _kotLabel->setObjectName(QStringLiteral("KotLabel"));
    chipRow->addWidget(_kotLabel);
    kotRowLayout->addWidget(chip);
    kotRowLayout->addStretch(1);
    _orderText = sizedLabel(QString(), ui::TextRole::strong, Theme::kTextSecondary, _kotRow);
    _orderText->setObjectName(QStringLiteral("KotOrderText"));
    kotRowLayout->addWidget(_orderText);
    connect(_kotRow, &QPushButton::clicked, this, &KotTicketCard::detailsRequested);
    return _kotRow;
}

// The lines' box, headed by the item count and the ready chip; bind() fills
// in the lines.
QWidget *KotTicketCard::_buildLinesBox()
{
    auto *linesBox = new PaintedBox({.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kSlate100), .radius = Theme::kRadiusMedium},
                                    this);
    linesBox->setObjectName(QStringLiteral("KotLinesBox"));
    // Kept as a member because _bindLines appends rows to it later. The heading is its first
    // entry, so the rows always follow it.
    _lines = new QVBoxLayout(linesBox);
    _lines->setContentsMargins(13, 11, 13, 13);
    _lines->setSpacing(8);
    auto *linesHead = new QHBoxLayout;
    _itemsHeader = sizedLabel(QString(), ui::TextRole::badge, QFont::ExtraBold, Theme::kTextSecondary, linesBox);
    _itemsHeader->setObjectName(QStringLiteral("KotItemsHeader"));
    linesHead->addWidget(_itemsHeader);
    linesHead->addStretch(1);
    _readyChip = new ui::Pill(QString(), ui::PillTone::neutral, ui::Pill::Size::small, linesBox);
    _readyChip->setObjectName(QStringLiteral("KotReadyChip"));
    linesHead->addWidget(_readyChip);
    _lines->addLayout(linesHead);
    return linesBox;
}

// Print, then "Ticket Cancelled" or the stage button, then Cancel.
QLayout *KotTicketCard::_buildActions()
{
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    _print = new PaintedButton(QString(), ui::boxLook(ui::BoxVariant::tile), this);
    _print->setObjectName(QStringLiteral("KotPrintButton"));
    _print->setIcon(ui::icon(ui::Glyph::printer, Theme::color(Theme::kTextBody), 18));
    _print->setFixedSize(44, 40);
    _print->setCursor(Qt::PointingHandCursor);
    connect(_print, &QPushButton::clicked, this, &KotTicketCard::printRequested);
    actions->addWidget(_print);
    // This box and the stage button both stretch over the middle of the row. _bindActions shows
    // exactly one of them, so they never share the width.
    _cancelledBox = new PaintedBox(
        {.fill = Theme::color(kRedFill), .border = Theme::color(kRedBorder), .radius = Theme::kRadiusMedium}, this);
    _cancelledBox->setObjectName(QStringLiteral("KotCancelledBox"));
    _cancelledBox->setFixedHeight(40);
    auto *boxRow = new QHBoxLayout(_cancelledBox);
    boxRow->addStretch(1);
    boxRow->addWidget(new ui::IconLabel(ui::Glyph::errorCircle, Theme::color(kRed), 16, _cancelledBox));
    boxRow->addWidget(sizedLabel(QStringLiteral("Ticket Cancelled"), ui::TextRole::strong, QFont::ExtraBold, kRed, _cancelledBox));
    boxRow->addStretch(1);
    actions->addWidget(_cancelledBox, 1);
    _stage = new ui::ActionButton(ui::ActionTone::main, Theme::kRadiusMedium, this);
    _stage->setObjectName(QStringLiteral("KotStageButton"));
    _stage->setFixedHeight(40);
    _stage->setFont(ui::font(ui::TextRole::label, QFont::ExtraBold));
    // Tests the ticket bound at the time of the click. A served or cancelled ticket emits nothing
    // here, independently of the button being disabled or hidden for it.
    connect(_stage, &QPushButton::clicked, this, [this] {
        if (_kot.status != KotStatus::served && _kot.status != KotStatus::cancelled)
            emit advanceRequested();
    });
    actions->addWidget(_stage, 1);
    // The chip is made without a parent argument, so the card is set as its owner right away.
    _cancel = ui::actionChip(ui::Glyph::trash, QStringLiteral("Cancel"), {.destructive = true});
    _cancel->setParent(this);
    _cancel->setObjectName(QStringLiteral("KotCancelButton"));
    _cancel->setFixedHeight(40);
    connect(_cancel, &QPushButton::clicked, this, &KotTicketCard::cancelRequested);
    actions->addWidget(_cancel);
    return actions;
}

// Draws the panel look over the whole card and does not call QFrame's own painting, so a frame
// style set on the card would not appear.
void KotTicketCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ui::boxLook(ui::BoxVariant::panel).paintBackground(painter,
                                                                                                         QRectF(rect()));
}

QWidget *KotTicketCard::kotRow() const
{
    return _kotRow;
}

QWidget *KotTicketCard::printButton() const
{
    return _print;
}

// _filled keeps a card that was never bound from passing for a match with its default ticket.
// Comparing ids first rules out a different ticket before the full comparison. The label is
// compared separately because it is passed in and is not part of the ticket.
bool KotTicketCard::shows(const RestaurantKOT &kot, const QString &kotLabel) const
{
    return _filled && _kot.id == kot.id && _kot == kot && _kotLabel->text() == kotLabel;
}

// The copy is stored first, since the stage button's click and shows() read _kot later. open is
// worked out once, so the remove buttons and Cancel agree on it.
void KotTicketCard::bind(const RestaurantKOT &kot, const QString &kotLabel)
{
    _kot = kot;
    _filled = true;
    setProperty("kotId", kot.id);
    const bool open = RestaurantKotView::isOpenTicket(kot);
    _bindHead(kot, kotLabel);
    _bindLines(kot.items, open);
    _bindActions(kot, open);
}

// The head and the info boxes: customer, waiter and stage badge; the order
// type, time, KOT label and order number.
void KotTicketCard::_bindHead(const RestaurantKOT &kot, const QString &kotLabel)
{
    // The status alone decides the badge; its text, icon and colours are set together so that none
    // is left over from the ticket shown before.
    const Stage stage = stageOf(kot.status);
    setText(_customer, QStringLiteral("Customer: ") + customerText(kot));
    setText(_waiter, QStringLiteral("Waiter: ") + waiterText(kot));
    _badge->set(stage.badgeIcon, stage.badge, stage.accent, stage.badgeFill);

    _categoryIcon->setGlyph(LiveParts::orderTypeIcon(kot.orderType), Theme::color(Theme::kTextMuted));
    setText(_category, LiveParts::orderTypeText(kot.orderType, kot.tableCode));
    setText(_orderTime, dayTimeLabel(kot.createdAt));
    setText(_kotLabel, kotLabel);
    // The order's number as the register and the ongoing orders show it ("ORD-0105").
    setText(_orderText, kot.orderNumber.trimmed());
}

// Lines: rows are reused by position; the ones not needed hide.
void KotTicketCard::_bindLines(const QList<RestaurantKOTItem> &items, bool open)
{
    int ready = 0;
    for (const auto &line : items)
        ready += line.isReady ? 1 : 0;
    // Without the second test a ticket with no lines would count as all ready, since 0 == 0. With
    // 2 of 3 lines ready the chip reads "2/3 Ready" in the neutral tone, with 3 of 3 it turns to
    // success, and an empty ticket shows a neutral "0/0 Ready".
    const bool allReady = ready == items.size() && !items.isEmpty();
    setText(_itemsHeader, QStringLiteral("ITEMS (%1)").arg(items.size()));
    _readyChip->setTextIfChanged(QStringLiteral("%1/%2 Ready").arg(ready).arg(items.size()));
    _readyChip->setProperty("allReady", allReady);
    _readyChip->setTone(allReady ? ui::PillTone::success : ui::PillTone::neutral);
    // Rows are added only when the ticket has more lines than any shown before, and are not
    // removed again. Each gets this card as the receiver of its clicks and the lines box as its
    // parent.
    while (_rows.size() < items.size()) {
        auto *row = new KotLineRow(this, _lines->parentWidget());
        _lines->addWidget(row);
        _rows.append(row);
    }
    // Runs over the rows, not the items. With 5 rows and 3 items, rows 0 to 2 are bound and shown
    // again if they were hidden, and rows 3 and 4 are hidden, which also frees their space in the
    // layout.
    for (qsizetype i = 0; i < _rows.size(); ++i) {
        if (i < items.size()) {
            _rows[i]->bind(int(i), items[i], open);
            _rows[i]->setVisible(true);
        } else {
            _rows[i]->setVisible(false);
        }
    }
}

// Actions: the stage button, or the cancelled note; Cancel while the ticket is open.
void KotTicketCard::_bindActions(const RestaurantKOT &kot, bool open)
{
    const Stage stage = stageOf(kot.status);
    const bool cancelled = kot.status == KotStatus::cancelled;
    _cancelledBox->setVisible(cancelled);
    _stage->setVisible(!cancelled);
    // A cancelled ticket leaves the hidden button as it was. This does no harm, because the next
    // ticket that shows the button sets its text, tone, icon and state afresh.
    if (!cancelled) {
        _stage->setText(stage.action);
        const bool served = kot.status == KotStatus::served;
        _stage->setTone(served ? ui::ActionTone::done : ui::ActionTone::main);
        _stage->setGlyph(stage.actionIcon);
        // Both branches set the same three things. If the second one left them out, a card that
        // had shown a served ticket would keep a disabled button for the next open one.
        if (served) {
            _stage->setProperty("completed", true);
            _stage->setEnabled(false);
            _stage->setCursor(Qt::ArrowCursor);
        } else {
            _stage->setProperty("completed", false);
            _stage->setEnabled(true);
            _stage->setCursor(Qt::PointingHandCursor);
        }
    }
    _cancel->setVisible(open);
}

// ---------------------------------------------------------------------------
// Heights
// ---------------------------------------------------------------------------

KotCardHeights::KotCardHeights() = default;

// The probes have no parent widget, so nothing else deletes them. Both are null if nothing was
// ever measured, which delete accepts.
KotCardHeights::~KotCardHeights()
{
    delete _probe;
    delete _rowProbe;
}

// Drops the measured heights but keeps the probes, so the next question measures again. The keys
// hold widths, states and texts only; a change of font, for instance, would go unnoticed without
// this call.
void KotCardHeights::clear()
{
    _widths.clear();
}

// Creates both probes at the first measurement. They are always made together, so testing one is
// enough. The attribute lets them be laid out without appearing on the screen.
void KotCardHeights::_ensureProbes()
{
    if (!_probe) {
        _probe = new KotTicketCard;
        _probe->setAttribute(Qt::WA_DontShowOnScreen);
        _rowProbe = new KotLineRow(nullptr, nullptr);
        _rowProbe->setAttribute(Qt::WA_DontShowOnScreen);
    }
}

KotCardHeights::AtWidth &KotCardHeights::_at(int width)
{
    // A handful of widths at most (the window's, a layout's question about
    // another); a long resize drag is the one way to many.
    if (_widths.size() > 16 && !_widths.contains(width))
        _widths.clear();
    // Inserts an empty entry for a new width. The table holds at most 17 widths, as an unknown one
    // arriving at 17 empties it first. The returned reference may not outlive another insertion,
    // so callers fetch it once and pass it down.
    return _widths[width];
}

// Height of the card without lines, measured once per width and state. The first ticket of a state
// stands for all later ones, which holds only while the texts outside the lines do not alter the
// height. Anything new on the card that can do so must enter the key.
int KotCardHeights::_base(AtWidth &at, const RestaurantKOT &kot, int width)
{
    const bool open = RestaurantKotView::isOpenTicket(kot);
    const bool cancelled = kot.status == KotStatus::cancelled;
    // Packs two flags into one number: open alone gives 2, cancelled alone 1, neither 0. The value
    // -1 below means not measured yet, as no height is negative.
    const int key = int(open) * 2 + int(cancelled);
    int base = at.base.value(key, -1);
    if (base < 0) {
        _ensureProbes();
        // Works on a copy, because the caller's ticket must keep its lines. The probe therefore
        // never gets line rows, and any short label will do.
        RestaurantKOT bare = kot;
        bare.items.clear();
        _probe->bind(bare, QStringLiteral("KOT"));
        base = CardHeights::measure(_probe, width);
        at.base.insert(key, base);
    }
    return base;
}

// A line row is as wide as the lines box's inside: the card's and the box's
// margins left and right.
static int rowWidthOf(int width)
{
    // 17 is the card's side margin and 13 the lines box's, as set in the constructor and in
    // _buildLinesBox. A card 360 wide leaves 360 - 34 - 26 = 300 for a row. Very narrow cards are
    // held at 1, so the width never reaches zero or below.
    return std::max(1, width - 2 * 17 - 2 * 13);
}

int KotCardHeights::estimate(const RestaurantKOT &kot, int width)
{
    AtWidth &at = _at(width);
    const bool open = RestaurantKotView::isOpenTicket(kot);
    int total = _base(at, kot, width);
    for (const auto &line : kot.items) {
        const bool note = hasNote(line);
        // open counts here because it shows the remove button, which takes width from the texts.
        // Open with a note is 3, closed without one 0.
        const int key = int(open) * 2 + int(note);
        int h = at.sampleRows.value(key, -1);
        if (h < 0) {
            _ensureProbes();
            RestaurantKOTItem sample;
            sample.itemName = QStringLiteral("Dal");
            if (note)
                sample.note = QStringLiteral("Less");
            _rowProbe->bind(0, sample, open);
            h = CardHeights::measure(_rowProbe, rowWidthOf(width));
            at.sampleRows.insert(key, h);
        }
        // Every row adds one gap, the first included, because the heading stands above it. The 8
        // has to match the spacing set in _buildLinesBox.
        total += h + 8; // the lines box's spacing
    }
    return total;
}

// Same sum as estimate(), but each row is measured with the line's own texts. Identical lines, in
// this ticket or another, are measured once per width. A ticket without lines is just its base
// height.
int KotCardHeights::height(const RestaurantKOT &kot, int width)
{
    AtWidth &at = _at(width);
    const bool open = RestaurantKotView::isOpenTicket(kot);
    const int rowWidth = rowWidthOf(width);
    int total = _base(at, kot, width);
    for (const auto &line : kot.items) {
        // The key holds what bind() shows of a line: quantity, name, note and open. The quantity
        // belongs to it because a wider number leaves less room for the name. The separator keeps
        // neighbouring texts apart; without it "Tea" with the note "A" and "TeaA" without a note
        // would share one height. hasNote guards the dereference.
        const QString key = QString::number(line.quantity) + QLatin1Char('\x1f') + RestaurantKotView::lineName(line)
            + QLatin1Char('\x1f') + (hasNote(line) ? *line.note : QString()) + QLatin1Char('\x1f')
            + QLatin1Char(open ? '1' : '0');
        int h = at.rows.value(key, -1);
        if (h < 0) {
            _ensureProbes();
            // The index does not matter here, as the probe row has no card to signal to.
            _rowProbe->bind(0, line, open);
            h = CardHeights::measure(_rowProbe, rowWidth);
            at.rows.insert(key, h);
        }
        total += h + 8; // the lines box's spacing
    }
    return total;
}

} // namespace dinevo::detail
