// The reservations screen's hero card: title, Sync and New Reservation,
// and the booking figures.

#include "restaurant/views/reservations/restaurant_reservations_view.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "shell/app_screen_wrapper.h"
#include "shell/permission_guard.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/icon_tile.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/surface.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// The calendar tile beside the screen's title and subtitle.
QWidget *heroTitle()
{
    auto *titleHost = new QWidget;
    auto *th = new QHBoxLayout(titleHost);
    th->setContentsMargins(0, 0, 0, 0);
    th->setSpacing(12);
    auto *icon = new ui::IconLabel(ui::Glyph::calendarCheck, Theme::color(Theme::kWhite), 22, ui::kFineStroke);
    icon->setFixedSize(44, 44);
    th->addWidget(ui::iconTile(icon, {.brandFill = true, .radius = Theme::kRadiusMedium}),
                  0, Qt::AlignTop);
    auto *tc = new QVBoxLayout;
    tc->setSpacing(2);
    auto *title = ui::sizedLabel(QStringLiteral("Table Reservations & Guest Bookings"), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("reservationsTitle"));
    tc->addWidget(title);
    // Title and subtitle wrap, so a narrow hero grows taller instead of forcing the page wider.
    title->setWordWrap(true);
    auto *subtitle = ui::sizedLabel(QStringLiteral("Manage guest table bookings, guest counts, meal slots, and special requests"), ui::TextRole::caption, Theme::kTextSecondary);
    subtitle->setWordWrap(true);
    tc->addWidget(subtitle);
    th->addLayout(tc, 1);
    return titleHost;
}

} // namespace

// Builds one figure with its icon. The icon key does two jobs: it picks the glyph here, and it is
// stored as figureKey, with which _showHeroFigures() asks heroFigure() for the number again. It
// therefore has to be a key that heroFigure() knows.
QWidget *RestaurantReservationsView::_metricTile(const QString &label, int figure, const QString &icon, QRgb accent)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("metricTile"));
    w->setProperty("label", label);
    // The number now on the tile; a later update compares against it and leaves the label alone
    // when nothing changed.
    w->setProperty("figure", figure);
    w->setProperty("figureKey", icon);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(8, 4, 8, 4);
    h->setSpacing(10);
    auto *ic = new PaintedLabel(QString(), ui::tileLook(Theme::color(accent, 0.12)));
    ic->setAlignment(Qt::AlignCenter);
    ic->setFixedSize(36, 36);
    static const QMap<QString, ui::Glyph> kinds{{QStringLiteral("total"), ui::Glyph::diningTable},
                                                     {QStringLiteral("confirmed"), ui::Glyph::checkCircle},
                                                     {QStringLiteral("checked_in"), ui::Glyph::user},
                                                     {QStringLiteral("pending"), ui::Glyph::clock},
                                                     {QStringLiteral("cancelled"), ui::Glyph::close}};
    // A key missing from the map gets the info glyph.
    ic->setPixmap(ui::pixmap(kinds.value(icon, ui::Glyph::info), QColor(accent), 18));
    h->addWidget(ic);
    auto *col = new QVBoxLayout;
    col->setSpacing(0);
    auto *fig = ui::sizedLabel(QString::number(figure), ui::TextRole::banner, Theme::kTextPrimary);
    // _showHeroFigures() finds the label by this name, so the two have to stay the same.
    fig->setObjectName(QStringLiteral("metricFigure"));
    col->addWidget(fig);
    col->addWidget(ui::sizedLabel(label, ui::TextRole::badge, QFont::DemiBold, Theme::kTextSecondary));
    h->addLayout(col, 1);
    return w;
}

QWidget *RestaurantReservationsView::_vDivider()
{
    auto *f = new ui::Divider(Qt::Vertical);
    f->setFixedWidth(1);
    // As high as the icon box of a tile.
    f->setMinimumHeight(36);
    return f;
}

// Replaces the whole hero card. The width decides two things: from 720 px the buttons stand beside
// the title, below that under it, and the tiles get their number per row. _heroKey() repeats these
// limits to decide whether a rebuild is due, so a limit changed here has to change there.
void RestaurantReservationsView::_buildHeroCard()
{
    // Cleared first, so that the new card is item 0 of the layout, where _showHeroFigures() looks
    // for it.
    ui::clearLayout(_heroLayout);
    auto *content = new QVBoxLayout;
    content->setSpacing(14);
    QWidget *titleHost = heroTitle();
    QWidget *actions = _buildHeroActions();
    if (width() >= 720) {
        auto *topRow = new QHBoxLayout;
        topRow->addWidget(titleHost, 1);
        topRow->addWidget(actions, 0, Qt::AlignTop);
        content->addLayout(topRow);
    } else {
        content->addWidget(titleHost);
        content->addWidget(actions, 0, Qt::AlignLeft);
    }
    content->addWidget(new ui::Divider(Qt::Horizontal));
    content->addLayout(_buildHeroTiles());
    auto *card = AppScreenWrapper::buildCard(content, this);
    card->setObjectName(QStringLiteral("reservationsHeroCard"));
    _heroLayout->addWidget(card);
}

// Sync and New Reservation.
QWidget *RestaurantReservationsView::_buildHeroActions()
{
    auto *actions = new QWidget;
    auto *ah = new QHBoxLayout(actions);
    ah->setContentsMargins(0, 0, 0, 0);
    ah->setSpacing(8);
    // Read once, while building. Later changes reach the button through _showHeroFigures(), which
    // finds it by its name.
    const bool loading = _floor.isReservationsLoading.value();
    auto *sync = new ui::Button(QStringLiteral("Sync"), ui::ButtonVariant::outline, ui::ButtonSize::medium);
    sync->setObjectName(QStringLiteral("syncButton"));
    sync->setGlyph(ui::Glyph::refresh);
    sync->setBusy(loading);
    // The click does not wait for an answer; the notifiers set up in the constructor mark the hero
    // and the list when the store changes.
    connect(sync, &QPushButton::clicked, this, [this] { _floor.fetchReservationsApi(); });
    ah->addWidget(sync);
    auto *add = new ui::Button(QStringLiteral("New Reservation"), ui::ButtonVariant::primary, ui::ButtonSize::medium);
    add->setObjectName(QStringLiteral("newReservationButton"));
    add->setGlyph(ui::Glyph::plus);
    connect(add, &QPushButton::clicked, this, [this] {
        // The permission is asked for before the form opens, so a refused user does not fill it in
        // for nothing.
        if (enforcePermission(_session, this, AccessAction::createReservation))
            _showNewReservationModal(this);
    });
    ah->addWidget(add);
    return actions;
}

// The booking figures: total, confirmed, checked in, pending and cancelled.
QGridLayout *RestaurantReservationsView::_buildHeroTiles()
{
    // Bookings and counts are read once for all five tiles, so their figures belong to the same
    // moment.
    const auto list = _floor.reservations.value();
    const auto counts = _floor.reservationCounts.value();
    // One row of five when there is room; narrower screens wrap the tiles.
    const int w = width();
    // For example, 950 px gives five a row, 700 px three and 400 px two. resizeEvent() and
    // _heroKey() use the same limits.
    const int perRow = w >= 900 ? 5 : w >= 560 ? 3 : 2;
    // Left for resizeEvent(), which compares it with the number that fits the new width.
    setProperty("heroColumns", perRow);
    auto *tiles = new QGridLayout;
    tiles->setHorizontalSpacing(6);
    tiles->setVerticalSpacing(10);
    struct Tile {
        QString label, key, icon;
        QRgb accent;
    };
    const QList<Tile> spec{{QStringLiteral("Total Bookings"), QStringLiteral("total"), QStringLiteral("total"), Theme::kPrimary},
                           {QStringLiteral("Confirmed"), QStringLiteral("confirmed"), QStringLiteral("confirmed"), Theme::kEmerald500},
                           {QStringLiteral("Checked In"), QStringLiteral("checked_in"), QStringLiteral("checked_in"), Theme::kBlue500},
                           {QStringLiteral("Pending"), QStringLiteral("pending"), QStringLiteral("pending"), Theme::kAmber500},
                           {QStringLiteral("Cancelled"), QStringLiteral("cancelled"), QStringLiteral("cancelled"), Theme::kRed500}};
    for (int i = 0; i < spec.size(); ++i) {
        const int row = i / perRow;
        // Tiles take the even grid columns and dividers the odd ones between them. With three a
        // row, i = 4 goes to row 1, column 2, with its divider in column 1, while i = 3 starts
        // that row and gets no divider.
        const int col = (i % perRow) * 2;
        if (i % perRow > 0)
            tiles->addWidget(_vDivider(), row, col - 1);
        tiles->addWidget(_metricTile(spec[i].label, heroFigure(spec[i].key, counts, list), spec[i].icon, spec[i].accent),
                         row, col);
        // Only tile columns stretch, so the tiles share the width and the dividers stay thin.
        tiles->setColumnStretch(col, 1);
    }
    return tiles;
}

} // namespace dinevo
