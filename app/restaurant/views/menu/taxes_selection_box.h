#pragma once
// The "Applicable Taxes & GST" block of the edit sheet: the restaurant's
// taxes with tick boxes over the sheet's list of selected tax ids, which it
// changes in place.

#include "platform/coalesced_call.h"

#include <QList>
#include <QProperty>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace dinevo {

class OutletStore;
class PosStore;
namespace ui {
class Pill;
}
struct RestaurantTaxRecord;

class TaxesSelectionBox : public QWidget {
    Q_OBJECT
public:
    // selected outlives the box (the sheet owns it); onChanged runs after
    // every change of the selection.
    TaxesSelectionBox(OutletStore &outlet, PosStore &pos, QList<qint64> *selected, std::function<void()> onChanged,
                      QWidget *parent = nullptr);

    // For a new dish: every tax of the restaurant is ticked as soon as the
    // list is known (at once when it is already held).
    void tickAllOnceKnown();
    // True while a new dish's taxes wait for the list: a save then would
    // make the dish tax-free without anyone choosing it.
    bool isWaitingForTaxes() const;

    // The tax records when there are any, else the POS taxes as records.
    static QList<RestaurantTaxRecord> shownTaxes(const OutletStore &outlet, const PosStore &pos);
    // "5%" for a whole rate, "2.50%" otherwise.
    static QString rateText(double percent);
    // "<n> Selected" or "Tax Free (0% GST)".
    static QString chipText(const QList<qint64> &selected);

    // Row tap: removes the first occurrence, or appends.
    static void toggleRow(QList<qint64> &selected, qint64 id);

private:
    void _scheduleRebuild();
    void _rebuild();
    void _tickAllIfKnown();
    void _showNoTaxes();
    QWidget *_buildTaxRow(const RestaurantTaxRecord &tax);

    OutletStore &_outlet;
    PosStore &_pos;
    QList<qint64> *_selected;
    std::function<void()> _onChanged;
    bool _tickAllPending = false;
    ui::Pill *_chip = nullptr;
    QVBoxLayout *_rows = nullptr;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

} // namespace dinevo
