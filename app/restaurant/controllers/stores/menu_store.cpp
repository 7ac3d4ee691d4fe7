// Menu items: the catalogue load, create and edit (JSON or multipart with a
// picture), availability, delete and bulk import; the store's reset.

#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/menu_store.h"

#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/write.h"

#include "platform/money.h"
#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/controllers/controller_support.h"
#include "restaurant/services/api_operations.h"
#include "restaurant/services/restaurant_api_service.h"

#include <QHash>
#include <QPromise>
#include <qcoro/qcorofuture.h>

#include <algorithm>

#include <nlohmann/json.hpp>

namespace dinevo {

namespace bo = backoffice;

namespace {

// The stored word while the dish's type still reads as it, so that a save
// leaves a word this terminal does not list ("seafood", "non_veg") as it was;
// the terminal's own word for a type picked here.
QString foodTypeWord(const RestaurantMenuItem &item, const QString &storedWord)
{
    if (!storedWord.trimmed().isEmpty()) {
        PosItem stored;
        stored.type = storedWord;
        if (stored.parsedFoodType() == item.foodType)
            return storedWord;
    }
    return item.foodType == FoodType::nonVeg ? QStringLiteral("non-veg") : enumName(item.foodType);
}

// The backend's id of a variation read from it; none for a row made here.
std::optional<qint64> storedVariationId(const RestaurantMenuItemVariation &variation)
{
    const auto id = JsonReader::parseInteger(variation.variantId);
    return id && *id > 0 ? id : std::nullopt;
}

std::optional<qint64> wholeNumber(const QString &text)
{
    return JsonReader::parseInteger(text);
}

// The ids and words a dish is sent with.
struct DishWire {
    std::optional<qint64> categoryId;
    std::optional<qint64> menuId;
    QString type;
};

DishWire resolveWire(const RestaurantMenuItem &item, const QList<PosCategory> &categories,
                     const QList<PosMenu> &menus, const QString &storedTypeWord)
{
    DishWire wire;
    wire.type = foodTypeWord(item, storedTypeWord);

    if (const auto id = wholeNumber(item.category)) {
        wire.categoryId = *id;
    } else {
        const QString category = item.category.trimmed().toLower();
        const QString display = item.categoryName().trimmed().toLower();
        for (const PosCategory &c : categories) {
            const QString name = c.categoryName.trimmed().toLower();
            if (name == category || name == display) {
                wire.categoryId = c.id;
                break;
            }
        }
        if (!wire.categoryId && !categories.isEmpty())
            wire.categoryId = categories.first().id;
    }

    if (const auto id = wholeNumber(item.menuId)) {
        wire.menuId = *id;
    } else {
        if (!item.menuId.isEmpty()) {
            const QString wanted = item.menuId.trimmed().toLower();
            for (const PosMenu &m : menus) {
                if (m.menuName.trimmed().toLower() == wanted || QString::number(m.id) == item.menuId) {
                    wire.menuId = m.id;
                    break;
                }
            }
        }
        if (!wire.menuId && !menus.isEmpty())
            wire.menuId = menus.first().id;
    }
    return wire;
}

QList<qint64> taxIdsOf(const RestaurantMenuItem &item)
{
    return item.taxIds.value_or(QList<qint64>{});
}

Json dishBody(const RestaurantMenuItem &item, const DishWire &wire)
{
    Json body = Json::object();
    body["name"] = item.name.toStdString();
    body["item_name"] = item.name.toStdString();
    body["price"] = Money::plain(item.price).toStdString();
    body["description"] = item.description.toStdString();
    body["type"] = wire.type.toStdString();
    if (wire.categoryId) {
        body["item_category_id"] = *wire.categoryId;
        body["category_id"] = *wire.categoryId;
    }
    if (wire.menuId)
        body["menu_id"] = *wire.menuId;
    body["is_available"] = item.isAvailable ? 1 : 0;
    body["show_on_customer_site"] = item.showOnCustomerSite ? 1 : 0;
    body["preparation_time"] = item.preparationMinutes;
    body["preparation_minutes"] = item.preparationMinutes;
    body["has_variations"] = item.variations.isEmpty() ? 0 : 1;
    if (!item.variations.isEmpty()) {
        Json variations = Json::array();
        for (const RestaurantMenuItemVariation &v : item.variations) {
            Json entry = Json::object();
            if (const auto id = storedVariationId(v))
                entry["id"] = *id; // updated in place, not replaced
            entry["variation"] = v.variationName.toStdString();
            entry["price"] = Money::plain(v.price).toStdString();
            variations.push_back(std::move(entry));
        }
        body["variations"] = std::move(variations);
    }
    Json taxes = Json::array();
    for (qint64 id : taxIdsOf(item))
        taxes.push_back(id);
    body["taxes"] = std::move(taxes);
    return body;
}

QueryParams dishFields(const RestaurantMenuItem &item, const DishWire &wire)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QueryParams fields;
    fields.append({QStringLiteral("item_name"), item.name});
    fields.append({QStringLiteral("name"), item.name});
    fields.append({QStringLiteral("price"), Money::plain(item.price)});
    fields.append({QStringLiteral("description"), item.description});
    fields.append({QStringLiteral("type"), wire.type});
    if (wire.categoryId) {
        fields.append({QStringLiteral("item_category_id"), QString::number(*wire.categoryId)});
        fields.append({QStringLiteral("category_id"), QString::number(*wire.categoryId)});
    }
    if (wire.menuId)
        fields.append({QStringLiteral("menu_id"), QString::number(*wire.menuId)});
    fields.append({QStringLiteral("is_available"), flag(item.isAvailable)});
    fields.append({QStringLiteral("show_on_customer_site"), flag(item.showOnCustomerSite)});
    fields.append({QStringLiteral("preparation_time"), QString::number(item.preparationMinutes)});
    fields.append({QStringLiteral("preparation_minutes"), QString::number(item.preparationMinutes)});
    fields.append({QStringLiteral("has_variations"), flag(!item.variations.isEmpty())});
    for (qsizetype i = 0; i < item.variations.size(); ++i) {
        const auto &v = item.variations.at(i);
        if (const auto id = storedVariationId(v))
            fields.append({QStringLiteral("variations[%1][id]").arg(i), QString::number(*id)});
        fields.append({QStringLiteral("variations[%1][variation]").arg(i), v.variationName});
        fields.append({QStringLiteral("variations[%1][price]").arg(i), Money::plain(v.price)});
    }
    const QList<qint64> taxIds = taxIdsOf(item);
    Json taxes = Json::array();
    for (qsizetype i = 0; i < taxIds.size(); ++i) {
        fields.append({QStringLiteral("taxes[%1]").arg(i), QString::number(taxIds.at(i))});
        taxes.push_back(taxIds.at(i));
    }
    fields.append({QStringLiteral("taxes"), QString::fromStdString(taxes.dump())});
    return fields;
}

bool hasPicture(const MenuStore::MenuItemPicture &picture)
{
    return !picture.bytes.isEmpty() || !picture.filePath.isEmpty();
}

// Saves the dish (a new one without an id) as JSON, or as a form with its
// picture. A picture file that cannot be read throws before anything is sent.
QCoro::Task<Result<Json>> saveDish(RestaurantApiService &client, std::optional<qint64> id,
                                   const RestaurantMenuItem &item, const DishWire &wire,
                                   const MenuStore::MenuItemPicture &picture, WriteIntent intent)
{
    if (!hasPicture(picture))
        return id ? api::updateMenuItem(client, *id, dishBody(item, wire), intent)
                  : api::createMenuItem(client, dishBody(item, wire), intent);
    return id ? api::updateMenuItemWithPicture(client, *id, dishFields(item, wire), picture.bytes, picture.fileName,
                                               picture.filePath, intent)
              : api::createMenuItemWithPicture(client, dishFields(item, wire), picture.bytes, picture.fileName,
                                               picture.filePath, intent);
}

// The saved record of a create or update reply: "menu_item", else "item", else "data".
const Json *savedRecord(const Json &reply)
{
    const Json *record = JsonReader::first(reply, {"menu_item", "item", "data"});
    return JsonReader::isObject(record) ? record : nullptr;
}

std::optional<QString> savedPicture(const Json *record)
{
    if (!record)
        return std::nullopt;
    const Json *raw = JsonReader::first(*record, {"item_photo_url", "image_url", "image"});
    auto cleaned = MenuStore::_cleanApiPhotoUrl(raw);
    if (cleaned && cleaned->isEmpty())
        return std::nullopt;
    return cleaned;
}

// The dish as stored after a save: the resolved ids as text, its display
// category and its tax ids (an empty list when none).
RestaurantMenuItem storedDish(RestaurantMenuItem item, const DishWire &wire)
{
    const QString displayName = item.categoryName();
    if (wire.categoryId)
        item.category = QString::number(*wire.categoryId);
    if (wire.menuId)
        item.menuId = QString::number(*wire.menuId);
    item.categoryDisplayName = displayName;
    item.taxIds = taxIdsOf(item);
    return item;
}

// One of the catalogue's parallel loads: a list it cannot read counts as
// empty, and the other loads go on; `failed`, when given, says it could not.
template <class T>
QCoro::Task<QList<T>> listOrEmpty(QCoro::Task<QList<T>> load, const char *what, QString *failed = nullptr)
{
    try {
        co_return co_await std::move(load);
    } catch (const std::exception &e) {
        bo::logLine(QStringLiteral("⚠️ [fetchMenuItemsApi] %1: %2").arg(QLatin1String(what), bo::errorText(e)));
        if (failed)
            *failed = bo::errorText(e);
        co_return QList<T>{};
    }
}

qint64 countDishesIn(const QList<RestaurantMenuItem> &dishes, const QString &categoryId, const QString &name)
{
    const QString lowered = name.toLower();
    return std::count_if(dishes.begin(), dishes.end(), [&](const RestaurantMenuItem &dish) {
        return dish.category == categoryId || dish.categoryName().toLower() == lowered;
    });
}

} // namespace

struct MenuStore::Events {
    StoreEvent<MenuStore, MenuCatalogue> catalogueRead;
    StoreEvent<MenuStore, RestaurantMenuItem> dishCreated;
    StoreEvent<MenuStore, RestaurantMenuItem> dishUpdated;
    StoreEvent<MenuStore, QString, bool> dishAvailabilityShown;
    StoreEvent<MenuStore, QString> dishRemoved;
    StoreEvent<MenuStore, PosMenu> menuCreated;
};

MenuStore::MenuStore(const StoreContext &context, const PosStore &pos)
    : _events(std::make_unique<Events>()),
      catalogueRead(_events->catalogueRead),
      dishCreated(_events->dishCreated),
      dishUpdated(_events->dishUpdated),
      dishAvailabilityShown(_events->dishAvailabilityShown),
      dishRemoved(_events->dishRemoved),
      menuCreated(_events->menuCreated),
      _context(context), _pos(pos) {}

MenuStore::~MenuStore() = default;

void MenuStore::reset()
{
    storedFoodTypeWords.clear();
    ctl::clear(menuCategories);
    ctl::clear(modifierGroups);
    ctl::clear(customMenus);
    ctl::clear(itemCategories);
    ctl::clear(menuItemsLoadFailure);
    ctl::clear(itemCategoriesLoadFailure);
    // A load of the earlier session whose reply is dropped never clears them.
    isMenuLoading = false;
    isFetchingMenuItems = false;
    _catalogueRun.reset();
    isItemCategoriesLoading = false;
}

// ---- catalogue load --------------------------------------------------------

namespace {

// What the catalogue's four loads came with.
struct CatalogueLists {
    QString itemsFailure;
    QList<PosItem> posItems;
    QList<PosMenu> menus;
    QList<PosCategory> categories;
    std::optional<QList<PosItem>> listed;
};

// The four loads run at once; each gives an empty list on its own failure,
// and the menu-items list tells a failure (none) apart. Both dish lists are
// needed, so they are fetched side by side: the POS list is the one shown,
// and the menu-items list alone carries the preparation minutes and tax ids
// the POS list may lack (and stands in when the POS list is empty).
QCoro::Task<CatalogueLists> readCatalogueLists(RestaurantApiService &api)
{
    CatalogueLists out;
    auto itemsTask = listOrEmpty(api.getPosItems(), "getPosItems", &out.itemsFailure);
    auto menusTask = listOrEmpty(api.getPosMenus(), "getPosMenus");
    auto categoriesTask = listOrEmpty(api.getPosCategories(), "getPosCategories");
    auto listTask = api.getMenuItemsList();
    out.posItems = co_await std::move(itemsTask);
    out.menus = co_await std::move(menusTask);
    out.categories = co_await std::move(categoriesTask);
    out.listed = co_await std::move(listTask);
    co_return out;
}

// The catalogue's dishes from source (the POS list, or the menu-items list
// when that is empty). A dish's preparation minutes come from the
// menu-items list, else from the dish as shown before; its tax ids from the
// menu-items list when it has none; its category's name from the categories.
QList<RestaurantMenuItem> catalogueDishes(const QList<PosItem> &source, const QList<PosItem> &listed,
                                          const QList<RestaurantMenuItem> &shown,
                                          const QList<PosCategory> &categoriesLoaded)
{
    QHash<qint64, qint64> listedMinutes;
    QHash<qint64, QList<qint64>> listedTaxes;
    for (const PosItem &item : listed) {
        if (item.preparationMinutes > 0)
            listedMinutes.insert(item.id, item.preparationMinutes);
        if (!item.taxIds.isEmpty())
            listedTaxes.insert(item.id, item.taxIds);
    }
    QHash<QString, qint64> previousMinutes;
    for (const RestaurantMenuItem &dish : shown)
        previousMinutes.insert(dish.id, dish.preparationMinutes);

    QList<RestaurantMenuItem> dishes;
    dishes.reserve(source.size());
    for (const PosItem &item : source) {
        std::optional<qint64> fallbackMinutes;
        if (listedMinutes.value(item.id) >= 1)
            fallbackMinutes = listedMinutes.value(item.id);
        else if (previousMinutes.value(QString::number(item.id)) > 0)
            fallbackMinutes = previousMinutes.value(QString::number(item.id));
        PosItemConversionOptions options;
        if (item.itemCategoryId) {
            for (const PosCategory &c : categoriesLoaded) {
                if (c.id == *item.itemCategoryId) {
                    options.fallbackCategoryName = c.categoryName;
                    break;
                }
            }
        }
        RestaurantMenuItem dish = item.toRestaurantMenuItem(fallbackMinutes, options);
        const QList<qint64> taxes = listedTaxes.value(item.id);
        if (!taxes.isEmpty() && (!dish.taxIds || dish.taxIds->isEmpty()))
            dish.taxIds = taxes;
        dishes.append(std::move(dish));
    }
    return dishes;
}

QList<RestaurantCustomMenu> customMenusOf(const QList<PosMenu> &sortedMenus)
{
    QList<RestaurantCustomMenu> custom;
    for (const PosMenu &m : sortedMenus)
        custom.append({QString::number(m.id), m.menuName.trimmed(), QStringLiteral("All Day"), true});
    return custom;
}

// The category bar ("All Items" first) and the category records with their
// dish counts among the dishes now held.
struct CategoryLists {
    QList<RestaurantCategory> bar;
    QList<RestaurantItemCategoryRecord> records;
};

CategoryLists categoryListsOf(const QList<PosCategory> &categoriesLoaded, const QList<RestaurantMenuItem> &current)
{
    CategoryLists out{.bar = {{QStringLiteral("all"), QStringLiteral("All Items")}}};
    for (const PosCategory &c : categoriesLoaded) {
        const QString id = QString::number(c.id);
        const QString name = c.categoryName.trimmed();
        out.bar.append({id, name});
        out.records.append({id, name, countDishesIn(current, id, name)});
    }
    return out;
}

} // namespace

// A catalogue load as those who wait for it see it: `ended` finishes when it
// has answered, with its answer.
struct MenuStore::CatalogueRun {
    QPromise<void> ended;
    std::optional<Result<Done>> answer;
};

QCoro::Task<Result<Done>> MenuStore::fetchMenuItemsApi(bool showLoading)
{
    if (isFetchingMenuItems)
        co_return ApiError{.kind = ApiErrorKind::busy};
    isFetchingMenuItems = true;
    if (showLoading)
        isMenuLoading = true;
    const auto run = std::make_shared<CatalogueRun>();
    run->ended.start();
    _catalogueRun = run;

    Result<Done> answer = co_await _readCatalogue();
    run->answer = answer;
    run->ended.finish();
    // A sign-out or branch switch meanwhile (reset) let this load go: the
    // flags are the next load's.
    if (_catalogueRun == run) {
        _catalogueRun.reset();
        isMenuLoading = false;
        isFetchingMenuItems = false;
    }
    co_return answer;
}

QCoro::Task<Result<Done>> MenuStore::_catalogueLoaded()
{
    if (const std::shared_ptr<CatalogueRun> run = _catalogueRun) {
        co_await run->ended.future();
        co_return run->answer.value_or(ApiError{.kind = ApiErrorKind::dropped});
    }
    co_return co_await fetchMenuItemsApi(false);
}

QCoro::Task<Result<Done>> MenuStore::_readCatalogue()
{
    Result<Done> answer = Done{};
    try {
        co_await _context.readyService();
        const auto session = _context.sessionGeneration();
        const CatalogueLists lists = co_await readCatalogueLists(_context.client());
        if (session != _context.sessionGeneration())
            co_return ApiError{.kind = ApiErrorKind::dropped}; // a reply of an earlier session or branch
        const QString &itemsFailure = lists.itemsFailure;
        const QList<PosItem> &posItems = lists.posItems;
        const QList<PosMenu> &menus = lists.menus;
        const QList<PosCategory> &categoriesLoaded = lists.categories;
        const std::optional<QList<PosItem>> &listLoaded = lists.listed;
        const QList<PosItem> listed = listLoaded.value_or(QList<PosItem>{});

        const QList<PosItem> &source = posItems.isEmpty() ? listed : posItems;
        const QList<RestaurantMenuItem> dishes =
            catalogueDishes(source, listed, _pos.menuItems.value(), categoriesLoaded);

        QList<PosMenu> sortedMenus = menus;
        std::stable_sort(sortedMenus.begin(), sortedMenus.end(),
                         [](const PosMenu &a, const PosMenu &b) { return a.sortOrder < b.sortOrder; });

        PropertyUpdateGroup group;
        // The dishes are replaced when the backend gave a list, an empty one
        // too; when neither list could be read the screens keep what they show.
        MenuCatalogue read{.menus = sortedMenus, .categories = categoriesLoaded};
        if (!posItems.isEmpty() || listLoaded)
            read.dishes = dishes;
        catalogueRead.announce(read);
        if (read.dishes) {
            storedFoodTypeWords.clear();
            for (const PosItem &item : source)
                storedFoodTypeWords.insert(QString::number(item.id), item.type);
        }
        // Neither dish list came: the page says so rather than show an empty menu.
        if (!itemsFailure.isEmpty() && !listLoaded) {
            menuItemsLoadFailure = QStringLiteral("The server did not send the dish list.");
            answer = ApiError{.kind = ApiErrorKind::refused, .message = menuItemsLoadFailure.value()};
        } else {
            menuItemsLoadFailure = QString();
        }
        if (!sortedMenus.isEmpty())
            customMenus = customMenusOf(sortedMenus);
        if (!categoriesLoaded.isEmpty()) {
            const CategoryLists lists = categoryListsOf(categoriesLoaded, _pos.menuItems.value());
            menuCategories = lists.bar;
            itemCategories = lists.records;
        }
    } catch (const std::exception &e) {
        bo::logFailure(QStringLiteral("MENU ITEMS API ERROR"),
                       QStringLiteral("fetchMenuItemsApi: ") + bo::errorText(e));
        menuItemsLoadFailure = bo::errorText(e);
        answer = ApiError{.kind = ApiErrorKind::network, .message = menuItemsLoadFailure.value()};
    }
    co_return answer;
}

QStringList MenuStore::categories() const
{
    QStringList names;
    for (const RestaurantItemCategoryRecord &record : itemCategories.value())
        names << record.name;
    return names;
}

// ---- create and edit -------------------------------------------------------

namespace {

// The client, or what a dish operation answers when it cannot be made:
// `words` before the error (no connection), with the console line
// "❌ [<logLabel>] <error>" when a label is given.
QCoro::Task<RestaurantApiService *> readyClient(const StoreContext &context, const QString &words,
                                                std::optional<ApiError> &failed, QString logLabel = {})
{
    co_return co_await ctl::readyApi(context, [&](const QString &error) {
        if (!logLabel.isEmpty())
            bo::logFailure(logLabel, error);
        failed = ApiError{.kind = ApiErrorKind::network, .message = words + error};
    });
}

// What an operation answers when its file (a picture, an import) cannot be
// read: refused here, before anything is sent.
ApiError unreadableFile(const QString &words, const std::exception &error)
{
    return ApiError{.kind = ApiErrorKind::refused, .message = words + bo::errorText(error)};
}

} // namespace

QCoro::Task<Result<RestaurantMenuItem>> MenuStore::createMenuItemApi(RestaurantMenuItem item, WriteIntent intent)
{
    return createMenuItemApi(std::move(item), MenuItemPicture{}, std::move(intent));
}

QCoro::Task<Result<RestaurantMenuItem>> MenuStore::createMenuItemApi(RestaurantMenuItem item, MenuItemPicture picture,
                                                                     WriteIntent intent)
{
    const ctl::SessionScope scope(_context);
    const QString words = QStringLiteral("Error creating menu item: ");
    isMenuLoading = true;
    std::optional<ApiError> failed;
    RestaurantApiService *client = co_await readyClient(_context, words, failed);
    if (!client) {
        isMenuLoading = false;
        co_return *failed;
    }
    const DishWire wire = resolveWire(item, _pos.posCategories.value(), _pos.posMenus.value(),
                                       storedFoodTypeWords.value(item.id));
    std::optional<Result<Json>> saved;
    try {
        saved = co_await saveDish(*client, std::nullopt, item, wire, picture, intent);
    } catch (const std::exception &e) {
        failed = unreadableFile(words, e);
    }
    if (failed) {
        isMenuLoading = false;
        co_return *failed;
    }
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped};
    isMenuLoading = false;
    if (!*saved) {
        bo::logLine(QStringLiteral("❌ [CREATE MENU ITEM API ERROR] ") + saved->error().message);
        co_return saved->error();
    }

    const Json *record = savedRecord(**saved);
    if (record) {
        if (const Json *id = JsonReader::get(*record, "id"))
            item.id = JsonReader::textForm(*id);
        if (const auto picture = savedPicture(record))
            item.imageUrl = *picture;
    }
    const RestaurantMenuItem stored = storedDish(item, wire);
    dishCreated.announce(stored);
    updateMenuItemCount(stored.menuId);
    co_return stored;
}

QCoro::Task<Result<RestaurantMenuItem>> MenuStore::updateMenuItemApi(RestaurantMenuItem item)
{
    return updateMenuItemApi(std::move(item), MenuItemPicture{});
}

QCoro::Task<Result<RestaurantMenuItem>> MenuStore::updateMenuItemApi(RestaurantMenuItem item, MenuItemPicture picture)
{
    // Nothing is changed on this terminal until the backend took it: on a
    // failure the dish and the cart stay.
    const ctl::SessionScope scope(_context);
    const QString words = QStringLiteral("Error updating menu item: ");
    std::optional<ApiError> failed;
    RestaurantApiService *client = co_await readyClient(_context, words, failed, QStringLiteral("updateMenuItemApi"));
    if (!client)
        co_return *failed;
    const DishWire wire = resolveWire(item, _pos.posCategories.value(), _pos.posMenus.value(),
                                       storedFoodTypeWords.value(item.id));

    // A dish that exists on this terminal only is changed here alone.
    if (bo::isBackendId(item.id)) {
        std::optional<Result<Json>> saved;
        try {
            saved = co_await saveDish(*client, item.id.toLongLong(), item, wire, picture, WriteIntent{});
        } catch (const std::exception &e) {
            bo::logFailure(QStringLiteral("updateMenuItemApi"), bo::errorText(e));
            failed = unreadableFile(words, e);
        }
        if (failed)
            co_return *failed;
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped};
        if (!*saved) {
            bo::logLine(QStringLiteral("❌ [UPDATE MENU ITEM API ERROR] ") + saved->error().message);
            co_return saved->error();
        }
        if (const auto picture = savedPicture(savedRecord(**saved)))
            item.imageUrl = *picture;
    }

    const RestaurantMenuItem stored = storedDish(item, wire);
    dishUpdated.announce(stored);
    co_return stored;
}

// ---- picture addresses -----------------------------------------------------

std::optional<QString> MenuStore::_cleanApiPhotoUrl(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    return _cleanApiPhotoUrl(JsonReader::textForm(*value));
}

std::optional<QString> MenuStore::_cleanApiPhotoUrl(const QString &value)
{
    // One picture rule for the catalogue records and the saved dishes; a text
    // that cleans down to nothing names no picture.
    QString cleaned = value;
    cleaned.replace(QStringLiteral("\\/"), QStringLiteral("/"));
    cleaned.remove(QLatin1Char('\\'));
    cleaned = cleaned.trimmed();
    cleaned.remove(QLatin1Char('"'));
    cleaned.remove(QLatin1Char('\''));
    if (cleaned.isEmpty())
        return std::nullopt;
    std::optional<QString> address = PosItem::normalizeImageUrl(cleaned);
    if (address && address->isEmpty())
        return std::nullopt;
    return address;
}

void MenuStore::updateMenuItemCount(const QString &menuId)
{
    auto list = customMenus.value();
    for (RestaurantCustomMenu &menu : list) {
        if (menu.id == menuId) {
            menu = RestaurantCustomMenu{menu.id, menu.menuName, menu.timing, true};
            // Views that count a menu's dishes count again, also when nothing changed.
            customMenus = QList<RestaurantCustomMenu>{};
            customMenus = std::move(list);
            return;
        }
    }
}

// ---- availability and delete -----------------------------------------------

QCoro::Task<Result<Done>> MenuStore::toggleItemAvailability(QString itemId)
{
    for (const RestaurantMenuItem &dish : _pos.menuItems.value()) {
        if (dish.id == itemId)
            co_return co_await toggleMenuItemAvailabilityApi(itemId, !dish.isAvailable);
    }
    co_return Done{};
}

QCoro::Task<Result<Done>> MenuStore::toggleMenuItemAvailabilityApi(QString itemId, bool isAvailable)
{
    const ctl::SessionScope scope(_context);
    // Shown at once; put back unless the backend took it.
    std::optional<bool> previous;
    for (const RestaurantMenuItem &dish : _pos.menuItems.value()) {
        if (dish.id == itemId) {
            previous = dish.isAvailable;
            break;
        }
    }
    if (previous)
        dishAvailabilityShown.announce(itemId, isAvailable);
    const auto rollBack = [this, &itemId, &previous] {
        if (previous)
            dishAvailabilityShown.announce(itemId, *previous);
    };

    QString notReady;
    RestaurantApiService *client = co_await ctl::readyApi(_context, [&](const QString &error) {
        bo::logLine(QStringLiteral("❌ [MENU ITEM AVAILABILITY ERROR]: ") + error);
        rollBack();
        notReady = QStringLiteral("Error updating availability: ") + error;
    });
    if (!client)
        co_return ApiError{.kind = ApiErrorKind::network, .message = notReady};
    if (bo::isBackendId(itemId)) {
        const Result<Json> toggled = co_await api::toggleMenuItemStatus(*client, itemId.toLongLong(), isAvailable,
                                                                        WriteIntent{});
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped};
        if (!toggled) {
            rollBack();
            co_return toggled.error();
        }
    }
    co_return Done{};
}

QCoro::Task<Result<Done>> MenuStore::deleteMenuItemApi(QString itemId)
{
    const ctl::SessionScope scope(_context);
    std::optional<ApiError> failed;
    RestaurantApiService *client = co_await readyClient(_context, QStringLiteral("Error deleting menu item: "), failed,
                                                        QStringLiteral("deleteMenuItemApi"));
    if (!client)
        co_return *failed;
    if (bo::isBackendId(itemId)) {
        const Result<Json> deleted = co_await api::deleteMenuItem(*client, itemId.toLongLong(), WriteIntent{});
        if (!scope.current())
            co_return ApiError{.kind = ApiErrorKind::dropped};
        if (!deleted)
            co_return deleted.error();
    }
    dishRemoved.announce(itemId);
    co_return Done{};
}

QCoro::Task<Result<QStringList>> MenuStore::dishesCarryingTax(qint64 taxId)
{
    const ctl::SessionScope scope(_context);
    // A load that runs is waited for: the dishes it brings are the ones to check.
    if (_catalogueRun || _pos.menuItems.value().isEmpty())
        co_await _catalogueLoaded();
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped}; // the dishes of an earlier session or branch
    const auto dishes = _pos.menuItems.value();
    if (dishes.isEmpty())
        co_return ApiError{.kind = ApiErrorKind::network, .message = menuItemsLoadFailure.value()};
    QStringList names;
    for (const RestaurantMenuItem &dish : dishes)
        if (dish.taxIds && dish.taxIds->contains(taxId))
            names.append(dish.name);
    co_return names;
}

// ---- bulk import -------------------------------------------------------------

QCoro::Task<Result<QString>> MenuStore::bulkImportMenuItemsApi(QByteArray fileBytes, QString fileName,
                                                               QString filePath, QString kitchenStation,
                                                               WriteIntent intent)
{
    const ctl::SessionScope scope(_context);
    const QString words = QStringLiteral("Error importing menu items: ");
    isMenuLoading = true;
    std::optional<ApiError> failed;
    RestaurantApiService *client = co_await readyClient(_context, words, failed);
    std::optional<Result<Json>> imported;
    if (client) {
        try {
            // A file that cannot be read throws before anything is sent.
            imported = co_await api::bulkImportMenuItems(*client, fileBytes, fileName, filePath, kitchenStation,
                                                         intent);
        } catch (const std::exception &e) {
            failed = unreadableFile(words, e);
        }
    }
    if (failed) {
        isMenuLoading = false;
        co_return *failed;
    }
    if (!scope.current())
        co_return ApiError{.kind = ApiErrorKind::dropped};
    isMenuLoading = false;
    if (!*imported)
        co_return imported->error();
    fetchMenuItemsApi(false);
    co_return ctl::replyMessage(*imported);
}

} // namespace dinevo
