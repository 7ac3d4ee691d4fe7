/*
 * Works out what a bill or a KOT should say, lays it out as a printer page, shows that page on a
 * picture of paper and prints it on request. show() first rereads a bill's order from the backend
 * and only then makes the dialog. The constructor resolves the values once, from the given fields
 * and the stores, and turns them into printer arguments that are kept. The drawn page and the
 * printed one both come from those arguments, so a store that changes later does not alter an open
 * preview.
 */
#include "restaurant/views/billing/receipt_preview_dialog.h"

#include "platform/clock.h"
#include "platform/formatting.h"
#include "platform/loading_overlay.h"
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
#include "widgets/ui/awaitable_connect.h"
#include "widgets/ui/looks.h"
#include "widgets/app_assets.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/dialog_card.h"
#include "widgets/ui/surface.h"

#include <QDebug>
#include <QFontMetricsF>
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

#include <algorithm>
#include <cmath>
#include <exception>

// The paper picture lives in this folder's own resource file.
static void initBillingAssets()
{
    // The static initialiser runs the registration once, however many papers are made. The
    // function stands outside the namespace because Q_INIT_RESOURCE does not work inside one.
    static const bool done = [] {
        Q_INIT_RESOURCE(billing_assets);
        return true;
    }();
    Q_UNUSED(done)
}

namespace dinevo {

namespace {

constexpr QRgb kInk = Theme::kSlate800;
constexpr int kTextLeft = 32;
constexpr int kTextTop = 56;
// The buttons take the lowest 31 + 31 = 62 px of the card, so 78 leaves 16 px between the text and
// the buttons.
constexpr int kTextBottom = 78;
// These place the touch areas over the button faces of the picture, so they change together with
// it. Print runs from 35 (34.5 rounded) to 177 and Close starts at 193, which leaves 16 px between
// them.
constexpr qreal kButtonWidth = 142;
constexpr qreal kButtonHeight = 31;
constexpr qreal kButtonBottomGap = 31;
constexpr qreal kPrintLeft = 34.5;
constexpr qreal kCloseLeft = 193;
constexpr int kWindowSideGap = 16;
constexpr int kWindowTopGap = 20;

// No value means no override, while an empty string is an override too and gives an empty GSTIN.
// Being a local static, it is made on first use and does not depend on the order in which globals
// are set up.
std::optional<QString> &gstinOverride()
{
    static std::optional<QString> value;
    return value;
}

// The QPointer turns null by itself when the dialog is deleted, so current() never hands out a
// dangling pointer.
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
    // Pixel sizes are whole numbers, so 13.5 becomes 14 and 12.5 becomes 13; qMax keeps the size
    // at 1 or more, as Qt refuses 0.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    f.setItalic(italic);
    return f;
}

// The paper: the background picture stretched over the card, or a plain
// paper drawn when the picture is missing.
class PaperWidget : public QWidget {
public:
    explicit PaperWidget(QWidget *parent) : QWidget(parent)
    {
        // The resource has to be registered before the picture is looked up in the next statement.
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
        p.setBrush(Theme::color(Theme::kWhite));
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 18, 18);
    }

private:
    QPixmap _picture;
};

// The printed page drawn as the paper shows it: 32 columns of a monospaced
// type, each text at the column (or dot) where the printer puts it, a
// double-height text twice as tall, bold where the printer prints bold.
class PageView : public QWidget {
public:
    // The order matters here: the font gives the character width and the row height, and _height()
    // needs the row height. The page's lines are copied, so the view does not depend on the page
    // it was given.
    PageView(const PrintPage &page, int width) : _lines(page.lines())
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // The largest type whose 32 columns fit the width.
        qreal size = 14;
        // For a width of 320 a character may be at most 320 / 32 = 10 px wide. If no size fits,
        // the loop ends with the last one tried, 6.5, and the row is then wider than the view.
        for (; size > 6; size -= 0.5) {
            _font = mono(size);
            if (QFontMetricsF(_font).horizontalAdvance(QLatin1Char('M')) * kColumns <= width)
                break;
        }
        const QFontMetricsF metrics(_font);
        _charWidth = metrics.horizontalAdvance(QLatin1Char('M'));
        _lineHeight = std::ceil(metrics.height() + 2);
        // The minimum height makes the scroll area scroll when the page is longer than its window;
        // the 8 px are free space below the last row.
        setMinimumHeight(int(std::ceil(_height())) + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(QColor::fromRgba(kInk));
        // Centres the block of 32 columns. When the type is wider than the view, max() keeps the
        // first column at the left edge instead of pushing it out of sight.
        const qreal left = std::max(0.0, (width() - _charWidth * kColumns) / 2);
        QFont bold = _font;
        bold.setWeight(QFont::Bold);
        qreal y = 0;
        // Draws one text at the current y and returns the height it took, leaving it to the caller
        // to move y. Only the vertical axis is scaled, so a tall text keeps its column width: with
        // rows of 16 px it is laid out in 16 px, painted over 32 and returns 32. The rectangle is
        // one character wider than the text, as slack for glyphs broader than the measured M.
        const auto draw = [&](qreal x, const QString &text, bool isBold, bool tall) {
            p.setFont(isBold ? bold : _font);
            const qreal rowHeight = tall ? 2 * _lineHeight : _lineHeight;
            p.save();
            p.translate(left + x, y);
            if (tall)
                p.scale(1, 2);
            p.drawText(QRectF(0, 0, _charWidth * (text.size() + 1), _lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       text);
            p.restore();
            return rowHeight;
        };
        for (const auto &line : _lines) {
            switch (line.kind) {
            case PrintPage::Line::Kind::feed:
                y += _lineHeight * line.feed;
                break;
            case PrintPage::Line::Kind::text:
                // The column already says where the text starts, so the spaces around it are
                // dropped before drawing.
                y += draw(PrintPage::columnOf(line) * _charWidth, line.text.trimmed(), line.styles.bold,
                          line.styles.doubleHeight);
                break;
            case PrintPage::Line::Kind::cells: {
                // All segments of the line are drawn at the same y, and y moves on once, by the
                // tallest of them. Starting from one row keeps a line without segments one row
                // high.
                qreal tallest = _lineHeight;
                // Turns printer dots into pixels: a segment at three times kCharDots lands on
                // column 3, which is 24 px when a character is 8 px wide.
                for (const auto &segment : line.segments)
                    tallest = std::max(tallest, draw(segment.dot * _charWidth / EscPosGenerator::kCharDots,
                                                     segment.text, segment.bold, segment.doubleHeight));
                y += tallest;
                break;
            }
            }
        }
    }

private:
    static constexpr int kColumns = EscPosGenerator::kCharsPerLine;

    // Adds up the rows by the same rules as paintEvent(). The two have to change together,
    // otherwise the end of the page is cut off or blank space follows it.
    qreal _height() const
    {
        qreal height = 0;
        for (const auto &line : _lines) {
            if (line.kind == PrintPage::Line::Kind::feed)
                height += _lineHeight * line.feed;
            else if (line.kind == PrintPage::Line::Kind::text)
                height += line.styles.doubleHeight ? 2 * _lineHeight : _lineHeight;
            else
                height += std::any_of(line.segments.begin(), line.segments.end(),
                                      [](const PosSegment &s) { return s.doubleHeight; })
                    ? 2 * _lineHeight
                    : _lineHeight;
        }
        return height;
    }

    QList<PrintPage::Line> _lines;
    QFont _font;
    qreal _charWidth = 8;
    qreal _lineHeight = 14;
};

// A flat touch area over one of the paper's button faces.
QPushButton *faceButton(const QString &text, const QPixmap &icon, QRgb ink, QWidget *parent)
{
    // The button itself has no text; icon and words are child widgets between two equal stretches,
    // which keeps them centred as a pair.
    auto *b = new PaintedButton(QString(), {.radius = Theme::kRadiusLarge, .hoverFill = Theme::color(Theme::kWhite, 0.10)}, parent);
    b->setCursor(Qt::PointingHandCursor);
    auto *h = new QHBoxLayout(b);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addStretch(1);
    h->addWidget(billing::iconLabel(icon));
    auto *l = billing::label(text, ui::font(ui::TextRole::caption, QFont::ExtraBold), ink);
    l->setObjectName(QStringLiteral("faceLabel"));
    // Lets the mouse through, so a press on the words lands on the button beneath.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(l);
    h->addStretch(1);
    return b;
}

} // namespace

// ---- Settings ---------------------------------------------------------------------------

QString ReceiptPreviewDialog::gstin()
{
    // The first source that has a value wins: the override, the environment variable, the
    // settings, then the default. Environment and settings are skipped when they hold only blanks
    // and are trimmed otherwise; the override is returned exactly as set, even when empty.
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

// Passing std::nullopt brings back the lookup through environment, settings and default. A preview
// that is already open keeps its number, since its printer arguments were filled when it was
// built.
void ReceiptPreviewDialog::setGstin(std::optional<QString> gstin)
{
    gstinOverride() = std::move(gstin);
}

// ---- Opening ------------------------------------------------------------------------------

QCoro::Task<void> ReceiptPreviewDialog::show(QWidget *context, BillingStores stores, ReceiptPreviewFields fields)
{
    // A KOT, and a preview without an order, skip the reread and go straight to the dialog with
    // the fields as given.
    if (fields.order && !fields.isKot) {
        // A bill shows the order as the backend holds it: every line of a
        // running order (not only the cart's that joined it), its totals and
        // whether it is paid or on Due.
        QPointer<QWidget> guard(context);
        LoadingOverlay::show(QStringLiteral("Loading bill..."));
        auto reread = heldOrder(stores.pos, *fields.order);
        const Result<std::optional<RestaurantOrder>> read = co_await std::move(reread);
        // Taken down before any of the returns below, so the overlay does not stay on screen when
        // the opener has gone.
        LoadingOverlay::dismiss();
        // A context that was given but died during the wait ends the opening, as the dialog would
        // otherwise be built on a deleted widget. A null context from the start is allowed and
        // goes on.
        if (context && !guard)
            co_return;
        // A failed read and an answer without a usable order both end up empty here. Only a
        // failure brings the warning, and a dropped request stays silent; in each of these cases
        // the opener's copy is used.
        const std::optional<RestaurantOrder> held = read.value_or(std::nullopt);
        if (!read && read.error().kind != ApiErrorKind::dropped)
            // The opener's copy stands in for the backend's, which may hold
            // more lines or other totals: the cashier reads it as such.
            notice::warning(QStringLiteral("Could not load this order (%1): the receipt shows this screen's copy.")
                                .arg(read.error().message));
        if (held) {
            // The backend's lines win over the opener's; a detail without
            // lines keeps what the opener had.
            RestaurantOrder order = *held;
            // _resolveHeader() prefers given lines over the order's, so the given ones have to be
            // cleared for the backend's lines to show. When the detail has no lines, fields.items
            // stays and the order takes over the copy's lines.
            if (!order.items.isEmpty())
                fields.items.reset();
            else
                order.items = fields.order->items;
            fields.order = std::move(order);
        } else if (!fields.order->chargesAddUp()) {
            // Reached only when the reread gave no order and the copy's amounts do not add up.
            // This asks the backend once more and gets the copy back unchanged if that fails too.
            auto complete = withOwnCharges(stores.pos, *fields.order);
            fields.order = co_await std::move(complete);
            if (context && !guard)
                co_return;
        }
    }
    // The fields are moved into the dialog, so they must not be read here afterwards.
    auto *dialog = new ReceiptPreviewDialog(context, stores.pos, stores.kitchen, stores.session, std::move(fields));
    co_await dialog->openAndWait();
}

// Gives one of three results: an error when the fetch fails, an empty value when there is nothing
// usable, or the backend's order completed from the copy. An id of "0" returns empty without any
// request. The copy is taken by value so that it lives across the wait, while the store is only
// referenced and has to outlive the task.
QCoro::Task<Result<std::optional<RestaurantOrder>>> ReceiptPreviewDialog::heldOrder(PosStore &pos, RestaurantOrder copy)
{
    using Held = std::optional<RestaurantOrder>;
    const auto id = JsonReader::parseInteger(copy.id.trimmed());
    if (!id || *id <= 0)
        co_return Held{};
    auto fetch = pos.fetchOrderDetailApi(*id);
    const Result<Json> detail = co_await std::move(fetch);
    if (!detail)
        co_return detail.error();
    if (!detail->is_object())
        co_return Held{};
    try {
        RestaurantOrder held = RestaurantOrder::fromJson(*detail);
        // An answer about another order counts as no answer, so its lines cannot appear under this
        // order's number.
        if (JsonReader::parseInteger(held.id.trimmed()) != id)
            co_return Held{};
        // What the detail does not say, the copy does.
        if (!JsonReader::get(*detail, "formatted_order_number") && !JsonReader::get(*detail, "order_number"))
            held.orderNumber = copy.orderNumber;
        // Here an empty text counts as missing, just like an absent one, and the copy's value is
        // used.
        if (!held.tableCode || held.tableCode->isEmpty())
            held.tableCode = copy.tableCode;
        // The name is a plain string and cannot tell "not sent" from a default, so the raw JSON is
        // asked for its keys. The order number and the date-time are handled in the same way.
        if (!JsonReader::get(*detail, "customer") && !JsonReader::get(*detail, "customer_name"))
            held.customerName = copy.customerName;
        if (!held.customerPhone || held.customerPhone->isEmpty())
            held.customerPhone = copy.customerPhone;
        if (!held.waiterName || held.waiterName->isEmpty())
            held.waiterName = copy.waiterName;
        if (!held.allKotNumbers || held.allKotNumbers->isEmpty())
            held.allKotNumbers = copy.allKotNumbers;
        // Unlike the fields above, an empty note from the backend is kept: only an absent note
        // takes the copy's, so a note that was emptied does not come back.
        if (!held.note)
            held.note = copy.note;
        if (!JsonReader::get(*detail, "date_time") && !JsonReader::get(*detail, "created_at"))
            held.dateTime = copy.dateTime;
        co_return Held(std::move(held));
    } catch (const std::exception &error) {
        // A detail that cannot be read is logged and ends as an empty value, not an error, so
        // show() gives no warning for it.
        qDebug().noquote() << QStringLiteral("Error reading the order detail: ") + QString::fromUtf8(error.what());
    }
    co_return Held{};
}

// Replaces the amounts of the copy with the backend's. Whenever that is not possible (no positive
// id, failed fetch, another order's id, unreadable detail) the order comes back without the new
// amounts, so the caller can use the result without checking it. The order is passed by value and
// stays alive during the wait.
QCoro::Task<RestaurantOrder> ReceiptPreviewDialog::withOwnCharges(PosStore &pos, RestaurantOrder order)
{
    if (order.chargesAddUp())
        co_return order;
    const auto id = JsonReader::parseInteger(order.id.trimmed());
    if (!id || *id <= 0)
        co_return order;
    auto fetch = pos.fetchOrderDetailApi(*id);
    const Result<Json> detail = co_await std::move(fetch);
    if (!detail || !detail->is_object())
        co_return order;
    try {
        const RestaurantOrder held = RestaurantOrder::fromJson(*detail);
        if (JsonReader::parseInteger(held.id.trimmed()) != id)
            co_return order;
        // The backend's figures; its lines too when the copy's total is not
        // the backend's (lines were added or taken off since).
        const bool sameTotal = std::llround(held.total * 100) == std::llround(order.total * 100);
        // The totals were compared in whole hundredths, so 693.00 and 692.9999 both count as 69300
        // and are the same, while 693.01 differs. Lines are never replaced by an empty list.
        if ((!sameTotal || order.items.isEmpty()) && !held.items.isEmpty())
            order.items = held.items;
        // The five amounts are taken over together; mixing the backend's total with the copy's tax
        // or discount would give a receipt that does not add up.
        order.subtotal = held.subtotal;
        order.discountAmount = held.discountAmount;
        order.deliveryFee = held.deliveryFee;
        order.taxAmount = held.taxAmount;
        order.total = held.total;
        // Note and phone only fill gaps; what the copy already says stays.
        if (!order.note)
            order.note = held.note;
        if (!order.customerPhone || order.customerPhone->isEmpty())
            order.customerPhone = held.customerPhone;
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("Error reading the order detail: ") + QString::fromUtf8(error.what());
    }
    co_return order;
}

// A dialog that is hidden but not yet deleted counts as none.
ReceiptPreviewDialog *ReceiptPreviewDialog::current()
{
    auto dialog = currentPreview();
    return dialog && dialog->isVisible() ? dialog.data() : nullptr;
}

// _build() has to come last: it resolves the values from the stores and fields set in the
// initialiser list, and it puts the paper on the card. Minimum and maximum width are equal, so the
// card cannot follow the window's width.
ReceiptPreviewDialog::ReceiptPreviewDialog(QWidget *context, PosStore &pos, KitchenStore &kitchen,
                                           const SessionStore &session, ReceiptPreviewFields fields)
    : OverlayDialog(context, {.barrierDismissible = true,
                              .minCardWidth = kCardWidth,
                              .maxCardWidth = kCardWidth,
                              .widthFactor = 1.0,
                              .radius = Theme::kRadiusNone,
                              .sideMargin = kWindowSideGap}),
      _pos(pos), _kitchen(kitchen), _session(session), _fields(std::move(fields))
{
    setObjectName(QStringLiteral("PosReceiptPreviewDialog"));
    // The newest preview replaces an earlier one here, even if that one is still open.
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
    ReceiptValues v;
    // The kitchen's first order only stands in for details that are missing when no order was
    // given; the branches for a given order do not look at it.
    const QList<RestaurantOrder> orders = _kitchen.orders.value();
    const std::optional<RestaurantOrder> first = orders.isEmpty() ? std::nullopt : std::optional(orders.first());
    // This has to run before _resolveTotals(), which uses the lines and the order type set here.
    _resolveHeader(v, first);
    _resolveGuest(v, first);
    _resolveTotals(v);
    v.state = _resolveState();
    return v;
}

// The lines and the paper's head: order number, KOT label, date-time, order
// type and table.
void ReceiptPreviewDialog::_resolveHeader(ReceiptValues &v, const std::optional<RestaurantOrder> &first) const
{
    // Without an order and with no order in the kitchen, the number is made from the clock: at
    // 1700000123456 ms the first seven digits are cut and it reads "ORD-123456". A KOT label
    // without any number counts the kitchen's KOTs plus 100, so three of them give "KOT #103".
    const auto &order = _fields.order;
    const QList<RestaurantCartItem> cart = _pos.cartItems.value();

    // 1. Lines: the ones given, even none; else the order's own, even none
    // (never the cart's or another order's under this order's number).
    if (_fields.items)
        v.lines = *_fields.items;
    else if (order)
        v.lines = order->items;
    else if (!cart.isEmpty())
        v.lines = cart;
    else if (first)
        v.lines = first->items;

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
    // This choice reaches further than the label below: it also sets the prices of the lines, the
    // delivery fee of a cart and whether guests are printed.
    v.orderType = order ? order->orderType : _pos.orderType.value();

    // 6. Table label
    if (v.orderType == OrderType::takeaway)
        v.tableLabel = QStringLiteral("Takeaway");
    else if (v.orderType == OrderType::delivery)
        v.tableLabel = QStringLiteral("Delivery");
    else if (order)
        v.tableLabel = order->tableCode && !order->tableCode->isEmpty() ? *order->tableCode : QStringLiteral("No Table");
    else {
        // The table picked in the POS gets the word "Table" in front, while a stored order's code
        // is shown as it is: "Table T4" here, "T4" there.
        const auto table = _pos.selectedTable.value();
        v.tableLabel = table ? QStringLiteral("Table ") + table->tableCode : QStringLiteral("No Table");
    }
}

// Who the paper is for: customer, phone, waiter, address, rider, note, guests.
void ReceiptPreviewDialog::_resolveGuest(ReceiptValues &v, const std::optional<RestaurantOrder> &first) const
{
    // A given order speaks only for itself: a missing phone stays empty instead of being taken
    // from the POS, whose customer may belong to another bill. Address and rider are not filled in
    // for it.
    const auto &order = _fields.order;
    const auto customer = _pos.selectedCustomer.value();
    // 7. Customer name
    const QString walkIn = QStringLiteral("Walk-in Guest");
    if (order) {
        v.customerName = order->customerName.isEmpty() ? walkIn : order->customerName;
    } else {
        // The walk-in name counts as no name at all, so a customer picked in the POS still comes
        // before it, and after that the kitchen's first order.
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
        // Tried in the same sequence as the name: the number typed in the POS, the picked
        // customer's, then the first kitchen order's. If none has one, the phone stays as it
        // started.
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
        const auto rider = _pos.selectedDeliveryExecutive.value();
        // Set whatever the order type is; receiptArgsOf() passes the rider on for deliveries only,
        // so "Not Assigned" does not reach a dine-in receipt.
        v.rider = rider ? rider->name : QStringLiteral("Not Assigned");
        v.note = _pos.orderNote.value().trimmed();
        v.guests = _pos.paxCount.value();
    }
}

// The amounts: subtotal, discount, delivery fee, tax and grand total.
void ReceiptPreviewDialog::_resolveTotals(ReceiptValues &v) const
{
    // Needs v.lines and v.orderType from _resolveHeader(). A stored order's amounts are taken as
    // they stand; those of a cart come from the POS or are worked out here.
    const auto &order = _fields.order;
    // 14-20. Amounts
    if (order) {
        v.subtotal = order->subtotal;
    } else if (_pos.subtotal() > 0) {
        v.subtotal = _pos.subtotal();
    } else {
        // The POS has no subtotal to offer, for instance when the lines came from the caller or
        // the kitchen, so the lines are added up at the prices of the order type.
        double sum = 0;
        for (const auto &line : v.lines)
            sum += line.totalPrice(v.orderType);
        v.subtotal = sum;
    }
    v.discount = order ? order->discountAmount : _pos.discountAmount();
    // A stored order's own fee; the POS's fee belongs to the order in hand.
    if (order)
        v.deliveryFee = order->deliveryFee;
    else
        v.deliveryFee = v.orderType == OrderType::delivery ? _pos.deliveryFee.value() : 0;
    // A subtotal of 500 with a discount of 50 gives a net of 450, and at a rate of 5 the tax
    // worked out below is 450 * 5 / 100 = 22.5. A discount above the subtotal makes the net
    // negative; qMax then keeps that tax at 0.
    v.net = v.subtotal - v.discount;
    const double rate = _pos.effectiveTaxRate.value();
    if (order)
        v.tax = order->taxAmount;
    else if (_pos.tax() > 0)
        v.tax = _pos.tax();
    else
        v.tax = qMax(v.net, 0.0) * rate / 100.0;
    // The rate shown is derived from the amounts where both are positive, so it fits the tax
    // printed beside it even if the current rate has changed since. The current rate is the next
    // choice, and 5 is used only when there is tax but neither of the others applies.
    if (v.tax > 0 && v.net > 0)
        v.taxRate = rateOf(v.net, v.tax);
    else if (rate > 0)
        v.taxRate = rate;
    else if (v.tax > 0)
        v.taxRate = 5;
    else
        v.taxRate = 0;
    // A stored order's total is not worked out again. For a cart with a net of 450, tax of 22.5
    // and a fee of 30 it is 502.5.
    v.grandTotal = order ? order->total : v.net + v.tax + v.deliveryFee;
}

// 21. What the paper is: an order not sent yet is not paid.
RestaurantThermalPrinter::BillState ReceiptPreviewDialog::_resolveState() const
{
    const auto &order = _fields.order;
    using BillState = RestaurantThermalPrinter::BillState;
    // The sequence of the tests decides: an order that was paid and then cancelled prints as
    // cancelled, and one that is paid prints as paid even if its method still says due. The method
    // is compared without regard to case or outer blanks, so " Due" matches.
    if (!order)
        return BillState::unpaid;
    else if (order->status == OrderStatus::cancelled)
        return BillState::cancelled;
    else if (order->isPaid)
        return BillState::paid;
    else if (order->paymentMethod.trimmed().compare(QStringLiteral("due"), Qt::CaseInsensitive) == 0)
        return BillState::due;
    else
        return BillState::unpaid;
}

// ---- The paper -----------------------------------------------------------------------------

void ReceiptPreviewDialog::_build()
{
    const bool kot = _fields.isKot;
    // Resolved once and kept, because printPdf() later checks these same lines and prints the
    // arguments built from them.
    _values = resolveForPreview();
    if (kot) {
        _kot = kotArgsOf(_session, _values);
        _page = RestaurantThermalPrinter::kotPage(_kot);
    } else {
        _receipt = receiptArgsOf(_session, _values);
        _page = RestaurantThermalPrinter::receiptPage(_receipt);
    }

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
    // Room for the scroll bar a long page brings.
    _text = new PageView(_page, _scroll->width() - 14);
    _text->setObjectName(QStringLiteral("receiptText"));
    // Hands the view over to the scroll area, which owns it from here on; until now it had no
    // parent.
    _scroll->setWidget(_text);
    // Without this the scroll area's own background would cover the paper picture.
    ui::setTransparent(_scroll);

    // The two buttons over the paper's faces.
    const int buttonTop = int(std::round(kCardHeight - kButtonBottomGap - kButtonHeight));
    _print = faceButton(kot ? QStringLiteral("Print KOT") : QStringLiteral("Print Receipt"),
                        ui::pixmap(ui::Glyph::printer, Theme::color(Theme::kWhite), 15), Theme::kOnPrimary, _paper);
    _print->setObjectName(QStringLiteral("receiptPrint"));
    _print->setGeometry(int(std::round(kPrintLeft)), buttonTop, int(kButtonWidth), int(kButtonHeight));
    // The task that comes back is not awaited: a QCoro task starts at once and runs on by itself.
    connect(_print, &QPushButton::clicked, this, [this] { printPdf(); });
    _close = faceButton(QStringLiteral("Close"), ui::pixmap(ui::Glyph::close, Theme::color(kInk), 15), kInk,
                        _paper);
    _close->setObjectName(QStringLiteral("receiptClose"));
    _close->setGeometry(int(kCloseLeft), buttonTop, int(kButtonWidth), int(kButtonHeight));
    connect(_close, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

QStringList ReceiptPreviewDialog::shownTexts() const
{
    // Read from the page rather than from the painted widget, so it gives the texts that were laid
    // out, not what is scrolled into view.
    return _page.texts();
}

// ---- Printing ------------------------------------------------------------------------------

namespace {
// The fields a KOT and a receipt both carry.
template <typename Args>
void fillShared(Args &args, const SessionStore &session, const ReceiptValues &values)
{
    // One template serves both argument structs because they name these fields alike; a field
    // renamed in one of them stops the build here. Guests are left empty, not "0", for takeaway,
    // delivery and an unknown count.
    const auto restaurant = session.currentRestaurant.value();
    args.restaurantName = restaurant ? restaurant->name : QStringLiteral("Restaurant");
    args.tableName = values.tableLabel;
    args.orderType = orderTypeLabel(values.orderType);
    // Guests are counted at a table only.
    args.pax = values.orderType == OrderType::dineIn && values.guests > 0 ? QString::number(values.guests) : QString();
    args.dateTime = values.dateTime;
    args.waiterName = values.waiter;
    args.note = values.note;
    args.items = values.lines;
}
} // namespace

// Translates resolved values into the printer's receipt arguments without looking at the POS or
// the kitchen. Only the restaurant and branch names come from the session and the GSTIN from its
// own lookup, with "Restaurant" and "Branch" standing in when none is active.
RestaurantThermalPrinter::ReceiptArgs receiptArgsOf(const SessionStore &session, const ReceiptValues &values)
{
    RestaurantThermalPrinter::ReceiptArgs receipt;
    fillShared(receipt, session, values);
    receipt.priceType = values.orderType;
    const auto branch = session.activeBranch.value();
    receipt.branchName = branch ? branch->name : QStringLiteral("Branch");
    receipt.gstin = ReceiptPreviewDialog::gstin();
    receipt.orderNumber = values.orderNumber;
    receipt.customerName = values.customerName;
    receipt.customerPhone = values.phone;
    // For the other order types address and rider stay at their defaults, whatever the values
    // hold.
    if (values.orderType == OrderType::delivery) {
        receipt.address = values.address;
        receipt.riderName = values.rider.value_or(QString());
    }
    receipt.subtotal = values.subtotal;
    receipt.discount = values.discount;
    receipt.deliveryCharge = values.deliveryFee;
    receipt.tax = values.tax;
    receipt.taxRate = values.taxRate;
    receipt.total = values.grandTotal;
    receipt.state = values.state;
    return receipt;
}

// A KOT carries no amounts and no customer, only the shared fields and its label.
RestaurantThermalPrinter::KotArgs kotArgsOf(const SessionStore &session, const ReceiptValues &values)
{
    RestaurantThermalPrinter::KotArgs kot;
    fillShared(kot, session, values);
    kot.kotNumber = values.kotLabel;
    return kot;
}

QCoro::Task<void> ReceiptPreviewDialog::printPdf()
{
    // Kept in a local so that the callback holds its own copy.
    const bool kot = _fields.isKot;
    try {
        if (_values.lines.isEmpty()) {
            // Nothing to print: no empty ticket, no lines of another order.
            notice::info(QStringLiteral("No items found for this order"));
            co_return;
        }
        // The page shown is the page printed.
        auto print = kot ? RestaurantThermalPrinter::printKOT(this, _kot)
                         : RestaurantThermalPrinter::printReceipt(this, _receipt);
        // A print that failed leaves the preview open for another try. If the cashier closed the
        // dialog while printing, the result is ignored: it is not closed twice and no success is
        // announced.
        co_await awaitableConnect(std::move(print), this, [this, kot](bool printed) {
            if (!printed || !isVisible())
                return;
            done(QDialog::Accepted);
            notice::success(kot ? QStringLiteral("KOT sent to kitchen printer!")
                                : QStringLiteral("Receipt printed successfully!"));
        });
    } catch (const std::exception &error) {
        // The exception is stopped here because the button does not await the task; the dialog
        // stays open.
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
    // The size is set again before every move, as the centring below counts on exactly these
    // measures.
    frame->setFixedSize(kCardWidth, kCardHeight);
    // QRect::center() rounds down, since the right edge is left + width - 1; the added 1 makes up
    // for it. An area 400 wide starting at 0 has its centre at 199, so a card of 300 goes to 199 -
    // 150 + 1 = 50 and leaves 50 on both sides.
    frame->move(area.center().x() - kCardWidth / 2 + 1, area.center().y() - kCardHeight / 2 + 1);
}

void ReceiptPreviewDialog::resizeEvent(QResizeEvent *event)
{
    // The base class goes first; placing the card before it would let its own layout have the last
    // word.
    OverlayDialog::resizeEvent(event);
    _placeReceiptCard();
}

void ReceiptPreviewDialog::showEvent(QShowEvent *event)
{
    // The first showing may come without a resize after it, so the card is placed here as well,
    // again after the base class.
    OverlayDialog::showEvent(event);
    _placeReceiptCard();
}

// Puts the card back after a watched widget was resized, once the base class has reacted to it.
// The base class's answer is returned unchanged, so no event is swallowed here. Setting a size the
// card already has sends no new resize event, so this does not set itself off again.
bool ReceiptPreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = OverlayDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Resize)
        _placeReceiptCard();
    return handled;
}

} // namespace dinevo
