#pragma once
// The receipt (tax invoice) or KOT as it will be printed, on a fixed paper
// card with "Print Receipt" / "Print KOT" and "Close".
//
//   ReceiptPreviewDialog::show(this, stores, {.isKot = false, .order = order, .items = lines});
//   ReceiptPreviewDialog::show(this, stores, {.isKot = true, .items = lines, .kotNumber = "KOT #12"});
//
// A stored order's receipt shows the order as the backend holds it: its
// detail is read before the preview opens (every line of a running order,
// the totals, whether it is paid or on Due), the opener's copy filling only
// what the detail lacks. Without an order the preview shows the POS store's
// state (cart, order type, table, customer, charges) as it is when the
// preview is built.
// The paper is one page built once (RestaurantThermalPrinter's layouts):
// the preview draws its lines and Print sends that same page to the thermal
// printer; on success the preview closes with a toast.

#include "restaurant/models/restaurant_models.h"
#include "restaurant/services/api_result.h"
#include "restaurant/views/billing/billing_stores.h"
#include "thermal_printer/restaurant_thermal_printer.h"
#include "widgets/overlay_dialog.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace dinevo {

class KitchenStore;
class PosStore;
class SessionStore;

// The preview's fields, set by the opener.
struct ReceiptPreviewFields {
    bool isKot = false;                                   // KOT mode, else receipt mode
    std::optional<RestaurantOrder> order{};               // none: the POS state
    std::optional<QList<RestaurantCartItem>> items{};      // none: the order's or the POS's
    std::optional<QString> kotNumber{};                    // shown unchanged in KOT mode
};

// Every value the preview shows (and the print hands on), resolved from the
// fields and the stores at one moment.
struct ReceiptValues {
    QList<RestaurantCartItem> lines;
    QString orderNumber;
    QString kotLabel;
    QDateTime dateTime;
    OrderType orderType = OrderType::dineIn;
    QString tableLabel;
    QString customerName;
    QString phone;
    QString waiter;
    QString address;
    std::optional<QString> rider;
    QString note;
    int guests = 0;
    double subtotal = 0;
    double discount = 0;
    double deliveryFee = 0;
    double net = 0;
    double tax = 0;
    double taxRate = 0;
    double grandTotal = 0;
    RestaurantThermalPrinter::BillState state = RestaurantThermalPrinter::BillState::unpaid;
};

class ReceiptPreviewDialog : public OverlayDialog {
    Q_OBJECT
public:
    // Opens the preview over the context's window; completes when it closed.
    static QCoro::Task<void> show(QWidget *context, BillingStores stores, ReceiptPreviewFields fields);
    // The order with its own charges: a copy whose subtotal, discount,
    // delivery fee and tax do not add up to its total (a list copy without
    // them) takes them from the order detail; unchanged when the detail
    // cannot be had.
    static QCoro::Task<RestaurantOrder> withOwnCharges(PosStore &pos, RestaurantOrder order);
    // The order as the backend holds it now (its detail, the copy filling
    // what the detail lacks, its lines apart); nothing when the copy names no
    // stored order or its detail is not that order's; the load's failure when
    // the detail could not be had.
    static QCoro::Task<Result<std::optional<RestaurantOrder>>> heldOrder(PosStore &pos, RestaurantOrder copy);
    // The preview on screen, null when none (tests).
    static ReceiptPreviewDialog *current();

    // The session names the restaurant and the branch on the paper.
    ReceiptPreviewDialog(QWidget *context, PosStore &pos, KitchenStore &kitchen, const SessionStore &session,
                         ReceiptPreviewFields fields);
    ~ReceiptPreviewDialog() override;

    const ReceiptPreviewFields &fields() const { return _fields; }
    bool isKot() const { return _fields.isKot; }

    // The values as the preview resolves them now.
    ReceiptValues resolveForPreview() const;

    // The page shown, which Print prints.
    const PrintPage &page() const { return _page; }
    // The page as shown, one entry per printed line of 32 columns (tests).
    QStringList shownTexts() const;

    QPushButton *printButton() const { return _print; }
    QPushButton *closeButton() const { return _close; }

    // The Print button's handler: prints the page shown, and on success
    // closes the preview and shows the toast. With no lines it prints nothing.
    QCoro::Task<void> printPdf();

    // The restaurant's GSTIN printed under the branch: a setting of the
    // terminal (environment DINEVO_GSTIN, else the settings file's
    // "receipt/gstin", else kDefaultGstin).
    static constexpr auto kDefaultGstin = "N/A";
    static QString gstin();
    static void setGstin(std::optional<QString> gstin); // tests; none re-reads

    // Card geometry (logical pixels).
    static constexpr int kCardWidth = 370;
    static constexpr int kCardHeight = 583;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _resolveHeader(ReceiptValues &v, const std::optional<RestaurantOrder> &first) const;
    void _resolveGuest(ReceiptValues &v, const std::optional<RestaurantOrder> &first) const;
    void _resolveTotals(ReceiptValues &v) const;
    RestaurantThermalPrinter::BillState _resolveState() const;
    void _build();
    void _placeReceiptCard();

    PosStore &_pos;
    KitchenStore &_kitchen;
    const SessionStore &_session;
    ReceiptPreviewFields _fields;
    QWidget *_paper = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_text = nullptr;
    QPushButton *_print = nullptr;
    QPushButton *_close = nullptr;
    ReceiptValues _values;
    RestaurantThermalPrinter::ReceiptArgs _receipt;
    RestaurantThermalPrinter::KotArgs _kot;
    PrintPage _page;
};

// The printer's arguments for the resolved values, with the restaurant name,
// the branch name and the GSTIN of the session; the guests only for dine-in.
RestaurantThermalPrinter::ReceiptArgs receiptArgsOf(const SessionStore &session, const ReceiptValues &values);
RestaurantThermalPrinter::KotArgs kotArgsOf(const SessionStore &session, const ReceiptValues &values);

} // namespace dinevo
