/*
 * Builds and paints the shell's top bar: a logo tile, the restaurant and branch names, shortcut
 * chips and three count badges. Values flow one way: a change in the session or kitchen store
 * fires a notifier, which schedules a refresh, and the refresh pushes names, logo and counts into
 * the child widgets. Clicks travel the other way as signals, so the bar asks for a page, the
 * profile or the branch picker but opens nothing itself. The functions in top_bar take their
 * widgets and prefixes as arguments and hold no state of their own.
 */
#include "platform/theme_palette.h"
#include "shell/shell_top_bar.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"

#include "platform/app_settings.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "widgets/app_assets.h"
#include "widgets/ui/icons.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/button.h"
#include "widgets/ui/link_button.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace {
// Splits full addresses from the rest in two places: logoAddress returns them unchanged, and
// showLogoAndBadges keeps them from being taken for a file on disk.
bool isWebAddress(const QString &text)
{
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}
} // namespace

// ---- TopBarBadgeButton ----------------------------------------------------

TopBarBadgeButton::TopBarBadgeButton(const QString &assetPath, QWidget *parent) : QWidget(parent)
{
    // Room for the bubble that overhangs the tile by 4 px up and right.
    setFixedSize(36 + 6, 36 + 6);
    setCursor(Qt::PointingHandCursor);
    _picture = AppAssets::pixmap(assetPath, QSize(22, 22));
}

// An empty result is the sign for "no bubble", which paintEvent relies on. Counts of 1 to 99 are
// shown as they are: 99 gives "99", 100 gives "99+", and 0 or a negative count gives nothing.
QString TopBarBadgeButton::badgeText(qint64 count)
{
    if (count <= 0)
        return {};
    if (count >= 100)
        return QStringLiteral("99+");
    return QString::number(count);
}

void TopBarBadgeButton::setCount(qint64 count)
{
    _count = count;
    update();
}

void TopBarBadgeButton::setLabel(const QString &tooltip)
{
    setToolTip(tooltip);
}

void TopBarBadgeButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The tile starts 6 px down and ends 6 px short of the widget's right edge, leaving that strip
    // free for the bubble. QPainter clips to the widget, so moving the tile means changing the
    // fixed size in the constructor too.
    const QRectF tile(0, 6, 36, 36);
    p.setPen(QPen(Theme::color(Theme::kBorder), 1));
    p.setBrush(Theme::color(Theme::kSlate50));
    // The half pixel inset puts the 1 px outline on pixel centres and keeps it inside the tile.
    p.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QRectF inner(tile.center().x() - 11, tile.center().y() - 11, 22, 22);
    if (!_picture.isNull()) {
        // A pixmap's size is in device pixels, while the painter works in logical ones. A 44 px
        // picture with a ratio of 2 counts as 22 here, so it stays centred on dense screens.
        const QSizeF ps = QSizeF(_picture.size()) / _picture.devicePixelRatio();
        p.drawPixmap(QPointF(inner.center().x() - ps.width() / 2, inner.center().y() - ps.height() / 2), _picture);
    } else {
        // The bell stands in when the asset gave no picture, so the button never shows an empty
        // tile.
        ui::paint(p, QRectF(tile.center().x() - 9, tile.center().y() - 9, 18, 18), ui::Glyph::bell,
                          Theme::color(Theme::kTextSecondary), ui::kFineStroke);
    }
    const QString text = badgeText(_count);
    if (text.isEmpty())
        return;
    QFont f = ui::font(ui::TextRole::micro, QFont::Bold);
    p.setFont(f);
    const int textW = QFontMetrics(f).horizontalAdvance(text);
    // One digit would make a bubble narrower than it is high, so the width never falls below the
    // height of 17; with a corner radius of 8.5 that is a circle. Longer text gets 4 px on each
    // side: 20 px of text makes a 28 px pill.
    const double bw = qMax(17.0, textW + 8.0);
    // Anchored by its right edge, so wider text grows to the left over the tile and not out of the
    // widget. The right edge is at 36 + 4 = 40 and the top at 6 - 4 = 2, which leaves room for the
    // white outline within 42.
    const QRectF bubble(tile.right() + 4 - bw, tile.top() - 4, bw, 17);
    p.setPen(QPen(Theme::color(Theme::kWhite), 1.5));
    p.setBrush(Theme::color(Theme::kError));
    p.drawRoundedRect(bubble, 8.5, 8.5);
    p.setPen(Theme::color(Theme::kWhite));
    p.drawText(bubble, Qt::AlignCenter, text);
}

void TopBarBadgeButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget where the press began, even if the pointer has left it
    // since. The position check lets the user cancel a click by dragging off before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// ---- LogoTile -------------------------------------------------------------

LogoTile::LogoTile(int side, QWidget *parent) : QWidget(parent), _side(side)
{
    setObjectName(QStringLiteral("LogoTile"));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
}

// The restaurant's own logo wins over the user's profile photo, and blank text counts as missing.
// With neither, the result is nullopt, and show turns to the local photo or the initial.
std::optional<QString> LogoTile::logoAddress(const std::optional<RestaurantInfo> &restaurant,
                                             const std::optional<RestaurantAuthUser> &user)
{
    QString address;
    if (restaurant && restaurant->logoUrl && !restaurant->logoUrl->trimmed().isEmpty())
        address = restaurant->logoUrl->trimmed();
    else if (user && user->profilePhotoUrl && !user->profilePhotoUrl->trimmed().isEmpty())
        address = user->profilePhotoUrl->trimmed();
    if (address.isEmpty())
        return std::nullopt;
    if (isWebAddress(address))
        return address;
    // A path from the backend may come with or without its leading slash. Both "uploads/a.png" and
    // "/uploads/a.png" end up as the base address followed by "/uploads/a.png".
    if (!address.startsWith(QLatin1Char('/')))
        address.prepend(QLatin1Char('/'));
    return AppSettings::backendBaseUrl() + address;
}

// Takes the first non-empty name, in the order of the parameters, and returns its first letter in
// upper case: " bella" gives "B". The fallback letter is used when no name is left after trimming.
QString LogoTile::initial(const QString &restaurantName, const std::optional<RestaurantInfo> &restaurant,
                          const std::optional<RestaurantAuthUser> &user, QChar fallback)
{
    QString name = restaurantName;
    if (name.isEmpty() && restaurant && !restaurant->name.isEmpty())
        name = restaurant->name;
    if (name.isEmpty() && user && !user->name.isEmpty())
        name = user->name;
    name = name.trimmed();
    if (name.isEmpty())
        return QString(fallback).toUpper();
    return name.left(1).toUpper();
}

// Called on each refresh, so it must be cheap when nothing about the logo has changed. The initial
// is stored first, since it can change while the address stays the same.
void LogoTile::show(const std::optional<QString> &address, const QString &localPhoto, const QString &initial)
{
    _initial = initial;
    const QString wanted = address.value_or(QString());
    // The same address is not fetched again while its picture is shown or on its way. After a
    // failed fetch both conditions are false, so the next call tries once more.
    if (wanted == _address && (!_picture.isNull() || _loading)) {
        update();
        return;
    }
    _address = wanted;
    _picture = QPixmap();
    _loading = false;
    // The callback below does not compare addresses. It relies on the earlier request being
    // dropped here, or a late picture could appear under the new address.
    _fetcher.drop();
    if (!wanted.isEmpty()) {
        // Pictures come only from http(s) addresses.
        _loading = true;
        // _loading is set before this call, so even a callback that ran at once would have the
        // last word on it.
        _fetcher.fetch(wanted, [this](const QPixmap &pm) {
            _loading = false;
            _picture = pm; // a failed picture leaves the initial
            update();
        });
    } else if (!localPhoto.isEmpty() && QFileInfo(localPhoto).isFile()) {
        _picture = QPixmap(localPhoto);
    }
    update();
}

void LogoTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = rect();
    QPainterPath clip;
    clip.addRoundedRect(r, 10, 10);
    p.setClipPath(clip);
    // One of three faces is painted: the picture, the loading arc, or the initial on a gradient.
    // The early returns keep them exclusive, and all of them are cut to the rounded clip set
    // above.
    if (!_picture.isNull()) {
        // Scaled to cover the tile, with the excess cut evenly from both sides. On a 36 px tile a
        // 100 x 50 picture becomes 72 x 36 and is drawn from x = -18.
        const QPixmap cover = _picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawPixmap(QPointF((width() - cover.width()) / 2.0, (height() - cover.height()) / 2.0), cover);
        return;
    }
    if (_loading) {
        p.fillRect(r, Theme::color(Theme::kSlate100));
        p.setPen(QPen(Theme::color(Theme::kPrimary), 1.6));
        // Qt counts arc angles in sixteenths of a degree, so this is three quarters of a circle.
        p.drawArc(QRectF(r.center().x() - 6, r.center().y() - 6, 12, 12), 0, 270 * 16);
        return;
    }
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, Theme::color(Theme::kSlate600));
    g.setColorAt(1, Theme::color(Theme::kSlate800));
    p.fillRect(r, g);
    p.setPen(Theme::color(Theme::kWhite));
    // The initial fills a share of the tile, whatever its side: a size no text role names.
    p.setFont(Theme::font(_side * 0.45, QFont::Bold));
    p.drawText(r, Qt::AlignCenter, _initial);
}

void LogoTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// ---- Shared parts -----------------------------------------------------------

namespace top_bar {

// Hands the two widgets back through the reference parameters, because the caller needs them to
// connect clicks and set texts. They belong to the bar; the returned column has no parent until
// the caller adds it to a layout.
QVBoxLayout *titleColumn(QWidget *bar, const QString &prefix, bool hoverTint, QLabel *&name, QPushButton *&branch)
{
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    name = new QLabel(bar);
    name->setObjectName(prefix + QStringLiteral("RestaurantName"));
    name->setFont(ui::font(ui::TextRole::heading, QFont::ExtraBold, -0.2));
    setTextColor(name, Theme::color(Theme::kTextPrimary));
    // With an Ignored width the text's length puts no demand on the layout, so a long restaurant
    // name cannot force the bar wider. The branch selector gets the same policy.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *selector = new ui::LinkButton({},
                                        {.text = Theme::color(Theme::kTextSecondary),
                                         .hoverText = hoverTint ? Theme::color(Theme::kPrimary) : QColor(),
                                         .underlineOnHover = false,
                                         .alignment = Qt::AlignLeft | Qt::AlignVCenter},
                                        bar);
    selector->setTrailingGlyph(ui::Glyph::chevronDown); // it opens the branch list
    branch = selector;
    branch->setObjectName(prefix + QStringLiteral("BranchSelector"));
    branch->setFont(ui::font(ui::TextRole::caption, QFont::DemiBold));
    branch->setIcon(ui::icon(ui::Glyph::storefront, Theme::color(Theme::kTextSecondary), 14, ui::kFineStroke));
    branch->setIconSize(QSize(14, 14));
    branch->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(name);
    column->addWidget(branch);
    return column;
}

// The notifiers report only later changes, so the caller must do its first refresh itself. Each
// one unregisters when destroyed, which is why they go into a vector that the caller keeps for as
// long as it wants to be told.
void watchShownValues(SessionStore &session, KitchenStore &kitchen, const std::function<void()> &schedule,
                      std::vector<QPropertyNotifier> &notifiers)
{
    notifiers.push_back(session.restaurantName.addNotifier(schedule));
    notifiers.push_back(session.activeBranchName.addNotifier(schedule));
    notifiers.push_back(session.currentRestaurant.addNotifier(schedule));
    notifiers.push_back(session.currentUser.addNotifier(schedule));
    notifiers.push_back(session.profilePhotoUrl.addNotifier(schedule));
    notifiers.push_back(kitchen.dashboardData.addNotifier(schedule));
}

// Works on widgets passed in, so all three badges and the logo must already exist.
void showLogoAndBadges(const SessionStore &session, const KitchenStore &kitchen, QChar fallback, LogoTile *logo,
                       TopBarBadgeButton *orders, TopBarBadgeButton *reservations, TopBarBadgeButton *requests,
                       const QString &ordersTip)
{
    // The profile photo serves as a local file only when it is not a web address. LogoTile::show
    // looks at it only if logoAddress found nothing.
    const auto photo = session.profilePhotoUrl.value();
    QString localPhoto;
    if (photo && !photo->isEmpty() && !isWebAddress(*photo))
        localPhoto = *photo;
    logo->show(LogoTile::logoAddress(session.currentRestaurant.value(), session.currentUser.value()), localPhoto,
               LogoTile::initial(session.restaurantName.value(), session.currentRestaurant.value(),
                                 session.currentUser.value(), fallback));

    const auto dashboard = kitchen.dashboardData.value();
    // Until dashboard data exists the counts are zero, which hides the bubbles.
    const qint64 orderCount = dashboard ? dashboard->headerBadges.todayOrdersCount : 0;
    const qint64 reservationCount = dashboard ? dashboard->headerBadges.todayReservationsCount : 0;
    const qint64 requestCount = dashboard ? dashboard->headerBadges.activeWaiterRequestsCount : 0;
    orders->setCount(orderCount);
    // The tooltip carries the exact count, even where the bubble is capped: 250 orders show "99+"
    // but read "(250)" here.
    orders->setLabel(ordersTip.arg(orderCount));
    reservations->setCount(reservationCount);
    reservations->setLabel(QStringLiteral("New Reservations (%1)").arg(reservationCount));
    requests->setCount(requestCount);
    requests->setLabel(QStringLiteral("Waiter Requests (%1)").arg(requestCount));
}

} // namespace top_bar

// ---- ShellTopBar ----------------------------------------------------------

QString ShellTopBar::nameLine(const QString &restaurantName)
{
    return restaurantName.isEmpty() ? QStringLiteral("Dinevo") : restaurantName;
}

QString ShellTopBar::branchLine(const QString &activeBranchName)
{
    return activeBranchName.isEmpty() ? QStringLiteral("Main Branch") : activeBranchName;
}

ShellTopBar::ShellTopBar(SessionStore &session, KitchenStore &kitchen, QWidget *parent)
    : QWidget(parent), _session(session), _kitchen(kitchen)
{
    setObjectName(QStringLiteral("ShellTopBar"));
    // paintEvent fills only a rounded card, so the corners outside it have to stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    castSoftShadow(this, {.radius = Theme::kRadiusLarge, .blur = 18, .dy = 4, .colour = Theme::color(Theme::kSlate900, 0.06)});

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);

    _logo = new LogoTile(36, this);
    connect(_logo, &LogoTile::clicked, this, &ShellTopBar::profileRequested);
    row->addWidget(_logo);

    auto *textColumn = top_bar::titleColumn(this, QStringLiteral("TopBar"), true, _name, _branch);
    _branch->setLayoutDirection(Qt::LeftToRight);
    connect(_branch, &QPushButton::clicked, this, &ShellTopBar::branchPickerRequested);
    // The stretch of 1 gives the names all the width that the chips and badges leave over.
    row->addLayout(textColumn, 1);

    row->addLayout(_buildShortcutChips());
    row->addSpacing(6);
    row->addLayout(_buildBadges());

    // The notifiers' callback holds a guarded pointer instead of a bare this, so a call that comes
    // after the bar is gone does nothing.
    QPointer<ShellTopBar> self(this);
    auto schedule = [self] {
        if (self)
            self->_scheduleRefresh();
    };
    top_bar::watchShownValues(_session, _kitchen, schedule, _notifiers);
    // Fills in the current values at once. It must come after all the parts are built, since
    // _refresh uses the labels, logo and badges without checking them for null.
    _refresh();
}

QHBoxLayout *ShellTopBar::_buildShortcutChips()
{
    struct Chip {
        const char *text;
        ui::Glyph icon;
    };
    const Chip chips[] = {{"WhatsApp Setting", ui::Glyph::message},
                          {"Invoice Templates", ui::Glyph::receipt},
                          {"Edit", ui::Glyph::pencil}};
    // Small shortcuts tinted in the seed colour.
    auto *chipRow = new QHBoxLayout;
    chipRow->setSpacing(8);
    for (const Chip &c : chips) {
        auto *chip = new ui::Button(QString::fromLatin1(c.text), ui::ButtonVariant::soft, ui::ButtonSize::small, this);
        chip->setFont(ui::font(ui::TextRole::tag));
        chip->setIcon(ui::icon(c.icon, Theme::color(Theme::kPrimary), 14, ui::kFineStroke));
        chip->setIconSize(QSize(14, 14));
        // Keeps the full text on the chip itself, because resizeEvent clears the visible text and
        // needs it back later. The tooltip still names the chip while only its icon shows.
        chip->setProperty("label", QString::fromLatin1(c.text));
        chip->setToolTip(QString::fromLatin1(c.text));
        chipRow->addWidget(chip);
        _chips.append(chip);
    }
    // The connections go by position, so their order must match the chips array above. Inserting
    // or moving an entry there means changing these indexes too.
    connect(_chips[0], &QPushButton::clicked, this, [this] { emit pageRequested(29, QStringLiteral("WhatsApp Settings")); });
    connect(_chips[1], &QPushButton::clicked, this, [this] { emit pageRequested(30, QStringLiteral("Invoice Templates")); });
    connect(_chips[2], &QPushButton::clicked, this, &ShellTopBar::profileRequested);
    return chipRow;
}

QHBoxLayout *ShellTopBar::_buildBadges()
{
    auto *badges = new QHBoxLayout;
    badges->setSpacing(12);
    _orders = new TopBarBadgeButton(QStringLiteral("assets/business_tools/carts.png"), this);
    _orders->setObjectName(QStringLiteral("BadgeTodayOrders"));
    _reservations = new TopBarBadgeButton(QStringLiteral("assets/business_tools/reservation.png"), this);
    _reservations->setObjectName(QStringLiteral("BadgeReservations"));
    _requests = new TopBarBadgeButton(QStringLiteral("assets/business_tools/request.png"), this);
    _requests->setObjectName(QStringLiteral("BadgeWaiterRequests"));
    connect(_orders, &TopBarBadgeButton::clicked, this, [this] { emit pageRequested(3, QStringLiteral("Orders")); });
    connect(_reservations, &TopBarBadgeButton::clicked, this, [this] { emit pageRequested(11, QStringLiteral("Reservations")); });
    connect(_requests, &TopBarBadgeButton::clicked, this, [this] { emit pageRequested(13, QStringLiteral("Waiter Requests")); });
    badges->addWidget(_orders);
    badges->addWidget(_reservations);
    badges->addWidget(_requests);
    return badges;
}

void ShellTopBar::_scheduleRefresh()
{
    _refreshCall.schedule();
}

void ShellTopBar::_refresh()
{
    const QString name = nameLine(_session.restaurantName.value());
    _name->setText(name);
    // The leading space sets the text a little apart from the storefront icon.
    _branch->setText(QStringLiteral(" ") + branchLine(_session.activeBranchName.value()));
    top_bar::showLogoAndBadges(_session, _kitchen, QLatin1Char('D'), _logo, _orders, _reservations, _requests,
                               QStringLiteral("Today Orders (%1)"));
}

// Below kCompactBelow the chips shrink to their icons, leaving more width for the names; above it
// their stored labels return. as_const keeps the loop from detaching the shared list.
void ShellTopBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool compact = width() < kCompactBelow;
    for (auto *chip : std::as_const(_chips))
        chip->setText(compact ? QString() : chip->property("label").toString());
}

void ShellTopBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(path, Theme::color(Theme::kWhite));
    p.setPen(QPen(Theme::color(Theme::kBorder), 1));
    p.drawPath(path);
}

} // namespace dinevo
