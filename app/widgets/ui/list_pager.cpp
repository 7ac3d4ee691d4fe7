/*
 * Turns a row count and a requested page into a clamped slice of the list, and draws the strip
 * that shows the slice and asks for its neighbours. The bar keeps a copy of the last page it was
 * given and does not advance it on a click: the click only emits a request, and the owner has to
 * answer with setPage for the strip to change. A refresh runs in a fixed order, because the button
 * looks read the enabled states and the layout reads the widths of the new texts.
 */
#include "widgets/ui/looks.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/painted_parts.h"

#include "platform/theme.h"
#include "widgets/ui/icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace dinevo {

// Out-of-range input is clamped, so the result keeps 0 <= start <= end <= total. With 45 rows at
// 20 a page, page 3 gives start 40 and end 45, and asking for page 9 gives the same.
ListPage ListPage::of(int total, int requestedPage, int perPage)
{
    ListPage p;
    p.total = std::max(0, total);
    perPage = std::max(1, perPage);
    // Rounds up: (45 + 19) / 20 = 3 pages. The sum is made in 64 bits because a total near the int
    // limit would overflow.
    const qint64 pages = (qint64(p.total) + perPage - 1) / perPage;
    // An empty list still has one page, so the clamp of page below has a valid range.
    p.pageCount = int(std::clamp<qint64>(pages, 1, kMaxPages));
    p.page = std::clamp(requestedPage, 1, p.pageCount);
    p.start = int(std::min<qint64>(qint64(p.page - 1) * perPage, p.total));
    // A short last page ends at total: page 3 of 45 rows would run to 60 and stops at 45. The
    // product can pass the int limit even when total does not.
    p.end = int(std::clamp<qint64>(qint64(p.page) * perPage, 0, p.total));
    return p;
}

QString ListPage::showingText(const QString &noun) const
{
    // Rows are counted from 1 for the reader, so start 40 and end 45 read 41-45; without the zero
    // case an empty list would read 1-0.
    const int first = total == 0 ? 0 : start + 1;
    return QStringLiteral("Showing %1-%2 of %3 %4").arg(first).arg(end).arg(total).arg(noun);
}

QString ListPage::pageText() const
{
    return QStringLiteral("Page %1 of %2").arg(page).arg(pageCount);
}

ListPagerBar::ListPagerBar(QString noun, QWidget *parent) : QWidget(parent), _noun(std::move(noun))
{
    _grid = new QGridLayout(this);
    // Keeps the layout from imposing the width of both groups on one line as the bar's minimum;
    // minimumSizeHint reports the narrower, wrapped width instead.
    _grid->setSizeConstraint(QLayout::SetNoConstraint);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(Theme::kSpace12);
    _grid->setVerticalSpacing(Theme::kSpace8);

    _summary = new QLabel(this);
    _summary->setObjectName(QStringLiteral("pagerSummary"));
    _summary->setFont(ui::font(ui::TextRole::label, QFont::Medium));
    setTextColor(_summary, Theme::color(Theme::kTextSecondary));

    _controls = new QWidget(this);
    auto *row = new QHBoxLayout(_controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Theme::kSpace8);
    _previous = new PaintedButton(QStringLiteral("Previous"), PaintedLook{}, _controls);
    _previous->setObjectName(QStringLiteral("pagerPrevious"));
    _next = new PaintedButton(QStringLiteral("Next"), PaintedLook{}, _controls);
    _next->setObjectName(QStringLiteral("pagerNext"));
    _next->setLayoutDirection(Qt::RightToLeft); // the chevron after the word
    for (auto *b : {_previous, _next}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(ui::font(ui::TextRole::label));
        b->setMinimumHeight(34);
        b->setIconSize(QSize(14, 14));
    }
    _pageBox = new PaintedLabel(QString(),
                                PaintedLook{.fill = Theme::color(Theme::kFieldFill),
                                            .border = Theme::color(Theme::kBorder),
                                            .radius = Theme::kRadiusSmall,
                                            .text = Theme::color(Theme::kTextPrimary)},
                                _controls);
    _pageBox->setObjectName(QStringLiteral("pagerPageBox"));
    _pageBox->setFont(ui::font(ui::TextRole::strong));
    _pageBox->setAlignment(Qt::AlignCenter);
    _pageBox->setMinimumHeight(34);
    _pageBox->setContentsMargins(12, 0, 12, 0);
    row->addWidget(_previous);
    row->addWidget(_pageBox);
    row->addWidget(_next);

    // The number sent is relative to the page last set, and the check keeps it within 1 …
    // pageCount.
    connect(_previous, &QPushButton::clicked, this, [this] {
        if (_page.hasPrevious())
            emit pageRequested(_page.page - 1);
    });
    connect(_next, &QPushButton::clicked, this, [this] {
        if (_page.hasNext())
            emit pageRequested(_page.page + 1);
    });
    // Starts as an empty list. This call also puts the two groups into the grid, which happens
    // only in _arrange.
    setPage(ListPage::of(0, 1));
}

void ListPagerBar::setIncomplete(bool incomplete)
{
    _incomplete = incomplete;
    // Runs the whole refresh on the page already held, because the suffix changes the summary's
    // width and with it, perhaps, the wrap.
    setPage(_page);
}

void ListPagerBar::setPage(const ListPage &page)
{
    _page = page;
    _summary->setText(page.showingText(_noun) + (_incomplete ? QStringLiteral(" so far") : QString()));
    _pageBox->setText(page.pageText());
    _previous->setEnabled(page.hasPrevious());
    _next->setEnabled(page.hasNext());
    _styleButtons();
    _arrange();
}

// Must run after the enabled states are set. An icon gets its colour when it is made, so a change
// of state needs new icons as well as a new look.
void ListPagerBar::_styleButtons()
{
    const QColor faded = Theme::color(Theme::kTextMuted, 0.7);
    const QColor active = Theme::color(Theme::kTextPrimary);
    _previous->setIcon(ui::icon(ui::Glyph::chevronLeft, _previous->isEnabled() ? active : faded, 14));
    _next->setIcon(ui::icon(ui::Glyph::chevronRight, _next->isEnabled() ? active : faded, 14));
    // White with an outline, tinted under the pointer; a button that cannot
    // page further fades to its outline.
    const PaintedLook enabled{.fill = Theme::color(Theme::kSurface),
                              .border = Theme::color(Theme::kBorder),
                              .radius = Theme::kRadiusSmall,
                              .text = active,
                              .hoverFill = Theme::color(Theme::kFieldFill)};
    const PaintedLook disabled{.border = Theme::color(Theme::kBorder, 0.6), .radius = Theme::kRadiusSmall, .text = faded};
    for (auto *b : {_previous, _next}) {
        // The members are declared as QPushButton, but the constructor makes both as
        // PaintedButton; the cast depends on that.
        auto *painted = static_cast<PaintedButton *>(b);
        painted->setLook(b->isEnabled() ? enabled : disabled);
    }
}

// Measures the wrapped form: the wider group's width, and both heights with the gap between them,
// also while the bar is on one line.
QSize ListPagerBar::minimumSizeHint() const
{
    const QSize a = _summary->minimumSizeHint();
    const QSize b = _controls->minimumSizeHint();
    return {qMax(a.width(), b.width()), a.height() + _grid->verticalSpacing() + b.height()};
}

void ListPagerBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _arrange();
}

void ListPagerBar::_arrange()
{
    const int need = _summary->sizeHint().width() + _grid->horizontalSpacing() + _controls->sizeHint().width();
    // A width of 0 counts as wide enough, so a bar without a size stays on one line.
    const bool wrap = width() > 0 && width() < need;
    // The count lets the first call through: _wrapped starts as false, so a first one-line
    // arrangement would otherwise seem done and leave the grid empty.
    if (wrap == _wrapped && _grid->count() == 2)
        return;
    _wrapped = wrap;
    _grid->removeWidget(_summary);
    _grid->removeWidget(_controls);
    // Column stretch outlives removeWidget, so it is cleared before the new form sets its own.
    _grid->setColumnStretch(0, 0);
    _grid->setColumnStretch(1, 0);
    if (wrap) {
        _grid->addWidget(_summary, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
        _grid->addWidget(_controls, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        _grid->addWidget(_summary, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        _grid->addWidget(_controls, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
        // The summary's column takes the spare width, which pushes the controls to the right edge.
        _grid->setColumnStretch(0, 1);
    }
}

} // namespace dinevo
