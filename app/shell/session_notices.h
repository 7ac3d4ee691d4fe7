#pragma once
// What the session announces that reaches the user wherever they are, put
// into words by the shell: an expired session that was not renewed, and
// rights the backend withdrew while the user was signed in. Connected once
// to the terminal's session where the application makes it (and by the
// screens' tests, as the terminal does).

namespace dinevo {

class SessionStore;

void sayWhatTheSessionAnnounces(SessionStore &session);

} // namespace dinevo
