/*
 * Builds the add-dish form, checks what was entered and sends the new dish to the menu store. The
 * widgets write their edits into one shared form state as they happen, and the rebuild steps read
 * that state back into the pickers, the type buttons and the pricing card, so the state and not
 * the widgets is what gets saved. Store properties that change later schedule a rebuild for the
 * next turn of the event loop. Saving runs from the permission check through building the item and
 * the tax check to the request, and only an accepted request reaches the saved callback. Work that
 * waits for a dialog, a picture or the backend returns through a handler tied to the form's
 * lifetime.
 */
#include "restaurant/views/menu/restaurant_create_menu_item_view.h"
#include "restaurant/views/menu/taxes_selection_box.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "platform/notices.h"
#include "shell/permission_guard.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/menu/menu_item_pricing_card.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/dialog_request.h"
#include "widgets/form_picker.h"
#include "widgets/overlay_dialog.h"
#include "platform/theme_palette.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/card.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/stepper.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/box_looks.h"

#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace dinevo {


namespace {

// Compared with >= in resizeEvent: a form 800 wide shows its two cards in a row, one 799 wide
// stacks them.
constexpr int kSideBySideWidth = 800;

// A drop-down of the form's options; a pick stores its id ("--" clears it).
QComboBox *optionPicker(const QString &name, std::optional<QString> *selection, QObject *context, QWidget *parent)
{
    // The click handler keeps the raw `selection` pointer, so the pointed-to optional must live at
    // least as long as `context`. Both callers pass a field of the form's own state and the form
    // itself.
    auto *picker = formPicker(name, parent);
    picker->setMinimumHeight(40);
    // QComboBox emits activated only for a pick by the user. Filling the list and setting its
    // index from _rebuildPickers therefore never write to the selection.
    QObject::connect(picker, &QComboBox::activated, context, [picker, selection](int index) {
        // The "--" row holds an empty string as its data, which becomes nullopt here, so "nothing
        // chosen" has a single form in the state.
        const QString id = picker->itemData(index).toString();
        *selection = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    });
    return picker;
}

// Appends the option unless one with that id is there already.
void addOption(QList<QPair<QString, QString>> &options, const QString &id, const QString &name)
{
    // The first option with an id wins, name included. Callers decide precedence by the order in
    // which they add.
    for (const auto &o : options)
        if (o.first == id)
            return;
    options.append({id, name});
}

// Makes one variation row with its prices at zero. The per-platform map is optional: a row without
// it reads as an empty map in variationPlatformAmount and falls back to deliveryPrice, and
// setVariationPlatformPrice creates the map on the first price set.
QVariantMap newVariation(const QString &name, bool withDeliveryPrices)
{
    QVariantMap entry{{QStringLiteral("name"), name},
                      {QStringLiteral("price"), 0.0},
                      {QStringLiteral("dineInPrice"), 0.0},
                      {QStringLiteral("pickupPrice"), 0.0},
                      {QStringLiteral("deliveryPrice"), 0.0}};
    if (withDeliveryPrices)
        entry.insert(QStringLiteral("deliveryPrices"), QVariantMap{});
    return entry;
}

} // namespace

// ===========================================================================
// The form

RestaurantCreateMenuItemView::RestaurantCreateMenuItemView(PosStore &pos, MenuStore &menu, OutletStore &outlet,
                                                           SessionStore &session, std::function<void()> onCancel,
                                                           std::function<void(const RestaurantMenuItem &)> onSaved,
                                                           QWidget *parent)
    : QWidget(parent), _pos(pos), _menu(menu), _outlet(outlet), _session(session), _onCancel(std::move(onCancel)),
      _onSaved(std::move(onSaved))
{
    setObjectName(QStringLiteral("createMenuItemView"));
    // Start: the platforms and taxes load on their own.
    _pos.fetchPosDeliveryPlatforms();
    _outlet.fetchTaxesApi();
    // The selections are chosen before the cards are built, because _buildProductCard fills the
    // pickers and marks whatever the state holds at that moment.
    _pickFirstOptions();
    // The form holds at least one variation row from here on: removeVariation refuses to take the
    // last one.
    if (_state.variations.isEmpty())
        _state.variations.append(newVariation(QStringLiteral("Regular"), true));

    _cardsLayout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    // Keeps the layout from forcing its own minimum size on the form, in line with
    // minimumSizeHint, which asks for no width.
    _cardsLayout->setSizeConstraint(QLayout::SetNoConstraint);
    _cardsLayout->setContentsMargins(0, 0, 0, 0);
    _cardsLayout->setSpacing(20);
    _buildProductCard();
    // The pricing card does not change the list of variations itself. It calls back here, the form
    // edits the state and then has the card rebuilt, so the open row and the rows stay in step.
    _pricingCard = new MenuItemPricingCard(_state, {.setHasVariations = [this](bool on) { setHasVariations(on); },
                                                    .addVariation = [this] { addVariation(); },
                                                    .removeVariation = [this](int index) { removeVariation(index); },
                                                    .toggleVariation = [this](int index) { toggleVariation(index); },
                                                    .platforms = [this] { return deliveryPlatformsFor(_pos); }});
    // Both cards must exist by now: _placeCards puts the two into the layout, and _rebuildPricing
    // calls into the pricing card.
    _placeCards();
    _rebuildPricing();

    // The handler only posts the rebuild, so it runs after the store has finished its change and
    // not in the middle of it. The form is also the timer's context object, so a rebuild still
    // pending when the form goes away is dropped. The returned notifier has to be kept, since
    // destroying it ends the subscription.
    _notifiers.push_back(_pos.posDeliveryPlatforms.addNotifier([self = QPointer(this)] {
        if (self)
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->_rebuildPricing();
            });
    }));
    // Menus and categories that arrive after the form was built fill its
    // pickers; a form that had none takes the first of each.
    const auto optionsChanged = [self = QPointer(this)] {
        // Menus and categories share this one handler; several changes in a row each post a
        // refill, and each refill starts from the state as it is then.
        if (self)
            QTimer::singleShot(0, self, [self] {
                if (!self)
                    return;
                // The selection is settled first because _rebuildPickers reads it to decide which
                // row to show. The other way round, a first menu would be stored but the picker
                // would still show "--".
                self->_pickFirstOptions();
                self->_rebuildPickers();
            });
    };
    _notifiers.push_back(_pos.posMenus.addNotifier(optionsChanged));
    _notifiers.push_back(_menu.customMenus.addNotifier(optionsChanged));
    _notifiers.push_back(_pos.posCategories.addNotifier(optionsChanged));
    _notifiers.push_back(_menu.itemCategories.addNotifier(optionsChanged));
}

// Fills only a selection that is unset, so a manager's pick survives later loads. A "--" pick
// counts as unset too, and the next change to the menus or categories fills it again.
void RestaurantCreateMenuItemView::_pickFirstOptions()
{
    if (!_state.selectedMenuId) {
        const auto posMenus = _pos.posMenus.value();
        const auto customMenus = _menu.customMenus.value();
        // POS menus come before custom ones, as in menuOptions, so the default is the first row
        // after "--". A POS id is a number and is stored as text: 12 becomes "12".
        if (!posMenus.isEmpty())
            _state.selectedMenuId = QString::number(posMenus.first().id);
        else if (!customMenus.isEmpty())
            _state.selectedMenuId = customMenus.first().id;
    }
    if (!_state.selectedCategory) {
        const auto posCategories = _pos.posCategories.value();
        const auto categoryNames = _menu.categories();
        // The selected category may be an id or a name: POS categories give their id, while the
        // fallback list gives only names. matchOption accepts both.
        if (!posCategories.isEmpty())
            _state.selectedCategory = QString::number(posCategories.first().id);
        else if (!categoryNames.isEmpty())
            _state.selectedCategory = categoryNames.first();
    }
}

RestaurantCreateMenuItemView::~RestaurantCreateMenuItemView() = default;

QSize RestaurantCreateMenuItemView::minimumSizeHint() const
{
    // A least width of 0 lets the host make the form as narrow as it likes, which resizeEvent
    // answers by stacking the cards. The height is still the layout's own.
    return QSize(0, QWidget::minimumSizeHint().height());
}

QList<RestaurantCreateMenuItemView::Option> RestaurantCreateMenuItemView::menuOptions(const PosStore &pos, const MenuStore &menu)
{
    // Joins both sources into one list. Where a custom menu carries the same id as a POS menu, the
    // POS entry is kept because it is added first.
    QList<Option> out;
    for (const auto &posMenu : pos.posMenus.value())
        addOption(out, QString::number(posMenu.id), posMenu.menuName.trimmed());
    for (const auto &customMenu : menu.customMenus.value())
        addOption(out, customMenu.id, customMenu.menuName.trimmed());
    return out;
}

QList<RestaurantCreateMenuItemView::Option> RestaurantCreateMenuItemView::categoryOptions(const PosStore &pos,
                                                                                           const MenuStore &menu)
{
    // Unlike the menus, the two category sources are not joined: the menu store's categories are
    // used only while the POS store has none.
    QList<Option> out;
    const auto posCategories = pos.posCategories.value();
    if (!posCategories.isEmpty()) {
        for (const auto &category : posCategories)
            addOption(out, QString::number(category.id), category.categoryName.trimmed());
    } else {
        for (const auto &category : menu.itemCategories.value())
            addOption(out, category.id, category.name.trimmed());
    }
    return out;
}

// Finds the option a stored selection means, by exact id or by name without regard to case. The
// name test is needed because a quick-added category is stored by name: "Pasta" finds an option
// named "pasta" whatever its id. The list is walked once, so the first option that fits either way
// wins.
std::optional<RestaurantCreateMenuItemView::Option>
RestaurantCreateMenuItemView::matchOption(const QList<Option> &options, const std::optional<QString> &selection)
{
    if (!selection)
        return std::nullopt;
    for (const auto &o : options)
        if (o.first == *selection || o.second.compare(*selection, Qt::CaseInsensitive) == 0)
            return o;
    return std::nullopt;
}

// The platforms the pricing card offers. The built-in three are used only while the store's list
// is empty; a list whose platforms are all inactive gives an empty result instead.
QList<PosDeliveryPlatform> RestaurantCreateMenuItemView::deliveryPlatformsFor(const PosStore &pos)
{
    const auto platforms = pos.posDeliveryPlatforms.value();
    if (platforms.isEmpty()) {
        // Each built-in entry is active and has no fee, and just the first is marked as the
        // default.
        auto make = [](qint64 id, const QString &name, const QString &description, bool isDefault) {
            PosDeliveryPlatform p;
            p.id = id;
            p.name = name;
            p.description = description;
            p.deliveryFee = 0;
            p.isDefault = isDefault;
            p.isActive = true;
            return p;
        };
        return {make(1, QStringLiteral("Direct In-House Delivery"), QStringLiteral("Internal delivery boy fleet"), true),
                make(2, QStringLiteral("Zomato Online"), QStringLiteral("Live aggregator integration"), false),
                make(3, QStringLiteral("Swiggy Food"), QStringLiteral("Live aggregator integration"), false)};
    }
    QList<PosDeliveryPlatform> active;
    for (const auto &p : platforms)
        if (p.isActive)
            active.append(p);
    return active;
}

// The text the arrows put in the field, in steps of five minutes. Text that does not read as a
// whole number counts as 0, so "up" then gives "5". "12" steps up to "17", and "3" steps down to
// "0" because the result is held at zero. Stepping down from 0 gives nullopt, which leaves the
// field as it is.
std::optional<QString> RestaurantCreateMenuItemView::prepTimeStep(const QString &text, bool up)
{
    const qint64 current = readWholeNumber(text).value_or(0);
    if (up)
        return QString::number(current + 5);
    if (current <= 0)
        return std::nullopt;
    return QString::number(qMax<qint64>(0, current - 5));
}

// Turns the form state into the item to send, or gives nullopt and the message for the first check
// that fails: name, menu, category, then prices. `error` may be null and is written only on
// failure. It touches no widgets, so it depends on nothing but its arguments and the clock.
std::optional<RestaurantMenuItem> RestaurantCreateMenuItemView::buildItem(const FormState &state, const PosStore &pos,
                                                                          const MenuStore &menu, QString *error)
{
    const QString name = state.name.trimmed();
    if (name.isEmpty()) {
        if (error)
            *error = QStringLiteral("Please enter Item Name");
        return std::nullopt;
    }
    double price = state.basePrice;
    QList<RestaurantMenuItemVariation> variations;
    // With variations on, the first row's price becomes the dish's own price and the base price is
    // ignored: rows at 120 and 200 give a dish priced 120. Rows kept while variations are switched
    // off are not sent.
    if (state.hasVariations && !state.variations.isEmpty()) {
        price = state.variations.first().value(QStringLiteral("price"), 0.0).toDouble();
        for (const auto &entry : state.variations) {
            QString variationName = entry.value(QStringLiteral("name")).toString().trimmed();
            // A row whose name is blank after trimming is sent as "Regular", so no variation goes
            // out without a name.
            if (variationName.isEmpty())
                variationName = QStringLiteral("Regular");
            variations.append({.variantId = QStringLiteral("v_%1_%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(variationName),
                               .variationName = variationName,
                               .price = entry.value(QStringLiteral("price"), 0.0).toDouble()});
        }
    }
    // An empty or unreadable preparation time is sent as 0 minutes; it does not stop the save.
    const qint64 minutes = readWholeNumber(state.prepTime).value_or(0);
    const QString description = state.description.trimmed(); // none typed: none sent
    // A dish goes to a menu and a category the manager picked; no id stands in
    // for one that was never loaded.
    const auto category = matchOption(categoryOptions(pos, menu), state.selectedCategory);
    // Stores the message and returns nullopt, which converts to the empty optional, so each
    // remaining check is a single return.
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return std::nullopt;
    };
    if (!state.selectedMenuId)
        return fail(QStringLiteral("Please select a menu"));
    // What is checked and sent is the selection itself. The matched option only supplies the
    // category's name, which stays unset when no loaded option fits the selection.
    if (!state.selectedCategory)
        return fail(QStringLiteral("Please select a category"));
    // The order-type and platform prices have no field in the request: the
    // dish is sold at its own price everywhere.
    RestaurantMenuItem item(QStringLiteral("dish_%1").arg(QDateTime::currentMSecsSinceEpoch()), name,
                            *state.selectedCategory, description, price, state.foodType, QString(),
                            {.menuId = *state.selectedMenuId,
                             .preparationMinutes = minutes,
                             .isAvailable = state.isAvailable,
                             .showOnCustomerSite = state.showOnCustomerSite,
                             .taxIds = state.taxIds,
                             .variations = variations,
                             .categoryName = category ? std::optional(category->second) : std::nullopt});
    // The price check works on the finished item, so it has to come after the price and the
    // variations have been put into it.
    if (!hasSellablePrices(item))
        return fail(QStringLiteral("Please enter a valid price"));
    return item;
}

// ---------------------------------------------------------------------------
// Product information card

void RestaurantCreateMenuItemView::_buildProductCard()
{
    // Made without a parent: _placeCards adds it to the form's layout, which makes the form its
    // parent and so its owner.
    auto *card = new ui::Card(ui::CardVariant::surface, nullptr);
    card->setObjectName(QStringLiteral("productInfoCard"));
    card->setContentsMargins(1, 1, 1, 1); // inside the outline
    _productCard = card;
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(18, 16, 18, 18);
    layout->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->addWidget(new ui::IconLabel(ui::Glyph::info, QColor(Theme::kSeed), 20, card));
    header->addWidget(ui::sizedLabel(QStringLiteral("Add Dish"), ui::TextRole::subhead, Theme::kTextPrimary, card), 1);
    layout->addLayout(header);

    _addNameAndDescription(card, layout);
    _addMenuAndCategoryPickers(card, layout);
    layout->addWidget(menuFieldLabel(QStringLiteral("Item Type"), card));
    _typeGrid = new QWidget(card);
    _typeGrid->setObjectName(QStringLiteral("itemTypeGrid"));
    // Constructing the layout with the widget installs it there, so no pointer is kept.
    // _rebuildTypeGrid gets it back with a static cast, which relies on this layout staying a
    // QGridLayout.
    new QGridLayout(_typeGrid);
    _typeGrid->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_typeGrid);

    _addTimeAndAvailability(card, layout);
    _addCustomerSiteSwitch(card, layout);
    // A new dish carries the restaurant's taxes unless they are unticked.
    _taxBox = new TaxesSelectionBox(_outlet, _pos, &_state.taxIds, {}, card);
    // The box was given the address of the state's tax ids, the same list buildItem copies into
    // the item. Because the ticks may come only after the taxes load, _saveItem refuses while the
    // box is still waiting for them.
    _taxBox->tickAllOnceKnown();
    layout->addWidget(_taxBox);

    _addImageChoice(card, layout);
    _addFormButtons(card, layout);
    layout->addStretch();

    // These two fill the pickers and the type grid made above, so they run once all of those
    // exist.
    _rebuildPickers();
    _rebuildTypeGrid();
}

// The name and the description.
void RestaurantCreateMenuItemView::_addNameAndDescription(QWidget *card, QVBoxLayout *layout)
{
    layout->addWidget(menuFieldLabel(QStringLiteral("Item Name *"), card));
    _nameCtrl = menuLineEdit(QStringLiteral("e.g. Margherita Pizza"), QStringLiteral("itemNameField"), card);
    // Each edit is copied to the state at once, which is why saving can build the item without
    // reading any field.
    connect(_nameCtrl, &QLineEdit::textChanged, this, [this](const QString &t) { _state.name = t; });
    layout->addWidget(_nameCtrl);
    layout->addWidget(menuFieldLabel(QStringLiteral("Item Description (English)"), card));
    _descCtrl = new QPlainTextEdit(card);
    _descCtrl->setObjectName(QStringLiteral("itemDescriptionField"));
    _descCtrl->setPlaceholderText(QStringLiteral("e.g., A classic Italian pizza with fresh tomatoes and basil."));
    _descCtrl->setFixedHeight(80);
    ui::styleTextEdit(_descCtrl);
    // QPlainTextEdit's textChanged carries no text, unlike QLineEdit's, so the handler reads it
    // from the widget.
    connect(_descCtrl, &QPlainTextEdit::textChanged, this, [this] { _state.description = _descCtrl->toPlainText(); });
    layout->addWidget(_descCtrl);
}

// The menu and the category side by side, the category with its quick-add
// button.
void RestaurantCreateMenuItemView::_addMenuAndCategoryPickers(QWidget *card, QVBoxLayout *layout)
{
    auto *pickers = new QHBoxLayout;
    pickers->setSpacing(12);
    auto *menuCol = new QVBoxLayout;
    menuCol->addWidget(menuFieldLabel(QStringLiteral("Choose Menu"), card));
    _menuPicker = optionPicker(QStringLiteral("menuPicker"), &_state.selectedMenuId, this, card);
    menuCol->addWidget(_menuPicker);
    auto *categoryCol = new QVBoxLayout;
    categoryCol->addWidget(menuFieldLabel(QStringLiteral("Item Category"), card));
    auto *categoryRow = new QHBoxLayout;
    _categoryPicker = optionPicker(QStringLiteral("categoryPicker"), &_state.selectedCategory, this, card);
    categoryRow->addWidget(_categoryPicker, 1);
    PaintedLook quickAddLook = ui::boxLook(ui::BoxVariant::picker);
    quickAddLook.border = Theme::color(Theme::kBorderStrong);
    auto *quickAdd = new PaintedButton(QString(), quickAddLook, card);
    quickAdd->setObjectName(QStringLiteral("quickAddCategoryButton"));
    quickAdd->setIcon(ui::icon(ui::Glyph::settings, Theme::color(Theme::kSeed), 18, ui::kFineStroke));
    quickAdd->setIconSize(QSize(18, 18));
    quickAdd->setCursor(Qt::PointingHandCursor);
    quickAdd->setFixedSize(40, 40);
    // The returned task is dropped on purpose of no result: a QCoro task starts when called and
    // runs to its end without anyone holding it.
    connect(quickAdd, &QAbstractButton::clicked, this, [this] { _showQuickAddCategory(); });
    categoryRow->addWidget(quickAdd);
    categoryCol->addLayout(categoryRow);
    pickers->addLayout(menuCol, 1);
    pickers->addLayout(categoryCol, 1);
    layout->addLayout(pickers);
}

// The preparation time, stepped by its arrows, beside "Is Available".
void RestaurantCreateMenuItemView::_addTimeAndAvailability(QWidget *card, QVBoxLayout *layout)
{
    auto *timeRow = new QHBoxLayout;
    timeRow->setSpacing(12);
    auto *timeCol = new QVBoxLayout;
    timeCol->addWidget(menuFieldLabel(QStringLiteral("Preparation Time"), card));
    auto *timeBox = new QHBoxLayout;
    _prepTimeCtrl = menuLineEdit(QStringLiteral("Minutes"), QStringLiteral("prepTimeField"), card);
    // This only picks a keypad on devices with an on-screen keyboard; it does not reject other
    // characters. The text is therefore read through readWholeNumber wherever a number is needed.
    _prepTimeCtrl->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(_prepTimeCtrl, &QLineEdit::textChanged, this, [this](const QString &t) { _state.prepTime = t; });
    timeBox->addWidget(_prepTimeCtrl, 1);
    // Two small arrows inside the field's right end.
    ui::StepArrows::attach(_prepTimeCtrl, {.upName = QStringLiteral("prepUp"), .downName = QStringLiteral("prepDown")},
                           [this](bool up) {
                               // setText emits textChanged, so the handler above also brings the
                               // state up to date; the arrows need not write to it themselves.
                               if (auto next = prepTimeStep(_prepTimeCtrl->text(), up))
                                   _prepTimeCtrl->setText(*next);
                           });
    timeCol->addLayout(timeBox);
    auto *availableCol = new QVBoxLayout;
    availableCol->addWidget(menuFieldLabel(QStringLiteral("Is Available"), card));
    _availablePicker = formPicker(QStringLiteral("availablePicker"), card);
    _availablePicker->setMinimumHeight(40);
    // Each row carries its bool as data, so the handler stores the row's value without depending
    // on the label or the order of the rows.
    _availablePicker->addItem(QStringLiteral("Yes"), true);
    _availablePicker->addItem(QStringLiteral("No"), false);
    connect(_availablePicker, &QComboBox::activated, this,
            [this](int index) { _state.isAvailable = _availablePicker->itemData(index).toBool(); });
    availableCol->addWidget(_availablePicker);
    timeRow->addLayout(timeCol, 1);
    timeRow->addLayout(availableCol, 1);
    layout->addLayout(timeRow);
}

// Whether customers scanning the QR code see the dish.
void RestaurantCreateMenuItemView::_addCustomerSiteSwitch(QWidget *card, QVBoxLayout *layout)
{
    auto *onSiteRow = new QHBoxLayout;
    auto *onSiteTexts = new QVBoxLayout;
    onSiteTexts->addWidget(menuFieldLabel(QStringLiteral("Show on Customer Menu (QR)"), card));
    onSiteTexts->addWidget(ui::sizedLabel(QStringLiteral("Make visible to customers scanning QR code"), ui::TextRole::caption, QFont::Normal,
                                 Theme::kTextSecondary, card));
    onSiteRow->addLayout(onSiteTexts, 1);
    auto *onSite = new MenuSwitch(QSize(40, 22), QColor(Theme::kSeed), card);
    onSite->setObjectName(QStringLiteral("customerSiteSwitch"));
    // Set before the handler is connected, so showing the starting value does not count as a
    // change by the user.
    onSite->setChecked(_state.showOnCustomerSite);
    connect(onSite, &QAbstractButton::toggled, this, [this](bool on) { _state.showOnCustomerSite = on; });
    onSiteRow->addWidget(onSite);
    layout->addLayout(onSiteRow);
}

// "Choose File", the picture's name and thumbnail, and the formats taken.
void RestaurantCreateMenuItemView::_addImageChoice(QWidget *card, QVBoxLayout *layout)
{
    layout->addWidget(menuFieldLabel(QStringLiteral("Item Image"), card));
    auto *imageRow = new QHBoxLayout;
    auto *choose = new ui::Button(QStringLiteral("Choose File"), ui::ButtonVariant::outline, ui::ButtonSize::medium, card);
    choose->setObjectName(QStringLiteral("chooseFileButton"));
    connect(choose, &QPushButton::clicked, this, [this] { _pickImage(); });
    imageRow->addWidget(choose);
    _imageNameLabel = ui::sizedLabel(QStringLiteral("no file selected"), ui::TextRole::label, QFont::Medium, Theme::kTextSecondary, card);
    _imageNameLabel->setObjectName(QStringLiteral("imageNameLabel"));
    imageRow->addWidget(_imageNameLabel, 1);
    _thumbnail = new QLabel(card);
    _thumbnail->setObjectName(QStringLiteral("imageThumbnail"));
    _thumbnail->setFixedSize(32, 32);
    // Hidden until _updateImageRow has picture bytes to show.
    _thumbnail->hide();
    imageRow->addWidget(_thumbnail);
    layout->addLayout(imageRow);
    auto *help = ui::sizedLabel(QStringLiteral("Supported formats: JPEG, PNG, JPG, GIF, SVG.\nMaximum size: 2MB. Recommended size: 200 × 200 pixels."),
                       ui::TextRole::caption, QFont::Normal, Theme::kTextMuted, card);
    layout->addWidget(help);
}

// "Save" and "Cancel".
void RestaurantCreateMenuItemView::_addFormButtons(QWidget *card, QVBoxLayout *layout)
{
    auto *buttons = new QHBoxLayout;
    _saveButton = new ui::Button(QStringLiteral("Save"), ui::ButtonVariant::primary, ui::ButtonSize::medium, card);
    _saveButton->setObjectName(QStringLiteral("saveButton"));
    _saveButton->setMinimumWidth(120);
    connect(_saveButton, &QPushButton::clicked, this, [this] { _saveItem(); });
    _cancelButton = new ui::Button(QStringLiteral("Cancel"), ui::ButtonVariant::outline, ui::ButtonSize::medium, card);
    _cancelButton->setObjectName(QStringLiteral("cancelButton"));
    _cancelButton->setMinimumWidth(100);
    connect(_cancelButton, &QPushButton::clicked, this, [this] {
        // The form does not close itself. Whoever created it decides what cancelling means, and
        // the callback may be empty.
        if (_onCancel)
            _onCancel();
    });
    buttons->addWidget(_saveButton);
    buttons->addWidget(_cancelButton);
    buttons->addStretch();
    layout->addLayout(buttons);
}

// Refills both lists from the stores and shows the stored selection again without changing it. A
// selection with no matching option shows "--" but stays in the state, so a later refill can still
// show it once its option has arrived.
void RestaurantCreateMenuItemView::_rebuildPickers()
{
    auto fill = [](QComboBox *picker, const QList<Option> &options, const std::optional<QString> &selection) {
        picker->clear();
        // This row has to be added first, because index 0 is what an unmatched selection falls
        // back to below.
        picker->addItem(QStringLiteral("--"), QString());
        for (const auto &o : options)
            picker->addItem(o.second, o.first);
        const auto match = matchOption(options, selection);
        // The row is looked up by the matched option's id, since the selection may be a name,
        // which no row has as its data.
        picker->setCurrentIndex(match ? picker->findData(match->first) : 0);
    };
    fill(_menuPicker, menuOptions(_pos, _menu), _state.selectedMenuId);
    fill(_categoryPicker, categoryOptions(_pos, _menu), _state.selectedCategory);
}

void RestaurantCreateMenuItemView::_rebuildTypeGrid()
{
    auto *grid = static_cast<QGridLayout *>(_typeGrid->layout());
    // The buttons are made anew on every call instead of restyled, so the look, the font weight
    // and the checked state all come from the food type in the state.
    ui::clearLayout(grid);
    grid->setSpacing(8);
    // Marks: the square veg / non-veg symbol; the egg, the drink glass and
    // the poultry leg for the others; none for "Other".
    enum class Mark { none, square, glyph };
    // The glyph is read only for rows marked Mark::glyph; in the other rows it merely fills the
    // tuple.
    const QList<std::tuple<QString, FoodType, Mark, QRgb, ui::Glyph>> types{
        {QStringLiteral("Veg"), FoodType::veg, Mark::square, Theme::kGreen600, ui::Glyph::egg},
        {QStringLiteral("Non Veg"), FoodType::nonVeg, Mark::square, Theme::kRed800, ui::Glyph::egg},
        {QStringLiteral("Egg"), FoodType::egg, Mark::glyph, Theme::kAmber600, ui::Glyph::egg},
        {QStringLiteral("Drink"), FoodType::drink, Mark::glyph, Theme::kSky600, ui::Glyph::drink},
        {QStringLiteral("Halal"), FoodType::halal, Mark::glyph, Theme::kEmerald600, ui::Glyph::poultryLeg},
        {QStringLiteral("Other"), FoodType::other, Mark::none, Theme::kSlate500, ui::Glyph::egg}};
    for (int i = 0; i < types.size(); ++i) {
        const auto &[text, type, mark, color, glyph] = types[i];
        const bool chosen = _state.foodType == type;
        PaintedLook typeLook = ui::boxLook(ui::BoxVariant::picker);
        typeLook.text = Theme::color(Theme::kTextPrimary);
        if (chosen) {
            typeLook.border = Theme::color(Theme::kTextPrimary);
            typeLook.borderWidth = 2;
        }
        auto *button = new PaintedButton(text, typeLook, _typeGrid);
        button->setCursor(Qt::PointingHandCursor);
        if (mark == Mark::square) {
            // Drawn at 28 pixels and shown at 14, which keeps the mark sharp on a display with
            // twice the pixel density. The dot starts at 8.5 and is 11 wide, so its centre is 8.5
            // + 5.5 = 14, the middle of the pixmap.
            QPixmap pixmap(28, 28);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(color), 2.4));
            p.drawRoundedRect(QRectF(3, 3, 22, 22), 3, 3);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(color));
            p.drawEllipse(QRectF(8.5, 8.5, 11, 11));
            // Painting ends before the pixmap is handed to the icon, so the icon takes the
            // finished mark.
            p.end();
            button->setIcon(QIcon(pixmap));
            button->setIconSize(QSize(14, 14));
        } else if (mark == Mark::glyph) {
            button->setIcon(QIcon(ui::pixmap(glyph, QColor(color), 18)));
            button->setIconSize(QSize(18, 18));
        }
        button->setObjectName(QStringLiteral("itemType_") + text);
        button->setCheckable(true);
        button->setChecked(chosen);
        button->setMinimumHeight(42);
        button->setFont(ui::font(ui::TextRole::label, chosen ? QFont::Bold : QFont::Medium));
        // A copy for the click handler, which runs long after the local `types` list that `type`
        // refers to is gone.
        const FoodType value = type;
        connect(button, &QPushButton::clicked, this, [this, value] {
            _state.foodType = value;
            // The rebuild replaces the very button whose click is being delivered, so it waits
            // until that signal has returned.
            QTimer::singleShot(0, this, [this] { _rebuildTypeGrid(); });
        });
        // Three buttons to a row: index 4, "Halal", goes to row 1, column 1.
        grid->addWidget(button, i / 3, i % 3);
    }
}

void RestaurantCreateMenuItemView::_updateImageRow()
{
    _imageNameLabel->setText(_imageName.value_or(QStringLiteral("no file selected")));
    // The name is shown even without bytes; the thumbnail needs them. Bytes that Qt cannot decode
    // leave the pixmap null, and the thumbnail is then blank.
    if (_imageBytes) {
        QPixmap picture;
        picture.loadFromData(*_imageBytes);
        // Expanding makes the shorter side 32 and lets the longer one run over: a 400 × 200
        // picture becomes 64 × 32, and the label's fixed size cuts off the rest.
        _thumbnail->setPixmap(picture.scaled(32, 32, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        _thumbnail->show();
    } else {
        _thumbnail->hide();
    }
}

QCoro::Task<void> RestaurantCreateMenuItemView::_pickImage()
{
    // A picture chosen after the form was closed is dropped.
    co_await awaitableConnect(pickGalleryImage(), this, [this](std::optional<PickedImage> picked) {
        // Without a picture the earlier choice, if there was one, stays in place.
        if (!picked)
            return;
        // Name, path and bytes are replaced together, so a save never mixes parts of two pictures.
        _imageName = picked->name;
        _imagePath = picked->path;
        _imageBytes = picked->bytes;
        _updateImageRow();
        notice::success(QStringLiteral("Image selected: ") + picked->name);
    });
}

QCoro::Task<void> RestaurantCreateMenuItemView::_showQuickAddCategory()
{
    if (!enforcePermission(_session, this, AccessAction::createMenu))
        co_return;
    auto *dialog = new OverlayDialog(this, {.barrierDismissible = true, .maxCardWidth = 420});
    dialog->setObjectName(QStringLiteral("quickAddCategoryDialog"));
    auto *layout = dialog->cardLayout();
    layout->addWidget(ui::sizedLabel(QStringLiteral("Quick Add Category"), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary));
    layout->addWidget(menuFieldLabel(QStringLiteral("Category Name")));
    auto *field = menuLineEdit(QStringLiteral("e.g. Pasta & Risotto"), QStringLiteral("categoryNameField"));
    layout->addWidget(field);
    auto *add = ui::addDialogButtons(dialog, QStringLiteral("Cancel"), QStringLiteral("cancelButton"),
                                            QStringLiteral("Add"), QStringLiteral("addButton"));
    // The request may still be running after the dialog has closed, so the dialog and its button
    // are handed on as guarded pointers that turn null when the widgets are destroyed.
    QPointer<OverlayDialog> guard(dialog);
    QPointer<QPushButton> addButton(add);
    // The click handler gets the store directly, so the request does not go through the form.
    MenuStore *menu = &_menu;
    // The dialog stays, with the name typed, until the backend accepted it.
    auto added = std::make_shared<QString>();
    // One intent is made along with the dialog and passed on by every press, so another try after
    // a refusal belongs to the same write and not to a new one.
    connect(add, &QPushButton::clicked, dialog, [guard, addButton, field, menu, added, intent = WriteIntent()] {
        const QString name = field->text().trimmed();
        if (name.isEmpty())
            return; // the dialog stays open
        // Everything the coroutine needs is passed as a parameter and nothing is captured.
        // Parameters are copied into the coroutine's own frame, while the captures of this
        // temporary lambda would be gone as soon as it first suspends and the click handler
        // returns.
        [](QPointer<OverlayDialog> dialog, QPointer<QPushButton> button, MenuStore *menu, QString name,
           std::shared_ptr<QString> added, WriteIntent intent) -> QCoro::Task<void> {
            *added = name; // read once the dialog closed, which only an acceptance does
            // The inner lambda may capture by reference because it refers to those parameters,
            // which stay alive while the coroutine is suspended here.
            co_await DialogRequest::run(dialog, button, intent, [&] {
                return toldOutcome(menu->addItemCategory(name, intent),
                                   QStringLiteral("Category \"%1\" added successfully").arg(name));
            });
        }(guard, addButton, menu, name, added, intent);
    });
    co_await awaitableConnect(dialog->openAndWait(), this, [this, added](int result) {
        // A dialog that was cancelled changes nothing in the form, even if a name had been sent
        // before.
        if (result != QDialog::Accepted || added->isEmpty())
            return;
        // Only the name is known here, not the id, so the selection holds the name and matchOption
        // finds the option by it. If the list does not hold the category yet, the picker shows
        // "--" until a refill finds it.
        _state.selectedCategory = *added;
        _rebuildPickers();
    });
}

// ---------------------------------------------------------------------------
// Pricing details card

double RestaurantCreateMenuItemView::platformAmount(const PosDeliveryPlatform &platform) const
{
    // Looks for the platform's price under its name, then under its id, then falls back to the
    // general delivery price. The whole list is searched by name first, so an entry under the name
    // wins even when one under the id stands before it.
    const QString name = platform.name.trimmed();
    const QString id = QString::number(platform.id);
    for (const auto &[key, amount] : _state.platformPrices)
        if (key == name)
            return amount;
    for (const auto &[key, amount] : _state.platformPrices)
        if (key == id)
            return amount;
    return _state.deliveryPrice;
}

// Stores the price under the trimmed platform name, the key platformAmount tries first. The amount
// also becomes the general delivery price: after one platform is set to 50, a platform with no
// entry of its own reads 50 as well.
void RestaurantCreateMenuItemView::setPlatformPrice(const PosDeliveryPlatform &platform, double amount)
{
    const QString name = platform.name.trimmed();
    bool found = false;
    for (auto &entry : _state.platformPrices)
        if (entry.first == name) {
            entry.second = amount;
            found = true;
        }
    if (!found)
        _state.platformPrices.append({name, amount});
    _state.deliveryPrice = amount;
    _refreshPricingValues();
}

double RestaurantCreateMenuItemView::variationPlatformAmount(int index, const PosDeliveryPlatform &platform) const
{
    // An index outside the list reads as 0, so a row that has just been removed can still be asked
    // for.
    if (index < 0 || index >= _state.variations.size())
        return 0;
    const auto &entry = _state.variations[index];
    const QVariantMap prices = entry.value(QStringLiteral("deliveryPrices")).toMap();
    const QString name = platform.name.trimmed();
    // The same order as platformAmount, within one row: name, id, then the row's own delivery
    // price. contains is tested first so that a stored price of 0 counts as set and does not fall
    // through.
    if (prices.contains(name))
        return prices.value(name).toDouble();
    const QString id = QString::number(platform.id);
    if (prices.contains(id))
        return prices.value(id).toDouble();
    return entry.value(QStringLiteral("deliveryPrice"), 0.0).toDouble();
}

void RestaurantCreateMenuItemView::setVariationPlatformPrice(int index, const PosDeliveryPlatform &platform,
                                                             double amount)
{
    // An index outside the list is ignored and nothing is refreshed.
    if (index < 0 || index >= _state.variations.size())
        return;
    auto &entry = _state.variations[index];
    QVariantMap prices = entry.value(QStringLiteral("deliveryPrices")).toMap();
    prices.insert(platform.name.trimmed(), amount);
    // toMap returned a copy, so the changed map has to be put back into the row. The row's general
    // delivery price follows the last amount set, as it does for the dish itself.
    entry.insert(QStringLiteral("deliveryPrices"), prices);
    entry.insert(QStringLiteral("deliveryPrice"), amount);
    _refreshPricingValues();
}

// Switching variations off keeps the rows: buildItem skips them, and switching back on shows them
// again with their prices.
void RestaurantCreateMenuItemView::setHasVariations(bool on)
{
    _state.hasVariations = on;
    _rebuildPricing();
}

void RestaurantCreateMenuItemView::addVariation()
{
    // The number comes from the count before the row is added, so the row after a lone "Regular"
    // is "Variation 2".
    _state.variations.append(
        newVariation(QStringLiteral("Variation %1").arg(_state.variations.size() + 1), false));
    // The new row is opened at once; being the last one, its index is the new size less one.
    _expandedVariation = int(_state.variations.size()) - 1;
    _rebuildPricing();
}

void RestaurantCreateMenuItemView::removeVariation(int index)
{
    // Besides a bad index this refuses the last remaining row, so the list never becomes empty.
    if (index < 0 || index >= _state.variations.size() || _state.variations.size() <= 1)
        return;
    _state.variations.removeAt(index);
    // Keeps the open index inside the shorter list: with three rows and index 2 open, a removal
    // leaves two rows and opens the first. An index of -1, no row open, is smaller than any size
    // and stays.
    if (_expandedVariation >= _state.variations.size())
        _expandedVariation = 0;
    _rebuildPricing();
}

void RestaurantCreateMenuItemView::toggleVariation(int index)
{
    // At most one row is open. Toggling the open row stores -1, which closes it; toggling another
    // moves the opening there.
    _expandedVariation = _expandedVariation == index ? -1 : index;
    _rebuildPricing();
}

void RestaurantCreateMenuItemView::_refreshPricingValues()
{
    // Used when only amounts changed; changes to the rows or to which one is open go through
    // _rebuildPricing instead.
    _pricingCard->refreshValues();
}

void RestaurantCreateMenuItemView::_rebuildPricing()
{
    _pricingCard->rebuild(_expandedVariation);
}

// ---------------------------------------------------------------------------

QCoro::Task<void> RestaurantCreateMenuItemView::_saveItem()
{
    // The flag is tested first, so a second press while a request is running ends here without
    // even a permission check.
    if (_isSaving || !enforcePermission(_session, this, AccessAction::createMenuItem))
        co_return;
    QString error;
    const auto item = buildItem(_state, _pos, _menu, &error);
    if (!item) {
        notice::error(error);
        co_return;
    }
    // The ticked taxes are part of the item, so sending it before they are known would leave them
    // out. Nothing has been locked yet, and the user can simply press Save again.
    if (_taxBox->isWaitingForTaxes()) {
        notice::error(QStringLiteral("Please wait until the taxes have loaded"));
        co_return;
    }
    // From here until the handler below runs, the flag stops a second request and both buttons
    // show that one is under way.
    _isSaving = true;
    setButtonBusy(_saveButton, true, QStringLiteral("Save"));
    _cancelButton->setEnabled(false);
    // The picture goes along as soon as either its bytes or its path is known; a part that is
    // missing is sent empty.
    MenuStore &menu = _menu;
    // What came of it is said as it ends, whether or not the form is still open.
    auto saving = toldOutcome(_imageBytes || _imagePath
                                  ? menu.createMenuItemApi(*item,
                                                           {.fileName = _imageName.value_or(QString()),
                                                            .bytes = _imageBytes.value_or(QByteArray()),
                                                            .filePath = _imagePath.value_or(QString())},
                                                           _intent)
                                  : menu.createMenuItemApi(*item, _intent),
                              QStringLiteral("Dish \"%1\" created successfully!").arg(item->name));
    co_await awaitableConnect(std::move(saving), this, [this, saved = *item](bool ok) {
        if (ok && _onSaved) {
            // Whoever takes the new item may close this form there and then.
            const QPointer<RestaurantCreateMenuItemView> stillOpen(this);
            _onSaved(saved);
            // If the callback destroyed the form, no member may be touched any more, so the
            // handler leaves before the lines that unlock it.
            if (!stillOpen)
                return;
        }
        // Reached after a refusal, and after a success whose callback left the form open. Either
        // way the form can be used again, with everything typed still in the state.
        _isSaving = false;
        setButtonBusy(_saveButton, false, QStringLiteral("Save"));
        _cancelButton->setEnabled(true);
        // After a success the flag passed is false whatever the intent says; after a failure the
        // intent decides.
        DialogRequest::showOpenOutcome(this, _saveButton, !ok && _intent.isOpen());
    });
}

void RestaurantCreateMenuItemView::_placeCards()
{
    // Both cards leave the layout first because stretch and alignment are given when a widget is
    // added, and the two arrangements differ in them. removeWidget does not delete the cards, and
    // it does nothing on the first call, when they are not in the layout yet.
    _cardsLayout->removeWidget(_productCard);
    _cardsLayout->removeWidget(_pricingCard);
    if (_sideBySide) {
        _cardsLayout->setDirection(QBoxLayout::LeftToRight);
        // The widths share out 5 to 4: a form 920 wide has 900 left after the spacing of 20, which
        // gives 500 and 400 where the contents allow it. Aligning to the top keeps the shorter
        // card at its own height.
        _cardsLayout->addWidget(_productCard, 5, Qt::AlignTop);
        _cardsLayout->addWidget(_pricingCard, 4, Qt::AlignTop);
    } else {
        _cardsLayout->setDirection(QBoxLayout::TopToBottom);
        _cardsLayout->addWidget(_productCard);
        _cardsLayout->addWidget(_pricingCard);
    }
}

void RestaurantCreateMenuItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool side = event->size().width() >= kSideBySideWidth;
    // The cards are moved only when the width crosses the limit, not at every step of a resize.
    if (side != _sideBySide) {
        _sideBySide = side;
        _placeCards();
    }
}

void RestaurantCreateMenuItemView::keyPressEvent(QKeyEvent *event)
{
    // A back request is refused; the form's owner is asked to cancel.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // The key is used up even when there is no callback. Returning without calling the base
        // class leaves the event accepted, so the parent widgets do not act on the same key as
        // well.
        if (_onCancel)
            _onCancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace dinevo
