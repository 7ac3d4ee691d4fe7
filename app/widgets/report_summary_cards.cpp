/*
 * Builds two card widgets whose texts are elided labels laid over a background drawn in
 * paintEvent. The outlines come from path builders that depend on the given size and their own
 * fields. The folder card fills the clipper's path and strokes the same path through
 * FolderBorderPainter, while the bubble card makes a fresh painter from its Spec for each paint.
 * Layout margins are matched by hand to the painted offsets, so a change to one needs a change to
 * the other.
 */
#include "platform/theme_palette.h"
#include "widgets/report_summary_cards.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"

#include "platform/theme.h"
#include "widgets/elided_label.h"
#include "widgets/soft_shadow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace dinevo {

namespace report_cards {

qreal FolderFrontClipper::tabEnd(qreal width) const
{
    const qreal low = 40;
    const qreal high = width - 40;
    // std::clamp has undefined behaviour when its upper bound is below its lower one, so this case
    // must leave before the call.
    if (high < low) // narrower than 80 px: the lower bound wins
        return low;
    // With the factor 0.42, a width of 300 ends the tab at 126, while a width of 90 gives 37.8 and
    // is raised to 40.
    return std::clamp(tabWidthFactor * width, low, high);
}

// Traces the outline clockwise from the left edge. arcTo measures angles counter-clockwise from
// three o'clock, so each corner sweeps by -90.
QPainterPath FolderFrontClipper::getClip(const QSizeF &size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal r = radius;
    const qreal s = tabEnd(w);
    QPainterPath path;
    path.moveTo(0, r);
    path.arcTo(QRectF(0, 0, 2 * r, 2 * r), 180, -90);
    path.lineTo(s, 0);
    // The control points share the height of their nearer end, so the shoulder leaves and arrives
    // level. A tab ending at 126 reaches the lowered edge at x 144.
    path.cubicTo(s + 6, 0, s + 10, tabHeight, s + 18, tabHeight);
    path.lineTo(w - r, tabHeight);
    path.arcTo(QRectF(w - 2 * r, tabHeight, 2 * r, 2 * r), 90, -90);
    path.lineTo(w, h - r);
    path.arcTo(QRectF(w - 2 * r, h - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(r, h);
    path.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), 270, -90);
    // The last arc stops at (0, h - r); closing draws the straight left edge back to the start.
    path.closeSubpath();
    return path;
}

void FolderBorderPainter::paint(QPainter &painter, const QSizeF &size) const
{
    // Saved and restored so that the pen, brush and render hint do not leak into the caller's
    // later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clipper.getClip(size));
    painter.restore();
}

QPainterPath CreativeBubbleCardPainter::bubblePath(const QSizeF &size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal r = 16;
    QPainterPath path;
    path.moveTo(32, 5);
    path.lineTo(w - 24, 5);
    path.arcTo(QRectF(w - 8 - 2 * r, 5, 2 * r, 2 * r), 90, -90);
    path.lineTo(w - 8, h - 28);
    path.arcTo(QRectF(w - 8 - 2 * r, h - 12 - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(52, h - 12);
    // The tail tip lies 10 px below the body: at height 92 the bottom edge is at y 80 and the tip
    // at y 90.
    path.lineTo(30, h - 2);
    path.lineTo(36, h - 12);
    // Back to x 32, where the lower left corner's arc begins (16 + r).
    path.lineTo(32, h - 12);
    path.arcTo(QRectF(16, h - 12 - 2 * r, 2 * r, 2 * r), 270, -90);
    path.lineTo(16, 21);
    path.arcTo(QRectF(16, 5, 2 * r, 2 * r), 180, -90);
    path.closeSubpath();
    return path;
}

// An open line outside the bubble: 2 px above it, 5 px to its right and 7 px below it. Its radius
// of 17 must agree with the 20 and 22 in the straight runs (3 + 17 and 5 + 17).
QPainterPath CreativeBubbleCardPainter::tracePath(const QSizeF &size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal r = 17;
    QPainterPath path;
    // Starts just clear of the ring that paint() draws at 0.65 of the width: radius 2.8 plus half
    // the 1.8 pen is 3.7.
    path.moveTo(0.65 * w + 3.8, 3);
    path.lineTo(w - 20, 3);
    path.arcTo(QRectF(w - 3 - 2 * r, 3, 2 * r, 2 * r), 90, -90);
    path.lineTo(w - 3, h - 22);
    path.arcTo(QRectF(w - 3 - 2 * r, h - 5 - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(0.52 * w, h - 5);
    return path;
}

void CreativeBubbleCardPainter::paint(QPainter &painter, const QSizeF &size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath bubble = bubblePath(size);
    // a soft shadow below the bubble (elevation 3.5)
    const qreal shadowOpacity = isDark ? 0.30 : 0.04;
    // Strokes of 4.8, 3.2 and 1.6 px lie over one another, so the shade is strongest at the
    // outline and fades outwards. In light mode each has an alpha of 0.024.
    for (int i = 3; i >= 1; --i) {
        QColor shade(0, 0, 0);
        shade.setAlphaF(shadowOpacity * 0.6);
        painter.setPen(QPen(shade, i * 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(bubble.translated(0, 1.75));
    }
    // The fill comes after the shadow so that it covers the part of the strokes falling inside the
    // bubble.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor);
    painter.drawPath(bubble);
    painter.setPen(QPen(borderColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(bubble);

    const QPointF centre(0.65 * size.width(), 3);
    QColor ring = accentColor;
    ring.setAlphaF(0.45);
    painter.setPen(QPen(ring, 1.8));
    // The brush is still NoBrush from the border, which leaves the ring hollow for the dot.
    painter.drawEllipse(centre, 2.8, 2.8);
    QColor dot = accentColor;
    dot.setAlphaF(0.70);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    painter.drawEllipse(centre, 1.4, 1.4);
    QColor trace = accentColor;
    trace.setAlphaF(0.28);
    painter.setPen(QPen(trace, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tracePath(size));
    painter.restore();
}

} // namespace report_cards

namespace {

ElidedLabel *line(const QFont &font, const QColor &color)
{
    auto *label = new ElidedLabel;
    label->setFont(font);
    label->setColor(color);
    // A 19 px font gives 27.55, cut to 27, plus 1: 28 px. The font must be sized in pixels, since
    // pixelSize() is -1 for one set in points.
    label->setFixedHeight(int(font.pixelSize() * 1.45) + 1);
    return label;
}

QColor withAlpha(QColor color, qreal alpha)
{
    // Replaces the colour's own alpha and does not multiply it; the argument is a copy, so the
    // caller's colour stays as it was.
    color.setAlphaF(alpha);
    return color;
}

// Shared by the fill and the border, which keeps the two on the same outline.
const report_cards::FolderFrontClipper kFolderClipper{16, 0.42, 10};

} // namespace

// ---- folder card ---------------------------------------------------------------

CompactFolderCard::CompactFolderCard(Spec spec, QWidget *parent) : QWidget(parent), _spec(std::move(spec))
{
    // paintEvent draws from kHeight and not from height(), so the widget must keep this height.
    setFixedHeight(kHeight);
    setMinimumWidth(90);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    // the front panel starts 5 px down, its lowered edge 10 px below that
    column->setContentsMargins(16, 5 + 10 + 8, 14, 12);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    _title = line(ui::font(ui::TextRole::tag), _spec.titleColor);
    _title->setText(_spec.title);
    top->addWidget(_title, 1);
    auto *badge = new PaintedLabel(QString(), PaintedLook{.fill = withAlpha(_spec.iconColor, 0.16), .radius = Theme::kRadiusSmall});
    badge->setFixedSize(26, 26);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(ui::pixmap(_spec.icon, _spec.iconColor, 15));
    top->addWidget(badge, 0, Qt::AlignTop);
    column->addLayout(top);
    // Takes up the spare height, which pushes the value and subtitle to the bottom.
    column->addStretch();
    // The figure is 19 px, between the banner and title roles: the card's
    // design sets it so.
    _value = line(Theme::font(19, QFont::ExtraBold), _spec.valueColor);
    _value->setText(_spec.value);
    _subtitle = line(ui::font(ui::TextRole::badge, QFont::DemiBold), withAlpha(_spec.titleColor, _spec.dark ? 0.75 : 0.85));
    _subtitle->setText(_spec.subtitle);
    column->addWidget(_value);
    column->addWidget(_subtitle);
}

QString CompactFolderCard::titleText() const { return _title->text(); }
QString CompactFolderCard::valueText() const { return _value->text(); }

void CompactFolderCard::setValue(const QString &value)
{
    // The Spec is updated too, so spec() and valueText() stay in step.
    _spec.value = value;
    _value->setText(value);
}
QString CompactFolderCard::subtitleText() const { return _subtitle->text(); }

void CompactFolderCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    // back panel: left 0, top 0, right 0, bottom 3
    painter.setPen(QPen(_spec.borderColor, 1));
    painter.setBrush(_spec.backColor);
    // The half-pixel offset centres the 1 px pen on whole pixels. The outline's lower edge is at
    // 104.5, which leaves 3 px of the 108 free.
    painter.drawRoundedRect(QRectF(0.5, 0.5, w - 1, kHeight - 3 - 1), 16, 16);
    // front panel: top 5, clipped to the folder front
    const QSizeF frontSize(w, kHeight - 5);
    painter.save();
    painter.translate(0, 5);
    const QPainterPath front = kFolderClipper.getClip(frontSize);
    // In the translated coordinates, so the gradient runs between the front panel's own corners.
    QLinearGradient gradient(QPointF(0, 0), QPointF(frontSize.width(), frontSize.height()));
    gradient.setColorAt(0, _spec.gradientFirst);
    gradient.setColorAt(1, _spec.gradientSecond);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(front);
    // Drawn after the fill, which would otherwise cover the inner half of the line, and under the
    // same translation.
    report_cards::FolderBorderPainter(kFolderClipper, _spec.borderColor, 1).paint(painter, frontSize);
    painter.restore();
}

// ---- bubble card ---------------------------------------------------------------

CreativeBubbleCard::CreativeBubbleCard(Spec spec, QWidget *parent) : QWidget(parent), _spec(std::move(spec))
{
    setFixedHeight(kHeight);
    setMinimumWidth(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const bool dark = _spec.dark;

    auto *badge = new PaintedBox(PaintedLook{.fill = Theme::color(dark ? Theme::kSlate900 : Theme::kWhite),
                                             .border = withAlpha(_spec.accent, 0.38),
                                             .borderWidth = 1.8,
                                             .radius = Theme::kRadiusRound},
                                 this);
    badge->setObjectName(QStringLiteral("bubbleBadge"));
    // Placed by hand outside the layout, at x 2 to 38 and across the bubble's left edge at 16. The
    // column's left margin of 45 keeps the texts clear of it.
    badge->setGeometry(2, 18, 36, 50);
    castSoftShadow(badge, {.radius = Theme::kRadiusRound, .blur = 10, .dy = 2, .colour = withAlpha(_spec.accent, 0.08)}); // a 5 px blur
    auto *plate = new PaintedLabel(QString(), PaintedLook{.fill = withAlpha(_spec.accent, dark ? 0.22 : 0.12), .radius = Theme::kRadiusRound},
                                   badge);
    // Leaves an even rim inside the badge: 5 + 26 + 5 = 36 across and 6 + 38 + 6 = 50 down.
    plate->setGeometry(5, 6, 26, 38);
    plate->setAlignment(Qt::AlignCenter);
    plate->setPixmap(ui::pixmap(_spec.icon, _spec.accent, 16));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(45, 10, 14, 14);
    column->setSpacing(0);
    // Together with the stretch after the caption, this centres the three lines between the
    // margins.
    column->addStretch();
    _title = line(ui::font(ui::TextRole::tag), _spec.accent);
    _title->setText(_spec.title);
    // 16.5 as the bubble's design sets it (drawn at 17 px): no role draws it.
    _value = line(Theme::font(16.5, QFont::ExtraBold), QColor(dark ? Theme::kWhite : Theme::kSlate900));
    _value->setText(_spec.value);
    _caption = line(ui::font(ui::TextRole::micro, QFont::Medium), dark ? withAlpha(Theme::color(Theme::kWhite), 0.6) : Theme::color(Theme::kSlate500));
    _caption->setText(_spec.caption);
    column->addWidget(_title);
    column->addSpacing(2);
    column->addWidget(_value);
    column->addSpacing(1);
    column->addWidget(_caption);
    column->addStretch();
    // The labels join the card later than the badge and would stack above it.
    badge->raise();
}

report_cards::CreativeBubbleCardPainter CreativeBubbleCard::painter() const
{
    const bool dark = _spec.dark;
    return {.fillColor = QColor(dark ? Theme::kSlate800 : Theme::kWhite),
            .borderColor = QColor(dark ? Theme::kSlate700 : Theme::kSlate200),
            .accentColor = _spec.accent,
            .isDark = dark};
}

QString CreativeBubbleCard::titleText() const { return _title->text(); }
QString CreativeBubbleCard::valueText() const { return _value->text(); }
QString CreativeBubbleCard::captionText() const { return _caption->text(); }

void CreativeBubbleCard::paintEvent(QPaintEvent *)
{
    // Named p because painter() is a member here, and a local of that name would hide it.
    QPainter p(this);
    painter().paint(p, QSizeF(size()));
}

} // namespace dinevo
