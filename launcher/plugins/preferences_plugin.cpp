/*
 * Stores string preferences through QSettings and serves them by method name. Each request opens
 * its own QSettings object, enters one group and works inside it, so no settings state is kept
 * between calls. Both writing methods end in the same helper, which flushes to disk and turns the
 * outcome into the reply.
 */
#include "plugins/preferences_plugin.h"

#include "engine/plugin_registry.h"

#include <QSettings>

#include <memory>

namespace dinevo {

namespace {
const QString kGroup = QStringLiteral("preferences");

engine::ChannelReply storageResult(QSettings &settings)
{
    // QSettings normally writes later from the event loop; syncing here makes status() cover this
    // very change.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return engine::ChannelReply::failure(
            QStringLiteral("storage_failed"),
            QStringLiteral("Cannot write the settings file %1").arg(settings.fileName()));
    return engine::ChannelReply::success(true);
}
} // namespace

void PreferencesPlugin::registerWithRegistrar(engine::PluginRegistrar *registrar, QObject *owner)
{
    (new PreferencesPlugin(owner))->serve(registrar, engine::channel::kPreferences);
}

PreferencesPlugin::PreferencesPlugin(QObject *parent, QString settingsFile)
    : ChannelPlugin(parent), _settingsFile(std::move(settingsFile))
{
}

QCoro::Task<engine::ChannelReply> PreferencesPlugin::handle(QString method, QVariant arguments)
{
    auto settings = _settingsFile.isEmpty()
                        ? std::make_unique<QSettings>(QStringLiteral("Dinevo"), QStringLiteral("Dinevo"))
                        : std::make_unique<QSettings>(_settingsFile, QSettings::IniFormat);
    // The group prefixes the keys: "theme" is stored as "preferences/theme", and allKeys() returns
    // it as "theme" again.
    settings->beginGroup(kGroup);

    const QVariantMap args = arguments.toMap();
    const QString key = args.value(QStringLiteral("key")).toString();
    const bool needsKey = method == QLatin1String("getString") || method == QLatin1String("setString")
                          || method == QLatin1String("remove");
    // This check must come before remove(): QSettings takes an empty key there as the whole
    // current group and would delete every preference.
    if (needsKey && key.isEmpty())
        co_return engine::ChannelReply::failure(QStringLiteral("invalid_key"), QStringLiteral("A key is required"));

    if (method == QLatin1String("getString")) {
        const QVariant value = settings->value(key);
        // A key that was never set gives an invalid value, while a stored empty string comes back
        // as an empty string.
        co_return engine::ChannelReply::success(value.isValid() ? QVariant(value.toString()) : QVariant());
    }
    if (method == QLatin1String("setString")) {
        settings->setValue(key, args.value(QStringLiteral("value")).toString());
        co_return storageResult(*settings);
    }
    if (method == QLatin1String("remove")) {
        settings->remove(key);
        co_return storageResult(*settings);
    }
    if (method == QLatin1String("getKeys"))
        co_return engine::ChannelReply::success(settings->allKeys());
    co_return engine::ChannelReply::notImplemented();
}

} // namespace dinevo
