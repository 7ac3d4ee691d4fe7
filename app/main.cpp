// The App library's entry point. The engine resolves dinevo_app_entry and
// runs it once its view controller exists; main starts the terminal and
// hands the root view to the engine.
#include "engine/view_controller.h"
#include "platform/app_settings.h"
#include "screens/dinevo_app.h"

#include <QCoreApplication>

namespace dinevo {

int main()
{
    // "--backend URL" on the launcher's command line wins over the other sources.
    AppSettings::applyCommandLine(QCoreApplication::arguments());
    DinevoApp *root = startDinevo();
    engine::runApp(root);
    return 0;
}

} // namespace dinevo

extern "C" Q_DECL_EXPORT void dinevo_app_entry()
{
    dinevo::main();
}
