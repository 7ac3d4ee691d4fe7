/*
 * Turns what is typed into the quick add sheet into a new dish and sends it to the menu store.
 * show() starts the tax fetch, creates the sheet and gives it a QuickAddState, which builds the
 * fields on top of the shared MenuItemSheetState. Pressing save collects the fields into a Form,
 * buildItem checks it and makes the item, and the base class's _submit then calls back into
 * _request to send it. buildItem touches no widgets, so the save rules can be run on a plain Form.
 */
#include "restaurant/views/menu/menu_item_quick_add_sheet.h"

#include "platform/theme.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "widgets/ui/icons.h"
#include "restaurant/views/menu/menu_item_sheet_state.h"
#include "restaurant/views/menu/taxes_selection_box.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/box_looks.h"

#include <QDateTime>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

// Checks run in two places: a blank name returns at once with an unfilled item, while a bad price
// is found only after the item is built. A caller therefore has to look at error before using
// item. Form::rowIds is not read here, since a new dish gives each variation a fresh id.
MenuItemQuickAddSheet::Built MenuItemQuickAddSheet::buildItem(const Form &form)
{
    Built built;
    const QString name = form.name.trimmed();
    // Text that can't be read as a number counts as 0 here and is left to the price check at the
    // end. The same value is the fallback for variations without a readable price, so it must be
    // read before them.
    double price = readDecimal(form.price).value_or(0);
    const qint64 minutes = readWholeNumber(form.minutes).value_or(15);
    if (name.isEmpty()) {
        built.error = QStringLiteral("Please enter dish name");
        return built;
    }
    QList<RestaurantMenuItemVariation> variations;
    if (form.variationsOn)
        variations = readVariationRows(form.rows, price, [](int i) {
            // The row number keeps ids apart when several rows are read within the same
            // millisecond. It is the row's place in the form, so with a nameless row 1 between two
            // named ones the ids end in _0 and _2.
            return QStringLiteral("var_%1_%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(i);
        });
    const QString id = QStringLiteral("item_%1").arg(QDateTime::currentMSecsSinceEpoch());
    const QString description = form.description.trimmed(); // none typed: none sent
    // The first named variation sets the dish's own price. With base price 250 and rows Half 160
    // and Full without a price, Full falls back to 250 and the dish itself gets 160. This has to
    // follow readVariationRows, which still needs the typed price.
    if (!variations.isEmpty())
        price = variations.first().price;
    built.item = RestaurantMenuItem(id, name, form.categoryId, description, price, form.foodType, QString(),
                                    {.menuId = form.menuId,
                                     .preparationMinutes = minutes,
                                     .isAvailable = form.inStock,
                                     .showOnCustomerSite = form.showOnCustomerSite,
                                     .taxIds = form.taxIds,
                                     .variations = variations,
                                     .categoryName = form.categoryName});
    // Checked on the finished item, so that the price tested is the one that would be sent, after
    // the first variation has replaced the typed one.
    if (!hasSellablePrices(built.item))
        built.error = QStringLiteral("Please enter a valid price");
    return built;
}

namespace {

// The state of one opening of the sheet.
class QuickAddState : public MenuItemSheetState {
public:
    // The base constructor has already filled _menus and _categories without their "all" entries,
    // so the first of each can be preselected here. With an empty list the id stays empty and the
    // picker shows no choice.
    QuickAddState(MenuSideSheet *sheet, MenuStore &menu, OutletStore &outlet, PosStore &pos,
                  const QList<QPair<QString, QString>> &menus)
        : MenuItemSheetState(sheet, menu, outlet, pos, menus)
    {
        // These ids must be set before _build(), because _picker selects the entry that matches
        // the id at the moment it is created.
        _menuId = _menus.isEmpty() ? QString() : _menus.first().first;
        _categoryId = _categories.isEmpty() ? QString() : _categories.first().id;
        _rowHint = QStringLiteral("Variation (e.g. Half / Large)");
        _build();
    }

private:
    // Adds the sections from top to bottom; the order of the calls is the order on the sheet. The
    // helpers create the new widgets under host, the widget that carries the body layout.
    void _build()
    {
        auto parts = buildSheetParts(_sheet, QStringLiteral("Add Menu Item"));
        auto *icon = new ui::IconLabel(ui::Glyph::menuBook, QColor(Theme::kSeed), 22, ui::kFineStroke, _sheet->card());
        icon->setObjectName(QStringLiteral("sheetIcon"));
        parts.header->insertWidget(0, icon);
        auto *body = parts.body;
        QWidget *host = body->parentWidget();
        _addNameAndPhoto(body, host);
        _addMenuAndCategory(body, host);
        _addFoodType(body, host);
        _addPriceAndTime(body, host);
        _addVariations(body, host);
        _addDescription(body);
        _addFlags(body, host);
        // A new dish carries the restaurant's taxes unless they are unticked.
        _taxBox = new TaxesSelectionBox(_outlet, _pos, &_taxIds, {}, host);
        // show() doesn't wait for the tax fetch, so the list may not be there yet when the box is
        // built. _saveItem holds back the save for as long as the box is still waiting.
        _taxBox->tickAllOnceKnown();
        body->addWidget(_taxBox);
        body->addStretch();
        _addFooter(parts, QStringLiteral("Save Menu Item"));
    }

    // "Item Name *" and the photo's upload row.
    void _addNameAndPhoto(QVBoxLayout *body, QWidget *host)
    {
        body->addWidget(menuFieldLabel(QStringLiteral("Item Name *")));
        _name = menuLineEdit(QStringLiteral("e.g. Butter Chicken / Paneer Tikka"), QStringLiteral("itemName"), host);
        body->addWidget(_name);

        auto *upload = _addPhotoRow(body, QStringLiteral("Upload Image"));
        upload->setMinimumHeight(38);
        // _removePhoto is created inside _addPhotoRow, so it can be sized only after that call.
        _removePhoto->setMinimumHeight(34);
    }

    // "Choose Menu *" beside "Item Category *".
    void _addMenuAndCategory(QVBoxLayout *body, QWidget *host)
    {
        auto *pickers = new QHBoxLayout;
        pickers->setSpacing(12);
        auto *menuCol = new QVBoxLayout;
        menuCol->addWidget(menuFieldLabel(QStringLiteral("Choose Menu *")));
        // The picker keeps the address of _menuId and writes the user's choice straight into it,
        // so the id has to be a member and not a local. The category picker works the same way.
        _menu = _picker(QStringLiteral("menuPicker"), _menus, &_menuId, host);
        menuCol->addWidget(_menu);
        auto *catCol = new QVBoxLayout;
        catCol->addWidget(menuFieldLabel(QStringLiteral("Item Category *")));
        _category = _picker(QStringLiteral("categoryPicker"), _categoryEntries(), &_categoryId, host);
        catCol->addWidget(_category);
        pickers->addLayout(menuCol, 1);
        pickers->addLayout(catCol, 1);
        body->addLayout(pickers);
    }

    // "Dietary / Food Type *" and its chips, which wrap onto a second line
    // when the sheet is narrow.
    void _addFoodType(QVBoxLayout *body, QWidget *host)
    {
        body->addWidget(menuFieldLabel(QStringLiteral("Dietary / Food Type *")));
        _foodRow = new QWidget(host);
        _foodRow->setObjectName(QStringLiteral("foodTypeChips"));
        // The layout installs itself on _foodRow. _rebuildFoodChips fetches it from there, so it
        // must exist before the first fill below.
        new ui::FlowLayout(_foodRow, 8, 8);
        body->addWidget(_foodRow);
        _rebuildFoodChips();
    }

    // "Base Price (₹) *" beside "Prep Time (Minutes)".
    void _addPriceAndTime(QVBoxLayout *body, QWidget *host)
    {
        auto *numbers = new QHBoxLayout;
        numbers->setSpacing(12);
        auto *priceCol = new QVBoxLayout;
        priceCol->addWidget(menuFieldLabel(QStringLiteral("Base Price (₹) *")));
        _price = menuLineEdit(QStringLiteral("0.00"), QStringLiteral("basePrice"), host);
        // This is a hint for input methods and not a validator, which is why buildItem still reads
        // the text with a fallback.
        _price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        _price->addAction(ui::textIcon(QStringLiteral("₹ "), Theme::color(Theme::kTextBody), 18),
                          QLineEdit::LeadingPosition);
        priceCol->addWidget(_price);
        auto *minutesCol = new QVBoxLayout;
        minutesCol->addWidget(menuFieldLabel(QStringLiteral("Prep Time (Minutes)")));
        _minutes = menuLineEdit(QStringLiteral("15"), QStringLiteral("prepMinutes"), host);
        // Shown as real text so that the default is visible and can be edited. Clearing the field
        // gives the same result, as buildItem also falls back to 15.
        _minutes->setText(QStringLiteral("15"));
        _minutes->setInputMethodHints(Qt::ImhDigitsOnly);
        minutesCol->addWidget(_minutes);
        numbers->addLayout(priceCol, 1);
        numbers->addLayout(minutesCol, 1);
        body->addLayout(numbers);
    }

    // The variations' switch and their box, hidden until it is on.
    void _addVariations(QVBoxLayout *body, QWidget *host)
    {
        // The switch has to be stored before _addVariationBox runs, because that method connects
        // to _variationSwitch.
        _variationSwitch = _addSwitchRow(body, QStringLiteral("Portion / Size Variations"),
                                         QStringLiteral("Add portion options (e.g. Half, Full, Regular, Large)"),
                                         QStringLiteral("variationsSwitch"));
        auto *box = new QWidget(host);
        box->setObjectName(QStringLiteral("variationBox"));
        _addVariationBox(body, box);
        // The box gets its layout inside _addVariationBox, so the margins can be cleared only
        // afterwards.
        box->layout()->setContentsMargins(0, 0, 0, 0);
        box->hide();
    }

    // In stock and shown on the customer site, both on for a new dish.
    void _addFlags(QVBoxLayout *body, QWidget *host)
    {
        auto *flags = new PaintedBox(ui::boxLook(ui::BoxVariant::tile), host);
        flags->setObjectName(QStringLiteral("flagsBox"));
        flags->setContentsMargins(1, 1, 1, 1); // inside the outline
        auto *flagsLayout = new QVBoxLayout(flags);
        auto addFlag = [&](const QString &text, const QString &name, QColor color) {
            auto *row = new QHBoxLayout;
            auto *label = new QLabel(text, flags);
            label->setFont(ui::font(ui::TextRole::label));
            row->addWidget(label, 1);
            auto *toggle = new MenuSwitch(QSize(40, 22), color, flags);
            toggle->setObjectName(name);
            // Both flags start on, matching the defaults in Form.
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
    }

    // Called by the switch's handler when variations are turned on and there are no rows yet. Full
    // takes over a base price already typed: with 250 in the field the rows are Half 160 and Full
    // 250, with an empty field Half 160 and Full 280.
    void _addFirstRows() override
    {
        const QString fullPrice = _price->text().isEmpty() ? QStringLiteral("280") : _price->text();
        _addRow(QStringLiteral("Half"), QStringLiteral("160"));
        _addRow(QStringLiteral("Full"), fullPrice);
    }

    // Not a coroutine itself: it hands on the task of _submit, which takes the error and the item
    // by value, so the locals here may go out of scope while the request runs.
    QCoro::Task<void> _saveItem() override
    {
        MenuItemQuickAddSheet::Form form;
        _fillForm(form);
        form.taxIds = _taxIds;
        const auto built = MenuItemQuickAddSheet::buildItem(form);
        QString error = built.error;
        // Asked only when the form itself is in order, so a missing name or price is reported
        // first. Without this check a quick save could send the dish before its taxes had been
        // ticked.
        if (error.isEmpty() && _taxBox->isWaitingForTaxes())
            error = QStringLiteral("Please wait until the taxes have loaded");
        return _submit(error, built.item);
    }

    // Called by _submit, whose own copy of the item stays alive until the request has ended.
    // _picture() reads the photo without checking for one, so it may be called only in the branch
    // where _photo is set. Both branches pass _intent, which _submit looks at again after a
    // failure.
    QCoro::Task<bool> _request(const RestaurantMenuItem &item) override
    {
        const QString created = QStringLiteral("Dish \"%1\" created successfully!").arg(item.name);
        if (_photo)
            return toldOutcome(_menuStore->createMenuItemApi(item, _picture(), _intent), created);
        return toldOutcome(_menuStore->createMenuItemApi(item, _intent), created);
    }

    // The tax box is given the address of this list, and _saveItem copies the list into the form.
    QList<qint64> _taxIds;
    TaxesSelectionBox *_taxBox = nullptr;
};

} // namespace

void MenuItemQuickAddSheet::show(QWidget *context, MenuStore &menu, OutletStore &outlet, PosStore &pos,
                                 const QList<QPair<QString, QString>> &menus)
{
    outlet.fetchTaxesApi(); // not awaited
    // Above a width of 500 the sheet is 520 wide, otherwise it takes nine tenths: 800 gives 520
    // and 400 gives 360.
    auto *sheet = new MenuSideSheet(context, false, [](int w) { return w > 500 ? 520 : int(w * 0.9); });
    sheet->setObjectName(QStringLiteral("addMenuItemSheet"));
    sheet->setBackAllowed(true);
    sheet->setSlideIn(true);
    // No pointer is kept because the state makes itself a child of the sheet and is deleted with
    // it.
    new QuickAddState(sheet, menu, outlet, pos, menus);
    sheet->openAndWait();
}

} // namespace dinevo
