#pragma once
// Navigation state of the main shell: the selected sidebar page, the folder
// header's title, the back flag, the collapsed sidebar and the nested content
// navigator. Registered once at start-up; every screen finds it by type.

#include "navigation/content_navigator.h"

#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QString>

#include <functional>
#include <optional>

namespace dinevo {

// Identifies the shell's content navigator. currentState() is null while no
// shell has its content area mounted (a navigator that is destroyed unmounts
// itself).
class ContentNavigatorKey {
public:
    ContentNavigator *currentState() const { return _navigator.data(); }
    void attach(ContentNavigator *navigator) { _navigator = navigator; }
    void detach() { _navigator.clear(); }

private:
    QPointer<ContentNavigator> _navigator;
};

using PageBuilder = std::function<QWidget *()>;

class MainHomeController : public QObject {
    Q_OBJECT
public:
    explicit MainHomeController(QObject *parent = nullptr);

    // The instance registered in the service locator (null before registration).
    static MainHomeController *to();

    QProperty<bool> sidebarCollapsed{false};
    QProperty<bool> backEnabled{false};
    QProperty<QString> pageTitle{QStringLiteral("Dinevo")};
    ContentNavigatorKey contentNavigatorKey;
    // Sidebar page index, 0 to 30 (12 and 15 have no page of their own).
    QProperty<int> selectedIndex{0};
    // Set by the shell; run when the content navigator pops back to its root
    // while page 0 is selected.
    std::function<void()> onReturnHome;

    // Sets the selection beside the stack; the shell's observer sets it from
    // the stack, and this is used only while no content navigator is mounted.
    void selectIndex(int index, const QString &title);
    void toggleSidebar();

    // Each acts on the content navigator when it is mounted and returns the
    // new route (await its result() for the value it is popped with); with no
    // navigator mounted nothing is built, nothing changes and null is returned.
    ContentRoute *navigateToContent(const PageBuilder &page);
    ContentRoute *navigateReplacementToContent(const PageBuilder &page);
    ContentRoute *navigateAndRemoveUntilContent(const PageBuilder &page);
    // Widget forms: take ownership of page; it is deleted when nothing is mounted.
    // A route pushed with a name titles the folder header while it is on top,
    // and again when a pop uncovers it.
    ContentRoute *navigateToContent(QWidget *page, const QString &name = {});
    ContentRoute *navigateReplacementToContent(QWidget *page);
    ContentRoute *navigateAndRemoveUntilContent(QWidget *page);

    // backEnabled := whether the content navigator can pop (false when unmounted).
    void handleRoutePop();

    // The sidebar page a page widget shows, as the shell marks it when it
    // builds the page; none for pages opened from within a page.
    static void setPageIndex(QWidget *page, int index);
    static std::optional<int> pageIndexOf(const QWidget *page);
};

// The navigation state read from the content navigator's stack, which is
// its one source: after every change of the stack the selected sidebar page
// (that of the topmost route showing one), the title (the topmost route's
// name) and the back flag (a route lies below the top) are set from it. The
// shell creates one per content navigator.
class PosNavObserver : public QObject {
    Q_OBJECT
public:
    PosNavObserver(MainHomeController *controller, ContentNavigator *navigator);

    QPointer<MainHomeController> controller;

private:
    void _follow(bool popped);

    QPointer<ContentNavigator> _navigator;
};

} // namespace dinevo
