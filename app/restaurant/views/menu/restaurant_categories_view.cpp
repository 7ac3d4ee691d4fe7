/*
 * Shows the item categories as a table on a wide view and as cards on a narrow one, with a name
 * search and dialogs to add, rename, delete and sort them. The records live in MenuStore: the view
 * starts its loads, listens to its values and answers a change with _rebuildList, which picks a
 * loading, failed, empty or list state. The list is drawn by pooled widgets filled by index from
 * _shown, so _shown and the grid have to change together. The dialogs write through the store as
 * well, and the list follows once the store's values change.
 */
#include "restaurant/views/menu/restaurant_categories_view.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/models/restaurant_models.h"
#include "platform/notices.h"
#include "shell/permission_guard.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/dialog_request.h"
#include "widgets/kept_page.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/button.h"
#include "widgets/ui/card.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/surface.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dinevo {


namespace {

// A category's "Update" and "Delete": the kit's row-action pair.
ui::RowActions categoryActions()
{
    // Row and card both take their buttons from here, so the object names are the same in both
    // layouts. The caller lays out actions.widget and keeps the two button pointers for
    // connecting.
    const ui::RowActions actions = ui::updateDeleteChips(8);
    actions.update->setObjectName(QStringLiteral("updateCategoryButton"));
    actions.remove->setObjectName(QStringLiteral("deleteCategoryButton"));
    return actions;
}

// What a category's table row and card show, filled again for each category
// the pooled widget shows. The buttons act on the category shown at that
// moment.
struct CategoryParts {
    // A copy of the record from the latest bind. The button handlers read it at the click, which
    // is why they need no reconnecting when the widget is reused for another category.
    RestaurantItemCategoryRecord category;
    // The four pointers are null until the derived constructor sets them; bind uses the labels
    // unchecked.
    QLabel *name = nullptr;
    QLabel *count = nullptr;
    QPushButton *edit = nullptr;
    QPushButton *bin = nullptr;

    virtual ~CategoryParts() = default;
    virtual void bind(const RestaurantItemCategoryRecord &record)
    {
        category = record;
        name->setText(record.name);
        count->setText(RestaurantCategoriesView::itemCountText(record.itemCount));
    }
};

// A row of the categories table: name, item count and the two actions.
class CategoryRow : public QWidget, public CategoryParts {
public:
    // The stretches 5 : 3 : 3 and the zero side margins match those of tableHeadRow, which keeps
    // the cells under their heads. Change both together.
    CategoryRow()
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 10, 0, 10);
        name = ui::plainLabel(ui::TextRole::body, QFont::DemiBold, Theme::kTextPrimary);
        name->setObjectName(QStringLiteral("categoryName"));
        count = ui::plainLabel(ui::TextRole::label, QFont::Medium, Theme::kTextBody);
        count->setObjectName(QStringLiteral("categoryCount"));
        const ui::RowActions actions = categoryActions();
        // The pair sits in a holder of its own, because bind renames the holder for the category
        // shown.
        _actions = new QWidget;
        auto *actionsLayout = new QHBoxLayout(_actions);
        actionsLayout->setContentsMargins(0, 0, 0, 0);
        actionsLayout->addWidget(actions.widget);
        edit = actions.update;
        bin = actions.remove;
        row->addWidget(name, 5);
        row->addWidget(count, 3);
        row->addWidget(_actions, 3);
    }
    void bind(const RestaurantItemCategoryRecord &record) override
    {
        CategoryParts::bind(record);
        // The name follows the record, for example "categoryRow_12" for the id "12". It has to be
        // set at each bind, since a pooled row would otherwise keep the name of the category it
        // showed before.
        _actions->setObjectName(QStringLiteral("categoryRow_") + record.id);
    }

private:
    QWidget *_actions = nullptr;
};

// A card of the narrow categories list.
class CategoryCard : public PaintedBox, public CategoryParts {
public:
    // The card needs no bind of its own: the inherited one fills the two labels, and the buttons
    // read the stored record.
    CategoryCard() : PaintedBox(ui::boxLook(ui::BoxVariant::card))
    {
        setObjectName(QStringLiteral("categoryCard"));
        // Together with the layout's 9 this puts the content 10 px in from the card's edge.
        setContentsMargins(1, 1, 1, 1); // inside the border
        auto *cardLayout = new QVBoxLayout(this);
        // A child widget's margins, also while the card is measured on its own.
        cardLayout->setContentsMargins(9, 9, 9, 9);
        name = ui::plainLabel(ui::TextRole::heading, Theme::kTextPrimary, this);
        name->setObjectName(QStringLiteral("categoryName"));
        cardLayout->addWidget(name);
        count = ui::plainLabel(ui::TextRole::label, QFont::Medium, Theme::kTextSecondary, this);
        count->setObjectName(QStringLiteral("categoryCount"));
        cardLayout->addWidget(count);
        cardLayout->addWidget(new ui::Divider(Qt::Horizontal, this));
        const ui::RowActions actions = categoryActions();
        edit = actions.update;
        bin = actions.remove;
        cardLayout->addWidget(actions.widget);
    }
};

// A dialog's title row: the title and, at its end, a close cross for the
// caller to connect.
QToolButton *addTitleRow(QVBoxLayout *layout, QLabel *title)
{
    // The title's stretch of 1 takes the free width and so pushes the cross to the end. Label and
    // button have no parent here; they get one when the row joins a layout that belongs to a
    // widget.
    auto *row = new QHBoxLayout;
    row->addWidget(title, 1);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("closeIcon"));
    close->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextSecondary), 18, ui::kFineStroke));
    close->setAutoRaise(true);
    row->addWidget(close);
    layout->addLayout(row);
    return close;
}

// The item count of a sort-list row, drawn as a chip at the row's end.
constexpr int kCountChipRole = Qt::UserRole + 1;

// A row of the sort list: a grip of six dots, "<n>. <name>" and the count
// chip, over the list's own row background.
class SortRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The option is const, so the text is taken out of a copy. The style then draws just the
        // row's background and selection, and the text is painted by hand further down, where it
        // can leave room for the grip and the chip.
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        // An option without a widget falls back to the application's style.
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        // The view uses one painter for its rows, so pen, brush, font and render hints are put
        // back at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect row = opt.rect.adjusted(12, 0, -12, 0);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Theme::color(Theme::kTextMuted));
        // Two columns of three dots, 5 px apart both ways: the centres lie 2 and 7 px from the
        // row's left, and 5 px above, on and 5 px below its middle.
        for (int column = 0; column < 2; ++column)
            for (int line = -1; line <= 1; ++line)
                painter->drawEllipse(QPointF(row.left() + 2 + column * 5, row.center().y() + line * 5 + 0.5), 1.6, 1.6);

        QFont chipFont = ui::font(ui::TextRole::badge);
        const QString chip = index.data(kCountChipRole).toString();
        // The text's width plus 8 px on either side: a 50 px text gives a 66 px chip.
        const int chipWidth = QFontMetrics(chipFont).horizontalAdvance(chip) + 16;
        // Placed from the right end, so chips of different widths line up there. The radius of 11
        // is half the height of 22, which makes the ends fully round.
        const QRect chipRect(row.right() - chipWidth, row.center().y() - 11, chipWidth, 22);
        painter->setBrush(Theme::color(Theme::kPrimaryContainer));
        painter->drawRoundedRect(chipRect, 11, 11);
        painter->setFont(chipFont);
        painter->setPen(Theme::color(Theme::kSeed));
        painter->drawText(chipRect, Qt::AlignCenter, chip);

        // The text starts 20 px in, clear of the grip, and ends 8 px before the chip. With the
        // row's left at 12 and the chip's at 340 it is 340 - 12 - 28 = 300 px wide, from 32 to
        // 332; a longer name is elided.
        const QRect textRect(row.left() + 20, row.top(), chipRect.left() - row.left() - 28, row.height());
        painter->setFont(ui::font(ui::TextRole::label));
        painter->setPen(Theme::color(Theme::kTextPrimary));
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
        // The rule under the row.
        painter->setRenderHint(QPainter::Antialiasing, false);
        // Drawn without antialiasing to stay a sharp single pixel, and over the full option
        // rectangle rather than the inset row. QRect::bottom() is the last pixel line inside the
        // row, so the rule does not spill into the next one.
        painter->fillRect(QRect(opt.rect.left(), opt.rect.bottom(), opt.rect.width(), 1), Theme::color(Theme::kBorder));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The minimum of 44 wins for small text: a base height of 17 gives 37 and becomes 44,
        // while 30 gives 50. fitSortList gets these heights through sizeHintForRow.
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        return QSize(base.width(), std::max(base.height() + 20, 44)); // 10 px above and below the text
    }
};

// The table's column heads.
QHBoxLayout *tableHeadRow()
{
    // Uses the same stretches and margins as CategoryRow, in the same order of columns.
    auto *headRow = new QHBoxLayout;
    headRow->setContentsMargins(0, 10, 0, 10);
    auto *head = ui::sizedLabel(QStringLiteral("ACTION"), ui::TextRole::tag, QFont::ExtraBold, Theme::kTextSecondary);
    head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headRow->addWidget(ui::sizedLabel(QStringLiteral("ITEM CATEGORY"), ui::TextRole::tag, QFont::ExtraBold, Theme::kTextSecondary), 5);
    headRow->addWidget(ui::sizedLabel(QStringLiteral("ALL MENU ITEMS"), ui::TextRole::tag, QFont::ExtraBold, Theme::kTextSecondary), 3);
    headRow->addWidget(head, 3);
    return headRow;
}

} // namespace

RestaurantCategoriesView::RestaurantCategoriesView(MenuStore &menu, SessionStore &session, QWidget *parent)
    : QWidget(parent), _session(session), _menu(&menu)
{
    auto *outer = new QVBoxLayout(this);
    // Keeps the layout from forcing its own minimum size on the view, in line with
    // minimumSizeHint, which allows any width.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(16);

    outer->addWidget(AppScreenWrapper::buildCard(_buildHeader(), this));

    // A layout apart from the list's, so a banner can come and go above the list without the grid
    // being rebuilt.
    _noticeArea = new QVBoxLayout;
    _noticeArea->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(_noticeArea);
    auto *listHost = new QWidget;
    _listArea = new QVBoxLayout(listHost);
    _listArea->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(listHost);
    // Takes the height left over, which keeps a short list at the top.
    outer->addStretch();

    // _buildHeader leaves the controls outside any layout. resizeEvent lays them out just when
    // _wide changes, so without this call they would stay unplaced if the first size matches the
    // starting value.
    _layoutHeader();
    // The guarded pointer turns a notification that comes after the view's end into nothing.
    auto schedule = [self = QPointer<RestaurantCategoriesView>(this)] {
        if (self)
            self->_scheduleRebuild();
    };
    // These are the four store values _rebuildList reads. Another value read there needs a
    // notifier here, or the list will not follow it.
    _notifiers.push_back(_menu->itemCategories.addNotifier(schedule));
    _notifiers.push_back(_menu->itemCategoriesLoadFailure.addNotifier(schedule));
    _notifiers.push_back(_menu->isItemCategoriesLoading.addNotifier(schedule));
    _notifiers.push_back(_menu->isMenuLoading.addNotifier(schedule));
    // The list is drawn from what the store already holds before the loads start, so known
    // categories are there at once.
    _rebuildList();
    _initialLoads();
    // Shown again by the shell (which scrolls its host to the top): every
    // category, no search, the dishes and categories reloaded as on an
    // opening.
    setPageRevisit(this, [this] {
        // Clearing a typed text fires textChanged, which resets _query and rebuilds the list. With
        // an already empty field nothing fires, and the list changes when the loads report.
        _searchField->clear();
        _initialLoads();
    });
}

RestaurantCategoriesView::~RestaurantCategoriesView() = default;

// The title, the search field, Sort Categories and Add Item Category (laid
// out by the screen's width).
QWidget *RestaurantCategoriesView::_buildHeader()
{
    auto *headerContent = new QWidget;
    auto *headerLayout = new QVBoxLayout(headerContent);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(12);
    headerLayout->addWidget(ui::sizedLabel(QStringLiteral("Item Categories"), ui::TextRole::banner, Theme::kTextPrimary));
    // This sets _searchField, which _layoutHeader uses unchecked, as it does the two buttons made
    // below.
    _buildSearchField();
    _sortButton = new ui::Button(QStringLiteral("Sort Categories"), ui::ButtonVariant::outline);
    _sortButton->setObjectName(QStringLiteral("sortCategoriesButton"));
    static_cast<ui::Button *>(_sortButton)->setGlyph(ui::Glyph::sortArrows);
    connect(_sortButton, &QPushButton::clicked, this, [this] { _showSortCategoriesDialog(); });
    _addButton = ui::button(QStringLiteral("Add Item Category"), ui::ButtonVariant::primary, ui::Glyph::plus,
                            QStringLiteral("addCategoryButton"));
    connect(_addButton, &QPushButton::clicked, this, [this] { _showAddCategoryDialog(); });
    // An empty holder: _layoutHeader gives it a row or a column and moves the three controls in.
    _headerControls = new QWidget;
    headerLayout->addWidget(_headerControls);
    return headerContent;
}

// The name search, with its clear mark while something is typed.
void RestaurantCategoriesView::_buildSearchField()
{
    _searchField = menuLineEdit(QStringLiteral("Search categories by name..."), QStringLiteral("categorySearch"));
    // The field's built-in clear button stays off because an action with its own icon and object
    // name takes its place.
    _searchField->setClearButtonEnabled(false);
    _searchField->addAction(ui::icon(ui::Glyph::search, Theme::color(Theme::kTextMuted), 16), QLineEdit::LeadingPosition);
    auto *clearAction = _searchField->addAction(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextMuted), 16, ui::kFineStroke),
                                                QLineEdit::TrailingPosition);
    clearAction->setObjectName(QStringLiteral("clearSearchAction"));
    clearAction->setVisible(false);
    // Clearing goes through textChanged like typing does, so the query, the mark and the list need
    // no handling here.
    connect(clearAction, &QAction::triggered, this, [this] { _searchField->clear(); });
    connect(_searchField, &QLineEdit::textChanged, this, [this, clearAction](const QString &text) {
        // The query is kept trimmed and in lower case: "  BUR " becomes "bur". Spaces alone count
        // as no search, so the mark stays hidden and the full list shows.
        _query = text.trimmed().toLower();
        clearAction->setVisible(!_query.isEmpty());
        _rebuildList();
    });
}

// With a minimum width of 0 the host can make the view narrower than the wide header needs.
// Otherwise the header's 280 px field and its buttons could hold the view too wide for resizeEvent
// to switch to the narrow layout.
QSize RestaurantCategoriesView::minimumSizeHint() const
{
    return QSize(0, QWidget::minimumSizeHint().height());
}

QCoro::Task<void> RestaurantCategoriesView::_initialLoads()
{
    // The item counts are taken against the items the first load brings.
    MenuStore *menu = _menu;
    // The two loads run one after the other. From here on the coroutine uses its local store
    // pointer and nothing of the view, so the view may go away while a load is under way; the
    // store must outlive both.
    co_await menu->fetchMenuItemsApi(true);
    co_await menu->fetchItemCategoriesApi();
}

QList<RestaurantItemCategoryRecord> RestaurantCategoriesView::filterCategories(
    const QList<RestaurantItemCategoryRecord> &all, const QString &query)
{
    // The query is normalised here too, so callers can pass raw text. A match may lie anywhere in
    // the name: "bur" finds "Burgers" and "Veg Burgers". The order of the input is kept.
    const QString q = query.trimmed().toLower();
    QList<RestaurantItemCategoryRecord> out;
    for (const auto &category : all)
        if (q.isEmpty() || category.name.toLower().contains(q))
            out.append(category);
    return out;
}

QString RestaurantCategoriesView::itemCountText(qint64 count)
{
    return countLabel(count, QStringLiteral("Item"), QStringLiteral("Items"));
}

void RestaurantCategoriesView::_scheduleRebuild()
{
    // Store notifications come this way, while typing and a switch of layout call _rebuildList
    // directly.
    _rebuildCall.schedule();
}

void RestaurantCategoriesView::_layoutHeader()
{
    // Moves the three controls into a fresh layout for the current width.
    _searchField->setParent(nullptr);
    // Taking the parent away also takes a control out of the old layout, and keeps it alive
    // whatever happens to that layout.
    _sortButton->setParent(nullptr);
    _addButton->setParent(nullptr);
    // A widget holds one layout at a time, so the old one has to go before a new one can be
    // installed. On the first call there is none, and deleting null does nothing.
    delete _headerControls->layout();
    if (_wide) {
        auto *row = new QHBoxLayout(_headerControls);
        row->setContentsMargins(0, 0, 0, 0);
        _searchField->setFixedWidth(280);
        _searchField->setMaximumWidth(280);
        row->addWidget(_searchField);
        row->addStretch();
        row->addWidget(_sortButton);
        row->addWidget(_addButton);
    } else {
        auto *column = new QVBoxLayout(_headerControls);
        column->setContentsMargins(0, 0, 0, 0);
        // setFixedWidth in the wide branch set both width limits, so both are lifted here.
        // Otherwise the field would stay 280 px wide in the column.
        _searchField->setMinimumWidth(0);
        _searchField->setMaximumWidth(QWIDGETSIZE_MAX);
        column->addWidget(_searchField);
        auto *buttons = new QHBoxLayout;
        // Equal stretches share the line evenly between the two buttons.
        buttons->addWidget(_sortButton, 1);
        buttons->addWidget(_addButton, 1);
        column->addLayout(buttons);
    }
    // Changing a widget's parent hides it, so the controls must be shown again after the move.
    _searchField->show();
    _sortButton->show();
    _addButton->show();
}

void RestaurantCategoriesView::_rebuildList()
{
    // The unfiltered list decides between loading, failed and stale, and the filtered one decides
    // what is listed. With 12 categories and a search that hits none, the result is the empty
    // state and not the loading one.
    const auto all = _menu->itemCategories.value();
    const auto shown = filterCategories(all, _query);
    // Cleared on each run, so a banner neither doubles nor outlives its failure.
    ui::clearLayout(_noticeArea);
    // While the first load runs, and after one that failed, an empty list is
    // not "no categories".
    if (all.isEmpty() && (_menu->isMenuLoading.value() || _menu->isItemCategoriesLoading.value())) {
        _clearList();
        auto *box = ui::loadingState(QStringLiteral("Loading item categories..."), Theme::color(Theme::kPrimary));
        box->setObjectName(QStringLiteral("categoriesLoading"));
        _listArea->addWidget(box);
        return;
    }
    // Looked at after the loading case, so a retry on an empty list shows the spinner even if the
    // old failure text still stands. With categories at hand, a failure adds a banner and the list
    // stays usable below it.
    if (const QString failure = _menu->itemCategoriesLoadFailure.value(); !failure.isEmpty()) {
        const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load item categories"),
                                         .reason = failure,
                                         .retry = [this] { _initialLoads(); }};
        if (all.isEmpty()) {
            _clearList();
            _listArea->addWidget(ui::loadFailedState(failed));
            return;
        }
        _noticeArea->addWidget(ui::staleListBanner(failed));
    }
    if (shown.isEmpty()) {
        _clearList();
        _listArea->addWidget(_buildEmptyState());
        return;
    }
    // The grid is kept as long as its layout fits, so a search or a store change goes through
    // updateRecords. After _clearList the grid is null, which leads here as well.
    if (!_grid || _gridWide != _wide) {
        ui::clearLayout(_listArea);
        // A new grid holds no rows yet, so the record list must start empty for updateRecords to
        // bring in all of them. _gridWide is set before _buildList because that method reads it.
        _shown.clear();
        _gridWide = _wide;
        _listArea->addWidget(_buildList());
    }
    // The same categories in the same order refill only the rows that changed.
    _grid->updateRecords(_shown, shown, [](const RestaurantItemCategoryRecord &a, const RestaurantItemCategoryRecord &b) {
        // Identity is the id alone, so a category with a new name or count is the same one with
        // changed content.
        return a.id == b.id;
    });
    // Both footer labels are set and reset together, and the cards have none, so one check covers
    // the two. A search that leaves 3 of 12 gives "Showing 3 categories" and "Total 12
    // Categories".
    if (_showing) {
        _showing->setText(QStringLiteral("Showing %1 categories").arg(_shown.size()));
        _total->setText(QStringLiteral("Total %1 Categories").arg(all.size()));
    }
}

void RestaurantCategoriesView::_clearList()
{
    // The grid and the footer labels sit inside this area, so their pointers are reset along with
    // it. A null _grid tells the next _rebuildList to build a new one.
    ui::clearLayout(_listArea);
    _grid = nullptr;
    _showing = nullptr;
    _total = nullptr;
    _shown.clear();
}

// The tag, "No item categories added yet" with Add Item Category, or that
// none match the search.
QWidget *RestaurantCategoriesView::_buildEmptyState()
{
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("categoriesEmpty"));
    auto *layout = new QVBoxLayout(empty);
    layout->setContentsMargins(0, 40, 0, 40);
    layout->setSpacing(10);
    auto *icon = new ui::IconLabel(ui::Glyph::tag, Theme::color(Theme::kTextMuted), 44, ui::kFineStroke, empty);
    icon->setFixedSize(52, 52);
    layout->addWidget(icon, 0, Qt::AlignCenter);
    // Without a query this state means that there are no categories at all, since the filter then
    // drops none. That is why the button to add one is offered in that case alone.
    auto *text = ui::sizedLabel(_query.isEmpty() ? QStringLiteral("No item categories added yet")
                                        : QStringLiteral("No categories match \"%1\"").arg(_query),
                       ui::TextRole::heading, Theme::kTextSecondary, empty);
    text->setObjectName(QStringLiteral("emptyText"));
    layout->addWidget(text, 0, Qt::AlignCenter);
    if (_query.isEmpty()) {
        auto *add = ui::button(QStringLiteral("Add Item Category"), ui::ButtonVariant::primary, std::nullopt,
                               QStringLiteral("emptyAddCategoryButton"));
        connect(add, &QPushButton::clicked, this, [this] { _showAddCategoryDialog(); });
        layout->addWidget(add, 0, Qt::AlignCenter);
    }
    return empty;
}

// The table (wide) or the card column (narrow): rows or cards are built only
// while in view and filled with the category they show.
QWidget *RestaurantCategoriesView::_buildList()
{
    // Copied into the create callback, so a grid goes on making the kind of widget it was built
    // with, even after _wide has changed.
    const bool wide = _gridWide;
    auto create = [this, wide](QWidget *) -> QWidget * {
        QWidget *widget = wide ? static_cast<QWidget *>(new CategoryRow) : new CategoryCard;
        // CategoryParts is a second base beside QWidget and not derived from it, so getting from
        // one to the other takes a dynamic_cast.
        auto *parts = dynamic_cast<CategoryParts *>(widget);
        // Connected once per widget. The handler goes through parts to the record bound at the
        // click; capturing the record itself would open the dialog for the first category the
        // widget ever showed.
        connect(parts->edit, &QPushButton::clicked, this, [this, parts] { _showEditCategoryDialog(parts->category); });
        connect(parts->bin, &QPushButton::clicked, this, [this, parts] { _showDeleteCategoryDialog(parts->category); });
        return widget;
    };
    // Measuring uses the same create callback as the grid, so heights come from the kind of widget
    // that is shown. This must be set before the grid exists, because its height callback uses
    // _heights.
    _heights = std::make_unique<CardHeights>(create);
    VirtualCardGrid::Cards cards{
        .create = create,
        .bind = [this](QWidget *widget, int index) { dynamic_cast<CategoryParts *>(widget)->bind(_shown[index]); },
        .height = [this](int index, int width) {
            // Every row (every card) of a layout is as tall as the others.
            return _heights->height(QString(), width, [&](QWidget *widget) {
                dynamic_cast<CategoryParts *>(widget)->bind(_shown[index]);
            });
        }};
    // Reset first, as the card column has no footer; the table sets both again in
    // _buildTableFooter.
    _showing = nullptr;
    _total = nullptr;
    if (!wide) {
        auto *list = new QWidget;
        list->setObjectName(QStringLiteral("categoriesCards"));
        auto *layout = new QVBoxLayout(list);
        layout->setContentsMargins(0, 0, 0, 0);
        // The cards struct is moved from here or into the table's grid below, and the return keeps
        // it from being moved twice.
        _grid = new VirtualCardGrid({.stackGap = 8}, std::move(cards), list);
        layout->addWidget(_grid);
        return list;
    }
    auto *table = new ui::Card(ui::CardVariant::surface, nullptr);
    table->setObjectName(QStringLiteral("categoriesTable"));
    table->setContentsMargins(1, 1, 1, 1); // inside the outline
    auto *layout = new QVBoxLayout(table);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(0);
    layout->addLayout(tableHeadRow());
    layout->addWidget(new ui::Divider(Qt::Horizontal, table));
    _grid = new VirtualCardGrid({.stackGap = 1, .divider = Theme::color(Theme::kBorder)}, std::move(cards), table);
    layout->addWidget(_grid);
    layout->addWidget(new ui::Divider(Qt::Horizontal, table));
    layout->addLayout(_buildTableFooter());
    return table;
}

// "Showing …" and the total under the table.
QHBoxLayout *RestaurantCategoriesView::_buildTableFooter()
{
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(0, 10, 0, 4);
    // Both labels start empty and get their texts from _rebuildList, which goes on to fill them
    // after the list is built.
    _showing = ui::sizedLabel(QString(), ui::TextRole::caption, Theme::kTextSecondary);
    _showing->setObjectName(QStringLiteral("showingText"));
    _total = ui::sizedLabel(QString(), ui::TextRole::caption, Theme::kTextSecondary);
    _total->setObjectName(QStringLiteral("totalText"));
    footer->addWidget(_showing);
    footer->addStretch();
    footer->addWidget(_total);
    return footer;
}

// ---------------------------------------------------------------------------
// Dialogs

namespace {

QCoro::Task<void> saveName(QPointer<OverlayDialog> dialog, QPointer<QPushButton> button,
                           std::function<QCoro::Task<bool>(QString, WriteIntent)> save, QString name,
                           WriteIntent intent)
{
    // The parameters are taken by value because they have to survive the suspension in the
    // coroutine's own frame; the dialog and the click handler may be gone by then. The inner
    // lambda can refer to them, as the frame lives until the awaited run is over.
    co_await DialogRequest::run(dialog, button, intent, [&] { return save(name, intent); });
}

} // namespace

void RestaurantCategoriesView::_showNameDialog(const QString &title, const QString &initial,
                                               std::function<QCoro::Task<bool>(QString, WriteIntent)> onSave)
{
    // Add and edit share this dialog and differ in the title, the starting text and the onSave
    // callback.
    auto *dialog = new OverlayDialog(this, {.barrierDismissible = true, .minCardWidth = 300, .maxCardWidth = 440, .widthFactor = 0.92});
    dialog->setObjectName(QStringLiteral("categoryNameDialog"));
    auto *layout = dialog->cardLayout();
    auto *titleLabel = ui::sizedLabel(title, ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary);
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    auto *close = addTitleRow(layout, titleLabel);
    layout->addWidget(menuFieldLabel(QStringLiteral("Category Name")));
    auto *field = menuLineEdit(QStringLiteral("e.g. Burgers, Starters, Beverages"), QStringLiteral("categoryNameField"));
    field->setText(initial);
    layout->addWidget(field);
    auto *error = ui::sizedLabel(QStringLiteral("Please enter category name"), ui::TextRole::caption, Theme::kError);
    error->setObjectName(QStringLiteral("validationText"));
    // Stays hidden until Save is pressed with an empty name.
    error->hide();
    layout->addWidget(error);
    auto *save = ui::addDialogButtons(dialog, QStringLiteral("Close"), QStringLiteral("closeButton"),
                                             QStringLiteral("Save"), QStringLiteral("saveButton"));
    // The handlers check this pointer before closing, as the dialog may already be gone.
    QPointer<OverlayDialog> guard(dialog);
    connect(close, &QToolButton::clicked, dialog, [guard] {
        if (guard)
            guard->reject();
    });
    QPointer<QPushButton> saveButton(save);
    // The dialog is the connection's context, so the plain field and error pointers are not used
    // after it ends. The intent is made once while connecting: a second press of Save in this
    // dialog passes on a copy of the same one, and a newly opened dialog gets its own.
    connect(save, &QPushButton::clicked, dialog,
            [guard, saveButton, field, error, onSave = std::move(onSave), intent = WriteIntent()] {
        // Spaces alone count as empty and bring up the error, while " Burgers " is saved as
        // "Burgers".
        const QString name = field->text().trimmed();
        if (name.isEmpty()) {
            error->show();
            return;
        }
        error->hide();
        // Runs on its own without being awaited; the dialog and the button go along so that
        // DialogRequest can work with them.
        saveName(guard, saveButton, onSave, name, intent);
    });
    dialog->openAndWait();
    // Comes after the opening, so the user can type straight away.
    field->setFocus();
}

void RestaurantCategoriesView::_showAddCategoryDialog()
{
    // Checked before anything is built, so a refused user gets no dialog. Edit and delete do the
    // same with their own actions.
    if (!enforcePermission(_session, this, AccessAction::createMenu))
        return;
    MenuStore *menu = _menu;
    // The callback captures the store and not the view, because a save can still be running when
    // the view is gone.
    _showNameDialog(QStringLiteral("Add Item Category"), QString(),
                    [menu](QString name, WriteIntent intent) {
                        return toldOutcome(menu->addItemCategory(name, intent),
                                           QStringLiteral("Category \"%1\" added successfully").arg(name));
                    });
}

void RestaurantCategoriesView::_showEditCategoryDialog(const RestaurantItemCategoryRecord &category)
{
    if (!enforcePermission(_session, this, AccessAction::updateMenu))
        return;
    MenuStore *menu = _menu;
    // The reference points into a pooled row or card, which may be filled with another category
    // while the dialog is open. The id is therefore copied now, and the save keeps to the category
    // that was clicked.
    const QString id = category.id;
    // The field starts with the current name. Saving it unchanged still sends the update, as the
    // dialog tests just for an empty name.
    _showNameDialog(QStringLiteral("Item Category"), category.name,
                    [menu, id](QString name, WriteIntent intent) {
                        return toldOutcome(menu->updateItemCategory(id, name, intent),
                                           QStringLiteral("Category updated successfully"));
                    });
}

void RestaurantCategoriesView::_showDeleteCategoryDialog(const RestaurantItemCategoryRecord &category)
{
    if (!enforcePermission(_session, this, AccessAction::deleteMenu))
        return;
    auto *dialog = new OverlayDialog(this, {.barrierDismissible = true, .maxCardWidth = 440});
    dialog->setObjectName(QStringLiteral("deleteCategoryDialog"));
    auto *layout = dialog->cardLayout();
    layout->addWidget(ui::sizedLabel(QStringLiteral("Delete Item Category?"), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary));
    auto *text = ui::sizedLabel(QStringLiteral("Are you sure you want to delete \"%1\"? All menu items in this category will become "
                                      "uncategorized.")
                           .arg(category.name),
                       ui::TextRole::body, Theme::kTextBody);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *remove = ui::addDialogButtons(dialog, QStringLiteral("Cancel"), QStringLiteral("cancelButton"),
                                               QStringLiteral("Delete"), QStringLiteral("deleteButton"), ui::ButtonVariant::danger);
    QPointer<OverlayDialog> guard(dialog);
    MenuStore *menu = _menu;
    // Copied for the same reason as in the edit dialog: the record behind the reference can change
    // before Delete is pressed.
    const QString id = category.id;
    const QString name = category.name;
    connect(remove, &QPushButton::clicked, dialog, [guard, menu, id] {
        // Not awaited: what came of it is said once the backend answered, so
        // no success is announced before.
        toldOutcome(menu->deleteItemCategory(id), QStringLiteral("Category deleted successfully"));
        // Closes at once while the request goes on, unlike the name dialog, which hands itself to
        // DialogRequest.
        if (guard)
            guard->accept();
    });
    dialog->openAndWait();
}

namespace {

// The list of categories to drag into their order.
QListWidget *sortList()
{
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("sortList"));
    ui::ScrollHint::attach(list); // where the list goes on
    // With internal moves and the move action a drag relocates the row instead of copying it. The
    // model then reports rowsMoved, which the sort dialog depends on.
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setDefaultDropAction(Qt::MoveAction);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setCursor(Qt::OpenHandCursor);
    // fitSortList reads this value back as its cap, so the limit is set here alone.
    list->setMaximumHeight(358);
    list->setFrameShape(QFrame::NoFrame);
    // Lets the box from outlined show through behind the rows.
    list->viewport()->setAutoFillBackground(false);
    // A view does not own its delegate, so the list is made its parent to have it deleted along
    // with the list.
    list->setItemDelegate(new SortRowDelegate(list));
    return list;
}

// The list's rounded outline.
QWidget *outlined(QListWidget *list)
{
    auto *listBox = new PaintedBox(ui::boxLook(ui::BoxVariant::tile));
    // Keeps the list 1 px inside, so its rows do not paint over the outline.
    listBox->setContentsMargins(1, 1, 1, 1);
    auto *listBoxLayout = new QVBoxLayout(listBox);
    listBoxLayout->setContentsMargins(0, 0, 0, 0);
    listBoxLayout->addWidget(list);
    return listBox;
}

// The list takes the height its rows need, up to its cap and to what the
// window leaves beside the title, the hint and the buttons; beyond that it
// scrolls.
void fitSortList(QListWidget *list, int windowHeight)
{
    // Five rows of 44 px, without frame or spacing, need 220 px. An empty list needs none, which
    // leaves the minimum at 0.
    int rowsHeight = 2 * list->frameWidth();
    for (int i = 0; i < list->count(); ++i)
        rowsHeight += list->sizeHintForRow(i) + 2 * list->spacing();
    // In a 700 px window the room is min(358, 420) = 358, so twelve rows of 44 (528) are cut to
    // 358 and scroll. In a 350 px window 70 would be left, and the floor of 120 applies.
    const int room = std::max(120, std::min(list->maximumHeight(), windowHeight - 280));
    list->setMinimumHeight(std::min(rowsHeight, room));
}

} // namespace

void RestaurantCategoriesView::_showSortCategoriesDialog()
{
    auto *dialog = new OverlayDialog(this, {.barrierDismissible = true, .minCardWidth = 300, .maxCardWidth = 460, .widthFactor = 0.92});
    dialog->setObjectName(QStringLiteral("sortCategoriesDialog"));
    auto *layout = dialog->cardLayout();
    auto *close = addTitleRow(layout, ui::sizedLabel(QStringLiteral("Sort Categories"), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary));
    auto *hint = ui::sizedLabel(QStringLiteral("Drag and drop categories to reorder how they appear in POS and menus."), ui::TextRole::label,
                       QFont::Normal, Theme::kTextSecondary);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto *list = sortList();
    layout->addWidget(outlined(list));
    MenuStore *menu = _menu;
    // Rebuilds the rows from the store's present order, so the numbers in front of the names are
    // right again after a move.
    auto fill = [list, menu] {
        list->clear();
        const auto all = menu->itemCategories.value();
        for (int i = 0; i < all.size(); ++i) {
            // Giving the list as parent appends the item to it.
            auto *item = new QListWidgetItem(QStringLiteral("%1. %2").arg(i + 1).arg(all[i].name), list);
            item->setData(Qt::UserRole, all[i].id);
            // Stored apart from the text, because SortRowDelegate paints it as the chip.
            item->setData(kCountChipRole, countLabel(all[i].itemCount, QStringLiteral("Item"), QStringLiteral("Items")));
        }
    };
    // Filled before the fitting, which adds up the heights of the rows present.
    fill();
    fitSortList(list, window()->height());
    // A drop reports the old row and the new row counted before the removal.
    connect(list->model(), &QAbstractItemModel::rowsMoved, list,
            [list, menu, fill](const QModelIndex &, int start, int, const QModelIndex &, int row) {
                // With A, B, C, D, dragging A below C reports 0 and 3, and dragging D to the top
                // reports 3 and 0. Both numbers go to the store as they come, at each drop and not
                // at Done.
                menu->reorderItemCategories(start, row);
                // Waits for the event loop, because clearing the list inside its own model's
                // signal would pull the rows away while the move is still being finished. With the
                // list as context the refill is dropped if the dialog closes first.
                QTimer::singleShot(0, list, fill);
            });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *done = ui::button(QStringLiteral("Done"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("doneButton"));
    buttons->addWidget(done);
    layout->addLayout(buttons);
    QPointer<OverlayDialog> guard(dialog);
    // The cross and Done share this: the drops have already been handed to the store, so both
    // merely close the dialog.
    auto closeIt = [guard] {
        if (guard)
            guard->accept();
    };
    connect(close, &QToolButton::clicked, dialog, closeIt);
    connect(done, &QPushButton::clicked, dialog, closeIt);
    dialog->openAndWait();
}

// ---------------------------------------------------------------------------

void RestaurantCategoriesView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A width of exactly kWideWidth counts as wide.
    const bool wide = event->size().width() >= kWideWidth;
    // Acts just when the limit is crossed, so ordinary resizing leaves header and list in place.
    // _wide is set before the two calls because both read it. The controls are moved and not
    // remade, which keeps a typed search.
    if (wide != _wide) {
        _wide = wide;
        _layoutHeader();
        _rebuildList();
    }
}

void RestaurantCategoriesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

} // namespace dinevo
