/*
 * Draws the navigation panel as a list of labelled rows or, when the desktop sidebar is collapsed,
 * as a column of icon tiles. A tap only emits itemSelected; the selection shown comes back through
 * the controller's selectedIndex, which _syncSelection passes to both pages. A change of
 * sidebarCollapsed starts a width animation, and each step reaches resizeEvent, where the width
 * decides which page is on top. Hover is kept apart from selection and is worked out again after a
 * scroll, as the pointer itself has not moved.
 */
#include "shell/shell_sidebar.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/icon_button.h"
#include "platform/theme_palette.h"
#include "widgets/ui/painted_parts.h"

#include "navigation/main_home_controller.h"
#include "platform/theme.h"
#include "shell/sidebar_curved_item.h"
#include "widgets/app_assets.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/looks.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QCursor>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolTip>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace dinevo {

namespace {

QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text.toUpper(), parent);
    label->setObjectName(QStringLiteral("SidebarSectionTitle"));
    label->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold, 1.4));
    // The 17 px add to the list's own left margin of 12, so a title starts 29 px in.
    label->setContentsMargins(17, 12, 0, 8);
    setTextColor(label, Theme::color(Theme::kWhite, 0.7));
    return label;
}

QScrollArea *clampedScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // setWidget makes the scroll area the owner of content, which is why the builders create
    // content without a parent.
    scroll->setWidget(content);
    ui::setTransparent(scroll);
    Theme::enableDragScroll(scroll);
    return scroll;
}

// A logo button that selects the dashboard.
QPushButton *logoButton(const QString &asset, const QSize &size, QWidget *parent)
{
    ui::IconButtonLook look = ui::iconButtonLook(ui::IconButtonVariant::onDark);
    look.radius = Theme::kRadiusMedium;
    auto *button = new ui::IconButton(size, look, parent);
    button->setObjectName(QStringLiteral("SidebarLogo"));
    // Lifts any limit on the width and leaves it to the layout. Only the height is fixed, at the
    // picture's plus 4: 46 for a logo of 42.
    button->setMinimumWidth(0);
    button->setMaximumWidth(QWIDGETSIZE_MAX);
    QPixmap pm = AppAssets::pixmap(asset, size);
    // Only the collapsed logo has a second picture to fall back on. Any other that fails to load
    // leaves a button without an icon that can still be clicked.
    if (pm.isNull() && asset.endsWith(QLatin1String("minni.png")))
        pm = AppAssets::pixmap(QStringLiteral("assets/business_tools/drawer_mini.png"), size);
    button->setIcon(QIcon(pm));
    button->setIconSize(size);
    button->setFixedHeight(size.height() + 4);
    return button;
}

} // namespace

// ---- SidebarRowList -------------------------------------------------------

SidebarRowList::SidebarRowList(const QList<SidebarSection> &sections, QColor panelColor, QWidget *parent)
    : QWidget(parent), _panelColor(panelColor)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    // 12 left, 6 top, no right padding (a selected row reaches the edge), 12 bottom.
    layout->setContentsMargins(12, 6, 0, 12);
    layout->setSpacing(0);
    for (const SidebarSection &section : sections) {
        layout->addWidget(sectionTitle(section.title, this));
        for (const SidebarItem &item : section.items) {
            auto *row = new ActiveSidebarItemWidget(item.index, item.label, item.icon, this);
            connect(row, &ActiveSidebarItemWidget::tapped, this, &SidebarRowList::itemSelected);
            // The list holds the hovered index and passes it to all rows on each change, so an old
            // hover is cleared even when its row sent no leave.
            connect(row, &ActiveSidebarItemWidget::hoverChanged, this, [this](int index, bool entered) {
                if (entered) {
                    _hoveredIndex = index;
                } else if (_hoveredIndex == index) {
                    _hoveredIndex = -1; // a row left after another was entered keeps that one's hover
                }
                for (auto *r : std::as_const(_rows))
                    r->setHovered(r->index() == _hoveredIndex);
            });
            // Not selected: 12 right and 3 below.
            auto *holder = new QHBoxLayout;
            // Each row needs a QHBoxLayout of its own: setSelectedIndex finds the holder by
            // looking for the box that contains the row, and changes its margins.
            holder->setContentsMargins(0, 0, 12, 3);
            holder->addWidget(row);
            layout->addLayout(holder);
            _rows.append(row);
        }
    }
    layout->addSpacing(24);
    // Takes up spare height, so the rows stay together at the top when the viewport is taller than
    // the list.
    layout->addStretch(1);
}

// Gives the first row with this index, or null when there is none.
ActiveSidebarItemWidget *SidebarRowList::row(int index) const
{
    for (auto *r : _rows)
        if (r->index() == index)
            return r;
    return nullptr;
}

void SidebarRowList::followPointer()
{
    // A scroll moves the rows under a resting pointer, which sends them no
    // enter or leave: the hover goes to the row now under it, if any.
    _hoveredIndex = -1;
    // The pointer's position is in screen coordinates and is mapped into each row before the test.
    // -1 stands for no row, so no item may use it as its index.
    for (auto *r : std::as_const(_rows))
        if (r->isVisible() && r->rect().contains(r->mapFromGlobal(QCursor::pos())))
            _hoveredIndex = r->index();
    for (auto *r : std::as_const(_rows))
        r->setHovered(r->index() == _hoveredIndex);
}

// Moves the selection and repaints only what it touches. Going from 2 to 5 changes those two rows
// and skips the rest; an index without a row just deselects the old one.
void SidebarRowList::setSelectedIndex(int index)
{
    // Only the rows whose selection changes are repainted with their tab
    // (the rows between them move a pixel, and Qt repaints what moves).
    QList<ActiveSidebarItemWidget *> changed;
    QRegion dirty;
    for (auto *r : std::as_const(_rows)) {
        if (r->isSelected() == (r->index() == index))
            continue;
        changed.append(r);
        // The tab's area is taken here at its old place and again after the layout has run,
        // because new margins move and resize the row. With only one of the two, either the old
        // tab would stay on screen or the new one would be missing.
        dirty += r->tabArea();
        r->setSelected(r->index() == index);
        // Margins of the row's holder: none when selected, 12 right / 3 below otherwise.
        for (int i = 0; i < layout()->count(); ++i) {
            // Titles and spacers have no inner layout; the cast gives null for them and they are
            // passed over.
            auto *item = layout()->itemAt(i);
            if (auto *box = qobject_cast<QHBoxLayout *>(item->layout()); box && box->indexOf(r) >= 0)
                box->setContentsMargins(0, 0, r->isSelected() ? 0 : 12, r->isSelected() ? 0 : 3);
        }
    }
    if (changed.isEmpty())
        return;
    layout()->activate(); // the rows where they now stand
    for (const auto *r : std::as_const(changed))
        dirty += r->tabArea();
    update(dirty);
}

void SidebarRowList::paintEvent(QPaintEvent *)
{
    // The list paints the tab, not the row: Qt paints children after their parent, so the row's
    // icon and label end up on top, and the shape may reach beyond the row's rectangle.
    for (auto *r : std::as_const(_rows)) {
        if (!r->isSelected() || !r->isVisible())
            continue;
        QPainter p(this);
        CurvedSidebarItemPainter painter;
        painter.sidebarColor = _panelColor;
        painter.screenSize = window() ? QSizeF(window()->size()) : QSizeF();
        // Given in the window's coordinates, like screenSize, so it changes with a scroll although
        // the row's geometry within the list does not.
        painter.itemOffset = mapTo(window(), r->geometry().topLeft());
        painter.paint(p, QRectF(r->geometry()));
    }
}

// ---- ShellSidebar ---------------------------------------------------------

ShellSidebar::ShellSidebar(MainHomeController *controller, QList<SidebarSection> sections, Mode mode,
                           QWidget *parent)
    : QWidget(parent), _controller(controller), _sections(std::move(sections)), _mode(mode)
{
    setObjectName(mode == Mode::drawer ? QStringLiteral("ShellDrawer") : QStringLiteral("ShellSidebar"));
    // Set before the pages are built, since _buildExpanded hands it on to the row list.
    _panelColor = QColor::fromRgba(Theme::kSidebarPanel);
    setAttribute(Qt::WA_TranslucentBackground);
    if (mode == Mode::desktop) {
        castSoftShadow(this, {.radius = Theme::kRadiusPanel, .blur = 16, .dy = 4, .colour = Theme::color(Theme::kBlack, 0.05)});
    }

    _stack = new QStackedLayout(this);
    _stack->setContentsMargins(0, 0, 0, 0);
    _expanded = _buildExpanded();
    _stack->addWidget(_expanded);
    // A drawer gets no collapsed page: _tiles stays empty and _applyContentForWidth leaves the
    // expanded page in place.
    if (mode == Mode::desktop) {
        _collapsed = _buildCollapsed();
        _stack->addWidget(_collapsed);
    }

    _widthAnimation = new QVariantAnimation(this);
    _widthAnimation->setDuration(kAnimationMs);
    _widthAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    // Fixing the width at each step leads through resizeEvent to _applyContentForWidth, so the
    // page is switched in the middle of the slide.
    connect(_widthAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        setFixedWidth(v.toInt());
    });
    connect(_widthAnimation, &QVariantAnimation::finished, this, &ShellSidebar::slideFinished);
    // A tile that passed under a resting pointer while the sidebar slid
    // shows a bubble only if the pointer is over it where it came to rest.
    connect(_widthAnimation, &QVariantAnimation::finished, this, [this] {
        for (CollapsedSidebarItemWidget *tile : std::as_const(_tiles))
            if (tile)
                tile->followPointer();
    });
    // The first width is set without a slide. The page is chosen by hand because a hidden widget
    // gets its resize event only when it is shown.
    setFixedWidth(targetWidth());
    _applyContentForWidth(targetWidth());
    _syncSelection();

    if (_controller) {
        QPointer<ShellSidebar> self(this);
        // Added after the first sync, so building the sidebar starts no animation. The notifiers
        // have to be kept, as destroying one ends its watch. The bubble is hidden first, before
        // the tile it belongs to changes or moves.
        _notifiers.push_back(_controller->selectedIndex.addNotifier([self] {
            if (self) {
                self->hideBubble();
                self->_syncSelection();
            }
        }));
        _notifiers.push_back(_controller->sidebarCollapsed.addNotifier([self] {
            if (self) {
                self->hideBubble();
                self->_animateWidth();
            }
        }));
    }
}

// Without a controller the desktop sidebar counts as expanded; a drawer ignores the collapsed flag
// altogether.
int ShellSidebar::targetWidth() const
{
    if (_mode == Mode::drawer)
        return kDrawerWidth;
    return _controller && _controller->sidebarCollapsed.value() ? kCollapsedWidth : kExpandedWidth;
}

bool ShellSidebar::showsExpandedContent() const
{
    return _stack->currentWidget() == _expanded;
}

bool ShellSidebar::isSliding() const
{
    return _widthAnimation->state() == QAbstractAnimation::Running;
}

void ShellSidebar::_animateWidth()
{
    // Read before stop(), after which isSliding() would be false. A slide turned around halfway
    // emits no second slideStarted, so listeners get one start and one finish for the whole
    // movement.
    const bool turning = isSliding();
    {
        // Stopping a running slide to turn it around is no end of the slide.
        const QSignalBlocker quiet(_widthAnimation);
        // The new slide starts from the width reached so far: one stopped at 150 px goes back from
        // 150 without a jump, and still takes the full duration. The blocker also holds back any
        // valueChanged while the two ends are replaced.
        _widthAnimation->stop();
        _widthAnimation->setStartValue(width());
        _widthAnimation->setEndValue(targetWidth());
    }
    if (!turning)
        emit slideStarted();
    _widthAnimation->start();
}

void ShellSidebar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page is chosen before the stack gets its geometry, because QStackedLayout in its default
    // mode sizes only the current page.
    _applyContentForWidth(width());
    // The page shown always fills the sidebar: a sidebar built collapsed for
    // a new session got its height before its layout ran, and its icon list
    // ended early.
    _stack->setGeometry(rect());
}

// The index is reset along with the rows. If it were kept, a leave from some other row would find
// no match and pass the old hover back to all rows.
void SidebarRowList::dropHover()
{
    _hoveredIndex = -1;
    for (auto *r : std::as_const(_rows))
        r->setHovered(false);
}

// Clears both pages, whichever is shown, so that an old hover does not reappear when the sidebar
// slides to the other one.
void ShellSidebar::pointerLeft()
{
    for (CollapsedSidebarItemWidget *tile : std::as_const(_tiles))
        if (tile)
            tile->dropHover();
    if (_rows)
        _rows->dropHover();
    CollapsedSidebarItemWidget::hideBubbles();
}

// Hides the tiles' bubbles and Qt's tooltip but leaves the hover as it is, unlike pointerLeft.
void ShellSidebar::hideBubble()
{
    CollapsedSidebarItemWidget::hideBubbles();
    QToolTip::hideText();
}

void ShellSidebar::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    pointerLeft(); // the bubble goes with the hover
    QToolTip::hideText();
}

void ShellSidebar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    hideBubble();
}

void ShellSidebar::_applyContentForWidth(int w)
{
    if (_mode == Mode::drawer || !_collapsed)
        return;
    // Exactly at the threshold the tiles are shown; labels need at least one pixel more.
    _stack->setCurrentWidget(w > kLabelThreshold ? _expanded : _collapsed);
}

// Updates the page that is not shown as well, so a slide brings up the right selection. Without a
// controller index 0 is selected.
void ShellSidebar::_syncSelection()
{
    const int selected = _controller ? _controller->selectedIndex.value() : 0;
    _rows->setSelectedIndex(selected);
    for (auto *tile : std::as_const(_tiles))
        tile->setSelected(tile->index() == selected);
}

QWidget *ShellSidebar::_buildExpanded()
{
    auto *page = new QWidget(this);
    page->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // On the desktop the logo stands above the scroll area and stays in place. The drawer's header
    // is put inside the content instead and scrolls away with the rows.
    if (_mode == Mode::desktop) {
        auto *logo = logoButton(QStringLiteral("assets/business_tools/quenlar.png"), QSize(42, 42), page);
        // The logo uses the same signal as the rows, with index 0, so a listener handles it like
        // any other choice.
        connect(logo, &QPushButton::clicked, this, [this] { emit itemSelected(0, QStringLiteral("Dinevo")); });
        auto *logoRow = new QHBoxLayout;
        logoRow->setContentsMargins(16, 10, 16, 2);
        logoRow->addWidget(logo);
        column->addLayout(logoRow);
    }
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(0);
    if (_mode == Mode::drawer) {
        auto *header = new QWidget(content);
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(16, 20, 16, 12);
        headerRow->setSpacing(12);
        auto *logo = new QLabel(header);
        logo->setPixmap(AppAssets::pixmap(QStringLiteral("assets/business_tools/quenlar.png"), QSize(40, 40)));
        logo->setFixedSize(40, 40);
        auto *name = new QLabel(QStringLiteral("Dinevo"), header);
        name->setFont(ui::font(ui::TextRole::banner));
        setTextColor(name, Theme::color(Theme::kWhite));
        headerRow->addWidget(logo);
        headerRow->addWidget(name, 1);
        contentColumn->addWidget(header);
        // A faint rule, 12 px in from both sides of the panel.
        auto *divider = new QWidget(content);
        divider->setFixedHeight(1);
        auto *dividerRow = new QHBoxLayout(divider);
        dividerRow->setContentsMargins(12, 0, 12, 0);
        dividerRow->addWidget(new PaintedBox(PaintedLook{.fill = Theme::color(Theme::kWhite, 0.12)}, divider));
        contentColumn->addWidget(divider);
    }
    _rows = new SidebarRowList(_sections, _panelColor, content);
    connect(_rows, &SidebarRowList::itemSelected, this, &ShellSidebar::itemSelected);
    contentColumn->addWidget(_rows);
    auto *scroll = clampedScroll(content, page);
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, _rows, &SidebarRowList::followPointer);
    column->addWidget(scroll, 1);
    return page;
}

QWidget *ShellSidebar::_buildCollapsed()
{
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(14, 8, 14, 12);
    column->setSpacing(0);
    auto *logo = logoButton(QStringLiteral("assets/business_tools/minni.png"), QSize(44, 44), content);
    connect(logo, &QPushButton::clicked, this, [this] { emit itemSelected(0, QStringLiteral("Dinevo")); });
    // Unlike the logo of the expanded page, this one is part of the scrolled content and moves
    // with the tiles.
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    const int selected = _controller ? _controller->selectedIndex.value() : 0;
    for (const SidebarSection &section : std::as_const(_sections)) {
        for (const SidebarItem &item : section.items) {
            // Each tile gets its selected state when it is made; later changes reach it through
            // _syncSelection.
            auto *tile = new CollapsedSidebarItemWidget(item.index, item.label, item.icon, item.index == selected, content);
            connect(tile, &CollapsedSidebarItemWidget::tapped, this, &ShellSidebar::itemSelected);
            column->addWidget(tile, 0, Qt::AlignHCenter);
            _tiles.append(tile);
        }
    }
    column->addStretch(1);
    auto *scroll = clampedScroll(content, this);
    // A scroll moves the tiles under a resting pointer: the bubble goes with
    // the tile that is under it now.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        for (CollapsedSidebarItemWidget *tile : std::as_const(_tiles))
            if (tile)
                tile->followPointer();
    });
    return scroll;
}

void ShellSidebar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (_mode == Mode::drawer) {
        // Right corners rounded, left edge square against the window.
        const QRectF r = rect();
        path.moveTo(0, 0);
        path.lineTo(r.width() - 24, 0);
        // The box of 48 is twice the corner radius of 24. Angles count anticlockwise from the
        // right, so 90 with a sweep of -90 runs clockwise from the top of the circle to its right
        // side. At a width of 280 the top edge ends at 256 and the arc's box spans 232 to 280.
        path.arcTo(QRectF(r.width() - 48, 0, 48, 48), 90, -90);
        path.lineTo(r.width(), r.height() - 24);
        // Continues clockwise from the right side of the circle to its bottom, where the lower
        // edge takes over.
        path.arcTo(QRectF(r.width() - 48, r.height() - 48, 48, 48), 0, -90);
        path.lineTo(0, r.height());
        path.closeSubpath();
    } else {
        path.addRoundedRect(QRectF(rect()), 24, 24);
    }
    p.fillPath(path, _panelColor);
}

} // namespace dinevo
