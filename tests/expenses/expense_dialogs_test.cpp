// The expenses screen's dialogs: the voucher form's rules, checks, bodies
// sent in add and edit mode, its date tiles and picker, a refused save; the
// details dialog's rows; the delete confirmation.

#include "expenses_fixture.h"

#include "restaurant/views/expenses/restaurant_expenses_view.h"
#include "widgets/elided_label.h"
#include "restaurant/controllers/stores/money_store.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace dinevo::test {
namespace {

using View = RestaurantExpensesView;

// Opens the expenses screen with the clock fixed at 10 June 2025, 11:30, because a new voucher's
// dates start from today and the tests compare them literally.
class ExpenseDialogsTest : public ExpensesFixture {
protected:
    // The base fixture is set up first; the clock is fixed before a test can create a view or a
    // form, which read today's date when they open.
    void SetUp() override
    {
        ExpensesFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2025, 6, 10), QTime(11, 30)));
    }
    // The clock is set through static calls, so it would stay fixed for later tests if it were not
    // reset here. Teardown runs in the reverse order of the setup.
    void TearDown() override
    {
        Clock::reset();
        ExpensesFixture::TearDown();
    }
    // Serves both lists before the view exists and waits for both, since the forms take their
    // category choices from the store. For an empty list the size check holds from the start, so
    // there only the loading flags can keep the wait going.
    View *open(const Json &vouchers, const Json &categories, int width = 1200)
    {
        serveExpenses(vouchers);
        serveCategories(categories);
        view = std::make_unique<View>(controller->money(), controller->session());
        showAt(view.get(), width, 1000);
        EXPECT_TRUE(spinUntil([&] {
            return !controller->money().isExpensesLoading.value() && !controller->money().isExpenseCategoriesLoading.value()
                   && controller->money().expenses.value().size() == int(vouchers.size())
                   && controller->money().expenseCategories.value().size() == int(categories.size());
        }));
        settle();
        return view.get();
    }
    // Finds a part of a dialog by its type and object name together. The result is null when
    // either does not match, so T has to be the class the dialog really uses, such as QPushButton
    // for a date tile.
    template <class T> static T *field(QWidget *dialog, const char *name) { return dialog->findChild<T *>(name); }
    // Takes a position in the loaded list, not a voucher id: in the edit test expense(0) is the
    // voucher with id 7. The copy stays valid when the store is reloaded, but the position must be
    // within the list.
    RestaurantExpense expense(int i) const { return controller->money().expenses.value().at(i); }

    std::unique_ptr<View> view;
};

// Checks the form's static rules on plain values, without a dialog or a backend. The tests after
// this one see the same rules through the requests that are sent.
TEST_F(ExpenseDialogsTest, FormRules)
{
    // One id is not a number, so the rules have to carry ids as text.
    const QList<RestaurantExpenseCategoryRecord> cats = {{.id = "12", .name = "Dairy"}, {.id = "x-7", .name = "Gas"}};
    // The two vouchers share a category name that is not among the records. Only the first has a
    // category id of its own, and that difference decides the last two cases of the table.
    const RestaurantExpense rent{.categoryName = "Rent", .expenseCategoryId = 4};
    const RestaurantExpense unfiled{.categoryName = "Rent"};
    using Choice = View::CategoryChoice;
    // Each case gives the records, the chosen name and the voucher being edited, if there is one.
    // A record matching the name in any letter case comes first: "gas" gives x-7 even though the
    // voucher holds 4. After that comes the voucher's own category, with its id or, for the
    // unfiled one, with none. A name that neither accounts for is refused, while an empty choice
    // with no records passes without an id.
    const struct {
        QList<RestaurantExpenseCategoryRecord> records;
        QString chosen;
        std::optional<RestaurantExpense> voucher;
        Choice expected;
    } cases[] = {
        {cats, "DAIRY", std::nullopt, {.id = "12"}},
        {cats, "gas", rent, {.id = "x-7"}},
        {cats, "Rent", std::nullopt, {.refused = true}}, // no record: never another category's id
        {{}, "Rent", std::nullopt, {.refused = true}},
        {{}, "", std::nullopt, {}},                      // nothing to choose from: no category
        {cats, "Rent", rent, {.id = "4"}},               // the voucher's own category keeps its id
        {cats, "Rent", unfiled, {}},
    };
    for (const auto &c : cases) {
        const Choice got = View::resolveCategoryId(c.records, c.chosen, c.voucher);
        EXPECT_EQ(got.refused, c.expected.refused) << c.chosen.toStdString();
        EXPECT_EQ(got.id, c.expected.id) << c.chosen.toStdString();
    }
    // The voucher's own category is added after the records when they lack it; otherwise the edit
    // form could not show what is stored.
    EXPECT_EQ(View::formCategoriesOf(cats, rent), (QStringList{"Dairy", "Gas", "Rent"}));
    EXPECT_EQ(View::formCategoriesOf(cats, std::nullopt), (QStringList{"Dairy", "Gas"}));

    // The wire form is the label in lower case with underscores for spaces.
    EXPECT_EQ(View::methodWireForm("Digital Wallet"), "digital_wallet");
    EXPECT_EQ(View::methodWireForm("Cash"), "cash");
    // The methods offered: the backend's when there are any, else the fixed
    // labels; a stored method is found by label or wire word in any case.
    const auto fixed = View::formMethodsOf({});
    ASSERT_EQ(fixed.size(), 7);
    EXPECT_EQ(fixed[2], (QPair<QString, QString>{"Bank Transfer", "bank_transfer"}));
    // The second method comes without an id, so its wire word is made from its name: "Net Banking"
    // becomes net_banking.
    const auto served = View::formMethodsOf({{{"id", "card"}, {"name", "Card"}}, {{"id", ""}, {"name", "Net Banking"}}});
    EXPECT_EQ(served, (QList<QPair<QString, QString>>{{"Card", "card"}, {"Net Banking", "net_banking"}}));
    // Entries are positions in the list of methods. "BANK TRANSFER" matches the label and
    // "bank_transfer" the wire word, both at 2. "card" and the empty text match nothing in the
    // fixed list, which is told apart from position 0 by an empty optional.
    const struct {
        const char *stored;
        std::optional<qsizetype> entry;
    } methods[] = {{"UPI", 1}, {"Upi", 1}, {"bank_transfer", 2}, {"BANK TRANSFER", 2}, {"card", std::nullopt}, {"", std::nullopt}};
    for (const auto &m : methods)
        EXPECT_EQ(View::methodEntryFor(fixed, m.stored), m.entry) << m.stored;
    // The same word that found nothing among the fixed methods is found here, because the served
    // list has a Card at position 0.
    EXPECT_EQ(View::methodEntryFor(served, "CARD"), 0);
}

TEST_F(ExpenseDialogsTest, AddFormChecksTitleThenAmountAndSendsTheVoucher)
{
    // One id is text and the other a number; both are expected as numbers in the bodies below, 3
    // in the first voucher and 12 in the second.
    open(Json::array(), Json::array({category("12", "Dairy"), category(3, "Gas")}));
    backend.on("POST", "/api/v1/expenses", FixtureReply::json(R"({"success": true, "message": "Saved!"})"));
    view->findChild<QPushButton *>("addExpenseButton")->click();
    settle();
    auto *dialog = openDialog("addExpenseDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel *>("dialogTitle")->text(), "Add Expense");
    auto *save = field<QPushButton>(dialog, "saveButton");
    EXPECT_EQ(save->text(), "Save Expense");
    auto *category = field<QComboBox>(dialog, "categoryField");
    // A new form starts with the first category, Paid, Cash and today as the payment date. The due
    // date stays unset, shown as two dashes.
    EXPECT_EQ(category->currentText(), "Dairy");
    EXPECT_EQ(field<QComboBox>(dialog, "statusField")->currentText(), "Paid");
    EXPECT_EQ(field<QComboBox>(dialog, "methodField")->currentText(), "Cash");
    EXPECT_EQ(field<QPushButton>(dialog, "paymentDateTile")->findChild<QLabel *>("dateText")->text(), "10/06/25");
    EXPECT_EQ(field<QPushButton>(dialog, "dueDateTile")->findChild<QLabel *>("dateText")->text(), "--");

    // Title and amount are both empty here, and only the title is complained about, which fixes
    // the order of the checks.
    save->click();
    settle();
    EXPECT_EQ(lastToastText(), "Please enter expense title");
    auto *title = field<QLineEdit>(dialog, "titleField");
    auto *amount = field<QLineEdit>(dialog, "amountField");
    title->setText("  Milk  ");
    // Not a number, zero, negative and empty are all refused with the same message.
    for (const char *bad : {"abc", "0", "-5", ""}) {
        // Without clearing, the toast of the previous round would satisfy the check even if this
        // round showed none.
        notice::clearHistory();
        amount->setText(bad);
        save->click();
        settle();
        EXPECT_EQ(lastToastText(), "Please enter a valid amount") << bad;
    }
    // Five presses so far, one without a title and four with a bad amount, and none may have
    // reached the backend.
    EXPECT_EQ(backend.count("POST", "/api/v1/expenses"), 0);

    amount->setText(" 12.5 ");
    category->setCurrentText("Gas");
    field<QComboBox>(dialog, "methodField")->setCurrentText("Bank Transfer"); // the backend's methods
    field<QLineEdit>(dialog, "vendorField")->setText(" Fresh Farms ");
    // A picked due date.
    field<QPushButton>(dialog, "dueDateTile")->click();
    settle();
    auto *picker = openDialog("expenseDatePicker");
    ASSERT_TRUE(picker);
    auto *calendar = picker->findChild<QCalendarWidget *>("calendar");
    // With no due date set, the picker opens on today.
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 6, 10));
    EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2035, 1, 1));
    // The picker takes the date from the calendar's clicked signal, so emitting it stands for the
    // press on a day without having to find its cell.
    emit calendar->clicked(QDate(2025, 7, 1));
    settle();
    EXPECT_EQ(field<QPushButton>(dialog, "dueDateTile")->findChild<QLabel *>("dateText")->text(), "01/07/25");

    grabToPng(dialog->window(), "expense_add_form");
    save->click();
    // Checked right after the click, with no turn of the event loop between: the button has to be
    // disabled within the click itself, or a second press could send the voucher twice.
    EXPECT_FALSE(save->isEnabled()); // one voucher per press
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/expenses") == 1; }));
    // The texts are trimmed, the amount is a number, and the labels "Gas" and "Bank Transfer" have
    // become an id and a wire word. The untouched description is left out, whereas the edit form
    // sends an emptied one.
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/expenses")->body,
                           R"({"expense_title": "Milk", "expense_category_id": 3, "amount": 12.5,
                               "expense_date": "2025-06-10", "payment_status": "paid", "payment_date": "2025-06-10",
                               "payment_due_date": "2025-07-01", "payment_method": "bank_transfer",
                               "paid_to": "Fresh Farms"})"));
    ASSERT_TRUE(spinUntil([&] { return !openDialog("addExpenseDialog"); }));
    EXPECT_EQ(lastToastText(), "Saved!");
    // One load comes from opening the screen and at least one more from the save. A lower bound is
    // enough, as the exact number of reloads is not the point.
    EXPECT_GE(backend.count("GET", "/api/v1/expenses"), 2); // reloaded before it closed

    // A pending voucher has no payment date yet.
    view->_showAddExpenseModal();
    settle();
    dialog = openDialog("addExpenseDialog");
    ASSERT_TRUE(dialog);
    field<QLineEdit>(dialog, "titleField")->setText("Gas cylinder");
    field<QLineEdit>(dialog, "amountField")->setText("950");
    // The payment date tile of a new form starts at today, yet a pending voucher must go out
    // without payment_date. The category and method left alone give the defaults, id 12 and cash.
    field<QComboBox>(dialog, "statusField")->setCurrentText("Pending");
    field<QPushButton>(dialog, "saveButton")->click();
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/expenses") == 2; }));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/expenses")->body,
                           R"({"expense_title": "Gas cylinder", "expense_category_id": 12, "amount": 950.0,
                               "expense_date": "2025-06-10", "payment_status": "pending",
                               "payment_method": "cash"})"));
}

TEST_F(ExpenseDialogsTest, AddWithoutCategoryRecordsSendsNoneAndARefusalKeepsTheForm)
{
    open(Json::array(), Json::array());
    // The refusal carries both a general message and a field error, so that the toast shows which
    // of the two is preferred.
    backend.on("POST", "/api/v1/expenses",
               FixtureReply::json(R"({"success": false, "message": "Invalid", "errors": {"amount": ["Too big"]}})", 422));
    view->_showAddExpenseModal();
    settle();
    auto *dialog = openDialog("addExpenseDialog");
    ASSERT_TRUE(dialog);
    auto *category = field<QComboBox>(dialog, "categoryField");
    // Without category records there is nothing to choose; the field is disabled, but the voucher
    // can still be saved without a category.
    EXPECT_EQ(category->count(), 0);
    EXPECT_FALSE(category->isEnabled());
    field<QLineEdit>(dialog, "titleField")->setText("Milk");
    field<QLineEdit>(dialog, "amountField")->setText("99999");
    field<QPlainTextEdit>(dialog, "descriptionField")->setPlainText(" Weekly ");
    field<QLineEdit>(dialog, "vendorField")->setText("Farm");
    auto *save = field<QPushButton>(dialog, "saveButton");
    save->click();
    // The press disables the button, so its return shows that the refusal has been handled.
    ASSERT_TRUE(spinUntil([&] { return save->isEnabled(); }));
    settle();
    EXPECT_TRUE(backend.last("POST", "/api/v1/expenses")->json()["expense_category_id"].is_null());
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/expenses")->json()["description"], R"("Weekly")"));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/expenses")->json()["paid_to"], R"("Farm")"));
    // The field error wins over the general "Invalid".
    EXPECT_EQ(lastToastText(), "Too big");
    // It must be the same dialog and not a new one, since what was typed has to survive a refusal.
    ASSERT_EQ(openDialog("addExpenseDialog"), dialog);
    EXPECT_EQ(field<QLineEdit>(dialog, "titleField")->text(), "Milk");
    // A second request proves that the refused save left the form able to send again.
    save->click(); // the same values again
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/expenses") == 2; }));
}

TEST_F(ExpenseDialogsTest, ASaveAnsweredAfterCancelClosesNothingElse)
{
    open(Json::array(), Json::array());
    backend.on("POST", "/api/v1/expenses", FixtureReply::json(R"({"success": true})"));
    // Holding the answer keeps the save under way while the form is cancelled and another dialog
    // opens.
    auto saving = backend.hold("POST", "/api/v1/expenses");
    view->_showAddExpenseModal();
    settle();
    auto *dialog = openDialog("addExpenseDialog");
    field<QLineEdit>(dialog, "titleField")->setText("Milk");
    field<QLineEdit>(dialog, "amountField")->setText("10");
    field<QPushButton>(dialog, "saveButton")->click();
    // Cancelled straight after the save, before the event loop turns. The request still goes out,
    // as the wait for it below shows: cancelling closes the form but does not call back the save.
    field<QPushButton>(dialog, "cancelButton")->click();
    ASSERT_TRUE(spinUntil([&] { return !openDialog("addExpenseDialog"); }));
    ASSERT_TRUE(saving.waitForRequest());
    // This second dialog is the one at risk: if the late answer closed whatever is on top, and not
    // its own form, the details would vanish.
    view->_showExpenseDetailsModal(RestaurantExpense{.id = "1", .expenseTitle = "Other"});
    settle();
    saving.release();
    // The toast shows that the answer has been handled; checking the details dialog before that
    // would prove nothing.
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Expense added successfully"; }));
    settle();
    EXPECT_TRUE(openDialog("expenseDetailsDialog")); // the later answer closed nothing
    EXPECT_TRUE(view->isVisible());
}

TEST_F(ExpenseDialogsTest, ADatePickedAfterTheFormClosedIsDropped)
{
    open(Json::array(), Json::array());
    view->_showAddExpenseModal();
    ASSERT_TRUE(spinUntil([&] { return openDialog("addExpenseDialog") != nullptr; }));
    // The guarded pointer turns null when the form is deleted, which the test has to wait for; a
    // plain pointer would dangle.
    QPointer<OverlayDialog> form = openDialog("addExpenseDialog");
    field<QPushButton>(form, "dueDateTile")->click();
    ASSERT_TRUE(spinUntil([&] { return openDialog("expenseDatePicker") != nullptr; }));
    auto *picker = openDialog("expenseDatePicker");
    // Closes the form from underneath its open date picker, an order that a person's clicks would
    // not normally produce.
    form->reject();
    ASSERT_TRUE(spinUntil([&] { return form.isNull(); }));
    // The form is gone by now, so the picked date has nowhere to go. The picker must still close,
    // without touching the deleted form.
    emit picker->findChild<QCalendarWidget *>("calendar")->clicked(QDate(2025, 7, 1));
    ASSERT_TRUE(spinUntil([&] { return !openDialog("expenseDatePicker"); }));

    view->_showAddExpenseModal();
    ASSERT_TRUE(spinUntil([&] { return openDialog("addExpenseDialog") != nullptr; }));
    auto *next = openDialog("addExpenseDialog");
    // A fresh form starts without a due date, so the dropped pick has not been kept for the next
    // voucher.
    EXPECT_EQ(field<QPushButton>(next, "dueDateTile")->findChild<QLabel *>("dateText")->text(), "--");
    EXPECT_TRUE(view->isVisible());
}

TEST_F(ExpenseDialogsTest, EditFormStartsFromTheVoucherAndSendsWhatIsSet)
{
    // The vouchers stand at positions 0 to 4 with ids 7 to 11. The first is an ordinary one to
    // edit; the others bring an unknown status with an unlisted category, a category without an
    // id, a method known only to the backend's list, and a method on no list.
    open(Json::array({voucher(7, "Milk", "Dairy", 500, "PAID", "UPI", {{"paid_to", "Farm"}, {"description", "Weekly"}}),
                      voucher(8, "Odd", "Unknown", 40, "overdue", "bank_transfer",
                              {{"category", "Unknown"}, {"expense_category_id", 55}}),
                      voucher(9, "Bare", "Unknown", 40, "paid", "Upi", {{"category", "Unlisted"}}),
                      voucher(10, "Card voucher", "Dairy", 99999.99, "paid", "card", {}),
                      voucher(11, "Wallet", "Dairy", 0.01, "paid", "Paytm Wallet", {})}),
         Json::array({category(1, "Dairy")}));
    backend.on("PUT", "/api/v1/expenses/7", FixtureReply::json(R"({"success": true})"));
    backend.on("PUT", "/api/v1/expenses/8", FixtureReply::json(R"({"success": true})"));
    backend.on("PUT", "/api/v1/expenses/9", FixtureReply::json(R"({"success": true})"));
    backend.on("PUT", "/api/v1/expenses/10", FixtureReply::json(R"({"success": true})"));
    backend.on("PUT", "/api/v1/expenses/11", FixtureReply::json(R"({"success": true})"));

    view->_showEditExpenseModal(expense(0));
    settle();
    auto *dialog = openDialog("editExpenseDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel *>("dialogTitle")->text(), "Edit Expense Voucher");
    EXPECT_EQ(field<QLineEdit>(dialog, "amountField")->text(), "500.00");
    EXPECT_EQ(field<QLineEdit>(dialog, "titleField")->placeholderText(), "");
    EXPECT_EQ(field<QComboBox>(dialog, "statusField")->currentText(), "Paid");
    EXPECT_EQ(field<QComboBox>(dialog, "methodField")->currentText(), "UPI");
    EXPECT_EQ(field<QComboBox>(dialog, "categoryField")->currentText(), "Dairy");
    // The voucher is paid but has no payment date. Editing leaves the tile unset where a new form
    // would put today, and the body below has no payment_date.
    EXPECT_EQ(field<QPushButton>(dialog, "paymentDateTile")->findChild<QLabel *>("dateText")->text(), "--");
    EXPECT_EQ(field<QLineEdit>(dialog, "vendorField")->text(), "Farm");
    field<QPlainTextEdit>(dialog, "descriptionField")->clear(); // emptied: sent empty so that it is cleared
    field<QPushButton>(dialog, "saveButton")->click();
    ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", "/api/v1/expenses/7") == 1; }));
    // The expense date is the voucher's own and not the fixed today. The stored "UPI" goes out in
    // its wire form, and the category name has been resolved to the record's id 1.
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/expenses/7")->body,
                           R"({"expense_title": "Milk", "expense_category_id": 1, "amount": 500.0,
                               "expense_date": "2025-03-05", "payment_status": "paid", "payment_method": "upi",
                               "paid_to": "Farm", "description": ""})"));
    // The next form has the same object name, so this one must be gone first, or the lookup could
    // return the old dialog.
    ASSERT_TRUE(spinUntil([&] { return !openDialog("editExpenseDialog"); }));

    // Unknown status kept, category not among the records: the voucher's own id;
    // the wire form of a method is recognised.
    view->_showEditExpenseModal(expense(1));
    settle();
    dialog = openDialog("editExpenseDialog");
    ASSERT_TRUE(dialog);
    // "overdue" is not among the choices, so nothing is selected. Saving must then send the stored
    // word and not the first entry or an empty status.
    EXPECT_EQ(field<QComboBox>(dialog, "statusField")->currentIndex(), -1);
    EXPECT_EQ(field<QComboBox>(dialog, "methodField")->currentText(), "Bank Transfer");
    field<QPushButton>(dialog, "saveButton")->click();
    ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", "/api/v1/expenses/8") == 1; }));
    const Json sent = backend.last("PUT", "/api/v1/expenses/8")->json();
    EXPECT_EQ(sent["payment_status"], "overdue");
    EXPECT_EQ(sent["expense_category_id"], 55);
    EXPECT_EQ(sent["payment_method"], "bank_transfer");
    ASSERT_TRUE(spinUntil([&] { return !openDialog("editExpenseDialog"); }));

    // No matching record and no id of its own: no category id; "Upi" is UPI
    // in another letter case.
    view->_showEditExpenseModal(expense(2));
    settle();
    dialog = openDialog("editExpenseDialog");
    EXPECT_EQ(field<QComboBox>(dialog, "methodField")->currentText(), "UPI");
    field<QPushButton>(dialog, "saveButton")->click();
    ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", "/api/v1/expenses/9") == 1; }));
    // The key has to be missing altogether; the category name "Unlisted" has no id to send.
    EXPECT_FALSE(backend.last("PUT", "/api/v1/expenses/9")->json().contains("expense_category_id"));
    EXPECT_EQ(backend.last("PUT", "/api/v1/expenses/9")->json()["payment_method"], "upi");
    ASSERT_TRUE(spinUntil([&] { return !openDialog("editExpenseDialog"); }));

    // The backend's methods are offered: "card" is its Card. A method that no
    // entry is stays as an entry of its own. Both go back as stored.
    const struct {
        // Position in the loaded list, then the label the form shows and the word the save sends.
        int index;
        const char *shown, *sent;
    } kept[] = {{3, "Card", "card"}, {4, "Paytm Wallet", "Paytm Wallet"}};
    for (const auto &k : kept) {
        // Each voucher has its own path, so the count of 1 awaited below belongs to this round
        // alone.
        const QString path = QStringLiteral("/api/v1/expenses/%1").arg(expense(k.index).id);
        view->_showEditExpenseModal(expense(k.index));
        settle();
        dialog = openDialog("editExpenseDialog");
        ASSERT_TRUE(dialog) << k.sent;
        EXPECT_EQ(field<QComboBox>(dialog, "methodField")->currentText(), k.shown);
        field<QPushButton>(dialog, "saveButton")->click();
        ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", path) == 1; })) << k.sent;
        EXPECT_EQ(backend.last("PUT", path)->json()["payment_method"], k.sent);
        // The form holds the amount as text with two decimals. 99999.99 and 0.01 check that a
        // large and a very small amount come back from that text unchanged.
        EXPECT_EQ(backend.last("PUT", path)->json()["amount"], expense(k.index).amount);
        ASSERT_TRUE(spinUntil([&] { return !openDialog("editExpenseDialog"); }));
    }
}

TEST_F(ExpenseDialogsTest, DetailsRowsFollowTheVoucher)
{
    // The two vouchers complement each other: the first has category details, a payment date and a
    // receipt but no method or vendor, the second has a method and a vendor but none of those
    // three.
    open(Json::array({voucher(1, "Milk", "Dairy", 1234567.5, "paid", "",
                              {{"category", {{"id", 2}, {"name", "Dairy"}, {"description", "Milk and curd"}}},
                               {"payment_date", "2025-03-06"},
                               {"expense_receipt_url", "https://files.example/r.pdf"}}),
                      voucher(2, "Gas", "Utilities", 1500, "pending", "Cash", {{"paid_to", "City Gas"}})}),
         Json::array());
    // Lists the row captions in order and adds "|last" to a row without a rule beneath it. One
    // comparison then covers which rows exist, their order, and that only the final one lacks the
    // rule.
    auto captions = [](QWidget *dialog) {
        QStringList out;
        for (auto *row : dialog->findChildren<QWidget *>("detailRow"))
            out << row->property("caption").toString() + (row->property("hasRule").toBool() ? "" : "|last");
        return out;
    };
    view->findChildren<QPushButton *>("viewButton").first()->click();
    settle();
    auto *dialog = openDialog("expenseDetailsDialog");
    ASSERT_TRUE(dialog);
    // Category Details and the receipt appear because this voucher has them, while the method and
    // vendor rows are left out. The due date and the description keep their rows although they are
    // empty, and show the placeholder texts checked below.
    EXPECT_EQ(captions(dialog),
              QStringList({"Expense Title", "Expense Category", "Category Details", "Expense Amount", "Expense Date",
                           "Payment Status", "Payment Date", "Payment Due Date", "Description / Notes",
                           "Receipt / Attachment|last"}));
    // Indian digit grouping: three digits at the right, then pairs, so 1234567.5 reads
    // 12,34,567.50 with two decimals.
    EXPECT_TRUE(hasText(dialog, "₹12,34,567.50"));
    EXPECT_TRUE(hasText(dialog, "05 March, 2025"));
    EXPECT_TRUE(hasText(dialog, "06 March, 2025"));
    EXPECT_TRUE(hasText(dialog, "N/A"));
    EXPECT_TRUE(hasText(dialog, "No description provided"));
    EXPECT_EQ(dialog->findChild<QLabel *>("receiptReference")->text(), "https://files.example/r.pdf");
    grabToPng(dialog->window(), "expense_details");
    dialog->findChild<QPushButton *>("closeButton")->click();
    ASSERT_TRUE(spinUntil([&] { return !openDialog("expenseDetailsDialog"); }));

    view->_showExpenseDetailsModal(expense(1));
    settle();
    dialog = openDialog("expenseDetailsDialog");
    // Without a receipt the description is the final row, so the missing rule moves up to it. The
    // unset payment date keeps its row here too.
    EXPECT_EQ(captions(dialog),
              QStringList({"Expense Title", "Expense Category", "Expense Amount", "Expense Date", "Payment Status",
                           "Payment Date", "Payment Due Date", "Payment Method", "Paid To / Vendor",
                           "Description / Notes|last"}));
    EXPECT_TRUE(hasText(dialog, "₹1,500.00"));
}

TEST_F(ExpenseDialogsTest, DeleteRemovesAtOnceOrStaysOpenOnRefusal)
{
    open(Json::array({voucher(1, "Milk", "Dairy", 10), voucher(2, "Gas", "Utilities", 20)}), Json::array());
    backend.on("DELETE", "/api/v1/expenses/2", FixtureReply::json(R"({"success": false, "message": "Locked"})", 409));
    backend.on("DELETE", "/api/v1/expenses/1", FixtureReply::json(R"({"success": true})"));

    // Position 1 is the second row, Gas with id 2, whose deletion the backend refuses.
    view->findChildren<QPushButton *>("deleteButton").at(1)->click();
    settle();
    auto *dialog = openDialog("deleteExpenseDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel *>("dialogMessage")->text(),
              "Are you sure you want to delete \"Gas\"? This expense voucher will be permanently removed.");
    auto *remove = dialog->findChild<QPushButton *>("deleteButton");
    remove->click();
    EXPECT_FALSE(remove->isEnabled());
    // The button was disabled by the press, so it comes back only once the refusal has been
    // handled.
    ASSERT_TRUE(spinUntil([&] { return remove->isEnabled(); }));
    EXPECT_EQ(lastToastText(), "Locked");
    EXPECT_EQ(openDialog("deleteExpenseDialog"), dialog);
    // A refused deletion must leave the store alone; a row taken out too early would show here as
    // a size of 1.
    EXPECT_EQ(controller->money().expenses.value().size(), 2);
    dialog->findChild<QPushButton *>("cancelButton")->click();
    ASSERT_TRUE(spinUntil([&] { return !openDialog("deleteExpenseDialog"); }));

    // The reload after a deletion is slow: the row leaves at once.
    serveExpenses(Json::array({voucher(2, "Gas", "Utilities", 20)}));
    // With the reload held, a missing row can only come from the deletion itself and not from the
    // new list. The hold is set before the deletion, since the reload follows from it.
    auto reload = backend.hold("GET", "/api/v1/expenses");
    // The refusal left both vouchers in the store, so position 0 is still Milk.
    view->_confirmDeleteExpense(expense(0));
    settle();
    openDialog("deleteExpenseDialog")->findChild<QPushButton *>("deleteButton")->click();
    // The dialog closes while the reload is still unanswered, so it does not wait for it.
    ASSERT_TRUE(spinUntil([&] { return !openDialog("deleteExpenseDialog"); }));
    ASSERT_TRUE(reload.waitForRequest());
    settle();
    EXPECT_TRUE(controller->money().isExpensesLoading.value());
    QStringList shown;
    // Only visible labels count, since a removed row's label may still exist as a child of the
    // view.
    for (auto *l : view->findChildren<ElidedLabel *>("expenseTitle"))
        if (l->isVisible())
            shown << l->text();
    EXPECT_EQ(shown, QStringList({"Gas"}));
    EXPECT_EQ(lastToastText(), "\"Milk\" Expense deleted successfully");
}

} // namespace
} // namespace dinevo::test
