/*
 * Shows a failure's message as an error notice, and nothing for dropped, busy or textless
 * failures.
 */
#include "restaurant/views/widgets/failure_notice.h"

#include "platform/notices.h"

namespace dinevo {

void tellFailure(const ApiError &error)
{
    if (error.kind == ApiErrorKind::dropped || error.kind == ApiErrorKind::busy || error.message.isEmpty())
        return;
    notice::error(error.message);
}

} // namespace dinevo
