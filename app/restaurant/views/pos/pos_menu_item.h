#pragma once
// One tile of the POS menu grid: picture, food-type mark, name, description,
// price for the current order type, and "Add" or a − n + stepper. Tiles are
// drawn by the grid (PosMenuGrid) for the rows in view only; a tile is a
// value that knows how to paint itself and what a tap at a point means.

#include "restaurant/models/restaurant_models.h"

#include <QHash>
#include <QPair>
#include <QRectF>
#include <QWidget>

#include <optional>

class QPixmap;
class QScrollArea;

namespace dinevo {

class MenuStore;
class PosStore;

namespace detail {

class PosMenuItem {
public:
    enum class Zone { none, tile, add, plus, minus };

    PosMenuItem(RestaurantMenuItem item, PosStore &pos, MenuStore &menu, bool isDark);

    const RestaurantMenuItem &item() const { return _item; }
    // The picture address, none when the item has no picture.
    std::optional<QString> _resolvedImageUrl() const;
    // Cart quantity of the item over all its lines.
    qint64 quantity() const;
    // The price for the POS's order type, as every amount reads.
    QString priceText() const;
    QString descriptionText() const;
    bool minusEnabled() const;

    // Geometry of the controls inside a tile of the given rect.
    static QRectF pictureRect(const QRectF &tile);
    QRectF addRect(const QRectF &tile) const;
    QRectF plusRect(const QRectF &tile) const;
    QRectF minusRect(const QRectF &tile) const;

    // What a tap at point means (a dimmed minus counts as the tile).
    Zone zoneAt(const QRectF &tile, const QPointF &point) const;
    // Runs the tap: add, plus, minus; a tile tap opens the customisation
    // sheet over context.
    void tap(Zone zone, QWidget *context) const;

    void paint(QPainter &painter, const QRectF &tile, QWidget *host) const;
    static void _buildFoodTypeIndicator(QPainter &painter, const QRectF &rect, FoodType type);

private:
    // The tile's parts, painted in this order.
    void _paintCard(QPainter &p, const QRectF &tile, bool selected) const;
    QPixmap _tilePicture(QWidget *host, bool &loading) const;
    void _paintPicture(QPainter &p, const QRectF &pic, QWidget *host) const;
    void _paintOutOfStockBadge(QPainter &p, const QRectF &pic) const;
    void _paintName(QPainter &p, qreal x, qreal w, qreal y) const;
    void _paintDescription(QPainter &p, qreal x, qreal w, qreal y) const;
    void _paintAddButton(QPainter &p, const QRectF &tile) const;
    void _paintStepper(QPainter &p, const QRectF &tile, qint64 n) const;

    RestaurantMenuItem _item;
    PosStore &_pos;
    MenuStore &_menu;
    bool _isDark;
};

// The grid: columns = ceil(width / 225) (at least 1), tiles 232 px high,
// 10 px gaps; paints only the tiles in view; pull down (drag or wheel at the
// top) to refresh.
class PosMenuGrid : public QWidget {
    Q_OBJECT
public:
    PosMenuGrid(PosStore &pos, MenuStore &menu, bool isDark, QScrollArea *scroll);

    void setItems(const QList<RestaurantMenuItem> &items);
    const QList<RestaurantMenuItem> &items() const { return _items; }
    int columns() const;
    qreal tileWidth() const;
    QRectF tileRect(int index) const;
    // The tile a tap at point (grid coordinates) hits, -1 for none.
    int indexAt(const QPointF &point) const;
    static int columnsFor(int width);

    bool isRefreshing() const { return _refreshing; }
    void startRefresh();
    // The cart changed: only the tiles whose quantity or stepper changed
    // repaint.
    void showCartChange();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void refreshStateChanged(bool refreshing);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PosStore &_pos;
    MenuStore &_menu;
    bool _isDark;
    QScrollArea *_scroll;
    QList<RestaurantMenuItem> _items;
    // Per menu item in the cart as last shown: its quantity, and whether a
    // unit may go.
    QHash<QString, QPair<qint64, bool>> _cartShown;
    bool _refreshing = false;
    QPointF _pressGlobal;
    int _pressScroll = 0;
    bool _pressed = false;
    bool _dragging = false;
    qreal _wheelPull = 0;
};

} // namespace detail
} // namespace dinevo
