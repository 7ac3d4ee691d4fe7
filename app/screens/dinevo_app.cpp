#include "platform/theme_palette.h"
#include "screens/dinevo_app.h"

#include "navigation/content_navigator.h"
#include "navigation/main_home_controller.h"
#include "navigation/restaurant_navigation_service.h"
#include "platform/get.h"
#include "platform/loading_overlay.h"
#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "screens/controller_lookup.h"
#include "widgets/ui/toast.h"
#include "restaurant/views/auth/restaurant_login_screen.h"
#include "restaurant/views/main/restaurant_main_screen.h"
#include "screens/view_catalogue.h"
#include "restaurant/views/widgets/permission_denied_dialog.h"
#include "restaurant/views/widgets/thermal_printer_device_dialog.h"
#include "screens/dinevo_main_shell.h"
#include "thermal_printer/thermal_printer.h"
#include "shell/account_dialogs.h"

#include <QApplication>
#include <QSettings>
#include <QVBoxLayout>

#include <exception>

namespace dinevo {

namespace {

QtMessageHandler g_previousHandler = nullptr;

void filteredMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isFontLoadError(message))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(message));
}

std::terminate_handler g_previousTerminate = nullptr;

void filteredTerminate()
{
    // An uncaught error about the web font is not reported; the process still
    // ends as the runtime requires.
    QString text;
    if (auto error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            text = QString::fromUtf8(e.what());
        } catch (...) {
        }
    }
    if (!isFontLoadError(text) && !text.isEmpty())
        fprintf(stderr, "Unhandled error: %s\n", qPrintable(text));
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

// An expired session: the user signs in again over the window in use.
QCoro::Task<bool> askToSignInAgain()
{
    QWidget *context = QApplication::activeWindow();
    if (!context)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<DinevoApp *>(w))
                context = w;
    if (!context)
        co_return false;
    auto *controller = RestaurantController::to();
    co_return co_await SessionExpiredDialog::show(context, controller ? &controller->session() : nullptr);
}

} // namespace

bool isFontLoadError(const QString &text)
{
    return text.contains(QLatin1String("Failed to load font")) || text.contains(QLatin1String("QFontDatabase"))
        || text.contains(QLatin1String("fonts.gstatic.com")) || text.contains(QLatin1String("fonts.googleapis.com"));
}

void installErrorFilters()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_previousHandler = qInstallMessageHandler(filteredMessageHandler);
    g_previousTerminate = std::set_terminate(filteredTerminate);
}

DinevoApp::DinevoApp(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DinevoApp"));
    setWindowTitle(QStringLiteral("Dinevo"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _navigator = new ContentNavigator(this);
    _navigator->setObjectName(QStringLiteral("RootNavigator"));
    layout->addWidget(_navigator);
    RestaurantNavigationService::setRootNavigator(_navigator);
    // Home: the main shell with its sign-in gate, or the tabbed main screen
    // (with its own) when the terminal is set up so.
    const QString home = homeRoute();
    _navigator->push(buildRoute(home), home);
    // The overlay and the toasts show over any page of this window.
    LoadingOverlay::setHost(this);
    ui::Toast::setHost(this);
}

QWidget *DinevoApp::buildRoute(const QString &name)
{
    if (name == QLatin1String("/login")) {
        RestaurantController &app = *ensureRestaurantController();
        return new RestaurantLoginScreen(app.session(), app.navigation());
    }
    if (name == QLatin1String("/shell"))
        return new DinevoMainShell;
    if (name == QLatin1String("/main"))
        return ViewCatalogue::mainScreen();
    return nullptr;
}

void DinevoApp::leadOnAfterSignIn()
{
    if (ContentNavigator *root = RestaurantNavigationService::rootNavigator())
        root->pushAndRemoveUntil(buildRoute(QStringLiteral("/main")), {}, QStringLiteral("/main"));
}

QString DinevoApp::homeRoute()
{
    QString choice = qEnvironmentVariable("DINEVO_HOME_SCREEN").trimmed();
    if (choice.isEmpty())
        choice = QSettings(QStringLiteral("Dinevo"), QStringLiteral("Dinevo"))
                     .value(QStringLiteral("ui/home_screen"))
                     .toString()
                     .trimmed();
    return choice.compare(QLatin1String("tabbed"), Qt::CaseInsensitive) == 0 ? QStringLiteral("/main")
                                                                             : QStringLiteral("/shell");
}

DinevoApp *startDinevo()
{
    // 1. The UI binding: the theme (Fusion, seed palette, Manrope, style sheet).
    Theme::applyApplicationTheme(qobject_cast<QApplication *>(QCoreApplication::instance()));
    // 2–3. The two error filters.
    installErrorFilters();
    // 4. Orientations: a desktop window takes every orientation already.
    // 5. The shell's navigation controller, for the whole run.
    if (!Get::find<MainHomeController>())
        Get::put<MainHomeController>(std::make_shared<MainHomeController>());
    // 6. The restaurant controller; registering it runs its start-up, which
    //    starts the session check without waiting for it. The shell says
    //    what its session announces to the user wherever they are.
    ensureRestaurantController();
    //    A session the backend stops taking is signed in again over the
    //    screen in use (or signed out).
    SessionStore::setSessionExpiredPresenter(&askToSignInAgain);
    //    A sign-in page standing on its own hands its session to the
    //    application, which leads on to the tabbed main screen.
    RestaurantLoginScreen::setSignedInHandler(&DinevoApp::leadOnAfterSignIn);
    //    A denied permission shows the "Access Denied" dialog; a print with
    //    no printer connected offers the printer's device dialog.
    PermissionDeniedDialog::installAsDefault();
    ThermalPrinterDeviceDialog::installAsDefault();
    //    Every notice the controller and the services announce shows as the
    //    kit's toast.
    ui::Toast::installAsPresenter();
    // 7. The loading overlay's style.
    LoadingOverlay::Style style;
    style.indicatorSize = 40;
    style.radius = Theme::kRadiusMedium;
    style.background = Theme::color(Theme::kSlate800);
    style.indicator = Theme::color(Theme::kEmerald500);
    style.text = Theme::color(Theme::kWhite);
    style.userInteractions = false;
    LoadingOverlay::setStyle(style);
    // 8. The root view; the printer service of the root scope is created by
    //    thermalPrinterProvider() the first time printing asks for it.
    return new DinevoApp;
}

} // namespace dinevo
