/*
 * Maps each icon kind to a fragment of SVG and hands it to SvgGlyph with the colour, size and
 * stroke width. The static functions of StrokeIcon are thin steps over that lookup and keep no
 * state. StrokeIconLabel holds a kind and a colour, and turns them into a pixmap in glyphPixmap
 * for the side it is asked for.
 */
#include "widgets/stroke_icon.h"

#include "widgets/svg_glyph.h"

namespace dinevo {

namespace {

using K = StrokeIcon::Kind;

// The glyphs' SVG bodies on a 24 × 24 grid (stroked, not filled).
const char *glyph(K kind)
{
    // There is no default, so a compiler with switch warnings on can point out a new kind that
    // lacks a drawing. The bodies are string literals, so the returned pointer stays valid for the
    // whole run. They have no svg root and no colour or stroke attributes of their own.
    switch (kind) {
    case K::dashboard:
        // Both columns run from 3.5 to 20.5 with a gutter of 3 units, but split at different
        // heights.
        return R"(<rect x="3.5" y="3.5" width="7" height="8" rx="1.5"/><rect x="13.5" y="3.5" width="7" height="5" rx="1.5"/><rect x="13.5" y="11.5" width="7" height="9" rx="1.5"/><rect x="3.5" y="14.5" width="7" height="6" rx="1.5"/>)";
    case K::posTerminal:
        return R"(<rect x="3" y="4" width="18" height="12" rx="2"/><path d="M8 20h8M12 16v4M7 8h6M7 11h4"/><circle cx="17" cy="10" r="1.2"/>)";
    case K::kitchen:
        return R"(<path d="M4 10h16v6a4 4 0 0 1-4 4H8a4 4 0 0 1-4-4z"/><path d="M2 10h2M20 10h2M9 6c0-1 1-1 1-2M13 6c0-1 1-1 1-2"/>)";
    // Kinds that share a drawing are stacked on one return, so editing the body changes both.
    case K::orders:
    case K::receipt:
        return R"(<path d="M6 3h12v18l-2-1.5-2 1.5-2-1.5-2 1.5-2-1.5L6 21z"/><path d="M9 8h6M9 12h6M9 16h3"/>)";
    case K::menus:
        // The lower cover reaches y 23, one unit from the grid's edge, so a stroke wider than 2
        // units would cross it.
        return R"(<path d="M4 5.5A2.5 2.5 0 0 1 6.5 3H20v15H6.5A2.5 2.5 0 0 0 4 20.5z"/><path d="M4 20.5A2.5 2.5 0 0 0 6.5 23H20v-5"/><path d="M9 8h7M9 11h5"/>)";
    case K::menuItems:
        return R"(<path d="M7 3v8a2 2 0 0 0 2 2M11 3v8a2 2 0 0 1-2 2v8M9 3v6"/><path d="M17 3c-2 2-2 6 0 8v10"/>)";
    case K::categories:
        return R"(<path d="M3 12V4a1 1 0 0 1 1-1h8l9 9-9 9z"/><circle cx="7.5" cy="7.5" r="1.5"/>)";
    case K::modifiers:
        // Each rail stops where its knob begins: the first ends at 14 and resumes at 18, round a
        // circle at 16 of radius 2. The last knob ends at 20, where the rail has no length left
        // (h0).
        return R"(<path d="M4 6h10M18 6h2M4 12h4M12 12h8M4 18h12M20 18h0"/><circle cx="16" cy="6" r="2"/><circle cx="10" cy="12" r="2"/><circle cx="18" cy="18" r="2"/>)";
    case K::tables:
    case K::diningTable:
        return R"(<path d="M3 9h18M5 9v11M19 9v11M8 9v4h8V9"/><path d="M6 5h12"/>)";
    case K::areas:
        return R"(<path d="M3 6l6-3 6 3 6-3v15l-6 3-6-3-6 3z"/><path d="M9 3v15M15 6v15"/>)";
    case K::qrCode:
        // The v0 segment has no length; SVG shows such a segment as a dot only with round or
        // square caps.
        return R"(<rect x="3" y="3" width="7" height="7" rx="1"/><rect x="14" y="3" width="7" height="7" rx="1"/><rect x="3" y="14" width="7" height="7" rx="1"/><path d="M14 14h3v3M21 14v0M14 21h3M20 17v4"/>)";
    case K::reservations:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M9 15l2 2 4-4"/>)";
    case K::waiterRequests:
    case K::bell:
        return R"(<path d="M6 16V11a6 6 0 0 1 12 0v5l2 2H4z"/><path d="M10 20a2 2 0 0 0 4 0"/>)";
    case K::delivery:
    case K::deliveryReport:
        // The wheels' tops (18 - 2) touch the van's floor at y 16.
        return R"(<path d="M2 6h11v10H2zM13 9h4l4 4v3h-8"/><circle cx="6" cy="18" r="2"/><circle cx="17" cy="18" r="2"/>)";
    case K::payments:
        return R"(<rect x="2.5" y="5" width="19" height="14" rx="2"/><path d="M2.5 10h19M6 15h4"/>)";
    case K::duePayments:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3 2"/>)";
    case K::expenses:
        return R"(<path d="M4 7h15a2 2 0 0 1 2 2v9a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V6a2 2 0 0 1 2-2h11"/><path d="M16 13h2"/>)";
    case K::expenseCategories:
        return R"(<path d="M3 7a2 2 0 0 1 2-2h4l2 2h8a2 2 0 0 1 2 2v9a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"/>)";
    case K::customers:
        return R"(<circle cx="9" cy="8" r="3.5"/><path d="M2.5 20a6.5 6.5 0 0 1 13 0"/><path d="M16 4.5a3.5 3.5 0 0 1 0 7M18 14a6 6 0 0 1 3.5 6"/>)";
    case K::staff:
    case K::user:
        // The shoulders are a half circle of radius 8 with its top at y 13, one unit below the
        // head's lowest point at 12.
        return R"(<circle cx="12" cy="8" r="4"/><path d="M4 21a8 8 0 0 1 16 0"/>)";
    case K::rolePermissions:
        return R"(<path d="M12 3l8 3v6c0 5-3.5 8-8 9-4.5-1-8-4-8-9V6z"/><path d="M9 12l2 2 4-4"/>)";
    case K::allReports:
        return R"(<path d="M4 20V10M10 20V4M16 20v-7M22 20H2"/>)";
    case K::salesReport:
        return R"(<path d="M3 17l6-6 4 4 8-8"/><path d="M15 7h6v6"/>)";
    case K::taxReport:
        return R"(<path d="M19 5L5 19"/><circle cx="7" cy="7" r="2.5"/><circle cx="17" cy="17" r="2.5"/>)";
    case K::settings:
        // All eight spokes run from about 9.5 to 6.5 units from the centre. The diagonal ones
        // start at 5.3 and end at 7.4 because 6.7 × √2 is about 9.5 and 4.6 × √2 about 6.5.
        return R"(<circle cx="12" cy="12" r="3"/><path d="M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3M5.3 5.3l2.1 2.1M16.6 16.6l2.1 2.1M5.3 18.7l2.1-2.1M16.6 7.4l2.1-2.1"/>)";
    case K::branches:
    case K::storefront:
        return R"(<path d="M3 9l2-5h14l2 5"/><path d="M3 9a3 3 0 0 0 6 0 3 3 0 0 0 6 0 3 3 0 0 0 6 0"/><path d="M5 12v8h14v-8M10 20v-5h4v5"/>)";
    case K::whatsApp:
    case K::chat:
        return R"(<path d="M21 12a8.5 8.5 0 0 1-12.6 7.4L3 21l1.6-5.1A8.5 8.5 0 1 1 21 12z"/><path d="M8.5 10.5h7M8.5 13.5h4.5"/>)";
    case K::invoice:
        return R"(<path d="M14 3H6a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2V9z"/><path d="M14 3v6h6M8 13h8M8 17h5"/>)";
    case K::chevronLeft:
        return R"(<path d="M15 5l-7 7 7 7"/>)";
    case K::chevronRight:
        // The left chevron mirrored about x 12: 15 becomes 9 and the point at 8 becomes 16. Change
        // the two together.
        return R"(<path d="M9 5l7 7-7 7"/>)";
    case K::chevronDown:
        // Its arms span 6 units, against 7 for the sideways chevrons.
        return R"(<path d="M6 9l6 6 6-6"/>)";
    case K::sidebarCollapse:
        return R"(<rect x="3" y="4" width="18" height="16" rx="2"/><path d="M9 4v16M16 9l-3 3 3 3"/>)";
    case K::menu:
        return R"(<path d="M4 6h16M4 12h16M4 18h16"/>)";
    case K::pencil:
        return R"(<path d="M4 20h4L19 9l-4-4L4 16z"/><path d="M13.5 6.5l4 4"/>)";
    case K::envelope:
        return R"(<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M3.5 6.5l8.5 6.5 8.5-6.5"/>)";
    case K::envelopeOpenCheck:
        return R"(<path d="M3 10l9-6 9 6v9a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"/><path d="M3 10l9 6 9-6"/><path d="M9.5 9.5l1.8 1.8 3.4-3.4"/>)";
    case K::lock:
        return R"(<rect x="4.5" y="10.5" width="15" height="10" rx="2"/><path d="M8 10.5V7a4 4 0 0 1 8 0v3.5"/><path d="M12 14.5v2.5"/>)";
    case K::eye:
        return R"(<path d="M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12z"/><circle cx="12" cy="12" r="3"/>)";
    case K::eyeOff:
        // The lid is left open where the slash crosses it. Its second half is the first turned by
        // 180° about (12, 12), so 17.1, 6.5 answers to 6.9, 17.5.
        return R"(<path d="M2 12s3.5-7 10-7c2 0 3.7.6 5.1 1.5M22 12s-3.5 7-10 7c-2 0-3.7-.6-5.1-1.5"/><path d="M9.9 9.9a3 3 0 0 0 4.2 4.2M3 3l18 18"/>)";
    case K::checkCircle:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M8 12.5l2.7 2.7L16 10"/>)";
    case K::check:
        return R"(<path d="M5 12.5l4.5 4.5L19 7.5"/>)";
    case K::close:
        return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case K::swap:
        // The lower arrow is the upper one turned by 180° about the centre.
        return R"(<path d="M4 8h14l-3.5-3.5M20 16H6l3.5 3.5"/>)";
    case K::logout:
        return R"(<path d="M15 4h3a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2h-3"/><path d="M10 16l-4-4 4-4M6 12h10"/>)";
    case K::restaurantMenu:
        return R"(<path d="M3 17h18M5 17a7 7 0 0 1 14 0M12 7V5.5M10.5 5.5h3M3 20h18"/>)";
    case K::arrowRight:
        return R"(<path d="M5 12h14M13 6l6 6-6 6"/>)";
    case K::arrowLeft:
        return R"(<path d="M19 12H5M11 6l-6 6 6 6"/>)";
    case K::refresh:
        return R"(<path d="M20 11a8 8 0 0 0-14.5-4.5L4 8M4 4v4h4M4 13a8 8 0 0 0 14.5 4.5L20 16M20 20v-4h-4"/>)";
    }
    // Reached only by a value that matches no case, such as one cast from an integer. Without it
    // the function would run off its end, which is undefined once a caller uses the result.
    return "";
}

} // namespace

void StrokeIcon::paint(QPainter &painter, const QRectF &rect, Kind kind, const QColor &color, qreal strokeWidth)
{
    SvgGlyph::paint(painter, rect, glyph(kind), color, strokeWidth);
}

QPixmap StrokeIcon::pixmap(Kind kind, const QColor &color, int size, qreal strokeWidth)
{
    return SvgGlyph::pixmap(glyph(kind), color, size, strokeWidth);
}

QIcon StrokeIcon::icon(Kind kind, const QColor &color, int size)
{
    // The icon holds one pixmap drawn at this size and is not redrawn for others, so size should
    // be the largest it is shown at. The stroke width is the default of pixmap().
    return QIcon(pixmap(kind, color, size));
}

StrokeIconLabel::StrokeIconLabel(StrokeIcon::Kind kind, const QColor &color, int size, QWidget *parent)
    : GlyphSquare(size, parent), _kind(kind), _color(color)
{
}

void StrokeIconLabel::setKind(StrokeIcon::Kind kind)
{
    _kind = kind;
    // update() only queues a repaint, so setting the kind and the colour in a row costs one paint,
    // not two.
    update();
}

void StrokeIconLabel::setColor(const QColor &color)
{
    _color = color;
    update();
}

QPixmap StrokeIconLabel::glyphPixmap(int side) const
{
    // Built from the current kind and colour on each call; no copy is kept here that the setters
    // would have to clear.
    return StrokeIcon::pixmap(_kind, _color, side);
}

} // namespace dinevo
