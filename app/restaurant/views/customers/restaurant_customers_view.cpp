#include "restaurant/views/customers/restaurant_customers_view.h"

#include "platform/get.h"
#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "platform/notices.h"
#include "restaurant/views/customers/customer_dialog_parts.h"
#include "restaurant/views/customers/customer_form_dialog.h"
#include "restaurant/views/customers/customer_orders_dialog.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "shell/permission_guard.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/capped_dialog.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/hover_row.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/row_pool.h"
#include "widgets/ui/tinted_badges.h"
#include "widgets/ui/title_row.h"
#include "widgets/ui/button.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/surface.h"
#include "widgets/kept_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

namespace {

// The confirmed removal; its answer is said whether or not the page is still
// shown.
QCoro::Task<void> removeCustomer(PeopleStore &people, QString id, QString name)
{
    tellOutcome(co_await people.deleteCustomerApi(id), name + QStringLiteral(" removed from customers"));
}

// A customer's "Update" and "Delete": the kit's row-action pair.
ui::RowActions customerActions()
{
    const ui::RowActions actions = ui::updateDeleteChips(4);
    actions.update->setObjectName(QStringLiteral("updateChip"));
    actions.remove->setObjectName(QStringLiteral("deleteChip"));
    return actions;
}

using ui::sizedLabel;

constexpr QRgb kBlue = Theme::kBlue500;

using ui::addCell;

// What a built row or card shows: the customer its buttons act on, and its
// parts that change with the customer. A child of the row or card.
class CustomerParts : public QObject {
public:
    explicit CustomerParts(QWidget *owner) : QObject(owner) { setObjectName(key()); }
    static QString key() { return QStringLiteral("customerParts"); }
    static CustomerParts *of(QWidget *rowOrCard)
    {
        // Found by name: without a meta-object of its own, a cast by type would take any child.
        return rowOrCard ? static_cast<CustomerParts *>(rowOrCard->findChild<QObject *>(key(), Qt::FindDirectChildrenOnly))
                         : nullptr;
    }
    RestaurantCustomer customer;
    QLabel *avatar = nullptr;
    ElidedLabel *name = nullptr;
    ElidedLabel *email = nullptr; // on a card, once a customer had one
    QLabel *phone = nullptr;      // on a card, once a customer had one…
    QWidget *phoneIcon = nullptr; // …with its glyph
    QBoxLayout *names = nullptr;  // a card's name and e-mail
    QBoxLayout *column = nullptr; // a card's lines
    QLabel *orders = nullptr;
    QLabel *spent = nullptr;
};

// A card's e-mail under the name and its phone line under the figures, made
// when a customer first has them and hidden while one has none.
void setCardContacts(CustomerParts *parts, const RestaurantCustomer &customer)
{
    if (!customer.email.isEmpty() && !parts->email) {
        parts->email = ui::elided(QString(), ui::TextRole::caption, QFont::Normal, Theme::kTextSecondary,
                                  QStringLiteral("customerEmail"));
        parts->names->addWidget(parts->email);
    }
    if (parts->email) {
        if (!customer.email.isEmpty())
            parts->email->setText(customer.email);
        ui::showOrHide(parts->email, !customer.email.isEmpty());
    }
    if (!customer.phone.isEmpty() && !parts->phone) {
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        parts->phoneIcon = new ui::IconLabel(ui::Glyph::phone, Theme::color(Theme::kTextSecondary), 14);
        line->addWidget(parts->phoneIcon);
        parts->phone = sizedLabel(QString(), ui::TextRole::label, QFont::Medium, Theme::kTextBody);
        parts->phone->setObjectName(QStringLiteral("customerPhone"));
        line->addWidget(parts->phone, 1);
        // Under the figures, above the divider and the chips.
        parts->column->insertLayout(1, line);
    }
    if (parts->phone) {
        if (!customer.phone.isEmpty())
            parts->phone->setText(phoneLabel(customer.phoneCode, customer.phone));
        ui::showOrHide(parts->phoneIcon, !customer.phone.isEmpty());
        ui::showOrHide(parts->phone, !customer.phone.isEmpty());
    }
}

using CustomerDialogParts::buttonPair;
using CustomerDialogParts::outlinedBox;
using CustomerDialogParts::titleLine;

} // namespace

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantCustomersView::RestaurantCustomersView(PeopleStore &people, SessionStore &session, QWidget *parent)
    : QWidget(parent), _people(people), _session(session)
{
    setObjectName(QStringLiteral("RestaurantCustomersView"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Theme::kSpace16);
    // The width comes from the host; the header rearranges itself to fit it.
    col->setSizeConstraint(QLayout::SetNoConstraint);
    _buildHeader();
    // A first page shown alone wears it while the rest of the book comes.
    _loadingMore = ui::loadingMoreSign(this);
    _loadingMore->hide();
    col->addWidget(_loadingMore);
    _bodyHost = new QWidget(this);
    _bodyHost->setObjectName(QStringLiteral("customersBody"));
    _bodyLayout = new QVBoxLayout(_bodyHost);
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    _bodyLayout->setSpacing(0);
    col->addWidget(_bodyHost);
    col->addStretch(1);

    auto schedule = [this] { _scheduleRebuild(); };
    _notifiers.push_back(_people.customers.addNotifier(schedule));
    _notifiers.push_back(_people.customersLoadFailure.addNotifier(schedule));
    _notifiers.push_back(_people.customersWithoutFigures.addNotifier(schedule));
    _notifiers.push_back(_people.customersIncomplete.addNotifier(schedule));
    // Under a held book the flag changes only the header; the page is
    // rebuilt when the loading state stands in for an empty book.
    // A first page shown alone wears the loading sign while more come.
    _notifiers.push_back(_list.watchLoading(_people.isCustomersLoading, _people.customers, [this] {
        if (_people.customersIncomplete.value())
            _scheduleRebuild();
        else
            _updateHeader();
    }));
    // The first load starts with the screen; the loading flag drives the view.
    // Each load's failure is said as it ends, the page shows its failed state.
    _loadBook();
    _rebuild();
    // Shown again by the shell: no search, the first page, and the whole book
    // loaded again from its first page (the held one shows meanwhile, as it
    // does on an opening; a load already under way is not started twice).
    setPageRevisit(this, [this] {
        const bool narrowed = !_searchQuery.isEmpty() || _currentPage != 1;
        _searchField->clear();
        _searchQuery.clear();
        _currentPage = 1;
        if (narrowed) {
            _rebuildCall.cancel();
            _rebuild();
        }
        if (!_people.isCustomersLoading.value())
            _loadBook();
    });
}

RestaurantCustomersView::~RestaurantCustomersView() = default;

void RestaurantCustomersView::_loadBook(const QString &search)
{
    // Not bound to the page: a failure is said as the load ends, also when
    // the page has gone meanwhile; an earlier session's answer says nothing.
    toldFailure(_people.fetchCustomersApi({.search = search}));
}

// The titles and the buttons on one line (or the buttons under them), a
// rule, then the search.
void RestaurantCustomersView::_buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("customersHeader"));
    auto *col = new QVBoxLayout(header);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Theme::kSpace12);

    _headerRow = new QBoxLayout(QBoxLayout::LeftToRight);
    auto *row = _headerRow;
    row->setSpacing(Theme::kSpace8);
    row->addLayout(_buildTitles(), 1);
    row->addLayout(_buildHeaderButtons());
    col->addLayout(row);
    col->addWidget(new ui::Divider);

    _searchField = new ui::ListSearchField(QStringLiteral("Search by name, phone or email..."), header);
    _searchField->setObjectName(QStringLiteral("customerSearch"));
    col->addWidget(_searchField);
    _connectHeader();
    static_cast<QVBoxLayout *>(layout())->addWidget(header);
}

// "Customers" with the count, over what the page is for.
QVBoxLayout *RestaurantCustomersView::_buildTitles()
{
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    _countBadge = ui::countBadge(QStringLiteral("0"), Theme::kPrimary);
    _countBadge->setObjectName(QStringLiteral("customerCount"));
    titles->addLayout(ui::titleRow(QStringLiteral("Customers"), _countBadge));
    auto *sub = sizedLabel(QStringLiteral("Manage guest profiles, loyalty visits & order spend history"), ui::TextRole::label, QFont::Medium,
                      Theme::kTextSecondary);
    sub->setWordWrap(true);
    titles->addWidget(sub);
    return titles;
}

// Import, Export, Refresh (with its spinner) and Add Customer.
QGridLayout *RestaurantCustomersView::_buildHeaderButtons()
{
    auto *import = ui::button(QStringLiteral("Import"), ui::ButtonVariant::outline, ui::Glyph::upload);
    import->setObjectName(QStringLiteral("importButton"));
    _export = ui::button(QStringLiteral("Export"), ui::ButtonVariant::outline, ui::Glyph::download);
    _export->setObjectName(QStringLiteral("exportButton"));
    _refresh = ui::button(QString(), ui::ButtonVariant::outline, ui::Glyph::refresh);
    _refresh->setObjectName(QStringLiteral("refreshButton"));
    _refresh->setToolTip(QStringLiteral("Refresh"));
    _refresh->setFixedWidth(44);
    _refreshSpinner = new SpinnerRing(Theme::color(Theme::kPrimary), 18, 2.2, _refresh);
    _refreshSpinner->setObjectName(QStringLiteral("refreshSpinner"));
    _refreshSpinner->move(13, 11);
    _refreshSpinner->hide();
    auto *add = ui::button(QStringLiteral("Add Customer"), ui::ButtonVariant::primary, ui::Glyph::plus);
    add->setObjectName(QStringLiteral("addCustomerButton"));
    auto *buttons = new QGridLayout;
    buttons->setHorizontalSpacing(Theme::kSpace8);
    buttons->setVerticalSpacing(Theme::kSpace8);
    _headerButtons = buttons;
    _addButton = add;
    _importButton = import;
    _arrangeButtons(false);
    connect(import, &QPushButton::clicked, this, [this] { _showImportModal(); });
    connect(add, &QPushButton::clicked, this, [this] { _showAddCustomerModal(); });
    return buttons;
}

// Export, Refresh and the search.
void RestaurantCustomersView::_connectHeader()
{
    connect(_export, &QPushButton::clicked, this, [this] {
        if (_people.customersIncomplete.value()) {
            notice::error(QStringLiteral("The customer book is not complete yet; nothing was exported"));
            return;
        }
        _exportCsv(filteredCustomers());
    });
    connect(_refresh, &QPushButton::clicked, this, [this] {
        if (_people.isCustomersLoading.value())
            return;
        _loadBook(_searchQuery);
    });
    connect(_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        _searchQuery = text.toLower();
        _currentPage = 1;
        _scheduleRebuild();
    });
}

void RestaurantCustomersView::_arrangeButtons(bool twoLines)
{
    // One line; on a narrow screen "Add Customer" takes a line of its own.
    if (_buttonsOnTwoLines == twoLines && _headerButtons->count() == 4)
        return;
    _buttonsOnTwoLines = twoLines;
    for (QWidget *b : {_importButton, static_cast<QWidget *>(_export), static_cast<QWidget *>(_refresh), _addButton})
        _headerButtons->removeWidget(b);
    _headerButtons->addWidget(_importButton, 0, 0);
    _headerButtons->addWidget(_export, 0, 1);
    _headerButtons->addWidget(_refresh, 0, 2);
    if (twoLines)
        _headerButtons->addWidget(_addButton, 1, 0, 1, 3);
    else
        _headerButtons->addWidget(_addButton, 0, 3);
}

QList<RestaurantCustomer> RestaurantCustomersView::filteredCustomers() const
{
    return filterCustomers(_people.customers.value(), _searchQuery);
}

void RestaurantCustomersView::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

void RestaurantCustomersView::_setPage(int page)
{
    _currentPage = page;
    _scheduleRebuild();
}

void RestaurantCustomersView::_updateHeader()
{
    const bool loading = _people.isCustomersLoading.value();
    // No customer read, or only the first page: the count reads "—".
    const bool unknown = (_people.customers.value().isEmpty() && !_people.customersLoadFailure.value().isEmpty())
        || _people.customersIncomplete.value();
    _countBadge->setText(unknown ? QStringLiteral("—") : QString::number(_people.customers.value().size()));
    _refreshSpinner->setVisible(loading);
    _refresh->setIcon(loading ? QIcon() : ui::icon(ui::Glyph::refresh, Theme::color(Theme::kPrimary), 16));
}

void RestaurantCustomersView::_rebuild()
{
    _updateHeader();
    const bool loading = _people.isCustomersLoading.value();
    const QList<RestaurantCustomer> all = _people.customers.value();
    const bool incomplete = _people.customersIncomplete.value();
    _loadingMore->setVisible(incomplete && loading && !all.isEmpty());
    const QString failure = _people.customersLoadFailure.value();
    const bool withoutFigures = _people.customersWithoutFigures.value();
    const QList<RestaurantCustomer> filtered = filterCustomers(all, _searchQuery);
    const ListPage page = ListPage::of(int(filtered.size()), _currentPage);
    const QList<RestaurantCustomer> rows = filtered.mid(page.start, page.end - page.start);
    const bool loadingView = _list.showsLoading(loading, all.isEmpty());
    ui::ShownRows<RestaurantCustomer> shown{
        .rows = rows,
        .table = _list.useTable(),
        .notices = {failure, withoutFigures ? QStringLiteral("customersWithoutFigures") : QString()}};
    if (_pager && !loadingView && shown == _shown) {
        _pager->setPage(page);
        _pager->setIncomplete(incomplete);
        return;
    }
    // The same table or cards under the same banners: a search or a page
    // shows its rows in the rows built.
    if (_pager && !loadingView && shown.notices == _shown.notices
        && _rows.rebind(
            int(rows.size()), shown.table, [&](QWidget *row, int i) { return _bindRow(row, rows[i]); },
            [&](int i) { return shown.table ? _tableRow(rows[i]) : _mobileCard(rows[i]); },
            [this] { return _emptyRow(); })) {
        _pager->setPage(page);
        _pager->setIncomplete(incomplete);
        _shown = std::move(shown);
        return;
    }
    ui::clearLayout(_bodyLayout);
    _pager = nullptr;
    _shown = {};
    _rows.clear();
    if (loadingView) {
        auto *box = ui::loadingState(QStringLiteral("Loading customers..."), Theme::color(Theme::kPrimary),
                                            {.padding = 48});
        box->setObjectName(QStringLiteral("customersLoading"));
        _bodyLayout->addWidget(box);
        return;
    }
    if (_showLoadNotices(failure, withoutFigures, all.isEmpty()))
        return;
    _bodyLayout->addWidget(shown.table ? _buildTable(rows, page) : _buildCards(rows, page));
    if (_pager)
        _pager->setIncomplete(incomplete);
    _shown = std::move(shown);
}

// A failed load never reads as an empty book: with nothing held it stands in
// for the list (true), over customers held it is a banner above them; so is
// the note that the order figures did not load.
bool RestaurantCustomersView::_showLoadNotices(const QString &failure, bool withoutFigures, bool nothingHeld)
{
    if (!failure.isEmpty()) {
        const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load customers"),
                                         .reason = failure,
                                         .retry = [this] { _loadBook(); }};
        if (nothingHeld) {
            _bodyLayout->addWidget(ui::loadFailedState(failed));
            return true;
        }
        _bodyLayout->addWidget(ui::staleListBanner(failed));
        _bodyLayout->addSpacing(Theme::kSpace12);
    }
    if (withoutFigures) {
        auto *note = ui::staleBanner({.name = QStringLiteral("customersWithoutFigures"),
                                      .text = QStringLiteral("Order counts and totals could not be loaded")});
        _bodyLayout->addWidget(note);
        _bodyLayout->addSpacing(Theme::kSpace12);
    }
    return false;
}

ListPagerBar *RestaurantCustomersView::_buildPaginationBar(const ListPage &page)
{
    _pager = ui::pagerBar(QStringLiteral("customers"), page, this, [this](int p) { _setPage(p); });
    return _pager;
}

QWidget *RestaurantCustomersView::_buildTable(const QList<RestaurantCustomer> &rows, const ListPage &page)
{
    const ui::TableFrame table = ui::tableFrame({.tintedHead = true});
    auto _thCell = [&table](const QString &text, int share, Qt::Alignment align = Qt::AlignLeft) {
        addCell(table.head, ui::headerCell(text, align), share, align);
    };
    _thCell(QStringLiteral("CUSTOMER"), 3);
    _thCell(QStringLiteral("EMAIL"), 3);
    _thCell(QStringLiteral("PHONE"), 2);
    _thCell(QStringLiteral("ORDERS"), 1, Qt::AlignHCenter);
    _thCell(QStringLiteral("SPENT"), 1, Qt::AlignRight);
    _thCell(QStringLiteral("ACTION"), 2, Qt::AlignRight);
    _rows.built(table.column, table.column->count(), true);
    ui::addTableBody(table.column, int(rows.size()), _rows.keeping([&](int i) { return _tableRow(rows[i]); }),
                     _rows.keepingEmpty([this] { return _emptyRow(); }), _buildPaginationBar(page));
    return table.frame;
}

namespace {

// A row's first cell: the avatar and the name.
QWidget *rowCustomerCell(CustomerParts *parts, const RestaurantCustomer &customer)
{
    auto *who = new QWidget;
    auto *whoRow = new QHBoxLayout(who);
    whoRow->setContentsMargins(0, 0, 0, 0);
    whoRow->setSpacing(10);
    parts->avatar = ui::avatar(ui::initialOf(customer.name, QStringLiteral("C")), 34, Theme::color(Theme::kPrimary));
    whoRow->addWidget(parts->avatar);
    parts->name = ui::elided(customer.name, ui::TextRole::body, QFont::Bold, Theme::kTextPrimary, QStringLiteral("customerName"));
    whoRow->addWidget(parts->name, 1);
    who->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return who;
}

// A row's e-mail and phone cells.
void addRowContactCells(QHBoxLayout *h, CustomerParts *parts, const RestaurantCustomer &customer)
{
    auto *email = ui::elided(customer.email.isEmpty() ? QStringLiteral("—") : customer.email, ui::TextRole::label, QFont::Normal,
                                    Theme::kTextBody, QStringLiteral("customerEmail"));
    email->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    parts->email = email;
    h->addWidget(email, 3);

    // With its dialling code, as the staff and rider lists show a number.
    auto *phone = sizedLabel(customer.phone.isEmpty() ? QStringLiteral("—") : phoneLabel(customer.phoneCode, customer.phone),
                             ui::TextRole::label, QFont::Medium, Theme::kTextBody);
    phone->setObjectName(QStringLiteral("customerPhone"));
    parts->phone = phone;
    addCell(h, phone, 2);
}

// A row's order count and amount spent, dashes where the backend gave no
// figures.
void addRowFigureCells(QHBoxLayout *h, CustomerParts *parts, const RestaurantCustomer &customer, bool figures)
{
    // Painted rather than styled: every row of a page carries one.
    auto *orders = new PaintedLabel(figures ? QString::number(customer.totalOrders) : QStringLiteral("—"),
                                    ui::tintLook(Theme::kPrimary));
    orders->setObjectName(QStringLiteral("customerOrders"));
    orders->setFont(ui::font(ui::TextRole::tag));
    orders->setAlignment(Qt::AlignCenter);
    orders->setMinimumWidth(28);
    orders->setContentsMargins(8, 2, 8, 2); // the padding
    parts->orders = orders;
    addCell(h, orders, 1, Qt::AlignHCenter);

    auto *spent = sizedLabel(figures ? RestaurantCustomersView::spentText(customer) : QStringLiteral("—"),
                             ui::TextRole::body, QFont::ExtraBold, Theme::kTextPrimary);
    spent->setObjectName(QStringLiteral("customerSpent"));
    parts->spent = spent;
    addCell(h, spent, 1, Qt::AlignRight);
}

// A card's first line: the avatar, the name (and e-mail), the amount spent
// over the order count.
QHBoxLayout *cardHead(CustomerParts *parts, const RestaurantCustomer &customer, bool known)
{
    auto *first = new QHBoxLayout;
    first->setSpacing(10);
    parts->avatar = ui::avatar(ui::initialOf(customer.name, QStringLiteral("C")), 38, Theme::color(Theme::kPrimary));
    first->addWidget(parts->avatar, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    parts->name = ui::elided(customer.name, ui::TextRole::heading, Theme::kTextPrimary, QStringLiteral("customerName"));
    names->addWidget(parts->name);
    parts->names = names;
    first->addLayout(names, 1);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(2);
    auto *spent = sizedLabel(known ? RestaurantCustomersView::spentText(customer) : QStringLiteral("—"),
                             ui::TextRole::amount, Theme::kTextPrimary);
    spent->setObjectName(QStringLiteral("customerSpent"));
    spent->setAlignment(Qt::AlignRight);
    parts->spent = spent;
    figures->addWidget(spent);
    auto *orders = sizedLabel(known ? countLabel(customer.totalOrders, QStringLiteral("order"), QStringLiteral("orders")) : QStringLiteral("— orders"),
                              ui::TextRole::caption,
                         Theme::kTextSecondary);
    orders->setObjectName(QStringLiteral("customerOrders"));
    orders->setAlignment(Qt::AlignRight);
    parts->orders = orders;
    figures->addWidget(orders);
    first->addLayout(figures);
    return first;
}

} // namespace

QWidget *RestaurantCustomersView::_tableRow(const RestaurantCustomer &customer)
{
    auto *row = new ui::HoverRow;
    row->setObjectName(QStringLiteral("customerRow"));
    row->setProperty("customerId", customer.id);
    auto *parts = new CustomerParts(row);
    parts->customer = customer;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(16, 10, 16, 10);
    h->setSpacing(0);
    h->addWidget(rowCustomerCell(parts, customer), 3);
    addRowContactCells(h, parts, customer);
    addRowFigureCells(h, parts, customer, !_people.customersWithoutFigures.value());
    const ui::RowActions actions = customerActions();
    addCell(h, actions.widget, 2, Qt::AlignRight);

    // The buttons act on the customer the row shows when pressed.
    connect(actions.update, &QPushButton::clicked, this, [this, parts] { _showEditCustomerModal(parts->customer); });
    connect(actions.remove, &QPushButton::clicked, this, [this, parts] { _showDeleteDialog(parts->customer); });
    connect(row, &ui::HoverRow::clicked, this, [this, parts] { _showCustomerOrdersDialog(parts->customer); });
    return row;
}

QWidget *RestaurantCustomersView::_buildCards(const QList<RestaurantCustomer> &rows, const ListPage &page)
{
    QWidget *host = ui::cardList(
        int(rows.size()), _rows.keeping([&](int i) { return _mobileCard(rows[i]); }), [this] { return _emptyRow(); },
        [&] { return _buildPaginationBar(page); }, {.spacing = Theme::kSpace8});
    _rows.built(qobject_cast<QBoxLayout *>(host->layout()), 0, false);
    return host;
}

QWidget *RestaurantCustomersView::_mobileCard(const RestaurantCustomer &customer)
{
    auto *card = new ui::HoverRow;
    card->setObjectName(QStringLiteral("customerCard"));
    card->setProperty("customerId", customer.id);
    card->setBaseColor(Theme::color(Theme::kSurface));
    card->setBorderColor(Theme::color(Theme::kBorder));
    card->setRadius(14);
    auto *parts = new CustomerParts(card);
    parts->customer = customer;
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(8);

    parts->column = col;
    col->addLayout(cardHead(parts, customer, !_people.customersWithoutFigures.value()));
    setCardContacts(parts, customer);
    col->addWidget(new ui::Divider);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    auto *ordersChip = ui::actionChip(ui::Glyph::receipt, QStringLiteral("Orders"));
    ordersChip->setObjectName(QStringLiteral("ordersChip"));
    const ui::RowActions actions = customerActions();
    auto *update = actions.update;
    auto *remove = actions.remove;
    chips->addWidget(ordersChip);
    chips->addWidget(actions.widget, 1);
    col->addLayout(chips);

    // The buttons act on the customer the card shows when pressed.
    connect(ordersChip, &QPushButton::clicked, this, [this, parts] { _showCustomerOrdersDialog(parts->customer); });
    connect(update, &QPushButton::clicked, this, [this, parts] { _showEditCustomerModal(parts->customer); });
    connect(remove, &QPushButton::clicked, this, [this, parts] { _showDeleteDialog(parts->customer); });
    connect(card, &ui::HoverRow::clicked, this, [this, parts] { _showCustomerOrdersDialog(parts->customer); });
    return card;
}

bool RestaurantCustomersView::_bindRow(QWidget *rowOrCard, const RestaurantCustomer &customer)
{
    CustomerParts *parts = CustomerParts::of(rowOrCard);
    if (!parts)
        return false;
    const bool card = rowOrCard->objectName() == QLatin1String("customerCard");
    parts->customer = customer;
    rowOrCard->setProperty("customerId", customer.id);
    parts->avatar->setText(ui::initialOf(customer.name, QStringLiteral("C")));
    parts->name->setText(customer.name);
    const bool figures = !_people.customersWithoutFigures.value();
    parts->spent->setText(figures ? spentText(customer) : QStringLiteral("—"));
    if (card) {
        setCardContacts(parts, customer);
        parts->orders->setText(figures ? countLabel(customer.totalOrders, QStringLiteral("order"), QStringLiteral("orders"))
                                       : QStringLiteral("— orders"));
        return true;
    }
    parts->email->setText(customer.email.isEmpty() ? QStringLiteral("—") : customer.email);
    parts->phone->setText(customer.phone.isEmpty() ? QStringLiteral("—") : phoneLabel(customer.phoneCode, customer.phone));
    parts->orders->setText(figures ? QString::number(customer.totalOrders) : QStringLiteral("—"));
    return true;
}

QWidget *RestaurantCustomersView::_emptyRow()
{
    auto *w = ui::emptyState(new ui::IconLabel(ui::Glyph::userOff, Theme::color(Theme::kTextMuted), 40),
                                    QStringLiteral("No customers found"), Theme::kTextPrimary,
                                    QStringLiteral("Add your first customer to get started"), {.spacing = 6});
    w->setObjectName(QStringLiteral("customersEmpty"));
    return w;
}

void RestaurantCustomersView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The buttons move under the titles when they do not fit beside them.
    int buttonsWidth = 3 * Theme::kSpace8;
    for (QWidget *b : {_importButton, static_cast<QWidget *>(_export), static_cast<QWidget *>(_refresh), _addButton})
        buttonsWidth += b->sizeHint().width();
    const int w = event->size().width();
    _headerRow->setDirection(w < 300 + buttonsWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _arrangeButtons(w < buttonsWidth);
    _list.resized(event->size().width());
}

void RestaurantCustomersView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _list.resized(width());
}

// ---------------------------------------------------------------------------
// Export and import
// ---------------------------------------------------------------------------

QCoro::Task<void> RestaurantCustomersView::_exportCsv(QList<RestaurantCustomer> customers)
{
    if (!enforcePermission(_session, this, AccessAction::exportReports))
        co_return;
    if (customers.isEmpty()) {
        notice::info(QStringLiteral("No customers to export"));
        co_return;
    }
    if (_people.customersWithoutFigures.value()) {
        // The file's order and spend columns would read 0 for everyone.
        notice::error(QStringLiteral("Order counts and totals could not be loaded; nothing was exported"));
        co_return;
    }
    // Folder, name, clipboard, toasts and opening as every CSV export; the
    // customer book's own failure wording.
    co_await RestaurantCsvExporter::exportCsv(csvText(customers), QStringLiteral("restaurant_customers"),
                                              {.failurePrefix = QStringLiteral("Failed to export customers: ")});
}

void RestaurantCustomersView::_showImportModal()
{
    auto *dialog = new CappedDialog(this, {.minCardWidth = 300, .maxCardWidth = 440, .widthFactor = 0.92}, 0.88);
    dialog->setObjectName(QStringLiteral("customerImportDialog"));
    QPushButton *close = nullptr;
    dialog->topLayout()->addWidget(titleLine(QStringLiteral("Import Customers"), &close));
    dialog->topLayout()->addWidget(new ui::Divider);

    // No sample file ships with the terminal and no file can be imported
    // here: the dialog says so plainly instead of offering controls that do nothing.
    auto *note = outlinedBox(QStringLiteral("importNote"), Theme::color(kBlue, 0.08), Theme::color(kBlue, 0.25));
    auto *nr = new QHBoxLayout(note);
    nr->setContentsMargins(12, 10, 12, 10);
    nr->setSpacing(8);
    nr->addWidget(new ui::IconLabel(ui::Glyph::info, QColor::fromRgba(kBlue), 18), 0, Qt::AlignTop);
    auto *noteText = sizedLabel(QStringLiteral("Import is not available on this terminal"), ui::TextRole::label, Theme::kBlue800);
    noteText->setObjectName(QStringLiteral("importNoteText"));
    noteText->setWordWrap(true);
    nr->addWidget(noteText, 1);
    dialog->bodyLayout()->addWidget(note);

    auto *closeWide = ui::button(QStringLiteral("Close"), ui::ButtonVariant::outline);
    closeWide->setObjectName(QStringLiteral("closeWideButton"));
    dialog->bottomLayout()->addWidget(closeWide);

    connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(closeWide, &QPushButton::clicked, dialog, &QDialog::reject);
    dialog->openAndWait();
}

// ---------------------------------------------------------------------------
// Add, edit, delete
// ---------------------------------------------------------------------------

void RestaurantCustomersView::_showAddCustomerModal()
{
    enforcePermission(_session, this, AccessAction::createCustomer, [this] { _showCustomerForm(std::nullopt); });
}

void RestaurantCustomersView::_showEditCustomerModal(const RestaurantCustomer &customer)
{
    enforcePermission(_session, this, AccessAction::updateCustomer, [this, customer] { _showCustomerForm(customer); });
}

// The add and edit dialogs. Adding marks name and phone as required and
// shows examples; editing keeps the stored name and phone when left empty.
void RestaurantCustomersView::_showCustomerForm(std::optional<RestaurantCustomer> customer)
{
    (new CustomerFormDialog(this, _people, std::move(customer)))->present();
}

void RestaurantCustomersView::_showDeleteDialog(const RestaurantCustomer &customer)
{
    if (!enforcePermission(_session, this, AccessAction::deleteCustomer))
        return;
    auto *dialog = new OverlayDialog(this, {.minCardWidth = 340, .maxCardWidth = 340, .widthFactor = 1.0});
    dialog->setObjectName(QStringLiteral("deleteCustomerDialog"));
    auto *col = dialog->cardLayout();
    auto *title = sizedLabel(QStringLiteral("Delete Customer?"), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("dialogTitle"));
    col->addWidget(title);
    auto *message = sizedLabel(QStringLiteral("Are you sure you want to delete \"%1\"? This action cannot be undone.")
                              .arg(customer.name),
                          ui::TextRole::body, QFont::Medium, Theme::kTextBody);
    message->setObjectName(QStringLiteral("dialogMessage"));
    message->setWordWrap(true);
    col->addWidget(message);
    auto *cancel = ui::button(QStringLiteral("Cancel"), ui::ButtonVariant::outline);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto *remove = ui::button(QStringLiteral("Delete"), ui::ButtonVariant::danger, std::nullopt,
                              QStringLiteral("deleteButton"));
    col->addWidget(buttonPair(cancel, remove));
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(remove, &QPushButton::clicked, dialog, [=, people = &_people] {
        dialog->accept();
        removeCustomer(*people, customer.id, customer.name);
    });
    dialog->openAndWait();
}

// ---------------------------------------------------------------------------
// Order history
// ---------------------------------------------------------------------------

void RestaurantCustomersView::_showCustomerOrdersDialog(const RestaurantCustomer &customer)
{
    (new CustomerOrdersDialog(this, _people, customer))->present();
}

} // namespace dinevo
