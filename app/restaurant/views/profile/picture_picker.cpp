/*
 * Asks the user where a picture should come from, fetches the picked file's path and asks whether
 * to upload it now; a separate part builds addresses for stored photos and for avatars drawn from
 * a name. The steps do not call one another: the source sheet yields a source, pick() turns a
 * source into a path or an error, and confirmUpload() turns a path into yes or no, so the caller
 * chains them and does the upload itself. One set of texts and preview settings shapes both the
 * sheet and the dialog, for a profile photo or a restaurant logo.
 */
#include "restaurant/views/profile/picture_picker.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/painted_parts.h"

#include "engine/channels.h"
#include "platform/picture_address.h"
#include "platform/theme.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/button.h"
#include "widgets/ui/overlay_sheet.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// Shared by the whole process. An engaged but empty string still counts as an override: it hides
// the environment and the settings, and avatarByNameUrl() then returns nothing. Only nullopt
// brings the normal lookup back.
std::optional<QString> g_avatarServiceOverride;

// A tile of the choice sheet: a tinted square with its glyph and a label.
class SourceTile : public QWidget {
public:
    SourceTile(bool camera, const QString &text, QWidget *parent) : QWidget(parent), _camera(camera), _text(text)
    {
        setCursor(Qt::PointingHandCursor);
        // The painted parts use fixed offsets from the top: the disc spans 14 to 58 and the label
        // 66 to 92, which leaves 12 px below. Change the height together with those numbers.
        setFixedHeight(104);
        setMinimumWidth(120);
        // Makes Qt repaint the tile when the pointer enters or leaves; paintEvent() picks its
        // tints by underMouse(), which would otherwise go stale.
        setAttribute(Qt::WA_Hover);
    }
    std::function<void()> onTap;
    QString text() const { return _text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the 1 px outline on whole pixels, so it stays sharp and is
        // not cut at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(Theme::color(Theme::kPrimary, underMouse() ? 0.5 : 0.2), 1));
        p.setBrush(Theme::color(Theme::kPrimary, underMouse() ? 0.1 : 0.05));
        p.drawRoundedRect(r, Theme::kRadiusLarge, Theme::kRadiusLarge);
        // Centred on the current width, as the layout stretches the tile: at 200 px wide the disc
        // runs from x = 78 to 122.
        const QRectF iconBox(width() / 2.0 - 22, 14, 44, 44);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::color(Theme::kPrimary, 0.12));
        p.drawEllipse(iconBox);
        // Leaves 22 by 20 px for the glyph. Both drawings below are placed relative to this box,
        // so they move with the disc.
        const QRectF g = iconBox.adjusted(11, 12, -11, -12);
        QPen pen(Theme::color(Theme::kPrimary), 1.8);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (_camera) {
            // A camera body, its lens and the viewfinder bump.
            p.drawRoundedRect(g.adjusted(0, 3, 0, 0), 3, 3);
            p.drawEllipse(QPointF(g.center().x(), g.center().y() + 1.5), 4.5, 4.5);
            p.drawLine(QPointF(g.center().x() - 4, g.top() + 3), QPointF(g.center().x() - 2, g.top()));
            p.drawLine(QPointF(g.center().x() - 2, g.top()), QPointF(g.center().x() + 2, g.top()));
            p.drawLine(QPointF(g.center().x() + 2, g.top()), QPointF(g.center().x() + 4, g.top() + 3));
        } else {
            // A framed landscape: hills and a sun.
            p.drawRoundedRect(g, 3, 3);
            QPolygonF hills;
            // The points run left to right as shares of the box's width, two peaks between three
            // low points; drawPolyline leaves the shape open at the bottom.
            hills << QPointF(g.left() + 1, g.bottom() - 3) << QPointF(g.left() + g.width() * 0.38, g.center().y())
                  << QPointF(g.left() + g.width() * 0.6, g.bottom() - 5)
                  << QPointF(g.left() + g.width() * 0.75, g.center().y() + 2) << QPointF(g.right() - 1, g.bottom() - 3);
            p.drawPolyline(hills);
            p.drawEllipse(QPointF(g.right() - 5, g.top() + 5), 1.8, 1.8);
        }
        // The glyph's pen is still set here, so the label needs its own colour.
        p.setPen(Theme::color(Theme::kTextPrimary));
        p.setFont(ui::font(ui::TextRole::body, QFont::Bold));
        p.drawText(QRectF(0, 66, width(), 26), Qt::AlignCenter, _text);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release, and only inside the tile: dragging off before letting go cancels the
        // tap. A tile whose onTap was never set ignores it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
            onTap();
    }

private:
    bool _camera;
    QString _text;
};

// The preview of a picked file: cropped to fill a circle or a rounded square.
class PicturePreview : public QWidget {
public:
    // Decodes the file once, here, so later paints do not touch the disk and a change to the file
    // afterwards is not seen. A file that cannot be read leaves a null image, which paintEvent()
    // handles.
    PicturePreview(const QString &path, const PictureFlowTexts &texts, QWidget *parent)
        : QWidget(parent), _texts(texts)
    {
        setObjectName(QStringLiteral("picturePreview"));
        setFixedSize(texts.previewSize, texts.previewSize);
        QImageReader reader(path);
        // Must come before read(): it applies the orientation stored in the file, which
        // QImageReader ignores by default, so a photo taken sideways shows upright.
        reader.setAutoTransform(true);
        _image = reader.read();
    }
    bool showsPicture() const { return !_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF r(rect());
        QPainterPath clip;
        if (_texts.circularPreview)
            clip.addEllipse(r);
        else
            clip.addRoundedRect(r, _texts.previewRadius, _texts.previewRadius);
        if (!_image.isNull()) {
            p.setClipPath(clip);
            // Scales until both sides cover the preview, then centres it. A 400 x 200 picture in a
            // 72 px preview becomes 144 x 72 at x = (72 - 144) / 2 = -36, and the clip cuts 36 px
            // off each side.
            const QSize scaled = _image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            const QRect target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                               scaled.height());
            p.drawImage(target, _image);
            return;
        }
        // Without the icon an unreadable picture paints nothing, yet the widget keeps its fixed
        // size, so the dialog shows a gap there.
        if (!_texts.brokenPictureIcon)
            return;
        p.fillPath(clip, Theme::color(Theme::kFieldFill));
        // A broken picture: a frame with a jagged tear.
        const QRectF g = r.adjusted(r.width() * 0.3, r.height() * 0.3, -r.width() * 0.3, -r.height() * 0.3);
        QPen pen(Theme::color(Theme::kTextMuted), 2);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(g, 3, 3);
        QPolygonF tear;
        tear << QPointF(g.left(), g.center().y() + 2) << QPointF(g.left() + g.width() * 0.3, g.center().y() - 4)
             << QPointF(g.left() + g.width() * 0.55, g.center().y() + 4)
             << QPointF(g.right(), g.center().y() - 3);
        p.drawPolyline(tear);
    }

private:
    PictureFlowTexts _texts;
    QImage _image;
};

// The label has no parent yet; it gets one when its layout is, or becomes, part of a widget's
// layout. A caller that never adds it to one must delete it.
QLabel *textLabel(const QString &text, const QFont &font, QRgb color)
{
    auto *l = new QLabel(text);
    l->setFont(font);
    setTextColor(l, Theme::color(color));
    return l;
}

} // namespace

// ---------------------------------------------------------------------------

PictureFlowTexts PictureFlowTexts::profilePhoto()
{
    // previewRadius is not set here, since a circular preview never reads it.
    PictureFlowTexts t;
    t.sheetTitle = QStringLiteral("Change Profile Photo");
    t.sheetHint = QStringLiteral("Upload a square photo (JPEG, PNG, WebP, max 4MB)");
    t.pickFailurePrefix = QStringLiteral("Failed to pick photo: ");
    t.dialogTitle = QStringLiteral("Update Profile Photo");
    t.question = QStringLiteral("Would you like to upload this photo to your profile now?");
    t.circularPreview = true;
    t.previewSize = 72;
    t.brokenPictureIcon = true;
    t.showFileName = true;
    return t;
}

// Unlike the profile photo, this uses a rounded square, so previewRadius matters, and a file that
// cannot be decoded gets neither an icon nor a file name.
PictureFlowTexts PictureFlowTexts::restaurantLogo()
{
    PictureFlowTexts t;
    t.sheetTitle = QStringLiteral("Change Restaurant Logo");
    t.sheetHint = QStringLiteral("Upload a square logo (JPEG, PNG, WebP, max 4MB)");
    t.pickFailurePrefix = QStringLiteral("Failed to pick image: ");
    t.dialogTitle = QStringLiteral("Update Logo");
    t.question = QStringLiteral("Save this new logo to your restaurant now?");
    t.circularPreview = false;
    t.previewSize = 70;
    t.previewRadius = 14;
    t.brokenPictureIcon = false;
    t.showFileName = false;
    return t;
}

// ---------------------------------------------------------------------------

QString PicturePicker::_resolvePhotoUrl(const QString &stored)
{
    // An address that cannot be resolved becomes an empty string, so callers test for empty.
    return PictureAddress::absolute(stored).value_or(QString());
}

// A missing value and one that cannot be resolved both come back empty; the caller cannot tell
// them apart.
QString PicturePicker::_resolvePhotoUrl(const std::optional<QString> &stored)
{
    return stored ? _resolvePhotoUrl(*stored) : QString();
}

// The first source that answers wins: the override, then the environment variable, then the saved
// setting. The last two are trimmed, so a variable holding only spaces counts as unset; the
// override is returned exactly as given. Nothing is cached, so each call looks again.
QString PicturePicker::avatarServiceBaseUrl()
{
    if (g_avatarServiceOverride)
        return *g_avatarServiceOverride;
    const QString fromEnv = qEnvironmentVariable("DINEVO_AVATAR_SERVICE_URL").trimmed();
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QSettings(QStringLiteral("Dinevo"), QStringLiteral("Dinevo"))
        .value(QStringLiteral("avatar/service_url"))
        .toString()
        .trimmed();
}

void PicturePicker::setAvatarServiceBaseUrl(std::optional<QString> url)
{
    g_avatarServiceOverride = std::move(url);
}

QString PicturePicker::avatarByNameUrl(const QString &name)
{
    QString base = avatarServiceBaseUrl();
    // Drops every trailing slash, as the path added below starts with one. A base made only of
    // slashes ends up empty and counts as not configured.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.isEmpty())
        return {};
    // Encoding the name keeps characters such as & or # from breaking the query: "Ann Lee" becomes
    // "Ann%20Lee". The colour's own # is written %23 for the same reason. Joined with + because
    // QString::arg() would take %23 for a place marker.
    return base + QStringLiteral("/api/?name=") + QString::fromLatin1(QUrl::toPercentEncoding(name))
           + QStringLiteral("&color=%2327272a&background=f4f4f5&size=128&bold=true");
}

QCoro::Task<std::optional<PictureSource>> PicturePicker::showSourceSheet(QWidget *context, PictureFlowTexts texts)
{
    auto *sheet = new OverlayDialog(context, {.barrierDismissible = true,
                                              .placement = OverlayDialog::Placement::bottomSheet,
                                              .minCardWidth = 320,
                                              .maxCardWidth = 520,
                                              .widthFactor = 1.0,
                                              .sideMargin = 0});
    sheet->setObjectName(QStringLiteral("pictureSourceSheet"));
    auto *col = sheet->cardLayout();
    col->setSpacing(Theme::kSpace8);
    auto *handle = new PaintedBox(ui::dotLook(Theme::color(Theme::kBorderStrong)));
    handle->setFixedSize(40, 4);
    col->addWidget(handle, 0, Qt::AlignHCenter);
    col->addSpacing(Theme::kSpace8);
    auto *title = textLabel(texts.sheetTitle, ui::font(ui::TextRole::title, QFont::ExtraBold), Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("sheetTitle"));
    col->addWidget(title);
    auto *hint = textLabel(texts.sheetHint, ui::font(ui::TextRole::label, QFont::Medium), Theme::kTextSecondary);
    hint->setObjectName(QStringLiteral("sheetHint"));
    col->addWidget(hint);
    col->addSpacing(Theme::kSpace8);
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(Theme::kSpace12);
    auto *camera = new SourceTile(true, QStringLiteral("Take Photo"), sheet);
    camera->setObjectName(QStringLiteral("takePhotoTile"));
    auto *gallery = new SourceTile(false, QStringLiteral("Choose Gallery"), sheet);
    gallery->setObjectName(QStringLiteral("chooseGalleryTile"));
    tiles->addWidget(camera, 1);
    tiles->addWidget(gallery, 1);
    col->addLayout(tiles);
    col->addSpacing(Theme::kSpace8);

    // Kept apart from QDialog's own results, Rejected (0) and Accepted (1), so closing the sheet
    // without a choice cannot be mistaken for a tile.
    constexpr int kCamera = 10;
    constexpr int kGallery = 11;
    // The pointer turns null if the sheet is destroyed, and a tap then does nothing.
    QPointer<OverlayDialog> guard(sheet);
    camera->onTap = [guard] {
        if (guard)
            guard->done(kCamera);
    };
    gallery->onTap = [guard] {
        if (guard)
            guard->done(kGallery);
    };
    // Suspends until the sheet closes. Only the result is used from here on, not the sheet or its
    // tiles.
    const int result = co_await sheet->openAndWait();
    if (result == kCamera)
        co_return PictureSource::camera;
    if (result == kGallery)
        co_return PictureSource::gallery;
    co_return std::nullopt;
}

// Ends in one of three ways: a path, an error, or neither when nothing was picked. Callers must
// treat the last as a quiet end, not as a failure.
QCoro::Task<PictureChoice> PicturePicker::pick(PictureSource source)
{
    if (source == PictureSource::camera) {
        // The desktop platform offers no camera capture.
        co_return PictureChoice{.path = std::nullopt,
                                .error = QStringLiteral("Camera capture is not available on this device")};
    }
    const QVariantMap arguments{
        {QStringLiteral("maxWidth"), kMaxSide},
        {QStringLiteral("maxHeight"), kMaxSide},
        {QStringLiteral("quality"), kQuality},
    };
    const engine::ChannelReply reply = co_await engine::Channels::invoke(
        QString::fromLatin1(engine::channel::kFileSelector), QStringLiteral("pickImage"), arguments);
    if (!reply.ok()) {
        // Falls back to the code when the reply carries no message. Should both be empty, the
        // error is still set, to an empty string, so test whether it has a value and not its text.
        const QString error = reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage;
        co_return PictureChoice{.path = std::nullopt, .error = error};
    }
    // A successful reply without a value, or with an empty path, means no file was chosen.
    const QString path = reply.value.isValid() ? reply.value.toString() : QString();
    if (path.isEmpty())
        co_return PictureChoice{};
    co_return PictureChoice{.path = path, .error = std::nullopt};
}

// True only for "Upload Now". Closing, dismissing and "Keep Pending" all give false, and the
// picked file is left as it is; keeping it pending is up to the caller.
QCoro::Task<bool> PicturePicker::confirmUpload(QWidget *context, PictureFlowTexts texts, QString path)
{
    auto *dialog = new OverlayDialog(context, {.barrierDismissible = true,
                                               .minCardWidth = 260,
                                               .maxCardWidth = 320,
                                               .widthFactor = 0.9});
    dialog->setObjectName(QStringLiteral("pictureConfirmDialog"));
    auto *col = dialog->cardLayout();
    col->setSpacing(Theme::kSpace12);

    auto *header = new QHBoxLayout;
    header->setSpacing(Theme::kSpace8);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = textLabel(texts.dialogTitle, ui::font(ui::TextRole::lead), Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("dialogTitle"));
    titles->addWidget(title);
    titles->addWidget(textLabel(QStringLiteral("Confirm upload"), ui::font(ui::TextRole::caption), Theme::kTextSecondary));
    header->addLayout(titles, 1);
    auto *close = ui::closeDisc();
    header->addWidget(close, 0, Qt::AlignTop);
    col->addLayout(header);

    col->addWidget(new PicturePreview(path, texts, dialog), 0, Qt::AlignHCenter);
    if (texts.showFileName) {
        // Takes what follows the last forward slash: "/home/pics/cat.png" shows as "cat.png", and
        // a path without a slash shows whole.
        auto *name = new ElidedLabel(path.section(QLatin1Char('/'), -1));
        name->setObjectName(QStringLiteral("pictureFileName"));
        QFont mono(QStringLiteral("monospace"));
        // Lets Qt choose another fixed-width font where no family has that name.
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(12);
        name->setFont(mono);
        name->setColor(Theme::color(Theme::kTextSecondary));
        name->setAlignment(Qt::AlignCenter);
        col->addWidget(name);
    }
    auto *question = textLabel(texts.question, ui::font(ui::TextRole::body, QFont::DemiBold), Theme::kTextBody);
    question->setObjectName(QStringLiteral("pictureQuestion"));
    // The card is at most 320 px wide, so the question has to wrap to fit.
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    col->addWidget(question);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Theme::kSpace8);
    auto *keep = ui::button(QStringLiteral("Keep Pending"), ui::ButtonVariant::outline, std::nullopt,
                            QStringLiteral("keepPendingButton"));
    auto *upload = ui::button(QStringLiteral("Upload Now"), ui::ButtonVariant::primary, std::nullopt,
                              QStringLiteral("uploadNowButton"));
    buttons->addWidget(keep, 1);
    buttons->addWidget(upload, 1);
    col->addLayout(buttons);

    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(keep, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(upload, &QPushButton::clicked, dialog, &QDialog::accept);
    const int result = co_await dialog->openAndWait();
    co_return result == QDialog::Accepted;
}

} // namespace dinevo
