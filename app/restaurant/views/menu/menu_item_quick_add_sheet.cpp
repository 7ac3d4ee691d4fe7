#include "restaurant/views/menu/menu_item_quick_add_sheet.h"

#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/utils/restaurant_snackbar.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "restaurant/views/tables/floor_ui.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

MenuItemQuickAddSheet::Built MenuItemQuickAddSheet::buildItem(const Form &form)
{
    Built built;
    const QString name = form.name.trimmed();
    double price = readDecimal(form.price).value_or(0);
    const qint64 minutes = readWholeNumber(form.minutes).value_or(15);
    if (name.isEmpty()) {
        built.error = QStringLiteral("Please enter dish name");
        return built;
    }
    if (price <= 0 && !(form.variationsOn && !form.rows.isEmpty())) {
        built.error = QStringLiteral("Please enter a valid price");
        return built;
    }
    QList<RestaurantMenuItemVariation> variations;
    if (form.variationsOn) {
        for (int i = 0; i < form.rows.size(); ++i) {
            const QString rowName = form.rows[i].first.trimmed();
            if (rowName.isEmpty())
                continue;
            const double rowPrice = readDecimal(form.rows[i].second).value_or(price);
            variations.append({.variantId = QStringLiteral("var_%1_%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(i),
                               .variationName = rowName,
                               .price = rowPrice});
        }
    }
    const QString id = QStringLiteral("item_%1").arg(QDateTime::currentMSecsSinceEpoch());
    const QString description = form.description.trimmed().isEmpty()
        ? QStringLiteral("Delicious and freshly prepared %1.").arg(name)
        : form.description.trimmed();
    if (!variations.isEmpty())
        price = variations.first().price;
    built.item = RestaurantMenuItem(id, name, form.categoryId, description, price, form.foodType, QString(),
                                    {.menuId = form.menuId,
                                     .preparationMinutes = minutes,
                                     .isAvailable = form.inStock,
                                     .showOnCustomerSite = form.showOnCustomerSite,
                                     .taxIds = form.taxIds,
                                     .variations = variations});
    return built;
}

namespace {

struct FoodChoice {
    QString label;
    FoodType type;
    QRgb color;
};
const QList<FoodChoice> &quickFoodChoices()
{
    static const QList<FoodChoice> list{{QStringLiteral("Veg"), FoodType::veg, MenuColors::kVeg},
                                        {QStringLiteral("Non-Veg"), FoodType::nonVeg, MenuColors::kNonVeg},
                                        {QStringLiteral("Egg"), FoodType::egg, MenuColors::kEgg},
                                        {QStringLiteral("Drink"), FoodType::drink, MenuColors::kDrink},
                                        {QStringLiteral("Halal"), FoodType::halal, MenuColors::kHalal}};
    return list;
}

// The state of one opening of the sheet.
class QuickAddState : public QObject {
public:
    QuickAddState(MenuSideSheet *sheet, RestaurantController *controller, const QList<QPair<QString, QString>> &menus)
        : QObject(sheet), _sheet(sheet), _controller(controller)
    {
        for (const auto &entry : menus)
            if (entry.first != u"all")
                _menus.append(entry);
        for (const auto &category : controller->menuCategories.value())
            if (category.id != u"all")
                _categories.append(category);
        _menuId = _menus.isEmpty() ? QString() : _menus.first().first;
        _categoryId = _categories.isEmpty() ? QString() : _categories.first().id;
        _build();
    }

private:
    void _build()
    {
        auto parts = buildSheetParts(_sheet, QStringLiteral("Add Menu Item"));
        auto *body = parts.body;
        QWidget *host = body->parentWidget();

        body->addWidget(menuFieldLabel(QStringLiteral("Item Name *")));
        _name = menuLineEdit(QStringLiteral("e.g. Butter Chicken / Paneer Tikka"), QStringLiteral("itemName"), host);
        body->addWidget(_name);

        body->addWidget(menuFieldLabel(QStringLiteral("Dish Photo")));
        auto *photoRow = new QHBoxLayout;
        photoRow->setSpacing(14);
        _preview = new DishPicture(100, host);
        _preview->setObjectName(QStringLiteral("photoPreview"));
        photoRow->addWidget(_preview);
        auto *photoButtons = new QVBoxLayout;
        auto *upload = new QPushButton(QStringLiteral("Upload Image"), host);
        upload->setObjectName(QStringLiteral("uploadImageButton"));
        upload->setProperty("variant", "outlined");
        upload->setMinimumHeight(38);
        _removePhoto = new QPushButton(QStringLiteral("Remove Photo"), host);
        _removePhoto->setObjectName(QStringLiteral("removePhotoButton"));
        _removePhoto->setProperty("variant", "danger");
        _removePhoto->setMinimumHeight(34);
        _removePhoto->hide();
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
            _preview->setBytes({});
            _removePhoto->hide();
        });

        auto *pickers = new QHBoxLayout;
        pickers->setSpacing(12);
        auto *menuCol = new QVBoxLayout;
        menuCol->addWidget(menuFieldLabel(QStringLiteral("Choose Menu *")));
        _menu = new QComboBox(host);
        _menu->setObjectName(QStringLiteral("menuPicker"));
        _menu->setMinimumHeight(40);
        for (const auto &entry : _menus)
            _menu->addItem(entry.second, entry.first);
        QObject::connect(_menu, &QComboBox::activated, this, [this](int index) {
            const QString id = _menu->itemData(index).toString();
            if (!id.isEmpty())
                _menuId = id;
        });
        menuCol->addWidget(_menu);
        auto *catCol = new QVBoxLayout;
        catCol->addWidget(menuFieldLabel(QStringLiteral("Item Category *")));
        _category = new QComboBox(host);
        _category->setObjectName(QStringLiteral("categoryPicker"));
        _category->setMinimumHeight(40);
        for (const auto &category : _categories)
            _category->addItem(category.name, category.id);
        QObject::connect(_category, &QComboBox::activated, this, [this](int index) {
            const QString id = _category->itemData(index).toString();
            if (!id.isEmpty())
                _categoryId = id;
        });
        catCol->addWidget(_category);
        pickers->addLayout(menuCol, 1);
        pickers->addLayout(catCol, 1);
        body->addLayout(pickers);

        body->addWidget(menuFieldLabel(QStringLiteral("Dietary / Food Type *")));
        _foodRow = new QWidget(host);
        _foodRow->setObjectName(QStringLiteral("foodTypeChips"));
        // The chips wrap onto a second line when the sheet is narrow.
        new floor_ui::FlowLayout(_foodRow, 8, 8);
        body->addWidget(_foodRow);
        _rebuildFoodChips();

        auto *numbers = new QHBoxLayout;
        numbers->setSpacing(12);
        auto *priceCol = new QVBoxLayout;
        priceCol->addWidget(menuFieldLabel(QStringLiteral("Base Price (₹) *")));
        _price = menuLineEdit(QStringLiteral("0.00"), QStringLiteral("basePrice"), host);
        _price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        priceCol->addWidget(_price);
        auto *minutesCol = new QVBoxLayout;
        minutesCol->addWidget(menuFieldLabel(QStringLiteral("Prep Time (Minutes)")));
        _minutes = menuLineEdit(QStringLiteral("15"), QStringLiteral("prepMinutes"), host);
        _minutes->setText(QStringLiteral("15"));
        _minutes->setInputMethodHints(Qt::ImhDigitsOnly);
        minutesCol->addWidget(_minutes);
        numbers->addLayout(priceCol, 1);
        numbers->addLayout(minutesCol, 1);
        body->addLayout(numbers);

        auto *variationHeader = new QHBoxLayout;
        auto *variationTexts = new QVBoxLayout;
        variationTexts->addWidget(menuFieldLabel(QStringLiteral("Portion / Size Variations")));
        auto *hint = new QLabel(QStringLiteral("Add portion options (e.g. Half, Full, Regular, Large)"), host);
        hint->setFont(Theme::font(12));
        hint->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kTextSecondary)));
        variationTexts->addWidget(hint);
        variationHeader->addLayout(variationTexts, 1);
        _variationSwitch = new MenuSwitch(QSize(40, 22), QColor(Theme::kSeed), host);
        _variationSwitch->setObjectName(QStringLiteral("variationsSwitch"));
        variationHeader->addWidget(_variationSwitch);
        body->addLayout(variationHeader);
        _variationBox = new QWidget(host);
        _variationBox->setObjectName(QStringLiteral("variationBox"));
        auto *boxLayout = new QVBoxLayout(_variationBox);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        _rowsLayout = new QVBoxLayout;
        _rowsLayout->setSpacing(8);
        boxLayout->addLayout(_rowsLayout);
        auto *addRow = new QPushButton(QStringLiteral("Add Another Variation"), _variationBox);
        addRow->setObjectName(QStringLiteral("addVariationButton"));
        addRow->setProperty("variant", "text");
        boxLayout->addWidget(addRow, 0, Qt::AlignLeft);
        _variationBox->hide();
        body->addWidget(_variationBox);
        QObject::connect(_variationSwitch, &QAbstractButton::clicked, this, [this] {
            const bool on = _variationSwitch->isChecked();
            if (on && _rows.isEmpty()) {
                const QString fullPrice = _price->text().isEmpty() ? QStringLiteral("280") : _price->text();
                _addRow(QStringLiteral("Half"), QStringLiteral("160"));
                _addRow(QStringLiteral("Full"), fullPrice);
            }
            _variationBox->setVisible(on);
        });
        QObject::connect(addRow, &QPushButton::clicked, this, [this] { _addRow({}, {}); });

        body->addWidget(menuFieldLabel(QStringLiteral("Item Description & Ingredients")));
        _description = new QPlainTextEdit(host);
        _description->setObjectName(QStringLiteral("itemDescription"));
        _description->setPlaceholderText(QStringLiteral("Brief description of dish ingredients and flavor..."));
        _description->setFixedHeight(70);
        body->addWidget(_description);

        auto *flags = new QFrame(host);
        flags->setObjectName(QStringLiteral("flagsBox"));
        flags->setStyleSheet(QStringLiteral("QFrame#flagsBox { border: 1px solid %1; border-radius: 12px; }")
                                 .arg(Theme::css(Theme::kBorder)));
        auto *flagsLayout = new QVBoxLayout(flags);
        auto addFlag = [&](const QString &text, const QString &name, QColor color) {
            auto *row = new QHBoxLayout;
            auto *label = new QLabel(text, flags);
            label->setFont(Theme::font(13, QFont::DemiBold));
            row->addWidget(label, 1);
            auto *toggle = new MenuSwitch(QSize(40, 22), color, flags);
            toggle->setObjectName(name);
            toggle->setChecked(true);
            QObject::connect(toggle, &QAbstractButton::clicked, toggle, [] {});
            row->addWidget(toggle);
            flagsLayout->addLayout(row);
            return toggle;
        };
        _inStock = addFlag(QStringLiteral("In Stock / Available for Orders"), QStringLiteral("inStockSwitch"),
                           QColor(MenuColors::kAvailable));
        _onSite = addFlag(QStringLiteral("Show on Customer / QR Website"), QStringLiteral("customerSiteSwitch"),
                          QColor(Theme::kSeed));
        body->addWidget(flags);
        body->addStretch();

        auto *cancel = new QPushButton(QStringLiteral("Cancel"));
        cancel->setObjectName(QStringLiteral("cancelButton"));
        cancel->setProperty("variant", "outlined");
        cancel->setMinimumHeight(44);
        _save = new QPushButton(QStringLiteral("Save Menu Item"));
        _save->setObjectName(QStringLiteral("saveButton"));
        _save->setProperty("variant", "primary");
        _save->setMinimumHeight(44);
        parts.footer->addWidget(cancel, 1);
        parts.footer->addWidget(_save, 2);
        QPointer<MenuSideSheet> sheet(_sheet);
        QObject::connect(cancel, &QPushButton::clicked, this, [sheet] {
            if (sheet)
                sheet->done(0);
        });
        QObject::connect(_save, &QPushButton::clicked, this, [this] { _saveItem(); });
    }

    void _rebuildFoodChips()
    {
        auto *layout = _foodRow->layout();
        while (auto *item = layout->takeAt(0)) {
            if (item->widget())
                discardWidget(item->widget());
            delete item;
        }
        for (const auto &choice : quickFoodChoices()) {
            const FoodType type = choice.type;
            layout->addWidget(buildFoodTypeChip(choice.label, QColor(choice.color), _foodType == type, [this, type] {
                _foodType = type;
                QMetaObject::invokeMethod(this, [this] { _rebuildFoodChips(); }, Qt::QueuedConnection);
            }));
        }
    }

    void _addRow(const QString &name, const QString &price)
    {
        const VariationRowParts parts = buildVariationRow(QStringLiteral("Variation (e.g. Half / Large)"), name, price, _variationBox);
        QWidget *row = parts.row;
        _rowsLayout->addWidget(row);
        _rows.append({row, parts.name, parts.price});
        QObject::connect(parts.remove, &QAbstractButton::clicked, this, [this, row] {
            for (int i = 0; i < _rows.size(); ++i)
                if (_rows[i].row == row) {
                    _rows.removeAt(i);
                    break;
                }
            discardWidget(row); // the switch stays on
        });
    }

    QCoro::Task<void> _pickPhoto()
    {
        QPointer<QuickAddState> self(this);
        auto picked = co_await pickGalleryImage();
        if (!self || !picked)
            co_return;
        _photo = std::move(picked);
        _preview->setBytes(_photo->bytes);
        _removePhoto->show();
    }

    QCoro::Task<void> _saveItem()
    {
        MenuItemQuickAddSheet::Form form;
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
        const auto built = MenuItemQuickAddSheet::buildItem(form);
        if (!built.error.isEmpty()) {
            RestaurantSnackbar::error(built.error);
            co_return;
        }
        setButtonBusy(_save, true, QStringLiteral("Save Menu Item"));
        QPointer<MenuSideSheet> sheet(_sheet);
        RestaurantController::MenuItemPicture picture;
        if (_photo)
            picture = {.fileName = _photo->name, .bytes = _photo->bytes, .filePath = _photo->path};
        RestaurantController *controller = _controller;
        QPointer<QuickAddState> self(this);
        bool ok;
        if (_photo)
            ok = co_await controller->createMenuItemApi(built.item, picture);
        else
            ok = co_await controller->createMenuItemApi(built.item);
        if (!sheet || !sheet->isVisible())
            co_return;
        // A refused dish keeps the sheet and its entries; the controller has
        // shown the reason.
        if (!ok) {
            if (self)
                setButtonBusy(_save, false, QStringLiteral("Save Menu Item"));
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
    QList<QPair<QString, QString>> _menus;
    QList<RestaurantCategory> _categories;
    QString _menuId;
    QString _categoryId;
    FoodType _foodType = FoodType::veg;
    std::optional<PickedImage> _photo;
    QLineEdit *_name = nullptr;
    QLineEdit *_price = nullptr;
    QLineEdit *_minutes = nullptr;
    QPlainTextEdit *_description = nullptr;
    DishPicture *_preview = nullptr;
    QPushButton *_removePhoto = nullptr;
    QComboBox *_menu = nullptr;
    QComboBox *_category = nullptr;
    QWidget *_foodRow = nullptr;
    MenuSwitch *_variationSwitch = nullptr;
    QWidget *_variationBox = nullptr;
    QVBoxLayout *_rowsLayout = nullptr;
    QList<Row> _rows;
    MenuSwitch *_inStock = nullptr;
    MenuSwitch *_onSite = nullptr;
    QPushButton *_save = nullptr;
};

} // namespace

void MenuItemQuickAddSheet::show(QWidget *context, RestaurantController *controller,
                                 const QList<QPair<QString, QString>> &menus)
{
    controller->fetchTaxesApi(); // not awaited
    auto *sheet = new MenuSideSheet(context, 0.5, false, [](int w) { return w > 500 ? 520 : int(w * 0.9); });
    sheet->setObjectName(QStringLiteral("addMenuItemSheet"));
    sheet->setBackAllowed(true);
    new QuickAddState(sheet, controller, menus);
    sheet->openAndWait();
}

} // namespace dinevo
