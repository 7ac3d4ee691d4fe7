/*
 * Shows the staff directory as a page: a header card with count, buttons, search and role chips
 * above a list that is a table on wide pages and a column of cards on narrow ones. The people
 * store holds the data; changes to its staff or loading flag, typing, chip clicks and width
 * changes all lead to _rebuild(), which refreshes the header, filters the staff into _shown and
 * hands the result to the grid. Rows and cards are pooled widgets bound to one member at a time,
 * so their buttons read the member at the click. Adding and editing go through the member dialog,
 * removal through a confirmation that starts a coroutine on the store. The header and both host
 * layouts must exist before the first _rebuild(), because it writes to them without checking.
 */
#include "restaurant/views/staff/restaurant_staff_view.h"

#include "platform/csv.h"
#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/people_store.h"
#include "restaurant/utils/restaurant_csv_exporter.h"
#include "platform/notices.h"
#include "restaurant/views/staff/staff_member_dialog.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "shell/permission_guard.h"
#include "widgets/ui/box_looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/action_chip.h"
#include "widgets/ui/chip_strip.h"
#include "widgets/ui/delete_head.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/hover_row.h"
#include "widgets/ui/list_grid.h"
#include "widgets/ui/list_search_field.h"
#include "widgets/ui/list_states.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/mark.h"
#include "widgets/ui/tinted_badges.h"
#include "widgets/ui/title_row.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/surface.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/kept_page.h"

#include <algorithm>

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

// The confirmed removal; its answer is said whether or not the page is still
// shown.
QCoro::Task<void> removeStaff(PeopleStore &people, QString id, QString name)
{
    // id and name are parameters by value, so the coroutine keeps its own copies across the wait.
    // people is a reference and must outlive it; the page is not used here at all.
    tellOutcome(co_await people.deleteStaff(id), name + QStringLiteral(" removed from staff"));
}

using ui::addCell;
using ui::elided;
using ui::sizedLabel;

// The role badge: the role name on one line on its role colour. A pooled row
// fills it again with set().
class RoleBadge : public ui::Mark {
public:
    RoleBadge() : ui::Mark(ui::MarkShape::tag)
    {
        setObjectName(QStringLiteral("roleBadge"));
        // Maximum makes the size hint the upper limit: the badge may shrink in a tight cell but
        // does not stretch to fill a wide one.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 3, 10, 3);
        _text = elided(QString(), ui::TextRole::tag, Theme::kTextPrimary, QStringLiteral("roleBadgeText"));
        row->addWidget(_text);
    }
    void set(const QString &roleName)
    {
        _text->setText(roleName);
        _text->setColor(RestaurantStaffView::_getRoleBadgeColor(roleName));
        // Measured after setText(), so the limits below follow the new role name and not the one
        // the pooled badge showed before. A hint of 90 gives a range of 40 to 90 px; a hint of 28
        // fixes the label at 28, so a short name gets no spare room.
        const int hint = _text->sizeHint().width();
        _text->setMinimumWidth(qMin(hint, 40));
        _text->setMaximumWidth(hint);
        setColour(RestaurantStaffView::_getRoleBadgeBg(roleName));
    }

private:
    ElidedLabel *_text = nullptr;
};

// What a staff row and a staff card show, filled again for each member the
// pooled widget shows. The buttons act on the member shown at that moment.
struct StaffParts {
    // The member bound last. The click handlers made in _buildList() read this field, so bind()
    // has to set it whenever the widget changes hands.
    RestaurantStaff member;
    ui::PaintedAvatar *avatar = nullptr;
    ElidedLabel *name = nullptr;
    ElidedLabel *email = nullptr;
    RoleBadge *badge = nullptr;
    QWidget *phoneLine = nullptr;
    ElidedLabel *phone = nullptr;
    ui::RowActions rowActions;

    virtual ~StaffParts() = default;
    // Call once, from the constructor of the row or card, before any bind(). The parts are made
    // without a parent; the constructor must place each of them in its layout, which is what gives
    // them an owner.
    void makeParts(int avatarSize, int phoneIconSize, ui::TextRole nameRole, QRgb emailColor)
    {
        avatar = new ui::PaintedAvatar(avatarSize);
        avatar->setObjectName(QStringLiteral("staffAvatar"));
        name = elided(QString(), nameRole, QFont::Bold, Theme::kTextPrimary, QStringLiteral("staffName"));
        email = elided(QString(), ui::TextRole::label, QFont::Medium, emailColor, QStringLiteral("staffEmail"));
        badge = new RoleBadge;
        phoneLine = new QWidget;
        auto *r = new QHBoxLayout(phoneLine);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(5);
        r->addWidget(new ui::IconLabel(ui::Glyph::phone, Theme::color(Theme::kTextSecondary), phoneIconSize));
        phone = elided(QString(), ui::TextRole::caption, Theme::kTextSecondary, QStringLiteral("staffPhone"));
        r->addWidget(phone, 1);
        rowActions = ui::updateDeleteChips(6);
        rowActions.update->setObjectName(QStringLiteral("updateButton"));
        rowActions.remove->setObjectName(QStringLiteral("deleteButton"));
    }
    // Overwrites every visible part, because a pooled widget still carries the previous member. A
    // part set only under a condition would leave the old member's value on screen.
    void bind(const RestaurantStaff &m)
    {
        member = m;
        avatar->set(ui::initialOf(m.name, QStringLiteral("S")), RestaurantStaffView::_getRoleBadgeColor(m.roleName),
                    RestaurantStaffView::_getRoleBadgeBg(m.roleName));
        name->setText(m.name);
        // The email line is never hidden: an empty address shows a dash, so only the phone line
        // comes and goes with the member.
        email->setText(m.email.isEmpty() ? QStringLiteral("—") : m.email);
        badge->set(m.roleName);
        const QString number = phoneLabel(m.phoneCode, m.phoneNumber);
        phone->setText(number);
        // A hidden widget takes no room in its layout, so this line changes the height of the row
        // or card. shapeKey() has to make the same test.
        phoneLine->setVisible(!number.isEmpty());
    }
    // The part of a member a row's or card's height depends on.
    static QString shapeKey(const RestaurantStaff &m)
    {
        // There are two keys: an empty one without a phone label and "phone" with one. If bind()
        // starts to hide or wrap another part, that has to enter the key too, or members of
        // different heights would share one.
        return phoneLabel(m.phoneCode, m.phoneNumber).isEmpty() ? QString()
                                                                                       : QStringLiteral("phone");
    }
};

// A row of the staff table.
class StaffRow : public ui::HoverRow, public StaffParts {
public:
    StaffRow()
    {
        setObjectName(QStringLiteral("staffRow"));
        setCursor(Qt::ArrowCursor); // a tap on the row itself does nothing
        makeParts(36, 12, ui::TextRole::body, Theme::kTextBody);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(16, 10, 16, 10);
        h->setSpacing(0);
        auto *who = new QWidget;
        // With the width hint ignored, a long name cannot push the later columns aside; the
        // stretch factors alone size this cell.
        who->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *wr = new QHBoxLayout(who);
        wr->setContentsMargins(0, 0, 8, 0);
        wr->setSpacing(10);
        wr->addWidget(avatar);
        auto *names = new QVBoxLayout;
        names->setSpacing(2);
        names->addWidget(name);
        names->addWidget(phoneLine);
        wr->addLayout(names, 1);
        // The stretches 4, 3, 2 and 2 must stay equal to those of the header cells in
        // _buildList(), or the columns drift from their titles. Shared by stretch alone, 880 px
        // become 320, 240, 160 and 160.
        h->addWidget(who, 4);
        addCell(h, email, 3);
        addCell(h, badge, 2);
        addCell(h, rowActions.widget, 2, Qt::AlignRight);
    }
};

// A card of the narrow staff list.
class StaffCard : public PaintedBox, public StaffParts {
public:
    StaffCard()
        : PaintedBox(ui::boxLook(ui::BoxVariant::card))
    {
        setObjectName(QStringLiteral("staffCard"));
        // These margins add to those of the layout below, so the content starts 15 px from the
        // card's left edge: 1 for the border and 14 for the padding.
        setContentsMargins(1, 1, 1, 1); // inside the border
        makeParts(40, 13, ui::TextRole::heading, Theme::kTextSecondary);
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(14, 14, 14, 12);
        col->setSpacing(8);
        auto *first = new QHBoxLayout;
        first->setSpacing(12);
        first->addWidget(avatar, 0, Qt::AlignTop);
        auto *info = new QVBoxLayout;
        info->setSpacing(3);
        info->addWidget(name);
        info->addWidget(email);
        auto *badgeRow = new QHBoxLayout;
        badgeRow->addWidget(badge);
        // The stretch takes the rest of the line, which keeps the badge at the left in its own
        // width.
        badgeRow->addStretch(1);
        info->addLayout(badgeRow);
        first->addLayout(info, 1);
        col->addLayout(first);
        col->addWidget(phoneLine);
        col->addWidget(new ui::Divider);
        auto *last = new QHBoxLayout;
        last->addStretch(1);
        last->addWidget(rowActions.widget);
        col->addLayout(last);
    }
};

} // namespace

// The role chips of this page do not come from this list; _refreshRoleChips() builds them from the
// roles the loaded staff hold.
const QStringList RestaurantStaffView::kRoles = {
    QStringLiteral("Branch Head"), QStringLiteral("Floor Manager"), QStringLiteral("Head Chef"),
    QStringLiteral("Chef"),        QStringLiteral("Head Waiter"),   QStringLiteral("Waiter"),
    QStringLiteral("Cashier"),     QStringLiteral("Delivery Executive"), QStringLiteral("Admin")};

const QStringList RestaurantStaffView::kPhoneCodes = {
    QStringLiteral("+91"), QStringLiteral("+1"),  QStringLiteral("+44"), QStringLiteral("+971"), QStringLiteral("+61"),
    QStringLiteral("+65"), QStringLiteral("+81"), QStringLiteral("+49"), QStringLiteral("+33")};

// The badge is returned without a parent, so the caller has to put it in a layout or give it one.
QWidget *_buildRoleBadge(const QString &roleName)
{
    auto *badge = new RoleBadge;
    badge->set(roleName);
    return badge;
}

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

namespace {
// Two shades for one role. The background is stored at full strength and thinned only in
// _getRoleBadgeBg().
struct RoleColours {
    QRgb text;
    QRgb background;
};
RoleColours roleColours(const QString &roleName)
{
    // Matches parts of the lower-case name, and the first hit wins, so the order of the tests is a
    // rule. "Floor Manager" is blue through "manager" and "Head Waiter" takes the primary colour
    // through "waiter"; a "Chef Manager" would be blue, not amber, because "manager" is tested
    // before "chef".
    const QString r = roleName.toLower();
    if (r.contains(QLatin1String("admin")))
        return {Theme::kViolet500, Theme::kViolet500};
    if (r.contains(QLatin1String("branch")) || r.contains(QLatin1String("manager")))
        return {Theme::kBlue500, Theme::kBlue500};
    if (r.contains(QLatin1String("chef")))
        return {Theme::kAmber600, Theme::kAmber500};
    if (r.contains(QLatin1String("waiter")))
        return {Theme::kPrimary, Theme::kPrimary};
    if (r.contains(QLatin1String("cashier")))
        return {Theme::kEmerald600, Theme::kEmerald500};
    if (r.contains(QLatin1String("delivery")))
        return {Theme::kCyan600, Theme::kCyan500};
    // Empty names and names with none of the words above end here, so each role gets a colour.
    return {Theme::kGrey700, Theme::kGrey500};
}
} // namespace

QColor RestaurantStaffView::_getRoleBadgeColor(const QString &roleName)
{
    return QColor::fromRgba(roleColours(roleName).text);
}

QColor RestaurantStaffView::_getRoleBadgeBg(const QString &roleName)
{
    // The same hue family at 12 percent opacity, so the text colour stays readable on it and the
    // surface beneath shows through.
    return Theme::color(roleColours(roleName).background, 0.12);
}

QList<RestaurantStaff> RestaurantStaffView::filterStaff(const QList<RestaurantStaff> &staff, const QString &searchText,
                                                        const QString &roleFilter)
{
    // Only the search text is trimmed. A search of spaces alone becomes empty and lets everyone
    // through, and " RA " becomes "ra", which finds "Ravi".
    const QString query = searchText.trimmed().toLower();
    const QString role = roleFilter.toLower();
    QList<RestaurantStaff> out;
    for (const auto &m : staff) {
        // One field containing the query is enough. The phone test looks at the number without its
        // country code, so typing the code does not match on the code itself.
        const bool found = query.isEmpty() || m.name.toLower().contains(query) || m.email.toLower().contains(query)
                           || m.phoneNumber.toLower().contains(query) || m.roleName.toLower().contains(query);
        if (!found)
            continue;
        // The role must match in full, apart from case: the filter "Chef" leaves out a "Head
        // Chef", while the search text "chef" finds both. "All" is compared exactly as written and
        // switches this test off.
        if (roleFilter != QLatin1String("All") && m.roleName.toLower() != role)
            continue;
        // The members keep the order of the store's list; nothing is sorted here.
        out << m;
    }
    return out;
}

QString RestaurantStaffView::csvText(const QList<RestaurantStaff> &staff)
{
    // The header has four columns, and each row below must append its fields in the same order.
    // Country code and number share the Phone column through phoneLabel(). An empty list yields
    // the header line alone.
    QString csv = QStringLiteral("Name,Email,Role,Phone\n");
    for (const auto &m : staff)
        csv += Csv::quote(m.name) + QLatin1Char(',') + Csv::quote(m.email) + QLatin1Char(',') + Csv::quote(m.roleName)
               + QLatin1Char(',') + Csv::quote(phoneLabel(m.phoneCode, m.phoneNumber)) + QLatin1Char('\n');
    return csv;
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantStaffView::RestaurantStaffView(PeopleStore &people, SessionStore &session, NavigationStore &navigation,
                                         QWidget *parent)
    : QWidget(parent), _people(people), _session(session), _navigation(navigation)
{
    setObjectName(QStringLiteral("RestaurantStaffView"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Theme::kSpace16);
    // The layout must not hold the page to the minimum width of its content, or the page could not
    // get narrow enough for the cards and the stacked header.
    col->setSizeConstraint(QLayout::SetNoConstraint);
    col->addWidget(_buildHeaderCard());
    // Added ahead of the list host, so a failure notice appears above the list and can be replaced
    // without touching it.
    _noticeHost = new QVBoxLayout;
    _noticeHost->setContentsMargins(0, 0, 0, 0);
    col->addLayout(_noticeHost);
    _listHost = new QVBoxLayout;
    _listHost->setSpacing(0);
    col->addLayout(_listHost);
    col->addStretch(1);

    auto schedule = [this] { _scheduleRebuild(); };
    // A QPropertyNotifier unregisters its callback when destroyed, so both are kept in a member
    // for as long as the page lives. staffLoadFailure has no notifier here; _rebuild() reads it
    // whenever it runs.
    _notifiers.push_back(_people.staff.addNotifier(schedule));
    _notifiers.push_back(_people.isStaffLoading.addNotifier(schedule));
    _rebuild();
    // Shown again by the shell (which asks for the page's permission first,
    // as on an opening): no search, every role, the chips at their start, the
    // staff loaded again.
    setPageRevisit(this, [this] {
        // Must be read before the two resets below, after which nothing would look narrowed any
        // more.
        const bool narrowed = !_searchField->text().isEmpty() || _roleFilter != QLatin1String("All");
        _searchField->clear();
        _roleFilter = QStringLiteral("All");
        scrollStripsToStart(this);
        if (narrowed) {
            // clear() emits textChanged when there was text, and that schedules a rebuild. The
            // direct call below does the work at once, so the scheduled one is dropped. The call
            // is also needed when only the role was narrowed, since assigning _roleFilter
            // schedules nothing.
            _rebuildCall.cancel();
            _rebuild();
        }
        // Runs on each revisit, narrowed or not. Staff already held stay listed while the new load
        // is under way.
        _people.fetchStaffApi();
    });
}

RestaurantStaffView::~RestaurantStaffView() = default;

void RestaurantStaffView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event comes each time the page is shown, but this fetch belongs to the first one
    // only; later visits load through the revisit handler.
    if (!_firstShown) {
        _firstShown = true;
        QPointer<RestaurantStaffView> self(this);
        // The zero timer lets the show event finish before the load starts. With the page as its
        // context, the timer does not fire once the page is gone.
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->_people.fetchStaffApi();
        });
    }
    // The list was first built in the constructor, before the page had its place on screen, so the
    // width is compared again with the layout in use.
    if ((width() >= kTableMinWidth) != _tableLayout)
        _scheduleRebuild();
}

void RestaurantStaffView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only crossing kTableMinWidth needs another kind of list. Resizing within one layout leaves
    // the rows' widgets in place.
    if ((event->size().width() >= kTableMinWidth) != _tableLayout)
        _scheduleRebuild();
    // The header's buttons go under the titles when the row gets narrow.
    const bool below = event->size().width() < 720;
    // The direction is set only when it differs from the present one, which spares a new layout
    // pass on each pixel of a drag.
    if (_headerTop && _headerButtons && (_headerTop->direction() == QBoxLayout::TopToBottom) != below)
        _headerTop->setDirection(below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The three limits take effect one after the other as the page narrows. At 600 px the buttons
    // sit under the titles with the pairs side by side; at 500 the pairs are stacked too; at 400
    // the second pair is also split into two lines.
    const bool stacked = event->size().width() < 560;
    if (_buttonPairs && (_buttonPairs->direction() == QBoxLayout::TopToBottom) != stacked)
        _buttonPairs->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Very narrow: "Roles & Permissions" and "Add Staff" one under the other.
    const bool single = event->size().width() < 420;
    if (_secondPair && (_secondPair->direction() == QBoxLayout::TopToBottom) != single)
        _secondPair->setDirection(single ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void RestaurantStaffView::_scheduleRebuild()
{
    // The store's notifiers, the search field, the role chips and the width checks all end in this
    // one call, so none of them rebuilds the list in the middle of its own event.
    _rebuildCall.schedule();
}

void RestaurantStaffView::_refreshHeader()
{
    const auto staff = _people.staff.value();
    const bool loading = _people.isStaffLoading.value();
    // Counts all staff held, not the filtered ones. The dash appears only when a load failed and
    // nothing is held, so a failure does not read as "0 Members"; with 12 still held it says "12
    // Members".
    if (auto *pill = _countPill->findChild<QLabel *>())
        pill->setText((staff.isEmpty() && !_people.staffLoadFailure.value().isEmpty() ? QStringLiteral("—")
                                                                                     : QString::number(staff.size()))
                      + QStringLiteral(" Members"));
    _refreshSpinner->setVisible(loading);
    // Found by the object name set in _buildRefreshButton() and used without a null check, so the
    // two names have to change together.
    _refreshButton->findChild<ui::IconLabel *>(QStringLiteral("refreshIcon"))->setVisible(!loading);
    _refreshRoleChips(staff);
    // Has to follow _refreshRoleChips(), which may have replaced the chips; new ones would
    // otherwise lack the mark of the chosen role.
    ui::selectChip(_chips, _roleFilter);
}

void RestaurantStaffView::_refreshRoleChips(const QList<RestaurantStaff> &staff)
{
    QStringList roles;
    // Each role name gets one chip, in the spelling the members carry; members with a blank role
    // add none.
    for (const RestaurantStaff &member : staff)
        if (!member.roleName.trimmed().isEmpty() && !roles.contains(member.roleName))
            roles.append(member.roleName);
    std::sort(roles.begin(), roles.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Keeps the active filter visible when nobody holds that role any more. With "Cashier" chosen
    // and the last cashier removed, its chip stays, placed after the sorted ones, until another
    // role is chosen and the chips are refreshed.
    if (_roleFilter != QLatin1String("All") && !roles.contains(_roleFilter))
        roles.append(_roleFilter);
    // With the same roles in the same order the chips stay as they are. _chipRoles does not
    // include the fixed "All" chip.
    if (!_chipLayout || roles == _chipRoles)
        return;
    _chipRoles = roles;
    // "All" stays; the role chips and the closing stretch are made again.
    _chips.resize(1);
    ui::clearLayout(_chipLayout, 1);
    for (const QString &role : roles)
        _chipLayout->addWidget(_buildFilterChip(role));
    _chipLayout->addStretch(1);
}

void RestaurantStaffView::_rebuild()
{
    _refreshHeader();
    const auto staff = _people.staff.value();
    const bool loading = _people.isStaffLoading.value();
    // Done before the early return below, so an old failure notice does not stay up beside the
    // loading state.
    ui::clearLayout(_noticeHost);
    // Only a load with nothing to show takes over the page; a reload with staff held leaves the
    // list in view and turns just the ring in the refresh button.
    if (loading && staff.isEmpty()) {
        // A rebuild during the same load keeps the box, so its ring is not started anew. Dropping
        // the list also clears _grid, which makes the first rebuild after the load go through
        // _buildList(), and that removes this box.
        if (!_loadingBox) {
            _dropList();
            _loadingBox = ui::loadingState(QStringLiteral("Loading staff directory from server..."),
                                                  Theme::color(Theme::kPrimary),
                                                  {.ringSize = 34, .weight = QFont::Medium});
            _loadingBox->setObjectName(QStringLiteral("staffLoading"));
            _listHost->addWidget(_loadingBox);
        }
        return;
    }
    // A width of 0 means the page has no size yet; it counts as wide.
    const bool table = width() >= kTableMinWidth || width() == 0;
    if (!_grid || table != _tableLayout) {
        _tableLayout = table;
        _buildList();
    }
    // The same members in the same order refill only the rows that changed.
    _grid->updateRecords(_shown, filterStaff(staff, _searchField->text(), _roleFilter),
                         [](const RestaurantStaff &a, const RestaurantStaff &b) { return a.id == b.id; });
    ui::showGridRows(_grid, _empty, int(_shown.size()));
    // A failed load never reads as "no staff": the failed state stands in
    // for an empty list, the stale banner over one still held.
    const QString failure = _people.staffLoadFailure.value();
    // There are three outcomes: no failure shows the list alone, a failure with staff held puts a
    // banner over the list, and a failure with none held shows the failed state and hides the
    // list. A filter that matches nobody is not a failure, since the unfiltered staff are tested.
    const bool failedEmpty = !failure.isEmpty() && staff.isEmpty();
    if (!failure.isEmpty()) {
        const ui::ListLoadFailure failed{.title = QStringLiteral("Could not load staff"),
                                         .reason = failure,
                                         .retry = [this] {
                                             // A retry pressed while a load is already running
                                             // starts no second one.
                                             if (!_people.isStaffLoading.value())
                                                 _people.fetchStaffApi();
                                         }};
        _noticeHost->addWidget(failedEmpty ? ui::loadFailedState(failed) : ui::staleListBanner(failed));
    }
    // Runs on every rebuild that gets this far, so a list hidden by a failure comes back as soon
    // as the failure is gone.
    for (int i = 0; i < _listHost->count(); ++i)
        if (QWidget *list = _listHost->itemAt(i)->widget())
            list->setVisible(!failedEmpty);
    // Both labels exist only in the table layout; for cards they stay null. With 3 of 12 members
    // matching, they read "Showing 3 staff members" and "Total: 12 Members".
    if (_showing) {
        _showing->setText(QStringLiteral("Showing %1 staff members").arg(_shown.size()));
        _total->setText(QStringLiteral("Total: %1 Members").arg(staff.size()));
    }
}

void RestaurantStaffView::_dropList()
{
    ui::clearLayout(_listHost);
    // All pointers into the list are reset with it, since _rebuild() takes a non-null one to mean
    // that the widget is still in place.
    _loadingBox = nullptr;
    _grid = nullptr;
    _empty = nullptr;
    _showing = nullptr;
    _total = nullptr;
    // The next grid starts without rows, so the old records must go too; otherwise updateRecords()
    // would compare against members the new grid has never shown.
    _shown.clear();
}

// The table or the card column for the layout: rows (or cards) are built
// only while in view and filled with the member they show.
void RestaurantStaffView::_buildList()
{
    _dropList();
    // Copied so that the create function makes one kind of widget for as long as this list exists.
    const bool table = _tableLayout;
    auto create = [this, table](QWidget *) -> QWidget * {
        QWidget *widget = table ? static_cast<QWidget *>(new StaffRow) : new StaffCard;
        // QWidget and StaffParts are separate bases of the row and the card, so the way from one
        // to the other has to be a dynamic_cast.
        auto *parts = dynamic_cast<StaffParts *>(widget);
        // Connected once per pooled widget. The handler holds the parts, not a member, so after a
        // rebind it acts on the member then shown; the permission is asked at each click.
        connect(parts->rowActions.update, &QPushButton::clicked, this, [this, parts] {
            if (enforcePermission(_session, this, AccessAction::updateStaff))
                _showEditStaffModal(parts->member);
        });
        connect(parts->rowActions.remove, &QPushButton::clicked, this, [this, parts] {
            if (enforcePermission(_session, this, AccessAction::deleteStaff))
                _confirmDeleteStaff(parts->member);
        });
        return widget;
    };
    auto bind = [](QWidget *widget, const RestaurantStaff &member) { dynamic_cast<StaffParts *>(widget)->bind(member); };
    // Made anew with each list and with the same create function, so heights are measured on the
    // kind of widget that is shown. A table row's height must not be reused for a card.
    _heights = std::make_unique<CardHeights>(create);
    // The callbacks receive an index into _shown, which therefore has to match the rows the grid
    // believes it has.
    const VirtualCardGrid::Cards cards{
        .create = create,
        .bind = [this, bind](QWidget *widget, int index) { bind(widget, _shown[index]); },
        .height = [this, bind](int index, int width) {
            const RestaurantStaff &member = _shown[index];
            // Members who all have a phone, or all have none, share a key, so at one width they
            // ask for the same height.
            return _heights->height(StaffParts::shapeKey(member), width,
                                    [&](QWidget *widget) { bind(widget, member); });
        }};
    QWidget *list = nullptr;
    if (table) {
        const ui::GridTable grid = ui::gridTable(cards, _emptyState());
        grid.frame->setObjectName(QStringLiteral("staffTable"));
        // The stretches repeat those in the StaffRow constructor.
        addCell(grid.head, ui::headerCell(QStringLiteral("NAME")), 4);
        addCell(grid.head, ui::headerCell(QStringLiteral("EMAIL")), 3);
        addCell(grid.head, ui::headerCell(QStringLiteral("ROLE")), 2);
        addCell(grid.head, ui::headerCell(QStringLiteral("ACTION"), Qt::AlignRight), 2, Qt::AlignRight);
        _grid = grid.rows;
        _empty = grid.empty;
        _showing = grid.showing;
        _total = grid.total;
        list = grid.frame;
    } else {
        const ui::GridCards grid = ui::gridCards(cards, _emptyState());
        grid.host->setObjectName(QStringLiteral("staffCards"));
        _grid = grid.cards;
        _empty = grid.empty;
        list = grid.host;
    }
    // The width comes from the host: the list never widens the screen.
    list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _listHost->addWidget(list);
}

QWidget *RestaurantStaffView::_buildHeaderCard()
{
    auto *card = ui::borderedBox(16, this);
    card->setObjectName(QStringLiteral("staffHeaderCard"));
    _headerCard = card;
    // The width comes from the host; the header rearranges itself to fit it.
    card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(20, 18, 20, 16);
    col->setSpacing(Theme::kSpace12);

    // A plain QBoxLayout, because resizeEvent() turns it from a row into a column; the title block
    // takes the spare width.
    _headerTop = new QBoxLayout(QBoxLayout::LeftToRight);
    _headerTop->setSpacing(Theme::kSpace12);
    _headerTop->addWidget(_buildTitleBlock(), 1);
    _headerTop->addWidget(_buildHeaderButtons(), 0, Qt::AlignLeft | Qt::AlignVCenter);
    col->addLayout(_headerTop);

    col->addWidget(new ui::Divider);
    _addSearchAndRoleChips(col, card);
    return card;
}

QWidget *RestaurantStaffView::_buildTitleBlock()
{
    _titleBlock = new QWidget;
    auto *titles = new QVBoxLayout(_titleBlock);
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(4);
    _countPill = ui::tintedPill(QStringLiteral("0 Members"), Theme::color(Theme::kPrimary), {.fontSize = 12});
    _countPill->setObjectName(QStringLiteral("memberCountPill"));
    auto *titleRow = ui::titleRow(QStringLiteral("Staff"), _countPill, QStringLiteral("staffTitle"));
    titles->addLayout(titleRow);
    titles->addWidget(sizedLabel(QStringLiteral("Manage staff members and roles"), ui::TextRole::label, QFont::Medium, Theme::kTextSecondary));
    _titleBlock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The ignored width policy would let the block shrink to nothing, so the title row sets a
    // floor. The subtitle does not count towards it, and the hint is taken while the pill reads "0
    // Members".
    _titleBlock->setMinimumWidth(titleRow->sizeHint().width());
    return _titleBlock;
}

QWidget *RestaurantStaffView::_buildHeaderButtons()
{
    // Two pairs of buttons: side by side, or one pair under the other on
    // narrow screens.
    _headerButtons = new QWidget;
    _buttonPairs = new QBoxLayout(QBoxLayout::LeftToRight, _headerButtons);
    _buttonPairs->setContentsMargins(0, 0, 0, 0);
    _buttonPairs->setSpacing(Theme::kSpace8);
    auto *firstPair = new QHBoxLayout;
    firstPair->setSpacing(Theme::kSpace8);
    auto *secondPair = new QHBoxLayout;
    secondPair->setSpacing(Theme::kSpace8);
    // Kept because the second pair alone is split on very narrow pages; a QHBoxLayout can still
    // change its direction through QBoxLayout.
    _secondPair = secondPair;
    _buildRefreshButton();
    auto *exportButton = ui::button(QStringLiteral("Export"), ui::ButtonVariant::outline, ui::Glyph::download);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    // Qt takes a single ampersand in a button text as the mark of a shortcut letter; the doubled
    // one is shown as one.
    auto *roles = ui::button(QStringLiteral("Roles && Permissions"), ui::ButtonVariant::outline);
    roles->setGlyph(ui::Glyph::shieldCheck);
    roles->setObjectName(QStringLiteral("rolesButton"));
    auto *add = ui::button(QStringLiteral("Add Staff"), ui::ButtonVariant::primary, ui::Glyph::personAdd);
    add->setObjectName(QStringLiteral("addStaffButton"));
    firstPair->addWidget(_refreshButton);
    firstPair->addWidget(exportButton);
    firstPair->addStretch(1);
    secondPair->addWidget(roles);
    secondPair->addWidget(add);
    secondPair->addStretch(1);
    _buttonPairs->addLayout(firstPair);
    _buttonPairs->addLayout(secondPair);

    connect(exportButton, &QPushButton::clicked, this, [this] { _exportStaffToCsv(); });
    connect(roles, &QPushButton::clicked, this, [this] {
        // Cleared before the navigation, so the view that opens does not find a role name left in
        // the session from earlier.
        _session.focusRoleName = QString();
        _navigation.openMenuSubView(34);
    });
    connect(add, &QPushButton::clicked, this, [this] {
        if (enforcePermission(_session, this, AccessAction::createStaff))
            _showAddStaffModal();
    });
    return _headerButtons;
}

void RestaurantStaffView::_buildRefreshButton()
{
    // Refresh: its icon turns into a ring while the staff load; it stays enabled.
    _refreshButton = ui::button(QString(), ui::ButtonVariant::outline);
    _refreshButton->setObjectName(QStringLiteral("refreshButton"));
    auto *rb = new QHBoxLayout(_refreshButton);
    rb->setContentsMargins(14, 0, 14, 0);
    rb->setSpacing(6);
    auto *refreshIcon = new ui::IconLabel(ui::Glyph::refresh, Theme::color(Theme::kPrimary), 16);
    refreshIcon->setObjectName(QStringLiteral("refreshIcon"));
    _refreshSpinner = new SpinnerRing(Theme::color(Theme::kPrimary), 16, 2.0);
    _refreshSpinner->setObjectName(QStringLiteral("refreshSpinner"));
    _refreshSpinner->hide();
    auto *refreshText = sizedLabel(QStringLiteral("Refresh"), ui::TextRole::body, QFont::DemiBold, Theme::kPrimary);
    // Without this the label would be the widget under the mouse, and the button would not get its
    // hover from there directly.
    refreshText->setAttribute(Qt::WA_TransparentForMouseEvents);
    rb->addWidget(refreshIcon);
    rb->addWidget(_refreshSpinner);
    rb->addWidget(refreshText);
    // A push button works out its size from its own text and icon, which are empty here, so the
    // room for the laid-in parts is set by hand.
    _refreshButton->setMinimumWidth(110);
    connect(_refreshButton, &QPushButton::clicked, this, [this] {
        _people.fetchStaffApi();
    });
}

void RestaurantStaffView::_addSearchAndRoleChips(QVBoxLayout *col, QWidget *card)
{
    _searchField = new ui::ListSearchField(QStringLiteral("Search by staff member (name, email, phone or role)..."), card);
    _searchField->setObjectName(QStringLiteral("staffSearch"));
    // The app's filled fields are taller; this one is the kit's field at 40 px.
    _searchField->setProperty("variant", QVariant());
    ui::styleLineEdit(_searchField, ui::formFieldLook(), 40);
    _searchField->setMinimumWidth(0);
    col->addWidget(_searchField);
    // The text is not stored on the side; _rebuild() reads it from the field when it runs.
    connect(_searchField, &QLineEdit::textChanged, this, [this] { _scheduleRebuild(); });

    QHBoxLayout *chips = nullptr;
    col->addWidget(ui::chipStrip(38, &chips, true));
    // Must be the first chip made, because _refreshRoleChips() keeps the first entry and replaces
    // all that follows, the closing stretch included.
    chips->addWidget(_buildFilterChip(QStringLiteral("All")));
    chips->addStretch(1);
    _chipLayout = chips;
}

QPushButton *RestaurantStaffView::_buildFilterChip(const QString &roleName)
{
    auto *chip = ui::filterChip(roleName);
    chip->setObjectName(QStringLiteral("roleChip"));
    connect(chip, &QPushButton::clicked, this, [this, roleName] {
        // The click only records the role. The chip gets its selected look in _refreshHeader()
        // during the rebuild, so look and list change together.
        _roleFilter = roleName;
        _scheduleRebuild();
    });
    _chips << chip;
    return chip;
}

QWidget *RestaurantStaffView::_emptyState()
{
    // Made anew for each list, since the table or card host takes it over and it goes when the
    // list is dropped.
    auto *w = ui::emptyState(new ui::IconLabel(ui::Glyph::user, Theme::color(Theme::kTextMuted), 40, ui::kFineStroke),
                                    QStringLiteral("No staff members found"), Theme::kTextPrimary,
                                    QStringLiteral("Try adjusting your search or role filter"));
    w->setObjectName(QStringLiteral("staffEmpty"));
    return w;
}

// ---------------------------------------------------------------------------
// Export
// ---------------------------------------------------------------------------

void RestaurantStaffView::_exportStaffToCsv()
{
    if (!enforcePermission(_session, this, AccessAction::exportReports))
        return;
    // Exports all the staff held by the store; the search text and the chosen role do not narrow
    // the file.
    const auto staff = _people.staff.value();
    if (staff.isEmpty()) {
        notice::info(QStringLiteral("No staff members to export"));
        return;
    }
    RestaurantCsvExporter::exportCsv(csvText(staff), QStringLiteral("restaurant_staff_list"));
}

// ---------------------------------------------------------------------------
// Dialogs
// ---------------------------------------------------------------------------

OverlayDialog *RestaurantStaffView::_showAddStaffModal()
{
    // No member means a new one is added; _showEditStaffModal() uses the same dialog and passes
    // the member to change.
    auto *dialog = new StaffMemberDialog(this, _people, _session, _navigation, std::nullopt);
    dialog->openAndWait();
    return dialog;
}

OverlayDialog *RestaurantStaffView::_showEditStaffModal(const RestaurantStaff &member)
{
    auto *dialog = new StaffMemberDialog(this, _people, _session, _navigation, member);
    dialog->openAndWait();
    return dialog;
}

OverlayDialog *RestaurantStaffView::_confirmDeleteStaff(const RestaurantStaff &member)
{
    auto *dialog = new OverlayDialog(this, {.minCardWidth = 300, .maxCardWidth = 400, .widthFactor = 0.92});
    dialog->setObjectName(QStringLiteral("deleteStaffDialog"));
    auto *col = dialog->cardLayout();
    ui::addDeleteHead(col, QStringLiteral("Delete Staff Member?"),
                             QStringLiteral("Are you sure you want to remove ") + member.name
                                 + QStringLiteral(" from the staff list? This action cannot be undone."));
    auto *remove = ui::button(QStringLiteral("Delete"), ui::ButtonVariant::danger);
    remove->setObjectName(QStringLiteral("deleteButton"));
    col->addLayout(ui::cancelAndConfirm(dialog, remove));
    // The removal changes the store before the handler goes on, and the dialog may be gone by
    // then, so it is closed through a guarded pointer.
    QPointer<OverlayDialog> guard(dialog);
    // Copied because member refers to the data of a pooled row, which may be bound to somebody
    // else while the dialog is open. The handler captures the store and not the page for the same
    // independence.
    const QString id = member.id;
    connect(remove, &QPushButton::clicked, dialog, [guard, people = &_people, id, name = member.name] {
        // The store takes the row out at once, and puts it back unless the
        // backend took the removal.
        removeStaff(*people, id, name);
        // The removal task is not awaited, so the dialog closes without waiting for the backend;
        // removeStaff() reports the outcome later.
        if (guard)
            guard->accept();
    });
    dialog->openAndWait();
    return dialog;
}

} // namespace dinevo
