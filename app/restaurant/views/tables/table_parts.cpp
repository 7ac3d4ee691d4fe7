/*
 * Turns a table and its TableState into the one state the floor shows, and that state into a word
 * and colours. floorState decides, floorStateLabel builds on it, and stateLook takes its result,
 * so word and colours agree.
 */
#include "restaurant/views/tables/table_parts.h"
#include "platform/theme.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/card_button.h"


#include <QPushButton>

namespace dinevo::table_parts {

bool outOfService(const RestaurantTable &table, TableState state)
{
    // A billed table is exempt even when inactive and available, so it shows "Billed" instead of
    // "Inactive".
    return !table.isActive && state == TableState::available && table.status != TableStatus::billed;
}

QPushButton *choiceButton(const QString &label, const PaintedLook &look, int padding, int height, const QFont &font,
                          bool selected, const QString &objectName)
{
    // The button is checkable but joins no group here; keeping one choice selected is left to the
    // caller.
    auto *b = new ui::CardButton(look, padding, 0);
    b->setText(label);
    b->setObjectName(objectName);
    b->setCheckable(true);
    b->setChecked(selected);
    b->setFixedHeight(height);
    b->setFont(font);
    return b;
}

Theme::StatusLook stateLook(Theme::TableState state)
{
    return Theme::tableStateLook(state);
}

Theme::TableState floorState(const RestaurantTable &table, TableState state)
{
    // Both checks come before the switch because they override the state: a billed table that is
    // running gives billed.
    if (outOfService(table, state))
        return Theme::TableState::outOfService;
    if (table.status == TableStatus::billed)
        return Theme::TableState::billed;
    switch (state) {
    case TableState::running: return Theme::TableState::running;
    case TableState::reserved: return Theme::TableState::reserved;
    case TableState::available: return Theme::TableState::available;
    }
    // Reached only by a value outside the three enumerators.
    return Theme::TableState::available;
}

QString floorStateLabel(const RestaurantTable &table, TableState state)
{
    switch (floorState(table, state)) {
    case Theme::TableState::outOfService: return QStringLiteral("Inactive");
    case Theme::TableState::billed: return QStringLiteral("Billed");
    case Theme::TableState::running: return QStringLiteral("Running");
    case Theme::TableState::reserved: return QStringLiteral("Reserved");
    case Theme::TableState::available: break;
    }
    return QStringLiteral("Available");
}

} // namespace dinevo::table_parts
