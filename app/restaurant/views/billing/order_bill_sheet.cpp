/*
 * Runs the bill sheet from opening to closing: it loads the order's detail, draws it, and starts
 * the payment, print and WhatsApp actions. The constructor draws once from what the opener gave
 * and then starts the load. Loading and sending set their flags and results on the sheet and then
 * call _redraw, which rebuilds the content from _bill and those flags. Work that waits on the
 * backend or a dialog may finish after the sheet is gone, so it goes on through a QPointer or with
 * the sheet as context object. The slide, the resize handlers and the show handler meet in
 * _placeSheet, which sets the card's place from _slideOffset.
 */
#include "restaurant/views/billing/order_bill_sheet.h"

#include "restaurant/views/widgets/access_roads.h"
#include "platform/clock.h"
#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/json_reader.h"
#include "platform/notices.h"
#include "restaurant/views/billing/billing_support.h"
#include "restaurant/views/billing/payment_dialog.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "thermal_printer/restaurant_thermal_printer.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/soft_shadow.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/dialog_card.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/box_looks.h"

#include <QDebug>
#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>

namespace dinevo {

namespace {

using R = JsonReader;

constexpr int kSlideMs = 350;

// A QPointer turns null by itself when the sheet is destroyed, so current() cannot hand out a
// dangling pointer. The newest sheet constructed takes the place of the one before.
QPointer<OrderBillSheet> &currentSheet()
{
    static QPointer<OrderBillSheet> sheet;
    return sheet;
}


QString variantText(const QVariant &value)
{
    return OrderBill::variantText(value);
}

// Sends the bill of an order on WhatsApp and says what came of it.
QCoro::Task<void> sendWhatsAppBill(PosStore &pos, qint64 orderId)
{
    // An exception ends here in the log, so the task finishes normally and the sender's
    // continuation can still clear its sending flag.
    try {
        tellOutcomeInBackendWords(co_await pos.sendWhatsAppBillLiveApi(orderId),
                                  QStringLiteral("WhatsApp bill sent to customer successfully!"));
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("Error sending WhatsApp bill: ") + QString::fromUtf8(error.what());
    }
}

} // namespace

// ---- Opening ---------------------------------------------------------------------------------

QCoro::Task<void> OrderBillSheet::show(QWidget *context, BillingStores stores, std::optional<double> total,
                                       std::function<void()> onUpdated, std::optional<qint64> orderId,
                                       OrderBillSheetOptions options)
{
    // The constructor has already drawn the content and started the load when openAndWait runs, so
    // the caller waits for the sheet and not for the backend.
    auto *sheet = new OrderBillSheet(context, stores.pos, stores.kitchen, stores.session, total, std::move(onUpdated),
                                     orderId, std::move(options));
    co_await sheet->openAndWait();
}

// A sheet that is constructed but not yet shown, or hidden, counts as none.
OrderBillSheet *OrderBillSheet::current()
{
    auto sheet = currentSheet();
    return sheet && sheet->isVisible() ? sheet.data() : nullptr;
}

// Keeps references and pointers to the stores, not copies, so the stores must outlive the sheet.
// The zero side margin and the width factor of 1.0 let the card reach the window's edge.
OrderBillSheet::OrderBillSheet(QWidget *context, PosStore &pos, KitchenStore &kitchen, const SessionStore &session,
                               std::optional<double> total, std::function<void()> onUpdated, std::optional<qint64> orderId,
                               OrderBillSheetOptions options)
    : OverlayDialog(context, {.barrierDismissible = true,
                              .minCardWidth = 0,
                              .maxCardWidth = kSheetWidth,
                              .widthFactor = 1.0,
                              .radius = Theme::kRadiusPanel,
                              .sideMargin = 0}),
      _pos(pos), _kitchen(kitchen), _session(session), _onUpdated(std::move(onUpdated)),
      _bill{.givenTotal = total, .givenOrderId = orderId, .fallbacks = std::move(options), .pos = &pos,
            .kitchen = &kitchen}
{
    setObjectName(QStringLiteral("PosOrderBillBottomSheet"));
    currentSheet() = this;
    ui::edgeDialogCard(this, Qt::RightEdge);
    // The sheet stands at the right edge, so its shadow is shifted to the left, onto the screen
    // behind.
    castSoftShadow(card(), {.radius = Theme::kRadiusPanel, .blur = 40, .dx = -10, .dy = 0, .colour = Theme::color(Theme::kBlack, 0.15)});
    cardLayout()->setContentsMargins(0, 0, 0, 0);
    cardLayout()->setSpacing(0);

    _slide = new QVariantAnimation(this);
    _slide->setDuration(kSlideMs);
    _slide->setEasingCurve(QEasingCurve::OutQuart);
    // The value is the offset still to go: 1.0 is fully out, 0.0 is in place.
    _slide->setStartValue(1.0);
    _slide->setEndValue(0.0);
    connect(_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _slideOffset = value.toDouble();
        _placeSheet();
    });

    // Start: nothing loaded yet; the detail and the waiter names are asked for
    // (the names every time: staff may have changed on another terminal).
    _bill.detail.reset();
    _bill.syncWaiterFromDetail();
    // Draws before the load starts: when fetchDetails finds no usable id it returns without
    // drawing, and this is then the content that stays.
    _redraw();
    fetchDetails();
    _pos.fetchPosWaitersApi();
}

OrderBillSheet::~OrderBillSheet() = default;

// ---- Loading --------------------------------------------------------------------------------

QCoro::Task<void> OrderBillSheet::fetchDetails()
{
    // The sources are tried in order: the opener's id, the id in a detail already loaded, the
    // digits of the fallback number. The first source present decides, even when it yields no id;
    // a detail without one does not fall through to the number.
    std::optional<qint64> loadId;
    if (_bill.givenOrderId)
        loadId = *_bill.givenOrderId;
    else if (_bill.detail) {
        if (const Json *id = R::get(_bill.detail->json(), "id"))
            loadId = R::parseInteger(R::textForm(*id));
    } else if (_bill.fallbacks.fallbackOrderNumber) {
        // Keeps the ASCII digits and drops the rest, so "ORD-42" gives 42. QChar::isDigit would
        // also let in digits of other scripts.
        QString digits;
        for (const QChar ch : *_bill.fallbacks.fallbackOrderNumber)
            if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                digits.append(ch);
        if (!digits.isEmpty())
            loadId = R::parseInteger(digits);
    }
    // Leaves before _isLoading is set, so a sheet without a positive id does not get stuck on the
    // spinner.
    if (!loadId || *loadId <= 0)
        co_return;

    // The answer may come after the sheet closed: one guard, looked at after it.
    QPointer<OrderBillSheet> self(this);
    PosStore &pos = _pos;
    // The old failure is cleared before the redraw, so a retry takes the failure page or the
    // banner away at once. Without a detail the spinner takes the place; with one, the bill stays
    // on screen.
    _isLoading = true;
    _loadFailure.reset();
    _redraw();
    try {
        auto detailTask = pos.fetchOrderDetailApi(*loadId);
        const Result<Json> detail = co_await std::move(detailTask);
        // The sheet may have been destroyed during the wait, so members are touched only behind
        // this check. A dropped request changes neither the detail nor the failure.
        if (self) {
            if (detail) {
                _bill.detail = JsonValue(*detail);
                // Must come before the redraw, or the waiter chip would be drawn from the
                // selection that belonged to the previous detail.
                _bill.syncWaiterFromDetail();
                _redraw();
            } else if (detail.error().kind != ApiErrorKind::dropped) {
                // What was shown stays; the sheet says the load failed.
                _loadFailure = detail.error().message;
            }
        }
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("Error loading bill order sheet: ") + QString::fromUtf8(error.what());
    }
    // Success, failure and a caught exception all come through here, so the loading flag is
    // cleared in each case while the sheet lives.
    if (self) {
        _isLoading = false;
        _redraw();
    }
}

// ---- Layout ---------------------------------------------------------------------------------

void OrderBillSheet::_redraw()
{
    // Made on the first call only. Later calls empty its layout and fill it again, so the pointer
    // contentArea() returns stays the same.
    if (!_content) {
        _content = new QWidget(card());
        _content->setObjectName(QStringLiteral("billSheetContent"));
        auto *layout = new QVBoxLayout(_content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        cardLayout()->addWidget(_content);
    }
    // Read before clearLayout removes the old scroll area; otherwise a redraw would throw the
    // reader back to the top.
    int scrollValue = 0;
    if (auto *old = _content->findChild<QScrollArea *>(QStringLiteral("billScroll")))
        scrollValue = old->verticalScrollBar() ? old->verticalScrollBar()->value() : 0;
    ui::clearLayout(_content->layout());
    // The section builders append to both lists while they draw, so without clearing, a second
    // redraw would list each row twice. They stay empty on the spinner and on the failure page.
    _summaryTexts.clear();
    _lineTexts.clear();
    auto *root = static_cast<QVBoxLayout *>(_content->layout());

    // A reload with a detail in hand skips the spinner and keeps the bill readable.
    if (_isLoading && !_bill.detail) {
        auto *spinner = new SpinnerRing(Theme::color(Theme::kPrimary), 36, 3);
        spinner->setObjectName(QStringLiteral("billLoading"));
        root->addStretch(1);
        root->addWidget(spinner, 0, Qt::AlignCenter);
        root->addStretch(1);
        return;
    }

    // The full failure page is for a sheet with nothing to show. If there is a detail or some
    // lines, _buildBody puts a banner above them instead.
    if (_loadFailure && !_bill.detail && _bill.items().isEmpty()) {
        // Nothing of the order to show: the load's failure, and another try.
        auto *top = new QVBoxLayout;
        top->setContentsMargins(24, 24, 24, 0);
        top->addLayout(_buildCloseRow());
        root->addLayout(top);
        root->addWidget(ui::loadFailedState({.title = QStringLiteral("Could not load this order"),
                                             .reason = *_loadFailure,
                                             .retry = [this] { fetchDetails(); }}),
                        1);
        return;
    }

    auto *scroll = _buildBody();
    root->addWidget(scroll, 1);
    // The new area has not been laid out yet, so its scroll range is still empty and a value set
    // now would be cut to it. The zero timer waits for the event loop. With the area as context,
    // the call is dropped if another redraw deletes it first.
    if (scrollValue > 0)
        QTimer::singleShot(0, scroll, [scroll, scrollValue] { scroll->verticalScrollBar()->setValue(scrollValue); });
    // Added beside the scroll area and not inside it, so the buttons stay in view on a long bill.
    root->addWidget(_buildBottomBar());
}

QStringList OrderBillSheet::summaryTexts() const
{
    return _summaryTexts;
}

QStringList OrderBillSheet::lineTexts() const
{
    return _lineTexts;
}

// ---- Actions -----------------------------------------------------------------------------------

namespace {
// Takes the stores and onUpdated by value: they live in the coroutine's frame, so the opener can
// still be told when the sheet has gone in the meantime.
QCoro::Task<void> runPaymentFromSheet(OrderBillSheet *sheet, BillingStores stores, PaymentDialogOptions options,
                                      std::function<void()> onUpdated)
{
    // Whatever happened in the dialog: reload the detail (while the sheet is
    // open), then tell the opener.
    co_await awaitableConnect(PaymentDialog::show(sheet, stores, std::move(options)), sheet, [sheet] { sheet->fetchDetails(); });
    if (onUpdated)
        onUpdated();
}
} // namespace

void OrderBillSheet::openPaymentDialog()
{
    if (!AccessRoads::mayTakePayment(_session, this))
        return;
    // Without the order's id the dialog would settle the cart in hand instead.
    if (!resolvedOrderId()) {
        notice::error(QStringLiteral("Payment not started: the order could not be identified."));
        return;
    }
    // _onUpdated is copied, not moved, so a second payment from the same sheet reports to the
    // opener too.
    runPaymentFromSheet(this, _stores(),
                        {.existingOrderId = resolvedOrderId(), .customAmount = total(), .customOrderNumber = orderNumber()},
                        _onUpdated);
}

// Builds the lines from the bill as shown and looks for the order separately: first the loaded
// detail, then the kitchen's orders, then the bill's matching record. Without an order nothing is
// printed, even if there are lines.
void OrderBillSheet::printReceipt()
{
    // 1. Receipt lines made from the bill lines.
    QList<RestaurantCartItem> lines;
    for (const auto &bill : items()) {
        const QVariant id = bill.value(QStringLiteral("id"));
        const QString idText = id.isValid() && !id.isNull() ? variantText(id) : QStringLiteral("0");
        QString name = variantText(bill.value(QStringLiteral("item_name")));
        if (name.isEmpty())
            name = QStringLiteral("Item");
        // Goes through text because the price may come as a number or as a string; an unreadable
        // one counts as 0.0.
        const double price = R::parseDecimal(variantText(bill.value(QStringLiteral("price")))).value_or(0.0);
        // Only the id, the name and the price come from the bill line. The other arguments are
        // fixed values to complete the menu item.
        RestaurantMenuItem item(idText, name, QStringLiteral("1"), QString(), price, FoodType::veg, QString(),
                                {.menuId = QStringLiteral("1"),
                                 .isAvailable = true,
                                 .categoryName = QStringLiteral("General")});
        RestaurantCartItem line;
        line.menuItem = item;
        // "2", "2.0" and "2.00" are two; a quantity that is not a whole number stays 1.
        const auto units = R::parseDecimal(variantText(bill.value(QStringLiteral("quantity"))));
        line.quantity = units && *units >= 1 && std::floor(*units) == *units ? qint64(*units) : 1;
        lines.append(line);
    }
    // 2. The order.
    std::optional<RestaurantOrder> order;
    if (_bill.detail) {
        // A detail that cannot be read as an order leaves the order empty, so the search goes on
        // with the kitchen's records.
        try {
            order = RestaurantOrder::fromJson(_bill.detail->json());
        } catch (const std::exception &error) {
            qDebug().noquote() << QStringLiteral("Error reading the bill's order: ") + QString::fromUtf8(error.what());
        }
    }
    if (!order) {
        // Kitchen orders carry their id as text, so the number is turned into text to compare: 42
        // matches "42".
        if (const auto id = resolvedOrderId())
            for (const auto &o : _kitchen.orders.value())
                if (o.id == QString::number(*id)) {
                    order = o;
                    break;
                }
    }
    if (!order)
        order = _bill.matchingRecord();
    if (!order) {
        // Never another order's receipt (the first of the list, the cart in hand).
        notice::error(QStringLiteral("Receipt not printed: the order could not be identified."));
        return;
    }
    // 3. The preview over the sheet.
    std::optional<QList<RestaurantCartItem>> shown;
    // The bill's own lines go first; the order's items serve only when the bill has none.
    if (!lines.isEmpty())
        shown = lines;
    else if (order)
        shown = order->items;
    ReceiptPreviewDialog::show(this, _stores(), {.isKot = false, .order = order, .items = shown, .kotNumber = std::nullopt});
}

QCoro::Task<void> OrderBillSheet::sendWhatsApp()
{
    // A second tap during a send ends here, so one bill is not sent twice at the same time.
    if (_isSendingWhatsApp)
        co_return;
    const auto id = resolvedOrderId();
    if (!id) {
        notice::info(QStringLiteral("No order ID found to send WhatsApp bill"));
        co_return;
    }
    // Set before the redraw, which then draws the WhatsApp button with a spinner.
    _isSendingWhatsApp = true;
    _redraw();
    // The sheet is the context of the continuation, and no member is touched after the wait
    // outside it, so the sheet may close during the send.
    co_await awaitableConnect(sendWhatsAppBill(_pos, *id), this, [this] {
        _isSendingWhatsApp = false;
        _redraw();
    });
}

// ---- Placement and slide --------------------------------------------------------------------

void OrderBillSheet::_placeSheet()
{
    // The offset is multiplied by the window's width. In a window 1280 wide the sheet is 480 wide
    // and rests at x = 800; at offset 0.25 it is at 1120, at 1.0 at 2080, outside the window. A
    // window 400 wide gets a sheet of 400 at x = 0.
    QFrame *frame = card();
    if (!frame)
        return;
    const int w = width();
    const int h = height();
    const int sheetW = qMax(0, qMin(kSheetWidth, w));
    frame->setFixedWidth(sheetW);
    frame->setGeometry(w - sheetW + int(std::round(_slideOffset * w)), 0, sheetW, h);
}

void OrderBillSheet::_slideIn()
{
    // The slide plays once in a sheet's life; a later show event only puts the sheet in its place.
    if (_slid)
        return;
    _slid = true;
    _slideOffset = 1.0;
    // Moves the card out of view before the animation starts, so it does not flash at its resting
    // place.
    _placeSheet();
    _slide->start();
}

void OrderBillSheet::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so that _placeSheet has the last word on the card's geometry.
    OverlayDialog::resizeEvent(event);
    _placeSheet();
}

void OrderBillSheet::showEvent(QShowEvent *event)
{
    OverlayDialog::showEvent(event);
    _slideIn();
    _placeSheet();
}

bool OrderBillSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The base class decides whether the event is consumed, and its answer is passed on unchanged.
    // The card is placed again after a resize of any watched object.
    const bool handled = OverlayDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Resize)
        _placeSheet();
    return handled;
}

} // namespace dinevo
