#pragma once
// The quick add side sheet of the menu-items catalogue: the essentials of a
// dish, handed to MenuStore::createMenuItemApi.
//
//   MenuItemQuickAddSheet::show(catalogue, menu, outlet, pos, catalogue->_dynamicMenusList());

#include "restaurant/models/restaurant_models.h"

#include <QList>
#include <QPair>
#include <QString>
#include <qcoro/qcorotask.h>

class QWidget;

namespace dinevo {

class MenuStore;
class OutletStore;
class PosStore;

class MenuItemQuickAddSheet {
public:
    // What the sheet holds when "Save Menu Item" is pressed.
    struct Form {
        QString name;
        QString price;
        QString minutes = QStringLiteral("15");
        QString description;
        QString menuId;
        QString categoryId;
        QString categoryName; // of the picked category, shown on the card until the next load
        FoodType foodType = FoodType::veg;
        bool variationsOn = false;
        QList<QPair<QString, QString>> rows; // name, price texts
        QStringList rowIds; // per row: the stored variation's id, empty for a new row
        bool inStock = true;
        bool showOnCustomerSite = true;
        QList<qint64> taxIds;
    };
    struct Built {
        QString error; // the validation toast; empty when the item was built
        RestaurantMenuItem item;
    };
    // The save rules: validation, variations, id, description, price.
    static Built buildItem(const Form &form);

    // Opens the sheet (menus: the catalogue's menu entries with "all") and
    // returns at once; the sheet closes after its save.
    static void show(QWidget *context, MenuStore &menu, OutletStore &outlet, PosStore &pos,
                     const QList<QPair<QString, QString>> &menus);
};

} // namespace dinevo
