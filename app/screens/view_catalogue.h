#pragma once
// The one place that turns a screen's class name into a new screen. The main
// shell's page table, the tabbed main screen's tabs and sub-views and the
// module directory hub all create their screens here:
//
//   QWidget *page = ViewCatalogue::create(QStringLiteral("RestaurantKotView"));
//
// A class registered in view_catalogue.cpp gives the real screen; any other
// name gives a PlaceholderPage carrying the screen's title (its object name
// is the class name, so hosts and tests can tell which page it is).
//
// Arguments: screens are built without arguments, except
//   "RestaurantRolePermissionsView"  "initialRoleName" (QString; absent: none)

#include "restaurant/views/main/screen_maker.h"

#include <QString>
#include <QVariantMap>

#include <optional>

class QWidget;

namespace dinevo {

class RestaurantMainScreen;

class ViewCatalogue {
public:
    static QWidget *create(const QString &viewClassName);
    // placeholderTitle replaces the catalogue's title on a placeholder. A
    // screen made with the parent it will be shown in is styled once, as it
    // is built, not again when it is moved there.
    static QWidget *create(const QString &viewClassName, const QVariantMap &arguments,
                           const QString &placeholderTitle = {}, QWidget *parent = nullptr);
    // The catalogue's create() for the host screens that open pages by name.
    static ScreenMaker maker();
    // The tabbed main screen, with its stores and this catalogue.
    static RestaurantMainScreen *mainScreen(QWidget *parent = nullptr);
    // Whether the real screen of the class is registered.
    static bool isRegistered(const QString &viewClassName);
    // The screen's title for placeholders ("RestaurantKotView" -> "Kitchen KOT");
    // the class name itself for an unknown class.
    static QString title(const QString &viewClassName);
    // The optional role name of the role-permission screen's arguments.
    static std::optional<QString> initialRoleName(const QVariantMap &arguments);
};

} // namespace dinevo
