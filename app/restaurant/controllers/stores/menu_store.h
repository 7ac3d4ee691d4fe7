#pragma once
// The menu's back office: menus, dish categories, item categories, modifier
// groups and kitchen stations, and the operations that change them.
//
// One of the area stores the application controller owns: the state is
// QProperty members that screens read and observe, the operations reach the
// backend through the controller's client and session scope. reset() clears
// what the previous user or branch left (sign-out, branch switch).
//
// The dishes themselves (menuItems) and the POS menus and categories are the
// POS catalogue's, on the controller: the operations here that change them
// write them there.

#include "platform/write_intent.h"
#include "platform/json.h"
#include "restaurant/models/restaurant_models.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QHash>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

namespace dinevo {

class RestaurantController;

class MenuStore {
public:
    explicit MenuStore(RestaurantController &app);
    ~MenuStore();
    MenuStore(const MenuStore &) = delete;
    MenuStore &operator=(const MenuStore &) = delete;

    // Clears the lists and the loading flags (sign-out, branch switch).
    void reset();

    // ======================= Menu management ==================================
    QProperty<bool> isMenuLoading{false};
    bool isFetchingMenuItems = false; // plain re-entry guard
    // Why the newest catalogue load brought no dish list (neither the POS
    // list nor the menu-item list came); empty when one did.
    QProperty<QString> menuItemsLoadFailure;
    // Why the newest item-category load failed; empty when it did not.
    QProperty<QString> itemCategoriesLoadFailure;
    QProperty<bool> isItemCategoriesLoading{false};
    QProperty<QList<RestaurantCategory>> menuCategories;
    QProperty<QList<RestaurantCustomMenu>> customMenus;
    QProperty<QList<RestaurantItemCategoryRecord>> itemCategories;
    QProperty<QList<RestaurantModifierGroup>> modifierGroups;
    // Dish id → the food-type word the backend stored ("non_veg", "seafood"),
    // from the last catalogue load. A save whose type still reads as that
    // word sends the word back unchanged.
    QHash<QString, QString> storedFoodTypeWords;
    QProperty<QStringList> kitchenStations{QStringList{
        QStringLiteral("Main Kitchen"), QStringLiteral("Beverage & Bar Counter"),
        QStringLiteral("Bakery & Dessert Corner"), QStringLiteral("Grill & Tandoor Station")}};
    // Language choices of the "Add Menu" dialog, code to label, in order.
    const QList<QPair<QString, QString>> languages{
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("hi"), QStringLiteral("Hindi (हिन्दी)")},
        {QStringLiteral("es"), QStringLiteral("Spanish (Español)")},
        {QStringLiteral("fr"), QStringLiteral("French (Français)")},
        {QStringLiteral("ar"), QStringLiteral("Arabic (العربية)")}};

    // The optional picture of a menu item: bytes win over the file at the path.
    struct MenuItemPicture {
        QString fileName{};
        QByteArray bytes{};
        QString filePath{};
    };

    // ---- Menu items (menu_store.cpp) ----
    // Loads the catalogue: POS items, menus, categories and the menu-item list
    // at once. A run while another runs does nothing.
    QCoro::Task<void> fetchMenuItemsApi(bool showLoading = false);
    // Names of itemCategories, in order.
    QStringList categories() const;
    QCoro::Task<bool> createMenuItemApi(RestaurantMenuItem item);
    QCoro::Task<bool> createMenuItemApi(RestaurantMenuItem item, MenuItemPicture picture);
    QCoro::Task<bool> updateMenuItemApi(RestaurantMenuItem item);
    QCoro::Task<bool> updateMenuItemApi(RestaurantMenuItem item, MenuItemPicture picture);
    // A picture address of the backend made whole; none for placeholders.
    static std::optional<QString> _cleanApiPhotoUrl(const Json *value);
    static std::optional<QString> _cleanApiPhotoUrl(const QString &value);
    void updateMenuItemCount(const QString &menuId);
    // Starts toggleMenuItemAvailabilityApi with the opposite availability.
    void toggleItemAvailability(const QString &itemId);
    QCoro::Task<bool> toggleMenuItemAvailabilityApi(QString itemId, bool isAvailable);
    QCoro::Task<bool> deleteMenuItemApi(QString itemId, QString itemName);
    QCoro::Task<bool> bulkImportMenuItemsApi(QByteArray fileBytes, QString fileName, QString filePath,
                                             QString kitchenStation);
    // The names of the dishes that carry the tax, from the catalogue (loaded
    // first when none is held); none when the catalogue could not be had.
    QCoro::Task<std::optional<QStringList>> dishesCarryingTax(qint64 taxId);

    // ---- Item categories and menus (menu_store_categories.cpp) ----
    QCoro::Task<void> fetchItemCategoriesApi();
    // True when the backend accepted the category.
    QCoro::Task<bool> addItemCategory(QString name, WriteIntent intent = WriteIntent());
    QCoro::Task<bool> updateItemCategory(QString id, QString name, WriteIntent intent = WriteIntent());
    QCoro::Task<void> deleteItemCategory(QString id);
    // newIndex counts the positions before the removal (drag-and-drop).
    void reorderItemCategories(int oldIndex, int newIndex);
    QCoro::Task<bool> createMenuApi(QString name, QString timing, WriteIntent intent = WriteIntent());

private:
    RestaurantController &_app;
};

} // namespace dinevo
