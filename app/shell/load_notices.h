#pragma once
// What the stores' loads announce that reaches the user wherever they are,
// put into words by the shell: a load that failed, with its row's words, as
// the error toast. Connected once to the terminal's store context where the
// application makes it (and by the tests that build stores, as the terminal
// does).

namespace dinevo {

class StoreContext;

void sayWhatTheLoadsAnnounce(const StoreContext &context);

} // namespace dinevo
