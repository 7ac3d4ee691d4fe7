#pragma once
// The terminal's print operations on the Bluetooth thermal printer: the
// receipt (tax invoice), the KOT, one table's QR code, all tables' QR codes
// and the payments report. Each runs the same sequence: the printer service
// of the view context, the device dialog when no printer is connected, the
// loading overlay, one job composed with the ESC/POS generator, one write.
//
// The page layouts are public as pure functions (…Bytes) so the bytes can be
// checked without a printer.

#include "platform/escpos_generator.h"
#include "restaurant/models/restaurant_models.h"
#include "thermal_printer/print_page.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace dinevo {

class ThermalPrinter;

class RestaurantThermalPrinter {
public:
    // What the receipt is: a paid bill, a bill put on the customer's account,
    // or an order not paid yet. Its heading says so.
    enum class BillState { paid, due, unpaid, cancelled };

    // Everything the receipt prints; an empty text leaves its line off.
    struct ReceiptArgs {
        QString restaurantName;
        QString branchName;
        QString gstin;
        QString orderNumber;
        QString tableName;
        QString orderType;
        QString pax;
        QDateTime dateTime;
        QString customerName;
        QString customerPhone;
        QString waiterName;
        QString address;
        QString riderName;
        QString note;
        QList<RestaurantCartItem> items;
        // The type the lines are priced at: the order's own.
        OrderType priceType = OrderType::dineIn;
        double subtotal = 0;
        double discount = 0;
        double deliveryCharge = 0;
        double tax = 0;
        // The GST rate in percent; 0 works it out from the tax over the
        // amount after the discount (5 when there is no such amount).
        double taxRate = 0;
        double total = 0;
        BillState state = BillState::paid;
    };

    struct KotArgs {
        QString restaurantName;
        QString kotNumber;
        QString tableName;
        QString orderType;
        QString pax;
        QDateTime dateTime;
        QString waiterName;
        QString note;
        QList<RestaurantCartItem> items;
    };

    // True when the job went to the printer; false when abandoned at the
    // device dialog or failed (the overlay then shows the failure text).
    static QCoro::Task<bool> printReceipt(QWidget *context, ReceiptArgs receipt);
    static QCoro::Task<bool> printKOT(QWidget *context, KotArgs kot);
    static QCoro::Task<void> printTableQR(QWidget *context, QString tableCode, QString qrData);
    static QCoro::Task<void> printAllTableQRs(QWidget *context, QList<RestaurantTable> tables);
    static QCoro::Task<bool> printAllPayments(QWidget *context, QList<RestaurantPayment> payments);

    // The pages of the receipt and the KOT: what the printer prints and a
    // preview shows.
    static PrintPage receiptPage(const ReceiptArgs &receipt);
    static PrintPage kotPage(const KotArgs &kot);
    // The receipt's heading and, unless the bill is paid, the line under it
    // that says what the paper is.
    static QString receiptHeading(const ReceiptArgs &receipt);
    static QString receiptStateLine(const ReceiptArgs &receipt);
    static constexpr auto kClosingLine = "THANK YOU FOR DINING WITH US!";

    // The jobs' bytes. Throw EscPosError when a text cannot be printed.
    static QByteArray receiptBytes(const ReceiptArgs &receipt, const CapabilityProfile &profile = {});
    static QByteArray kotBytes(const KotArgs &kot, const CapabilityProfile &profile = {});
    static QByteArray tableQrBytes(const QString &tableCode, const QString &qrData,
                                   const CapabilityProfile &profile = {});
    static QByteArray allTableQrBytes(const QList<RestaurantTable> &tables, const CapabilityProfile &profile = {});
    static QByteArray paymentsBytes(const QList<RestaurantPayment> &payments, const QDateTime &printedAt,
                                    const CapabilityProfile &profile = {});

    // CGST and SGST of a tax: half of it in paise, and the rest, so the two
    // always add up to the tax.
    static std::pair<double, double> gstHalves(double tax);

    // The printer service of the root scope.
    static ThermalPrinter *_getPrinter(QWidget *context);
    // The printer's capability profile, loaded on the first print and cached.
    static QCoro::Task<CapabilityProfile> _getProfile();
    // Forgets the cached profile (tests).
    static void resetProfileCache();

private:
    struct JobTexts {
        QString progress;
        QString success;
        QString failure;
        // The list prints put the error's text behind their failure text.
        bool withError = false;
    };
    using Composer = std::function<QByteArray(const CapabilityProfile &)>;
    // Nothing when the user left the device dialog without a printer.
    static QCoro::Task<std::optional<bool>> _runPrint(QWidget *context, JobTexts texts, Composer compose);
};

} // namespace dinevo
