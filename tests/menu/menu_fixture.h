/*
 * Scripts a small restaurant catalogue into the fake backend and gives tests short ways to reach
 * widgets by object name. SetUp signs in a role that may edit the menu; a test then calls
 * scriptCatalogue when its screen does the loading, or loadCatalogue when the stores must be
 * filled before the screen is built. A reply scripted afterwards for the same path changes what
 * later loads receive. The lookup helpers accept a null root and answer with nothing.
 */
#pragma once
// Menu screens against the scripted backend: the catalogue's four loads, a
// seeded catalogue, and helpers to find widgets by name.

#include "views/views_fixture.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/menu_store.h"

#include "restaurant/models/restaurant_pos_models.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest/QTest>

namespace dinevo::test {

class MenuFixture : public ViewsFixture {
protected:
    // The base SetUp runs first because the controller is used right after it.
    void SetUp() override
    {
        ViewsFixture::SetUp();
        controller->session().userRoles = QStringList{QStringLiteral("Restaurant Admin")}; // may change the menu
    }
    // A catalogue of three dishes in two categories and two menus.
    void scriptCatalogue(const char *items = nullptr)
    {
        // Ids tie the replies together: dishes 11 and 12 sit in category 3, dish 13 in category 4,
        // and the menus are 1 and 2. Dish 12 has variations and is hidden from guests; dish 13 is
        // unavailable.
        static const char *kItems = R"({"status": true, "items": [
            {"id": 11, "name": "Paneer Tikka", "price": "180", "type": "veg", "item_category_id": 3, "menu_id": 1,
             "description": "Smoky cottage cheese", "is_available": 1, "preparation_time": 20},
            {"id": 12, "name": "Chicken 65", "price": "220", "type": "non-veg", "item_category_id": 3, "menu_id": 1,
             "is_available": 1, "show_on_customer_site": 0, "variations": [{"id": 1, "variation": "Half", "price": "150"}, {"id": 2, "variation": "Full", "price": "260"}]},
            {"id": 13, "name": "Sweet Lassi", "price": "90", "type": "drink", "item_category_id": 4, "menu_id": 2, "is_available": 0}
        ]})";
        // A caller's JSON replaces the dishes alone; categories, menus and taxes stay as scripted
        // below.
        backend.on("GET", "/api/v1/pos/items", FixtureReply::json(items ? items : kItems));
        backend.on("GET", "/api/v1/menu-items", FixtureReply::json(R"({"status": true, "menu_items": []})"));
        backend.on("GET", "/api/v1/pos/categories",
                   FixtureReply::json(R"({"status": true, "categories": [{"id": 3, "category_name": "Starters"}, {"id": 4, "category_name": "Beverages"}]})"));
        backend.on("GET", "/api/v1/pos/menus",
                   FixtureReply::json(R"({"status": true, "menus": [{"id": 1, "menu_name": "Lunch", "sort_order": 1}, {"id": 2, "menu_name": "Bar", "sort_order": 2}]})"));
        backend.on("GET", "/api/v1/menus", FixtureReply::json(R"({"status": false})"));
        backend.on("GET", "/api/v1/taxes", FixtureReply::json(R"({"status": true, "taxes": [{"id": 1, "tax_name": "CGST", "tax_percent": "2.5"}, {"id": 2, "tax_name": "SGST", "tax_percent": "2.5"}]})"));
        backend.on("GET", "/api/v1/pos/delivery-platforms", FixtureReply::json(R"({"status": true, "data": []})"));
        backend.on("GET", "/api/v1/item-categories",
                   FixtureReply::json(R"({"status": true, "item_categories": [{"id": 3, "category_name": "Starters"}, {"id": 4, "category_name": "Beverages"}]})"));
    }

    void loadCatalogue()
    {
        scriptCatalogue();
        // The load is awaited, so the stores are filled when this returns.
        await(controller->menu().fetchMenuItemsApi(false));
        settle();
    }

    template <class T = QWidget> static QList<T *> named(QWidget *root, const QString &name)
    {
        return root ? root->findChildren<T *>(name) : QList<T *>{};
    }
    // The cards of that name a user can see: long lists keep spare cards
    // hidden for reuse.
    static QList<QWidget *> shownCards(QWidget *root, const QString &name)
    {
        QList<QWidget *> out;
        // Visibility is judged relative to root, so cards count even if root's own window is not
        // on screen.
        for (QWidget *w : named(root, name))
            if (w->isVisibleTo(root))
                out.append(w);
        return out;
    }
    template <class T = QWidget> static T *one(QWidget *root, const QString &name)
    {
        return root ? root->findChild<T *>(name) : nullptr;
    }
    static QStringList texts(QWidget *root, const QString &name)
    {
        // Texts come in the order findChildren gives, hidden labels included.
        QStringList out;
        for (auto *label : named<QLabel>(root, name))
            out << label->text();
        return out;
    }
};

} // namespace dinevo::test
