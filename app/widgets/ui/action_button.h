#pragma once
// A card's action button whose look follows what it does now: the card says
// the tone (the leading action, a second one, one that releases something,
// a step already taken) and the button takes the tone's fill, outline and
// text, its glyph drawn in the text's colour. A card that a VirtualCardGrid
// fills again and again changes the tone as it binds another record.
//
//   _pay = new ui::ActionButton(ui::ActionTone::main, Theme::kRadiusControl, card);
//   _pay->setGlyph(ui::Glyph::checkCircle);
//   _pay->setTone(settled ? ui::ActionTone::done : ui::ActionTone::main);

#include "widgets/ui/painted_parts.h"
#include "widgets/ui/icons.h"

#include <optional>

namespace dinevo::ui {

// main: the card's leading action, the brand gradient with white text;
// plain: a second action, slate text on a pale slate with an outline;
// release: an action that frees or ends something, red on a pale red;
// done: a step already taken, emerald on a pale emerald (a settled bill's
// "Paid").
// While the button is disabled the leading action fades (the seed colour at
// 55 % instead of the gradient); the other tones keep their look.
enum class ActionTone { main, plain, release, done };
// The tone's look at a corner radius, enabled or not.
PaintedLook actionLook(ActionTone tone, qreal radius, bool enabled = true);

class ActionButton : public PaintedButton {
    Q_OBJECT
public:
    ActionButton(ActionTone tone, qreal radius, QWidget *parent = nullptr);
    void setTone(ActionTone tone);
    ActionTone tone() const { return _tone; }
    // A glyph before the text in the tone's text colour, at the icon size.
    void setGlyph(std::optional<Glyph> glyph, qreal strokeWidth = kStroke);

protected:
    void changeEvent(QEvent *event) override;

private:
    void _apply();
    void _paintGlyph();
    ActionTone _tone;
    qreal _radius;
    std::optional<Glyph> _glyph;
    qreal _stroke = kStroke;
};

} // namespace dinevo::ui
