/*
 * Shows one customer's order history, first from the record passed in and then from the backend's
 * list. The constructor lays out header, totals, address and a loading note without asking the
 * backend; present() opens the dialog and then calls _load(). The reply goes to _showOrders(),
 * which empties the area behind _areaLayout and fills it with order cards, an empty note or a
 * failure whose Retry goes back through _showLoading() and _load(). The record never changes and
 * supplies the orders when the reply has none. The free functions build the boxes, rows and tags
 * that these methods place.
 */
#include "restaurant/views/customers/customer_orders_dialog.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/views/customers/customer_dialog_parts.h"
#include "restaurant/views/customers/restaurant_customers_view.h"
#include "widgets/elided_label.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/tinted_badges.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/list_states.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace dinevo {

namespace {

using CustomerDialogParts::outlinedBox;
using CustomerDialogParts::roundCloseButton;
using ui::sizedLabel;

// An order's time as every screen writes it; text the backend sent that
// is not a date-time stays as sent.
QString shownTime(const QString &sent)
{
    if (const auto at = JsonReader::parseDateTime(sent))
        return dateTimeLabel(*at);
    return sent;
}

// Shared by the summary boxes and the status pills. On a pill green means paid or delivered, amber
// a payment status other than paid, red cancelled and blue any other order status.
constexpr QRgb kBlue = Theme::kBlue500;
constexpr QRgb kGreen = Theme::kEmerald500;
constexpr QRgb kAmber = Theme::kAmber500;
constexpr QRgb kRed = Theme::kRed500;

// A summary box of the order history: icon and label, the value below.
QWidget *_statBox(const QString &title, const QString &value, ui::Glyph icon, QRgb accent)
{
    auto *box = outlinedBox(QStringLiteral("statBox"), Theme::color(accent, 0.06), Theme::color(accent, 0.25));
    // The box's own width hint is ignored, so the equal stretches in statsRow() alone decide the
    // widths. A 590 px row with two gaps of 10 gives each box (590 - 20) / 3 = 190 px, however
    // long its value is.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(new ui::IconLabel(icon, QColor::fromRgba(accent), 14));
    auto *caption = sizedLabel(title, ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary);
    caption->setWordWrap(true); // narrow dialogs: "Total Orders" on two lines rather than cut
    top->addWidget(caption, 1);
    col->addLayout(top);
    auto *v = sizedLabel(value, ui::TextRole::subhead, Theme::kTextPrimary);
    v->setObjectName(QStringLiteral("statValue"));
    col->addWidget(v);
    return box;
}

// The pill for plain facts such as type, table and waiter. It takes the body text colour, so it
// does not read as one of the coloured status pills.
QFrame *neutralTag(const QString &text, std::optional<ui::Glyph> icon)
{
    return ui::tintedPill(text, Theme::color(Theme::kTextBody), {.icon = icon, .fillOpacity = 0.07, .weight = 600});
}

// An order's number and time; its total at the far end.
QHBoxLayout *orderHeadRow(const CustomerOrder &order)
{
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    // The backend's formatted number wins, then the raw number; with both empty the order's id
    // stands in, so an id of 57 reads "#57" and the pill is not left blank.
    const QString number = !order.formattedOrderNumber.isEmpty() ? order.formattedOrderNumber
                           : !order.orderNumber.isEmpty()        ? order.orderNumber
                                                                 : QStringLiteral("#%1").arg(order.id);
    auto *numberPill = ui::tintedPill(number, Theme::color(Theme::kPrimary), {.fillOpacity = 0.1, .fontSize = 12});
    numberPill->setObjectName(QStringLiteral("orderNumberPill"));
    first->addWidget(numberPill);
    // Ready-made text from the backend is preferred here too. When neither field gives any text,
    // the label is left out rather than added empty, which would leave a second gap beside the
    // number.
    const QString when = !order.formattedDateTime.isEmpty() ? order.formattedDateTime : shownTime(order.dateTime);
    if (!when.isEmpty()) {
        auto *w = sizedLabel(when, ui::TextRole::caption, Theme::kTextSecondary);
        w->setObjectName(QStringLiteral("orderWhen"));
        first->addWidget(w);
    }
    first->addStretch(1);
    // The amount is formatted here only when the backend sent no text for it.
    auto *total = sizedLabel(!order.formattedTotal.isEmpty() ? order.formattedTotal : Money::amount(order.total), ui::TextRole::body,
                        QFont::ExtraBold, Theme::kTextPrimary);
    total->setObjectName(QStringLiteral("orderTotal"));
    first->addWidget(total);
    return first;
}

// The order's tags: payment and order status, type, table, waiter, item
// count and the channel it came through.
QList<QWidget *> orderTags(const CustomerOrder &order)
{
    // A tag is made only for a field that has something to say, so the list may be empty and holds
    // seven at most. The order of the blocks below is the order on the card.
    QList<QWidget *> tags;
    if (!order.status.isEmpty()) {
        // Compared without regard to case, so "Paid" and "PAID" are both green; any other payment
        // status is amber.
        const bool paid = order.status.compare(QLatin1String("paid"), Qt::CaseInsensitive) == 0;
        auto *t = ui::tintedPill(order.status.toUpper(), QColor::fromRgba(paid ? kGreen : kAmber));
        t->setProperty("tag", QStringLiteral("payment"));
        tags << t;
    }
    if (!order.orderStatus.isEmpty()) {
        // Blue stays for every status that is neither delivered nor cancelled, so a status this
        // code does not know still gets a pill with its text.
        QRgb c = kBlue;
        if (order.orderStatus.compare(QLatin1String("delivered"), Qt::CaseInsensitive) == 0)
            c = kGreen;
        else if (order.orderStatus.compare(QLatin1String("cancelled"), Qt::CaseInsensitive) == 0)
            c = kRed;
        auto *t = ui::tintedPill(order.orderStatus.toUpper(), QColor::fromRgba(c));
        t->setProperty("tag", QStringLiteral("order"));
        tags << t;
    }
    if (!order.orderType.isEmpty())
        tags << neutralTag(order.orderType, ui::Glyph::cutlery);
    // Table and waiter can be unset as well as empty; both cases are checked before the value is
    // read, and neither leaves a bare icon.
    if (order.tableCode && !order.tableCode->isEmpty())
        tags << neutralTag(*order.tableCode, ui::Glyph::diningTable);
    if (order.waiterName && !order.waiterName->isEmpty())
        tags << neutralTag(*order.waiterName, ui::Glyph::user);
    // A count of zero or less gives no tag.
    if (order.itemsCount > 0) {
        auto *t = sizedLabel(countLabel(order.itemsCount, QStringLiteral("Item"), QStringLiteral("Items")), ui::TextRole::caption, Theme::kTextSecondary);
        t->setProperty("tag", QStringLiteral("items"));
        tags << t;
    }
    if (!order.placedVia.isEmpty()) {
        auto *t = sizedLabel(QStringLiteral("via ") + order.placedVia, ui::TextRole::caption, Theme::kTextSecondary);
        t->setProperty("tag", QStringLiteral("channel"));
        tags << t;
    }
    return tags;
}

// Tags wrap onto further lines: a simple flow of rows, measured at build.
QGridLayout *tagFlow(const QList<QWidget *> &tags)
{
    auto *flow = new QGridLayout;
    flow->setHorizontalSpacing(6);
    flow->setVerticalSpacing(6);
    // Lines are cut by count, not by the width of the tags. With seven tags, indexes 0 to 4 fill
    // row 0, and 5 and 6 go to row 1, columns 0 and 1.
    constexpr int kTagsPerLine = 5;
    for (int i = 0; i < tags.size(); ++i)
        flow->addWidget(tags[i], i / kTagsPerLine, i % kTagsPerLine, Qt::AlignLeft);
    // The column after the last tag is empty and takes the spare width, which keeps the tags
    // together at the left. Its index must stay equal to the number of tags per line.
    flow->setColumnStretch(kTagsPerLine, 1);
    return flow;
}

// One order of the history.
QWidget *_customerOrderCard(const CustomerOrder &order)
{
    auto *card = outlinedBox(QStringLiteral("orderCard"), Theme::color(Theme::kSurface), Theme::color(Theme::kBorder));
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(8);
    // The card's layout is already installed on the card, so adding these rows to it also makes
    // their widgets children of the card, which then deletes them with itself.
    col->addLayout(orderHeadRow(order));
    col->addLayout(tagFlow(orderTags(order)));
    return card;
}

// The contact line: phone and email, each with its icon.
QHBoxLayout *contactLine(const RestaurantCustomer &customer)
{
    auto *contact = new QHBoxLayout;
    contact->setSpacing(6);
    if (!customer.phone.isEmpty()) {
        contact->addWidget(new ui::IconLabel(ui::Glyph::phone, Theme::color(Theme::kTextSecondary), 13));
        auto *p = sizedLabel(customer.phone, ui::TextRole::caption, Theme::kTextSecondary);
        p->setObjectName(QStringLiteral("customerPhone"));
        contact->addWidget(p);
        contact->addSpacing(8);
    }
    // The e-mail takes the remaining width and is elided when it does not fit, while the phone
    // before it is a plain label and is not shortened.
    if (!customer.email.isEmpty()) {
        contact->addWidget(new ui::IconLabel(ui::Glyph::mail, Theme::color(Theme::kTextSecondary), 13));
        contact->addWidget(ui::elided(customer.email, ui::TextRole::caption, Theme::kTextSecondary,
                                             QStringLiteral("customerEmail")),
                           1);
    } else {
        // With no e-mail nothing else takes up the spare width; the stretch keeps the phone at the
        // left.
        contact->addStretch(1);
    }
    return contact;
}

// The history's totals: orders, amount spent and the average order.
QHBoxLayout *statsRow(const RestaurantCustomer &customer)
{
    auto *stats = new QHBoxLayout;
    stats->setSpacing(10);
    // The amount comes from the customer list's own helper, so list and dialog write the same
    // figure for the same record. The average does too, and is a dash when the customer has no
    // orders.
    const QString spent = RestaurantCustomersView::spentText(customer);
    stats->addWidget(_statBox(QStringLiteral("Total Orders"), QString::number(customer.totalOrders),
                              ui::Glyph::receipt, kBlue),
                     1);
    stats->addWidget(_statBox(QStringLiteral("Total Spent"), spent, ui::Glyph::rupee, kGreen), 1);
    stats->addWidget(_statBox(QStringLiteral("Avg. Order"), RestaurantCustomersView::averageOrderText(customer), ui::Glyph::chart, kAmber), 1);
    return stats;
}

// The delivery address, at most two lines.
QWidget *addressBox(const RestaurantCustomer &customer)
{
    auto *box = outlinedBox(QStringLiteral("addressBox"), Theme::color(Theme::kFieldFill), Theme::color(Theme::kBorder));
    auto *br = new QHBoxLayout(box);
    br->setContentsMargins(12, 10, 12, 10);
    br->setSpacing(8);
    br->addWidget(new ui::IconLabel(ui::Glyph::pin, Theme::color(Theme::kTextSecondary), 16), 0, Qt::AlignTop);
    // At most two lines, the rest cut with an ellipsis.
    auto *text = sizedLabel(QString(), ui::TextRole::label, QFont::Medium, Theme::kTextBody);
    text->setObjectName(QStringLiteral("addressText"));
    text->setWordWrap(true);
    // The label is created empty because the text is measured in the font the label ended up with,
    // before it is set.
    const QFontMetrics fm(text->font());
    const int lineWidth = 480;
    QString shown = customer.deliveryAddress;
    // Two lines of 480 px make 960 px. A longer address is elided to that width less one ellipsis;
    // a shorter one is shown as it is.
    if (fm.horizontalAdvance(shown) > 2 * lineWidth)
        shown = fm.elidedText(shown, Qt::ElideRight, 2 * lineWidth - fm.horizontalAdvance(QStringLiteral("…")));
    text->setText(shown);
    // The tooltip carries the whole address, also when the label shows a cut one.
    text->setToolTip(customer.deliveryAddress);
    // Caps the label at two line heights plus 2 px, so wrapping in a narrower card cannot make the
    // box grow further.
    text->setMaximumHeight(fm.lineSpacing() * 2 + 2);
    br->addWidget(text, 1);
    return box;
}

} // namespace

// The record is moved into _customer, so everything below reads _customer and not the parameter.
// The store is kept by reference and must outlive the dialog.
CustomerOrdersDialog::CustomerOrdersDialog(QWidget *context, PeopleStore &people,
                                           RestaurantCustomer record)
    : CappedDialog(context, {.minCardWidth = 300, .maxCardWidth = 620, .widthFactor = 0.94}, 0.85),
      _people(people), _customer(std::move(record))
{
    setObjectName(QStringLiteral("customerOrdersDialog"));
    // The header hands back its close button so that both ways of closing are connected together
    // at the end.
    QPushButton *close = _buildHeader();
    auto *body = bodyLayout();
    body->addLayout(statsRow(_customer));
    if (!_customer.deliveryAddress.isEmpty())
        body->addWidget(addressBox(_customer));
    // Comes after the totals and the address because each call appends to the same body layout.
    _buildHistory(body);

    auto *closeWide = ui::button(QStringLiteral("Close"), ui::ButtonVariant::outline);
    closeWide->setObjectName(QStringLiteral("closeWideButton"));
    bottomLayout()->addWidget(closeWide);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(closeWide, &QPushButton::clicked, this, &QDialog::reject);
}

// Header: badge, name with id pill, contact line, close button.
QPushButton *CustomerOrdersDialog::_buildHeader()
{
    const RestaurantCustomer &customer = _customer;
    auto *head = new QWidget;
    auto *hr = new QHBoxLayout(head);
    hr->setContentsMargins(0, 0, 0, 0);
    hr->setSpacing(12);
    hr->addWidget(ui::avatar(ui::initialOf(customer.name, QStringLiteral("C")), 46,
                                    Theme::color(Theme::kPrimary)),
                  0, Qt::AlignTop);
    auto *who = new QVBoxLayout;
    who->setSpacing(4);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(8);
    // The name has the stretch and is elided, so a long one gives way and the id pill beside it
    // stays whole.
    nameLine->addWidget(
        ui::elided(customer.name, ui::TextRole::subhead, Theme::kTextPrimary, QStringLiteral("customerName")), 1);
    auto *idPill = ui::tintedPill(QStringLiteral("ID #") + customer.id, Theme::color(Theme::kTextSecondary),
                                   {.fillOpacity = 0.1});
    idPill->setObjectName(QStringLiteral("customerIdPill"));
    nameLine->addWidget(idPill);
    who->addLayout(nameLine);
    who->addLayout(contactLine(customer));
    hr->addLayout(who, 1);
    auto *close = roundCloseButton();
    hr->addWidget(close, 0, Qt::AlignTop);
    topLayout()->addWidget(head);
    topLayout()->addWidget(new ui::Divider);
    return close;
}

// The order history: its heading, then the loading note, the orders or the failure.
void CustomerOrdersDialog::_buildHistory(QVBoxLayout *body)
{
    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(new ui::IconLabel(ui::Glyph::history, Theme::color(Theme::kTextPrimary), 16));
    heading->addWidget(sizedLabel(QStringLiteral("Order History"), ui::TextRole::amount, Theme::kTextPrimary));
    heading->addStretch(1);
    heading->addWidget(sizedLabel(QStringLiteral("Live orders via API"), ui::TextRole::badge, QFont::DemiBold, Theme::kTextMuted));
    body->addLayout(heading);

    // The part that changes has a widget of its own, so clearing it leaves the heading, the totals
    // and the address alone.
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("orderArea"));
    auto *areaLayout = new QVBoxLayout(area);
    // Must be set before _showLoading(), which clears and fills the layout through this member.
    _areaLayout = areaLayout;
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(8);
    _showLoading();
    body->addWidget(area);
}

// Opening comes first because _load() drops a reply that finds the dialog not visible.
void CustomerOrdersDialog::present()
{
    openAndWait();
    _load();
}

void CustomerOrdersDialog::_load()
{
    // With the dialog as context, the callback does not run once the dialog is destroyed. The
    // visibility check covers the other case, a dialog that is closed but not yet deleted.
    QCoro::connect(_people.fetchCustomerOrdersApi(_customer.id), this,
                   [this](Result<QList<CustomerOrder>> orders) {
                       if (!isVisible()) // closed before the reply: the reply is dropped
                           return;
                       if (orders)
                           _showOrders(std::move(*orders));
                       else if (orders.error().kind != ApiErrorKind::dropped
                                && orders.error().kind != ApiErrorKind::busy)
                           _showOrders({}, &orders.error());
                   });
}

// Used while the dialog is being built and again by Retry. It does not refit the card itself, so a
// caller with an open dialog has to do that afterwards.
void CustomerOrdersDialog::_showLoading()
{
    ui::clearLayout(_areaLayout);
    auto *loading = new QWidget;
    loading->setObjectName(QStringLiteral("ordersLoading"));
    auto *lc = new QVBoxLayout(loading);
    lc->setContentsMargins(0, 24, 0, 24);
    lc->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 26), 0, Qt::AlignHCenter);
    lc->addWidget(sizedLabel(QStringLiteral("Loading orders for %1...").arg(_customer.name), ui::TextRole::label,
                             QFont::Medium, Theme::kTextSecondary),
                  0, Qt::AlignHCenter);
    _areaLayout->addWidget(loading);
}

// Takes the list by value so that the record's orders can replace it. The failure belongs to the
// caller and is read only during this call; the Retry callback captures the dialog, not the error.
void CustomerOrdersDialog::_showOrders(QList<CustomerOrder> orders, const ApiError *failure)
{
    // An empty reply and a failed load share this fallback. If the record holds three orders,
    // three cards appear in both cases, and only the failure puts a banner over them.
    if (orders.isEmpty())
        orders = _customer.orders;
    ui::clearLayout(_areaLayout);
    // A failed load never reads as an empty history: why it failed, with
    // Retry, alone or over the orders the customer's record came with.
    if (failure) {
        const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load orders"),
                                         .reason = loadFailureReason(*failure),
                                         .retry = [this] {
                                             // The loading note replaces the failure and the card
                                             // is fitted to it before the new request starts, so
                                             // its reply finds the area in the same state as on
                                             // the first load.
                                             _showLoading();
                                             refit();
                                             _load();
                                         }};
        if (orders.isEmpty())
            _areaLayout->addWidget(ui::loadFailedState(failed));
        else
            _areaLayout->addWidget(ui::staleListBanner(failed));
    }
    // The empty note needs a load that succeeded. After a failure with no orders the other branch
    // runs, and its loop adds nothing below the failed state.
    if (orders.isEmpty() && !failure) {
        auto *empty = outlinedBox(QStringLiteral("ordersEmpty"), Qt::transparent, Theme::color(Theme::kBorder));
        auto *ec = new QVBoxLayout(empty);
        ec->setContentsMargins(16, 24, 16, 24);
        ec->setSpacing(6);
        ec->addWidget(new ui::IconLabel(ui::Glyph::receipt, Theme::color(Theme::kTextMuted), 32), 0,
                      Qt::AlignHCenter);
        ec->addWidget(sizedLabel(QStringLiteral("No orders recorded yet"), ui::TextRole::body, QFont::Bold, Theme::kTextPrimary), 0,
                      Qt::AlignHCenter);
        ec->addWidget(sizedLabel(QStringLiteral("Customer has not placed any orders yet"), ui::TextRole::caption,
                            Theme::kTextSecondary),
                      0, Qt::AlignHCenter);
        _areaLayout->addWidget(empty);
    } else {
        for (const auto &order : orders)
            _areaLayout->addWidget(_customerOrderCard(order));
    }
    // Fits the card to the new content at once, then again when control is back in the event loop
    // and the new widgets have had a chance to be laid out. The timer is bound to the dialog, so
    // it does not fire after the dialog is gone.
    refit();
    QTimer::singleShot(0, this, [this] { refit(); });
}

} // namespace dinevo
