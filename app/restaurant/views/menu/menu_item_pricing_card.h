#pragma once
// The create-dish form's "Pricing Details" card: the "Has Variations" switch,
// then either the base price with the order-type and delivery-platform prices
// it sets, or one entry per variation (name, price and the same rows, the open
// one expanded) and "Add Variation". The fields write into the form's state;
// the switch, the variation headers and the add and remove buttons ask the
// form, which changes the state and rebuilds the card.
//
//   auto *card = new MenuItemPricingCard(state, {.setHasVariations = …, .platforms = …});
//   card->rebuild(expandedVariation);

#include "restaurant/views/menu/item_price_stepper_field.h"
#include "restaurant/views/menu/restaurant_create_menu_item_view.h"
#include "widgets/ui/card.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace dinevo {

struct PosDeliveryPlatform;

class MenuItemPricingCard : public ui::Card {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(bool)> setHasVariations;
        std::function<void()> addVariation;
        std::function<void(int)> removeVariation;
        std::function<void(int)> toggleVariation;
        // The delivery platforms listed, read on each rebuild.
        std::function<QList<PosDeliveryPlatform>()> platforms;
    };

    MenuItemPricingCard(RestaurantCreateMenuItemView::FormState &state, Actions actions, QWidget *parent = nullptr);

    // Builds the card's rows anew from the state; expandedVariation is the
    // variation shown open (-1 for none).
    void rebuild(int expandedVariation);
    // Shows the state's prices in the fields and labels already built.
    void refreshValues();

private:
    ItemPriceStepperField *_addStepper(QWidget *parent, std::function<double()> value, std::function<void(double)> store);
    ItemPriceStepperField *_readOnlyStepper(QWidget *parent, std::function<double()> value);
    // A boxed row: the order type's name (after a dot when given) and its price.
    QFrame *_orderTypeRow(QWidget *parent, const QString &text, std::optional<QColor> dot, std::function<double()> value);
    void _addPlatformsBlock(QWidget *parent, QVBoxLayout *into, const std::function<double()> &price);
    void _addHeader();
    void _addBasePricing();
    QFrame *_variationEntry(int i, bool open);
    void _addVariationFields(QFrame *entryCard, QVBoxLayout *entryLayout, int i);

    RestaurantCreateMenuItemView::FormState &_state;
    Actions _actions;
    QVBoxLayout *_body = nullptr;
    struct Stepper {
        QPointer<ItemPriceStepperField> field;
        std::function<double()> value;
    };
    QList<Stepper> _steppers;
    QList<QPair<QPointer<QLabel>, int>> _variationPriceLabels;
};

} // namespace dinevo
