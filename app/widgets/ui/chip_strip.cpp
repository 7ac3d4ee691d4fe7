/*
 * Builds the parts of a filter row and marks the chosen chip. The label stored on a chip when it
 * is made, not the button's visible text, is what selectChip later compares, exactly and
 * case-sensitively.
 */
#include "widgets/ui/chip_strip.h"

#include "platform/theme.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace dinevo::ui {

QPushButton *filterChip(const QString &text)
{
    auto *chip = new Chip(text, ChipVariant::pill);
    chip->setProperty("chipLabel", text);
    return chip;
}

void selectChip(const QList<QPushButton *> &chips, const QString &selected)
{
    for (auto *chip : chips) {
        // Without a match every chip ends up unselected; chips with equal labels are selected
        // together.
        const bool on = chip->property("chipLabel").toString() == selected;
        if (auto *kitChip = qobject_cast<Chip *>(chip))
            kitChip->setSelected(on);
        else
            chip->setChecked(on);
        chip->updateGeometry();
        chip->setFont(Theme::font(13, on ? QFont::Bold : QFont::DemiBold));
    }
}

// The scroll area is returned without a parent, so the caller has to place it. row must not be
// null: its target is overwritten here.
QScrollArea *chipStrip(int height, QHBoxLayout **row, bool transparent)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Theme::enableDragScroll(scroll); // also turns both scroll bars off
    auto *strip = new QWidget;
    *row = new QHBoxLayout(strip);
    (*row)->setContentsMargins(0, 0, 0, 0);
    (*row)->setSpacing(8);
    scroll->setWidget(strip);
    if (transparent)
        setTransparent(scroll);
    scroll->setFixedHeight(height);
    return scroll;
}

} // namespace dinevo::ui
