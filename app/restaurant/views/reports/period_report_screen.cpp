/*
 * Runs the load-and-rebuild cycle of a report page and builds the widgets such a page is made of.
 * A period change, Retry, the first showing and a revisit all go through _reload(), whose callback
 * updates the two notices and schedules the subclass's _rebuild(). The state of the newest load
 * lives in _load, which also decides whether an export may run. The ReportUi functions are
 * free-standing builders: both kinds of table share one heading, column and footer code, so their
 * columns line up. Pooled rows and cards are reused for other records. Several builders set object
 * names by which other functions here find the widgets again.
 */
#include "restaurant/views/reports/period_report_screen.h"

#include "platform/theme.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/screen_load.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/mark.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/text.h"
#include "widgets/spinner_ring.h"
#include "platform/notices.h"
#include "restaurant/controllers/stores/reports_store.h"
#include "widgets/ui/box_looks.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

PeriodReportScreen::PeriodReportScreen(ReportsStore &reports, const SessionStore &session,
                                       ReportPeriodBar::Options options, QWidget *parent)
    : QWidget(parent), _reports(&reports), _session(session)
{
    // The bar gets no parent here and _titledColumn() does not add it either; a subclass reaches
    // it through _periodBar to place it.
    _periodBar = new ReportPeriodBar(options);
    connect(_periodBar, &ReportPeriodBar::periodChanged, this, [this] {
        // The load starts before the rebuild is asked for, so the rebuild meets the state of the
        // new period's load. This request and those from the load's own callback merge into one
        // pending rebuild.
        _reload();
        _scheduleRebuild();
    });
}

void PeriodReportScreen::_reload()
{
    // Counts loads started, whatever became of them: a Retry or a revisit adds one just as a
    // period change does.
    ++_loads;
    // The first lambda begins the subclass's request, the second follows the load's state. The
    // second touches both the notices and the page, because the notices belong to the titled
    // column and are not redrawn by the subclass's _rebuild().
    _load.start(this, [this] { return _startLoad(); }, [this] {
        _showLoadState();
        _scheduleRebuild();
    });
}

void PeriodReportScreen::_showLoadState()
{
    // Both notice pointers stay null until _titledColumn() has made them.
    _load.showOn(_failureNotice, _loadingNotice, *_reports);
}

void PeriodReportScreen::_exportWhenLoaded(const std::function<void()> &exportAction)
{
    // The running state is tested first, so during a reload the user is told to wait, not that the
    // load failed. Past both tests an empty exportAction is simply ignored.
    if (_load.running()) {
        notice::info(QStringLiteral("The report is still loading; nothing was exported"));
        return;
    }
    if (_load.failed()) {
        notice::error(QStringLiteral("The report could not be loaded; nothing was exported"));
        return;
    }
    if (exportAction)
        exportAction();
}

// The order matters: filters and period are put back first so that the load asks for the opening
// state, and the load is started before the rebuild so that _rebuild() finds no figures to show.
void PeriodReportScreen::_revisit()
{
    _clearFilters();
    _periodBar->reopen();
    _reload();
    // The first frame already shows the loading line, not the figures of before.
    rebuildNow();
}

PeriodReportScreen::~PeriodReportScreen() = default;

int PeriodReportScreen::availableWidth() const
{
    // Callers get a positive number in every case: a widget of width 0 is laid out as if it were
    // 1280 wide.
    return width() > 0 ? width() : 1280;
}

void PeriodReportScreen::rebuildNow()
{
    // Drops a rebuild that is already queued, since the one run here covers the same changes and
    // the page would otherwise be built twice.
    _rebuildCall.cancel();
    _rebuildShown();
}

void PeriodReportScreen::_rebuildShown()
{
    _rebuild();
    // The new parts would show only on a later turn; a layout pass before
    // then makes the page short for a moment, and the host's scroll area
    // jumps back to the top.
    ui::presentNow(this);
}

void PeriodReportScreen::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

// Call it once per screen: the layout is installed on the screen itself, and a Qt widget accepts
// only one. The caller appends its own content below the notices.
QVBoxLayout *PeriodReportScreen::_titledColumn(const QString &title)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(16);
    auto *header = ReportUi::header(title, {});
    // The caption is found by the object name that header() gives it; the two names must stay the
    // same, as _showPeriodCaption() uses the pointer without a test.
    _caption = header->findChild<QLabel *>(QStringLiteral("periodCaption"));
    column->addWidget(header);
    // The notice becomes a child of this screen through the column, so the captured this is valid
    // for as long as its button can be clicked.
    _failureNotice = ReportUi::loadFailure([this] { _reload(); }, *_reports);
    column->addWidget(_failureNotice);
    _loadingNotice = ReportUi::loadingLine();
    column->addWidget(_loadingNotice);
    // Fresh widgets in a layout would both appear with the page, so the load's state is applied to
    // them at once.
    _showLoadState();
    return column;
}

// Needs _titledColumn() to have run, which sets _caption.
void PeriodReportScreen::_showPeriodCaption()
{
    _caption->setText(_periodBar->period().caption());
}

// The step is the number of thresholds the width has reached, so the order of _widthSteps() does
// not matter. With {900}, a width of 899 gives 0 and 900 gives 1; with {600, 900}, 700 gives 1.
int PeriodReportScreen::_stepOf(int width) const
{
    int step = 0;
    for (int threshold : _widthSteps())
        step += width >= threshold ? 1 : 0;
    return step;
}

void PeriodReportScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_firstShown)
        return;
    // Set before the timer fires, so hiding and showing the screen in between does not queue a
    // second load. Later showings keep the page as it is; _revisit() is the way to load again.
    _firstShown = true;
    QPointer<PeriodReportScreen> self(this);
    // Deferred to the event loop so that showing the page does not wait for the start of the load.
    // The screen may be deleted before then, hence the guarded pointer.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->_reload();
    });
}

void PeriodReportScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int step = _stepOf(event->size().width());
    // _step starts at -1 and _stepOf() never answers less than 0, so the first resize always
    // schedules a rebuild. After that only crossing a threshold does: with {900}, going from 950
    // to 1000 stays in step 1 and costs nothing.
    if (step != _step) {
        _step = step;
        _scheduleRebuild();
    }
}

namespace ReportUi {

QWidget *elided(const QString &content, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new ElidedLabel(content, parent);
    label->setFont(font);
    label->setColor(color);
    // A small minimum lets the label shrink and elide where a narrow column would otherwise be
    // held open by its text.
    label->setMinimumWidth(20);
    // The height follows the pixel size: a 14 pixel font gives 21 + 2 = 23. The font must have its
    // size set in pixels; one sized in points reports -1 and would give a height of 1.
    label->setFixedHeight(int(font.pixelSize() * 1.5) + 2);
    return label;
}

namespace {

// The text in the colour on a pale tint of it.
QColor pillTint(const QColor &color)
{
    QColor tint = color;
    // Only the alpha changes, so the surface under the pill shows through the tint.
    tint.setAlphaF(0.12);
    return tint;
}

} // namespace

QLabel *pill(const QString &content, const QColor &color, QWidget *parent)
{
    auto *label = new PaintedLabel(content, ui::colourPillLook(color, pillTint(color), Qt::transparent), parent);
    // Content is shown literally, so a name holding angle brackets is not read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::font(ui::TextRole::badge));
    ui::setBoxMargins(label, {8, 3, 8, 3}); // 3 × 8 padding, as a padded label has
    // never narrower than its text: a row that has no room wraps or scrolls
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

void setPill(QLabel *pill, const QString &content, const QColor &color)
{
    // The cast is unchecked: the label must be one that pill() made.
    auto *painted = static_cast<PaintedLabel *>(pill);
    ui::setColourPill(painted, color, pillTint(color), Qt::transparent);
    painted->setTextIfChanged(content);
}

// Takes either kind of label, so a caller filling a reused cell need not know which one it holds.
// Any other widget, or null, is left alone.
void setText(QWidget *label, const QString &content, const QColor &color)
{
    if (auto *elidedLabel = qobject_cast<ElidedLabel *>(label)) {
        elidedLabel->setText(content);
        // An invalid colour, the default argument, keeps the colour the elided label has.
        if (color.isValid() && color != elidedLabel->color())
            elidedLabel->setColor(color);
    } else if (auto *plain = qobject_cast<QLabel *>(label)) {
        plain->setText(content);
        setTextColor(plain, color);
    }
}

// Alignment is done with stretches around the content, and only the horizontal flags are read.
// Right puts the free room before the content, left puts it after, and centre puts it on both
// sides.
QWidget *cell(QWidget *content, Qt::Alignment align, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // the cell takes its column's width; content wider than that is cut, it
    // never widens the column
    row->setSizeConstraint(QLayout::SetNoConstraint);
    if (align & (Qt::AlignRight | Qt::AlignHCenter))
        row->addStretch();
    row->addWidget(content);
    if (align & (Qt::AlignLeft | Qt::AlignHCenter))
        row->addStretch();
    // Flags that name none of the three, such as a vertical one alone, are treated as left.
    if (!(align & (Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignRight)))
        row->addStretch();
    return box;
}

namespace {

// Puts the cells into a band's row layout, each in its column's share.
void fillBand(QHBoxLayout *layout, const QList<QWidget *> &cells, const QList<int> &shares,
              const QList<Qt::Alignment> &aligns, QWidget *row = nullptr)
{
    for (int i = 0; i < cells.size(); ++i) {
        // A null cell still needs a widget, because an entry left out would shift the later cells
        // one column to the left.
        QWidget *content = cells.at(i) ? cells.at(i) : new QWidget(row);
        auto *wrapped = cell(content, aligns.value(i, Qt::AlignLeft), row);
        // Ignoring the content's width makes the shares alone decide. Each band has its own
        // layout, so this is what keeps headings, rows and footer in line. With shares 3, 1, 1 and
        // 548 pixels inside the margins, two gaps of 24 leave 500, split 300, 100 and 100.
        wrapped->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(wrapped, shares.value(i, 1));
    }
}

QWidget *band(const QList<QWidget *> &cells, const QList<int> &shares, const QList<Qt::Alignment> &aligns, int height,
              const QColor &fill, const TableOptions &options)
{
    auto *row = new PaintedBox({.fill = fill});
    // A minimum, not a fixed height, so cells with taller content can make the band grow.
    row->setMinimumHeight(height);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(options.sideMargin, 6, options.sideMargin, 6);
    layout->setSpacing(options.spacing);
    fillBand(layout, cells, shares, aligns);
    return row;
}

QFrame *rule(const QColor &color)
{
    auto *line = new PaintedBox({.fill = color});
    line->setFixedHeight(1);
    return line;
}

} // namespace

namespace {

// What the heading leaves for the rest of the table: the column that rows and footer are added to,
// and the shares and alignments they must repeat. The pointers own nothing; the widgets belong to
// box.
struct TableParts {
    QFrame *box = nullptr;
    QVBoxLayout *column = nullptr;
    QList<int> shares;
    QList<Qt::Alignment> aligns;
};

// The table's box and its heading band.
TableParts tableHead(const QList<Column> &columns, const TableOptions &options)
{
    TableParts parts;
    parts.box = ui::paintedBox(options.radius);
    parts.box->setObjectName(QStringLiteral("reportTable"));
    parts.column = new QVBoxLayout(parts.box);
    // One pixel on each side keeps the filled bands off the box's outline.
    parts.column->setContentsMargins(1, 1, 1, 1);
    parts.column->setSpacing(0);
    QList<QWidget *> headings;
    for (const auto &c : columns) {
        auto *heading = ui::sizedText(c.heading, ui::TextRole::badge, Theme::kTextSecondary);
        QFont font = heading->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        heading->setFont(font);
        headings << heading;
        parts.shares << c.share;
        parts.aligns << c.align;
    }
    auto *head = band(headings, parts.shares, parts.aligns, options.headingHeight, options.headingBand, options);
    head->setObjectName(QStringLiteral("tableHeading"));
    parts.column->addWidget(head);
    parts.column->addWidget(rule(QColor(Theme::kBorder)));
    return parts;
}

void tableFoot(const TableParts &parts, const TableOptions &options, const QList<QWidget *> &footer,
               const QList<int> &footerShares)
{
    // Without footer cells the rule above the footer is left out too.
    if (footer.isEmpty())
        return;
    parts.column->addWidget(rule(QColor(Theme::kBorder)));
    // a footer cell spanning columns stands in the first of them, the
    // others left empty, so the footer keeps the columns' edges
    QList<QWidget *> footCells;
    int first = 0; // the column a footer cell starts under
    for (int i = 0; i < footer.size(); ++i) {
        footCells << footer.at(i);
        // The cell takes its first column whatever its share, then further columns until its share
        // is reached. With column shares 3, 1, 1, 2 and footer shares 5, 2, the first cell covers
        // 3, 4, then 5 and adds two empty cells; the second starts under the fourth column. A
        // share ending inside a column takes that whole column.
        int covered = parts.shares.value(first, 1);
        ++first;
        // A missing footer share defaults to what is already covered, so that cell spans one
        // column. The size test stops a share larger than the columns left.
        while (first < parts.shares.size() && covered < footerShares.value(i, covered)) {
            covered += parts.shares.at(first++);
            footCells << nullptr;
        }
    }
    auto *foot = band(footCells, parts.shares, parts.aligns, options.headingHeight, options.footerBand, options);
    foot->setObjectName(QStringLiteral("tableFooter"));
    parts.column->addWidget(foot);
}

} // namespace

// Builds every row at once, so it suits short lists; the overload with a row count is for long
// ones. The returned box has no parent, and the caller places it.
QFrame *table(const QList<Column> &columns, const QList<QList<QWidget *>> &rows, TableOptions options,
              const QList<QWidget *> &footer, const QList<int> &footerShares)
{
    const TableParts parts = tableHead(columns, options);
    for (int r = 0; r < rows.size(); ++r) {
        // Rules stand between rows only; the heading and the footer bring their own.
        if (r > 0)
            parts.column->addWidget(rule(Theme::color(Theme::kBorder, 0.7)));
        auto *row = band(rows.at(r), parts.shares, parts.aligns, options.rowHeight, QColor(Theme::kSurface), options);
        row->setObjectName(QStringLiteral("tableRow"));
        parts.column->addWidget(row);
    }
    tableFoot(parts, options, footer, footerShares);
    return parts.box;
}

namespace {

// A pooled table row and the cells it keeps.
class TableRow : public PaintedBox {
public:
    TableRow(const TableOptions &options, QWidget *parent) : PaintedBox({.fill = QColor(Theme::kSurface)}, parent)
    {
        setObjectName(QStringLiteral("tableRow"));
        setMinimumHeight(options.rowHeight);
        auto *layout = new QHBoxLayout(this);
        // The same margins and spacing as in band(), which makes the heading. Change them in both
        // places, or the cells no longer stand under their headings.
        layout->setContentsMargins(options.sideMargin, 6, options.sideMargin, 6);
        layout->setSpacing(options.spacing);
    }
    // The cast holds because the constructor installs this layout and nothing here replaces it.
    QHBoxLayout *band() const { return static_cast<QHBoxLayout *>(layout()); }
    // The contents as create made them, not the wrappers that fillBand() puts around them, so fill
    // gets back the very widgets it knows.
    QList<QWidget *> cells;
};

} // namespace

QFrame *table(const QList<Column> &columns, int rowCount, const TableCells &cells, TableOptions options,
              const QList<QWidget *> &footer, const QList<int> &footerShares)
{
    const TableParts parts = tableHead(columns, options);
    // A pooled row makes its cells once and keeps them for every record it shows.
    auto create = [options, make = cells.create, shares = parts.shares, aligns = parts.aligns](QWidget *parent) -> QWidget * {
        // The lambda holds copies of the options, shares and alignments, since the grid calls it
        // long after this function has returned.
        auto *row = new TableRow(options, parent);
        row->cells = make(row);
        fillBand(row->band(), row->cells, shares, aligns, row);
        return row;
    };
    auto fill = [show = cells.fill](QWidget *row, int index) { show(static_cast<TableRow *>(row)->cells, index); };
    // Shared because the height function that captures it is copied. It is given create so that it
    // can measure on rows built just like those shown. Two records with one shape must need the
    // same height, as the second takes what was measured for the first.
    auto heights = std::make_shared<CardHeights>(create);
    // The gap of 1 with a divider colour gives the look of the rules that the other overload adds
    // as widgets.
    auto *rows = new VirtualCardGrid({.stackGap = 1, .divider = Theme::color(Theme::kBorder, 0.7)},
                                     {.create = create,
                                      .bind = fill,
                                      .height =
                                          [heights, fill, options, shape = cells.shape](int index, int width) {
                                              // Without a shape function all rows ask under one
                                              // key, and record 0 is measured on behalf of them
                                              // all.
                                              const int measured = shape ? index : 0;
                                              // The usual row height is the floor: with 50,
                                              // content measured at 38 gives 50 and content
                                              // measured at 74 gives 74.
                                              return std::max(options.rowHeight,
                                                              heights->height(shape ? shape(index) : QString(), width,
                                                                              [&](QWidget *row) { fill(row, measured); }));
                                          },
                                      // Rows of many shapes are arranged at the usual row height and
                                      // measured as they come into view, not all at every search.
                                      .estimate = cells.shape ? std::function<int(int, int)>([options](int, int) {
                                          return options.rowHeight;
                                      })
                                                              : std::function<int(int, int)>()},
                                     parts.box);
    rows->setObjectName(QStringLiteral("tableRows"));
    parts.column->addWidget(rows);
    rows->reset(rowCount);
    tableFoot(parts, options, footer, footerShares);
    return parts.box;
}

// Climbs from the widget to the ancestor whose parent is the grid, which is the pooled row itself,
// and asks the grid for its index. Handlers connected when a cell is created should call this at
// the time of the click, because the row may have moved to another record since. Null, or a widget
// outside any grid, gives -1.
int rowIndexOf(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto *grid = qobject_cast<const VirtualCardGrid *>(widget->parentWidget()))
            return grid->indexOf(widget);
    }
    return -1;
}

QFrame *card(int radius)
{
    auto *box = ui::paintedBox(radius);
    box->setObjectName(QStringLiteral("reportCard"));
    return box;
}

QWidget *header(const QString &title, const QString &caption)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *heading = ui::sizedText(title, ui::TextRole::headline, Theme::kTextPrimary);
    heading->setObjectName(QStringLiteral("reportTitle"));
    auto *line = ui::sizedText(caption, ui::TextRole::label, QFont::Medium, Theme::kTextSecondary);
    line->setObjectName(QStringLiteral("periodCaption"));
    line->setWordWrap(true);
    column->addWidget(heading);
    column->addWidget(line);
    return box;
}

QWidget *equalRow(const QList<QWidget *> &widgets, int gap)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    for (QWidget *w : widgets) {
        // Replaces each widget's own horizontal policy, so that content cannot tip the equal
        // shares: three widgets with a gap of 16 in 632 pixels get 200 each. The vertical policy
        // is kept.
        w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
        // Aligned to the top, a shorter widget keeps its height and is not stretched to the
        // tallest.
        row->addWidget(w, 1, Qt::AlignTop);
    }
    return box;
}

QWidget *nameCell(QWidget *lead, const QString &name, int spacing, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        row->setSpacing(spacing);
    row->addWidget(lead);
    auto *label = elided(name, ui::font(ui::TextRole::body, QFont::Bold), QColor(Theme::kTextPrimary), box);
    // nameOf() looks for this name.
    label->setObjectName(QStringLiteral("cellName"));
    row->addWidget(label, 1);
    return box;
}

QWidget *nameOf(QWidget *nameCell)
{
    // Looking at direct children only keeps a widget nested inside the leading picture from being
    // taken for the name. The result is null for a widget that holds no such child.
    return nameCell->findChild<QWidget *>(QStringLiteral("cellName"), Qt::FindDirectChildrenOnly);
}

QHBoxLayout *pairLine(QWidget *left, QWidget *right)
{
    // The layout has no parent yet; it and its widgets are taken over when the caller adds it to
    // another layout.
    auto *line = new QHBoxLayout;
    line->addWidget(left, 1);
    line->addWidget(right);
    return line;
}

QWidget *loadFailure(const std::function<void()> &retry, const ReportsStore &reports)
{
    auto *box = new PaintedBox(ui::noticeLook(Theme::kError));
    box->setObjectName(QStringLiteral("loadFailure"));
    box->setContentsMargins(1, 1, 1, 1); // the outline's width
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    row->addWidget(new ui::IconLabel(ui::Glyph::warning, Theme::color(Theme::kError), 16));
    auto *message = ui::sizedText(QStringLiteral("Could not load the report"), ui::TextRole::label, Theme::kError);
    message->setObjectName(QStringLiteral("loadFailureText"));
    message->setWordWrap(true);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(message);
    auto *why = ui::sizedText(QString(), ui::TextRole::caption, Theme::kError);
    why->setObjectName(QStringLiteral("loadFailureReason"));
    why->setWordWrap(true);
    texts->addWidget(why);
    row->addLayout(texts, 1);
    auto *button = new ui::Button(QStringLiteral("Retry"), ui::ButtonVariant::outline, ui::ButtonSize::small);
    button->setObjectName(QStringLiteral("retryButton"));
    // With box as the context, the connection ends when the notice is deleted. An empty retry
    // makes the button do nothing.
    QObject::connect(button, &QPushButton::clicked, box, [retry] {
        if (retry)
            retry();
    });
    row->addWidget(button);
    // Comes last because it finds the reason label and the button by name, so both must already be
    // in the box.
    showLoadFailure(box, reports);
    return box;
}

void showLoadFailure(QWidget *loadFailure, const ReportsStore &reports)
{
    // The store is read once per call and not observed, so this must be called again after each
    // load that fails.
    const QString reason = reports.reportLoadFailure.value();
    if (auto *why = loadFailure->findChild<QLabel *>(QStringLiteral("loadFailureReason"))) {
        why->setText(reason);
        why->setVisible(!reason.isEmpty());
    }
    if (auto *retry = loadFailure->findChild<QPushButton *>(QStringLiteral("retryButton")))
        retry->setVisible(!reports.reportLoadRefused.value());
}

QWidget *loadingLine()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("reportLoading"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(2, 4, 2, 4);
    row->setSpacing(10);
    row->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 16, 2, box));
    auto *text = ui::sizedText(QStringLiteral("Loading the report…"), ui::TextRole::label, Theme::kTextSecondary);
    text->setObjectName(QStringLiteral("reportLoadingText"));
    row->addWidget(text, 1);
    return box;
}

// Makes a card that stays for good, unlike the pooled ones of rowCards(). The caller fills the
// returned column, which belongs to the card.
QVBoxLayout *rowCard(QBoxLayout *list, int radius, const QMargins &margins)
{
    auto *box = card(radius);
    box->setProperty("reportRow", true);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(margins);
    list->addWidget(box);
    return column;
}

QWidget *rowCards(int count, const std::function<void(QVBoxLayout *, int)> &fill, int spacing, int radius,
                  const QMargins &margins, const std::function<QString(int)> &shape)
{
    auto create = [radius, margins](QWidget *parent) {
        auto *box = ui::paintedBox(radius, parent);
        box->setObjectName(QStringLiteral("reportCard"));
        box->setProperty("reportRow", true);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(margins);
        return box;
    };
    // A pooled card is emptied and filled with the row it shows.
    auto bind = [fill](QWidget *box, int index) {
        // The cast relies on create above giving each card a vertical layout.
        auto *column = static_cast<QVBoxLayout *>(box->layout());
        ui::clearLayout(column);
        // Since the card was emptied, fill has to build the whole content each time, and must not
        // keep pointers to widgets from an earlier call. It is also used for measuring, so it
        // should do nothing but fill the column.
        fill(column, index);
    };
    auto heights = std::make_shared<CardHeights>(create);
    auto *cards = new VirtualCardGrid({.stackGap = spacing},
                                      {.create = create,
                                       .bind = bind,
                                       .height =
                                           [heights, bind, shape](int index, int width) {
                                               // Without a shape, row 0 is measured and its height
                                               // serves every card at that width. With one, the
                                               // first row asked for of each shape is measured.
                                               if (!shape)
                                                   return heights->height(QString(), width,
                                                                          [&bind](QWidget *box) { bind(box, 0); });
                                               return heights->height(shape(index), width,
                                                                      [&bind, index](QWidget *box) { bind(box, index); });
                                           }});
    cards->setObjectName(QStringLiteral("reportRowCards"));
    cards->reset(count);
    return cards;
}

QLabel *iconBadge(const QPixmap &glyph, int size, int radius, const QColor &fill)
{
    auto *badge = new ui::MarkLabel(ui::MarkShape::tile);
    badge->setFixedSize(size, size);
    badge->setAlignment(Qt::AlignCenter);
    // Shares the setter used for later changes, so a new badge and a reused one look alike.
    setIconBadge(badge, glyph, radius, fill);
    return badge;
}

void setIconBadge(QLabel *badge, const QPixmap &glyph, int radius, const QColor &fill)
{
    badge->setPixmap(glyph);
    // Radius and fill apply only to a badge from iconBadge() or another MarkLabel; a plain label
    // just gets the picture.
    if (auto *mark = qobject_cast<ui::MarkLabel *>(badge)) {
        mark->setCornerRadius(radius);
        mark->setColour(fill);
    }
}

} // namespace ReportUi

} // namespace dinevo
