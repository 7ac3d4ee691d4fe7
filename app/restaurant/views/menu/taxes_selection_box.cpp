#include "restaurant/views/menu/taxes_selection_box.h"

#include "platform/theme.h"
#include "restaurant/views/menu/menu_parts.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "widgets/line_icon.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"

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
constexpr QRgb kGreen = 0xFF16A34A;
constexpr QRgb kAmberText = 0xFFB45309;
constexpr QRgb kAmberTint = 0xFFFEF3C7;

// A row that toggles on a press anywhere on it (the tick box has its own rule).
using TaxRow = MenuParts::TapFrame;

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
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const bool ticked = isChecked();
        p.setPen(QPen(ticked ? QColor(kGreen) : Theme::color(Theme::kBorderStrong), 1.5));
        p.setBrush(ticked ? QColor(kGreen) : QColor(Qt::white));
        p.drawRoundedRect(box, 5, 5);
        if (ticked)
            p.drawPixmap(box.toRect().adjusted(2, 2, -2, -2), LineIcon::pixmap(LineIcon::Kind::check, Qt::white, 14, 2.6));
    }
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};
} // namespace

TaxesSelectionBox::TaxesSelectionBox(RestaurantController *controller, QList<qint64> *selected,
                                     std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent), _controller(controller), _selected(selected), _onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("taxesSelectionBox"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("taxesFrame"));
    frame->setStyleSheet(QStringLiteral("QFrame#taxesFrame { border: 1px solid %1; border-radius: 14px; }")
                             .arg(Theme::css(Theme::kBorder)));
    outer->addWidget(frame);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 14);
    layout->setSpacing(8);
    auto *header = new QHBoxLayout;
    auto *tile = new QLabel(frame);
    tile->setPixmap(LineIcon::pixmap(LineIcon::Kind::receipt, QColor(kGreen), 16));
    tile->setAlignment(Qt::AlignCenter);
    tile->setFixedSize(28, 28);
    tile->setStyleSheet(QStringLiteral("background:%1; border-radius: 8px;").arg(Theme::css(kGreen, 0.14)));
    header->addWidget(tile);
    auto *title = new QLabel(QStringLiteral("Applicable Taxes & GST"), frame);
    title->setFont(Theme::font(14, QFont::Bold));
    header->addWidget(title, 1);
    _chip = new QLabel(frame);
    _chip->setObjectName(QStringLiteral("taxStatusChip"));
    _chip->setFont(Theme::font(11, QFont::Bold));
    header->addWidget(_chip);
    layout->addLayout(header);
    auto *line = new QLabel(QStringLiteral("Select GST/taxes for this dish. Uncheck all to disable taxes."), frame);
    line->setWordWrap(true);
    line->setFont(Theme::font(12));
    line->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kTextSecondary)));
    layout->addWidget(line);
    _rows = new QVBoxLayout;
    _rows->setSpacing(6);
    layout->addLayout(_rows);

    auto schedule = [self = QPointer<TaxesSelectionBox>(this)] {
        if (self)
            self->_scheduleRebuild();
    };
    _notifiers.push_back(controller->taxRecords.addNotifier(schedule));
    _notifiers.push_back(controller->posTaxes.addNotifier(schedule));
    _notifiers.push_back(controller->isTaxesLoading.addNotifier(schedule));
    _rebuild();
}

QList<RestaurantTaxRecord> TaxesSelectionBox::shownTaxes(const RestaurantController &controller)
{
    const auto records = controller.taxRecords.value();
    if (!records.isEmpty())
        return records;
    QList<RestaurantTaxRecord> out;
    for (const auto &tax : controller.posTaxes.value())
        out.append(tax.toRestaurantTaxRecord());
    return out;
}

QString TaxesSelectionBox::rateText(double percent)
{
    if (percent == std::floor(percent))
        return QString::number(percent, 'f', 0) + u'%';
    return QString::number(percent, 'f', 2) + u'%';
}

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

void TaxesSelectionBox::_rebuild()
{
    const bool any = !_selected->isEmpty();
    _chip->setText(chipText(*_selected));
    _chip->setStyleSheet(QStringLiteral("QLabel { color:%1; background:%2; border-radius: 9px; padding: 3px 9px; }")
                             .arg(Theme::css(any ? kGreen : kAmberText), Theme::css(any ? Theme::kSuccessTint : kAmberTint)));
    while (auto *item = _rows->takeAt(0)) {
        if (item->widget())
            ui::discardWidget(item->widget());
        delete item;
    }
    const auto taxes = shownTaxes(*_controller);
    if (taxes.isEmpty()) {
        if (_controller->isTaxesLoading.value()) {
            auto *spinner = new SpinnerRing(QColor(Theme::kSeed), 20, 2.2, this);
            spinner->setObjectName(QStringLiteral("taxesSpinner"));
            _rows->addWidget(spinner, 0, Qt::AlignCenter);
        } else {
            auto *note = new QLabel(QStringLiteral("No taxes found in system. Configure in Settings > Taxes."), this);
            note->setObjectName(QStringLiteral("noTaxesNote"));
            note->setWordWrap(true);
            note->setStyleSheet(QStringLiteral("QLabel { border: 1px dashed %1; border-radius: 10px; padding: 10px; color:%2; }")
                                    .arg(Theme::css(Theme::kBorderStrong), Theme::css(Theme::kTextSecondary)));
            _rows->addWidget(note);
        }
        return;
    }
    QPointer<TaxesSelectionBox> self(this);
    for (const auto &tax : taxes) {
        const bool ticked = _selected->contains(tax.id);
        auto *row = new TaxRow;
        row->setObjectName(QStringLiteral("taxRow_%1").arg(tax.id));
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(ticked ? QStringLiteral("QFrame { border: 1.5px solid %1; background:%2; border-radius: 10px; }")
                                        .arg(Theme::css(kGreen), Theme::css(kGreen, 0.06))
                                  : QStringLiteral("QFrame { border: 1px solid %1; background: white; border-radius: 10px; }")
                                        .arg(Theme::css(Theme::kBorder)));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(10, 6, 10, 6);
        auto *box = new TaxCheck(row);
        box->setObjectName(QStringLiteral("taxCheck"));
        box->setChecked(ticked);
        layout->addWidget(box);
        auto *name = new QLabel(tax.taxName, row);
        name->setFont(Theme::font(13, ticked ? QFont::Bold : QFont::Medium));
        name->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
        layout->addWidget(name, 1);
        auto *rate = new QLabel(rateText(tax.taxPercent), row);
        rate->setObjectName(QStringLiteral("taxRate"));
        rate->setFont(Theme::font(11, QFont::Bold));
        rate->setStyleSheet(QStringLiteral("QLabel { border: none; border-radius: 8px; padding: 2px 8px; color:%1; background:%2; }")
                                .arg(Theme::css(ticked ? kGreen : Theme::kTextSecondary),
                                     Theme::css(ticked ? Theme::kSuccessTint : Theme::kFieldFill)));
        layout->addWidget(rate);
        const qint64 id = tax.id;
        auto changed = [self] {
            if (!self)
                return;
            if (self->_onChanged)
                self->_onChanged();
            self->_scheduleRebuild();
        };
        row->onTap = [self, id, changed] {
            if (!self)
                return;
            toggleRow(*self->_selected, id);
            changed();
        };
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
        _rows->addWidget(row);
    }
}

} // namespace dinevo
