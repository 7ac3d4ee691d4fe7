/*
 * Draws a matrix of permissions against roles from the session store, where a press on a cell
 * grants or revokes one permission. Store notifications, the filter text, the category, the
 * focused role and the width all lead to _scheduleRebuild(); a rebuild recreates the chips and the
 * body from the current state, so no cell is updated in place. The constructor has to build the
 * header and the controls bar before its first _rebuild(), which writes into the label and the
 * chip rows they create. The first show starts the fetch, and the initial focus is applied when
 * that fetch ends.
 */
#include "restaurant/views/staff/restaurant_role_permissions_view.h"

#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "platform/notices.h"
#include "restaurant/views/staff/manage_role_dialog.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/ui/awaitable_connect.h"
#include "shell/permission_guard.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/chip_strip.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/hover_row.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace dinevo {

namespace {

using ui::sizedLabel;

// One red for the DEL badge, the revoke buttons and the load failure icon.
constexpr QRgb kRed = Theme::kRed500;

// A width of zero or less leaves the divider's width to its layout. The matrix passes its full
// width, so that the lines also cross the part that is scrolled out of sight.
QFrame *rule(int width)
{
    auto *r = new ui::Divider;
    if (width > 0)
        r->setFixedWidth(width);
    return r;
}

// The case of the group is ignored, but the whole name has to match: "Menu Item" gets the cutlery,
// and a group that is not listed gets the tag. The branches cover the words of _getCategoryList()
// except "ALL"; a category added there needs a branch here to get an icon of its own.
ui::Glyph _getCategoryIcon(const QString &group)
{
    const QString g = group.toUpper();
    if (g == QLatin1String("MENU"))
        return ui::Glyph::cloche;
    if (g == QLatin1String("MENU ITEM"))
        return ui::Glyph::cutlery;
    if (g == QLatin1String("TABLE"))
        return ui::Glyph::diningTable;
    if (g == QLatin1String("WAITER REQUEST"))
        return ui::Glyph::bell;
    if (g == QLatin1String("RESERVATION"))
        return ui::Glyph::calendarCheck;
    if (g == QLatin1String("ORDER"))
        return ui::Glyph::receipt;
    if (g == QLatin1String("CUSTOMER"))
        return ui::Glyph::users;
    if (g == QLatin1String("STAFF"))
        return ui::Glyph::user;
    if (g == QLatin1String("REPORTS"))
        return ui::Glyph::chart;
    if (g == QLatin1String("EXPENSES"))
        return ui::Glyph::wallet;
    if (g == QLatin1String("SETTINGS"))
        return ui::Glyph::settings;
    return ui::Glyph::tag;
}

} // namespace

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

QStringList RestaurantRolePermissionsView::_getCategoryList()
{
    // The chips appear in this order. Each word is both a chip's label and the group name that
    // groupedPermissions() compares with, so rewording a label here also changes what it filters.
    // "ALL" is the exception and stands for no category filter.
    return {QStringLiteral("ALL"),      QStringLiteral("MENU"),     QStringLiteral("MENU ITEM"),
            QStringLiteral("TABLE"),    QStringLiteral("WAITER REQUEST"), QStringLiteral("RESERVATION"),
            QStringLiteral("ORDER"),    QStringLiteral("CUSTOMER"), QStringLiteral("STAFF"),
            QStringLiteral("REPORTS"),  QStringLiteral("EXPENSES"), QStringLiteral("SETTINGS")};
}

// Keeps the permissions that pass both the text and the category filter, and gathers them by
// group. Groups come in the order of their first kept permission, and permissions keep their order
// within a group: A (MENU), B (ORDER), C (MENU) gives MENU with A and C, then ORDER with B. A
// group without a match is left out, so an empty result means that nothing passed, which
// _rebuild() relies on.
QList<std::pair<QString, QList<RestaurantPermission>>>
RestaurantRolePermissionsView::groupedPermissions(const QList<RestaurantPermission> &permissions,
                                                  const QString &filterText, const QString &category)
{
    const QString query = filterText.toLower(); // as typed, not trimmed
    QList<std::pair<QString, QList<RestaurantPermission>>> groups;
    for (const auto &permission : permissions) {
        const QString group = permission.resolvedGroup();
        // A hit on the group's name keeps all of its permissions: "ord" keeps everything in ORDER,
        // whatever the permissions are called. An empty filter keeps everything.
        const bool matches = query.isEmpty() || permission.name().toLower().contains(query)
                             || group.toLower().contains(query);
        if (!matches)
            continue;
        // Unlike the text filter, this comparison respects case: the chip's word has to equal the
        // resolved group exactly.
        if (category != QLatin1String("ALL") && group != category)
            continue;
        // Searching the list keeps the first-seen order, which a sorted map would lose.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == group; });
        if (it == groups.end())
            groups.append({group, {permission}});
        else
            it->second.append(permission);
    }
    return groups;
}

// Picks the matrix's columns. No focus gives all roles in the store's order; an id that matches no
// role gives an empty list, not all of them.
QList<RestaurantRole> RestaurantRolePermissionsView::shownRoles(const QList<RestaurantRole> &roles,
                                                                std::optional<qint64> focusedRoleId)
{
    if (!focusedRoleId)
        return roles;
    QList<RestaurantRole> out;
    for (const auto &role : roles)
        if (role.id == *focusedRoleId)
            out << role;
    return out;
}

// The matrix is as wide as its columns and both indents need, but at least as wide as the room
// there is. If the columns need 900 px, 1200 px of room gives 1200 and the surplus stays empty at
// the right; 700 px of room gives 900 and the matrix scrolls sideways.
int RestaurantRolePermissionsView::matrixWidth(int shownRoleCount, int available)
{
    return qMax(shownRoleCount * kRoleColumnWidth + kPermissionColumnWidth + 2 * kIndent, available);
}

// Only the start of the name decides, without regard to case: "Update Order" gives EDIT and "Show
// Reports" gives VIEW. A name that starts with none of the listed verbs gets ACT, so each
// permission has a badge.
RestaurantRolePermissionsView::ActionBadge RestaurantRolePermissionsView::actionBadge(const QString &name)
{
    const QString n = name.toLower();
    // Both verbs have to be passed in lower case, because the name they are compared with has been
    // lowered.
    auto begins = [&](const char *a, const char *b) {
        return n.startsWith(QLatin1String(a)) || n.startsWith(QLatin1String(b));
    };
    if (begins("create", "add"))
        return {QStringLiteral("ADD"), Theme::kEmerald500};
    if (begins("show", "view"))
        return {QStringLiteral("VIEW"), kHighlightBlue};
    if (begins("update", "edit"))
        return {QStringLiteral("EDIT"), Theme::kAmber500};
    if (begins("delete", "remove"))
        return {QStringLiteral("DEL"), kRed};
    return {QStringLiteral("ACT"), Theme::kPrimary};
}

// Depends on the name the screen was opened with, not on the focused role, so the text stays the
// same while role chips are pressed.
QString RestaurantRolePermissionsView::subtitle(const std::optional<QString> &initialRoleName)
{
    if (!initialRoleName)
        return QStringLiteral("Define role-based module capabilities and system access");
    return QStringLiteral("Configuring access for \"") + *initialRoleName + QStringLiteral("\" • Toggle permissions below");
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantRolePermissionsView::RestaurantRolePermissionsView(SessionStore &session, NavigationStore &navigation,
                                                             std::optional<QString> initialRoleName, QWidget *parent)
    : QWidget(parent), initialRoleName(std::move(initialRoleName)), _session(session), _navigation(navigation)
{
    setObjectName(QStringLiteral("RestaurantRolePermissionsView"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // Keeps the layout from imposing its contents' minimum size on the screen, so the host can
    // make it narrow enough for the stacked arrangements of resizeEvent().
    col->setSizeConstraint(QLayout::SetNoConstraint);
    col->addWidget(_buildHeader());
    col->addSpacing(12);
    col->addWidget(_buildControlsBar());
    col->addSpacing(14);
    // Only this part is emptied and refilled by a rebuild. The filter field sits outside it, so it
    // keeps its text, cursor and keyboard focus while the matrix below changes with each letter.
    _bodyHost = new QVBoxLayout;
    _bodyHost->setSpacing(0);
    col->addLayout(_bodyHost);
    col->addStretch(1);

    // The notifications only schedule: one may arrive while the store is still in the middle of an
    // update, and a load can change several of these properties in a row.
    auto schedule = [this] { _scheduleRebuild(); };
    // The notifiers have to be stored, because a QPropertyNotifier ends its subscription when it
    // is destroyed. As members they also stop calling into the view once it is gone.
    _notifiers.push_back(_session.roles.addNotifier(schedule));
    _notifiers.push_back(_session.permissions.addNotifier(schedule));
    _notifiers.push_back(_session.isRolesLoading.addNotifier(schedule));
    _notifiers.push_back(_session.rolesLoadFailed.addNotifier(schedule));
    // Called directly, so that the screen has its chips and a body before it is first shown.
    _rebuild();
}

RestaurantRolePermissionsView::~RestaurantRolePermissionsView() = default;

// The roles are fetched on the first show only. Coming back to the screen later shows what the
// store holds; the Refresh and Retry buttons fetch again.
void RestaurantRolePermissionsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_firstShown)
        return;
    _firstShown = true;
    QPointer<RestaurantRolePermissionsView> self(this);
    // Lets the show event finish before the fetch starts. The view is the timer's context object,
    // so the call is dropped when the view is destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->_loadAndFocus();
    });
}

// Switches the two rows between side by side and stacked, each at its own width. At 650 px the
// header's buttons are under the title while the category chips are still beside the filter; at
// 500 px both rows are stacked.
void RestaurantRolePermissionsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool below = event->size().width() < 720;
    // The direction is set only when it really changes, which spares a new layout pass on each
    // step of a drag. The null check covers a resize that comes before the header exists.
    if (_headerRow && (_headerRow->direction() == QBoxLayout::TopToBottom) != below)
        _headerRow->setDirection(below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    const bool chipsBelow = event->size().width() < 560;
    if (_filterRow && (_filterRow->direction() == QBoxLayout::TopToBottom) != chipsBelow)
        _filterRow->setDirection(chipsBelow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The matrix is built for a fixed width, so a new width needs a new matrix. A change of height
    // alone must not rebuild: a rebuild can itself change the height, and the two would keep
    // setting each other off.
    if (event->size().width() != event->oldSize().width())
        _scheduleRebuild();
}

// The focus has to wait for the fetch, because a role's name can only be turned into an id once
// the roles are there.
QCoro::Task<void> RestaurantRolePermissionsView::_loadAndFocus()
{
    co_await awaitableConnect(_session.fetchRolesAndPermissions(), this, [this] { _applyInitialFocus(); });
}

// The name given to the constructor goes before the session's focusRoleName. When it matches no
// role, the session's name is not tried in its place and the focus stays as it was.
void RestaurantRolePermissionsView::_applyInitialFocus()
{
    QString name;
    if (initialRoleName)
        name = *initialRoleName;
    else if (!_session.focusRoleName.value().isEmpty())
        name = _session.focusRoleName.value();
    if (name.isEmpty())
        return;
    // Names are compared without regard to case; when two roles differ only in case, the first in
    // the list gets the focus.
    for (const auto &role : _session.roles.value()) {
        if (role.name().toLower() == name.toLower()) {
            setFocusedRoleId(role.id);
            return;
        }
    }
}

// No id means the whole matrix. The id is not looked up here but at the next rebuild, so it can be
// set before the role has arrived in the session's list.
void RestaurantRolePermissionsView::setFocusedRoleId(std::optional<qint64> id)
{
    _focusedRoleId = id;
    _scheduleRebuild();
}

// Expects a word exactly as _getCategoryList() spells it, since both the chips and the grouping
// compare it with case.
void RestaurantRolePermissionsView::setSelectedCategory(const QString &category)
{
    _selectedCategory = category;
    _scheduleRebuild();
}

// Marks the role the screen was opened for. The mark stays on that role when another one is
// focused, and without an initial name no role is marked.
bool RestaurantRolePermissionsView::_highlights(const QString &displayName) const
{
    return initialRoleName && initialRoleName->toLower() == displayName.toLower();
}

// Changes come through here instead of calling _rebuild() directly, because a rebuild clears the
// chips and the cells, and one of them may be the very button whose click is still being handled.
void RestaurantRolePermissionsView::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

// Counts all roles of the session, also while the matrix shows only the focused one.
void RestaurantRolePermissionsView::_updateHeader()
{
    const int count = int(_session.roles.value().size());
    _roleCountPill->setText(countLabel(count, QStringLiteral("Role"), QStringLiteral("Roles")));
}

// Chooses what the body shows, in a fixed order: spinner, load failure, no roles, no match,
// matrix. The header and the chips are renewed first, so they follow the store even when the body
// ends early.
void RestaurantRolePermissionsView::_rebuild()
{
    _updateHeader();
    _rebuildRoleChips();
    _rebuildCategoryChips();
    ui::clearLayout(_bodyHost);
    const auto roles = _session.roles.value();
    const bool loading = _session.isRolesLoading.value();
    // The spinner is for a load with nothing to show yet. A reload with roles present keeps the
    // matrix on screen instead of blanking it.
    if (loading && roles.isEmpty()) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("rolesLoading"));
        auto *b = new QVBoxLayout(box);
        b->setContentsMargins(0, 40, 0, 40);
        b->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 34), 0, Qt::AlignHCenter);
        _bodyHost->addWidget(box);
        return;
    }
    // Checked before the empty state, so that a failed first load does not claim that there are no
    // roles.
    if (_session.rolesLoadFailed.value()) {
        // A failed load is said as such; the roles loaded before stay below.
        _bodyHost->addWidget(_buildLoadFailedPanel());
        if (roles.isEmpty())
            return;
        _bodyHost->addSpacing(14);
    }
    if (roles.isEmpty()) {
        _bodyHost->addWidget(_buildEmptyState());
        return;
    }
    // Grouped anew on each rebuild and not kept, so the rows cannot fall behind the store, the
    // filter text or the category.
    const auto groups = groupedPermissions(_session.permissions.value(), _filterText, _selectedCategory);
    if (groups.isEmpty()) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("noPermissionMatch"));
        auto *b = new QVBoxLayout(box);
        b->setContentsMargins(0, 40, 0, 40);
        b->setSpacing(10);
        b->addWidget(new ui::IconLabel(ui::Glyph::search, Theme::color(Theme::kTextMuted), 40), 0,
                     Qt::AlignHCenter);
        b->addWidget(sizedLabel(QStringLiteral("No permissions match your filter"), ui::TextRole::heading, Theme::kTextSecondary),
                     0, Qt::AlignHCenter);
        _bodyHost->addWidget(box);
        return;
    }
    // The focus narrows the columns and the filters narrow the rows; neither affects the other.
    _bodyHost->addWidget(_buildPermissionsContent(shownRoles(roles, _focusedRoleId), groups));
}

QWidget *RestaurantRolePermissionsView::_buildHeader()
{
    auto *card = ui::borderedBox(16, this);
    card->setObjectName(QStringLiteral("rolesHeader"));
    // The width comes from the host; the buttons go under the title when narrow.
    card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Kept as a member because resizeEvent() turns this row into a column.
    _headerRow = new QBoxLayout(QBoxLayout::LeftToRight, card);
    _headerRow->setContentsMargins(20, 16, 20, 16);
    _headerRow->setSpacing(Theme::kSpace12);
    // The stretch gives the title the room that the buttons leave.
    _headerRow->addWidget(_buildTitleBlock(), 1);
    _headerRow->addWidget(_buildHeaderButtons(), 0, Qt::AlignLeft | Qt::AlignVCenter);
    return card;
}

QWidget *RestaurantRolePermissionsView::_buildTitleBlock()
{
    auto *titleBlock = new QWidget;
    auto *tb = new QHBoxLayout(titleBlock);
    tb->setContentsMargins(0, 0, 0, 0);
    tb->setSpacing(12);
    auto *shield = new PaintedLabel(QString(), ui::tileLook(Theme::color(Theme::kPrimary, 0.1)));
    shield->setPixmap(ui::pixmap(ui::Glyph::shieldCheck, Theme::color(Theme::kPrimary), 26, ui::kFineStroke));
    shield->setAlignment(Qt::AlignCenter);
    shield->setFixedSize(44, 44);
    tb->addWidget(shield, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto *title = sizedLabel(QStringLiteral("Roles & Permissions"), ui::TextRole::banner, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("rolesTitle"));
    title->setTextFormat(Qt::PlainText);
    titleRow->addWidget(title);
    // The text is only a start value; the _updateHeader() call in the constructor's first rebuild
    // replaces it with the real count.
    _roleCountPill = new PaintedLabel(QStringLiteral("0 Roles"), ui::tintLook(Theme::kPrimary));
    _roleCountPill->setFont(ui::font(ui::TextRole::tag));
    _roleCountPill->setContentsMargins(8, 1, 8, 1);
    _roleCountPill->setObjectName(QStringLiteral("roleCountPill"));
    titleRow->addWidget(_roleCountPill);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    auto *sub = new ElidedLabel(subtitle(initialRoleName));
    sub->setObjectName(QStringLiteral("rolesSubtitle"));
    sub->setFont(ui::font(ui::TextRole::label, QFont::Medium));
    sub->setColor(Theme::color(Theme::kTextSecondary));
    texts->addWidget(sub);
    tb->addLayout(texts, 1);
    // With the width ignored, a long subtitle is elided instead of widening the header; the
    // minimum keeps the block from being squeezed away beside the buttons.
    titleBlock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleBlock->setMinimumWidth(200);
    return titleBlock;
}

QWidget *RestaurantRolePermissionsView::_buildHeaderButtons()
{
    // The buttons wrap when even the row under the title is too narrow.
    auto *buttons = new QWidget;
    auto *br = new ui::FlowLayout(buttons, 8, 8);
    br->setContentsMargins(0, 0, 0, 0);
    auto *refresh = ui::button(QString(), ui::ButtonVariant::outline);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setToolTip(QStringLiteral("Refresh Permissions"));
    refresh->setGlyph(ui::Glyph::refresh);
    refresh->setFixedWidth(44);
    auto *roster = ui::button(QStringLiteral("Staff Roster"), ui::ButtonVariant::outline);
    roster->setObjectName(QStringLiteral("staffRosterButton"));
    roster->setGlyph(ui::Glyph::user);
    auto *manage = ui::button(QStringLiteral("Manage Role"), ui::ButtonVariant::primary);
    manage->setObjectName(QStringLiteral("manageRoleButton"));
    manage->setGlyph(ui::Glyph::plus);
    br->addWidget(refresh);
    br->addWidget(roster);
    br->addWidget(manage);

    // Nothing is awaited here: the new roles, the loading state and a failure arrive through the
    // session's properties, whose notifiers redraw the screen.
    connect(refresh, &QPushButton::clicked, this, [this] {
        _session.fetchRolesAndPermissions();
    });
    connect(roster, &QPushButton::clicked, this, [this] {
        _navigation.openMenuSubView(13);
    });
    connect(manage, &QPushButton::clicked, this, [this] { _showManageRolesModal(); });
    return buttons;
}

// Also creates the layouts that the chips go into: the two chipStrip() calls are handed the
// addresses of _roleChipRow and _categoryChipRow, which the rebuilds then clear and fill.
QWidget *RestaurantRolePermissionsView::_buildControlsBar()
{
    auto *bar = new PaintedBox(ui::boxLook(ui::BoxVariant::card), this);
    bar->setObjectName(QStringLiteral("rolesControls"));
    bar->setContentsMargins(1, 1, 1, 1); // inside the outline
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *col = new QVBoxLayout(bar);
    col->setContentsMargins(16, 12, 16, 12);
    col->setSpacing(10);

    auto *focusRow = new QHBoxLayout;
    focusRow->setSpacing(10);
    focusRow->addWidget(sizedLabel(QStringLiteral("Focus Role:"), ui::TextRole::strong, Theme::kTextBody));
    focusRow->addWidget(ui::chipStrip(38, &_roleChipRow, true), 1);
    col->addLayout(focusRow);

    // The category chips go under the filter field on narrow screens.
    auto *filterRow = new QBoxLayout(QBoxLayout::LeftToRight);
    // Kept for resizeEvent(), which stacks the filter and the chips on a narrow screen.
    _filterRow = filterRow;
    filterRow->setSpacing(10);
    _filterField = new ui::ListSearchField(QStringLiteral("Filter permissions..."), bar);
    _filterField->setObjectName(QStringLiteral("permissionFilter"));
    // The app's filled fields are taller; this one is the kit's field at 38 px.
    _filterField->setProperty("variant", QVariant());
    ui::styleLineEdit(_filterField, ui::formFieldLook(), 38);
    _filterField->setFixedSize(260, 38);
    // The text is copied into _filterText, and a rebuild reads it from there. textChanged also
    // fires when the field is cleared, which brings all rows back.
    connect(_filterField, &QLineEdit::textChanged, this, [this](const QString &text) {
        _filterText = text;
        _scheduleRebuild();
    });
    filterRow->addWidget(_filterField, 0, Qt::AlignLeft);
    filterRow->addWidget(ui::chipStrip(38, &_categoryChipRow, true), 1);
    col->addLayout(filterRow);
    return bar;
}

// Selection and highlight are independent. Selection decides the fill, the border and the weight
// of the name; the highlight adds the star and turns the accent blue. A highlighted chip that is
// not selected therefore differs from its neighbours only by its blue star.
QPushButton *RestaurantRolePermissionsView::_buildRoleChip(bool isSelected, const QString &text,
                                                           std::function<void()> onTap, bool isHighlighted,
                                                           std::optional<QString> subCount)
{
    const QRgb accent = isHighlighted ? kHighlightBlue : Theme::kPrimary;
    // Painted with its name, star and count laid inside (a chip of the kit draws its label only).
    auto *chip = new PaintedButton(
        QString(), isSelected ? PaintedLook{.fill = Theme::color(accent, 0.12), .border = Theme::color(accent), .borderWidth = 1.5,
                                            .radius = Theme::kRadiusRound, .hoverFill = Theme::color(accent, 0.16)}
                              : PaintedLook{.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder),
                                            .radius = Theme::kRadiusRound, .hoverFill = Theme::color(Theme::kFieldFill)});
    chip->setObjectName(QStringLiteral("roleChip"));
    // The button's own text is empty, so its label and state can be read from outside only through
    // these properties.
    chip->setProperty("chipLabel", text);
    chip->setProperty("selected", isSelected);
    chip->setProperty("highlighted", isHighlighted);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFixedHeight(34);
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    if (isHighlighted) {
        auto *star = new ui::IconLabel(ui::Glyph::star, Theme::color(accent), 13);
        star->setObjectName(QStringLiteral("chipStar"));
        row->addWidget(star);
    }
    auto *name = sizedLabel(text, ui::TextRole::label, isSelected ? QFont::Bold : QFont::DemiBold,
                       isSelected ? accent : Theme::kTextBody);
    name->setObjectName(QStringLiteral("chipText"));
    name->setTextFormat(Qt::PlainText);
    // Lets the mouse through to the chip, so that a press on the name counts as a press on the
    // chip.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(name);
    // The chip for all roles passes no count and gets no badge.
    if (subCount) {
        PaintedLook countLook = ui::tagLook(Theme::color(isSelected ? accent : Theme::kFieldFill));
        countLook.text = Theme::color(isSelected ? Theme::kOnPrimary : Theme::kTextSecondary);
        auto *badge = new PaintedLabel(*subCount, countLook);
        badge->setFont(ui::font(ui::TextRole::badge));
        badge->setContentsMargins(10, 0, 10, 0);
        badge->setObjectName(QStringLiteral("chipCount"));
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(badge);
    }
    // The button has no text of its own to measure, so its width comes from the row inside it.
    // This has to follow the last addWidget(), or the parts added later would not be counted.
    chip->setMinimumWidth(row->sizeHint().width());
    // Calling an empty std::function throws, hence the check.
    connect(chip, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return chip;
}

// Makes the chips anew instead of adjusting them, so a renamed or deleted role and a changed
// permission count show up without any bookkeeping.
void RestaurantRolePermissionsView::_rebuildRoleChips()
{
    ui::clearLayout(_roleChipRow);
    // The first chip stands for having no focus and is selected exactly while _focusedRoleId is
    // empty.
    _roleChipRow->addWidget(_buildRoleChip(!_focusedRoleId, QStringLiteral("All Roles (Matrix)"),
                                           [this] { setFocusedRoleId(std::nullopt); }));
    const auto roles = _session.roles.value();
    for (const auto &role : roles) {
        // The handler keeps the id by value, because the loop's role belongs to a local list that
        // is gone when the click comes.
        const qint64 id = role.id;
        // An empty optional equals no id, so without a focus none of the role chips is selected.
        _roleChipRow->addWidget(_buildRoleChip(_focusedRoleId == id, role.name(), [this, id] { setFocusedRoleId(id); },
                                               _highlights(role.name()),
                                               QString::number(role.assignedPermissionIds.size())));
    }
    // Keeps the chips together at the left. It has to be added again each time, since the row was
    // cleared.
    _roleChipRow->addStretch(1);
}

void RestaurantRolePermissionsView::_rebuildCategoryChips()
{
    ui::clearLayout(_categoryChipRow);
    for (const QString &word : _getCategoryList()) {
        auto *chip = new ui::Chip(word, ui::ChipVariant::pill);
        chip->setObjectName(QStringLiteral("categoryChip"));
        chip->setProperty("chipLabel", word);
        // The list's words are distinct, so at most one chip is selected at a time.
        chip->setSelected(word == _selectedCategory);
        chip->setChipHeight(32);
        chip->setFont(ui::font(ui::TextRole::caption, word == _selectedCategory ? QFont::Bold : QFont::DemiBold));
        connect(chip, &QPushButton::clicked, this, [this, word] { setSelectedCategory(word); });
        _categoryChipRow->addWidget(chip);
    }
    _categoryChipRow->addStretch(1);
}

// Stacks the column heads and the sections in one widget of fixed width and puts it in a scroll
// area as tall as that widget. Head and rows share this one widget, so they move sideways together
// and the columns stay under their heads.
QWidget *RestaurantRolePermissionsView::_buildPermissionsContent(
    const QList<RestaurantRole> &roles, const QList<std::pair<QString, QList<RestaurantPermission>>> &groups)
{
    auto *frame = ui::borderedBox(16);
    frame->setObjectName(QStringLiteral("permissionMatrix"));
    frame->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // scrolls sideways instead
    auto *fl = new QVBoxLayout(frame);
    fl->setContentsMargins(1, 1, 1, 1);
    // The frame's margins take 1 px on each side: a view 1000 px wide leaves 998. The lower bound
    // keeps a view that has no width yet from giving a negative number.
    const int available = qMax(0, width() - 2);
    const int matrix = matrixWidth(int(roles.size()), available);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("matrixContent"));
    content->setFixedWidth(matrix);
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(_buildMatrixHeader(roles, matrix));
    col->addWidget(rule(matrix));
    for (const auto &[group, permissions] : groups)
        col->addWidget(_buildCategorySection(group, permissions, roles, matrix));
    // Settles the content's size before its height is read for the scroll area below.
    content->adjustSize();

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("matrixScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content has to keep its own width; a resizable one would be fitted to the viewport where
    // its minimum allows.
    scroll->setWidgetResizable(false);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without bars the matrix is moved by dragging, which the next call turns on.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::enableDragScroll(scroll);
    scroll->setWidget(content);
    ui::setTransparent(scroll);
    // The matrix shows all its rows: only the sideways direction scrolls.
    scroll->setFixedHeight(content->sizeHint().height());
    // With widgetResizable off, the scroll area does not size its content, so it gets its size
    // here: the matrix width and the same height as the area.
    content->resize(matrix, content->sizeHint().height());
    fl->addWidget(scroll);
    return frame;
}

// The indent, the first column's width, the role columns' width and the zero spacing have to match
// those of _buildPermissionRow(), or the heads would no longer stand over their cells.
QWidget *RestaurantRolePermissionsView::_buildMatrixHeader(const QList<RestaurantRole> &roles, int width)
{
    auto *head = new PaintedBox({.fill = Theme::color(Theme::kFieldFill, 0.6)});
    head->setObjectName(QStringLiteral("matrixHeader"));
    head->setFixedWidth(width);
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(kIndent, 12, kIndent, 12);
    row->setSpacing(0);
    auto *first = new QWidget;
    first->setFixedWidth(kPermissionColumnWidth);
    auto *fc = new QVBoxLayout(first);
    fc->setContentsMargins(0, 0, 0, 0);
    fc->setSpacing(2);
    fc->addWidget(sizedLabel(QStringLiteral("USER"), ui::TextRole::micro, QFont::Bold, Theme::kTextMuted));
    fc->addWidget(sizedLabel(QStringLiteral("PERMISSION"), ui::TextRole::strong, QFont::ExtraBold, Theme::kTextPrimary));
    row->addWidget(first);
    for (const auto &role : roles) {
        auto *cell = new QWidget;
        cell->setObjectName(QStringLiteral("roleColumn"));
        cell->setFixedWidth(kRoleColumnWidth);
        auto *cc = new QVBoxLayout(cell);
        cc->setContentsMargins(4, 0, 4, 0);
        cc->setSpacing(2);
        cc->addWidget(sizedLabel(QStringLiteral("ROLE"), ui::TextRole::micro, QFont::Bold, Theme::kTextMuted), 0, Qt::AlignHCenter);
        const bool highlighted = _highlights(role.name());
        auto *nameRow = new QHBoxLayout;
        nameRow->setSpacing(4);
        nameRow->addStretch(1);
        auto *name = new ElidedLabel(role.name().toUpper());
        name->setObjectName(QStringLiteral("roleColumnName"));
        name->setFont(ui::font(ui::TextRole::label, QFont::ExtraBold));
        name->setColor(Theme::color(highlighted ? kHighlightBlue : Theme::kTextPrimary));
        // The 30 px held back leave room for the check mark: 14 px for the mark, 4 px of spacing
        // and 2 × 4 px of cell margins make 26. A longer name is elided inside its column.
        name->setMaximumWidth(kRoleColumnWidth - 30);
        nameRow->addWidget(name);
        // The mark follows the role the screen was opened for, as the star on its chip does.
        if (highlighted) {
            auto *check = new ui::IconLabel(ui::Glyph::checkCircle, QColor::fromRgba(kHighlightBlue), 14);
            check->setObjectName(QStringLiteral("roleColumnCheck"));
            nameRow->addWidget(check);
        }
        nameRow->addStretch(1);
        cc->addLayout(nameRow);
        row->addWidget(cell);
    }
    // Takes up the surplus when the matrix is wider than its columns need, so the fixed columns
    // stay at the left.
    row->addStretch(1);
    return head;
}

// A tinted band with the group's name comes first, then one row for each permission, each closed
// by a line. The permissions passed in are already filtered, and the caller leaves out groups
// without any, so a band always has rows under it.
QWidget *RestaurantRolePermissionsView::_buildCategorySection(const QString &group,
                                                              const QList<RestaurantPermission> &permissions,
                                                              const QList<RestaurantRole> &roles, int width)
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("categorySection"));
    section->setProperty("group", group);
    auto *col = new QVBoxLayout(section);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *band = new PaintedBox({.fill = Theme::color(Theme::kPrimary, 0.05)});
    band->setObjectName(QStringLiteral("categoryBand"));
    band->setFixedWidth(width);
    auto *br = new QHBoxLayout(band);
    br->setContentsMargins(kIndent, 9, kIndent, 9);
    br->setSpacing(8);
    br->addWidget(new ui::IconLabel(_getCategoryIcon(group), Theme::color(Theme::kPrimary), 16, ui::kFineStroke));
    auto *word = sizedLabel(group, ui::TextRole::tag, QFont::ExtraBold, Theme::kPrimary);
    word->setObjectName(QStringLiteral("categoryWord"));
    word->setTextFormat(Qt::PlainText);
    br->addWidget(word);
    // Counts the rows shown, not the whole group: when the filter leaves 2 of 6 permissions, the
    // band says "(2 actions)".
    auto *count = sizedLabel(QStringLiteral("(%1 actions)").arg(permissions.size()), ui::TextRole::caption,
                        Theme::kTextSecondary);
    count->setObjectName(QStringLiteral("categoryCount"));
    br->addWidget(count);
    br->addStretch(1);
    col->addWidget(band);
    col->addWidget(rule(width));
    for (const auto &permission : permissions) {
        col->addWidget(_buildPermissionRow(permission, roles, width));
        col->addWidget(rule(width));
    }
    return section;
}

// One badge and name, then a toggle for each role. The roles come in the same list that the matrix
// header was built from, and that shared order is what ties a cell to its column.
QWidget *RestaurantRolePermissionsView::_buildPermissionRow(const RestaurantPermission &permission,
                                                            const QList<RestaurantRole> &roles, int width)
{
    auto *row = new ui::HoverRow;
    row->setObjectName(QStringLiteral("permissionRow"));
    row->setProperty("permissionId", permission.id);
    // The row lights up under the mouse but does nothing when pressed; only its toggles do, and
    // they set a hand cursor of their own.
    row->setCursor(Qt::ArrowCursor);
    row->setFixedWidth(width);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(kIndent, 8, kIndent, 8);
    h->setSpacing(0);
    auto *first = new QWidget;
    first->setFixedWidth(kPermissionColumnWidth);
    auto *fr = new QHBoxLayout(first);
    // The margin at the right keeps an elided name from touching the first role's cell.
    fr->setContentsMargins(0, 0, 8, 0);
    fr->setSpacing(10);
    fr->addWidget(_buildActionBadge(permission.name()));
    auto *name = new ElidedLabel(permission.name());
    name->setObjectName(QStringLiteral("permissionName"));
    name->setFont(ui::font(ui::TextRole::label));
    name->setColor(Theme::color(Theme::kTextBody));
    fr->addWidget(name, 1);
    h->addWidget(first);
    // Each toggle is centred in a cell of the full column width, so the button's own size does not
    // shift the columns after it.
    for (const auto &role : roles) {
        auto *cell = new QWidget;
        cell->setFixedWidth(kRoleColumnWidth);
        auto *cl = new QHBoxLayout(cell);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->addWidget(_buildPermissionToggleButton(permission, role), 0, Qt::AlignCenter);
        h->addWidget(cell);
    }
    h->addStretch(1);
    return row;
}

QWidget *RestaurantRolePermissionsView::_buildActionBadge(const QString &permissionDisplayName)
{
    const ActionBadge badge = actionBadge(permissionDisplayName);
    auto *l = new PaintedLabel(badge.text, ui::tintLook(badge.color));
    l->setObjectName(QStringLiteral("actionBadge"));
    // A fixed size for each badge word lets the permission names start at the same x in each row.
    l->setFixedSize(42, 20);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(ui::font(ui::TextRole::micro));
    return l;
}

// The sign shows what a press will do, not the present state: a granted permission has a red
// minus, because pressing revokes it, and one that is not granted has a plus.
QPushButton *RestaurantRolePermissionsView::_buildPermissionToggleButton(const RestaurantPermission &permission,
                                                                         const RestaurantRole &role)
{
    // Read once, when the button is made. After a toggle the button does not repaint itself; the
    // changed roles notify the view, and a rebuild puts a new button in its place.
    const bool granted = role.hasPermission(permission.id);
    auto *b = new PaintedButton(granted ? QStringLiteral("−") : QStringLiteral("+"),
                                granted ? PaintedLook{.fill = Theme::color(kRed, 0.1), .border = Theme::color(kRed), .borderWidth = 1.5,
                                                      .radius = Theme::kRadiusSmall, .text = Theme::color(kRed), .hoverFill = Theme::color(kRed, 0.18)}
                                        : PaintedLook{.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorderStrong),
                                                      .borderWidth = 1.5, .radius = Theme::kRadiusSmall, .text = Theme::color(Theme::kTextSecondary),
                                                      .hoverFill = Theme::color(Theme::kPrimary, 0.06)});
    b->setObjectName(QStringLiteral("toggleCell"));
    b->setProperty("granted", granted);
    b->setProperty("roleId", role.id);
    b->setProperty("permissionId", permission.id);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(44, 32);
    b->setFont(ui::font(ui::TextRole::title));
    // Both names go into one arg() call. With two chained calls, a "%2" inside a permission's name
    // would be taken for the role's place.
    b->setToolTip(granted ? QStringLiteral("Click to revoke \"%1\" from %2").arg(permission.name(), role.name())
                          : QStringLiteral("Click to grant \"%1\" to %2").arg(permission.name(), role.name()));
    // Copied out because the permission and the role are references into lists that may be gone by
    // the time of the click.
    const qint64 roleId = role.id;
    const qint64 permissionId = permission.id;
    connect(b, &QPushButton::clicked, this, [this, roleId, permissionId] {
        // Shown at once by the store and put back when not taken; a failure
        // is said as it ends.
        if (enforcePermission(_session, this, AccessAction::manageRoles))
            toldFailure(_session.togglePermission(int(roleId), int(permissionId)));
    });
    return b;
}

// Stands alone when the first load failed, and above the matrix when roles from an earlier load
// are still there; _rebuild() decides which.
QWidget *RestaurantRolePermissionsView::_buildLoadFailedPanel()
{
    auto *box = ui::borderedBox(16);
    box->setObjectName(QStringLiteral("rolesLoadFailed"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(16, 28, 16, 28);
    col->setSpacing(8);
    col->addWidget(new ui::IconLabel(ui::Glyph::warning, QColor::fromRgba(kRed), 36), 0, Qt::AlignHCenter);
    col->addWidget(sizedLabel(QStringLiteral("Could not load roles"), ui::TextRole::lead, Theme::kTextPrimary), 0,
                   Qt::AlignHCenter);
    col->addWidget(sizedLabel(QStringLiteral("The server did not send the roles. Check the connection and try again."), ui::TextRole::label,
                         QFont::Medium, Theme::kTextSecondary),
                   0, Qt::AlignHCenter);
    auto *retry = ui::button(QStringLiteral("Retry"), ui::ButtonVariant::primary);
    retry->setObjectName(QStringLiteral("rolesRetryButton"));
    // The press does not remove the panel. It goes when a rebuild finds rolesLoadFailed cleared.
    connect(retry, &QPushButton::clicked, this, [this] {
        _session.fetchRolesAndPermissions();
    });
    col->addWidget(retry, 0, Qt::AlignHCenter);
    return box;
}

// Shown when the session has no roles and neither a load nor a failure explains it.
QWidget *RestaurantRolePermissionsView::_buildEmptyState()
{
    auto *box = ui::borderedBox(16);
    box->setObjectName(QStringLiteral("rolesEmpty"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(16, 40, 16, 40);
    col->setSpacing(8);
    col->addWidget(new ui::IconLabel(ui::Glyph::shieldCheck, Theme::color(Theme::kTextMuted), 44, ui::kFineStroke), 0,
                   Qt::AlignHCenter);
    col->addWidget(sizedLabel(QStringLiteral("No Roles Found"), ui::TextRole::lead, Theme::kTextPrimary), 0,
                   Qt::AlignHCenter);
    col->addWidget(sizedLabel(QStringLiteral("Click Manage Role to create your first role"), ui::TextRole::label, QFont::Medium,
                         Theme::kTextSecondary),
                   0, Qt::AlignHCenter);
    auto *manage = ui::button(QStringLiteral("Manage Role"), ui::ButtonVariant::primary);
    manage->setObjectName(QStringLiteral("emptyManageRoleButton"));
    // Opens the same dialog as the button in the header.
    connect(manage, &QPushButton::clicked, this, [this] { _showManageRolesModal(); });
    col->addWidget(manage, 0, Qt::AlignHCenter);
    return box;
}

// ---------------------------------------------------------------------------
// Manage Role dialog
// ---------------------------------------------------------------------------

OverlayDialog *RestaurantRolePermissionsView::_showManageRolesModal()
{
    // The dialog's callback may come after this view is gone, since a creation that is under way
    // can outlast both, so the view is reached through a guarded pointer.
    QPointer<RestaurantRolePermissionsView> view(this);
    // A newly created role gets the focus, so the matrix narrows to its column and its permissions
    // can be set straight away.
    auto *dialog = new ManageRoleDialog(this, _session, [view](qint64 roleId) {
        if (view)
            view->setFocusedRoleId(roleId);
    });
    // Not awaited: the method returns while the dialog is still open, and the outcome comes back
    // through the callback and the session's roles.
    dialog->openAndWait();
    return dialog;
}

} // namespace dinevo
