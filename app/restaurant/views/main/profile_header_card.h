#pragma once
// The profile header cards that head the module directory, and the floating
// photo picker of the tabbed main screen's card.
//
// - HubProfileHeaderCard: the directory hub's restaurant card (restaurant
//   name, first role, e-mail, the restaurant's logo) with "WhatsApp Setting",
//   "Invoice Templates" and "Edit Profile".
// - MainProfileHeaderCard: the tabbed main screen's user card (user name, role
//   tag, e-mail and phone, the user's photo with its pencil badge) with
//   "WhatsApp Setting", "Invoice Templates", "Edit" and "Logout". A tap on the
//   photo asks its host to flip the picker; the host holds that flag.
//
// Both observe the controller values they show and rebuild their photo and
// text when one changes.

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_auth_model.h"
#include "restaurant/views/main/directory_card.h"
#include "widgets/picture_fetcher.h"
#include "widgets/ui/icons.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QBoxLayout;
class QLabel;
class QPropertyNotifier;
class QPushButton;
class QVBoxLayout;
class QVariantAnimation;

namespace dinevo {

class ElidedLabel;
class SessionStore;

// The card's picture: a rounded square (hub) or a circle with an inset
// picture (main screen), showing a picture, a loading ring or the initial.
class ProfilePhoto : public QWidget {
    Q_OBJECT
public:
    enum class Shape { roundedSquare, circle };
    ProfilePhoto(Shape shape, int side, QWidget *parent = nullptr);

    // Shows the web picture at address (a network image), else the local
    // file, else the initial. A picture that cannot be shown gives the initial.
    void show(const std::optional<QString> &address, const QString &localFile, const QString &initial);
    QString initialShown() const { return _initial; }
    QString requestedAddress() const { return _address; }
    QString localFileShown() const { return _localFile; }
    bool showsPicture() const { return !_picture.isNull(); }
    bool isLoading() const { return _loading; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Shape _shape;
    int _side;
    QString _initial;
    QString _address;
    QString _localFile;
    QPixmap _picture;
    bool _loading = false;
    PictureFetcher _fetcher{this};
};

// The frame both profile cards share: the card, a top row (photo, texts
// and, last, the button row) and a row below it that takes the buttons once
// the card is narrower than the button row plus textRoom.
class ProfileCardFrame : public DirectoryCard {
public:
    QList<QPushButton *> buttons() const { return _buttons; }

protected:
    ProfileCardFrame(const QMargins &margins, int topSpacing, int textRoom, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;

    QBoxLayout *_topRow = nullptr;
    QWidget *_buttonRow = nullptr;
    QList<QPushButton *> _buttons;

private:
    QBoxLayout *_belowRow = nullptr;
    int _textRoom;
    bool _buttonsBelow = false;
};

class HubProfileHeaderCard : public ProfileCardFrame {
    Q_OBJECT
public:
    explicit HubProfileHeaderCard(SessionStore &session, QWidget *parent = nullptr);

    // The restaurant's logo, else the user record's photo: the first
    // non-empty one, made absolute; none when both are empty.
    static std::optional<QString> photoAddress(const std::optional<RestaurantInfo> &restaurant,
                                               const std::optional<RestaurantAuthUser> &user);
    static QString initial(const QString &restaurantName, const std::optional<RestaurantAuthUser> &user);
    static QString title(const QString &restaurantName, const std::optional<RestaurantInfo> &restaurant,
                         const std::optional<RestaurantAuthUser> &user);
    static QString roleTag(const std::optional<RestaurantAuthUser> &user);
    static QString secondLine(const std::optional<RestaurantAuthUser> &user, const QString &activeBranchName,
                              const std::optional<RestaurantBranchInfo> &activeBranch);

    ProfilePhoto *photo() const { return _photo; }
    ElidedLabel *titleLabel() const { return _title; }
    QLabel *roleLabel() const { return _role; }
    ElidedLabel *secondLabel() const { return _second; }

signals:
    // A button's page: the view's class name and the page title.
    void navigateRequested(const QString &viewClassName, const QString &title);

private:
    void _refresh();
    void _scheduleRefresh();

    SessionStore &_session;
    ProfilePhoto *_photo = nullptr;
    ElidedLabel *_title = nullptr;
    QLabel *_role = nullptr;
    ElidedLabel *_second = nullptr;
    CoalescedCall _refreshCall{this, [this] { _refresh(); }};
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

// One button of the picker: its icon on a tint at rest; filled, with a white
// icon and its label beside it, while the pointer is over it.
class AvatarPickerButton : public QWidget {
    Q_OBJECT
public:
    AvatarPickerButton(ui::Glyph glyph, const QString &label, QRgb color, QWidget *parent = nullptr);
    QString label() const { return _label; }
    bool isHovered() const { return _hovered; }
    qreal hoverProgress() const { return _progress; }
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _animateTo(qreal target);

    ui::Glyph _glyph;
    QString _label;
    QRgb _color;
    bool _hovered = false;
    qreal _progress = 0;
    QVariantAnimation *_animation = nullptr;
};

// The floating pill with "Camera" and "Gallery".
class AvatarFloatingPickerPill : public QWidget {
    Q_OBJECT
public:
    explicit AvatarFloatingPickerPill(QWidget *parent = nullptr);
    AvatarPickerButton *cameraButton() const { return _camera; }
    AvatarPickerButton *galleryButton() const { return _gallery; }

signals:
    void cameraTapped();
    void galleryTapped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AvatarPickerButton *_camera = nullptr;
    AvatarPickerButton *_gallery = nullptr;
};

class MainProfileHeaderCard : public ProfileCardFrame {
    Q_OBJECT
public:
    explicit MainProfileHeaderCard(SessionStore &session, QWidget *parent = nullptr);

    struct PictureSource {
        QString localFile;               // 1. the session's local photo
        std::optional<QString> address;  // 2. the user's photo, else the logo
    };
    static PictureSource pictureSource(const std::optional<QString> &controllerPhoto,
                                       const std::optional<RestaurantAuthUser> &user,
                                       const std::optional<RestaurantInfo> &restaurant);
    static QString initial(const std::optional<RestaurantAuthUser> &user,
                           const std::optional<RestaurantInfo> &restaurant);
    // None without a signed-in user.
    static std::optional<QString> roleTag(const std::optional<RestaurantAuthUser> &user);
    static QString phoneText(const QString &phoneCode, const QString &phone);

    void setPickerOpen(bool open);
    bool isPickerOpen() const { return _picker != nullptr; }
    AvatarFloatingPickerPill *picker() const { return _picker; }
    ProfilePhoto *photo() const { return _photo; }
    QWidget *photoBadge() const { return _badge; }
    QLabel *nameLabel() const { return _name; }
    QLabel *roleLabel() const { return _role; }
    QLabel *emailLabel() const { return _email; }
    QLabel *phoneLabel() const { return _phone; }

signals:
    void subViewRequested(int code);
    void logoutRequested();
    void pickerToggleRequested();
    void cameraRequested();
    void galleryRequested();

private:
    void _refresh();
    void _scheduleRefresh();
    // The top row's parts: the photo with its pencil badge; the name with
    // the role, over the email and phone; the shortcut and logout buttons.
    QWidget *_buildPhotoHolder();
    QVBoxLayout *_buildTexts();
    void _buildButtons();

    SessionStore &_session;
    QWidget *_pickerSlot = nullptr;
    AvatarFloatingPickerPill *_picker = nullptr;
    ProfilePhoto *_photo = nullptr;
    QWidget *_badge = nullptr;
    QLabel *_name = nullptr;
    QLabel *_role = nullptr;
    QLabel *_email = nullptr;
    QLabel *_phone = nullptr;
    CoalescedCall _refreshCall{this, [this] { _refresh(); }};
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

} // namespace dinevo
