/*
 * Draws the POS menu as one widget and turns taps on it into cart changes. While painting and on a
 * tap the grid makes a short-lived tile value for the item at hand, which reads quantity and price
 * from the store at that moment. The same rect helpers place the controls for painting and for hit
 * testing, so what is drawn and what reacts stay in step. A press waits for its release, which
 * ends a drag or taps through indexAt, zoneAt and tap. Cart changes come back through
 * showCartChange, which repaints the tiles that differ from before.
 */
#include "restaurant/views/pos/pos_menu_item.h"

#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/views/pos/pos_cart_refusal_notice.h"
#include "restaurant/views/pos/pos_item_customization_sheet.h"
#include "restaurant/views/pos/pos_support.h"
#include "widgets/ui/looks.h"
#include "widgets/app_assets.h"
#include "widgets/ui/dish_placeholder.h"
#include "widgets/ui/icons.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>

#include <cmath>

namespace dinevo::detail {

namespace {
constexpr int kTileHeight = 232;
constexpr int kGap = 10;
constexpr int kMargin = 8;
constexpr int kPictureHeight = 94;
constexpr int kPullThreshold = 70;

// Up to maxLines lines of text wrapped into width, the last cut with "…".
QStringList wrapLines(const QString &text, const QFont &font, qreal width, int maxLines)
{
    QStringList out;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last permitted line takes all the remaining text, not just what fits, so elidedText
        // can see that something is cut and add the dots. With maxLines 3 this happens once out
        // holds two lines; a shorter text ends the loop when createLine finds nothing left.
        if (out.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            out << QFontMetricsF(font).elidedText(rest.simplified(), Qt::ElideRight, width);
            break;
        }
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}
} // namespace

PosMenuItem::PosMenuItem(RestaurantMenuItem item, PosStore &pos, MenuStore &menu, bool isDark)
    : _item(std::move(item)), _pos(pos), _menu(menu), _isDark(isDark)
{
}

std::optional<QString> PosMenuItem::_resolvedImageUrl() const
{
    return pos::resolvedImageUrl(_item.imageUrl);
}

qint64 PosMenuItem::quantity() const
{
    return _pos.getItemQuantity(_item.id);
}

QString PosMenuItem::priceText() const
{
    return Money::amount(_item.getPriceForOrderType(_pos.orderType.value()));
}

QString PosMenuItem::descriptionText() const
{
    const QString d = _item.description.trimmed();
    return d.isEmpty() ? _item.name : d;
}

// Both zoneAt and _paintStepper ask this, so a minus drawn dimmed is also one that does not react.
// With nothing in the cart the answer is true, the same state showCartChange assumes for an item
// it has not shown before.
bool PosMenuItem::minusEnabled() const
{
    // No line of the item, or some line that may lose a unit.
    return quantity() == 0 || _pos.canDecreaseAnyCartItem(_item.id);
}

QRectF PosMenuItem::pictureRect(const QRectF &tile)
{
    return QRectF(tile.left() + kMargin, tile.top() + kMargin, tile.width() - 2 * kMargin, kPictureHeight);
}

// Add and the stepper share the bottom right corner and overlap: measured from the tile's right
// edge, Add covers 78 to 8 px, plus 38 to 8 and minus 102 to 72. The quantity has to decide which
// of them exists before a rect is tested, as zoneAt and paint do.
QRectF PosMenuItem::addRect(const QRectF &tile) const
{
    return QRectF(tile.right() - kMargin - 70, tile.bottom() - kMargin - 30, 70, 30);
}

QRectF PosMenuItem::plusRect(const QRectF &tile) const
{
    return QRectF(tile.right() - kMargin - 30, tile.bottom() - kMargin - 30, 30, 30);
}

QRectF PosMenuItem::minusRect(const QRectF &tile) const
{
    return QRectF(tile.right() - kMargin - 94, tile.bottom() - kMargin - 30, 30, 30);
}

PosMenuItem::Zone PosMenuItem::zoneAt(const QRectF &tile, const QPointF &point) const
{
    if (!tile.contains(point))
        return Zone::none;
    const qint64 n = quantity();
    if (n == 0) {
        if (addRect(tile).contains(point))
            return Zone::add;
        return Zone::tile;
    }
    if (plusRect(tile).contains(point))
        return Zone::plus;
    if (minusRect(tile).contains(point) && minusEnabled())
        return Zone::minus;
    // The number between minus and plus, a strip 34 px wide, belongs to neither rect, so a tap on
    // it opens the sheet.
    return Zone::tile;
}

void PosMenuItem::tap(Zone zone, QWidget *context) const
{
    switch (zone) {
    case Zone::none:
        return;
    // The greyed Add of a dish out of stock still hits this zone, so such a tap ends here and does
    // not open the sheet instead.
    case Zone::add:
        if (_item.isAvailable)
            pos::tellCartRefusal(_pos, _pos.addToCart(_item));
        return;
    case Zone::plus:
        pos::tellCartRefusal(_pos, _pos.addToCart(_item));
        return;
    case Zone::minus:
        pos::tellCartRefusal(_pos, _pos.updateQuantity(_item.id, quantity() - 1));
        return;
    case Zone::tile:
        // show is a coroutine that goes on after its task is dropped here. It takes the item by
        // value, which matters because the tile may be a local, as in mouseReleaseEvent, and be
        // gone while the sheet is open.
        PosItemCustomizationSheet::show(context, _item, _pos, _menu);
        return;
    }
}

void PosMenuItem::_buildFoodTypeIndicator(QPainter &painter, const QRectF &rect, FoodType type)
{
    pos::paintFoodTypeMark(painter, rect, type, pos::MarkStyle::tile);
}

// Parts are painted back to front, and save and restore keep one tile's font, pen and hints from
// reaching the next. Measured from the tile's top, the picture spans 8 to 102 px, the name starts
// at 110, the description at 132 and the bottom row at 194.
void PosMenuItem::paint(QPainter &p, const QRectF &tile, QWidget *host) const
{
    const qint64 n = quantity();
    const bool selected = n > 0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    _paintCard(p, tile, selected);
    const QRectF pic = pictureRect(tile);
    _paintPicture(p, pic, host);
    if (!_item.isAvailable)
        _paintOutOfStockBadge(p, pic);
    const qreal x = tile.left() + kMargin;
    const qreal w = tile.width() - 2 * kMargin;
    const qreal y = pic.bottom() + 8;
    _paintName(p, x, w, y);
    _paintDescription(p, x, w, y + 22);
    // Bottom row: price and the ordering control.
    const QRectF bottom(x, tile.bottom() - kMargin - 30, w, 30);
    p.setFont(ui::font(ui::TextRole::amount));
    p.setPen(_isDark ? Theme::color(Theme::kWhite) : Theme::color(Theme::kTextPrimary));
    p.drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter, priceText());
    if (n == 0)
        _paintAddButton(p, tile);
    else
        _paintStepper(p, tile, n);
    p.restore();
}

// The card, with a soft glow of the brand colour round a tile in the cart.
void PosMenuItem::_paintCard(QPainter &p, const QRectF &tile, bool selected) const
{
    if (selected) {
        p.setPen(Qt::NoPen);
        // The rings go from the outside in at 5, 10 and 15 percent and add up where they overlap,
        // so the colour is strongest next to the card.
        for (int i = 3; i >= 1; --i) {
            p.setBrush(Theme::color(Theme::kSeed, 0.05 * (4 - i)));
            p.drawRoundedRect(tile.adjusted(-i, -i + 2, i, i + 2), 14 + i, 14 + i);
        }
    }
    p.setBrush(_isDark ? Theme::color(Theme::kSlate800) : Theme::color(Theme::kSurface));
    p.setPen(selected ? QPen(Theme::color(Theme::kSeed), 2) : QPen(Theme::color(Theme::kBorder), 1));
    p.drawRoundedRect(tile.adjusted(1, 1, -1, -1), 14, 14);
}

// The dish's picture as far as it is known: a network picture from the
// cache (its loading started, and `loading` set, when it is not there yet),
// else an asset picture.
QPixmap PosMenuItem::_tilePicture(QWidget *host, bool &loading) const
{
    const auto url = _resolvedImageUrl();
    QPixmap picture;
    if (url) {
        if (url->startsWith(QLatin1String("http"))) {
            picture = pos::cachedNetworkPicture(*url);
            // A picture that failed before is not asked for again here; loading stays false, so
            // the tile shows the placeholder and not a lasting ring.
            if (picture.isNull() && !pos::networkPictureFailed(*url)) {
                loading = true;
                // The picture can arrive after the host is gone, hence the guarded pointer. The
                // pixmap handed over is ignored, as the repaint comes back here and asks the cache
                // again.
                QPointer<QWidget> h(host);
                pos::loadNetworkPicture(*url, host, [h](const QPixmap &) {
                    if (h)
                        h->update();
                });
            }
        } else {
            // Shared by the tiles and kept until the program ends. A null pixmap is stored too, so
            // an asset that cannot be loaded is not tried again on each paint.
            static QHash<QString, QPixmap> assetPictures; // asset pictures rendered once
            auto it = assetPictures.constFind(*url);
            if (it == assetPictures.constEnd())
                it = assetPictures.insert(*url, AppAssets::pixmap(*url, QSize(480, 240)));
            picture = *it;
        }
    }
    return picture;
}

// The picture fitted in its rounded box, a ring while it loads, else the
// dish placeholder.
void PosMenuItem::_paintPicture(QPainter &p, const QRectF &pic, QWidget *host) const
{
    bool loading = false;
    const QPixmap picture = _tilePicture(host, loading);
    if (!picture.isNull()) {
        // Without this save and restore the clip would stay on, and the name, price and buttons
        // painted later would be cut away.
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(pic, 8, 8);
        p.setClipPath(clip);
        p.fillPath(clip, Theme::color(Theme::kSlate50));
        // The target is in logical pixels, the source rect in the pixmap's own. A 960 x 480 pixmap
        // at ratio 2 counts as 480 x 240; in a 204 x 94 box it fits at 188 x 94, and 1.06 makes
        // that about 199 x 100, with the clip trimming the top and bottom.
        const QSizeF ps = QSizeF(picture.size()) / picture.devicePixelRatio();
        QSizeF fitted = ps.scaled(pic.size(), Qt::KeepAspectRatio) * 1.06;
        const QRectF target(pic.center().x() - fitted.width() / 2, pic.center().y() - fitted.height() / 2,
                            fitted.width(), fitted.height());
        p.drawPixmap(target, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
        p.restore();
    } else if (loading) {
        QPainterPath clip;
        clip.addRoundedRect(pic, 8, 8);
        p.fillPath(clip, Theme::color(Theme::kSlate100));
        p.setPen(QPen(Theme::color(Theme::kSeed), 2));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so
        // this runs clockwise from the top over three quarters of the circle.
        p.drawArc(QRectF(pic.center().x() - 9, pic.center().y() - 9, 18, 18), 90 * 16, -270 * 16);
    } else {
        ui::paintDishPlaceholder(p, pic, 8, _item.foodType == FoodType::drink);
    }
}

// "Out of stock" in red at the picture's top right.
void PosMenuItem::_paintOutOfStockBadge(QPainter &p, const QRectF &pic) const
{
    const QFont f = ui::font(ui::TextRole::micro, QFont::Bold);
    const QString text = QStringLiteral("Out of stock");
    const qreal w = QFontMetricsF(f).horizontalAdvance(text) + 12;
    const QRectF badge(pic.right() - 5 - w, pic.top() + 5, w, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::color(Theme::kRed600));
    p.drawRoundedRect(badge, 5, 5);
    p.setFont(f);
    p.setPen(Theme::color(Theme::kWhite));
    p.drawText(badge, Qt::AlignCenter, text);
}

// The food type mark and the name, cut to one line.
void PosMenuItem::_paintName(QPainter &p, qreal x, qreal w, qreal y) const
{
    _buildFoodTypeIndicator(p, QRectF(x, y + 2, 14, 14), _item.foodType);
    const QFont nameFont = ui::font(ui::TextRole::body, QFont::Bold);
    p.setFont(nameFont);
    p.setPen(_isDark ? Theme::color(Theme::kWhite) : Theme::color(Theme::kTextPrimary));
    const QRectF nameRect(x + 20, y, w - 20, 18);
    p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(nameFont).elidedText(_item.name, Qt::ElideRight, nameRect.width()));
}

// The description, at most three lines.
void PosMenuItem::_paintDescription(QPainter &p, qreal x, qreal w, qreal y) const
{
    const QFont descFont = ui::font(ui::TextRole::badge, QFont::Normal);
    p.setFont(descFont);
    p.setPen(Theme::color(Theme::kTextSecondary));
    const qreal lineH = QFontMetricsF(descFont).lineSpacing();
    for (const QString &line : wrapLines(descriptionText(), descFont, w, 3)) {
        p.drawText(QRectF(x, y, w, lineH), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineH;
    }
}

// "+ Add" on a dish not in the cart (greyed when it is out of stock).
void PosMenuItem::_paintAddButton(QPainter &p, const QRectF &tile) const
{
    const QRectF add = addRect(tile);
    p.setPen(Qt::NoPen);
    p.setBrush(_item.isAvailable ? Theme::color(Theme::kSeed) : Theme::color(Theme::kBorderStrong));
    p.drawRoundedRect(add, 9, 9);
    ui::paint(p, QRectF(add.left() + 10, add.center().y() - 7, 14, 14), ui::Glyph::plus, Theme::color(Theme::kWhite), 2.4);
    p.setFont(ui::font(ui::TextRole::label, QFont::Bold));
    p.setPen(Theme::color(Theme::kWhite));
    p.drawText(add.adjusted(26, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Add"));
}

// The stepper of a dish in the cart: minus, the quantity, plus.
void PosMenuItem::_paintStepper(QPainter &p, const QRectF &tile, qint64 n) const
{
    const QRectF minus = minusRect(tile);
    const QRectF plus = plusRect(tile);
    const QRectF pill(minus.left(), minus.top(), plus.right() - minus.left(), 30);
    p.setPen(QPen(Theme::color(Theme::kSeed), 1.2));
    p.setBrush(Theme::color(Theme::kSeed, 0.08));
    p.drawRoundedRect(pill, 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::color(Theme::kSeed));
    p.drawRoundedRect(plus.adjusted(2, 2, -2, -2), 7, 7);
    ui::paint(p, plus.adjusted(8, 8, -8, -8), ui::Glyph::plus, Theme::color(Theme::kWhite), 2.4);
    QColor minusColour = Theme::color(Theme::kSeed);
    if (!minusEnabled())
        minusColour.setAlphaF(0.4);
    ui::paint(p, minus.adjusted(8, 8, -8, -8), ui::Glyph::minus, minusColour, 2.4);
    p.setFont(ui::font(ui::TextRole::body, QFont::ExtraBold));
    p.setPen(Theme::color(Theme::kTextPrimary));
    p.drawText(QRectF(minus.right(), minus.top(), plus.left() - minus.right(), 30), Qt::AlignCenter,
               QString::number(n));
}

// ---- PosMenuGrid ------------------------------------------------------------------

PosMenuGrid::PosMenuGrid(PosStore &pos, MenuStore &menu, bool isDark, QScrollArea *scroll)
    : _pos(pos), _menu(menu), _isDark(isDark), _scroll(scroll)
{
    setObjectName(QStringLiteral("PosMenuGrid"));
    setMouseTracking(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int PosMenuGrid::columnsFor(int width)
{
    return qMax(1, int(std::ceil(width / 225.0)));
}

int PosMenuGrid::columns() const
{
    return columnsFor(width());
}

qreal PosMenuGrid::tileWidth() const
{
    const int cols = columns();
    return (width() - kGap * (cols - 1)) / qreal(cols);
}

QRectF PosMenuGrid::tileRect(int index) const
{
    const int cols = columns();
    const int row = index / cols;
    const int col = index % cols;
    const qreal tw = tileWidth();
    return QRectF(col * (tw + kGap), row * (kTileHeight + kGap), tw, kTileHeight);
}

int PosMenuGrid::indexAt(const QPointF &point) const
{
    const int cols = columns();
    // The conversion to int rounds towards zero, so a point just above or left of the grid lands
    // in row or column 0. The tileRect test further down turns it away, together with points in
    // the gaps.
    const int row = int(point.y()) / (kTileHeight + kGap);
    const int col = int(point.x() / (tileWidth() + kGap));
    if (row < 0 || col < 0 || col >= cols)
        return -1;
    const int index = row * cols + col;
    if (index >= _items.size() || !tileRect(index).contains(point))
        return -1;
    return index;
}

// Gaps lie only between rows: 10 items in 4 columns make 3 rows, 3 * 232 + 2 * 10 = 716 px.
// Without the check for no rows the formula would give -10.
int PosMenuGrid::heightForWidth(int width) const
{
    const int cols = columnsFor(width);
    const int rows = (int(_items.size()) + cols - 1) / cols;
    return rows == 0 ? 0 : rows * kTileHeight + (rows - 1) * kGap;
}

QSize PosMenuGrid::sizeHint() const
{
    return QSize(450, heightForWidth(width() > 0 ? width() : 450));
}

void PosMenuGrid::setItems(const QList<RestaurantMenuItem> &items)
{
    _items = items;
    updateGeometry();
    setMinimumHeight(heightForWidth(width()));
    update();
}

void PosMenuGrid::showCartChange()
{
    QHash<QString, QPair<qint64, bool>> now;
    for (const auto &line : _pos.cartItems.value()) {
        const QString &id = line.menuItem.id;
        if (!now.contains(id))
            now.insert(id, {_pos.getItemQuantity(id), _pos.canDecreaseAnyCartItem(id)});
    }
    QSet<QString> changed;
    // An item not shown before is compared with {0, true}, the state of a tile without cart lines.
    // A minus that becomes locked counts as a change even when the quantity stays the same.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (_cartShown.value(it.key(), {0, true}) != it.value())
            changed.insert(it.key());
    // Items that left the cart are missing from now, so only the old map can name them.
    for (auto it = _cartShown.cbegin(); it != _cartShown.cend(); ++it)
        if (!now.contains(it.key()))
            changed.insert(it.key());
    _cartShown = std::move(now);
    if (changed.isEmpty())
        return;
    for (int i = 0; i < _items.size(); ++i)
        if (changed.contains(_items.at(i).id))
            update(tileRect(i).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void PosMenuGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width can change the column count and with it the height: 10 items need 716 px at
    // width 900 but 474 px at 901, where a fifth column leaves two rows.
    const int h = heightForWidth(width());
    if (minimumHeight() != h)
        setMinimumHeight(h);
}

void PosMenuGrid::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect clip = event->rect();
    const int cols = columns();
    const int firstRow = qMax(0, clip.top() / (kTileHeight + kGap));
    const int lastRow = clip.bottom() / (kTileHeight + kGap);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < cols; ++col) {
            const int index = row * cols + col;
            if (index >= _items.size())
                return;
            // A tile's own repaint (its quantity changed) paints that tile, not its row.
            const QRectF tile = tileRect(index);
            if (!tile.intersects(QRectF(clip).adjusted(-1, -1, 1, 1)))
                continue;
            PosMenuItem(_items.at(index), _pos, _menu, _isDark).paint(p, tile, this);
        }
    }
}

void PosMenuGrid::startRefresh()
{
    // A pull during a running refresh is ignored, which keeps the true and false signals paired.
    if (_refreshing)
        return;
    _refreshing = true;
    emit refreshStateChanged(true);
    QPointer<PosMenuGrid> self(this);
    QCoro::connect(_pos.fetchPosInitialData(), this, [self] {
        if (!self)
            return;
        self->_refreshing = false;
        emit self->refreshStateChanged(false);
    });
}

void PosMenuGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _pressed = true;
    _dragging = false;
    // Kept in screen coordinates, because dragging scrolls the grid under the pointer and
    // positions within the grid would shift with it.
    _pressGlobal = event->globalPosition();
    _pressScroll = _scroll ? _scroll->verticalScrollBar()->value() : 0;
    event->accept();
}

void PosMenuGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (!_pressed)
        return;
    const QPointF delta = event->globalPosition() - _pressGlobal;
    if (!_dragging && delta.manhattanLength() > 8)
        _dragging = true;
    if (_dragging && _scroll)
        _scroll->verticalScrollBar()->setValue(_pressScroll - int(delta.y()));
}

void PosMenuGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_pressed || event->button() != Qt::LeftButton)
        return;
    _pressed = false;
    const QPointF delta = event->globalPosition() - _pressGlobal;
    // A refresh needs a drag that began at the top and ended more than 70 px lower; one that only
    // reached the top on its way does not count. Either way a drag ends here and is not taken as a
    // tap.
    if (_dragging) {
        // Pulled down past the top: refresh.
        if (_pressScroll == 0 && delta.y() > kPullThreshold)
            startRefresh();
        _dragging = false;
        return;
    }
    const QPointF point = event->position();
    const int index = indexAt(point);
    if (index < 0)
        return;
    // The cart's change repaints the tiles whose quantity it changed
    // (showCartChange); the rest of the grid stays as it is.
    const PosMenuItem tile(_items.at(index), _pos, _menu, _isDark);
    tile.tap(tile.zoneAt(tileRect(index), point), this);
}

void PosMenuGrid::wheelEvent(QWheelEvent *event)
{
    // Scrolling up while already at the top pulls to refresh.
    if (_scroll && _scroll->verticalScrollBar()->value() == 0 && event->angleDelta().y() > 0) {
        // Steps add up to 360, three notches of a common wheel at 120 each. A wheel step that
        // scrolls down, or comes while the list is not at the top, sets the sum back to 0.
        _wheelPull += event->angleDelta().y();
        if (_wheelPull >= 360) {
            _wheelPull = 0;
            startRefresh();
        }
        event->accept();
        return;
    }
    _wheelPull = 0;
    event->ignore();
}

} // namespace dinevo::detail
