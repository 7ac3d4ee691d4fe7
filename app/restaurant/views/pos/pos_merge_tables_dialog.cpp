/*
 * Lists the other tables that have a running order as tickable rows and asks the floor store to
 * merge the ticked ones into the current table. The ticked ids live in one list, changed by
 * toggle() and by each row's check box; _render() then rebuilds the rows, the button's label and
 * its enabled state from that list and the two stores. merge() turns the ids into numbers and
 * holds _merging while its request runs. Success frees the ticked tables and closes the dialog,
 * while a refusal leaves it open with the ticks kept.
 */
#include "restaurant/views/pos/pos_merge_tables_dialog.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/views/pos/pos_support.h"
#include "widgets/ui/check_box.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/click_box.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/dialog_buttons.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/title_row.h"
#include "restaurant/views/widgets/outcome_notice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

// Resumes once openAndWait() has finished. Both stores are kept by reference, so they must outlive
// the dialog.
QCoro::Task<void> PosMergeTablesDialog::show(QWidget *context, PosStore &pos, FloorStore &floor)
{
    auto *dialog = new PosMergeTablesDialog(context, pos, floor);
    co_await dialog->openAndWait();
}

// Builds the fixed parts once. _render() has to come last: it uses _list, _listScroll, _empty and
// _merge, which are null until they are made here.
PosMergeTablesDialog::PosMergeTablesDialog(QWidget *context, PosStore &pos, FloorStore &floor)
    : OverlayDialog(context, Options{.barrierDismissible = true, .placement = Placement::center,
                                     .minCardWidth = 300, .maxCardWidth = 540, .widthFactor = 0.92, .radius = Theme::kRadiusCard,
                                     .sideMargin = 20}),
      _pos(pos), _floor(floor)
{
    setObjectName(QStringLiteral("PosMergeTablesDialog"));
    QWidget *c = card();
    auto *layout = cardLayout();
    layout->setContentsMargins(20, 18, 20, 18);
    auto *header =
        ui::dialogTitleRow(this, ui::Glyph::merge, QStringLiteral("Merge Tables"), QStringLiteral("MergeClose"), c);
    header->setSpacing(8);
    layout->addLayout(header);
    auto *intro = ui::sizedLabel(QStringLiteral("Select tables with active orders to merge into the current bill:"), ui::TextRole::label, QFont::Medium,
                                  Theme::kTextSecondary, c);
    intro->setObjectName(QStringLiteral("MergeIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *scroll = ui::clearScrollArea(c);
    scroll->setMaximumHeight(280);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    _list = new QWidget;
    auto *listLayout = new QVBoxLayout(_list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(8);
    scroll->setWidget(_list);
    _listScroll = scroll;
    layout->addWidget(scroll);

    // Shares the layout with the list; _render() shows exactly one of the two.
    _empty = new QWidget(c);
    _empty->setObjectName(QStringLiteral("MergeEmpty"));
    auto *e = new QVBoxLayout(_empty);
    e->addWidget(new ui::IconLabel(ui::Glyph::diningTable, Theme::color(Theme::kTextMuted), 36, _empty), 0, Qt::AlignHCenter);
    auto *emptyText = ui::sizedLabel(QStringLiteral("No tables with active unpaid orders right now."), ui::TextRole::label, QFont::Medium,
                                      Theme::kTextSecondary, _empty);
    emptyText->setAlignment(Qt::AlignCenter);
    e->addWidget(emptyText);
    layout->addWidget(_empty);

    const auto foot = ui::dialogFoot(this, QStringLiteral("MergeCancel"), QString(), QStringLiteral("MergeButton"), c);
    _merge = foot.action;
    connect(_merge, &QPushButton::clicked, this, &PosMergeTablesDialog::merge);
    layout->addLayout(foot.row);
    _render();
}

// Reads the stores afresh on each call. Either sign of a running order is enough: a table not
// marked occupied but with a running total of 120 is offered, and so is an occupied table whose
// total is still 0.
QList<RestaurantTable> PosMergeTablesDialog::offeredTables() const
{
    // The current table is the one merged into: it is not offered as a source.
    const auto current = _pos.selectedTable.value();
    QList<RestaurantTable> out;
    for (const RestaurantTable &t : _floor.tables.value()) {
        // Ids are compared without surrounding spaces, so "7 " and "7" are the same table.
        if (current && t.id.trimmed() == current->id.trimmed())
            continue;
        if (t.status == TableStatus::occupied || t.activeOrderTotal > 0)
            out.append(t);
    }
    return out;
}

// A new tick goes to the end, which keeps the list in ticking order. This is the path of a click
// on the row; a click on the check box changes the list in its own handler.
void PosMergeTablesDialog::toggle(const QString &tableId)
{
    if (_selectedTableIds.contains(tableId))
        _selectedTableIds.removeAll(tableId);
    else
        _selectedTableIds.append(tableId);
    _render();
}

// Throws the rows away and builds new ones, so no pointer to a row may be kept across a call.
// Ticks survive because they are stored as ids and not in the check boxes.
void PosMergeTablesDialog::_render()
{
    ui::clearLayout(_list->layout());
    const auto offered = offeredTables();
    _listScroll->setVisible(!offered.isEmpty());
    _empty->setVisible(offered.isEmpty());
    for (const RestaurantTable &t : offered) {
        const bool ticked = _selectedTableIds.contains(t.id);
        auto *row = new ui::ClickBox({.fill = ticked ? Theme::color(Theme::kSeed, 0.08) : Theme::color(Theme::kSlate50),
                                      .border = Theme::color(ticked ? Theme::kSeed : Theme::kBorder),
                                      .radius = Theme::kRadiusMedium},
                                     _list);
        row->setObjectName(QStringLiteral("MergeRow"));
        row->setProperty("tableId", t.id);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(11, 9, 11, 9);
        auto *box = new ui::CheckBox(ui::checkBoxLook(Theme::color(Theme::kSeed)), row);
        // Set before the signal is connected, so that showing a stored tick is not taken for a
        // change by the user, which would queue another render.
        box->setChecked(ticked);
        const QString id = t.id;
        // Sets the tick to the box's state rather than flipping it, and the contains() test keeps
        // an id from being listed twice.
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
            if (on && !_selectedTableIds.contains(id))
                _selectedTableIds.append(id);
            else if (!on)
                _selectedTableIds.removeAll(id);
            // Queued because a render clears away the very check box whose signal is still being
            // delivered.
            QMetaObject::invokeMethod(this, [this] { _render(); }, Qt::QueuedConnection);
        });
        h->addWidget(box);
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        auto *title = ui::sizedLabel(QStringLiteral("Table %1 (%2)").arg(tableCodeLabel(t.tableCode), t.areaName), ui::TextRole::strong,
                                      Theme::kTextPrimary, row);
        title->setObjectName(QStringLiteral("MergeRowTitle"));
        v->addWidget(title);
        auto *bill = ui::sizedLabel(QStringLiteral("Active Bill: ") + Money::amount(t.activeOrderTotal), ui::TextRole::caption, Theme::kTextSecondary, row);
        bill->setObjectName(QStringLiteral("MergeRowBill"));
        v->addWidget(bill);
        h->addLayout(v, 1);
        connect(row, &ui::ClickBox::clicked, this, [this, id] { toggle(id); });
        _list->layout()->addWidget(row);
    }
    // Counts the tables that would really be sent, not the ticks: a ticked id that is no whole
    // number, or that has become the current table, is left out.
    _merge->setText(QStringLiteral("Merge ") + countLabel(_sourceTableIds().size(), QStringLiteral("Table"), QStringLiteral("Tables")));
    // Nothing to merge into without a current table; one request at a time.
    _merge->setEnabled(_targetTableId() > 0 && !_sourceTableIds().isEmpty() && !_merging
                       && !_pos.isSubmittingOrder.value());
    // The number of rows may have changed, and with it the height the card needs.
    relayoutCard();
}

// An id that is not a whole number also gives 0, so callers treat anything below 1 as having no
// table to merge into.
int PosMergeTablesDialog::_targetTableId() const
{
    const auto current = _pos.selectedTable.value();
    return current ? int(pos::wholeNumber(current->id).value_or(0)) : 0;
}

// Keeps the ticking order. With table 12 as the target, the ticks "7", "12" and "abc" give just 7:
// 12 is the target itself and "abc" falls back to 0.
QList<int> PosMergeTablesDialog::_sourceTableIds() const
{
    const int target = _targetTableId();
    QList<int> sources;
    for (const QString &id : std::as_const(_selectedTableIds)) {
        const int n = int(pos::wholeNumber(id).value_or(0));
        if (n >= 1 && n != target)
            sources.append(n);
    }
    return sources;
}

// Repeats the button's main conditions because it is public and can be called without a click on
// the button.
void PosMergeTablesDialog::merge()
{
    const int target = _targetTableId();
    const QList<int> sources = _sourceTableIds();
    if (_merging || target < 1 || sources.isEmpty())
        return;
    // Set before the render, so that the button is disabled before the request starts.
    _merging = true;
    _render();
    // The ticked tables are freed only once the backend has merged them; a
    // refusal (said as the merge ends) leaves every table as it was.
    const QStringList ticked = _selectedTableIds;
    // The handler works on a copy of the ticked ids, so the tables freed are the ones ticked when
    // the request was made, even if the ticks change while it runs.
    QCoro::connect(toldOutcome(_floor.mergePosTablesApi(target, sources), QStringLiteral("Tables merged successfully!")),
                   this, [this, ticked](bool merged) {
        _merging = false;
        // The dialog stays open, and this render enables the button again for another try.
        if (!merged) {
            _render();
            return;
        }
        _floor.mergeSelectedTables(ticked);
        accept();
    });
}

} // namespace dinevo
