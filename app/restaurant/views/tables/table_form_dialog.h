#pragma once
// The add and edit forms of a table on the tables screen: its area, code,
// seats, availability (edit only) and whether it is active. Save is busy
// until the backend answers and closes the form only when it took the table;
// the edit form's "Delete" hands over to the delete ask.
//
//   TableFormDialog::show(context, screen, floor, std::nullopt, onDelete);   // add
//   TableFormDialog::show(context, screen, floor, table, onDelete);          // edit

#include "platform/write_intent.h"
#include "restaurant/models/json_value.h"
#include "restaurant/models/restaurant_models.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace dinevo {

class FloorStore;

class TableFormDialog {
public:
    // The edit form's "Delete": the context to ask over and the table.
    using DeleteRequest = std::function<void(QWidget *context, const RestaurantTable &table)>;
    // Opens the add form (no table) or the edit form over context and
    // returns at once; its buttons act while screen lives.
    static void show(QWidget *context, QWidget *screen, FloorStore *floor,
                     const std::optional<RestaurantTable> &edited, const DeleteRequest &onDelete);

    // The table of the branch (another than exceptId) that already has this
    // code, compared trimmed and ignoring case; none when the code is free.
    static std::optional<RestaurantTable> tableWithCode(const QList<RestaurantTable> &tables, const QString &code,
                                                       const QString &exceptId = {});
    // "Table code "T1" is already used in Main Dining".
    static QString codeInUseText(const RestaurantTable &other);
    // The area id as it goes to the backend: the table's stored value while
    // the area is unchanged, else the picked id as a number when it is one.
    static JsonValue areaIdValue(const QString &picked, const std::optional<JsonValue> &stored);

private:
    // Sends the form's values under the form's intent and announces the
    // outcome; true when the backend took the table.
    static QCoro::Task<bool> saveTable(FloorStore *floor, bool isNew, RestaurantTable table, QString areaId,
                                       int capacity, QString code, QString activeText,
                                       std::optional<TableStatus> availability, WriteIntent intent);
};

} // namespace dinevo
