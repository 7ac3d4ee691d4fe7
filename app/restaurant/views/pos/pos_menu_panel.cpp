/*
 * Builds the menu side of the POS screen and keeps it in step with two stores. Typing, choosing a
 * category, tapping a chip and Reset change values in the store and do not touch the grid
 * themselves. The store's notifiers then mark the parts that went stale, and _flush rebuilds those
 * parts in one pass. Cart and order type changes take a shorter way and only repaint tiles. The
 * widgets have to exist before _observe subscribes, since its callbacks reach into them. The pages
 * for an empty or failed menu and the stale note are made when first needed.
 */
#include "restaurant/views/pos/pos_menu_panel.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/views/pos/pos_menu_item.h"
#include "restaurant/views/pos/pos_support.h"
#include "widgets/ui/choice.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/button.h"
#include "widgets/ui/click_box.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/search_box.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/scroll_area.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo::detail {

namespace {
// One bit for each part that can go stale, so marks combine with a bitwise or: categories and grid
// together are 1 | 8 = 9.
enum Region { kCategories = 1, kChips = 2, kChipSelection = 4, kGrid = 8, kClear = 16 };
// The panel's outlined buttons: white, a soft seed outline, seed text.
constexpr int kControlHeight = 40; // the kit's medium button
} // namespace

PosMenuPanel::PosMenuPanel(PosStore &pos, MenuStore &menu, bool isDark, QWidget *parent)
    : PaintedBox(ui::boxLook(isDark ? ui::BoxVariant::darkPanel : ui::BoxVariant::panel), parent), _pos(pos),
      _menu(menu), _isDark(isDark)
{
    setObjectName(QStringLiteral("PosMenuPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(15, 15, 15, 15); // 14 inside the 1 px outline
    column->setSpacing(10);
    column->addLayout(_buildControlRow());
    column->addWidget(_buildChipRow());
    column->addWidget(_buildGridStack(), 1);
    // Subscribing reports later changes only, so the four calls that follow show what the stores
    // already hold. They run directly, which has the panel filled when the constructor returns.
    _observe();

    _rebuildCategories();
    _rebuildChips();
    _rebuildGrid();
    _updateClear();

    // Categories that are already loaded are used as they are, without another fetch.
    if (_pos.posCategories.value().isEmpty())
        _pos.fetchPosCategories();
}

// The search field, the category drop-down and Reset.
QHBoxLayout *PosMenuPanel::_buildControlRow()
{
    auto *controls = new QHBoxLayout;
    controls->setSpacing(8);
    controls->addWidget(_buildSearchBox(), 1);

    auto *category = new ui::ComboBox(ui::filterFieldLook(), this);
    _category = category;
    _category->setObjectName(QStringLiteral("PosCategoryFilter"));
    _category->setFixedHeight(kControlHeight);
    _category->setMinimumWidth(168);
    _category->setMaximumWidth(185);
    _category->setFont(ui::font(ui::TextRole::label));
    // The width does not follow the longest category name; it stays between 168 and 185 px, and
    // long names are cut with dots in the list.
    _category->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    category->list()->setTextElideMode(Qt::ElideRight);
    controls->addWidget(_category);
    // activated comes from the user's choice and not from setCurrentIndex, so _rebuildCategories
    // can select an entry without writing the filter back to the store.
    connect(_category, &QComboBox::activated, this, [this](int index) {
        const QString value = _category->itemData(index).toString();
        if (value.isEmpty())
            return;
        _pos.selectedCategoryFilter = value;
    });

    auto *reset = new ui::Button(QStringLiteral("Reset"), ui::ButtonVariant::soft, ui::ButtonSize::medium, this);
    reset->setFont(ui::font(ui::TextRole::label, QFont::Bold));
    reset->setIcon(ui::icon(ui::Glyph::restart, Theme::color(Theme::kSeed), 16));
    reset->setIconSize(QSize(16, 16));
    _reset = reset;
    _reset->setObjectName(QStringLiteral("PosMenuReset"));
    controls->addWidget(_reset);
    connect(_reset, &QPushButton::clicked, this, &PosMenuPanel::reset);
    return controls;
}

// The field's look around the search icon, the line and its clear button; a
// tap anywhere on it puts the caret in the line.
QWidget *PosMenuPanel::_buildSearchBox()
{
    auto *searchBox = new ui::ClickBox({.fill = Theme::color(Theme::kFieldFill), .border = Theme::color(Theme::kBorder),
                                        .radius = Theme::kRadiusControl, .hoverFill = Theme::color(Theme::kFieldFill)},
                                       this);
    searchBox->setObjectName(QStringLiteral("PosSearchBox"));
    searchBox->setFixedHeight(kControlHeight);
    searchBox->setCursor(Qt::IBeamCursor);
    auto *searchRow = new QHBoxLayout(searchBox);
    searchRow->setContentsMargins(11, 0, 7, 0);
    searchRow->setSpacing(6);
    searchRow->addWidget(new ui::IconLabel(ui::Glyph::search, Theme::color(Theme::kTextSecondary), 16, searchBox));
    _search = new QLineEdit(searchBox);
    _search->setObjectName(QStringLiteral("PosMenuSearch"));
    _search->setPlaceholderText(QStringLiteral("Search your menu item here"));
    _search->setFrame(false);
    _search->setFont(ui::font(ui::TextRole::label, QFont::Normal));
    ui::setBareField(_search);
    // The field shows the query the grid is filtered by.
    _search->setText(_pos.menuSearchQuery.value());
    searchRow->addWidget(_search, 1);
    _clear = new ui::IconButton(QSize(24, 24), ui::iconButtonLook(ui::IconButtonVariant::onLight), searchBox);
    _clear->setObjectName(QStringLiteral("PosMenuSearchClear"));
    _clear->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextSecondary), 14));
    _clear->setIconSize(QSize(14, 14));
    searchRow->addWidget(_clear);
    connect(searchBox, &ui::ClickBox::clicked, _search, [this] { _search->setFocus(Qt::MouseFocusReason); });
    // Connected after the field got its first text, so filling it in does not write to the store.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString &text) { _pos.menuSearchQuery = text; });
    // Clearing the field reaches the store through textChanged, but that signal stays silent when
    // the field is already empty. The direct write covers a query the field does not show.
    connect(_clear, &QPushButton::clicked, this, [this] {
        _search->clear();
        _pos.menuSearchQuery = QString();
    });
    return searchBox;
}

// The menu chips, scrolling sideways (filled by _rebuildChips).
QWidget *PosMenuPanel::_buildChipRow()
{
    auto *chipScroll = ui::clearScrollArea(this);
    chipScroll->setObjectName(QStringLiteral("PosChipScroll"));
    chipScroll->setFixedHeight(30);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::enableDragScroll(chipScroll);
    _chips = new QWidget;
    _chips->setObjectName(QStringLiteral("PosChipRow"));
    _chipLayout = new QHBoxLayout(_chips);
    _chipLayout->setContentsMargins(0, 0, 0, 0);
    _chipLayout->setSpacing(8);
    // The scroll area takes ownership of the row here. The row's layout is set before this call,
    // as QScrollArea requires for the widget to show.
    chipScroll->setWidget(_chips);
    return chipScroll;
}

// The item grid under its pull-to-refresh ring; the empty and failed pages
// join the stack when they are first shown.
QWidget *PosMenuPanel::_buildGridStack()
{
    // The grid page is added first and later pages are appended, so widget(0) stays the grid page.
    // _rebuildGrid and _staleNoteShown rely on that index.
    _gridStack = new QStackedWidget(this);
    auto *gridPage = new QWidget;
    auto *gridPageLayout = new QVBoxLayout(gridPage);
    gridPageLayout->setContentsMargins(0, 0, 0, 0);
    gridPageLayout->setSpacing(0);
    _refreshRing = new SpinnerRing(Theme::color(Theme::kSeed), 24, 2.4, gridPage);
    _refreshRing->setObjectName(QStringLiteral("PosMenuRefreshRing"));
    _refreshRing->hide();
    gridPageLayout->addWidget(_refreshRing, 0, Qt::AlignHCenter);
    _gridScroll = ui::clearScrollArea(gridPage);
    _gridScroll->setObjectName(QStringLiteral("PosMenuGridScroll"));
    _grid = new PosMenuGrid(_pos, _menu, _isDark, _gridScroll);
    _gridScroll->setWidget(_grid);
    gridPageLayout->addWidget(_gridScroll, 1);
    connect(_grid, &PosMenuGrid::refreshStateChanged, _refreshRing, [this](bool on) { _refreshRing->setVisible(on); });
    _gridStack->addWidget(gridPage);
    return _gridStack;
}

// What each store's change makes stale.
void PosMenuPanel::_observe()
{
    // A Qt property notifier ends its subscription when it is destroyed, so the handles are kept
    // in _notifiers; dropping one would silence its callback at once. posCategories has two
    // entries in this list, whose marks join to categories and grid.
    _notifiers.push_back(_pos.posCategories.addNotifier([this] { _mark(kCategories); }));
    _notifiers.push_back(_pos.menuItems.addNotifier([this] { _mark(kCategories | kChips | kGrid); }));
    _notifiers.push_back(_pos.selectedCategoryFilter.addNotifier([this] { _mark(kCategories | kGrid); }));
    _notifiers.push_back(_menu.menuCategories.addNotifier([this] { _mark(kChips); }));
    // Choosing another menu leaves the chips and their counts as they are, so they are restyled
    // and not built again.
    _notifiers.push_back(_pos.selectedMenuFilter.addNotifier([this] { _mark(kChipSelection | kGrid); }));
    _notifiers.push_back(_pos.menuSearchQuery.addNotifier([this] { _mark(kClear | kGrid); }));
    _notifiers.push_back(_pos.posCategories.addNotifier([this] { _mark(kGrid); }));
    _notifiers.push_back(_pos.posMenuLoadFailed.addNotifier([this] { _mark(kGrid); }));
    // Tiles show cart quantities and order-type prices: repaint only, and on
    // a cart change only the tiles of the items whose quantity changed.
    _notifiers.push_back(_pos.cartItems.addNotifier([this] { _grid->showCartChange(); }));
    _notifiers.push_back(_pos.orderType.addNotifier([this] { _grid->update(); }));
}

void PosMenuPanel::_mark(int regions)
{
    // Marks pile up until the flush, so several changes cost one rebuild. Reset from a filtered
    // state marks 16 | 8 for the query, 4 | 8 for the menu and 1 | 8 for the category, together
    // 29, and the grid is still rebuilt once.
    _dirty |= regions;
    _flushCall.schedule();
}

void PosMenuPanel::_flush()
{
    _flushCall.cancel();
    // The bits are taken and cleared before the rebuilding starts. A mark made during a rebuild
    // then lands in a fresh _dirty and schedules a new pass; clearing at the end would lose it,
    // and so would cancelling the call later than here.
    const int dirty = std::exchange(_dirty, 0);
    if (dirty & kCategories)
        _rebuildCategories();
    // _rebuildChips ends by restyling the chips itself, so the lighter update runs only when the
    // chips stay.
    if (dirty & kChips)
        _rebuildChips();
    else if (dirty & kChipSelection)
        _updateChipSelection();
    if (dirty & kGrid)
        _rebuildGrid();
    if (dirty & kClear)
        _updateClear();
}

// The first entry is fixed, so the list is never empty and index 0 stands for no filter.
// Duplicates are told by value, not by label: two categories with id 3 leave one entry, the first,
// while two ids with the same name both stay.
QList<QPair<QString, QString>> PosMenuPanel::categoryEntries() const
{
    QList<QPair<QString, QString>> entries{{QStringLiteral("Filter by Category"), QStringLiteral("all")}};
    QSet<QString> taken{QStringLiteral("all")};
    const qsizetype before = entries.size();
    for (const PosCategory &category : _pos.posCategories.value()) {
        const QString label = category.categoryName.trimmed();
        const QString value = QString::number(category.id);
        if (label.isEmpty() || taken.contains(value))
            continue;
        taken.insert(value);
        entries.append({label, value});
    }
    // The store's category list gave nothing usable, so the entries are gathered from the loaded
    // items, in the order the categories first appear there.
    if (entries.size() == before) {
        for (const RestaurantMenuItem &item : _pos.menuItems.value()) {
            const QString label = item.categoryName().trimmed();
            const QString value = item.category.trimmed();
            if (label.isEmpty() || taken.contains(value))
                continue;
            taken.insert(value);
            entries.append({label, value});
        }
    }
    return entries;
}

void PosMenuPanel::_rebuildCategories()
{
    const auto entries = categoryEntries();
    const QString current = _pos.selectedCategoryFilter.value();
    QSignalBlocker block(_category);
    _category->clear();
    // A filter without a matching entry shows entry 0, while the value in the store stays as it
    // is.
    int shown = 0;
    for (int i = 0; i < entries.size(); ++i) {
        _category->addItem(entries.at(i).first, entries.at(i).second);
        if (entries.at(i).second == current)
            shown = i;
    }
    _category->setCurrentIndex(shown);
    const bool active = entries.at(shown).second != QLatin1String("all");
    _category->setProperty("activeFilter", active);
    // A chosen category darkens the box's outline and text.
    static_cast<ui::ComboBox *>(_category)->setTone(active ? ui::PillTone::brand : ui::PillTone::neutral);
}

void PosMenuPanel::_rebuildChips()
{
    ui::clearLayout(_chipLayout);
    const auto items = _pos.menuItems.value();
    for (const RestaurantCategory &entry : _menu.menuCategories.value()) {
        // Counted over the whole loaded menu, not over the filtered list, so typing a search or
        // choosing a category leaves the badges unchanged. An item may belong to several menus and
        // then counts in each.
        qsizetype count = 0;
        if (entry.id == QLatin1String("all"))
            count = items.size();
        else
            for (const RestaurantMenuItem &item : items)
                count += item.belongsToMenu(entry.id) ? 1 : 0;
        auto *chip = new ui::ChoiceBox(ui::ChoiceVariant::pill, _chips);
        chip->setObjectName(QStringLiteral("PosMenuChip"));
        chip->setProperty("menuId", entry.id);
        chip->setFixedHeight(30);
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(13, 0, 7, 0);
        row->setSpacing(6);
        auto *name = new QLabel(entry.name, chip);
        name->setObjectName(QStringLiteral("ChipName"));
        row->addWidget(name);
        auto *badge = new ui::ChoiceLabel(ui::ChoiceVariant::count, chip);
        badge->setText(QString::number(count));
        badge->setObjectName(QStringLiteral("ChipCount"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setMinimumWidth(20);
        badge->setFont(ui::font(ui::TextRole::badge));
        ui::setBoxMargins(badge, QMargins(6, 1, 6, 1));
        row->addWidget(badge);
        const QString id = entry.id;
        connect(chip, &ui::ClickBox::clicked, this, [this, id] { _pos.filterByMenu(id); });
        _chipLayout->addWidget(chip);
    }
    _chipLayout->addStretch(1);
    _updateChipSelection();
}

void PosMenuPanel::_updateChipSelection()
{
    const QString selected = _pos.selectedMenuFilter.value();
    // Chips are found by object name and matched by the menuId property that _rebuildChips sets,
    // so both names have to stay the same in the two methods.
    for (auto *chip : _chips->findChildren<ui::ChoiceBox *>(QStringLiteral("PosMenuChip"))) {
        const bool on = chip->property("menuId").toString() == selected;
        chip->setProperty("selected", on);
        chip->setChosen(on);
        if (auto *name = chip->findChild<QLabel *>(QStringLiteral("ChipName")))
            ui::setTextLook(name, ui::TextRole::label, on ? QFont::Bold : QFont::DemiBold,
                            on ? Theme::color(Theme::kOnPrimary) : Theme::color(Theme::kTextBody));
        if (auto *badge = chip->findChild<ui::ChoiceLabel *>(QStringLiteral("ChipCount")))
            badge->setChosen(on);
    }
}

void PosMenuPanel::_rebuildGrid()
{
    const auto items = _pos.filteredMenuItems();
    // The grid gets the list even when it is empty, so no old tiles wait behind the other pages.
    _grid->setItems(items);
    const bool failed = _pos.posMenuLoadFailed.value();
    const bool nothingLoaded = _pos.menuItems.value().isEmpty();
    // The failed test comes first, as an empty list would otherwise pass for a search without
    // matches. A failed load with nothing loaded shows the failed page; a failed reload with 40
    // items still loaded keeps the grid and adds the stale note; no failure and no match shows the
    // empty page.
    _gridStack->setCurrentWidget(failed && nothingLoaded ? _failedPage()
                                 : items.isEmpty()       ? _emptyPage()
                                                         : _gridStack->widget(0));
    const bool stale = failed && !nothingLoaded;
    // The note is made only once a reload has failed. After that this also runs to hide it again
    // when a load succeeds.
    if (stale || _staleNote)
        _staleNoteShown()->setVisible(stale);
}

// The page does not exist until it is first needed, hence the null test.
bool PosMenuPanel::showsEmptyState() const
{
    return _empty && _gridStack->currentWidget() == _empty;
}

bool PosMenuPanel::showsFailedState() const
{
    return _failed && _gridStack->currentWidget() == _failed;
}

// The states the panel seldom shows are made the first time they are.

QWidget *PosMenuPanel::_staleNoteShown()
{
    if (_staleNote)
        return _staleNote;
    // A reload that failed keeps the menu shown and says so.
    QWidget *gridPage = _gridStack->widget(0);
    // The page's layout holds the ring at 0 and the scroll area at 1. Inserting the note at 1
    // moves the scroll area down, and while hidden the note takes no room.
    _staleNote = new QWidget(gridPage);
    _staleNote->setObjectName(QStringLiteral("PosMenuStale"));
    auto *staleRow = new QHBoxLayout(_staleNote);
    staleRow->setContentsMargins(4, 0, 4, 6);
    staleRow->setSpacing(8);
    staleRow->addWidget(new ui::IconLabel(ui::Glyph::info, Theme::color(Theme::kError), 14, _staleNote));
    staleRow->addWidget(ui::sizedLabel(QStringLiteral("Could not load the latest menu"), ui::TextRole::caption, QFont::DemiBold,
                                        Theme::kError, _staleNote), 1);
    staleRow->addWidget(_retryButton(_staleNote, QStringLiteral("PosMenuStaleRetry")));
    _staleNote->hide();
    // Between the refresh ring and the grid.
    static_cast<QVBoxLayout *>(gridPage->layout())->insertWidget(1, _staleNote);
    return _staleNote;
}

QWidget *PosMenuPanel::_emptyPage()
{
    if (_empty)
        return _empty;
    // Made without a parent; the stack becomes its owner in addWidget. That has to happen before
    // the page is returned, since _rebuildGrid passes it straight to setCurrentWidget, which
    // accepts only pages already in the stack.
    _empty = new QWidget;
    _empty->setObjectName(QStringLiteral("PosMenuEmpty"));
    auto *emptyColumn = new QVBoxLayout(_empty);
    emptyColumn->addStretch(1);
    auto *box = new PaintedBox({.fill = Theme::color(Theme::kSlate100), .radius = Theme::kRadiusMedium}, _empty);
    box->setFixedSize(50, 50);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(new ui::IconLabel(ui::Glyph::box, Theme::color(Theme::kTextSecondary), 24, box), 0,
                         Qt::AlignCenter);
    emptyColumn->addWidget(box, 0, Qt::AlignHCenter);
    auto *noRecord = ui::sizedLabel(QStringLiteral("No record found"), ui::TextRole::heading, Theme::kTextPrimary, _empty);
    noRecord->setObjectName(QStringLiteral("PosMenuEmptyTitle"));
    emptyColumn->addWidget(noRecord, 0, Qt::AlignHCenter);
    auto *allRow = new QHBoxLayout;
    allRow->addStretch(1);
    allRow->addWidget(new ui::IconLabel(ui::Glyph::checkCircle, Theme::color(Theme::kSuccess), 14, _empty));
    allRow->addWidget(ui::sizedLabel(QStringLiteral("Displaying all items."), ui::TextRole::caption, Theme::kTextSecondary, _empty));
    allRow->addStretch(1);
    emptyColumn->addLayout(allRow);
    emptyColumn->addStretch(1);
    _gridStack->addWidget(_empty);

    return _empty;
}

QWidget *PosMenuPanel::_failedPage()
{
    if (_failed)
        return _failed;
    // Nothing to show because the load failed: not an empty menu.
    _failed = new QWidget;
    _failed->setObjectName(QStringLiteral("PosMenuFailed"));
    auto *failedColumn = new QVBoxLayout(_failed);
    failedColumn->setSpacing(8);
    failedColumn->addStretch(1);
    failedColumn->addWidget(new ui::IconLabel(ui::Glyph::info, Theme::color(Theme::kError), 36, _failed), 0,
                            Qt::AlignHCenter);
    auto *failedTitle = ui::sizedLabel(QStringLiteral("Could not load the menu"), ui::TextRole::heading, Theme::kTextPrimary, _failed);
    failedTitle->setObjectName(QStringLiteral("PosMenuFailedTitle"));
    failedColumn->addWidget(failedTitle, 0, Qt::AlignHCenter);
    failedColumn->addWidget(_retryButton(_failed, QStringLiteral("PosMenuRetry")), 0, Qt::AlignHCenter);
    failedColumn->addStretch(1);
    _gridStack->addWidget(_failed);
    return _failed;
}

QPushButton *PosMenuPanel::_retryButton(QWidget *parent, const QString &name)
{
    auto *retry = new ui::Button(QStringLiteral("Retry"), ui::ButtonVariant::soft, ui::ButtonSize::compact, parent);
    retry->setObjectName(name);
    retry->setIcon(ui::icon(ui::Glyph::refresh, Theme::color(Theme::kSeed), 14));
    retry->setIconSize(QSize(14, 14));
    // The button stays disabled while its fetch runs, so repeated clicks do not start more of
    // them. The fetch can outlast the button, so the callback checks before enabling it. This path
    // bypasses the grid's startRefresh, so the refresh ring does not show.
    connect(retry, &QPushButton::clicked, this, [this, retry] {
        retry->setEnabled(false);
        QPointer<QPushButton> button(retry);
        QCoro::connect(_pos.fetchPosInitialData(), this, [button] {
            if (button)
                button->setEnabled(true);
        });
    });
    return retry;
}

void PosMenuPanel::_updateClear()
{
    _clear->setVisible(!_pos.menuSearchQuery.value().isEmpty());
}

void PosMenuPanel::reset()
{
    // The field and the query are both cleared, for the same reason as in the clear button's
    // handler. The value "all" is the one that categoryEntries gives its first entry and that
    // _rebuildChips counts as the whole menu.
    _search->clear();
    _pos.menuSearchQuery = QString();
    _pos.selectedMenuFilter = QStringLiteral("all");
    _pos.selectedCategoryFilter = QStringLiteral("all");
}

} // namespace dinevo::detail
