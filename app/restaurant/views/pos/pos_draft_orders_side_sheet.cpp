#include "restaurant/views/pos/pos_draft_orders_side_sheet.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/views/pos/pos_sheet_parts.h"
#include "restaurant/views/tables/floor_ui.h"
#include "utils/controller_lookup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

QCoro::Task<void> PosDraftOrdersSideSheet::show(QWidget *context)
{
    auto *sheet = new PosDraftOrdersSideSheet(context);
    co_await sheet->openAndWait();
}

PosDraftOrdersSideSheet::PosDraftOrdersSideSheet(QWidget *context) : PosSideSheet(context, 420, 500, 0.9)
{
    setObjectName(QStringLiteral("PosDraftOrdersSideSheet"));
    pos::addSideSheetHead(this, {.icon = pos::Icon::editDoc,
                                 .iconColour = QColor(0xFFD97706),
                                 .tileFill = QStringLiteral("#FEF3C7"),
                                 .title = QStringLiteral("Saved Drafts"),
                                 .subtitle = pos::makeLabel(QStringLiteral("Resume or delete saved orders"), 12,
                                                            QFont::Medium, Theme::kTextSecondary, card()),
                                 .closeName = QStringLiteral("DraftsClose")});
    _list = new QWidget;
    _listLayout = pos::addSideSheetList(this, _list, QStringLiteral("DraftList"), 14);
    _notifiers.push_back(ensureRestaurantController()->draftOrders.addNotifier([this] { _mark(); }));
    _render();
}

void PosDraftOrdersSideSheet::_mark()
{
    _renderCall.schedule();
}

QString PosDraftOrdersSideSheet::summaryLine(const RestaurantOrder &order)
{
    qint64 count = 0;
    for (const RestaurantCartItem &line : order.items)
        count += line.quantity;
    const QTime time = order.dateTime.time();
    return QStringLiteral("Saved at %1:%2 • %3 items • %4")
        .arg(time.hour())
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(count)
        .arg(indianGroupedRupeesTwoDecimals(order.total));
}

void PosDraftOrdersSideSheet::_render()
{
    floor_ui::clearLayout(_listLayout);
    const auto drafts = ensureRestaurantController()->draftOrders.value();
    if (drafts.isEmpty()) {
        _listLayout->addStretch(1);
        auto *empty = pos::makeLabel(QStringLiteral("No draft orders found"), 14, QFont::Bold, Theme::kTextSecondary, _list);
        empty->setObjectName(QStringLiteral("DraftsEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        _listLayout->addWidget(empty);
        _listLayout->addStretch(1);
        return;
    }
    for (const RestaurantOrder &order : drafts) {
        auto *card = new QFrame(_list);
        card->setObjectName(QStringLiteral("DraftCard"));
        card->setStyleSheet(QStringLiteral("#DraftCard { background: white; border: 1px solid %1; border-radius: 14px; }").arg(Theme::css(Theme::kBorder)));
        auto *h = new QHBoxLayout(card);
        h->setContentsMargins(14, 12, 12, 12);
        h->setSpacing(8);
        auto *v = new QVBoxLayout;
        v->setSpacing(3);
        auto *first = new QHBoxLayout;
        first->setSpacing(6);
        auto *number = pos::makeLabel(order.orderNumber, 14, QFont::ExtraBold, Theme::kTextPrimary, card);
        number->setObjectName(QStringLiteral("DraftNumber"));
        first->addWidget(number);
        auto *type = pos::makeLabel(enumName(order.orderType).toUpper(), 9.5, QFont::ExtraBold, Theme::kTextSecondary, card);
        type->setObjectName(QStringLiteral("DraftType"));
        type->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 5px; padding: 1px 6px;")
                                .arg(Theme::css(Theme::kTextSecondary), Theme::css(0xFFF1F5F9)));
        first->addWidget(type);
        first->addStretch(1);
        v->addLayout(first);
        auto *summary = pos::makeLabel(summaryLine(order), 11.5, QFont::Medium, Theme::kTextSecondary, card);
        summary->setObjectName(QStringLiteral("DraftSummary"));
        // On a narrow window the line wraps rather than pushing the buttons off the sheet.
        summary->setWordWrap(true);
        v->addWidget(summary);
        if (order.orderType == OrderType::dineIn && order.tableCode && !order.tableCode->isEmpty()) {
            auto *table = pos::makeLabel(QStringLiteral("Table: ") + *order.tableCode, 11.5, QFont::Bold, 0xFF16A34A, card);
            table->setObjectName(QStringLiteral("DraftTable"));
            v->addWidget(table);
        }
        h->addLayout(v, 1);
        auto *remove = new QPushButton(card);
        remove->setObjectName(QStringLiteral("DraftDelete"));
        remove->setToolTip(QStringLiteral("Delete Draft"));
        remove->setFixedSize(34, 34);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setIcon(pos::icon(pos::Icon::trash, QColor(0xFFDC2626), 16));
        remove->setStyleSheet(QStringLiteral("QPushButton { background: #FEE2E2; border: none; border-radius: 10px; }"));
        connect(remove, &QPushButton::clicked, this, [this, order] { this->remove(order); });
        h->addWidget(remove);
        auto *resumeButton = new QPushButton(QStringLiteral("Resume"), card);
        resumeButton->setObjectName(QStringLiteral("DraftResume"));
        resumeButton->setCursor(Qt::PointingHandCursor);
        resumeButton->setIcon(pos::icon(pos::Icon::arrowRight, Qt::white, 14));
        resumeButton->setLayoutDirection(Qt::RightToLeft);
        resumeButton->setProperty("variant", "primary");
        connect(resumeButton, &QPushButton::clicked, this, [this, order] { resume(order); });
        h->addWidget(resumeButton);
        _listLayout->addWidget(card);
    }
    _listLayout->addStretch(1);
}

void PosDraftOrdersSideSheet::resume(const RestaurantOrder &order)
{
    done(QDialog::Accepted);
    const qint64 id = pos::wholeNumber(order.id).value_or(0);
    if (id > 0)
        ensureRestaurantController()->loadDraftOrder(id);
}

void PosDraftOrdersSideSheet::remove(const RestaurantOrder &order)
{
    const qint64 id = pos::wholeNumber(order.id).value_or(0);
    if (id > 0)
        ensureRestaurantController()->deleteDraftOrder(id);
}

} // namespace dinevo
