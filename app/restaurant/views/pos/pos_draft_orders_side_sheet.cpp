#include "restaurant/views/pos/pos_draft_orders_side_sheet.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "shell/permission_guard.h"
#include "restaurant/views/pos/pos_support.h"
#include "restaurant/views/pos/pos_cart_refusal_notice.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "platform/notices.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/icons.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/sheet_head.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

QCoro::Task<void> PosDraftOrdersSideSheet::show(QWidget *context, PosStore &pos, KitchenStore &kitchen,
                                                const SessionStore &session)
{
    auto *sheet = new PosDraftOrdersSideSheet(context, pos, kitchen, session);
    co_await sheet->openAndWait();
}

// One draft: number and type chip, the summary line, the table of a dine-in
// draft, and delete and "Resume". Built once and filled with draft after
// draft as the list scrolls.
class DraftCard : public PaintedBox {
public:
    explicit DraftCard(QWidget *parent)
        : PaintedBox(ui::boxLook(ui::BoxVariant::card), parent)
    {
        setObjectName(QStringLiteral("DraftCard"));
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(15, 13, 13, 13); // 14, 12, 12, 12 inside the border
        h->setSpacing(8);
        auto *v = new QVBoxLayout;
        v->setSpacing(3);
        auto *first = new QHBoxLayout;
        first->setSpacing(6);
        _number = ui::sizedLabel(QString(), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary, this);
        _number->setObjectName(QStringLiteral("DraftNumber"));
        first->addWidget(_number);
        _type = new PaintedLabel(QString(), {.fill = Theme::color(Theme::kFieldFill), .radius = Theme::kRadiusTag, .text = Theme::color(Theme::kTextSecondary)},
                                 this);
        _type->setObjectName(QStringLiteral("DraftType"));
        _type->setFont(ui::font(ui::TextRole::micro));
        // 6 × 1 px of padding, and half an "x" either side as a text box has.
        const int x = _type->fontMetrics().horizontalAdvance(QLatin1Char('x'));
        _type->setContentsMargins(6 + x / 2, 1, 6 + x - x / 2, 1);
        first->addWidget(_type);
        first->addStretch(1);
        v->addLayout(first);
        _summary = ui::sizedLabel(QString(), ui::TextRole::caption, Theme::kTextSecondary, this);
        _summary->setObjectName(QStringLiteral("DraftSummary"));
        // On a narrow window the line wraps rather than pushing the buttons off the sheet.
        _summary->setWordWrap(true);
        v->addWidget(_summary);
        _table = ui::sizedLabel(QString(), ui::TextRole::tag, Theme::kGreen600, this);
        _table->setObjectName(QStringLiteral("DraftTable"));
        v->addWidget(_table);
        h->addLayout(v, 1);
        remove = ui::deleteIconButton(QStringLiteral("DraftDelete"), QStringLiteral("Delete Draft"), 34, 16, this);
        remove->setCursor(Qt::PointingHandCursor);
        h->addWidget(remove);
        // The kit's primary button, painted (the card is filled again and
        // again), with its arrow after the text.
        const ui::ButtonLook primary = ui::buttonLook(ui::ButtonVariant::primary);
        resume = new PaintedButton(QStringLiteral("Resume"),
                                   {.fill = primary.fill, .radius = primary.radius, .text = primary.text,
                                    .hoverFill = primary.hoverFill},
                                   this);
        resume->setObjectName(QStringLiteral("DraftResume"));
        resume->setCursor(Qt::PointingHandCursor);
        resume->setFont(Theme::font(ui::buttonPixelSize(ui::ButtonSize::medium), primary.weight));
        resume->setIcon(ui::icon(ui::Glyph::arrowRight, primary.text, 14));
        resume->setIconSize(QSize(14, 14));
        resume->setLayoutDirection(Qt::RightToLeft);
        resume->setFixedHeight(ui::buttonHeight(ui::ButtonSize::medium));
        resume->setMinimumWidth(resume->sizeHint().width() + 2 * primary.padding - 24);
        h->addWidget(resume);
    }

    static bool hasTable(const RestaurantOrder &order)
    {
        return order.orderType == OrderType::dineIn && order.tableCode && !order.tableCode->isEmpty();
    }

    void bind(const RestaurantOrder &order)
    {
        _order = order;
        setText(_number, order.orderNumber);
        _type->setTextIfChanged(orderTypeLabel(order.orderType));
        setText(_summary, PosDraftOrdersSideSheet::summaryLine(order));
        const bool table = hasTable(order);
        if (table)
            setText(_table, QStringLiteral("Table: ") + *order.tableCode);
        _table->setVisible(table);
    }

    const RestaurantOrder &order() const { return _order; }
    QFont summaryFont() const { return _summary->font(); }
    // The card's width that is not the summary's: margins, the buttons and the gaps.
    int besideSummary() const { return 15 + 13 + 8 + 34 + 8 + std::max(resume->minimumWidth(), resume->sizeHint().width()); }

    QPushButton *remove = nullptr;
    PaintedButton *resume = nullptr;

private:
    static void setText(QLabel *label, const QString &text)
    {
        if (label->text() != text)
            label->setText(text);
    }

    RestaurantOrder _order;
    QLabel *_number = nullptr;
    PaintedLabel *_type = nullptr;
    QLabel *_summary = nullptr;
    QLabel *_table = nullptr;
};

PosDraftOrdersSideSheet::PosDraftOrdersSideSheet(QWidget *context, PosStore &pos, KitchenStore &kitchen,
                                                 const SessionStore &session)
    : PosSideSheet(context, 420, 500, 0.9), _pos(pos), _kitchen(kitchen), _session(session)
{
    setObjectName(QStringLiteral("PosDraftOrdersSideSheet"));
    ui::addSheetHead(this, {.glyph = ui::Glyph::documentEdit,
                            .glyphColour = Theme::color(Theme::kAmber600),
                            .tileFill = Theme::color(Theme::kAmber100),
                            .title = QStringLiteral("Saved Drafts"),
                            .subtitle = ui::sizedLabel(QStringLiteral("Resume or delete saved orders"), ui::TextRole::caption, Theme::kTextSecondary, card()),
                            .closeName = QStringLiteral("DraftsClose")});
    _list = new QWidget;
    QVBoxLayout *listLayout = ui::addSheetList(this, _list, QStringLiteral("DraftList"), 14);
    auto *empty = ui::sizedLabel(QStringLiteral("No draft orders found"), ui::TextRole::body, QFont::Bold, Theme::kTextSecondary, _list);
    empty->setObjectName(QStringLiteral("DraftsEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    _empty = empty;
    listLayout->addWidget(_empty, 1);
    _heights = std::make_unique<CardHeights>([](QWidget *parent) { return new DraftCard(parent); });
    _grid = new VirtualCardGrid({.stackGap = 12},
                                {.create = [this](QWidget *parent) { return _buildDraftCard(parent); },
                                 .bind = [this](QWidget *card, int index) { static_cast<DraftCard *>(card)->bind(_shown[index]); },
                                 .height = [this](int index, int width) { return _cardHeight(_shown[index], width); },
                                 // A new list is arranged as if every summary took one line; the
                                 // drafts that come into view are measured.
                                 .estimate = [this](int index, int width) {
                                     const RestaurantOrder &order = _shown[index];
                                     return _heights->height(QStringLiteral("guess %1").arg(int(DraftCard::hasTable(order))),
                                                             width, [&order](QWidget *card) {
                                                                 static_cast<DraftCard *>(card)->bind(order);
                                                             });
                                 }},
                                _list);
    _grid->setObjectName(QStringLiteral("DraftGrid"));
    listLayout->addWidget(_grid);
    _tail = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    listLayout->addItem(_tail);
    _notifiers.push_back(_kitchen.draftOrders.addNotifier([this] { _mark(); }));
    _render();
}

PosDraftOrdersSideSheet::~PosDraftOrdersSideSheet() = default;

void PosDraftOrdersSideSheet::_mark()
{
    _renderCall.schedule();
}

QString PosDraftOrdersSideSheet::summaryLine(const RestaurantOrder &order)
{
    qint64 count = 0;
    for (const RestaurantCartItem &line : order.items)
        count += line.quantity;
    return QStringLiteral("Saved at ") + timeLabel(order.dateTime) + QStringLiteral(" • ")
           + countLabel(count, QStringLiteral("Item"), QStringLiteral("Items")) + QStringLiteral(" • ")
           + Money::amount(order.total);
}

int PosDraftOrdersSideSheet::_cardHeight(const RestaurantOrder &order, int width)
{
    // The height depends on the table line and on how many lines the
    // summary wraps to beside the two buttons.
    auto *probe = static_cast<DraftCard *>(_heights->probe());
    const int summaryWidth = width - probe->besideSummary();
    const QString summary = summaryLine(order);
    const QFontMetrics metrics(probe->summaryFont());
    const int lines = summaryWidth > 0
        ? metrics.boundingRect(QRect(0, 0, summaryWidth, 4000), Qt::TextWordWrap, summary).height() / metrics.lineSpacing()
        : 0;
    const bool table = DraftCard::hasTable(order);
    return _heights->height(QStringLiteral("%1 %2").arg(int(table)).arg(lines), width,
                            [&order](QWidget *card) { static_cast<DraftCard *>(card)->bind(order); });
}

QWidget *PosDraftOrdersSideSheet::_buildDraftCard(QWidget *parent)
{
    auto *card = new DraftCard(parent);
    connect(card->remove, &QPushButton::clicked, this, [this, card] { remove(card->order()); });
    connect(card->resume, &QPushButton::clicked, this, [this, card] { resume(card->order()); });
    return card;
}

void PosDraftOrdersSideSheet::_render()
{
    const auto drafts = _kitchen.draftOrders.value();
    _empty->setVisible(drafts.isEmpty());
    _grid->setVisible(!drafts.isEmpty());
    // Below the cards the list is blank; the empty note fills it.
    _tail->changeSize(0, 0, QSizePolicy::Minimum, drafts.isEmpty() ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    _list->layout()->invalidate();
    // The same drafts in the same order refill only the cards whose draft changed.
    _grid->updateRecords(_shown, drafts, [](const RestaurantOrder &a, const RestaurantOrder &b) {
        return a.id == b.id && a.orderNumber == b.orderNumber;
    });
    // A card is never narrower than its content: on a narrow window the sheet
    // cuts the cards at its edge rather than crowding them (measured on the
    // first draft, as one stands for all).
    if (!_shown.isEmpty()) {
        QWidget *probe = _heights->probe();
        static_cast<DraftCard *>(probe)->bind(_shown.first());
        CardHeights::measure(probe, 1000);
        _grid->setMinimumWidth(probe->minimumSizeHint().width());
    }
}

namespace {

// Resumes the draft in the cart and says what came of it, whether or not the
// sheet is still open. The POS store lives for the run.
QCoro::Task<void> resumeDraft(PosStore &pos, qint64 id)
{
    const Result<CartRefusal> answer = co_await pos.loadDraftOrder(id);
    if (tellOutcome(answer) && pos::tellCartRefusal(pos, *answer))
        notice::success(QStringLiteral("Draft order loaded into cart."));
}

} // namespace

void PosDraftOrdersSideSheet::resume(const RestaurantOrder &order)
{
    const QString question = _pos.discardUnsentQuestion(order.orderNumber.isEmpty() ? QStringLiteral("the draft")
                                                                             : order.orderNumber);
    QPointer<QWidget> host = parentWidget();
    done(QDialog::Accepted);
    const qint64 id = pos::wholeNumber(order.id).value_or(0);
    if (id < 1)
        return;
    // Lines not sent yet are not thrown away without a word.
    pos::askBeforeDiscarding(host ? host.data() : nullptr, question,
                             [&pos = _pos, id] { resumeDraft(pos, id); });
}

void PosDraftOrdersSideSheet::remove(const RestaurantOrder &order)
{
    if (!enforcePermission(_session, this, AccessAction::deleteOrder))
        return;
    const qint64 id = pos::wholeNumber(order.id).value_or(0);
    if (id > 0)
        toldOutcome(_pos.deleteDraftOrder(id), QStringLiteral("Draft order deleted."));
}

} // namespace dinevo
