#include "restaurant/views/menu/menu_dish_card.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "restaurant/views/menu/restaurant_menu_view.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "shell/permission_guard.h"
#include "widgets/ui/box_looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/contrast.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/action_chip.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace dinevo::dish_card {

namespace {

QLabel *plainLabel(const QFont &font, QRgb color, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    setTextColor(l, Theme::color(color));
    return l;
}

int wrappedHeight(const QFontMetrics &metrics, const QString &text, int width)
{
    return metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, text)
        .height();
}

// A text's size on one line, by font and text, kept for the whole run
// (every opening of the page, every width a layout asks about).
QHash<QString, QSize> &oneLineSizes(const QFont &font)
{
    // A card has a few fonts: found by comparing them, which is cheaper
    // than spelling out a font's key on every call.
    static std::vector<std::pair<QFont, std::unique_ptr<QHash<QString, QSize>>>> byFont; // font → text → size
    auto found = std::find_if(byFont.begin(), byFont.end(), [&font](const auto &entry) { return entry.first == font; });
    if (found == byFont.end()) {
        byFont.emplace_back(font, std::make_unique<QHash<QString, QSize>>());
        found = byFont.end() - 1;
    }
    QHash<QString, QSize> &sizes = *found->second;
    if (sizes.size() > 50000)
        sizes.clear();
    return sizes;
}

} // namespace

QAbstractButton *iconButton(ui::Glyph kind, const QColor &color, const QString &tip, QWidget *parent)
{
    auto *button = new ui::IconButton(QSize(34, 34), ui::iconButtonLook(ui::IconButtonVariant::onLight), parent);
    button->setIcon(ui::icon(kind, color, 20, ui::kFineStroke));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QString descriptionText(const RestaurantMenuItem &item)
{
    const QString text = item.description.trimmed();
    return text.isEmpty() ? QStringLiteral("Freshly prepared and made to order.") : text;
}

DishCard::DishCard(bool row, RestaurantMenuView *view, MenuStore *menu, SessionStore *session, QWidget *parent)
    : PaintedBox(ui::boxLook(ui::BoxVariant::card), parent), _row(row)
{
    setObjectName(row ? QStringLiteral("dishRow") : QStringLiteral("dishCard"));
    setContentsMargins(1, 1, 1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, row ? 10 : 12, 12, row ? 10 : 12);
    layout->setSpacing(12);
    mark = new FoodTypeMark(QColor(MenuColors::kVeg), this);
    picture = new DishPicture(row ? 48 : 82, this);
    picture->setObjectName(QStringLiteral("dishPicture"));
    _buildName(row);
    QWidget *tagRow = _buildTagRow();
    description = plainLabel(ui::font(ui::TextRole::caption, QFont::Normal), Theme::kTextSecondary, this);
    description->setObjectName(QStringLiteral("dishDescription"));
    description->setWordWrap(true);
    price = plainLabel(ui::font(row ? ui::TextRole::amount : ui::TextRole::lead), Theme::kSeed, this);
    price->setObjectName(QStringLiteral("dishPrice"));
    QWidget *edit = nullptr;
    QWidget *remove = nullptr;
    _buildActions(view, menu, session, &edit, &remove);
    if (row)
        _layOutAsRow(layout, tagRow, edit, remove);
    else
        _layOutAsCard(layout, tagRow, edit, remove);
}

// The dish's name: wrapped in the list form, elided in the grid form.
void DishCard::_buildName(bool row)
{
    if (row) {
        auto *wrapped = plainLabel(ui::font(ui::TextRole::body, QFont::Bold), Theme::kTextPrimary, this);
        wrapped->setWordWrap(true);
        name = wrapped;
    } else {
        auto *elided = new ElidedLabel(QString(), this);
        elided->setFont(ui::font(ui::TextRole::heading));
        elided->setColor(Theme::color(Theme::kTextPrimary));
        name = elided;
    }
    name->setObjectName(QStringLiteral("dishName"));
}

// The category tag and the preparation time.
QWidget *DishCard::_buildTagRow()
{
    auto *tagRow = new QWidget(this);
    tagRow->setAttribute(Qt::WA_TranslucentBackground);
    auto *tagLayout = new QHBoxLayout(tagRow);
    tagLayout->setContentsMargins(0, 0, 0, 0);
    tagLayout->setSpacing(8);
    tag = new ElidedLabel(QString(), tagRow);
    tag->setObjectName(QStringLiteral("dishCategoryTag"));
    tag->setFont(ui::font(ui::TextRole::overline));
    tag->setColor(Theme::color(Theme::kTextSecondary));
    tagLayout->addWidget(tag);
    time = plainLabel(ui::font(ui::TextRole::badge, QFont::DemiBold), Theme::kTextSecondary, tagRow);
    time->setObjectName(QStringLiteral("dishPrepTime"));
    tagLayout->addWidget(time);
    tagLayout->addStretch(1);
    return tagRow;
}

// The availability switch, Edit and Delete.
void DishCard::_buildActions(RestaurantMenuView *view, MenuStore *menu, SessionStore *session, QWidget **edit,
                             QWidget **remove)
{
    toggle = new MenuSwitch(QSize(34, 20), QColor(MenuColors::kAvailable), this);
    toggle->setObjectName(QStringLiteral("availabilitySwitch"));
    QObject::connect(toggle, &QAbstractButton::clicked, toggle, [this, menu, session] {
        toggle->setChecked(!toggle->isChecked());
        if (enforcePermission(*session, window(), AccessAction::updateMenuItem))
            toldFailure(menu->toggleItemAvailability(_item.id)); // not awaited
    });
    auto *editButton = iconButton(ui::Glyph::pencil, QColor(Theme::kSeed), QStringLiteral("Edit"), this);
    editButton->setObjectName(QStringLiteral("editDishButton"));
    // The kit's bin chip, as on the other lists' rows.
    auto *removeButton = ui::actionChip(ui::Glyph::trash, QString(), {.destructive = true});
    removeButton->setParent(this);
    removeButton->setToolTip(QStringLiteral("Delete"));
    removeButton->setObjectName(QStringLiteral("deleteDishButton"));
    QObject::connect(editButton, &QAbstractButton::clicked, view, [this, view] { view->_showEditMenuItemModal(_item); });
    QObject::connect(removeButton, &QAbstractButton::clicked, view, [this, view] { view->_confirmDeleteItem(_item); });
    *edit = editButton;
    *remove = removeButton;
}

// The list form: mark, picture, the texts, price, switch and buttons in one line.
void DishCard::_layOutAsRow(QHBoxLayout *layout, QWidget *tagRow, QWidget *edit, QWidget *remove)
{
    layout->addWidget(mark);
    layout->addWidget(picture);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    column->addWidget(name);
    column->addWidget(tagRow);
    column->addWidget(description);
    layout->addLayout(column, 1);
    layout->addWidget(price);
    layout->addWidget(toggle);
    layout->addWidget(edit);
    layout->addWidget(remove);
}

// The grid form: the picture, and beside it the mark, name and switch over
// the tags and description, with the price and buttons at the foot.
void DishCard::_layOutAsCard(QHBoxLayout *layout, QWidget *tagRow, QWidget *edit, QWidget *remove)
{
    layout->addWidget(picture, 0, Qt::AlignTop);
    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(mark);
    top->addWidget(name, 1);
    top->addWidget(toggle);
    right->addLayout(top);
    right->addWidget(tagRow);
    right->addWidget(description);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(price);
    bottom->addStretch();
    bottom->addWidget(edit);
    bottom->addWidget(remove);
    right->addLayout(bottom);
    layout->addLayout(right, 1);
}

void DishCard::bind(const RestaurantMenuItem &item)
{
    _item = item;
    setProperty("itemId", item.id);
    mark->setColor(MenuColors::forFoodType(item.foodType));
    if (picture->resolvedAddress() != dishPictureAddress(item.imageUrl).value_or(QString())
        || picture->state() == DishPicture::State::placeholder)
        picture->setAddress(item.imageUrl);
    if (_row)
        static_cast<QLabel *>(name)->setText(item.name);
    else
        static_cast<ElidedLabel *>(name)->setText(item.name);
    tag->setText(dishCategoryTag(item));
    time->setVisible(item.preparationMinutes > 0);
    time->setText(QStringLiteral("◷ %1m").arg(item.preparationMinutes));
    description->setText(descriptionText(item));
    price->setText(formatItemPrice(item));
    toggle->setChecked(item.isAvailable);
}

// A card text's height at a width, as wrappedHeight gives it. A text no
// wider on one line than the width is that one line at any such width: its
// size on one line is kept for the run, so a catalogue's texts are laid out
// once instead of once per width and per opening.
int textHeight(const QFontMetrics &metrics, const QFont &font, const QString &text, int width)
{
    QHash<QString, QSize> &sizes = oneLineSizes(font);
    auto found = sizes.constFind(text);
    const QSize oneLine = found != sizes.constEnd()
        ? found.value()
        : *sizes.insert(text, metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, text)
                                  .size());
    if (oneLine.width() < width && !text.contains(QLatin1Char('\n')))
        return oneLine.height();
    return wrappedHeight(metrics, text, width);
}

// A guess of textHeight that lays nothing out: the kept size on one line
// when the text was measured before and fits, else as many lines as its
// length at the font's average character width fills.
int guessedTextHeight(const QFontMetrics &metrics, const QFont &font, const QString &text, int width)
{
    const QHash<QString, QSize> &sizes = oneLineSizes(font);
    if (auto found = sizes.constFind(text); found != sizes.constEnd() && found.value().width() < width
        && !text.contains(QLatin1Char('\n')))
        return found.value().height();
    const qint64 wide = qint64(text.size()) * metrics.averageCharWidth();
    const qint64 lines = std::max<qint64>(1, (wide + width - 1) / std::max(1, width));
    return int(lines) * metrics.height() + int(lines - 1) * std::max(0, metrics.leading());
}

} // namespace dinevo::dish_card
