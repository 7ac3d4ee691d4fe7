// Item categories (load, add, rename, delete, local reorder) and new menus.

#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/list_load.h"

#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/session_scope.h"
#include "restaurant/controllers/write.h"

#include "platform/clock.h"
#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/controllers/controller_support.h"
#include "restaurant/services/api_operations.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace dinevo {

namespace {

// Counts the dishes that belong to one category. A dish matches by category id or, ignoring case,
// by category name, so dishes that carry only one of the two are still found. The two tests are
// joined by "or", so a dish matching both counts once.
qint64 countDishes(const QList<RestaurantMenuItem> &dishes, const QString &id, const QString &name)
{
    const QString lowered = name.toLower();
    return std::count_if(dishes.begin(), dishes.end(), [&](const RestaurantMenuItem &dish) {
        return dish.category == id || dish.categoryName().toLower() == lowered;
    });
}

QString nowMillisText() { return QString::number(Clock::now().toMSecsSinceEpoch()); }

} // namespace

QCoro::Task<Result<Done>> MenuStore::fetchItemCategoriesApi()
{
    // Written by the send step, read by the store step and again after the await, so it has to
    // live in this coroutine and not inside either lambda.
    QString failed;
    const Result<bool> loaded = co_await ctl::loadValue<QList<Json>, bool>(
        _context, ApiLoad::itemCategories, {.flag = &isItemCategoriesLoading, .ready = ctl::Ready::service},
        {.send = [&failed](RestaurantApiService &api) { return api.getItemCategories(&failed); },
         .store = [this, &failed](QList<Json> loaded) {
             if (!failed.isEmpty())
                 return false; // nothing came: the categories shown stay
             // The counts come from the dishes held at the moment the reply is stored; a later
             // change of the menu items does not update them until the categories load again.
             const QList<RestaurantMenuItem> dishes = _pos.menuItems.value();
             QList<RestaurantItemCategoryRecord> records;
             for (const Json &element : loaded) {
                 const QString id = JsonReader::text(JsonReader::get(element, "id"), QString());
                 const QString name =
                     JsonReader::text(JsonReader::first(element, {"category_name", "name"}), QString()).trimmed();
                 records.append({id, name, countDishes(dishes, id, name)});
             }
             itemCategories = records;
             return true;
         }});
    // Three outcomes meet here: an error in loaded itself, true when the list was replaced, and
    // false when the service filled in the failure text. Only the last is turned into an ApiError
    // by hand; the others go through keepLoadOutcome and done below.
    if (loaded && !*loaded) {
        itemCategoriesLoadFailure = failed;
        co_return ApiError{.kind = ApiErrorKind::refused, .message = failed};
    }
    ctl::keepLoadOutcome(itemCategoriesLoadFailure, loaded);
    co_return ctl::done(loaded);
}

QCoro::Task<Result<Done>> MenuStore::addItemCategory(QString name, WriteIntent intent)
{
    // The send lambda captures the body by reference. That holds because this coroutine, which
    // owns the body, stays suspended until the write has finished.
    Json body = Json::object();
    body["category_name"] = name.toStdString();
    const Result<Json> added = co_await ctl::write(
        _context, ApiOperation::createItemCategory, intent,
        {.send = [&](RestaurantApiService &client, WriteIntent intent) {
             return api::createItemCategory(client, body, intent);
         }});
    if (!added)
        co_return added.error();
    // Awaited, so the new category with its backend id is listed before the caller gets its
    // answer. The result is not looked at: a failed reload shows in itemCategoriesLoadFailure
    // while the add itself still answers Done.
    co_await fetchItemCategoriesApi();
    fetchMenuItemsApi(false);
    co_return Done{};
}

QCoro::Task<Result<Done>> MenuStore::updateItemCategory(QString id, QString name, WriteIntent intent)
{
    Json body = Json::object();
    body["category_name"] = name.toStdString();
    const Result<Json> saved = co_await ctl::write(
        _context, ApiOperation::updateItemCategory, intent,
        {.send = [&](RestaurantApiService &client, WriteIntent intent) {
             return api::updateItemCategory(client, id, body, intent);
         }});
    if (!saved)
        co_return saved.error();
    co_await fetchItemCategoriesApi();
    // Dishes can carry the category's name, so they are loaded again after a rename. This load is
    // not awaited and the answer does not wait for it.
    fetchMenuItemsApi(false);
    co_return Done{};
}

QCoro::Task<Result<Done>> MenuStore::deleteItemCategory(QString id)
{
    const Result<Json> deleted = co_await ctl::write(
        _context, ApiOperation::deleteItemCategory, WriteIntent{},
        {.send = [&](RestaurantApiService &client, WriteIntent intent) {
             return api::deleteItemCategory(client, id, intent);
         }});
    if (!deleted)
        co_return deleted.error();
    // The record is taken off a copy of the list, which is then assigned back, so observers see
    // one change. No category reload is needed; only the dishes are fetched again.
    auto list = itemCategories.value();
    list.removeIf([&](const RestaurantItemCategoryRecord &record) { return record.id == id; });
    itemCategories = std::move(list);
    fetchMenuItemsApi(false);
    co_return Done{};
}

// Moves a category within the local list only; nothing is sent to the backend, so the next
// category load brings back the backend's order.
void MenuStore::reorderItemCategories(int oldIndex, int newIndex)
{
    auto list = itemCategories.value();
    if (oldIndex < 0 || oldIndex >= list.size())
        return;
    // newIndex names a gap in the list as it was before the move. Taking the item out shifts
    // everything after it down by one. With four categories, moving 0 to 4 becomes 3, the last
    // place, and moving 1 to 2 changes nothing.
    if (oldIndex < newIndex)
        --newIndex;
    // The list cannot be empty here, since the check above would have returned, so the upper bound
    // is at least 0. After takeAt the list is one shorter, and inserting at that bound appends.
    newIndex = std::max(0, std::min<int>(newIndex, int(list.size()) - 1));
    const RestaurantItemCategoryRecord moved = list.takeAt(oldIndex);
    list.insert(newIndex, moved);
    itemCategories = std::move(list);
}

QCoro::Task<Result<Done>> MenuStore::createMenuApi(QString name, QString timing, WriteIntent intent)
{
    const Result<Json> created = co_await ctl::write(
        _context, ApiOperation::createMenu, intent,
        {.send = [&](RestaurantApiService &client, WriteIntent intent) {
             Json body = Json::object();
             body["menu_name"] = name.toStdString();
             body["timing"] = timing.toStdString();
             return api::createMenu(client, body, intent);
         }});
    // A menu the backend refused or never saw is not listed as if it existed.
    if (!created)
        co_return created.error();
    const Json &reply = *created;
    QString id;
    const Json *menu = JsonReader::object(reply, "menu");
    const Json *data = JsonReader::object(reply, "data");
    // The id is looked for under "menu" first, then under "data": a reply of {"data": {"id": 42}}
    // gives the id of the data object. With neither, a local id is built from "m_" and the current
    // milliseconds, so the menu can still be listed.
    if (menu && JsonReader::get(*menu, "id"))
        id = JsonReader::textForm(*JsonReader::get(*menu, "id"));
    else if (data && JsonReader::get(*data, "id"))
        id = JsonReader::textForm(*JsonReader::get(*data, "id"));
    else
        id = QStringLiteral("m_") + nowMillisText();

    // Lives to the end of the function, so the list assignment and the announcement both happen
    // while it is held.
    PropertyUpdateGroup group;
    auto custom = customMenus.value();
    custom.append({id, name, timing, true});
    customMenus = std::move(custom);
    // PosMenu needs a number. An id such as "42" is used as 42; one that is no integer, like the
    // local "m_" form, is replaced by the current milliseconds.
    const qint64 numericId = JsonReader::parseInteger(id).value_or(Clock::now().toMSecsSinceEpoch());
    // The last value is one past the number of POS menus held now: with three menus the new one
    // gets 4.
    menuCreated.announce(PosMenu{numericId, name, qint64(_pos.posMenus.value().size()) + 1});
    co_return Done{};
}

void MenuStore::takeCatalogueMenus(const QList<RestaurantCategory> &chips,
                                   const std::optional<QList<RestaurantCustomMenu>> &menus)
{
    menuCategories = chips;
    // No value means the menus shown stay; an empty list that is present clears them.
    if (menus)
        customMenus = *menus;
}

} // namespace dinevo
