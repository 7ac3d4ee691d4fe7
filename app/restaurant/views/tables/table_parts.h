#pragma once
// Parts the tables screen shares with its cards, sheets and forms.

#include "restaurant/models/restaurant_models.h"
#include "platform/theme_status.h"
#include "restaurant/models/table_state.h"

#include <QString>

class QFont;
class QPushButton;

namespace dinevo {

struct PaintedLook;

namespace table_parts {

// A free table that the backend marks inactive takes no guests: it shows
// "Inactive" in grey and offers no way to seat or book it. A running or
// reserved one keeps its state, so that its order or booking stays in reach.
bool outOfService(const RestaurantTable &table, TableState state);

Theme::StatusLook stateLook(Theme::TableState state);
// The state a table shows on every floor surface (the Tables cards, an
// area's sheet), with its word: out of service, billed, or its state by the
// shared rule. Its colours are stateLook(floorState(…)).
Theme::TableState floorState(const RestaurantTable &table, TableState state);
QString floorStateLabel(const RestaurantTable &table, TableState state);

// A choice of a row drawn from its look (the segmented toggle, the quick
// status and the form's radio pills): padded as a style-sheet button would be.
QPushButton *choiceButton(const QString &label, const PaintedLook &look, int padding, int height, const QFont &font,
                          bool selected, const QString &objectName);

} // namespace table_parts
} // namespace dinevo
