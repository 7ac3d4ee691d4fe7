#include "restaurant/views/customers/restaurant_customers_view.h"

#include "platform/csv.h"
#include "platform/get.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "platform/notices.h"
#include "widgets/capped_dialog.h"
#include "widgets/dialog_request.h"
#include "widgets/elided_label.h"
#include "widgets/form_picker.h"
#include "widgets/ui/icons.h"
#include "widgets/list_pager.h"
#include "widgets/list_parts.h"
#include "widgets/ui/button.h"
#include "widgets/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/surface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

namespace {

using ListParts::label;

constexpr QRgb kBlue = Theme::kBlue500;
constexpr QRgb kGreen = Theme::kEmerald500;
constexpr QRgb kAmber = Theme::kAmber500;
constexpr QRgb kRed = Theme::kRed500;

using ListParts::addCell;

// A rounded box in a fill and an outline, its content inside the outline.
PaintedBox *outlinedBox(const QString &name, const QColor &fill, const QColor &border)
{
    auto *box = new PaintedBox({.fill = fill, .border = border, .radius = 12});
    box->setObjectName(name);
    box->setContentsMargins(1, 1, 1, 1);
    return box;
}

QPushButton *roundCloseButton()
{
    auto *b = new PaintedButton(QString(), {.fill = Theme::color(Theme::kFieldFill), .radius = 16,
                                            .hoverFill = Theme::color(Theme::kBorder)});
    b->setObjectName(QStringLiteral("closeButton"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(32, 32);
    b->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextSecondary), 16));
    b->setIconSize(QSize(16, 16));
    return b;
}

// Title line of a dialog: the title, the close icon at the right end.
QWidget *titleLine(const QString &title, QPushButton **close)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    auto *t = label(title, 18, QFont::ExtraBold, Theme::kTextPrimary);
    t->setObjectName(QStringLiteral("dialogTitle"));
    row->addWidget(t, 1);
    *close = roundCloseButton();
    row->addWidget(*close);
    return w;
}

// One labelled input of the add and edit dialogs.
enum class Keyboard { text, phone, email };
QWidget *_modalField(const QString &title, QWidget *field, const QString &hint = {}, Keyboard keyboard = Keyboard::text,
                     int maxLines = 1)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    col->addWidget(label(title, 13, QFont::Bold, Theme::kTextBody));
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->setProperty("variant", "filled");
        line->setPlaceholderText(hint);
        line->setFont(Theme::font(14));
        if (keyboard == Keyboard::phone)
            line->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        else if (keyboard == Keyboard::email)
            line->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    } else if (auto *box = qobject_cast<QPlainTextEdit *>(field)) {
        box->setPlaceholderText(hint);
        box->setFont(Theme::font(14));
        box->setFixedHeight(QFontMetrics(box->font()).lineSpacing() * maxLines + 28);
        ui::FieldLook look = ui::fieldLook();
        look.radius = 12;
        look.padding = 8;
        ui::styleTextEdit(box, look);
    }
    col->addWidget(field);
    return w;
}

QWidget *buttonPair(QPushButton *left, QPushButton *right)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Theme::kSpace12);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return w;
}

// A summary box of the order history: icon and label, the value below.
QWidget *_statBox(const QString &title, const QString &value, ui::Glyph icon, QRgb accent)
{
    auto *box = outlinedBox(QStringLiteral("statBox"), Theme::color(accent, 0.06), Theme::color(accent, 0.25));
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(new ui::IconLabel(icon, QColor::fromRgba(accent), 14));
    auto *caption = label(title, 12, QFont::DemiBold, Theme::kTextSecondary);
    caption->setWordWrap(true); // narrow dialogs: "Total Orders" on two lines rather than cut
    top->addWidget(caption, 1);
    col->addLayout(top);
    auto *v = label(value, 17, QFont::ExtraBold, Theme::kTextPrimary);
    v->setObjectName(QStringLiteral("statValue"));
    col->addWidget(v);
    return box;
}

QFrame *neutralTag(const QString &text, std::optional<ui::Glyph> icon)
{
    return ListParts::pill(text, Theme::color(Theme::kTextBody), {.icon = icon, .fillOpacity = 0.07, .weight = 600});
}

// One order of the history.
QWidget *_customerOrderCard(const CustomerOrder &order)
{
    auto *card = outlinedBox(QStringLiteral("orderCard"), Theme::color(Theme::kSurface), Theme::color(Theme::kBorder));
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(8);

    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    const QString number = !order.formattedOrderNumber.isEmpty() ? order.formattedOrderNumber
                           : !order.orderNumber.isEmpty()        ? order.orderNumber
                                                                 : QStringLiteral("#%1").arg(order.id);
    auto *numberPill = ListParts::pill(number, Theme::color(Theme::kPrimary), {.fillOpacity = 0.1, .fontSize = 12});
    numberPill->setObjectName(QStringLiteral("orderNumberPill"));
    first->addWidget(numberPill);
    const QString when = !order.formattedDateTime.isEmpty() ? order.formattedDateTime : order.dateTime;
    if (!when.isEmpty()) {
        auto *w = label(when, 12, QFont::Medium, Theme::kTextSecondary);
        w->setObjectName(QStringLiteral("orderWhen"));
        first->addWidget(w);
    }
    first->addStretch(1);
    auto *total = label(!order.formattedTotal.isEmpty() ? order.formattedTotal : Money::amount(order.total), 14,
                        QFont::ExtraBold, Theme::kTextPrimary);
    total->setObjectName(QStringLiteral("orderTotal"));
    first->addWidget(total);
    col->addLayout(first);

    // Tags wrap onto further lines: a simple flow of rows, measured at build.
    QList<QWidget *> tags;
    if (!order.status.isEmpty()) {
        const bool paid = order.status.compare(QLatin1String("paid"), Qt::CaseInsensitive) == 0;
        auto *t = ListParts::pill(order.status.toUpper(), QColor::fromRgba(paid ? kGreen : kAmber));
        t->setProperty("tag", QStringLiteral("payment"));
        tags << t;
    }
    if (!order.orderStatus.isEmpty()) {
        QRgb c = kBlue;
        if (order.orderStatus.compare(QLatin1String("delivered"), Qt::CaseInsensitive) == 0)
            c = kGreen;
        else if (order.orderStatus.compare(QLatin1String("cancelled"), Qt::CaseInsensitive) == 0)
            c = kRed;
        auto *t = ListParts::pill(order.orderStatus.toUpper(), QColor::fromRgba(c));
        t->setProperty("tag", QStringLiteral("order"));
        tags << t;
    }
    if (!order.orderType.isEmpty())
        tags << neutralTag(order.orderType, ui::Glyph::cutlery);
    if (order.tableCode && !order.tableCode->isEmpty())
        tags << neutralTag(*order.tableCode, ui::Glyph::diningTable);
    if (order.waiterName && !order.waiterName->isEmpty())
        tags << neutralTag(*order.waiterName, ui::Glyph::user);
    if (order.itemsCount > 0) {
        auto *t = label(QStringLiteral("%1 items").arg(order.itemsCount), 12, QFont::Medium, Theme::kTextSecondary);
        t->setProperty("tag", QStringLiteral("items"));
        tags << t;
    }
    if (!order.placedVia.isEmpty()) {
        auto *t = label(QStringLiteral("via ") + order.placedVia, 12, QFont::Medium, Theme::kTextSecondary);
        t->setProperty("tag", QStringLiteral("channel"));
        tags << t;
    }
    auto *flow = new QGridLayout;
    flow->setHorizontalSpacing(6);
    flow->setVerticalSpacing(6);
    constexpr int kTagsPerLine = 5;
    for (int i = 0; i < tags.size(); ++i)
        flow->addWidget(tags[i], i / kTagsPerLine, i % kTagsPerLine, Qt::AlignLeft);
    flow->setColumnStretch(kTagsPerLine, 1);
    col->addLayout(flow);
    return card;
}

// Sends the form; the dialog closes only when the backend took it, so a
// refusal leaves everything typed in place.
QCoro::Task<void> saveCustomer(QPointer<CappedDialog> dialog, QPointer<QPushButton> save,
                               QPointer<RestaurantController> controller, std::optional<QString> customerId,
                               QString name, QString phone, QString phoneCode, QString email, QString address)
{
    if (!controller)
        co_return;
    co_await DialogRequest::run(dialog, save, [&] {
        return customerId ? controller->people().updateCustomerApi(*customerId, name, phone, email, address, phoneCode)
                          : controller->people().addCustomerApi(name, phone, email, address, phoneCode);
    });
}

// Selects the entry of a dialling code (without "+"), adding it when the
// list lacks it; the entry's data is the code as it is sent.
void selectPhoneCode(QComboBox *picker, const QString &code)
{
    const QString bare = QString(code).remove(QLatin1Char('+')).trimmed();
    for (int i = 0; i < picker->count(); ++i)
        if (picker->itemText(i) == u'+' + bare) {
            if (code != bare) // a stored "+44" goes back as stored
                picker->setItemData(i, code);
            picker->setCurrentIndex(i);
            return;
        }
    picker->addItem(u'+' + bare, code);
    picker->setCurrentIndex(picker->count() - 1);
}

} // namespace

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

QList<RestaurantCustomer> RestaurantCustomersView::filterCustomers(const QList<RestaurantCustomer> &customers,
                                                                   const QString &query)
{
    if (query.isEmpty())
        return customers;
    QList<RestaurantCustomer> out;
    for (const auto &c : customers) {
        if (c.name.toLower().contains(query) || c.phone.toLower().contains(query) || c.email.toLower().contains(query))
            out << c;
    }
    return out;
}

QString RestaurantCustomersView::contactError(const QString &phone, const QString &email)
{
    // A number as people write one: digits with blanks, "+", "-", "." or
    // brackets, and as many digits as a real number has once cleaned.
    static const QRegularExpression phoneChars(QStringLiteral("^[0-9+()\\-. ]+$"));
    static const QRegularExpression emailShape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    const qsizetype digits = PeopleStore::_phoneForBackend(phone, QStringLiteral("91")).second.size();
    if (!phone.isEmpty() && (!phoneChars.match(phone).hasMatch() || digits < 7 || digits > 15))
        return QStringLiteral("Please enter a valid phone number");
    if (!email.isEmpty() && !emailShape.match(email).hasMatch())
        return QStringLiteral("Please enter a valid email address");
    return {};
}

const QStringList RestaurantCustomersView::kPhoneCodes = {
    QStringLiteral("+91"), QStringLiteral("+1"),  QStringLiteral("+44"), QStringLiteral("+971"), QStringLiteral("+61"),
    QStringLiteral("+65"), QStringLiteral("+81"), QStringLiteral("+49"), QStringLiteral("+33")};

std::optional<QPair<QString, QString>> RestaurantCustomersView::splitTypedPhone(const QString &text)
{
    static const QRegularExpression separated(QStringLiteral("^\\+\\s*([0-9]{1,4})[\\s().\\-]+([0-9].*)$"));
    const QString typed = text.trimmed();
    if (const auto match = separated.match(typed); match.hasMatch())
        return QPair<QString, QString>{match.captured(1), match.captured(2).trimmed()};
    if (!typed.startsWith(u'+'))
        return std::nullopt;
    // Written without a blank: only a listed code is taken, the longest first.
    QString best;
    for (const QString &listed : kPhoneCodes)
        if (typed.startsWith(listed) && listed.size() > best.size())
            best = listed;
    if (best.isEmpty() || typed.size() == best.size())
        return std::nullopt;
    return QPair<QString, QString>{best.mid(1), typed.mid(best.size()).trimmed()};
}

QString RestaurantCustomersView::spentText(const RestaurantCustomer &customer)
{
    if (!customer.formattedTotalSpent.isEmpty())
        return customer.formattedTotalSpent;
    return Money::amount(customer.totalSpent);
}

QString RestaurantCustomersView::averageOrderText(const RestaurantCustomer &customer)
{
    if (customer.totalOrders < 1)
        return QStringLiteral("—");
    const double avg = customer.totalSpent / double(customer.totalOrders);
    return Money::amount(avg);
}

QString RestaurantCustomersView::csvText(const QList<RestaurantCustomer> &customers)
{
    QString csv = QStringLiteral("S.No,Customer Name,Phone,Email,Total Orders,Total Spent,Address\n");
    int n = 0;
    for (const auto &c : customers) {
        csv += QString::number(++n) + QLatin1Char(',') + Csv::quote(c.name) + QLatin1Char(',') + Csv::quote(c.phone)
               + QLatin1Char(',') + Csv::quote(c.email) + QLatin1Char(',') + QString::number(c.totalOrders)
               + QLatin1Char(',') + Csv::fixed2(c.totalSpent) + QLatin1Char(',') + Csv::quote(c.deliveryAddress)
               + QLatin1Char('\n');
    }
    return csv;
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantCustomersView::RestaurantCustomersView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RestaurantCustomersView"));
    _controller = RestaurantController::to();
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Theme::kSpace16);
    // The width comes from the host; the header rearranges itself to fit it.
    col->setSizeConstraint(QLayout::SetNoConstraint);
    _buildHeader();
    _bodyHost = new QWidget(this);
    _bodyHost->setObjectName(QStringLiteral("customersBody"));
    _bodyLayout = new QVBoxLayout(_bodyHost);
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    _bodyLayout->setSpacing(0);
    col->addWidget(_bodyHost);
    col->addStretch(1);

    if (_controller) {
        auto schedule = [this] { _scheduleRebuild(); };
        _notifiers.push_back(_controller->people().customers.addNotifier(schedule));
        _notifiers.push_back(_controller->people().isCustomersLoading.addNotifier(schedule));
        // The first load starts with the screen; the loading flag drives the view.
        _started = true;
        _controller->people().fetchCustomersApi({});
    }
    _rebuild();
}

RestaurantCustomersView::~RestaurantCustomersView() = default;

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
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    _countBadge = ListParts::countBadge(QStringLiteral("0"), Theme::kPrimary);
    _countBadge->setObjectName(QStringLiteral("customerCount"));
    titles->addLayout(ListParts::titleRow(QStringLiteral("Customers"), _countBadge));
    auto *sub = label(QStringLiteral("Manage guest profiles, loyalty visits & order spend history"), 13, QFont::Medium,
                      Theme::kTextSecondary);
    sub->setWordWrap(true);
    titles->addWidget(sub);
    row->addLayout(titles, 1);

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
    row->addLayout(buttons);
    col->addLayout(row);
    col->addWidget(ListParts::divider());

    _searchField = new ListSearchField(QStringLiteral("Search by name, phone or email..."), header);
    _searchField->setObjectName(QStringLiteral("customerSearch"));
    col->addWidget(_searchField);

    connect(import, &QPushButton::clicked, this, [this] { _showImportModal(); });
    connect(_export, &QPushButton::clicked, this, [this] { _exportCsv(filteredCustomers()); });
    connect(_refresh, &QPushButton::clicked, this, [this] {
        if (!_controller || _controller->people().isCustomersLoading.value())
            return;
        _controller->people().fetchCustomersApi({.search = _searchQuery});
    });
    connect(add, &QPushButton::clicked, this, [this] { _showAddCustomerModal(); });
    connect(_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        _searchQuery = text.toLower();
        _currentPage = 1;
        _scheduleRebuild();
    });
    static_cast<QVBoxLayout *>(layout())->addWidget(header);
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
    if (!_controller)
        return {};
    return filterCustomers(_controller->people().customers.value(), _searchQuery);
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
    const bool loading = _controller && _controller->people().isCustomersLoading.value();
    _countBadge->setText(QString::number(_controller ? _controller->people().customers.value().size() : 0));
    _refreshSpinner->setVisible(loading);
    _refresh->setIcon(loading ? QIcon() : ui::icon(ui::Glyph::refresh, Theme::color(Theme::kPrimary), 16));
}

void RestaurantCustomersView::_rebuild()
{
    _updateHeader();
    ui::clearLayout(_bodyLayout);
    _pager = nullptr;
    const bool loading = _controller && _controller->people().isCustomersLoading.value();
    const QList<RestaurantCustomer> all = _controller ? _controller->people().customers.value() : QList<RestaurantCustomer>{};
    if (loading && all.isEmpty()) {
        auto *box = ListParts::loadingState(QStringLiteral("Loading customers..."), Theme::color(Theme::kPrimary),
                                            {.padding = 48});
        box->setObjectName(QStringLiteral("customersLoading"));
        _bodyLayout->addWidget(box);
        return;
    }
    const QList<RestaurantCustomer> filtered = filterCustomers(all, _searchQuery);
    const ListPage page = ListPage::of(int(filtered.size()), _currentPage);
    const QList<RestaurantCustomer> rows = filtered.mid(page.start, page.end - page.start);
    _tableLayout = width() >= kTableMinWidth || width() == 0;
    _bodyLayout->addWidget(_tableLayout ? _buildTable(rows, page) : _buildCards(rows, page));
}

ListPagerBar *RestaurantCustomersView::_buildPaginationBar(const ListPage &page)
{
    _pager = ListParts::pagerBar(QStringLiteral("customers"), page, this, [this](int p) { _setPage(p); });
    return _pager;
}

QWidget *RestaurantCustomersView::_buildTable(const QList<RestaurantCustomer> &rows, const ListPage &page)
{
    const ListParts::TableFrame table = ListParts::tableFrame({.tintedHead = true});
    auto _thCell = [&table](const QString &text, int share, Qt::Alignment align = Qt::AlignLeft) {
        addCell(table.head, ListParts::headerCell(text, align), share, align);
    };
    _thCell(QStringLiteral("CUSTOMER"), 3);
    _thCell(QStringLiteral("EMAIL"), 3);
    _thCell(QStringLiteral("PHONE"), 2);
    _thCell(QStringLiteral("ORDERS"), 1, Qt::AlignHCenter);
    _thCell(QStringLiteral("SPENT"), 1, Qt::AlignRight);
    _thCell(QStringLiteral("ACTION"), 2, Qt::AlignRight);
    ListParts::addTableBody(table.column, int(rows.size()), [&](int i) { return _tableRow(rows[i]); },
                            [this] { return _emptyRow(); }, _buildPaginationBar(page));
    return table.frame;
}

QWidget *RestaurantCustomersView::_tableRow(const RestaurantCustomer &customer)
{
    auto *row = new HoverRow;
    row->setObjectName(QStringLiteral("customerRow"));
    row->setProperty("customerId", customer.id);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(16, 10, 16, 10);
    h->setSpacing(0);

    auto *who = new QWidget;
    auto *whoRow = new QHBoxLayout(who);
    whoRow->setContentsMargins(0, 0, 0, 0);
    whoRow->setSpacing(10);
    whoRow->addWidget(ListParts::avatar(ListParts::initialOf(customer.name, QStringLiteral("C")), 34,
                                        Theme::color(Theme::kPrimary)));
    whoRow->addWidget(ListParts::elided(customer.name, 14, QFont::Bold, Theme::kTextPrimary, QStringLiteral("customerName")),
                      1);
    who->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(who, 3);

    auto *email = ListParts::elided(customer.email.isEmpty() ? QStringLiteral("—") : customer.email, 13, QFont::Normal,
                                    Theme::kTextBody, QStringLiteral("customerEmail"));
    email->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(email, 3);

    auto *phone = label(customer.phone.isEmpty() ? QStringLiteral("—") : customer.phone, 13, QFont::Medium,
                        Theme::kTextBody);
    phone->setObjectName(QStringLiteral("customerPhone"));
    addCell(h, phone, 2);

    // Painted rather than styled: every row of a page carries one.
    auto *orders = new PaintedLabel(QString::number(customer.totalOrders),
                                    {.fill = Theme::color(Theme::kFieldFill), .radius = 6, .text = Theme::color(Theme::kTextPrimary)});
    orders->setObjectName(QStringLiteral("customerOrders"));
    orders->setFont(Theme::font(12, QFont::Bold));
    orders->setAlignment(Qt::AlignCenter);
    orders->setMinimumWidth(28);
    orders->setContentsMargins(8, 2, 8, 2); // the padding
    addCell(h, orders, 1, Qt::AlignHCenter);

    auto *spent = label(spentText(customer), 14, QFont::ExtraBold, Theme::kTextPrimary);
    spent->setObjectName(QStringLiteral("customerSpent"));
    addCell(h, spent, 1, Qt::AlignRight);

    const ListParts::RowActions actions = ListParts::updateDeleteChips(4);
    actions.update->setObjectName(QStringLiteral("updateChip"));
    actions.remove->setObjectName(QStringLiteral("deleteChip"));
    addCell(h, actions.widget, 2, Qt::AlignRight);

    connect(actions.update, &QPushButton::clicked, this, [this, customer] { _showEditCustomerModal(customer); });
    connect(actions.remove, &QPushButton::clicked, this, [this, customer] { _showDeleteDialog(customer); });
    connect(row, &HoverRow::clicked, this, [this, customer] { _showCustomerOrdersDialog(customer); });
    return row;
}

QWidget *RestaurantCustomersView::_buildCards(const QList<RestaurantCustomer> &rows, const ListPage &page)
{
    return ListParts::cardList(
        int(rows.size()), [&](int i) { return _mobileCard(rows[i]); }, [this] { return _emptyRow(); },
        [&] { return _buildPaginationBar(page); }, {.spacing = Theme::kSpace8});
}

QWidget *RestaurantCustomersView::_mobileCard(const RestaurantCustomer &customer)
{
    auto *card = new HoverRow;
    card->setObjectName(QStringLiteral("customerCard"));
    card->setProperty("customerId", customer.id);
    card->setBaseColor(Theme::color(Theme::kSurface));
    card->setBorderColor(Theme::color(Theme::kBorder));
    card->setRadius(14);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(8);

    auto *first = new QHBoxLayout;
    first->setSpacing(10);
    first->addWidget(ListParts::avatar(ListParts::initialOf(customer.name, QStringLiteral("C")), 38,
                                       Theme::color(Theme::kPrimary)),
                     0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(ListParts::elided(customer.name, 15, QFont::Bold, Theme::kTextPrimary, QStringLiteral("customerName")));
    if (!customer.email.isEmpty())
        names->addWidget(ListParts::elided(customer.email, 12, QFont::Normal, Theme::kTextSecondary,
                                           QStringLiteral("customerEmail")));
    first->addLayout(names, 1);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(2);
    auto *spent = label(spentText(customer), 15, QFont::ExtraBold, Theme::kTextPrimary);
    spent->setObjectName(QStringLiteral("customerSpent"));
    spent->setAlignment(Qt::AlignRight);
    figures->addWidget(spent);
    auto *orders = label(QStringLiteral("%1 orders").arg(customer.totalOrders), 12, QFont::Medium,
                         Theme::kTextSecondary);
    orders->setObjectName(QStringLiteral("customerOrders"));
    orders->setAlignment(Qt::AlignRight);
    figures->addWidget(orders);
    first->addLayout(figures);
    col->addLayout(first);

    if (!customer.phone.isEmpty()) {
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        line->addWidget(new ui::IconLabel(ui::Glyph::phone, Theme::color(Theme::kTextSecondary), 14));
        auto *phone = label(customer.phone, 13, QFont::Medium, Theme::kTextBody);
        phone->setObjectName(QStringLiteral("customerPhone"));
        line->addWidget(phone, 1);
        col->addLayout(line);
    }
    col->addWidget(ListParts::divider());
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    auto *ordersChip = ListParts::actionChip(ui::Glyph::receipt, QStringLiteral("Orders"));
    ordersChip->setObjectName(QStringLiteral("ordersChip"));
    auto *update = ListParts::actionChip(ui::Glyph::pencil, QStringLiteral("Update"));
    update->setObjectName(QStringLiteral("updateChip"));
    auto *remove = ListParts::actionChip(ui::Glyph::trash, QStringLiteral("Delete"), {.destructive = true});
    remove->setObjectName(QStringLiteral("deleteChip"));
    for (auto *chip : {ordersChip, update, remove}) {
        chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        chips->addWidget(chip, 1);
    }
    col->addLayout(chips);

    connect(ordersChip, &QPushButton::clicked, this, [this, customer] { _showCustomerOrdersDialog(customer); });
    connect(update, &QPushButton::clicked, this, [this, customer] { _showEditCustomerModal(customer); });
    connect(remove, &QPushButton::clicked, this, [this, customer] { _showDeleteDialog(customer); });
    connect(card, &HoverRow::clicked, this, [this, customer] { _showCustomerOrdersDialog(customer); });
    return card;
}

QWidget *RestaurantCustomersView::_emptyRow()
{
    auto *w = ListParts::emptyState(new ui::IconLabel(ui::Glyph::userOff, Theme::color(Theme::kTextMuted), 40),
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
    const bool table = event->size().width() >= kTableMinWidth;
    if (table != _tableLayout)
        _scheduleRebuild();
}

void RestaurantCustomersView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const bool table = width() >= kTableMinWidth;
    if (table != _tableLayout)
        _scheduleRebuild();
}

// ---------------------------------------------------------------------------
// Export and import
// ---------------------------------------------------------------------------

QCoro::Task<void> RestaurantCustomersView::_exportCsv(QList<RestaurantCustomer> customers)
{
    if (customers.isEmpty()) {
        notice::info(QStringLiteral("No customers to export"));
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
    dialog->topLayout()->addWidget(ListParts::divider());

    // No sample file ships with the terminal and no file can be imported
    // here: the dialog says so plainly instead of offering controls that do nothing.
    auto *note = outlinedBox(QStringLiteral("importNote"), Theme::color(kBlue, 0.08), Theme::color(kBlue, 0.25));
    auto *nr = new QHBoxLayout(note);
    nr->setContentsMargins(12, 10, 12, 10);
    nr->setSpacing(8);
    nr->addWidget(new ui::IconLabel(ui::Glyph::info, QColor::fromRgba(kBlue), 18), 0, Qt::AlignTop);
    auto *noteText = label(QStringLiteral("Import is not available on this terminal"), 13, QFont::DemiBold, Theme::kBlue800);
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
    if (_controller)
        _controller->enforcePermission(this, AccessAction::createCustomer, [this] { _showCustomerForm(std::nullopt); });
}

void RestaurantCustomersView::_showEditCustomerModal(const RestaurantCustomer &customer)
{
    if (_controller)
        _controller->enforcePermission(this, AccessAction::updateCustomer, [this, customer] { _showCustomerForm(customer); });
}

// The add and edit dialogs. Adding marks name and phone as required and
// shows examples; editing keeps the stored name and phone when left empty.
void RestaurantCustomersView::_showCustomerForm(std::optional<RestaurantCustomer> customer)
{
    const bool editing = customer.has_value();
    const RestaurantCustomer current = customer.value_or(RestaurantCustomer{});
    auto *dialog = new CappedDialog(this, {.minCardWidth = 300, .maxCardWidth = 440, .widthFactor = 0.92}, 0.88);
    dialog->setObjectName(editing ? QStringLiteral("editCustomerDialog") : QStringLiteral("addCustomerDialog"));
    QPushButton *close = nullptr;
    dialog->topLayout()->addWidget(
        titleLine(editing ? QStringLiteral("Edit Customer") : QStringLiteral("Add Customer"), &close));
    dialog->topLayout()->addWidget(ListParts::divider());

    auto *name = new QLineEdit(current.name);
    name->setObjectName(QStringLiteral("nameField"));
    auto *phone = new QLineEdit(current.phone);
    phone->setObjectName(QStringLiteral("phoneField"));
    // The stored code stays selected (added when the list lacks it) and goes
    // back as stored unless another is chosen; none stored means +91.
    auto *code = formPicker(QStringLiteral("codePicker"));
    code->setMinimumHeight(44);
    code->setFixedWidth(95);
    for (const QString &listed : kPhoneCodes)
        code->addItem(listed, listed.mid(1));
    selectPhoneCode(code, current.phoneCode.isEmpty() ? QStringLiteral("91") : current.phoneCode);
    // "+44 7700 900123" typed selects +44.
    connect(phone, &QLineEdit::textEdited, code, [code](const QString &text) {
        if (const auto split = splitTypedPhone(text))
            selectPhoneCode(code, split->first);
    });
    auto *phoneRow = new QWidget;
    auto *phoneLine = new QHBoxLayout(phoneRow);
    phoneLine->setContentsMargins(0, 0, 0, 0);
    phoneLine->setSpacing(8);
    phoneLine->addWidget(code);
    auto *email = new QLineEdit(current.email);
    email->setObjectName(QStringLiteral("emailField"));
    auto *address = new QPlainTextEdit(current.deliveryAddress);
    address->setObjectName(QStringLiteral("addressField"));
    const QString required = editing ? QString() : QStringLiteral(" *");
    auto example = [editing](const QString &text) { return editing ? QString() : text; };
    auto *body = dialog->bodyLayout();
    body->addWidget(_modalField(QStringLiteral("Full Name") + required, name, example(QStringLiteral("e.g. Rahul Sharma"))));
    auto *phoneField = _modalField(QStringLiteral("Phone Number") + required, phone,
                                   example(QStringLiteral("e.g. +91 98765 43210")), Keyboard::phone);
    phoneField->layout()->replaceWidget(phone, phoneRow);
    phoneLine->addWidget(phone, 1);
    body->addWidget(phoneField);
    body->addWidget(_modalField(QStringLiteral("Email Address"), email, example(QStringLiteral("e.g. rahul@example.com")),
                                Keyboard::email));
    body->addWidget(_modalField(QStringLiteral("Delivery Address"), address,
                                example(QStringLiteral("Street, City, Pincode")), Keyboard::text, 2));

    auto *cancel = ui::button(QStringLiteral("Cancel"), ui::ButtonVariant::outline);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto *save = ui::button(editing ? QStringLiteral("Update Customer") : QStringLiteral("Save Customer"), ui::ButtonVariant::primary);
    save->setObjectName(QStringLiteral("saveButton"));
    dialog->bottomLayout()->addWidget(buttonPair(cancel, save));

    connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QPointer<RestaurantController> controller = _controller;
    QPointer<CappedDialog> guard(dialog);
    connect(save, &QPushButton::clicked, dialog, [=] {
        const QString n = name->text().trimmed();
        const QString p = phone->text().trimmed();
        if (!editing && (n.isEmpty() || p.isEmpty())) {
            notice::error(QStringLiteral("Name and phone are required"));
            return;
        }
        const QString e = email->text().trimmed();
        const QString a = address->toPlainText().trimmed();
        if (const QString error = contactError(p, e); !error.isEmpty()) {
            notice::error(error);
            return;
        }
        // A number typed with its code sends the code and the rest.
        QString number = p;
        QString phoneCode = code->currentData().toString();
        if (const auto split = splitTypedPhone(p)) {
            selectPhoneCode(code, split->first);
            phoneCode = code->currentData().toString();
            number = split->second;
        }
        // An edit that leaves the name or the phone empty keeps the stored one.
        if (editing)
            saveCustomer(guard, save, controller, current.id, n.isEmpty() ? current.name : n,
                         number.isEmpty() ? current.phone : number, phoneCode, e, a);
        else
            saveCustomer(guard, save, controller, std::nullopt, n, number, phoneCode, e, a);
    });
    dialog->openAndWait();
    if (!editing)
        name->setFocus();
}

void RestaurantCustomersView::_showDeleteDialog(const RestaurantCustomer &customer)
{
    if (!_controller || !_controller->enforcePermission(this, AccessAction::deleteCustomer))
        return;
    auto *dialog = new OverlayDialog(this, {.minCardWidth = 340, .maxCardWidth = 340, .widthFactor = 1.0});
    dialog->setObjectName(QStringLiteral("deleteCustomerDialog"));
    auto *col = dialog->cardLayout();
    auto *title = label(QStringLiteral("Delete Customer?"), 18, QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("dialogTitle"));
    col->addWidget(title);
    auto *message = label(QStringLiteral("Are you sure you want to delete \"%1\"? This action cannot be undone.")
                              .arg(customer.name),
                          14, QFont::Medium, Theme::kTextBody);
    message->setObjectName(QStringLiteral("dialogMessage"));
    message->setWordWrap(true);
    col->addWidget(message);
    auto *cancel = ui::button(QStringLiteral("Cancel"), ui::ButtonVariant::outline);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto *remove = ui::button(QStringLiteral("Delete"), ui::ButtonVariant::danger, std::nullopt,
                              QStringLiteral("deleteButton"));
    col->addWidget(buttonPair(cancel, remove));
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QPointer<RestaurantController> controller = _controller;
    connect(remove, &QPushButton::clicked, dialog, [=] {
        dialog->accept();
        if (controller)
            controller->people().deleteCustomerApi(customer.id, customer.name);
    });
    dialog->openAndWait();
}

// ---------------------------------------------------------------------------
// Order history
// ---------------------------------------------------------------------------

QCoro::Task<void> RestaurantCustomersView::_showCustomerOrdersDialog(RestaurantCustomer customer)
{
    auto *dialog = new CappedDialog(this, {.minCardWidth = 300, .maxCardWidth = 620, .widthFactor = 0.94}, 0.85);
    dialog->setObjectName(QStringLiteral("customerOrdersDialog"));
    QPointer<CappedDialog> guard(dialog);

    // Header: badge, name with id pill, contact line, close button.
    auto *head = new QWidget;
    auto *hr = new QHBoxLayout(head);
    hr->setContentsMargins(0, 0, 0, 0);
    hr->setSpacing(12);
    hr->addWidget(ListParts::avatar(ListParts::initialOf(customer.name, QStringLiteral("C")), 46,
                                    Theme::color(Theme::kPrimary)),
                  0, Qt::AlignTop);
    auto *who = new QVBoxLayout;
    who->setSpacing(4);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(8);
    nameLine->addWidget(
        ListParts::elided(customer.name, 17, QFont::ExtraBold, Theme::kTextPrimary, QStringLiteral("customerName")), 1);
    auto *idPill = ListParts::pill(QStringLiteral("ID #") + customer.id, Theme::color(Theme::kTextSecondary),
                                   {.fillOpacity = 0.1});
    idPill->setObjectName(QStringLiteral("customerIdPill"));
    nameLine->addWidget(idPill);
    who->addLayout(nameLine);
    auto *contact = new QHBoxLayout;
    contact->setSpacing(6);
    if (!customer.phone.isEmpty()) {
        contact->addWidget(new ui::IconLabel(ui::Glyph::phone, Theme::color(Theme::kTextSecondary), 13));
        auto *p = label(customer.phone, 12, QFont::Medium, Theme::kTextSecondary);
        p->setObjectName(QStringLiteral("customerPhone"));
        contact->addWidget(p);
        contact->addSpacing(8);
    }
    if (!customer.email.isEmpty()) {
        contact->addWidget(new ui::IconLabel(ui::Glyph::mail, Theme::color(Theme::kTextSecondary), 13));
        contact->addWidget(ListParts::elided(customer.email, 12, QFont::Medium, Theme::kTextSecondary,
                                             QStringLiteral("customerEmail")),
                           1);
    } else {
        contact->addStretch(1);
    }
    who->addLayout(contact);
    hr->addLayout(who, 1);
    auto *close = roundCloseButton();
    hr->addWidget(close, 0, Qt::AlignTop);
    dialog->topLayout()->addWidget(head);
    dialog->topLayout()->addWidget(ListParts::divider());

    auto *body = dialog->bodyLayout();
    auto *stats = new QHBoxLayout;
    stats->setSpacing(10);
    const QString spent = spentText(customer);
    stats->addWidget(_statBox(QStringLiteral("Total Orders"), QString::number(customer.totalOrders),
                              ui::Glyph::receipt, kBlue),
                     1);
    stats->addWidget(_statBox(QStringLiteral("Total Spent"), spent, ui::Glyph::rupee, kGreen), 1);
    stats->addWidget(_statBox(QStringLiteral("Avg. Order"), averageOrderText(customer), ui::Glyph::chart, kAmber), 1);
    body->addLayout(stats);

    if (!customer.deliveryAddress.isEmpty()) {
        auto *box = outlinedBox(QStringLiteral("addressBox"), Theme::color(Theme::kFieldFill), Theme::color(Theme::kBorder));
        auto *br = new QHBoxLayout(box);
        br->setContentsMargins(12, 10, 12, 10);
        br->setSpacing(8);
        br->addWidget(new ui::IconLabel(ui::Glyph::pin, Theme::color(Theme::kTextSecondary), 16), 0, Qt::AlignTop);
        // At most two lines, the rest cut with an ellipsis.
        auto *text = label(QString(), 13, QFont::Medium, Theme::kTextBody);
        text->setObjectName(QStringLiteral("addressText"));
        text->setWordWrap(true);
        const QFontMetrics fm(text->font());
        const int lineWidth = 480;
        QString shown = customer.deliveryAddress;
        if (fm.horizontalAdvance(shown) > 2 * lineWidth)
            shown = fm.elidedText(shown, Qt::ElideRight, 2 * lineWidth - fm.horizontalAdvance(QStringLiteral("…")));
        text->setText(shown);
        text->setToolTip(customer.deliveryAddress);
        text->setMaximumHeight(fm.lineSpacing() * 2 + 2);
        br->addWidget(text, 1);
        body->addWidget(box);
    }

    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(new ui::IconLabel(ui::Glyph::history, Theme::color(Theme::kTextPrimary), 16));
    heading->addWidget(label(QStringLiteral("Order History"), 15, QFont::ExtraBold, Theme::kTextPrimary));
    heading->addStretch(1);
    heading->addWidget(label(QStringLiteral("Live orders via API"), 11, QFont::DemiBold, Theme::kTextMuted));
    body->addLayout(heading);

    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("orderArea"));
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(8);
    auto *loading = new QWidget;
    loading->setObjectName(QStringLiteral("ordersLoading"));
    auto *lc = new QVBoxLayout(loading);
    lc->setContentsMargins(0, 24, 0, 24);
    lc->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 26), 0, Qt::AlignHCenter);
    lc->addWidget(label(QStringLiteral("Loading orders for %1...").arg(customer.name), 13, QFont::Medium,
                        Theme::kTextSecondary),
                  0, Qt::AlignHCenter);
    areaLayout->addWidget(loading);
    body->addWidget(area);

    auto *closeWide = ui::button(QStringLiteral("Close"), ui::ButtonVariant::outline);
    closeWide->setObjectName(QStringLiteral("closeWideButton"));
    dialog->bottomLayout()->addWidget(closeWide);
    connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(closeWide, &QPushButton::clicked, dialog, &QDialog::reject);
    dialog->openAndWait();

    QList<CustomerOrder> orders;
    if (_controller)
        orders = co_await _controller->people().fetchCustomerOrdersApi(customer.id);
    if (!guard || !guard->isVisible())
        co_return; // closed before the reply: the reply is dropped
    if (orders.isEmpty())
        orders = customer.orders;
    ui::clearLayout(areaLayout);
    if (orders.isEmpty()) {
        auto *empty = outlinedBox(QStringLiteral("ordersEmpty"), Qt::transparent, Theme::color(Theme::kBorder));
        auto *ec = new QVBoxLayout(empty);
        ec->setContentsMargins(16, 24, 16, 24);
        ec->setSpacing(6);
        ec->addWidget(new ui::IconLabel(ui::Glyph::receipt, Theme::color(Theme::kTextMuted), 32), 0,
                      Qt::AlignHCenter);
        ec->addWidget(label(QStringLiteral("No orders recorded yet"), 14, QFont::Bold, Theme::kTextPrimary), 0,
                      Qt::AlignHCenter);
        ec->addWidget(label(QStringLiteral("Customer has not placed any orders yet"), 12, QFont::Medium,
                            Theme::kTextSecondary),
                      0, Qt::AlignHCenter);
        areaLayout->addWidget(empty);
    } else {
        for (const auto &order : orders)
            areaLayout->addWidget(_customerOrderCard(order));
    }
    guard->refit();
    QTimer::singleShot(0, guard.data(), [guard] {
        if (guard)
            guard->refit();
    });
}

} // namespace dinevo
