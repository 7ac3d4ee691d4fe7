/*
 * Draws a decorative welcome panel: a gradient with two faint circles, clipped to rounded corners,
 * under white text, an icon tile and three feature bullets. The widgets are created once, and
 * those that depend on the room available are kept as members and resized between a wide and a
 * compact form. The width of the whole window, not of the panel, decides the form, and it is
 * tested again on each show and resize.
 */
#include "restaurant/views/auth/widgets/restaurant_auth_image_panel.h"

#include "platform/theme.h"
#include "widgets/stroke_icon.h"
#include "widgets/soft_shadow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace dinevo {

namespace {
// An opacity of 1 is solid white. The clear background lets the painted gradient show through, and
// the closing semicolon lets a caller append further declarations.
QString whiteCss(double opacity)
{
    return QStringLiteral("color: %1; background: transparent;").arg(Theme::css(0xFFFFFFFF, opacity));
}
} // namespace

RestaurantAuthImagePanel::RestaurantAuthImagePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RestaurantAuthImagePanel"));
    _layout = new QVBoxLayout(this);
    _layout->setSpacing(0);

    // Extra room above the heading in the compact form. It is a widget and not plain spacing
    // because _applyVariant() can then hide it, and the layout drops its height.
    _topGap = new QWidget(this);
    _topGap->setFixedHeight(16);
    // This stretch and the one after the bullets share the spare height equally, which keeps the
    // content centred vertically.
    _layout->addStretch(1);
    _layout->addWidget(_topGap);

    _welcome = new QLabel(QStringLiteral("WELCOME"), this);
    _welcome->setObjectName(QStringLiteral("AuthWelcome"));
    _welcome->setStyleSheet(whiteCss(1));
    _layout->addWidget(_welcome);
    _layout->addSpacing(4);

    _portal = new QLabel(QStringLiteral("TO RESTAURANT PORTAL"), this);
    _portal->setStyleSheet(whiteCss(1));
    _layout->addWidget(_portal);
    _layout->addSpacing(12);

    _strap = new QLabel(QStringLiteral("Cloud Kitchen, Table POS & Automated Dining Management System."), this);
    _strap->setWordWrap(true);
    _strap->setFont(Theme::font(13.5));
    _strap->setStyleSheet(whiteCss(0.72) + QStringLiteral(" line-height: 150%;"));
    _layout->addWidget(_strap);
    _layout->addSpacing(24);

    _tile = new QWidget(this);
    _tile->setObjectName(QStringLiteral("AuthIconTile"));
    // Makes the plain widget paint the background and border its style sheet gives it.
    _tile->setAttribute(Qt::WA_StyledBackground, true);
    // The name selector keeps the rule to the tile; bare declarations would also apply to the icon
    // inside it.
    _tile->setStyleSheet(QStringLiteral("#AuthIconTile { background: %1; border: 1px solid %2; border-radius: 28px; }")
                             .arg(Theme::css(0xFFFFFFFF, 0.10), Theme::css(0xFFFFFFFF, 0.20)));
    // A glass tile: its faint fill casts a faint shadow.
    castSoftShadow(_tile, {.radius = 28, .blur = 20, .dy = 6, .colour = Theme::color(0xFF000000, 0.2), .shapeAlpha = 0.15});
    auto *tileLayout = new QVBoxLayout(_tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    _tileIcon = new StrokeIconLabel(StrokeIcon::Kind::restaurantMenu, Qt::white, 60, _tile);
    tileLayout->addWidget(_tileIcon, 0, Qt::AlignCenter);
    _layout->addWidget(_tile, 0, Qt::AlignHCenter);
    _layout->addSpacing(24);

    _layout->addWidget(_buildFeatureBullet(int(StrokeIcon::Kind::diningTable), QStringLiteral("Live Table & KOT Dispatch")));
    _layout->addSpacing(10);
    _layout->addWidget(_buildFeatureBullet(int(StrokeIcon::Kind::receipt), QStringLiteral("Fast Billing & GST Invoicing")));
    _layout->addSpacing(10);
    _layout->addWidget(_buildFeatureBullet(int(StrokeIcon::Kind::chat), QStringLiteral("Automated WhatsApp Digital Bills")));
    _layout->addStretch(1);

    // Comes last because it uses the layout, labels, tile and icon made above. updateVariant()
    // acts only on a change, so without this call a panel that stays in its first form would never
    // get its margins, heading fonts and tile size.
    _applyVariant();
}

// The icon travels as an int and is cast back below, so it must be a StrokeIcon::Kind value.
QWidget *RestaurantAuthImagePanel::_buildFeatureBullet(int icon, const QString &text)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *badge = new QWidget(row);
    badge->setObjectName(QStringLiteral("AuthBulletBadge"));
    badge->setFixedSize(26, 26);
    badge->setAttribute(Qt::WA_StyledBackground, true);
    // The radius is half of the 26 px side, which makes the badge a circle.
    badge->setStyleSheet(QStringLiteral("#AuthBulletBadge { background: %1; border-radius: 13px; }")
                             .arg(Theme::css(0xFFFFFFFF, 0.12)));
    auto *badgeLayout = new QVBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(new StrokeIconLabel(StrokeIcon::Kind(icon), Qt::white, 14, badge), 0, Qt::AlignCenter);
    auto *label = new QLabel(text, row);
    label->setFont(Theme::font(12.5, QFont::DemiBold));
    label->setStyleSheet(whiteCss(0.85));
    label->setWordWrap(true);
    layout->addWidget(badge);
    layout->addWidget(label, 1);
    return row;
}

void RestaurantAuthImagePanel::setRoundedCorners(Corners corners)
{
    _corners = corners;
    // The corners matter only to paintEvent(), so a repaint is enough and no layout is redone.
    update();
}

void RestaurantAuthImagePanel::updateVariant()
{
    // Exactly 800 px is still compact; 801 is wide.
    const bool wide = window()->width() > 800;
    if (wide != _wide) {
        // Stored before the call, which reads it. The new margins and sizes may resize the panel
        // and lead back here through resizeEvent(), where the comparison then finds no change and
        // stops.
        _wide = wide;
        _applyVariant();
    }
}

void RestaurantAuthImagePanel::_applyVariant()
{
    const int pad = _wide ? 40 : 28;
    _layout->setContentsMargins(pad, pad, pad, pad);
    _topGap->setVisible(!_wide);
    _welcome->setFont(Theme::font(_wide ? 34 : 26, QFont::ExtraBold, 2));
    _portal->setFont(Theme::font(_wide ? 16 : 13.5, QFont::Bold, 1.5));
    const int tile = _wide ? 130 : 100;
    _tile->setFixedSize(tile, tile);
    // The icon keeps about 46% of the tile in both forms: 60 of 130, or 46 of 100.
    const int icon = _wide ? 60 : 46;
    _tileIcon->setFixedSize(icon, icon);
}

void RestaurantAuthImagePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Before the panel was placed in its window, window() could be another widget, even the panel
    // itself, so the form is tested again once it is shown.
    updateVariant();
}

void RestaurantAuthImagePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateVariant();
}

void RestaurantAuthImagePanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const double rad = 24;
    QPainterPath clip;
    switch (_corners) {
    case Corners::all:
        clip.addRoundedRect(r, rad, rad);
        break;
    // Rounds all four corners, then adds a plain rectangle over the right half to square off the
    // two on that side. In a panel 400 px wide it covers x from 200 to 400.
    case Corners::left: {
        clip.addRoundedRect(r, rad, rad);
        QPainterPath square;
        square.addRect(QRectF(r.center().x(), r.top(), r.width() / 2, r.height()));
        clip = clip.united(square);
        break;
    }
    // The same with the lower half, which leaves only the top corners round.
    case Corners::top: {
        clip.addRoundedRect(r, rad, rad);
        QPainterPath square;
        square.addRect(QRectF(r.left(), r.center().y(), r.width(), r.height() / 2));
        clip = clip.united(square);
        break;
    }
    }
    // Set before any painting, so the gradient and both circles are cut to the shape and the area
    // outside the corners stays unpainted.
    p.setClipPath(clip);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor::fromRgba(0xFF3A5463));
    g.setColorAt(1, QColor::fromRgba(0xFF1A2A31));
    p.fillRect(r, g);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::color(0xFFFFFFFF, 0.08));
    // Starts 50 px outside the top left corner, so only the part reaching to 200 px in each
    // direction shows.
    p.drawEllipse(QRectF(-50, -50, 250, 250));
    p.setBrush(Theme::color(0xFFFFFFFF, 0.06));
    // Tied to the bottom right corner, 20 px past the right edge and 80 px below the bottom: in a
    // 400 x 600 panel its box starts at (120, 380).
    p.drawEllipse(QRectF(r.width() + 20 - 300, r.height() + 80 - 300, 300, 300));
}

} // namespace dinevo
