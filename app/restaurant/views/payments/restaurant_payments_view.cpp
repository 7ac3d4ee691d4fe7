/*
 * Shows the collected payments held by the money store as a searchable, paged list, and exports or
 * prints the filtered list. Store changes, typing and page clicks end in one scheduled rebuild,
 * which filters the held payments, cuts out the current page and builds a table or cards from it.
 * The header is built once and only rearranged, so the search text survives each rebuild, while
 * the list area below it is thrown away and made anew. Search text and page number are the only
 * list state kept here; the payments are read from the store each time. Fetches started here,
 * except the one after a bill update, first check that no load is under way.
 */
#include "restaurant/views/payments/restaurant_payments_view.h"

#include "restaurant/controllers/stores/session_store.h"
#include "shell/permission_guard.h"

#include "platform/csv.h"
#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "platform/notices.h"
#include "restaurant/views/billing/order_bill_opener.h"
#include "restaurant/views/payments/payments_view_parts.h"
#include "thermal_printer/restaurant_thermal_printer.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/hover_row.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/button.h"
#include "widgets/ui/surface.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/kept_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace {

using ui::sizedLabel;
using ui::addCell;

// Compares without regard to case, so "Cash" and "CASH" get the same icon; any other method, an
// empty one included, falls through to the bank glyph. The keys are the same as in _methodColor,
// so a new method needs a branch in both.
ui::Glyph methodIcon(const QString &method)
{
    const QString key = method.toLower();
    if (key == QLatin1String("cash"))
        return ui::Glyph::banknote;
    if (key == QLatin1String("card"))
        return ui::Glyph::creditCard;
    if (key == QLatin1String("upi"))
        return ui::Glyph::qrScan;
    return ui::Glyph::bank;
}

// Icon and label take the method's colour and readable name. With right alignment a stretch goes
// in first and pushes both to the right edge, as the cards need; the table uses the default and
// starts at the left.
QWidget *methodCell(const RestaurantPayment &payment, Qt::Alignment align = Qt::AlignLeft)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (align & Qt::AlignRight)
        row->addStretch(1);
    const QColor color = QColor::fromRgba(RestaurantPaymentsView::_methodColor(payment.paymentMethod));
    row->addWidget(new ui::IconLabel(methodIcon(payment.paymentMethod), color, 16));
    auto *text = sizedLabel(paymentMethodLabel(payment.paymentMethod), ui::TextRole::label,
                       Theme::kTextBody);
    text->setObjectName(QStringLiteral("methodLabel"));
    row->addWidget(text);
    return w;
}

} // namespace

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

QRgb RestaurantPaymentsView::_methodColor(const QString &method)
{
    // Tests the same lower-case keys as methodIcon, with slate for whatever is not listed.
    const QString key = method.toLower();
    if (key == QLatin1String("cash"))
        return Theme::kEmerald500;
    if (key == QLatin1String("card"))
        return Theme::kBlue500;
    if (key == QLatin1String("upi"))
        return Theme::kViolet500;
    return Theme::kSlate500;
}

QList<RestaurantPayment> RestaurantPaymentsView::filterPayments(const QList<RestaurantPayment> &payments,
                                                                const QString &query)
{
    // The query must already be trimmed and in lower case, since only the payment's side is
    // lowered here: "a12" finds order "A123", but "A12" would find nothing. An empty query returns
    // the list unfiltered.
    if (query.isEmpty())
        return payments;
    QList<RestaurantPayment> out;
    for (const auto &p : payments) {
        // The method is matched by its label, the text the user sees, not by the stored value. The
        // transaction id is optional and is tested before it is read, so a payment without one can
        // still match on the other two.
        if (p.orderNumber.toLower().contains(query) || paymentMethodLabel(p.paymentMethod).toLower().contains(query)
            || (p.transactionId && p.transactionId->toLower().contains(query)))
            out << p;
    }
    return out;
}

QString RestaurantPaymentsView::csvText(const QList<RestaurantPayment> &payments)
{
    // These titles must stay in the order in which the loop writes its fields. An empty list
    // yields this line alone.
    QString csv = QStringLiteral("S.No,Order Number,Amount,Payment Method,Date & Time\n");
    int n = 0;
    for (const auto &p : payments) {
        // Serials count up from 1 here, while the table and cards count down. The texts go through
        // Csv::quote, so a comma inside a label or date does not start a new column; the amount is
        // written as a bare number.
        csv += QString::number(++n) + QLatin1Char(',') + Csv::quote(p.orderNumber) + QLatin1Char(',')
               + Csv::fixed2(p.amount) + QLatin1Char(',') + Csv::quote(paymentMethodLabel(p.paymentMethod)) + QLatin1Char(',')
               + Csv::quote(dateTimeLabel(p.createdAt)) + QLatin1Char('\n');
    }
    return csv;
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantPaymentsView::RestaurantPaymentsView(MoneyStore &money, BillingStores billing, QWidget *parent)
    : QWidget(parent), _money(money), _billing(billing)
{
    setObjectName(QStringLiteral("RestaurantPaymentsView"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Theme::kSpace16);
    // The width comes from the host; the header rearranges itself to fit it.
    col->setSizeConstraint(QLayout::SetNoConstraint);
    // Spinner, header and list area share one column, and _rebuild decides which of them show.
    _loading = new QWidget(this);
    _loading->setObjectName(QStringLiteral("paymentsLoading"));
    auto *lc = new QVBoxLayout(_loading);
    lc->setContentsMargins(0, 80, 0, 80);
    lc->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 34), 0, Qt::AlignCenter);
    col->addWidget(_loading);
    _header = _buildHeader();
    col->addWidget(_header);
    _listHost = new QVBoxLayout;
    _listHost->setSpacing(0);
    col->addLayout(_listHost);
    col->addStretch(1);
    // The notifiers do not rebuild directly: payments and failure may change one after the other,
    // and scheduling lets one rebuild cover both.
    auto schedule = [this] { _scheduleRebuild(); };
    _notifiers.push_back(_money.payments.addNotifier(schedule));
    _notifiers.push_back(_money.paymentsLoadFailure.addNotifier(schedule));
    // The flag alone changes the page only where the spinner stands in for
    // an empty list: a reload under a held list leaves the rows as they are.
    _notifiers.push_back(_list.watchLoading(_money.isPaymentsLoading, _money.payments));
    // Runs directly so that the page has content before its first show. It uses _loading, _header
    // and _listHost, so it must come after all three are made.
    _rebuild();
    // Shown again by the shell: no search, the first page, and the payments
    // taken since loaded as an opening loads them.
    setPageRevisit(this, [this] {
        // Must be read before the lines below reset the search and page, or it would be false
        // every time.
        const bool narrowed = !_searchQuery.isEmpty() || _currentPage != 1;
        // Clearing a filled field fires textChanged, whose handler empties the query and schedules
        // a rebuild. That is why the pending call is cancelled below before rebuilding at once;
        // otherwise the list would be built twice.
        _searchField->clear();
        _searchQuery.clear();
        _currentPage = 1;
        if (narrowed) { // the whole list in the first frame, not the search left behind
            _rebuildCall.cancel();
            _rebuild();
        }
        if (!_money.isPaymentsLoading.value())
            _money.fetchPaymentsApi();
    });
}

RestaurantPaymentsView::~RestaurantPaymentsView() = default;

QList<RestaurantPayment> RestaurantPaymentsView::filteredPayments() const
{
    // Covers every page of the search result, not just the one on screen; export and print both
    // rely on this.
    return filterPayments(_money.payments.value(), _searchQuery);
}

void RestaurantPaymentsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _list.loadOnFirstShow([this] {
        // The list outlives the screen: the held one shows while every
        // opening loads the payments taken since.
        if (!_money.isPaymentsLoading.value())
            _money.fetchPaymentsApi();
    });
}

void RestaurantPaymentsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int width = event->size().width();
    // Runs on every resize, but returns early while the arrangement stays the same.
    _arrangeHeader(width);
    // Only a change between table and cards needs new rows. In a scroll page
    // the screen's height follows its rows, so rebuilding on every resize
    // would replace the rows again each time they arrive, before they are
    // ever shown.
    _list.resized(width);
}

void RestaurantPaymentsView::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

void RestaurantPaymentsView::_arrangeHeader(int width)
{
    // Wide: titles and controls on one line. Medium: the controls under the
    // titles. Narrow: the search box on a line of its own, the buttons below.
    const int searchWidth = 240;
    // Two gaps count: search box to Export, and Export to Print All.
    const int buttons = _exportButton->sizeHint().width() + _printButton->sizeHint().width() + 2 * Theme::kSpace8;
    // Takes off the 18 px side margins set in _buildHeader and 2 px more: a width of 1200 leaves
    // 1162.
    const int inner = width - 2 * 18 - 2;
    // Tried from widest to narrowest. If buttons comes to 220, mode 1 needs an inner width of 240
    // + 220 = 460, so a view of at least 498 px; below that mode 2 applies. Mode 0 needs the
    // titles' width and one more gap on top.
    const int mode = inner >= _titles->sizeHint().width() + Theme::kSpace16 + searchWidth + buttons ? 0
                     : inner >= searchWidth + buttons                                              ? 1
                                                                                                   : 2;
    // _headerMode starts at -1, which matches no mode, so the first call always fills the grid.
    if (mode == _headerMode)
        return;
    _headerMode = mode;
    // Removing a widget from the grid only drops its cell; the widget itself lives on and is
    // placed again below.
    for (QWidget *w : {_titles, static_cast<QWidget *>(_searchField), static_cast<QWidget *>(_exportButton),
                       static_cast<QWidget *>(_printButton)})
        _headerGrid->removeWidget(w);
    // A grid keeps column stretches after its widgets have gone. Without this reset, column 0
    // would still stretch after leaving mode 0, and column 3 after leaving mode 1.
    for (int c = 0; c < 5; ++c)
        _headerGrid->setColumnStretch(c, 0);
    if (mode == 2) {
        // setFixedSize in the other modes pins both the minimum and maximum width to 240, so both
        // have to be released before the box can fill its line.
        _searchField->setMinimumWidth(0);
        _searchField->setMaximumWidth(QWIDGETSIZE_MAX);
        _searchField->setFixedHeight(40);
    } else {
        _searchField->setFixedSize(searchWidth, 40);
    }
    if (mode == 0) {
        _headerGrid->addWidget(_titles, 0, 0);
        _headerGrid->addWidget(_searchField, 0, 1);
        _headerGrid->addWidget(_exportButton, 0, 2);
        _headerGrid->addWidget(_printButton, 0, 3);
        _headerGrid->setColumnStretch(0, 1);
    } else if (mode == 1) {
        _headerGrid->addWidget(_titles, 0, 0, 1, 4);
        _headerGrid->addWidget(_searchField, 1, 0);
        _headerGrid->addWidget(_exportButton, 1, 1);
        _headerGrid->addWidget(_printButton, 1, 2);
        // Column 3 holds no control of its own and takes the spare width, which keeps the search
        // box and buttons together at the left.
        _headerGrid->setColumnStretch(3, 1);
    } else {
        _headerGrid->addWidget(_titles, 0, 0, 1, 2);
        _headerGrid->addWidget(_searchField, 1, 0, 1, 2);
        _headerGrid->addWidget(_exportButton, 2, 0);
        _headerGrid->addWidget(_printButton, 2, 1);
    }
}

QWidget *RestaurantPaymentsView::_buildHeader()
{
    auto *card = ui::borderedBox(18);
    card->setObjectName(QStringLiteral("paymentsHeader"));
    auto *grid = new QVBoxLayout(card);
    grid->setContentsMargins(18, 14, 18, 14);
    grid->setSpacing(Theme::kSpace10);

    auto *titles = new QWidget;
    auto *tc = new QVBoxLayout(titles);
    tc->setContentsMargins(0, 0, 0, 0);
    tc->setSpacing(2);
    tc->addWidget(sizedLabel(QStringLiteral("Payments"), ui::TextRole::headline, Theme::kTextPrimary));
    tc->addWidget(sizedLabel(QStringLiteral("All collected payments across orders"), ui::TextRole::label, QFont::Medium, Theme::kTextSecondary));

    _searchField = new ui::ListSearchField(QStringLiteral("Search payments..."), card);
    _searchField->setObjectName(QStringLiteral("paymentsSearch"));
    // The toolbar's field is lower than a form's: the kit's field look at 40 px.
    _searchField->setProperty("variant", QVariant());
    ui::styleLineEdit(_searchField, ui::formFieldLook(), 40);
    _exportButton = ui::button(QStringLiteral("Export"), ui::ButtonVariant::outline, ui::Glyph::download);
    _exportButton->setObjectName(QStringLiteral("exportButton"));
    _printButton = ui::button(QStringLiteral("Print All"), ui::ButtonVariant::primary, ui::Glyph::printer);
    _printButton->setObjectName(QStringLiteral("printAllButton"));
    _titles = titles;
    _headerGrid = new QGridLayout;
    _headerGrid->setContentsMargins(0, 0, 0, 0);
    _headerGrid->setHorizontalSpacing(Theme::kSpace8);
    _headerGrid->setVerticalSpacing(Theme::kSpace10);
    grid->addLayout(_headerGrid);
    // Places the widgets for an assumed width until the first resize brings the real one. It reads
    // the size hints of the titles and buttons and sizes the search box, so all four members and
    // the grid must be set before this call.
    _arrangeHeader(1200);
    auto *exportButton = _exportButton;
    auto *print = _printButton;

    connect(_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Brings the text into the form filterPayments expects. Typing a blank after "upi" gives
        // the same query again, so nothing is rebuilt and the page is kept.
        const QString query = text.trimmed().toLower();
        if (query == _searchQuery)
            return;
        _searchQuery = query;
        // A new search may have fewer pages than the one being viewed, so it starts at the first.
        _currentPage = 1;
        _scheduleRebuild();
    });
    // The list is filtered at the moment of the click, so it follows the current search and
    // payments.
    connect(exportButton, &QPushButton::clicked, this, [this] { _exportCsv(filteredPayments()); });
    connect(print, &QPushButton::clicked, this, [this] { _printAll(); });
    return card;
}

void RestaurantPaymentsView::_rebuild()
{
    const auto all = _money.payments.value();
    const bool loading = _money.isPaymentsLoading.value();
    const bool onlySpinner = _list.showsLoading(loading, all.isEmpty());
    // Spinner and header are never visible together.
    _loading->setVisible(onlySpinner);
    _header->setVisible(!onlySpinner);

    ui::clearLayout(_listHost);
    // The old bar goes with the cleared layout, and the returns below build no new one, so
    // pagerBar() gives null in those cases.
    _pager = nullptr;
    if (onlySpinner)
        return;
    // A failed load never reads as an empty book.
    if (const QString failure = _money.paymentsLoadFailure.value(); !failure.isEmpty()) {
        const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load payments"),
                                         .reason = failure,
                                         .retry = [this] {
                                             if (!_money.isPaymentsLoading.value())
                                                 _money.fetchPaymentsApi();
                                         }};
        // With nothing held, the failure takes the place of the list. With payments held, a banner
        // goes above them and the rows are still built.
        if (all.isEmpty()) {
            _listHost->addWidget(ui::loadFailedState(failed));
            return;
        }
        _listHost->addWidget(ui::staleListBanner(failed));
        _listHost->addSpacing(Theme::kSpace12);
    }
    const auto filtered = filterPayments(all, _searchQuery);
    // The page is worked out from the filtered count, not the whole list. With 45 matches at 20 a
    // page, page 3 has start 40 and end 45, so mid(40, 5) gives the last five.
    const ListPage page = ListPage::of(int(filtered.size()), _currentPage);
    const auto rows = filtered.mid(page.start, page.end - page.start);
    _listHost->addWidget(_list.useTable() ? _buildDesktopTable(rows, page) : _buildMobileCards(rows, page));
}

ListPagerBar *RestaurantPaymentsView::_buildPaginationBar(const ListPage &page)
{
    // The callback schedules instead of calling _rebuild, because a rebuild clears the layout that
    // holds this very bar while its click is still being handled.
    _pager = ui::pagerBar(QStringLiteral("payments"), page, this, [this](int p) {
        _currentPage = p;
        _scheduleRebuild();
    });
    return _pager;
}

QWidget *RestaurantPaymentsView::_orderLink(const RestaurantPayment &payment)
{
    // The handler keeps its own copy of the payment, since the row list it came from is local to
    // _rebuild and is gone by the time of a click.
    auto *link = new PaymentsParts::OrderLink(payment.orderNumber);
    connect(link, &PaymentsParts::OrderLink::clicked, this, [this, payment] { _openOrderDetail(payment); });
    return link;
}

QWidget *RestaurantPaymentsView::_buildDesktopTable(const QList<RestaurantPayment> &rows, const ListPage &page)
{
    // The widths 1, 2, 3, 3, 3 given to the header cells must match those in _desktopRow, or
    // titles and values no longer line up.
    const ui::TableFrame table = ui::tableFrame();
    auto _hCell = [&table](const QString &text, int flex, Qt::Alignment align = Qt::AlignLeft) {
        addCell(table.head, ui::headerCell(text, align), flex, align);
    };
    _hCell(QStringLiteral("S.NO"), 1);
    _hCell(QStringLiteral("AMOUNT"), 2);
    _hCell(QStringLiteral("PAYMENT METHOD"), 3);
    _hCell(QStringLiteral("ORDER NUMBER"), 3);
    _hCell(QStringLiteral("DATE & TIME"), 3, Qt::AlignRight);
    // Serials run downwards across the pages: with 45 matches at 20 a page, the first page shows
    // 45 to 26 and the third 5 to 1. They number the filtered list, so a payment's serial changes
    // with the search.
    ui::addTableBody(table.column, int(rows.size()),
                            [&](int i) { return _desktopRow(page.total - (page.start + i), rows[i]); },
                            [this] { return _emptyState(); }, _buildPaginationBar(page));
    return table.frame;
}

QWidget *RestaurantPaymentsView::_desktopRow(int serial, const RestaurantPayment &payment)
{
    auto *row = new ui::HoverRow;
    row->setObjectName(QStringLiteral("paymentRow"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(16, 10, 16, 10);
    h->setSpacing(0);
    auto *s = sizedLabel(QString::number(serial), ui::TextRole::strong, Theme::kTextSecondary);
    s->setObjectName(QStringLiteral("serial"));
    addCell(h, s, 1);
    auto *amount = sizedLabel(Money::amount(payment.amount), ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary);
    amount->setObjectName(QStringLiteral("amount"));
    addCell(h, amount, 2);
    addCell(h, methodCell(payment), 3);
    addCell(h, _orderLink(payment), 3);
    auto *when = new QWidget;
    auto *wc = new QVBoxLayout(when);
    wc->setContentsMargins(0, 0, 0, 0);
    wc->setSpacing(2);
    auto *date = sizedLabel(dateLabel(payment.createdAt), ui::TextRole::label, Theme::kTextBody);
    date->setAlignment(Qt::AlignRight);
    date->setObjectName(QStringLiteral("date"));
    auto *time = sizedLabel(timeLabel(payment.createdAt), ui::TextRole::caption, Theme::kTextSecondary);
    time->setAlignment(Qt::AlignRight);
    time->setObjectName(QStringLiteral("time"));
    wc->addWidget(date);
    wc->addWidget(time);
    addCell(h, when, 3, Qt::AlignRight);
    // A click on the row opens the same bill as its order link.
    connect(row, &ui::HoverRow::clicked, this, [this, payment] { _openOrderDetail(payment); });
    return row;
}

QWidget *RestaurantPaymentsView::_buildMobileCards(const QList<RestaurantPayment> &rows, const ListPage &page)
{
    // Serials follow the same countdown as in the table, so a payment keeps its number when the
    // layout switches.
    return ui::cardList(
        int(rows.size()), [&](int i) { return _mobileCard(page.total - (page.start + i), rows[i]); },
        [this] { return _emptyState(); }, [&] { return _buildPaginationBar(page); });
}

// Shows the same values as a table row, stacked. The box itself has no click handler; the order
// link is what opens the bill.
QWidget *RestaurantPaymentsView::_mobileCard(int serial, const RestaurantPayment &payment)
{
    auto *card = ui::borderedBox(14);
    card->setObjectName(QStringLiteral("paymentCard"));
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(8);
    // The row layout is made without a parent; adding it to the card's column hands it and its
    // widgets over to the card.
    auto _mRow = [](const QString &title, QWidget *value) {
        auto *row = new QHBoxLayout;
        row->addWidget(sizedLabel(title, ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary));
        row->addStretch(1);
        row->addWidget(value);
        return row;
    };
    auto *first = new QHBoxLayout;
    auto *s = sizedLabel(QStringLiteral("#%1").arg(serial), ui::TextRole::body, QFont::Bold, Theme::kTextSecondary);
    s->setObjectName(QStringLiteral("serial"));
    first->addWidget(s);
    first->addStretch(1);
    auto *amount = sizedLabel(Money::amount(payment.amount), ui::TextRole::lead, Theme::kTextPrimary);
    amount->setObjectName(QStringLiteral("amount"));
    first->addWidget(amount);
    col->addLayout(first);
    col->addLayout(_mRow(QStringLiteral("Payment Method"), methodCell(payment, Qt::AlignRight)));
    col->addLayout(_mRow(QStringLiteral("Order Number"), _orderLink(payment)));
    col->addWidget(new ui::Divider);
    auto *when = new QWidget;
    auto *wc = new QVBoxLayout(when);
    wc->setContentsMargins(0, 0, 0, 0);
    wc->setSpacing(2);
    auto *date = sizedLabel(dateLabel(payment.createdAt), ui::TextRole::label, Theme::kTextBody);
    date->setAlignment(Qt::AlignRight);
    date->setObjectName(QStringLiteral("date"));
    auto *time = sizedLabel(timeLabel(payment.createdAt), ui::TextRole::caption, Theme::kTextSecondary);
    time->setAlignment(Qt::AlignRight);
    wc->addWidget(date);
    wc->addWidget(time);
    col->addLayout(_mRow(QStringLiteral("Date & Time"), when));
    return card;
}

QWidget *RestaurantPaymentsView::_emptyState()
{
    // Also appears when payments exist but none match the search, since the builders see only the
    // filtered rows.
    auto *w = ui::emptyState(new ui::IconLabel(ui::Glyph::receipt, Theme::color(Theme::kTextMuted), 40),
                                    QStringLiteral("No payment records found"), Theme::kTextSecondary);
    w->setObjectName(QStringLiteral("paymentsEmpty"));
    return w;
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

void RestaurantPaymentsView::_openOrderDetail(const RestaurantPayment &payment)
{
    // The update callback holds the store and not this view, so it does not depend on the view
    // still existing when the bill changes. The reloaded payments then reach the list through the
    // store's notifiers.
    OrderBillOpener::open(this, _billing, {.total = payment.amount,
                                 .onUpdate = [&money = _money] {
                                     money.fetchPaymentsApi();
                                 },
                                 .orderId = payment.orderId,
                                 .fallbackOrderNumber = payment.orderNumber});
}

void RestaurantPaymentsView::_printAll()
{
    RestaurantThermalPrinter::printAllPayments(this, filteredPayments());
}

// The list is taken by value because this is a coroutine: its own copy stays valid across the
// co_await, whatever the store loads meanwhile.
QCoro::Task<void> RestaurantPaymentsView::_exportCsv(QList<RestaurantPayment> payments)
{
    // Permission comes before the empty check, so a user who may not export learns nothing about
    // the list from the notice.
    if (!enforcePermission(_billing.session, this, AccessAction::exportReports))
        co_return;
    // Without this, an empty search result would export a file holding only the column titles.
    if (payments.isEmpty()) {
        notice::info(QStringLiteral("No payments to export"));
        co_return;
    }
    co_await RestaurantCsvExporter::exportCsv(csvText(payments), QStringLiteral("restaurant_payments"),
                                              {.failurePrefix = QStringLiteral("Failed to export payments: ")});
}

} // namespace dinevo
