#pragma once
// The shell's three navigation surfaces over one page table: the desktop
// sidebar, expanded (238 wide: titles, icons, labels) or collapsed (76 wide:
// icon tiles with label bubbles), animating between the two; and the drawer
// of narrow windows (270 wide). Every item selects its page through
// itemSelected(index, label); the logos select the dashboard. The shell
// hands the sidebar the sections it lists.

#include "shell/sidebar_sections.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QPropertyNotifier;
class QScrollArea;
class QStackedLayout;
class QVariantAnimation;
class QVBoxLayout;

namespace dinevo {

class ActiveSidebarItemWidget;
class CollapsedSidebarItemWidget;
class MainHomeController;

// The rows of the expanded sidebar or the drawer; paints the selected row's
// tab behind it.
class SidebarRowList : public QWidget {
    Q_OBJECT
public:
    SidebarRowList(const QList<SidebarSection> &sections, QColor panelColor, QWidget *parent = nullptr);
    void setSelectedIndex(int index);
    QList<ActiveSidebarItemWidget *> rows() const { return _rows; }
    ActiveSidebarItemWidget *row(int index) const;
    int hoveredIndex() const { return _hoveredIndex; }
    // Hovers the row under the pointer, wherever the list has moved.
    void followPointer();
    // The pointer is elsewhere: no row is hovered.
    void dropHover();

signals:
    void itemSelected(int index, const QString &label);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _panelColor;
    QList<ActiveSidebarItemWidget *> _rows;
    int _hoveredIndex = -1;
};

class ShellSidebar : public QWidget {
    Q_OBJECT
public:
    enum class Mode { desktop, drawer };
    static constexpr int kExpandedWidth = 238;
    static constexpr int kCollapsedWidth = 76;
    static constexpr int kDrawerWidth = 270;
    static constexpr int kLabelThreshold = 200; // labels only above this width
    static constexpr int kAnimationMs = 300;

    ShellSidebar(MainHomeController *controller, QList<SidebarSection> sections, Mode mode,
                 QWidget *parent = nullptr);

    Mode mode() const { return _mode; }
    // 76 when collapsed, 238 otherwise (desktop), 270 for the drawer.
    int targetWidth() const;
    bool showsExpandedContent() const;
    SidebarRowList *rowList() const { return _rows; }
    QList<CollapsedSidebarItemWidget *> collapsedTiles() const { return _tiles; }
    // True while the width slides between collapsed and expanded.
    bool isSliding() const;
    // Hides the collapsed sidebar's label bubble (and any tooltip), whichever
    // tile placed it. The sidebar does so itself when the pointer leaves it
    // and when the page or the sidebar's width changes.
    void hideBubble();
    // The pointer is outside the sidebar, however it got there: a jump from a
    // tile that the wheel or a slide brought under it sends that tile no
    // leave. No tile or row stays hovered, and the bubble goes.
    void pointerLeft();

signals:
    void itemSelected(int index, const QString &label);
    // A slide begins (not when a toggle turns a running slide around) and
    // when it ends, at the target width.
    void slideStarted();
    void slideFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *_buildExpanded();
    QWidget *_buildCollapsed();
    void _syncSelection();
    void _animateWidth();
    void _applyContentForWidth(int width);

    QPointer<MainHomeController> _controller;
    QList<SidebarSection> _sections;
    Mode _mode;
    QColor _panelColor;
    QStackedLayout *_stack = nullptr;
    QWidget *_expanded = nullptr;
    QWidget *_collapsed = nullptr;
    SidebarRowList *_rows = nullptr;
    QList<CollapsedSidebarItemWidget *> _tiles;
    QVariantAnimation *_widthAnimation = nullptr;
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

} // namespace dinevo
