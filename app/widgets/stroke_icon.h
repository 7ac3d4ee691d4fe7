#pragma once
// The terminal's stroke icons: line glyphs on a 24-unit grid, drawn with
// round caps and joins (stroke width 1.5 by default) in the colour given when
// they are drawn.
//
//   painter.save(); StrokeIcon::paint(painter, rect, StrokeIcon::Kind::dashboard, color); painter.restore();
//   label->setPixmap(StrokeIcon::pixmap(StrokeIcon::Kind::bell, QColor(Qt::white), 18));

#include "widgets/svg_glyph.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace dinevo {

class StrokeIcon {
public:
    enum class Kind {
        // sidebar pages
        dashboard, posTerminal, kitchen, orders, menus, menuItems, categories, modifiers,
        tables, areas, qrCode, reservations, waiterRequests, delivery, payments, duePayments,
        expenses, expenseCategories, customers, staff, rolePermissions, allReports, salesReport,
        deliveryReport, taxReport, settings, branches, whatsApp, invoice,
        // controls
        chevronLeft, chevronDown, chevronRight, sidebarCollapse, menu, storefront, chat, receipt,
        pencil, bell, envelope, envelopeOpenCheck, lock, eye, eyeOff, checkCircle, check, close,
        swap, logout, restaurantMenu, diningTable, arrowRight, arrowLeft, user, refresh
    };

    // Draws the glyph scaled into rect.
    static void paint(QPainter &painter, const QRectF &rect, Kind kind, const QColor &color,
                      qreal strokeWidth = 1.5);
    // A size × size picture (device pixel ratio of the screen).
    static QPixmap pixmap(Kind kind, const QColor &color, int size, qreal strokeWidth = 1.5);
    static QIcon icon(Kind kind, const QColor &color, int size = 24);
};

// A widget that shows one stroke icon centred; the colour may change.
class StrokeIconLabel : public GlyphSquare {
    Q_OBJECT
public:
    StrokeIconLabel(StrokeIcon::Kind kind, const QColor &color, int size, QWidget *parent = nullptr);
    void setKind(StrokeIcon::Kind kind);
    void setColor(const QColor &color);
    StrokeIcon::Kind kind() const { return _kind; }
    QColor color() const { return _color; }

protected:
    QPixmap glyphPixmap(int side) const override;

private:
    StrokeIcon::Kind _kind;
    QColor _color;
};

} // namespace dinevo
