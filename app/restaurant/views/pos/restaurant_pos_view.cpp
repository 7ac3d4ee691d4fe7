#include "restaurant/views/pos/restaurant_pos_view.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/views/pos/pos_cart_sidebar.h"
#include "restaurant/views/pos/pos_draft_orders_side_sheet.h"
#include "restaurant/views/pos/pos_menu_panel.h"
#include "restaurant/views/pos/pos_order_type_modal.h"
#include "restaurant/views/pos/pos_support.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/app_assets.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"
#include "widgets/window_pixels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <utility>
#include <QVBoxLayout>

namespace dinevo {

namespace {

ui::Glyph orderTypeIcon(OrderType type)
{
    switch (type) {
    case OrderType::dineIn: return ui::Glyph::storefront;
    case OrderType::delivery: return ui::Glyph::truck;
    case OrderType::takeaway: return ui::Glyph::bag;
    }
    return ui::Glyph::storefront;
}

// The ribbon's round shortcuts, at the compact height with their icon.
ui::Button *ribbonButton(const QString &text, ui::ButtonVariant variant, QWidget *parent)
{
    auto *button = new ui::Button(text, variant, ui::ButtonSize::compact, parent);
    button->setIconSize(QSize(15, 15));
    return button;
}

// Shows or hides a part of the page as setVisible does, but leaves alone a
// part that is not hidden: it is on screen, or shows with the page. An
// explicit show of a part of a page not yet on screen polishes it and lays
// it out at a size it does not keep, and the shell's navigator polishes the
// page again when it takes it.
void setShown(QWidget *part, bool shown)
{
    if (shown && !part->isHidden())
        return;
    part->setVisible(shown);
}

} // namespace

RestaurantPosView::RestaurantPosView(PosStore &pos, FloorStore &floor, KitchenStore &kitchen, MenuStore &menu,
                                     PeopleStore &people, const SessionStore &session, NavigationStore &navigation,
                                     QWidget *parent)
    : QWidget(parent), _pos(pos), _floor(floor), _kitchen(kitchen), _menu(menu), _people(people), _session(session),
      _navigation(navigation)
{
    setObjectName(QStringLiteral("RestaurantPosView"));
    const bool isDark = palette().color(QPalette::Window).lightness() < 128;

    _content = new QWidget(this);
    auto *column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(_buildTopRibbon());
    column->addWidget(_buildTabBar());
    column->addWidget(_buildBody(isDark), 1);
    _watchStores();
    _render();
    _layoutBody();
    _updateModal();
}

// The Menu and Cart tabs of a narrow window.
QWidget *RestaurantPosView::_buildTabBar()
{
    _tabBar = new PaintedBox(ui::boxLook(ui::BoxVariant::card),
                             _content);
    _tabBar->setObjectName(QStringLiteral("PosTabTray"));
    auto *tabs = new QHBoxLayout(_tabBar);
    tabs->setContentsMargins(6, 6, 6, 6);
    tabs->setSpacing(6);
    _menuTab = new ui::Button(QString(), ui::ButtonVariant::tab, ui::ButtonSize::small, _tabBar);
    _menuTab->setObjectName(QStringLiteral("PosMenuTab"));
    _cartTab = new ui::Button(QString(), ui::ButtonVariant::tab, ui::ButtonSize::small, _tabBar);
    _cartTab->setObjectName(QStringLiteral("PosCartTab"));
    for (QPushButton *tab : {_menuTab, _cartTab}) {
        tab->setFont(ui::font(ui::TextRole::strong));
        tab->setIconSize(QSize(16, 16));
        tabs->addWidget(tab, 1);
    }
    connect(_menuTab, &QPushButton::clicked, this, [this] { setSelectedTab(0); });
    connect(_cartTab, &QPushButton::clicked, this, [this] { setSelectedTab(1); });
    return _tabBar;
}

// The menu panel beside the cart.
QWidget *RestaurantPosView::_buildBody(bool isDark)
{
    _body = new QWidget(_content);
    auto *body = new QHBoxLayout(_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(14);
    _menuPanel = new detail::PosMenuPanel(_pos, _menu, isDark, _body);
    _cartSidebar = new detail::PosCartSidebar(_pos, _floor, _kitchen, _people, _session, isDark, _body);
    body->addWidget(_menuPanel, 1);
    body->addWidget(_cartSidebar);
    return _body;
}

void RestaurantPosView::_watchStores()
{
    auto mark = [this] { _mark(); };
    // The menu tab counts the dishes the filters leave: counted again only
    // when the menu or a filter changes, not on every cart change.
    auto markMenu = [this] {
        _menuCountDirty = true;
        _mark();
    };
    _notifiers.push_back(_pos.showOrderTypeModal.addNotifier([this] { _updateModal(); }));
    _notifiers.push_back(_pos.orderType.addNotifier(mark));
    _notifiers.push_back(_pos.deliveryPlatformName.addNotifier(mark));
    _notifiers.push_back(_pos.selectedTable.addNotifier(mark));
    _notifiers.push_back(_kitchen.draftOrders.addNotifier(mark));
    _notifiers.push_back(_pos.cartItems.addNotifier(mark));
    _notifiers.push_back(_pos.menuItems.addNotifier(markMenu));
    _notifiers.push_back(_pos.menuSearchQuery.addNotifier(markMenu));
    _notifiers.push_back(_pos.selectedCategoryFilter.addNotifier(markMenu));
    _notifiers.push_back(_pos.selectedMenuFilter.addNotifier(markMenu));
    _notifiers.push_back(_pos.posCategories.addNotifier(markMenu));
}

QWidget *RestaurantPosView::_buildTopRibbon()
{
    auto *ribbon = new PaintedBox(ui::boxLook(ui::BoxVariant::card),
                                  _content);
    ribbon->setObjectName(QStringLiteral("PosTopRibbon"));
    auto *row = new QHBoxLayout(ribbon);
    row->setContentsMargins(15, 5, 9, 5);
    row->setSpacing(10);
    _typePicture = new QLabel(ribbon);
    _typePicture->setObjectName(QStringLiteral("OrderTypePicture"));
    _typePicture->setFixedSize(24, 24);
    _typePicture->setAlignment(Qt::AlignCenter);
    row->addWidget(_typePicture);
    // The type and the table share one line, which leaves the cart below
    // its room in a 768 px window.
    auto *texts = new QHBoxLayout;
    texts->setSpacing(14);
    _typeLabel = ui::sizedLabel(QString(), ui::TextRole::body, QFont::Bold, Theme::kTextPrimary, ribbon);
    _typeLabel->setObjectName(QStringLiteral("RibbonOrderType"));
    texts->addWidget(_typeLabel);
    _tableLabel = ui::sizedLabel(QString(), ui::TextRole::tag, Theme::kGreen600, ribbon);
    _tableLabel->setObjectName(QStringLiteral("RibbonTable"));
    texts->addWidget(_tableLabel);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    _change = ribbonButton(QStringLiteral("Change"), ui::ButtonVariant::roundSoft, ribbon);
    _change->setObjectName(QStringLiteral("RibbonChange"));
    _change->setIcon(ui::icon(ui::Glyph::swap, Theme::color(Theme::kSeed), 15));
    connect(_change, &QPushButton::clicked, this, [this] { _pos.showOrderTypeModal = true; });
    row->addWidget(_change);
    _drafts = ribbonButton(QString(), ui::ButtonVariant::roundWarning, ribbon);
    _drafts->setObjectName(QStringLiteral("RibbonDrafts"));
    _drafts->setIcon(ui::icon(ui::Glyph::documentEdit, Theme::color(Theme::kAmber600), 15));
    connect(_drafts, &QPushButton::clicked, this, [this] { PosDraftOrdersSideSheet::show(this, _pos, _kitchen, _session); });
    row->addSpacing(-2);
    row->addWidget(_drafts);
    return ribbon;
}

void RestaurantPosView::_mark()
{
    _renderCall.schedule();
}

void RestaurantPosView::_render()
{
    const OrderType type = _pos.orderType.value();
    const QPixmap picture = AppAssets::pixmap(QStringLiteral("assets/business_tools/type.png"), QSize(24, 24));
    _typePicture->setPixmap(!picture.isNull() ? picture : ui::pixmap(orderTypeIcon(type), Theme::color(Theme::kSeed), 18));
    _typeLabel->setText(QStringLiteral("Order Type: ") + pos::orderTypeRibbonLabel(type, _pos.deliveryPlatformName.value()));
    const auto table = _pos.selectedTable.value();
    const bool showTable = type == OrderType::dineIn && table.has_value();
    _tableLabel->setVisible(showTable);
    if (showTable)
        _tableLabel->setText(QStringLiteral("Assigned Table: %1 (%2)").arg(tableCodeLabel(table->tableCode), table->areaName));
    const auto drafts = _kitchen.draftOrders.value();
    _drafts->setVisible(!drafts.isEmpty());
    _drafts->setText(QStringLiteral("Drafts (%1)").arg(drafts.size()));

    _renderTabs();
}

void RestaurantPosView::_renderTabs()
{
    // The tabs show in the narrow layout only: the wide one counts nothing
    // (the menu's count is a pass over every dish), and the count is made
    // when the tabs show.
    if (_wide)
        return;
    if (std::exchange(_menuCountDirty, false))
        _menuCount = _pos.filteredMenuItems().size();
    _menuTab->setText(QStringLiteral("Menu (%1)").arg(_menuCount));
    _cartTab->setText(QStringLiteral("Cart && Bill (%1)").arg(_pos.cartCount()));
    _menuTab->setIcon(ui::icon(ui::Glyph::menuBook, _selectedTab == 0 ? Theme::color(Theme::kWhite) : Theme::color(Theme::kTextBody), 16));
    _cartTab->setIcon(ui::icon(ui::Glyph::cart, _selectedTab == 1 ? Theme::color(Theme::kWhite) : Theme::color(Theme::kTextBody), 16));
    static_cast<ui::Button *>(_menuTab)->setVariant(_selectedTab == 0 ? ui::ButtonVariant::chosenTab : ui::ButtonVariant::tab);
    static_cast<ui::Button *>(_cartTab)->setVariant(_selectedTab == 1 ? ui::ButtonVariant::chosenTab : ui::ButtonVariant::tab);
}

void RestaurantPosView::setSelectedTab(int tab)
{
    if (tab == _selectedTab)
        return;
    _selectedTab = tab;
    _render();
    _layoutBody();
}

void RestaurantPosView::_layoutBody()
{
    _tabBar->setVisible(!_wide);
    if (_wide) {
        setShown(_menuPanel, true);
        _cartSidebar->setFixedWidth(kCartWidth);
        setShown(_cartSidebar, true);
        return;
    }
    _renderTabs();
    _cartSidebar->setMinimumWidth(0);
    _cartSidebar->setMaximumWidth(QWIDGETSIZE_MAX);
    setShown(_menuPanel, _selectedTab == 0);
    setShown(_cartSidebar, _selectedTab == 1);
}

void RestaurantPosView::_updateModal()
{
    const bool show = _pos.showOrderTypeModal.value();
    if (show && !_orderTypeModal) {
        // The picker lies over a blurred picture of the screen. Until the
        // screen has drawn a frame since it was shown, the picker waits for
        // that frame: the screen shows at once, and its picture is of what
        // it shows. (A screen shown with no size draws none: no wait.)
        if (!_drawn && !(isVisible() && size().isEmpty())) {
            _modalAwaitsFrame = true;
            update();
            return;
        }
        _orderTypeModal = new PosOrderTypeModal(_pos, _floor, _navigation, [] {}, this);
        _orderTypeModal->setBackdrop(_backdropPicture());
        _orderTypeModal->setGeometry(rect());
        _orderTypeModal->show();
        _orderTypeModal->raise();
        // The picker covers the screen and shows a picture of it: the
        // screen's own changes meanwhile (the menu arriving, the grid
        // filled) are not repainted under it, and all of it is when the
        // picker goes.
        _content->setUpdatesEnabled(false);
    } else if (!show && _orderTypeModal) {
        _content->setUpdatesEnabled(true);
        _orderTypeModal->hide();
        _orderTypeModal->deleteLater();
        _orderTypeModal = nullptr;
    }
}

QPixmap RestaurantPosView::_backdropPicture() const
{
    if (!_content->isVisible() || _content->width() <= 0 || _content->height() <= 0)
        return {};
    // The screen has drawn its frame by now: its picture is a copy of the
    // pixels its window painted there, not a second paint of every widget.
    QImage painted;
    if (copyShownPixels(_content, _content->rect(), painted))
        return QPixmap::fromImage(std::move(painted));
    // A window whose pixels cannot be read: the screen is drawn into the
    // picture. The picker blurs it to a tenth of its size, so drawn at a
    // quarter size it looks the same once blurred.
    constexpr qreal kScale = 0.25;
    QPixmap picture((QSizeF(_content->size()) * kScale).toSize().expandedTo(QSize(1, 1)));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(kScale, kScale);
    _content->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    picture.setDevicePixelRatio(kScale);
    return picture;
}

void RestaurantPosView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    _drawn = true;
    if (std::exchange(_modalAwaitsFrame, false))
        QTimer::singleShot(0, this, [this] { _updateModal(); });
}

void RestaurantPosView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    _drawn = false;
}

void RestaurantPosView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_opened)
        return;
    _opened = true;
    QTimer::singleShot(0, this, [this] {
        _pos.fetchPosInitialData();
        if (_pos.nextOrderNumber.value().isEmpty())
            _pos.fetchPosOrderNumber();
        // The drafts pill needs the backend's drafts: load them with the screen.
        _kitchen.fetchOrdersApi({.isDraft = true, .status = QStringLiteral("draft")});
    });
}

void RestaurantPosView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _content->setGeometry(rect());
    const bool wide = width() > kWideBreakpoint;
    if (wide != _wide) {
        _wide = wide;
        _layoutBody();
    }
    if (_orderTypeModal)
        _orderTypeModal->setGeometry(rect());
}

} // namespace dinevo
