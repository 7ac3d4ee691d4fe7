/*
 * Turns the end of a store operation into an error or success notice; the header's templates speak
 * through these functions.
 */
#include "restaurant/views/widgets/outcome_notice.h"

#include "platform/notices.h"

namespace dinevo {

void tellFailure(const ApiError &error)
{
    if (error.kind == ApiErrorKind::dropped || error.kind == ApiErrorKind::busy || error.message.isEmpty())
        return;
    notice::error(error.message);
}

// Here an empty message does not silence the notice: ownText takes its place.
void tellFailure(const ApiError &error, const QString &ownText)
{
    if (error.kind == ApiErrorKind::dropped || error.kind == ApiErrorKind::busy)
        return;
    notice::error(error.message.isEmpty() ? ownText : error.message);
}

void tellSuccess(const QString &text)
{
    notice::success(text);
}

} // namespace dinevo
