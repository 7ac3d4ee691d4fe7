/*
 * Keeps a report's period, filters and page, and redraws the figures below a filter bar when they
 * change. The constructor builds the titles, load notices and filter bar once, with three empty
 * hosts that _rebuild clears and refills. Controls write their value through _setState, which
 * schedules a rebuild; a new period also runs _loadReport, whose callback updates the notices and
 * schedules another. The first load waits for the first show. ReasonStaffAuditFrame adds two
 * dropdowns to the same bar and tests rows against them.
 */
#include "restaurant/views/reports/audit_report_frame.h"

#include "platform/formatting.h"
#include "platform/clock.h"
#include "platform/report_period.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/reports/report_csv.h"
#include "restaurant/views/reports/report_period_bar.h"
#include "restaurant/views/reports/period_report_screen.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/screen_load.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/box_looks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

// ---------------------------------------------------------------------------
// Date picker
// ---------------------------------------------------------------------------

namespace {

// One picker shared by all frames, created on first use and empty until setDatePicker fills it. It
// is returned by reference so the setter can replace it in place.
AuditReportFrame::DatePicker &pickerOverride()
{
    static AuditReportFrame::DatePicker picker;
    return picker;
}

} // namespace

// Applies to all frames at once. Setting an empty picker brings back ReportPickers::pickDate,
// because pickDate tests the override on each call.
void AuditReportFrame::setDatePicker(DatePicker picker)
{
    pickerOverride() = std::move(picker);
}

QCoro::Task<std::optional<QDate>> AuditReportFrame::pickDate(QWidget *context, QDate initial)
{
    if (pickerOverride())
        co_return co_await pickerOverride()(context, initial);
    co_return co_await ReportPickers::pickDate(context, initial);
}

// ---------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------

AuditReportFrame::AuditReportFrame(ReportsStore &reports, const SessionStore &session, Config config, QWidget *parent)
    : QWidget(parent), _reports(&reports), _session(session), _config(std::move(config))
{
    // _config must already be moved in here: presetDates reads the report's presets and all-time
    // settings from it.
    _dateRangeType = _config.openingPreset;
    const auto dates = presetDates(_dateRangeType, Clock::now());
    // A preset without dates leaves both ends at their initial values.
    if (dates) {
        _startDate = dates->first;
        _endDate = dates->second;
    }

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Theme::kSpace16);
    // Without this the layout would force its minimum size on the frame; now the frame can become
    // narrower than its contents ask for, and resizeEvent picks a layout for that width.
    col->setSizeConstraint(QLayout::SetNoConstraint);

    auto *titles = new QWidget;
    auto *tc = new QVBoxLayout(titles);
    tc->setContentsMargins(0, 0, 0, 0);
    tc->setSpacing(4);
    _title = ui::sizedLabel(_config.title, ui::TextRole::headline, Theme::kTextPrimary);
    _title->setObjectName(QStringLiteral("reportTitle"));
    _periodLine = ui::sizedLabel(QString(), ui::TextRole::label, QFont::Medium, Theme::kTextSecondary);
    _periodLine->setObjectName(QStringLiteral("periodLine"));
    tc->addWidget(_title);
    tc->addWidget(_periodLine);
    col->addWidget(titles);
    // The notice's callback goes through _loadReport, so a load started from it updates the
    // notices and schedules a rebuild just as the first load does.
    _failureNotice = ReportUi::loadFailure([this] { _loadReport(); }, *_reports);
    col->addWidget(_failureNotice);
    _loadingNotice = ReportUi::loadingLine();
    col->addWidget(_loadingNotice);

    _cardsHost = new QVBoxLayout;
    _cardsHost->setSpacing(0);
    col->addLayout(_cardsHost);
    _stripHost = new QVBoxLayout;
    _stripHost->setSpacing(0);
    col->addLayout(_stripHost);
    col->addWidget(_buildFilterBar());
    // Has to follow _buildFilterBar, which creates the Export button this call enables or
    // disables.
    _showLoadState();
    _bodyHost = new QVBoxLayout;
    _bodyHost->setSpacing(0);
    col->addLayout(_bodyHost);
    col->addStretch(1);
}

AuditReportFrame::~AuditReportFrame() = default;

// _rebuild resets this to null and _buildPaginationBar sets it, so it is null after a rebuild that
// made no pager. Ask again after each rebuild instead of keeping the pointer.
ListPagerBar *AuditReportFrame::pagerBar() const
{
    return _pager;
}

// Gives _load two functions: one that starts the load, and one that refreshes the notices and
// schedules the rebuild. The rebuild then decides by noFigures whether there are regions to draw.
void AuditReportFrame::_loadReport()
{
    _load.start(this, [this] { return _startLoad(); }, [this] {
        _showLoadState();
        _scheduleRebuild();
    });
}

void AuditReportFrame::_showLoadState()
{
    _load.showOn(_failureNotice, _loadingNotice, *_reports);
    _exportButton->setEnabled(!_load.noFigures());
}

// Calls _rebuild directly instead of scheduling it, so the regions are in place on return when
// there are figures.
void AuditReportFrame::_startFrame()
{
    _refreshFilterBar();
    _rebuild();
}

// The notifier must be stored: a QPropertyNotifier stops observing when destroyed, so dropping the
// return value would end the subscription at once.
void AuditReportFrame::_observe(QUntypedBindable property)
{
    _notifiers.push_back(property.addNotifier([this] { _scheduleRebuild(); }));
}

// Returns the report's word for a preset, in snake or camel case as configured. An empty string
// means there is none: either the preset has no range type, or it is all-time and the report does
// not offer that.
QString AuditReportFrame::periodWord(const QString &preset) const
{
    if (preset == ReportPeriod::kAllTime)
        return _config.presets.contains(preset) ? _config.allTimeWord : QString();
    return ReportPeriod::rangeType(preset, _config.snakeCaseWords ? ReportPeriod::RangeStyle::snakeCase
                                                                  : ReportPeriod::RangeStyle::camelCase)
        .value_or(QString());
}

// Resolves a preset against the given now, so callers decide which moment counts. All-time is
// refused when the report does not list it; with allTimeEndsNextYear and a now in 2025 it runs
// from 1 January 2020 to 31 December 2026, both at 00:00. The remaining cases come from
// ReportPeriod, and nullopt tells the caller to keep its current dates.
std::optional<std::pair<QDateTime, QDateTime>> AuditReportFrame::presetDates(const QString &preset,
                                                                             const QDateTime &now) const
{
    if (preset == ReportPeriod::kAllTime) {
        if (!_config.presets.contains(preset))
            return std::nullopt;
        // The expense report's whole history runs to the end of next year.
        if (_config.allTimeEndsNextYear)
            return std::pair{QDateTime(QDate(2020, 1, 1), QTime(0, 0)),
                             QDateTime(QDate(now.date().year() + 1, 12, 31), QTime(0, 0))};
    }
    const auto dates = ReportPeriod::presetDates(preset, now);
    if (!dates)
        return std::nullopt;
    return std::pair{dates->start, dates->end};
}

// The change runs before this returns, so callers may capture their locals by reference. The
// rebuild is scheduled after it and reads the new values.
void AuditReportFrame::_setState(const std::function<void()> &change)
{
    change();
    _scheduleRebuild();
}

void AuditReportFrame::_onDateRangeTypeChanged(std::optional<QString> label)
{
    if (!label)
        return;
    // Taken once, so both ends of the range come from the same moment even around midnight.
    const QDateTime now = Clock::now();
    _setState([&] {
        _dateRangeType = *label;
        if (const auto dates = presetDates(*label, now)) {
            _startDate = dates->first;
            _endDate = dates->second;
        }
        // A new preset returns to page 1 whatever resetPageOnFilters says, unlike picked dates,
        // the search and the dropdowns.
        _currentPage = 1;
    });
    _refreshFilterBar();
    // Comes last, so the new dates are already set when the load starts.
    _loadReport();
}

// Sets one end to the start of the picked day and drags the other along if they would cross. With
// 10 to 20 March shown, picking 5 March as the last day gives 5 to 5 March; picking 25 March as
// the first gives 25 to 25.
void AuditReportFrame::_applyPickedDate(bool from, QDate day)
{
    _setState([&] {
        (from ? _startDate : _endDate) = QDateTime(day, QTime(0, 0));
        // A range never runs backwards: the other end follows the picked day.
        if (_endDate.date() < _startDate.date())
            (from ? _endDate : _startDate) = QDateTime(day, QTime(0, 0));
        // The custom type keeps the picked dates from being shown as a preset: unless the presets
        // list it, _refreshFilterBar finds index -1 and the box shows its placeholder.
        _dateRangeType = ReportPeriod::kCustom;
        if (_config.resetPageOnFilters)
            _currentPage = 1;
    });
    _refreshFilterBar();
    _loadReport();
}

// Opens the picker on the day that end has now. A cancelled pick yields nullopt and changes
// nothing, so no load is started.
QCoro::Task<void> AuditReportFrame::_pickDate(bool from)
{
    const QDate initial = (from ? _startDate : _endDate).date();
    co_await awaitableConnect(pickDate(this, initial), this, [this, from](std::optional<QDate> picked) {
        if (picked)
            _applyPickedDate(from, *picked);
    });
}

// The period, the two dates and the report's own dropdowns wrapping as one
// group, then the search; Export at the end.
QWidget *AuditReportFrame::_buildFilterBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("auditFilterBar"));
    auto *outer = new QHBoxLayout(bar);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);

    auto *groupHost = new QWidget;
    auto *group = new ui::FlowLayout(groupHost, 8, 8);
    group->setContentsMargins(0, 0, 0, 0);
    group->addWidget(_buildPeriodBox());
    group->addWidget(_buildDateRange());
    // The report's own dropdowns go here, each wrapping on its own.
    _ownFilters = group;
    group->addWidget(_buildSearchField());
    outer->addWidget(groupHost, 1);
    // The group takes the spare width, and the top alignment keeps Export beside the first row
    // when the filters wrap onto several.
    outer->addWidget(_buildExportButton(), 0, Qt::AlignTop);
    return bar;
}

// The period presets; dates picked by hand show "Custom".
QWidget *AuditReportFrame::_buildPeriodBox()
{
    _periodBox = new ui::ComboBox;
    _periodBox->setObjectName(QStringLiteral("periodDropdown"));
    _periodBox->addItems(_config.presets);
    _periodBox->setPlaceholderText(ReportPeriod::kCustom); // shown for dates picked by hand
    _periodBox->setFixedHeight(38);
    // activated fires for the user's choice but not for setCurrentIndex, so _refreshFilterBar
    // cannot start a load through it. Choosing the current preset again does fire, which
    // recomputes its dates from the present time and reloads.
    connect(_periodBox, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            _onDateRangeTypeChanged(_periodBox->itemText(index));
    });
    return _periodBox;
}

// The first day "to" the last, each opening the date picker.
QWidget *AuditReportFrame::_buildDateRange()
{
    // The buttons start without text; _refreshFilterBar writes the dates.
    const auto dateButton = [&](const QString &name, bool from) {
        auto *b = new PaintedButton(QString(), ui::boxLook(ui::BoxVariant::picker));
        b->setObjectName(name);
        b->setFont(ui::font(ui::TextRole::body, QFont::DemiBold));
        b->setIcon(ui::icon(ui::Glyph::calendar, Theme::color(Theme::kTextSecondary), 13));
        b->setFixedHeight(38);
        b->setCursor(Qt::PointingHandCursor);
        // The click handler copies from, since it outlives this function. The returned task can be
        // dropped because a QCoro task starts at once and runs on without its handle.
        connect(b, &QPushButton::clicked, this, [this, from] { _pickDate(from); });
        return b;
    };
    _fromButton = dateButton(QStringLiteral("fromButton"), true);
    _toButton = dateButton(QStringLiteral("toButton"), false);
    auto *pair = new QWidget;
    auto *pl = new QHBoxLayout(pair);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(6);
    pl->addWidget(_fromButton);
    pl->addWidget(ui::sizedLabel(QStringLiteral("to"), ui::TextRole::caption, QFont::DemiBold, Theme::kTextSecondary));
    pl->addWidget(_toButton);
    return pair;
}

// The search over the rows.
QWidget *AuditReportFrame::_buildSearchField()
{
    auto *search = new ui::ListSearchField(_config.searchHint);
    search->setObjectName(QStringLiteral("auditSearch"));
    // 38 high like the other controls of the bar (the app's filled fields are
    // taller), with no outline until it has the focus
    search->setProperty("variant", QVariant()); // not the app's tall filled field
    ui::FieldLook searchLook;
    searchLook.border = Qt::transparent;
    ui::styleLineEdit(search, searchLook, 38);
    search->setFixedWidth(175);
    _searchField = search;
    // Typing schedules a rebuild without a load, so the query is applied to figures already held.
    connect(search, &QLineEdit::textChanged, this, [this](const QString &text) {
        _setState([&] {
            _searchQuery = text;
            if (_config.resetPageOnFilters)
                _currentPage = 1;
        });
    });
    return search;
}

// "Export", which writes the rows of the caption's period only.
QWidget *AuditReportFrame::_buildExportButton()
{
    _exportButton = ui::button(QStringLiteral("Export"), ui::ButtonVariant::outline, ui::Glyph::download,
                               QStringLiteral("exportButton"));
    connect(_exportButton, &QPushButton::clicked, this, [this] {
        // Checked again at the click, because the button's enabled state changes only when
        // _showLoadState runs.
        if (_load.noFigures())
            return; // no figures of the caption's period to write
        ReportCsv::whenAllowed(_session, this, [this] { _exportCsvReport(); });
    });
    return _exportButton;
}

// Adds an empty dropdown whose entries come later through _setDropdownOptions. The handler keeps a
// reference to chosen and writes to it on each choice, so chosen must live as long as the box;
// pass a member, not a local.
QComboBox *AuditReportFrame::_addOwnDropdown(const QString &objectName, QString &chosen)
{
    auto *box = new ui::ComboBox;
    box->setObjectName(objectName);
    box->setFixedHeight(38);
    box->setMaximumWidth(240);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMinimumContentsLength(8);
    // The list's entries stay on one line, cut with an ellipsis.
    box->list()->setTextElideMode(Qt::ElideRight);
    connect(box, &QComboBox::activated, this, [this, box, &chosen](int index) {
        if (index < 0 || box->itemText(index).isEmpty())
            return;
        _setState([&] {
            chosen = box->itemText(index);
            if (_config.resetPageOnFilters)
                _currentPage = 1;
        });
    });
    // Before the search box, which stays last of the group.
    _ownFilters->removeWidget(_searchField);
    _ownFilters->addWidget(box);
    _ownFilters->addWidget(_searchField);
    return box;
}

// Fills the box and selects chosen. If it is missing, index 0 is selected with firstWhenMissing
// and -1, meaning no selection, without it or when the list is empty. This changes the display
// alone; chosen keeps its value, which is why _syncChoice corrects it first.
void AuditReportFrame::_setDropdownOptions(QComboBox *box, const QStringList &options, const QString &chosen,
                                           bool firstWhenMissing)
{
    const int index = int(options.indexOf(chosen));
    ui::showEntries(box, options, index >= 0 ? index : (firstWhenMissing && !options.isEmpty() ? 0 : -1));
}

void AuditReportFrame::_refreshFilterBar()
{
    {
        // Keeps listeners from taking this update for a choice by the user.
        QSignalBlocker block(_periodBox);
        _periodBox->setCurrentIndex(int(_config.presets.indexOf(_dateRangeType)));
    }
    _fromButton->setText(dateLabel(_startDate.date()));
    _toButton->setText(dateLabel(_endDate.date()));
    _periodLine->setText(AuditReport::periodLine(_config.periodPrefix, _startDate, _endDate));
}

ListPagerBar *AuditReportFrame::_buildPaginationBar(const ListPage &page, bool wordsRange)
{
    auto *bar = new ListPagerBar(QStringLiteral("entries"));
    bar->setObjectName(QStringLiteral("auditPager"));
    bar->setPage(page);
    if (wordsRange) {
        // page.start counts from zero and the text from one: start 20, end 30 and total 45 read
        // "Showing 21 to 30 of 45 entries". An empty list starts at 0, not 1.
        const int first = page.total == 0 ? 0 : page.start + 1;
        bar->summaryLabel()->setText(
            QStringLiteral("Showing %1 to %2 of %3 entries").arg(first).arg(page.end).arg(page.total));
    }
    // Turning the page only rebuilds; the figures are not loaded again.
    connect(bar, &ListPagerBar::pageRequested, this, [this](int p) { _setState([&] { _currentPage = p; }); });
    // The latest bar built wins, so pagerBar reports just one if a rebuild makes several.
    _pager = bar;
    return bar;
}

QWidget *AuditReportFrame::_tablePager(const ListPage &page, bool wordsRange)
{
    auto *host = new QWidget;
    auto *col = new QVBoxLayout(host);
    col->setContentsMargins(16, 10, 16, 10);
    col->addWidget(_buildPaginationBar(page, wordsRange));
    return host;
}

QWidget *AuditReportFrame::_cardsPager(const ListPage &page, bool wordsRange)
{
    auto *box = ui::borderedBox(14);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(12, 10, 12, 10);
    col->addWidget(_buildPaginationBar(page, wordsRange));
    return box;
}

// Keeps the stored choice among the options offered: with "All" and "Spoiled" listed, a chosen
// "Broken" becomes "All". An empty list leaves the choice alone, so it can apply again once
// options return. Call it before filtering rows, or they are tested against a choice the box no
// longer shows.
void AuditReportFrame::_syncChoice(QComboBox *box, const QStringList &options, QString &chosen)
{
    if (!options.isEmpty() && !options.contains(chosen))
        chosen = options.first();
    _setDropdownOptions(box, options, chosen);
}

void AuditReportFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!_firstShown) {
        _firstShown = true;
        QPointer<AuditReportFrame> self(this);
        // A zero timer runs the load from the event loop, after this show event has been handled.
        // _firstShown keeps later hides and shows from loading again.
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->_loadReport();
        });
    }
}

void AuditReportFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = event->size().width();
    // Three width bands, widest tested first: table, stat row, and narrower. Resizing within a
    // band keeps the widgets; crossing a limit rebuilds them, as does any resize while _builtWidth
    // is negative.
    const auto band = [](int width) { return width >= AuditReport::kTableMinWidth ? 2 : width >= AuditReport::kStatRowWidth ? 1 : 0; };
    if (_builtWidth < 0 || band(w) != band(_builtWidth))
        _scheduleRebuild();
}

// Goes through _rebuildCall instead of calling _rebuild here, since a request may come from a
// widget the rebuild clears, such as the pager.
void AuditReportFrame::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

// The base constructor has already built the filter bar the dropdowns are added to. The order of
// the two calls sets their order in the bar: reason, staff, then the search. Both choices start on
// their "all" text, which also serves as the value meaning no filter.
ReasonStaffAuditFrame::ReasonStaffAuditFrame(ReportsStore &reports, const SessionStore &session, Config config, const QString &allReasons,
                                             const QString &allStaff, QWidget *parent)
    : AuditReportFrame(reports, session, std::move(config), parent), _allReasons(allReasons), _allStaff(allStaff),
      _selectedReason(allReasons), _selectedStaff(allStaff)
{
    _reasonBox = _addOwnDropdown(QStringLiteral("reasonDropdown"), _selectedReason);
    _staffBox = _addOwnDropdown(QStringLiteral("staffDropdown"), _selectedStaff);
}

// A row must pass both choices. With a reason chosen and staff left on the "all" text, rows with
// that exact reason pass whoever the person is.
bool ReasonStaffAuditFrame::_passesChoices(const QString &reason, const QString &person) const
{
    return (_selectedReason == _allReasons || _selectedReason == reason)
           && (_selectedStaff == _allStaff || _selectedStaff == person);
}

// Each list should begin with its "all" text: _syncChoice falls back to the first entry, so a list
// without it would turn the unfiltered choice into a filter.
void ReasonStaffAuditFrame::_syncChoices(const QStringList &reasons, const QStringList &staff)
{
    _syncChoice(_reasonBox, reasons, _selectedReason);
    _syncChoice(_staffBox, staff, _selectedStaff);
}

void AuditReportFrame::_rebuild()
{
    // Before the frame has a width it is laid out as if 1280 wide, but _builtWidth records -1, so
    // the first real resize schedules a rebuild for the true width.
    const int w = width() > 0 ? width() : 1280;
    _builtWidth = width() > 0 ? width() : -1;
    _tableLayout = w >= AuditReport::kTableMinWidth;
    _refreshFilterBar();
    // Holds back painting so the emptied hosts are not shown between clearing and refilling. The
    // filter bar is in none of these hosts, so the search field keeps its text and focus while the
    // user types.
    setUpdatesEnabled(false);
    for (auto *host : {_cardsHost, _stripHost, _bodyHost})
        ui::clearLayout(host);
    // Cleared before _buildRegions, which may build a new pager; the old one went with its host.
    _pager = nullptr;
    // With no figures the hosts stay empty, leaving the titles, notices and filter bar.
    if (!_load.noFigures())
        _buildRegions(w);
    setUpdatesEnabled(true);
}

} // namespace dinevo
