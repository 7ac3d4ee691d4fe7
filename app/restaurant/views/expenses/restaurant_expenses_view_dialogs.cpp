// The expenses screen's dialogs: the voucher form's rules and openers, the
// details opener, the delete confirmation and the export. The voucher form
// and the details are their own dialogs (expense_form_dialog.h,
// expense_details_dialog.h).

#include "restaurant/views/expenses/restaurant_expenses_view.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "platform/notices.h"
#include "restaurant/views/expenses/expense_details_dialog.h"
#include "restaurant/views/expenses/expense_dialog_parts.h"
#include "restaurant/views/expenses/expense_form_dialog.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "shell/permission_guard.h"
#include "widgets/ui/delete_head.h"
#include "widgets/ui/icons.h"
#include "widgets/dialog_request.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/surface.h"
#include "platform/theme_palette.h"
#include "widgets/ui/button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// Runs the delete request behind the confirmation dialog. Pointers, texts and intent come in by
// value because the coroutine goes on after the click handler has returned, so its frame must own
// what it still needs. The store comes by reference and so has to outlive the request.
QCoro::Task<void> runDelete(QPointer<OverlayDialog> dialog, MoneyStore &money, QPointer<QPushButton> button, QString id,
                            QString title, WriteIntent intent)
{
    // The inner lambda may capture by reference: what it refers to lives in this coroutine's
    // frame, which stays in place while the co_await is suspended.
    co_await DialogRequest::run(dialog, button, intent, [&]() -> QCoro::Task<bool> {
        co_return tellOutcomeInBackendWords(co_await money.deleteExpenseApi(id, intent),
                                            QStringLiteral("\"%1\" Expense deleted successfully").arg(title));
    });
}

} // namespace

// ---------------------------------------------------------------------------
// Voucher form
// ---------------------------------------------------------------------------

QList<QPair<QString, QString>>
RestaurantExpensesView::formMethodsOf(const QList<QMap<QString, QString>> &backendMethods)
{
    QList<QPair<QString, QString>> out;
    for (const auto &method : backendMethods) {
        // A missing key reads as an empty text, so absent and blank values are treated alike from
        // here on.
        const QString id = method.value(QStringLiteral("id")).trimmed();
        const QString name = method.value(QStringLiteral("name")).trimmed();
        if (id.isEmpty() && name.isEmpty())
            continue;
        // A numeric id names a record, not a method: the name's wire form is sent.
        bool numeric = false;
        // Sets the flag only when the whole text is an integer: "12" does, "upi" and "12a" do not.
        id.toLongLong(&numeric);
        const bool recordId = numeric && !name.isEmpty();
        // Traced: id "3" with name "Bank Transfer" gives ("Bank Transfer", "bank_transfer"), id
        // "upi" without a name gives ("upi", "upi"), and a bare id "7" stays ("7", "7") because no
        // name is there to replace it.
        out.append({name.isEmpty() ? id : name, id.isEmpty() || recordId ? methodWireForm(name) : id});
    }
    // Backend entries that were all blank leave the list empty too, so the fixed labels then take
    // over as if none had been sent.
    if (!out.isEmpty())
        return out;
    for (int i = 1; i < paymentMethods.size(); ++i) // after "All"
        out.append({paymentMethods[i], methodWireForm(paymentMethods[i])});
    return out;
}

std::optional<qsizetype> RestaurantExpensesView::methodEntryFor(const QList<QPair<QString, QString>> &methods,
                                                                const QString &method)
{
    // The first match wins. With the entry ("Bank Transfer", "bank_transfer"), both "BANK
    // TRANSFER" and "bank_transfer" find it.
    for (qsizetype i = 0; i < methods.size(); ++i)
        if (methods[i].first.compare(method, Qt::CaseInsensitive) == 0
            || methods[i].second.compare(method, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

void RestaurantExpensesView::_showAddExpenseModal()
{
    enforcePermission(_session, this, AccessAction::manageExpenses, [this] { _showExpenseForm(std::nullopt); });
}

void RestaurantExpensesView::_showEditExpenseModal(const RestaurantExpense &expense)
{
    // The voucher is captured by value, so the form gets valid data even if the callback runs
    // after the caller's reference has gone.
    enforcePermission(_session, this, AccessAction::manageExpenses, [this, expense] { _showExpenseForm(expense); });
}

// No value opens the form for a new voucher; a value is moved into the dialog, which then holds
// its own copy to edit.
void RestaurantExpensesView::_showExpenseForm(std::optional<RestaurantExpense> expense)
{
    (new ExpenseFormDialog(this, _money, std::move(expense)))->openAndWait();
}

// ---------------------------------------------------------------------------
// Details
// ---------------------------------------------------------------------------

void RestaurantExpensesView::_showExpenseDetailsModal(const RestaurantExpense &expense)
{
    (new ExpenseDetailsDialog(this, expense))->openAndWait();
}

// ---------------------------------------------------------------------------
// Delete and export
// ---------------------------------------------------------------------------

void RestaurantExpensesView::_confirmDeleteExpense(const RestaurantExpense &expense)
{
    // Here the check is used for its result: on a refusal the method returns before any dialog is
    // built.
    if (!enforcePermission(_session, this, AccessAction::manageExpenses))
        return;
    auto *dialog = new OverlayDialog(this, {.minCardWidth = 300, .maxCardWidth = 420, .widthFactor = 0.92});
    dialog->setObjectName(QStringLiteral("deleteExpenseDialog"));
    auto *col = dialog->cardLayout();
    ui::addDeleteHead(col, QStringLiteral("Delete Expense?"),
                      QStringLiteral("Are you sure you want to delete \"%1\"? This expense voucher will be "
                                     "permanently removed.")
                          .arg(expense.expenseTitle));
    auto *remove = ui::button(QStringLiteral("Delete"), ui::ButtonVariant::danger);
    remove->setObjectName(QStringLiteral("deleteButton"));
    col->addLayout(ui::cancelAndConfirm(dialog, remove));
    // Turns null once the dialog is destroyed, which can happen while the request is still under
    // way.
    QPointer<OverlayDialog> guard(dialog);
    const QString id = expense.id;
    const QString title = expense.expenseTitle;
    // The intent is created once, when the handler is connected, so repeated clicks in one dialog
    // send copies of the same intent, while a newly opened dialog gets a new one. Id and title are
    // copies because the handler outlives the voucher reference.
    connect(remove, &QPushButton::clicked, dialog,
            [guard, money = &_money, remove, id, title, intent = WriteIntent()] {
                runDelete(guard, *money, remove, id, title, intent);
            });
    dialog->openAndWait();
}

void RestaurantExpensesView::_exportExpensesList(const QList<RestaurantExpense> &expenses)
{
    // Exporting needs its own permission, not the one that guards adding, editing and deleting.
    if (!enforcePermission(_session, this, AccessAction::exportReports))
        return;
    if (expenses.isEmpty()) {
        notice::info(QStringLiteral("No expenses to export"));
        return;
    }
    // Writes just the vouchers handed in, so the caller decides whether a filtered list or the
    // whole book is exported.
    RestaurantCsvExporter::exportCsv(csvText(expenses), QStringLiteral("restaurant_expenses"));
}

} // namespace dinevo
