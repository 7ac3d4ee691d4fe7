/*
 * Lays out the welcome texts, icon tile and bullets in one column over a painted brand gradient.
 * The constructor builds the parts once; _applyVariant then sets the margins, fonts and sizes that
 * differ between wide and narrow. Show and resize events lead to updateVariant, which compares the
 * window's width with _wide and applies a variant only when it changed. The rounded corners
 * concern painting alone.
 */
#include "shell/restaurant_auth_image_panel.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/icons.h"
#include "widgets/soft_shadow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace dinevo {

namespace {
void paintWhite(QWidget *label, double opacity)
{
    setTextColor(label, Theme::color(Theme::kWhite, opacity));
}
} // namespace

RestaurantAuthImagePanel::RestaurantAuthImagePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RestaurantAuthImagePanel"));
    _layout = new QVBoxLayout(this);
    _layout->setSpacing(0);

    // A widget and not plain layout spacing, so that _applyVariant can hide it: the 16 px count
    // only in the narrow variant.
    _topGap = new QWidget(this);
    _topGap->setFixedHeight(16);
    // This stretch and the equal one at the end share the spare height, which centres the column
    // vertically.
    _layout->addStretch(1);
    _layout->addWidget(_topGap);

    _welcome = new QLabel(QStringLiteral("WELCOME"), this);
    _welcome->setObjectName(QStringLiteral("AuthWelcome"));
    paintWhite(_welcome, 1);
    _layout->addWidget(_welcome);
    _layout->addSpacing(4);

    _portal = new QLabel(QStringLiteral("TO RESTAURANT PORTAL"), this);
    paintWhite(_portal, 1);
    _layout->addWidget(_portal);
    _layout->addSpacing(12);

    _strap = new QLabel(QStringLiteral("Cloud Kitchen, Table POS & Automated Dining Management System."), this);
    _strap->setWordWrap(true);
    _strap->setFont(ui::font(ui::TextRole::body));
    paintWhite(_strap, 0.72);
    _layout->addWidget(_strap);
    _layout->addSpacing(24);

    _tile = new PaintedBox(
        {.fill = Theme::color(Theme::kWhite, 0.10), .border = Theme::color(Theme::kWhite, 0.20), .radius = Theme::kRadiusPanel}, this);
    _tile->setObjectName(QStringLiteral("AuthIconTile"));
    // A glass tile: its faint fill casts a faint shadow.
    castSoftShadow(_tile, {.radius = Theme::kRadiusPanel, .blur = 20, .dy = 6, .colour = Theme::color(Theme::kBlack, 0.2), .shapeAlpha = 0.15});
    auto *tileLayout = new QVBoxLayout(_tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    // 60 is the wide size; _applyVariant fixes the label's size again for the variant in use.
    _tileIcon = new ui::IconLabel(ui::Glyph::cloche, Theme::color(Theme::kWhite), 60, ui::kFineStroke, _tile);
    tileLayout->addWidget(_tileIcon, 0, Qt::AlignCenter);
    _layout->addWidget(_tile, 0, Qt::AlignHCenter);
    _layout->addSpacing(24);

    // The glyph travels as an int, as the header does not declare ui::Glyph, and is cast back in
    // the builder.
    _layout->addWidget(_buildFeatureBullet(int(ui::Glyph::diningTable), QStringLiteral("Live Table & KOT Dispatch")));
    _layout->addSpacing(10);
    _layout->addWidget(_buildFeatureBullet(int(ui::Glyph::receipt), QStringLiteral("Fast Billing & GST Invoicing")));
    _layout->addSpacing(10);
    _layout->addWidget(_buildFeatureBullet(int(ui::Glyph::message), QStringLiteral("Automated WhatsApp Digital Bills")));
    _layout->addStretch(1);

    // Comes last because it touches parts made above. updateVariant would not do here: it acts
    // only on a change, and _wide starts out true.
    _applyVariant();
}

QWidget *RestaurantAuthImagePanel::_buildFeatureBullet(int icon, const QString &text)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *badge = new PaintedBox({.fill = Theme::color(Theme::kWhite, 0.12), .radius = Theme::kRadiusRound}, row);
    badge->setObjectName(QStringLiteral("AuthBulletBadge"));
    badge->setFixedSize(26, 26);
    auto *badgeLayout = new QVBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(new ui::IconLabel(ui::Glyph(icon), Theme::color(Theme::kWhite), 14, ui::kFineStroke, badge), 0, Qt::AlignCenter);
    auto *label = new QLabel(text, row);
    label->setFont(ui::font(ui::TextRole::label));
    paintWhite(label, 0.85);
    label->setWordWrap(true);
    layout->addWidget(badge);
    layout->addWidget(label, 1);
    return row;
}

void RestaurantAuthImagePanel::setRoundedCorners(Corners corners)
{
    _corners = corners;
    update();
}

void RestaurantAuthImagePanel::updateVariant()
{
    // The window's width counts, not the panel's: 800 is still narrow, 801 is wide. _wide is set
    // before the variant is applied, so a resize event caused by the new margins and sizes finds
    // no change and stops there.
    const bool wide = window()->width() > 800;
    if (wide != _wide) {
        _wide = wide;
        _applyVariant();
    }
}

void RestaurantAuthImagePanel::_applyVariant()
{
    const int pad = _wide ? 40 : 28;
    _layout->setContentsMargins(pad, pad, pad, pad);
    _topGap->setVisible(!_wide);
    // The welcome is larger than any text role: 34 px wide, 26 px narrow.
    _welcome->setFont(Theme::font(_wide ? 34 : 26, QFont::ExtraBold, 2));
    _portal->setFont(ui::font(_wide ? ui::TextRole::lead : ui::TextRole::body, QFont::Bold, 1.5));
    const int tile = _wide ? 130 : 100;
    _tile->setFixedSize(tile, tile);
    const int icon = _wide ? 60 : 46;
    _tileIcon->setFixedSize(icon, icon);
}

// Until the panel is put into its window, window() can be the panel itself, so the width is read
// again when it is shown.
void RestaurantAuthImagePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateVariant();
}

// Comes only when the panel's own size changes. A window that grows while the panel keeps its size
// needs a call to updateVariant from outside.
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
    // All four corners are rounded first, then a plain rectangle over the right half fills in the
    // two right ones. In a panel 400 wide it covers x from 200 to 400.
    case Corners::left: {
        clip.addRoundedRect(r, rad, rad);
        QPainterPath square;
        square.addRect(QRectF(r.center().x(), r.top(), r.width() / 2, r.height()));
        clip = clip.united(square);
        break;
    }
    // The same with the lower half: at a height of 600 the rectangle covers y from 300 to 600 and
    // squares the bottom corners.
    case Corners::top: {
        clip.addRoundedRect(r, rad, rad);
        QPainterPath square;
        square.addRect(QRectF(r.left(), r.center().y(), r.width(), r.height() / 2));
        clip = clip.united(square);
        break;
    }
    }
    // Set before anything is drawn, so the gradient and both circles end at the rounded outline.
    p.setClipPath(clip);
    p.fillRect(r, Theme::brandGradient(r));
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::color(Theme::kWhite, 0.08));
    p.drawEllipse(QRectF(-50, -50, 250, 250));
    p.setBrush(Theme::color(Theme::kWhite, 0.06));
    // The circle's box ends 20 px past the right edge and 80 px below the bottom. In a panel of
    // 400 × 600 it runs from (120, 380) to (420, 680).
    p.drawEllipse(QRectF(r.width() + 20 - 300, r.height() + 80 - 300, 300, 300));
}

} // namespace dinevo
