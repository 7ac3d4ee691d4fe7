#include "screens/controller_lookup.h"

#include "navigation/main_home_controller.h"
#include "platform/get.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "shell/load_notices.h"
#include "shell/session_notices.h"

namespace dinevo {

RestaurantController *ensureRestaurantController()
{
    if (auto *controller = Get::find<RestaurantController>())
        return controller;
    auto *controller = Get::put<RestaurantController>(std::make_shared<RestaurantController>());
    // An expired session and withdrawn rights are said wherever the user is.
    sayWhatTheSessionAnnounces(controller->session());
    // So is a load that failed, on whichever screen asked it.
    sayWhatTheLoadsAnnounce(controller->context());
    controller->onInit();
    return controller;
}

MainHomeController *ensureMainHomeController()
{
    if (auto *controller = Get::find<MainHomeController>())
        return controller;
    return Get::put<MainHomeController>(std::make_shared<MainHomeController>());
}

} // namespace dinevo
