#pragma once
// Expense report: four headline figures on speech-bubble cards, three tabs
// over the same filtered rows (outstanding payments with "Pay", a category
// summary, the full log), inside the audit report frame; exports the tab shown.
//
//   auto *page = new RestaurantExpenseReportView(app.reports(), app.money(), app.session());   // loads after its first frame

#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/reports/audit_report_frame.h"

#include <QColor>
#include <QSet>

namespace dinevo {

class MoneyStore;
class SessionStore;

struct ExpenseCategorySummaryItem {
    QString categoryName;
    int vouchersCount = 0;
    double totalAmount = 0;
    double share = 0; // fraction of the filtered rows' total
    QColor color;
};

class RestaurantExpenseReportView : public AuditReportFrame {
    Q_OBJECT
public:
    static inline const QString kAllCategories = QStringLiteral("All Categories");
    static inline const QString kOutstandingTab = QStringLiteral("outstandingPaymentReport");
    static inline const QString kSummaryTab = QStringLiteral("expenseSummaryReport");
    static inline const QString kAllTab = QStringLiteral("allExpensesReport");

    RestaurantExpenseReportView(ReportsStore &reports, MoneyStore &money, const SessionStore &session, QWidget *parent = nullptr);

    // ---- rules ------------------------------------------------------------
    static RestaurantExpense readReportRow(const QVariantMap &row, const QDateTime &now);
    static QStringList _getCategoryOptions(const QList<RestaurantExpense> &rows);
    static QColor _getCategoryColor(const QString &name);
    static ui::Glyph _getPaymentModeIcon(const QString &method);
    // The row's due date, else its expense date plus seven days.
    static QDateTime dueDate(const RestaurantExpense &row);
    static bool isOverdue(const RestaurantExpense &row, const QDateTime &now);
    static QList<ExpenseCategorySummaryItem> categorySummary(const QList<RestaurantExpense> &filtered);
    static QList<RestaurantExpense> outstandingRows(const QList<RestaurantExpense> &filtered);
    // CSV text of a tab (header and rows).
    static QString csvText(const QString &tab, const QList<ExpenseCategorySummaryItem> &summary,
                           const QList<RestaurantExpense> &filtered, const QList<RestaurantExpense> &outstanding);

    // ---- state (tests) ----------------------------------------------------
    QList<RestaurantExpense> rows() const;
    QList<RestaurantExpense> filteredRows() const;
    QString selectedCategory() const { return _selectedCategory; }
    QString selectedReportType() const { return _selectedReportType; }
    QComboBox *categoryDropdown() const { return _categoryBox; }

    QCoro::Task<ReportLoadEnd> _startLoad() override;
    void _exportCsvReport() override;
    // Sends the voucher as paid (today's payment date, its own amount and
    // date); the row turns paid and the toast shows once the backend accepts.
    QCoro::Task<void> _markExpenseAsPaid(RestaurantExpense expense);
    void _selectTab(const QString &key);

protected:
    void _buildRegions(int width) override;

private:
    QWidget *_buildStatCards(int width, double total, double outstandingTotal, double paidTotal, qsizetype outstandingCount,
                             qsizetype headCount);
    void _buildTabBody(const QList<RestaurantExpense> &filtered, const QList<RestaurantExpense> &outstanding,
                       const QList<ExpenseCategorySummaryItem> &summary, double total, double outstandingTotal);
    QWidget *_buildCreativeCard(QColor accent, ui::Glyph icon, const QString &title, const QString &value,
                                const QString &subtitle, const QString &name);
    QWidget *_buildTabSelector(int outstanding, int summary, int all);
    QWidget *_buildTabButton(const QString &label, ui::Glyph icon, QColor accent, int count, const QString &key);
    QWidget *_buildOutstandingDesktopTable(const ListPage &page, const QList<RestaurantExpense> &rows, double total);
    QWidget *_buildOutstandingMobileCards(const ListPage &page, const QList<RestaurantExpense> &rows);
    QWidget *_buildCategorySummaryDesktopTable(const QList<ExpenseCategorySummaryItem> &summary, double total);
    QWidget *_buildCategorySummaryMobileCards(const QList<ExpenseCategorySummaryItem> &summary);
    QWidget *_buildAllExpensesDesktopTable(const ListPage &page, const QList<RestaurantExpense> &rows, double total);
    QWidget *_buildAllExpensesMobileCards(const ListPage &page, const QList<RestaurantExpense> &rows);
    QWidget *_payButton(const RestaurantExpense &row);
    // The answer to a voucher's "Pay": the row leaves its busy state, and
    // when accepted (the reports store has marked it paid) the user is told.
    void _settled(const RestaurantExpense &row, bool accepted);

    MoneyStore &_money;

    QSet<QString> _paying; // ids of vouchers whose "Pay" is being sent
    QString _selectedCategory = kAllCategories;
    QString _selectedReportType = kAllTab;
    QComboBox *_categoryBox = nullptr;
};

} // namespace dinevo
