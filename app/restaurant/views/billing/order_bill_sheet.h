#pragma once
// The bill of one backend order in a full-height panel that slides in from
// the right edge: number, KOTs, type, time, table, customer, waiter, lines,
// GST totals, and "Add Payment", "PRINT" and "WhatsApp".
//
//   OrderBillSheet::show(this, payment.amount, [this] { reload(); }, payment.orderId,
//                                 {.fallbackOrderNumber = payment.orderNumber});
//
// The sheet loads the order's detail from the backend (through the
// controller) and reads it tolerantly, falling back on what the opener gave
// and on the order records the controller holds.

#include "platform/json.h"
#include "restaurant/models/json_value.h"
#include "restaurant/models/restaurant_models.h"
#include "widgets/overlay_dialog.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVariantAnimation;

namespace dinevo {

class RestaurantController;

// The named, optional arguments of OrderBillSheet::show.
struct OrderBillSheetOptions {
    std::optional<QString> fallbackCustomer{};
    std::optional<QString> fallbackOrderNumber{};
    std::optional<QString> fallbackTable{};
};

// One line of the bill: "id", "item_name", "variation_name" (may be
// invalid/empty), "quantity" (as found: a number or a text), "price" and
// "amount" (doubles).
using BillLine = QVariantMap;

class OrderBillSheet : public OverlayDialog {
    Q_OBJECT
public:
    // Slides the sheet in over the whole window; completes when it closed.
    // onUpdated runs each time a payment dialog opened from the sheet closed.
    static QCoro::Task<void> show(QWidget *context, std::optional<double> total, std::function<void()> onUpdated,
                                  std::optional<qint64> orderId = std::nullopt,
                                  OrderBillSheetOptions options = {});
    // The sheet on screen, null when none (tests).
    static OrderBillSheet *current();

    OrderBillSheet(QWidget *context, std::optional<double> total, std::function<void()> onUpdated,
                            std::optional<qint64> orderId = std::nullopt, OrderBillSheetOptions options = {});
    ~OrderBillSheet() override;

    static constexpr int kSheetWidth = 480;

    // ---- state ------------------------------------------------------------------
    const std::optional<JsonValue> &orderData() const { return _orderData; }
    bool isLoading() const { return _isLoading; }
    bool isSendingWhatsApp() const { return _isSendingWhatsApp; }
    std::optional<QString> selectedWaiterId() const { return _selectedWaiterId; }

    // ---- reading rules ----------------------------------------------------------
    std::optional<qint64> resolvedOrderId() const;
    QString orderNumber() const;
    QString orderType() const;        // "dine_in", "delivery", "pickup"
    QString orderTypeDisplay() const; // "Dine In", "Delivery", "Pickup"
    QString formattedDateTime() const;
    QString tableDisplay() const;
    std::optional<QString> customerName() const;
    QString waiterLabel() const;
    static bool isUnassignedLabel(const QString &label);
    QList<BillLine> items() const;
    double subtotal() const;
    double taxAmount() const;
    double taxRate() const;
    double total() const;
    bool showsAddPayment() const;

    // ---- what the sheet shows (tests) -----------------------------------------
    // Summary rows as "<label>=<value>", lines as "<name>|<variation>|<qty>|<price>|<amount>".
    QStringList summaryTexts() const;
    QStringList lineTexts() const;
    QWidget *contentArea() const { return _content; }

    // ---- actions ------------------------------------------------------------------
    QCoro::Task<void> fetchDetails();
    void openPaymentDialog();
    void printReceipt();
    QCoro::Task<void> sendWhatsApp();

    // A tax rate with a fixed count of decimals, exact halves rounded up.
    static QString fixedHalfUp(double value, int decimals);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RestaurantController *_c() const;
    void _syncFromOrderData();
    // The order among the controller's orders, ongoing and draft orders that
    // has the sheet's id, else the sheet's number key (exactly, else held in
    // or holding it, when only one order does); none when the sheet has no
    // number of its own.
    std::optional<RestaurantOrder> _matchingRecord() const;
    QWidget *_buildSummaryRow(const QString &label, const QString &value, bool dark, bool isBold = false);
    QPushButton *_buildUtilityBtn(QRgb background, const QPixmap &icon, const QString &label,
                                  std::function<void()> onTap, QRgb content, std::optional<QRgb> borderColor,
                                  bool isLoading);
    QWidget *_buildWaiterChip(bool dark = false);
    void _redraw();
    void _placeSheet();
    void _slideIn();

    std::optional<double> _total;
    std::function<void()> _onUpdated;
    std::optional<qint64> _orderId;
    OrderBillSheetOptions _options;

    RestaurantController *_controller = nullptr;
    std::optional<JsonValue> _orderData;
    bool _isLoading = false;
    bool _isSendingWhatsApp = false;
    std::optional<QString> _selectedWaiterId;

    QWidget *_content = nullptr;
    QStringList _summaryTexts;
    QStringList _lineTexts;
    QVariantAnimation *_slide = nullptr;
    qreal _slideOffset = 1.0; // of the sheet's width, 0 when in place
    bool _slid = false;
};

} // namespace dinevo
