/*
 * Draws the small widgets of the shell's frame with QPainter in the theme's colours, and makes the
 * folder header's icon buttons. The widgets keep little state: a tap handler or a highlight flag
 * is set from outside and read when the event comes. The slide cover needs an order of calls: it
 * is built with its picture, then placed at each layout, and its paint event works from the room
 * that place() stored last.
 */
#include "screens/main_shell_parts.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icon_button.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace dinevo::shell_parts {

void DrawerBarrier::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Theme::color(Theme::kBlack, 0.45));
}

void DrawerBarrier::mousePressEvent(QMouseEvent *)
{
    // The base handler is not called, so the press stays accepted and does not go on to the
    // parent, even with no handler set.
    if (onTap)
        onTap();
}

BottomBarButton::BottomBarButton(int pageIndex, QString title, QString label, ui::Glyph icon, QWidget *parent)
    : QPushButton(parent), pageIndex(pageIndex), title(std::move(title)), _icon(icon)
{
    setText(label);
    setObjectName(QStringLiteral("BottomBar_") + label);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BottomBarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pill runs from y 4 to 32, its shadow down to 34 and the label from 35 to 51, all within
    // the minimum height of 52. Change one and the others have to follow.
    const QRectF pill(width() / 2.0 - 24, 4, 48, 28);
    if (highlighted) {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::color(Theme::kPrimary, 0.25));
        p.drawRoundedRect(pill.translated(0, 2), 14, 14);
        p.setBrush(Theme::color(Theme::kPrimary));
        p.drawRoundedRect(pill, 14, 14);
    }
    ui::paint(p, QRectF(pill.center().x() - 10, pill.center().y() - 10, 20, 20), _icon,
              highlighted ? Theme::color(Theme::kWhite) : Theme::color(Theme::kTextSecondary), 1.8);
    p.setFont(ui::font(ui::TextRole::badge, highlighted ? QFont::Bold : QFont::Medium));
    p.setPen(highlighted ? Theme::color(Theme::kPrimary) : Theme::color(Theme::kTextSecondary));
    const QRectF textRect(0, pill.bottom() + 3, width(), 16);
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop,
               QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, width()));
}

QPushButton *makeIconButton(QWidget *parent)
{
    auto *b = new ui::IconButton(QSize(32, 32), ui::iconButtonLook(ui::IconButtonVariant::onLight), parent);
    b->setObjectName(QStringLiteral("FolderLeadingButton"));
    b->setIconSize(QSize(18, 18));
    return b;
}

AccentBar::AccentBar(QWidget *parent) : QWidget(parent)
{
    setFixedSize(42, 3);
}

void AccentBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, Theme::color(Theme::kSeed));
    g.setColorAt(1, Theme::color(Theme::kSeed, 0.08));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, 42, 2.5), 2, 2);
}

SlideCover::SlideCover(QImage picture, QWidget *parent) : QWidget(parent), _picture(std::move(picture))
{
    setObjectName(QStringLiteral("ShellSlideCover"));
    // Qt clears nothing behind an opaque widget, so paintEvent has to cover all of it: the strip
    // left of the room, then the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SlideCover::place(const QRect &room, const QRect &startRoom)
{
    _room = room;
    // The smaller left edge keeps the old content hidden when the room shrinks too. With the start
    // at 100 and the room now at 274, the cover begins at 100 and has a strip of 174 to fill with
    // background.
    const int left = qMin(room.left(), startRoom.left());
    setGeometry(left, room.top(), room.right() + 1 - left, room.height());
    update();
}

void SlideCover::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect room = _room.translated(-pos());
    if (room.left() > 0) {
        const QRect under(0, 0, room.left(), height());
        p.save();
        // The strip is painted in the parent's coordinates, so that the gradient runs over the
        // whole parent and not over the strip alone.
        p.translate(-pos());
        p.fillRect(under.translated(pos()), Theme::pageGradient(QRectF(parentWidget()->rect())));
        p.restore();
    }
    // Stretched without smoothing: it is on screen only while it moves.
    p.drawImage(room, _picture);
}

} // namespace dinevo::shell_parts
