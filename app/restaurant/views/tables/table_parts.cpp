#include "restaurant/views/tables/table_parts.h"
#include "platform/theme.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/card_button.h"


#include <QPushButton>

namespace dinevo::table_parts {

bool outOfService(const RestaurantTable &table, TableState state)
{
    return !table.isActive && state == TableState::available && table.status != TableStatus::billed;
}

QPushButton *choiceButton(const QString &label, const PaintedLook &look, int padding, int height, const QFont &font,
                          bool selected, const QString &objectName)
{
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

} // namespace dinevo::table_parts
