#pragma once
// The full-page form that creates one dish: product information on the left,
// prices per order type, per delivery platform and variations on the right
// (the pricing card, menu_item_pricing_card.h, draws them from the form's
// state). Hosted by the menus page, which scrolls it.
//
//   auto *form = new RestaurantCreateMenuItemView(pos, menu, outlet, session, [] { … cancel … },
//                                                 [](const RestaurantMenuItem &item) { … });

#include "platform/write_intent.h"
#include "restaurant/models/restaurant_models.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class MenuItemPricingCard;
class MenuStore;
class OutletStore;
class PaintedBox;
class PosStore;
class SessionStore;
class TaxesSelectionBox;
struct PosDeliveryPlatform;

class RestaurantCreateMenuItemView : public QWidget {
    Q_OBJECT
public:
    RestaurantCreateMenuItemView(PosStore &pos, MenuStore &menu, OutletStore &outlet, SessionStore &session,
                                 std::function<void()> onCancel = {},
                                 std::function<void(const RestaurantMenuItem &)> onSaved = {}, QWidget *parent = nullptr);
    ~RestaurantCreateMenuItemView() override;

    // The layout follows the width the host gives; no minimum width is imposed.
    QSize minimumSizeHint() const override;

    // An option of the pickers: id, name.
    using Option = QPair<QString, QString>;
    static QList<Option> menuOptions(const PosStore &pos, const MenuStore &menu);
    static QList<Option> categoryOptions(const PosStore &pos, const MenuStore &menu);
    // The option shown for a selection: id equal, or name equal ignoring case.
    static std::optional<Option> matchOption(const QList<Option> &options, const std::optional<QString> &selection);
    // The platforms the pricing card lists.
    static QList<PosDeliveryPlatform> deliveryPlatformsFor(const PosStore &pos);
    // The preparation-time arrows; none when the down arrow does nothing.
    static std::optional<QString> prepTimeStep(const QString &text, bool up);

    // The form's state (tests read and set it).
    struct FormState {
        QString name;
        QString description;
        QString prepTime;
        std::optional<QString> selectedMenuId;
        std::optional<QString> selectedCategory;
        FoodType foodType = FoodType::veg;
        bool isAvailable = true;
        // Off at first: a new dish reaches the guests' QR menu only when the
        // manager turns it on.
        bool showOnCustomerSite = false;
        bool hasVariations = false;
        double basePrice = 0;
        double dineInPrice = 0;
        double pickupPrice = 0;
        double deliveryPrice = 0;
        QList<QPair<QString, double>> platformPrices; // trimmed platform name → price, in order of entry
        QList<QVariantMap> variations;
        QList<qint64> taxIds;
    };
    // The item _saveItem hands to the menu store; none (with the toast text)
    // when the name is blank, no menu or category is selected, or the price
    // is not above 0 (or a variation's is below 0).
    static std::optional<RestaurantMenuItem> buildItem(const FormState &state, const PosStore &pos, const MenuStore &menu,
                                                       QString *error = nullptr);

    FormState &state() { return _state; }
    int expandedVariation() const { return _expandedVariation; }
    bool isSaving() const { return _isSaving; }
    bool isSideBySide() const { return _sideBySide; }

    // Pricing card actions (also reached by its buttons).
    void setHasVariations(bool on);
    void addVariation();
    void removeVariation(int index);
    void toggleVariation(int index);
    void setPlatformPrice(const PosDeliveryPlatform &platform, double amount);
    void setVariationPlatformPrice(int index, const PosDeliveryPlatform &platform, double amount);
    // The amount a platform row shows (item, or variation index).
    double platformAmount(const PosDeliveryPlatform &platform) const;
    double variationPlatformAmount(int index, const PosDeliveryPlatform &platform) const;

    QCoro::Task<void> _saveItem();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void _buildProductCard();
    void _addNameAndDescription(QWidget *card, QVBoxLayout *layout);
    void _addMenuAndCategoryPickers(QWidget *card, QVBoxLayout *layout);
    void _addTimeAndAvailability(QWidget *card, QVBoxLayout *layout);
    void _addCustomerSiteSwitch(QWidget *card, QVBoxLayout *layout);
    void _addImageChoice(QWidget *card, QVBoxLayout *layout);
    void _addFormButtons(QWidget *card, QVBoxLayout *layout);
    // Selects the first menu and category loaded where none is selected.
    void _pickFirstOptions();
    void _rebuildPickers();
    void _rebuildTypeGrid();
    void _rebuildPricing();
    void _refreshPricingValues();
    void _updateImageRow();
    void _placeCards();
    QCoro::Task<void> _pickImage();
    QCoro::Task<void> _showQuickAddCategory();

    PosStore &_pos;
    MenuStore &_menu;
    OutletStore &_outlet;
    SessionStore &_session;
    std::function<void()> _onCancel;
    std::function<void(const RestaurantMenuItem &)> _onSaved;
    FormState _state;
    int _expandedVariation = 0;
    bool _isSaving = false;
    // The form's one intent, from its opening to its close: every Save of the
    // dish goes under it, and after an unknown outcome repeats what went.
    WriteIntent _intent;
    bool _sideBySide = true;
    std::optional<QString> _imageName;
    std::optional<QString> _imagePath;
    std::optional<QByteArray> _imageBytes;

    QLineEdit *_nameCtrl = nullptr;
    QPlainTextEdit *_descCtrl = nullptr;
    QLineEdit *_prepTimeCtrl = nullptr;
    QWidget *_productCard = nullptr;
    TaxesSelectionBox *_taxBox = nullptr; // ticks the restaurant's taxes for the new dish
    MenuItemPricingCard *_pricingCard = nullptr;
    QBoxLayout *_cardsLayout = nullptr;
    QComboBox *_menuPicker = nullptr;
    QComboBox *_categoryPicker = nullptr;
    QWidget *_typeGrid = nullptr;
    QComboBox *_availablePicker = nullptr;
    QLabel *_imageNameLabel = nullptr;
    QLabel *_thumbnail = nullptr;
    QPushButton *_saveButton = nullptr;
    QPushButton *_cancelButton = nullptr;
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

} // namespace dinevo
