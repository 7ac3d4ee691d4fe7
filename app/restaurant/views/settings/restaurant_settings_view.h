#pragma once
// Restaurant settings: the outlet's public profile (name, support e-mail,
// phone, address, merchant UPI ID, logo) with its status, currency and
// customer site link on the "General Info" tab, and the restaurant's taxes on
// the "Taxes & GST" tab. The loaded settings live in the outlet store; the
// screen holds only its form and a pending logo. The profile card
// (settings_header_card.h) and the taxes tab (settings_taxes_tab.h) are their
// own parts; the screen rebuilds them and answers their taps.
//
//   auto *screen = new RestaurantSettingsView(app.outlet(), app.menu(), app.session());   // loads settings and taxes after its first frame

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/profile/picture_picker.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPropertyNotifier;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class RefreshScrollArea;
class MenuStore;
class OutletStore;
class SessionStore;
class SettingsTaxesTab;
namespace ui {
class Button;
}

class RestaurantSettingsView : public QWidget {
    Q_OBJECT
public:
    struct PhoneCode {
        QString code;
        QString label;
    };
    static const QList<PhoneCode> &phoneCodes();
    static const QStringList &currencies();
    static const QStringList &timezones();

    RestaurantSettingsView(OutletStore &outlet, MenuStore &menu, SessionStore &session, QWidget *parent = nullptr);
    ~RestaurantSettingsView() override;

    // "Payload Preview: upi://pay?pa=…&pn=…&cu=INR".
    static QString upiPayloadPreview(const QString &upiId, const QString &restaurantName);

    int selectedTab() const { return _selectedTab; }
    void setSelectedTab(int index);
    QString pendingLogoPath() const { return _pendingLogo.path; }
    bool isUploadingLogo() const { return _isUploadingLogo; }
    QString selectedPhoneCode() const { return _selectedPhoneCode; }
    QString selectedCurrency() const { return _selectedCurrency; }
    QString selectedTimezone() const { return _selectedTimezone; }
    QLineEdit *nameField() const { return _nameController; }
    QLineEdit *emailField() const { return _emailController; }
    QLineEdit *phoneField() const { return _phoneController; }
    QLineEdit *addressField() const { return _addressController; }
    QLineEdit *upiField() const { return _upiIdController; }
    QComboBox *currencyPicker() const { return _currencyPicker; }
    RefreshScrollArea *scrollArea() const { return _scroll; }
    // Below this width the form stands in one column.
    static constexpr int kNarrowWidth = 720;
    bool isNarrow() const { return _narrow; }

    void _populateFromSettings(const RestaurantSettingsData &settings);
    QCoro::Task<void> _handleSaveSettings();
    QCoro::Task<void> _refresh();
    // The logo flow: choice sheet, pick, confirmation, upload.
    QCoro::Task<void> _showLogoPickerSheet();
    QCoro::Task<void> _pickLogo(PictureSource source);
    QCoro::Task<void> _confirmUploadLogo();
    QCoro::Task<void> _uploadSelectedLogo();
    // The taxes tab's dialogs.
    QCoro::Task<void> _showAddTaxDialog();
    QCoro::Task<void> _showEditTaxDialog(RestaurantTaxRecord tax);
    QCoro::Task<void> _confirmDeleteTax(RestaurantTaxRecord tax);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _applyWidth();
    QBoxLayout *_buildTitleRow(QWidget *page);
    QHBoxLayout *_buildTabChips();
    QWidget *_buildTabs(QWidget *page);
    void _fillAndFollowOutlet();
    QWidget *_buildGeneralTab();
    void _buildOutletInfoCard(QWidget *tab, QVBoxLayout *column);
    void _buildUpiCard(QWidget *tab, QVBoxLayout *column);
    void _buildRegionalCard(QWidget *tab, QVBoxLayout *column);
    void _buildSaveRow(QWidget *tab, QVBoxLayout *column);
    QWidget *_buildTabChip(int index, const QString &label);
    void _scheduleRebuild();
    void _rebuild();
    void _rebuildHeaderCard();
    void _rebuildUpiHints();
    void _rebuildTaxes();
    void _updateTabChips();
    std::optional<QString> _fieldOrLoaded(QLineEdit *field, QString RestaurantSettingsData::*member) const;
    std::optional<QString> _themeHexOrLoaded() const;

    OutletStore &_outlet;
    // The dishes that carry a tax are asked before it is deleted.
    MenuStore &_menu;
    SessionStore &_session;
    PendingPicture _pendingLogo;
    bool _isUploadingLogo = false;
    int _selectedTab = 0;
    QString _themeHexController;
    QString _selectedPhoneCode = QStringLiteral("91");
    QString _selectedCurrency = QStringLiteral("INR (₹)");
    QString _selectedTimezone = QStringLiteral("Asia/Kolkata (IST +05:30)");
    bool _firstShown = false;
    bool _narrow = false;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};

    RefreshScrollArea *_scroll = nullptr;
    QBoxLayout *_titleRow = nullptr;
    QBoxLayout *_regionalRow = nullptr;
    QGridLayout *_infoGrid = nullptr;
    QList<QWidget *> _infoBoxes;
    QWidget *_statusBadgeBox = nullptr;
    ui::Button *_saveTop = nullptr;
    ui::Button *_saveBottom = nullptr;
    QList<ui::Button *> _tabChips;
    QWidget *_tabs = nullptr;
    QList<QWidget *> _tabPages; // General Info, then Taxes & GST
    QVBoxLayout *_headerCardBox = nullptr;
    QLineEdit *_nameController = nullptr;
    QLineEdit *_emailController = nullptr;
    QLineEdit *_phoneController = nullptr;
    QLineEdit *_addressController = nullptr;
    QLineEdit *_upiIdController = nullptr;
    QComboBox *_phoneCodePicker = nullptr;
    QComboBox *_currencyPicker = nullptr;
    QComboBox *_timezonePicker = nullptr;
    QVBoxLayout *_upiHints = nullptr;
    SettingsTaxesTab *_taxesTab = nullptr;
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
