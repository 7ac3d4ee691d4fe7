/*
 * Derives the button's whole look from one flag, at construction and again on every setChosen, so
 * the stored state and the painted one change together.
 */
#include "widgets/ui/toggle_button.h"

#include "platform/theme.h"

namespace dinevo::ui {

PaintedLook toggleButtonLook(bool chosen)
{
    return {.fill = chosen ? Theme::color(Theme::kPrimary, 0.06) : QColor(Qt::transparent),
            .border = Theme::color(chosen ? Theme::kPrimary : Theme::kBorderStrong),
            .borderWidth = chosen ? 1.6 : 1.2,
            .radius = Theme::kRadiusMedium,
            .hoverFill = Theme::color(Theme::kPrimary, 0.06)};
}

// The false here must match _chosen's initial value.
ToggleButton::ToggleButton(QWidget *parent) : PaintedButton(QString(), toggleButtonLook(false), parent) {}

void ToggleButton::setChosen(bool chosen)
{
    _chosen = chosen;
    setLook(toggleButtonLook(chosen));
}

} // namespace dinevo::ui
