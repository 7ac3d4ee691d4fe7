// A stand-in App library for the engine tests: counts entry-point runs and
// hands the engine a labelled root widget.
#include "engine/view_controller.h"

#include <QLabel>

static int g_runs = 0;

extern "C" Q_DECL_EXPORT int fixture_app_runs() { return g_runs; }

extern "C" Q_DECL_EXPORT void dinevo_app_entry()
{
    ++g_runs;
    dinevo::engine::runApp(new QLabel(QStringLiteral("fixture root")));
}
