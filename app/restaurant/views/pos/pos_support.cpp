#include "restaurant/views/pos/pos_support.h"

#include "platform/image_loader.h"
#include "platform/picture_address.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "platform/notices.h"
#include "restaurant/views/billing/payment_dialog.h"
#include "restaurant/views/billing/receipt_preview_dialog.h"
#include "widgets/overlay_dialog.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/dialog_frame.h"
#include "widgets/ui/surface.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>
#include <QVBoxLayout>

namespace dinevo::pos {

namespace {

// Stroked glyph bodies on a 24 × 24 grid.
const char *glyph(Icon icon)
{
    switch (icon) {
    case Icon::search: return R"(<circle cx="11" cy="11" r="6.5"/><path d="M16 16l4.5 4.5"/>)";
    case Icon::close: return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case Icon::plus: return R"(<path d="M12 5v14M5 12h14"/>)";
    case Icon::minus: return R"(<path d="M5 12h14"/>)";
    case Icon::trash: return R"(<path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13M10 11v6M14 11v6"/>)";
    case Icon::note: return R"(<path d="M5 3h10l4 4v14H5z"/><path d="M15 3v4h4M8 12h8M8 16h5"/>)";
    case Icon::noteFilled: return R"(<path d="M5 3h10l4 4v14H5z" fill="currentColor"/><path d="M8 12h8M8 16h5" stroke="white"/>)";
    case Icon::noteAdd: return R"(<path d="M13 3H5v18h14V9"/><path d="M13 3l6 6h-6zM12 12v6M9 15h6"/>)";
    case Icon::personAdd: return R"(<circle cx="9" cy="8" r="3.5"/><path d="M2.5 20a6.5 6.5 0 0 1 13 0M19 8v6M16 11h6"/>)";
    case Icon::person: return R"(<circle cx="12" cy="8" r="4"/><path d="M4.5 21a7.5 7.5 0 0 1 15 0"/>)";
    case Icon::phone: return R"(<path d="M5 3h4l2 5-2.5 1.5a11 11 0 0 0 6 6L16 13l5 2v4a2 2 0 0 1-2 2A16 16 0 0 1 3 5a2 2 0 0 1 2-2z"/>)";
    case Icon::email: return R"(<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M3 7l9 6 9-6"/>)";
    case Icon::pin: return R"(<path d="M12 21s-7-6.5-7-12a7 7 0 0 1 14 0c0 5.5-7 12-7 12z"/><circle cx="12" cy="9" r="2.5"/>)";
    case Icon::cart: return R"(<path d="M3 4h2.5l2.2 11h10.6l2-8H7"/><circle cx="9.5" cy="19.5" r="1.5"/><circle cx="17" cy="19.5" r="1.5"/>)";
    case Icon::bag: return R"(<path d="M5 8h14l-1 13H6z"/><path d="M9 10V6a3 3 0 0 1 6 0v4"/>)";
    case Icon::truck: return R"(<path d="M2 6h11v10H2zM13 9h4l4 4v3h-8"/><circle cx="6" cy="18" r="2"/><circle cx="17" cy="18" r="2"/>)";
    case Icon::moped: return R"(<circle cx="6" cy="17" r="3"/><circle cx="18" cy="17" r="3"/><path d="M9 17h6l2-6h-4M14 6h3l1 5M6 14V10h5"/>)";
    case Icon::rider: return R"(<circle cx="6" cy="18" r="2.5"/><circle cx="18" cy="18" r="2.5"/><circle cx="13" cy="4.5" r="1.8"/><path d="M8.5 18H15l-2-6 3-2 2 3h2M11 9l-3 3h5M4 11h4v3H4z"/>)";
    case Icon::fastFood: return R"(<path d="M4 11a8 5 0 0 1 16 0zM3 14h18M4 17h16a0 0 0 0 1 0 0 3 3 0 0 1-3 3H7a3 3 0 0 1-3-3z"/>)";
    case Icon::glass: return R"(<path d="M6 3h12l-1.5 17a1 1 0 0 1-1 1h-7a1 1 0 0 1-1-1zM6.5 8h11"/>)";
    case Icon::cutlery: return R"(<path d="M7 3v8a2 2 0 0 0 2 2M11 3v8a2 2 0 0 1-2 2v8M9 3v6"/><path d="M17 3c-2 2-2 6 0 8v10"/>)";
    case Icon::bookmark: return R"(<path d="M6 3h12v18l-6-4-6 4z"/>)";
    case Icon::table: return R"(<path d="M3 9h18M5 9v11M19 9v11M8 9v4h8V9"/><path d="M6 5h12"/>)";
    case Icon::box: return R"(<path d="M3 7l9-4 9 4v10l-9 4-9-4z"/><path d="M3 7l9 4 9-4M12 11v10"/>)";
    case Icon::editDoc: return R"(<path d="M14 3H5v18h14v-8"/><path d="M18 3l3 3-8 8h-3v-3z"/>)";
    case Icon::restart: return R"(<path d="M4 12a8 8 0 1 0 2.5-5.8M4 4v4h4"/>)";
    case Icon::merge: return R"(<path d="M6 3v5a6 6 0 0 0 6 6h0a6 6 0 0 1 6 6v1M18 3v5a6 6 0 0 1-6 6M3 18l3 3 3-3" transform=""/>)";
    case Icon::info: return R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7.5v.5"/>)";
    case Icon::people: return R"(<circle cx="9" cy="8" r="3.5"/><path d="M2.5 20a6.5 6.5 0 0 1 13 0"/><path d="M16 4.5a3.5 3.5 0 0 1 0 7M18 14a6 6 0 0 1 3.5 6"/>)";
    case Icon::receipt: return R"(<path d="M6 3h12v18l-2-1.5-2 1.5-2-1.5-2 1.5-2-1.5L6 21z"/><path d="M9 8h6M9 12h6M9 16h3"/>)";
    case Icon::swap: return R"(<path d="M4 8h14l-3-3M20 16H6l3 3"/>)";
    case Icon::settings: return R"(<circle cx="12" cy="12" r="3"/><path d="M12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9l2.1 2.1M17 17l2.1 2.1M4.9 19.1L7 17M17 7l2.1-2.1"/>)";
    case Icon::chevronRight: return R"(<path d="M9 5l7 7-7 7"/>)";
    case Icon::arrowRight: return R"(<path d="M4 12h16M14 6l6 6-6 6"/>)";
    case Icon::arrowLeft: return R"(<path d="M20 12H4M10 6l-6 6 6 6"/>)";
    case Icon::check: return R"(<path d="M5 12.5l4.5 4.5L19 7"/>)";
    case Icon::checkCircle: return R"(<circle cx="12" cy="12" r="9"/><path d="M8 12.5l3 3 5-6"/>)";
    case Icon::menuBook: return R"(<path d="M4 5.5A2.5 2.5 0 0 1 6.5 3H20v15H6.5A2.5 2.5 0 0 0 4 20.5zM4 20.5A2.5 2.5 0 0 0 6.5 23H20v-5M9 8h7M9 11h5"/>)";
    case Icon::dashboard: return R"(<rect x="3.5" y="3.5" width="7" height="8" rx="1.5"/><rect x="13.5" y="3.5" width="7" height="5" rx="1.5"/><rect x="13.5" y="11.5" width="7" height="9" rx="1.5"/><rect x="3.5" y="14.5" width="7" height="6" rx="1.5"/>)";
    case Icon::orders: return R"(<rect x="5" y="3" width="14" height="18" rx="2"/><path d="M9 8h6M9 12h6M9 16h4"/>)";
    case Icon::refresh: return R"(<path d="M20 12a8 8 0 1 1-2.3-5.7M20 4v4h-4"/>)";
    case Icon::edit: return R"(<path d="M4 20h4L19 9l-4-4L4 16z"/><path d="M13.5 6.5l4 4"/>)";
    case Icon::storefront: return R"(<path d="M3 9l2-5h14l2 5M3 9h18M3 9a3 3 0 0 0 6 0 3 3 0 0 0 6 0 3 3 0 0 0 6 0M5 12v9h14v-9M10 21v-5h4v5"/>)";
    case Icon::twoWheeler: return R"(<circle cx="5.5" cy="17" r="3"/><circle cx="18.5" cy="17" r="3"/><path d="M5.5 17l4-7h5l4 7M12 10l-2-4H7M15 6h2.5"/>)";
    case Icon::filter: return R"(<path d="M3 5h18l-7 8v6l-4 2v-8z"/>)";
    }
    return "";
}

QHash<QString, QPixmap> &pixmapCache()
{
    static QHash<QString, QPixmap> cache;
    return cache;
}

} // namespace

namespace {
// Renders the glyph straight from its SVG (the cache below keeps the result).
void renderIcon(QPainter &painter, const QRectF &rect, Icon icon, const QColor &color, qreal stroke)
{
    QString body = QString::fromLatin1(glyph(icon));
    body.replace(QLatin1String("currentColor"), color.name());
    const QString svg = QStringLiteral(
                            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' fill='none' stroke='%1' "
                            "stroke-opacity='%2' stroke-width='%3' stroke-linecap='round' stroke-linejoin='round'>%4</svg>")
                            .arg(color.name())
                            .arg(color.alphaF())
                            .arg(stroke)
                            .arg(body);
    QSvgRenderer renderer(svg.toUtf8());
    renderer.render(&painter, rect);
}
} // namespace

void paintIcon(QPainter &painter, const QRectF &rect, Icon icon, const QColor &color, qreal stroke)
{
    // Drawn from the cached picture: tiles repaint often.
    const int size = qMax(1, int(std::ceil(qMax(rect.width(), rect.height()))));
    const QPixmap pm = iconPixmap(icon, color, size, stroke);
    painter.drawPixmap(QRectF(rect.center().x() - size / 2.0, rect.center().y() - size / 2.0, size, size), pm,
                       QRectF(QPointF(0, 0), QSizeF(pm.size())));
}

QPixmap iconPixmap(Icon icon, const QColor &color, int size, qreal stroke)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("%1/%2/%3/%4/%5").arg(int(icon)).arg(color.rgba()).arg(size).arg(stroke).arg(dpr);
    auto &cache = pixmapCache();
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        renderIcon(p, QRectF(0, 0, size, size), icon, color, stroke);
    }
    cache.insert(key, pm);
    return pm;
}

QIcon icon(Icon kind, const QColor &color, int size)
{
    return QIcon(iconPixmap(kind, color, size));
}

IconLabel::IconLabel(Icon icon, const QColor &color, int size, QWidget *parent)
    : QWidget(parent), _icon(icon), _color(color), _size(size)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconLabel::setIcon(Icon icon)
{
    _icon = icon;
    update();
}

void IconLabel::setColor(const QColor &color)
{
    _color = color;
    update();
}

void IconLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, iconPixmap(_icon, _color, _size));
}

// ---- Food-type marks -------------------------------------------------------

QColor foodTypeColor(FoodType type, MarkStyle style)
{
    switch (style) {
    case MarkStyle::tile:
        if (type == FoodType::veg)
            return Theme::color(Theme::kGreen600);
        if (type == FoodType::egg)
            return Theme::color(Theme::kAmber500);
        return Theme::color(Theme::kRose600);
    case MarkStyle::sheet:
        switch (type) {
        case FoodType::veg: return Theme::color(Theme::kGreen600);
        case FoodType::egg: return Theme::color(Theme::kAmber600);
        case FoodType::drink: return Theme::color(Theme::kBlue600);
        case FoodType::halal: return Theme::color(Theme::kTeal600);
        case FoodType::nonVeg:
        case FoodType::other: return Theme::color(Theme::kRed600);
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
} // namespace

PosSideSheet::PosSideSheet(QWidget *context, int wideWidth, int breakpoint, qreal narrowFactor)
    : OverlayDialog(context, Options{.barrierOpacity = 0.5,
                                     .barrierDismissible = true,
                                     .placement = Placement::center,
                                     .minCardWidth = 0,
                                     .maxCardWidth = 10000,
                                     .widthFactor = 1.0,
                                     .radius = 24,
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
        if (!_closing)
            _thawBackdrop();
    });
}

void PosSideSheet::_freezeBackdrop()
{
    QWidget *host = parentWidget();
    if (!host || size().isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    QPixmap picture((QSizeF(host->size()) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    host->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // The window's widgets under this one, bottom first (children stand in
    // stacking order).
    for (QObject *child : host->children()) {
        if (child == this)
            break;
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow() && widget->isVisible())
            widget->render(&picture, widget->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    _backdrop = picture;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    update();
}

void PosSideSheet::_thawBackdrop()
{
    if (_backdrop.isNull())
        return;
    _backdrop = QPixmap();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
}

void PosSideSheet::paintEvent(QPaintEvent *event)
{
    if (!_backdrop.isNull()) {
        QPainter p(this);
        const QRect exposed = event->rect();
        const qreal ratio = _backdrop.devicePixelRatio();
        p.drawPixmap(exposed, _backdrop, QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));
    }
    OverlayDialog::paintEvent(event);
}

void PosSideSheet::hideEvent(QHideEvent *event)
{
    OverlayDialog::hideEvent(event);
    _thawBackdrop();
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
    card()->setGeometry(x, 0, sw + kSheetOverhang, height());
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
    _placeSheet();
    _freezeBackdrop();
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

void PosBilling::openPayment(QWidget *context, const PaymentRequest &request)
{
    if (auto &hook = paymentHook()) {
        hook(context, request);
        return;
    }
    PaymentDialog::show(context, {.existingOrderId = request.existingOrderId,
                                     .customAmount = request.customAmount,
                                     .customOrderNumber = request.customOrderNumber});
}

void PosBilling::openReceiptPreview(QWidget *context, const ReceiptPreviewRequest &request)
{
    if (auto &hook = receiptPreviewHook()) {
        hook(context, request);
        return;
    }
    ReceiptPreviewDialog::show(context, {.isKot = request.isKot,
                                            .order = request.order,
                                            .items = request.items,
                                            .kotNumber = request.kotNumber});
}

// ---- Builders ---------------------------------------------------------------------------------

QLabel *makeLabel(const QString &text, qreal pixelSize, int weight, QRgb colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(Theme::font(pixelSize, weight));
    setLabelColour(label, QColor::fromRgba(colour));
    return label;
}

void setLabelColour(QLabel *label, const QColor &colour)
{
    setTextColor(label, colour);
}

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

namespace {

// A question on the kit's dialog frame: the title, the message (named
// "deleteMessage") and, at the right end, the keep and confirm buttons.
// Keep leaves it with 0, confirm with 1. Opened without waiting, it deletes
// itself once finished.
ui::DialogFrame *question(QWidget *context, const QString &name, const QString &title, const QString &message,
                          const QString &keepText, const QString &keepName, const QString &confirmText,
                          const QString &confirmName, ui::ButtonVariant confirmVariant, bool barrierDismissible)
{
    const auto plain = [](QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); };
    auto *dialog = new ui::DialogFrame(context, {.name = name,
                                                 .title = title,
                                                 .cancelText = plain(keepText),
                                                 .cancelName = keepName,
                                                 .actionText = plain(confirmText),
                                                 .actionName = confirmName,
                                                 .actionVariant = confirmVariant,
                                                 .barrierDismissible = barrierDismissible});
    auto *text = ui::sizedLabel(message, 13, QFont::Medium, Theme::kTextBody, dialog->card());
    text->setObjectName(QStringLiteral("deleteMessage"));
    text->setWordWrap(true);
    dialog->body()->addWidget(text);
    QPointer<ui::DialogFrame> self(dialog);
    QObject::connect(dialog->actionButton(), &QPushButton::clicked, dialog, [self] {
        if (self)
            self->done(1);
    });
    return dialog;
}

} // namespace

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

QCoro::Task<bool> askYesNo(QString title, QString message, QString yesText, QString noText)
{
    QWidget *context = QApplication::activeWindow();
    if (!context) {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && !qobject_cast<OverlayDialog *>(top)) {
                context = top;
                break;
            }
        }
    }
    auto *asked = question(context, QStringLiteral("cashierQuestionDialog"), title, message, noText,
                           QStringLiteral("answerNoButton"), yesText, QStringLiteral("answerYesButton"),
                           ui::ButtonVariant::primary, false);
    const int answer = co_await asked->openAndWait();
    co_return answer == 1;
}

} // namespace dinevo::pos
