#pragma once
// Registers the launcher's native plug-ins with the engine.

namespace dinevo {

namespace engine {
class PluginRegistry;
}

// Registers the ten plug-ins, in this order, each through the registrar the
// registry hands out under the plug-in's class name: NetworkConnectivityPlugin,
// FilePickerPlugin, FileSelectorPlugin, DeviceInfoPlugin, PathProviderPlugin,
// BluetoothPrinterPlugin, PrintingPlugin, PreferencesPlugin,
// SqliteDatabasePlugin, UrlLauncherPlugin. The plug-ins live as long as the
// registry when it is a QObject (the engine's view controller), else as long
// as the application.
void RegisterGeneratedPlugins(engine::PluginRegistry *registry);

} // namespace dinevo
