/*
 * Shows one kitchen ticket in an overlay dialog and lets the user tick off cooked lines, print the
 * slip or advance the ticket. The constructor builds head, line list and foot once from the ticket
 * it is given; nothing here refreshes them, so each accepted action closes the dialog instead of
 * updating it. Changes go to the kitchen store by ticket id, after a permission check at the
 * moment of the click. Printing is left to a callback from the opener, which runs after the dialog
 * has closed.
 */
#include "restaurant/views/orders/kot_details_dialog.h"

#include "platform/formatting.h"
#include "platform/notices.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/views/orders/kot_outcome.h"
#include "restaurant/views/orders/restaurant_kot_view.h"
#include "shell/permission_guard.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/check_box.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace dinevo {

// Gives the dialog's buttons one height, so that they line up in the foot whatever their variant.
// It has external linkage, unlike the helpers in the unnamed namespace below, so other sources can
// use it too.
ui::Button *detail::kotDialogButton(const QString &text, ui::ButtonVariant variant, const QString &name, QWidget *parent)
{
    auto *button = new ui::Button(text, variant, ui::ButtonSize::medium, parent);
    button->setObjectName(name);
    button->setFixedHeight(42);
    return button;
}

namespace {

using ui::sizedLine;
using ui::sizedLabel;

constexpr QRgb kAmberText = Theme::kAmber700;
constexpr QRgb kAmberFill = Theme::kAmber100;
constexpr QRgb kGreen = Theme::kEmerald500;

// An absent note and an empty one both count as none. Code that dereferences the note must ask
// this first, as the line row does.
bool hasNote(const RestaurantKOTItem &line)
{
    return line.note && !line.note->isEmpty();
}

// The amber chip with the KOT label.
QFrame *kotChip(const QString &text, QWidget *parent, bool withIcon)
{
    auto *chip = new PaintedBox(
        {.fill = Theme::color(kAmberFill), .border = Theme::color(Theme::kAmber200), .radius = Theme::kRadiusSmall}, parent);
    chip->setObjectName(QStringLiteral("KotLabelChip"));
    chip->setContentsMargins(1, 1, 1, 1); // inside the outline
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    if (withIcon)
        row->addWidget(new ui::IconLabel(ui::Glyph::info, Theme::color(kAmberText), 13, chip));
    auto *label = sizedLabel(text, ui::TextRole::tag, QFont::ExtraBold, kAmberText, chip);
    label->setObjectName(QStringLiteral("KotLabel"));
    row->addWidget(label);
    return chip;
}

// Advances the ticket and, once the backend kept the change, confirms it. A
// refused change is put back by the store and its error then stays on
// screen: no success is shown for it. The store lives for the run.
QCoro::Task<void> advanceAndReport(KitchenStore &kitchen, QString id)
{
    // Tasks start running when called, so the caller may drop the returned one and the work still
    // goes on. The id is taken by value because it must survive this suspension, after the
    // dialog's handler has returned.
    const auto advanced = co_await toldKotAdvance(kitchen.advanceKotStatus(id));
    // Both levels must hold a value: the outer one says that there is a result at all, the inner
    // one that the change succeeded. Otherwise the success notice is left out.
    if (advanced && advanced->has_value())
        notice::success(QStringLiteral("KOT status advanced!"));
}

// A one-pixel rule between the dialog's parts.
QWidget *divider(QWidget *card)
{
    auto *line = new PaintedBox({.fill = Theme::color(Theme::kBorder)}, card);
    line->setFixedHeight(1);
    return line;
}

} // namespace

// The kitchen store and the session must outlive the dialog, since the click handlers keep
// references to them. The ticket is only read while the parts are built; handlers copy its id, so
// the caller's object may go away afterwards. The print callback may be empty.
KotDetailsDialog::KotDetailsDialog(QWidget *context, KitchenStore &kitchen, PosStore &pos, SessionStore &session,
                                   const RestaurantKOT &kot, std::function<void()> printSlip)
    : OverlayDialog(context, OverlayDialog::Options{.minCardWidth = 300,
                                                    .maxCardWidth = 520,
                                                    .widthFactor = 0.92,
                                                    .radius = Theme::kRadiusCard,
                                                    .sideMargin = 20}),
      _printSlip(std::move(printSlip))
{
    setObjectName(QStringLiteral("KotDetailsDialog"));
    auto *layout = cardLayout();
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(12);
    layout->addLayout(_buildHead(kot, kitchen, pos));
    layout->addWidget(divider(card()));
    layout->addWidget(sizedLabel(QStringLiteral("KITCHEN LINE ITEMS (%1)").arg(kot.items.size()), ui::TextRole::tag,
                                QFont::ExtraBold, Theme::kTextSecondary, card()));
    layout->addWidget(_buildLines(kot, kitchen, session));
    layout->addWidget(divider(card()));
    layout->addLayout(_buildFoot(kot, kitchen, session));
}

// The chef's mark, the KOT chip and the table, the order and when the ticket
// was made, and the close button.
QHBoxLayout *KotDetailsDialog::_buildHead(const RestaurantKOT &kot, KitchenStore &kitchen, PosStore &pos)
{
    // Widgets get the card as parent at once, while the returned layout has no parent until the
    // constructor adds it to the card's layout.
    QWidget *card = this->card();
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    auto *mark = new PaintedLabel(QString(), {.brandFill = true, .radius = Theme::kRadiusMedium}, card);
    mark->setFixedSize(42, 42);
    mark->setAlignment(Qt::AlignCenter);
    mark->setPixmap(ui::pixmap(ui::Glyph::chefHat, Theme::color(Theme::kWhite), 22));
    head->addWidget(mark, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(3);
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(kotChip(RestaurantKotView::kotLabel(kot, kitchen, pos), card, false));
    // A ticket without a table code shows just the chip; the stretch below keeps whatever is there
    // to the left.
    if (!kot.tableCode.isEmpty()) {
        auto *table = sizedLabel(kot.tableCode, ui::TextRole::banner, Theme::kTextPrimary, card);
        table->setObjectName(QStringLiteral("KotDetailsTable"));
        first->addWidget(table);
    }
    first->addStretch(1);
    titles->addLayout(first);
    auto *orderLine = sizedLine(QStringLiteral("Order: ") + kot.orderNumber + QStringLiteral(" • Created ")
                                     + timeLabel(kot.createdAt),
                                 ui::TextRole::caption, Theme::kTextSecondary, card);
    orderLine->setObjectName(QStringLiteral("KotDetailsOrder"));
    titles->addWidget(orderLine);
    head->addLayout(titles, 1);
    auto *close = new QToolButton(card);
    close->setObjectName(QStringLiteral("KotDetailsClose"));
    close->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextSecondary), 18));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    // Closing this way reports rejection and touches neither the store nor the print callback.
    connect(close, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    head->addWidget(close, 0, Qt::AlignTop);
    return head;
}

// The ticket's lines in a framed list that takes its natural height up to
// 260 px, then scrolls.
QWidget *KotDetailsDialog::_buildLines(const RestaurantKOT &kot, KitchenStore &kitchen, SessionStore &session)
{
    auto *frame = new PaintedBox(ui::boxLook(ui::BoxVariant::tile),
                                 card());
    frame->setObjectName(QStringLiteral("KotDetailsLinesFrame"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    auto *scroll = new QScrollArea(frame);
    scroll->setObjectName(QStringLiteral("KotDetailsLines"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::enableDragScroll(scroll);
    ui::setTransparent(scroll); // the frame's white shows through
    // Made without a parent because the scroll area takes ownership in setWidget().
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("KotDetailsList"));
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(12, 4, 12, 4);
    listLayout->setSpacing(0);
    for (qsizetype i = 0; i < kot.items.size(); ++i) {
        // The rule goes before every row but the first, so three lines get two rules and none
        // hangs at the top or the bottom.
        if (i > 0) {
            auto *rule = new PaintedBox({.fill = Theme::color(Theme::kSlate100)}, list);
            rule->setFixedHeight(1);
            listLayout->addWidget(rule);
        }
        listLayout->addLayout(_buildLineRow(kot, i, list, kitchen, session));
    }
    // The scroll area may stretch the list to fill its viewport; this takes up the spare height so
    // that the rows stay together at the top.
    listLayout->addStretch(1);
    scroll->setWidget(list);
    frameLayout->addWidget(scroll);
    list->adjustSize();
    // The height is fixed from the finished list, so this has to come after all rows are added. A
    // hint of 180 is used as it is, 20 becomes 40 and 400 becomes 260, where scrolling starts.
    scroll->setFixedHeight(std::min(260, std::max(40, list->sizeHint().height())));
    return frame;
}

// One line: its count, its name (struck through once cooked), its note, and
// the "cooked" tick that marks it and closes the dialog.
QHBoxLayout *KotDetailsDialog::_buildLineRow(const RestaurantKOT &kot, qsizetype index, QWidget *list,
                                             KitchenStore &kitchen, SessionStore &session)
{
    const RestaurantKOTItem &line = kot.items[index];
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 9, 0, 9);
    row->setSpacing(10);
    auto *qty = new PaintedLabel(QStringLiteral("%1x").arg(line.quantity),
                                 {.brandFill = true, .radius = Theme::kRadiusSmall, .text = Theme::color(Theme::kWhite)}, list);
    qty->setFont(ui::font(ui::TextRole::caption, QFont::ExtraBold));
    qty->setAlignment(Qt::AlignCenter);
    qty->setMinimumWidth(34);
    qty->setContentsMargins(6, 4, 6, 4);
    row->addWidget(qty, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = new QLabel(RestaurantKotView::lineName(line), list);
    name->setObjectName(QStringLiteral("KotDetailsLineName"));
    name->setWordWrap(true);
    QFont nameFont = ui::font(ui::TextRole::body, QFont::Bold);
    // Strike-out and the muted colour both follow the line's ready state, and so does the tick
    // below, so the three agree when the dialog opens.
    nameFont.setStrikeOut(line.isReady);
    name->setFont(nameFont);
    setTextColor(name, Theme::color(line.isReady ? Theme::kTextMuted : Theme::kTextPrimary));
    texts->addWidget(name);
    if (hasNote(line)) {
        auto *note = sizedLabel(QStringLiteral("Special: ") + *line.note, ui::TextRole::caption, QFont::DemiBold, Theme::kAmber600, list);
        note->setObjectName(QStringLiteral("KotDetailsNote"));
        note->setWordWrap(true);
        texts->addWidget(note);
    }
    row->addLayout(texts, 1);
    auto *check = new ui::CheckBox(ui::checkBoxLook(Theme::color(kGreen)), list);
    check->setObjectName(QStringLiteral("KotCookedCheck"));
    // Set before the signal is connected; the other way round, opening a ticket with a cooked line
    // would run the handler and toggle that line in the store.
    check->setChecked(line.isReady);
    // The line is known to the store by ticket id and position, so rows must keep the order of the
    // ticket's items. Both are copied into the handler, as the ticket reference may be gone by the
    // time of the click.
    connect(check, &QCheckBox::toggled, this, [this, check, &kitchen = kitchen, &session = session, id = kot.id, i = index](bool on) {
        if (!enforcePermission(session, this, AccessAction::updateOrder)) {
            // The box has already changed when this runs, so a refusal must put it back. Signals
            // are blocked meanwhile, or setChecked() would enter this handler again and repeat the
            // permission check. The dialog stays open.
            const QSignalBlocker quiet(check);
            check->setChecked(!on);
            return;
        }
        // The call asks for a toggle and does not pass the new state, so it relies on the box
        // having started from the line's own state. Closing right after it keeps the rows from
        // showing outdated data.
        toldKotAdvance(kitchen.toggleKotItemCooked(id, i)); // not awaited
        done(QDialog::Accepted);
    });
    row->addWidget(check, 0, Qt::AlignVCenter);
    return row;
}

// "Print KOT Slip" and, while the ticket is open, "Advance Stage".
QHBoxLayout *KotDetailsDialog::_buildFoot(const RestaurantKOT &kot, KitchenStore &kitchen, SessionStore &session)
{
    auto *foot = new QHBoxLayout;
    foot->setSpacing(10);
    auto *print = detail::kotDialogButton(QStringLiteral("Print KOT Slip"), ui::ButtonVariant::outline,
                               QStringLiteral("PrintKotSlipButton"), card());
    print->setGlyph(ui::Glyph::printer);
    connect(print, &QPushButton::clicked, this, [this] {
        // Copied to a local first, so that nothing after done() reads a member of the dialog,
        // which may be on its way out by then. Closing first also means that the callback runs
        // with this dialog out of the way.
        const auto printSlip = _printSlip;
        done(QDialog::Accepted);
        // Calling an empty std::function would throw, so a dialog opened without a callback simply
        // closes.
        if (printSlip)
            printSlip();
    });
    foot->addWidget(print);
    foot->addStretch(1);
    // Tickets in any other status get no advance button, and the foot then holds printing alone.
    // The status is the one the ticket had when the dialog was built.
    if (kot.status == KotStatus::newKot || kot.status == KotStatus::preparing || kot.status == KotStatus::ready) {
        auto *advance = detail::kotDialogButton(QStringLiteral("Advance Stage"), ui::ButtonVariant::primary,
                                     QStringLiteral("AdvanceStageButton"), card());
        advance->setGlyph(ui::Glyph::arrowRight);
        connect(advance, &QPushButton::clicked, this, [this, &kitchen = kitchen, &session = session, id = kot.id] {
            // A refusal leaves the dialog open and needs no undoing, because a button, unlike the
            // tick box, holds no state.
            if (!enforcePermission(session, this, AccessAction::updateOrder))
                return;
            done(QDialog::Accepted);
            // The dialog does not wait for the outcome: it is already closed, and the success
            // notice appears later, if the change is kept.
            advanceAndReport(kitchen, id);
        });
        foot->addWidget(advance);
    }
    return foot;
}

} // namespace dinevo
