/*
 * Runs the restaurant settings screen: it shows the outlet's settings and taxes in tabs and sends
 * edits, a picked logo and tax changes to OutletStore. The store's observable properties are the
 * shared state: their notifiers refill the fields and schedule _rebuild, which redraws the badge,
 * header card, UPI hints and tax list and leaves the input fields alone. Saves run in free
 * coroutines that hold the stores and not the view, so they can finish and report after the screen
 * has closed, while the view's own follow-up goes through awaitableConnect. A logo moves from
 * source sheet to pick to question to upload, held in _pendingLogo between the steps. The
 * constructor builds the widgets before it fills them, and the first load waits for the first
 * show.
 */
#include "restaurant/views/settings/restaurant_settings_view.h"

#include "platform/get.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "platform/notices.h"
#include "restaurant/views/settings/outlet_parts.h"
#include "restaurant/views/settings/settings_header_card.h"
#include "restaurant/views/settings/settings_parts.h"
#include "restaurant/views/settings/settings_taxes_tab.h"
#include "restaurant/views/settings/tax_dialog.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/screen_load.h"
#include "widgets/ui/looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/refresh_scroll_area.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/box_looks.h"

#include <QComboBox>
#include <QPointer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QHash>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace dinevo {

namespace {

constexpr QRgb kAmberText = Theme::kAmber700;

// Saves the settings and says what came of it as the save ends, whether or
// not the screen that sent it is still there: the backend's words (else its
// own) when the settings read back hold what was sent, else the fields the
// backend kept otherwise. True when the backend took the save.
QCoro::Task<bool> settingsSaved(OutletStore &outlet, OutletStore::RestaurantSettingsForm form)
{
    // The form is a by-value parameter, so it lives in the coroutine frame and does not depend on
    // the caller once this suspends. The store is held by reference and has to outlive the
    // request.
    const Result<OutletStore::SettingsSaved> saved = co_await outlet.updateRestaurantSettingsApi(std::move(form));
    if (!saved) {
        tellFailure(saved.error());
        co_return false;
    }
    if (saved->notKept.isEmpty()) {
        tellSuccess(saved->message.isEmpty() ? QStringLiteral("Settings updated successfully") : saved->message);
        co_return true;
    }
    // Turns the backend's keys into the names the user sees. A key without an entry is shown as it
    // came, because the lookup below falls back to the key itself.
    const QHash<QString, QString> labels{{QStringLiteral("name"), QStringLiteral("Restaurant Name")},
                                         {QStringLiteral("phone_number"), QStringLiteral("Phone Number")},
                                         {QStringLiteral("email"), QStringLiteral("Official Support Email")},
                                         {QStringLiteral("address"), QStringLiteral("Address")},
                                         {QStringLiteral("upi_id"), QStringLiteral("UPI ID")}};
    QStringList fields;
    for (const QString &key : saved->notKept)
        fields.append(labels.value(key, key));
    notice::error(QStringLiteral("The settings were sent, but the backend kept other values for: ")
                  + fields.join(QStringLiteral(", ")));
    // Fields kept otherwise still count as an accepted save, so the callers go on as after a
    // success: the pending logo is cleared and the form is refilled from the settings held.
    co_return true;
}

// Saves the settings; an accepted save names the restaurant whether or not
// the screen that sent it is still there.
QCoro::Task<bool> saveSettings(OutletStore &outlet, SessionStore &session, OutletStore::RestaurantSettingsForm form,
                               QString name)
{
    const bool ok = co_await settingsSaved(outlet, std::move(form));
    if (ok)
        session.restaurantName = name;
    co_return ok;
}

// The settings, then the taxes.
QCoro::Task<void> reloadOutlet(OutletStore &outlet)
{
    // One after the other: the taxes are asked for when the settings request has ended. Its result
    // is not looked at here; the screen learns the new values through the store's properties.
    co_await outlet.fetchRestaurantSettingsApi();
    co_await outlet.fetchTaxesApi();
}

} // namespace

const QList<RestaurantSettingsView::PhoneCode> &RestaurantSettingsView::phoneCodes()
{
    static const QList<PhoneCode> codes{
        {QStringLiteral("91"), QStringLiteral("+91 (India)")},   {QStringLiteral("1"), QStringLiteral("+1 (USA/Canada)")},
        {QStringLiteral("44"), QStringLiteral("+44 (UK)")},       {QStringLiteral("971"), QStringLiteral("+971 (UAE)")},
        {QStringLiteral("65"), QStringLiteral("+65 (Singapore)")}, {QStringLiteral("61"), QStringLiteral("+61 (Australia)")},
    };
    return codes;
}

const QStringList &RestaurantSettingsView::currencies()
{
    // An entry has to read exactly as code, space, symbol in brackets, because
    // _populateFromSettings builds that text and looks it up here. INR with ₹ gives "INR (₹)",
    // which is index 0; a different spelling would leave the picker empty.
    static const QStringList list{QStringLiteral("INR (₹)"), QStringLiteral("USD ($)"), QStringLiteral("AED (د.إ)"),
                                  QStringLiteral("EUR (€)"), QStringLiteral("GBP (£)")};
    return list;
}

const QStringList &RestaurantSettingsView::timezones()
{
    static const QStringList list{QStringLiteral("Asia/Kolkata (IST +05:30)"), QStringLiteral("Asia/Dubai (GST +04:00)"),
                                  QStringLiteral("America/New_York (EST)"), QStringLiteral("Europe/London (GMT)")};
    return list;
}

QString RestaurantSettingsView::upiPayloadPreview(const QString &upiId, const QString &restaurantName)
{
    const QString name = restaurantName.trimmed().isEmpty() ? QStringLiteral("Restaurant") : restaurantName.trimmed();
    return QStringLiteral("Payload Preview: upi://pay?pa=") + upiId.trimmed() + QStringLiteral("&pn=") + name
           + QStringLiteral("&cu=INR");
}

RestaurantSettingsView::RestaurantSettingsView(OutletStore &outlet, MenuStore &menu, SessionStore &session,
                                               QWidget *parent)
    : QWidget(parent), _outlet(outlet), _menu(menu), _session(session)
{
    setObjectName(QStringLiteral("RestaurantSettingsView"));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("settingsPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 0);
    column->setSpacing(16);
    column->addLayout(_buildTitleRow(page));
    column->addLayout(_buildTabChips());
    // The form's fields exist before the first fill.
    _nameController = new QLineEdit;
    column->addWidget(_buildTabs(page));
    column->addStretch(1);

    // The scroll area gets the task itself, so it can tell when the refresh has ended.
    _scroll = new RefreshScrollArea(page, {.bottomPadding = 30, .alwaysScrollable = true, .onRefresh = [this] {
                                               return _refresh();
                                           }});
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(_scroll);

    // These four steps need the widgets built above. The fill writes into the fields and its
    // notifiers reach the save buttons, the tab choice hides the other pages, the width places the
    // info boxes in their still empty grid, and the direct _rebuild gives the first frame its
    // content without waiting for a scheduled one.
    _fillAndFollowOutlet();
    setSelectedTab(0);
    _applyWidth();
    _rebuild();
}

// The fields from the settings held, and the screen following the outlet's
// settings, taxes and saves.
void RestaurantSettingsView::_fillAndFollowOutlet()
{
    const auto loaded = _outlet.restaurantSettings.value();
    // Until the settings arrive the name comes from the session, so the field is not blank while
    // they load.
    _nameController->setText(loaded ? loaded->name : _session.restaurantName.value());
    if (loaded)
        _populateFromSettings(*loaded);
    // A QPropertyNotifier ends its subscription when it is destroyed. Keeping it in _notifiers
    // holds the subscription open as long as the view lives and stops the callbacks, which use
    // this, from running afterwards.
    _notifiers.push_back(_outlet.restaurantSettings.addNotifier([this] {
        if (const auto settings = _outlet.restaurantSettings.value())
            _populateFromSettings(*settings);
        // Needed for settings that became empty: nothing is refilled then, but the badge and the
        // header card still have to go.
        _scheduleRebuild();
    }));
    auto mark = [this] { _scheduleRebuild(); };
    // The save buttons follow at once, so a second tap finds them disabled.
    _notifiers.push_back(_outlet.isSettingsSaving.addNotifier([this] {
        const bool saving = _outlet.isSettingsSaving.value();
        _saveTop->setBusy(saving);
        _saveBottom->setBusy(saving);
    }));
    _notifiers.push_back(_outlet.taxRecords.addNotifier(mark));
    _notifiers.push_back(_outlet.isTaxesLoading.addNotifier(mark));
}

RestaurantSettingsView::~RestaurantSettingsView() = default;

// Pages are hidden and not destroyed, so text typed on one tab is still there after a visit to
// another. An index without a page hides them all and marks no chip.
void RestaurantSettingsView::setSelectedTab(int index)
{
    _selectedTab = index;
    for (int i = 0; i < _tabPages.size(); ++i)
        _tabPages[i]->setVisible(i == index);
    _updateTabChips();
}

void RestaurantSettingsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _applyWidth();
}

void RestaurantSettingsView::_applyWidth()
{
    const bool narrow = width() < kNarrowWidth;
    // Resizing calls this over and over, so it stops unless the mode changes. The empty grid is
    // the exception: the first call has to place the boxes even when _narrow already holds the
    // right value. A width equal to kNarrowWidth counts as wide.
    if (narrow == _narrow && !_infoGrid->isEmpty())
        return;
    _narrow = narrow;
    _titleRow->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    _regionalRow->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Name beside e-mail and phone beside address; one column when narrow.
    for (QWidget *box : _infoBoxes)
        _infoGrid->removeWidget(box);
    // In wide mode the index gives row i / 2 and column i % 2, so box 3 lands in row 1, column 1.
    // In narrow mode it lands in row 3, column 0.
    for (int i = 0; i < _infoBoxes.size(); ++i)
        _infoGrid->addWidget(_infoBoxes.at(i), narrow ? i : i / 2, narrow ? 0 : i % 2);
    _infoGrid->setColumnStretch(0, 1);
    // A column keeps its stretch after its widgets have left, so without the 0 an empty second
    // column would still claim half the width in narrow mode.
    _infoGrid->setColumnStretch(1, narrow ? 0 : 1);
}

void RestaurantSettingsView::_updateTabChips()
{
    for (int i = 0; i < _tabChips.size(); ++i) {
        const bool selected = i == _selectedTab;
        _tabChips[i]->setProperty("selected", selected);
        _tabChips[i]->setIcon(ui::icon(i == 0 ? ui::Glyph::cutlery : ui::Glyph::receipt,
                                             selected ? Theme::color(Theme::kWhite) : Theme::color(Theme::kTextBody), 16));
        // The selected tab is filled in the seed colour; the other is white with a light outline.
        _tabChips[i]->setVariant(selected ? ui::ButtonVariant::primary : ui::ButtonVariant::plain);
        _tabChips[i]->setFont(ui::font(ui::TextRole::strong)); // a variant brings its size's font
    }
}

void RestaurantSettingsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ui::loadOnFirstShow(this, _firstShown, [this] {
        // Both tasks start at once and neither is awaited, unlike in reloadOutlet. Their results
        // reach the screen through the notifiers set in _fillAndFollowOutlet.
        _outlet.fetchRestaurantSettingsApi();
        _outlet.fetchTaxesApi();
    });
}

void RestaurantSettingsView::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

// Redraws what is derived from the store and from the pending logo. The input fields are not
// written here, so a rebuild in the middle of typing loses nothing.
void RestaurantSettingsView::_rebuild()
{
    const bool saving = _outlet.isSettingsSaving.value();
    _saveTop->setBusy(saving);
    _saveBottom->setBusy(saving);
    // The badge is made anew below, so the old one has to go first or the badges would pile up
    // with every rebuild.
    ui::clearLayout(_statusBadgeBox->layout());
    const auto settings = _outlet.restaurantSettings.value();
    _statusBadgeBox->setVisible(settings.has_value());
    if (settings)
        _statusBadgeBox->layout()->addWidget(settings->isActive
                                                 ? ui::pill(QStringLiteral("Live"),
                                                            ui::pillLook(Theme::kSuccessDark, Theme::kSuccessTint),
                                                            QStringLiteral("statusBadge"))
                                                 : ui::pill(QStringLiteral("Inactive"),
                                                            ui::pillLook(Theme::kTextSecondary, Theme::kFieldFill),
                                                            QStringLiteral("statusBadge")));
    _rebuildHeaderCard();
    _rebuildUpiHints();
    _rebuildTaxes();
}

void RestaurantSettingsView::_rebuildHeaderCard()
{
    ui::clearLayout(_headerCardBox);
    const auto settings = _outlet.restaurantSettings.value();
    // Without settings there is no card, and so no tap on it that could start the logo flow.
    if (!settings)
        return;
    // The card's callback holds a guarded pointer, so a tap delivered after the view is gone does
    // nothing.
    QPointer<RestaurantSettingsView> self(this);
    _headerCardBox->addWidget(settingsHeaderCard(*settings, _pendingLogo, _isUploadingLogo, [self] {
        if (self)
            self->_showLogoPickerSheet();
    }));
}

void RestaurantSettingsView::_rebuildUpiHints()
{
    ui::clearLayout(_upiHints);
    // The hints follow the text in the field, saved or not, so they can differ from what the
    // backend holds.
    const QString text = _upiIdController->text();
    const QString trimmed = text.trimmed();
    auto *formatRow = new QHBoxLayout;
    formatRow->setSpacing(6);
    // The hint looks for an @ and nothing else: "name@bank" passes, "name" does not. It is advice,
    // and _handleSaveSettings does not hold a save back because of it.
    const bool valid = text.contains(u'@');
    formatRow->addWidget(new ui::IconLabel(valid ? ui::Glyph::checkCircle : ui::Glyph::info,
                                           Theme::color(valid ? Theme::kSuccess : kAmberText), 14));
    auto *hint = ui::sizedLabel(valid ? QStringLiteral("Valid UPI VPA format") : QStringLiteral("Must contain @ (e.g. name@bank)"),
                               ui::TextRole::caption, QFont::DemiBold, valid ? Theme::kSuccessDark : kAmberText);
    hint->setObjectName(QStringLiteral("upiFormatHint"));
    formatRow->addWidget(hint);
    formatRow->addStretch(1);
    if (!trimmed.isEmpty()) {
        auto *copy = ui::button(QStringLiteral("Copy UPI ID"),
                                ui::ButtonVariant::ghost, std::nullopt, QStringLiteral("copyUpiId"));
        copy->setFont(ui::font(ui::TextRole::strong));
        // The button copies the text as it was when this row was built, since the lambda owns its
        // own copy. A rebuild replaces the button together with its text.
        connect(copy, &QPushButton::clicked, this, [trimmed] {
            outlet::copyToClipboard(trimmed);
            notice::info(QStringLiteral("UPI ID copied to clipboard"));
        });
        formatRow->addWidget(copy);
    }
    _upiHints->addLayout(formatRow);

    auto *box = new PaintedBox(ui::noticeLook(Theme::kPrimary));
    box->setObjectName(QStringLiteral("upiInfoBox"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    column->addWidget(ui::sizedLabel(QStringLiteral("Dynamic UPI QR Code Billing Enabled"), ui::TextRole::strong, QFont::ExtraBold, Theme::kTextPrimary, box));
    auto *body = ui::sizedLabel(QStringLiteral("When taking orders at POS or generating final receipts, a dynamic QR code containing your "
                                              "UPI ID and bill total will be created. Customers can scan directly using GPay, PhonePe, "
                                              "Paytm, or BHIM."),
                               ui::TextRole::caption, Theme::kTextBody, box);
    body->setWordWrap(true);
    column->addWidget(body);
    if (!trimmed.isEmpty()) {
        auto *preview = new ElidedLabel(upiPayloadPreview(trimmed, _nameController->text()), box);
        preview->setObjectName(QStringLiteral("upiPayloadPreview"));
        QFont mono(QStringLiteral("monospace"));
        // The hint lets Qt pick another fixed-width font on a platform that has no family called
        // "monospace".
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(12);
        preview->setFont(mono);
        preview->setColor(Theme::color(Theme::kTextPrimary));
        column->addWidget(preview);
    }
    _upiHints->addWidget(box);
}

void RestaurantSettingsView::_rebuildTaxes()
{
    _taxesTab->showTaxes(_outlet.taxRecords.value(),
                         _outlet.isTaxesLoading.value());
}

// Replaces whatever is typed in the five fields with the settings given, so unsaved edits are
// lost. It runs on a settings change, after an accepted save and after a refresh.
void RestaurantSettingsView::_populateFromSettings(const RestaurantSettingsData &settings)
{
    // The fields show what the backend holds, an empty value included.
    auto fill = [](QLineEdit *field, const QString &value) {
        // setText moves the cursor to the end and clears the selection and the undo history, so a
        // field that already shows the value is left untouched.
        if (field->text() != value)
            field->setText(value);
    };
    fill(_nameController, settings.name);
    fill(_phoneController, settings.phoneNumber);
    fill(_emailController, settings.email);
    fill(_addressController, settings.address);
    fill(_upiIdController, settings.upiId);
    // Unlike the fields above, an empty theme colour or currency symbol does not overwrite: the
    // value held from before stays.
    if (!settings.themeHex.isEmpty())
        _themeHexController = settings.themeHex;
    if (!settings.currencySymbol.isEmpty()) {
        _selectedCurrency = settings.currencyCode + QStringLiteral(" (") + settings.currencySymbol + QStringLiteral(")");
        // Choosing the entry from code must not look like a choice by the user, so the picker's
        // signals are held back until this block ends.
        const QSignalBlocker block(_currencyPicker);
        // A currency outside the five entries leaves the picker without a choice.
        _currencyPicker->setCurrentIndex(currencies().indexOf(_selectedCurrency));
    }
    _scheduleRebuild();
}

std::optional<QString> RestaurantSettingsView::_fieldOrLoaded(QLineEdit *field, QString RestaurantSettingsData::*member) const
{
    // The field is sent as it shows, an emptied one as empty. Before the
    // settings came, an empty field stands for a value nobody has seen and is
    // left out.
    const QString typed = field->text().trimmed();
    if (!typed.isEmpty() || _outlet.restaurantSettings.value())
        return typed;
    Q_UNUSED(member);
    return std::nullopt;
}

// The colour held by the form comes first, then the loaded one, else it is left out. An empty text
// is therefore not sent, where _fieldOrLoaded does send an emptied field once the settings are
// loaded.
std::optional<QString> RestaurantSettingsView::_themeHexOrLoaded() const
{
    const QString typed = _themeHexController.trimmed();
    if (!typed.isEmpty())
        return typed;
    const auto settings = _outlet.restaurantSettings.value();
    if (settings && !settings->themeHex.isEmpty())
        return settings->themeHex;
    return std::nullopt;
}

QCoro::Task<void> RestaurantSettingsView::_handleSaveSettings()
{
    const QString name = _nameController->text().trimmed();
    if (name.isEmpty()) {
        notice::error(QStringLiteral("Please enter a restaurant name"));
        co_return;
    }
    // Guards against a second save while one is under way, also when the call does not come from a
    // disabled button. The name check stands before it, so a missing name is reported even then.
    if (_outlet.isSettingsSaving.value())
        co_return;
    OutletStore::RestaurantSettingsForm form;
    form.name = name;
    form.phoneNumber = _fieldOrLoaded(_phoneController, &RestaurantSettingsData::phoneNumber);
    form.email = _fieldOrLoaded(_emailController, &RestaurantSettingsData::email);
    form.address = _fieldOrLoaded(_addressController, &RestaurantSettingsData::address);
    form.upiId = _fieldOrLoaded(_upiIdController, &RestaurantSettingsData::upiId);
    form.themeHex = _themeHexOrLoaded();
    // The logo goes along when one is pending, which includes a picture whose upload was declined
    // in _confirmUploadLogo: declining does not clear it.
    if (_pendingLogo.isSet())
        form.logoPath = _pendingLogo.path;
    // The save owns its form and name and works on the stores, so it carries on if the view
    // closes. The callback is tied to this view and touches its members.
    co_await awaitableConnect(saveSettings(_outlet, _session, std::move(form), name), this, [this](bool ok) {
        // After a failure nothing is reset: the typed text and the pending logo stay for another
        // try.
        if (!ok)
            return;
        // Cleared before the rebuild below, so the header card is drawn without the pending
        // picture.
        _pendingLogo.clear();
        // The form shows what the backend holds now, not what was typed.
        if (const auto settings = _outlet.restaurantSettings.value())
            _populateFromSettings(*settings);
        _rebuild();
    });
}

QCoro::Task<void> RestaurantSettingsView::_refresh()
{
    // The fields are refilled once both requests have ended, so a refresh discards unsaved typing
    // in favour of the settings the store holds.
    co_await awaitableConnect(reloadOutlet(_outlet), this, [this] {
        if (const auto settings = _outlet.restaurantSettings.value())
            _populateFromSettings(*settings);
    });
}

// Each step of the logo flow starts the next one from its callback, so a
// step whose screen closed meanwhile leads nowhere.
QCoro::Task<void> RestaurantSettingsView::_showLogoPickerSheet()
{
    co_await awaitableConnect(PicturePicker::showSourceSheet(this, PictureFlowTexts::restaurantLogo()), this,
                              [this](std::optional<PictureSource> source) {
                                  // No source means the sheet was closed without a choice, and the
                                  // flow ends there.
                                  if (source)
                                      _pickLogo(*source);
                              });
}

QCoro::Task<void> RestaurantSettingsView::_pickLogo(PictureSource source)
{
    co_await awaitableConnect(PicturePicker::pick(source), this, [this](const PictureChoice &choice) {
        // Three outcomes are told apart: an error is reported, neither error nor path means
        // cancelled, and a path becomes the pending logo.
        if (choice.error) {
            notice::error(PictureFlowTexts::restaurantLogo().pickFailurePrefix + *choice.error);
            return;
        }
        if (!choice.path)
            return; // cancelled: a logo pending from before stays
        _pendingLogo.set(*choice.path);
        // Redrawn before the question is asked, so the header card already has the picked picture
        // behind the dialog.
        _rebuild();
        _confirmUploadLogo();
    });
}

QCoro::Task<void> RestaurantSettingsView::_confirmUploadLogo()
{
    if (!_pendingLogo.isSet())
        co_return;
    co_await awaitableConnect(PicturePicker::confirmUpload(this, PictureFlowTexts::restaurantLogo(), _pendingLogo.path),
                              this, [this](bool upload) {
                                  // A "no" ends the flow but keeps the logo pending, so the next
                                  // save of the form sends it.
                                  if (upload)
                                      _uploadSelectedLogo();
                              });
}

// The logo travels in the same settings form as the text fields, so confirming it also saves
// whatever is typed in them at that moment.
QCoro::Task<void> RestaurantSettingsView::_uploadSelectedLogo()
{
    if (!_pendingLogo.isSet())
        co_return;
    // Set before the rebuild, because the header card takes the flag when it is built. The
    // callback below resets it after success and failure alike.
    _isUploadingLogo = true;
    _rebuild();
    OutletStore::RestaurantSettingsForm form;
    const QString typedName = _nameController->text().trimmed();
    const auto settings = _outlet.restaurantSettings.value();
    // The form needs a name even if the field is empty. An empty field with loaded name "Spice
    // Hub" sends "Spice Hub"; with no loaded name either it sends "Restaurant".
    form.name = !typedName.isEmpty() ? typedName
                : (settings && !settings->name.isEmpty()) ? settings->name
                                                          : QStringLiteral("Restaurant");
    form.phoneNumber = _fieldOrLoaded(_phoneController, &RestaurantSettingsData::phoneNumber);
    form.email = _fieldOrLoaded(_emailController, &RestaurantSettingsData::email);
    form.address = _fieldOrLoaded(_addressController, &RestaurantSettingsData::address);
    form.upiId = _fieldOrLoaded(_upiIdController, &RestaurantSettingsData::upiId);
    form.themeHex = _themeHexOrLoaded();
    form.logoPath = _pendingLogo.path;
    co_await awaitableConnect(settingsSaved(_outlet, std::move(form)), this, [this](bool ok) {
        _isUploadingLogo = false;
        // After a failed upload the picture stays pending, so it can go with the next save.
        if (ok)
            _pendingLogo.clear();
        _rebuild();
    });
}

namespace {

// A tax save as its dialog awaits it: what came of it said as it ends, true
// when the backend took it.
QCoro::Task<bool> taxSaved(QCoro::Task<Result<QString>> save, QString taken)
{
    // Both arguments are moved into this coroutine's frame and on from there, so nothing refers
    // back to the dialog's callback while the save is under way.
    co_return (co_await toldInBackendWords(std::move(save), std::move(taken))).has_value();
}

} // namespace

// Nothing here refreshes the list after a new tax: the taxes tab is redrawn when the store's
// taxRecords change. The same holds for editing and deleting.
QCoro::Task<void> RestaurantSettingsView::_showAddTaxDialog()
{
    OutletStore *outlet = &_outlet; // the store outlives the screen the dialog may close with
    co_await (new TaxDialog(this,
                            {.title = QStringLiteral("Add New Tax"),
                             .confirm = QStringLiteral("Create Tax"),
                             .percent = QStringLiteral("5.0"),
                             .withHint = true},
                            [outlet](QString name, double percent, WriteIntent intent) {
                                return taxSaved(outlet->createTaxApi(name, percent, intent),
                                                QStringLiteral("Tax added successfully"));
                            }))
        ->ask();
}

// The record is taken by value, because the coroutine stays suspended while the dialog is open and
// the store's list may be replaced meanwhile.
QCoro::Task<void> RestaurantSettingsView::_showEditTaxDialog(RestaurantTaxRecord tax)
{
    OutletStore *outlet = &_outlet; // the store outlives the screen the dialog may close with
    // The callback captures the id by value, so it does not depend on this coroutine's frame.
    const qint64 id = tax.id;
    co_await (new TaxDialog(this,
                            {.title = QStringLiteral("Edit Tax"),
                             .confirm = QStringLiteral("Save"),
                             .name = tax.taxName,
                             .percent = outlet::shortestDecimalText(tax.taxPercent)},
                            [outlet, id](QString name, double percent, WriteIntent intent) {
                                return taxSaved(outlet->updateTaxApi(id, name, percent, intent),
                                                QStringLiteral("Tax updated successfully"));
                            }))
        ->ask();
}

QCoro::Task<void> RestaurantSettingsView::_confirmDeleteTax(RestaurantTaxRecord tax)
{
    OutletStore &outlet = _outlet; // the store outlives the screen the dialog may close with
    QPointer<RestaurantSettingsView> self(this);
    // The question names the dishes whose bills would lose the tax.
    const Result<QStringList> carrying = co_await _menu.dishesCarryingTax(tax.id);
    // The view may have closed during the request, so self is checked before any member is used
    // again. A dropped request ends the deletion without a word; other errors go on to the
    // question, which then says that the dishes could not be checked.
    if (!self || (!carrying && carrying.error().kind == ApiErrorKind::dropped))
        co_return;
    QString question = QStringLiteral("Are you sure you want to delete '") + tax.taxName + QStringLiteral("' (")
                       + outlet::shortestDecimalText(tax.taxPercent) + QStringLiteral("%)?");
    if (!carrying) {
        question += QStringLiteral("\nThe dishes could not be loaded to check which carry it: any that do will no "
                                   "longer charge it on their bills.");
    } else if (!carrying->isEmpty()) {
        const qsizetype count = carrying->size();
        // At most three names are shown and the rest are counted. Five dishes give "A, B, C and 2
        // more", and two give just "A, B".
        QStringList shown = carrying->mid(0, 3);
        QString names = shown.join(QStringLiteral(", "));
        if (count > shown.size())
            names += QStringLiteral(" and %1 more").arg(count - shown.size());
        // The names are filled in last, so a dish name that contains something like "%1" is not
        // taken for a placeholder. One dish reads "1 dish carries this tax (A)", five read "5
        // dishes carry this tax (A, B, C and 2 more)".
        question += QStringLiteral("\n%1 %2 this tax (%3): their bills will no longer charge it.")
                        .arg(count)
                        .arg(count == 1 ? QStringLiteral("dish carries") : QStringLiteral("dishes carry"))
                        .arg(names);
    }
    const bool confirmed = co_await ui::askToConfirm(
        this, outlet::alertConfirm(QStringLiteral("deleteTaxDialog"), QStringLiteral("Delete Tax"), question,
                                   QStringLiteral("Delete")));
    // After the answer the code uses the store reference and its own copy of the tax and no member
    // of the view, so self needs no second check.
    if (confirmed)
        co_await toldInBackendWords(outlet.deleteTaxApi(tax.id), QStringLiteral("Tax deleted successfully"));
}

} // namespace dinevo
