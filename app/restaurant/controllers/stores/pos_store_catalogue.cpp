// POS catalogue: the nine look-ups loaded together, the single-list reloads,
// the menu filter and choosing a menu.
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/pos_store.h"

#include "restaurant/controllers/list_load.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/stores/pos_store_menu_answers.h"
#include "restaurant/controllers/stores/menu_store.h" // what the menu's events carry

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
    // A coroutine's parameters live in its frame, so the fallback is still there when the awaited
    // call fails after a suspension. Only exceptions derived from std::exception are turned into
    // it; others pass on to the awaiting code.
    try {
        co_return co_await task;
    } catch (const std::exception &) {
        co_return fallback;
    }
}

// A look-up whose failure is told apart from an empty answer: none.
template <class T> QCoro::Task<std::optional<T>> orNone(QCoro::Task<T> task)
{
    // The optional lets the store step clear the menu on an answered empty list, yet keep it when
    // the call failed. With orFallback the two cases would look the same.
    try {
        co_return co_await task;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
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

namespace {

// The nine look-ups of the POS, each read or its fall-back.
struct PosLookups {
    QList<PosCategory> categories;
    // The other lists give an empty list both for a failure and for an answer without rows, so the
    // store step keeps what it held in either case. The dishes need the two told apart.
    std::optional<QList<PosItem>> items; // none: the dishes did not load
    QList<PosTable> tables;
    QList<PosOrderType> orderTypes;
    QList<PosDeliveryPlatform> platforms;
    QList<PosTax> taxes;
    QList<PosWaiter> waiters;
    // None both when the request failed and when the reply carried no number.
    std::optional<QString> number;
    QList<PosMenu> menus;
};

QCoro::Task<PosLookups> fetchPosLookups(RestaurantApiService &api)
{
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

    // The requests already run when the first one is awaited, so the whole takes about as long as
    // the slowest, not the sum. The order of these awaits only decides when each answer is copied,
    // and a failed look-up cannot stop the ones after it, since its wrapper has already caught the
    // error.
    PosLookups out;
    out.categories = co_await categoriesTask;
    out.items = co_await itemsTask;
    out.tables = co_await tablesTask;
    out.orderTypes = co_await orderTypesTask;
    out.platforms = co_await platformsTask;
    out.taxes = co_await taxesTask;
    out.waiters = co_await waitersTask;
    out.number = co_await numberTask;
    out.menus = co_await menusTask;
    co_return out;
}

// The dishes answered as the menu's items, the unsellable left out: each keeps
// the preparation time the menu held for it when it brings none, and names
// its category when it names none itself.
QList<RestaurantMenuItem> menuItemsOf(const QList<PosItem> &items, const QList<RestaurantMenuItem> &previous,
                                      const QList<PosCategory> &categories)
{
    // The menu keeps its ids as text while the answered dishes carry numbers, so the table is
    // keyed by text and searched with QString::number. If an id occurs twice, the later entry's
    // minutes count.
    QHash<QString, qint64> previousMinutes;
    for (const auto &item : previous)
        previousMinutes.insert(item.id, item.preparationMinutes);
    QList<RestaurantMenuItem> converted;
    converted.reserve(items.size());
    for (const auto &item : items) {
        if (!sellable(item))
            continue;
        std::optional<qint64> fallbackMinutes;
        const auto found = previousMinutes.constFind(QString::number(item.id));
        // Zero held minutes count as unknown and are not passed on. A dish held with 15 minutes
        // offers 15 as its fall-back; one held with 0, or not held at all, offers none.
        if (found != previousMinutes.constEnd() && *found > 0)
            fallbackMinutes = *found;
        PosItemConversionOptions options;
        // The name is looked up in the categories handed in, not in the store's own list. Without
        // a category id, or when no category has it, the conversion gets no fall-back name.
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
    return converted;
}

// The menu's chips and custom menus, one of each a menu (sorted), after "All Items".
void listMenus(CatalogueLoaded &loaded, const QList<PosMenu> &sorted)
{
    // The id "all" is the value filteredMenuItems and filterByMenu treat as no filter. The other
    // chips carry the menu's number as text, which filterByMenu can parse back into a number.
    // Menus numbered 4 and 9 give the chips "all", "4", "9", but only two custom menus.
    QList<RestaurantCategory> chips{RestaurantCategory{QStringLiteral("all"), QStringLiteral("All Items")}};
    QList<RestaurantCustomMenu> custom;
    for (const auto &menu : sorted) {
        chips.append(RestaurantCategory{QString::number(menu.id), menu.menuName.trimmed()});
        custom.append(RestaurantCustomMenu{QString::number(menu.id), menu.menuName.trimmed(),
                                           QStringLiteral("All Day"), true});
    }
    loaded.menuCategories = chips;
    loaded.customMenus = custom;
}

// The menu's chips where there are no menus: one a category, after "All Items".
QList<RestaurantCategory> categoryChips(const QList<PosCategory> &categories)
{
    // The ids here are category ids, not menu ids, though both kinds of chips go out in the same
    // menuCategories field.
    QList<RestaurantCategory> chips{RestaurantCategory{QStringLiteral("all"), QStringLiteral("All Items")}};
    for (const auto &category : categories)
        chips.append(RestaurantCategory{QString::number(category.id), category.categoryName.trimmed()});
    return chips;
}

// The outlet's tax records of the taxes answered, and the rate they add up to.
double listTaxes(CatalogueLoaded &loaded, const QList<PosTax> &taxes)
{
    QList<RestaurantTaxRecord> records;
    // The percentages are simply added, not compounded: two taxes of 2.5 give a rate of 5.0. The
    // sum stays in percent, not as a fraction.
    double rate = 0.0;
    for (const auto &tax : taxes) {
        records.append(tax.toRestaurantTaxRecord());
        rate += tax.taxPercent;
    }
    loaded.taxRecords = records;
    return rate;
}

} // namespace

// Fetches all look-ups first, then applies them in one store step with no suspension inside it, so
// no other coroutine on this thread runs between two of its assignments. Most lists are replaced
// only by a non-empty answer; the dishes follow their own rule.
QCoro::Task<Result<Done>> PosStore::fetchPosInitialData()
{
    const Result<bool> loaded = co_await ctl::loadValue<PosLookups, bool>(
        _context, ApiLoad::posInitialData, {.ready = ctl::Ready::service},
        {.send = &fetchPosLookups,
         .store =
             [this](PosLookups lookups) {
                 const QList<PosCategory> &categories = lookups.categories;
                 const QList<PosMenu> &menus = lookups.menus;
                 // Declared before the first property is written and alive until the lambda
                 // returns, so the group spans every assignment below and the announcement too.
                 PropertyUpdateGroup group;
                 // What the menu, the floor and the outlet list of it.
                 CatalogueLoaded loaded;

                 if (!categories.isEmpty())
                     posCategories = categories;

                 // The items answered replace the menu, even when there are none
                 // (a branch without dishes); a failed load keeps it and says so.
                 posMenuLoadFailed = !lookups.items.has_value();
                 // The new list is built from the menu still held, which supplies the preparation
                 // times, and only then assigned. Clearing menuItems beforehand would lose those
                 // times.
                 if (lookups.items)
                     menuItems = menuItemsOf(*lookups.items, menuItems.value(), categories);

                 // Menus take precedence for the chips; categories serve only when no menus came.
                 // With neither, this step sets no chips in what is announced.
                 if (!menus.isEmpty()) {
                     auto sorted = menus;
                     // The sort is stable, so menus with equal sortOrder stay as answered: A(2),
                     // B(1), C(1) becomes B, C, A. It works on a copy because the look-ups are
                     // only read here.
                     std::stable_sort(sorted.begin(), sorted.end(),
                                      [](const PosMenu &a, const PosMenu &b) { return a.sortOrder < b.sortOrder; });
                     posMenus = sorted;
                     listMenus(loaded, sorted);
                 } else if (!categories.isEmpty()) {
                     loaded.menuCategories = categoryChips(categories);
                 }

                 // The tables go to two places: the store's own list and the announcement. An
                 // empty answer touches neither.
                 if (!lookups.tables.isEmpty()) {
                     posTables = lookups.tables;
                     loaded.tables = lookups.tables;
                 }

                 if (!lookups.orderTypes.isEmpty())
                     posOrderTypes = lookups.orderTypes;
                 if (!lookups.platforms.isEmpty())
                     posDeliveryPlatforms = lookups.platforms;
                 if (!lookups.waiters.isEmpty())
                     posWaiters = lookups.waiters;

                 // The tax list and its rate are set together from the same answer, so without
                 // taxes both stay as they were and still match each other.
                 if (!lookups.taxes.isEmpty()) {
                     posTaxes = lookups.taxes;
                     effectiveTaxRate = listTaxes(loaded, lookups.taxes);
                 }

                 if (lookups.number && !lookups.number->isEmpty())
                     nextOrderNumber = *lookups.number;
                 // Announced last, after the store's own lists are assigned. The announcement
                 // carries what this load brought, not what the store kept from before.
                 catalogueLoaded.announce(loaded);
                 // A single failed look-up was already turned into its fall-back, so the load
                 // counts as done even when some parts brought nothing. For the dishes,
                 // posMenuLoadFailed tells the difference.
                 return true;
             },
         .failed = [this] { posMenuLoadFailed = true; }});
    // This tests whether the load succeeded. The phone codes are started but not awaited, so the
    // result returned below neither waits for them nor reports their failure.
    if (loaded)
        fetchPosPhoneCodes();
    co_return ctl::done(loaded);
}

void PosStore::takePosTables(const QList<PosTable> &tables)
{
    // Unlike the load above, this takes an empty list too, so the caller can clear the tables.
    posTables = tables;
}

QCoro::Task<Result<Done>> PosStore::fetchPosPhoneCodes()
{
    co_return ctl::done(co_await ctl::loadValue<QStringList, bool>(
        _context, ApiLoad::posPhoneCodes, {.ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.getPosPhoneCodes(); },
         .store = [this](QStringList codes) {
             // An empty answer leaves the codes held so far in place and is reported as false.
             if (codes.isEmpty())
                 return false;
             // The first occurrence of each code sets its place: "+91", "+1", "+91" becomes "+91",
             // "+1".
             QStringList distinct;
             for (const auto &code : codes) {
                 if (!distinct.contains(code))
                     distinct.append(code);
             }
             posPhoneCodes = distinct;
             return true;
         }}));
}
QCoro::Task<Result<Done>> PosStore::fetchPosDeliveryPlatforms()
{
    // Platforms already held end the call without a request, so this fills an empty list but never
    // refreshes one.
    if (!posDeliveryPlatforms.value().isEmpty())
        co_return Done{};
    co_return ctl::done(co_await ctl::loadValue<QList<PosDeliveryPlatform>, bool>(
        _context, ApiLoad::posDeliveryPlatforms, {.ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.getPosDeliveryPlatforms(); },
         .store = [this](QList<PosDeliveryPlatform> platforms) {
             if (!platforms.isEmpty())
                 posDeliveryPlatforms = platforms;
             return !platforms.isEmpty();
         }}));
}
QCoro::Task<Result<Done>> PosStore::fetchPosWaitersApi()
{
    // The request is wrapped in orFallback, so a failed call reaches the store step as an empty
    // list. That keeps the waiters held and yields false, just as an answer without waiters does.
    co_return ctl::done(co_await ctl::loadValue<QList<PosWaiter>, bool>(
        _context, ApiLoad::posWaiters, {.ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return orFallback(api.getPosWaiters(), QList<PosWaiter>{}); },
         .store = [this](QList<PosWaiter> waiters) {
             if (!waiters.isEmpty())
                 posWaiters = waiters;
             return !waiters.isEmpty();
         }}));
}
void PosStore::forgetWaiter(const QString &staffId)
{
    auto waiters = posWaiters.value();
    // Ids are compared as text with the given one trimmed, so " 7 " matches waiter 7. The property
    // is written only when something was removed, which spares an update for an unknown id.
    if (waiters.removeIf([&](const PosWaiter &waiter) { return QString::number(waiter.id) == staffId.trimmed(); }) > 0)
        posWaiters = std::move(waiters);
    // Not awaited: the waiter leaves the list at once and the reload follows. A non-empty answer
    // then replaces the local list, while an empty or failed one leaves the removal standing.
    fetchPosWaitersApi();
}
void PosStore::takeOutletTaxes(const QList<RestaurantTaxRecord> &records)
{
    // The outlet's records only fill a gap. Once the POS holds taxes of its own they stay, and a
    // later fetchPosInitialData that brings taxes replaces the seeded ones.
    if (records.isEmpty() || !posTaxes.value().isEmpty())
        return;
    QList<PosTax> seeded;
    for (const auto &record : records)
        seeded.append(PosTax::fromTaxRecord(record));
    posTaxes = seeded;
}
void pos_answers::takeMenuCatalogue(PosStore &pos, const MenuCatalogue &catalogue)
{
    PropertyUpdateGroup group;
    // Dishes are optional, so a present but empty list clears the menu. Menus and categories have
    // no such mark, and empty ones are taken as not carried.
    if (catalogue.dishes)
        pos.menuItems = *catalogue.dishes;
    if (!catalogue.menus.isEmpty())
        pos.posMenus = catalogue.menus;
    if (!catalogue.categories.isEmpty())
        pos.posCategories = catalogue.categories;
}
void pos_answers::takeCreatedDish(PosStore &pos, const RestaurantMenuItem &dish)
{
    // value() is copied into a local list, changed there and assigned back. Changing the copy
    // alone would leave the property as it was; the other answers below work the same way.
    auto list = pos.menuItems.value();
    list.removeIf([&](const RestaurantMenuItem &held) { return held.id == dish.id; });
    list.prepend(dish);
    pos.menuItems = std::move(list);
}
void pos_answers::takeUpdatedDish(PosStore &pos, const RestaurantMenuItem &dish)
{
    PropertyUpdateGroup group;
    auto list = pos.menuItems.value();
    for (RestaurantMenuItem &held : list) {
        // The first dish with the id is replaced in its place, so the order of the menu holds. An
        // unknown id adds nothing.
        if (held.id == dish.id) {
            held = dish;
            break;
        }
    }
    pos.menuItems = std::move(list);

    auto cart = pos.cartItems.value();
    // A dish can be on several cart lines with different options, so the loop runs through them
    // all. The flag keeps the cart from being written when none of them holds the dish.
    bool rebuilt = false;
    for (RestaurantCartItem &line : cart) {
        if (line.menuItem.id == dish.id) {
            line = RestaurantCartItem{dish, line.quantity, line.note, line.selectedVariation, line.modifiers};
            rebuilt = true;
        }
    }
    if (rebuilt)
        pos.cartItems = std::move(cart);
}
void pos_answers::showDishAvailability(PosStore &pos, const QString &dishId, bool available)
{
    auto list = pos.menuItems.value();
    for (RestaurantMenuItem &dish : list) {
        if (dish.id == dishId) {
            dish.isAvailable = available;
            // The list is moved away while the loop still refers into it, so the return must
            // follow at once. An unknown id never gets here and leaves the property unwritten.
            pos.menuItems = std::move(list);
            return;
        }
    }
}
void pos_answers::dropDish(PosStore &pos, const QString &dishId)
{
    auto list = pos.menuItems.value();
    // Only the menu loses the dish; cart lines that already hold it are not touched here.
    list.removeIf([&](const RestaurantMenuItem &dish) { return dish.id == dishId; });
    pos.menuItems = std::move(list);
}
void pos_answers::takeCreatedMenu(PosStore &pos, const PosMenu &menu)
{
    auto list = pos.posMenus.value();
    // Appended whatever its sortOrder; the next fetchPosInitialData that brings menus puts the
    // list in sorted order.
    list.append(menu);
    pos.posMenus = std::move(list);
}
QCoro::Task<Result<Done>> PosStore::fetchPosCategories()
{
    co_return ctl::done(co_await ctl::loadValue<QList<PosCategory>, bool>(
        _context, ApiLoad::posCategories, {.ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.getPosCategories(); },
         .store = [this](QList<PosCategory> categories) {
             // An empty answer is stored as well, so this reload can clear the categories where
             // fetchPosInitialData would keep them.
             posCategories = categories;
             return true;
         }}));
}
QCoro::Task<Result<Done>> PosStore::fetchPosOrderNumber()
{
    co_return ctl::done(co_await ctl::loadValue<std::optional<QString>, bool>(
        _context, ApiLoad::posOrderNumber, {.ready = ctl::Ready::service},
        {.send = [](RestaurantApiService &api) { return api.getPosOrderNumber(); },
         .store = [this](std::optional<QString> number) {
             // Without a usable number the one held stays, and the load still counts as done.
             if (number && !number->isEmpty())
                 nextOrderNumber = *number;
             return true;
         }}));
}
QList<RestaurantMenuItem> PosStore::filteredMenuItems() const
{
    const QString menuFilter = selectedMenuFilter.value().trimmed();
    const QString categoryFilter = selectedCategoryFilter.value().trimmed();
    const QString search = menuSearchQuery.value().trimmed().toLower();

    // The category filter may be an id or a name. For an id the category's name is looked up too,
    // so filter "7" with category 7 named "Starters" also lets through dishes that carry only that
    // name. An id missing from posCategories leaves just the direct comparisons.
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
    // A dish must pass the menu, category and search tests together; those that do keep the order
    // of menuItems.
    for (const auto &item : menuItems.value()) {
        if (menuFilter != QLatin1String("all") && !item.belongsToMenu(menuFilter))
            continue;
        const bool categoryPasses = categoryFilter == QLatin1String("all") || item.category == categoryFilter
            || item.categoryName().toLower() == categoryFilter.toLower()
            || (chosenCategoryName && *chosenCategoryName == item.categoryName().trimmed().toLower());
        if (!categoryPasses)
            continue;
        // The query was trimmed and lower-cased above, so a blank one passes every dish. Otherwise
        // a match inside the name or the description is enough.
        if (!search.isEmpty() && !item.name.toLower().contains(search)
            && !item.description.toLower().contains(search))
            continue;
        result.append(item);
    }
    return result;
}

QCoro::Task<Result<Done>> PosStore::filterByMenu(QString menuId)
{
    // Set before any request, so filteredMenuItems narrows the dishes already held at once and the
    // reply only adds to or renews them.
    selectedMenuFilter = menuId;
    if (menuId == QLatin1String("all"))
        co_return Done{};
    // An id that is no integer still works as a filter but is not sent to the backend.
    const auto numeric = JsonReader::parseInteger(menuId);
    if (!numeric)
        co_return Done{};
    // The menu's dishes join those shown, each in its place.
    co_return ctl::done(co_await ctl::loadValue<QList<PosItem>, bool>(
        _context, ApiLoad::posMenuItems, {},
        {.send = [menuId](RestaurantApiService &api) { return api.getPosItems(menuId); },
         .store = [this](QList<PosItem> items) {
             if (items.isEmpty())
                 return false;
             auto list = menuItems.value();
             for (const auto &item : items) {
                 if (!sellable(item))
                     continue;
                 const QString id = QString::number(item.id);
                 // Stays -1 when the menu does not hold the dish yet. The search covers dishes
                 // appended earlier in this loop, so a dish answered twice updates its own entry
                 // instead of being listed again.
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
                 // A held dish is replaced where it stands and a new one goes last: a menu of 3, 5
                 // and an answer of 5, 8 gives 3, the new 5, then 8.
                 if (at >= 0)
                     list[at] = converted;
                 else
                     list.append(converted);
             }
             // Assigned once after the loop, so readers never see a half-merged menu. The merge
             // ignores which filter is chosen by now: a reply arriving after another menu was
             // picked still joins, and filteredMenuItems decides what shows.
             menuItems = list;
             return true;
         }}));
}

} // namespace dinevo
