// The App library's entry point. The engine resolves dinevo_app_entry and
// runs it once its view controller exists; main starts the terminal and
// hands the root view to the engine.
#include "engine/view_controller.h"
#include "platform/app_settings.h"
#include "platform/notices.h"
#include "screens/dinevo_app.h"

#include <QCoreApplication>
#include <QTimer>

namespace dinevo {

int main()
{
    // "--backend URL" on the launcher's command line wins over the other sources.
    AppSettings::applyCommandLine(QCoreApplication::arguments());
    DinevoApp *root = startDinevo();
    engine::runApp(root);
    // An address given at start that cannot be used is said in the window
    // too (the sign-in page keeps saying it), also when a stored session
    // skips the sign-in page.
    const QStringList problems = AppSettings::commandLineProblems();
    if (!problems.isEmpty())
        QTimer::singleShot(0, root, [problems] { notice::error(problems.join(QLatin1Char(' '))); });
    return 0;
}

} // namespace dinevo

extern "C" Q_DECL_EXPORT void dinevo_app_entry()
{
    dinevo::main();
}
