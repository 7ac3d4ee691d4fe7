#pragma once
// The one rule for an answer that arrives after a sign-out or a branch
// switch: it belongs to the session that sent it, and changes nothing in the
// one now in use (no toast, no list change, no reload, no true result).
// An operation notes its scope before it sends and asks after every await:
//
//   const ctl::SessionScope scope(*this);
//   const Result<Json> result = co_await api::createCustomer(_api(), body);
//   if (!scope.current())
//       co_return false;
//
// Private to app/restaurant/controllers.

#include "restaurant/controllers/restaurant_controller.h"

namespace dinevo::ctl {

class SessionScope {
public:
    explicit SessionScope(const RestaurantController &controller)
        : _controller(&controller), _session(controller.sessionGeneration())
    {
    }
    // For code without the controller at hand: the registered one's scope
    // (always current when none is registered).
    static SessionScope ofRegistered()
    {
        const auto *controller = RestaurantController::to();
        return controller ? SessionScope(*controller) : SessionScope();
    }

    // No sign-out, sign-in or branch switch since the scope began.
    bool current() const { return !_controller || _controller->sessionGeneration() == _session; }

private:
    SessionScope() = default;
    const RestaurantController *_controller = nullptr;
    quint64 _session = 0;
};

} // namespace dinevo::ctl
