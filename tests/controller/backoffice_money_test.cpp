// Payments, dues, expenses and expense categories; taxes.

#include "backoffice_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/controllers/stores/pos_store.h"

namespace dinevo::test {
namespace {

// The lists the expense operations act on: a voucher and a category.
void showBooks(RestaurantController &c)
{
    RestaurantExpense gas;
    gas.id = QStringLiteral("e9");
    gas.expenseTitle = QStringLiteral("Gas");
    c.money().expenses = QList<RestaurantExpense>{gas};
    RestaurantExpenseCategoryRecord rent;
    rent.id = QStringLiteral("4");
    rent.name = QStringLiteral("Rent");
    c.money().expenseCategories = QList<RestaurantExpenseCategoryRecord>{rent};
}

class BackOfficeMoneyTest : public BackOfficeTest {
protected:
    static QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(21, 15), Qt::LocalTime); }
    static MoneyStore::ExpenseForm gasBill()
    {
        MoneyStore::ExpenseForm form;
        form.title = QStringLiteral("Gas");
        form.categoryId = QStringLiteral("3");
        form.amount = 1250.5;
        form.expenseDate = at(2024, 3, 9);
        form.paymentStatus = QStringLiteral("Paid");
        form.paymentDate = at(2024, 3, 10);
        return form;
    }
};

// Every expense and expense category change: what it sends, and for each way
// it can end (taken, refused, no connection, no answer in time, answered after
// a sign-out) the kind, status and text it answers, and the lists it leaves.
// None shows anything: the screen that asked says it.
TEST_F(BackOfficeMoneyTest, ExpenseOperationsSendTheirRequestsAndAnswerWhatCameOfThemSilently)
{
    const QList<SilentRow> rows = {
        {"add expense", "POST", "/api/v1/expenses",
         [](RestaurantController &c) { return withoutWords(c.money().addExpenseApi(gasBill())); },
         {"expense_title", "expense_category_id", "amount", "expense_date", "payment_status", "payment_date"},
         jsonOf(R"({"success": true})"),
         jsonOf(R"({"success": false, "message": "Invalid", "errors": {"amount": ["Too large", "Bad"]}})"), "Too large",
         "/api/v1/expenses", showBooks},
        {"update expense", "PUT", "/api/v1/expenses/e9",
         [](RestaurantController &c) {
             auto form = gasBill();
             form.title.clear();
             form.categoryId.reset();
             form.paymentStatus.clear();
             form.paymentDate.reset();
             form.description = QString();
             return withoutWords(c.money().updateExpenseApi("e9", form));
         },
         {"amount", "expense_date", "description"}, jsonOf(R"({"success": true, "message": "Saved"})"),
         jsonOf(R"({"status": true})"), "Failed to update expense", "/api/v1/expenses", showBooks},
        {"delete expense", "DELETE", "/api/v1/expenses/e9",
         [](RestaurantController &c) { return withoutWords(c.money().deleteExpenseApi("e9")); }, {},
         jsonOf(R"({"success": true})"), jsonOf(R"({"success": false, "message": "Locked", "errors": {"a": ["x"]}})"),
         "Locked", "", showBooks},
        {"add category", "POST", "/api/v1/expense-categories",
         [](RestaurantController &c) { return withoutWords(c.money().addExpenseCategoryApi("Rent")); },
         {"name", "description", "is_active"}, jsonOf(R"({"success": true})"),
         jsonOf(R"({"success": false, "errors": {"name": []}, "message": "Name taken"})"), "Name taken",
         "/api/v1/expense-categories", showBooks},
        {"update category", "PUT", "/api/v1/expense-categories/4",
         [](RestaurantController &c) { return withoutWords(c.money().updateExpenseCategoryApi("4", "Rent")); }, {"name"},
         jsonOf(R"({"success": true})"), jsonOf(R"({"success": false})"), "Failed to update category",
         "/api/v1/expense-categories", showBooks},
        {"delete category", "DELETE", "/api/v1/expense-categories/4",
         [](RestaurantController &c) { return withoutWords(c.money().deleteExpenseCategoryApi("4")); }, {},
         jsonOf(R"({"success": true})"), jsonOf(R"({"success": false})"), "Failed to delete category", "", showBooks},
    };
    for (const SilentRow &row : rows)
        runSilently(row, [this] {
            backend.on("GET", "/api/v1/expenses", FixtureReply::json(R"({"success": true, "data": []})"));
            backend.on("GET", "/api/v1/expense-categories", FixtureReply::json(R"({"success": true, "data": []})"));
        }, [](RestaurantController &c) {
            QStringList shown;
            for (const RestaurantExpense &expense : c.money().expenses.value())
                shown << "expense " + expense.id + " " + expense.expenseTitle;
            for (const RestaurantExpenseCategoryRecord &category : c.money().expenseCategories.value())
                shown << "category " + category.id + " " + category.name;
            return shown;
        });
}

TEST_F(BackOfficeMoneyTest, TakenExpenseChangesAnswerTheBackendsOwnWords)
{
    backend.on("GET", "/api/v1/expenses", FixtureReply::json(R"({"success": true, "data": []})"));
    backend.on("POST", "/api/v1/expenses", FixtureReply::json(R"({"success": true})"));
    const Result<QString> plain = await(c().money().addExpenseApi(gasBill()));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, QString()); // the screen says its own words
    backend.on("PUT", "/api/v1/expenses/e9", FixtureReply::json(R"({"success": true, "message": "Saved"})"));
    const Result<QString> worded = await(c().money().updateExpenseApi("e9", gasBill()));
    ASSERT_TRUE(worded.has_value());
    EXPECT_EQ(*worded, QStringLiteral("Saved"));
    EXPECT_EQ(toastCount(), 0);
}

// A tax added, changed or removed: what each sends, and for each way it can
// end the kind, status and text it answers and the taxes it leaves. None shows
// anything: the settings screen says it.
TEST_F(BackOfficeMoneyTest, TaxOperationsSendTheirRequestsAndAnswerWhatCameOfThemSilently)
{
    const auto showTax = [](RestaurantController &c) {
        c.outlet().taxRecords = QList<RestaurantTaxRecord>{{4, std::nullopt, QStringLiteral("CGST"), 2.5}};
    };
    const QList<SilentRow> rows = {
        {"create tax", "POST", "/api/v1/taxes",
         [](RestaurantController &c) { return withoutWords(c.outlet().createTaxApi(QStringLiteral("  GST "), 5)); },
         {"tax_name", "percent"}, jsonOf(R"({"status": true})"), jsonOf(R"({"success": true, "message": "Duplicate tax"})"),
         "Duplicate tax", "/api/v1/taxes", showTax},
        {"update tax", "PUT", "/api/v1/taxes/4",
         [](RestaurantController &c) { return withoutWords(c.outlet().updateTaxApi(4, QStringLiteral("CGST"), 2.5)); },
         {"tax_name", "percent"}, jsonOf(R"({"status": true, "message": "Tax saved"})"), jsonOf(R"({"status": false})"),
         "Failed to update tax", "/api/v1/taxes", showTax},
        {"delete tax", "DELETE", "/api/v1/taxes/4",
         [](RestaurantController &c) { return withoutWords(c.outlet().deleteTaxApi(4)); }, {}, jsonOf(R"({"status": true})"),
         jsonOf(R"({"status": false, "message": "Tax in use"})"), "Tax in use", "", showTax},
    };
    for (const SilentRow &row : rows)
        runSilently(row, [this] {
            backend.on("GET", "/api/v1/taxes", FixtureReply::json(R"({"status": true, "taxes": []})"));
        }, [](RestaurantController &c) {
            QStringList shown;
            for (const RestaurantTaxRecord &tax : c.outlet().taxRecords.value())
                shown << QString::number(tax.id) + " " + tax.taxName;
            return shown;
        });

    // Taken, a change answers the backend's own words ("" when it gave none).
    backend.reset();
    AppSettings::setBackendBaseUrl(backend.baseUrl());
    backend.on("GET", "/api/v1/taxes", FixtureReply::json(R"({"status": true, "taxes": []})"));
    backend.on("PUT", "/api/v1/taxes/4", FixtureReply::json(R"({"status": true, "message": "Tax saved"})"));
    const Result<QString> saved = await(c().outlet().updateTaxApi(4, QStringLiteral("CGST"), 2.5));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, QStringLiteral("Tax saved"));
}

TEST_F(BackOfficeMoneyTest, ExpenseBodiesCarryTheirValuesInForm)
{
    backend.on("POST", "/api/v1/expenses", FixtureReply::json(R"({"success": true})"));
    auto form = gasBill();
    form.categoryId = QStringLiteral("cat-x");
    form.paymentDueDate = at(2024, 4, 1);
    form.paymentMethod = QStringLiteral("bank_transfer");
    form.description = QStringLiteral("March");
    EXPECT_TRUE(await(c().money().addExpenseApi(form)));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/expenses")->json(), R"({"expense_title": "Gas",
        "expense_category_id": "cat-x", "amount": 1250.5, "expense_date": "2024-03-09", "payment_status": "paid",
        "payment_date": "2024-03-10", "payment_due_date": "2024-04-01", "payment_method": "bank_transfer",
        "description": "March"})"));
    EXPECT_EQ(backend.count("GET", "/api/v1/expenses"), 1); // reloaded before the result

    form = gasBill();
    form.amount = 300;
    EXPECT_TRUE(await(c().money().addExpenseApi(form)));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/expenses")->json(), R"({"expense_title": "Gas",
        "expense_category_id": 3, "amount": 300.0, "expense_date": "2024-03-09", "payment_status": "paid",
        "payment_date": "2024-03-10"})"));

    // An edit: a paid voucher set back to pending clears its payment date; a
    // pending one saved as it was sends no date at all.
    backend.on("PUT", "/api/v1/expenses/e9", FixtureReply::json(R"({"success": true})"));
    for (const auto &[before, cleared] : {std::pair{"paid", true}, std::pair{"pending", false}}) {
        form = gasBill();
        form.paymentStatus = QStringLiteral("pending");
        form.previousStatus = QString::fromLatin1(before);
        EXPECT_TRUE(await(c().money().updateExpenseApi(QStringLiteral("e9"), form)));
        const Json body = backend.last("PUT", "/api/v1/expenses/e9")->json();
        EXPECT_EQ(body.contains("payment_date"), cleared) << before;
        if (cleared)
            EXPECT_TRUE(body["payment_date"].is_null());
    }
}

TEST_F(BackOfficeMoneyTest, DeletionsTakeTheRowOutAtOnce)
{
    RestaurantExpense gas;
    gas.id = QStringLiteral("e9");
    RestaurantExpense rent;
    rent.id = QStringLiteral("e10");
    c().money().expenses = QList<RestaurantExpense>{gas, rent};
    backend.on("DELETE", "/api/v1/expenses/e9", FixtureReply::json(R"({"success": true})"));
    backend.on("GET", "/api/v1/expenses", FixtureReply::json(R"({"success": true, "data": []})"));
    auto reload = backend.hold("GET", "/api/v1/expenses");
    EXPECT_TRUE(await(c().money().deleteExpenseApi(QStringLiteral("e9"))));
    ASSERT_EQ(c().money().expenses.value().size(), 1); // before the reload returns
    EXPECT_EQ(c().money().expenses.value()[0].id, QStringLiteral("e10"));
    reload.release();

    RestaurantExpenseCategoryRecord category;
    category.id = QStringLiteral("4");
    c().money().expenseCategories = QList<RestaurantExpenseCategoryRecord>{category};
    backend.on("DELETE", "/api/v1/expense-categories/4", FixtureReply::json(R"({"success": true, "message": "Gone"})"));
    const Result<QString> deleted = await(c().money().deleteExpenseCategoryApi(QStringLiteral("4")));
    ASSERT_TRUE(deleted.has_value());
    EXPECT_EQ(*deleted, QStringLiteral("Gone"));
    EXPECT_TRUE(c().money().expenseCategories.value().isEmpty());
    EXPECT_EQ(backend.count("GET", "/api/v1/expense-categories"), 0); // nothing reloaded
}

TEST_F(BackOfficeMoneyTest, PaymentsReadPlainOrPagedRows)
{
    backend.on("GET", "/api/v1/payments", FixtureReply::json(R"({"status": true, "data": {"data": [
        {"order_id": 5, "amount": 120.5}, "junk", {"order_id": 6, "amount": 80}]}})"));
    await(c().money().fetchPaymentsApi());
    ASSERT_EQ(c().money().payments.value().size(), 2);
    EXPECT_EQ(c().money().payments.value()[0].amount, 120.5);
    EXPECT_EQ(backend.last("GET", "/api/v1/payments")->queryValue(QStringLiteral("all")), QStringLiteral("true"));

    backend.on("GET", "/api/v1/payments", FixtureReply::json(R"({"status": false, "message": "No access"})"));
    await(c().money().fetchPaymentsApi());
    EXPECT_EQ(c().money().payments.value().size(), 2);
    EXPECT_EQ(lastToastText(), QStringLiteral("No access"));

    backend.on("GET", "/api/v1/payments", FixtureReply::json(R"({"success": true, "data": {}})"));
    await(c().money().fetchPaymentsApi());
    EXPECT_TRUE(c().money().payments.value().isEmpty());
    EXPECT_FALSE(c().money().isPaymentsLoading.value());
}

TEST_F(BackOfficeMoneyTest, DuesAreGuardedAndFilteredToTheActiveBranch)
{
    backend.on("GET", "/api/v1/payments/due", FixtureReply::json(R"({"success": true, "data": [
        {"order_id": 1, "restaurant_id": 7}, {"order_id": 2, "restaurant_id": ""},
        {"order_id": 3, "restaurant_id": "null"}, {"order_id": 4, "restaurant_id": 3}, {"order_id": 5}]})").after(100));
    RestaurantBranchInfo branch;
    branch.id = 7;
    c().session().activeBranch = branch;

    auto first = c().money().fetchDuePaymentsApi();
    auto second = c().money().fetchDuePaymentsApi(); // returns at once
    await(std::move(second));
    await(std::move(first));
    EXPECT_EQ(backend.count("GET", "/api/v1/payments/due"), 1);
    QStringList orderIds;
    for (const auto &due : c().money().duePayments.value())
        orderIds << due.orderId;
    EXPECT_EQ(orderIds, (QStringList{"1", "2", "3", "5"}));

    c().session().activeBranch = std::nullopt;
    await(c().money().fetchDuePaymentsApi());
    EXPECT_EQ(c().money().duePayments.value().size(), 5);

    AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
    await(c().money().fetchDuePaymentsApi());
    EXPECT_EQ(c().money().duePayments.value().size(), 5);
    EXPECT_TRUE(lastToastText().startsWith(QStringLiteral("Connection error: ")));
}

TEST_F(BackOfficeMoneyTest, DeletedTaxLeavesTheOthersAndThePosTaxes)
{
    c().outlet().taxRecords = QList<RestaurantTaxRecord>{{4, std::nullopt, QStringLiteral("CGST"), 2.5},
                                                         {5, std::nullopt, QStringLiteral("SGST"), 2.5},
                                                         {4, std::nullopt, QStringLiteral("CGST"), 2.5}};
    c().pos().posTaxes = QList<PosTax>{{4, QStringLiteral("CGST"), 2.5}};
    backend.on("DELETE", "/api/v1/taxes/4", FixtureReply::json(R"({"status": true})"));
    EXPECT_TRUE(await(c().outlet().deleteTaxApi(4)));
    ASSERT_EQ(c().outlet().taxRecords.value().size(), 1);
    EXPECT_EQ(c().outlet().taxRecords.value()[0].id, 5);
    EXPECT_EQ(c().pos().posTaxes.value().size(), 1);
    EXPECT_EQ(backend.count("GET", "/api/v1/taxes"), 0);

    backend.on("POST", "/api/v1/taxes", FixtureReply::json(R"({"status": true})"));
    EXPECT_TRUE(await(c().outlet().createTaxApi(QStringLiteral("  GST "), 5)));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/taxes")->json(), R"({"tax_name": "GST", "percent": 5.0})"));
    EXPECT_EQ(backend.count("GET", "/api/v1/taxes"), 1); // reloaded
}

} // namespace
} // namespace dinevo::test
