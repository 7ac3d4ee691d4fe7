// A stand-in App library for the launcher tests. Its entry point notes, on
// the application object, how often it ran and which plug-ins the engine had
// registered at that moment, then hands the engine a root widget that would
// like to be much larger than the window.
#include "engine/view_controller.h"

#include <QCoreApplication>
#include <QLabel>

namespace {
class BigRoot : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return {2400, 1600}; }
};
} // namespace

extern "C" Q_DECL_EXPORT void dinevo_app_entry()
{
    auto *app = QCoreApplication::instance();
    app->setProperty("launcherFixtureRuns", app->property("launcherFixtureRuns").toInt() + 1);
    auto *controller = dinevo::engine::ViewController::current();
    app->setProperty("launcherFixtureKeysAtEntry",
                     controller ? controller->registeredPluginKeys() : QStringList{});
    dinevo::engine::runApp(new BigRoot(QStringLiteral("launcher fixture root")));
}
