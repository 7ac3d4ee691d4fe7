/*
 * Fills a page with the modifier groups held in the menu store and offers a dialog that adds one.
 * The store's modifierGroups property is the only link between the two: the dialog assigns a
 * longer list, the notifier taken in the constructor schedules a rebuild, and _rebuild() clears
 * the list layout and fills it again with cards or with an empty note. The view keeps no copy of
 * the groups, so a card must not be held across a rebuild. The options on a card sit in a small
 * wrapping layout defined here.
 */
#include "restaurant/views/modifiers/restaurant_modifiers_view.h"

#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/menu_store.h"
#include "restaurant/models/restaurant_models.h"
#include "platform/notices.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/arranged_layout.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/icons.h"
#include "widgets/kept_page.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/card.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/state_view.h"
#include "widgets/ui/surface.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

namespace {

// The empty state in _rebuild() says the same in its own words, so a change of meaning has to be
// made in both texts.
const QString kScopeNote = QStringLiteral(
    "Groups made here stay on this terminal until you sign out; the add-on groups the dishes carry are not listed here.");

} // namespace


namespace {
constexpr QRgb kRose = Theme::kRose600;
constexpr QRgb kBlue = Theme::kBlue600;
constexpr QRgb kGreen = Theme::kGreen600;

// A read-only tag on the group's card: the colour's text on its pale tint.
ui::Pill *chip(const QString &text, QRgb color, const QString &name)
{
    // Created without a parent; the card's layout gives it one when the row is added.
    auto *pill = new ui::Pill(text);
    pill->setObjectName(name);
    pill->setPillLook({Theme::color(color, 0.12), Qt::transparent, Theme::color(color)});
    pill->setContentsMargins(10, 3, 10, 3);
    return pill;
}

// A layout that flows its items onto further lines, 8 px apart. It grows
// both ways, as a plain QLayout does, so the option cards keep their height.
class FlowLayout : public ArrangedLayout {
public:
    // arrange() starts at the corner of the rectangle it is given and subtracts no margins itself,
    // so they are set to zero.
    explicit FlowLayout(QWidget *parent) : ArrangedLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    // The hint is the size of the largest single item, not of the wrapped lines; their height
    // depends on the width and is what arrange() returns.
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override
    {
        // expandedTo takes the larger width and the larger height separately: items of 120x20 and
        // 80x30 give 120x30, enough for either one alone on a line.
        QSize size;
        for (auto *item : _items)
            size = size.expandedTo(item->minimumSize());
        return size;
    }

protected:
    // Walks the items from left to right and returns the height used. With apply false it only
    // measures, so both passes share the same line breaks.
    int arrange(const QRect &rect, bool apply) const override
    {
        int x = rect.x(), y = rect.y(), line = 0;
        constexpr int gap = 8;
        for (auto *item : _items) {
            const QSize hint = item->sizeHint();
            // QRect::right() is one less than the true edge, hence the + 1. In a width of 200,
            // items 90, 90 and 60 wide start at 0 and 98, and the third would end at 256, so it
            // wraps. The line > 0 test keeps an item wider than the whole rectangle on a fresh
            // line instead of leaving an empty line above it.
            if (x + hint.width() > rect.right() + 1 && line > 0) {
                x = rect.x();
                y += line + gap;
                line = 0;
            }
            if (apply)
                item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + gap;
            line = qMax(line, hint.height());
        }
        return y + line - rect.y();
    }
};
} // namespace

RestaurantModifiersView::RestaurantModifiersView(MenuStore &menu, QWidget *parent) : QWidget(parent), _menu(&menu)
{
    auto *outer = new QVBoxLayout(this);
    // Keeps the layout's minimum size from being forced on the widget, in line with the zero width
    // that minimumSizeHint() reports.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(14);
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    auto *title = ui::sizedLabel(QStringLiteral("Item Modifiers & Add-ons"), ui::TextRole::headline, Theme::kTextPrimary);
    title->setWordWrap(true); // beside the button on narrow widths
    titles->addWidget(title);
    auto *subtitle = ui::sizedLabel(QStringLiteral("Configure customized toppings, spice levels, crusts & extra portions"), ui::TextRole::label,
                           QFont::Medium, Theme::kTextSecondary);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    // Where these groups live, said once where the user reads the page.
    auto *scope = ui::sizedLabel(kScopeNote, ui::TextRole::caption, Theme::kTextMuted);
    scope->setObjectName(QStringLiteral("modifiersScopeNote"));
    scope->setWordWrap(true);
    titles->addWidget(scope);
    // The titles take the spare width and wrap inside it, while the button keeps its own size.
    header->addLayout(titles, 1);
    auto *add = ui::button(QStringLiteral("New Modifier Group"), ui::ButtonVariant::primary, ui::Glyph::plus,
                           QStringLiteral("newModifierGroupButton"));
    connect(add, &QPushButton::clicked, this, [this] { _showAddModifierGroupModal(); });
    header->addWidget(add, 0, Qt::AlignTop);
    outer->addLayout(header);
    auto *listHost = new QWidget;
    _list = new QVBoxLayout(listHost);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(14);
    outer->addWidget(listHost);
    // Takes the spare height, so that a short list stays at the top.
    outer->addStretch();
    // The notifier must be kept: destroying it ends the registration. addNotifier() does not run
    // the callback at once, which is why the constructor fills the page itself below.
    _notifiers.push_back(_menu->modifierGroups.addNotifier([self = QPointer<RestaurantModifiersView>(this)] {
        if (self)
            self->_scheduleRebuild();
    }));
    // Needs _list, so it comes after the layouts are built.
    _rebuild();
    // Shown again by the shell (which scrolls its host to the top): the
    // groups are this run's and follow the store, so there is nothing to
    // clear or load.
    setPageRevisit(this, [] {});
}

RestaurantModifiersView::~RestaurantModifiersView() = default;

QSize RestaurantModifiersView::minimumSizeHint() const
{
    // Width 0 lets the host make the page narrower than its content asks for; the height still
    // follows the content.
    return QSize(0, QWidget::minimumSizeHint().height());
}

std::optional<RestaurantModifierGroup> RestaurantModifiersView::buildGroup(const QString &name,
                                                                           const QString &description,
                                                                           bool isRequired, bool allowMultiple)
{
    // Trimmed before the test, so a name of spaces counts as blank, and "  Sauces " is stored as
    // "Sauces".
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A blank description gets a stock text. Each new group starts with the same two options, one
    // free and one at 40, under fixed ids, so an option id tells options apart only within its own
    // group.
    return RestaurantModifierGroup{
        .name = trimmed,
        .description = description.trimmed().isEmpty() ? QStringLiteral("Addon options") : description.trimmed(),
        .isRequired = isRequired,
        .allowMultiple = allowMultiple,
        .options = {{.id = QStringLiteral("opt_new_1"), .name = QStringLiteral("Regular Portion"), .price = 0},
                    {.id = QStringLiteral("opt_new_2"), .name = QStringLiteral("Extra Premium Portion"), .price = 40}}};
}

QString RestaurantModifiersView::optionPriceText(double price)
{
    // Zero and negative prices both read "Free"; 40 gives a plus sign and the formatted amount.
    // The card picks the price colour by the same limit.
    if (price <= 0)
        return QStringLiteral("Free");
    return QStringLiteral("+") + Money::amount(price);
}

void RestaurantModifiersView::_scheduleRebuild()
{
    // Store changes come this way; only the constructor calls _rebuild() directly.
    _rebuildCall.schedule();
}

void RestaurantModifiersView::_rebuild()
{
    // Emptied first, since the whole list is built anew rather than compared with the old cards.
    ui::clearLayout(_list);
    // Held as a value, so the loop below reads one fixed list.
    const auto groups = _menu->modifierGroups.value();
    if (groups.isEmpty()) {
        // Like every other list page, an empty one says so and offers its
        // add action.
        auto *empty = new ui::StateView(ui::StateView::Kind::empty);
        empty->setObjectName(QStringLiteral("modifiersEmpty"));
        empty->setTexts(QStringLiteral("No modifier groups yet"),
                        QStringLiteral("Create a group to offer add-ons. Groups made here stay on this terminal until "
                                       "sign-out; the add-on groups dishes carry are not listed here."));
        empty->setAction(QStringLiteral("New Modifier Group"));
        connect(empty, &ui::StateView::actionClicked, this, [this] { _showAddModifierGroupModal(); });
        _list->addWidget(empty);
        return;
    }
    // Cards follow the store's order; the dialog appends, so a new group comes last.
    for (const auto &group : groups)
        _list->addWidget(_buildGroupCard(group));
}

QWidget *RestaurantModifiersView::_buildGroupCard(const RestaurantModifierGroup &group)
{
    auto *card = new ui::Card(ui::CardVariant::surface, nullptr);
    card->setObjectName(QStringLiteral("modifierGroupCard"));
    card->setContentsMargins(1, 1, 1, 1); // inside the outline
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    auto *top = new QHBoxLayout;
    auto *icon = new ui::IconLabel(ui::Glyph::sliders, QColor(Theme::kSeed), 22, ui::kFineStroke, card);
    icon->setFixedSize(28, 28);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *name = ui::sizedLabel(group.name, ui::TextRole::heading, Theme::kTextPrimary, card);
    name->setObjectName(QStringLiteral("groupName"));
    texts->addWidget(name);
    auto *description = ui::sizedLabel(group.description, ui::TextRole::caption, QFont::Normal, Theme::kTextSecondary, card);
    description->setObjectName(QStringLiteral("groupDescription"));
    description->setWordWrap(true);
    texts->addWidget(description);
    top->addLayout(texts, 1);
    // An optional group gets no tag for it, whereas the selection tag is shown for both settings.
    if (group.isRequired)
        top->addWidget(chip(QStringLiteral("Required"), kRose, QStringLiteral("requiredChip")), 0, Qt::AlignTop);
    top->addWidget(chip(group.allowMultiple ? QStringLiteral("Multi-Select") : QStringLiteral("Single Choice"), kBlue,
                        QStringLiteral("selectionChip")),
                   0, Qt::AlignTop);
    layout->addLayout(top);
    layout->addWidget(new ui::Divider(Qt::Horizontal, card));
    auto *optionsHost = new QWidget(card);
    auto *flow = new FlowLayout(optionsHost);
    for (const auto &option : group.options) {
        // Has no parent yet; adding it to the flow layout makes it a child of optionsHost.
        auto *optionChip = new PaintedBox(
            ui::boxLook(ui::BoxVariant::well));
        optionChip->setObjectName(QStringLiteral("optionChip"));
        auto *chipLayout = new QHBoxLayout(optionChip);
        chipLayout->setContentsMargins(10, 5, 10, 5);
        chipLayout->setSpacing(8);
        auto *optionName = ui::sizedLabel(option.name, ui::TextRole::caption, QFont::DemiBold, Theme::kTextBody);
        optionName->setObjectName(QStringLiteral("optionName"));
        chipLayout->addWidget(optionName);
        // Uses the same limit as optionPriceText(), so green goes with an amount and the muted
        // colour with "Free".
        auto *price = ui::sizedLabel(optionPriceText(option.price), ui::TextRole::tag,
                            option.price > 0 ? kGreen : Theme::kTextMuted);
        price->setObjectName(QStringLiteral("optionPrice"));
        chipLayout->addWidget(price);
        flow->addWidget(optionChip);
    }
    layout->addWidget(optionsHost);
    return card;
}

void RestaurantModifiersView::_showAddModifierGroupModal()
{
    auto *dialog = new OverlayDialog(this, {.barrierDismissible = true, .maxCardWidth = 460});
    dialog->setObjectName(QStringLiteral("addModifierGroupDialog"));
    auto *layout = dialog->cardLayout();
    layout->addWidget(ui::sizedLabel(QStringLiteral("Create Modifier Group"), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary));
    auto *name = new QLineEdit;
    name->setObjectName(QStringLiteral("groupNameField"));
    name->setPlaceholderText(QStringLiteral("Group Name (e.g. Extra Sauces) *"));
    name->setProperty("variant", "filled");
    name->setMinimumHeight(42);
    layout->addWidget(name);
    auto *description = new QLineEdit;
    description->setObjectName(QStringLiteral("groupDescriptionField"));
    description->setPlaceholderText(QStringLiteral("Description"));
    description->setProperty("variant", "filled");
    description->setMinimumHeight(42);
    layout->addWidget(description);
    auto *required = new QCheckBox(QStringLiteral("Mandatory Selection"));
    required->setObjectName(QStringLiteral("mandatoryCheck"));
    required->setChecked(false);
    auto *multiple = new QCheckBox(QStringLiteral("Allow Multiple Selections"));
    multiple->setObjectName(QStringLiteral("multipleCheck"));
    // Ticked at the start while the mandatory box is not: saving with just a name gives an
    // optional, multi-select group.
    multiple->setChecked(true);
    layout->addWidget(required);
    layout->addWidget(multiple);
    auto *save = ui::addDialogButtons(dialog, QStringLiteral("Cancel"), QStringLiteral("cancelButton"),
                                             QStringLiteral("Save Group"), QStringLiteral("saveGroupButton"));
    // The handler captures the store pointer and not the view.
    MenuStore *menu = _menu;
    // The dialog is the context object, so the connection ends with the dialog that holds the
    // fields it reads.
    connect(save, &QPushButton::clicked, dialog, [menu, name, description, required, multiple] {
        auto group = buildGroup(name->text(), description->text(), required->isChecked(), multiple->isChecked());
        if (!group)
            return; // a blank name is ignored
        // Copy, append, assign back: the assignment to the property is what sets off the notifier
        // and so the rebuild. Changing the copy alone would show nothing.
        auto groups = menu->modifierGroups.value();
        groups.append(*group);
        // Only the local list is moved from; append copied the group, so its name is still there
        // for the notice.
        menu->modifierGroups = std::move(groups);
        notice::success(QStringLiteral("%1 added to modifiers").arg(group->name));
        // The dialog stays open with its entries.
    });
    // Opened last, when the fields and the save handler are in place.
    dialog->openAndWait();
}

} // namespace dinevo
