#pragma once
// The menu-items catalogue: every dish as a grid of cards or a list of rows,
// narrowed by search text, category, menu and diet type; the quick add and
// edit sheets, the availability switch and the delete confirmation.
//
//   auto *screen = new RestaurantMenuView(app.pos(), app.menu(), app.outlet(), app.session());   // scrolls by itself

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QAbstractButton;
class QVBoxLayout;

namespace dinevo {

class CardHeights;
class PaintedLabel;
class MenuStore;
class OutletStore;
class PosStore;
class SessionStore;
class RefreshScrollArea;
class VirtualCardGrid;

class RestaurantMenuView : public QWidget {
    Q_OBJECT
public:
    // The outlet store serves the add and edit sheets' taxes.
    RestaurantMenuView(PosStore &pos, MenuStore &menu, OutletStore &outlet, SessionStore &session,
                       QWidget *parent = nullptr);
    ~RestaurantMenuView() override;

    // A menu entry: {"id", "name"}; the first is always {"all", "All Menus"}.
    using MenuEntry = QPair<QString, QString>;
    // The menu entries: "All Menus", then the POS menus, else the custom menus.
    QList<MenuEntry> _dynamicMenusList() const;
    static QList<MenuEntry> dynamicMenusList(const PosStore &pos, const MenuStore &menu);

    // The catalogue filter (search term is trimmed and lower-cased here).
    static QList<RestaurantMenuItem> filterItems(const QList<RestaurantMenuItem> &items, const QString &search,
                                                 const QString &category, const QString &menu,
                                                 const QString &foodType);
    // 3 above 1100, 2 above 700, else 1.
    static int gridColumnsFor(int width);

    // Screen state (tests read it).
    QString selectedCategory() const { return _selectedCategory; }
    QString selectedMenu() const { return _selectedMenu; }
    QString selectedFoodType() const { return _selectedFoodType; }
    bool isGridView() const { return _isGridView; }
    int gridColumns() const;
    // The dishes shown, in order (the cards in view show some of them).
    const QList<RestaurantMenuItem> &shownItems() const { return _shown; }
    QLineEdit *searchField() const { return _searchController; }
    bool isRefreshing() const;

    // Pull to refresh: reloads without the loading card; the indicator shows
    // until the load ends.
    void refresh();

    // The sheets and the confirmation.
    void _showAddMenuItemModal();
    void _showEditMenuItemModal(const RestaurantMenuItem &item);
    void _confirmDeleteItem(const RestaurantMenuItem &item);

private:
    void _buildChrome();
    void _buildHeaderRow(QVBoxLayout *page);
    void _buildFilterCard(QVBoxLayout *page);
    QHBoxLayout *_buildFilterLine(QWidget *filter);
    void _buildContentArea(QVBoxLayout *page);
    void _scheduleRebuild();
    void _rebuild();
    void _rebuildMenus();
    void _rebuildChips();
    void _rebuildDiet();
    void _rebuildContent();
    void _updateHeader();
    void _showAsOpened();
    QWidget *_buildChip(bool selected, const QString &label, const QString &name, std::function<void()> onTap);
    QWidget *_buildFoodTypePill(const QString &label, const QString &value, std::optional<QColor> dotColor);
    void _buildGrids();
    void _updateGrid(VirtualCardGrid *grid, const QList<RestaurantMenuItem> &shown);
    // guess: a cheap guess that lays no text out (the grid's estimate).
    int _cardHeight(int index, int width, bool row, bool guess);

    PosStore &_pos;
    MenuStore &_menu;
    OutletStore &_outlet;
    SessionStore &_session;
    QString _selectedCategory = QStringLiteral("all");
    QString _selectedMenu = QStringLiteral("all");
    QString _selectedFoodType = QStringLiteral("all");
    bool _isGridView = true;
    // The search is being cleared as part of a larger reset: its own change
    // rebuilds nothing (the field's clear button still hears it).
    bool _clearingSearch = false;
    QList<RestaurantMenuItem> _shown;
    // What the category chips and the diet pills were built for.
    bool _chipsBuilt = false;
    QList<RestaurantCategory> _chipsShown;
    QString _chipsSelected;
    bool _dietBuilt = false;
    QString _dietSelected;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};

    RefreshScrollArea *_scroll = nullptr;
    QWidget *_page = nullptr;
    PaintedLabel *_countPill = nullptr;
    QLineEdit *_searchController = nullptr;
    QComboBox *_menuFilter = nullptr;
    QAbstractButton *_gridButton = nullptr;
    QAbstractButton *_listButton = nullptr;
    QWidget *_chipRow = nullptr;
    QWidget *_dietRow = nullptr;
    QWidget *_content = nullptr;
    QVBoxLayout *_stateLayout = nullptr; // the loading or empty card
    VirtualCardGrid *_cardGrid = nullptr; // the grid form
    VirtualCardGrid *_rowGrid = nullptr;  // the list form
    std::unique_ptr<CardHeights> _cardHeights;
    std::unique_ptr<CardHeights> _rowHeights;
    // Heights of wrapped texts at a width, by text: many dishes share a
    // description, and a search asks again for the same ones.
    QHash<int, QHash<QString, int>> _textHeights;
    // Card heights measured at a width (the same keys), by the texts'
    // heights, and the first one measured: what guesses go by.
    struct Measured {
        struct First {
            int texts = 0;
            int card = 0;
        };
        QHash<quint32, int> byTexts;
        std::optional<First> first;
    };
    QHash<int, Measured> _cardsMeasured;
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

} // namespace dinevo
