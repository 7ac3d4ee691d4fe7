/*
 * Builds the bottom sheet for one table and wires its buttons to the floor store, the POS callback
 * and the QR code request. Every button works on the copy of the table taken when the sheet
 * opened, so later store changes don't reach an open sheet. A status press closes the sheet first,
 * then either writes the status or, for freeing a running table, opens a second dialog that does
 * the write. Handlers that act on the table are tied to the screen rather than the sheet, so they
 * can finish after the sheet has closed.
 */
#include "restaurant/views/tables/table_actions_sheet.h"

#include "platform/formatting.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/floor_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "shell/permission_guard.h"
#include "restaurant/models/table_state.h"
#include "restaurant/views/qrcodes/restaurant_qr_codes_view.h"
#include "platform/notices.h"
#include "restaurant/views/tables/table_parts.h"
#include "widgets/ui/looks.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/button_text.h"
#include "widgets/ui/colour_pill.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/form_field.h"
#include "widgets/ui/overlay_sheet.h"
#include "widgets/ui/surface.h"
#include "restaurant/views/widgets/outcome_notice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

namespace dinevo {

using namespace table_parts;

namespace {

// Only the confirm button writes the status; keeping the table running just closes the dialog. The
// dialog is opened last, once both buttons are connected.
void confirmFreeWithoutPayment(QWidget *screen, FloorStore *floor, const RestaurantTable &table)
{
    // Both values go into one arg() call, which fills the places in a single pass: a table code
    // that itself contains "%2" is shown as it is and doesn't swallow the amount.
    const ui::Confirmation confirmation = ui::confirmOverlay(
        screen, {.name = QStringLiteral("FreeTableDialog"),
                 .options = {.width = 420},
                 .title = QStringLiteral("Free Table Without Payment?"),
                 .message = QStringLiteral("Table %1 has a running bill of %2. It stays unpaid; use \"Settle & Free\" "
                                           "to take the payment.")
                                .arg(table.tableCode, Money::amount(table.activeOrderTotal)),
                 .keepText = QStringLiteral("Keep Running"),
                 .keepName = QStringLiteral("keepRunningButton"),
                 .confirmText = QStringLiteral("Free table (no payment)"),
                 .confirmName = QStringLiteral("freeTableButton")});
    // Becomes null once the dialog is deleted, so the handlers test it before closing.
    QPointer<OverlayDialog> d(confirmation.dialog);
    QObject::connect(confirmation.keep, &QPushButton::clicked, confirmation.dialog, [d] {
        if (d)
            d->done(0);
    });
    // The table and the store pointer are captured by value because this runs after the function
    // has returned. The screen is the connection's context, so no write happens once the screen is
    // gone.
    QObject::connect(confirmation.confirm, &QPushButton::clicked, screen, [floor, d, table] {
        if (d)
            d->done(1);
        floor->setTableStatus(table.id, TableStatus::available);
        notice::success(QStringLiteral("Table status updated to Available"));
    });
    ui::openOverlay(confirmation.dialog);
}

// One choice of the status row. The table is copied into the click handler, so the caller's
// reference need not outlive the sheet.
QWidget *quickStatusButton(QWidget *screen, FloorStore *floor, QWidget *sheet,
                           const RestaurantTable &table, TableStatus status, const QString &label, QRgb colour)
{
    // Compares the stored status alone. Bookings are not consulted here, unlike the check that
    // decides whether the POS button appears.
    const bool selected = table.status == status;
    const PaintedLook look =
        selected ? PaintedLook{.fill = Theme::color(colour, 0.15), .border = QColor::fromRgba(colour), .borderWidth = 1.4,
                               .radius = Theme::kRadiusControl, .text = QColor::fromRgba(colour)}
                 : PaintedLook{.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = Theme::kRadiusControl,
                               .text = Theme::color(Theme::kTextBody)};
    auto *b = choiceButton(label, look, 4, 40, ui::font(ui::TextRole::caption, selected ? QFont::Bold : QFont::DemiBold), selected,
                           QStringLiteral("quickStatus_") + enumName(status));
    QPointer<QWidget> sheetPtr(sheet);
    // A press on the status already selected is not filtered out: it closes the sheet and writes
    // the same status again.
    QObject::connect(b, &QPushButton::clicked, screen, [screen, floor, sheetPtr, table, status, label] {
        if (auto *d = qobject_cast<OverlayDialog *>(sheetPtr.data()))
            d->done(1);
        // Freeing a running table leaves its bill unpaid: asked first.
        if (status == TableStatus::available && isTableRunning(table)) {
            // The sheet has been told to close by now, so the question opens over the screen.
            // Returning here keeps the status unchanged until the user confirms.
            confirmFreeWithoutPayment(screen, floor, table);
            return;
        }
        // The notice uses the button's label, not the enum name: TableStatus::occupied is
        // announced as "Running".
        floor->setTableStatus(table.id, status);
        notice::success(QStringLiteral("Table status updated to ") + label);
    });
    return b;
}

// A new code voids the one printed on the table: asked first. The store lives
// for the run; what came of it is said as it ends.
QCoro::Task<void> regenerateQr(QWidget *screen, FloorStore *floor, QString key, QString tableCode)
{
    // Declining ends the coroutine before anything is requested. The key and code are taken by
    // value, so they stay valid while it is suspended.
    if (!co_await RestaurantQRCodesView::confirmRegenerate(screen, tableCode))
        co_return;
    tellOutcomeInBackendWords(co_await floor->regenerateTableQrCodeApi(key), QStringLiteral("QR Code regenerated"));
}

} // namespace

// The session is kept by address in the QR handler, so it must live as long as the screen does.
// The table and the callback are copied.
void TableActionsSheet::show(QWidget *context, QWidget *screen, FloorStore *floor, const SessionStore &session,
                             const RestaurantTable &table, const std::function<void(const RestaurantTable &)> &sendToPos)
{
    auto *sheet = ui::overlayDialog(context, QStringLiteral("TableActionsSheet"), {.width = 560, .bottomSheet = true});
    auto *lay = sheet->cardLayout();
    auto *head = new QHBoxLayout;
    auto *title = ui::sizedLabel(QStringLiteral("Table %1 (%2)").arg(table.tableCode, table.areaName), ui::TextRole::title, QFont::ExtraBold, Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("sheetTitle"));
    head->addWidget(title, 1);
    auto *persons = ui::colourPill(countLabel(table.seatingCapacity, QStringLiteral("Person"), QStringLiteral("Persons")), QColor(Theme::kPrimary),
                         Theme::color(Theme::kPrimary, 0.1));
    persons->setObjectName(QStringLiteral("personsBadge"));
    head->addWidget(persons);
    lay->addLayout(head);
    lay->addWidget(ui::formCaption(QStringLiteral("Change Availability Status:")));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(quickStatusButton(screen, floor, sheet, table, TableStatus::available, QStringLiteral("Available"), Theme::kEmerald500), 1);
    row->addWidget(quickStatusButton(screen, floor, sheet, table, TableStatus::occupied, QStringLiteral("Running"), Theme::kPrimary), 1);
    row->addWidget(quickStatusButton(screen, floor, sheet, table, TableStatus::reserved, QStringLiteral("Reserved"), Theme::kRed500), 1);
    row->addWidget(quickStatusButton(screen, floor, sheet, table, TableStatus::billed, QStringLiteral("Billed"), Theme::kViolet500), 1);
    lay->addLayout(row);

    // Shared by the handlers below, which may run when the sheet is already deleted.
    QPointer<OverlayDialog> s(sheet);
    // An inactive free table takes no order.
    if (!outOfService(table, tableStateOf(table, floor->reservations.value()))) {
        auto *openPos = ui::button(ui::literalButtonText(QStringLiteral("Open POS for ") + table.tableCode), ui::ButtonVariant::primary, std::nullopt, QStringLiteral("openPosForTable"));
        openPos->setFixedHeight(44);
        openPos->setIcon(ui::icon(ui::Glyph::posTerminal, Theme::color(Theme::kWhite), 16, ui::kFineStroke));
        // Hands the table over before closing the sheet; the callback is a copy, so it doesn't
        // depend on the caller's argument.
        QObject::connect(openPos, &QPushButton::clicked, screen, [sendToPos, s, table] {
            sendToPos(table);
            if (s)
                s->done(1);
        });
        lay->addWidget(openPos);
    }
    auto *regen = ui::button(QStringLiteral("Regenerate QR Code"), ui::ButtonVariant::outline, std::nullopt, QStringLiteral("regenerateQrButton"));
    regen->setFixedHeight(44);
    regen->setIcon(ui::icon(ui::Glyph::qrCode, QColor(Theme::kPrimary), 16, ui::kFineStroke));
    // The right is checked before the sheet closes, so a refusal leaves the sheet open with its
    // other actions.
    QObject::connect(regen, &QPushButton::clicked, screen, [floor, session = &session, s, screen, table] {
        // A new code changes the table, as its edits do.
        if (!enforcePermission(*session, s ? static_cast<QWidget *>(s.data()) : screen, AccessAction::updateTable))
            return;
        if (s)
            s->done(1);
        // The table's hash identifies it when present and not empty; otherwise its id is used. A
        // table with hash "" and id "7" sends "7".
        const QString key = table.hash && !table.hash->isEmpty() ? *table.hash : table.id;
        regenerateQr(screen, floor, key, table.tableCode);
    });
    lay->addWidget(regen);
    ui::openOverlay(sheet);
}

} // namespace dinevo
