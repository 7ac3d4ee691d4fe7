/*
 * Defers a callback to the event loop when the login flag changes, and paints two surfaces of the
 * signed-in frame: an opaque gradient page and a rounded, outlined card.
 */
#include "platform/theme_palette.h"
#include "shell/home_frame_parts.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/session_store.h"
#include "widgets/soft_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace dinevo {

QPropertyNotifier onSignInChange(SessionStore &session, QObject *screen, std::function<void()> apply)
{
    QPointer<QObject> guard(screen);
    return session.isLoggedIn.addNotifier([guard, apply = std::move(apply)] {
        // The screen is checked when the flag changes and again when the queued call runs, since
        // it may be destroyed between the two.
        if (guard)
            QTimer::singleShot(0, guard, [guard, apply] {
                if (guard)
                    apply();
            });
    });
}

FrameBackground::FrameBackground(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameBackground::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Theme::pageGradient(QRectF(rect())));
}

BottomBarCard::BottomBarCard(QWidget *parent) : QWidget(parent)
{
    castSoftShadow(this, {.radius = Theme::kRadiusCard, .blur = 18, .dy = 4, .colour = Theme::color(Theme::kSlate900, 0.08), .shapeAlpha = 0.96});
}

void BottomBarCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The inset of 0.6 is half the 1.2 pen, so the outline lies wholly inside the widget and is
    // not cut at its edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), 20, 20);
    p.fillPath(path, Theme::color(Theme::kWhite, 0.96));
    p.setPen(QPen(Theme::color(Theme::kBorder), 1.2));
    p.drawPath(path);
}

} // namespace dinevo
