/*
 * Answers the device information channel with facts read from Qt at the time of the call: the
 * kernel type alone, or a map that adds the system, architecture, host name and locale.
 */
#include "plugins/device_info_plugin.h"

#include "engine/plugin_registry.h"

#include <QLocale>
#include <QSysInfo>

namespace dinevo {

void DeviceInfoPlugin::registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner)
{
    (new DeviceInfoPlugin(owner))->serve(registrar, engine::channel::kDeviceInfo);
}

QCoro::Task<engine::ChannelReply> DeviceInfoPlugin::handle(QString method, QVariant)
{
    if (method == QLatin1String("platform"))
        co_return engine::ChannelReply::success(QSysInfo::kernelType());
    // Here platform has the same value as the platform call gives, for example linux; the locale
    // is a language and territory name such as en_US.
    if (method == QLatin1String("info"))
        co_return engine::ChannelReply::success(QVariantMap{
            {QStringLiteral("platform"), QSysInfo::kernelType()},
            {QStringLiteral("operatingSystem"), QSysInfo::prettyProductName()},
            {QStringLiteral("kernelVersion"), QSysInfo::kernelVersion()},
            {QStringLiteral("architecture"), QSysInfo::currentCpuArchitecture()},
            {QStringLiteral("hostName"), QSysInfo::machineHostName()},
            {QStringLiteral("locale"), QLocale::system().name()},
        });
    co_return engine::ChannelReply::notImplemented();
}

} // namespace dinevo
