#pragma once
// Folds the running orders of ticked tables into the current table's bill:
// asks the backend to merge them and frees them on the terminal once it has.
//
//   PosMergeTablesDialog::show(this, pos, floor);   // callers need not wait

#include "widgets/overlay_dialog.h"

#include <QStringList>
#include <qcoro/qcorotask.h>

class QPushButton;

namespace dinevo {

class FloorStore;
class PosStore;
struct RestaurantTable;

class PosMergeTablesDialog : public OverlayDialog {
    Q_OBJECT
public:
    static QCoro::Task<void> show(QWidget *context, PosStore &pos, FloorStore &floor);
    PosMergeTablesDialog(QWidget *context, PosStore &pos, FloorStore &floor);

    // Tables with a running order (occupied, or a running total above 0).
    QList<RestaurantTable> offeredTables() const;
    // Ticked table ids, in ticking order.
    QStringList selectedTableIds() const { return _selectedTableIds; }
    void toggle(const QString &tableId);
    void merge();
    QPushButton *mergeButton() const { return _merge; }

private:
    void _render();
    // The current table's id, 0 without one; the ticked tables other than it.
    int _targetTableId() const;
    QList<int> _sourceTableIds() const;

    PosStore &_pos;
    FloorStore &_floor;
    QStringList _selectedTableIds;
    QWidget *_list = nullptr;
    QWidget *_listScroll = nullptr;
    QWidget *_empty = nullptr;
    QPushButton *_merge = nullptr;
    bool _merging = false;
};

} // namespace dinevo
