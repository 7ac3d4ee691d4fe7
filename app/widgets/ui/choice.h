#pragma once
// A box or a button that is one choice of a set: the screen says whether it
// is the chosen one (setChosen) and the part takes its variant's look for
// that. The labels inside a choice box are the screen's; the box paints only
// its fill and outline (a button and a label their text too).
//
//   auto *size = new ui::ChoiceBox(ui::ChoiceVariant::option, list);
//   size->setChosen(variation.id == chosenId);
//   auto *exact = new ui::ChoiceButton(ui::ChoiceVariant::suggestion);
//   exact->setChosen(tendered == amountToPay);

#include "widgets/ui/painted_parts.h"
#include "widgets/ui/click_box.h"

namespace dinevo::ui {

// option: a row of a list of options (a dish's size): a tile; chosen, a pale
// seed fill in a 1.5 px seed outline.
// pill: a round choice of a filter row (a menu, a due date): white with the
// border; chosen, filled in the seed colour.
// segment: a tab of a segmented switch on a grey track: clear and no tint
// under the pointer; chosen, a white tab.
// suggestion: a value offered to take (the exact amount): green on a pale
// green; chosen, white on the seed colour.
// count: the count inside a pill (a label): the secondary text on slate 100;
// on the chosen pill, the seed text on white.
// toggle: a button that opens a panel beside it (a list's filters): an
// outline on no fill; chosen (open), tinted and outlined in the brand's
// colour.
// tick: a row of a list that a tap ticks (a dish's taxes): white with the
// border; chosen (ticked), tinted and outlined in green.
enum class ChoiceVariant { option, pill, segment, suggestion, count, toggle, tick };
PaintedLook choiceLook(ChoiceVariant variant, bool chosen);

class ChoiceBox : public ClickBox {
    Q_OBJECT
public:
    explicit ChoiceBox(ChoiceVariant variant, QWidget *parent = nullptr);
    void setChosen(bool chosen);
    bool isChosen() const { return _chosen; }

private:
    ChoiceVariant _variant;
    bool _chosen = false;
};

class ChoiceButton : public PaintedButton {
    Q_OBJECT
public:
    explicit ChoiceButton(ChoiceVariant variant, QWidget *parent = nullptr);
    void setChosen(bool chosen);
    bool isChosen() const { return _chosen; }

private:
    ChoiceVariant _variant;
    bool _chosen = false;
};

class ChoiceLabel : public PaintedLabel {
    Q_OBJECT
public:
    explicit ChoiceLabel(ChoiceVariant variant, QWidget *parent = nullptr);
    void setChosen(bool chosen);
    bool isChosen() const { return _chosen; }

private:
    ChoiceVariant _variant;
    bool _chosen = false;
};

} // namespace dinevo::ui
