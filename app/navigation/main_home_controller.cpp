/*
 * Turns requests to open a page into calls on the mounted ContentNavigator, and reads the shell's
 * state back from that navigator's stack. The navigation methods do not write the selection, title
 * or back flag themselves: PosNavObserver does so after each of the navigator's signals.
 * selectIndex and handleRoutePop write to the same properties directly. Without a navigator the
 * navigation methods return null, and the widget forms delete the page they were handed.
 */
#include "navigation/main_home_controller.h"

#include "platform/get.h"
#include "platform/property_group.h"

#include <QWidget>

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
    // With no stack to ask, every page but 0 counts as having a way back.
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
    // No predicate is passed, so the new page ends up as the only route.
    return navigator->pushAndRemoveUntil(page());
}

ContentRoute *MainHomeController::navigateToContent(QWidget *page, const QString &name)
{
    auto *navigator = contentNavigatorKey.currentState();
    if (!navigator) {
        delete page;
        return nullptr;
    }
    // Pushed directly, because the PageBuilder form has no way to carry a name.
    return navigator->push(page, name);
}

ContentRoute *MainHomeController::navigateReplacementToContent(QWidget *page)
{
    // Tested here as well because the builder form would return null without calling the lambda,
    // and page would then have no owner.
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

void MainHomeController::setPageIndex(QWidget *page, int index)
{
    if (page)
        page->setProperty("shellPageIndex", index);
}

// An unmarked page gives an invalid QVariant and so nullopt, which keeps it distinct from page 0.
std::optional<int> MainHomeController::pageIndexOf(const QWidget *page)
{
    const QVariant index = page ? page->property("shellPageIndex") : QVariant();
    return index.isValid() ? std::optional<int>(index.toInt()) : std::nullopt;
}

// ---- PosNavObserver -----------------------------------------------------------

PosNavObserver::PosNavObserver(MainHomeController *controller_, ContentNavigator *navigator)
    : QObject(navigator), controller(controller_), _navigator(navigator)
{
    // The navigator has already changed its list when it emits, so _follow reads the new stack.
    // Only didPop passes true, as only a pop may trigger onReturnHome.
    connect(navigator, &ContentNavigator::didPush, this, [this] { _follow(false); });
    connect(navigator, &ContentNavigator::didPop, this, [this] { _follow(true); });
    connect(navigator, &ContentNavigator::didRemove, this, [this] { _follow(false); });
    connect(navigator, &ContentNavigator::didReplace, this, [this] { _follow(false); });
}

void PosNavObserver::_follow(bool popped)
{
    if (!controller || !_navigator)
        return;
    const QList<ContentRoute *> routes = _navigator->routes();
    QString title;
    std::optional<int> index;
    // Walks from the top down and looks for title and index separately. With a route named
    // "Orders" marked 3 below an unmarked route named "Details", the title is "Details" and the
    // index 3.
    for (auto it = routes.crbegin(); it != routes.crend() && (title.isEmpty() || !index); ++it) {
        if (title.isEmpty())
            title = (*it)->name();
        if (!index)
            index = MainHomeController::pageIndexOf((*it)->page());
    }
    const bool canPop = _navigator->canPop();
    // If no route carries an index, the controller's present selection decides whether this is
    // home.
    const bool home = !canPop && index.value_or(controller->selectedIndex.value()) == 0;
    // A pop back to page 0 shows the fixed home title, whatever name the root route has.
    if (home && popped)
        title = kHomeTitle;
    {
        const PropertyUpdateGroup group;
        // When the stack yields no index or no title, the previous value stays.
        if (index)
            controller->selectedIndex = *index;
        if (!title.isEmpty())
            controller->pageTitle = title;
        controller->backEnabled = canPop;
    }
    // Runs after the properties are written, so the callback sees the new state and may itself
    // navigate.
    if (home && popped && controller->onReturnHome)
        controller->onReturnHome();
}

} // namespace dinevo
