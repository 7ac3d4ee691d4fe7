#pragma once
// The left side of the POS screen: search, category drop-down, Reset, the
// row of menu chips and the item grid. Reads and writes only the
// controller's filter values; the grid shows filteredMenuItems().

#include "platform/coalesced_call.h"
#include "widgets/ui/painted_parts.h"

#include <QFrame>
#include <QPropertyNotifier>

#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace dinevo {

class MenuStore;
class PosStore;
class SpinnerRing;

namespace detail {

class PosMenuGrid;

class PosMenuPanel : public PaintedBox {
    Q_OBJECT
public:
    PosMenuPanel(PosStore &pos, MenuStore &menu, bool isDark, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return _search; }
    QPushButton *clearButton() const { return _clear; }
    QComboBox *categoryBox() const { return _category; }
    QPushButton *resetButton() const { return _reset; }
    QWidget *chipRow() const { return _chips; }
    PosMenuGrid *grid() const { return _grid; }
    // True while the empty state ("No record found") is shown.
    bool showsEmptyState() const;
    // True while the failed-load state ("Could not load the menu", Retry) is shown.
    bool showsFailedState() const;
    // Entries of the category drop-down: (label, value).
    QList<QPair<QString, QString>> categoryEntries() const;

    void reset();

private:
    // The panel's parts, top to bottom, and what it watches.
    QHBoxLayout *_buildControlRow();
    QWidget *_buildSearchBox();
    QWidget *_buildChipRow();
    QWidget *_buildGridStack();
    void _observe();
    void _rebuildCategories();
    void _rebuildChips();
    void _updateChipSelection();
    void _rebuildGrid();
    QWidget *_staleNoteShown();
    QWidget *_emptyPage();
    QWidget *_failedPage();
    void _updateClear();
    void _mark(int regions);
    void _flush();
    // A "Retry" button that loads the POS catalogue again.
    QPushButton *_retryButton(QWidget *parent, const QString &name);

    PosStore &_pos;
    MenuStore &_menu;
    bool _isDark;
    QLineEdit *_search = nullptr;
    QPushButton *_clear = nullptr;
    QComboBox *_category = nullptr;
    QPushButton *_reset = nullptr;
    QWidget *_chips = nullptr;
    QHBoxLayout *_chipLayout = nullptr;
    QStackedWidget *_gridStack = nullptr;
    QScrollArea *_gridScroll = nullptr;
    PosMenuGrid *_grid = nullptr;
    SpinnerRing *_refreshRing = nullptr;
    QWidget *_empty = nullptr;
    QWidget *_failed = nullptr;
    QWidget *_staleNote = nullptr;
    int _dirty = 0;
    CoalescedCall _flushCall{this, [this] { _flush(); }};
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace detail
} // namespace dinevo
