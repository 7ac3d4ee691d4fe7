#pragma once
// What the user asked to change once: the open form, the status change of one
// ticket, the pending cart, the payment of one order. Every write goes out
// under its intent's Idempotency-Key (api::write, api_operations.h), and the
// key stays with the intent, not with the press: while an answer leaves the
// outcome unknown (no reply, a time-out, a 5xx, a 2xx nobody can read), the
// intent holds the request that went out, and its next send repeats that
// request, body and key, instead of whatever the caller built meanwhile. An
// answer that settles the outcome (accepted, or refused by the backend) lets
// the request go and draws a new key for the intent's next change.
//
// A WriteIntent is a handle: copies share one intent, so a dialog or a store
// can keep it and hand copies to the requests it starts.

#include <QString>

#include <memory>

namespace dinevo {

struct HeldWrite; // api_operations.h

class WriteIntent {
public:
    // A new intent under a fresh key.
    WriteIntent();
    // An intent under a key its owner keeps itself (the POS keeps its own
    // pending cart and payment).
    explicit WriteIntent(QString key);

    QString key() const;
    // The last request got no answer that settles it: it may have been
    // stored, and the next send of this intent repeats it.
    bool isOpen() const;
    // The backend settled the outcome: the held request is let go and the
    // next change goes under a new key.
    void settle();

    // For api::write: the request that is open, and holding one.
    std::shared_ptr<const HeldWrite> held() const;
    void hold(std::shared_ptr<const HeldWrite> write);

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace dinevo
