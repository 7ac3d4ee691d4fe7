#include "platform/soft_shadow.h"

#include "platform/picture_key.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>

namespace dinevo {

namespace {

// A nine-patch of the shadow outside a rounded rectangle: corners of radius
// and margin around a one-pixel middle, blurred once by Qt's own drop-shadow
// effect so that it looks as that effect does. Inside the shape it is clear:
// the card paints itself there.
QPixmap shadowPatch(const SoftShadowLook &look)
{
    static QHash<QString, QPixmap> made;
    const QString key = QStringLiteral("%1:%2:%3,%6:%4:%5")
                            .arg(look.radius)
                            .arg(look.blur)
                            .arg(look.dy)
                            .arg(look.colour.rgba(), 0, 16)
                            .arg(look.shapeAlpha)
                            .arg(look.dx);
    if (auto found = made.constFind(key); found != made.constEnd())
        return found.value();
    const int margin = softShadowMargin(look);
    const int side = 2 * (look.radius + margin) + 1;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(margin, margin, side - 2 * margin, side - 2 * margin), look.radius, look.radius);
    QGraphicsScene scene;
    auto *item = new QGraphicsPathItem(shape);
    item->setPen(Qt::NoPen);
    item->setBrush(Theme::color(Theme::kBlack, qBound(0.0, look.shapeAlpha, 1.0)));
    auto *effect = new QGraphicsDropShadowEffect;
    effect->setBlurRadius(look.blur);
    effect->setOffset(look.dx, look.dy);
    effect->setColor(look.colour);
    item->setGraphicsEffect(effect);
    scene.addItem(item);
    scene.setSceneRect(0, 0, side, side);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(0, 0, side, side), QRectF(0, 0, side, side));
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(shape, Theme::color(Theme::kBlack));
    painter.end();
    return *made.insert(key, QPixmap::fromImage(image));
}

// Largest shadow kept drawn behind a card that casts it (castSoftShadow). A
// larger one (a dialog's card, the order-type picker's) repaints seldom: it
// is stretched from the patch where it is painted, as a picture of it the
// card's size costs more to make and copy than it saves.
constexpr qreal kMostKeptBehindPixels = 256 * 256;

class ShadowBehind;
void paintShadow(QPainter &painter, const QRect &card, const SoftShadowLook &look, qreal mostKept);

// Each widget's shadow, to change or take away.
QHash<const QWidget *, QPointer<ShadowBehind>> &shadows()
{
    static QHash<const QWidget *, QPointer<ShadowBehind>> cast;
    return cast;
}

// Stands behind its card, margin larger on every side, and paints the patch.
class ShadowBehind : public QWidget {
public:
    ShadowBehind(QWidget *card, const SoftShadowLook &look)
        : QWidget(card->parentWidget()), _card(card), _key(card), _look(look)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("SoftShadow"));
        card->installEventFilter(this);
        follow();
    }

    ~ShadowBehind() override
    {
        if (auto it = shadows().find(_key); it != shadows().end() && it.value() == this)
            shadows().erase(it);
    }

    void setShadowLook(const SoftShadowLook &look)
    {
        _look = look;
        follow();
        update();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _card) {
            switch (event->type()) {
            case QEvent::ParentChange:
                setParent(_card->parentWidget());
                follow();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ZOrderChange:
                follow();
                break;
            default:
                break;
            }
        }
        return false;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int margin = softShadowMargin(_look);
        paintShadow(painter, rect().adjusted(margin, margin, -margin, -margin), _look, kMostKeptBehindPixels);
    }

private:
    void follow()
    {
        if (!_card || !parentWidget())
            return;
        const int margin = softShadowMargin(_look);
        setGeometry(_card->geometry().adjusted(-margin, -margin, margin, margin));
        // Shown only while the card is: a card hidden before its window was
        // first shown gets no hide event, so "visible to the parent" would
        // leave its shadow standing alone once the window shows. The card's
        // show event brings the shadow back.
        setVisible(_card->isVisible());
        stackUnder(_card);
    }

    QPointer<QWidget> _card;
    const QWidget *_key;
    SoftShadowLook _look;
};

} // namespace

int softShadowMargin(const SoftShadowLook &look) { return look.blur + std::max(std::abs(look.dx), std::abs(look.dy)); }

namespace {

// The nine pieces of the patch around outer, the sides stretched.
void paintNinePatch(QPainter &painter, const QRect &outer, const SoftShadowLook &look)
{
    const QPixmap patch = shadowPatch(look);
    const int c = look.radius + softShadowMargin(look);
    const int midW = outer.width() - 2 * c;
    const int midH = outer.height() - 2 * c;
    if (midW < 0 || midH < 0)
        return;
    const int side = patch.width();
    // Stretched without smoothing, a pixel of a side repeats as it is.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    auto piece = [&](int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
        if (w > 0 && h > 0)
            painter.drawPixmap(QRect(x, y, w, h), patch, QRect(sx, sy, sw, sh));
    };
    const int l = outer.left(), t = outer.top();
    piece(l, t, c, c, 0, 0, c, c);
    piece(l + c, t, midW, c, c, 0, 1, c);
    piece(l + c + midW, t, c, c, side - c, 0, c, c);
    piece(l, t + c, c, midH, 0, c, c, 1);
    piece(l + c + midW, t + c, c, midH, side - c, c, c, 1);
    piece(l, t + c + midH, c, c, 0, side - c, c, c);
    piece(l + c, t + c + midH, midW, c, c, side - c, 1, c);
    piece(l + c + midW, t + c + midH, c, c, side - c, side - c, c, c);
    painter.restore();
}

// The shadow of a card at one width: its top and bottom bands (corners and
// the stretched edge between them) put together once per width, and each
// side's column a few rows tall. Every row between the bands is the same, so
// a card of any height copies the bands and tiles the columns: no picture
// per height (cards of many heights, a list's, would push each other's out of
// the cache), and nothing copied over the card's inside.
struct ShadowPieces {
    QPixmap top;
    QPixmap bottom;
    QPixmap left;
    QPixmap right;
};

constexpr int kColumnRows = 32;

ShadowPieces shadowPieces(const SoftShadowLook &look, int outerWidth, qreal ratio)
{
    // One key a piece, told apart by its tag.
    const char16_t tags[4] = {u't', u'b', u'l', u'r'};
    QString keys[4];
    for (int i = 0; i < 4; ++i)
        keys[i] = pictureKey(tags[i], look.radius, look.blur, look.dy, look.dx, look.colour.rgba(), look.shapeAlpha,
                             outerWidth, ratio);
    ShadowPieces pieces;
    if (QPixmapCache::find(keys[0], &pieces.top) && QPixmapCache::find(keys[1], &pieces.bottom)
        && QPixmapCache::find(keys[2], &pieces.left) && QPixmapCache::find(keys[3], &pieces.right))
        return pieces;
    const QPixmap patch = shadowPatch(look);
    const int c = look.radius + softShadowMargin(look);
    const int side = patch.width();
    const int midW = outerWidth - 2 * c;
    auto make = [ratio](int w, int h, const std::function<void(QPainter &)> &paint) {
        QPixmap drawn(QSize(w, h) * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        QPainter onPixmap(&drawn);
        onPixmap.setRenderHint(QPainter::SmoothPixmapTransform, false);
        paint(onPixmap);
        return drawn;
    };
    auto piece = [&patch](QPainter &painter, int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
        if (w > 0 && h > 0)
            painter.drawPixmap(QRect(x, y, w, h), patch, QRect(sx, sy, sw, sh));
    };
    pieces.top = make(outerWidth, c, [&](QPainter &painter) {
        piece(painter, 0, 0, c, c, 0, 0, c, c);
        piece(painter, c, 0, midW, c, c, 0, 1, c);
        piece(painter, c + midW, 0, c, c, side - c, 0, c, c);
    });
    pieces.bottom = make(outerWidth, c, [&](QPainter &painter) {
        piece(painter, 0, 0, c, c, 0, side - c, c, c);
        piece(painter, c, 0, midW, c, c, side - c, 1, c);
        piece(painter, c + midW, 0, c, c, side - c, side - c, c, c);
    });
    pieces.left = make(c, kColumnRows, [&](QPainter &painter) { piece(painter, 0, 0, c, kColumnRows, 0, c, c, 1); });
    pieces.right =
        make(c, kColumnRows, [&](QPainter &painter) { piece(painter, 0, 0, c, kColumnRows, side - c, c, c, 1); });
    QPixmapCache::insert(keys[0], pieces.top);
    QPixmapCache::insert(keys[1], pieces.bottom);
    QPixmapCache::insert(keys[2], pieces.left);
    QPixmapCache::insert(keys[3], pieces.right);
    return pieces;
}

} // namespace

void paintSoftShadow(QPainter &painter, const QRect &card, const SoftShadowLook &lookAsked)
{
    paintShadow(painter, card, lookAsked, std::numeric_limits<qreal>::infinity());
}

namespace {

void paintShadow(QPainter &painter, const QRect &card, const SoftShadowLook &lookAsked, qreal mostKept)
{
    // As a rounded rectangle's own corners: at most half its smaller side (a
    // pill asks for any large radius).
    SoftShadowLook look = lookAsked;
    look.radius = std::max(0, std::min(look.radius, std::min(card.width(), card.height()) / 2));
    const int margin = softShadowMargin(look);
    const QRect outer = card.adjusted(-margin, -margin, margin, margin);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
    if (outer.isEmpty() || qreal(outer.width()) * outer.height() * ratio * ratio > mostKept) {
        paintNinePatch(painter, outer, look);
        return;
    }
    const int c = look.radius + margin;
    const int midH = outer.height() - 2 * c;
    if (outer.width() - 2 * c < 0 || midH < 0)
        return;
    if (painter.transform().type() > QTransform::TxTranslate) {
        paintNinePatch(painter, outer, look);
        return;
    }
    const ShadowPieces pieces = shadowPieces(look, outer.width(), ratio);
    painter.drawPixmap(outer.topLeft(), pieces.top);
    if (midH > 0) {
        painter.drawTiledPixmap(QRect(outer.left(), outer.top() + c, c, midH), pieces.left);
        painter.drawTiledPixmap(QRect(outer.right() + 1 - c, outer.top() + c, c, midH), pieces.right);
    }
    painter.drawPixmap(QPoint(outer.left(), outer.top() + c + midH), pieces.bottom);
}

} // namespace

void castSoftShadow(QWidget *widget, const SoftShadowLook &look)
{
    if (!widget)
        return;
    if (ShadowBehind *shadow = shadows().value(widget)) {
        shadow->setShadowLook(look);
        return;
    }
    auto *shadow = new ShadowBehind(widget, look);
    shadows().insert(widget, shadow);
    QObject::connect(widget, &QObject::destroyed, shadow, [widget, shadow] {
        shadows().remove(widget);
        shadow->deleteLater();
    });
}

void dropSoftShadow(QWidget *widget)
{
    if (ShadowBehind *shadow = shadows().take(widget)) {
        shadow->hide();
        shadow->deleteLater();
    }
}

QWidget *softShadowOf(const QWidget *widget)
{
    return shadows().value(widget);
}

} // namespace dinevo
