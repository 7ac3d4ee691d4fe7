/*
 * Decides whether a URL may be handed to the desktop and opens it if so. Both channel methods
 * parse the address and ask refusal() for a reason; "canLaunch" only reports whether there is
 * none, while "launch" fails with the reason or opens the URL.
 */
#include "plugins/url_launcher_plugin.h"

#include "engine/plugin_registry.h"

#include <QDesktopServices>
#include <QUrl>

namespace dinevo {

void UrlLauncherPlugin::registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner)
{
    (new UrlLauncherPlugin(owner))->serve(registrar, engine::channel::kUrlLauncher);
}

QString UrlLauncherPlugin::refusal(const QUrl &url)
{
    // A bare "example.com" parses as a relative path without a scheme and is turned down here.
    if (!url.isValid() || url.scheme().isEmpty())
        return QStringLiteral("Not a valid address: %1").arg(url.toString());
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty())
            return QStringLiteral("The address has no host: %1").arg(url.toString());
        return {};
    }
    // These schemes carry their target in the path, so "mailto:?subject=Hi" is refused as empty.
    if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"))
        return url.path().isEmpty() ? QStringLiteral("The address is empty: %1").arg(url.toString()) : QString();
    if (scheme == QLatin1String("file"))
        return url.isLocalFile() && url.host().isEmpty() ? QString()
                                                         : QStringLiteral("Only local files can be opened");
    return QStringLiteral("Addresses of the kind \"%1\" are not opened").arg(scheme);
}

QCoro::Task<engine::ChannelReply> UrlLauncherPlugin::handle(QString method, QVariant arguments)
{
    const bool launch = method == QLatin1String("launch");
    if (!launch && method != QLatin1String("canLaunch"))
        co_return engine::ChannelReply::notImplemented();

    // Strict mode makes malformed text an invalid URL instead of repairing it, and refusal() then
    // reports it.
    const QUrl url(arguments.toMap().value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    const QString why = refusal(url);
    if (!launch)
        co_return engine::ChannelReply::success(why.isEmpty());
    if (!why.isEmpty())
        co_return engine::ChannelReply::failure(QStringLiteral("refused"), why);
    co_return engine::ChannelReply::success(QDesktopServices::openUrl(url));
}

} // namespace dinevo
