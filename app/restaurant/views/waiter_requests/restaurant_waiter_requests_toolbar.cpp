// The waiter board's toolbar: the status chips (Active Calls, Resolved, All
// Logs), the search, the area chips and the refresh interval.
#include "restaurant/views/waiter_requests/restaurant_waiter_requests_view.h"

#include "widgets/ui/looks.h"
#include "widgets/kept_page.h"
#include "platform/clock.h"
#include "platform/formatting.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/kitchen_store.h"
#include "restaurant/models/json_reader.h"
#include "platform/notices.h"
#include "restaurant/views/billing/order_bill_sheet.h"
#include "restaurant/views/waiter_requests/raise_call_sheet.h"
#include "restaurant/views/waiter_requests/waiter_card.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "shell/app_screen_wrapper.h"
#include "widgets/ui/icons.h"
#include "widgets/overlay_dialog.h"
#include "widgets/spinner_ring.h"
#include "widgets/virtual_card_grid.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/search_box.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/card.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/flow_layout.h"
#include "widgets/ui/icon_tile.h"
#include "widgets/ui/screen_load.h"

#include <QComboBox>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace dinevo {

// ---- toolbar ---------------------------------------------------------------------

QWidget *RestaurantWaiterRequestsView::_statusChip(const QString &value, const QString &label)
{
    // The value is what the filter compares; the label is just shown. Storing the value as a
    // property lets _showToolbar tell which chip stands for the current filter.
    auto *b = new ui::Chip(label, ui::ChipVariant::pill);
    b->setObjectName(QStringLiteral("statusChip_") + value);
    b->setProperty("statusValue", value);
    // The click sets the filter and nothing else. The chip's selected look follows when the
    // toolbar region is shown again, so it is decided in one place, _showToolbar.
    connect(b, &QPushButton::clicked, this, [this, value] { setStatusFilter(value); });
    _statusChips.append(b);
    return b;
}

// Runs once, at the first toolbar rebuild. _searchRow must exist by then, which the constructor
// sees to by calling _buildSearchRow before anything is drawn.
void RestaurantWaiterRequestsView::_buildToolbar()
{
    auto *content = new QVBoxLayout;
    content->setSpacing(12);
    auto *first = new QHBoxLayout;
    first->setSpacing(10);
    first->addWidget(_searchRow, 1);
    auto *syncIcon = new ui::IconLabel(ui::Glyph::sync, QColor(Theme::kTextSecondary), 16, ui::kFineStroke);
    syncIcon->setFixedSize(20, 20);
    first->addWidget(syncIcon);
    _interval = new ui::ComboBox;
    _interval->setObjectName(QStringLiteral("intervalChooser"));
    _interval->setFixedHeight(42);
    _interval->setFont(ui::font(ui::TextRole::label));
    const QList<QPair<QString, int>> choices{{QStringLiteral("5s"), 5},
                                             {QStringLiteral("10s"), 10},
                                             {QStringLiteral("15s"), 15},
                                             {QStringLiteral("30s"), 30},
                                             {QStringLiteral("1m"), 60}};
    // The seconds travel as item data, so "1m" yields 60 without reading the label, and
    // _showToolbar can find the entry for a given interval.
    for (const auto &[label, seconds] : choices)
        _interval->addItem(label, seconds);
    // activated fires on a user's choice and not on setCurrentIndex. With currentIndexChanged, the
    // update in _showToolbar could come back as a new interval and restart the poll timer.
    connect(_interval, &QComboBox::activated, this, [this](int i) { setRefreshInterval(_interval->itemData(i).toInt()); });
    first->addWidget(_interval);
    content->addLayout(first);

    auto *chipsHost = new QWidget;
    _chips = new ui::FlowLayout(chipsHost, 8, 8);
    _chips->addWidget(_statusChip(QStringLiteral("pending"), QStringLiteral("Active Calls")));
    _chips->addWidget(_statusChip(QStringLiteral("resolved"), QStringLiteral("Resolved")));
    _chips->addWidget(_statusChip(QStringLiteral("all"), QStringLiteral("All Logs")));
    auto *divider = new ui::Divider(Qt::Vertical);
    divider->setFixedSize(1, 34);
    // The status chips and this divider stay for good; the area chips come and go behind it,
    // appended by _showToolbar.
    _chips->addWidget(divider);
    content->addWidget(chipsHost);
    _toolbarCard = AppScreenWrapper::buildCard(content, this);
    _toolbarCard->setObjectName(QStringLiteral("waiterToolbar"));
    _toolbarLayout->addWidget(_toolbarCard);
}

void RestaurantWaiterRequestsView::_showToolbar(const QList<RestaurantWaiterRequest> &all)
{
    for (QPushButton *chip : std::as_const(_statusChips))
        static_cast<ui::Chip *>(chip)->setSelected(_statusFilter == chip->property("statusValue").toString());
    // findData gives -1 for an interval that is not among the choices, and the box then keeps the
    // entry it shows.
    if (const int index = _interval->findData(_refreshIntervalSeconds); index >= 0)
        _interval->setCurrentIndex(index);
    // One chip an area of the list, in the order the calls name them: the
    // chips change only when the areas do.
    QStringList areas{QStringLiteral("all")};
    // Taken from the whole list, not the filtered one, so choosing an area does not make the other
    // areas' chips vanish. Calls with no area come in under the name areaOf gives them.
    for (const auto &r : all)
        if (!areas.contains(areaOf(r)))
            areas.append(areaOf(r));
    // Order counts in this comparison: Patio, Bar against Bar, Patio rebuilds the chips as well.
    // When nothing differs, a poll leaves the chips alone.
    if (areas != _chipAreas) {
        for (QPushButton *chip : std::as_const(_areaChips)) {
            // Out of the layout first, so that the layout holds no pointer to a deleted chip.
            _chips->removeWidget(chip);
            delete chip;
        }
        _areaChips.clear();
        for (const QString &area : areas) {
            auto *b = new ui::Chip(area == QLatin1String("all") ? QStringLiteral("All Dining Zones") : area,
                                   ui::ChipVariant::pill);
            b->setObjectName(QStringLiteral("areaChip"));
            b->setProperty("areaValue", area);
            connect(b, &QPushButton::clicked, this, [this, area] { setAreaFilter(area); });
            _chips->addWidget(b);
            _areaChips.append(b);
        }
        _chipAreas = areas;
    }
    // Done even when the chips stayed, as the filter may have moved from one to another. Case is
    // ignored, just as pick does when it compares areas.
    for (QPushButton *chip : std::as_const(_areaChips))
        static_cast<ui::Chip *>(chip)->setSelected(chip->property("areaValue").toString().toLower() == _areaFilter.toLower());
}

} // namespace dinevo
