#pragma once
// The signed-in user's profile page: "Profile Info" (name, e-mail, phone with
// its dialling code, the photo through the shared picture flow) and "Change
// Password". The page scrolls by itself and pulls to refresh.
//
//   auto *page = new RestaurantProfileView(app.session());   // fills from the signed-in user, reloads after its first frame

#include "restaurant/models/restaurant_auth_model.h"
#include "restaurant/views/profile/picture_picker.h"

#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <vector>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace dinevo {

class RefreshScrollArea;
class SessionStore;

// The profile's 74 px round avatar: the pending file, else the user's photo,
// else the avatar-by-name picture, else the initial; each falls back to the
// next when it cannot be shown.
class ProfileAvatar : public QWidget {
    Q_OBJECT
public:
    enum class Shown { pendingFile, photo, byName, initials };
    explicit ProfileAvatar(int side, QWidget *parent = nullptr);

    // photoAddress: the resolved stored photo ("" for none).
    void show(const QString &pendingFile, const QString &photoAddress, const QString &nameForAvatar,
              const QString &initial);
    Shown shown() const { return _shown; }
    bool isLoading() const { return _loading; }
    QString requestedAddress() const { return _requested; }
    QString initial() const { return _initial; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _load(const QString &address, Shown kind);
    void _fallBack();

    int _side;
    Shown _shown = Shown::initials;
    bool _loading = false;
    QImage _image;
    QString _requested;
    QString _byNameAddress;
    QString _initial;
    int _generation = 0;
};

class RestaurantProfileView : public QWidget {
    Q_OBJECT
public:
    static const QStringList kPhoneCodes; // digits, in offer order

    explicit RestaurantProfileView(SessionStore &session, QWidget *parent = nullptr);
    ~RestaurantProfileView() override;

    // ---- rules ------------------------------------------------------------
    static QString _formatNoUnderscore(const QString &text);
    // The role badge's text: the user's first role, else "Admin".
    static QString roleBadgeText(const std::optional<RestaurantAuthUser> &user);

    // ---- state (tests) ----------------------------------------------------
    int selectedTab() const { return _selectedTab; }
    void selectTab(int tab);
    QString selectedPhoneCode() const { return _selectedPhoneCode; }
    void setSelectedPhoneCode(const QString &digits);
    QString addressText() const { return _addressController; }
    const PendingPicture &pendingPhoto() const { return _pendingPhoto; }
    QLineEdit *nameField() const { return _nameController; }
    QLineEdit *emailField() const { return _emailController; }
    QLineEdit *phoneField() const { return _phoneController; }
    QLineEdit *currentPasswordField() const { return _currentPassword; }
    QLineEdit *newPasswordField() const { return _newPassword; }
    QLineEdit *confirmPasswordField() const { return _confirmPassword; }
    ProfileAvatar *avatar() const { return _avatar; }
    RefreshScrollArea *scrollArea() const { return _scroll; }

    // ---- operations -------------------------------------------------------
    void _populateFromUser(const RestaurantAuthUser &user);
    QCoro::Task<void> _handleSaveProfile();
    QCoro::Task<void> _handleUpdatePassword();
    QCoro::Task<void> _showPhotoPickerSheet();
    QCoro::Task<void> _pickPhoto(PictureSource source);
    QCoro::Task<void> _confirmUploadPhoto();
    QCoro::Task<void> _uploadSelectedPhoto();
    void _cancelPendingPhoto();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *_buildHeader();
    QWidget *_buildTabs();
    QWidget *_buildProfileCard();
    // The profile card's rows: the photo with its buttons, name beside
    // email, and the phone with its dialling code.
    QHBoxLayout *_buildPhotoRow();
    QBoxLayout *_buildNameEmailRow();
    QHBoxLayout *_buildPhoneRow();
    QWidget *_buildPasswordCard();
    QWidget *_buildCardFrame(const QString &title, const QString &subtitle, QWidget *&body);
    QLineEdit *_passwordField(const QString &name);
    void _fillCodePicker();
    void _updateBusy();
    void _updateHeaderBadge();
    void _updatePhotoRow();
    void _updateAvatar();
    void _scheduleUserRefresh();
    // Saves the form's profile with name, email and the picture, if any.
    QCoro::Task<void> _sendProfile(QString name, QString email, std::optional<QString> photo);

    SessionStore &_session;
    int _selectedTab = 0;
    QString _selectedPhoneCode = QStringLiteral("91");
    QString _addressController;
    PendingPicture _pendingPhoto;
    bool _firstShown = false;
    bool _userRefreshQueued = false;

    RefreshScrollArea *_scroll = nullptr;
    QLabel *_roleBadge = nullptr;
    QPushButton *_saveChanges = nullptr;
    QList<QPushButton *> _tabChips;
    QStackedWidget *_cards = nullptr;
    ProfileAvatar *_avatar = nullptr;
    QLabel *_newSelectedBadge = nullptr;
    QPushButton *_uploadPhoto = nullptr;
    QPushButton *_savePhotoNow = nullptr;
    QPushButton *_cancelPhoto = nullptr;
    QPushButton *_saveInformation = nullptr;
    QPushButton *_savePassword = nullptr;
    QBoxLayout *_nameEmailRow = nullptr;
    QBoxLayout *_passwordRow = nullptr;
    QBoxLayout *_headerRow = nullptr;
    QLineEdit *_nameController = nullptr;
    QLineEdit *_emailController = nullptr;
    QLineEdit *_phoneController = nullptr;
    QComboBox *_codePicker = nullptr;
    QLineEdit *_currentPassword = nullptr;
    QLineEdit *_newPassword = nullptr;
    QLineEdit *_confirmPassword = nullptr;

    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

} // namespace dinevo
