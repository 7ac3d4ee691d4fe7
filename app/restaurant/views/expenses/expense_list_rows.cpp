#include "restaurant/views/expenses/expense_list_rows.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/expenses/restaurant_expenses_view.h"
#include "widgets/elided_label.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/hover_row.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/row_pool.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/tinted_badges.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace dinevo::ExpenseListRows {

namespace {

using ui::addCell;
using ui::sizedLabel;

QWidget *fixedCell(QHBoxLayout *row, QWidget *content, int width, Qt::Alignment align)
{
    auto *cell = new QWidget;
    cell->setFixedWidth(width);
    auto *l = new QHBoxLayout(cell);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (align & Qt::AlignRight)
        l->addStretch(1);
    if (content)
        l->addWidget(content);
    if (!(align & Qt::AlignRight))
        l->addStretch(1);
    row->addWidget(cell);
    return cell;
}

// A table cell's text: cut with "…" to the cell's width, the whole text as its tooltip.
ElidedLabel *cellText(const QString &text, ui::TextRole role, int weight, QRgb color, const QString &name)
{
    auto *l = ui::elided(text, role, weight, color, name);
    l->setToolTip(text);
    return l;
}

// A table header's text, cut like the cells below it.
ElidedLabel *headerText(const QString &text, Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = new ElidedLabel(text);
    l->setFont(ui::font(ui::TextRole::overline, QFont::ExtraBold, 1.0));
    l->setColor(Theme::color(Theme::kTextSecondary));
    l->setAlignment(align | Qt::AlignVCenter);
    l->setToolTip(text);
    return l;
}

QPixmap methodPixmap(RestaurantExpensesView::MethodIcon icon, const QColor &color, int size)
{
    using M = RestaurantExpensesView::MethodIcon;
    switch (icon) {
    case M::banknotes: return ui::pixmap(ui::Glyph::banknote, color, size);
    case M::qrCode: return ui::pixmap(ui::Glyph::qrCode, color, size);
    case M::creditCard: return ui::pixmap(ui::Glyph::creditCard, color, size);
    case M::bank: return ui::pixmap(ui::Glyph::bank, color, size);
    case M::receipt: return ui::pixmap(ui::Glyph::receipt, color, size);
    case M::generic: return ui::pixmap(ui::Glyph::wallet, color, size);
    }
    return {};
}

// A row's round tool in colour, with its tooltip.
QPushButton *rowTool(ui::Glyph glyph, QRgb colour, const QString &tip, const QString &name, int size = 30)
{
    auto *b = ui::ringedIconButton(name, glyph, Theme::color(colour), size, 15);
    b->setToolTip(tip);
    return b;
}

// A voucher's "Update" and "Delete": the kit's row-action pair.
ui::RowActions voucherActions()
{
    const ui::RowActions actions = ui::updateDeleteChips(6);
    actions.update->setObjectName(QStringLiteral("editButton"));
    actions.remove->setObjectName(QStringLiteral("deleteButton"));
    return actions;
}

} // namespace

QWidget *dotBadge(const QString &word, QRgb color)
{
    // Painted rather than styled: every row of a page carries one.
    auto *badge = new ui::DotBadge;
    badge->setObjectName(QStringLiteral("statusBadge"));
    badge->set(word, Theme::color(color));
    return badge;
}

namespace {

bool isPaid(const QString &status)
{
    return status.toLower() == QLatin1String("paid");
}

} // namespace

QWidget *statusBadge(const QString &status)
{
    return isPaid(status) ? dotBadge(QStringLiteral("Paid"), RestaurantExpensesView::kPaidColor)
                          : dotBadge(QStringLiteral("Pending"), RestaurantExpensesView::kPendingColor);
}

void setStatusBadge(QWidget *badge, const QString &status)
{
    auto *dotBadge = static_cast<ui::DotBadge *>(badge);
    if (isPaid(status))
        dotBadge->set(QStringLiteral("Paid"), Theme::color(RestaurantExpensesView::kPaidColor));
    else
        dotBadge->set(QStringLiteral("Pending"), Theme::color(RestaurantExpensesView::kPendingColor));
}

QWidget *methodView(const QString &method, ui::TextRole role)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("methodView"));
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("methodIcon"));
    icon->setFixedSize(15, 15);
    row->addWidget(icon);
    auto *text = new ElidedLabel;
    text->setObjectName(QStringLiteral("methodText"));
    text->setFont(ui::font(role, QFont::Medium));
    row->addWidget(text, 1);
    setMethod(w, method);
    return w;
}

void setMethod(QWidget *view, const QString &method)
{
    auto *icon = view->findChild<QLabel *>(QStringLiteral("methodIcon"));
    auto *text = view->findChild<ElidedLabel *>(QStringLiteral("methodText"));
    if (method.isEmpty()) {
        icon->setProperty("methodIcon", QVariant());
        ui::showOrHide(icon, false);
        text->setText(QStringLiteral("--"));
        text->setColor(Theme::color(Theme::kTextMuted));
        return;
    }
    const auto kind = RestaurantExpensesView::_getPaymentMethodIcon(method);
    if (icon->property("methodIcon") != QVariant(int(kind))) {
        icon->setProperty("methodIcon", int(kind));
        icon->setPixmap(methodPixmap(kind, Theme::color(Theme::kTextSecondary), 15));
    }
    ui::showOrHide(icon, true);
    text->setText(paymentMethodLabel(method));
    text->setColor(Theme::color(Theme::kTextBody));
}

void addTableHead(QHBoxLayout *h)
{
    auto _thCell = [h](const QString &text, int share) { addCell(h, headerText(text), share); };
    fixedCell(h, nullptr, 36, Qt::AlignLeft);
    _thCell(QStringLiteral("TITLE"), 3);
    _thCell(QStringLiteral("CATEGORY"), 2);
    _thCell(QStringLiteral("AMOUNT"), 2);
    _thCell(QStringLiteral("EXPENSE DATE"), 2);
    _thCell(QStringLiteral("STATUS"), 2);
    _thCell(QStringLiteral("PAYMENT DATE"), 2);
    _thCell(QStringLiteral("DUE DATE"), 2);
    _thCell(QStringLiteral("METHOD"), 2);
    fixedCell(h, ui::headerCell(QStringLiteral("ACTION"), Qt::AlignRight), 72, Qt::AlignRight);
}

namespace {

// What a built row or card shows, and its parts that change with the
// voucher; a child of the row or card, which its buttons ask for the voucher
// shown now. Bound to another voucher, the row changes these parts in place:
// a part that the new voucher lacks is hidden, one it adds is made once and
// kept. Nothing is taken out of the row, as taking a widget out of the window
// makes Qt walk the window's whole focus chain.
class VoucherParts : public QObject {
public:
    VoucherParts(QWidget *owner, bool card) : QObject(owner), card(card) { setObjectName(name()); }
    static QString name() { return QStringLiteral("voucherParts"); }
    const bool card;
    RestaurantExpense expense;
    QHBoxLayout *cells = nullptr;  // a row's cells
    QBoxLayout *names = nullptr;   // the title's column
    ElidedLabel *title = nullptr;
    ElidedLabel *payee = nullptr;  // a row's "Paid to: …" line, once a voucher named a payee
    QWidget *pillCell = nullptr;   // a row's category pill, once a voucher had a category…
    ElidedLabel *pillText = nullptr;
    QWidget *dashCell = nullptr;   // …and its dash, once one had none
    QWidget *categoryDot = nullptr; // a card's dot and category, once a voucher had one
    ElidedLabel *categoryText = nullptr;
    QWidget *amount = nullptr;
    QWidget *expenseDate = nullptr;
    QWidget *status = nullptr;
    ElidedLabel *paymentDate = nullptr;
    ElidedLabel *dueDate = nullptr;
    QWidget *method = nullptr;
};

VoucherParts *partsOf(QWidget *rowOrCard)
{
    // Found by name: without a meta-object of its own, a cast by type would take any child.
    return rowOrCard ? static_cast<VoucherParts *>(rowOrCard->findChild<QObject *>(VoucherParts::name(), Qt::FindDirectChildrenOnly))
                     : nullptr;
}

// A cell's text with its tooltip, as cellText made it.
void setCellText(ElidedLabel *label, const QString &text)
{
    label->setText(text);
    label->setToolTip(text);
}

bool hasCategory(const RestaurantExpense &expense)
{
    return !expense.categoryName.trimmed().isEmpty();
}

// A row's category cell, put beside the cell `after` (or at the row's end):
// the pill for a voucher whose category the backend names, a dash for one
// whose category it does not.
QWidget *addCategoryCell(VoucherParts *parts, bool named, QWidget *after)
{
    QWidget *content = nullptr;
    if (named) {
        auto *pill = new PaintedBox(ui::tagLook(Theme::color(Theme::kFieldFill)));
        pill->setObjectName(QStringLiteral("expenseCategory"));
        pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        auto *pillRow = new QHBoxLayout(pill);
        pillRow->setContentsMargins(8, 2, 8, 2);
        parts->pillText = cellText(QString(), ui::TextRole::badge, QFont::Bold, Theme::kTextBody, QStringLiteral("categoryText"));
        parts->pillText->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        pillRow->addWidget(parts->pillText);
        content = pill;
    } else {
        content = cellText(QStringLiteral("--"), ui::TextRole::label, QFont::Medium, Theme::kTextMuted, QStringLiteral("expenseCategory"));
    }
    QWidget *cell = addCell(parts->cells, content, 2);
    if (after) {
        parts->cells->removeWidget(cell);
        parts->cells->insertWidget(parts->cells->indexOf(after) + 1, cell, 2);
    }
    (named ? parts->pillCell : parts->dashCell) = cell;
    return cell;
}

// The row's category cell shows the voucher's pill or the dash; the other
// one, if it was made, is hidden.
void setRowCategory(VoucherParts *parts, const RestaurantExpense &expense)
{
    const bool named = hasCategory(expense);
    QWidget *shown = named ? parts->pillCell : parts->dashCell;
    if (!shown)
        shown = addCategoryCell(parts, named, named ? parts->dashCell : parts->pillCell);
    if (named)
        setCellText(parts->pillText, expense.categoryName);
    ui::showOrHide(shown, true);
    ui::showOrHide(named ? parts->dashCell : parts->pillCell, false);
}

QWidget *rowMethod(const QString &method)
{
    auto *view = methodView(method, ui::TextRole::label);
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return view;
}

QWidget *cardMethod(const QString &method)
{
    auto *view = methodView(method, ui::TextRole::caption);
    view->setMaximumWidth(180);
    return view;
}

// A row's "Paid to: …" line under the title, made when a voucher first names
// a payee and hidden while one names none.
void setPayee(VoucherParts *parts, const QString &payee)
{
    if (!payee.isEmpty() && !parts->payee) {
        parts->payee = ui::elided(QString(), ui::TextRole::badge, QFont::Medium, Theme::kTextSecondary,
                                  QStringLiteral("expensePayee"));
        parts->names->addWidget(parts->payee);
    }
    if (!parts->payee)
        return;
    if (!payee.isEmpty())
        parts->payee->setText(QStringLiteral("Paid to: ") + payee);
    ui::showOrHide(parts->payee, !payee.isEmpty());
}

// A card's dot and category under the title, made when a voucher first has
// a category and hidden while one has none.
void setCardCategory(VoucherParts *parts, const RestaurantExpense &expense)
{
    const bool named = hasCategory(expense);
    if (named && !parts->categoryText) {
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        parts->categoryDot = new PaintedBox(ui::dotLook(Theme::color(Theme::kTextMuted)));
        parts->categoryDot->setFixedSize(6, 6);
        line->addWidget(parts->categoryDot, 0, Qt::AlignVCenter);
        parts->categoryText = ui::elided(QString(), ui::TextRole::caption, Theme::kTextSecondary, QStringLiteral("expenseCategory"));
        line->addWidget(parts->categoryText, 1);
        parts->names->addLayout(line);
    }
    if (!parts->categoryText)
        return;
    if (named)
        parts->categoryText->setText(expense.categoryName);
    ui::showOrHide(parts->categoryDot, named);
    ui::showOrHide(parts->categoryText, named);
}

void setPaymentDate(ElidedLabel *label, const RestaurantExpense &expense)
{
    setCellText(label, RestaurantExpensesView::dateText(expense.paymentDate));
    label->setColor(Theme::color(expense.paymentDate ? Theme::kTextBody : Theme::kTextMuted));
}

void setDueDate(ElidedLabel *label, const RestaurantExpense &expense)
{
    setCellText(label, RestaurantExpensesView::dateText(expense.paymentDueDate));
    label->setFont(ui::font(ui::TextRole::label, expense.paymentDueDate ? QFont::Bold : QFont::Medium));
    label->setColor(Theme::color(expense.paymentDueDate ? RestaurantExpensesView::kPendingColor : Theme::kTextMuted));
}

// The row's or card's buttons act on the voucher it shows when pressed.
void connectActions(QWidget *owner, VoucherParts *parts, QPushButton *view, const ui::RowActions &pair,
                    const Actions &rowActions)
{
    QObject::connect(view, &QPushButton::clicked, owner, [rowActions, parts] { rowActions.onView(parts->expense); });
    QObject::connect(pair.update, &QPushButton::clicked, owner, [rowActions, parts] { rowActions.onEdit(parts->expense); });
    QObject::connect(pair.remove, &QPushButton::clicked, owner, [rowActions, parts] { rowActions.onDelete(parts->expense); });
}

} // namespace

QWidget *tableRow(const RestaurantExpense &expense, const Actions &rowActions)
{
    auto *row = new ui::HoverRow;
    row->setObjectName(QStringLiteral("expenseRow"));
    row->setProperty("expenseId", expense.id);
    row->setCursor(Qt::ArrowCursor); // only the row's buttons act
    row->setHoverColor(Theme::color(Theme::kFieldFill, 0.6));
    auto *parts = new VoucherParts(row, false);
    parts->expense = expense;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(14, 10, 14, 10);
    h->setSpacing(0);
    parts->cells = h;

    auto *view = rowTool(ui::Glyph::eye, Theme::kPrimary, QStringLiteral("View Details"), QStringLiteral("viewButton"), 28);
    fixedCell(h, view, 36, Qt::AlignLeft);

    auto *titleBox = new QWidget;
    titleBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *tc = new QVBoxLayout(titleBox);
    tc->setContentsMargins(0, 0, 8, 0);
    tc->setSpacing(2);
    parts->names = tc;
    parts->title = ui::elided(expense.expenseTitle, ui::TextRole::body, QFont::Bold, Theme::kTextPrimary,
                              QStringLiteral("expenseTitle"));
    tc->addWidget(parts->title);
    setPayee(parts, expense.paidTo);
    h->addWidget(titleBox, 3);

    // The category pill: as tall as its text, as wide as its text or the
    // column. A voucher whose category the backend does not name shows a dash.
    setRowCategory(parts, expense);

    auto *amount = cellText(Money::amount(expense.amount), ui::TextRole::body, QFont::ExtraBold, RestaurantExpensesView::kExpenseColor, QStringLiteral("expenseAmount"));
    parts->amount = amount;
    addCell(h, amount, 2);
    auto *date = cellText(RestaurantExpensesView::dateText(expense.expenseDate), ui::TextRole::label, QFont::Medium, Theme::kTextBody, QStringLiteral("expenseDate"));
    parts->expenseDate = date;
    addCell(h, date, 2);
    parts->status = statusBadge(expense.paymentStatus);
    addCell(h, parts->status, 2);
    parts->paymentDate = cellText(QString(), ui::TextRole::label, QFont::Medium, Theme::kTextBody, QStringLiteral("paymentDate"));
    setPaymentDate(parts->paymentDate, expense);
    addCell(h, parts->paymentDate, 2);
    parts->dueDate = cellText(QString(), ui::TextRole::label, QFont::Medium, Theme::kTextMuted, QStringLiteral("dueDate"));
    setDueDate(parts->dueDate, expense);
    addCell(h, parts->dueDate, 2);

    parts->method = rowMethod(expense.paymentMethod);
    addCell(h, parts->method, 2);

    const ui::RowActions actions = voucherActions();
    fixedCell(h, actions.widget, 72, Qt::AlignRight);
    connectActions(row, parts, view, actions, rowActions);
    return row;
}

namespace {

// A card's first line: the receipt tile, the title over the category, the
// amount over the date.
QHBoxLayout *cardHead(VoucherParts *parts, const RestaurantExpense &expense)
{
    auto *first = new QHBoxLayout;
    first->setSpacing(10);
    auto *tile = new PaintedLabel(QString(), ui::tileLook(Theme::color(RestaurantExpensesView::kExpenseColor, 0.1)));
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(ui::pixmap(ui::Glyph::receipt, QColor::fromRgba(RestaurantExpensesView::kExpenseColor), 20));
    first->addWidget(tile, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(3);
    parts->names = names;
    parts->title = ui::elided(expense.expenseTitle, ui::TextRole::heading, Theme::kTextPrimary, QStringLiteral("expenseTitle"));
    names->addWidget(parts->title);
    setCardCategory(parts, expense);
    first->addLayout(names, 1);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(3);
    auto *amount = sizedLabel(Money::amount(expense.amount), ui::TextRole::amount, RestaurantExpensesView::kExpenseColor);
    amount->setObjectName(QStringLiteral("expenseAmount"));
    amount->setAlignment(Qt::AlignRight);
    parts->amount = amount;
    figures->addWidget(amount);
    auto *date = sizedLabel(RestaurantExpensesView::dateText(expense.expenseDate), ui::TextRole::badge, QFont::Medium, Theme::kTextSecondary);
    date->setObjectName(QStringLiteral("expenseDate"));
    date->setAlignment(Qt::AlignRight);
    parts->expenseDate = date;
    figures->addWidget(date);
    first->addLayout(figures);
    return first;
}

// A card's status strip: the status badge and the payment method.
QWidget *cardStatusStrip(VoucherParts *parts, const RestaurantExpense &expense)
{
    auto *strip = new PaintedBox({.fill = Theme::color(Theme::kFieldFill), .radius = Theme::kRadiusControl});
    strip->setObjectName(QStringLiteral("statusStrip"));
    auto *sr = new QHBoxLayout(strip);
    sr->setContentsMargins(10, 6, 10, 6);
    sr->setSpacing(6);
    sr->addWidget(sizedLabel(QStringLiteral("Status: "), ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary));
    parts->status = statusBadge(expense.paymentStatus);
    sr->addWidget(parts->status);
    sr->addStretch(1);
    parts->method = cardMethod(expense.paymentMethod);
    sr->addWidget(parts->method);
    return strip;
}

} // namespace

QWidget *card(const RestaurantExpense &expense, const Actions &rowActions)
{
    auto *card = ui::borderedBox(14);
    card->setObjectName(QStringLiteral("expenseCard"));
    card->setProperty("expenseId", expense.id);
    auto *parts = new VoucherParts(card, true);
    parts->expense = expense;
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(10);
    col->addLayout(cardHead(parts, expense));
    col->addWidget(cardStatusStrip(parts, expense));

    // The actions: "View", "Update" and "Delete" at the card's end.
    col->addWidget(new ui::Divider);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(6);
    actions->addStretch(1);
    auto *view = ui::actionChip(ui::Glyph::eye, QStringLiteral("View"));
    view->setObjectName(QStringLiteral("viewButton"));
    const ui::RowActions pair = voucherActions();
    actions->addWidget(view);
    actions->addWidget(pair.widget);
    col->addLayout(actions);
    connectActions(card, parts, view, pair, rowActions);
    return card;
}

void bind(QWidget *rowOrCard, const RestaurantExpense &e)
{
    VoucherParts *parts = partsOf(rowOrCard);
    if (!parts)
        return;
    parts->expense = e;
    rowOrCard->setProperty("expenseId", e.id);
    parts->title->setText(e.expenseTitle);
    if (!parts->card) {
        setCellText(static_cast<ElidedLabel *>(parts->amount), Money::amount(e.amount));
        setCellText(static_cast<ElidedLabel *>(parts->expenseDate), RestaurantExpensesView::dateText(e.expenseDate));
        setPayee(parts, e.paidTo);
        setRowCategory(parts, e);
        setPaymentDate(parts->paymentDate, e);
        setDueDate(parts->dueDate, e);
    } else {
        static_cast<QLabel *>(parts->amount)->setText(Money::amount(e.amount));
        static_cast<QLabel *>(parts->expenseDate)->setText(RestaurantExpensesView::dateText(e.expenseDate));
        setCardCategory(parts, e);
    }
    setStatusBadge(parts->status, e.paymentStatus);
    setMethod(parts->method, e.paymentMethod);
}

} // namespace dinevo::ExpenseListRows
