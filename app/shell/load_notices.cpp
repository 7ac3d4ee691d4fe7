/*
 * Shows the message of a failed load, unchanged, as an error notice by answering the context's
 * loadFailed event.
 */
#include "shell/load_notices.h"

#include "platform/notices.h"
#include "restaurant/controllers/store_context.h"
#include "restaurant/controllers/store_event.h"

namespace dinevo {

void sayWhatTheLoadsAnnounce(const StoreContext &context)
{
    context.loadFailed.answer([](const QString &message) { notice::error(message); });
}

} // namespace dinevo
