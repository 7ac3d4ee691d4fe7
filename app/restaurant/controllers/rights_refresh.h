#pragma once
// A right the backend refused: the backend answered a request of the signed-in
// session with 403, so what the terminal holds of the user's rights may be
// out of date (an admin took a permission off the role meanwhile). The
// rights are read again (GET /api/v1/user/permissions), once for all the
// refusals that arrive while that runs; when some were withdrawn, the
// session announces them ("permissions withdrawn"), and every button asks the
// new list from then on. Nothing is
// polled otherwise.

#include <qcoro/qcorotask.h>

namespace dinevo {

class SessionStore;

namespace RightsRefresh {

QCoro::Task<void> afterRefusal(SessionStore &session);

} // namespace RightsRefresh

} // namespace dinevo
