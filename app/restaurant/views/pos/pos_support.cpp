#include "restaurant/views/pos/pos_support.h"

#include "platform/image_loader.h"
#include "platform/picture_address.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "platform/notices.h"
#include "restaurant/views/billing/payment_dialog.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"
#include "restaurant/views/widgets/cashier_questions.h"
#include "widgets/overlay_dialog.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/button.h"
#include "widgets/ui/dialog_frame.h"
#include "widgets/ui/surface.h"
#include "widgets/window_pixels.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>
#include <QVBoxLayout>

namespace dinevo::pos {

// ---- Food-type marks -------------------------------------------------------

QColor foodTypeColor(FoodType type, MarkStyle style)
{
    switch (style) {
    case MarkStyle::tile:
        if (type == FoodType::veg)
            return Theme::color(Theme::kGreen600);
        if (type == FoodType::egg)
            return Theme::color(Theme::kAmber500);
        if (type == FoodType::other)
            return Theme::color(Theme::kSlate500); // a type this terminal does not list
        return Theme::color(Theme::kRose600);
    case MarkStyle::sheet:
        switch (type) {
        case FoodType::veg: return Theme::color(Theme::kGreen600);
        case FoodType::egg: return Theme::color(Theme::kAmber600);
        case FoodType::drink: return Theme::color(Theme::kBlue600);
        case FoodType::halal: return Theme::color(Theme::kTeal600);
        case FoodType::nonVeg: return Theme::color(Theme::kRed600);
        case FoodType::other: return Theme::color(Theme::kSlate500);
        }
        break;
    case MarkStyle::cart:
        // Green in the cart means vegetarian only, as on the sheet.
        return foodTypeColor(type, MarkStyle::sheet);
    }
    return Theme::color(Theme::kGreen600);
}

void paintFoodTypeMark(QPainter &p, const QRectF &rect, FoodType type, MarkStyle style)
{
    const QColor c = foodTypeColor(type, style);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rect.adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
    const qreal inner = style == MarkStyle::tile ? 6.0 : (style == MarkStyle::sheet ? 5.5 : 5.0);
    const QRectF mark(rect.center().x() - inner / 2, rect.center().y() - inner / 2, inner, inner);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const bool dot = style == MarkStyle::cart || type == FoodType::veg;
    if (dot)
        p.drawEllipse(mark);
    else
        p.drawRoundedRect(mark, 1, 1);
    p.restore();
}

FoodTypeMark::FoodTypeMark(FoodType type, MarkStyle style, int size, QWidget *parent)
    : QWidget(parent), _type(type), _style(style)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FoodTypeMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintFoodTypeMark(p, QRectF(rect()), _type, _style);
}

// ---- Side sheet -----------------------------------------------------------------

namespace {
// How far a side sheet's card reaches past the window's right edge.
constexpr int kSheetOverhang = 24;

// A side sheet's two large pictures (the window under it, its sliding card)
// are handed on to the next sheet when it closes. A new picture of that size
// is memory the system maps page by page as it is first written, which costs
// more than copying or drawing into it: each open and each close took one.
struct SparePictures {
    QImage under;
    QImage card;
};

SparePictures &sparePictures()
{
    static SparePictures spare;
    return spare;
}

// The spare picture when it has this size and format, else a new one.
QImage pictureFrom(QImage &spare, const QSize &size, QImage::Format format)
{
    QImage picture = std::exchange(spare, QImage());
    if (picture.size() != size || picture.format() != format)
        picture = QImage(size, format);
    return picture;
}

// picture handed on as the spare, if there is one.
void handOn(QImage &picture, QImage &spare)
{
    if (!picture.isNull())
        spare = std::exchange(picture, QImage());
}

// How far a card's shadow reaches past its left edge.
int shadowReach(const QWidget *card)
{
    const QWidget *shadow = softShadowOf(card);
    return shadow ? qMax(0, card->x() - shadow->x()) : 0;
}
} // namespace

PosSideSheet::PosSideSheet(QWidget *context, int wideWidth, int breakpoint, qreal narrowFactor)
    : OverlayDialog(context, Options{.barrierDismissible = true,
                                     .placement = Placement::center,
                                     .minCardWidth = 0,
                                     .maxCardWidth = 10000,
                                     .widthFactor = 1.0,
                                     .radius = Theme::kRadiusPanel,
                                     .sideMargin = 0}),
      _wideWidth(wideWidth), _breakpoint(breakpoint), _narrowFactor(narrowFactor)
{
    setAccessibleName(QStringLiteral("Dismiss"));
    // The card runs on past the window's right edge by its radius, so only
    // its left corners show rounded; the content keeps clear of that part.
    cardLayout()->setContentsMargins(0, 0, kSheetOverhang, 0);
    cardLayout()->setSpacing(0);
    _animation = new QVariantAnimation(this);
    _animation->setDuration(300);
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _slide = v.toReal();
        _placeSheet();
    });
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        if (_closing)
            return;
        _dropCardPicture();
        _thawBackdrop();
    });
}

void PosSideSheet::_takeCardPicture()
{
    QWidget *sheetCard = card();
    QWidget *shadow = softShadowOf(sheetCard);
    // Only what can show in the sheet: the card's overhang past the edge,
    // and its shadow beyond the card's right edge, above and below, never do.
    const QRect shown(QPoint(sheetCard->x() - shadowReach(sheetCard), 0),
                      QPoint(sheetCard->x() + sheetWidth() - 1, height() - 1));
    const QRect area = (shadow ? (shadow->geometry() | sheetCard->geometry()) : sheetCard->geometry()) & shown;
    const qreal ratio = devicePixelRatioF();
    handOn(_cardPicture, sparePictures().card);
    if (area.isEmpty())
        return; // nothing of it shows: the card paints itself
    QImage picture = pictureFrom(sparePictures().card, (QSizeF(area.size()) * ratio).toSize(),
                                 QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    if (shadow)
        shadow->render(&picture, shadow->pos() - area.topLeft(), QRegion(), QWidget::DrawChildren);
    sheetCard->render(&picture, sheetCard->pos() - area.topLeft(), QRegion(), QWidget::DrawChildren);
    _cardPicture = std::move(picture);
    _cardPictureOffset = area.topLeft() - sheetCard->pos();
    _cardPictureSize = sheetCard->size();
    _cardPictureRect = QRect(area.topLeft(), area.size());
}

void PosSideSheet::_dropCardPicture()
{
    if (_cardPicture.isNull())
        return;
    handOn(_cardPicture, sparePictures().card);
    update(_cardPictureRect);
    _placeSheet();
}

int PosSideSheet::_sheetWidthAt(int width) const
{
    return width > _breakpoint ? qMin(_wideWidth, width) : int(width * _narrowFactor);
}

QRect PosSideSheet::_band(const QSize &size) const
{
    const int left = qMax(0, size.width() - _sheetWidthAt(size.width()) - shadowReach(card()));
    return QRect(left, 0, size.width() - left, size.height());
}

bool PosSideSheet::_copyWindowUnder()
{
    QWidget *host = parentWidget();
    if (!host)
        return false;
    // The sheet stands over the whole window (its host).
    const QRect band = _band(host->size());
    QImage &spare = sparePictures().under;
    if (!copyShownPixels(host, band, spare))
        return false;
    _under = std::exchange(spare, QImage());
    _underRect = band;
    // The window's picture is painted up to date by the copy: beside the
    // band it holds the window until the sheet's first frame.
    _bare = QRegion(host->rect()) - band;
    _frozenSize = host->size();
    return true;
}

void PosSideSheet::_keepUnder(const QRegion &region)
{
    // Called as the sheet paints: what lies under it is painted already.
    const QImage *pixels = windowPixels(this);
    if (!pixels || !paintsIntoWindow(this))
        return;
    const QPoint at = mapTo(window(), QPoint());
    const QRect band = _band(size());
    const qreal ratio = pixels->devicePixelRatio();
    const QSize pictureSize = QRectF(QPointF(band.topLeft() + at) * ratio, QSizeF(band.size()) * ratio).toAlignedRect().size();
    if (band != _underRect || _under.size() != pictureSize || _under.format() != pixels->format()) {
        _under = QImage(pictureSize, pixels->format());
        _under.setDevicePixelRatio(ratio);
        _under.fill(Qt::transparent);
        _underRect = band;
    }
    copyWindowPixels(*pixels, (region & band).translated(at), _under, band.topLeft() + at);
}

void PosSideSheet::setVisible(bool visible)
{
    // The window is copied before the sheet shows over it.
    if (visible && !isVisible() && !_copyWindowUnder())
        _under = QImage();
    OverlayDialog::setVisible(visible);
}

void PosSideSheet::_freezeBackdrop()
{
    QWidget *host = parentWidget();
    if (!host || size().isEmpty())
        return;
    const bool opening = !_underKept;
    if (opening && !_under.isNull() && size() != _frozenSize)
        handOn(_under, sparePictures().under); // copied for a window of another size
    if (_underKept) {
        // Paints waiting under the sheet are copied as they are painted.
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
        // Beside the band the window's picture holds the window under the scrim.
        _bare = QRegion();
        _frozenSize = size();
    } else if (_under.isNull()) {
        _underRect = rect();
        _under = _renderedWindowUnder(_underRect);
        _bare = QRegion();
        _frozenSize = size();
    }
    _underKept = false;
    _frozen = true;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Opening, the scrim is laid over the whole window; closing, it lies
    // there already and only the band changes.
    if (opening)
        update();
    else
        update(_underRect);
}

QImage PosSideSheet::_renderedWindowUnder(const QRect &rect) const
{
    const qreal ratio = devicePixelRatioF();
    QImage picture((QSizeF(rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QWidget *host = parentWidget();
    if (!host)
        return picture;
    const QRect area = rect.translated(mapTo(host, QPoint()));
    host->render(&picture, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
    // The window's widgets under this one, bottom first (children stand in
    // stacking order).
    for (QObject *child : host->children()) {
        if (child == this)
            break;
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow() || !widget->isVisible())
            continue;
        const QRect part = area.translated(-widget->pos()) & widget->rect();
        if (!part.isEmpty())
            widget->render(&picture, part.topLeft() + widget->pos() - area.topLeft(), QRegion(part),
                           QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return picture;
}

void PosSideSheet::_thawBackdrop()
{
    if (!_frozen)
        return;
    _frozen = false;
    _bare = QRegion();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The window under the sheet paints again, and the sheet copies it.
    _underKept = true;
    update();
}

void PosSideSheet::_paintFrozen(const QRegion &region)
{
    // Asked before a painter of this sheet is open.
    const bool intoWindow = paintsIntoWindow(this);
    QPainter p(this);
    const qreal ratio = _under.devicePixelRatio();
    for (const QRect &rect : region & _underRect)
        p.drawImage(rect, _under,
                    QRectF(QPointF(rect.topLeft() - _underRect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
    QRegion scrim = region;
    const QRegion beside = region - _underRect;
    if (intoWindow) {
        // Beside the band the window's picture holds the window: bare where
        // the first frame has not laid the scrim yet, under it everywhere else.
        scrim -= beside - _bare;
        _bare -= beside;
    } else if (!beside.isEmpty()) {
        // A grab of the sheet: the window under it is rendered into it there.
        const QRect bounds = beside.boundingRect();
        p.setClipRegion(beside);
        p.drawImage(bounds.topLeft(), _renderedWindowUnder(bounds));
    }
    p.setClipRegion(scrim);
    p.fillRect(rect(), Theme::color(Theme::kBlack, 0.5)); // the scrim OverlayDialog lays
}

void PosSideSheet::paintEvent(QPaintEvent *event)
{
    if (_frozen && !_under.isNull()) {
        _paintFrozen(event->region());
    } else {
        if (_underKept)
            _keepUnder(event->region());
        OverlayDialog::paintEvent(event);
    }
    if (!_cardPicture.isNull()) {
        QPainter p(this);
        p.drawImage(_cardPictureRect.topLeft(), _cardPicture);
    }
}

void PosSideSheet::mousePressEvent(QMouseEvent *event)
{
    // A press on the sliding card is the card's, not the barrier's.
    if (!_cardPicture.isNull() && _cardPictureRect.contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    OverlayDialog::mousePressEvent(event);
}

void PosSideSheet::hideEvent(QHideEvent *event)
{
    OverlayDialog::hideEvent(event);
    handOn(_cardPicture, sparePictures().card);
    _frozen = false;
    _underKept = false;
    handOn(_under, sparePictures().under);
    _underRect = QRect();
    _bare = QRegion();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

int PosSideSheet::sheetWidth() const
{
    return _sheetWidthAt(width());
}

void PosSideSheet::_placeSheet()
{
    const int sw = sheetWidth();
    card()->setMinimumWidth(0);
    card()->setMaximumWidth(QWIDGETSIZE_MAX);
    card()->setFixedWidth(sw + kSheetOverhang);
    const int x = width() - sw + int(std::round(sw * _slide));
    if (_cardPicture.isNull()) {
        card()->setGeometry(x, 0, sw + kSheetOverhang, height());
        return;
    }
    // Sliding: the card (and its shadow) wait past the edge, their picture
    // moves. A window resized meanwhile gets a picture of the card resized.
    const QSize cardSize(sw + kSheetOverhang, height());
    if (cardSize != _cardPictureSize) {
        card()->setGeometry(x, 0, cardSize.width(), cardSize.height());
        _takeCardPicture();
    }
    card()->setGeometry(width() - _cardPictureOffset.x(), 0, cardSize.width(), cardSize.height());
    const QRect was = _cardPictureRect;
    _cardPictureRect.moveTopLeft(QPoint(x, 0) + _cardPictureOffset);
    update(QRegion(was) + _cardPictureRect);
}

void PosSideSheet::resizeEvent(QResizeEvent *event)
{
    OverlayDialog::resizeEvent(event);
    if (_frozen && size() != _frozenSize) {
        // The window is painted anew at its new size, and the band moved:
        // until the slide ends its frames paint the window under the sheet.
        _frozen = false;
        _bare = QRegion();
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        _underKept = true;
        update();
    }
    _placeSheet();
}

void PosSideSheet::showEvent(QShowEvent *event)
{
    OverlayDialog::showEvent(event);
    _closing = false;
    _animation->stop();
    _animation->setStartValue(1.0);
    _animation->setEndValue(0.0);
    _slide = 1.0;
    handOn(_cardPicture, sparePictures().card);
    _placeSheet();
    _freezeBackdrop();
    _takeCardPicture();
    _placeSheet();
    _animation->start();
}

bool PosSideSheet::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = OverlayDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Resize)
        _placeSheet();
    return handled;
}

void PosSideSheet::done(int result)
{
    if (_closing || !isVisible()) {
        OverlayDialog::done(result);
        return;
    }
    _closing = true;
    _animation->stop();
    _freezeBackdrop();
    if (_cardPicture.isNull()) {
        _takeCardPicture();
        _placeSheet();
    }
    _animation->setStartValue(_slide);
    _animation->setEndValue(1.0);
    QPointer<PosSideSheet> self(this);
    connect(_animation, &QVariantAnimation::finished, this, [self, result] {
        if (self && self->_closing)
            self->OverlayDialog::done(result);
    }, Qt::SingleShotConnection);
    _animation->start();
}

// ---- Pictures ----------------------------------------------------------------------

std::optional<QString> resolvedImageUrl(const QString &raw)
{
    const QString url = raw.trimmed();
    if (url.startsWith(QLatin1String("assets/")))
        return url;
    return PictureAddress::absolute(url);
}

QPixmap cachedNetworkPicture(const QString &url)
{
    return QPixmap::fromImage(ImageLoader::instance().cached(url));
}

bool networkPictureFailed(const QString &url)
{
    return ImageLoader::instance().hasFailed(url);
}

void loadNetworkPicture(const QString &url, QObject *receiver, std::function<void(const QPixmap &)> done)
{
    ImageLoader::instance().load(url, receiver, [done = std::move(done)](const QImage &picture) {
        done(QPixmap::fromImage(picture));
    });
}

// ---- Texts ----------------------------------------------------------------------------

QString cleanOrderNumberText(const QString &text)
{
    QString n = text.trimmed();
    for (;;) {
        qsizetype i = 0;
        while (i < n.size()) {
            if (n.at(i) == QLatin1Char('#') || n.at(i).isSpace()) {
                ++i;
            } else if (n.mid(i, 5).compare(QLatin1String("order"), Qt::CaseInsensitive) == 0) {
                i += 5;
            } else {
                break;
            }
        }
        if (i == 0)
            break;
        n = n.mid(i).trimmed();
    }
    return n.isEmpty() ? QStringLiteral("1") : n;
}

std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

bool tableHasRunningOrder(const RestaurantTable &table)
{
    if (table.activeOrderNumber && *table.activeOrderNumber > 0)
        return true;
    return table.activeOrderId && !table.activeOrderId->isEmpty();
}

QString orderTypeRibbonLabel(OrderType type, const QString &platformName)
{
    switch (type) {
    case OrderType::dineIn: return QStringLiteral("Dine In");
    case OrderType::delivery: return QStringLiteral("Delivery (") + platformName + QStringLiteral(")");
    case OrderType::takeaway: return QStringLiteral("Pickup / Takeaway");
    }
    return {};
}

// ---- Billing seam -------------------------------------------------------------------------

std::function<void(QWidget *, const PaymentRequest &)> &PosBilling::paymentHook()
{
    static std::function<void(QWidget *, const PaymentRequest &)> hook;
    return hook;
}

std::function<void(QWidget *, const ReceiptPreviewRequest &)> &PosBilling::receiptPreviewHook()
{
    static std::function<void(QWidget *, const ReceiptPreviewRequest &)> hook;
    return hook;
}

void PosBilling::openPayment(QWidget *context, const BillingStores &stores, const PaymentRequest &request)
{
    if (auto &hook = paymentHook()) {
        hook(context, request);
        return;
    }
    PaymentDialog::show(context, stores, {.existingOrderId = request.existingOrderId,
                                     .customAmount = request.customAmount,
                                     .customOrderNumber = request.customOrderNumber});
}

void PosBilling::openReceiptPreview(QWidget *context, const BillingStores &stores,
                                    const ReceiptPreviewRequest &request)
{
    if (auto &hook = receiptPreviewHook()) {
        hook(context, request);
        return;
    }
    ReceiptPreviewDialog::show(context, stores, {.isKot = request.isKot,
                                            .order = request.order,
                                            .items = request.items,
                                            .kotNumber = request.kotNumber});
}

// ---- Builders ---------------------------------------------------------------------------------

Coalescer::Coalescer(QObject *owner, std::function<void()> action) : _owner(owner), _action(std::move(action)) {}

void Coalescer::schedule()
{
    if (_pending || !_owner)
        return;
    _pending = true;
    QTimer::singleShot(0, _owner.data(), [this] {
        _pending = false;
        _action();
    });
}

void askBeforeDiscarding(QWidget *context, const QString &question, std::function<void()> open)
{
    if (question.isEmpty()) {
        open();
        return;
    }
    auto *asked = pos::question(context, QStringLiteral("discardUnsentDialog"), QStringLiteral("Discard unsent items?"),
                                question, QStringLiteral("Keep Items"), QStringLiteral("keepUnsentButton"),
                                QStringLiteral("Discard & Open"), QStringLiteral("discardUnsentButton"),
                                ui::ButtonVariant::danger, true);
    QObject::connect(asked, &QDialog::finished, asked, [asked, open = std::move(open)](int result) {
        asked->deleteLater();
        if (result == 1)
            open();
    });
    asked->open();
    asked->raise();
}

} // namespace dinevo::pos
