#pragma once
// The menu's back office: menus, dish categories, item categories, modifier
// groups and kitchen stations, and the operations that change them.
//
// One of the area stores the composition root (the terminal's controller)
// builds and owns: the state is QProperty members that screens read and
// observe and that only this store writes; the operations reach the backend
// through the store context it is handed (the client and the session scope).
// reset() clears what the previous user or branch left (sign-out, branch
// switch).
//
// The dishes themselves (menuItems) and the POS menus and categories are the
// POS catalogue's: this store reads them from the POS store and announces
// what the backend answered (the catalogue read, a dish created, edited,
// shown available or not, removed, a menu created); the POS answers with its
// own writes (an edited dish also rebuilds the cart lines that hold it).

#include "platform/write_intent.h"
#include "platform/json.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/services/api_result.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QHash>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>
#include <memory>

namespace dinevo {

// The store's events are defined in store_event.h; a file that names the
// store without answering or announcing them does not compile them.
template <class Owner, class... Args> class StoreEvent;
template <class Owner, class... Args> class AwaitedStoreEvent;

class PosStore;
class StoreContext;

// The catalogue as read: the dishes when the backend gave a list (an empty
// one too), and the menus and categories when it gave any.
struct MenuCatalogue {
    std::optional<QList<RestaurantMenuItem>> dishes{};
    QList<PosMenu> menus{};
    QList<PosCategory> categories{};
};

class MenuStore {
public:
    MenuStore(const StoreContext &context, const PosStore &pos);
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
    QCoro::Task<Result<Done>> fetchMenuItemsApi(bool showLoading = false);
    // Names of itemCategories, in order.
    QStringList categories() const;
    // The dish operations answer what came of them and show nothing: the menu
    // screens say it. A dish created or saved answers the dish as stored (the
    // backend's id and picture, the resolved category and menu). A dish known
    // only on this terminal (an id that is not the backend's) changes here
    // alone, without a request. A picture or import file that cannot be read
    // is refused before anything is sent.
    QCoro::Task<Result<RestaurantMenuItem>> createMenuItemApi(RestaurantMenuItem item, WriteIntent intent = WriteIntent());
    QCoro::Task<Result<RestaurantMenuItem>> createMenuItemApi(RestaurantMenuItem item, MenuItemPicture picture,
                                                              WriteIntent intent = WriteIntent());
    QCoro::Task<Result<RestaurantMenuItem>> updateMenuItemApi(RestaurantMenuItem item);
    QCoro::Task<Result<RestaurantMenuItem>> updateMenuItemApi(RestaurantMenuItem item, MenuItemPicture picture);
    // A picture address of the backend made whole; none for placeholders.
    static std::optional<QString> _cleanApiPhotoUrl(const Json *value);
    static std::optional<QString> _cleanApiPhotoUrl(const QString &value);
    void updateMenuItemCount(const QString &menuId);
    // toggleMenuItemAvailabilityApi with the opposite of the dish's
    // availability; taken at once, sending nothing, for a dish not listed.
    QCoro::Task<Result<Done>> toggleItemAvailability(QString itemId);
    // Shown at once, and put back on any answer that does not prove it taken
    // (an answer after a sign-out puts nothing back).
    QCoro::Task<Result<Done>> toggleMenuItemAvailabilityApi(QString itemId, bool isAvailable);
    QCoro::Task<Result<Done>> deleteMenuItemApi(QString itemId);
    // The backend's "message" when it took the file ("" when it sent none);
    // the catalogue is then loaded again, not awaited. The upload goes under
    // the intent of the sheet that asks for it: while its outcome is unknown,
    // the next import of that intent posts the same form under the same key.
    QCoro::Task<Result<QString>> bulkImportMenuItemsApi(QByteArray fileBytes, QString fileName, QString filePath,
                                                        QString kitchenStation, WriteIntent intent = WriteIntent());
    // The names of the dishes that carry the tax, from the catalogue (loaded
    // first when none is held; a load that runs is awaited and its dishes
    // checked), or why the catalogue could not be had: no
    // dish list came (its text the load's failure, "" when it gave none), or
    // the answer of an earlier session (`dropped`). Says nothing.
    QCoro::Task<Result<QStringList>> dishesCarryingTax(qint64 taxId);

    // ---- Item categories and menus (menu_store_categories.cpp) ----
    QCoro::Task<Result<Done>> fetchItemCategoriesApi();
    // These answer what came of them and show nothing, as the dish operations
    // do. A category added or renamed reads the categories again before it
    // answers; one removed leaves the list at once. Each then loads the
    // catalogue again, not awaited.
    QCoro::Task<Result<Done>> addItemCategory(QString name, WriteIntent intent = WriteIntent());
    QCoro::Task<Result<Done>> updateItemCategory(QString id, QString name, WriteIntent intent = WriteIntent());
    QCoro::Task<Result<Done>> deleteItemCategory(QString id);
    // newIndex counts the positions before the removal (drag-and-drop).
    void reorderItemCategories(int oldIndex, int newIndex);
    // A menu the backend took joins the lists at once.
    QCoro::Task<Result<Done>> createMenuApi(QString name, QString timing, WriteIntent intent = WriteIntent());

private:
    // Where the events below live (defined with the store, so that this
    // header needs only their declarations).
    struct Events;
    const std::unique_ptr<Events> _events;

public:
    // ---- Events (answered by the stores the composition root connects) ----
    // The catalogue read: the POS keeps the dishes, menus and categories it
    // carries.
    StoreEvent<MenuStore, MenuCatalogue> &catalogueRead;
    // A dish the backend created, as stored: it heads the POS's dishes.
    StoreEvent<MenuStore, RestaurantMenuItem> &dishCreated;
    // A dish the backend saved, as stored: it replaces the POS's copy, and
    // the cart lines that hold it are rebuilt with it.
    StoreEvent<MenuStore, RestaurantMenuItem> &dishUpdated;
    // A dish shown available or not (at once, and put back when the backend
    // refuses): the POS's copy follows.
    StoreEvent<MenuStore, QString, bool> &dishAvailabilityShown;
    // A dish the backend removed: it leaves the POS's dishes.
    StoreEvent<MenuStore, QString> &dishRemoved;
    // A menu the backend created: it joins the POS's menus last.
    StoreEvent<MenuStore, PosMenu> &menuCreated;

    // ---- Answers to the POS's events (menu_store_categories.cpp) ----
    // "catalogue loaded" with menu chips: the chips, and the menus they name
    // when the catalogue had menus.
    void takeCatalogueMenus(const QList<RestaurantCategory> &chips,
                            const std::optional<QList<RestaurantCustomMenu>> &menus);

private:
    // The catalogue load that runs, for those who wait for its end.
    struct CatalogueRun;
    // The running load's answer once it ends, or a load of its own when none
    // runs.
    QCoro::Task<Result<Done>> _catalogueLoaded();
    QCoro::Task<Result<Done>> _readCatalogue();

    const StoreContext &_context;
    const PosStore &_pos;
    std::shared_ptr<CatalogueRun> _catalogueRun;
};

} // namespace dinevo
