/*
 * Draws the pricing part of the dish form from the form state and writes price edits into it.
 * rebuild lays the card out afresh, as one base price or as a list of variations, and has to run
 * first, since the constructor makes just an empty layout. Amount fields are kept in _steppers,
 * paired with a function that reads their amount; once a change is stored, refreshValues calls
 * these readers again and the dependent fields follow without a rebuild. Changes of structure,
 * such as adding a variation, go out through _actions.
 */
#include "restaurant/views/menu/menu_item_pricing_card.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "widgets/ui/looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/box_looks.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace {

constexpr QRgb kViolet = Theme::kViolet600;

QFrame *boxedRow(QWidget *parent, const QString &name)
{
    auto *row = new PaintedBox(ui::boxLook(ui::BoxVariant::tile), parent);
    row->setObjectName(name);
    row->setContentsMargins(1, 1, 1, 1); // inside the outline
    return row;
}

// The sign shown for a platform whose logo cannot be used.
struct PlatformLook {
    ui::Glyph glyph;
    QRgb color;
};
// The lowered name is searched for fragments and the first hit decides, so a name with both a
// brand and "direct" gets the brand's look. A name that matches nothing, the empty one included,
// gets the slate bike.
PlatformLook platformLook(const QString &name)
{
    const QString lower = name.toLower();
    if (lower.contains(u"zomato"))
        return {ui::Glyph::bike, Theme::kZomatoRed};
    if (lower.contains(u"swiggy"))
        return {ui::Glyph::cutlery, Theme::kSwiggyOrange};
    if (lower.contains(u"direct") || lower.contains(u"in-house"))
        return {ui::Glyph::bike, Theme::kSeed};
    return {ui::Glyph::bike, Theme::kSlate500};
}

} // namespace

MenuItemPricingCard::MenuItemPricingCard(RestaurantCreateMenuItemView::FormState &state, Actions actions, QWidget *parent)
    : ui::Card(ui::CardVariant::surface, parent), _state(state), _actions(std::move(actions))
{
    setObjectName(QStringLiteral("pricingDetailsCard"));
    setContentsMargins(1, 1, 1, 1); // inside the outline
    _body = new QVBoxLayout(this);
    _body->setContentsMargins(18, 16, 18, 18);
    _body->setSpacing(12);
}

// Creates an amount field and registers it with its reader. value is called for the opening amount
// and moved into _steppers afterwards, so that order has to stay. The callback outlives this call
// and therefore keeps its own copy of store.
ItemPriceStepperField *MenuItemPricingCard::_addStepper(QWidget *parent, std::function<double()> value,
                                                        std::function<void(double)> store)
{
    auto *field = new ItemPriceStepperField(value(), [this, store](double amount) {
        // Storing comes first because refreshValues reads the state. If the base price goes from
        // 120 to 130, the state takes 130 and the refresh then gives 130 to the Dine In, Pickup
        // and platform fields. The field being typed in is left alone, as setValue ignores a field
        // with focus.
        store(amount);
        refreshValues();
    }, parent);
    _steppers.append({field, std::move(value)});
    return field;
}

// Updates the existing widgets instead of making new ones, so the field in use keeps its focus and
// cursor.
void MenuItemPricingCard::refreshValues()
{
    for (const auto &stepper : _steppers)
        if (stepper.field)
            stepper.field->setValue(stepper.value());
    // The list may have shrunk since the labels were made, so the index is checked: with two
    // variations left, a label kept for index 2 is skipped. A variation without a price counts as
    // 0.
    for (const auto &[labelPtr, index] : _variationPriceLabels)
        if (labelPtr && index < _state.variations.size())
            labelPtr->setText(QStringLiteral("Price: ")
                              + Money::amount(_state.variations[index].value(QStringLiteral("price"), 0.0).toDouble()));
}

// The order-type and platform prices cannot be saved (the request has no
// field for them), so their fields are read-only and show the price the
// dish is sold at: the base price, or the variation's.
ItemPriceStepperField *MenuItemPricingCard::_readOnlyStepper(QWidget *parent, std::function<double()> value)
{
    // Going through _addStepper enters the field in _steppers, which is what makes it follow the
    // price; its own store does nothing. Being disabled, it cannot hold the focus, so setValue
    // does not ignore new amounts on that account.
    auto *field = _addStepper(parent, std::move(value), [](double) {});
    field->setEnabled(false);
    return field;
}

// The text is the label and also part of the field's object name, as in "stepper_Pickup", so
// rewording one changes the other.
QFrame *MenuItemPricingCard::_orderTypeRow(QWidget *parent, const QString &text, std::optional<QColor> dot,
                                           std::function<double()> value)
{
    auto *row = boxedRow(parent, QStringLiteral("orderTypeRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 6, 8, 6);
    if (dot) {
        auto *d = ui::sizedLabel(QStringLiteral("●"), ui::TextRole::tag, dot->rgba(), row);
        layout->addWidget(d);
    }
    auto *name = ui::sizedLabel(text, ui::TextRole::label, Theme::kTextBody, row);
    name->setObjectName(QStringLiteral("orderTypeLabel"));
    layout->addWidget(name, 1);
    auto *field = _readOnlyStepper(row, std::move(value));
    field->setObjectName(QStringLiteral("stepper_") + text);
    field->setFixedWidth(120);
    layout->addWidget(field);
    return row;
}

// "Delivery Platforms" with their count, then a row a platform: its logo (or
// its glyph), name, "DEFAULT" and the price.
void MenuItemPricingCard::_addPlatformsBlock(QWidget *parent, QVBoxLayout *into, const std::function<double()> &price)
{
    // The platforms are asked for at each build, so a later change in them shows after the next
    // rebuild. With none, the heading and a count of 0 still appear, without rows.
    const auto platforms = _actions.platforms();
    auto *head = new QHBoxLayout;
    head->addWidget(ui::sizedLabel(QStringLiteral("Delivery Platforms"), ui::TextRole::strong, Theme::kTextPrimary, parent));
    auto *badge = new PaintedLabel(countLabel(platforms.size(), QStringLiteral("Platform"), QStringLiteral("Platforms")),
                                   ui::tintLook(Theme::kSeed),
                                   parent);
    badge->setFont(ui::font(ui::TextRole::badge));
    badge->setContentsMargins(8, 2, 8, 2);
    badge->setObjectName(QStringLiteral("platformsBadge"));
    head->addWidget(badge);
    head->addStretch();
    into->addLayout(head);
    for (const auto &platform : platforms) {
        auto *row = boxedRow(parent, QStringLiteral("platformRow"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(10, 6, 8, 6);
        const auto look = platformLook(platform.name);
        QLabel *icon = new PaintedLabel(QString(), ui::tagLook(Theme::color(look.color, 0.12)), row);
        icon->setPixmap(ui::pixmap(look.glyph, Theme::color(look.color), 16));
        icon->setAlignment(Qt::AlignCenter);
        icon->setFixedSize(24, 24);
        const QString logo = platform.logoUrl.value_or(QString());
        if (!logo.isEmpty()) {
            auto *picture = new DishPicture(24, row);
            picture->setAddress(logo);
            // The state is read straight after setAddress: a placeholder means this address yields
            // no picture, so the picture goes and the glyph stays. Otherwise the glyph is deleted
            // and its pointer cleared, which keeps the check below from adding it. Whichever is
            // deleted has not yet been put in the layout.
            if (picture->state() != DishPicture::State::placeholder) {
                delete icon;
                icon = nullptr;
                layout->addWidget(picture);
            } else {
                delete picture;
            }
        }
        if (icon)
            layout->addWidget(icon);
        auto *name = new ElidedLabel(platform.name, row);
        name->setObjectName(QStringLiteral("platformName"));
        name->setFont(ui::font(ui::TextRole::label));
        layout->addWidget(name, 1);
        if (platform.isDefault) {
            auto *def = ui::sizedLabel(QStringLiteral("DEFAULT"), ui::TextRole::micro, Theme::kGreen600, row);
            def->setObjectName(QStringLiteral("defaultBadge"));
            layout->addWidget(def);
        }
        auto *field = _readOnlyStepper(row, price);
        field->setObjectName(QStringLiteral("dp_%1_%2").arg(platform.id).arg(platform.name));
        field->setFixedWidth(120);
        layout->addWidget(field);
        into->addWidget(row);
    }
}

// The card's title and the "Has Variations" switch.
void MenuItemPricingCard::_addHeader()
{
    QWidget *card = this;
    auto *header = new QHBoxLayout;
    header->addWidget(new ui::IconLabel(ui::Glyph::rupee, QColor(Theme::kSeed), 20, card));
    header->addWidget(ui::sizedLabel(QStringLiteral("Pricing Details"), ui::TextRole::subhead, Theme::kTextPrimary, card), 1);
    _body->addLayout(header);
    auto *variationsBox = boxedRow(card, QStringLiteral("hasVariationsBox"));
    auto *vbLayout = new QHBoxLayout(variationsBox);
    auto *check = new QCheckBox(variationsBox);
    check->setObjectName(QStringLiteral("hasVariationsCheck"));
    // Set before the connection below, so the opening state does not call setHasVariations.
    check->setChecked(_state.hasVariations);
    vbLayout->addWidget(check, 0, Qt::AlignTop);
    auto *vbTexts = new QVBoxLayout;
    vbTexts->addWidget(ui::sizedLabel(QStringLiteral("Has Variations"), ui::TextRole::strong, Theme::kTextPrimary, variationsBox));
    auto *note = ui::sizedLabel(QStringLiteral("Enable this if the item has multiple variations with different prices (e.g., size, flavor)."),
                       ui::TextRole::caption, QFont::Normal, Theme::kTextSecondary, variationsBox);
    note->setWordWrap(true);
    vbTexts->addWidget(note);
    vbLayout->addLayout(vbTexts, 1);
    // The action can lead to rebuild, which clears away this very checkbox, so it waits for the
    // event loop instead of running inside the checkbox's signal. With the card as context, a
    // pending call is dropped if the card is destroyed first. The variation buttons do the same.
    connect(check, &QCheckBox::toggled, this, [this](bool on) {
        QTimer::singleShot(0, this, [this, on] { _actions.setHasVariations(on); });
    });
    _body->addWidget(variationsBox);
}

// Without variations: the base price and the prices it sets.
void MenuItemPricingCard::_addBasePricing()
{
    QWidget *card = this;
    _body->addWidget(ui::sizedLabel(QStringLiteral("Base Set Price"), ui::TextRole::strong, Theme::kTextBody, card));
    auto *base = _addStepper(card, [this] { return _state.basePrice; }, [this](double a) { _state.basePrice = a; });
    base->setObjectName(QStringLiteral("basePriceStepper"));
    _body->addWidget(base);
    _body->addWidget(ui::sizedLabel(QStringLiteral("Order Types Pricing"), ui::TextRole::strong, Theme::kTextBody, card));
    const auto basePrice = [this] { return _state.basePrice; };
    _body->addWidget(_orderTypeRow(card, QStringLiteral("Dine In"), QColor(kViolet), basePrice));
    _body->addWidget(_orderTypeRow(card, QStringLiteral("Pickup"), std::nullopt, basePrice));
    _addPlatformsBlock(card, _body, basePrice);
}

// A variation's entry: its header (the toggle, its price and, with more than
// one, the remove button) and, while open, its fields.
QFrame *MenuItemPricingCard::_variationEntry(int i, bool open)
{
    // The handlers and readers capture i, so they fit the list only as it stands now; adding or
    // removing variations calls for a rebuild. Titles count from 1: index 0 reads "Variation 1".
    auto *entryCard = boxedRow(this, QStringLiteral("variationCard"));
    auto *entryLayout = new QVBoxLayout(entryCard);
    entryLayout->setContentsMargins(12, 8, 12, 10);
    auto *head = new QHBoxLayout;
    // The header opens and closes the variation: a chevron (down while open) before its name.
    auto *toggle = new ui::Button(QStringLiteral("Variation %1").arg(i + 1), ui::ButtonVariant::disclosure,
                                  ui::ButtonSize::small, entryCard);
    toggle->setGlyph(open ? ui::Glyph::chevronDown : ui::Glyph::chevronRight);
    toggle->setObjectName(QStringLiteral("variationHeader"));
    connect(toggle, &QPushButton::clicked, this, [this, i] { QTimer::singleShot(0, this, [this, i] { _actions.toggleVariation(i); }); });
    head->addWidget(toggle);
    head->addStretch(1);
    auto *price = ui::sizedLabel(QStringLiteral("Price: ")
                            + Money::amount(_state.variations[i].value(QStringLiteral("price"), 0.0).toDouble()),
                        ui::TextRole::tag, Theme::kSeed, entryCard);
    price->setObjectName(QStringLiteral("variationPriceText"));
    // Registered with its index so that refreshValues changes the header price while the amount is
    // edited in the fields underneath.
    _variationPriceLabels.append({price, i});
    head->addWidget(price);
    // A single variation gets no remove button, so the list cannot be emptied from this card.
    if (_state.variations.size() > 1) {
        auto *remove = new ui::IconButton(QSize(28, 28), ui::iconButtonLook(ui::IconButtonVariant::onLight), entryCard);
        remove->setObjectName(QStringLiteral("removeVariation"));
        remove->setAccessibleName(QStringLiteral("Remove variation"));
        remove->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kError), 14));
        remove->setIconSize(QSize(14, 14));
        connect(remove, &QAbstractButton::clicked, this, [this, i] { QTimer::singleShot(0, this, [this, i] { _actions.removeVariation(i); }); });
        head->addWidget(remove);
    }
    entryLayout->addLayout(head);
    if (open)
        _addVariationFields(entryCard, entryLayout, i);
    return entryCard;
}

// An open variation: its name and price, then the prices it sets.
void MenuItemPricingCard::_addVariationFields(QFrame *entryCard, QVBoxLayout *entryLayout, int i)
{
    auto *row = new QHBoxLayout;
    auto *nameCol = new QVBoxLayout;
    nameCol->addWidget(menuFieldLabel(QStringLiteral("Variation Name"), entryCard));
    auto *nameField = menuLineEdit(QStringLiteral("e.g., Small, Medium"), QStringLiteral("variationNameField"), entryCard);
    nameField->setText(_state.variations[i].value(QStringLiteral("name")).toString());
    // textEdited fires for typing but not for setText, so the prefill above is not written back.
    // The index is checked because the entry can outlive its variation until the next rebuild.
    connect(nameField, &QLineEdit::textEdited, this, [this, i](const QString &text) {
        if (i < _state.variations.size())
            _state.variations[i].insert(QStringLiteral("name"), text);
    });
    nameCol->addWidget(nameField);
    auto *priceCol = new QVBoxLayout;
    priceCol->addWidget(menuFieldLabel(QStringLiteral("Price"), entryCard));
    // The reader may run after its variation is gone, so it uses value(i), which gives an empty
    // map past the end and thus a price of 0, where operator[] would need a valid index.
    auto *priceField = _addStepper(
        entryCard, [this, i] { return _state.variations.value(i).value(QStringLiteral("price"), 0.0).toDouble(); },
        [this, i](double a) {
            if (i < _state.variations.size())
                _state.variations[i].insert(QStringLiteral("price"), a);
        });
    priceField->setObjectName(QStringLiteral("variationPriceStepper"));
    priceCol->addWidget(priceField);
    row->addLayout(nameCol, 3);
    row->addLayout(priceCol, 2);
    entryLayout->addLayout(row);
    entryLayout->addWidget(ui::sizedLabel(QStringLiteral("Order Types Pricing"), ui::TextRole::strong, Theme::kTextBody, entryCard));
    // Shared by the entry's read-only fields: when 80 is entered as the variation's price, the
    // refresh set off by that edit makes them show 80.
    const auto variationPrice = [this, i] {
        return _state.variations.value(i).value(QStringLiteral("price"), 0.0).toDouble();
    };
    entryLayout->addWidget(_orderTypeRow(entryCard, QStringLiteral("Dine In"), QColor(kViolet), variationPrice));
    entryLayout->addWidget(_orderTypeRow(entryCard, QStringLiteral("Pickup"), std::nullopt, variationPrice));
    _addPlatformsBlock(entryCard, entryLayout, variationPrice);
}

// Old widgets and their registrations go together, before anything new is built, because new
// fields and labels enter themselves in the two lists as they are made. expandedVariation is the
// index of the open entry; a value outside the list, such as -1, leaves them closed, and without
// variations it has no effect.
void MenuItemPricingCard::rebuild(int expandedVariation)
{
    ui::clearLayout(_body);
    _steppers.clear();
    _variationPriceLabels.clear();
    _addHeader();
    if (!_state.hasVariations) {
        _addBasePricing();
        return;
    }
    for (int i = 0; i < _state.variations.size(); ++i)
        _body->addWidget(_variationEntry(i, expandedVariation == i));
    auto *add = new ui::Button(QStringLiteral("Add Variation"), ui::ButtonVariant::outline, ui::ButtonSize::medium, this);
    add->setGlyph(ui::Glyph::plus);
    add->setObjectName(QStringLiteral("addVariationButton"));
    connect(add, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { _actions.addVariation(); }); });
    _body->addWidget(add);
}

} // namespace dinevo
