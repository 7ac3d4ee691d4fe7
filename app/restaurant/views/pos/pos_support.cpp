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
    const QRect area = shadow ? (shadow->geometry() | sheetCard->geometry()) : sheetCard->geometry();
    const qreal ratio = devicePixelRatioF();
    handOn(_cardPicture, sparePictures().card);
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

bool PosSideSheet::_copyWindowUnder()
{
    QWidget *host = parentWidget();
    if (!host)
        return false;
    QImage &spare = sparePictures().under;
    if (!copyShownPixels(host, host->rect(), spare))
        return false;
    _under = std::exchange(spare, QImage());
    return true;
}

void PosSideSheet::_keepUnder(const QRegion &region)
{
    // Called as the sheet paints: what lies under it is painted already.
    const QImage *pixels = windowPixels(this);
    if (!pixels || !paintsIntoWindow(this))
        return;
    const QPoint at = mapTo(window(), QPoint());
    if (_under.size() != pixels->size() || _under.format() != pixels->format()) {
        _under = QImage(pixels->size(), pixels->format());
        _under.setDevicePixelRatio(pixels->devicePixelRatio());
        _under.fill(Qt::transparent);
    }
    copyWindowPixels(*pixels, region.translated(at), _under);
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
    if (_underKept) {
        // Paints waiting under the sheet are copied as they are painted.
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    } else if (_under.isNull()) {
        const qreal ratio = devicePixelRatioF();
        QImage picture((QSizeF(host->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        host->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // The window's widgets under this one, bottom first (children stand
        // in stacking order).
        for (QObject *child : host->children()) {
            if (child == this)
                break;
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isWindow() && widget->isVisible())
                widget->render(&picture, widget->pos(), QRegion(),
                               QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
        _under = picture;
    }
    _underKept = false;
    _frozen = true;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    update();
}

void PosSideSheet::_thawBackdrop()
{
    if (!_frozen)
        return;
    _frozen = false;
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The window under the sheet paints again, and the sheet copies it.
    _underKept = true;
    update();
}

void PosSideSheet::paintEvent(QPaintEvent *event)
{
    if (_frozen && !_under.isNull()) {
        QPainter p(this);
        const QRect exposed = event->rect();
        const QPoint at = mapTo(window(), QPoint());
        const qreal ratio = _under.devicePixelRatio();
        p.drawImage(exposed, _under,
                    QRectF(QPointF(exposed.topLeft() + at) * ratio, QSizeF(exposed.size()) * ratio));
    } else if (_underKept) {
        _keepUnder(event->region());
    }
    OverlayDialog::paintEvent(event);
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
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

int PosSideSheet::sheetWidth() const
{
    const int w = width();
    return w > _breakpoint ? qMin(_wideWidth, w) : int(w * _narrowFactor);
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
