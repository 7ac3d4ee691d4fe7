#include "navigation/main_home_controller.h"

#include "platform/get.h"

#include <QTimer>

namespace dinevo {

namespace {
const QString kHomeTitle = QStringLiteral("Dinevo");
} // namespace

MainHomeController::MainHomeController(QObject *parent) : QObject(parent) {}

MainHomeController *MainHomeController::to()
{
    return Get::find<MainHomeController>();
}

void MainHomeController::selectIndex(int index, const QString &title)
{
    selectedIndex = index;
    pageTitle = title;
    backEnabled = index != 0;
}

void MainHomeController::toggleSidebar()
{
    sidebarCollapsed = !sidebarCollapsed.value();
}

ContentRoute *MainHomeController::navigateToContent(const PageBuilder &page)
{
    auto *navigator = contentNavigatorKey.currentState();
    if (!navigator || !page)
        return nullptr;
    return navigator->push(page());
}

ContentRoute *MainHomeController::navigateReplacementToContent(const PageBuilder &page)
{
    auto *navigator = contentNavigatorKey.currentState();
    if (!navigator || !page)
        return nullptr;
    return navigator->pushReplacement(page());
}

ContentRoute *MainHomeController::navigateAndRemoveUntilContent(const PageBuilder &page)
{
    auto *navigator = contentNavigatorKey.currentState();
    if (!navigator || !page)
        return nullptr;
    return navigator->pushAndRemoveUntil(page());
}

ContentRoute *MainHomeController::navigateToContent(QWidget *page, const QString &name)
{
    auto *navigator = contentNavigatorKey.currentState();
    if (!navigator) {
        delete page;
        return nullptr;
    }
    return navigator->push(page, name);
}

ContentRoute *MainHomeController::navigateReplacementToContent(QWidget *page)
{
    if (!contentNavigatorKey.currentState()) {
        delete page;
        return nullptr;
    }
    return navigateReplacementToContent(PageBuilder([page] { return page; }));
}

ContentRoute *MainHomeController::navigateAndRemoveUntilContent(QWidget *page)
{
    if (!contentNavigatorKey.currentState()) {
        delete page;
        return nullptr;
    }
    return navigateAndRemoveUntilContent(PageBuilder([page] { return page; }));
}

void MainHomeController::handleRoutePop()
{
    auto *navigator = contentNavigatorKey.currentState();
    backEnabled = navigator && navigator->canPop();
}

// ---- PosNavObserver -----------------------------------------------------------

PosNavObserver::PosNavObserver(MainHomeController *controller_, ContentNavigator *navigator)
    : QObject(navigator), controller(controller_), _navigator(navigator)
{
    connect(navigator, &ContentNavigator::didPush, this, [this](ContentRoute *route, ContentRoute *previous) {
        if (!previous)
            return; // the navigator's first route changes nothing
        const QString name = route ? route->name() : QString();
        _later([this, name] {
            controller->backEnabled = true;
            if (!name.isEmpty())
                controller->pageTitle = name;
        });
    });
    connect(navigator, &ContentNavigator::didPop, this, [this](ContentRoute *, ContentRoute *previous) {
        const QString name = previous ? previous->name() : QString();
        _later([this, name] {
            controller->backEnabled = _canPop();
            controller->handleRoutePop();
            if (!name.isEmpty())
                controller->pageTitle = name;
            if (!_canPop() && controller->selectedIndex.value() == 0) {
                controller->pageTitle = kHomeTitle;
                if (controller->onReturnHome)
                    controller->onReturnHome();
            }
        });
    });
    connect(navigator, &ContentNavigator::didRemove, this, [this](ContentRoute *, ContentRoute *) {
        _later([this] { controller->backEnabled = _canPop(); });
    });
    connect(navigator, &ContentNavigator::didReplace, this, [this](ContentRoute *newRoute, ContentRoute *) {
        const QString name = newRoute ? newRoute->name() : QString();
        _later([this, name] {
            controller->backEnabled = _canPop();
            if (!name.isEmpty())
                controller->pageTitle = name;
        });
    });
}

void PosNavObserver::_later(std::function<void()> update)
{
    QTimer::singleShot(0, this, [this, update = std::move(update)] {
        if (controller)
            update();
    });
}

bool PosNavObserver::_canPop() const
{
    if (!controller)
        return false;
    auto *navigator = controller->contentNavigatorKey.currentState();
    return navigator && navigator->canPop();
}

} // namespace dinevo
