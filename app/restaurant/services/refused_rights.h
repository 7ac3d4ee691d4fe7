#pragma once
// The backend refused a request of the signed-in session with 403: a right
// the terminal believed held is not (any more). The backend client tells;
// the controller listens and reads the user's rights again.
//
//   RefusedRights::setListener([this] { … });   // at start-up
//   RefusedRights::notify();                    // the client, per refusal

#include <functional>

namespace dinevo::RefusedRights {

// Replaces the listener (an empty function: nobody listens).
void setListener(std::function<void()> listener);
void notify();

} // namespace dinevo::RefusedRights
