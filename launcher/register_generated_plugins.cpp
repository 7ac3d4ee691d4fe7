/*
 * Builds the launcher's plug-ins and attaches each one to its channel. It first settles on one
 * QObject to own them all, then asks the registry for a registrar per plug-in and passes both to
 * the plug-in's static registration method. The registry must not be null, because every registrar
 * comes from it.
 */
#include "register_generated_plugins.h"

#include "engine/plugin_registry.h"
#include "plugins/bluetooth_printer_plugin.h"
#include "plugins/device_info_plugin.h"
#include "plugins/file_picker_plugin.h"
#include "plugins/file_selector_plugin.h"
#include "plugins/network_connectivity_plugin.h"
#include "plugins/path_provider_plugin.h"
#include "plugins/preferences_plugin.h"
#include "plugins/printing_plugin.h"
#include "plugins/sqlite_database_plugin.h"
#include "plugins/url_launcher_plugin.h"

#include <QCoreApplication>

namespace dinevo {

void RegisterGeneratedPlugins(engine::PluginRegistry *registry)
{
    // A cross-cast at run time: it gives null when the concrete registry is not also a QObject,
    // and the application object then becomes the owner.
    QObject *owner = dynamic_cast<QObject *>(registry);
    if (!owner)
        owner = QCoreApplication::instance();

    // The keys are plain literals and must stay Latin-1, since fromLatin1() converts them.
    auto registrar = [registry](const char *key) {
        return registry->registrarForPlugin(QString::fromLatin1(key));
    };
    NetworkConnectivityPlugin::registerWithRegistrar(registrar("NetworkConnectivityPlugin"), owner);
    FilePickerPlugin::registerWithRegistrar(registrar("FilePickerPlugin"), owner);
    FileSelectorPlugin::registerWithRegistrar(registrar("FileSelectorPlugin"), owner);
    DeviceInfoPlugin::registerWithRegistrar(registrar("DeviceInfoPlugin"), owner);
    PathProviderPlugin::registerWithRegistrar(registrar("PathProviderPlugin"), owner);
    BluetoothPrinterPlugin::registerWithRegistrar(registrar("BluetoothPrinterPlugin"), owner);
    PrintingPlugin::registerWithRegistrar(registrar("PrintingPlugin"), owner);
    PreferencesPlugin::registerWithRegistrar(registrar("PreferencesPlugin"), owner);
    SqliteDatabasePlugin::registerWithRegistrar(registrar("SqliteDatabasePlugin"), owner);
    UrlLauncherPlugin::registerWithRegistrar(registrar("UrlLauncherPlugin"), owner);
}

} // namespace dinevo
