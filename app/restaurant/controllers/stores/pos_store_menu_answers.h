#pragma once
// The POS store's answers to the menu store's events: the POS keeps the
// catalogue the menu's back office read or changed (its dishes, menus and
// categories) and rebuilds the cart lines of an edited dish. They write the
// POS store's own state (pos_store_catalogue.cpp); the composition root
// connects them.

#include <QString>

namespace dinevo {

class PosStore;
struct MenuCatalogue;
struct PosMenu;
class RestaurantMenuItem;

namespace pos_answers {

// The catalogue read: its dishes, menus and categories, each when it
// carries them.
void takeMenuCatalogue(PosStore &pos, const MenuCatalogue &catalogue);
// A dish created: it heads the dishes (in place of a copy with its id).
void takeCreatedDish(PosStore &pos, const RestaurantMenuItem &dish);
// A dish edited: it replaces its copy, and the cart lines that hold it are
// rebuilt with it (their quantity, note, variation and modifiers kept).
void takeUpdatedDish(PosStore &pos, const RestaurantMenuItem &dish);
// A dish shown available or not.
void showDishAvailability(PosStore &pos, const QString &dishId, bool available);
// A dish removed.
void dropDish(PosStore &pos, const QString &dishId);
// A menu created: it joins the menus last.
void takeCreatedMenu(PosStore &pos, const PosMenu &menu);

} // namespace pos_answers
} // namespace dinevo
