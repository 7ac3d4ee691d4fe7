#pragma once
// The sheet a menu tile opens: the item's picture and details, its portions
// (variations) and a quantity, then "Add  •  ₹<total>" puts the line in the
// cart (no modifiers are offered here).
//
//   PosItemCustomizationSheet::show(this, item, controller);   // callers need not wait

#include "restaurant/models/restaurant_models.h"
#include "widgets/overlay_dialog.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class MenuStore;
class PosStore;

class PosItemCustomizationSheet : public OverlayDialog {
    Q_OBJECT
public:
    static QCoro::Task<void> show(QWidget *context, RestaurantMenuItem item, PosStore &pos, MenuStore &menu);
    PosItemCustomizationSheet(QWidget *context, RestaurantMenuItem item, PosStore &pos, MenuStore &menu);

    double _currentUnitPrice() const;
    double _totalPrice() const { return _currentUnitPrice() * double(_quantity); }
    QString _resolvedCategoryName() const;
    std::optional<QString> _resolvedImageUrl() const;

    qint64 quantity() const { return _quantity; }
    std::optional<RestaurantMenuItemVariation> selectedVariation() const { return _selectedVariation; }
    void selectVariation(int index);
    void increment();
    void decrement();
    void add();

    QPushButton *addButton() const { return _addButton; }
    QPushButton *minusButton() const { return _minus; }
    QPushButton *plusButton() const { return _plus; }
    QLabel *unitPriceLabel() const { return _unitPrice; }
    QLabel *categoryChip() const { return _categoryChip; }
    QWidget *variationSection() const { return _variationSection; }

private:
    // The sheet's parts, top to bottom.
    QHBoxLayout *_buildChips(QWidget *c);
    QHBoxLayout *_buildNameRow(QWidget *c);
    QHBoxLayout *_buildQuantityRow(QWidget *c);
    QWidget *_buildVariationSection(QWidget *c);
    QWidget *_buildVariationRow(int i);
    void _render();

    RestaurantMenuItem _item;
    PosStore &_pos;
    MenuStore &_menu;
    std::optional<RestaurantMenuItemVariation> _selectedVariation;
    qint64 _quantity = 1;

    QLabel *_unitPrice = nullptr;
    QLabel *_quantityLabel = nullptr;
    QLabel *_categoryChip = nullptr;
    QPushButton *_minus = nullptr;
    QPushButton *_plus = nullptr;
    QPushButton *_addButton = nullptr;
    QWidget *_variationSection = nullptr;
    QList<QWidget *> _variationRows;
};

} // namespace dinevo
