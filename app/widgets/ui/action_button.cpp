/*
 * Turns an action tone into a painted look and keeps a button's look and glyph in step with its
 * tone and enabled state. A change of either ends in _apply, which sets the look first and then
 * redraws the glyph, because the glyph takes its colour from the look.
 */
#include "widgets/ui/action_button.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"

#include <QEvent>

namespace dinevo::ui {

PaintedLook actionLook(ActionTone tone, qreal radius, bool enabled)
{
    const auto c = [](QRgb rgb) { return Theme::color(rgb); };
    switch (tone) {
    case ActionTone::main:
        if (!enabled)
            return {.fill = Theme::color(Theme::kPrimary, 0.55), .radius = radius, .text = c(Theme::kWhite)};
        return {.brandFill = true, .radius = radius, .text = c(Theme::kWhite)};
    case ActionTone::plain:
        return {.fill = c(Theme::kSlate50), .border = c(Theme::kSlate200), .radius = radius, .text = c(Theme::kSlate600)};
    case ActionTone::release:
        return {.fill = c(Theme::kRed50), .border = c(Theme::kRed200), .radius = radius, .text = c(Theme::kRed500)};
    case ActionTone::done:
        return {.fill = c(Theme::kEmerald50), .border = c(Theme::kEmerald200), .radius = radius, .text = c(Theme::kEmerald700)};
    }
    // Reached only by a value outside the enumerators; the call returns from the main case, so it
    // goes one level deep.
    return actionLook(ActionTone::main, radius);
}

ActionButton::ActionButton(ActionTone tone, qreal radius, QWidget *parent)
    : PaintedButton(QString(), actionLook(tone, radius), parent), _tone(tone), _radius(radius)
{
    setCursor(Qt::PointingHandCursor);
}

void ActionButton::setTone(ActionTone tone)
{
    if (tone == _tone)
        return;
    _tone = tone;
    _apply();
}

void ActionButton::changeEvent(QEvent *event)
{
    PaintedButton::changeEvent(event);
    // Also arrives when a parent is enabled or disabled, so the look follows that too.
    if (event->type() == QEvent::EnabledChange)
        _apply();
}

void ActionButton::_apply()
{
    setLook(actionLook(_tone, _radius, isEnabled()));
    _paintGlyph();
}

void ActionButton::setGlyph(std::optional<Glyph> glyph, qreal strokeWidth)
{
    _glyph = glyph;
    _stroke = strokeWidth;
    // _paintGlyph leaves the icon alone when there is no glyph, so the old one is cleared here.
    if (!glyph)
        setIcon(QIcon());
    _paintGlyph();
}

void ActionButton::_paintGlyph()
{
    // The icon is drawn in a fixed colour and size, so it is made anew when the look changes; set
    // the icon size before the glyph.
    if (_glyph)
        setIcon(ui::icon(*_glyph, look().text, iconSize().width(), _stroke));
}

} // namespace dinevo::ui
