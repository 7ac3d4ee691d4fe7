/*
 * Lays one voucher out as a column of caption and value rows, built once in the constructor from a
 * record it only reads. Text values go through addDetail, which makes the label and hands it to
 * addDetailRow; the status badge, the description box and the receipt line go to addDetailRow
 * directly. That function also draws the rule between rows. The voucher rows must be added before
 * the notes rows, because the notes decide which row is last and so goes without a rule.
 */
#include "restaurant/views/expenses/expense_details_dialog.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/expenses/expense_dialog_parts.h"
#include "restaurant/views/expenses/expense_list_rows.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

namespace {

using ExpenseDialogParts::dialogButton;
using ExpenseDialogParts::dialogTitle;
using ui::sizedLabel;

constexpr QRgb kRose = Theme::kRose600;

// A missing date and an invalid one both read "N/A", so the date rows keep their place in the
// list. The fixed English locale keeps month names the same whatever the system language: 5 March
// 2024 gives "05 March, 2024".
QString longDate(const std::optional<QDateTime> &date)
{
    if (!date || !date->isValid())
        return QStringLiteral("N/A");
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(*date, QStringLiteral("dd MMMM, yyyy"));
}

// A caption and what it shows, beside it or (stacked) under it, with a rule
// under the row unless it is the last.
void addDetailRow(QVBoxLayout *body, const QString &caption, QWidget *view, bool isLast = false, bool stacked = false)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("detailRow"));
    row->setProperty("caption", caption);
    row->setProperty("hasRule", !isLast);
    // Both branches are cast to QBoxLayout because the conditional needs one common type; the code
    // below then sets either layout up alike.
    QBoxLayout *l = stacked ? static_cast<QBoxLayout *>(new QVBoxLayout(row))
                            : static_cast<QBoxLayout *>(new QHBoxLayout(row));
    l->setContentsMargins(0, 10, 0, 10);
    l->setSpacing(stacked ? 8 : 16);
    auto *c = sizedLabel(caption, ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary);
    c->setObjectName(QStringLiteral("detailCaption"));
    // Beside a value that wraps over several lines the caption stays level with the first one;
    // stacked, it has no alignment and takes the full width.
    l->addWidget(c, 0, stacked ? Qt::Alignment() : Qt::AlignTop);
    // The stretch gives the value the width the caption leaves. The layout also makes view a child
    // of the row, so callers hand over its ownership.
    l->addWidget(view, 1);
    body->addWidget(row);
    if (!isLast) {
        auto *rule = new ui::Divider;
        rule->setObjectName(QStringLiteral("detailRule"));
        body->addWidget(rule);
    }
}

// A caption and its text on the right; an amount larger and in rose.
void addDetail(QVBoxLayout *body, const QString &caption, const QString &value, bool isAmount = false)
{
    auto *v = sizedLabel(value, isAmount ? ui::TextRole::lead : ui::TextRole::body, isAmount ? QFont::ExtraBold : QFont::DemiBold,
                    isAmount ? kRose : Theme::kTextPrimary);
    v->setObjectName(QStringLiteral("detailValue"));
    v->setWordWrap(true);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addDetailRow(body, caption, v);
}

// The voucher's title, category, amount, dates, status, method and vendor.
void addVoucherRows(QVBoxLayout *body, const RestaurantExpense &expense)
{
    addDetail(body, QStringLiteral("Expense Title"), expense.expenseTitle);
    addDetail(body, QStringLiteral("Expense Category"), expense.categoryName);
    // Category details, method and vendor get a row only when they hold text; the dates and the
    // status have one in any case.
    if (expense.categoryDescription && !expense.categoryDescription->isEmpty())
        addDetail(body, QStringLiteral("Category Details"), *expense.categoryDescription);
    addDetail(body, QStringLiteral("Expense Amount"), Money::amount(expense.amount), true);
    addDetail(body, QStringLiteral("Expense Date"), longDate(expense.expenseDate));
    // The badge sits in a host with a stretch before it, since addDetailRow gives its view the
    // spare width. Added bare, the badge would be handed that whole width instead of staying at
    // the right edge like the text values.
    auto *badgeHost = new QWidget;
    auto *bh = new QHBoxLayout(badgeHost);
    bh->setContentsMargins(0, 0, 0, 0);
    bh->addStretch(1);
    bh->addWidget(ExpenseListRows::statusBadge(expense.paymentStatus));
    addDetailRow(body, QStringLiteral("Payment Status"), badgeHost);
    addDetail(body, QStringLiteral("Payment Date"), longDate(expense.paymentDate));
    addDetail(body, QStringLiteral("Payment Due Date"), longDate(expense.paymentDueDate));
    if (!expense.paymentMethod.isEmpty())
        addDetail(body, QStringLiteral("Payment Method"), paymentMethodLabel(expense.paymentMethod));
    if (!expense.paidTo.isEmpty())
        addDetail(body, QStringLiteral("Paid To / Vendor"), expense.paidTo);
}

// The description (or that there is none) in a box, and the receipt's
// address when the voucher has one.
void addNotesRows(QVBoxLayout *body, const RestaurantExpense &expense)
{
    const bool hasReceipt = expense.receiptUrl && !expense.receiptUrl->isEmpty();
    const bool hasDescription = expense.description && !expense.description->isEmpty();
    auto *box = new PaintedLabel(hasDescription ? *expense.description : QStringLiteral("No description provided"),
                                 {.fill = Theme::color(Theme::kFieldFill), .border = Theme::color(Theme::kBorder), .radius = Theme::kRadiusControl,
                                  .text = Theme::color(hasDescription ? Theme::kTextBody : Theme::kTextMuted)});
    box->setObjectName(QStringLiteral("descriptionBox"));
    box->setWordWrap(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setFont(ui::font(ui::TextRole::label, hasDescription ? QFont::Medium : QFont::Normal));
    box->setContentsMargins(13, 11, 13, 11);
    // The description closes the list only when no receipt follows, so the rule under it depends
    // on hasReceipt.
    addDetailRow(body, QStringLiteral("Description / Notes"), box, !hasReceipt, true);
    if (hasReceipt) {
        // Shown as a reference only; tapping it opens nothing.
        auto *link = sizedLabel(*expense.receiptUrl, ui::TextRole::label, Theme::kBlue600);
        link->setObjectName(QStringLiteral("receiptReference"));
        QFont f = link->font();
        f.setUnderline(true);
        link->setFont(f);
        link->setWordWrap(true);
        // Plain text shows the address character for character; QLabel's automatic format could
        // take part of it for markup.
        link->setTextFormat(Qt::PlainText);
        link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        addDetailRow(body, QStringLiteral("Receipt / Attachment"), link, true);
    }
}

} // namespace

ExpenseDetailsDialog::ExpenseDetailsDialog(QWidget *context, const RestaurantExpense &expense)
    : CappedDialog(context, {.minCardWidth = 300, .maxCardWidth = 460, .widthFactor = 0.94}, 0.9)
{
    setObjectName(QStringLiteral("expenseDetailsDialog"));
    topLayout()->addLayout(
        dialogTitle(ui::icon(ui::Glyph::receipt, QColor::fromRgba(kRose), 20), kRose, QStringLiteral("Expense Details")));
    auto *body = bodyLayout();
    // Rows bring their own 10 px above and below, so the body adds none and each rule lies 10 px
    // from the content on either side.
    body->setSpacing(0);
    addVoucherRows(body, expense);
    addNotesRows(body, expense);

    auto *close = dialogButton(QStringLiteral("Close"), ui::ButtonVariant::outline, QStringLiteral("closeButton"));
    bottomLayout()->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace dinevo
