#pragma once
// The theme's status colours: one look (fill, border, text and a solid
// accent for dots and bars) per state that screens colour-code, so a table,
// a ticket or a payment reads in the same colours on every screen.
//
//   const auto look = Theme::tableStateLook(Theme::TableState::running);
//   painter.fillRect(r, QColor::fromRgba(look.fill));
//
// Text on its fill reads at a contrast of at least 4.5:1 (the kit's gallery
// test checks every look).

#include <QRgb>

namespace dinevo::Theme {

struct StatusLook {
    QRgb fill;   // the pale background of a chip, tile or cell
    QRgb border; // its outline
    QRgb text;   // a label on fill
    QRgb accent; // a solid dot, bar or icon (and a label on white)
};

// Dining tables: free, with a running order, held by a booking, billed and
// waiting to be settled, switched off.
enum class TableState { available, running, reserved, billed, outOfService };
StatusLook tableStateLook(TableState state);

// Payments of an order or voucher.
enum class PaymentState { paid, pending };
StatusLook paymentStateLook(PaymentState state);

// Kitchen tickets.
enum class KotState { fresh, preparing, ready, served, cancelled };
StatusLook kotStateLook(KotState state);

// Order types.
enum class OrderTypeTone { dineIn, takeaway, delivery };
StatusLook orderTypeLook(OrderTypeTone type);

} // namespace dinevo::Theme
