/*
 * Shows the restaurant's dishes as a searchable, filterable page, in a card grid or as one-column
 * rows. The view keeps the filter choices itself and reads dishes, menus, categories and load
 * state from the stores, whose property notifiers schedule a _rebuild. That refreshes the header,
 * menu picker, chips and pills and ends in _rebuildContent, which picks a state card, a banner or
 * the filtered list. The filtered dishes go through _updateGrid, and both virtual grids bind and
 * measure cards by index into the shared _shown. _buildChrome must run before _buildGrids, and
 * both before the first _rebuild, since each uses widgets the earlier one made.
 */
#include "restaurant/views/menu/restaurant_menu_view.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/views/menu/menu_item_edit_sheet.h"
#include "restaurant/views/menu/menu_item_quick_add_sheet.h"
#include "restaurant/views/menu/menu_dish_card.h"
#include "shell/permission_guard.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/dialog_buttons.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"
#include "widgets/ui/card.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/icon_button.h"
#include "widgets/kept_page.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/surface.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/refresh_scroll_area.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/delete_head.h"
#include "widgets/ui/box_looks.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace dinevo {

using dish_card::DishCard;
using dish_card::descriptionText;
using dish_card::guessedTextHeight;
using dish_card::iconButton;
using dish_card::textHeight;

namespace {

constexpr int kPagePadding = 20;

// A card that stands in the list's place.
ui::Card *stateCard(QWidget *parent, const QString &name)
{
    // The builders below put a stretch above and below their content, so it stands centred in the
    // minimum height of 220 however little there is of it.
    auto *card = new ui::Card(ui::CardVariant::surface, parent);
    card->setObjectName(name);
    card->setContentsMargins(1, 1, 1, 1); // inside the outline
    card->setMinimumHeight(220);
    return card;
}

// The card that stands for the list while the first load runs.
QWidget *menuLoadingCard(QWidget *parent)
{
    auto *card = stateCard(parent, QStringLiteral("menuLoadingCard"));
    auto *layout = new QVBoxLayout(card);
    layout->addStretch();
    layout->addWidget(new SpinnerRing(QColor(Theme::kSeed), 36, 3, card), 0, Qt::AlignCenter);
    layout->addStretch();
    return card;
}

// "No Menu Items Found": no dish, or none that the filters and the search
// keep.
QWidget *menuEmptyCard(QWidget *parent)
{
    auto *card = stateCard(parent, QStringLiteral("menuEmptyCard"));
    auto *layout = new QVBoxLayout(card);
    layout->setSpacing(8);
    layout->addStretch();
    auto *icon = new ui::IconLabel(ui::Glyph::cloche, Theme::color(Theme::kTextMuted), 48, ui::kFineStroke, card);
    icon->setFixedSize(56, 56);
    layout->addWidget(icon, 0, Qt::AlignCenter);
    layout->addWidget(ui::sizedLabel(QStringLiteral("No Menu Items Found"), ui::TextRole::subhead, Theme::kTextPrimary), 0,
                      Qt::AlignCenter);
    layout->addWidget(ui::sizedLabel(QStringLiteral("Try adjusting your filters or search keywords"), ui::TextRole::label, QFont::Medium,
                                Theme::kTextSecondary),
                      0, Qt::AlignCenter);
    layout->addStretch();
    return card;
}

// The width of a card's text column at a card width: the fixed parts around
// it measured once per width and kept in known.
int textColumnWidth(DishCard *probe, int width, bool row, QHash<QString, int> &known)
{
    // The column width shares the hash with the description heights, whose keys are the texts
    // themselves. The leading control character keeps this key apart from what a dish description
    // would hold.
    const QString columnKey = QStringLiteral("\x01column");
    int column = known.value(columnKey, -1);
    // No width is negative, so -1 can only mean that nothing was measured yet.
    if (column < 0) {
        CardHeights::measure(probe, width);
        // In the list form the price takes its width out of the text column, so the two are added
        // up to a sum that does not depend on the price the probe holds. With a description 300
        // wide and a price 60 wide, 360 is kept, and listTextHeights takes each dish's own price
        // off it.
        column = probe->description->width() + (row ? probe->price->width() : 0);
        known.insert(columnKey, column);
    }
    return column;
}

// The grid form's description height: measured once per text and kept in
// known; a guess lays no text out.
int gridDescriptionHeight(DishCard *probe, const QString &description, int column, bool guess,
                          QHash<QString, int> &known)
{
    // A height measured earlier answers a guess as well, so an estimate is exact for every text
    // that has already been laid out at this width.
    auto found = known.constFind(description);
    if (found != known.constEnd())
        return found.value();
    // The guess is returned without being stored. Kept in known, it would later pass for a
    // measured height and give the card a wrong final size.
    if (guess)
        return guessedTextHeight(probe->description->fontMetrics(), probe->description->font(), description, column);
    return *known.insert(description,
                         textHeight(probe->description->fontMetrics(), probe->description->font(), description, column));
}

// The list form's name and description heights, beside a price of its own
// width.
std::pair<int, int> listTextHeights(DishCard *probe, const RestaurantMenuItem &item, const QString &description,
                                    int column, bool guess)
{
    // These heights are not kept in known: the width left for the texts depends on the price, so
    // the same description can wrap differently on two dishes.
    const QString price = formatItemPrice(item);
    const QFontMetrics priceMetrics = probe->price->fontMetrics();
    // A guess takes the price's width as characters times the average character width: 7
    // characters at 8 pixels count as 56, which leaves 304 of a 360 column. The exact form asks
    // the font metrics for the real width.
    const int textWidth = column
        - (guess ? int(price.size()) * priceMetrics.averageCharWidth() : priceMetrics.boundingRect(price).width());
    // Both functions take the same arguments, so one choice here covers the name and the
    // description, and the two heights are always of the same kind.
    auto measureText = guess ? guessedTextHeight : textHeight;
    return {measureText(probe->name->fontMetrics(), probe->name->font(), item.name, textWidth),
            measureText(probe->description->fontMetrics(), probe->description->font(), description, textWidth)};
}

} // namespace

RestaurantMenuView::RestaurantMenuView(PosStore &pos, MenuStore &menu, OutletStore &outlet, SessionStore &session,
                                       QWidget *parent)
    : QWidget(parent), _pos(pos), _menu(menu), _outlet(outlet), _session(session)
{
    // The order matters: _buildGrids parents its grids to _content and adds them to the layout
    // that _buildChrome gave it.
    _buildChrome();
    _buildGrids();
    // The notifiers only schedule a rebuild and do not run it inside the store's property change.
    // The QPointer turns the call into nothing once the view is gone.
    auto schedule = [self = QPointer<RestaurantMenuView>(this)] {
        if (self)
            self->_scheduleRebuild();
    };
    // Each returned notifier has to be kept, because destroying it ends the subscription. Both
    // menu sources are watched, as dynamicMenusList can switch from one to the other.
    _notifiers.push_back(_pos.menuItems.addNotifier(schedule));
    _notifiers.push_back(_menu.isMenuLoading.addNotifier(schedule));
    _notifiers.push_back(_menu.menuItemsLoadFailure.addNotifier(schedule));
    _notifiers.push_back(_menu.menuCategories.addNotifier(schedule));
    _notifiers.push_back(_pos.posMenus.addNotifier(schedule));
    _notifiers.push_back(_menu.customMenus.addNotifier(schedule));
    // Run directly and not scheduled, so dishes the store already holds stand on the page at once,
    // before the load below brings newer ones.
    _rebuild();
    // Opening starts a load at once, with the loading card.
    _menu.fetchMenuItemsApi(true);
    // Shown again by the shell: as an opening shows it, the dishes reloaded
    // the same way.
    setPageRevisit(this, [this] {
        // The filters are reset before the load starts, so the dishes at hand are shown unfiltered
        // while the new ones are on their way.
        _showAsOpened();
        _menu.fetchMenuItemsApi(true);
    });
}

// Defaulted here, where the included types are complete, as the unique_ptr members need a complete
// type to destroy what they own.
RestaurantMenuView::~RestaurantMenuView() = default;

QList<RestaurantMenuView::MenuEntry> RestaurantMenuView::dynamicMenusList(const PosStore &pos, const MenuStore &menu)
{
    // "All Menus" is always the first entry. _rebuildMenus and _showAsOpened rely on finding it at
    // index 0.
    QList<MenuEntry> list{{QStringLiteral("all"), QStringLiteral("All Menus")}};
    const auto posMenus = pos.posMenus.value();
    // The two sources are never mixed: as soon as there is one POS menu, the custom menus are left
    // out. Custom menus fill the list only when there are no POS menus.
    if (!posMenus.isEmpty()) {
        // POS menu ids are numbers and custom ones are strings, so the number is turned into text
        // here and the picker can hold both kinds the same way: 12 becomes "12". Inside this loop,
        // menu is the POS menu and hides the store parameter.
        for (const auto &menu : posMenus)
            list.append({QString::number(menu.id), menu.menuName.trimmed()});
        return list;
    }
    for (const auto &custom : menu.customMenus.value())
        list.append({custom.id, custom.menuName.trimmed()});
    return list;
}

QList<RestaurantMenuView::MenuEntry> RestaurantMenuView::_dynamicMenusList() const
{
    return dynamicMenusList(_pos, _menu);
}

QList<RestaurantMenuItem> RestaurantMenuView::filterItems(const QList<RestaurantMenuItem> &items,
                                                          const QString &search, const QString &category,
                                                          const QString &menu, const QString &foodType)
{
    // The search is trimmed first, so a term of spaces counts as no search and keeps every dish. "
    // tea " becomes "tea" and finds "Green Tea", since case is ignored.
    const QString term = search.trimmed();
    auto has = [&term](const QString &text) { return text.contains(term, Qt::CaseInsensitive); };
    // The order of items is kept. _updateGrid gains from that, because the same dishes in the same
    // order need only their changed cards refilled.
    QList<RestaurantMenuItem> out;
    out.reserve(items.size());
    for (const auto &item : items) {
        if (!term.isEmpty() && !has(item.name) && !has(item.description) && !has(item.categoryName())
            && !has(item.category))
            continue;
        // A category matches by its id, exactly, or by its name in any case. Dishes filed under a
        // name are therefore found as well as those filed under an id.
        if (category != u"all" && category != item.category
            && category.compare(item.categoryName(), Qt::CaseInsensitive) != 0)
            continue;
        if (menu != u"all" && !item.belongsToMenu(menu))
            continue;
        // The pills carry values such as "nonVeg", which are held against the enum's name in any
        // case. A value that names no food type would filter out every dish.
        if (foodType != u"all" && foodType.compare(enumName(item.foodType), Qt::CaseInsensitive) != 0)
            continue;
        out.append(item);
    }
    return out;
}

int RestaurantMenuView::gridColumnsFor(int width)
{
    // Both limits are exclusive: 1101 gives three columns and 1100 two, 701 gives two and 700 one.
    if (width > 1100)
        return 3;
    if (width > 700)
        return 2;
    return 1;
}

// ---------------------------------------------------------------------------

namespace {

// A sideways row of chips or pills in the filter card, scrolled by a drag;
// row is set to the row the chips go in.
QScrollArea *filterScrollLine(QWidget *filter, QWidget *&row, const QString &name)
{
    // The row is handed back through the reference because _rebuildChips and _rebuildDiet fill it
    // again later, while the scroll area around it stays.
    auto *area = new QScrollArea(filter);
    area->setObjectName(name + QStringLiteral("Scroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // High enough for the chips of 32 and the pills of 30. With both scroll bars off, anything
    // taller would be cut.
    area->setFixedHeight(40);
    ui::setTransparent(area);
    Theme::enableDragScroll(area);
    ui::ScrollHint::attach(area); // where the row goes on
    row = new QWidget;
    row->setObjectName(name);
    row->setAttribute(Qt::WA_TranslucentBackground);
    // The layout goes in before setWidget, as QScrollArea requires of a widget it is to size. It
    // must stay a QHBoxLayout, since the rebuilds cast it back to one without a check.
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // From here on the scroll area owns the row, which was made without a parent.
    area->setWidget(row);
    return area;
}

} // namespace

void RestaurantMenuView::_buildChrome()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The page gets no parent here because it is handed to the RefreshScrollArea below, which
    // shows it as its content.
    _page = new QWidget;
    _page->setObjectName(QStringLiteral("menuPage"));
    _page->setAttribute(Qt::WA_TranslucentBackground);
    auto *page = new QVBoxLayout(_page);
    page->setContentsMargins(kPagePadding, kPagePadding, kPagePadding, 120);
    page->setSpacing(16);
    // A pull at the top of the page (the wheel or a drag down) reloads the
    // dishes without the loading card.
    MenuStore *menu = &_menu;
    // The coroutine is given the store alone, and nothing follows its co_await, so a reload that
    // ends late reads nothing of this view.
    _scroll = new RefreshScrollArea(_page, {.bottomPadding = 0, .onRefresh = [menu]() -> QCoro::Task<void> {
                                               co_await menu->fetchMenuItemsApi(false);
                                           }});
    outer->addWidget(_scroll);

    _buildHeaderRow(page);
    _buildFilterCard(page);
    _buildContentArea(page);
}

// 1. The title with the dish count and "Add Menu Item".
void RestaurantMenuView::_buildHeaderRow(QVBoxLayout *page)
{
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(ui::sizedLabel(QStringLiteral("Menu Items & Catalog"), ui::TextRole::headline, Theme::kTextPrimary));
    // Left without text here; _updateHeader fills it in the constructor's first _rebuild and after
    // each change of the dishes.
    _countPill = new PaintedLabel(QString(), ui::tintLook(Theme::kSeed));
    _countPill->setObjectName(QStringLiteral("menuCountPill"));
    _countPill->setFont(ui::font(ui::TextRole::tag));
    _countPill->setContentsMargins(10, 3, 10, 3);
    titleRow->addWidget(_countPill);
    titleRow->addStretch();
    titles->addLayout(titleRow);
    auto *subtitle = ui::sizedLabel(QStringLiteral("Manage menu dishes, portions, live prices & customer website visibility"), ui::TextRole::label,
                               QFont::Medium, Theme::kTextSecondary);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto *addButton = ui::button(QStringLiteral("Add Menu Item"), ui::ButtonVariant::primary, ui::Glyph::plus,
                                 QStringLiteral("addMenuItemButton"));
    // The button is offered to everyone. The permission is asked for in _showAddMenuItemModal,
    // when it is pressed.
    connect(addButton, &QPushButton::clicked, this, [this] { _showAddMenuItemModal(); });
    header->addWidget(addButton, 0, Qt::AlignTop);
    page->addLayout(header);
}

// 2. The filter card: the search, the menu, the grid and list buttons, then
// the category chips and the diet pills.
void RestaurantMenuView::_buildFilterCard(QVBoxLayout *page)
{
    auto *filter = new ui::Card(ui::CardVariant::surface, _page);
    filter->setObjectName(QStringLiteral("menuFilterCard"));
    filter->setContentsMargins(1, 1, 1, 1); // inside the outline
    auto *filterLayout = new QVBoxLayout(filter);
    filterLayout->setContentsMargins(16, 14, 16, 14);
    filterLayout->setSpacing(12);
    // _chipRow and _dietRow do not exist before the calls below set them, and the chips and pills
    // themselves are added by the first _rebuild.
    filterLayout->addLayout(_buildFilterLine(filter));
    filterLayout->addWidget(filterScrollLine(filter, _chipRow, QStringLiteral("categoryChips")));
    filterLayout->addWidget(filterScrollLine(filter, _dietRow, QStringLiteral("dietPills")));
    page->addWidget(filter);
}

QHBoxLayout *RestaurantMenuView::_buildFilterLine(QWidget *filter)
{
    auto *line1 = new QHBoxLayout;
    line1->setSpacing(10);
    _searchController = new QLineEdit;
    _searchController->setObjectName(QStringLiteral("menuSearch"));
    _searchController->setPlaceholderText(QStringLiteral("Search dishes by name, ingredients, or description..."));
    _searchController->setProperty("variant", "filled");
    _searchController->setClearButtonEnabled(true);
    _searchController->addAction(ui::icon(ui::Glyph::search, Theme::color(Theme::kTextMuted), 18),
                                 QLineEdit::LeadingPosition);
    _searchController->setMinimumHeight(40);
    // Each change of the text filters the dishes already loaded and asks the backend nothing.
    // _clearingSearch holds this back while _showAsOpened empties the field, since that method
    // rebuilds the content itself once every filter is reset.
    connect(_searchController, &QLineEdit::textChanged, this, [this] {
        if (!_clearingSearch)
            _rebuildContent();
    });
    line1->addWidget(_searchController, 1);
    _menuFilter = new ui::ComboBox;
    _menuFilter->setObjectName(QStringLiteral("menuFilter"));
    _menuFilter->setFixedWidth(190);
    _menuFilter->setMinimumHeight(40);
    // activated comes only from a choice the user makes, so filling the picker or setting its
    // index in code never filters the list. Code that moves the index has to set _selectedMenu
    // itself.
    connect(_menuFilter, &QComboBox::activated, this, [this](int index) {
        _selectedMenu = _menuFilter->itemData(index).toString();
        _rebuildContent();
    });
    line1->addWidget(_menuFilter);
    _gridButton = iconButton(ui::Glyph::dashboard, QColor(Theme::kSeed), QStringLiteral("Grid View"), filter);
    _gridButton->setObjectName(QStringLiteral("gridViewButton"));
    _listButton = iconButton(ui::Glyph::menu, Theme::color(Theme::kTextMuted), QStringLiteral("Table / List View"),
                             filter);
    _listButton->setObjectName(QStringLiteral("listViewButton"));
    // A whole _rebuild, because the two icons change colour along with the content. The chips and
    // pills stay, as nothing they show has changed.
    connect(_gridButton, &QAbstractButton::clicked, this, [this] {
        _isGridView = true;
        _rebuild();
    });
    connect(_listButton, &QAbstractButton::clicked, this, [this] {
        _isGridView = false;
        _rebuild();
    });
    line1->addWidget(_gridButton);
    line1->addWidget(_listButton);
    return line1;
}

// 3. The content under the filters.
void RestaurantMenuView::_buildContentArea(QVBoxLayout *page)
{
    _content = new QWidget(_page);
    _content->setObjectName(QStringLiteral("menuContent"));
    auto *contentLayout = new QVBoxLayout(_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    // Loading, empty and failure cards live in a layout of their own, so clearing it leaves the
    // grids alone. _buildGrids adds those after it, which puts a banner above the dishes.
    _stateLayout = new QVBoxLayout;
    _stateLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addLayout(_stateLayout);
    page->addWidget(_content);
    // The stretch takes up the spare height, so a short list stays at the top of the page.
    page->addStretch();
}

void RestaurantMenuView::_scheduleRebuild()
{
    // Changes of the stores come this way, while a user's tap or typing calls the rebuild methods
    // directly and shows its result at once.
    _rebuildCall.schedule();
}

// The chips and pills are built again only when what they show changed: a
// reload of the same categories leaves them as they are.
void RestaurantMenuView::_rebuild()
{
    _updateHeader();
    _rebuildMenus();
    // The built flag forces the first run: with no categories loaded and "all" selected, the
    // remembered values could equal the current ones while the row is still empty.
    if (!_chipsBuilt || _chipsShown != _menu.menuCategories.value() || _chipsSelected != _selectedCategory)
        _rebuildChips();
    if (!_dietBuilt || _dietSelected != _selectedFoodType)
        _rebuildDiet();
    _rebuildContent();
}

void RestaurantMenuView::_updateHeader()
{
    // An empty list after a failed load does not tell how many dishes there are, so the pill shows
    // a dash in place of a count of zero.
    const bool unknown = _pos.menuItems.value().isEmpty() && !_menu.menuItemsLoadFailure.value().isEmpty();
    _countPill->setText(unknown ? QStringLiteral("— Dishes")
                                : countLabel(_pos.menuItems.value().size(), QStringLiteral("Dish"), QStringLiteral("Dishes")));
    _gridButton->setIcon(ui::icon(ui::Glyph::dashboard,
                                          _isGridView ? QColor(Theme::kSeed) : Theme::color(Theme::kTextMuted), 20, ui::kFineStroke));
    _listButton->setIcon(ui::icon(ui::Glyph::menu,
                                          !_isGridView ? QColor(Theme::kSeed) : Theme::color(Theme::kTextMuted), 20, ui::kFineStroke));
}

void RestaurantMenuView::_rebuildMenus()
{
    const auto entries = _dynamicMenusList();
    // Clearing and refilling moves the current index several times; blocked signals keep those
    // steps from anyone listening to the picker.
    _menuFilter->blockSignals(true);
    _menuFilter->clear();
    // Starts at "All Menus", and stays there when no entry has the chosen id.
    int current = 0;
    for (int i = 0; i < entries.size(); ++i) {
        _menuFilter->addItem(entries[i].second, entries[i].first);
        if (entries[i].first == _selectedMenu)
            current = i;
    }
    // A chosen menu no longer offered shows "All Menus"; the list stays
    // filtered by it until another entry is picked.
    _menuFilter->setCurrentIndex(current);
    _menuFilter->blockSignals(false);
}

QWidget *RestaurantMenuView::_buildChip(bool selected, const QString &label, const QString &name,
                                        std::function<void()> onTap)
{
    auto *chip = new ui::Chip(label, ui::ChipVariant::field);
    chip->setObjectName(name);
    chip->setChipHeight(32);
    chip->setSelected(selected);
    chip->setFont(ui::font(ui::TextRole::label, selected ? QFont::Bold : QFont::Medium));
    // The callback is moved into the connection, so the chip carries its own action. The view is
    // the context object, and the connection ends with it.
    connect(chip, &QPushButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    return chip;
}

void RestaurantMenuView::_rebuildChips()
{
    // What is shown is noted here and not in _rebuild, because a tap calls this method directly.
    // Without the note, the next store change would build the same chips again.
    _chipsBuilt = true;
    _chipsShown = _menu.menuCategories.value();
    _chipsSelected = _selectedCategory;
    auto *layout = static_cast<QHBoxLayout *>(_chipRow->layout());
    // The old chips go first, together with the closing stretch, or each rebuild would append a
    // second row to the first.
    ui::clearLayout(layout);
    layout->addWidget(_buildChip(_selectedCategory == u"all", QStringLiteral("All Categories"),
                                 QStringLiteral("categoryChip_all"), [this] {
                                     _selectedCategory = QStringLiteral("all");
                                     _rebuildChips();
                                     _rebuildContent();
                                 }));
    for (const auto &category : _menu.menuCategories.value()) {
        // "All Categories" already stands at the front with this id, so a category from the store
        // that uses it would make a second chip for the same filter.
        if (category.id == u"all")
            continue;
        // The same rule as in filterItems, id or name in any case, so the marked chip agrees with
        // the dishes that are listed.
        const bool selected = _selectedCategory == category.id
            || _selectedCategory.compare(category.name, Qt::CaseInsensitive) == 0;
        // A copy for the tap, which comes long after the loop's reference to the category has
        // ended.
        const QString id = category.id;
        layout->addWidget(_buildChip(selected, category.name, QStringLiteral("categoryChip_") + id, [this, id] {
            _selectedCategory = id;
            _rebuildChips();
            _rebuildContent();
        }));
    }
    layout->addStretch();
}

QWidget *RestaurantMenuView::_buildFoodTypePill(const QString &label, const QString &value,
                                                std::optional<QColor> dotColor)
{
    const bool selected = _selectedFoodType == value;
    // The dot is part of the label's text, so the pill needs no icon. Only "All" comes without a
    // colour and therefore without a dot.
    auto *pill = new ui::Chip(dotColor ? QStringLiteral("●  ") + label : label, ui::ChipVariant::tinted);
    pill->setObjectName(QStringLiteral("dietPill_") + value);
    if (dotColor)
        pill->setTint(*dotColor);
    pill->setChipHeight(30);
    pill->setSelected(selected);
    pill->setFont(ui::font(ui::TextRole::label, selected ? QFont::Bold : QFont::Medium));
    connect(pill, &QPushButton::clicked, this, [this, value] {
        // The filter has not changed, so only the pills are drawn again and the list is left
        // alone.
        if (_selectedFoodType == value) {
            _rebuildDiet(); // the selected pill stays as it is
            return;
        }
        _selectedFoodType = value;
        _rebuildDiet();
        _rebuildContent();
    });
    return pill;
}

void RestaurantMenuView::_rebuildDiet()
{
    // Noted for the comparison in _rebuild, as the chips do, so a reload of the dishes leaves the
    // pills standing.
    _dietBuilt = true;
    _dietSelected = _selectedFoodType;
    auto *layout = static_cast<QHBoxLayout *>(_dietRow->layout());
    ui::clearLayout(layout);
    layout->addWidget(ui::sizedLabel(QStringLiteral("Diet Type:"), ui::TextRole::strong, Theme::kTextSecondary));
    layout->addWidget(_buildFoodTypePill(QStringLiteral("All"), QStringLiteral("all"), std::nullopt));
    layout->addWidget(_buildFoodTypePill(QStringLiteral("Veg"), QStringLiteral("veg"), QColor(MenuColors::kVeg)));
    layout->addWidget(_buildFoodTypePill(QStringLiteral("Non-Veg"), QStringLiteral("nonVeg"), QColor(MenuColors::kNonVeg)));
    layout->addWidget(_buildFoodTypePill(QStringLiteral("Egg"), QStringLiteral("egg"), QColor(MenuColors::kEgg)));
    layout->addWidget(_buildFoodTypePill(QStringLiteral("Drinks"), QStringLiteral("drink"), QColor(MenuColors::kDrink)));
    layout->addWidget(_buildFoodTypePill(QStringLiteral("Halal"), QStringLiteral("halal"), QColor(MenuColors::kHalal)));
    layout->addStretch();
}

// Every dish of every category, menu and diet, in the grid, no search, at
// the top of the page; only the parts a user changed are built again.
void RestaurantMenuView::_showAsOpened()
{
    // These have to be read before the reset below. Afterwards all choices have their opening
    // values, and nothing would tell which parts need building.
    const bool chips = _selectedCategory != u"all";
    const bool diet = _selectedFoodType != u"all";
    const bool form = !_isGridView;
    _selectedCategory = QStringLiteral("all");
    _selectedMenu = QStringLiteral("all");
    _selectedFoodType = QStringLiteral("all");
    _isGridView = true;
    // Emptying the field sends textChanged. The flag stops the rebuild that would follow, so the
    // content is built once, at the end, with every filter reset.
    _clearingSearch = true;
    _searchController->clear();
    _clearingSearch = false;
    // Moving the index in code does not send activated, which is why _selectedMenu is set by hand
    // above.
    _menuFilter->setCurrentIndex(0); // "All Menus"
    if (chips)
        _rebuildChips();
    if (diet)
        _rebuildDiet();
    if (form)
        _updateHeader();
    _rebuildContent();
    _scroll->verticalScrollBar()->setValue(0);
}

int RestaurantMenuView::gridColumns() const
{
    // The list form lays its rows in one column, so only the card grid is asked.
    return _isGridView ? _cardGrid->columns().count : 1;
}

void RestaurantMenuView::_rebuildContent()
{
    // Removes the card or banner of the last run; the grids are outside this layout and keep their
    // cards.
    ui::clearLayout(_stateLayout);
    const auto items = _pos.menuItems.value();
    QList<RestaurantMenuItem> shown;
    // The loading card is only for a page with nothing to show. During a reload the dishes at hand
    // stay, and with none at hand it goes before the failure of an earlier load.
    const bool loadingCard = _menu.isMenuLoading.value() && items.isEmpty();
    if (loadingCard) {
        _stateLayout->addWidget(menuLoadingCard(_content));
    } else if (const QString failure = _menu.menuItemsLoadFailure.value(); !failure.isEmpty()) {
        // A failed load never reads as an empty menu.
        const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load menu items"),
                                         .reason = failure,
                                         .retry = [this] { _menu.fetchMenuItemsApi(true); }};
        // Without any dishes the failure takes the whole place. The grid is handed an empty list
        // before it is hidden, so it does not keep a count of dishes that are gone.
        if (items.isEmpty()) {
            _stateLayout->addWidget(ui::loadFailedState(failed, _content));
            _updateGrid(_isGridView ? _cardGrid : _rowGrid, {});
            _cardGrid->setVisible(false);
            _rowGrid->setVisible(false);
            return;
        }
        // Dishes from an earlier load stay usable under the banner, with the filters applied. If
        // the filters keep none of them, the banner stands alone, because the empty card is only
        // for a load that did not fail.
        _stateLayout->addWidget(ui::staleListBanner(failed, _content));
        shown = filterItems(items, _searchController->text(), _selectedCategory, _selectedMenu, _selectedFoodType);
    } else {
        shown = filterItems(items, _searchController->text(), _selectedCategory, _selectedMenu, _selectedFoodType);
    }
    // (The cards just added are not shown yet: the layout counts them as empty.)
    if (shown.isEmpty() && !loadingCard && _menu.menuItemsLoadFailure.value().isEmpty())
        _stateLayout->addWidget(menuEmptyCard(_content));
    VirtualCardGrid *grid = _isGridView ? _cardGrid : _rowGrid;
    VirtualCardGrid *other = _isGridView ? _rowGrid : _cardGrid;
    // Both grids read _shown by index. The form not in use is set to zero cards before the list
    // changes, or it could ask for index 30 of a list that now has 5 dishes.
    if (other->count() > 0)
        other->reset(0);
    _updateGrid(grid, shown);
    // Only the form in use can be visible, and only with dishes in it. Under a loading or empty
    // card both are hidden.
    _cardGrid->setVisible(_isGridView && !shown.isEmpty());
    _rowGrid->setVisible(!_isGridView && !shown.isEmpty());
}

// The same dishes in the same order refill only the cards whose dish
// changed; anything else is a new list for the grid.
void RestaurantMenuView::_updateGrid(VirtualCardGrid *grid, const QList<RestaurantMenuItem> &shown)
{
    // Dishes are matched by id alone: one with a new price is still the same record, while a dish
    // added, removed or moved makes it a new list.
    grid->updateRecords(_shown, shown, [](const RestaurantMenuItem &a, const RestaurantMenuItem &b) { return a.id == b.id; });
}

void RestaurantMenuView::_buildGrids()
{
    // One set of callbacks serves both forms, and row picks the card's layout and the height
    // cache. The index is always a place in _shown, so it holds only as long as the grid's count
    // fits that list.
    auto cards = [this](bool row) {
        return VirtualCardGrid::Cards{
            .create = [this, row](QWidget *parent) { return new DishCard(row, this, &_menu, &_session, parent); },
            .bind = [this](QWidget *card, int index) { static_cast<DishCard *>(card)->bind(_shown[index]); },
            .height = [this, row](int index, int width) { return _cardHeight(index, width, row, false); },
            // A long list is arranged by guesses and only the dishes that
            // come into view are measured.
            .estimate = [this, row](int index, int width) { return _cardHeight(index, width, row, true); }};
    };
    _cardGrid = new VirtualCardGrid({.columns =
                                         [](double width) {
                                             // The gaps between columns come off before the width
                                             // is shared out: 1200 gives three columns of (1200 -
                                             // 20) / 3, about 393 each.
                                             const int n = gridColumnsFor(int(width));
                                             return VirtualCardGrid::Columns{n, (width - 10.0 * (n - 1)) / n};
                                         },
                                     .columnGap = 10,
                                     .rowGap = 10,
                                     .stackGap = 10},
                                    cards(false), _content);
    _cardGrid->setObjectName(QStringLiteral("menuGrid"));
    _rowGrid = new VirtualCardGrid({.stackGap = 10}, cards(true), _content);
    _rowGrid->setObjectName(QStringLiteral("menuList"));
    // Each form has cards of its own for measuring, apart from those on the page, so a visible
    // card is never rebound just to find a height.
    _cardHeights = std::make_unique<CardHeights>(
        [this](QWidget *parent) { return new DishCard(false, this, &_menu, &_session, parent); });
    _rowHeights = std::make_unique<CardHeights>(
        [this](QWidget *parent) { return new DishCard(true, this, &_menu, &_session, parent); });
    auto *layout = static_cast<QVBoxLayout *>(_content->layout());
    layout->addWidget(_cardGrid);
    layout->addWidget(_rowGrid);
    // Hidden until _rebuildContent has dishes for one of them.
    _cardGrid->hide();
    _rowGrid->hide();
}

// A card's height follows its wrapped texts only: the description (and, in
// the list form, the name beside a price of its own width). The texts are
// measured with the labels' fonts at the width the card gives them, and one
// card is measured per distinct outcome. A guess lays no text out: the
// texts' heights are guessed, and a card of those heights measured before
// answers, else the card measured first at that width, taller or shorter
// by the texts' difference.
int RestaurantMenuView::_cardHeight(int index, int width, bool row, bool guess)
{
    const RestaurantMenuItem &item = _shown[index];
    CardHeights &heights = row ? *_rowHeights : *_cardHeights;
    auto *probe = static_cast<DishCard *>(heights.probe());
    auto bind = [&item](QWidget *card) { static_cast<DishCard *>(card)->bind(item); };
    // Texts measured at this width (kept for a few widths: a layout asks
    // about another width before the resize that follows).
    const int key = row ? -width : width;
    if (!_textHeights.contains(key) && _textHeights.size() >= 4) {
        // When a fifth width comes, everything is dropped, and both caches together, since the
        // card heights were found from the text heights at the same widths. This has to happen
        // before the references into them are taken below.
        _textHeights.clear();
        _cardsMeasured.clear();
    }
    // Heights are kept by text and not by dish. After an edit the new description simply finds no
    // entry and is measured, so a reload of the menu does not have to clear anything.
    QHash<QString, int> &known = _textHeights[key];
    const int column = textColumnWidth(probe, width, row, known);
    const QString description = descriptionText(item);
    int nameHeight = 0;
    int descriptionHeight = 0;
    if (!row)
        descriptionHeight = gridDescriptionHeight(probe, description, column, guess, known);
    else
        std::tie(nameHeight, descriptionHeight) = listTextHeights(probe, item, description, column, guess);
    Measured &measured = _cardsMeasured[key];
    // Two heights in one number, the name's in the upper 16 bits and the description's in the
    // lower: 40 and 60 give 40 × 65536 + 60 = 2621500. In the grid form the name's part is 0.
    const quint32 texts = (quint32(nameHeight) << 16) | quint32(descriptionHeight & 0xffff);
    if (guess) {
        if (auto found = measured.byTexts.constFind(texts); found != measured.byTexts.constEnd())
            return found.value();
        // The part of a card outside its texts is taken as constant at one width. If the first
        // card was 200 high with 60 of text, one with 100 of text is guessed at 200 + 100 - 60 =
        // 240. The limit at 0 keeps a guess from turning negative.
        if (measured.first)
            return std::max(0, measured.first->card + nameHeight + descriptionHeight - measured.first->texts);
        // Nothing measured at this width yet: this card is, by its own texts
        // (a card is never kept under heights it does not have).
        return _cardHeight(index, width, row, false);
    }
    // The key names the text heights alone, such as "40/60" for a row or "60" for a grid card, so
    // dishes that wrap alike count as one case.
    const int h = heights.height(row ? QStringLiteral("%1/%2").arg(nameHeight).arg(descriptionHeight)
                                     : QString::number(descriptionHeight),
                                 width, bind);
    measured.byTexts.insert(texts, h);
    // The first card stays the reference for all guesses at this width until the caches are
    // cleared. Text height and card height are stored as a pair, since the guess needs the
    // difference between them.
    if (!measured.first)
        measured.first = Measured::First{nameHeight + descriptionHeight, h};
    return h;
}

// ---------------------------------------------------------------------------

void RestaurantMenuView::_showAddMenuItemModal()
{
    // Asked before the sheet opens, so a user without the permission never gets to fill it in.
    if (!enforcePermission(_session, this, AccessAction::createMenuItem))
        return;
    MenuItemQuickAddSheet::show(this, _menu, _outlet, _pos, _dynamicMenusList());
}

void RestaurantMenuView::_showEditMenuItemModal(const RestaurantMenuItem &item)
{
    // The permission to edit is separate from the one to create, so a user may hold one without
    // the other.
    if (!enforcePermission(_session, this, AccessAction::updateMenuItem))
        return;
    MenuItemEditSheet::show(this, _menu, _outlet, _pos, item, _dynamicMenusList());
}

void RestaurantMenuView::_confirmDeleteItem(const RestaurantMenuItem &item)
{
    // Asked before the dialog, so the confirmation is only put to someone who may delete.
    if (!enforcePermission(_session, this, AccessAction::deleteMenuItem))
        return;
    auto *dialog = new OverlayDialog(this);
    dialog->setObjectName(QStringLiteral("deleteMenuItemDialog"));
    auto *layout = dialog->cardLayout();
    ui::addDeleteHead(layout, QStringLiteral("Delete Menu Item"),
                      QStringLiteral("Are you sure you want to delete \"%1\" from the menu catalog? This action will "
                                     "remove it from POS and customer ordering.")
                          .arg(item.name));
    auto *confirm = ui::addDialogButtons(dialog, QStringLiteral("Cancel"), QStringLiteral("cancelButton"),
                                                QStringLiteral("Delete"), QStringLiteral("deleteButton"), ui::ButtonVariant::danger);
    // Id and name are copied and the store is taken by pointer, so the click relies neither on the
    // caller's item nor on this view. The guard covers a dialog that is already gone.
    QPointer<OverlayDialog> guard(dialog);
    MenuStore *menu = &_menu;
    const QString id = item.id;
    const QString name = item.name;
    connect(confirm, &QPushButton::clicked, dialog, [guard, menu, id, name] {
        // Not awaited: what came of it is said once the backend answered.
        toldOutcome(menu->deleteMenuItemApi(id), name + QStringLiteral(" removed from menu catalog"));
        // The dialog closes without waiting for the backend. The list is not touched here either;
        // the dish leaves it when the store's menuItems change and the notifier schedules a
        // rebuild.
        if (guard)
            guard->accept();
    });
    dialog->openAndWait();
}

// ---------------------------------------------------------------------------

void RestaurantMenuView::refresh()
{
    // Takes the same way as a pull at the top of the page, so the dishes at hand stay in view
    // while the reload runs.
    _scroll->triggerRefresh();
}

bool RestaurantMenuView::isRefreshing() const
{
    // Tells of the scroll area's own refresh. Loads started by opening the page, by showing it
    // again or by a retry go straight to the store and do not pass through it.
    return _scroll->isRefreshing();
}

} // namespace dinevo
