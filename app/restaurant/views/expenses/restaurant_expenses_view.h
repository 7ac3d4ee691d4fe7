#pragma once
// The expense vouchers: a summary header, search, status and method filters
// and category chips applied on the terminal, 20 vouchers a page as a table
// from 768 px of width and as cards below (their rows and cards are drawn by
// expense_list_rows.h); the voucher form (add and edit), the details dialog,
// the delete confirmation and the CSV export.
//
//   auto *page = new RestaurantExpensesView(app.money(), app.session());   // loads vouchers, categories and methods after its first frame

#include "platform/coalesced_call.h"
#include "platform/theme_palette.h"
#include "restaurant/models/restaurant_models.h"
#include "widgets/ui/list_screen.h"
#include "widgets/ui/row_pool.h"

#include <QPointer>
#include <QPropertyNotifier>
#include <QVariantMap>
#include <QWidget>

#include <optional>
#include <vector>

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class ListPagerBar;
struct ListPage;
namespace ui {
class ListSearchField;
class ChoiceButton;
}
class PaintedButton;
class PaintedLabel;
namespace ui {
class Button;
class Chip;
}
class MoneyStore;
class SessionStore;
namespace ExpenseListRows {
struct Actions;
}

class RestaurantExpensesView : public QWidget {
    Q_OBJECT
public:
    // The nine columns hold their widest texts (a lakh amount, a date, a
    // status, a method) from this width; below it the vouchers are cards,
    // so no amount is ever cut short.
    static constexpr int kTableMinWidth = 1100;
    static constexpr QRgb kExpenseColor = Theme::kRose600;
    static constexpr QRgb kPaidColor = Theme::kEmerald500;
    static constexpr QRgb kPendingColor = Theme::kRed500;
    // The method filter's options; the voucher form offers them without "All".
    static const QStringList paymentMethods;

    RestaurantExpensesView(MoneyStore &money, SessionStore &session, QWidget *parent = nullptr);
    ~RestaurantExpensesView() override;

    // ---- rules --------------------------------------------------------------
    struct Filters {
        QString searchQuery{}; // trimmed, lower case
        QString category = QStringLiteral("All");
        QString status = QStringLiteral("All");
        QString method = QStringLiteral("All");
    };
    // "All", the loaded categories' names, then the vouchers' category names
    // not yet listed; each text once, compared exactly.
    static QStringList categoriesOf(const QList<RestaurantExpenseCategoryRecord> &categories,
                                    const QList<RestaurantExpense> &expenses);
    static QList<RestaurantExpense> filterExpenses(const QList<RestaurantExpense> &expenses, const Filters &filters);

    // The header's figures. With the whole book shown, the backend's numbers
    // where it sent numbers, else sums over the list; with a search or a
    // filter narrowing the list, always the sums over it, so the figures
    // follow the same vouchers as the count.
    struct Summary {
        double total = 0;
        double paid = 0;
        double pending = 0;
    };
    static Summary summaryOf(const QVariantMap &meta, const QList<RestaurantExpense> &list, bool narrowed = false);

    enum class MethodIcon { banknotes, qrCode, creditCard, bank, receipt, generic };
    static MethodIcon _getPaymentMethodIcon(const QString &method);

    // "05 Mar, 2025"; "--" for none.
    static QString dateText(const QDateTime &date);
    static QString dateText(const std::optional<QDateTime> &date);
    // The shortest decimal text that reads back as the same number, with at
    // least one digit after the point ("500.0", "1250.75").
    static QString decimalText(double value);
    // The export file's text: the header line, one line per voucher.
    static QString csvText(const QList<RestaurantExpense> &expenses);

    // ---- voucher form rules -------------------------------------------------
    // The names the voucher form offers: the category records' names, each
    // once; in edit mode also the voucher's own category when no record has it.
    static QStringList formCategoriesOf(const QList<RestaurantExpenseCategoryRecord> &categories,
                                        const std::optional<RestaurantExpense> &voucher);
    // What the form sends for the chosen category name: the id of the record
    // of that name (letter case ignored); the voucher's own id (possibly none)
    // for the voucher's own category; none when nothing is chosen. A name
    // without a record is refused rather than filed under another category.
    struct CategoryChoice {
        bool refused = false;
        std::optional<QString> id{};
        bool operator==(const CategoryChoice &) const = default;
    };
    static CategoryChoice resolveCategoryId(const QList<RestaurantExpenseCategoryRecord> &categories,
                                            const QString &chosen, const std::optional<RestaurantExpense> &voucher);
    // "Bank Transfer" -> "bank_transfer".
    static QString methodWireForm(const QString &label);
    // The methods the voucher form offers, as (label, wire word): the
    // backend's methods ("name" shown, "id" sent) when the controller holds
    // any, else the fixed labels with their wire forms.
    static QList<QPair<QString, QString>> formMethodsOf(const QList<QMap<QString, QString>> &backendMethods);
    // The entry that a voucher's stored method is: its label or its wire word,
    // letter case ignored; none when no entry is (the form then offers the
    // stored method as an entry of its own and sends it back as stored).
    static std::optional<qsizetype> methodEntryFor(const QList<QPair<QString, QString>> &methods,
                                                   const QString &method);

    // ---- state (tests) ------------------------------------------------------
    QStringList _getCategories() const;
    QList<RestaurantExpense> _getFilteredList(const QList<RestaurantExpense> &expenses) const;
    QList<RestaurantExpense> filteredExpenses() const;
    int _activeFiltersCount() const;
    QString searchQuery() const { return _searchQuery; }
    QString selectedCategory() const { return _selectedCategory; }
    QString selectedStatus() const { return _selectedStatus; }
    QString selectedPaymentMethod() const { return _selectedPaymentMethod; }
    bool showFilters() const { return _showFilters; }
    int currentPage() const { return _currentPage; }
    bool isTableLayout() const { return _list.isTable(); }
    ui::ListSearchField *searchField() const { return _searchField; }
    ListPagerBar *pagerBar() const { return _pager; }
    QComboBox *statusFilterBox() const { return _statusBox; }
    QComboBox *methodFilterBox() const { return _methodBox; }

    // ---- the screen's operations --------------------------------------------
    void _resetFilters();
    void _showAddExpenseModal();
    void _showEditExpenseModal(const RestaurantExpense &expense);
    void _showExpenseDetailsModal(const RestaurantExpense &expense);
    void _confirmDeleteExpense(const RestaurantExpense &expense);
    void _exportExpensesList(const QList<RestaurantExpense> &expenses);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void _watchStores();
    void _reloadOnRevisit();
    QWidget *_buildHeader();
    QVBoxLayout *_buildTitles();
    QWidget *_buildFilterButton();
    void _connectHeaderButtons();
    QWidget *_buildSearchAndFilters();
    QLayout *_buildSearchRow(QWidget *content);
    QWidget *_buildFilterPanel();
    void _connectFilters();
    void _syncFilterControls();
    bool _showLoadFailure(const QString &failure, bool nothingHeld);
    void _updateHeader(const QList<RestaurantExpense> &list, bool loading);
    void _arrangeHeader();
    void _rebuildChips(const QStringList &categories);
    QPushButton *_buildCategoryFilterChip(const QString &category);
    void _markCategoryChip(ui::Chip *chip);
    void _scheduleRebuild();
    void _rebuild();
    void _clearList();
    // Shows rows in the table or cards built, rebinding their row widgets;
    // false when the list must be built anew (the other layout, another
    // banner, cards to or from an empty list).
    bool _rebindRows(const ui::ShownRows<RestaurantExpense> &shown);
    QWidget *_buildDesktopTable(const QList<RestaurantExpense> &rows, const ListPage &page);
    QWidget *_buildMobileCards(const QList<RestaurantExpense> &rows, const ListPage &page);
    // What a row's or a card's buttons do.
    ExpenseListRows::Actions _rowActions();
    ListPagerBar *_buildPaginationBar(const ListPage &page);
    QWidget *_buildEmptyState();
    void _showExpenseForm(std::optional<RestaurantExpense> expense);

    MoneyStore &_money;
    SessionStore &_session;
    QString _searchQuery;
    QString _selectedCategory = QStringLiteral("All");
    QString _selectedStatus = QStringLiteral("All");
    QString _selectedPaymentMethod = QStringLiteral("All");
    bool _showFilters = false;
    int _currentPage = 1;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    ui::ListScreen _list{this, _rebuildCall, kTableMinWidth};
    QStringList _shownChips;
    QString _shownChipSelection;

    // header
    QBoxLayout *_headerRow = nullptr;
    QGridLayout *_headerButtons = nullptr;
    PaintedLabel *_totalChip = nullptr;
    QLabel *_countLabel = nullptr;
    QLabel *_paidLabel = nullptr;
    QLabel *_pendingLabel = nullptr;
    ui::Button *_refresh = nullptr;
    QPushButton *_export = nullptr;
    ui::ChoiceButton *_filter = nullptr;
    QLabel *_filterText = nullptr;
    QWidget *_filterIcon = nullptr;
    int _filterIconOpen = 0; // the filters' open state the icon was drawn for
    PaintedLabel *_filterBadge = nullptr;
    QPushButton *_add = nullptr;
    int _headerMode = -1;
    // search and filters
    QWidget *_filtersCard = nullptr;
    ui::ListSearchField *_searchField = nullptr;
    QPushButton *_reset = nullptr;
    QWidget *_filterPanel = nullptr;
    QComboBox *_statusBox = nullptr;
    QComboBox *_methodBox = nullptr;
    QHBoxLayout *_chipRow = nullptr;
    // list
    QWidget *_loading = nullptr;
    QVBoxLayout *_listLayout = nullptr;
    QWidget *_listHost = nullptr;
    QPointer<ListPagerBar> _pager;
    QWidget *_loadingMore = nullptr;
    ui::ShownRows<RestaurantExpense> _shown;
    ui::RowPool _rows; // the rows or cards built

    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

} // namespace dinevo
