// Item categories (load, add, rename, delete, local reorder) and new menus.

#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/restaurant_controller_backoffice_frame.h"
#include "restaurant/controllers/session_scope.h"

#include "platform/clock.h"
#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/restaurant_api_service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace dinevo {

namespace bo = backoffice;

namespace {

// A dish counts when its stored category equals the id or its category name matches without regard
// to case, so "Drinks" and "drinks" are one category. A dish that matches both ways still counts
// once.
qint64 countDishes(const QList<RestaurantMenuItem> &dishes, const QString &id, const QString &name)
{
    const QString lowered = name.toLower();
    return std::count_if(dishes.begin(), dishes.end(), [&](const RestaurantMenuItem &dish) {
        return dish.category == id || dish.categoryName().toLower() == lowered;
    });
}

// Serves as the tail of a local menu id when the backend's reply gives none.
QString nowMillisText() { return QString::number(Clock::now().toMSecsSinceEpoch()); }

} // namespace

// Replaces the category list with the backend's, counting each category's dishes from the menu
// items held at that moment. It catches its own exceptions, so callers can await it without a try
// of their own.
QCoro::Task<void> RestaurantController::fetchItemCategoriesApi()
{
    try {
        co_await _ensureApiServiceRegistered();
        // Noted before the request goes out, so that a reset during the wait shows as a different
        // number afterwards.
        const auto session = sessionGeneration();
        const QList<Json> loaded = co_await _api().getItemCategories();
        if (session != sessionGeneration())
            co_return; // a reply of an earlier session or branch
        if (loaded.isEmpty())
            co_return; // nothing came: the categories shown stay
        const QList<RestaurantMenuItem> dishes = menuItems.value();
        QList<RestaurantItemCategoryRecord> records;
        for (const Json &element : loaded) {
            const QString id = JsonReader::text(JsonReader::get(element, "id"), QString());
            // The name is read from "category_name" first and from "name" second. An absent name
            // becomes an empty string, and the record is still listed.
            const QString name =
                JsonReader::text(JsonReader::first(element, {"category_name", "name"}), QString()).trimmed();
            records.append({id, name, countDishes(dishes, id, name)});
        }
        // Assigned once after the loop, so observers get the finished list and not one that grows
        // row by row.
        itemCategories = records;
    } catch (const std::exception &e) {
        bo::logFailure(QStringLiteral("fetchItemCategoriesApi"), bo::errorText(e));
    }
}

// Answers true only when the backend accepted the category. The name is taken by value because the
// coroutine still needs it after its suspensions, when a caller's string may be gone.
QCoro::Task<bool> RestaurantController::addItemCategory(QString name)
{
    // Taken before the first wait, so a session change while the client is being made ready also
    // counts.
    const ctl::SessionScope scope(*this);
    bool reload = false;
    try {
        co_await _ensureApiServiceRegistered();
        Json body = Json::object();
        body["category_name"] = name.toStdString();
        const Json reply = co_await _api().createItemCategory(body);
        // After a change of session the answer is false with no toast, even if the backend took
        // the category, because the result belongs to the earlier user or branch.
        if (!scope.current())
            co_return false;
        if (bo::eitherRule(reply)) {
            bo::toastSuccess(QStringLiteral("Category \"%1\" added successfully").arg(name));
            reload = true;
        } else {
            bo::toastError(bo::errorsFirstRule(reply, QStringLiteral("Failed to add category")));
        }
    } catch (const std::exception &e) {
        bo::toastError(QStringLiteral("Error adding category: ") + bo::errorText(e));
        bo::logFailure(QStringLiteral("addItemCategory"), bo::errorText(e));
    }
    // The reload stands outside the try block, so trouble while refreshing is not reported as a
    // failed add. The categories are awaited, while the menu items load runs on without holding up
    // the answer.
    if (reload) {
        co_await fetchItemCategoriesApi();
        fetchMenuItemsApi(false);
    }
    co_return reload;
}

// Follows the same course as addItemCategory, but names the category by its id. The new name
// reaches the list through the reload, not through a local edit.
QCoro::Task<bool> RestaurantController::updateItemCategory(QString id, QString name)
{
    const ctl::SessionScope scope(*this);
    bool reload = false;
    try {
        co_await _ensureApiServiceRegistered();
        Json body = Json::object();
        body["category_name"] = name.toStdString();
        const Json reply = co_await _api().updateItemCategoryApi(id, body);
        if (!scope.current())
            co_return false;
        if (bo::eitherRule(reply)) {
            bo::toastSuccess(QStringLiteral("Category updated successfully"));
            reload = true;
        } else {
            bo::toastError(bo::errorsFirstRule(reply, QStringLiteral("Failed to update category")));
        }
    } catch (const std::exception &e) {
        bo::toastError(QStringLiteral("Error updating category: ") + bo::errorText(e));
        bo::logFailure(QStringLiteral("updateItemCategory"), bo::errorText(e));
    }
    // Dishes carry a category name of their own (countDishes reads it), so the menu items are
    // fetched again along with the categories.
    if (reload) {
        co_await fetchItemCategoriesApi();
        fetchMenuItemsApi(false);
    }
    co_return reload;
}

// Removes the category from the shown list only after the backend agreed; a refusal or an
// exception leaves the list as it was.
QCoro::Task<void> RestaurantController::deleteItemCategory(QString id)
{
    const ctl::SessionScope scope(*this);
    try {
        co_await _ensureApiServiceRegistered();
        const Json reply = co_await _api().deleteItemCategoryApi(id);
        if (!scope.current())
            co_return;
        if (!bo::eitherRule(reply)) {
            bo::toastError(bo::errorsFirstRule(reply, QStringLiteral("Failed to delete category")));
            co_return;
        }
        bo::toastSuccess(QStringLiteral("Category deleted successfully"));
        // Copy, change and set: the property's value is not edited in place, and setting the new
        // list is what tells the observers.
        auto list = itemCategories.value();
        list.removeIf([&](const RestaurantItemCategoryRecord &record) { return record.id == id; });
        itemCategories = std::move(list);
        fetchMenuItemsApi(false);
    } catch (const std::exception &e) {
        bo::toastError(QStringLiteral("Error deleting category: ") + bo::errorText(e));
        bo::logFailure(QStringLiteral("deleteItemCategory"), bo::errorText(e));
    }
}

// Moves a category within the local list only. Nothing is sent to the backend, so the next
// fetchItemCategoriesApi puts the backend's order back.
void RestaurantController::reorderItemCategories(int oldIndex, int newIndex)
{
    auto list = itemCategories.value();
    if (oldIndex < 0 || oldIndex >= list.size())
        return;
    // newIndex names a gap in the list as it was before the removal, so a move down shifts by one.
    // In A B C D, moving 0 to 3 becomes 2, and inserting A into B C D there gives B C A D.
    if (oldIndex < newIndex)
        --newIndex;
    // Clamped to the length after the removal: with four entries a target of 9 becomes 8, then 3,
    // which appends to the remaining three. A negative target becomes 0.
    newIndex = std::max(0, std::min<int>(newIndex, int(list.size()) - 1));
    const RestaurantItemCategoryRecord moved = list.takeAt(oldIndex);
    list.insert(newIndex, moved);
    itemCategories = std::move(list);
}

// Creates a menu on the backend and adds it to both the custom menus and the POS menus without
// reloading either list.
QCoro::Task<bool> RestaurantController::createMenuApi(QString name, QString timing)
{
    const ctl::SessionScope scope(*this);
    try {
        co_await _ensureApiServiceRegistered();
        Json body = Json::object();
        body["menu_name"] = name.toStdString();
        body["timing"] = timing.toStdString();
        const Json reply = co_await _api().createMenu(body);
        if (!scope.current())
            co_return false;
        // A menu the backend refused or never saw is not listed as if it existed.
        if (bo::refused(reply)) {
            bo::toastError(bo::errorsFirstRule(reply, QStringLiteral("Failed to create menu")));
            co_return false;
        }
        // The id comes from "menu", else from "data", else it is made from the clock, such as "m_"
        // followed by milliseconds, so that the new entry has an id in any case.
        QString id;
        const Json *menu = JsonReader::object(reply, "menu");
        const Json *data = JsonReader::object(reply, "data");
        if (menu && JsonReader::get(*menu, "id"))
            id = JsonReader::textForm(*JsonReader::get(*menu, "id"));
        else if (data && JsonReader::get(*data, "id"))
            id = JsonReader::textForm(*JsonReader::get(*data, "id"));
        else
            id = QStringLiteral("m_") + nowMillisText();

        // Holds back notifications until both lists are written, so no observer sees the menu in
        // one list and not in the other.
        PropertyUpdateGroup group;
        auto custom = customMenus.value();
        custom.append({id, name, timing, true});
        customMenus = std::move(custom);
        auto pos = posMenus.value();
        // The POS list needs a number where the custom list keeps text: "12" becomes 12, while an
        // id that is no integer, such as the "m_" form, is replaced by the current milliseconds.
        const qint64 numericId = JsonReader::parseInteger(id).value_or(Clock::now().toMSecsSinceEpoch());
        // The size is read before the append, so with three menus present the new one gets 4 as
        // its last value.
        pos.append(PosMenu{numericId, name, qint64(pos.size()) + 1});
        posMenus = std::move(pos);
        bo::toastSuccess(QStringLiteral("Menu \"%1\" created successfully").arg(name));
        co_return true;
    } catch (const std::exception &e) {
        bo::logFailure(QStringLiteral("createMenuApi"), bo::errorText(e));
        bo::toastError(QStringLiteral("Error creating menu: ") + bo::errorText(e));
        co_return false;
    }
}

} // namespace dinevo
