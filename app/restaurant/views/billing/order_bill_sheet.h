#pragma once
// The bill of one backend order in a full-height panel that slides in from
// the right edge: number, KOTs, type, time, table, customer, waiter, lines,
// GST totals, and "Add Payment", "PRINT" and "WhatsApp".
//
//   OrderBillSheet::show(this, stores, payment.amount, [this] { reload(); }, payment.orderId,
//                        {.fallbackOrderNumber = payment.orderNumber});
//
// The sheet loads the order's detail from the backend (through the
// controller) and reads it tolerantly, falling back on what the opener gave
// and on the order records the controller holds.

#include "restaurant/views/billing/billing_stores.h"
#include "restaurant/views/billing/order_bill.h"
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

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVariantAnimation;

namespace dinevo {

class KitchenStore;
class PosStore;
class SessionStore;

class OrderBillSheet : public OverlayDialog {
    Q_OBJECT
public:
    // Slides the sheet in over the whole window; completes when it closed.
    // onUpdated runs each time a payment dialog opened from the sheet closed.
    // The opener hands it the stores the bill, its payment and its receipt
    // work on.
    static QCoro::Task<void> show(QWidget *context, BillingStores stores, std::optional<double> total,
                                  std::function<void()> onUpdated,
                                  std::optional<qint64> orderId = std::nullopt,
                                  OrderBillSheetOptions options = {});
    // The sheet on screen, null when none (tests).
    static OrderBillSheet *current();

    OrderBillSheet(QWidget *context, PosStore &pos, KitchenStore &kitchen, const SessionStore &session,
                   std::optional<double> total,
                   std::function<void()> onUpdated, std::optional<qint64> orderId = std::nullopt,
                   OrderBillSheetOptions options = {});
    ~OrderBillSheet() override;

    static constexpr int kSheetWidth = 480;

    // ---- state ------------------------------------------------------------------
    const std::optional<JsonValue> &orderData() const { return _bill.detail; }
    bool isLoading() const { return _isLoading; }
    bool isSendingWhatsApp() const { return _isSendingWhatsApp; }
    const std::optional<QString> &loadFailure() const { return _loadFailure; }
    std::optional<QString> selectedWaiterId() const { return _bill.selectedWaiterId; }

    // ---- reading rules (OrderBill) ---------------------------------------------
    const OrderBill &bill() const { return _bill; }
    std::optional<qint64> resolvedOrderId() const { return _bill.resolvedOrderId(); }
    QString orderNumber() const { return _bill.orderNumber(); }
    QString orderType() const { return _bill.orderType(); }
    QString orderTypeDisplay() const { return _bill.orderTypeDisplay(); }
    QString formattedDateTime() const { return _bill.formattedDateTime(); }
    QString tableDisplay() const { return _bill.tableDisplay(); }
    std::optional<QString> customerName() const { return _bill.customerName(); }
    QString waiterLabel() const { return _bill.waiterLabel(); }
    static bool isUnassignedLabel(const QString &label) { return OrderBill::isUnassignedLabel(label); }
    QList<BillLine> items() const { return _bill.items(); }
    double subtotal() const { return _bill.subtotal(); }
    double taxAmount() const { return _bill.taxAmount(); }
    double taxRate() const { return _bill.taxRate(); }
    double total() const { return _bill.total(); }
    bool showsAddPayment() const { return _bill.showsAddPayment(); }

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

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *_buildSummaryRow(const QString &label, const QString &value, bool dark, bool isBold = false);
    QPushButton *_buildUtilityBtn(QRgb background, const QPixmap &icon, const QString &label,
                                  std::function<void()> onTap, QRgb content, std::optional<QRgb> borderColor,
                                  bool isLoading);
    QWidget *_buildWaiterChip(bool dark = false);
    QHBoxLayout *_buildCloseRow();
    // The sections, top to bottom.
    QScrollArea *_buildBody();
    QHBoxLayout *_buildHeader();
    QScrollArea *_buildInfoStrip();
    QWidget *_buildLinesBox(const QList<BillLine> &lines);
    QWidget *_buildLineRow(const BillLine &line);
    QWidget *_buildSummary(qsizetype itemCount);
    QWidget *_buildBottomBar();
    void _redraw();
    void _placeSheet();
    void _slideIn();

    BillingStores _stores() const { return {_pos, _kitchen, _session}; }

    PosStore &_pos;
    KitchenStore &_kitchen;
    const SessionStore &_session;
    std::function<void()> _onUpdated;
    // The order's detail and what the opener gave, with the reading rules.
    OrderBill _bill;

    bool _isLoading = false;
    bool _isSendingWhatsApp = false;
    // Why the newest load of the detail failed; none while it loads or after
    // it came.
    std::optional<QString> _loadFailure;

    QWidget *_content = nullptr;
    QStringList _summaryTexts;
    QStringList _lineTexts;
    QVariantAnimation *_slide = nullptr;
    qreal _slideOffset = 1.0; // of the sheet's width, 0 when in place
    bool _slid = false;
};

} // namespace dinevo
