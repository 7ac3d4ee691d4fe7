/*
 * Answers two session events with error notices: a fixed sentence for an expired session, and one
 * that names the withdrawn permissions.
 */
#include "shell/session_notices.h"

#include "platform/notices.h"
#include "restaurant/controllers/store_event.h"
#include "restaurant/controllers/stores/session_store.h"

namespace dinevo {

void sayWhatTheSessionAnnounces(SessionStore &session)
{
    session.sessionExpired.answer([] { notice::error(QStringLiteral("Your session has expired. Please sign in again.")); });
    session.permissionsWithdrawn.answer([](const QStringList &names) {
        QStringList quoted;
        for (const QString &name : names)
            quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
        // One name gives: Your permission "A" was withdrawn. Two are joined as "A", "B" in the
        // plural wording, which an empty list would get too.
        const QString withdrawn = names.size() == 1 ? QStringLiteral("Your permission %1 was withdrawn.")
                                                    : QStringLiteral("Your permissions %1 were withdrawn.");
        notice::error(withdrawn.arg(quoted.join(QStringLiteral(", ")))
                      + QStringLiteral(" Please contact your Restaurant Admin."));
    });
}

} // namespace dinevo
