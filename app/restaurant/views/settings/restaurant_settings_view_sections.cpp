// The settings screen's sections: the title row, the tab chips and the
// cards of the General tab.

#include "restaurant/views/settings/restaurant_settings_view.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/settings/outlet_parts.h"
#include "restaurant/views/settings/settings_parts.h"
#include "restaurant/views/settings/settings_taxes_tab.h"
#include "widgets/ui/button.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/surface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// Entries keep the order of the list they come from, because the handlers below use the combo's
// index to look up that same list. Filling an empty combo selects entry 0 and signals the change,
// but callers connect only after this returns, so the defaults of the _selected members are not
// overwritten by it.
QComboBox *picker(const QStringList &entries, QWidget *parent, const QString &name)
{
    auto *combo = new ui::ComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(entries);
    combo->setFixedHeight(46);
    combo->setFont(ui::font(ui::TextRole::body));
    // Narrow screens may cut a long entry rather than widen the page.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this policy the size hint is worked out from six characters plus an icon, not from the
    // longest entry.
    combo->setMinimumContentsLength(6);
    return combo;
}

// The prefix icon at the start of a settings field.
void addPrefixIcon(QLineEdit *field, ui::Glyph kind)
{
    // The line edit owns the action it creates here. The colour is read once, when the field is
    // built.
    field->addAction(ui::icon(kind, Theme::color(Theme::kTextSecondary), 16), QLineEdit::LeadingPosition);
}

// A floppy disk, the save buttons' icon.
QIcon saveIcon()
{
    // Points lie on a 16-unit square. The step from (11, 2.5) to (13.5, 5) cuts off the top right
    // corner. The label's height is chosen to end on the bottom edge: 8.8 + 4.7 = 13.5.
    return SettingsParts::outlineIcon(16, 1.6, {{2.5, 2.5}, {11.0, 2.5}, {13.5, 5.0}, {13.5, 13.5}, {2.5, 13.5}}, [](QPainter &p) {
        p.drawRect(QRectF(5.0, 2.5, 5.0, 3.2)); // the shutter
        p.drawRect(QRectF(4.8, 8.8, 6.4, 4.7)); // the label
    });
}

} // namespace

// Title and subtitle with the status badge; Save Changes beside them, or
// under them when narrow.
QBoxLayout *RestaurantSettingsView::_buildTitleRow(QWidget *page)
{
    // The layout is kept in _titleRow so that its direction can be switched later. It has no
    // parent yet: the caller must add it to the page's layout, while the widgets in it are already
    // children of the page.
    auto *titleRow = new QBoxLayout(QBoxLayout::LeftToRight);
    titleRow->setSpacing(10);
    _titleRow = titleRow;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(10);
    auto *title = ui::sizedLabel(QStringLiteral("Restaurant Settings"), ui::TextRole::headline, Theme::kTextPrimary, page);
    title->setObjectName(QStringLiteral("settingsTitle"));
    titleLine->addWidget(title);
    // Only an empty holder is made here. It stands between the title and the stretch, so whatever
    // is put in it stays right beside the title.
    _statusBadgeBox = new QWidget(page);
    auto *badgeLayout = new QHBoxLayout(_statusBadgeBox);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    titleLine->addWidget(_statusBadgeBox);
    titleLine->addStretch(1);
    titles->addLayout(titleLine);
    auto *subtitle = ui::sizedLabel(QStringLiteral("Outlet profile, UPI QR payments, taxes, receipt layout & thermal printer settings"),
                                   ui::TextRole::label, QFont::Medium, Theme::kTextSecondary, page);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    // The titles take all the spare width (stretch 1) and the button none, so the subtitle gets as
    // much room as possible before it wraps.
    titleRow->addLayout(titles, 1);
    _saveTop = new ui::Button(QStringLiteral("Save Changes"), ui::ButtonVariant::primary, ui::ButtonSize::medium, page);
    _saveTop->setBusyText(QStringLiteral("Saving..."));
    _saveTop->setIcon(saveIcon());
    _saveTop->setFont(ui::font(ui::TextRole::strong));
    _saveTop->setObjectName(QStringLiteral("saveChangesButton"));
    _saveTop->setMinimumWidth(150);
    // The returned task is dropped on purpose of the signal's form: a QCoro task starts at once
    // and runs on without its handle, so the click neither waits for the save nor sees its result.
    connect(_saveTop, &QPushButton::clicked, this, [this] { _handleSaveSettings(); });
    titleRow->addWidget(_saveTop, 0, Qt::AlignTop | Qt::AlignLeft);
    return titleRow;
}

// General Info and Taxes & GST.
QHBoxLayout *RestaurantSettingsView::_buildTabChips()
{
    // Chips must be built in index order. Each call appends to _tabChips, so a chip's place in
    // that list matches its tab index only if 0 comes before 1.
    auto *chips = new QHBoxLayout;
    chips->setSpacing(10);
    chips->addWidget(_buildTabChip(0, QStringLiteral("General Info")));
    chips->addWidget(_buildTabChip(1, QStringLiteral("Taxes & GST")));
    chips->addStretch(1);
    return chips;
}

QWidget *RestaurantSettingsView::_buildTabChip(int index, const QString &label)
{
    // Qt reads a single & in button text as a shortcut marker and would not draw it, so it is
    // doubled: "Taxes & GST" becomes "Taxes && GST" and shows with one &. The replacement works on
    // a copy, as label is const.
    auto *chip = new ui::Button(QString(label).replace(u'&', QStringLiteral("&&")), ui::ButtonVariant::outline);
    chip->setObjectName(index == 0 ? QStringLiteral("tabGeneral") : QStringLiteral("tabTaxes"));
    chip->setIcon(ui::icon(index == 0 ? ui::Glyph::cutlery : ui::Glyph::receipt, Theme::color(Theme::kTextBody), 16));
    chip->setFont(ui::font(ui::TextRole::strong));
    connect(chip, &QPushButton::clicked, this, [this, index] { setSelectedTab(index); });
    _tabChips.append(chip);
    return chip;
}

// Builds both pages up front and keeps them in _tabPages. The append order is the tab index the
// chips pass to setSelectedTab: General first, as 0, then taxes, as 1.
QWidget *RestaurantSettingsView::_buildTabs(QWidget *page)
{
    // The tabs stand one under the other and only the chosen one is shown: a
    // hidden tab takes no room, so the page is as tall as the tab it shows
    // (a stacked widget keeps the height its tallest tab needs at its width).
    _tabs = new QWidget(page);
    _tabs->setObjectName(QStringLiteral("settingsTabs"));
    auto *tabColumn = new QVBoxLayout(_tabs);
    tabColumn->setContentsMargins(0, 0, 0, 0);
    tabColumn->setSpacing(0);
    _tabPages.append(_buildGeneralTab());
    // The callbacks receive a reference, but the edit and delete coroutines take the record by
    // value. Their own copy stays valid while a dialog is open, even if the tab's list is replaced
    // meanwhile.
    _taxesTab = new SettingsTaxesTab({.onAdd = [this] { _showAddTaxDialog(); },
                                      .onEdit = [this](const RestaurantTaxRecord &tax) { _showEditTaxDialog(tax); },
                                      .onDelete = [this](const RestaurantTaxRecord &tax) { _confirmDeleteTax(tax); }});
    _tabPages.append(_taxesTab);
    for (QWidget *tab : std::as_const(_tabPages))
        tabColumn->addWidget(tab);
    return _tabs;
}

// The order of the calls matters beyond the layout: the regional card disables _phoneCodePicker,
// which the outlet card creates, so the outlet card must be built first. The name field must exist
// even before that, since the outlet card places it and the UPI card listens to it.
QWidget *RestaurantSettingsView::_buildGeneralTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("generalTab"));
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // The holder keeps the profile card's place at the top of the column, so the card inside can
    // be replaced without touching the cards below it.
    auto *headerHolder = new QWidget(tab);
    _headerCardBox = new QVBoxLayout(headerHolder);
    _headerCardBox->setContentsMargins(0, 0, 0, 0);
    column->addWidget(headerHolder);

    _buildOutletInfoCard(tab, column);
    _buildUpiCard(tab, column);
    _buildRegionalCard(tab, column);
    _buildSaveRow(tab, column);
    return tab;
}

// Restaurant & Outlet Information: name, e-mail, phone and address.
void RestaurantSettingsView::_buildOutletInfoCard(QWidget *tab, QVBoxLayout *column)
{
    // settingsCard returns the card and hands back its content column through the last argument.
    // The other cards below use the same pattern.
    QVBoxLayout *info = nullptr;
    column->addWidget(SettingsParts::settingsCard(tab, QStringLiteral("outletInfoCard"), ui::Glyph::cutlery,
                                   QStringLiteral("Restaurant & Outlet Information"),
                                   QStringLiteral("Official branding and public contact details printed on customer invoices"), &info));
    // The grid gets only its spacing here. The boxes are gathered in _infoBoxes in reading order:
    // name, e-mail, phone, address.
    auto *grid = new QGridLayout;
    _infoGrid = grid;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(14);
    auto nameField = outlet::labelledField(QStringLiteral("Restaurant Name"), QString(), tab);
    // The name field made up front takes the labelled field's place.
    nameField.box->layout()->replaceWidget(nameField.edit, _nameController);
    _nameController->setParent(nameField.box);
    _nameController->setObjectName(QStringLiteral("restaurantName"));
    addPrefixIcon(_nameController, ui::Glyph::cutlery);
    ui::styleLineEdit(_nameController, outlet::fieldLook(), 46);
    // The font is read from the edit that was replaced, so this has to come before that edit is
    // deleted.
    _nameController->setFont(nameField.edit->font());
    delete nameField.edit;
    auto emailField = outlet::labelledField(QStringLiteral("Official Support Email"), QString(), tab);
    _emailController = emailField.edit;
    _emailController->setObjectName(QStringLiteral("supportEmail"));
    // This is a hint for on-screen keyboards. It does not check the address that is typed or
    // pasted.
    _emailController->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    addPrefixIcon(_emailController, ui::Glyph::mail);
    _infoBoxes = {nameField.box, emailField.box};

    QVBoxLayout *phoneColumn = nullptr;
    auto *phoneBox = outlet::captionedBox(QStringLiteral("Phone Number"), tab, &phoneColumn);
    auto *phoneRow = new QHBoxLayout;
    phoneRow->setSpacing(8);
    QStringList codeLabels;
    for (const auto &c : phoneCodes())
        codeLabels.append(c.label);
    _phoneCodePicker = picker(codeLabels, phoneBox, QStringLiteral("phoneCodePicker"));
    _phoneCodePicker->setFixedWidth(150);
    // The picker shows labels but the member stores the code at the same index, so both must come
    // from phoneCodes() in the same order. The range check also covers -1, which the combo reports
    // when nothing is selected.
    connect(_phoneCodePicker, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && i < phoneCodes().size())
            _selectedPhoneCode = phoneCodes().at(i).code;
    });
    phoneRow->addWidget(_phoneCodePicker);
    auto phoneField = outlet::labelledField(QString(), QStringLiteral("98765 43210"), phoneBox);
    _phoneController = phoneField.edit;
    _phoneController->setObjectName(QStringLiteral("phoneNumber"));
    _phoneController->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    addPrefixIcon(_phoneController, ui::Glyph::phone);
    // The phone box already has its caption, so the first item of the inner field is hidden. A
    // hidden widget takes no room, which lets the field line up with the code picker. This relies
    // on that item being a widget.
    phoneField.box->layout()->itemAt(0)->widget()->hide();
    phoneRow->addWidget(phoneField.box, 1);
    phoneColumn->addLayout(phoneRow);
    auto addressField = outlet::labelledField(QStringLiteral("Outlet Location / Full Address"),
                                              QStringLiteral("e.g. Shop 12, High Street Market, City"), tab);
    _addressController = addressField.edit;
    _addressController->setObjectName(QStringLiteral("outletAddress"));
    addPrefixIcon(_addressController, ui::Glyph::pin);
    _infoBoxes << phoneBox << addressField.box;
    info->addLayout(grid);
}

// UPI & Digital Payments Configuration, with the hints under the VPA.
void RestaurantSettingsView::_buildUpiCard(QWidget *tab, QVBoxLayout *column)
{
    QVBoxLayout *upi = nullptr;
    column->addWidget(SettingsParts::settingsCard(tab, QStringLiteral("upiCard"), ui::Glyph::qrScan,
                                   QStringLiteral("UPI & Digital Payments Configuration"),
                                   QStringLiteral("Configure merchant UPI Virtual Payment Address (VPA) for dynamic QR code billing "
                                                  "and instant UPI payments"),
                                   &upi));
    auto upiField = outlet::labelledField(QStringLiteral("Merchant UPI ID / VPA"),
                                          QStringLiteral("e.g. yourshop@okaxis, 9876543210@ybl"), tab);
    _upiIdController = upiField.edit;
    _upiIdController->setObjectName(QStringLiteral("upiId"));
    addPrefixIcon(_upiIdController, ui::Glyph::qrScan);
    // The payload preview is made from both the UPI ID and the restaurant name, so a change in
    // either refreshes the hints. textChanged also fires when code sets the text, so filling the
    // form refreshes them too.
    connect(_upiIdController, &QLineEdit::textChanged, this, [this] { _rebuildUpiHints(); });
    connect(_nameController, &QLineEdit::textChanged, this, [this] { _rebuildUpiHints(); });
    upi->addWidget(upiField.box);
    // The holder is assigned after the connections above, so no text may be set on either field in
    // between.
    _upiHints = SettingsParts::rowsHolder(tab, upi, 12);
}

// Regional & Locale Configuration: currency and time zone, read-only.
void RestaurantSettingsView::_buildRegionalCard(QWidget *tab, QVBoxLayout *column)
{
    QVBoxLayout *regional = nullptr;
    column->addWidget(SettingsParts::settingsCard(tab, QStringLiteral("regionalCard"), ui::Glyph::clock,
                                   QStringLiteral("Regional & Locale Configuration"),
                                   QStringLiteral("Currency and timezone used for automated billing and daily sales reports"), &regional));
    auto *regionalRow = new QBoxLayout(QBoxLayout::LeftToRight);
    _regionalRow = regionalRow;
    regionalRow->setSpacing(16);
    // Moves a finished picker into a captioned box. It captures by reference and is only called
    // within this method.
    auto pickerBox = [&](const QString &caption, QComboBox *combo) {
        QVBoxLayout *c = nullptr;
        auto *box = outlet::captionedBox(caption, tab, &c);
        combo->setParent(box);
        c->addWidget(combo);
        return box;
    };
    _currencyPicker = picker(currencies(), tab, QStringLiteral("currencyPicker"));
    // Here the whole entry is stored, not a code as with the phone picker. An index of -1, meaning
    // no selection, leaves the last value in place.
    connect(_currencyPicker, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            _selectedCurrency = currencies().at(i);
    });
    _timezonePicker = picker(timezones(), tab, QStringLiteral("timezonePicker"));
    connect(_timezonePicker, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            _selectedTimezone = timezones().at(i);
    });
    // Equal stretch gives both boxes the same share of the row.
    regionalRow->addWidget(pickerBox(QStringLiteral("Operating Currency"), _currencyPicker), 1);
    regionalRow->addWidget(pickerBox(QStringLiteral("Standard Timezone"), _timezonePicker), 1);
    // The settings request has no field for the dial code, the currency or the
    // time zone: the pickers show them read-only rather than offer a choice
    // that would not be saved.
    for (QComboBox *readOnly : {_phoneCodePicker, _currencyPicker, _timezonePicker}) {
        // Disabling stops only the user. Code can still change the index, and the handlers above
        // then keep the _selected members in step with what is shown.
        readOnly->setEnabled(false);
        readOnly->setToolTip(QStringLiteral("Not saved from this terminal"));
    }
    regional->addLayout(regionalRow);
}

// "Save Restaurant Settings" at the foot of the tab.
void RestaurantSettingsView::_buildSaveRow(QWidget *tab, QVBoxLayout *column)
{
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    _saveBottom = new ui::Button(QStringLiteral("Save Restaurant Settings"), ui::ButtonVariant::primary, ui::ButtonSize::medium, tab);
    _saveBottom->setBusyText(QStringLiteral("Saving Settings..."));
    _saveBottom->setIcon(saveIcon());
    _saveBottom->setFont(ui::font(ui::TextRole::strong));
    _saveBottom->setObjectName(QStringLiteral("saveRestaurantSettingsButton"));
    _saveBottom->setMinimumWidth(230);
    _saveBottom->setMinimumHeight(44);
    // Runs the same handler as the button in the title row, so both save the whole form. The task
    // is dropped here as well.
    connect(_saveBottom, &QPushButton::clicked, this, [this] { _handleSaveSettings(); });
    saveRow->addWidget(_saveBottom);
    column->addLayout(saveRow);
}

} // namespace dinevo
