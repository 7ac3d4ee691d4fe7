/*
 * Puts up a card with a table's QR picture, a caption and a Close button. The card is built around
 * an empty picture label, the picture is requested and the card is opened, so a reply from the
 * network fills the label later, from the event loop. A missing address, a failed request and
 * bytes that are not an image all end in the same drawn notice.
 */
#include "restaurant/views/areas/table_qr_dialog.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/overlay_sheet.h"
#include "widgets/ui/surface.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// The QR picture's 180 px place (in *picture) on a tile.
QWidget *qrTile(QLabel **picture)
{
    auto *tile = new PaintedBox(ui::boxLook(ui::BoxVariant::tile));
    tile->setObjectName(QStringLiteral("qrTile"));
    // 12 px of margin on each side of the 180 px picture: 180 + 2 * 12 = 204.
    tile->setFixedSize(180 + 24, 180 + 24);
    auto *tv = new QVBoxLayout(tile);
    tv->setContentsMargins(12, 12, 12, 12);
    auto *image = new QLabel;
    image->setObjectName(QStringLiteral("qrImage"));
    image->setFixedSize(180, 180);
    image->setAlignment(Qt::AlignCenter);
    tv->addWidget(image);
    *picture = image;
    return tile;
}

// A warning and "QR Image not available" in the picture's place.
void showBroken(QLabel *image)
{
    image->setProperty("broken", true);
    QPixmap pm(180, 180);
    pm.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the label gets the pixmap, which must not be
        // shared while it is still being painted on.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // x = (180 - 40) / 2 = 70 centres the icon; it ends at y = 92, 8 px above the text.
        p.drawPixmap(70, 52, ui::pixmap(ui::Glyph::warning, QColor(Theme::kTextMuted), 40));
        p.setPen(QColor(Theme::kTextSecondary));
        p.setFont(ui::font(ui::TextRole::caption));
        p.drawText(QRect(0, 100, 180, 24), Qt::AlignCenter, QStringLiteral("QR Image not available"));
    }
    image->setPixmap(pm);
    // The words above are only pixels, so a screen reader needs them here as well.
    image->setAccessibleName(QStringLiteral("QR Image not available"));
}

// The table's QR picture, fetched only from an http(s) address.
void loadQrPicture(OverlayDialog *dialog, QLabel *image, const RestaurantTable &table)
{
    // A table without an address gives an empty QUrl, which is not valid and takes the same branch
    // as a malformed one.
    const QUrl url(table.qrCodeUrl.value_or(QString()));
    const QString scheme = url.scheme().toLower();
    // The network manager can open other schemes too, such as file:, so the scheme is checked
    // before it is asked.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        showBroken(image);
        return;
    }
    auto *network = new QNetworkAccessManager(dialog);
    QNetworkRequest request(url);
    // Follows redirects, but not from https down to http; such a redirect ends as an error and
    // shows the notice.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network->get(request);
    // With the label as context the connection goes when the label does, so the captured pointer
    // is not used after its deletion.
    QObject::connect(reply, &QNetworkReply::finished, image, [reply, image] {
        // The reply is still emitting its signal here, so it is deleted later, from the event
        // loop; its bytes can still be read below.
        reply->deleteLater();
        QPixmap pm;
        if (reply->error() == QNetworkReply::NoError && pm.loadFromData(reply->readAll())) {
            // Fits the picture inside the square without distortion: 400 x 200 becomes 180 x 90,
            // centred by the label's alignment.
            image->setPixmap(pm.scaled(180, 180, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            image->setProperty("loaded", true);
        } else {
            showBroken(image);
        }
    });
}

} // namespace

// The table is read only during this call; no handler captures it, so the reference need not
// outlive it.
void TableQrDialog::show(QWidget *context, const RestaurantTable &table)
{
    auto *dialog = ui::overlayDialog(context, QStringLiteral("TableQrDialog"), {.width = 340});
    auto *lay = dialog->cardLayout();
    lay->addWidget(ui::overlayTitleRow(dialog, QStringLiteral("Table %1 QR Code").arg(table.tableCode)));
    QLabel *image = nullptr;
    lay->addWidget(qrTile(&image), 0, Qt::AlignHCenter);
    auto *caption = ui::sizedLabel(QStringLiteral("Scan to order from Table %1").arg(table.tableCode), ui::TextRole::label,
                         Theme::kTextSecondary);
    caption->setObjectName(QStringLiteral("qrCaption"));
    caption->setAlignment(Qt::AlignCenter);
    lay->addWidget(caption);
    auto *close = ui::button(QStringLiteral("Close"), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("closeQrButton"));
    close->setFixedHeight(42);
    QPointer<OverlayDialog> d(dialog);
    QObject::connect(close, &QPushButton::clicked, dialog, [d] {
        if (d)
            d->done(0);
    });
    lay->addWidget(close);
    // An unusable address draws its notice right here, so the card already opens with it.
    loadQrPicture(dialog, image, table);
    ui::openOverlay(dialog);
}

} // namespace dinevo
