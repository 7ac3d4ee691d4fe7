#include "restaurant/views/expenses/expense_list_rows.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/expenses/restaurant_expenses_view.h"
#include "widgets/elided_label.h"
#include "widgets/list_pager.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/hover_row.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
ElidedLabel *cellText(const QString &text, qreal size, int weight, QRgb color, const QString &name)
{
    auto *l = ui::elided(text, size, weight, color, name);
    l->setToolTip(text);
    return l;
}

// A table header's text, cut like the cells below it.
ElidedLabel *headerText(const QString &text, Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = new ElidedLabel(text);
    l->setFont(Theme::font(11, QFont::ExtraBold, 1.0));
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
    auto *badge = new PaintedBox({.fill = Theme::color(color, 0.1), .border = Theme::color(color, 0.3), .radius = 10});
    badge->setObjectName(QStringLiteral("statusBadge"));
    badge->setProperty("statusText", word);
    badge->setContentsMargins(1, 1, 1, 1); // inside the border
    auto *row = new QHBoxLayout(badge);
    row->setContentsMargins(8, 2, 9, 2);
    row->setSpacing(5);
    auto *dot = new PaintedBox({.fill = Theme::color(color), .radius = 3});
    dot->setFixedSize(6, 6);
    row->addWidget(dot, 0, Qt::AlignVCenter);
    // Cut with "…" rather than clipped when a narrow table squeezes the badge.
    auto *text = cellText(word, 11, QFont::ExtraBold, color, QStringLiteral("statusText"));
    text->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    row->addWidget(text);
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

QWidget *statusBadge(const QString &status)
{
    const bool paid = status.toLower() == QLatin1String("paid");
    return paid ? dotBadge(QStringLiteral("PAID"), RestaurantExpensesView::kPaidColor)
                : dotBadge(QStringLiteral("PENDING"), RestaurantExpensesView::kPendingColor);
}

QWidget *methodView(const QString &method, qreal fontSize)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("methodView"));
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (method.isEmpty()) {
        auto *none = sizedLabel(QStringLiteral("--"), fontSize, QFont::Medium, Theme::kTextMuted);
        none->setObjectName(QStringLiteral("methodText"));
        row->addWidget(none);
        return w;
    }
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("methodIcon"));
    const auto kind = RestaurantExpensesView::_getPaymentMethodIcon(method);
    icon->setProperty("methodIcon", int(kind));
    icon->setPixmap(methodPixmap(kind, Theme::color(Theme::kTextSecondary), 15));
    icon->setFixedSize(15, 15);
    row->addWidget(icon);
    auto *text = new ElidedLabel(paymentMethodLabel(method));
    text->setObjectName(QStringLiteral("methodText"));
    text->setFont(Theme::font(fontSize, QFont::Medium));
    text->setColor(Theme::color(Theme::kTextBody));
    row->addWidget(text, 1);
    return w;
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

QWidget *tableRow(const RestaurantExpense &expense, const Actions &rowActions)
{
    auto *row = new ui::HoverRow;
    row->setObjectName(QStringLiteral("expenseRow"));
    row->setProperty("expenseId", expense.id);
    row->setCursor(Qt::ArrowCursor); // only the row's buttons act
    row->setHoverColor(Theme::color(Theme::kFieldFill, 0.6));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(14, 10, 14, 10);
    h->setSpacing(0);

    auto *view = rowTool(ui::Glyph::eye, Theme::kPrimary, QStringLiteral("View Details"), QStringLiteral("viewButton"), 28);
    fixedCell(h, view, 36, Qt::AlignLeft);

    auto *titleBox = new QWidget;
    titleBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *tc = new QVBoxLayout(titleBox);
    tc->setContentsMargins(0, 0, 8, 0);
    tc->setSpacing(2);
    tc->addWidget(
        ui::elided(expense.expenseTitle, 14, QFont::Bold, Theme::kTextPrimary, QStringLiteral("expenseTitle")));
    if (!expense.paidTo.isEmpty())
        tc->addWidget(ui::elided(QStringLiteral("Paid to: ") + expense.paidTo, 11, QFont::Medium,
                                        Theme::kTextSecondary, QStringLiteral("expensePayee")));
    h->addWidget(titleBox, 3);

    // The category pill: as tall as its text, as wide as its text or the
    // column. A voucher whose category the backend does not name shows a dash.
    if (expense.categoryName.trimmed().isEmpty()) {
        addCell(h, cellText(QStringLiteral("--"), 13, QFont::Medium, Theme::kTextMuted, QStringLiteral("expenseCategory")), 2);
    } else {
        auto *category = new PaintedBox({.fill = Theme::color(Theme::kFieldFill), .radius = 8});
        category->setObjectName(QStringLiteral("expenseCategory"));
        category->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        auto *categoryRow = new QHBoxLayout(category);
        categoryRow->setContentsMargins(8, 2, 8, 2);
        auto *categoryText = cellText(expense.categoryName, 11, QFont::Bold, Theme::kTextBody, QStringLiteral("categoryText"));
        categoryText->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        categoryRow->addWidget(categoryText);
        addCell(h, category, 2);
    }

    addCell(h, cellText(Money::amount(expense.amount), 14, QFont::ExtraBold, RestaurantExpensesView::kExpenseColor, QStringLiteral("expenseAmount")), 2);
    addCell(h, cellText(RestaurantExpensesView::dateText(expense.expenseDate), 13, QFont::Medium, Theme::kTextBody, QStringLiteral("expenseDate")), 2);
    addCell(h, statusBadge(expense.paymentStatus), 2);
    addCell(h, cellText(RestaurantExpensesView::dateText(expense.paymentDate), 13, QFont::Medium,
                        expense.paymentDate ? Theme::kTextBody : Theme::kTextMuted, QStringLiteral("paymentDate")),
            2);
    addCell(h, cellText(RestaurantExpensesView::dateText(expense.paymentDueDate), 13, expense.paymentDueDate ? QFont::Bold : QFont::Medium,
                        expense.paymentDueDate ? RestaurantExpensesView::kPendingColor : Theme::kTextMuted, QStringLiteral("dueDate")),
            2);

    auto *method = methodView(expense.paymentMethod, 13);
    method->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addCell(h, method, 2);

    const ui::RowActions actions = voucherActions();
    auto *edit = actions.update;
    auto *remove = actions.remove;
    fixedCell(h, actions.widget, 72, Qt::AlignRight);

    QObject::connect(view, &QPushButton::clicked, row, [rowActions, expense] { rowActions.onView(expense); });
    QObject::connect(edit, &QPushButton::clicked, row, [rowActions, expense] { rowActions.onEdit(expense); });
    QObject::connect(remove, &QPushButton::clicked, row, [rowActions, expense] { rowActions.onDelete(expense); });
    return row;
}

QWidget *card(const RestaurantExpense &expense, const Actions &rowActions)
{
    auto *card = ui::borderedBox(14);
    card->setObjectName(QStringLiteral("expenseCard"));
    card->setProperty("expenseId", expense.id);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(10);

    auto *first = new QHBoxLayout;
    first->setSpacing(10);
    auto *tile = new PaintedLabel(QString(), {.fill = Theme::color(RestaurantExpensesView::kExpenseColor, 0.1), .radius = 10});
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(ui::pixmap(ui::Glyph::receipt, QColor::fromRgba(RestaurantExpensesView::kExpenseColor), 20));
    first->addWidget(tile, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(3);
    names->addWidget(
        ui::elided(expense.expenseTitle, 15, QFont::Bold, Theme::kTextPrimary, QStringLiteral("expenseTitle")));
    if (!expense.categoryName.trimmed().isEmpty()) {
        auto *categoryLine = new QHBoxLayout;
        categoryLine->setSpacing(6);
        auto *dot = new PaintedBox({.fill = Theme::color(Theme::kTextMuted), .radius = 3});
        dot->setFixedSize(6, 6);
        categoryLine->addWidget(dot, 0, Qt::AlignVCenter);
        categoryLine->addWidget(ui::elided(expense.categoryName, 12, QFont::Medium, Theme::kTextSecondary,
                                                  QStringLiteral("expenseCategory")),
                                1);
        names->addLayout(categoryLine);
    }
    first->addLayout(names, 1);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(3);
    auto *amount = sizedLabel(Money::amount(expense.amount), 15, QFont::ExtraBold, RestaurantExpensesView::kExpenseColor);
    amount->setObjectName(QStringLiteral("expenseAmount"));
    amount->setAlignment(Qt::AlignRight);
    figures->addWidget(amount);
    auto *date = sizedLabel(RestaurantExpensesView::dateText(expense.expenseDate), 11, QFont::Medium, Theme::kTextSecondary);
    date->setObjectName(QStringLiteral("expenseDate"));
    date->setAlignment(Qt::AlignRight);
    figures->addWidget(date);
    first->addLayout(figures);
    col->addLayout(first);

    auto *strip = new PaintedBox({.fill = Theme::color(Theme::kFieldFill), .radius = 10});
    strip->setObjectName(QStringLiteral("statusStrip"));
    auto *sr = new QHBoxLayout(strip);
    sr->setContentsMargins(10, 6, 10, 6);
    sr->setSpacing(6);
    sr->addWidget(sizedLabel(QStringLiteral("Status: "), 12, QFont::DemiBold, Theme::kTextSecondary));
    sr->addWidget(statusBadge(expense.paymentStatus));
    sr->addStretch(1);
    auto *method = methodView(expense.paymentMethod, 12);
    method->setMaximumWidth(180);
    sr->addWidget(method);
    col->addWidget(strip);

    col->addWidget(new ui::Divider);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(6);
    actions->addStretch(1);
    auto *view = ui::actionChip(ui::Glyph::eye, QStringLiteral("View"));
    view->setObjectName(QStringLiteral("viewButton"));
    const ui::RowActions pair = voucherActions();
    auto *edit = pair.update;
    auto *remove = pair.remove;
    actions->addWidget(view);
    actions->addWidget(pair.widget);
    col->addLayout(actions);

    QObject::connect(view, &QPushButton::clicked, card, [rowActions, expense] { rowActions.onView(expense); });
    QObject::connect(edit, &QPushButton::clicked, card, [rowActions, expense] { rowActions.onEdit(expense); });
    QObject::connect(remove, &QPushButton::clicked, card, [rowActions, expense] { rowActions.onDelete(expense); });
    return card;
}

} // namespace dinevo::ExpenseListRows
