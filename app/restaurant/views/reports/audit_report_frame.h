#pragma once
// The frame the three audit reports (expenses, cancelled orders, removed KOT
// items) share: a period chosen by preset or by From/To dates, a load through
// one reports store operation, a local date filter over the rows held, 20-row
// pages, a table from 960 px of width and cards below it, the empty panel,
// one money format and one table header cell. The figures shown are those
// of a load that succeeded for the period the caption names: while a load
// runs the loading line stands under the caption, after a failed one the
// failure (the backend's reason and Retry), and no figures either way;
// Export then writes nothing.
//
//   class MyReport : public AuditReportFrame {
//       MyReport(ReportsStore &reports, const SessionStore &session) : AuditReportFrame(reports, session, {.title = "…", …}) { … _startFrame(); }
//       QCoro::Task<ReportLoadEnd> _startLoad() override; // the store's load, how it ended
//       void _buildRegions(int width) override;      // fills cardsHost(), stripHost(), bodyHost()
//       void _exportCsvReport() override;
//   };

#include "platform/coalesced_call.h"
#include "restaurant/views/reports/audit_report_parts.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/reports/report_load.h"

#include <QDateTime>
#include <QPointer>
#include <QPropertyNotifier>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLayout;
class QResizeEvent;
class QShowEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class ListPagerBar;
class ReportsStore;
class SessionStore;
struct ListPage;

class AuditReportFrame : public QWidget {
    Q_OBJECT
public:
    // The platform date picker: the initial date, answering the picked day or
    // none when dismissed. Tests replace it.
    using DatePicker = std::function<QCoro::Task<std::optional<QDate>>(QWidget *context, QDate initial)>;
    static void setDatePicker(DatePicker picker); // empty: the reports' shared date dialog
    static QCoro::Task<std::optional<QDate>> pickDate(QWidget *context, QDate initial);

    struct Config {
        QString title;
        QString periodPrefix;
        QString searchHint;
        QStringList presets;
        QString openingPreset;
        QString allTimeWord; // "all" or "all_time"
        bool snakeCaseWords = true;
        bool resetPageOnFilters = true; // date pick, own dropdowns, search
        bool allTimeEndsNextYear = false;
    };

    ~AuditReportFrame() override;

    // ---- state (tests) ----------------------------------------------------
    QString dateRangeType() const { return _dateRangeType; }
    QDateTime startDate() const { return _startDate; }
    QDateTime endDate() const { return _endDate; }
    int currentPage() const { return _currentPage; }
    QString searchQuery() const { return _searchQuery; }
    QStringList dateRangeOptions() const { return _config.presets; }
    bool isTableLayout() const { return _tableLayout; }
    QComboBox *periodDropdown() const { return _periodBox; }
    QPushButton *fromButton() const { return _fromButton; }
    QPushButton *toButton() const { return _toButton; }
    QLineEdit *searchField() const { return _searchField; }
    QPushButton *exportButton() const { return _exportButton; }
    ListPagerBar *pagerBar() const; // the page bar shown, if any

    // The period word the backend gets for a preset ("" when none).
    QString periodWord(const QString &preset) const;
    // Start and end of a preset at now; none for an unknown label.
    std::optional<std::pair<QDateTime, QDateTime>> presetDates(const QString &preset, const QDateTime &now) const;

    // ---- operations -------------------------------------------------------
    void _onDateRangeTypeChanged(std::optional<QString> label);
    // A picked day for From (true) or To; then the report loads again.
    void _applyPickedDate(bool from, QDate day);
    QCoro::Task<void> _pickDate(bool from);
    // Loads the report for the period shown; only the newest load decides
    // what the screen shows.
    void _loadReport();
    virtual void _exportCsvReport() = 0;
    // Whether the newest load runs, or failed.
    bool _loading() const { return _load.running(); }
    bool _loadFailed() const { return _load.failed(); }

protected:
    // session answers whether the user may export.
    AuditReportFrame(ReportsStore &reports, const SessionStore &session, Config config, QWidget *parent = nullptr);
    // Call at the end of the subclass constructor: observes nothing yet.
    void _startFrame();
    void _observe(QUntypedBindable property);
    // Starts the store's load for the period shown; how it ended
    // (reportLoadEnd of the store's answer).
    virtual QCoro::Task<ReportLoadEnd> _startLoad() = 0;
    // Fills cardsHost(), stripHost(), bodyHost() and refreshes own dropdowns;
    // runs only while the figures held are the period's.
    virtual void _buildRegions(int width) = 0;

    // An own dropdown in the filter bar (after the dates); a choice is set in
    // `chosen` (and goes back to page 1 when resetPageOnFilters).
    QComboBox *_addOwnDropdown(const QString &objectName, QString &chosen);
    // Options, showing `chosen` when it is among them, else the first one
    // (or nothing when firstWhenMissing is false).
    void _setDropdownOptions(QComboBox *box, const QStringList &options, const QString &chosen, bool firstWhenMissing = true);
    // Leading page bar ("Showing a-b of n entries" or the " to " form).
    ListPagerBar *_buildPaginationBar(const ListPage &page, bool wordsRange = false);
    // The page bar under a table's rows, and under the cards in a bordered box.
    QWidget *_tablePager(const ListPage &page, bool wordsRange = false);
    QWidget *_cardsPager(const ListPage &page, bool wordsRange = false);
    // Shows the options in an own dropdown. A choice they no longer offer
    // (after a new period) falls back to the first option, so the dropdown
    // never shows "All" over a filter that still narrows the rows.
    void _syncChoice(QComboBox *box, const QStringList &options, QString &chosen);
    // Whether a row's time passes the local date filter.
    bool _inPeriod(const QDateTime &at) const { return AuditReport::inPeriod(at, _startDate, _endDate); }
    void _setState(const std::function<void()> &change);
    void _scheduleRebuild();

    QVBoxLayout *cardsHost() const { return _cardsHost; }
    QVBoxLayout *stripHost() const { return _stripHost; }
    QVBoxLayout *bodyHost() const { return _bodyHost; }

    ReportsStore *_reports; // never null
    const SessionStore &_session;
    Config _config;
    QString _dateRangeType;
    QDateTime _startDate;
    QDateTime _endDate;
    int _currentPage = 1;
    QString _searchQuery;
    bool _tableLayout = true;

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *_buildFilterBar();
    QWidget *_buildPeriodBox();
    QWidget *_buildDateRange();
    QWidget *_buildSearchField();
    QWidget *_buildExportButton();
    void _rebuild();
    void _refreshFilterBar();

    QLabel *_title = nullptr;
    QLabel *_periodLine = nullptr;
    QComboBox *_periodBox = nullptr;
    QPushButton *_fromButton = nullptr;
    QPushButton *_toButton = nullptr;
    QLineEdit *_searchField = nullptr;
    QPushButton *_exportButton = nullptr;
    QLayout *_ownFilters = nullptr; // the wrapping group of the filter bar
    QVBoxLayout *_cardsHost = nullptr;
    QVBoxLayout *_stripHost = nullptr;
    QVBoxLayout *_bodyHost = nullptr;
    QPointer<ListPagerBar> _pager;
    QWidget *_failureNotice = nullptr;
    QWidget *_loadingNotice = nullptr;
    void _showLoadState();
    ReportLoad _load;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    bool _firstShown = false;
    int _builtWidth = -1;

    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

// The frame of the audits narrowed by a reason and by a member of staff (the
// cancelled orders, the removed KOT items): two own dropdowns whose first
// entries, allReasons and allStaff, keep every row.
class ReasonStaffAuditFrame : public AuditReportFrame {
    Q_OBJECT
public:
    QString selectedReason() const { return _selectedReason; }
    QString selectedStaff() const { return _selectedStaff; }
    QComboBox *reasonDropdown() const { return _reasonBox; }
    QComboBox *staffDropdown() const { return _staffBox; }

protected:
    ReasonStaffAuditFrame(ReportsStore &reports, const SessionStore &session, Config config, const QString &allReasons, const QString &allStaff,
                          QWidget *parent);
    // Whether a row's reason and person pass the two choices.
    bool _passesChoices(const QString &reason, const QString &person) const;
    // Shows the options in the two dropdowns (see _syncChoice).
    void _syncChoices(const QStringList &reasons, const QStringList &staff);

private:
    QString _allReasons;
    QString _allStaff;
    QString _selectedReason;
    QString _selectedStaff;
    QComboBox *_reasonBox = nullptr;
    QComboBox *_staffBox = nullptr;
};

} // namespace dinevo
