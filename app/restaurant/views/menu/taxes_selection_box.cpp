/*
 * Shows a list of taxes to tick for a dish and keeps the ticked ids in a list that the caller
 * owns. Taxes and the loading flag come from two stores; a change in either schedules a rebuild,
 * which redraws the chip and makes the rows afresh from that id list. A press edits the list
 * first, then tells the caller, then schedules the same rebuild, so the rows are a picture of the
 * list and hold no state of their own. A request to tick everything waits until some taxes are
 * known.
 */
#include "restaurant/views/menu/taxes_selection_box.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/choice.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/box_looks.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

namespace {
constexpr QRgb kGreen = Theme::kGreen600;

// The note shown when no tax exists: grey text in a dashed, rounded outline.
class DashedNote : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The outline goes underneath, then QLabel draws the text over it.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Theme::color(Theme::kBorderStrong), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole stroke inside
        // the widget and on pixel centres.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        // Must end before the base call: QLabel opens its own painter, and a widget can have only
        // one active at a time.
        p.end();
        QLabel::paintEvent(event);
    }
};

// The tick box of a row, drawn by itself so that it shows on any background:
// a bordered white box, filled green with a white tick when ticked.
class TaxCheck : public QCheckBox {
public:
    explicit TaxCheck(QWidget *parent) : QCheckBox(parent) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 20 px widget leaves an 18 px box, and the 1 px margin holds the outer 0.75 px of the
        // 1.5 px pen. The tick is inset 2 px more on each side, which gives 14 px, the size its
        // pixmap is asked for.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const bool ticked = isChecked();
        p.setPen(QPen(ticked ? Theme::color(kGreen) : Theme::color(Theme::kBorderStrong), 1.5));
        p.setBrush(ticked ? Theme::color(kGreen) : Theme::color(Theme::kSurface));
        p.drawRoundedRect(box, 5, 5);
        if (ticked)
            p.drawPixmap(box.toRect().adjusted(2, 2, -2, -2), ui::pixmap(ui::Glyph::check, Theme::color(Theme::kWhite), 14, 2.6));
    }
    // Accepts the whole square, since the style's own hit area need not match the box painted
    // here.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};
} // namespace

// The selected list is borrowed and is read as early as the rebuild at the end of this
// constructor, so it must not be null and must outlive this widget. The callback may be empty; it
// is tested before each call.
TaxesSelectionBox::TaxesSelectionBox(OutletStore &outlet, PosStore &pos, QList<qint64> *selected,
                                     std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent), _outlet(outlet), _pos(pos), _selected(selected), _onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("taxesSelectionBox"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new PaintedBox(ui::boxLook(ui::BoxVariant::tile), this);
    frame->setObjectName(QStringLiteral("taxesFrame"));
    outer->addWidget(frame);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 14);
    layout->setSpacing(8);
    auto *header = new QHBoxLayout;
    auto *tile = new PaintedLabel(QString(), ui::tileLook(Theme::color(kGreen, 0.14)), frame);
    tile->setPixmap(ui::pixmap(ui::Glyph::receipt, Theme::color(kGreen), 16));
    tile->setAlignment(Qt::AlignCenter);
    tile->setFixedSize(28, 28);
    header->addWidget(tile);
    auto *title = new QLabel(QStringLiteral("Applicable Taxes & GST"), frame);
    title->setFont(ui::font(ui::TextRole::body, QFont::Bold));
    header->addWidget(title, 1);
    _chip = new ui::Pill(QString(), ui::PillTone::warning, ui::Pill::Size::small, frame);
    _chip->setObjectName(QStringLiteral("taxStatusChip"));
    header->addWidget(_chip);
    layout->addLayout(header);
    auto *line = new QLabel(QStringLiteral("Select GST/taxes for this dish. Uncheck all to disable taxes."), frame);
    line->setWordWrap(true);
    ui::setTextLook(line, ui::TextRole::caption, QFont::Normal, Theme::color(Theme::kTextSecondary));
    layout->addWidget(line);
    _rows = new QVBoxLayout;
    _rows->setSpacing(6);
    layout->addLayout(_rows);

    // The pointer guard makes a notification that arrives after this widget is gone do nothing.
    auto schedule = [self = QPointer<TaxesSelectionBox>(this)] {
        if (self)
            self->_scheduleRebuild();
    };
    // A notifier unregisters when destroyed, so each is kept as a member. The loading flag is
    // watched too, because the end of a load that brings no taxes must still turn the spinner into
    // the note.
    _notifiers.push_back(_outlet.taxRecords.addNotifier(schedule));
    _notifiers.push_back(_pos.posTaxes.addNotifier(schedule));
    _notifiers.push_back(_outlet.isTaxesLoading.addNotifier(schedule));
    // Adding a notifier does not call it, so the first content has to be built here.
    _rebuild();
}

// Replaces the present selection rather than adding to it. If taxes are already known, this
// happens before the call returns, callback included; otherwise the request stays pending for a
// later rebuild.
void TaxesSelectionBox::tickAllOnceKnown()
{
    _tickAllPending = true;
    _rebuild();
}

// Needs both the pending request and a running load. Once a load ends without taxes this is false,
// though the request itself stays pending.
bool TaxesSelectionBox::isWaitingForTaxes() const
{
    return _tickAllPending && _outlet.isTaxesLoading.value();
}

// The outlet's records win outright; the POS taxes are converted and used only when there are
// none, and the two are never merged.
QList<RestaurantTaxRecord> TaxesSelectionBox::shownTaxes(const OutletStore &outlet, const PosStore &pos)
{
    const auto records = outlet.taxRecords.value();
    if (!records.isEmpty())
        return records;
    QList<RestaurantTaxRecord> out;
    for (const auto &tax : pos.posTaxes.value())
        out.append(tax.toRestaurantTaxRecord());
    return out;
}

// Whole rates lose their decimals and others get two: 18 gives "18%", 2.5 gives "2.50%".
QString TaxesSelectionBox::rateText(double percent)
{
    if (percent == std::floor(percent))
        return QString::number(percent, 'f', 0) + u'%';
    return QString::number(percent, 'f', 2) + u'%';
}

// Counts the selected ids, not the rows on show: two ids give "2 Selected".
QString TaxesSelectionBox::chipText(const QList<qint64> &selected)
{
    return selected.isEmpty() ? QStringLiteral("Tax Free (0% GST)") : QStringLiteral("%1 Selected").arg(selected.size());
}

void TaxesSelectionBox::toggleRow(QList<qint64> &selected, qint64 id)
{
    const auto at = selected.indexOf(id);
    if (at >= 0)
        selected.removeAt(at);
    else
        selected.append(id);
}

void TaxesSelectionBox::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

// Pending ticks are settled first, because the chip and the rows below both read the selection.
void TaxesSelectionBox::_rebuild()
{
    _tickAllIfKnown();
    const bool any = !_selected->isEmpty();
    _chip->setText(chipText(*_selected));
    _chip->setTone(any ? ui::PillTone::success : ui::PillTone::warning);
    ui::clearLayout(_rows);
    const auto taxes = shownTaxes(_outlet, _pos);
    if (taxes.isEmpty()) {
        _showNoTaxes();
        return;
    }
    for (const auto &tax : taxes)
        _rows->addWidget(_buildTaxRow(tax));
}

// Ticks every tax once the taxes are known, when asked to.
void TaxesSelectionBox::_tickAllIfKnown()
{
    if (!_tickAllPending)
        return;
    const auto known = shownTaxes(_outlet, _pos);
    // Leaves the request pending, so the rebuild that follows the taxes' arrival tries again.
    if (known.isEmpty())
        return;
    // Cleared before the callback runs, so a rebuild started from there cannot tick everything a
    // second time.
    _tickAllPending = false;
    _selected->clear();
    for (const auto &tax : known)
        _selected->append(tax.id);
    if (_onChanged)
        _onChanged();
}

// A spinner while the taxes load, else a note that there are none.
void TaxesSelectionBox::_showNoTaxes()
{
    // Reached only with no taxes to show, so a reload with taxes already listed keeps its rows and
    // shows no spinner.
    if (_outlet.isTaxesLoading.value()) {
        auto *spinner = new SpinnerRing(QColor(Theme::kSeed), 20, 2.2, this);
        spinner->setObjectName(QStringLiteral("taxesSpinner"));
        _rows->addWidget(spinner, 0, Qt::AlignCenter);
        return;
    }
    auto *note = new DashedNote(QStringLiteral("No taxes found in system. Configure in Settings > Taxes."), this);
    note->setObjectName(QStringLiteral("noTaxesNote"));
    note->setWordWrap(true);
    note->setContentsMargins(11, 11, 11, 11);
    setTextColor(note, Theme::color(Theme::kTextSecondary));
    _rows->addWidget(note);
}

// A tax's row: its tick, name and rate. The row toggles on a press anywhere
// on it (the tick box has its own rule).
QWidget *TaxesSelectionBox::_buildTaxRow(const RestaurantTaxRecord &tax)
{
    QPointer<TaxesSelectionBox> self(this);
    const bool ticked = _selected->contains(tax.id);
    // Made without a parent; adding it to the rows layout gives it one.
    auto *row = new ui::ChoiceBox(ui::ChoiceVariant::tick);
    row->setObjectName(QStringLiteral("taxRow_%1").arg(tax.id));
    row->setChosen(ticked);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 6, 10, 6);
    auto *box = new TaxCheck(row);
    box->setObjectName(QStringLiteral("taxCheck"));
    box->setChecked(ticked);
    layout->addWidget(box);
    auto *name = new QLabel(tax.taxName, row);
    name->setFont(ui::font(ui::TextRole::label, ticked ? QFont::Bold : QFont::Medium));
    layout->addWidget(name, 1);
    PaintedLook rateLook = ui::tagLook(Theme::color(ticked ? Theme::kSuccessTint : Theme::kFieldFill));
    rateLook.text = Theme::color(ticked ? kGreen : Theme::kTextSecondary);
    auto *rate = new PaintedLabel(rateText(tax.taxPercent), rateLook, row);
    rate->setObjectName(QStringLiteral("taxRate"));
    rate->setFont(ui::font(ui::TextRole::badge));
    rate->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(rate);
    // Copied because the handlers outlive the tax list, which is local to the rebuild.
    const qint64 id = tax.id;
    auto changed = [self] {
        if (!self)
            return;
        if (self->_onChanged)
            self->_onChanged();
        // Scheduled rather than run directly, since a rebuild clears the very row whose click is
        // still being handled.
        self->_scheduleRebuild();
    };
    connect(row, &ui::ClickBox::clicked, this, [self, id, changed] {
        if (!self)
            return;
        toggleRow(*self->_selected, id);
        changed();
    });
    // Qt has already flipped the box by now, so the handler follows its new state instead of
    // toggling. Setting the tick in code does not emit this signal, so building a row never edits
    // the selection.
    connect(box, &QCheckBox::clicked, this, [self, id, changed](bool checked) {
        if (!self)
            return;
        if (checked) {
            if (!self->_selected->contains(id))
                self->_selected->append(id);
        } else {
            self->_selected->removeAll(id);
        }
        changed();
    });
    return row;
}

} // namespace dinevo
