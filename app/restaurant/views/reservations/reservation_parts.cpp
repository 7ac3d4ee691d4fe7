/*
 * Gives the booking views a shared locale, a look for chosen and unchosen chips, a row that
 * scrolls sideways and the notice that follows a booking change. The functions do not depend on
 * one another, and the locale, made on first use, is the one thing kept between calls.
 */
#include "restaurant/views/reservations/reservation_parts.h"

#include "platform/theme.h"
#include "platform/notices.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/surface.h"

#include <QLocale>
#include <QScrollArea>

namespace dinevo::reservation_parts {

const QLocale &english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

PaintedLook chipLook(bool selected)
{
    if (selected)
        return {.fill = Theme::color(Theme::kPrimary), .border = Theme::color(Theme::kPrimary), .radius = Theme::kRadiusRound,
                .text = Theme::color(Theme::kOnPrimary)};
    return {.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = Theme::kRadiusRound,
            .text = Theme::color(Theme::kTextBody)};
}

QScrollArea *sidewaysScroll(QWidget *content, int height)
{
    auto *scroll = new QScrollArea;
    // The scroll area takes ownership of content; the caller has to give the returned scroll area
    // a parent.
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With both bars off, the row is moved by dragging, which is enabled below.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(height);
    ui::setTransparent(scroll);
    Theme::enableDragScroll(scroll);
    ui::ScrollHint::attach(scroll); // where the row goes on
    return scroll;
}

void tellBookingOutcome(const ApiError *failure, const QString &successText, bool infoKind, const QString &failureText)
{
    // A failure comes before infoKind, which only chooses between the info and the success notice.
    if (failure)
        tellFailure(*failure, failureText);
    else if (infoKind)
        notice::info(successText);
    else
        notice::success(successText);
}

} // namespace dinevo::reservation_parts
