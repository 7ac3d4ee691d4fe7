#pragma once
// A count of the application's network replies that have not finished yet.
// Tests read it to wait until the application is idle instead of waiting a
// fixed time; the application itself does not depend on it.

class QNetworkReply;

namespace dinevo::NetworkActivity {

// Counts reply until it has finished and its finished handlers have run
// (or it is destroyed unfinished).
void track(QNetworkReply *reply);
// Replies counted and not finished yet.
int inFlight();

} // namespace dinevo::NetworkActivity
