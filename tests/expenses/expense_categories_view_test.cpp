// The expense categories screen: search, paging, layouts by width, the count
// pill, the CSV export, the add and edit sheets and the delete confirmation.

#include "expenses_fixture.h"

#include "restaurant/views/expenses/restaurant_expense_categories_view.h"
#include "widgets/elided_label.h"
#include "restaurant/controllers/stores/money_store.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dinevo::test {
namespace {

using View = RestaurantExpenseCategoriesView;

// Runs the categories screen on the fixture's money store and session, with the backend's answers
// set by each test before the view asks for them.
class ExpenseCategoriesViewTest : public ExpensesFixture {
protected:
    // Serves the list before the view exists, because the view starts the load itself. The wait
    // needs both conditions: the loading flag is also false before a load begins, and the size
    // shows that the served records have arrived. A failed wait is an EXPECT, since ASSERT cannot
    // be used in a function that returns a value.
    View *open(const Json &list, int width = 1100, int height = 1400)
    {
        serveCategories(list);
        view = std::make_unique<View>(controller->money(), controller->session());
        showAt(view.get(), width, height);
        EXPECT_TRUE(spinUntil([&] {
            return !controller->money().isExpenseCategoriesLoading.value()
                   && controller->money().expenseCategories.value().size() == int(list.size());
        }));
        settle();
        return view.get();
    }
    // Gathers the names from both kinds of label that carry this object name. The tests compare
    // whole lists, so a name must be found by one of the two searches only; found by both, it
    // would count twice.
    QStringList shownNames() const
    {
        QStringList out;
        for (auto *l : view->findChildren<ElidedLabel *>("categoryName"))
            out << l->text();
        for (auto *l : view->findChildren<QLabel *>("categoryName"))
            out << l->text();
        return out;
    }
    // Builds categories with ids 1 to n and names padded to two digits, so 3 becomes "Cat 03" and
    // text order agrees with number order up to 99.
    static Json many(int n)
    {
        Json list = Json::array();
        for (int i = 1; i <= n; ++i)
            list.push_back(category(i, QStringLiteral("Cat %1").arg(i, 2, 10, QLatin1Char('0'))));
        return list;
    }

    std::unique_ptr<View> view;
};

TEST_F(ExpenseCategoriesViewTest, SearchNamesAndDescriptionsAndPageTwentyAtATime)
{
    // Twenty plain categories and one more make 21, one over a page, so the second page holds a
    // single row and the checks below can look up the first row they find.
    Json list = many(20);
    list.push_back(category("x9", "Packaging", {{"description", "Boxes and BAGS"}, {"created_at", "2025-03-05T10:00:00Z"}}));
    open(list);
    // The whole list is asked for at once; paging and searching then work on the loaded records.
    EXPECT_EQ(backend.last("GET", "/api/v1/expense-categories")->rawQuery, "all=true");
    EXPECT_EQ(labelText(view.get(), "countPill"), "21 Categories");
    grabToPng(view.get(), "expense_categories_1100");
    ASSERT_TRUE(view->pagerBar());
    EXPECT_EQ(view->pagerBar()->pageLabel()->text(), "Page 1 of 2");
    view->pagerBar()->nextButton()->click();
    settle();
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 21-21 of 21 categories");
    EXPECT_FALSE(view->pagerBar()->nextButton()->isEnabled());
    EXPECT_EQ(shownNames(), QStringList({"Packaging"}));
    auto *row = view->findChild<QWidget *>("categoryRow");
    EXPECT_EQ(row->findChild<ElidedLabel *>("categoryId")->text(), "ID: #x9");
    EXPECT_EQ(row->findChild<QLabel *>("categoryCreated")->text(), "05 Mar 2025");

    // The view is on page 2 here. Blanks trim to an empty search, the same as before, so the page
    // must not jump back to 1.
    view->searchField()->setText("   ");
    settle();
    EXPECT_EQ(view->currentPage(), 2); // blanks change nothing
    // Trimmed and compared without regard to case, this finds "Boxes and BAGS" in the description.
    // One match fills only one page, so the view has to leave page 2.
    view->searchField()->setText(" bags");
    settle();
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(shownNames(), QStringList({"Packaging"}));
    EXPECT_EQ(labelText(view.get(), "countPill"), "21 Categories"); // all loaded, not the filtered
    view->searchField()->setText("x9"); // the id is not searched
    settle();
    EXPECT_TRUE(hasText(view.get(), "No expense categories found"));
    // With no match the range starts at 0, not at 1, and the pager stays because categories are
    // still loaded.
    EXPECT_EQ(view->pagerBar()->summaryLabel()->text(), "Showing 0-0 of 0 categories");
}

TEST_F(ExpenseCategoriesViewTest, WidthsEmptyStateAndRowParts)
{
    // 680 is the narrowest width that still gets the table; one pixel less, further down, gives
    // cards. The record has an empty name and is inactive, so the row has to show its fallbacks: a
    // "C" tile, and dashes for the description and the date.
    open(Json::array({category(1, "", {{"is_active", false}})}), 680);
    EXPECT_TRUE(view->isTableLayout());
    EXPECT_EQ(labelText(view.get(), "countPill"), "1 Category");
    auto *row = view->findChild<QWidget *>("categoryRow");
    EXPECT_EQ(row->findChild<QLabel *>("initialTile")->text(), "C");
    EXPECT_EQ(row->findChild<QLabel *>("categoryDescription")->text(), "—");
    EXPECT_EQ(row->findChild<QLabel *>("categoryCreated")->text(), "—");
    EXPECT_EQ(row->findChild<QWidget *>("statusBadge")->property("statusText").toString(), "Inactive");
    EXPECT_EQ(row->findChild<QPushButton *>("editButton")->accessibleName(), "Update");
    view->resize(679, 900);
    settle();
    EXPECT_FALSE(view->isTableLayout());
    EXPECT_TRUE(view->findChild<QWidget *>("categoryCard"));
    grabToPng(view.get(), "expense_categories_679");
    // Emptying the store directly, without a request, shows that the view follows the store's
    // value. An empty store has no pager at all, unlike a search without matches.
    controller->money().expenseCategories = QList<RestaurantExpenseCategoryRecord>{};
    settle();
    EXPECT_TRUE(hasText(view.get(), "No expense categories found"));
    EXPECT_TRUE(hasText(view.get(), "Add a category to get started"));
    EXPECT_FALSE(view->pagerBar());
}

TEST_F(ExpenseCategoriesViewTest, LoadingTextOnlyWhileTheListIsEmptyAndRefreshSearches)
{
    serveCategories(many(2));
    // The hold has to be in place before the view is made, or the first load could be answered
    // before the loading text is checked.
    auto first = backend.hold("GET", "/api/v1/expense-categories");
    view = std::make_unique<View>(controller->money(), controller->session());
    showAt(view.get(), 1100, 900);
    ASSERT_TRUE(first.waitForRequest());
    settle();
    EXPECT_TRUE(controller->money().isExpenseCategoriesLoading.value());
    EXPECT_TRUE(hasText(view.get(), "Loading categories from server..."));
    first.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->money().isExpenseCategoriesLoading.value(); }));
    settle();
    // The search text is set before the refresh because the refresh sends it along, in lower case:
    // "Cat" goes out as "cat".
    view->searchField()->setText("Cat");
    settle();
    auto *refresh = view->findChild<QPushButton *>("refreshButton");
    auto second = backend.hold("GET", "/api/v1/expense-categories");
    refresh->click();
    ASSERT_TRUE(second.waitForRequest());
    settle();
    EXPECT_TRUE(controller->money().isExpenseCategoriesLoading.value());
    EXPECT_FALSE(refresh->isEnabled());
    // Two categories are already loaded, so they stay on show during the reload and the loading
    // text does not replace them.
    EXPECT_FALSE(hasText(view.get(), "Loading categories from server..."));
    EXPECT_EQ(shownNames().size(), 2);
    EXPECT_EQ(backend.last("GET", "/api/v1/expense-categories")->queryValue("search"), "cat");
    // Lets the held reload finish, so that no load is still under way when the test ends.
    second.release();
    ASSERT_TRUE(spinUntil([&] { return !controller->money().isExpenseCategoriesLoading.value(); }));
}

TEST_F(ExpenseCategoriesViewTest, ExportWritesTheMatchingCategories)
{
    Downloads downloads;
    // Quotes in a name and in an id check the CSV escaping: each inner quote is doubled, so a"b is
    // written as "a""b". The second category has neither description nor date.
    open(Json::array({category(1, "Say \"hi\"", {{"description", "Hello"}, {"created_at", "2025-03-05T10:00:00"}}),
                      category("a\"b", "Rent")}));
    view->findChild<QPushButton *>("exportButton")->click();
    ASSERT_TRUE(spinUntil([&] { return downloads.files().size() == 1; }));
    const QString name = downloads.files().first();
    EXPECT_TRUE(name.startsWith("restaurant_expense_categories_"));
    // The first column counts the exported rows and is not the id. Only the date part of the
    // creation time is written, and missing values become empty quoted fields, so each row keeps
    // its five columns.
    EXPECT_EQ(downloads.read(name), "S.No,Category ID,Category Name,Description,Created On\n"
                                    "1,\"1\",\"Say \"\"hi\"\"\",\"Hello\",\"2025-03-05\"\n"
                                    "2,\"a\"\"b\",\"Rent\",\"\",\"\"\n");
    // The export follows the search, so a filter without matches leaves nothing to write although
    // two categories are loaded.
    view->searchField()->setText("zzz");
    settle();
    view->findChild<QPushButton *>("exportButton")->click();
    settle();
    EXPECT_EQ(lastToastText(), "No categories to export");
}

TEST_F(ExpenseCategoriesViewTest, SheetsCheckTheNameAndSendTrimmedValues)
{
    open(Json::array({category(4, "Rent", {{"description", "Monthly"}, {"is_active", 0}})}));
    backend.on("POST", "/api/v1/expense-categories", FixtureReply::json(R"({"success": true})"));
    // The queued refusal answers the first PUT only; the standing answer below it takes the
    // second. That lets one open sheet go through a refused and then an accepted save.
    backend.queue("PUT", "/api/v1/expense-categories/4",
                  FixtureReply::json(R"({"success": false, "errors": {"name": ["Name taken"]}})", 422));
    backend.on("PUT", "/api/v1/expense-categories/4", FixtureReply::json(R"({"success": true, "message": "Done"})"));

    view->findChild<QPushButton *>("addCategoryButton")->click();
    settle();
    auto *sheet = openDialog("addCategorySheet");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLabel *>("sheetTitle")->text(), "Add Expense Category");
    auto *name = sheet->findChild<QLineEdit *>("nameField");
    EXPECT_EQ(name->placeholderText(), "e.g. Packaging Materials");
    // A name of blanks counts as missing. The error appears beside the field and nothing is sent.
    name->setText("   ");
    sheet->findChild<QPushButton *>("saveButton")->click();
    settle();
    EXPECT_EQ(sheet->findChild<QLabel *>("nameError")->text(), "Category name is required");
    EXPECT_TRUE(sheet->findChild<QLabel *>("nameError")->isVisible());
    EXPECT_EQ(backend.count("POST", "/api/v1/expense-categories"), 0);
    name->setText("  Packaging ");
    sheet->findChild<QPlainTextEdit *>("descriptionField")->setPlainText("   ");
    grabToPng(sheet->window(), "expense_category_add_sheet");
    sheet->findChild<QPushButton *>("saveButton")->click();
    ASSERT_TRUE(spinUntil([&] { return !openDialog("addCategorySheet"); }));
    // Both texts are trimmed. A blank description is still sent, as an empty string, and a new
    // category goes out as active.
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/expense-categories")->body,
                           R"({"name": "Packaging", "description": "", "is_active": 1})"));
    // The reply carries no message, so the screen's own text is shown.
    EXPECT_EQ(lastToastText(), "Expense category created successfully");

    view->findChild<QPushButton *>("editButton")->click();
    settle();
    sheet = openDialog("editCategorySheet");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLineEdit *>("nameField")->text(), "Rent");
    auto *description = sheet->findChild<QPlainTextEdit *>("descriptionField");
    EXPECT_EQ(description->toPlainText(), "Monthly");
    description->setPlainText("");
    auto *save = sheet->findChild<QPushButton *>("saveButton");
    EXPECT_EQ(save->text(), "Save Changes");
    save->click();
    // The count reaches 1 as soon as the request arrives, before the refusal is handled. Waiting
    // for the button as well ties the check to the answered save.
    ASSERT_TRUE(spinUntil([&] { return backend.count("PUT", "/api/v1/expense-categories/4") == 1 && save->isEnabled(); }));
    settle();
    // The toast takes the text of the field error, the only text in the refusal.
    EXPECT_EQ(lastToastText(), "Name taken");
    EXPECT_EQ(openDialog("editCategorySheet"), sheet); // still open with what was typed
    save->click();
    ASSERT_TRUE(spinUntil([&] { return !openDialog("editCategorySheet"); }));
    // The stored category is inactive, and the edit leaves is_active out, so saving a new text
    // does not send a change of that state.
    EXPECT_TRUE(jsonEquals(backend.last("PUT", "/api/v1/expense-categories/4")->body,
                           R"({"name": "Rent", "description": ""})")); // emptied: cleared
}

TEST_F(ExpenseCategoriesViewTest, DeleteConfirmationRemovesTheRowWithoutReload)
{
    open(Json::array({category(4, "Rent"), category(5, "Gas")}));
    backend.on("DELETE", "/api/v1/expense-categories/4", FixtureReply::json(R"({"success": true})"));
    // Counted before the deletion and compared at the end: an equal count means the row left the
    // list without a new load.
    const int loads = backend.count("GET", "/api/v1/expense-categories");
    view->findChildren<QPushButton *>("deleteButton").first()->click();
    settle();
    auto *dialog = openDialog("deleteCategoryDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel *>("dialogMessage")->text(),
              "Are you sure you want to delete \"Rent\"? This action cannot be undone.");
    // The dialog's button has the same object name as the buttons in the rows, so it is looked up
    // from the dialog and not from the view.
    dialog->findChild<QPushButton *>("deleteButton")->click();
    ASSERT_TRUE(spinUntil([&] { return !openDialog("deleteCategoryDialog"); }));
    settle();
    EXPECT_EQ(shownNames(), QStringList({"Gas"}));
    EXPECT_EQ(lastToastText(), "\"Rent\" Category deleted successfully");
    EXPECT_EQ(backend.count("GET", "/api/v1/expense-categories"), loads);
}

} // namespace
} // namespace dinevo::test
