/*
 * Composes receipts, kitchen tickets, table QR sheets and a payments report as printer jobs and
 * sends them. Receipts and tickets are first laid out as a PrintPage, which a preview can read
 * too, while QR sheets and the report write generator commands directly. Each print operation
 * hands its messages and a composing function to _runPrint, which asks for permission, makes sure
 * a printer is connected, and only then composes the job and writes it. A job is therefore built
 * whole before its first byte is sent, and an exception while composing ends as a failed print.
 * The capability profile is cached between jobs.
 */
#include "thermal_printer/restaurant_thermal_printer.h"

#include "platform/formatting.h"

#include "platform/clock.h"
#include "platform/loading_overlay.h"
#include "platform/money.h"
#include "thermal_printer/thermal_printer.h"

#include <QDebug>
#include <QLocale>

#include <cmath>
#include <exception>

namespace dinevo {

namespace {

// One cache for the whole process: _getProfile fills it on first use and resetProfileCache empties
// it.
std::optional<CapabilityProfile> &profileCache()
{
    static std::optional<CapabilityProfile> cache;
    return cache;
}

// An amount in a row's cell starting at twelfth `start`, `width` twelfths
// wide, after an optional prefix: grouped with two decimals and without the
// rupee sign, which the printer's character set lacks; ungrouped when the
// grouped text would need a second line.
QString amountIn(double value, int start, int width, const QString &prefix = {})
{
    // The prefix uses up part of the cell, so "Rs " leaves the number three characters less. start
    // and width must be those of the cell the text is put in, or the number is fitted to the wrong
    // room.
    return prefix + Money::printed(value, EscPosGenerator::cellCapacity(start, width) - int(prefix.size()));
}

// The amount column of the receipt's item and total rows (the last four twelfths).
QString amount(double value)
{
    // Both receipt layouts put this column at twelfth 8: the item rows as 2 + 6 + 4 and the total
    // rows as 8 + 4. Changing either split means changing these numbers.
    return amountIn(value, 8, 4);
}

QString quantity(qint64 value)
{
    return QString::number(value);
}

QString printDate(const QDateTime &dateTime)
{
    // The C locale keeps plain digits whatever the user's language, so the date stays within what
    // the printer can encode.
    return QLocale::c().toString(dateTime, QStringLiteral("dd/MM/yyyy"));
}

QString printTime(const QDateTime &dateTime)
{
    return QLocale::c().toString(dateTime, QStringLiteral("HH:mm"));
}

PosColumn cell(const QString &text, int width, PosStyles styles = PosStyles::plain())
{
    return {text, width, styles};
}

QString variationLabel(const RestaurantCartItem &item)
{
    // No variation and a variation without a name both give an empty text, which lineDetails takes
    // as no row.
    if (item.selectedVariation && !item.selectedVariation->variationName.isEmpty())
        return QStringLiteral("(") + item.selectedVariation->variationName + QStringLiteral(")");
    return {};
}

// The rows under a line: the variation, each option ("+ Extra Cheese") and
// the line's note, in the item column.
void lineDetails(PrintPage &page, const RestaurantCartItem &item, int itemWidth, int restWidth)
{
    QStringList texts;
    if (const QString variation = variationLabel(item); !variation.isEmpty())
        texts.append(variation);
    for (const auto &option : item.modifiers)
        if (!option.name.trimmed().isEmpty())
            texts.append(QStringLiteral("+ ") + option.name.trimmed());
    if (item.note && !item.note->trimmed().isEmpty())
        texts.append(QStringLiteral("Note: ") + item.note->trimmed());
    for (const auto &text : texts) {
        // The empty first cell keeps the details under the item name instead of under the
        // quantity. The widths fill the twelve twelfths: 2 + 6 + 4 on the receipt, 2 + 10 on the
        // kitchen ticket, where restWidth is 0 and the last cell is left out.
        QList<PosColumn> columns{cell({}, 2), cell(text, itemWidth)};
        if (restWidth > 0)
            columns.append(cell({}, restWidth));
        page.row(columns);
    }
}

// The order line, the type and pax line and the date line of both pages.
// Without a guest count (an order that is not dine-in) the pax is left off.
void orderHeader(PrintPage &page, const QString &label, const QString &tableName, const QString &orderType,
                 const QString &pax, const QDateTime &dateTime)
{
    page.row({cell(label, 6, PosStyles::boldLeft()), cell(tableName, 6, PosStyles::boldRight())});
    // Without a guest count the right-hand cell stays in the row but is empty, so the type keeps
    // its half.
    page.row({cell(QStringLiteral("Type: ") + orderType, 6),
              cell(pax.isEmpty() ? QString() : QStringLiteral("Pax: ") + pax, 6, PosStyles::right())});
    // "Date: dd/MM/yyyy" needs 16 of the 32 columns: seven twelfths of the row.
    page.row({cell(QStringLiteral("Date: ") + printDate(dateTime), 7),
              cell(QStringLiteral("Time: ") + printTime(dateTime), 5, PosStyles::right())});
}

// The generator comes from the caller because the block is one piece of a longer job; the reset
// before it and the feed or cut after it are the caller's too. An empty areaName leaves out the
// area line.
QByteArray tableBlock(EscPosGenerator &g, const QString &tableCode, const QString &areaName, const QString &qrData)
{
    QByteArray out;
    out += g.text(QStringLiteral("Table QR"), PosStyles::boldCentred());
    out += g.feed(1);
    out += g.text(QStringLiteral("Table: ") + tableCode, PosStyles::boldCentred());
    if (!areaName.isEmpty())
        out += g.text(QStringLiteral("Area: ") + areaName, PosStyles::centred());
    out += g.feed(1);
    out += g.qrcode(qrData);
    out += g.feed(2);
    out += g.text(QStringLiteral("Scan to View Menu"), PosStyles::centred());
    return out;
}

void logPrintError(const QString &error)
{
    qDebug().noquote() << QStringLiteral("Print error: ") + error;
}

// Stands in as the reason when the write returned false without throwing, so there is no exception
// text to show.
QString writeRefusedText()
{
    return QStringLiteral("the printer did not accept the data");
}

} // namespace

// ---------------------------------------------------------------------------
// Page layouts
// ---------------------------------------------------------------------------

std::pair<double, double> RestaurantThermalPrinter::gstHalves(double tax)
{
    // Half of it in paise, halves up (a little slack for 4.505 held as 4.50499…).
    const double cgst = std::floor(tax * 50 + 0.5 + 1e-6) / 100;
    // The second half is what remains of the tax, so the two always add up to it. For 9.01, 9.01 *
    // 50 is 450.5, which the line above turns into 451 paise: 4.51 for the first half and 4.50 for
    // the second. Rounding each half on its own would give 4.51 twice and 9.02 in all.
    return {cgst, std::round((tax - cgst) * 100) / 100};
}

// Only a paid bill is headed as a cash bill; due, unpaid and cancelled ones share the plain
// heading and differ in receiptStateLine.
QString RestaurantThermalPrinter::receiptHeading(const ReceiptArgs &r)
{
    return r.state == BillState::paid ? QStringLiteral("*** TAX INVOICE / CASH BILL ***")
                                      : QStringLiteral("*** TAX INVOICE ***");
}

QString RestaurantThermalPrinter::receiptStateLine(const ReceiptArgs &r)
{
    switch (r.state) {
    case BillState::paid:
        // An empty text tells receiptTop to print no state line.
        return {};
    case BillState::due: {
        const QString name = r.customerName.trimmed();
        // A blank name or the walk-in placeholder names nobody, so the line speaks of the
        // customer's account in general; "Asha Rao" would give "DUE - on Asha Rao's account".
        if (name.isEmpty() || name == QStringLiteral("Walk-in Guest"))
            return QStringLiteral("DUE - on the customer's account");
        return QStringLiteral("DUE - on %1's account").arg(name);
    }
    case BillState::unpaid:
        return QStringLiteral("UNPAID - not settled yet");
    case BillState::cancelled:
        return QStringLiteral("CANCELLED - not payable");
    }
    return {};
}

namespace {

using ReceiptArgs = RestaurantThermalPrinter::ReceiptArgs;

// The restaurant, its tax number, the bill's heading and its state.
void receiptTop(PrintPage &page, const ReceiptArgs &r)
{
    page.text(r.restaurantName.toUpper(), PosStyles::large());
    page.text(r.branchName, PosStyles::centred());
    if (!r.gstin.trimmed().isEmpty())
        page.text(QStringLiteral("GSTIN: ") + r.gstin.trimmed(), PosStyles::centred());
    page.text(RestaurantThermalPrinter::receiptHeading(r), PosStyles::boldCentred());
    if (const QString state = RestaurantThermalPrinter::receiptStateLine(r); !state.isEmpty())
        page.text(state, PosStyles::boldCentred());
}

// The customer and, when known, their phone, the waiter, the address, the
// rider and the order's note.
void receiptCustomer(PrintPage &page, const ReceiptArgs &r)
{
    page.row({cell(QStringLiteral("Customer:"), 4), cell(r.customerName, 8, PosStyles::boldRight())});
    // An empty value leaves out the whole row, its label included, so no label stands alone on the
    // bill.
    const auto optionalRow = [&](const QString &label, const QString &value) {
        if (!value.isEmpty())
            page.row({cell(label, 4), cell(value, 8, PosStyles::right())});
    };
    optionalRow(QStringLiteral("Phone:"), r.customerPhone);
    optionalRow(QStringLiteral("Waiter:"), r.waiterName);
    optionalRow(QStringLiteral("Address:"), r.address);
    optionalRow(QStringLiteral("Rider:"), r.riderName);
    if (!r.note.isEmpty())
        page.text(QStringLiteral("Note: ") + r.note, PosStyles::plain());
}

// The lines under their column heads.
void receiptLines(PrintPage &page, const ReceiptArgs &r)
{
    page.row({cell(QStringLiteral("QTY"), 2, PosStyles::boldLeft()), cell(QStringLiteral("ITEM"), 6, PosStyles::boldLeft()),
              cell(QStringLiteral("TOTAL"), 4, PosStyles::boldRight())});
    page.rule();
    // An order without lines says so on paper, and the totals still follow.
    if (r.items.isEmpty())
        page.text(QStringLiteral("No items found for this order"), PosStyles::centred());
    for (const auto &item : r.items) {
        page.row({cell(quantity(item.quantity), 2), cell(item.menuItem.name, 6),
                  cell(amount(item.totalPrice(r.priceType)), 4, PosStyles::right())});
        lineDetails(page, item, 6, 4);
    }
}

void totalRow(PrintPage &page, const QString &label, const QString &value, PosStyles styles = PosStyles::right())
{
    // The label's 8 twelfths cover the quantity and item columns above, so the values line up
    // under TOTAL.
    page.row({cell(label, 8, styles), cell(value, 4, styles)});
}

// The subtotal, the discount, the delivery, the tax in its two halves, and
// under a rule the total.
void receiptTotals(PrintPage &page, const ReceiptArgs &r)
{
    totalRow(page, QStringLiteral("Subtotal"), amount(r.subtotal));
    // The discount is held as a positive number and negated only for print, so 50 appears as a
    // deduction.
    if (r.discount > 0)
        totalRow(page, QStringLiteral("Discount"), amount(-r.discount));
    if (r.deliveryCharge > 0)
        totalRow(page, QStringLiteral("Delivery"), amount(r.deliveryCharge));
    if (r.tax > 0) {
        // The tax is charged on the amount after the discount.
        const double taxed = r.subtotal - r.discount;
        // Read from left to right: the bill's own rate if it has one, else the rate worked out
        // from the taxed amount and the tax, else 5 when the discount leaves nothing to work it
        // out from. With a subtotal of 1000, a discount of 100 and a tax of 45, rateOf gets 900
        // and 45.
        const double rate = r.taxRate > 0 ? r.taxRate : taxed > 0 ? rateOf(taxed, r.tax) : 5;
        const QString half = percentLabel(rate / 2);
        // The halves come from the tax amount and not from the rate, so the two rows add up to the
        // Total GST row even where the rate is rounded or assumed.
        const auto [cgst, sgst] = RestaurantThermalPrinter::gstHalves(r.tax);
        totalRow(page, QStringLiteral("CGST (%1)").arg(half), amount(cgst));
        totalRow(page, QStringLiteral("SGST (%1)").arg(half), amount(sgst));
        totalRow(page, QStringLiteral("Total GST (%1)").arg(percentLabel(rate)), amount(r.tax), PosStyles::boldRight());
    } else {
        // A bill without tax still carries a tax row, with zero.
        totalRow(page, QStringLiteral("Tax (GST 0%)"), amount(0));
    }
    page.rule();
    // The total is printed as it was given and is not added up from the rows above.
    totalRow(page, QStringLiteral("TOTAL"), amount(r.total), PosStyles::boldRight());
}

} // namespace

// Only lays the bill out, with no printer or profile involved. The parts are appended in printing
// order, so moving a call moves that block on the paper.
PrintPage RestaurantThermalPrinter::receiptPage(const ReceiptArgs &r)
{
    PrintPage page;
    receiptTop(page, r);
    page.rule();
    orderHeader(page, r.orderNumber, r.tableName, r.orderType, r.pax, r.dateTime);
    page.rule();
    receiptCustomer(page, r);
    page.rule();
    receiptLines(page, r);
    page.rule();
    receiptTotals(page, r);
    page.feed(2);
    page.text(QString::fromLatin1(kClosingLine), PosStyles::boldCentred());
    // PrintPage has no cut, so these blank lines are what separates the bill from the next job.
    page.feed(3);
    return page;
}

QByteArray RestaurantThermalPrinter::receiptBytes(const ReceiptArgs &r, const CapabilityProfile &profile)
{
    return receiptPage(r).bytes(profile);
}

// Carries no prices, so the item column takes the ten twelfths beside the quantity. The order
// header and the detail rows come from the same helpers as the receipt's, and a change there shows
// on both.
PrintPage RestaurantThermalPrinter::kotPage(const KotArgs &k)
{
    PrintPage page;
    page.text(k.restaurantName.toUpper(), PosStyles::boldCentred());
    page.text(QStringLiteral("*** KITCHEN ORDER TICKET ***"), PosStyles::boldCentred());
    page.rule();
    orderHeader(page, k.kotNumber, k.tableName, k.orderType, k.pax, k.dateTime);
    if (!k.waiterName.isEmpty())
        page.text(QStringLiteral("Waiter: ") + k.waiterName, PosStyles::plain());
    if (!k.note.isEmpty())
        page.text(QStringLiteral("Note: ") + k.note, PosStyles::plain());
    page.rule();
    page.row({cell(QStringLiteral("QTY"), 2, PosStyles::boldLeft()), cell(QStringLiteral("ITEM"), 10, PosStyles::boldLeft())});
    page.rule();
    if (k.items.isEmpty())
        page.text(QStringLiteral("No items found for this order"), PosStyles::centred());
    for (const auto &item : k.items) {
        page.row({cell(quantity(item.quantity), 2), cell(item.menuItem.name, 10)});
        lineDetails(page, item, 10, 0);
    }
    page.rule();
    page.feed(3);
    return page;
}

QByteArray RestaurantThermalPrinter::kotBytes(const KotArgs &k, const CapabilityProfile &profile)
{
    return kotPage(k).bytes(profile);
}

QByteArray RestaurantThermalPrinter::tableQrBytes(const QString &tableCode, const QString &qrData,
                                                  const CapabilityProfile &profile)
{
    EscPosGenerator g(profile);
    QByteArray out = g.reset();
    // No area name is passed, so a single table's sheet has no area line, unlike the sheets of
    // allTableQrBytes.
    out += tableBlock(g, tableCode, {}, qrData);
    out += g.feed(3);
    return out;
}

// One reset opens the strip and one cut ends it; between tables there is only a dashed line with
// two blank lines on either side. An empty list would give just the reset and the cut, which
// printAllTableQRs prevents by returning early.
QByteArray RestaurantThermalPrinter::allTableQrBytes(const QList<RestaurantTable> &tables,
                                                     const CapabilityProfile &profile)
{
    EscPosGenerator g(profile);
    QByteArray out = g.reset();
    for (const auto &table : tables) {
        out += tableBlock(g, table.tableCode, table.areaName, table.qrData());
        out += g.feed(2);
        out += g.hr();
        out += g.feed(2);
    }
    out += g.cut();
    return out;
}

QByteArray RestaurantThermalPrinter::paymentsBytes(const QList<RestaurantPayment> &payments,
                                                   const QDateTime &printedAt, const CapabilityProfile &profile)
{
    // One pass: the total and, per method in order of first appearance, its sum.
    double total = 0;
    // methods and sums run in parallel: sums[i] belongs to methods[i], so both must grow together.
    // Payments of 100 by "Cash", 50 by "UPI" and 20 by "CASH" give CASH 120 and UPI 50, with a
    // total of 170.
    QStringList methods;
    QList<double> sums;
    for (const auto &payment : payments) {
        total += payment.amount;
        // Upper-cased before the lookup, so spellings that differ only in case share one sum.
        const QString method = payment.paymentMethod.toUpper();
        const auto at = methods.indexOf(method);
        if (at < 0) {
            methods.append(method);
            sums.append(payment.amount);
        } else {
            sums[at] += payment.amount;
        }
    }
    const QString rs = QStringLiteral("Rs ");

    EscPosGenerator g(profile);
    QByteArray out = g.reset();
    out += g.text(QStringLiteral("PAYMENTS REPORT"), PosStyles::boldCentred());
    out += g.text(printDate(printedAt) + QLatin1Char(' ') + timeLabel(printedAt), PosStyles::centred());
    out += g.hr();
    out += g.row({cell(QStringLiteral("Total Records:"), 6, PosStyles::boldLeft()),
                  cell(QString::number(payments.size()), 6, PosStyles::boldRight())});
    // The 6, 6 passed to amountIn repeat the cell's start and width in this row. The transaction
    // rows below split 7 + 5 and pass 7, 5 accordingly.
    out += g.row({cell(QStringLiteral("Total Amount:"), 6, PosStyles::boldLeft()),
                  cell(amountIn(total, 6, 6, rs), 6, PosStyles::boldRight())});
    out += g.hr();
    out += g.text(QStringLiteral("SUMMARY BY METHOD"), PosStyles::boldLeft());
    for (qsizetype i = 0; i < methods.size(); ++i)
        out += g.row({cell(methods[i], 6), cell(amountIn(sums[i], 6, 6, rs), 6, PosStyles::right())});
    out += g.hr();
    out += g.text(QStringLiteral("TRANSACTIONS"), PosStyles::boldLeft());
    out += g.row({cell(QStringLiteral("ORD # / METHOD"), 7, PosStyles::boldLeft()),
                  cell(QStringLiteral("AMOUNT"), 5, PosStyles::boldRight())});
    out += g.hr();
    for (const auto &payment : payments) {
        QString number = payment.orderNumber.trimmed();
        // Strips each leading "#" so that the row's own one is the only one: "12", "#12" and
        // "##12" all print as "#12".
        while (number.startsWith(QLatin1Char('#')))
            number.remove(0, 1);
        // Both values go into one arg call, so a percent sign followed by a digit in the order
        // number is not taken for a placeholder.
        out += g.row({cell(QStringLiteral("#%1 (%2)").arg(number, payment.paymentMethod.toUpper()), 7),
                      cell(amountIn(payment.amount, 7, 5, rs), 5, PosStyles::boldRight())});
        // A missing and an empty transaction id both print as "--".
        const QString txn = payment.transactionId && !payment.transactionId->isEmpty() ? *payment.transactionId
                                                                                        : QStringLiteral("--");
        out += g.text(QStringLiteral("Time: ") + QLocale::c().toString(payment.createdAt, QStringLiteral("dd/MM HH:mm"))
                          + QStringLiteral(" | Txn: ") + txn,
                      PosStyles::plain());
    }
    out += g.hr();
    out += g.feed(2);
    out += g.text(QStringLiteral("*** END OF REPORT ***"), PosStyles::boldCentred());
    out += g.feed(3);
    out += g.cut();
    return out;
}

// ---------------------------------------------------------------------------
// Print sequence
// ---------------------------------------------------------------------------

ThermalPrinter *RestaurantThermalPrinter::_getPrinter(QWidget *)
{
    return thermalPrinterProvider();
}

QCoro::Task<CapabilityProfile> RestaurantThermalPrinter::_getProfile()
{
    auto &cache = profileCache();
    if (!cache)
        cache = CapabilityProfile::defaultProfile();
    // Returns a copy, so a job that is already running keeps its profile if the cache is reset
    // meanwhile.
    co_return *cache;
}

void RestaurantThermalPrinter::resetProfileCache()
{
    profileCache().reset();
}

QCoro::Task<std::optional<bool>> RestaurantThermalPrinter::_runPrint(QWidget *context, JobTexts texts,
                                                                      Composer compose)
{
    // Calls with arguments are made outside the co_await expressions: GCC 12
    // destroys argument temporaries of a co_await expression twice.
    ThermalPrinter *printer = _getPrinter(context);
    // An empty result means that printing never started, here for lack of permission and below for
    // lack of a printer. True and false are kept for jobs that were attempted, and only those show
    // a message from this function.
    if (!co_await printer->checkAndRequestBluetoothPermissions())
        co_return std::nullopt;
    if (!printer->isConnected) {
        // The task is first stored in a variable and then moved into co_await, for the compiler
        // reason given above; the write below does the same.
        auto dialog = printer->listOfBluDialog(context);
        co_await std::move(dialog);
        // Closing the dialog does not mean a printer was chosen, so the connection is tested
        // again.
        if (!printer->isConnected)
            co_return std::nullopt;
    }

    // From here on a progress message is showing, so a std::exception is caught and turned into an
    // error message below instead of leaving the coroutine.
    LoadingOverlay::show(texts.progress);
    bool written = false;
    std::optional<QString> error;
    try {
        const CapabilityProfile profile = co_await _getProfile();
        // A character outside Latin-1, such as one in a dish name in Devanagari, throws here,
        // before writeBytes is called, so no partial bill comes out.
        const QByteArray job = compose(profile);
        auto write = printer->writeBytes(job);
        written = co_await std::move(write);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }

    if (written) {
        LoadingOverlay::showSuccess(texts.success);
        co_return true;
    }
    if (error)
        logPrintError(*error);
    // With withError set the reason is appended straight to the failure text, which is why those
    // texts end in a colon and a blank. Without it the user sees the plain text and an exception's
    // reason goes only to the debug log.
    LoadingOverlay::showError(texts.withError ? texts.failure + error.value_or(writeRefusedText()) : texts.failure);
    co_return false;
}

namespace {
// Makes a print that never started look like a failed one: callers get true only when the data was
// written.
QCoro::Task<bool> asBool(QCoro::Task<std::optional<bool>> print)
{
    const auto result = co_await std::move(print);
    co_return result.value_or(false);
}

// Drops the outcome, which _runPrint has already shown to the user where there was one.
QCoro::Task<void> asVoid(QCoro::Task<std::optional<bool>> print)
{
    co_await std::move(print);
}

// A finished task for an early return; printAllTableQRs is not a coroutine itself and so cannot
// use co_return. answer below does the same for a result.
QCoro::Task<void> nothing()
{
    co_return;
}

QCoro::Task<bool> answer(bool value)
{
    co_return value;
}
} // namespace

// The operations below are plain functions that hand a finished job
// description to the one print coroutine.

QCoro::Task<bool> RestaurantThermalPrinter::printReceipt(QWidget *context, ReceiptArgs receipt)
{
    return asBool(_runPrint(context,
                            {QStringLiteral("Printing Receipt..."), QStringLiteral("Receipt Printed"),
                             QStringLiteral("Failed to print Receipt")},
                            [receipt = std::move(receipt)](const CapabilityProfile &profile) {
                                // The receipt was moved into this function object, so the data
                                // stays alive while the coroutine waits for the permission, the
                                // dialog and the printer, whatever becomes of the caller's copy.
                                return receiptBytes(receipt, profile);
                            }));
}

QCoro::Task<bool> RestaurantThermalPrinter::printKOT(QWidget *context, KotArgs kot)
{
    return asBool(_runPrint(
        context, {QStringLiteral("Printing KOT..."), QStringLiteral("KOT Printed"), QStringLiteral("Failed to print KOT")},
        [kot = std::move(kot)](const CapabilityProfile &profile) { return kotBytes(kot, profile); }));
}

QCoro::Task<void> RestaurantThermalPrinter::printTableQR(QWidget *context, QString tableCode, QString qrData)
{
    return asVoid(_runPrint(
        context, {QStringLiteral("Printing QR..."), QStringLiteral("QR Printed"), QStringLiteral("Failed to print QR")},
        [tableCode = std::move(tableCode), qrData = std::move(qrData)](const CapabilityProfile &profile) {
            return tableQrBytes(tableCode, qrData, profile);
        }));
}

QCoro::Task<void> RestaurantThermalPrinter::printAllTableQRs(QWidget *context, QList<RestaurantTable> tables)
{
    // Ends before _runPrint, so an empty list asks for neither permission nor printer.
    if (tables.isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("No tables available to print"));
        return nothing();
    }
    // Counted before the list is moved into the composing function. The order in which arguments
    // are evaluated is not fixed, so reading the size inside the call could find the list already
    // emptied.
    const qsizetype n = tables.size();
    return asVoid(_runPrint(context,
                            {QStringLiteral("Printing All QRs (%1 tables)...").arg(n),
                             QStringLiteral("All %1 Table QRs Printed").arg(n), QStringLiteral("Failed to print QRs: "),
                             true},
                            [tables = std::move(tables)](const CapabilityProfile &profile) {
                                return allTableQrBytes(tables, profile);
                            }));
}

QCoro::Task<bool> RestaurantThermalPrinter::printAllPayments(QWidget *context, QList<RestaurantPayment> payments)
{
    if (payments.isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("No payments available to print"));
        // Nothing was printed, so the answer is false, the same as for a failed print.
        return answer(false);
    }
    return asBool(_runPrint(context,
                            {QStringLiteral("Printing Payments Report..."), QStringLiteral("Payments Report Printed"),
                             QStringLiteral("Failed to print Payments: "), true},
                            [payments = std::move(payments)](const CapabilityProfile &profile) {
                                // The time is taken when the job is composed, after any wait in
                                // the connection dialog, so the report shows when it was printed
                                // and not when the button was pressed.
                                return paymentsBytes(payments, Clock::now(), profile);
                            }));
}

} // namespace dinevo
