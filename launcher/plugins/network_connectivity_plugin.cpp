/*
 * Answers check with one word for the current connection, taken from Qt's network information
 * backend. Reachability is judged first, and the transport medium only names a connection that
 * exists.
 */
#include "plugins/network_connectivity_plugin.h"

#include "engine/plugin_registry.h"

#include <QNetworkInformation>

namespace dinevo {

void NetworkConnectivityPlugin::registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner)
{
    (new NetworkConnectivityPlugin(owner))->serve(registrar, engine::channel::kConnectivity);
}

QString NetworkConnectivityPlugin::currentConnectivity()
{
    using NI = QNetworkInformation;
    // The first successful load creates the instance, and later calls reuse it. If no backend
    // offers reachability the answer is unknown, and the code below is not reached without an
    // instance.
    if (!NI::instance() && !NI::loadBackendByFeatures(NI::Feature::Reachability))
        return QStringLiteral("unknown");
    auto *info = NI::instance();
    switch (info->reachability()) {
    case NI::Reachability::Unknown:
        return QStringLiteral("unknown");
    case NI::Reachability::Disconnected:
        return QStringLiteral("none");
    // Local, site and online reachability all count as connected, so a network without internet
    // access still reports its medium.
    default:
        break;
    }
    if (!info->supports(NI::Feature::TransportMedium))
        return QStringLiteral("other");
    switch (info->transportMedium()) {
    case NI::TransportMedium::WiFi:
        return QStringLiteral("wifi");
    case NI::TransportMedium::Ethernet:
        return QStringLiteral("ethernet");
    case NI::TransportMedium::Cellular:
        return QStringLiteral("mobile");
    case NI::TransportMedium::Bluetooth:
        return QStringLiteral("bluetooth");
    default:
        return QStringLiteral("other");
    }
}

QCoro::Task<engine::ChannelReply> NetworkConnectivityPlugin::handle(QString method, QVariant)
{
    if (method == QLatin1String("check"))
        co_return engine::ChannelReply::success(currentConnectivity());
    co_return engine::ChannelReply::notImplemented();
}

} // namespace dinevo
