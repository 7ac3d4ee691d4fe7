#pragma once
// The edit side sheet of the menu-items catalogue: a dish prefilled from its
// record, handed back to MenuStore::updateMenuItemApi.
//
//   MenuItemEditSheet::show(catalogue, menu, outlet, pos, item, catalogue->_dynamicMenusList());

#include "restaurant/models/restaurant_models.h"

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace dinevo {

class MenuStore;
class OutletStore;
class PosStore;

class MenuItemEditSheet {
public:
    using MenuEntry = QPair<QString, QString>;

    // The price text of the prefilled form: the stored amount, two decimals
    // when it has paise.
    static QString priceText(double price);
    // The menu and category selected at opening.
    static QString prefillMenu(const RestaurantMenuItem &item, const QList<MenuEntry> &menus);
    static QString prefillCategory(const RestaurantMenuItem &item, const QList<RestaurantCategory> &categories);

    struct Form {
        QString name;
        QString price;
        QString minutes;
        QString description;
        QString menuId;
        QString categoryId;
        QString categoryName; // of the picked category, shown on the card until the next load
        FoodType foodType = FoodType::veg;
        bool variationsOn = false;
        QList<QPair<QString, QString>> rows;
        QStringList rowIds; // per row: the stored variation's id, empty for a new row
        bool inStock = true;
        bool showOnCustomerSite = true;
        QList<qint64> taxIds;
    };
    struct Built {
        QString error; // the validation toast; empty when built
        RestaurantMenuItem item;
    };
    // The save rules, applied to the item being edited.
    static Built buildItem(const RestaurantMenuItem &original, const Form &form);

    // Opens the sheet and returns at once.
    static void show(QWidget *context, MenuStore &menu, OutletStore &outlet, PosStore &pos, const RestaurantMenuItem &item,
                     const QList<MenuEntry> &menus);
};

} // namespace dinevo
