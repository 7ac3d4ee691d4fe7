// What the kitchen board reads from a ticket besides its card: the lines and
// the number it prints, a line's name, and whether the ticket is still open.

#include "restaurant/views/orders/restaurant_kot_view.h"

#include "restaurant/models/json_reader.h"

#include <nlohmann/json.hpp>

namespace dinevo {

namespace {

// The options of a ticket line by name: the backend lists them as objects
// ("name", else "option_name" or "modifier_name") or as plain texts.
QList<RestaurantModifierItem> ticketOptions(const RestaurantKOTItem &line)
{
    QList<RestaurantModifierItem> options;
    if (!line.modifiers || !line.modifiers->isArray())
        return options;
    for (const Json &element : line.modifiers->json()) {
        QString name;
        if (element.is_string()) {
            name = JsonReader::textForm(element);
        } else if (element.is_object()) {
            if (const Json *value = JsonReader::first(element, {"name", "option_name", "modifier_name"});
                value && value->is_string())
                name = JsonReader::textForm(*value);
        }
        if (!name.trimmed().isEmpty())
            options.append(RestaurantModifierItem{QString(), name.trimmed(), 0});
    }
    return options;
}

} // namespace

QList<RestaurantCartItem> RestaurantKotView::printLines(const RestaurantKOT &kot,
                                                        const QList<RestaurantMenuItem> &menuItems)
{
    QList<RestaurantCartItem> lines;
    for (const auto &line : kot.items) {
        std::optional<RestaurantMenuItem> item;
        for (const auto &candidate : menuItems) {
            if (candidate.name.compare(line.itemName, Qt::CaseInsensitive) == 0) {
                item = candidate;
                break;
            }
        }
        if (!item)
            item = RestaurantMenuItem(line.itemName, line.itemName, QStringLiteral("cat_main"), QString(), 0,
                                      FoodType::veg, QString());
        RestaurantCartItem cartLine;
        cartLine.menuItem = *item;
        cartLine.quantity = line.quantity;
        cartLine.note = line.note;
        // The ticket's own portion and options, as the kitchen must read them.
        if (line.variationName && !line.variationName->trimmed().isEmpty())
            cartLine.selectedVariation =
                RestaurantMenuItemVariation{QString(), line.variationName->trimmed(), item->price};
        cartLine.modifiers = ticketOptions(line);
        lines.append(cartLine);
    }
    return lines;
}

QString RestaurantKotView::printKotNumber(const RestaurantKOT &kot)
{
    if (kot.allKotNumbers && !kot.allKotNumbers->trimmed().isEmpty())
        return kot.displayKotNumber();
    return kot.kotNumber;
}

QString RestaurantKotView::lineName(const RestaurantKOTItem &line)
{
    if (line.variationName && !line.variationName->isEmpty())
        return line.itemName + QStringLiteral(" - ") + *line.variationName;
    return line.itemName;
}

bool RestaurantKotView::isOpenTicket(const RestaurantKOT &kot)
{
    const QString raw = kot.rawStatus.toLower();
    return kot.status != KotStatus::served && kot.status != KotStatus::cancelled && raw != QStringLiteral("served")
        && raw != QStringLiteral("delivered");
}

} // namespace dinevo
