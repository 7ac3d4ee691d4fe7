/*
 * Turns a page index into the widget the shell shows. An index is first brought to one that has a
 * page, the table then gives the view's name and its scroll padding, and the view catalogue makes
 * the screen, which may be wrapped in a scroll area. On top of that stands the reuse of pages: a
 * page kept by the navigator is handed back as long as the generation is the same, and the caller
 * learns through a flag whether it has to be revisited.
 */
#include "screens/shell_pages.h"

#include "navigation/content_navigator.h"
#include "platform/theme.h"
#include "screens/view_catalogue.h"
#include "widgets/kept_page.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dinevo {

namespace {


struct PageEntry {
    int index;
    const char *view;
    // Empty means no scroll view at all; 0 means a scroll view without padding.
    std::optional<int> scroll;
};

// Index, page view, scroll padding. The dashboard grows with its sections
// and does not scroll by itself, so it sits in a scroll view too (no padding).
const PageEntry kPages[] = {
    {0, "RestaurantDashboardView", 0},
    {1, "RestaurantPosView", std::nullopt},
    {2, "RestaurantKotView", 24},
    {3, "RestaurantOrdersView", 24},
    {4, "RestaurantMenusView", std::nullopt},
    {5, "RestaurantMenuView", std::nullopt},
    {6, "RestaurantCategoriesView", 20},
    {7, "RestaurantModifiersView", 20},
    {8, "RestaurantTablesView", 20},
    {9, "RestaurantAreasView", 20},
    {10, "RestaurantQRCodesView", 20},
    {11, "RestaurantReservationsView", 20},
    {13, "RestaurantWaiterRequestsView", 20},
    {14, "RestaurantDeliveryView", 20},
    {16, "RestaurantPaymentsView", 20},
    {17, "RestaurantDuePaymentsView", 20},
    {18, "RestaurantExpensesView", 20},
    {19, "RestaurantExpenseCategoriesView", 20},
    {20, "RestaurantCustomersView", 20},
    {21, "RestaurantStaffView", 20},
    {22, "RestaurantRolePermissionsView", 20},
    {23, "RestaurantReportsView", 20},
    {24, "RestaurantSalesReportView", 20},
    {25, "RestaurantDeliveryReportView", 20},
    {26, "RestaurantTaxReportView", 20},
    {27, "RestaurantDirectoryHubView", std::nullopt},
    {28, "RestaurantBranchManagementView", std::nullopt},
    {29, "RestaurantWhatsAppSettingsView", std::nullopt},
    {30, "RestaurantInvoiceTemplatesView", std::nullopt},
};

// Null for an index the table lacks, such as 12, 15 or -1. Callers that dereference the result go
// through effectiveIndex first.
const PageEntry *entry(int index)
{
    for (const auto &e : kPages)
        if (e.index == index)
            return &e;
    return nullptr;
}

} // namespace

const QList<SidebarSection> &ShellPages::sidebarSections()
{
    // Built at the first call and kept for the program's life, so the returned reference stays
    // valid. The items have the same indexes as kPages: an item without a row there would open the
    // dashboard, and a row without an item would have no label.
    static const QList<SidebarSection> sections{
        {QStringLiteral("DASHBOARD"),
         {{0, QStringLiteral("Dashboard"), ui::Glyph::dashboard},
          {1, QStringLiteral("POS Terminal"), ui::Glyph::posTerminal},
          {2, QStringLiteral("Kitchen (KOT)"), ui::Glyph::cookingPot},
          {3, QStringLiteral("Orders History"), ui::Glyph::receipt}}},
        {QStringLiteral("MENU MANAGEMENT"),
         {{4, QStringLiteral("Menus"), ui::Glyph::menuBook},
          {5, QStringLiteral("Menu Items"), ui::Glyph::cutlery},
          {6, QStringLiteral("Item Categories"), ui::Glyph::tag},
          {7, QStringLiteral("Modifiers"), ui::Glyph::sliders}}},
        {QStringLiteral("TABLES & DINING"),
         {{8, QStringLiteral("Tables"), ui::Glyph::diningTable},
          {9, QStringLiteral("Dining Areas"), ui::Glyph::map},
          {10, QStringLiteral("Table QR Codes"), ui::Glyph::qrCode},
          {11, QStringLiteral("Reservations"), ui::Glyph::calendarCheck}}},
        {QStringLiteral("OPERATIONS"),
         {{13, QStringLiteral("Waiter Requests"), ui::Glyph::bell},
          {14, QStringLiteral("Delivery"), ui::Glyph::truck}}},
        {QStringLiteral("FINANCIALS"),
         {{16, QStringLiteral("Payments"), ui::Glyph::creditCard},
          {17, QStringLiteral("Due Payments"), ui::Glyph::clock},
          {18, QStringLiteral("Expenses"), ui::Glyph::wallet},
          {19, QStringLiteral("Expense Categories"), ui::Glyph::folder}}},
        {QStringLiteral("PEOPLE & CRM"),
         {{20, QStringLiteral("Customers"), ui::Glyph::users},
          {21, QStringLiteral("Staff"), ui::Glyph::user},
          {22, QStringLiteral("Role Permissions"), ui::Glyph::shieldCheck}}},
        {QStringLiteral("REPORTS & ANALYTICS"),
         {{23, QStringLiteral("All Reports"), ui::Glyph::chart},
          {24, QStringLiteral("Sales Report"), ui::Glyph::trendUp},
          {25, QStringLiteral("Delivery Report"), ui::Glyph::truck},
          {26, QStringLiteral("Tax Report"), ui::Glyph::percent}}},
        {QStringLiteral("SETTINGS"),
         {{27, QStringLiteral("Settings"), ui::Glyph::settings},
          {28, QStringLiteral("Branch Management"), ui::Glyph::storefront},
          {29, QStringLiteral("WhatsApp Settings"), ui::Glyph::message},
          {30, QStringLiteral("Invoice Templates"), ui::Glyph::document}}},
    };
    return sections;
}

std::optional<SidebarItem> ShellPages::item(int index)
{
    for (const auto &section : sidebarSections())
        for (const auto &it : section.items)
            if (it.index == index)
                return it;
    return std::nullopt;
}

int ShellPages::effectiveIndex(int index)
{
    // The row for 0 has to stay in kPages: viewName and scrollPadding dereference what entry finds
    // for this result without a check.
    return entry(index) ? index : 0;
}

QString ShellPages::viewName(int index)
{
    return QString::fromLatin1(entry(effectiveIndex(index))->view);
}

std::optional<int> ShellPages::scrollPadding(int index)
{
    return entry(effectiveIndex(index))->scroll;
}

QWidget *ShellPages::buildPageView(int index, const QVariantMap &arguments, QWidget *parent)
{
    // Resolved once, so that the view and its title agree: 12 becomes 0, which gives
    // RestaurantDashboardView and the label Dashboard.
    const int shown = effectiveIndex(index);
    // The catalogue gives the page's screen, or a page carrying the title alone.
    const auto it = item(shown);
    // The sidebar's label goes along as the placeholder title, ahead of the catalogue's own title
    // for the view.
    return ViewCatalogue::create(viewName(shown), arguments, it ? it->label : QStringLiteral("Dashboard"), parent);
}

QWidget *ShellPages::buildPage(int index, const QVariantMap &arguments, QWidget *parent)
{
    const auto padding = scrollPadding(index);
    // This asks whether there is a value, not whether it is zero: the dashboard's padding of 0
    // still gets the scroll view.
    if (!padding)
        return buildPageView(index, arguments, parent);
    // The scroll view and its holder are made first and the screen is built
    // inside them: under the application's style sheet every move of a built
    // screen to another parent styles its whole tree again.
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("ShellPageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the holder follow the size of the viewport and grow with its layout; otherwise it would
    // keep a size of its own.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    // Keeps the holder from painting a background over what stands behind the page, although
    // setWidget turns its auto fill on.
    holder->setAttribute(Qt::WA_TranslucentBackground);
    // It paints nothing and its page fills it from the top: a page growing
    // or shrinking below the view leaves the rest unpainted (the page itself
    // repaints what changed in it).
    holder->setAttribute(Qt::WA_StaticContents);
    // The layout has to be on the holder before setWidget is called: Qt does not show a scroll
    // area's widget that gets its layout later.
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, *padding);
    layout->setSpacing(0);
    scroll->setWidget(holder);
    layout->addWidget(buildPageView(index, arguments, holder));
    Theme::enableDragScroll(scroll);
    scroll->setProperty("bottomPadding", *padding);
    return scroll;
}

QWidget *ShellPages::keptOrBuilt(ContentNavigator *navigator, quint64 &keptGeneration, quint64 generation, int index,
                                 bool &again)
{
    // Done before the lookup, so that a page built for another session or branch cannot be found.
    // The new generation is written back through the caller's reference, so the pages are dropped
    // once for each change.
    if (keptGeneration != generation) {
        navigator->dropKept();
        keptGeneration = generation;
    }
    // The key is the effective index, so 12, 15 and 0 share one kept dashboard under the key 0.
    const QString key = QString::number(effectiveIndex(index));
    if (QWidget *page = navigator->kept(key)) {
        again = true;
        return page;
    }
    again = false;
    // Built in the navigator's stack, where it is shown (hidden until pushed).
    QWidget *page = buildPage(index, {}, navigator->stack());
    // A page that cannot be revisited is not kept, so the next visit builds it anew.
    if (hasPageRevisit(page))
        navigator->keep(key, page);
    return page;
}

void ShellPages::revisit(QWidget *page)
{
    // A page that is not a scroll area skips the move to the top and is only revisited.
    if (auto *scroll = qobject_cast<QScrollArea *>(page))
        scroll->verticalScrollBar()->setValue(0);
    revisitPage(page);
}

} // namespace dinevo
