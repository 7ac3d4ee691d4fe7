#pragma once
// Page changes that prefer the main shell's nested content navigator. Each
// operation hands the page to MainHomeController when it is registered; only
// when that call throws (or no MainHomeController is registered) does the
// page go to the application's root navigator instead. With the shell's
// content area not on screen MainHomeController does nothing, and neither
// does this service.
//
// Header-only on purpose: it sits beside the other device services but calls
// the navigation controller, which lives in the layer above.

#include "navigation/content_navigator.h"
#include "navigation/main_home_controller.h"
#include "platform/get.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

#include <exception>

namespace dinevo {

class RestaurantNavigationService {
public:
    // The application's root navigator (set by the root view at start-up).
    static void setRootNavigator(ContentNavigator *navigator) { _root() = navigator; }
    static ContentNavigator *rootNavigator() { return _root().data(); }

    // Shows page (taking ownership) on top of the current one.
    static void navigateToWidget(QWidget *page)
    {
        _navigate(page, "RestaurantNavigationService Nested NavigateWidget Error: ",
                  [](MainHomeController *c, QWidget *p) { c->navigateToContent(p); },
                  [](ContentNavigator *n, QWidget *p) { n->push(p); });
    }
    // Shows page in place of the current one.
    static void navigateReplacementToWidget(QWidget *page)
    {
        _navigate(page, "RestaurantNavigationService Nested ReplaceWidget Error: ",
                  [](MainHomeController *c, QWidget *p) { c->navigateReplacementToContent(p); },
                  [](ContentNavigator *n, QWidget *p) { n->pushReplacement(p); });
    }
    // Shows page as the only page, removing all others.
    static void navigateAndRemoveUntilWidget(QWidget *page)
    {
        _navigate(page, "RestaurantNavigationService Nested RemoveUntilWidget Error: ",
                  [](MainHomeController *c, QWidget *p) { c->navigateAndRemoveUntilContent(p); },
                  [](ContentNavigator *n, QWidget *p) { n->pushAndRemoveUntil(p); });
    }

private:
    static QPointer<ContentNavigator> &_root()
    {
        static QPointer<ContentNavigator> root;
        return root;
    }

    template <class Nested, class Root>
    static void _navigate(QWidget *page, const char *errorPrefix, Nested nested, Root root)
    {
        if (auto *controller = Get::find<MainHomeController>()) {
            try {
                nested(controller, page);
                return;
            } catch (const std::exception &e) {
                qDebug().noquote() << QString::fromLatin1(errorPrefix) + QString::fromUtf8(e.what());
            } catch (...) {
                qDebug().noquote() << QString::fromLatin1(errorPrefix) + QStringLiteral("unknown error");
            }
        }
        if (auto *navigator = rootNavigator())
            root(navigator, page);
        else
            delete page; // nowhere to show it
    }
};

} // namespace dinevo
