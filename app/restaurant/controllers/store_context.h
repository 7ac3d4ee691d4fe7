#pragma once
// What an area store is handed to reach the backend: the client, made ready
// when needed, and the session its replies are checked against. The
// composition root (RestaurantController) owns the terminal's one context,
// counts a new session on every reset and hands the context to the stores it
// builds; a test builds a context of its own over the fixture client.
//
// A store keeps it as `const StoreContext &`: it may make the client ready
// and note the session, never start a new session.
//
// A load that failed says so here (loadFailed) rather than to the user: the
// shell connects once what puts it into words (shell/load_notices.h).

#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>
#include <memory>

namespace dinevo {

class RestaurantApiService;

// The event is defined in store_event.h; a file that names the context
// without answering it does not compile it.
template <class Owner, class... Args> class StoreEvent;

class StoreContext {
public:
    // Runs each time a store makes the client ready, with the client in use
    // (the composition root follows that client's session refusals).
    using ClientReady = std::function<void(RestaurantApiService &client)>;

    explicit StoreContext(ClientReady clientReady = {});
    ~StoreContext();
    StoreContext(const StoreContext &) = delete;
    StoreContext &operator=(const StoreContext &) = delete;

    // Makes sure the backend client is registered: created and started from
    // the stored session when none is. Callers that arrive while one creation
    // runs wait for it instead of starting their own. Throws when the client
    // cannot be made.
    QCoro::Task<void> readyClient() const;
    // The client and the online-payment placeholder.
    QCoro::Task<void> readyService() const;
    // The registered client; throws std::runtime_error when none is.
    RestaurantApiService &client() const;

    // Counts the resets of the terminal's state (sign-out, an expired
    // session, a branch switch). A reply is checked against the count its
    // request noted (session_scope.h).
    quint64 sessionGeneration() const { return _session; }
    // Replies of requests sent before this point belong to an earlier
    // session: the composition root's reset calls it first.
    void startNewSession() { ++_session; }

private:
    // Where the event below lives (defined with the context, so that this
    // header needs only its declaration).
    struct Events;
    const std::unique_ptr<Events> _events;

public:
    // A load whose row speaks failed (refused, or no answer), with the
    // words its row gives for it. Not announced for a load whose answer was
    // dropped (an earlier session, a newer load) or that was not sent.
    StoreEvent<StoreContext, QString> &loadFailed;
    // Announces loadFailed: the loads of every store call it (list_load.h).
    void announceLoadFailure(const QString &message) const;

private:
    struct StartupGate;
    mutable std::shared_ptr<StartupGate> _startup;
    ClientReady _clientReady;
    quint64 _session = 0;
};

} // namespace dinevo
