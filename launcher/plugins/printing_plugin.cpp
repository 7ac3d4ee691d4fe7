/*
 * Answers the printing channel: "info" reports that printing is not available, and any other
 * method gets the not-implemented reply, so callers can hide their print controls.
 */
#include "plugins/printing_plugin.h"

#include "engine/plugin_registry.h"

namespace dinevo {

void PrintingPlugin::registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner)
{
    (new PrintingPlugin(owner))->serve(registrar, engine::channel::kPrinting);
}

QCoro::Task<engine::ChannelReply> PrintingPlugin::handle(QString method, QVariant)
{
    if (method == QLatin1String("info"))
        co_return engine::ChannelReply::success(QVariantMap{{QStringLiteral("canPrint"), false}});
    co_return engine::ChannelReply::notImplemented();
}

} // namespace dinevo
