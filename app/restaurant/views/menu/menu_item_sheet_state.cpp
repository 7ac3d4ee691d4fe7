/*
 * Holds the fields, rows and save steps that a dish sheet builds on. A derived class calls the
 * _add… helpers to lay out its sections, and their handlers keep the chosen photo, food type, ids
 * and variation rows in members. Saving goes through the derived _saveItem to _submit, which calls
 * the derived _request and closes the sheet on success. Some helpers rely on widgets made by
 * others, so the variation switch must exist before the variation box, and the food row needs its
 * layout before its chips.
 */
#include "restaurant/views/menu/menu_item_sheet_state.h"

#include "platform/theme.h"
#include "platform/notices.h"
#include "widgets/dialog_request.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/form_picker.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/surface.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace dinevo {

const QList<FoodChoice> &sheetFoodChoices()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QList<FoodChoice> list{{QStringLiteral("Veg"), FoodType::veg, MenuColors::kVeg},
                                        {QStringLiteral("Non-Veg"), FoodType::nonVeg, MenuColors::kNonVeg},
                                        {QStringLiteral("Egg"), FoodType::egg, MenuColors::kEgg},
                                        {QStringLiteral("Drink"), FoodType::drink, MenuColors::kDrink},
                                        {QStringLiteral("Halal"), FoodType::halal, MenuColors::kHalal}};
    return list;
}

// Rows without a name are dropped, whatever their price. With a fallback of 250, the rows Half
// 160, a nameless 90 and Full without a price give two variations: Half at 160 and Full at 250.
QList<RestaurantMenuItemVariation> readVariationRows(const QList<QPair<QString, QString>> &rows, double fallbackPrice,
                                                     const std::function<QString(int)> &variantId)
{
    QList<RestaurantMenuItemVariation> variations;
    for (int i = 0; i < rows.size(); ++i) {
        const QString rowName = rows[i].first.trimmed();
        if (rowName.isEmpty())
            continue;
        const double rowPrice = readDecimal(rows[i].second).value_or(fallbackPrice);
        // variantId gets the row's place in rows, not its place in the result, so a caller can use
        // it to look up data kept per row even when earlier rows were skipped.
        variations.append({.variantId = variantId(i), .variationName = rowName, .price = rowPrice});
    }
    return variations;
}

// Being a child of the sheet, the state lives as long as the sheet does. The "all" entries are
// left out because a dish is saved under one particular menu and category. The categories are
// copied once, so a later change in the store does not reach an open sheet.
MenuItemSheetState::MenuItemSheetState(MenuSideSheet *sheet, MenuStore &menu, OutletStore &outlet, PosStore &pos,
                                       const QList<MenuEntry> &menus)
    : QObject(sheet), _sheet(sheet), _menuStore(&menu), _outlet(outlet), _pos(pos)
{
    for (const auto &entry : menus)
        if (entry.first != u"all")
            _menus.append(entry);
    for (const auto &category : _menuStore->menuCategories.value())
        if (category.id != u"all")
            _categories.append(category);
}

// Creates _preview and _removePhoto and returns the upload button so that the caller can adjust
// it. The body must already belong to a widget, which becomes the parent of the new ones.
QPushButton *MenuItemSheetState::_addPhotoRow(QVBoxLayout *body, const QString &uploadText)
{
    QWidget *host = body->parentWidget();
    body->addWidget(menuFieldLabel(QStringLiteral("Dish Photo")));
    auto *photoRow = new QHBoxLayout;
    photoRow->setSpacing(14);
    _preview = new DishPicture(100, host);
    _preview->setObjectName(QStringLiteral("photoPreview"));
    photoRow->addWidget(_preview);
    auto *photoButtons = new QVBoxLayout;
    auto *upload = ui::button(uploadText, ui::ButtonVariant::outline, std::nullopt, QStringLiteral("uploadImageButton"));
    upload->setParent(host);
    _removePhoto = ui::button(QStringLiteral("Remove Photo"), ui::ButtonVariant::danger, std::nullopt,
                              QStringLiteral("removePhotoButton"));
    _removePhoto->setParent(host);
    photoButtons->addStretch();
    photoButtons->addWidget(upload);
    photoButtons->addWidget(_removePhoto);
    photoButtons->addStretch();
    photoRow->addLayout(photoButtons);
    photoRow->addStretch();
    body->addLayout(photoRow);
    // The task is dropped on purpose-free terms: a QCoro task starts running at once and goes on
    // without being held.
    connect(upload, &QPushButton::clicked, this, [this] { _pickPhoto(); });
    connect(_removePhoto, &QPushButton::clicked, this, [this] {
        _photo.reset();
        _updatePhoto();
    });
    _updatePhoto();
    return upload;
}

// Brings the preview and the remove button in line with _photo, so it must be called after each
// change of _photo. The remove button is shown only while there is something to remove.
void MenuItemSheetState::_updatePhoto()
{
    if (_photo) {
        _preview->setBytes(_photo->bytes);
        _removePhoto->show();
    } else {
        _preview->setBytes({});
        _removePhoto->hide();
    }
}

QCoro::Task<void> MenuItemSheetState::_pickPhoto()
{
    co_await awaitableConnect(pickGalleryImage(), this, [this](std::optional<PickedImage> picked) {
        // No picture picked leaves an earlier photo as it was.
        if (!picked)
            return;
        _photo = std::move(picked);
        _updatePhoto();
    });
}

// The switch is returned unconnected, so what it does is up to the caller. The texts take all the
// spare width, which keeps the switch at the right edge.
MenuSwitch *MenuItemSheetState::_addSwitchRow(QVBoxLayout *body, const QString &caption, const QString &hint,
                                              const QString &name)
{
    QWidget *host = body->parentWidget();
    auto *row = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->addWidget(menuFieldLabel(caption));
    auto *hintLabel = new QLabel(hint, host);
    ui::setTextLook(hintLabel, ui::TextRole::caption, QFont::Normal, Theme::color(Theme::kTextSecondary));
    texts->addWidget(hintLabel);
    row->addLayout(texts, 1);
    auto *toggle = new MenuSwitch(QSize(40, 22), QColor(Theme::kSeed), host);
    toggle->setObjectName(name);
    row->addWidget(toggle);
    body->addLayout(row);
    return toggle;
}

// Each entry shows its name and carries its id as item data. selected is read once for the
// starting choice and written on each pick, so it must outlive the picker.
QComboBox *MenuItemSheetState::_picker(const QString &name, const QList<MenuEntry> &entries, QString *selected,
                                        QWidget *parent)
{
    auto *picker = formPicker(name, parent);
    picker->setMinimumHeight(40);
    for (const auto &entry : entries)
        picker->addItem(entry.second, entry.first);
    // findData gives -1 for an id that isn't in the list, which leaves the picker without a choice
    // while *selected keeps its value.
    picker->setCurrentIndex(picker->findData(*selected));
    // activated comes only from the user's own choice, not from setCurrentIndex. Code that moves
    // the picker itself therefore has to update the id as well.
    connect(picker, &QComboBox::activated, this, [picker, selected](int index) {
        const QString id = picker->itemData(index).toString();
        if (!id.isEmpty())
            *selected = id;
    });
    return picker;
}

QList<MenuItemSheetState::MenuEntry> MenuItemSheetState::_categoryEntries() const
{
    QList<MenuEntry> entries;
    for (const auto &category : _categories)
        entries.append({category.id, category.name});
    return entries;
}

// Makes the chips anew from _foodType instead of changing the old ones, so exactly the chips of
// the chosen type are drawn as selected.
void MenuItemSheetState::_rebuildFoodChips()
{
    auto *layout = _foodRow->layout();
    ui::clearLayout(layout);
    for (const auto &choice : _foodChoices) {
        const FoodType type = choice.type;
        layout->addWidget(buildFoodTypeChip(choice.label, QColor(choice.color), _foodType == type, [this, type] {
            _foodType = type;
            // Queued because the rebuild clears away the very chip whose click is being handled;
            // it must return from its handler first.
            QMetaObject::invokeMethod(this, [this] { _rebuildFoodChips(); }, Qt::QueuedConnection);
        }));
    }
    // A plain row needs the stretch to keep its chips together at the left. Other layouts, such as
    // the quick add sheet's wrapping one, go without it.
    if (auto *row = qobject_cast<QHBoxLayout *>(layout))
        row->addStretch();
}

void MenuItemSheetState::_addVariationBox(QVBoxLayout *body, QWidget *box)
{
    _variationBox = box;
    auto *boxLayout = new QVBoxLayout(box);
    _rowsLayout = new QVBoxLayout;
    _rowsLayout->setSpacing(8);
    boxLayout->addLayout(_rowsLayout);
    auto *addRow = new ui::Button(QStringLiteral("Add Another Variation"), ui::ButtonVariant::ghost, ui::ButtonSize::small, box);
    addRow->setObjectName(QStringLiteral("addVariationButton"));
    boxLayout->addWidget(addRow, 0, Qt::AlignLeft);
    body->addWidget(box);
    // Listens to clicked, which setChecked does not emit, so code that turns the switch has to
    // show or hide the box itself. Switching off only hides the rows: they stay in _rows and come
    // back when it is switched on again, and _addFirstRows runs only when there are none.
    connect(_variationSwitch, &QAbstractButton::clicked, this, [this] {
        const bool on = _variationSwitch->isChecked();
        if (on && _rows.isEmpty())
            _addFirstRows();
        _variationBox->setVisible(on);
        _followVariations();
    });
    connect(addRow, &QPushButton::clicked, this, [this] { _addRow({}, {}); });
}

// Adds the row's widgets to the layout and its record to the end of _rows, so both keep the same
// order. That order matters, because the first named row decides the price shown by
// _followVariations.
void MenuItemSheetState::_addRow(const QString &name, const QString &price, const QString &variantId)
{
    const VariationRowParts parts = buildVariationRow(_rowHint, name, price, _variationBox);
    QWidget *row = parts.row;
    _rowsLayout->addWidget(row);
    _rows.append({row, parts.name, parts.price, variantId});
    connect(parts.name, &QLineEdit::textChanged, this, [this] { _followVariations(); });
    connect(parts.price, &QLineEdit::textChanged, this, [this] { _followVariations(); });
    // Finds the record by its widget, not by a stored index, since removing a row moves the later
    // ones up: after row 0 goes, the old row 1 is row 0.
    connect(parts.remove, &QAbstractButton::clicked, this, [this, row] {
        for (int i = 0; i < _rows.size(); ++i)
            if (_rows[i].row == row) {
                // The record goes before the widget is discarded, so that _followVariations below
                // no longer reads the fields of the removed row.
                _rows.removeAt(i);
                break;
            }
        ui::discardWidget(row);
        // setChecked doesn't run the click handler, so the box has to be hidden here too.
        if (_lastRowSwitchesOff && _rows.isEmpty()) {
            _variationSwitch->setChecked(false);
            _variationBox->hide();
        }
        _followVariations();
    });
}

// While variations are on, the price field is locked and shows the price of the first named row.
// With 250 typed and a first row Half at 160 it shows 160, and switching off brings back 250. Does
// nothing in a sheet that doesn't ask for this or before the price field and the switch exist.
void MenuItemSheetState::_followVariations()
{
    if (!_priceFollowsVariations || !_price || !_variationSwitch)
        return;
    if (!_variationSwitch->isChecked()) {
        // Restores the typed price and empties _heldPrice in one step, so the next switch-on holds
        // whatever is in the field by then.
        if (_heldPrice)
            _price->setText(*std::exchange(_heldPrice, std::nullopt));
        _price->setEnabled(true);
        return;
    }
    // Held only on the first call after switching on. Later calls find a variation's price in the
    // field, which must not replace the typed one.
    if (!_heldPrice)
        _heldPrice = _price->text();
    _price->setEnabled(false);
    // Stays the held price when no row has a name, or when the first named row has no readable
    // price; later rows are not tried in its place.
    QString shown = *_heldPrice;
    for (const auto &row : _rows) {
        if (row.name->text().trimmed().isEmpty())
            continue;
        if (const auto price = readDecimal(row.price->text()))
            shown = priceFieldText(*price);
        break;
    }
    if (_price->text() != shown)
        _price->setText(shown);
}

void MenuItemSheetState::_addDescription(QVBoxLayout *body)
{
    body->addWidget(menuFieldLabel(QStringLiteral("Item Description & Ingredients")));
    _description = new QPlainTextEdit(body->parentWidget());
    _description->setObjectName(QStringLiteral("itemDescription"));
    _description->setPlaceholderText(QStringLiteral("Brief description of dish ingredients and flavor..."));
    _description->setFixedHeight(70);
    ui::styleTextEdit(_description);
    body->addWidget(_description);
}

// Keeps saveText because _submit passes it along whenever it changes the button's busy state. The
// stretches make the save button take twice the share of cancel.
void MenuItemSheetState::_addFooter(const SheetParts &parts, const QString &saveText)
{
    _saveText = saveText;
    auto *cancel = ui::button(QStringLiteral("Cancel"), ui::ButtonVariant::outline, std::nullopt, QStringLiteral("cancelButton"));
    cancel->setFixedHeight(44);
    _save = ui::button(saveText, ui::ButtonVariant::primary, std::nullopt, QStringLiteral("saveButton"));
    _save->setFixedHeight(44);
    parts.footer->addWidget(cancel, 1);
    parts.footer->addWidget(_save, 2);
    // The pointer turns null when the sheet is deleted, so the handler can test it before closing.
    // Cancel ends the sheet with 0, a successful save with 1.
    QPointer<MenuSideSheet> sheet(_sheet);
    connect(cancel, &QPushButton::clicked, this, [sheet] {
        if (sheet)
            sheet->done(0);
    });
    connect(_save, &QPushButton::clicked, this, [this] { _saveItem(); });
}

// Call only while _photo is set, as the optional is read here without a check.
MenuStore::MenuItemPicture MenuItemSheetState::_picture() const
{
    return {.fileName = _photo->name, .bytes = _photo->bytes, .filePath = _photo->path};
}

// An error text ends the save before any request is made and leaves the sheet open as it is. The
// arguments are taken by value because they must last in the coroutine while the request runs.
QCoro::Task<void> MenuItemSheetState::_submit(QString error, RestaurantMenuItem item)
{
    if (!error.isEmpty()) {
        notice::error(error);
        co_return;
    }
    setButtonBusy(_save, true, _saveText);
    // This state belongs to the sheet: while it is here, so is the sheet.
    co_await awaitableConnect(_request(item), this, [this](bool ok) {
        // The sheet can be closed while the request is still running; there is then no button to
        // restore and nothing left to close.
        if (!_sheet->isVisible())
            return;
        if (!ok) {
            // After a failure the sheet stays open with its fields, so the button is released for
            // another try. On success it stays busy, since the sheet closes right away.
            setButtonBusy(_save, false, _saveText);
            DialogRequest::showOpenOutcome(_sheet, _save, _intent.isOpen());
            return;
        }
        _sheet->done(1);
    });
}

} // namespace dinevo
