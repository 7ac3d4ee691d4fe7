#pragma once
// The shell sidebar's row pieces: the selected row drawn as a tab cut out of
// the panel that flows into the page (CurvedSidebarItemPainter, held by
// ActiveSidebarItemWidget), the collapsed sidebar's icon tiles with their
// label bubble (CollapsedSidebarItemWidget, SharpArrowBubblePainter).

#include "widgets/ui/icons.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

class QLabel;

namespace dinevo {

// Paints the selected row's tab for a row of rowRect (in the painter's
// coordinates): the page background gradient as it lies behind the row on
// the screen (itemOffset: the row's top-left corner in window coordinates),
// the fully rounded left end and the two concave corners of radius 14 at the
// right end, above and below the row.
struct CurvedSidebarItemPainter {
    QColor sidebarColor;
    QSizeF screenSize;                // non-positive sides count as 1440 × 900
    QPointF itemOffset{26, 150};
    bool isDark = false;

    void paint(QPainter &painter, const QRectF &rowRect) const;
    // The row's own outline (rounded left end, square right end).
    static QPainterPath rowPath(const QSizeF &size);
};

// A row of the expanded sidebar or the drawer: icon and label; selected rows
// reach the panel's right edge and their tab is painted by the list behind.
class ActiveSidebarItemWidget : public QWidget {
    Q_OBJECT
public:
    ActiveSidebarItemWidget(int index, const QString &label, ui::Glyph icon, QWidget *parent = nullptr);

    int index() const { return _index; }
    QString label() const { return _label; }
    bool isSelected() const { return _selected; }
    bool isHovered() const { return _hovered; }
    void setSelected(bool selected);
    void setHovered(bool hovered);
    // The row's top-left corner in window coordinates, measured after layout.
    QPointF itemOffset() const { return _itemOffset; }
    void measure();
    // Where the list behind the row paints the row's tab when it is
    // selected, in the list's coordinates: the row's band and 14 px above
    // and below it, the whole list wide.
    QRect tabArea() const;

signals:
    void tapped(int index, const QString &label);
    void hoverChanged(int index, bool entered);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _apply();

    int _index;
    QString _label;
    bool _selected = false;
    bool _hovered = false;
    QPointF _itemOffset{26, 150};
    QRect _tabArea; // in the list, where the tab was painted when last measured while selected
    ui::IconLabel *_icon;
    QLabel *_text;
};

// The collapsed sidebar's label bubble shape: a rounded rectangle from x = 7
// with a sharp arrow on its left whose tip is at (0, h / 2).
struct SharpArrowBubblePainter {
    QColor color = Theme::color(Theme::kSidebarPanel);
    QColor shadowColor = Theme::color(Theme::kBlack, 97 / 255.0); // black at 38 %

    static QPainterPath outline(const QSizeF &size);
    void paint(QPainter &painter, const QSizeF &size) const;
};

// A 48 × 48 icon tile of the collapsed sidebar; shows its label in a bubble
// to its right while the mouse is over it.
class CollapsedSidebarItemWidget : public QWidget {
    Q_OBJECT
public:
    CollapsedSidebarItemWidget(int index, const QString &label, ui::Glyph icon, bool isSelected,
                               QWidget *parent = nullptr);
    ~CollapsedSidebarItemWidget() override;

    int index() const { return _index; }
    bool isSelected() const { return _isSelected; }
    void setSelected(bool selected);
    bool isHovered() const { return _isHovered; }
    // The bubble this tile placed in the window's overlay, null while none.
    // The collapsed sidebar shows one bubble at most.
    QWidget *bubble() const;
    // Hides the bubble, whichever tile placed it.
    static void hideBubbles();
    // After the list scrolled under a resting pointer (no enter or leave
    // comes): hovered, with its bubble beside it, only while the pointer is
    // over the tile where it now sits.
    void followPointer();
    // The pointer is elsewhere: the tile is no longer hovered.
    void dropHover();

signals:
    void tapped(int index, const QString &label);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void _showBubble();
    void _hideBubble();

    int _index;
    QString _label;
    bool _isSelected;
    bool _isHovered = false;
    ui::IconLabel *_icon;
};

} // namespace dinevo
