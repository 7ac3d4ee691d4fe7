/*
 * Picks the box's fill and outline from its enabled state, when it is built and again whenever
 * that state changes.
 */
#include "widgets/ui/field_frame.h"

#include "platform/theme.h"

#include <QEvent>

namespace dinevo::ui {

PaintedLook fieldFrameLook(bool enabled)
{
    return {.fill = Theme::color(enabled ? Theme::kSurface : Theme::kFieldFill),
            .border = Theme::color(enabled ? Theme::kBorderStrong : Theme::kBorder),
            .radius = Theme::kRadiusControl};
}

FieldFrame::FieldFrame(QWidget *parent) : PaintedBox(parent)
{
    setLook(fieldFrameLook(isEnabled()));
}

void FieldFrame::changeEvent(QEvent *event)
{
    PaintedBox::changeEvent(event);
    // Qt sends this event for a parent's change too, so isEnabled() is read afresh.
    if (event->type() == QEvent::EnabledChange)
        setLook(fieldFrameLook(isEnabled()));
}

} // namespace dinevo::ui
