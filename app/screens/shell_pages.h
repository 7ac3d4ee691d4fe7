#pragma once
// The main shell's page table: the sidebar's sections and items by page
// index, the page each index shows and whether the shell puts it in a
// vertical scroll view (with its bottom padding). Indexes 12 and 15, and
// every index below 0 or above 30, show the dashboard.

#include "shell/sidebar_sections.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class QWidget;

namespace dinevo {

class ContentNavigator;

class ShellPages {
public:
    static const QList<SidebarSection> &sidebarSections();
    // The sidebar item of index, none for 12, 15 and indexes outside 0..30.
    static std::optional<SidebarItem> item(int index);
    // The index whose page is shown: the index itself, or 0 for the dashboard.
    static int effectiveIndex(int index);
    // The page view's class name for index ("RestaurantDashboardView", …).
    static QString viewName(int index);
    // Bottom padding of the scroll view the page sits in; none: shown as it is.
    static std::optional<int> scrollPadding(int index);
    // A new page for index, wrapped in its scroll view where the table says so;
    // arguments go to the screen as the view catalogue takes them. Built in
    // parent (the content navigator's stack) when given, as it will be shown.
    static QWidget *buildPage(int index, const QVariantMap &arguments = {}, QWidget *parent = nullptr);
    // The page view alone (no scroll view).
    static QWidget *buildPageView(int index, const QVariantMap &arguments = {}, QWidget *parent = nullptr);
    // The page of index in the navigator: the one kept from an earlier visit
    // (again set), or a new one, kept when it can be shown again. Pages are
    // kept only for the session and branch (generation) they were built in.
    static QWidget *keptOrBuilt(ContentNavigator *navigator, quint64 &keptGeneration, quint64 generation, int index,
                                bool &again);
    // Shows a kept page as a fresh opening shows it: at its top, its data
    // loaded again.
    static void revisit(QWidget *page);
};

} // namespace dinevo
