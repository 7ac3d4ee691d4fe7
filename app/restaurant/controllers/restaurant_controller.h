#pragma once
// The terminal's application context: it owns the area stores (stores/, the
// session among them), starts the backend client, counts the sessions the
// stores' replies are checked against and runs the one reset of them all.
//
// The state a screen shows is QProperty members of the stores;
// screens read with value() and observe with addNotifier()/subscribe(). A
// change of one element is copy-modify-set; an in-place change that keeps
// the value equal is announced with notify(). Replies that set many fields
// wrap their writes in one PropertyUpdateGroup.
//
// Operations that reach the backend are coroutines that never throw: they
// catch at their boundary, log, toast where their area says so and return
// nothing, false or an empty optional.
//
// Maps "text to any value" (pagination blocks, report summaries) and report
// rows hold the backend's JSON converted to QVariant: integers stay integers,
// decimals stay doubles.

#include "restaurant/controllers/access_rules.h"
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

class QWidget;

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
    quint64 sessionGeneration() const { return _sessionGeneration; }

    // ======================= Shared steps (restaurant_controller_state.cpp) ===
    // Clears the cached lists (start-up).
    void _loadInitialData();
    // Makes sure the backend client and the online-payment placeholder are
    // registered; concurrent callers share one creation.
    QCoro::Task<void> _ensureApiServiceRegistered();
    // The backend client alone (step 1 of the above).
    QCoro::Task<void> _ensureApiClientRegistered();
    // The registered backend client; throws std::runtime_error when none is.
    RestaurantApiService &_api() const;

private:
    // Reacts to the client's refusal of the session token (once per client).
    void _followSession(RestaurantApiService *api);

    struct StartupGate;
    std::shared_ptr<StartupGate> _apiStartup;
    quint64 _sessionGeneration = 0;
    QPointer<QObject> _followedApi;

    // Declared last: destroyed first, while the state they reach is whole.
    std::unique_ptr<ReportsStore> _reports;
    std::unique_ptr<FloorStore> _floor;
    std::unique_ptr<KitchenStore> _kitchen;
    std::unique_ptr<MenuStore> _menu;
    std::unique_ptr<PeopleStore> _people;
    std::unique_ptr<MoneyStore> _money;
    std::unique_ptr<OutletStore> _outlet;
    std::unique_ptr<PosStore> _pos;
    std::unique_ptr<SessionStore> _session;
    std::unique_ptr<NavigationStore> _navigation;
};

} // namespace dinevo
