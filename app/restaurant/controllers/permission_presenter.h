#pragma once
// Where the controller's "Access Denied" goes. The controller knows no
// widgets: the UI installs its dialog here once at start-up, and a test may
// put a presenter of its own over it (SessionStore::
// setPermissionDeniedPresenter). Without either, a denial shows nothing.

#include "restaurant/controllers/stores/session_store.h"

namespace dinevo::ctl {

void setDefaultPermissionDeniedPresenter(PermissionDeniedPresenter presenter);

} // namespace dinevo::ctl
