/*
 * Builds the module directory: a fixed table of grouped entries, a clickable row for each entry,
 * and a page that lays the groups out in pairs, side by side or stacked by width. A click on a row
 * goes through activate(), which puts the screen's access check before the owner's onItem
 * callback; the log-out entry calls onLogout. Badge counts are read from the navigation store when
 * a row is built and again when refreshBadges() is called, so the owner must call that after the
 * counts change. The page walks the table two groups at a time, so the number of groups has to
 * stay even.
 */
#include "platform/theme_palette.h"
#include "restaurant/views/main/module_directory.h"

#include "platform/theme.h"
#include "restaurant/controllers/access_rules.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/views/main/directory_card.h"
#include "shell/permission_guard.h"
#include "widgets/ui/looks.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/box_looks.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace dinevo {

namespace {

using Badge = DirectoryItem::Badge;

// The permission of an entry is the access table's for the screen it opens.
DirectoryItem entry(const char *title, const char *subtitle, ui::Glyph icon, QRgb accent, int code, const char *hubView,
                    const char *hubTitle = nullptr, Badge badge = Badge::none)
{
    DirectoryItem item;
    item.title = QString::fromUtf8(title);
    item.subtitle = QString::fromUtf8(subtitle);
    item.icon = icon;
    item.accent = accent;
    item.subViewCode = code;
    item.hubView = QString::fromLatin1(hubView);
    // Looked up by the screen name, so hubView must be set before this line.
    item.permission = AccessRules::screenPermission(item.hubView);
    // Without a title of its own, the opened screen is headed by the entry's title.
    item.hubTitle = hubTitle ? QString::fromUtf8(hubTitle) : item.title;
    item.badge = badge;
    return item;
}

// The rounded icon tile: the accent at low opacity, the icon in the accent.
class IconTile : public QWidget {
public:
    // A fixed square; corner radius and icon size are fractions of the side, so the tile keeps its
    // proportions at both sizes the rows use.
    IconTile(ui::Glyph icon, QRgb accent, int side, QWidget *parent) : QWidget(parent), _icon(icon), _accent(accent)
    {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::color(_accent, 0.12));
        p.drawRoundedRect(QRectF(rect()), width() * 0.3, width() * 0.3);
        // For a side of 36 the icon is 19.8 px wide with 8.1 px left around it; for 32 it is 17.6
        // px with 7.2 px.
        const qreal s = width() * 0.55;
        ui::paint(p, QRectF((width() - s) / 2, (height() - s) / 2, s, s), _icon, Theme::color(_accent), 1.7);
    }

private:
    ui::Glyph _icon;
    QRgb _accent;
};

// Creates the badge without text; DirectoryItemRow::setBadgeText() fills it and decides whether it
// shows.
QLabel *makeBadge(QRgb accent, QWidget *parent)
{
    auto *badge = new PaintedLabel(QString(), ui::tintLook(accent),
                                   parent);
    badge->setObjectName(QStringLiteral("DirectoryBadge"));
    badge->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold));
    badge->setContentsMargins(11, 2, 11, 2);
    // Keeps the badge at the size its text asks for, so the layout neither stretches nor squeezes
    // it.
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

// The log-out entry: a small light-red box with a red border.
class LogoutEntry : public QWidget {
public:
    // May stay empty; a click then does nothing.
    std::function<void()> onTap;
    LogoutEntry(const QString &text, QWidget *parent) : QWidget(parent), _text(text)
    {
        setObjectName(QStringLiteral("DirectoryLogoutEntry"));
        setCursor(Qt::PointingHandCursor);
        // Must come before the width is measured below, which uses the widget's own font.
        setFont(ui::font(ui::TextRole::strong));
        // The text's width plus the icon (18), the gap after it (8) and 16 px of padding on both
        // sides. A text 60 px wide gives 118: it starts at 42, ends at 102 and leaves 16 on the
        // right.
        const int w = QFontMetrics(font()).horizontalAdvance(_text) + 18 + 8 + 32;
        setFixedSize(w, 40);
        setToolTip(_text);
    }
    QString text() const { return _text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset is half of the 1.2 px pen, so the outer half of the border is not clipped at
        // the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
        p.setPen(QPen(Theme::color(Theme::kError, 0.45), 1.2));
        p.setBrush(Theme::color(Theme::kErrorTint, _hover ? 1.0 : 0.7));
        p.drawRoundedRect(r, 12, 12);
        ui::paint(p, QRectF(16, (height() - 18) / 2.0, 18, 18), ui::Glyph::logout, Theme::color(Theme::kError), 1.8);
        p.setPen(Theme::color(Theme::kError));
        p.setFont(font());
        // Starts after padding, icon and gap (16 + 18 + 8 = 42), the same numbers the
        // constructor's width is made of; change them together.
        p.drawText(QRectF(16 + 18 + 8, 0, width() - 42, height()), Qt::AlignVCenter | Qt::AlignLeft, _text);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acts on release inside the box, so a press can be called off by dragging away before
        // letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
            onTap();
    }
    void enterEvent(QEnterEvent *) override
    {
        _hover = true;
        update();
    }
    void leaveEvent(QEvent *) override
    {
        _hover = false;
        update();
    }

private:
    QString _text;
    // Raises the fill's opacity from 0.7 to 1.0 while the pointer is over the box.
    bool _hover = false;
};

} // namespace

// ---- ModuleDirectory ------------------------------------------------------

const QList<DirectoryGroup> &ModuleDirectory::groups()
{
    // Built once, on the first call, and kept until the program ends, so references to it stay
    // valid. The permissions are looked up at that moment too and not again. The order is the
    // page's order: groups 0 and 1 form the first pair, 2 and 3 the next. Titles serve as lookup
    // keys for item() and row(), so each must be unique.
    static const QList<DirectoryGroup> all{
        {QStringLiteral("MENU MANAGEMENT"),
         {entry("Menus", "Dining menus & timings", ui::Glyph::menuBook, Theme::kRed500, 19, "RestaurantMenusView"),
          entry("Menu Items", "Dishes catalog & pricing", ui::Glyph::cutlery, Theme::kOrange500, 8,
                "RestaurantMenuView"),
          entry("Item Categories", "Food categories & taxonomy", ui::Glyph::tag, Theme::kViolet500, 20,
                "RestaurantCategoriesView")}},
        {QStringLiteral("TABLES & SPACES"),
         {entry("Areas", "Dining zones & sections", ui::Glyph::map, Theme::kIndigo500, 6, "RestaurantAreasView"),
          entry("Tables", "Table layout & live occupancy", ui::Glyph::diningTable, Theme::kBlue500, 5,
                "RestaurantTablesView"),
          entry("Table QR Codes", "Contactless QR standees", ui::Glyph::qrCode, Theme::kEmerald500, 7,
                "RestaurantQRCodesView")}},
        {QStringLiteral("ORDERS & BILLING"),
         {entry("POS Terminal", "Quick billing & order checkout", ui::Glyph::posTerminal, Theme::kPrimary, 1,
                "RestaurantPosView"),
          entry("Kitchen KOT", "Kitchen live cooking tickets", ui::Glyph::cookingPot, Theme::kOrange500, 2,
                "RestaurantKotView", nullptr, Badge::pendingKots),
          entry("Orders", "Order receipts & history", ui::Glyph::receipt, Theme::kBlue500, 3, "RestaurantOrdersView",
                nullptr, Badge::activeOrders)}},
        {QStringLiteral("PEOPLE & CRM"),
         {entry("Customers", "Customer CRM & history", ui::Glyph::users, Theme::kBlue500, 12,
                "RestaurantCustomersView"),
          entry("Staff & Waiters", "Staff directory & shifts", ui::Glyph::user, Theme::kCyan500, 13,
                "RestaurantStaffView"),
          entry("Delivery Executives", "Delivery fleet & riders", ui::Glyph::truck, Theme::kTeal500, 14,
                "RestaurantDeliveryView")}},
        {QStringLiteral("EXPENSES"),
         {entry("Expenses", "Expense vouchers & bills", ui::Glyph::wallet, Theme::kRose500, 15,
                "RestaurantExpensesView"),
          entry("Expense Categories", "Procurement & expense heads", ui::Glyph::folder, Theme::kAmber600,
                21, "RestaurantExpenseCategoriesView")}},
        {QStringLiteral("PAYMENTS"),
         {entry("Payments", "Cash, UPI & card logs", ui::Glyph::creditCard, Theme::kEmerald500, 16,
                "RestaurantPaymentsView"),
          entry("Due Payments", "Customer credit dues & ledger", ui::Glyph::clock, Theme::kRose600, 22,
                "RestaurantDuePaymentsView", nullptr, Badge::duePayments)}},
        {QStringLiteral("SERVICE & BOOKINGS"),
         {entry("Waiter Call Requests", "Table service & buzzer alerts", ui::Glyph::bell, Theme::kPink500,
                11, "RestaurantWaiterRequestsView", nullptr, Badge::pendingWaiterCalls),
          entry("Table Reservations", "Guest bookings & calendar", ui::Glyph::calendarCheck, Theme::kViolet500, 10,
                "RestaurantReservationsView")}},
        {QStringLiteral("SETTINGS & CONFIGURATION"),
         {entry("Restaurant Settings", "Outlet info, tax rates & thermal printer", ui::Glyph::settings,
                Theme::kSlate500, 18, "RestaurantSettingsView"),
          entry("Branch Management", "Manage restaurant branches and outlets", ui::Glyph::storefront,
                Theme::kTeal600, 31, "RestaurantBranchManagementView")}},
        {QStringLiteral("SALES & OPERATIONS REPORTS"),
         {entry("Sales Report", "Revenue, cash & UPI splits", ui::Glyph::trendUp, Theme::kEmerald500, 23,
                "RestaurantSalesReportView"),
          entry("Item Report", "Quantity sold & item ranking", ui::Glyph::chart, Theme::kBlue500, 24,
                "RestaurantItemReportView"),
          entry("Category Report", "Category revenue share %", ui::Glyph::tag, Theme::kViolet500, 25,
                "RestaurantCategoryReportView"),
          entry("Delivery App Report", "Zomato, Swiggy vs direct", ui::Glyph::truck, Theme::kOrange500, 26,
                "RestaurantDeliveryReportView")}},
        {QStringLiteral("AUDIT & TAX REPORTS"),
         {entry("Expense Reports", "Expenses & net margin %", ui::Glyph::trendUp, Theme::kRose500, 27,
                "RestaurantExpenseReportView"),
          entry("Cancelled Order Report", "Cancelled orders & lost sales", ui::Glyph::close, Theme::kRed500, 28,
                "RestaurantCancelledOrdersReportView", "Cancelled Order Report"),
          entry("Removed KOT Item Report", "Voided items from kitchen", ui::Glyph::wallet, Theme::kRed600, 29,
                "RestaurantRemovedKotItemsReportView", "Removed KOT Item Report"),
          entry("Tax Report", "GST CGST & SGST collections", ui::Glyph::percent, Theme::kBlue600, 30,
                "RestaurantTaxReportView")}},
    };
    return all;
}

// Matches the title exactly, letter case included, and returns a copy of the entry, or nothing
// when no group has it.
std::optional<DirectoryItem> ModuleDirectory::item(const QString &title)
{
    for (const auto &group : groups())
        for (const auto &it : group.items)
            if (it.title == title)
                return it;
    return std::nullopt;
}

// Turns a badge kind into its text from the store's current count, for example 3 waiting tickets
// into "3 KOTs". The words carry their own leading space because the number is put directly in
// front of them.
std::optional<QString> ModuleDirectory::badgeText(DirectoryItem::Badge badge, const NavigationStore &navigation)
{
    int count = 0;
    QString word;
    // There is no default branch: a kind added to the enum without a case here would leave the
    // count at 0 and so show no badge.
    switch (badge) {
    case Badge::none:
        return std::nullopt;
    case Badge::pendingKots:
        count = navigation.pendingKotsCount();
        word = QStringLiteral(" KOTs");
        break;
    case Badge::activeOrders:
        count = navigation.activeOrdersCount();
        word = QStringLiteral(" Active");
        break;
    case Badge::duePayments:
        count = navigation.unpaidDuePaymentsCount();
        word = QStringLiteral(" Due");
        break;
    case Badge::pendingWaiterCalls:
        count = navigation.pendingWaiterCallsCount();
        word = QStringLiteral(" Pending");
        break;
    }
    // Nothing to report means no badge at all rather than one that reads "0".
    if (count <= 0)
        return std::nullopt;
    return QString::number(count) + word;
}

// ---- DirectoryItemRow -----------------------------------------------------

DirectoryItemRow::DirectoryItemRow(const DirectoryItem &item, bool compact, bool isLast,
                                   const std::optional<QString> &badgeText, QWidget *parent)
    : QWidget(parent), _item(item), _compact(compact), _isLast(isLast)
{
    setObjectName(QStringLiteral("DirectoryItem_") + item.title);
    setCursor(Qt::PointingHandCursor);
    setToolTip(item.title);
    // Compact rows get a smaller tile and, below, 10 instead of 12 px of vertical margin.
    const int tile = compact ? 32 : 36;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, compact ? 10 : 12, 14, compact ? 10 : 12);
    row->setSpacing(12);
    row->addWidget(new IconTile(item.icon, item.accent, tile, this), 0, Qt::AlignVCenter);
    // Left margin, tile and spacing: 14 + 32 + 12 = 58 in a compact row, 14 + 36 + 12 = 62
    // otherwise. paintEvent() starts the divider here so that it lines up with the texts; it must
    // follow any change to the margins above.
    _textLeft = 14 + tile + 12;

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QFont titleFont = ui::font(ui::TextRole::body, QFont::Bold);
    const QFont subtitleFont = ui::font(ui::TextRole::caption, QFont::Normal);
    // Created before the branch because both layouts place it: beside the title in a compact row,
    // before the arrow in the other.
    _badge = makeBadge(item.accent, this);
    // A compact row keeps title and subtitle on one line each and shortens them when space runs
    // out, so its height does not depend on the width.
    if (compact) {
        auto *titleLine = new QHBoxLayout;
        titleLine->setSpacing(8);
        auto *title = new ElidedLabel(item.title, this);
        title->setObjectName(QStringLiteral("DirectoryItemTitle"));
        title->setFont(titleFont);
        title->setColor(Theme::color(Theme::kTextPrimary));
        titleLine->addWidget(title, 0);
        titleLine->addWidget(_badge, 0, Qt::AlignVCenter);
        // Takes up the spare width, which keeps the badge right after the title instead of at the
        // far end.
        titleLine->addStretch(1);
        texts->addLayout(titleLine);
        auto *subtitle = new ElidedLabel(item.subtitle, this);
        subtitle->setObjectName(QStringLiteral("DirectoryItemSubtitle"));
        subtitle->setFont(subtitleFont);
        subtitle->setColor(Theme::color(Theme::kTextSecondary));
        texts->addWidget(subtitle);
        // The title gives way to the badge and the arrow.
        title->setMinimumWidth(0);
        title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    } else {
        // The roomier row wraps long texts instead of cutting them, so it can grow taller in a
        // narrow column.
        auto *title = new QLabel(item.title, this);
        title->setObjectName(QStringLiteral("DirectoryItemTitle"));
        title->setWordWrap(true);
        title->setFont(titleFont);
        setTextColor(title, Theme::color(Theme::kTextPrimary));
        texts->addWidget(title);
        auto *subtitle = new QLabel(item.subtitle, this);
        subtitle->setObjectName(QStringLiteral("DirectoryItemSubtitle"));
        subtitle->setWordWrap(true);
        subtitle->setFont(subtitleFont);
        setTextColor(subtitle, Theme::color(Theme::kTextSecondary));
        texts->addWidget(subtitle);
    }
    // The texts take all the spare width, which pushes what follows to the right edge.
    row->addLayout(texts, 1);
    if (!compact)
        row->addWidget(_badge, 0, Qt::AlignVCenter);
    row->addWidget(new ui::IconLabel(ui::Glyph::chevronRight, Theme::color(Theme::kTextMuted), 16, ui::kFineStroke, this), 0,
                   Qt::AlignVCenter);
    // Comes last because it needs the badge to exist; it also hides the badge when there is no
    // text.
    setBadgeText(badgeText);
}

// No value hides the badge, and a hidden widget takes no room in its layout, so the texts gain the
// space.
void DirectoryItemRow::setBadgeText(const std::optional<QString> &text)
{
    _badgeText = text;
    _badge->setText(text.value_or(QString()));
    _badge->setVisible(text.has_value());
}

// Paints the hover tint first and the divider over it, both beneath the child widgets. The tint
// follows the card's rounded corners on the first and last row, because the row itself is a plain
// rectangle that would otherwise paint over them.
void DirectoryItemRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (_hover) {
        p.setRenderHint(QPainter::Antialiasing);
        const QLayout *rows = parentWidget() ? parentWidget()->layout() : nullptr;
        // Found from the row's place in the card's layout at paint time. This relies on that
        // layout holding nothing ahead of the rows; without a parent or a layout the row counts as
        // not first.
        const bool first = rows && rows->indexOf(const_cast<DirectoryItemRow *>(this)) == 0;
        // Keeps the tint 1 px inside the card's border at the sides, and at the top or bottom only
        // where the row touches the card's edge, so that neighbouring rows meet without a gap.
        const QRectF r = QRectF(rect()).adjusted(1, first ? 1 : 0, -1, _isLast ? -1 : 0);
        // The card's radius of 18 less the 1 px inset, so that tint and border curve in parallel.
        // A row in the middle uses 0 for both values and gets square corners.
        const qreal top = first ? 17 : 0;
        const qreal bottom = _isLast ? 17 : 0;
        QPainterPath path;
        // Goes clockwise from just below the top left corner: each arc turns 90 degrees and each
        // line runs to the start of the next arc. With a radius of 0 the arcs vanish and the lines
        // meet in the corners.
        path.moveTo(r.left(), r.top() + top);
        path.arcTo(QRectF(r.left(), r.top(), 2 * top, 2 * top), 180, -90);
        path.lineTo(r.right() - top, r.top());
        path.arcTo(QRectF(r.right() - 2 * top, r.top(), 2 * top, 2 * top), 90, -90);
        path.lineTo(r.right(), r.bottom() - bottom);
        path.arcTo(QRectF(r.right() - 2 * bottom, r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0, -90);
        path.lineTo(r.left() + bottom, r.bottom());
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
        path.closeSubpath();
        p.fillPath(path, Theme::color(_item.accent, 0.05));
        // Switched off again so that the divider looks the same whether or not the row is hovered.
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    // The last row has no divider, as the card's own border closes it off.
    if (!_isLast) {
        p.setPen(QPen(Theme::color(Theme::kBorder), 1));
        p.drawLine(QPointF(_textLeft, height() - 0.5), QPointF(width(), height() - 0.5));
    }
}

void DirectoryItemRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release inside the row counts, so dragging off the row cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void DirectoryItemRow::enterEvent(QEnterEvent *)
{
    _hover = true;
    update();
}

void DirectoryItemRow::leaveEvent(QEvent *)
{
    _hover = false;
    update();
}

// ---- ModuleDirectoryView --------------------------------------------------

ModuleDirectoryView::ModuleDirectoryView(Variant variant, SessionStore &session, NavigationStore &navigation,
                                         QWidget *header, QWidget *parent)
    : QWidget(parent), _variant(variant), _session(session), _navigation(navigation), _header(header)
{
    setObjectName(QStringLiteral("ModuleDirectoryView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header is optional. Setting the parent hands its ownership to this view, so the caller
    // must not delete it later.
    if (_header) {
        _header->setParent(this);
        column->addWidget(_header);
    }
    column->addSpacing(18);

    const auto &all = ModuleDirectory::groups();
    // Ten groups make five pairs; pair 2, for example, takes groups 4 and 5. The integer division
    // would leave out the last group of an odd count.
    for (int pair = 0; pair < all.size() / 2; ++pair) {
        if (pair > 0)
            column->addSpacing(16);
        // The direction is only a starting value; _applyWidth() at the end of the constructor sets
        // the one that fits.
        auto *layout = new QBoxLayout(QBoxLayout::LeftToRight);
        layout->setSpacing(16);
        for (int side = 0; side < 2; ++side) {
            QWidget *group = _buildSettingsGroup(all[pair * 2 + side]);
            // Equal stretch gives both groups the same width, and the top alignment keeps the
            // shorter one from being centred beside the taller.
            layout->addWidget(group, 1, Qt::AlignTop);
            _groupBoxes.append(group);
        }
        column->addLayout(layout);
        _pairs.append(layout);
    }

    column->addSpacing(24);
    auto *logout = new LogoutEntry(
        variant == Variant::hub ? QStringLiteral("Log Out") : QStringLiteral("Logout"), this);
    // The callback is read at the time of the tap, so the owner may set or replace it after
    // construction.
    logout->onTap = [this] {
        if (onLogout)
            onLogout();
    };
    _logout = logout;
    column->addWidget(logout, 0, Qt::AlignRight);
    if (variant == Variant::mainScreen)
        column->addSpacing(28);
    // Absorbs spare height, so the groups stay together at the top of a tall window.
    column->addStretch(1);
    _applyWidth(width());
}

QWidget *ModuleDirectoryView::_buildSettingsGroup(const DirectoryGroup &group)
{
    // An empty group still returns a widget, of size zero, so that each pair keeps two members and
    // the caller needs no null check.
    if (group.items.isEmpty()) {
        auto *nothing = new QWidget(this);
        nothing->setFixedSize(0, 0);
        return nothing;
    }
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("DirectoryGroup_") + group.caption);
    // Lets the box shrink but not grow past the height its content asks for.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *caption = new QLabel(group.caption, box);
    caption->setObjectName(QStringLiteral("DirectoryGroupCaption"));
    caption->setFont(ui::font(ui::TextRole::overline, QFont::ExtraBold));
    setTextColor(caption, Theme::color(Theme::kTextSecondary));
    caption->setContentsMargins(7, 0, 0, 0);
    column->addWidget(caption);
    auto *card = new DirectoryCard(box);
    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < group.items.size(); ++i) {
        const DirectoryItem &item = group.items[i];
        const auto badge = ModuleDirectory::badgeText(item.badge, _navigation);
        // The main screen uses compact rows. The last row is told so, since it draws no divider
        // and rounds the tint's lower corners.
        auto *row = new DirectoryItemRow(item, _variant == Variant::mainScreen, i == group.items.size() - 1, badge,
                                         card);
        // The entry is read from the row when it is clicked; the row sends the signal itself, so
        // it is alive at that point.
        connect(row, &DirectoryItemRow::clicked, this, [this, row] { activate(row->item()); });
        rows->addWidget(row);
    }
    column->addWidget(card);
    return box;
}

// Opens an entry by way of the access check, which receives the actual step as a callback.
void ModuleDirectoryView::activate(const DirectoryItem &item)
{
    // The callback may run after this view is gone; the guarded pointer then reads as null and
    // nothing is called. The entry is captured by value for the same reason, since the reference
    // can point into a row of this view.
    QPointer<ModuleDirectoryView> self(this);
    auto action = [self, item] {
        if (self && self->onItem)
            self->onItem(item);
    };
    enforceScreenAccess(_session, this, item.hubView, action);
}

// Searches the widget tree anew on each call, so there is no separate list of rows to keep in
// step.
QList<DirectoryItemRow *> ModuleDirectoryView::rows() const
{
    return findChildren<DirectoryItemRow *>();
}

// Compares the exact title and returns null when no row has it, so callers must check.
DirectoryItemRow *ModuleDirectoryView::row(const QString &title) const
{
    for (auto *r : rows())
        if (r->item().title == title)
            return r;
    return nullptr;
}

// Updates the existing rows in place, without building them again, so hover state and layout
// direction are kept.
void ModuleDirectoryView::refreshBadges()
{
    for (auto *r : rows())
        r->setBadgeText(ModuleDirectory::badgeText(r->item().badge, _navigation));
}

void ModuleDirectoryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The base class handles the event first; the layout is then switched only if the new width
    // crosses the column limit.
    _applyWidth(width());
}

void ModuleDirectoryView::_applyWidth(int width)
{
    const bool two = ModuleDirectory::usesTwoColumns(width);
    // The flag alone is not enough: the pairs start out left to right whatever it says, so the
    // first pair's real direction is compared too. Otherwise a first call with a narrow width
    // could return early and leave the pairs side by side.
    if (two == _twoColumns && !_pairs.isEmpty() && _pairs.first()->direction() == (two ? QBoxLayout::LeftToRight
                                                                                          : QBoxLayout::TopToBottom))
        return;
    _twoColumns = two;
    for (auto *pair : std::as_const(_pairs)) {
        pair->setDirection(two ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // Stretch acts along the layout's direction. Side by side, 1 and 1 share the width
        // equally; stacked, it would share out height, so it is reset to 0 and each group keeps
        // its natural height.
        for (int i = 0; i < pair->count(); ++i)
            pair->setStretch(i, two ? 1 : 0);
    }
}

} // namespace dinevo
