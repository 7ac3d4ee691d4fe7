#include "widgets/virtual_card_grid.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/soft_shadow.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace dinevo {

namespace {

// The soft card shadow: 18 px blur, 4 px down, slate at 6 %.
SoftShadowLook cardShadow(int radius)
{
    return {.radius = radius, .blur = 18, .dy = 4, .colour = Theme::color(Theme::kSlate900, 15 / 255.0)};
}

} // namespace

// ---------------------------------------------------------------------------
// Column rules
// ---------------------------------------------------------------------------

VirtualCardGrid::Columns VirtualCardGrid::columnsFor(const QList<QPair<int, int>> &thresholds, int gap, double width)
{
    for (const auto &[minWidth, columns] : thresholds) {
        if (width >= minWidth && columns > 1)
            return {columns, (width - gap * (columns - 1)) / columns};
    }
    return {1, width};
}

VirtualCardGrid::ColumnRule VirtualCardGrid::thresholdColumns(QList<QPair<int, int>> thresholds, int gap)
{
    return [thresholds = std::move(thresholds), gap](double width) { return columnsFor(thresholds, gap, width); };
}

VirtualCardGrid::ColumnRule VirtualCardGrid::maxWidthColumns(int maxWidth, int gap)
{
    return [maxWidth, gap](double width) {
        const int count = std::max(1, int(std::ceil(width / (maxWidth + gap))));
        return Columns{count, (width - gap * (count - 1)) / count};
    };
}

// ---------------------------------------------------------------------------
// Grid
// ---------------------------------------------------------------------------

VirtualCardGrid::VirtualCardGrid(Options options, Cards cards, QWidget *parent)
    : QWidget(parent), _options(std::move(options)), _cards(std::move(cards))
{
    if (!_options.columns)
        _options.columns = [](double width) { return Columns{1, width}; };
    setAttribute(Qt::WA_TranslucentBackground);
    // What the grid paints stands at the cards, from the top: a list growing
    // or shrinking below the view repaints nothing in it.
    setAttribute(Qt::WA_StaticContents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

VirtualCardGrid::~VirtualCardGrid() = default;

void VirtualCardGrid::reset(int count)
{
    _count = std::max(0, count);
    // Every built card now stands for another record: all go back to the pool.
    for (QWidget *card : std::as_const(_built))
        _spare.append(card);
    _built.clear();
    // At the same width the cards that stay where they stood are not
    // painted again; _place repaints what moves, changes or goes.
    const bool sameWidth = _arrangement.width >= 0 && _arrangement.width == width();
    _arrangement = Arrangement{};
    _invalidateOtherWidth();
    _warm = false;
    _stocked = false;
    _relayout(!sameWidth);
}

void VirtualCardGrid::refresh(int index)
{
    refresh(QList<int>{index});
}

void VirtualCardGrid::refresh(const QList<int> &indexes)
{
    bool otherMoved = false;
    bool moved = false;
    for (int index : indexes) {
        if (index < 0 || index >= _count)
            continue;
        // The arrangement kept for the other width the layout asks about (a
        // scroll view asks with and without its scroll bar) takes the
        // changed heights: arranging it anew would ask every record's height.
        if (_otherWidth.width > 0 && index < _otherWidth.heights.size()
            && std::size_t(index) < _otherWidth.exact.size()) {
            const int cardWidth = std::max(1, int(std::floor(_otherWidth.columns.cardWidth)));
            const bool exact = _otherWidth.exact[std::size_t(index)] || !_cards.estimate;
            const int h = std::max(0, (exact ? _cards.height : _cards.estimate)(index, cardWidth));
            if (h != _otherWidth.heights[index]) {
                _otherWidth.heights[index] = h;
                otherMoved = true;
            }
        } else {
            _invalidateOtherWidth();
        }
        if (_arrangement.width >= 0 && index < _arrangement.heights.size()
            && std::size_t(index) < _arrangement.exact.size()) {
            const int h = std::max(0, _cards.height(index, int(std::floor(_arrangement.columns.cardWidth))));
            _arrangement.exact[index] = true;
            if (h != _arrangement.heights[index]) {
                _arrangement.heights[index] = h;
                moved = true;
            }
        }
    }
    // The rows laid out once, however many records changed.
    if (otherMoved && _otherWidth.width > 0)
        _arrangeRows(_otherWidth);
    if (moved)
        _rearrange();
    for (int index : indexes)
        if (QWidget *card = index >= 0 && index < _count ? _built.value(index, nullptr) : nullptr)
            _cards.bind(card, index);
    _place();
}

void VirtualCardGrid::rebind()
{
    for (auto it = _built.cbegin(); it != _built.cend(); ++it)
        _cards.bind(it.value(), it.key());
}

int VirtualCardGrid::indexOf(const QWidget *card) const
{
    for (auto it = _built.cbegin(); it != _built.cend(); ++it)
        if (it.value() == card)
            return it.key();
    return -1;
}

VirtualCardGrid::Arrangement VirtualCardGrid::_arrange(int width) const
{
    Arrangement a;
    a.width = width;
    a.columns = _options.columns(width);
    if (a.columns.count < 1)
        a.columns = {1, double(width)};
    const int cardWidth = std::max(1, int(std::floor(a.columns.cardWidth)));
    a.heights.resize(_count);
    a.exact.assign(std::size_t(_count), char(!_cards.estimate));
    if (width > 0) { // no width yet: nothing to measure
        const auto &heightOf = _cards.estimate ? _cards.estimate : _cards.height;
        for (int i = 0; i < _count; ++i)
            a.heights[i] = std::max(0, heightOf(i, cardWidth));
    }
    _arrangeRows(a);
    return a;
}

void VirtualCardGrid::_arrangeRows(Arrangement &a) const
{
    const int perRow = a.columns.count;
    const int rows = (_count + perRow - 1) / perRow;
    const int gap = perRow == 1 ? _options.stackGap : _options.rowGap;
    a.rowTops.resize(rows);
    a.rowHeights.resize(rows);
    int y = 0;
    for (int row = 0; row < rows; ++row) {
        int h = 0;
        for (int i = row * perRow; i < std::min(_count, (row + 1) * perRow); ++i)
            h = std::max(h, a.heights[i]);
        a.rowTops[row] = y;
        a.rowHeights[row] = h;
        y += h;
        if (row + 1 < rows || (perRow == 1 && _options.trailingStackGap))
            y += gap;
    }
    a.total = y;
}

QRect VirtualCardGrid::cardRect(int index) const
{
    if (index < 0 || index >= _count || _arrangement.width < 0)
        return {};
    const int perRow = _arrangement.columns.count;
    const int row = index / perRow;
    const int column = index % perRow;
    const int cardWidth = std::max(1, int(std::floor(_arrangement.columns.cardWidth)));
    if (perRow == 1)
        return QRect(0, _arrangement.rowTops[row], width(), _arrangement.heights[index]);
    const int x = int(std::round(column * (_arrangement.columns.cardWidth + _options.columnGap)));
    return QRect(x, _arrangement.rowTops[row], cardWidth, _arrangement.heights[index]);
}

int VirtualCardGrid::heightForWidth(int width) const
{
    if (width <= 0)
        return 0;
    if (width == _arrangement.width)
        return _arrangement.total;
    if (width != _otherWidth.width)
        _otherWidth = _arrange(width);
    return _otherWidth.total;
}

QSize VirtualCardGrid::sizeHint() const
{
    return QSize(200, _arrangement.width >= 0 ? _arrangement.total : 0);
}

QSize VirtualCardGrid::minimumSizeHint() const
{
    return QSize(0, 0);
}

void VirtualCardGrid::_relayout(bool repaintAll)
{
    if (!isVisible()) {
        // Laid out once shown: a hidden grid (another page, another tab)
        // measures nothing.
        _arrangement = Arrangement{};
        return;
    }
    if (_otherWidth.width == width() && width() >= 0) {
        _arrangement = std::move(_otherWidth);
        _otherWidth = Arrangement{};
    } else {
        _arrangement = _arrange(width());
    }
    _columns = _arrangement.columns;
    if (minimumHeight() != _arrangement.total)
        setMinimumHeight(_arrangement.total);
    updateGeometry();
    if (repaintAll) {
        for (auto it = _built.cbegin(); it != _built.cend(); ++it)
            it.value()->setGeometry(cardRect(it.key()));
        update();
    } else {
        for (auto it = _built.cbegin(); it != _built.cend(); ++it)
            _moveCard(it.value(), cardRect(it.key()));
    }
    _place();
}

void VirtualCardGrid::_updateCardArea(const QRect &rect)
{
    if (rect.isEmpty())
        return;
    const int margin = _options.shadow ? softShadowMargin(cardShadow(_options.shadowRadius)) : 0;
    const int above = std::max(margin, _options.divider.isValid() ? _options.stackGap : 0);
    update(rect.adjusted(-margin, -above, margin, margin));
}

void VirtualCardGrid::_moveCard(QWidget *card, const QRect &rect)
{
    const QRect was = card->geometry();
    if (was == rect)
        return;
    if (!card->isHidden())
        _updateCardArea(was);
    _updateCardArea(rect);
    card->setGeometry(rect);
}

void VirtualCardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (width() != _arrangement.width)
        _relayout();
    else
        _place();
}

void VirtualCardGrid::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    _place();
}

void VirtualCardGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _followScrollViews();
    if (width() != _arrangement.width)
        _relayout();
    else
        _place();
}

bool VirtualCardGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        _followScrollViews();
    return QWidget::event(event);
}

// Scrolling any view above the grid, or resizing its viewport or any
// widget between (a parent that grows after the grid did), changes what is
// in view.
void VirtualCardGrid::_followScrollViews()
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        w->removeEventFilter(this);
        w->installEventFilter(this);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &VirtualCardGrid::_place,
                    Qt::UniqueConnection);
            connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, &VirtualCardGrid::_place,
                    Qt::UniqueConnection);
            area->viewport()->removeEventFilter(this);
            area->viewport()->installEventFilter(this);
        }
        if (w->isWindow())
            break;
    }
}

bool VirtualCardGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        _placeNextTurn(); // after the view's own layout has run
    return QWidget::eventFilter(watched, event);
}

QRect VirtualCardGrid::_viewRect() const
{
    if (!isVisible())
        return {};
    QRect view = rect();
    for (const QWidget *w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        view &= QRect(mapFrom(parent, QPoint(0, 0)), parent->size());
        if (view.isEmpty())
            return {};
    }
    return view;
}

// The rows the views above the grid show, in the grid's coordinates: top
// above bottom when nothing of the grid is in view (the view then lies
// above or below it).
std::pair<int, int> VirtualCardGrid::_viewRows() const
{
    int top = 0;
    int bottom = height() - 1;
    for (const QWidget *w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        const int parentTop = mapFrom(parent, QPoint(0, 0)).y();
        top = std::max(top, parentTop);
        bottom = std::min(bottom, parentTop + parent->height() - 1);
    }
    return {top, bottom};
}

// A grid taller than the parent whose layout holds it is between two passes
// of that layout (a page being laid out: the parent not yet grown, the
// grid's place in it not yet known). Cards built then would be for rows that
// leave the view at the next pass.
bool VirtualCardGrid::_awaitingLayout() const
{
    const QWidget *parent = parentWidget();
    return parent && !isWindow() && parent->layout() && y() + height() > parent->height();
}

// One place on the next turn of the event loop however often asked, as
// things then stand: by then the layouts have had their pass.
void VirtualCardGrid::_placeNextTurn()
{
    if (_placeQueued)
        return;
    _placeQueued = true;
    QTimer::singleShot(0, this, [this] {
        _placeQueued = false;
        _placeAnyway = true;
        _place();
        _placeAnyway = false;
    });
}

void VirtualCardGrid::_place()
{
    if (_placing || _arrangement.width < 0)
        return;
    if (_awaitingLayout() && !_placeAnyway && _count > 0 && isVisible()) {
        // The layout's next pass moves or resizes the grid, which places
        // the cards then; should none come before the frame (a parent that
        // stays shorter than the grid), they are placed as things stand.
        _placeNextTurn();
        return;
    }
    _placing = true;
    const auto [first, last] = _measureRecordsInView();
    _parkCardsOutside(first, last);
    _fillCardsInView(first, last);
    _showCardsInView(first, last);
    _placing = false;
    _queueCardsBeyondView();
}

// The records in view (and within the overscan once warm), first…last, their
// heights measured; none (0…-1) while the grid is hidden or empty.
std::pair<int, int> VirtualCardGrid::_measureRecordsInView()
{
    int first = 0;
    int last = -1;
    // Measuring the estimated records in view moves the rows below them:
    // find the range again until it holds only measured records.
    const int overscan = _warm ? _options.overscan : 0;
    for (int pass = 0; pass < 4 && isVisible() && _count > 0; ++pass) {
        const auto [viewTop, viewBottom] = _viewRows();
        const int top = viewTop - overscan;
        const int bottom = viewBottom + overscan;
        const auto &tops = _arrangement.rowTops;
        const auto &heights = _arrangement.rowHeights;
        // The first row that ends below top, the last that starts above bottom.
        int firstRow = int(std::upper_bound(tops.begin(), tops.end(), top) - tops.begin()) - 1;
        firstRow = std::max(0, firstRow);
        if (tops[firstRow] + heights[firstRow] < top)
            ++firstRow;
        const int lastRow = int(std::upper_bound(tops.begin(), tops.end(), bottom) - tops.begin()) - 1;
        const int perRow = _arrangement.columns.count;
        first = firstRow * perRow;
        last = std::min(_count - 1, (lastRow + 1) * perRow - 1);
        if (!_measureRange(first, last))
            break;
    }
    return {first, last};
}

// Cards that left the view go back to the pool.
void VirtualCardGrid::_parkCardsOutside(int first, int last)
{
    for (auto it = _built.begin(); it != _built.end();) {
        if (it.key() < first || it.key() > last) {
            _updateCardArea(it.value()->geometry());
            it.value()->hide();
            _spare.append(it.value());
            it = _built.erase(it);
        } else {
            ++it;
        }
    }
}

// A card becomes record index's, placed among the grid's children in record
// order.
void VirtualCardGrid::_adopt(int index, QWidget *card)
{
    auto next = _built.upperBound(index);
    if (next != _built.end())
        card->stackUnder(next.value());
    else
        card->raise();
    _built.insert(index, card);
}

// The records that came into view get a card: first a spare card that shows
// the record already, then any spare card, filled.
void VirtualCardGrid::_fillCardsInView(int first, int last)
{
    QList<int> unfilled;
    for (int i = first; i <= last; ++i) {
        if (_built.contains(i))
            continue;
        qsizetype kept = -1;
        if (_cards.shows) {
            for (qsizetype s = 0; s < _spare.size() && kept < 0; ++s)
                if (_cards.shows(_spare[s], i))
                    kept = s;
        }
        if (kept >= 0)
            _adopt(i, _spare.takeAt(kept));
        else
            unfilled.append(i);
    }
    for (int i : std::as_const(unfilled)) {
        QWidget *card = nullptr;
        if (!_spare.isEmpty()) {
            card = _spare.takeLast();
        } else {
            card = _cards.create(this);
            if (card->parentWidget() != this)
                card->setParent(this);
        }
        _cards.bind(card, i);
        // What the card paints itself changes with its record, not only
        // what its children show.
        if (!card->isHidden())
            card->update();
        _adopt(i, card);
    }
}

// The cards in view where their records stand, the spare ones hidden.
void VirtualCardGrid::_showCardsInView(int first, int last)
{
    for (int i = first; i <= last; ++i) {
        QWidget *card = _built.value(i);
        if (card->isHidden()) {
            card->setGeometry(cardRect(i));
            _updateCardArea(card->geometry());
            card->show();
        } else {
            _moveCard(card, cardRect(i));
        }
    }
    for (QWidget *card : std::as_const(_spare)) {
        if (!card->isHidden()) {
            _updateCardArea(card->geometry());
            card->hide();
        }
    }
}

// The cards just outside the view follow once the frame showing the ones in
// it is out (a timer runs after the posted repaint), ready for the first
// scroll steps; then the spare cards for the stretch below them.
void VirtualCardGrid::_queueCardsBeyondView()
{
    if (!_warm && !_warmQueued && _options.overscan > 0 && _count > 0 && isVisible()) {
        _warmQueued = true;
        QTimer::singleShot(1, this, [this] {
            _warmQueued = false;
            _warm = true;
            _place();
        });
    } else if (_warm && !_stocked && !_stockQueued && _count > 0 && isVisible()) {
        _stockQueued = true;
        QTimer::singleShot(1, this, [this] {
            _stockQueued = false;
            _stockSpares();
        });
    }
}

// The records of the stretch of one overscan below the built ones, measured,
// and spare cards enough to show them: the first scroll steps down (the
// pool fills from the top only once cards scroll out past the overscan
// above) then fill cards that exist, at heights already known.
void VirtualCardGrid::_stockSpares()
{
    if (_stocked || !_warm || _arrangement.width < 0 || !isVisible() || _count == 0 || _built.isEmpty())
        return;
    _stocked = true;
    const auto &tops = _arrangement.rowTops;
    const int perRow = _arrangement.columns.count;
    const int lastBuiltRow = _built.lastKey() / perRow;
    if (lastBuiltRow + 1 >= tops.size())
        return;
    const int bottom = tops[lastBuiltRow + 1] + _options.overscan;
    const int lastRow = int(std::upper_bound(tops.begin(), tops.end(), bottom) - tops.begin()) - 1;
    const int first = (lastBuiltRow + 1) * perRow;
    const int last = std::min(_count - 1, (lastRow + 1) * perRow - 1);
    // Rows below the view move; nothing in view does.
    _measureRange(first, last);
    for (int wanted = last - first + 1; _spare.size() < wanted;) {
        QWidget *card = _cards.create(this);
        if (card->parentWidget() != this)
            card->setParent(this);
        card->hide();
        card->ensurePolished();
        _spare.append(card);
    }
}

// Replaces the estimated heights of records first…last by measured ones;
// true when any row moved.
bool VirtualCardGrid::_measureRange(int first, int last)
{
    if (!_cards.estimate || _arrangement.width <= 0)
        return false;
    const int cardWidth = std::max(1, int(std::floor(_arrangement.columns.cardWidth)));
    bool moved = false;
    for (int i = std::max(0, first); i <= last && i < _arrangement.heights.size() && std::size_t(i) < _arrangement.exact.size(); ++i) {
        if (_arrangement.exact[i])
            continue;
        _arrangement.exact[i] = true;
        const int h = std::max(0, _cards.height(i, cardWidth));
        if (h != _arrangement.heights[i]) {
            _arrangement.heights[i] = h;
            moved = true;
        }
    }
    if (!moved)
        return false;
    _rearrange();
    return true;
}

void VirtualCardGrid::_rearrange()
{
    _arrangeRows(_arrangement);
    if (minimumHeight() != _arrangement.total)
        setMinimumHeight(_arrangement.total);
    updateGeometry();
    for (auto it = _built.cbegin(); it != _built.cend(); ++it)
        _moveCard(it.value(), cardRect(it.key()));
}

void VirtualCardGrid::ensureVisible(int index)
{
    const QRect r = cardRect(index);
    if (r.isEmpty())
        return;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            const QPoint topLeft = mapTo(area->widget(), r.topLeft());
            area->ensureVisible(topLeft.x() + r.width() / 2, topLeft.y() + r.height() / 2, r.width() / 2,
                                r.height() / 2);
            break;
        }
        if (w->isWindow())
            break;
    }
    _place();
}

void VirtualCardGrid::paintEvent(QPaintEvent *event)
{
    bool missing = false;
    QPainter painter(this);
    const QRect exposed = event->rect();
    const SoftShadowLook shadow = cardShadow(_options.shadowRadius);
    const int margin = softShadowMargin(shadow);
    const bool dividers = _options.divider.isValid() && _arrangement.columns.count == 1 && _options.stackGap > 0;
    for (auto it = _built.cbegin(); it != _built.cend(); ++it) {
        const QRect r = cardRect(it.key());
        if (_options.shadow && r.adjusted(-margin, -margin, margin, margin).intersects(exposed))
            paintSoftShadow(painter, r, shadow);
        if (dividers && it.key() > 0)
            painter.fillRect(QRect(0, r.top() - _options.stackGap, width(), _options.stackGap), _options.divider);
    }
    // A card slot in view without its card (a change the grid did not hear
    // of): build it on the next turn.
    if (_count > 0 && !_placeQueued) {
        const QRect view = _viewRect() & exposed;
        if (!view.isEmpty()) {
            const auto &tops = _arrangement.rowTops;
            const int row = std::max(0, int(std::upper_bound(tops.begin(), tops.end(), view.top()) - tops.begin()) - 1);
            const int index = row * _arrangement.columns.count;
            missing = index < _count && !_built.contains(index) && cardRect(index).intersects(view);
        }
    }
    if (missing)
        _placeNextTurn();
}

// ---------------------------------------------------------------------------
// Heights
// ---------------------------------------------------------------------------

CardHeights::CardHeights(std::function<QWidget *(QWidget *parent)> create) : _create(std::move(create)) {}

CardHeights::~CardHeights()
{
    delete _probe;
}

QWidget *CardHeights::probe()
{
    if (!_probe) {
        _probe = _create(nullptr);
        _probe->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return _probe;
}

int CardHeights::height(const QString &key, int width, const std::function<void(QWidget *)> &bind)
{
    // Kept per width: a scroll view asks at two widths in turn (with and
    // without its scroll bar), and a width seen before keeps its heights. A
    // window resized through many widths starts afresh now and then.
    if (width != _width) {
        _width = width;
        if (_known.size() > 4096)
            _known.clear();
    }
    const QString widthKey = QString::number(width) + QChar(0x1f) + key;
    if (auto it = _known.constFind(widthKey); it != _known.constEnd())
        return it.value();
    QWidget *card = probe();
    bind(card);
    const int h = measure(card, width);
    _known.insert(widthKey, h);
    return h;
}

namespace {

// What a shown widget's layout activation does to its tree: every item
// forgets its cached sizes.
void forgetSizes(QLayoutItem *item)
{
    item->invalidate();
    if (QLayout *layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            forgetSizes(layout->itemAt(i));
    } else if (QWidget *widget = item->widget(); widget && widget->layout()) {
        forgetSizes(widget->layout());
    }
}

} // namespace

int CardHeights::measure(QWidget *card, int width)
{
    if (QLayout *layout = card->layout())
        forgetSizes(layout);
    const int h = card->heightForWidth(width);
    return h >= 0 ? h : card->sizeHint().height();
}

} // namespace dinevo
