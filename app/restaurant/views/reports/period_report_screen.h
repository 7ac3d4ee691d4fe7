#pragma once
// What the sales, item, category, tax and delivery reports share: the
// reports store, the period bar, the load after the first frame and after every
// period change, one coalesced rebuild on the next event-loop turn after any
// observed change, and the width the host gives the screen. Also the small
// drawing pieces of their tables and cards.
//
// The figures shown are those of a load that succeeded for the period the
// caption names: from the moment the period changes (and on the opening)
// until its reply the screen shows the loading line under the caption and
// no figures, and Export writes nothing; a failed load says so under the
// caption ("Could not load the report", the backend's reason, and Retry) and
// the screen shows no figures until a load succeeds.
//
//   class MyReport : public PeriodReportScreen {
//       MyReport(ReportsStore &reports, const SessionStore &session) : PeriodReportScreen(reports, session, {.preset = ReportPeriod::kToday}) { _watch(_reports->x); _rebuild(); }
//       QCoro::Task<ReportLoadEnd> _startLoad() override { co_return reportLoadEnd(co_await _reports->fetchXApi(...)); }
//       void _rebuild() override { if (_noFigures()) { …clear the figures…; return; } … }
//   };

#include "platform/theme_palette.h"
#include "platform/coalesced_call.h"
#include "platform/theme.h"
#include "restaurant/views/reports/report_period_bar.h"
#include "restaurant/views/reports/report_load.h"

#include <QList>
#include <QMargins>
#include <QProperty>
#include <QPropertyNotifier>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace dinevo {

class ReportsStore;
class SessionStore;

class PeriodReportScreen : public QWidget {
    Q_OBJECT
public:
    ~PeriodReportScreen() override;

    ReportPeriodBar *periodBar() const { return _periodBar; }
    // The width the host gives the screen.
    int availableWidth() const;
    // Runs the rebuild now (tests; the screen itself coalesces).
    void rebuildNow();
    // The last load's request count (tests).
    int loadCount() const { return _loads; }

protected:
    // session answers whether the user may export.
    PeriodReportScreen(ReportsStore &reports, const SessionStore &session, ReportPeriodBar::Options options,
                       QWidget *parent = nullptr);

    template <typename T> void _watch(QProperty<T> &field)
    {
        _notifiers.push_back(field.addNotifier([this] { _scheduleRebuild(); }));
    }
    void _scheduleRebuild();
    // Layout widths at which the screen changes; crossing one rebuilds.
    virtual QList<int> _widthSteps() const { return {900}; }
    // Starts the report's load; how it ended (reportLoadEnd of the store's
    // answer).
    virtual QCoro::Task<ReportLoadEnd> _startLoad() = 0;
    virtual void _rebuild() = 0;
    // Whether the newest load failed.
    bool _loadFailed() const { return _load.failed(); }
    // Whether the newest load is still under way.
    bool _loading() const { return _load.running(); }
    // No figures to show for the caption: the newest load runs or failed.
    bool _noFigures() const { return _load.noFigures(); }
    // What Export runs: the export when the figures on screen are the
    // caption's, else a word that nothing was written.
    void _exportWhenLoaded(const std::function<void()> &exportAction);
    // Loads again (the failure notice's Retry).
    void _reload();
    // Shown again by the shell: the report's own filters cleared, the period
    // an opening shows, loaded again; the page is rebuilt before its first
    // frame, showing the loading line and no figures until the reply; a
    // failed reload shows no figures, as on an opening.
    void _revisit();
    // Clears what a user may leave on the report (a search, a tab, a
    // filter) without loading; true when something was left.
    virtual bool _clearFilters() { return false; }
    // The screen's page column, opening with the title and a caption under it
    // that _showPeriodCaption() sets to the chosen period.
    QVBoxLayout *_titledColumn(const QString &title);
    void _showPeriodCaption();

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    ReportsStore *_reports; // never null
    const SessionStore &_session;
    ReportPeriodBar *_periodBar = nullptr;

private:
    int _stepOf(int width) const;
    void _rebuildShown();
    QLabel *_caption = nullptr;
    QWidget *_failureNotice = nullptr; // under the caption of a titled column
    QWidget *_loadingNotice = nullptr; // the same place, while a load runs
    void _showLoadState();
    ReportLoad _load;
    CoalescedCall _rebuildCall{this, [this] { _rebuildShown(); }};
    bool _firstShown = false;
    int _step = -1;
    int _loads = 0;
    std::vector<QPropertyNotifier> _notifiers;
};

namespace ReportUi {
struct Column {
    QString heading;
    int share = 1;
    Qt::Alignment align = Qt::AlignLeft;
};
// A one-line label that ends in an ellipsis.
QWidget *elided(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr);
// Text in colour on a 12 % tint of it, rounded.
QLabel *pill(const QString &text, const QColor &color, QWidget *parent = nullptr);
// A pill shown again with other text and colour.
void setPill(QLabel *pill, const QString &text, const QColor &color);
// A label (a kit label or elided()) shown again with other text (and colour,
// when valid).
void setText(QWidget *label, const QString &text, const QColor &color = {});
// Puts a widget in a cell with the alignment.
QWidget *cell(QWidget *content, Qt::Alignment align, QWidget *parent = nullptr);
// A table of share-sized columns: heading band, rows with thin rules, an
// optional footer band. Cells are widgets in column order; a footer cell may
// span columns (its share in footerShares is theirs together) and takes the
// alignment of the column it starts under.
struct TableOptions {
    int headingHeight = 44;
    int rowHeight = 50;
    int radius = 12;
    QColor headingBand = Theme::color(Theme::kSlate50);
    QColor footerBand = Theme::color(Theme::kSlate100);
    int sideMargin = 16;
    int spacing = 24;
};
QFrame *table(const QList<Column> &columns, const QList<QList<QWidget *>> &rows, TableOptions options = {},
              const QList<QWidget *> &footer = {}, const QList<int> &footerShares = {});
// The same table for a list of any length: only the rows in view are made,
// and a pooled row keeps its cells. create makes the contents of one row's
// cells, in column order, as children of the row (once per pooled row); fill
// shows record index in them (each time the row comes into view or its
// record changes). Rows are as high as the first one, unless shape names the
// part of a record its row's height depends on (rows of one shape share a
// measured height).
struct TableCells {
    std::function<QList<QWidget *>(QWidget *row)> create;
    std::function<void(const QList<QWidget *> &cells, int index)> fill;
    std::function<QString(int index)> shape = {};
};
QFrame *table(const QList<Column> &columns, int rowCount, const TableCells &cells, TableOptions options = {},
              const QList<QWidget *> &footer = {}, const QList<int> &footerShares = {});
// The record a table row (or a widget in it) shows; -1 when it shows none.
int rowIndexOf(const QWidget *widget);
// The bordered white box of cards and panels (the kit's painted box, named
// "reportCard").
QFrame *card(int radius = 14);
// The page title and the caption under it.
QWidget *header(const QString &title, const QString &caption);
// Widgets in one row with equal shares, gap apart.
QWidget *equalRow(const QList<QWidget *> &widgets, int gap);
// A cell: a leading picture, then the one-line bold name taking the room,
// spacing apart (a negative spacing: the style's).
QWidget *nameCell(QWidget *lead, const QString &name, int spacing, QWidget *parent = nullptr);
// The name of a nameCell.
QWidget *nameOf(QWidget *nameCell);
// A card line: left taking the room, right at the end.
QHBoxLayout *pairLine(QWidget *left, QWidget *right);
// "Could not load the report" ("loadFailure") showing how the reports
// store's newest load failed (showLoadFailure), with a Retry button
// ("retryButton") that runs retry.
QWidget *loadFailure(const std::function<void()> &retry, const ReportsStore &reports);
// The store's newest failure shown again: its reason on a line under the
// title ("loadFailureReason", hidden when there is none), and Retry only
// when the outcome is open (no reply, a 5xx, a page). A request the backend
// refused would only be refused again: then the reason alone stands, and
// another period is what loads again.
void showLoadFailure(QWidget *loadFailure, const ReportsStore &reports);
// "Loading the report…" beside a turning ring ("reportLoading").
QWidget *loadingLine();
// A narrow layout's row card (marked "reportRow") added to list; its column
// at the margins is answered.
QVBoxLayout *rowCard(QBoxLayout *list, int radius = 14, const QMargins &margins = {14, 12, 14, 12});
// A narrow layout's row cards for a list of any length: only the cards in
// view are made, fill(card column, r) filling the card of row r; cards are
// as high as the first one, or, with shape, as high as the first card of
// the same shape(r) (what a card's height depends on).
QWidget *rowCards(int count, const std::function<void(QVBoxLayout *, int)> &fill, int spacing = 10, int radius = 14,
                  const QMargins &margins = {14, 12, 14, 12}, const std::function<QString(int)> &shape = {});
// A glyph centred on a rounded size × size square of the fill.
QLabel *iconBadge(const QPixmap &glyph, int size, int radius, const QColor &fill);
// An icon badge shown with another glyph and fill.
void setIconBadge(QLabel *badge, const QPixmap &glyph, int radius, const QColor &fill);
} // namespace ReportUi

} // namespace dinevo
