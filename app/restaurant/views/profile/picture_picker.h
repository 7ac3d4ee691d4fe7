#pragma once
// The picture flow shared by the profile photo and the restaurant logo: the
// camera/gallery choice sheet, the platform's picker, the pending picture a
// screen holds until it is uploaded, and the confirmation dialog with its
// preview. The upload itself is the screen's (it knows its form and its
// controller operation).
//
//   const auto source = co_await PicturePicker::showSourceSheet(this, PictureFlowTexts::profilePhoto());
//   if (!source) co_return;                                  // sheet closed
//   const PictureChoice choice = co_await PicturePicker::pick(*source);
//   if (choice.error) notice::error(texts.pickFailurePrefix + *choice.error);
//   else if (choice.path) { _pending.set(*choice.path); ... }
//   if (co_await PicturePicker::confirmUpload(this, texts, _pending.path)) co_await _upload();
//
// PicturePicker::_resolvePhotoUrl turns a stored picture path into the
// address to load ("" for a blank text; http(s) addresses unchanged; any
// other text joined to the backend base URL with one "/").

#include <QFileInfo>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace dinevo {

enum class PictureSource { camera, gallery };

// A picked picture held by its screen until it is uploaded: the local path
// and a handle on the file, always set and cleared together.
struct PendingPicture {
    QString path;
    QFileInfo file;

    bool isSet() const { return !path.isEmpty(); }
    void set(const QString &localPath)
    {
        path = localPath;
        file = QFileInfo(localPath);
    }
    void clear()
    {
        path.clear();
        file = QFileInfo();
    }
    // The text after the last "/" of the path.
    QString fileName() const { return path.section(QLatin1Char('/'), -1); }
};

// The texts and preview of one use of the flow.
struct PictureFlowTexts {
    QString sheetTitle;
    QString sheetHint;
    QString pickFailurePrefix; // followed by the error's text
    QString dialogTitle;
    QString question;
    bool circularPreview = true;  // else a rounded square
    int previewSize = 72;
    int previewRadius = 14;       // rounded square only
    bool brokenPictureIcon = true; // a substitute when the file cannot be shown
    bool showFileName = true;

    static PictureFlowTexts profilePhoto();
    static PictureFlowTexts restaurantLogo();
};

// The picker's answer: a path, nothing (cancelled) or an error text.
struct PictureChoice {
    std::optional<QString> path;
    std::optional<QString> error;
};

class PicturePicker {
public:
    // The requested bound and quality (applied where the picker can).
    static constexpr int kMaxSide = 1024;
    static constexpr int kQuality = 85;

    static QString _resolvePhotoUrl(const QString &stored);
    static QString _resolvePhotoUrl(const std::optional<QString> &stored);

    // The bottom sheet with "Take Photo" and "Choose Gallery"; none when it
    // was closed any other way. The sheet is closed when this completes.
    static QCoro::Task<std::optional<PictureSource>> showSourceSheet(QWidget *context, PictureFlowTexts texts);

    // One image from the platform's picker (the file selector channel). The
    // desktop has no camera capture: the camera source fails with an error.
    static QCoro::Task<PictureChoice> pick(PictureSource source);

    // The confirmation dialog with the preview of path: true for "Upload Now";
    // false for "Keep Pending", the close button and a tap outside it.
    static QCoro::Task<bool> confirmUpload(QWidget *context, PictureFlowTexts texts, QString path);

    // The avatar-by-name picture: the service's base address (the environment's
    // DINEVO_AVATAR_SERVICE_URL, else the setting "avatar/service_url"),
    // "/api/?name=", the name URL-encoded and the fixed look. Without a
    // service set up there is none (empty): the initial is drawn on the
    // terminal, and no name leaves the restaurant's network.
    static QString avatarServiceBaseUrl();
    static void setAvatarServiceBaseUrl(std::optional<QString> url); // tests; none re-reads
    static QString avatarByNameUrl(const QString &name);
};

} // namespace dinevo
