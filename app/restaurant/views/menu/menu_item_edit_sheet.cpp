/*
 * Fills a side sheet with a stored dish and turns the edited form back into an update for the menu
 * store. show creates an EditState, whose constructor copies the dish, picks the selected menu and
 * category with the prefill functions and then builds the controls. On saving, _saveItem gathers
 * the form and passes it to buildItem with the dish as it was opened; buildItem returns an error
 * or a finished item. Both go to the base class's _submit, and _request sends the item to the
 * store.
 */
#include "restaurant/views/menu/menu_item_edit_sheet.h"

#include "platform/theme.h"
#include "widgets/ui/painted_parts.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/views/menu/menu_item_sheet_state.h"
#include "restaurant/views/menu/taxes_selection_box.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/box_looks.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

QString MenuItemEditSheet::priceText(double price)
{
    return priceFieldText(price);
}

// Ids are compared first, over the whole list, then names without regard to case, so a menuId that
// holds a menu's name still finds it. With the menus ("7", "Lunch") and ("9", "Dinner"), "dinner"
// matches no id, then the second name, and gives "9". Without a match the first menu is selected;
// an empty list gives an empty string.
QString MenuItemEditSheet::prefillMenu(const RestaurantMenuItem &item, const QList<MenuEntry> &menus)
{
    for (const auto &menu : menus)
        if (menu.first == item.menuId)
            return menu.first;
    for (const auto &menu : menus)
        if (menu.second.toLower() == item.menuId.toLower())
            return menu.first;
    return menus.isEmpty() ? QString() : menus.first().first;
}

// Same order as prefillMenu: id, name, first entry. The name pass accepts the dish's
// categoryName() or its raw category. Finishing the ids before looking at names keeps a category
// whose name equals another one's id from winning.
QString MenuItemEditSheet::prefillCategory(const RestaurantMenuItem &item, const QList<RestaurantCategory> &categories)
{
    for (const auto &category : categories)
        if (category.id == item.category)
            return category.id;
    const QString display = item.categoryName().toLower();
    const QString raw = item.category.toLower();
    for (const auto &category : categories) {
        const QString name = category.name.toLower();
        if (name == display || name == raw)
            return category.id;
    }
    return categories.isEmpty() ? QString() : categories.first().id;
}

// Name, price and minutes are checked in that order, and the first to fail returns its message
// with a default item. After the last check the item is filled in even when it fails, so a caller
// has to look at error before using item.
MenuItemEditSheet::Built MenuItemEditSheet::buildItem(const RestaurantMenuItem &original, const Form &form)
{
    Built built;
    const QString name = form.name.trimmed();
    if (name.isEmpty()) {
        built.error = QStringLiteral("Please enter dish name");
        return built;
    }
    // A number that does not read is refused, never replaced by the stored one.
    const auto typedPrice = readDecimal(form.price);
    // An unreadable base price is tolerated while variations are on, since the price can then come
    // from them or from the stored dish.
    if (!typedPrice && !form.variationsOn) {
        built.error = QStringLiteral("Please enter a valid price");
        return built;
    }
    const auto minutes = readWholeNumber(form.minutes);
    if (!minutes) {
        built.error = QStringLiteral("Please enter the preparation time in minutes");
        return built;
    }
    // The price starts as the typed amount, or the stored one if that did not read; variations may
    // then override it. For a dish stored at 120 with Half 80 and Full 150, untouched rows give
    // 120 whatever the base field says, while changing Half to 90 gives 90. If the rows yield no
    // variation, the starting price stands.
    double price = typedPrice.value_or(original.price);
    QList<RestaurantMenuItemVariation> variations;
    if (form.variationsOn)
        variations = readVariationRows(form.rows, price, [&form](int i) {
            // A stored row keeps the backend's id; a new one has none.
            return i < form.rowIds.size() ? form.rowIds.at(i) : QString();
        });
    // The dish's own price stays as stored while its variations are as they
    // were; changed variations price it from the first one.
    if (!variations.isEmpty())
        price = variations == original.variations ? original.price : variations.first().price;
    // The description is sent as shown: an emptied one is cleared.
    const QString description = form.description.trimmed();
    // The stored picture stays: the update carries no removal of it.
    built.item = RestaurantMenuItem(original.id, name, form.categoryId, description, price, form.foodType,
                                    original.imageUrl,
                                    {.menuId = form.menuId,
                                     .preparationMinutes = *minutes,
                                     .isAvailable = form.inStock,
                                     .showOnCustomerSite = form.showOnCustomerSite,
                                     .taxIds = form.taxIds,
                                     .orderTypePrices = original.orderTypePrices,
                                     .variations = variations,
                                     .modifierGroups = original.modifierGroups,
                                     .categoryName = form.categoryName});
    // Tested on the finished item, because the price may have come from the field, the stored dish
    // or a variation and is settled only now.
    if (!hasSellablePrices(built.item))
        built.error = QStringLiteral("Please enter a valid price");
    return built;
}

namespace {

// The sheet's state for an existing dish: it prefills the base class's controls from _item and
// supplies the steps that are particular to an update.
class EditState : public MenuItemSheetState {
public:
    EditState(MenuSideSheet *sheet, MenuStore &menu, OutletStore &outlet, PosStore &pos, const RestaurantMenuItem &item,
              const QList<MenuItemEditSheet::MenuEntry> &menus)
        : MenuItemSheetState(sheet, menu, outlet, pos, menus), _item(item)
    {
        // The picks are made before _build, which hands the addresses of _menuId and _categoryId
        // to the pickers and draws the food chips.
        _menuId = MenuItemEditSheet::prefillMenu(item, _menus);
        _categoryId = MenuItemEditSheet::prefillCategory(item, _categories);
        _foodType = item.foodType;
        // A dish without a tax list starts with an empty one, so the update carries a list either
        // way: the form's taxIds is not optional.
        _taxIds = item.taxIds.value_or(QList<qint64>{});
        _foodChoices = sheetFoodChoices().mid(0, 2); // Veg, Non-Veg
        _rowHint = QStringLiteral("E.g. Half, Full, Large");
        _lastRowSwitchesOff = true;
        _priceFollowsVariations = true;
        _build();
    }

private:
    void _build()
    {
        auto parts = buildSheetParts(_sheet, QStringLiteral("Edit Menu Item"));
        auto *icon = new ui::IconLabel(ui::Glyph::pencil, QColor(Theme::kSeed), 22, ui::kFineStroke, _sheet->card());
        icon->setObjectName(QStringLiteral("sheetIcon"));
        parts.header->insertWidget(0, icon);
        addSheetCloseButton(_sheet, parts.header);
        auto *body = parts.body;
        QWidget *host = body->parentWidget();
        _addNamePhotoAndPickers(body, host);
        _addPriceAndTime(body, host);
        _addFoodTypeAndStock(body, host);
        _onSite = _addSwitchRow(body, QStringLiteral("Show on Customer Menu (QR)"),
                                QStringLiteral("Make visible to customers scanning QR code"),
                                QStringLiteral("customerSiteSwitch"));
        _onSite->setChecked(_item.showOnCustomerSite);
        _addVariations(body, host);
        _addDescription(body);
        _description->setPlainText(_item.description);
        // The box gets the address of _taxIds, the list _saveItem copies into the form, so that
        // list must live as long as the box.
        body->addWidget(new TaxesSelectionBox(_outlet, _pos, &_taxIds, {}, host));
        body->addStretch();
        _addFooter(parts, QStringLiteral("Update Item"));
    }

    // "Item Name *", the photo's row, "Category *" and "Menu".
    void _addNamePhotoAndPickers(QVBoxLayout *body, QWidget *host)
    {
        body->addWidget(menuFieldLabel(QStringLiteral("Item Name *")));
        _name = menuLineEdit(QString(), QStringLiteral("itemName"), host);
        _name->setText(_item.name);
        body->addWidget(_name);

        _addPhotoRow(body, QStringLiteral("Upload New"));

        body->addWidget(menuFieldLabel(QStringLiteral("Category *")));
        _category = _picker(QStringLiteral("categoryPicker"), _categoryEntries(), &_categoryId, host);
        body->addWidget(_category);
        body->addWidget(menuFieldLabel(QStringLiteral("Menu")));
        _menu = _picker(QStringLiteral("menuPicker"), _menus, &_menuId, host);
        body->addWidget(_menu);
    }

    // "Base Price *" beside "Prep Time (mins)".
    void _addPriceAndTime(QVBoxLayout *body, QWidget *host)
    {
        auto *numbers = new QHBoxLayout;
        auto *priceCol = new QVBoxLayout;
        priceCol->addWidget(menuFieldLabel(QStringLiteral("Base Price *")));
        _price = menuLineEdit(QString(), QStringLiteral("basePrice"), host);
        _price->setText(MenuItemEditSheet::priceText(_item.price));
        _price->addAction(ui::icon(ui::Glyph::rupee, Theme::color(Theme::kTextBody), 16),
                          QLineEdit::LeadingPosition);
        priceCol->addWidget(_price);
        auto *minutesCol = new QVBoxLayout;
        minutesCol->addWidget(menuFieldLabel(QStringLiteral("Prep Time (mins)")));
        _minutes = menuLineEdit(QString(), QStringLiteral("prepMinutes"), host);
        _minutes->setText(QString::number(_item.preparationMinutes));
        minutesCol->addWidget(_minutes);
        numbers->addLayout(priceCol, 1);
        numbers->addLayout(minutesCol, 1);
        body->addLayout(numbers);
    }

    // "Food Type" chips beside "Availability" with its In Stock switch.
    void _addFoodTypeAndStock(QVBoxLayout *body, QWidget *host)
    {
        auto *flagsRow = new QHBoxLayout;
        auto *foodCol = new QVBoxLayout;
        foodCol->addWidget(menuFieldLabel(QStringLiteral("Food Type")));
        _foodRow = new QWidget(host);
        _foodRow->setObjectName(QStringLiteral("foodTypeChips"));
        auto *foodLayout = new QHBoxLayout(_foodRow);
        foodLayout->setContentsMargins(0, 0, 0, 0);
        foodCol->addWidget(_foodRow);
        flagsRow->addLayout(foodCol, 1);
        auto *stockCol = new QVBoxLayout;
        stockCol->addWidget(menuFieldLabel(QStringLiteral("Availability")));
        auto *stockRow = new QHBoxLayout;
        _inStock = new MenuSwitch(QSize(40, 22), QColor(MenuColors::kAvailable), host);
        _inStock->setObjectName(QStringLiteral("inStockSwitch"));
        _inStock->setChecked(_item.isAvailable);
        stockRow->addWidget(_inStock);
        stockRow->addWidget(new QLabel(QStringLiteral("In Stock"), host));
        stockCol->addLayout(stockRow);
        flagsRow->addLayout(stockCol);
        body->addLayout(flagsRow);
        _rebuildFoodChips();
    }

    // "Variations (Optional)" with its switch, and the dish's variations in a
    // box shown while the switch is on.
    void _addVariations(QVBoxLayout *body, QWidget *host)
    {
        auto *variationHeader = new QHBoxLayout;
        variationHeader->addWidget(menuFieldLabel(QStringLiteral("Variations (Optional)")), 1);
        _variationSwitch = new MenuSwitch(QSize(40, 22), QColor(Theme::kSeed), host);
        _variationSwitch->setObjectName(QStringLiteral("variationsSwitch"));
        _variationSwitch->setChecked(!_item.variations.isEmpty());
        variationHeader->addWidget(_variationSwitch);
        body->addLayout(variationHeader);
        auto *box = new PaintedBox(ui::boxLook(ui::BoxVariant::tile), host);
        box->setObjectName(QStringLiteral("variationBox"));
        box->setContentsMargins(1, 1, 1, 1); // inside the outline
        _addVariationBox(body, box);
        // The stored variantId travels with its row and comes back in the form's rowIds, which is
        // how buildItem tells stored variations from new ones.
        for (const auto &variation : _item.variations)
            _addRow(variation.variationName, MenuItemEditSheet::priceText(variation.price), variation.variantId);
        box->setVisible(_variationSwitch->isChecked());
        _followVariations();
    }

    void _updatePhoto() override
    {
        if (_photo) {
            MenuItemSheetState::_updatePhoto();
            return;
        }
        // The stored picture shows without "Remove Photo": the update has no
        // way to clear it on the backend. A newly picked photo can be dropped.
        const QString url = _item.imageUrl;
        // An address containing food.svg counts as no picture. This concerns the preview alone:
        // buildItem still passes on the stored imageUrl.
        _preview->setAddress(url.contains(u"food.svg", Qt::CaseInsensitive) ? QString() : url);
        _removePhoto->hide();
    }

    // One blank row without a stored id, so what is typed there becomes a new variation.
    void _addFirstRows() override { _addRow({}, {}); }

    // _fillForm covers the base class's fields; the tax ids live in this class and are added here.
    // buildItem compares with _item, so a second attempt after an error is still measured against
    // the dish as opened. The error is not tested here but handed on to _submit.
    QCoro::Task<void> _saveItem() override
    {
        MenuItemEditSheet::Form form;
        _fillForm(form);
        form.taxIds = _taxIds;
        const auto built = MenuItemEditSheet::buildItem(_item, form);
        return _submit(built.error, built.item);
    }

    // The message carries the name being sent, not the one at opening. A picture goes along only
    // if a photo was picked in this sheet.
    QCoro::Task<bool> _request(const RestaurantMenuItem &item) override
    {
        const QString updated = QStringLiteral("Dish \"%1\" updated successfully!").arg(item.name);
        if (_photo)
            return toldOutcome(_menuStore->updateMenuItemApi(item, _picture()), updated);
        return toldOutcome(_menuStore->updateMenuItemApi(item), updated);
    }

    // A copy made at opening, the reference for buildItem and the preview; nothing in this class
    // changes it.
    RestaurantMenuItem _item;
    QList<qint64> _taxIds;
};

} // namespace

void MenuItemEditSheet::show(QWidget *context, MenuStore &menu, OutletStore &outlet, PosStore &pos,
                             const RestaurantMenuItem &item, const QList<MenuEntry> &menus)
{
    outlet.fetchTaxesApi(); // not awaited; the taxes box follows the lists
    auto *sheet = new MenuSideSheet(context, false, [](int) { return 450; });
    sheet->setObjectName(QStringLiteral("editMenuItemSheet"));
    sheet->setFadeIn(true);
    // The constructor fills the sheet, so it has to run before the sheet opens. The result of
    // openAndWait is not awaited, so show returns while the sheet is still open.
    new EditState(sheet, menu, outlet, pos, item, menus);
    sheet->openAndWait();
}

} // namespace dinevo
