#pragma once
// The screens' way to the app-wide controllers: the registered instance, or
// a new one registered on the spot (running its start-up, the shell saying
// what its session announces) when none is.

namespace dinevo {

class MainHomeController;
class RestaurantController;

RestaurantController *ensureRestaurantController();
MainHomeController *ensureMainHomeController();

} // namespace dinevo
