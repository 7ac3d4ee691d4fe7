#include "restaurant/views/menu/menu_item_edit_sheet.h"

#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/utils/restaurant_snackbar.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "restaurant/views/menu/taxes_selection_box.h"
#include "widgets/app_assets.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

QString MenuItemEditSheet::priceText(double price)
{
    const double rounded = std::round(price);
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 0);
}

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

MenuItemEditSheet::Built MenuItemEditSheet::buildItem(const RestaurantMenuItem &original, const Form &form)
{
    Built built;
    const QString name = form.name.trimmed();
    double price = readDecimal(form.price).value_or(original.price);
    const qint64 minutes = readWholeNumber(form.minutes).value_or(original.preparationMinutes);
    if (name.isEmpty()) {
        built.error = QStringLiteral("Please enter dish name");
        return built;
    }
    QList<RestaurantMenuItemVariation> variations;
    if (form.variationsOn) {
        for (int i = 0; i < form.rows.size(); ++i) {
            const QString rowName = form.rows[i].first.trimmed();
            if (rowName.isEmpty())
                continue;
            variations.append({.variantId = QStringLiteral("var_%1_%2").arg(original.id).arg(i),
                               .variationName = rowName,
                               .price = readDecimal(form.rows[i].second).value_or(price)});
        }
    }
    const QString description =
        form.description.trimmed().isEmpty() ? original.description : form.description.trimmed();
    if (!variations.isEmpty())
        price = variations.first().price;
    const QString imageUrl = form.photoRemoved && !form.photoPicked ? QString() : original.imageUrl;
    built.item = RestaurantMenuItem(original.id, name, form.categoryId, description, price, form.foodType, imageUrl,
                                    {.menuId = form.menuId,
                                     .preparationMinutes = minutes,
                                     .isAvailable = form.inStock,
                                     .showOnCustomerSite = form.showOnCustomerSite,
                                     .taxIds = form.taxIds,
                                     .orderTypePrices = original.orderTypePrices,
                                     .variations = variations,
                                     .modifierGroups = original.modifierGroups});
    return built;
}

namespace {

class EditState : public QObject {
public:
    EditState(MenuSideSheet *sheet, RestaurantController *controller, const RestaurantMenuItem &item,
              const QList<MenuItemEditSheet::MenuEntry> &menus)
        : QObject(sheet), _sheet(sheet), _controller(controller), _item(item)
    {
        for (const auto &entry : menus)
            if (entry.first != u"all")
                _menus.append(entry);
        for (const auto &category : controller->menuCategories.value())
            if (category.id != u"all")
                _categories.append(category);
        _menuId = MenuItemEditSheet::prefillMenu(item, _menus);
        _categoryId = MenuItemEditSheet::prefillCategory(item, _categories);
        _foodType = item.foodType;
        _taxIds = item.taxIds.value_or(QList<qint64>{});
        _build();
    }

private:
    void _build()
    {
        auto parts = buildSheetParts(_sheet, QStringLiteral("Edit Menu Item"));
        auto *close = new QToolButton(_sheet->card());
        close->setObjectName(QStringLiteral("closeButton"));
        close->setText(QStringLiteral("✕"));
        close->setAutoRaise(true);
        parts.header->addWidget(close);
        QPointer<MenuSideSheet> sheet(_sheet);
        QObject::connect(close, &QToolButton::clicked, this, [sheet] {
            if (sheet)
                sheet->done(0);
        });
        auto *body = parts.body;
        QWidget *host = body->parentWidget();

        body->addWidget(menuFieldLabel(QStringLiteral("Item Name *")));
        _name = menuLineEdit(QString(), QStringLiteral("itemName"), host);
        _name->setText(_item.name);
        body->addWidget(_name);

        body->addWidget(menuFieldLabel(QStringLiteral("Dish Photo")));
        auto *photoRow = new QHBoxLayout;
        photoRow->setSpacing(14);
        _preview = new DishPicture(100, host);
        _preview->setObjectName(QStringLiteral("photoPreview"));
        photoRow->addWidget(_preview);
        auto *photoButtons = new QVBoxLayout;
        auto *upload = new QPushButton(QStringLiteral("Upload New"), host);
        upload->setObjectName(QStringLiteral("uploadImageButton"));
        upload->setProperty("variant", "outlined");
        _removePhoto = new QPushButton(QStringLiteral("Remove Photo"), host);
        _removePhoto->setObjectName(QStringLiteral("removePhotoButton"));
        _removePhoto->setProperty("variant", "danger");
        photoButtons->addStretch();
        photoButtons->addWidget(upload);
        photoButtons->addWidget(_removePhoto);
        photoButtons->addStretch();
        photoRow->addLayout(photoButtons);
        photoRow->addStretch();
        body->addLayout(photoRow);
        QObject::connect(upload, &QPushButton::clicked, this, [this] { _pickPhoto(); });
        QObject::connect(_removePhoto, &QPushButton::clicked, this, [this] {
            _photo.reset();
            _photoRemoved = true;
            _updatePhoto();
        });
        _updatePhoto();

        body->addWidget(menuFieldLabel(QStringLiteral("Category *")));
        _category = new QComboBox(host);
        _category->setObjectName(QStringLiteral("categoryPicker"));
        _category->setMinimumHeight(40);
        for (const auto &category : _categories)
            _category->addItem(category.name, category.id);
        _category->setCurrentIndex(_category->findData(_categoryId));
        QObject::connect(_category, &QComboBox::activated, this, [this](int index) {
            const QString id = _category->itemData(index).toString();
            if (!id.isEmpty())
                _categoryId = id;
        });
        body->addWidget(_category);
        body->addWidget(menuFieldLabel(QStringLiteral("Menu")));
        _menu = new QComboBox(host);
        _menu->setObjectName(QStringLiteral("menuPicker"));
        _menu->setMinimumHeight(40);
        for (const auto &entry : _menus)
            _menu->addItem(entry.second, entry.first);
        _menu->setCurrentIndex(_menu->findData(_menuId));
        QObject::connect(_menu, &QComboBox::activated, this, [this](int index) {
            const QString id = _menu->itemData(index).toString();
            if (!id.isEmpty())
                _menuId = id;
        });
        body->addWidget(_menu);

        auto *numbers = new QHBoxLayout;
        auto *priceCol = new QVBoxLayout;
        priceCol->addWidget(menuFieldLabel(QStringLiteral("Base Price *")));
        _price = menuLineEdit(QString(), QStringLiteral("basePrice"), host);
        _price->setText(MenuItemEditSheet::priceText(_item.price));
        priceCol->addWidget(_price);
        auto *minutesCol = new QVBoxLayout;
        minutesCol->addWidget(menuFieldLabel(QStringLiteral("Prep Time (mins)")));
        _minutes = menuLineEdit(QString(), QStringLiteral("prepMinutes"), host);
        _minutes->setText(QString::number(_item.preparationMinutes));
        minutesCol->addWidget(_minutes);
        numbers->addLayout(priceCol, 1);
        numbers->addLayout(minutesCol, 1);
        body->addLayout(numbers);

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

        auto *siteRow = new QHBoxLayout;
        auto *siteTexts = new QVBoxLayout;
        siteTexts->addWidget(menuFieldLabel(QStringLiteral("Show on Customer Menu (QR)")));
        auto *siteHint = new QLabel(QStringLiteral("Make visible to customers scanning QR code"), host);
        siteHint->setFont(Theme::font(12));
        siteHint->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kTextSecondary)));
        siteTexts->addWidget(siteHint);
        siteRow->addLayout(siteTexts, 1);
        _onSite = new MenuSwitch(QSize(40, 22), QColor(Theme::kSeed), host);
        _onSite->setObjectName(QStringLiteral("customerSiteSwitch"));
        _onSite->setChecked(_item.showOnCustomerSite);
        siteRow->addWidget(_onSite);
        body->addLayout(siteRow);

        auto *variationHeader = new QHBoxLayout;
        variationHeader->addWidget(menuFieldLabel(QStringLiteral("Variations (Optional)")), 1);
        _variationSwitch = new MenuSwitch(QSize(40, 22), QColor(Theme::kSeed), host);
        _variationSwitch->setObjectName(QStringLiteral("variationsSwitch"));
        _variationSwitch->setChecked(!_item.variations.isEmpty());
        variationHeader->addWidget(_variationSwitch);
        body->addLayout(variationHeader);
        _variationBox = new QFrame(host);
        _variationBox->setObjectName(QStringLiteral("variationBox"));
        _variationBox->setStyleSheet(QStringLiteral("QFrame#variationBox { border: 1px solid %1; border-radius: 12px; }")
                                         .arg(Theme::css(Theme::kBorder)));
        auto *boxLayout = new QVBoxLayout(_variationBox);
        _rowsLayout = new QVBoxLayout;
        _rowsLayout->setSpacing(8);
        boxLayout->addLayout(_rowsLayout);
        auto *addRow = new QPushButton(QStringLiteral("Add Another Variation"), _variationBox);
        addRow->setObjectName(QStringLiteral("addVariationButton"));
        addRow->setProperty("variant", "text");
        boxLayout->addWidget(addRow, 0, Qt::AlignLeft);
        body->addWidget(_variationBox);
        for (const auto &variation : _item.variations)
            _addRow(variation.variationName, MenuItemEditSheet::priceText(variation.price));
        _variationBox->setVisible(_variationSwitch->isChecked());
        QObject::connect(_variationSwitch, &QAbstractButton::clicked, this, [this] {
            const bool on = _variationSwitch->isChecked();
            if (on && _rows.isEmpty())
                _addRow({}, {});
            _variationBox->setVisible(on);
        });
        QObject::connect(addRow, &QPushButton::clicked, this, [this] { _addRow({}, {}); });

        body->addWidget(menuFieldLabel(QStringLiteral("Item Description & Ingredients")));
        _description = new QPlainTextEdit(host);
        _description->setObjectName(QStringLiteral("itemDescription"));
        _description->setPlaceholderText(QStringLiteral("Brief description of dish ingredients and flavor..."));
        _description->setPlainText(_item.description);
        _description->setFixedHeight(70);
        body->addWidget(_description);

        body->addWidget(new TaxesSelectionBox(_controller, &_taxIds, {}, host));
        body->addStretch();

        auto *cancel = new QPushButton(QStringLiteral("Cancel"));
        cancel->setObjectName(QStringLiteral("cancelButton"));
        cancel->setProperty("variant", "outlined");
        cancel->setMinimumHeight(44);
        _save = new QPushButton(QStringLiteral("Update Item"));
        _save->setObjectName(QStringLiteral("saveButton"));
        _save->setProperty("variant", "primary");
        _save->setMinimumHeight(44);
        parts.footer->addWidget(cancel, 1);
        parts.footer->addWidget(_save, 2);
        QObject::connect(cancel, &QPushButton::clicked, this, [sheet] {
            if (sheet)
                sheet->done(0);
        });
        QObject::connect(_save, &QPushButton::clicked, this, [this] { _saveItem(); });
    }

    void _updatePhoto()
    {
        if (_photo) {
            _preview->setBytes(_photo->bytes);
            _removePhoto->show();
            return;
        }
        const QString url = _item.imageUrl;
        if (!_photoRemoved && !url.isEmpty() && !url.contains(u"food.svg", Qt::CaseInsensitive)) {
            _preview->setAddress(url);
            _removePhoto->show();
        } else {
            _preview->setAddress(QString());
            _removePhoto->hide();
        }
    }

    void _rebuildFoodChips()
    {
        auto *layout = _foodRow->layout();
        while (auto *item = layout->takeAt(0)) {
            if (item->widget())
                discardWidget(item->widget());
            delete item;
        }
        const QList<std::tuple<QString, FoodType, QRgb>> chips{
            {QStringLiteral("Veg"), FoodType::veg, MenuColors::kVeg},
            {QStringLiteral("Non-Veg"), FoodType::nonVeg, MenuColors::kNonVeg}};
        for (const auto &[label, type, color] : chips) {
            const FoodType chosen = type;
            layout->addWidget(buildFoodTypeChip(label, QColor(color), _foodType == type, [this, chosen] {
                _foodType = chosen;
                QMetaObject::invokeMethod(this, [this] { _rebuildFoodChips(); }, Qt::QueuedConnection);
            }));
        }
        static_cast<QHBoxLayout *>(layout)->addStretch();
    }

    void _addRow(const QString &name, const QString &price)
    {
        const VariationRowParts parts = buildVariationRow(QStringLiteral("E.g. Half, Full, Large"), name, price, _variationBox);
        QWidget *row = parts.row;
        _rowsLayout->addWidget(row);
        _rows.append({row, parts.name, parts.price});
        QObject::connect(parts.remove, &QAbstractButton::clicked, this, [this, row] {
            for (int i = 0; i < _rows.size(); ++i)
                if (_rows[i].row == row) {
                    _rows.removeAt(i);
                    break;
                }
            discardWidget(row);
            if (_rows.isEmpty()) {
                // Removing the last row turns the variations off.
                _variationSwitch->setChecked(false);
                _variationBox->hide();
            }
        });
    }

    QCoro::Task<void> _pickPhoto()
    {
        QPointer<EditState> self(this);
        auto picked = co_await pickGalleryImage();
        if (!self || !picked)
            co_return;
        _photo = std::move(picked);
        _photoRemoved = false;
        _updatePhoto();
    }

    QCoro::Task<void> _saveItem()
    {
        MenuItemEditSheet::Form form;
        form.name = _name->text();
        form.price = _price->text();
        form.minutes = _minutes->text();
        form.description = _description->toPlainText();
        form.menuId = _menuId;
        form.categoryId = _categoryId;
        form.foodType = _foodType;
        form.variationsOn = _variationSwitch->isChecked();
        for (const auto &row : _rows)
            form.rows.append({row.name->text(), row.price->text()});
        form.inStock = _inStock->isChecked();
        form.showOnCustomerSite = _onSite->isChecked();
        form.photoRemoved = _photoRemoved;
        form.photoPicked = _photo.has_value();
        form.taxIds = _taxIds;
        const auto built = MenuItemEditSheet::buildItem(_item, form);
        if (!built.error.isEmpty()) {
            RestaurantSnackbar::error(built.error);
            co_return;
        }
        setButtonBusy(_save, true, QStringLiteral("Update Item"));
        QPointer<MenuSideSheet> sheet(_sheet);
        RestaurantController *controller = _controller;
        QPointer<EditState> self(this);
        bool ok;
        if (_photo)
            ok = co_await controller->updateMenuItemApi(
                built.item, {.fileName = _photo->name, .bytes = _photo->bytes, .filePath = _photo->path});
        else
            ok = co_await controller->updateMenuItemApi(built.item);
        if (!sheet || !sheet->isVisible())
            co_return;
        // A refused change keeps the sheet and its entries; the controller has
        // shown the reason.
        if (!ok) {
            if (self)
                setButtonBusy(_save, false, QStringLiteral("Update Item"));
            co_return;
        }
        sheet->done(1);
    }

    struct Row {
        QWidget *row;
        QLineEdit *name;
        QLineEdit *price;
    };

    MenuSideSheet *_sheet;
    RestaurantController *_controller;
    RestaurantMenuItem _item;
    QList<MenuItemEditSheet::MenuEntry> _menus;
    QList<RestaurantCategory> _categories;
    QString _menuId;
    QString _categoryId;
    FoodType _foodType = FoodType::veg;
    QList<qint64> _taxIds;
    std::optional<PickedImage> _photo;
    bool _photoRemoved = false;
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
    QFrame *_variationBox = nullptr;
    QVBoxLayout *_rowsLayout = nullptr;
    QList<Row> _rows;
    QPushButton *_save = nullptr;
};

} // namespace

void MenuItemEditSheet::show(QWidget *context, RestaurantController *controller, const RestaurantMenuItem &item,
                             const QList<MenuEntry> &menus)
{
    controller->fetchTaxesApi(); // not awaited; the taxes box follows the lists
    auto *sheet = new MenuSideSheet(context, 0.54, false, [](int) { return 450; });
    sheet->setObjectName(QStringLiteral("editMenuItemSheet"));
    new EditState(sheet, controller, item, menus);
    sheet->openAndWait();
}

} // namespace dinevo
