#include "restaurant/views/billing/receipt_preview_dialog.h"

#include "platform/clock.h"
#include "platform/image_loader.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/json_reader.h"
#include "platform/notices.h"
#include "restaurant/views/billing/billing_support.h"
#include "thermal_printer/restaurant_thermal_printer.h"
#include "utils/awaitable_connect.h"
#include "utils/store_lookup.h"
#include "widgets/app_assets.h"
#include "widgets/ui/icons.h"
#include "widgets/painted_parts.h"
#include "widgets/rounded_picture.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/dialog_card.h"
#include "widgets/ui/surface.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>

// The paper picture lives in this folder's own resource file.
static void initBillingAssets()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(billing_assets);
        return true;
    }();
    Q_UNUSED(done)
}

namespace dinevo {

namespace {

constexpr QRgb kInk = Theme::kSlate800;
constexpr QRgb kAmberInk = Theme::kAmber600;
constexpr int kTextLeft = 32;
constexpr int kTextTop = 56;
constexpr int kTextBottom = 78;
constexpr qreal kButtonWidth = 142;
constexpr qreal kButtonHeight = 31;
constexpr qreal kButtonBottomGap = 31;
constexpr qreal kPrintLeft = 34.5;
constexpr qreal kCloseLeft = 193;
constexpr int kWindowSideGap = 16;
constexpr int kWindowTopGap = 20;

std::optional<QString> &gstinOverride()
{
    static std::optional<QString> value;
    return value;
}

QPointer<ReceiptPreviewDialog> &currentPreview()
{
    static QPointer<ReceiptPreviewDialog> dialog;
    return dialog;
}

// The receipt's monospaced type (Courier Prime where installed).
QFont mono(qreal pixelSize, int weight = QFont::Normal, bool italic = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Courier Prime"), QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"),
                   QStringLiteral("monospace")});
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    return f;
}

// A number with a fixed count of decimals, exact halves rounded up.
QString halfUp(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // A little slack so that 1.25 kept as 1.2499999… still rounds up.
    const double r = std::floor(value * scale + 0.5 + 1e-9) / scale;
    return QString::number(r == 0 ? 0.0 : r, 'f', decimals);
}

// The guests as printed: "-" when the record does not say.
QString guestsText(int guests)
{
    return guests > 0 ? QString::number(guests) : QStringLiteral("-");
}

// The paper: the background picture stretched over the card, or a plain
// paper drawn when the picture is missing.
class PaperWidget : public QWidget {
public:
    explicit PaperWidget(QWidget *parent) : QWidget(parent)
    {
        initBillingAssets();
        _picture = AppAssets::pixmap(QStringLiteral("assets/business_tools/order_detail.png"),
                                     QSize(ReceiptPreviewDialog::kCardWidth, ReceiptPreviewDialog::kCardHeight) * 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!_picture.isNull()) {
            p.drawPixmap(rect(), _picture);
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 18, 18);
    }

private:
    QPixmap _picture;
};

// A 28 px line picture, cropped to fill, corners of radius 5.
class LinePicture : public QWidget {
public:
    LinePicture(const QString &address, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(28, 28);
        ImageLoader::instance().load(address, this, [this](const QImage &image) {
            _image = image;
            update();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (_image.isNull())
            return; // nothing drawn in place of a picture that did not load
        QPainter p(this);
        clipToRoundedRect(p, rect(), 5);
        p.drawImage(coverRect(_image.size(), size()), _image);
    }

private:
    QImage _image;
};

// A flat touch area over one of the paper's button faces.
QPushButton *faceButton(const QString &text, const QPixmap &icon, QRgb ink, QWidget *parent)
{
    auto *b = new PaintedButton(QString(), {.radius = 16, .hoverFill = Theme::color(Theme::kWhite, 0.10)}, parent);
    b->setCursor(Qt::PointingHandCursor);
    auto *h = new QHBoxLayout(b);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addStretch(1);
    h->addWidget(billing::iconLabel(icon));
    auto *l = billing::label(text, Theme::font(11.5, QFont::ExtraBold), ink);
    l->setObjectName(QStringLiteral("faceLabel"));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(l);
    h->addStretch(1);
    return b;
}

} // namespace

// ---- Settings ---------------------------------------------------------------------------

QString ReceiptPreviewDialog::gstin()
{
    if (gstinOverride())
        return *gstinOverride();
    const QString fromEnv = qEnvironmentVariable("DINEVO_GSTIN");
    if (!fromEnv.trimmed().isEmpty())
        return fromEnv.trimmed();
    const QSettings settings(QStringLiteral("Dinevo"), QStringLiteral("Dinevo"));
    const QString fromFile = settings.value(QStringLiteral("receipt/gstin")).toString();
    if (!fromFile.trimmed().isEmpty())
        return fromFile.trimmed();
    return QString::fromLatin1(kDefaultGstin);
}

void ReceiptPreviewDialog::setGstin(std::optional<QString> gstin)
{
    gstinOverride() = std::move(gstin);
}

// ---- Opening ------------------------------------------------------------------------------

QCoro::Task<void> ReceiptPreviewDialog::show(QWidget *context, ReceiptPreviewFields fields)
{
    if (fields.order && !fields.isKot && !fields.order->chargesAddUp()) {
        QPointer<QWidget> guard(context);
        auto complete = withOwnCharges(posStore(), *fields.order);
        fields.order = co_await std::move(complete);
        if (context && !guard)
            co_return;
    }
    auto *dialog = new ReceiptPreviewDialog(context, posStore(), kitchenStore(), sessionStore(), std::move(fields));
    co_await dialog->openAndWait();
}

QCoro::Task<RestaurantOrder> ReceiptPreviewDialog::withOwnCharges(PosStore &pos, RestaurantOrder order)
{
    if (order.chargesAddUp())
        co_return order;
    const auto id = JsonReader::parseInteger(order.id.trimmed());
    if (!id || *id <= 0)
        co_return order;
    auto fetch = pos.fetchOrderDetailApi(*id);
    const std::optional<Json> detail = co_await std::move(fetch);
    if (!detail || !detail->is_object())
        co_return order;
    try {
        const RestaurantOrder held = RestaurantOrder::fromJson(*detail);
        if (JsonReader::parseInteger(held.id.trimmed()) != id)
            co_return order;
        // The backend's figures; its lines too when the copy's total is not
        // the backend's (lines were added or taken off since).
        const bool sameTotal = std::llround(held.total * 100) == std::llround(order.total * 100);
        if ((!sameTotal || order.items.isEmpty()) && !held.items.isEmpty())
            order.items = held.items;
        order.subtotal = held.subtotal;
        order.discountAmount = held.discountAmount;
        order.deliveryFee = held.deliveryFee;
        order.taxAmount = held.taxAmount;
        order.total = held.total;
        if (!order.note)
            order.note = held.note;
        if (!order.customerPhone || order.customerPhone->isEmpty())
            order.customerPhone = held.customerPhone;
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("Error reading the order detail: ") + QString::fromUtf8(error.what());
    }
    co_return order;
}

ReceiptPreviewDialog *ReceiptPreviewDialog::current()
{
    auto dialog = currentPreview();
    return dialog && dialog->isVisible() ? dialog.data() : nullptr;
}

ReceiptPreviewDialog::ReceiptPreviewDialog(QWidget *context, PosStore &pos, KitchenStore &kitchen,
                                           SessionStore &session, ReceiptPreviewFields fields)
    : OverlayDialog(context, {.barrierOpacity = 0.5,
                              .barrierDismissible = true,
                              .minCardWidth = kCardWidth,
                              .maxCardWidth = kCardWidth,
                              .widthFactor = 1.0,
                              .radius = 0,
                              .sideMargin = kWindowSideGap}),
      _pos(pos), _kitchen(kitchen), _session(session), _fields(std::move(fields))
{
    setObjectName(QStringLiteral("PosReceiptPreviewDialog"));
    currentPreview() = this;
    // A transparent dialog surface without a shadow: the paper is the card.
    dropSoftShadow(card());
    ui::hideDialogCard(this);
    card()->setFixedSize(kCardWidth, kCardHeight);
    _build();
}

ReceiptPreviewDialog::~ReceiptPreviewDialog() = default;

// ---- Resolution ------------------------------------------------------------------------------

ReceiptValues ReceiptPreviewDialog::resolveForPreview() const
{
    return _resolve(false);
}

ReceiptValues ReceiptPreviewDialog::resolveForPrint() const
{
    return _resolve(true);
}

ReceiptValues ReceiptPreviewDialog::_resolve(bool forPrint) const
{
    ReceiptValues v;
    const auto &order = _fields.order;
    const QList<RestaurantOrder> orders = _kitchen.orders.value();
    const std::optional<RestaurantOrder> first = orders.isEmpty() ? std::nullopt : std::optional(orders.first());
    const QList<RestaurantCartItem> cart = _pos.cartItems.value();

    // 1. Lines
    if (!forPrint) {
        if (_fields.items)
            v.lines = *_fields.items;
        else if (order)
            v.lines = order->items;
        else if (!cart.isEmpty())
            v.lines = cart;
        else if (first)
            v.lines = first->items;
    } else if (_fields.items && !_fields.items->isEmpty()) {
        v.lines = *_fields.items;
    } else if (order) {
        // The given order's own lines, even none: never the cart's or
        // another order's lines under this order's number.
        v.lines = order->items;
    } else if (!_fields.items) {
        if (!cart.isEmpty())
            v.lines = cart;
        else if (first)
            v.lines = first->items;
    }

    // 2. Order number
    if (order)
        v.orderNumber = order->orderNumber;
    else if (first)
        v.orderNumber = first->orderNumber;
    else
        v.orderNumber = QStringLiteral("ORD-") + QString::number(Clock::now().toMSecsSinceEpoch()).mid(7);

    // 3. KOT label
    if (_fields.kotNumber)
        v.kotLabel = *_fields.kotNumber;
    else if (order && order->allKotNumbers && !order->allKotNumbers->isEmpty())
        v.kotLabel = order->allKotNumbers->startsWith(QStringLiteral("KOT"))
            ? *order->allKotNumbers
            : QStringLiteral("KOT #") + *order->allKotNumbers;
    else
        v.kotLabel = QStringLiteral("KOT #") + QString::number(_kitchen.kots.value().size() + 100);

    // 4, 5. Date-time and order type
    v.dateTime = order ? order->dateTime : Clock::now();
    v.orderType = order ? order->orderType : _pos.orderType.value();

    // 6. Table label
    if (v.orderType == OrderType::takeaway)
        v.tableLabel = QStringLiteral("Takeaway");
    else if (v.orderType == OrderType::delivery)
        v.tableLabel = QStringLiteral("Delivery");
    else if (order)
        v.tableLabel = order->tableCode && !order->tableCode->isEmpty() ? *order->tableCode : QStringLiteral("No Table");
    else {
        const auto table = _pos.selectedTable.value();
        v.tableLabel = table ? QStringLiteral("Table ") + table->tableCode : QStringLiteral("No Table");
    }

    const auto customer = _pos.selectedCustomer.value();
    // 7. Customer name
    const QString walkIn = QStringLiteral("Walk-in Guest");
    if (order) {
        v.customerName = order->customerName.isEmpty() ? walkIn : order->customerName;
    } else {
        const QString held = _pos.customerName.value();
        if (!held.isEmpty() && held != walkIn)
            v.customerName = held;
        else if (customer && !customer->name.isEmpty())
            v.customerName = customer->name;
        else if (first && !first->customerName.isEmpty())
            v.customerName = first->customerName == QStringLiteral("Guest") ? walkIn : first->customerName;
        else
            v.customerName = walkIn;
    }

    // 8. Phone
    if (order) {
        v.phone = order->customerPhone.value_or(QString());
    } else {
        const QString held = _pos.customerPhone.value();
        if (!held.isEmpty())
            v.phone = held;
        else if (customer && !customer->phone.isEmpty())
            v.phone = customer->phone;
        else if (first && first->customerPhone && !first->customerPhone->isEmpty())
            v.phone = *first->customerPhone;
    }

    // 9-13. Waiter, address, rider, note, guests: a stored order's own (the
    // POS's belong to the order in hand only).
    v.waiter = order ? order->waiterName.value_or(QString()) : QString();
    if (order) {
        v.guests = int(order->numberOfPax);
        v.note = order->note.value_or(QString()).trimmed();
    } else {
        v.address = customer ? customer->deliveryAddress : QString();
        if (const auto rider = _pos.selectedDeliveryExecutive.value())
            v.rider = rider->name;
        v.note = _pos.orderNote.value().trimmed();
        v.guests = _pos.paxCount.value();
    }

    // 14-20. Amounts
    if (order) {
        v.subtotal = order->subtotal;
    } else if (_pos.subtotal() > 0) {
        v.subtotal = _pos.subtotal();
    } else {
        double sum = 0;
        for (const auto &line : v.lines)
            sum += line.unitPrice() * double(line.quantity);
        v.subtotal = sum;
    }
    v.discount = order ? order->discountAmount : _pos.discountAmount();
    // A stored order's own fee; the POS's fee belongs to the order in hand.
    if (order)
        v.deliveryFee = order->deliveryFee;
    else
        v.deliveryFee = v.orderType == OrderType::delivery ? _pos.deliveryFee.value() : 0;
    v.net = v.subtotal - v.discount;
    const double rate = _pos.effectiveTaxRate.value();
    if (order)
        v.tax = order->taxAmount;
    else if (_pos.tax() > 0)
        v.tax = _pos.tax();
    else
        v.tax = qMax(v.net, 0.0) * rate / 100.0;
    if (v.tax > 0 && v.net > 0)
        v.taxRate = v.tax / v.net * 100.0;
    else if (rate > 0)
        v.taxRate = rate;
    else if (v.tax > 0)
        v.taxRate = 5;
    else
        v.taxRate = 0;
    v.grandTotal = order ? order->total : v.net + v.tax + v.deliveryFee;
    return v;
}

// ---- The paper -----------------------------------------------------------------------------

void ReceiptPreviewDialog::_build()
{
    const bool kot = _fields.isKot;
    const ReceiptValues v = resolveForPreview();

    _paper = new PaperWidget(card());
    _paper->setObjectName(QStringLiteral("receiptPaper"));
    _paper->setGeometry(0, 0, kCardWidth, kCardHeight);

    _scroll = new QScrollArea(_paper);
    _scroll->setObjectName(QStringLiteral("receiptScroll"));
    _scroll->setGeometry(kTextLeft, kTextTop, kCardWidth - 2 * kTextLeft, kCardHeight - kTextTop - kTextBottom);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::enableDragScroll(_scroll);
    _text = new QWidget;
    _text->setObjectName(QStringLiteral("receiptText"));
    auto *layout = new QVBoxLayout(_text);
    layout->setContentsMargins(0, 0, 2, 8);
    layout->setSpacing(3);

    auto makeLabel = [](const QString &text, const QFont &font, QRgb color) {
        auto *l = billing::label(text, font, color);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        return l;
    };
    auto centred = [&](const QString &text, qreal size, bool bold) {
        auto *l = makeLabel(text, mono(size, bold ? QFont::Bold : QFont::Normal), kInk);
        l->setAlignment(Qt::AlignHCenter);
        l->setWordWrap(true);
        layout->addWidget(l);
        _shown.append(text);
    };
    auto rule = [&](bool heavy = false) {
        auto *line = new PaintedBox({.fill = Theme::color(kInk, heavy ? 0.85 : 0.45)});
        line->setFixedHeight(heavy ? 2 : 1);
        layout->addSpacing(3);
        layout->addWidget(line);
        layout->addSpacing(3);
        _shown.append(heavy ? QStringLiteral("====") : QStringLiteral("----"));
    };
    // Two texts at the two ends of a row.
    auto ends = [&](const QString &left, const QString &right, const QFont &font, QRgb color = kInk) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(makeLabel(left, font, color));
        row->addStretch(1);
        auto *r = makeLabel(right, font, color);
        r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(r);
        layout->addLayout(row);
        _shown.append(left + QStringLiteral(" | ") + right);
    };
    // A label at the left, the value aligned right in the remaining width (wrapping).
    auto labelled = [&](const QString &labelText, const QString &value, const QFont &labelFont, const QFont &valueFont,
                        QRgb color = kInk) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        auto *l = makeLabel(labelText, labelFont, color);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row->addWidget(l, 0, Qt::AlignTop);
        auto *r = makeLabel(value, valueFont, color);
        r->setAlignment(Qt::AlignRight | Qt::AlignTop);
        r->setWordWrap(true);
        row->addWidget(r, 1);
        layout->addLayout(row);
        _shown.append(labelText + QStringLiteral(" | ") + value);
    };

    const QFont body = mono(10.5);
    const QFont bodyBold = mono(10.5, QFont::Bold);

    // 1-3. Head
    const auto restaurant = _session.currentRestaurant.value();
    const auto branch = _session.activeBranch.value();
    centred((restaurant ? restaurant->name : QStringLiteral("Restaurant")).toUpper(), 14.5, true);
    centred((branch ? branch->name : QStringLiteral("Branch")) + QStringLiteral(" • GSTIN: ") + gstin(), 9.5, false);
    layout->addSpacing(2);
    centred(kot ? QStringLiteral("*** KITCHEN ORDER TICKET (KOT) ***") : QStringLiteral("*** TAX INVOICE / CASH BILL ***"),
            10, true);
    // 4-7. Order block
    rule();
    ends(kot ? v.kotLabel : v.orderNumber, v.tableLabel, bodyBold);
    ends(QStringLiteral("Type: ") + orderTypeLabel(v.orderType), QStringLiteral("Pax: ") + guestsText(v.guests), body);
    const QLocale english(QLocale::English);
    ends(QStringLiteral("Date: ") + english.toString(v.dateTime, QStringLiteral("dd/MM/yyyy")),
         QStringLiteral("Time: ") + english.toString(v.dateTime, QStringLiteral("HH:mm")), body);
    // 8-13. People
    rule();
    labelled(QStringLiteral("Customer:"), v.customerName, bodyBold, bodyBold);
    if (!v.phone.isEmpty())
        ends(QStringLiteral("Phone:"), v.phone, body);
    if (!v.waiter.isEmpty())
        ends(QStringLiteral("Waiter:"), v.waiter, body);
    if (v.orderType == OrderType::delivery) {
        if (!v.address.isEmpty())
            labelled(QStringLiteral("Address:"), v.address, body, body);
        if (v.rider || !_fields.order)
            ends(QStringLiteral("Rider:"), v.rider.value_or(QStringLiteral("Not Assigned")), body);
    }
    if (!v.note.isEmpty())
        labelled(QStringLiteral("Note:"), v.note, mono(10.5, QFont::Bold), mono(10.5, QFont::Normal, true), kAmberInk);
    // 14. Column heads
    rule();
    {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        auto *qty = makeLabel(QStringLiteral("QTY"), bodyBold, kInk);
        qty->setFixedWidth(34);
        row->addWidget(qty);
        row->addWidget(makeLabel(QStringLiteral("ITEM"), bodyBold, kInk), 1);
        QString shown = QStringLiteral("QTY | ITEM");
        if (!kot) {
            auto *amount = makeLabel(QStringLiteral("AMOUNT"), bodyBold, kInk);
            amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->addWidget(amount);
            shown += QStringLiteral(" | AMOUNT");
        }
        layout->addLayout(row);
        _shown.append(shown);
    }
    rule();
    // 15. Lines
    if (v.lines.isEmpty()) {
        auto *none = makeLabel(QStringLiteral("No items found for this order"), mono(10.5, QFont::Normal, true),
                               Theme::kTextSecondary);
        none->setAlignment(Qt::AlignHCenter);
        layout->addWidget(none);
        _shown.append(none->text());
    }
    for (const auto &line : v.lines) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        QStringList shown;
        if (!line.menuItem.imageUrl.isEmpty())
            row->addWidget(new LinePicture(line.menuItem.imageUrl, _text), 0, Qt::AlignTop);
        const QString qtyText = QString::number(line.quantity) + QStringLiteral("x");
        auto *qty = makeLabel(qtyText, bodyBold, kInk);
        qty->setMinimumWidth(28);
        qty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row->addWidget(qty, 0, Qt::AlignTop);
        shown << qtyText;
        auto *col = new QVBoxLayout;
        col->setSpacing(1);
        auto *name = makeLabel(line.menuItem.name, body, kInk);
        name->setWordWrap(true);
        col->addWidget(name);
        shown << line.menuItem.name;
        if (line.selectedVariation) {
            const QString variation = QStringLiteral("(") + line.selectedVariation->variationName + QStringLiteral(")");
            auto *l = makeLabel(variation, mono(9.5), Theme::kTextSecondary);
            l->setWordWrap(true);
            col->addWidget(l);
            shown << variation;
        }
        for (const auto &option : line.modifiers) {
            if (option.name.trimmed().isEmpty())
                continue;
            const QString optionText = QStringLiteral("+ ") + option.name;
            auto *l = makeLabel(optionText, mono(9.5), Theme::kTextSecondary);
            l->setWordWrap(true);
            col->addWidget(l);
            shown << optionText;
        }
        if (line.note && !line.note->isEmpty()) {
            const QString note = QStringLiteral("Note: ") + *line.note;
            auto *l = makeLabel(note, mono(9.5, QFont::Normal, true), kAmberInk);
            l->setWordWrap(true);
            col->addWidget(l);
            shown << note;
        }
        row->addLayout(col, 1);
        if (!kot) {
            const QString amount = Money::amount(line.unitPrice() * double(line.quantity));
            auto *a = makeLabel(amount, bodyBold, kInk);
            a->setAlignment(Qt::AlignRight | Qt::AlignTop);
            row->addWidget(a, 0, Qt::AlignTop);
            shown << amount;
        }
        layout->addLayout(row);
        _shown.append(shown.join(QStringLiteral(" | ")));
    }
    // 16. Totals
    if (!kot) {
        rule();
        auto receiptRow = [&](const QString &labelText, const QString &amount) {
            ends(labelText, amount, mono(10.5));
        };
        receiptRow(QStringLiteral("Sub Total"), Money::amount(v.subtotal));
        if (v.discount > 0) {
            // The POS's discount setting describes the order in hand only.
            const bool percent = !_fields.order && _pos.discountType.value() == QStringLiteral("percent");
            const QString labelText = percent ? QStringLiteral("Discount (") + halfUp(_pos.discountValue.value(), 0) +
                                                    QStringLiteral("%)")
                                              : QStringLiteral("Discount");
            receiptRow(labelText, Money::amount(-v.discount));
        }
        if (v.deliveryFee > 0)
            receiptRow(QStringLiteral("Delivery Fee"), Money::amount(v.deliveryFee));
        if (v.tax > 0) {
            const QString half = halfUp(v.taxRate / 2, 1);
            const auto [cgst, sgst] = RestaurantThermalPrinter::gstHalves(v.tax);
            receiptRow(QStringLiteral("CGST (") + half + QStringLiteral("%)"), Money::amount(cgst));
            receiptRow(QStringLiteral("SGST (") + half + QStringLiteral("%)"), Money::amount(sgst));
            receiptRow(QStringLiteral("Total GST (") + halfUp(v.taxRate, 0) + QStringLiteral("%)"),
                       Money::amount(v.tax));
        } else {
            receiptRow(QStringLiteral("Tax (GST 0%)"), Money::amount(0));
        }
        rule(true);
        auto *row = new QHBoxLayout;
        row->addWidget(makeLabel(QStringLiteral("GRAND TOTAL"), mono(11.5, QFont::Bold), kInk));
        row->addStretch(1);
        row->addWidget(makeLabel(Money::amount(v.grandTotal), mono(12.5, QFont::Bold), kInk));
        layout->addLayout(row);
        _shown.append(QStringLiteral("GRAND TOTAL | ") + Money::amount(v.grandTotal));
    }
    // 17. Foot
    layout->addSpacing(8);
    centred(kot ? QStringLiteral("*** KITCHEN COPY ***") : QStringLiteral("THANK YOU FOR DINING WITH US!"), 10.5, true);
    layout->addStretch(1);
    _scroll->setWidget(_text);
    ui::setTransparent(_scroll);

    // The two buttons over the paper's faces.
    const int buttonTop = int(std::round(kCardHeight - kButtonBottomGap - kButtonHeight));
    _print = faceButton(kot ? QStringLiteral("Print KOT") : QStringLiteral("Print Receipt"),
                        ui::pixmap(ui::Glyph::printer, Qt::white, 15), Theme::kOnPrimary, _paper);
    _print->setObjectName(QStringLiteral("receiptPrint"));
    _print->setGeometry(int(std::round(kPrintLeft)), buttonTop, int(kButtonWidth), int(kButtonHeight));
    connect(_print, &QPushButton::clicked, this, [this] { printPdf(); });
    _close = faceButton(QStringLiteral("Close"), ui::pixmap(ui::Glyph::close, Theme::color(kInk), 15), kInk,
                        _paper);
    _close->setObjectName(QStringLiteral("receiptClose"));
    _close->setGeometry(int(kCloseLeft), buttonTop, int(kButtonWidth), int(kButtonHeight));
    connect(_close, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

QStringList ReceiptPreviewDialog::shownTexts() const
{
    return _shown;
}

// ---- Printing ------------------------------------------------------------------------------

QCoro::Task<bool> printPosThermal(QWidget *context, const SessionStore &session, bool isKot, ReceiptValues values)
{
    const auto restaurant = session.currentRestaurant.value();
    const auto branch = session.activeBranch.value();
    const QString restaurantName = restaurant ? restaurant->name : QStringLiteral("Restaurant");
    const QString branchName = branch ? branch->name : QStringLiteral("Branch");
    const QString guests = guestsText(values.guests);
    // The fields a KOT and a receipt both carry.
    const auto fillShared = [&](auto &args) {
        args.restaurantName = restaurantName;
        args.tableName = values.tableLabel;
        args.orderType = orderTypeLabel(values.orderType);
        args.pax = guests;
        args.dateTime = values.dateTime;
        args.waiterName = values.waiter;
        args.note = values.note;
        args.items = values.lines;
    };
    if (isKot) {
        RestaurantThermalPrinter::KotArgs kot;
        fillShared(kot);
        kot.kotNumber = values.kotLabel;
        auto print = RestaurantThermalPrinter::printKOT(context, std::move(kot));
        co_return co_await std::move(print);
    }
    RestaurantThermalPrinter::ReceiptArgs receipt;
    fillShared(receipt);
    receipt.branchName = branchName;
    receipt.orderNumber = values.orderNumber;
    receipt.customerName = values.customerName;
    receipt.customerPhone = values.phone;
    receipt.address = values.address;
    receipt.riderName = values.rider.value_or(QString());
    receipt.subtotal = values.subtotal;
    receipt.discount = values.discount;
    receipt.deliveryCharge = values.deliveryFee;
    receipt.tax = values.tax;
    receipt.total = values.grandTotal;
    auto print = RestaurantThermalPrinter::printReceipt(context, std::move(receipt));
    co_return co_await std::move(print);
}

QCoro::Task<void> ReceiptPreviewDialog::printPdf()
{
    const bool kot = _fields.isKot;
    try {
        ReceiptValues values = resolveForPrint();
        if (values.lines.isEmpty()) {
            // Nothing to print: no empty ticket, no lines of another order.
            notice::info(QStringLiteral("No items found for this order"));
            co_return;
        }
        co_await awaitableConnect(printPosThermal(this, _session, kot, std::move(values)), this, [this, kot](bool printed) {
            if (!printed || !isVisible())
                return;
            done(QDialog::Accepted);
            notice::success(kot ? QStringLiteral("KOT sent to kitchen printer!")
                                            : QStringLiteral("Receipt printed successfully!"));
        });
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("Print error: ") + QString::fromUtf8(error.what());
    }
}

// ---- Placement ------------------------------------------------------------------------------

void ReceiptPreviewDialog::_placeReceiptCard()
{
    QFrame *frame = card();
    if (!frame)
        return;
    // The card keeps its size; it is centred in the area inside the margins.
    const QRect area = rect().adjusted(kWindowSideGap, kWindowTopGap, -kWindowSideGap, -kWindowTopGap);
    frame->setFixedSize(kCardWidth, kCardHeight);
    frame->move(area.center().x() - kCardWidth / 2 + 1, area.center().y() - kCardHeight / 2 + 1);
}

void ReceiptPreviewDialog::resizeEvent(QResizeEvent *event)
{
    OverlayDialog::resizeEvent(event);
    _placeReceiptCard();
}

void ReceiptPreviewDialog::showEvent(QShowEvent *event)
{
    OverlayDialog::showEvent(event);
    _placeReceiptCard();
}

bool ReceiptPreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = OverlayDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Resize)
        _placeReceiptCard();
    return handled;
}

} // namespace dinevo
