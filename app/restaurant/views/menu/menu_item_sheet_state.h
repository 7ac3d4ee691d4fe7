#pragma once
// What the quick add and edit sheets of the catalogue share: the menus and
// categories they offer, the dish photo, the pickers, the food-type chips,
// the variation rows, the description, the Cancel / save footer and the
// steps of a save. Each sheet lays these out in its own order.

#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/menu/menu_widgets.h"

#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPlainTextEdit>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class OutletStore;
class PosStore;

// A food type the sheets offer as a chip.
struct FoodChoice {
    QString label;
    FoodType type;
    QRgb color;
};
// Veg, Non-Veg, Egg, Drink and Halal, in that order.
const QList<FoodChoice> &sheetFoodChoices();

// The variations of the save rules: one per row with a name (trimmed), its
// price read from the row or else fallbackPrice; variantId(i) names the one
// of row i (a skipped row uses up its index).
QList<RestaurantMenuItemVariation> readVariationRows(const QList<QPair<QString, QString>> &rows, double fallbackPrice,
                                                     const std::function<QString(int)> &variantId);

class MenuItemSheetState : public QObject {
public:
    using MenuEntry = QPair<QString, QString>;

protected:
    // menus: the catalogue's entries; "all" is left out here, as is the
    // "all" category.
    MenuItemSheetState(MenuSideSheet *sheet, MenuStore &menu, OutletStore &outlet, PosStore &pos,
                       const QList<MenuEntry> &menus);

    // The photo preview with its "upload" and "Remove Photo" buttons.
    QPushButton *_addPhotoRow(QVBoxLayout *body, const QString &uploadText);
    // Shows the picked photo, or the empty preview, and the remove button
    // with a picked photo only.
    virtual void _updatePhoto();

    // A row of a caption over a small hint, and a switch at its end.
    MenuSwitch *_addSwitchRow(QVBoxLayout *body, const QString &caption, const QString &hint, const QString &name);

    // A drop-down of (id, text) entries showing *selected; a pick stores its id.
    QComboBox *_picker(const QString &name, const QList<MenuEntry> &entries, QString *selected, QWidget *parent);
    QList<MenuEntry> _categoryEntries() const;

    // Fills _foodRow with the chips of _foodChoices; a row layout ends with a
    // stretch, a flow wraps them.
    void _rebuildFoodChips();

    // Fills the variation box (its look is the sheet's) with the rows and the
    // "Add Another Variation" button; the variations switch shows or hides it.
    void _addVariationBox(QVBoxLayout *body, QWidget *box);
    // variantId: the backend's id of a stored variation, empty for a new row.
    void _addRow(const QString &name, const QString &price, const QString &variantId = {});
    // The rows a switched-on, empty box starts with.
    virtual void _addFirstRows() = 0;

    void _addDescription(QVBoxLayout *body);
    // Cancel, and the save button running _saveItem.
    void _addFooter(const SheetParts &parts, const QString &saveText);

    template <class Form> void _fillForm(Form &form) const
    {
        form.name = _name->text();
        form.price = _heldPrice.value_or(_price->text());
        form.minutes = _minutes->text();
        form.description = _description->toPlainText();
        form.menuId = _menuId;
        form.categoryId = _categoryId;
        for (const auto &category : _categories)
            if (category.id == _categoryId)
                form.categoryName = category.name;
        form.foodType = _foodType;
        form.variationsOn = _variationSwitch->isChecked();
        for (const auto &row : _rows) {
            form.rows.append({row.name->text(), row.price->text()});
            form.rowIds.append(row.variantId);
        }
        form.inStock = _inStock->isChecked();
        form.showOnCustomerSite = _onSite->isChecked();
    }
    virtual QCoro::Task<void> _saveItem() = 0;
    // The request that saves item (with the picked photo, when there is one).
    virtual QCoro::Task<bool> _request(const RestaurantMenuItem &item) = 0;
    MenuStore::MenuItemPicture _picture() const;
    // Shows error, else sends the item with the save button busy: an
    // accepted save closes the sheet, a refused one keeps it and its entries
    // (the store has shown the reason); one whose outcome is unknown keeps
    // them as they went and says so on the sheet.
    QCoro::Task<void> _submit(QString error, RestaurantMenuItem item);
    // The sheet's one intent, from its opening to its close: a new dish goes
    // under it, and after an unknown outcome the next save repeats what went.
    WriteIntent _intent;

    MenuSideSheet *_sheet;
    MenuStore *_menuStore;
    OutletStore &_outlet; // the taxes box's
    PosStore &_pos;
    QList<MenuEntry> _menus;
    QList<RestaurantCategory> _categories;
    QString _menuId;
    QString _categoryId;
    FoodType _foodType = FoodType::veg;
    QList<FoodChoice> _foodChoices = sheetFoodChoices();
    std::optional<PickedImage> _photo;
    QString _rowHint;
    // Removing the last row turns the variations off.
    bool _lastRowSwitchesOff = false;
    // While the variations are on, the base price is the first variation's:
    // the field is disabled and shows that price, and the typed base price is
    // held (it still stands in for a variation row without a price).
    bool _priceFollowsVariations = false;
    std::optional<QString> _heldPrice;
    void _followVariations();
    QString _saveText;

    QLineEdit *_name = nullptr;
    QLineEdit *_price = nullptr;
    QLineEdit *_minutes = nullptr;
    QPlainTextEdit *_description = nullptr;
    DishPicture *_preview = nullptr;
    QPushButton *_removePhoto = nullptr;
    QComboBox *_menu = nullptr;
    QComboBox *_category = nullptr;
    QWidget *_foodRow = nullptr;
    MenuSwitch *_inStock = nullptr;
    MenuSwitch *_onSite = nullptr;
    MenuSwitch *_variationSwitch = nullptr;
    QWidget *_variationBox = nullptr;
    QVBoxLayout *_rowsLayout = nullptr;
    struct Row {
        QWidget *row;
        QLineEdit *name;
        QLineEdit *price;
        QString variantId;
    };
    QList<Row> _rows;
    QPushButton *_save = nullptr;

private:
    QCoro::Task<void> _pickPhoto();
};

} // namespace dinevo
