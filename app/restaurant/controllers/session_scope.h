#pragma once
// The one rule for an answer that arrives after a sign-out or a branch
// switch: it belongs to the session that sent it, and changes nothing in the
// one now in use (no toast, no list change, no reload, no true result).
// An operation notes its scope before it sends and asks after every await:
//
//   const ctl::SessionScope scope(_context);
//   const Result<Json> result = co_await api::createCustomer(_context.client(), body);
//   if (!scope.current())
//       co_return false;
//
// Private to app/restaurant/controllers.

#include "restaurant/controllers/store_context.h"

namespace dinevo::ctl {

class SessionScope {
public:
    explicit SessionScope(const StoreContext &context) : _context(&context), _session(context.sessionGeneration()) {}

    // No sign-out, sign-in or branch switch since the scope began.
    bool current() const { return _context->sessionGeneration() == _session; }

private:
    const StoreContext *_context;
    quint64 _session;
};

} // namespace dinevo::ctl
