#pragma once
// The terminal's composition root: it builds the store context (the way to
// the backend client and the session count) and the area stores (stores/,
// the session among them) in the order they read each other, owns them,
// connects the stores' events to the stores that answer them, and runs the
// one reset of them all.
//
// The state a screen shows is QProperty members of the stores;
// screens read with value() and observe with addNotifier()/subscribe(). A
// change of one element is copy-modify-set; an in-place change that keeps
// the value equal is announced with notify(). Replies that set many fields
// wrap their writes in one PropertyUpdateGroup.
//
// Operations that reach the backend are coroutines that never throw: they
// catch at their boundary and log. Each answers a Result<T> (the value the
// backend took, or the ApiError with its kind) and says nothing: the screen
// that asked turns the answer into words, and a failed list load's words
// go out on the store context for the shell to say.
//
// Maps "text to any value" (pagination blocks, report summaries) and report
// rows hold the backend's JSON converted to QVariant: integers stay integers,
// decimals stay doubles.

#include "restaurant/controllers/store_context.h"
#include "restaurant/models/json_value.h"
#include "restaurant/models/restaurant_auth_model.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"

#include "platform/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace dinevo {

class RestaurantApiService;
class ReportsStore;
class FloorStore;
class KitchenStore;
class MenuStore;
class PeopleStore;
class MoneyStore;
class OutletStore;
class PosStore;
class SessionStore;
class NavigationStore;

class RestaurantController : public QObject {
    Q_OBJECT
public:
    explicit RestaurantController(QObject *parent = nullptr);
    ~RestaurantController() override;

    // The instance registered in the service locator (null before registration).
    static RestaurantController *to();

    // ======================= Area stores ======================================
    // Each area's state and operations; resetScopedState resets them all.
    // The stores' way to the backend client and the session scope.
    const StoreContext &context() const { return *_context; }
    // The stores still handed the whole controller pass it where their
    // helpers ask for the context.
    operator const StoreContext &() const { return *_context; }
    ReportsStore &reports() const { return *_reports; }
    FloorStore &floor() const { return *_floor; }
    KitchenStore &kitchen() const { return *_kitchen; }
    MenuStore &menu() const { return *_menu; }
    PeopleStore &people() const { return *_people; }
    MoneyStore &money() const { return *_money; }
    OutletStore &outlet() const { return *_outlet; }
    PosStore &pos() const { return *_pos; }
    // The signed-in user, their rights, the roles, the profile and branches.
    SessionStore &session() const { return *_session; }
    // The tabbed main screen's tab and sub-view.
    NavigationStore &navigation() const { return *_navigation; }

    // ======================= Start-up (restaurant_controller_state.cpp) =======
    // Run once when registered: clears the cached lists and starts
    // checkAuthStatus without waiting for it.
    void onInit();
    // Restores a stored session into the observable state.
    QCoro::Task<void> checkAuthStatus();

    // ======================= Session scope (restaurant_controller_state.cpp) ==
    // Clears everything the previous user or branch left: the order in hand,
    // the terminal's own order copies and settled keys, every list, report
    // and filter. Run by sign-out, an expired session and a successful branch
    // switch (before its reloads). Replies of loads started before it are
    // dropped when they arrive (see sessionGeneration).
    void resetScopedState();
    // Counts those resets. A load notes it when it starts and drops its reply
    // when it changed meanwhile:
    //   const auto session = sessionGeneration();
    //   const Json reply = co_await …;
    //   if (session != sessionGeneration()) co_return;
    quint64 sessionGeneration() const { return _context->sessionGeneration(); }

    // ======================= Shared steps (restaurant_controller_state.cpp) ===
    // Clears the cached lists (start-up).
    void _loadInitialData();
    // Makes sure the backend client and the online-payment placeholder are
    // registered; concurrent callers share one creation (the context's).
    QCoro::Task<void> _ensureApiServiceRegistered() { return _context->readyService(); }
    // The backend client alone (step 1 of the above).
    QCoro::Task<void> _ensureApiClientRegistered() { return _context->readyClient(); }
    // The registered backend client; throws std::runtime_error when none is.
    RestaurantApiService &_api() const { return _context->client(); }

private:
    // Reacts to the client's refusal of the session token (once per client).
    void _followSession(RestaurantApiService *api);
    // Hands each store's events to the stores that answer them.
    void _connectEvents();
    // The events of orders and tables: the POS's, the kitchen's, the floor's.
    void _connectOrderEvents();

    QPointer<QObject> _followedApi;

    // Built first and destroyed last: every store keeps a reference to it.
    const std::unique_ptr<StoreContext> _context;
    // Declared last: destroyed first, while the state they reach is whole.
    // In the order they are built: a store comes after the siblings it reads.
    const std::unique_ptr<OutletStore> _outlet;
    const std::unique_ptr<SessionStore> _session;
    const std::unique_ptr<ReportsStore> _reports;
    const std::unique_ptr<PosStore> _pos;
    const std::unique_ptr<FloorStore> _floor;
    const std::unique_ptr<KitchenStore> _kitchen;
    const std::unique_ptr<MenuStore> _menu;
    const std::unique_ptr<PeopleStore> _people;
    const std::unique_ptr<MoneyStore> _money;
    const std::unique_ptr<NavigationStore> _navigation;
};

} // namespace dinevo
