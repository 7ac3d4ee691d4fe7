// POS catalogue: the nine look-ups loaded together, the single-list reloads,
// the menu filter and choosing a menu.
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/controllers/stores/floor_store.h"

#include "platform/get.h"
#include "platform/property_group.h"
#include "restaurant/models/json_reader.h"
#include "restaurant/services/restaurant_api_service.h"

#include <nlohmann/json.hpp>

#include <QDebug>
#include <QHash>

#include <algorithm>

namespace dinevo {

namespace {

// A look-up whose failure counts as its fall-back value.
template <class T> QCoro::Task<T> orFallback(QCoro::Task<T> task, T fallback)
{
    try {
        co_return co_await task;
    } catch (const std::exception &) {
        co_return fallback;
    }
}

// A look-up whose failure is told apart from an empty answer: none.
template <class T> QCoro::Task<std::optional<T>> orNone(QCoro::Task<T> task)
{
    try {
        co_return co_await task;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// A dish whose price cannot be read is not offered for sale: its card would
// show one figure and the bill another.
bool sellable(const PosItem &item)
{
    if (item.pricesReadable)
        return true;
    qWarning().noquote() << QStringLiteral("⚠️ Dish %1 \"%2\" is not offered: a price it carries cannot be read")
                                .arg(item.id)
                                .arg(item.itemName);
    return false;
}

} // namespace

QCoro::Task<void> PosStore::fetchPosInitialData()
{
    try {
        co_await _app._ensureApiServiceRegistered();
        const auto session = _app.sessionGeneration();
        auto &api = _app._api();

        // All nine in flight at once; nothing is applied before the last one.
        auto categoriesTask = orFallback(api.getPosCategories(), QList<PosCategory>{});
        auto itemsTask = orNone(api.getPosItems());
        auto tablesTask = orFallback(api.getPosTables(), QList<PosTable>{});
        auto orderTypesTask = orFallback(api.getPosOrderTypes(), QList<PosOrderType>{});
        auto platformsTask = orFallback(api.getPosDeliveryPlatforms(), QList<PosDeliveryPlatform>{});
        auto taxesTask = orFallback(api.getPosTaxes(), QList<PosTax>{});
        auto waitersTask = orFallback(api.getPosWaiters(), QList<PosWaiter>{});
        auto numberTask = orFallback(api.getPosOrderNumber(), std::optional<QString>{});
        auto menusTask = orFallback(api.getPosMenus(), QList<PosMenu>{});

        const QList<PosCategory> categories = co_await categoriesTask;
        const std::optional<QList<PosItem>> items = co_await itemsTask;
        const QList<PosTable> tableList = co_await tablesTask;
        const QList<PosOrderType> orderTypes = co_await orderTypesTask;
        const QList<PosDeliveryPlatform> platforms = co_await platformsTask;
        const QList<PosTax> taxes = co_await taxesTask;
        const QList<PosWaiter> waiters = co_await waitersTask;
        const std::optional<QString> number = co_await numberTask;
        const QList<PosMenu> menus = co_await menusTask;
        if (session != _app.sessionGeneration())
            co_return; // a reply of an earlier session or branch

        {
            PropertyUpdateGroup group;

            if (!categories.isEmpty())
                posCategories = categories;

            // The items answered replace the menu, even when there are none
            // (a branch without dishes); a failed load keeps it and says so.
            posMenuLoadFailed = !items.has_value();
            if (items) {
                QHash<QString, qint64> previousMinutes;
                for (const auto &item : menuItems.value())
                    previousMinutes.insert(item.id, item.preparationMinutes);
                QList<RestaurantMenuItem> converted;
                converted.reserve(items->size());
                for (const auto &item : *items) {
                    if (!sellable(item))
                        continue;
                    std::optional<qint64> fallbackMinutes;
                    const auto found = previousMinutes.constFind(QString::number(item.id));
                    if (found != previousMinutes.constEnd() && *found > 0)
                        fallbackMinutes = *found;
                    PosItemConversionOptions options;
                    if (item.itemCategoryId) {
                        for (const auto &category : categories) {
                            if (category.id == *item.itemCategoryId) {
                                options.fallbackCategoryName = category.categoryName;
                                break;
                            }
                        }
                    }
                    converted.append(item.toRestaurantMenuItem(fallbackMinutes, options));
                }
                menuItems = converted;
            }

            if (!menus.isEmpty()) {
                auto sorted = menus;
                std::stable_sort(sorted.begin(), sorted.end(),
                                 [](const PosMenu &a, const PosMenu &b) { return a.sortOrder < b.sortOrder; });
                posMenus = sorted;
                QList<RestaurantCategory> chips{RestaurantCategory{QStringLiteral("all"), QStringLiteral("All Items")}};
                QList<RestaurantCustomMenu> custom;
                for (const auto &menu : sorted) {
                    chips.append(RestaurantCategory{QString::number(menu.id), menu.menuName.trimmed()});
                    custom.append(RestaurantCustomMenu{QString::number(menu.id), menu.menuName.trimmed(),
                                                       QStringLiteral("All Day"), true});
                }
                _app.menu().menuCategories = chips;
                _app.menu().customMenus = custom;
            } else if (!categories.isEmpty()) {
                QList<RestaurantCategory> chips{RestaurantCategory{QStringLiteral("all"), QStringLiteral("All Items")}};
                for (const auto &category : categories)
                    chips.append(RestaurantCategory{QString::number(category.id), category.categoryName.trimmed()});
                _app.menu().menuCategories = chips;
            }

            if (!tableList.isEmpty()) {
                posTables = tableList;
                QList<RestaurantTable> converted;
                for (const auto &table : tableList)
                    converted.append(table.toRestaurantTable());
                _app.floor().tables = converted;
                const auto derived = _areasFromPosTables(tableList);
                if (!derived.isEmpty())
                    _app.floor().areas = derived;
            }

            if (!orderTypes.isEmpty())
                posOrderTypes = orderTypes;
            if (!platforms.isEmpty())
                posDeliveryPlatforms = platforms;
            if (!waiters.isEmpty())
                posWaiters = waiters;

            if (!taxes.isEmpty()) {
                posTaxes = taxes;
                QList<RestaurantTaxRecord> records;
                double rate = 0.0;
                for (const auto &tax : taxes) {
                    records.append(tax.toRestaurantTaxRecord());
                    rate += tax.taxPercent;
                }
                _app.outlet().taxRecords = records;
                effectiveTaxRate = rate;
            }

            if (number && !number->isEmpty())
                nextOrderNumber = *number;
        }

        fetchPosPhoneCodes();
    } catch (const std::exception &error) {
        posMenuLoadFailed = true;
        qWarning().noquote() << "❌ [POS INITIAL DATA ERROR] fetchPosInitialData: " + errorText(error);
    }
}

QList<RestaurantArea> PosStore::_areasFromPosTables(const QList<PosTable> &tableList)
{
    QStringList names;
    for (const auto &table : tableList) {
        const QString name = table.areaName.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    QList<RestaurantArea> result;
    for (const auto &name : names) {
        qint64 count = 0;
        qint64 capacity = 0;
        for (const auto &table : tableList) {
            if (table.areaName == name) {
                ++count;
                capacity += table.seatingCapacity;
            }
        }
        RestaurantArea area;
        area.id = QStringLiteral("area_") + name.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
        area.areaName = name;
        area.description = QStringLiteral("Seating area for ") + name;
        area.tablesCount = count;
        area.totalCapacity = capacity < 1 ? count * 4 : capacity;
        area.isActive = true;
        result.append(area);
    }
    return result;
}

QCoro::Task<void> PosStore::fetchPosPhoneCodes()
{
    try {
        co_await _app._ensureApiServiceRegistered();
        const auto session = _app.sessionGeneration();
        const QStringList codes = co_await _app._api().getPosPhoneCodes();
        if (session != _app.sessionGeneration())
            co_return; // a reply of an earlier session or branch
        if (!codes.isEmpty()) {
            QStringList distinct;
            for (const auto &code : codes) {
                if (!distinct.contains(code))
                    distinct.append(code);
            }
            posPhoneCodes = distinct;
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ [fetchPosPhoneCodes ERROR]: " + errorText(error);
    }
}

QCoro::Task<void> PosStore::fetchPosDeliveryPlatforms()
{
    try {
        if (!posDeliveryPlatforms.value().isEmpty())
            co_return;
        co_await _app._ensureApiServiceRegistered();
        const auto session = _app.sessionGeneration();
        const auto platforms = co_await _app._api().getPosDeliveryPlatforms();
        if (session != _app.sessionGeneration())
            co_return; // a reply of an earlier session or branch
        if (!platforms.isEmpty())
            posDeliveryPlatforms = platforms;
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ [POS PLATFORMS REFRESH ERROR]: " + errorText(error);
    }
}

QCoro::Task<void> PosStore::fetchPosWaitersApi()
{
    try {
        co_await _app._ensureApiServiceRegistered();
        const auto session = _app.sessionGeneration();
        const auto waiters = co_await orFallback(_app._api().getPosWaiters(), QList<PosWaiter>{});
        if (session != _app.sessionGeneration())
            co_return; // a reply of an earlier session or branch
        if (!waiters.isEmpty())
            posWaiters = waiters;
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ [fetchPosWaitersApi] " + errorText(error);
    }
}

QCoro::Task<void> PosStore::fetchPosCategories()
{
    try {
        co_await _app._ensureApiServiceRegistered();
        const auto session = _app.sessionGeneration();
        const auto categories = co_await _app._api().getPosCategories();
        if (session != _app.sessionGeneration())
            co_return; // a reply of an earlier session or branch
        posCategories = categories;
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ [POS CATEGORIES REFRESH ERROR]: " + errorText(error);
    }
}

QCoro::Task<void> PosStore::fetchPosOrderNumber()
{
    try {
        co_await _app._ensureApiServiceRegistered();
        const auto session = _app.sessionGeneration();
        const auto number = co_await _app._api().getPosOrderNumber();
        if (session != _app.sessionGeneration())
            co_return; // a reply of an earlier session or branch
        if (number && !number->isEmpty())
            nextOrderNumber = *number;
    } catch (const std::exception &) {
    }
}

QList<RestaurantMenuItem> PosStore::filteredMenuItems() const
{
    const QString menuFilter = selectedMenuFilter.value().trimmed();
    const QString categoryFilter = selectedCategoryFilter.value().trimmed();
    const QString search = menuSearchQuery.value().trimmed().toLower();

    std::optional<QString> chosenCategoryName;
    if (categoryFilter != QLatin1String("all")) {
        for (const auto &category : posCategories.value()) {
            if (QString::number(category.id) == categoryFilter) {
                chosenCategoryName = category.categoryName.trimmed().toLower();
                break;
            }
        }
    }

    QList<RestaurantMenuItem> result;
    for (const auto &item : menuItems.value()) {
        if (menuFilter != QLatin1String("all") && !item.belongsToMenu(menuFilter))
            continue;
        const bool categoryPasses = categoryFilter == QLatin1String("all") || item.category == categoryFilter
            || item.categoryName().toLower() == categoryFilter.toLower()
            || (chosenCategoryName && *chosenCategoryName == item.categoryName().trimmed().toLower());
        if (!categoryPasses)
            continue;
        if (!search.isEmpty() && !item.name.toLower().contains(search)
            && !item.description.toLower().contains(search))
            continue;
        result.append(item);
    }
    return result;
}

QCoro::Task<void> PosStore::filterByMenu(QString menuId)
{
    selectedMenuFilter = menuId;
    if (menuId == QLatin1String("all"))
        co_return;
    const auto numeric = JsonReader::parseInteger(menuId);
    if (!numeric)
        co_return;
    try {
        auto *api = Get::find<RestaurantApiService>();
        if (!api)
            co_return;
        const auto items = co_await api->getPosItems(menuId);
        if (items.isEmpty())
            co_return;
        auto list = menuItems.value();
        for (const auto &item : items) {
            if (!sellable(item))
                continue;
            const QString id = QString::number(item.id);
            qsizetype at = -1;
            for (qsizetype i = 0; i < list.size(); ++i) {
                if (list[i].id == id) {
                    at = i;
                    break;
                }
            }
            std::optional<qint64> fallbackMinutes;
            if (at >= 0)
                fallbackMinutes = list[at].preparationMinutes;
            auto converted = item.toRestaurantMenuItem(fallbackMinutes);
            if (at >= 0)
                list[at] = converted;
            else
                list.append(converted);
        }
        menuItems = list;
    } catch (const std::exception &) {
    }
}

} // namespace dinevo
