#include "restaurant/views/waiter_requests/raise_call_sheet.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/models/json_value.h"
#include "restaurant/views/waiter_requests/restaurant_waiter_requests_view.h"
#include "widgets/ui/looks.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/button.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/form_field.h"
#include "widgets/ui/overlay_sheet.h"
#include "widgets/ui/surface.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/dialog_request.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

#include <algorithm>

namespace dinevo {

namespace {

constexpr QRgb kAmber = Theme::kAmber600;
const QString kMainDiningHall = QStringLiteral("Main Dining Hall");

QComboBox *sheetCombo(const QStringList &items, const QString &name)
{
    auto *c = new ui::ComboBox;
    c->setObjectName(name);
    c->setFixedHeight(42);
    c->setFont(ui::font(ui::TextRole::body, QFont::DemiBold));
    c->addItems(items);
    return c;
}

// A table the sheet offers, with its area; the id when the POS listed it.
struct Offered {
    QString code;
    QString area;
    std::optional<JsonValue> id;
};

// Only the restaurant's own tables, each with its area (the main dining hall
// when it has none); a table listed twice is offered once.
QList<Offered> offeredTables(const PosStore &pos, const FloorStore &floor)
{
    QList<Offered> offered;
    QSet<QString> seen; // a table listed twice is offered once
    for (const auto &t : pos.posTables.value())
        if (!t.tableCode.trimmed().isEmpty() && !seen.contains(QString::number(t.id))) {
            seen.insert(QString::number(t.id));
            offered.append({t.tableCode, t.areaName, JsonValue(t.id)});
        }
    if (offered.isEmpty())
        for (const auto &t : floor.tables.value())
            if (!t.tableCode.trimmed().isEmpty() && !seen.contains(t.id)) {
                seen.insert(t.id);
                offered.append({t.tableCode, t.areaName, std::nullopt});
            }
    for (auto &t : offered)
        if (t.area.trimmed().isEmpty())
            t.area = kMainDiningHall;
    return offered;
}

// The pickers' entries: two tables of one code (in two areas) are two
// entries, named with their areas; each area once.
struct Choices {
    QStringList tables;
    QStringList tableAreas; // the area of each table entry
    QStringList areas;
};

Choices choicesOf(const QList<Offered> &offered)
{
    Choices c;
    for (const auto &t : offered) {
        const bool shared = std::count_if(offered.cbegin(), offered.cend(), [&](const Offered &other) {
                                return other.code.compare(t.code, Qt::CaseInsensitive) == 0;
                            }) > 1;
        c.tables.append(shared ? QStringLiteral("%1 (%2)").arg(t.code, t.area) : t.code);
        c.tableAreas.append(t.area);
    }
    for (const auto &a : c.tableAreas)
        if (!c.areas.contains(a))
            c.areas.append(a);
    return c;
}

struct Pickers {
    QComboBox *table;
    QComboBox *area;
};

// "Table Number" and "Dining Area"; a table chosen brings its own area.
Pickers addTableAndAreaPickers(QVBoxLayout *lay, const Choices &choices)
{
    lay->addWidget(ui::formCaption(QStringLiteral("Table Number")));
    auto *table = sheetCombo(choices.tables, QStringLiteral("tableChoice"));
    lay->addWidget(table);
    lay->addWidget(ui::formCaption(QStringLiteral("Dining Area")));
    auto *area = sheetCombo(choices.areas, QStringLiteral("areaChoice"));
    lay->addWidget(area);
    // A table brings its own area.
    QObject::connect(table, &QComboBox::currentIndexChanged, area, [area, tableAreas = choices.tableAreas](int i) {
        if (i >= 0 && i < tableAreas.size())
            area->setCurrentIndex(area->findText(tableAreas.at(i)));
    });
    if (!choices.tableAreas.isEmpty())
        area->setCurrentIndex(area->findText(choices.tableAreas.first()));
    return {table, area};
}

// A call for one table, as the sheet raises it.
struct Call {
    QString table;
    QString type;
    QString area;
    std::optional<JsonValue> tableId;
};

// The call under the sheet's one intent: the sheet waits for the backend and
// closes once it took the call. While the outcome is unknown the sheet says
// so and keeps its choices as they went; the next press sends that call again.
// The screen's notice is shown only while the screen is up, once the backend
// took the call; a refusal is said as the call ends, whether or not the
// screen is up, and the sheet stays for another try.
QCoro::Task<void> ringBell(QPointer<OverlayDialog> sheet, QPointer<QPushButton> ring,
                           QPointer<RestaurantWaiterRequestsView> screen, FloorStore &floor, Call call,
                           WriteIntent intent)
{
    bool accepted = false;
    co_await DialogRequest::run(sheet, ring, intent, [&]() -> QCoro::Task<bool> {
        accepted = co_await toldFailure(floor.createWaiterRequest(call.table, call.type, call.area, call.tableId, intent));
        co_return accepted;
    });
    if (accepted && screen)
        screen->_showCompactToast(QStringLiteral("Bell alert triggered for %1: %2").arg(call.table, call.type),
                                  QColor(kAmber), QStringLiteral("bell"));
}

// "Ring Table Bell": the call for the chosen table goes to the backend.
ui::Button *ringBellButton(OverlayDialog *sheet, RestaurantWaiterRequestsView *screen, FloorStore &floor,
                           const Pickers &pickers, QComboBox *type, const QList<Offered> &offered)
{
    auto *ring = new ui::Button(QStringLiteral("Ring Table Bell"), ui::ButtonVariant::warning, ui::ButtonSize::large);
    ring->setObjectName(QStringLiteral("ringBellButton"));
    ring->setIcon(ui::icon(ui::Glyph::bell, Theme::color(Theme::kWhite), 18, ui::kFineStroke));
    ring->setEnabled(!offered.isEmpty());
    QPointer<OverlayDialog> s(sheet);
    QPointer<RestaurantWaiterRequestsView> shown(screen);
    // The sheet's one intent, from its opening to its close.
    QObject::connect(ring, &QPushButton::clicked, sheet,
                     [s, ring, shown, &floor = floor, table = pickers.table, area = pickers.area, type, offered,
                      intent = WriteIntent()] {
        const int chosen = table->currentIndex();
        if (chosen < 0 || chosen >= offered.size())
            return;
        ringBell(s, ring, shown, floor,
                 {offered.at(chosen).code, type->currentText(), area->currentText(), offered.at(chosen).id}, intent);
    });
    return ring;
}

} // namespace

void RaiseCallSheet::show(QWidget *context, RestaurantWaiterRequestsView *screen, FloorStore &floor, PosStore &pos,
                          bool dark)
{
    Q_UNUSED(dark);
    const QList<Offered> offered = offeredTables(pos, floor);
    const Choices choices = choicesOf(offered);
    const QStringList types{QStringLiteral("Water & Glasses"), QStringLiteral("Bill Generation"),
                            QStringLiteral("Extra Cutlery"), QStringLiteral("Call Waiter"), QStringLiteral("Clean Table")};

    auto *sheet = ui::overlayDialog(context, QStringLiteral("RaiseCallSheet"), {.width = 520, .bottomSheet = true});
    auto *lay = sheet->cardLayout();
    auto *title = ui::sizedLabel(QStringLiteral("Simulate Table Call Bell"), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary);
    lay->addWidget(title);
    lay->addWidget(ui::sizedLabel(QStringLiteral("Trigger an instant test notification for staff response"), ui::TextRole::caption,
                        Theme::kTextSecondary));
    const Pickers pickers = addTableAndAreaPickers(lay, choices);
    lay->addWidget(ui::formCaption(QStringLiteral("Service Request Type")));
    auto *type = sheetCombo(types, QStringLiteral("typeChoice"));
    lay->addWidget(type);
    if (choices.tables.isEmpty()) {
        auto *none = ui::sizedLabel(QStringLiteral("No tables are loaded yet. Open Tables or Sync, then try again."), ui::TextRole::caption,
                          QFont::DemiBold, Theme::kAmber700);
        none->setObjectName(QStringLiteral("noTablesNote"));
        none->setWordWrap(true);
        lay->addWidget(none);
    }
    lay->addWidget(ringBellButton(sheet, screen, floor, pickers, type, offered));
    ui::openOverlay(sheet);
}

} // namespace dinevo
