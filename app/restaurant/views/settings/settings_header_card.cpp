/*
 * Builds the profile card as a tree of widgets from one settings value, with the logo box on the
 * left and a text column on the right. The card has no update call: the tile's picture is its only
 * changing state, so new settings or a new upload state need a new card. A stored logo is the one
 * thing that may arrive after building, through the image loader's callback. The tile and its
 * badge both lead to the same callback for picking a logo.
 */
#include "restaurant/views/settings/settings_header_card.h"

#include "platform/image_loader.h"
#include "platform/notices.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/settings/outlet_parts.h"
#include "restaurant/views/settings/settings_parts.h"
#include "widgets/ui/looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/box_looks.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// The 68 × 68 logo tile: the pending file, else the stored logo, else the
// restaurant icon; a brand-coloured border while a logo is pending.
class LogoTile : public QWidget {
public:
    // May stay empty; the release handler checks it before calling.
    std::function<void()> onTap;

    LogoTile(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("logoTile"));
        setFixedSize(68, 68);
        setCursor(Qt::PointingHandCursor);
    }
    // A null image is allowed and brings back the cutlery icon, so a pending file that cannot be
    // read shows the icon inside the pending border. The two properties mirror the drawn state for
    // code outside this class.
    void setPicture(const QImage &image, bool pending)
    {
        _image = image;
        _pending = pending;
        setProperty("pending", pending);
        setProperty("showsPicture", !image.isNull());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const qreal border = _pending ? 2.5 : 1.0;
        // A stroke lies half on each side of its path, so the path is inset by half the border to
        // keep the whole stroke inside the widget. A pending border of 2.5 insets by 1.25 and
        // leaves 65.5 of the 68 pixels; a plain one insets by 0.5 and leaves 67.
        const QRectF r = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        QPainterPath path;
        path.addRoundedRect(r, 14, 14);
        p.fillPath(path, Theme::color(Theme::kWhite));
        if (!_image.isNull()) {
            p.save();
            // The clip rounds the picture's corners. It must be undone before the border is drawn,
            // or the outer half of that stroke would be cut away.
            p.setClipPath(path);
            // The whole picture is fitted, not cropped: 200 × 100 in the 67-pixel square becomes
            // 67 × 33, centred with the white fill showing above and below.
            const QSize s = _image.size().scaled(r.size().toSize(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(r.center().x() - s.width() / 2.0, r.center().y() - s.height() / 2.0, s.width(), s.height()), _image);
            p.restore();
        } else {
            // The icon is centred: (68 - 30) / 2 = 19.
            p.drawPixmap(QRect(19, 19, 30, 30), ui::pixmap(ui::Glyph::cutlery, Theme::color(Theme::kPrimary), 30));
        }
        // The border comes last so that it covers the picture's edge.
        p.setPen(QPen(_pending ? Theme::color(Theme::kSeed) : Theme::color(Theme::kBorderStrong), border));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && onTap)
            onTap();
    }

private:
    QImage _image;
    bool _pending = false;
};

// A camera, the glyph of the logo tile's badge.
QIcon cameraIcon()
{
    // The points lie in the icon's own 14 × 14 space: a body from y 4.5 to 11.8 with a raised hump
    // between x 5.4 and 8.6, and the lens as a circle centred under that hump at x 7.
    return SettingsParts::outlineIcon(
        14, 1.4, {{1.5, 4.5}, {4.2, 4.5}, {5.4, 2.5}, {8.6, 2.5}, {9.8, 4.5}, {12.5, 4.5}, {12.5, 11.8}, {1.5, 11.8}},
        [](QPainter &p) { p.drawEllipse(QPointF(7.0, 7.9), 2.3, 2.3); });
}

// The logo tile (the picture being uploaded, else the restaurant's logo)
// with its camera badge, which turns while the logo uploads.
QWidget *logoWithBadge(QWidget *card, const RestaurantSettingsData &settings, const PendingPicture &pendingLogo,
                       bool uploadingLogo, const std::function<void()> &onPickLogo)
{
    // The children are placed by hand, without a layout. The 26-pixel badge at 52 ends at 78, so
    // it overhangs the 68-pixel tile by 10 on the right and at the bottom, and the box must be
    // that much larger than the tile.
    auto *logoBox = new QWidget(card);
    logoBox->setFixedSize(78, 78);
    auto *tile = new LogoTile(logoBox);
    tile->move(0, 0);
    tile->onTap = onPickLogo;
    // A pending file wins over the stored logo, so the new choice is seen before the settings
    // carry it. With neither, the tile keeps its null image and draws the icon.
    if (pendingLogo.isSet()) {
        tile->setPicture(QImage(pendingLogo.path), true);
    } else if (!settings.logoUrl.isEmpty()) {
        const QString address = PicturePicker::_resolvePhotoUrl(settings.logoUrl);
        tile->setProperty("address", address);
        // The card may be rebuilt while the picture is still loading, so the callback holds a
        // guarded pointer that turns null when the tile is deleted.
        QPointer<LogoTile> guard(tile);
        ImageLoader::instance().load(address, tile, [guard](const QImage &image) {
            if (guard)
                guard->setPicture(image, false); // a failed load keeps the restaurant icon
        });
    }
    PaintedLook badgeLook = ui::dotLook(Theme::color(Theme::kSeed)); // a disc ringed in white
    badgeLook.border = Theme::color(Theme::kWhite);
    badgeLook.borderWidth = 2;
    // Made after the tile, so it is stacked above it where the two overlap.
    auto *badge = new PaintedButton(QString(), badgeLook, logoBox);
    badge->setObjectName(QStringLiteral("logoCameraBadge"));
    badge->setFixedSize(26, 26);
    badge->move(52, 52);
    if (uploadingLogo) {
        // The ring takes the place of the icon and is centred in the badge: (26 - 14) / 2 = 6.
        auto *ring = new SpinnerRing(Theme::color(Theme::kWhite), 14, 2.0, badge);
        ring->setObjectName(QStringLiteral("logoUploadSpinner"));
        ring->move(6, 6);
    } else {
        badge->setIcon(cameraIcon());
        badge->setIconSize(QSize(14, 14));
    }
    QObject::connect(badge, &QPushButton::clicked, badge, onPickLogo);
    return logoBox;
}

// The customer site's address and "Copy Link".
QHBoxLayout *customerSiteRow(QWidget *card, const QString &url)
{
    auto *linkRow = new QHBoxLayout;
    linkRow->setSpacing(6);
    linkRow->addWidget(new ui::IconLabel(ui::Glyph::external, Theme::color(Theme::kPrimary), 14, card));
    auto *link = new ElidedLabel(url, card);
    link->setObjectName(QStringLiteral("customerSiteLink"));
    link->setFont(ui::font(ui::TextRole::label));
    link->setColor(Theme::color(Theme::kPrimary));
    // The stretch gives the address the spare width and keeps the button at the right end.
    linkRow->addWidget(link, 1);
    auto *copy = ui::button(QStringLiteral("Copy Link"),
                            ui::ButtonVariant::ghost, std::nullopt, QStringLiteral("copySiteLink"));
    copy->setFont(ui::font(ui::TextRole::strong));
    // The address is captured by value because the click comes long after the reference has ended.
    // Copying uses this full text, not what the label has room to show.
    QObject::connect(copy, &QPushButton::clicked, copy, [url] {
        outlet::copyToClipboard(url);
        notice::info(QStringLiteral("Customer site link copied"));
    });
    linkRow->addWidget(copy);
    return linkRow;
}

// The restaurant's name with its approval, the currency and the site link.
QVBoxLayout *headerTexts(QWidget *card, const RestaurantSettingsData &settings)
{
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    auto *name = ui::sizedLabel(settings.name.isEmpty() ? QStringLiteral("Restaurant") : settings.name, ui::TextRole::title, QFont::ExtraBold,
                               Theme::kTextPrimary, card);
    name->setObjectName(QStringLiteral("headerName"));
    nameRow->addWidget(name);
    nameRow->addWidget(ui::pill(settings.approvalStatus.isEmpty() ? QStringLiteral("Approved") : settings.approvalStatus,
                                ui::pillLook(Theme::kSuccessDark, Theme::kSuccessTint),
                                QStringLiteral("approvalBadge"), card));
    // Takes up the spare width so that the badge stays next to the name.
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    // The symbol alone decides whether the line appears; the code is not checked. INR with ₹ reads
    // "Currency: INR (₹)".
    if (!settings.currencySymbol.isEmpty()) {
        auto *currency = ui::sizedLabel(QStringLiteral("Currency: ") + settings.currencyCode + QStringLiteral(" (")
                                           + settings.currencySymbol + QStringLiteral(")"),
                                       ui::TextRole::label, Theme::kTextSecondary, card);
        currency->setObjectName(QStringLiteral("headerCurrency"));
        texts->addWidget(currency);
    }
    if (!settings.customerSiteUrl.isEmpty())
        texts->addLayout(customerSiteRow(card, settings.customerSiteUrl));
    return texts;
}

} // namespace

// The card is created without a parent, so the caller must put it in a layout or otherwise own it.
// The callback must not be empty, since the badge calls it unchecked; it is copied into the
// widgets and need not outlive this call.
QFrame *settingsHeaderCard(const RestaurantSettingsData &settings, const PendingPicture &pendingLogo, bool uploadingLogo,
                           const std::function<void()> &onPickLogo)
{
    auto *card = ui::borderedBox(18);
    card->setObjectName(QStringLiteral("settingsHeaderCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(20, 18, 20, 18);
    row->setSpacing(16);
    row->addWidget(logoWithBadge(card, settings, pendingLogo, uploadingLogo, onPickLogo), 0, Qt::AlignTop);
    row->addLayout(headerTexts(card, settings), 1);
    return card;
}

} // namespace dinevo
