/*
 * Puts up a floating sheet in which the user picks a portion and a quantity for one dish and adds
 * it to the cart. The constructor preselects the first portion, lets the build helpers create the
 * widgets, connects the buttons and then calls _render() to fill in the texts. From then on a tap
 * changes _selectedVariation or _quantity and calls _render() again, which brings prices, labels
 * and row marks back in line with those two fields. Adding hands the dish, quantity and portion to
 * the POS store, closes the sheet and reports the outcome.
 */
#include "restaurant/views/pos/pos_item_customization_sheet.h"

#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/views/pos/pos_cart_refusal_notice.h"
#include "platform/notices.h"
#include "widgets/ui/choice.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/box_looks.h"
#include "widgets/rounded_picture.h"
#include "restaurant/views/pos/pos_support.h"
#include "widgets/app_assets.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/click_box.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/dish_placeholder.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/surface.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// The switch has no default, so a compiler can warn when a new food type is left without a label.
// The return after it covers a value outside the enumerators and gives an empty label.
QString foodTypeLabel(FoodType type)
{
    switch (type) {
    case FoodType::veg: return QStringLiteral("Pure Veg");
    case FoodType::nonVeg: return QStringLiteral("Non-Veg");
    case FoodType::egg: return QStringLiteral("Egg");
    case FoodType::drink: return QStringLiteral("Beverage");
    case FoodType::halal: return QStringLiteral("Halal");
    case FoodType::other: return QStringLiteral("Other");
    }
    return {};
}

// The 120 × 120 picture box: the picture cropped to cover, else the placeholder.
class PictureBox : public QWidget {
public:
    // Chooses the picture's source from the address: one starting with "http", which takes in
    // "https" too, comes from the network cache or is loaded; another address is read as an app
    // asset. Without an address _picture stays null and the placeholder is painted.
    PictureBox(std::optional<QString> url, FoodType type, QWidget *parent)
        : QWidget(parent), _url(std::move(url)), _type(type)
    {
        setFixedSize(120, 120);
        if (_url && _url->startsWith(QLatin1String("http"))) {
            _picture = pos::cachedNetworkPicture(*_url);
            if (_picture.isNull()) {
                // The answer may arrive after the box has been destroyed. The QPointer is null by
                // then, so the late picture is dropped instead of being written into freed memory.
                QPointer<PictureBox> self(this);
                pos::loadNetworkPicture(*_url, this, [self](const QPixmap &pm) {
                    if (self) {
                        self->_picture = pm;
                        self->update();
                    }
                });
            }
        } else if (_url) {
            _picture = AppAssets::pixmap(*_url, QSize(240, 240));
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // A null pixmap covers both a dish without an address and a picture still on its way, so
        // the placeholder shows until the load callback sets _picture and asks for a repaint.
        if (_picture.isNull()) {
            ui::paintDishPlaceholder(p, rect(), 14, _type == FoodType::drink);
            return;
        }
        clipToRoundedRect(p, rect(), 14);
        // Painted under the picture, so transparent parts of it show this grey and not the sheet
        // behind.
        p.fillRect(rect(), Theme::color(Theme::kSlate100));
        // QPixmap::size() counts device pixels, so it is divided by the pixel ratio to get the
        // size in layout units for the target. The source rectangle stays in device pixels, as
        // drawPixmap expects: a 240 × 240 pixmap with ratio 2 is fitted as 120 × 120 but read as
        // 240 × 240.
        const QSizeF ps = QSizeF(_picture.size()) / _picture.devicePixelRatio();
        p.drawPixmap(coverRect(ps, size()), _picture, QRectF(QPointF(0, 0), QSizeF(_picture.size())));
    }

private:
    std::optional<QString> _url;
    FoodType _type;
    QPixmap _picture;
};

QPushButton *stepButton(ui::Glyph icon, QWidget *parent)
{
    ui::IconButtonLook look = ui::tintedIconButtonLook(Theme::color(Theme::kSeed), 9);
    look.border = Theme::color(Theme::kSeed, 0.35);
    auto *b = new ui::IconButton(QSize(32, 32), look, parent);
    b->setIcon(ui::icon(icon, Theme::color(Theme::kSeed), 16));
    b->setIconSize(QSize(16, 16));
    return b;
}

} // namespace

// The dish is taken by value and moved into the sheet, so later changes to the caller's copy do
// not reach it. The two stores are kept by reference and must outlive the sheet.
QCoro::Task<void> PosItemCustomizationSheet::show(QWidget *context, RestaurantMenuItem item, PosStore &pos,
                                                  MenuStore &menu)
{
    auto *sheet = new PosItemCustomizationSheet(context, std::move(item), pos, menu);
    co_await sheet->openAndWait();
}

PosItemCustomizationSheet::PosItemCustomizationSheet(QWidget *context, RestaurantMenuItem item, PosStore &pos,
                                                     MenuStore &menu)
    : OverlayDialog(context, Options{.barrierDismissible = true,
                                     .placement = Placement::floatingSheet,
                                     .minCardWidth = 320,
                                     .maxCardWidth = 520,
                                     .widthFactor = 1.0,
                                     .radius = Theme::kRadiusPanel,
                                     .sideMargin = 16,
                                     .bottomMargin = 20}),
      _item(std::move(item)), _pos(pos), _menu(menu)
{
    setObjectName(QStringLiteral("PosItemCustomizationSheet"));
    // With a portion chosen from the start, the price and the add button have something to work
    // with before the first tap. A dish without variations leaves the selection empty and is
    // priced by order type.
    if (!_item.variations.isEmpty())
        _selectedVariation = _item.variations.first();

    QWidget *c = card();
    auto *layout = cardLayout();
    layout->setContentsMargins(18, 10, 18, 20);
    layout->setSpacing(12);

    auto *handle = new PaintedBox(ui::dotLook(Theme::color(Theme::kBorderStrong)), c);
    handle->setFixedSize(40, 4);
    layout->addWidget(handle, 0, Qt::AlignHCenter);

    auto *top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(new PictureBox(_resolvedImageUrl(), _item.foodType, c), 0, Qt::AlignTop);
    auto *details = new QVBoxLayout;
    details->setSpacing(6);
    details->addLayout(_buildChips(c));
    details->addLayout(_buildNameRow(c));
    if (!_item.description.trimmed().isEmpty()) {
        auto *desc = ui::sizedLabel(_item.description.trimmed(), ui::TextRole::label, QFont::Normal, Theme::kTextSecondary, c);
        desc->setWordWrap(true);
        details->addWidget(desc);
    }
    // Takes up the spare height, so the quantity row sits at the bottom of the column when the
    // texts are shorter than the picture beside them.
    details->addStretch(1);
    details->addLayout(_buildQuantityRow(c));
    top->addLayout(details, 1);
    layout->addLayout(top);

    // _minus, _plus and _addButton are created in _buildQuantityRow(), so these connections have
    // to come after it.
    connect(_minus, &QPushButton::clicked, this, &PosItemCustomizationSheet::decrement);
    connect(_plus, &QPushButton::clicked, this, &PosItemCustomizationSheet::increment);
    connect(_addButton, &QPushButton::clicked, this, &PosItemCustomizationSheet::add);

    if (!_item.variations.isEmpty() || !_item.modifierGroups.isEmpty()) {
        layout->addWidget(new ui::Divider(Qt::Horizontal, c));
    }
    if (!_item.variations.isEmpty())
        layout->addWidget(_buildVariationSection(c));
    // Has to come last: the price, quantity and add button were created with empty texts, and
    // _render() writes to those widgets and to the portion rows.
    _render();
}

// The food type chip and, when the dish has one, its category's chip.
QHBoxLayout *PosItemCustomizationSheet::_buildChips(QWidget *c)
{
    auto *chips = new QHBoxLayout;
    chips->setSpacing(6);
    // One colour carries the whole chip: at 10% for the fill, at 35% for the border and unthinned
    // for the label.
    const QColor typeColour = pos::foodTypeColor(_item.foodType, pos::MarkStyle::sheet);
    auto *typeChip = new PaintedBox({.fill = Theme::color(typeColour.rgba(), 0.10),
                                     .border = Theme::color(typeColour.rgba(), 0.35),
                                     .radius = Theme::kRadiusSmall},
                                    c);
    typeChip->setObjectName(QStringLiteral("FoodTypeChip"));
    auto *typeRow = new QHBoxLayout(typeChip);
    typeRow->setContentsMargins(7, 4, 9, 4);
    typeRow->setSpacing(5);
    typeRow->addWidget(new pos::FoodTypeMark(_item.foodType, pos::MarkStyle::sheet, 13, typeChip));
    auto *typeLabel = ui::sizedLabel(foodTypeLabel(_item.foodType), ui::TextRole::badge, typeColour.rgba(), typeChip);
    typeLabel->setObjectName(QStringLiteral("FoodTypeLabel"));
    typeRow->addWidget(typeLabel);
    chips->addWidget(typeChip);
    const QString category = _resolvedCategoryName();
    if (!category.isEmpty()) {
        _categoryChip = new PaintedLabel(category,
                                         {.fill = Theme::color(Theme::kSlate100), .radius = Theme::kRadiusSmall, .text = Theme::color(Theme::kTextBody)},
                                         c);
        _categoryChip->setFont(ui::font(ui::TextRole::badge, QFont::DemiBold));
        ui::setBoxMargins(_categoryChip, QMargins(8, 3, 8, 3));
        _categoryChip->setObjectName(QStringLiteral("CategoryChip"));
        chips->addWidget(_categoryChip);
    }
    chips->addStretch(1);
    return chips;
}

// The dish's name and its unit price.
QHBoxLayout *PosItemCustomizationSheet::_buildNameRow(QWidget *c)
{
    auto *nameRow = new QHBoxLayout;
    auto *name = ui::sizedLabel(_item.name, ui::TextRole::sheetTitle, Theme::kTextPrimary, c);
    name->setWordWrap(true);
    nameRow->addWidget(name, 1);
    // Left empty here because the price depends on the chosen portion; _render() fills it in.
    _unitPrice = ui::sizedLabel(QString(), ui::TextRole::title, QFont::ExtraBold, Theme::kSeed, c);
    _unitPrice->setObjectName(QStringLiteral("UnitPrice"));
    nameRow->addWidget(_unitPrice, 0, Qt::AlignTop);
    return nameRow;
}

// The quantity stepper and the add button.
QHBoxLayout *PosItemCustomizationSheet::_buildQuantityRow(QWidget *c)
{
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    _minus = stepButton(ui::Glyph::minus, c);
    _minus->setObjectName(QStringLiteral("QuantityMinus"));
    _quantityLabel = ui::sizedLabel(QString(), ui::TextRole::lead, Theme::kTextPrimary, c);
    _quantityLabel->setObjectName(QStringLiteral("QuantityLabel"));
    // Keeps the plus button from shifting as the number changes, for as long as the digits fit in
    // 26 px.
    _quantityLabel->setMinimumWidth(26);
    _quantityLabel->setAlignment(Qt::AlignCenter);
    _plus = stepButton(ui::Glyph::plus, c);
    _plus->setObjectName(QStringLiteral("QuantityPlus"));
    bottom->addWidget(_minus);
    bottom->addWidget(_quantityLabel);
    bottom->addWidget(_plus);
    bottom->addStretch(1);
    _addButton = new ui::Button(QString(), ui::ButtonVariant::primary, ui::ButtonSize::medium, c);
    _addButton->setObjectName(QStringLiteral("AddToOrderButton"));
    bottom->addWidget(_addButton);
    return bottom;
}

// "Select Portion / Variation", marked required, and a row a portion.
QWidget *PosItemCustomizationSheet::_buildVariationSection(QWidget *c)
{
    _variationSection = new QWidget(c);
    _variationSection->setObjectName(QStringLiteral("VariationSection"));
    auto *v = new QVBoxLayout(_variationSection);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->addWidget(ui::sizedLabel(QStringLiteral("Select Portion / Variation"), ui::TextRole::body, QFont::Bold,
                                      Theme::kTextPrimary, _variationSection));
    header->addStretch(1);
    auto *required = new PaintedLabel(QStringLiteral("Required"),
                                      {.fill = Theme::color(Theme::kAmber100), .radius = Theme::kRadiusTag, .text = Theme::color(Theme::kAmber700)},
                                      _variationSection);
    required->setFont(ui::font(ui::TextRole::badge));
    ui::setBoxMargins(required, QMargins(8, 2, 8, 2));
    header->addWidget(required);
    v->addLayout(header);
    // Rows follow the order of the dish's variations, so the first row is the one preselected in
    // the constructor.
    for (int i = 0; i < _item.variations.size(); ++i)
        v->addWidget(_buildVariationRow(i));
    return _variationSection;
}

// One portion: its radio mark, its name and its price; a tap selects it.
QWidget *PosItemCustomizationSheet::_buildVariationRow(int i)
{
    auto *row = new ui::ChoiceBox(ui::ChoiceVariant::option, _variationSection);
    row->setObjectName(QStringLiteral("VariationRow"));
    // _render() reads this index back to find the row's portion, so it must stay the position in
    // _item.variations. The click handler below captures the same number.
    row->setProperty("variationIndex", i);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(13, 9, 13, 9);
    h->setSpacing(10);
    auto *radio = new ui::IconLabel(ui::Glyph::checkCircle, Theme::color(Theme::kTextMuted), 18, row);
    // _render() finds the mark and the name label by their object names. Changing either name here
    // alone would leave the selected row without its highlight, with no error.
    radio->setObjectName(QStringLiteral("VariationRadio"));
    h->addWidget(radio);
    auto *vn = ui::sizedLabel(_item.variations.at(i).variationName, ui::TextRole::label, QFont::Medium, Theme::kTextPrimary, row);
    vn->setObjectName(QStringLiteral("VariationName"));
    h->addWidget(vn, 1);
    h->addWidget(ui::sizedLabel(Money::amount(_item.variations.at(i).price), ui::TextRole::strong,
                                 Theme::kTextPrimary, row));
    connect(row, &ui::ClickBox::clicked, this, [this, i] { selectVariation(i); });
    // _render() walks this list, so a row left out of it would not show its selection.
    _variationRows.append(row);
    return row;
}

// A chosen portion's own price wins over the dish's price. Without one, the price is looked up for
// the order type the POS store holds at the moment of the call.
double PosItemCustomizationSheet::_currentUnitPrice() const
{
    if (_selectedVariation)
        return _selectedVariation->price;
    return _item.getPriceForOrderType(_pos.orderType.value());
}

// A category name that is not a number is used as it stands. An empty or numeric one is looked up
// in the menu by id, or by name regardless of case. With "7" as both name and category, a menu
// category with id "7" called "Starters" gives "Starters"; with no match the chip shows "7". An
// empty name or "0" that finds no match gives an empty string, and _buildChips() then leaves the
// chip out.
QString PosItemCustomizationSheet::_resolvedCategoryName() const
{
    const QString name = _item.categoryName();
    if (!name.isEmpty() && !pos::wholeNumber(name))
        return name;
    for (const RestaurantCategory &category : _menu.menuCategories.value()) {
        if (category.id == _item.category || category.name.compare(_item.category, Qt::CaseInsensitive) == 0) {
            if (!category.name.isEmpty())
                return category.name;
            // The first match ends the search even when it has no name; the fallback below then
            // decides.
            break;
        }
    }
    if (name.isEmpty() || name == QLatin1String("0"))
        return {};
    return name;
}

std::optional<QString> PosItemCustomizationSheet::_resolvedImageUrl() const
{
    return pos::resolvedImageUrl(_item.imageUrl);
}

void PosItemCustomizationSheet::selectVariation(int index)
{
    if (index < 0 || index >= _item.variations.size())
        return;
    // Keeps a copy of the portion, not its index. _render() recognises the row by variantId, which
    // therefore has to differ between the portions of a dish.
    _selectedVariation = _item.variations.at(index);
    _render();
}

void PosItemCustomizationSheet::increment()
{
    ++_quantity;
    _render();
}

void PosItemCustomizationSheet::decrement()
{
    // The quantity does not go below 1: from 2 it drops to 1, and a further call changes nothing.
    // _render() disables the minus button at the same limit.
    if (_quantity < 2)
        return;
    --_quantity;
    _render();
}

void PosItemCustomizationSheet::add()
{
    // Quantity and name are copied before accept() closes the sheet, so the notice text does not
    // depend on those fields afterwards.
    const qint64 quantity = _quantity;
    const QString name = _item.name;
    const CartRefusal refusal = _pos.addCartItemWithCustomization(_item, {}, quantity, _selectedVariation);
    // The sheet closes whether or not the store took the dish. The success notice follows only
    // when tellCartRefusal() returns true.
    accept();
    // The name is filled in last, so a "%1" inside a dish name is left as it is. Two of a dish
    // called Tea read "Added 2× Tea to Order".
    if (pos::tellCartRefusal(_pos, refusal))
        notice::success(QStringLiteral("Added %1× %2 to Order").arg(quantity).arg(name));
}

// Rewrites everything that depends on the portion or the quantity, so a method that changes either
// has to call it afterwards.
void PosItemCustomizationSheet::_render()
{
    _unitPrice->setText(Money::amount(_currentUnitPrice()));
    _quantityLabel->setText(QString::number(_quantity));
    _minus->setEnabled(_quantity >= 2);
    _addButton->setText(QStringLiteral("Add  •  ") + Money::amount(_totalPrice()));
    for (QWidget *row : std::as_const(_variationRows)) {
        const int i = row->property("variationIndex").toInt();
        // With no portion chosen this is false for the row, so the comparison does not read an
        // empty optional.
        const bool selected = _selectedVariation && _item.variations.at(i).variantId == _selectedVariation->variantId;
        row->setProperty("selected", selected);
        static_cast<ui::ChoiceBox *>(row)->setChosen(selected);
        // The static_cast holds because _buildVariationRow() gives this object name to an
        // IconLabel. A different widget under that name would make the cast invalid.
        if (auto *radio = static_cast<ui::IconLabel *>(row->findChild<QWidget *>(QStringLiteral("VariationRadio"))))
            radio->setColour(selected ? Theme::color(Theme::kSeed) : Theme::color(Theme::kBorderStrong));
        if (auto *name = row->findChild<QLabel *>(QStringLiteral("VariationName")))
            name->setFont(ui::font(ui::TextRole::label, selected ? QFont::Bold : QFont::Medium));
    }
    // Bold names and longer amounts change the size the contents need, so the card is laid out
    // again once the texts and fonts are set.
    relayoutCard();
}

} // namespace dinevo
