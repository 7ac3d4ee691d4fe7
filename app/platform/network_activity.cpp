#include "platform/network_activity.h"

#include <QNetworkReply>

#include <atomic>
#include <memory>

namespace dinevo::NetworkActivity {

namespace {
std::atomic<int> g_inFlight{0};
}

void track(QNetworkReply *reply)
{
    if (!reply)
        return;
    ++g_inFlight;
    auto counted = std::make_shared<bool>(true);
    auto done = [counted] {
        if (*counted) {
            *counted = false;
            --g_inFlight;
        }
    };
    // Queued: the count drops only after whoever awaits the reply has handled it.
    QObject::connect(reply, &QNetworkReply::finished, reply, done, Qt::QueuedConnection);
    QObject::connect(reply, &QObject::destroyed, done);
}

int inFlight()
{
    return g_inFlight.load();
}

} // namespace dinevo::NetworkActivity
