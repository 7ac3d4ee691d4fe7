/*
 * Lays out the expenses page and keeps it in step with MoneyStore. The fixed parts are built once
 * in the constructor; after that, store notifiers and the controls' handlers mostly change a field
 * and schedule _rebuild, which filters the vouchers, refreshes header and filter controls and cuts
 * out one page. For that page it takes the cheapest way that fits: leave the rows, rebind them, or
 * clear and build anew. _pager, _shown and _rows describe what the list layout holds at the
 * moment, so they have to change together with it. Loads start on the first show, on a revisit,
 * and from Refresh and Retry.
 */
#include "restaurant/views/expenses/restaurant_expenses_view.h"

#include "platform/csv.h"
#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/notices.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/money_store.h"
#include "restaurant/views/expenses/expense_list_rows.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/choice.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icons.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/ui/list_pager.h"
#include "widgets/ui/chip_strip.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/title_row.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/kept_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

namespace {

using ui::sizedLabel;

// Must read the same as the kAll of the rules, which is a separate constant: the selections set
// here are compared with it there by value.
const QString kAll = QStringLiteral("All");

// The button is returned without a parent; it gets one when _arrangeHeader puts it in the header's
// grid.
ui::Button *outlinedButton(const QString &text, ui::Glyph glyph)
{
    auto *b = new ui::Button(text, ui::ButtonVariant::outline);
    b->setGlyph(glyph);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantExpensesView::RestaurantExpensesView(MoneyStore &money, SessionStore &session, QWidget *parent)
    : QWidget(parent), _money(money), _session(session)
{
    setObjectName(QStringLiteral("RestaurantExpensesView"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Theme::kSpace16);
    // The layout does not force its own minimum size on the page, so the page can be made narrow
    // and _arrangeHeader can answer to the width.
    col->setSizeConstraint(QLayout::SetNoConstraint);

    col->addWidget(_buildHeader());

    // Built once and then only shown or hidden: _rebuild decides between this sign and the filters
    // with the list.
    _loading = ui::loadingState(QStringLiteral("Loading expenses from server..."),
                                       QColor::fromRgba(kExpenseColor));
    _loading->setObjectName(QStringLiteral("expensesLoading"));
    col->addWidget(_loading);

    _filtersCard = _buildSearchAndFilters();
    col->addWidget(_filtersCard);

    // A first page shown alone wears it while the rest of the book comes.
    _loadingMore = ui::loadingMoreSign();
    _loadingMore->hide();
    col->addWidget(_loadingMore);

    // The changing part has a host and layout of its own, so _clearList can empty it without
    // touching the header or the filters.
    _listHost = new QWidget;
    _listHost->setObjectName(QStringLiteral("expensesList"));
    _listLayout = new QVBoxLayout(_listHost);
    _listLayout->setContentsMargins(0, 0, 0, 0);
    _listLayout->setSpacing(0);
    col->addWidget(_listHost);
    // Takes up the spare height, so a short list stays at the top instead of being spread over the
    // page.
    col->addStretch(1);

    // Comes after the widgets, because the notifiers and _rebuild use them without null checks.
    // The first _rebuild is called directly, so the labels have their texts and the right parts
    // are visible before anything is shown.
    _watchStores();
    _rebuild();
    _reloadOnRevisit();
}

RestaurantExpensesView::~RestaurantExpensesView() = default;

// The vouchers, their loading, their page figures, the load's failure and the
// categories each rebuild the page.
void RestaurantExpensesView::_watchStores()
{
    auto schedule = [this] { _scheduleRebuild(); };
    // The returned notifier has to be kept: a QPropertyNotifier ends its watch when it is
    // destroyed.
    _notifiers.push_back(_money.expenses.addNotifier(schedule));
    // Under a held list the flag changes only the Refresh button; the page
    // is rebuilt when the loading state stands in for an empty list.
    _notifiers.push_back(_list.watchLoading(_money.isExpensesLoading, _money.expenses, [this] {
        const bool loading = _money.isExpensesLoading.value();
        // A first page shown alone wears the loading sign while more come.
        if (_money.expensesIncomplete.value()) {
            // The sign for further pages depends on the loading flag too, and only _rebuild sets
            // it, so changing the button alone would not be enough here.
            _scheduleRebuild();
            return;
        }
        // The same two settings _updateHeader makes, applied alone so that the rows stay
        // untouched.
        _refresh->setEnabled(!loading);
        _refresh->setBusy(loading);
    }));
    _notifiers.push_back(_money.expensesMeta.addNotifier(schedule));
    _notifiers.push_back(_money.expensesIncomplete.addNotifier(schedule));
    _notifiers.push_back(_money.expensesLoadFailure.addNotifier(schedule));
    _notifiers.push_back(_money.expenseCategories.addNotifier(schedule));
}

// Shown again by the shell: no search or filter, the filters folded, the
// first page, the chips at their start; vouchers, categories and methods
// loaded as an opening loads them. A page left as it opened is shown as it
// was kept, nothing rebuilt.
void RestaurantExpensesView::_reloadOnRevisit()
{
    setPageRevisit(this, [this] {
        // Reads the field's own text and not _searchQuery: a text of spaces leaves the query empty
        // but still has to be cleared. It must be worked out before _resetFilters wipes the state
        // it looks at.
        const bool narrowed = !_searchField->text().isEmpty() || _activeFiltersCount() > 0 || _currentPage != 1
            || _showFilters;
        // Done in either case, since a strip can be scrolled without any filter being set.
        scrollStripsToStart(this);
        if (narrowed) {
            _resetFilters();
            // Set before _rebuild, which reads it for the panel and for the filter button;
            // _resetFilters leaves it alone.
            _showFilters = false;
            // _resetFilters has just scheduled a rebuild. It is dropped and done at once, so the
            // old rows are not seen again and the work is not done twice.
            _rebuildCall.cancel();
            _rebuild();
        }
        // Asked for whether or not anything was narrowed. Changed vouchers and categories come
        // back to the page through the notifiers.
        _money.fetchExpensesApi();
        _money.fetchExpenseCategoriesApi();
        _money.fetchExpensePaymentMethodsApi();
    });
}

void RestaurantExpensesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The loads hang on the first show and not on the constructor, so merely building the page
    // requests nothing.
    _list.loadOnFirstShow([this] {
        _money.fetchExpensesApi();
        _money.fetchExpenseCategoriesApi();
        _money.fetchExpensePaymentMethodsApi();
    });
}

void RestaurantExpensesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The header goes by the page's width at once; whether the list needs its other layout is left
    // to _list.
    _arrangeHeader();
    _list.resized(event->size().width());
}

void RestaurantExpensesView::_scheduleRebuild()
{
    // Rebuilds asked for by this class share one call object, which is what lets _reloadOnRevisit
    // cancel a waiting one.
    _rebuildCall.schedule();
}

// The titles with the total and the figures, then Refresh, Export, Filter
// and Add Expense (arranged by the width).
QWidget *RestaurantExpensesView::_buildHeader()
{
    auto *content = new QWidget;
    // A QBoxLayout rather than a QHBoxLayout, because _arrangeHeader turns its direction on narrow
    // pages.
    _headerRow = new QBoxLayout(QBoxLayout::LeftToRight, content);
    _headerRow->setContentsMargins(0, 0, 0, 0);
    _headerRow->setSpacing(Theme::kSpace12);
    _headerRow->addLayout(_buildTitles(), 1);

    _refresh = outlinedButton(QStringLiteral("Refresh"), ui::Glyph::refresh);
    _refresh->setObjectName(QStringLiteral("refreshButton"));
    _export = outlinedButton(QStringLiteral("Export"), ui::Glyph::download);
    _export->setObjectName(QStringLiteral("exportButton"));
    // Leaves the button in _filter, where _arrangeHeader picks it up, so the return value is not
    // needed.
    _buildFilterButton();
    _add = ui::button(QStringLiteral("Add Expense"), ui::ButtonVariant::primary, ui::Glyph::plus,
                      QStringLiteral("addExpenseButton"));

    _headerButtons = new QGridLayout;
    _headerButtons->setHorizontalSpacing(Theme::kSpace8);
    _headerButtons->setVerticalSpacing(Theme::kSpace8);
    _headerRow->addLayout(_headerButtons);
    // Possible only now that the grid and all four buttons exist, since it places each of them.
    _arrangeHeader();
    _connectHeaderButtons();

    auto *card = AppScreenWrapper::buildCard(content, this);
    card->setObjectName(QStringLiteral("expensesHeader"));
    return card;
}

// "Expenses" with the total chip, over the voucher count, paid and pending.
QVBoxLayout *RestaurantExpensesView::_buildTitles()
{
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    // The chip and the three figures below start empty; _updateHeader fills them from the filtered
    // list.
    _totalChip = new PaintedLabel(QString(), ui::tintLook(kExpenseColor));
    _totalChip->setFont(ui::font(ui::TextRole::caption, QFont::ExtraBold));
    _totalChip->setContentsMargins(9, 2, 9, 2);
    _totalChip->setObjectName(QStringLiteral("totalChip"));
    titles->addLayout(ui::titleRow(QStringLiteral("Expenses"), _totalChip, QStringLiteral("expensesTitle")));
    auto *line = new QHBoxLayout;
    // No spacing, because the " • " between the figures is part of the label texts and vanishes
    // with a hidden label.
    line->setSpacing(0);
    _countLabel = sizedLabel(QString(), ui::TextRole::label, QFont::Medium, Theme::kTextSecondary);
    _countLabel->setObjectName(QStringLiteral("voucherCount"));
    _paidLabel = sizedLabel(QString(), ui::TextRole::strong, kPaidColor);
    _paidLabel->setObjectName(QStringLiteral("paidFigure"));
    _pendingLabel = sizedLabel(QString(), ui::TextRole::strong, kPendingColor);
    _pendingLabel->setObjectName(QStringLiteral("pendingFigure"));
    line->addWidget(_countLabel);
    line->addWidget(_paidLabel);
    line->addWidget(_pendingLabel);
    line->addStretch(1);
    titles->addLayout(line);
    return titles;
}

// The filter button: glyph, label and the count badge in one row.
QWidget *RestaurantExpensesView::_buildFilterButton()
{
    _filter = new ui::ChoiceButton(ui::ChoiceVariant::toggle);
    _filter->setObjectName(QStringLiteral("filterButton"));
    _filter->setCursor(Qt::PointingHandCursor);
    _filter->setMinimumHeight(40);
    auto *fr = new QHBoxLayout(_filter);
    // These margins, the spacing of 8 and the icon's 16 are added up again in _updateHeader for
    // the button's minimum width; change them in both places.
    fr->setContentsMargins(16, 0, 14, 0);
    fr->setSpacing(8);
    _filterIcon = new ui::IconLabel(ui::Glyph::filter, Theme::color(Theme::kTextBody), 16);
    fr->addWidget(_filterIcon);
    _filterText = sizedLabel(QStringLiteral("Filter"), ui::TextRole::body, QFont::Bold, Theme::kPrimary);
    _filterText->setObjectName(QStringLiteral("filterText"));
    // Lets a click on the label fall through to the button beneath; the badge needs the same.
    _filterText->setAttribute(Qt::WA_TransparentForMouseEvents);
    fr->addWidget(_filterText);
    _filterBadge = new PaintedLabel(QString(), {.fill = Theme::color(kPendingColor), .radius = Theme::kRadiusRound,
                                                .text = Theme::color(Theme::kOnPrimary)});
    _filterBadge->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold));
    _filterBadge->setContentsMargins(4, 0, 4, 0);
    _filterBadge->setObjectName(QStringLiteral("filterBadge"));
    _filterBadge->setAlignment(Qt::AlignCenter);
    // Height and least width are both 18, so a single digit sits in a circle and a longer text
    // would widen it to a pill.
    _filterBadge->setFixedHeight(18);
    _filterBadge->setMinimumWidth(18);
    _filterBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
    fr->addWidget(_filterBadge, 0, Qt::AlignVCenter);
    return _filter;
}

void RestaurantExpensesView::_connectHeaderButtons()
{
    connect(_refresh, &QPushButton::clicked, this, [this] {
        // A second load is not started on top of a running one, even if a click arrives before the
        // button is disabled.
        if (_money.isExpensesLoading.value())
            return;
        // The whole book again: the search box filters what is loaded.
        _money.fetchExpensesApi();
    });
    connect(_export, &QPushButton::clicked, this, [this] {
        // One copy serves the checks and the export alike. A partial list is refused first,
        // because a file made from it would look like the whole book.
        const auto all = _money.expenses.value();
        if (_money.expensesIncomplete.value()) {
            notice::error(QStringLiteral("The expense list is not complete yet; nothing was exported"));
            return;
        }
        // Only a failure with nothing held stops the export; vouchers still held from an earlier
        // load may be exported.
        if (all.isEmpty() && !_money.expensesLoadFailure.value().isEmpty()) {
            notice::error(QStringLiteral("The expenses could not be loaded; nothing was exported"));
            return;
        }
        const bool loadingView = _money.isExpensesLoading.value() && all.isEmpty();
        // The search and filters apply to the export but the paging does not: the matches of all
        // pages are handed on.
        _exportExpensesList(loadingView ? all : _getFilteredList(all));
    });
    connect(_filter, &QPushButton::clicked, this, [this] {
        // Only the flag changes here; the panel, the button's text and its icon follow in
        // _rebuild.
        _showFilters = !_showFilters;
        _scheduleRebuild();
    });
    connect(_add, &QPushButton::clicked, this, [this] { _showAddExpenseModal(); });
}

void RestaurantExpensesView::_arrangeHeader()
{
    // A resize may arrive before the header is built, when there is nothing to arrange yet.
    if (!_headerButtons)
        return;
    // A width of 0, before any layout, counts as wide. Otherwise 980 and more gives one line, 560
    // to 979 puts the buttons under the titles, and less pairs them: 700 gives mode 1, 400 gives
    // mode 2.
    const int w = width();
    // 0: one line; 1: buttons under the titles; 2: buttons two by two.
    const int mode = (w == 0 || w >= 980) ? 0 : (w >= 560 ? 1 : 2);
    // Most resizes stay within one mode; leaving here spares the buttons being laid out again for
    // each pixel.
    if (mode == _headerMode)
        return;
    _headerMode = mode;
    _headerRow->setDirection(mode == 0 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Each button leaves its old cell before it gets a new one. removeWidget only takes it out of
    // the layout; the widget and its connections live on.
    for (QWidget *b : {static_cast<QWidget *>(_refresh), static_cast<QWidget *>(_export),
                       static_cast<QWidget *>(_filter), static_cast<QWidget *>(_add)})
        _headerButtons->removeWidget(b);
    if (mode == 2) {
        _headerButtons->addWidget(_refresh, 0, 0);
        _headerButtons->addWidget(_export, 0, 1);
        _headerButtons->addWidget(_filter, 1, 0);
        _headerButtons->addWidget(_add, 1, 1);
    } else {
        _headerButtons->addWidget(_refresh, 0, 0);
        _headerButtons->addWidget(_export, 0, 1);
        _headerButtons->addWidget(_filter, 0, 2);
        _headerButtons->addWidget(_add, 0, 3);
    }
    // Column 4 holds no button. Its stretch keeps the others at the left when they have a line to
    // themselves, and it must be set back to 0 because a grid remembers it.
    _headerButtons->setColumnStretch(4, mode == 1 ? 1 : 0);
}

void RestaurantExpensesView::_updateHeader(const QList<RestaurantExpense> &list, bool loading)
{
    // The search counts as narrowing too, though it is no part of the filter count. It makes
    // summaryOf add up the given list instead of showing the backend's totals.
    const bool narrowed = !_searchQuery.isEmpty() || _activeFiltersCount() > 0;
    const Summary s = summaryOf(_money.expensesMeta.value(), list, narrowed);
    // No voucher read, or only the first page: figures the load does not
    // have read "—", never ₹0.00 or a part's sum.
    const bool unknown = (_money.expenses.value().isEmpty() && !_money.expensesLoadFailure.value().isEmpty())
        || _money.expensesIncomplete.value();
    const QString dash = QStringLiteral("—");
    _totalChip->setText(unknown ? dash : Money::amount(s.total));
    _countLabel->setText(unknown ? QStringLiteral("— Vouchers • ") : countLabel(list.size(), QStringLiteral("Voucher"), QStringLiteral("Vouchers")) + QStringLiteral(" • "));
    _paidLabel->setText(QStringLiteral("Paid: ") + (unknown ? dash : Money::amount(s.paid)));
    _pendingLabel->setText(QStringLiteral(" • Pending: ") + Money::amount(s.pending));
    // Hidden for an unknown or zero figure, which is why its text above needs no dash.
    _pendingLabel->setVisible(!unknown && s.pending > 0);

    _refresh->setEnabled(!loading);
    _refresh->setBusy(loading);

    const int active = _activeFiltersCount();
    const QColor accent = Theme::color(Theme::kPrimary);
    _filterText->setText(_showFilters ? QStringLiteral("Hide Filter") : QStringLiteral("Filter"));
    // The icon gets its colour when it is made, so a new one replaces it, but only when the panel
    // has been opened or closed since. Deleting the old one also takes it out of the row, and
    // index 0 puts the new one back before the text.
    if (_filterIconOpen != int(_showFilters)) {
        _filterIconOpen = int(_showFilters);
        delete _filterIcon;
        _filterIcon = new ui::IconLabel(ui::Glyph::filter, _showFilters ? accent : Theme::color(Theme::kTextBody), 16);
        static_cast<QHBoxLayout *>(_filter->layout())->insertWidget(0, _filterIcon);
    }
    _filterBadge->setText(QString::number(active));
    _filterBadge->setVisible(active > 0);
    _filter->setChosen(_showFilters);
    const int textWidth = QFontMetrics(_filterText->font()).horizontalAdvance(_filterText->text());
    // 8 for the gap, then the badge: its text plus 4 on either side, but at least 18. A digit 8
    // wide gives 8 + max(18, 16) = 26; no active filter gives 0.
    const int badgeWidth = active > 0 ? 8 + qMax(18, QFontMetrics(_filterBadge->font()).horizontalAdvance(_filterBadge->text()) + 8) : 0;
    // Left margin, icon, gap, text, badge, right margin and 4 to spare. A text 40 wide gives 98
    // without a badge and 124 with one of 26.
    _filter->setMinimumWidth(16 + 16 + 8 + textWidth + badgeWidth + 14 + 4);
}

// The search with Reset, the folding filter panel, and the category chips.
QWidget *RestaurantExpensesView::_buildSearchAndFilters()
{
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Theme::kSpace12);
    col->addLayout(_buildSearchRow(content));
    col->addWidget(_buildFilterPanel());
    // The strip hands back its row through _chipRow; it stays empty until _rebuildChips knows the
    // categories.
    auto *scroll = ui::chipStrip(38, &_chipRow);
    scroll->setObjectName(QStringLiteral("categoryChips"));
    col->addWidget(scroll);
    // Connected after the boxes are filled, so adding their first items does not already run the
    // handlers.
    _connectFilters();

    auto *card = AppScreenWrapper::buildCard(content, this);
    card->setObjectName(QStringLiteral("expenseFilters"));
    return card;
}

// "Search expense by title, vendor, or category..." and Reset.
QLayout *RestaurantExpensesView::_buildSearchRow(QWidget *content)
{
    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(Theme::kSpace8);
    _searchField = new ui::ListSearchField(QStringLiteral("Search expense by title, vendor, or category..."), content);
    _searchField->setObjectName(QStringLiteral("expenseSearch"));
    searchRow->addWidget(_searchField, 1);
    auto *reset = new ui::Button(QStringLiteral("Reset"), ui::ButtonVariant::dangerGhost, ui::ButtonSize::small);
    reset->setGlyph(ui::Glyph::refresh);
    _reset = reset;
    _reset->setObjectName(QStringLiteral("resetButton"));
    searchRow->addWidget(_reset);
    return searchRow;
}

// "Payment Status" beside "Payment Method", under a rule.
QWidget *RestaurantExpensesView::_buildFilterPanel()
{
    _filterPanel = new QWidget;
    _filterPanel->setObjectName(QStringLiteral("filterPanel"));
    auto *pc = new QVBoxLayout(_filterPanel);
    pc->setContentsMargins(0, 0, 0, 0);
    pc->setSpacing(Theme::kSpace12);
    pc->addWidget(new ui::Divider);
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(Theme::kSpace12);
    // Stacks a caption over its box; the equal stretch gives both filters the same share of the
    // width.
    auto filterBox = [&](const QString &caption, QComboBox *box) {
        auto *c = new QVBoxLayout;
        c->setSpacing(6);
        c->addWidget(sizedLabel(caption, ui::TextRole::tag, Theme::kTextSecondary));
        c->addWidget(box);
        boxes->addLayout(c, 1);
    };
    _statusBox = new ui::ComboBox;
    _statusBox->setObjectName(QStringLiteral("statusFilter"));
    // The text is only for show; the item's data is the value filterExpenses compares, so "Paid
    // Only" selects "Paid".
    _statusBox->addItem(QStringLiteral("All Statuses"), kAll);
    _statusBox->addItem(QStringLiteral("Paid Only"), QStringLiteral("Paid"));
    _statusBox->addItem(QStringLiteral("Pending Only"), QStringLiteral("Pending"));
    filterBox(QStringLiteral("Payment Status"), _statusBox);
    _methodBox = new ui::ComboBox;
    _methodBox->setObjectName(QStringLiteral("methodFilter"));
    // Each label is its own data, and only the "All" entry is shown under another text.
    for (const QString &m : paymentMethods)
        _methodBox->addItem(m == kAll ? QStringLiteral("All Methods") : m, m);
    filterBox(QStringLiteral("Payment Method"), _methodBox);
    pc->addLayout(boxes);
    return _filterPanel;
}

void RestaurantExpensesView::_connectFilters()
{
    connect(_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Brings the text into the form filterExpenses expects: "  Rent " becomes "rent". A change
        // in case or outer spaces alone then equals the old query and causes no rebuild.
        const QString query = text.trimmed().toLower();
        if (query == _searchQuery)
            return;
        _searchQuery = query;
        // The matches change with the query, so a later page of the old result has no meaning for
        // the new one.
        _currentPage = 1;
        _scheduleRebuild();
    });
    connect(_reset, &QPushButton::clicked, this, [this] { _resetFilters(); });
    connect(_statusBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A combo box reports -1 when it has no current item; the last selection is kept then.
        if (index < 0)
            return;
        _selectedStatus = _statusBox->itemData(index).toString();
        _scheduleRebuild();
    });
    connect(_methodBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        _selectedPaymentMethod = _methodBox->itemData(index).toString();
        _scheduleRebuild();
    });
}

void RestaurantExpensesView::_markCategoryChip(ui::Chip *chip)
{
    // Goes by the label stored on the chip, so one routine serves for a new chip and for chips
    // already in the strip.
    const bool selected = chip->property("chipLabel").toString() == _selectedCategory;
    chip->setProperty("selected", selected);
    chip->setSelected(selected);
    chip->setFont(ui::font(selected ? ui::TextRole::strong : ui::TextRole::label));
}

QPushButton *RestaurantExpensesView::_buildCategoryFilterChip(const QString &category)
{
    auto *chip = new ui::Chip(category, ui::ChipVariant::field);
    chip->setObjectName(QStringLiteral("categoryChip"));
    // Has to be set before _markCategoryChip, which reads it to tell whether the chip is the
    // selected one.
    chip->setProperty("chipLabel", category);
    _markCategoryChip(chip);
    connect(chip, &QPushButton::clicked, this, [this, category] {
        // A click on the selected chip does not clear it; the way back is the "All" chip or Reset.
        if (category == _selectedCategory)
            return;
        _selectedCategory = category;
        _scheduleRebuild();
    });
    return chip;
}

void RestaurantExpensesView::_rebuildChips(const QStringList &categories)
{
    // Keeping the chips spares building them again on each rebuild and leaves the strip's scroll
    // position alone. The count makes sure a strip not yet filled is built.
    if (categories == _shownChips && _chipRow->count() > 0) {
        // The same chips: only the selection moves.
        if (_selectedCategory != _shownChipSelection) {
            _shownChipSelection = _selectedCategory;
            // The last item is the stretch, which has no widget; the cast then gives null and the
            // loop passes over it.
            for (int i = 0; i < _chipRow->count(); ++i)
                if (auto *chip = qobject_cast<ui::Chip *>(_chipRow->itemAt(i)->widget()))
                    _markCategoryChip(chip);
        }
        return;
    }
    _shownChips = categories;
    _shownChipSelection = _selectedCategory;
    ui::clearLayout(_chipRow);
    for (const QString &c : categories)
        _chipRow->addWidget(_buildCategoryFilterChip(c));
    _chipRow->addStretch(1);
}

void RestaurantExpensesView::_resetFilters()
{
    // Only the fields are set; the boxes and chips catch up in _syncFilterControls when the
    // scheduled rebuild runs.
    _selectedCategory = kAll;
    _selectedStatus = kAll;
    _selectedPaymentMethod = kAll;
    // Clearing a field that held text runs its textChanged handler at once, which may schedule a
    // rebuild as well; both requests go to the same call object.
    _searchField->clear();
    _searchQuery.clear();
    _currentPage = 1;
    _scheduleRebuild();
}

void RestaurantExpensesView::_rebuild()
{
    // One copy is used throughout, so the header, the page and the rows all speak of the same
    // vouchers.
    const QList<RestaurantExpense> all = _money.expenses.value();
    const bool loading = _money.isExpensesLoading.value();
    const bool loadingView = _list.showsLoading(loading, all.isEmpty());
    const QList<RestaurantExpense> filtered = loadingView ? all : _getFilteredList(all);
    // Before the early return below, so Refresh shows as busy during a first load too. It gets all
    // matches and not just the page, as its figures cover the filtered list.
    _updateHeader(filtered, loading);

    _loading->setVisible(loadingView);
    _filtersCard->setVisible(!loadingView);
    _listHost->setVisible(!loadingView);
    const bool incomplete = _money.expensesIncomplete.value();
    // Wants all three: a list on view, more to come, and a load still running. If the load stops
    // early, the sign goes even though the list stays partial.
    _loadingMore->setVisible(!loadingView && incomplete && loading);
    if (loadingView) {
        // Empties the hidden list as well, so the next one is built anew and not compared with
        // rows from before the load.
        _clearList();
        return;
    }

    _syncFilterControls();

    const QString failure = _money.expensesLoadFailure.value();
    const ListPage page = ListPage::of(int(filtered.size()), _currentPage);
    // Cuts the page out of the matches: start 20 and end 40 take 20 rows from index 20. An empty
    // result gives no rows and leads to the empty state.
    const QList<RestaurantExpense> rows = filtered.mid(page.start, page.end - page.start);
    // All that decides how the body looks: the rows, table or cards, and the failure text of the
    // banner. If none of it changed, the widgets can stay.
    ui::ShownRows<RestaurantExpense> shown{.rows = rows, .table = _list.useTable(), .notices = {failure}};
    // The rows may be the same while the number of matches has changed, so the pager is still
    // brought up to date. No pager means no list is built.
    if (_pager && shown == _shown) {
        _pager->setPage(page);
        _pager->setIncomplete(incomplete);
        return;
    }
    if (_pager && _rebindRows(shown)) {
        _pager->setPage(page);
        _pager->setIncomplete(incomplete);
        _shown = std::move(shown);
        return;
    }
    _clearList();
    // With the failure sign in place of the list, _pager stays null and _shown empty, so the next
    // rebuild cannot take either short way.
    if (_showLoadFailure(failure, all.isEmpty()))
        return;
    // Both builders also make the pager and set _pager, which is why it can be used right after.
    _listLayout->addWidget(shown.table ? _buildDesktopTable(rows, page) : _buildMobileCards(rows, page));
    if (_pager)
        _pager->setIncomplete(incomplete);
    // Recorded last, once the widgets exist, for the next rebuild to compare with.
    _shown = std::move(shown);
}

// Reset while anything narrows the list, the filter panel while it is
// unfolded, the boxes and chips on what is chosen.
void RestaurantExpensesView::_syncFilterControls()
{
    _reset->setVisible(_activeFiltersCount() > 0);
    _filterPanel->setVisible(_showFilters);
    {
        // Setting the boxes from the fields must not run their handlers, which would schedule
        // another rebuild out of this one.
        const QSignalBlocker a(_statusBox);
        const QSignalBlocker b(_methodBox);
        // findData gives -1 for a value the box does not offer; qMax turns that into item 0, the
        // "All" entry.
        _statusBox->setCurrentIndex(qMax(0, _statusBox->findData(_selectedStatus)));
        _methodBox->setCurrentIndex(qMax(0, _methodBox->findData(_selectedPaymentMethod)));
    }
    _rebuildChips(_getCategories());
}

// A failed load never reads as an empty book: with nothing held it stands in
// for the list (true), over vouchers held it is a banner above them.
bool RestaurantExpensesView::_showLoadFailure(const QString &failure, bool nothingHeld)
{
    if (failure.isEmpty())
        return false;
    // Sign and banner share the same texts and retry. The retry checks the loading flag like the
    // Refresh button, so it does not start a second load.
    const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load expenses"),
                                     .reason = failure,
                                     .retry = [this] {
                                         if (!_money.isExpensesLoading.value())
                                             _money.fetchExpensesApi();
                                     }};
    if (nothingHeld) {
        _listLayout->addWidget(ui::loadFailedState(failed));
        return true;
    }
    // Put into the list layout before the table or cards, so it stands above them and goes with
    // them in _clearList.
    _listLayout->addWidget(ui::staleListBanner(failed));
    _listLayout->addSpacing(Theme::kSpace12);
    return false;
}

bool RestaurantExpensesView::_rebindRows(const ui::ShownRows<RestaurantExpense> &shown)
{
    // The same table or cards under the same banner: the rows built show the
    // new rows, and only a row or card more or less is built or taken away.
    if (shown.notices != _shown.notices)
        return false;
    // The same handlers a full build uses, so a row added here behaves like its neighbours. The
    // index i in the callbacks counts within the page, not within all matches.
    const ExpenseListRows::Actions actions = _rowActions();
    return _rows.rebind(
        int(shown.rows.size()), shown.table,
        [&](QWidget *row, int i) {
            ExpenseListRows::bind(row, shown.rows[i]);
            return true;
        },
        [&](int i) {
            return shown.table ? ExpenseListRows::tableRow(shown.rows[i], actions)
                               : ExpenseListRows::card(shown.rows[i], actions);
        },
        [this] { return _buildEmptyState(); });
}

void RestaurantExpensesView::_clearList()
{
    // The layout and the three records of it are emptied together; a _shown left behind would let
    // _rebuild take the short way over rows that are gone.
    ui::clearLayout(_listLayout);
    _pager = nullptr;
    _shown = {};
    _rows.clear();
}

ListPagerBar *RestaurantExpensesView::_buildPaginationBar(const ListPage &page)
{
    // Schedules the rebuild instead of calling _rebuild, which may clear away the very bar whose
    // click is still being handled.
    _pager = ui::pagerBar(QStringLiteral("expenses"), page, this, [this](int p) {
        _currentPage = p;
        _scheduleRebuild();
    });
    _pager->setObjectName(QStringLiteral("expensesPager"));
    return _pager;
}

QWidget *RestaurantExpensesView::_buildDesktopTable(const QList<RestaurantExpense> &rows, const ListPage &page)
{
    const ui::TableFrame table = ui::tableFrame({.tintedHead = true, .sidePadding = 14});
    table.frame->setObjectName(QStringLiteral("expensesTable"));
    ExpenseListRows::addTableHead(table.head);
    const ExpenseListRows::Actions actions = _rowActions();
    // The count is taken after the head and before the rows, so it is the index where the first
    // row will stand; _rows needs it to find the rows again.
    _rows.built(table.column, table.column->count(), true);
    // keeping wraps the builder so that _rows learns of each row made, which _rebindRows relies on
    // later.
    ui::addTableBody(table.column, int(rows.size()),
                     _rows.keeping([&](int i) { return ExpenseListRows::tableRow(rows[i], actions); }),
                     _rows.keepingEmpty([this] { return _buildEmptyState(); }), _buildPaginationBar(page));
    return table.frame;
}

QWidget *RestaurantExpensesView::_buildMobileCards(const QList<RestaurantExpense> &rows, const ListPage &page)
{
    const ExpenseListRows::Actions actions = _rowActions();
    auto *host = ui::cardList(int(rows.size()),
                              _rows.keeping([&](int i) { return ExpenseListRows::card(rows[i], actions); }),
                              [this] { return _buildEmptyState(); }, [&] { return _buildPaginationBar(page); });
    host->setObjectName(QStringLiteral("expenseCards"));
    // Can only be told once cardList has made the host and its layout. Cards have no head before
    // them, so they start at index 0.
    _rows.built(qobject_cast<QBoxLayout *>(host->layout()), 0, false);
    return host;
}

ExpenseListRows::Actions RestaurantExpensesView::_rowActions()
{
    // Each handler gets its voucher as an argument, so one set serves all the rows of a page.
    return {.onView = [this](const RestaurantExpense &e) { _showExpenseDetailsModal(e); },
            .onEdit = [this](const RestaurantExpense &e) { _showEditExpenseModal(e); },
            .onDelete = [this](const RestaurantExpense &e) { _confirmDeleteExpense(e); }};
}

QWidget *RestaurantExpensesView::_buildEmptyState()
{
    // Stands for an empty book as well as for filters that match nothing. In a full build a failed
    // load with nothing held has already been caught by _showLoadFailure and does not get here.
    auto *w = ui::emptyState(new ui::IconLabel(ui::Glyph::receipt, Theme::color(Theme::kTextMuted), 48),
                                    QStringLiteral("No expense vouchers found"), Theme::kTextSecondary, {},
                                    {.padding = 44, .spacing = 10});
    w->setObjectName(QStringLiteral("expensesEmpty"));
    return w;
}

} // namespace dinevo
