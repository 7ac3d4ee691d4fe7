/*
 * Maps each status enum to one fixed set of four colours. The looks are compile-time constants and
 * the functions keep no state, so a state gets the same look on every call. Hues are shared
 * between enums: blue is a running table, a fresh kitchen ticket and a dine-in order.
 */
#include "platform/theme_status.h"

namespace dinevo::Theme {

namespace {
// Tailwind-like ramps: 100 fill, 300 border, 700 text, 500/600 accent.
constexpr StatusLook kGreen{0xFFDCFCE7, 0xFF86EFAC, 0xFF15803D, 0xFF10B981};
constexpr StatusLook kBlue{0xFFDBEAFE, 0xFF93C5FD, 0xFF1D4ED8, 0xFF2563EB};
// Amber and orange take the darker step 800 for text, and slate takes 600. Recheck the 4.5:1
// contrast on the fill when changing either colour.
constexpr StatusLook kAmber{0xFFFEF3C7, 0xFFFCD34D, 0xFF92400E, 0xFFD97706};
constexpr StatusLook kViolet{0xFFEDE9FE, 0xFFC4B5FD, 0xFF6D28D9, 0xFF7C3AED};
constexpr StatusLook kRed{0xFFFEE2E2, 0xFFFCA5A5, 0xFFB91C1C, 0xFFDC2626};
constexpr StatusLook kSlate{0xFFF1F5F9, 0xFFCBD5E1, 0xFF475569, 0xFF64748B};
constexpr StatusLook kOrange{0xFFFFEDD5, 0xFFFDBA74, 0xFF9A3412, 0xFFEA580C};
constexpr StatusLook kTeal{0xFFCCFBF1, 0xFF5EEAD4, 0xFF0F766E, 0xFF0D9488};
} // namespace

StatusLook tableStateLook(TableState state)
{
    switch (state) {
    case TableState::available: return kGreen;
    case TableState::running: return kBlue;
    case TableState::reserved: return kAmber;
    case TableState::billed: return kViolet;
    case TableState::outOfService: return kSlate;
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return kSlate;
}

StatusLook paymentStateLook(PaymentState state)
{
    // Anything but paid turns red, so a state added later would look pending until handled here.
    return state == PaymentState::paid ? kGreen : kRed;
}

StatusLook kotStateLook(KotState state)
{
    switch (state) {
    case KotState::fresh: return kBlue;
    case KotState::preparing: return kAmber;
    case KotState::ready: return kGreen;
    case KotState::served: return kSlate;
    case KotState::cancelled: return kRed;
    }
    return kSlate;
}

StatusLook orderTypeLook(OrderTypeTone type)
{
    switch (type) {
    case OrderTypeTone::dineIn: return kBlue;
    case OrderTypeTone::takeaway: return kOrange;
    case OrderTypeTone::delivery: return kTeal;
    }
    return kSlate;
}

} // namespace dinevo::Theme
