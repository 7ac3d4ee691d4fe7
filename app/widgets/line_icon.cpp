/*
 * Turns an icon kind into a drawn pixmap, icon or label. A switch maps each kind to a fragment of
 * SVG elements, and pixmap() hands that fragment to fromSvgBody(), which passes it to the shared
 * SVG renderer with colour, size and stroke width. Icons and labels go through the same path, so a
 * changed fragment shows up in both.
 */
#include "widgets/line_icon.h"

#include "widgets/svg_glyph.h"

namespace dinevo {

namespace {

using K = LineIcon::Kind;

// The fragments carry no colour or stroke width of their own, so one string serves every look.
// They are string literals and live as long as the program, which meets the lifetime that
// fromSvgBody() asks of its body.
const char *glyph(K kind)
{
    // There is no default case, so a compiler that warns about incomplete switches can point out a
    // new kind that has no fragment.
    switch (kind) {
    // Capital path letters take absolute coordinates, small ones offsets. The handle starts at
    // 16,16 and moves by 4.5 both ways, ending at 20.5,20.5, inside the 24-unit grid.
    case K::search: return R"(<circle cx="11" cy="11" r="6.5"/><path d="M16 16l4.5 4.5"/>)";
    case K::close: return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case K::plus: return R"(<path d="M12 5v14M5 12h14"/>)";
    case K::upload: return R"(<path d="M12 15V4M7.5 8.5L12 4l4.5 4.5"/><path d="M4 15v3a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-3"/>)";
    case K::download: return R"(<path d="M12 4v11M7.5 10.5L12 15l4.5-4.5"/><path d="M4 15v3a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-3"/>)";
    case K::refresh: return R"(<path d="M20 11a8 8 0 1 0-2.3 5.7"/><path d="M20 4v7h-7"/>)";
    case K::pencil: return R"(<path d="M4 20h4L19 9l-4-4L4 16z"/><path d="M13.5 6.5l4 4"/>)";
    case K::trash: return R"(<path d="M4 7h16M10 11v6M14 11v6M6 7l1 13h10l1-13M9 7V4h6v3"/>)";
    // The lower edge runs from x 18 to 6 in six steps of 2 units, alternating between y 21 and
    // 19.5, and closes at 6,21.
    case K::receipt: return R"(<path d="M6 3h12v18l-2-1.5-2 1.5-2-1.5-2 1.5-2-1.5L6 21z"/><path d="M9 8h6M9 12h6M9 16h3"/>)";
    case K::phone: return R"(<path d="M5 4h4l2 5-2.5 1.5a11 11 0 0 0 5 5L15 13l5 2v4a2 2 0 0 1-2 2A16 16 0 0 1 3 6a2 2 0 0 1 2-2"/>)";
    case K::mail: return R"(<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M3 7l9 6 9-6"/>)";
    case K::pin: return R"(<path d="M12 21s-7-6.5-7-12a7 7 0 0 1 14 0c0 5.5-7 12-7 12z"/><circle cx="12" cy="9" r="2.5"/>)";
    // The three bars stand on y 16 and end at y 11, 6 and 8; the middle one uses an absolute V,
    // the others offsets.
    case K::chart: return R"(<path d="M4 20h16M7 16v-5M12 16V6M17 16v-8"/>)";
    case K::rupee: return R"(<path d="M7 4h10M7 8.5h10M7 4h3a4.5 4.5 0 0 1 0 9H7l8 7"/>)";
    case K::history: return R"(<path d="M3.5 12a8.5 8.5 0 1 0 2.5-6"/><path d="M3 4v4h4"/><path d="M12 8v4l3 2"/>)";
    case K::userOff: return R"(<circle cx="12" cy="8" r="4"/><path d="M4 20a8 8 0 0 1 13-6"/><path d="M3 3l18 18"/>)";
    case K::bike: return R"(<circle cx="6" cy="17" r="3"/><circle cx="18" cy="17" r="3"/><path d="M6 17l4-7h5l3 7M9 6h3l3 4"/>)";
    case K::creditCard: return R"(<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M3 10h18M7 15h3"/>)";
    case K::banknote: return R"(<rect x="2.5" y="6" width="19" height="12" rx="2"/><circle cx="12" cy="12" r="2.5"/><path d="M6 9.5v0.5M18 14v0.5"/>)";
    case K::bank: return R"(<path d="M3 10l9-6 9 6M5 10v8M9.5 10v8M14.5 10v8M19 10v8M3 20h18"/>)";
    case K::qrScan: return R"(<path d="M4 8V5a1 1 0 0 1 1-1h3M16 4h3a1 1 0 0 1 1 1v3M20 16v3a1 1 0 0 1-1 1h-3M8 20H5a1 1 0 0 1-1-1v-3"/><path d="M7 12h10"/>)";
    case K::personAdd: return R"(<circle cx="10" cy="8" r="4"/><path d="M3 20a7 7 0 0 1 14 0M19 8v6M16 11h6"/>)";
    case K::external: return R"(<path d="M14 4h6v6M20 4l-9 9"/><path d="M18 14v5a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V7a1 1 0 0 1 1-1h5"/>)";
    case K::printer: return R"(<path d="M7 9V3h10v6"/><rect x="3" y="9" width="18" height="8" rx="2"/><path d="M7 14h10v7H7z"/>)";
    // The last stroke is only half a unit long: with round caps it shows as the dot of the
    // exclamation mark.
    case K::warning: return R"(<path d="M12 3.5l9.5 17h-19z"/><path d="M12 10v4.5M12 17.5v0.5"/>)";
    case K::clock: return R"(<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3 2"/>)";
    case K::check: return R"(<path d="M5 12.5l4.5 4.5L19 7.5"/>)";
    case K::checkCircle: return R"(<circle cx="12" cy="12" r="9"/><path d="M8 12.5l3 3 5-6"/>)";
    case K::info: return R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7.5v0.5"/>)";
    case K::fileTable: return R"(<rect x="4" y="3" width="16" height="18" rx="2"/><path d="M4 9h16M4 15h16M10 9v12"/>)";
    case K::uploadFile: return R"(<path d="M14 3H6a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2V9z"/><path d="M14 3v6h6M12 18v-6M9 14.5l3-3 3 3"/>)";
    case K::chevronLeft: return R"(<path d="M15 6l-6 6 6 6"/>)";
    case K::chevronRight: return R"(<path d="M9 6l6 6-6 6"/>)";
    case K::user: return R"(<circle cx="12" cy="8" r="4"/><path d="M4 20a8 8 0 0 1 16 0"/>)";
    case K::table: return R"(<path d="M3 9h18M5 9v11M19 9v11M8 9v4h8V9"/><path d="M6 5h12"/>)";
    case K::restaurant: return R"(<path d="M7 3v8a2 2 0 0 0 2 2M11 3v8a2 2 0 0 1-2 2v8M9 3v6"/><path d="M17 3c-2 2-2 6 0 8v10"/>)";
    case K::chat: return R"(<path d="M4 20l1.3-3.9A8 8 0 1 1 8 19z"/>)";
    case K::shoppingCart: return R"(<path d="M3 4h2.5l2.2 11h10.6l2-8H7"/><circle cx="9" cy="19.5" r="1.5"/><circle cx="17" cy="19.5" r="1.5"/>)";
    case K::shoppingBag: return R"(<path d="M5 8h14l-1 12H6z"/><path d="M9 10V7a3 3 0 0 1 6 0v3"/>)";
    case K::percent: return R"(<path d="M19 5L5 19"/><circle cx="7" cy="7" r="2.5"/><circle cx="17" cy="17" r="2.5"/>)";
    case K::category: return R"(<path d="M12 3l4.5 7.5h-9z"/><circle cx="17" cy="17" r="3.5"/><rect x="3.5" y="13.5" width="7" height="7" rx="1"/>)";
    case K::layers: return R"(<path d="M12 3l9 5-9 5-9-5z"/><path d="M3 12.5l9 5 9-5"/><path d="M3 16.5l9 5 9-5"/>)";
    }
    // Every listed kind has returned by now; only a number cast to Kind from outside the list gets
    // here.
    return "";
}

} // namespace

QPixmap LineIcon::pixmap(Kind kind, const QColor &color, int size, qreal strokeWidth)
{
    return fromSvgBody(glyph(kind), color, size, strokeWidth);
}

QPixmap LineIcon::fromSvgBody(const char *body, const QColor &color, int size, qreal strokeWidth)
{
    return SvgGlyph::pixmap(body, color, size, strokeWidth);
}

// The icon holds a single pixmap, and QIcon does not enlarge one past its own size, so pass the
// size at which the button will show it.
QIcon LineIcon::icon(Kind kind, const QColor &color, int size)
{
    return QIcon(pixmap(kind, color, size));
}

// The base is constructed before the kind and colour are stored, so glyphPixmap() can only be used
// once construction is over.
LineIconLabel::LineIconLabel(LineIcon::Kind kind, const QColor &color, int size, QWidget *parent)
    : GlyphSquare(size, parent), _kind(kind), _color(color)
{
}

// The kind and colour have no setters, so a label that must show another glyph has to be replaced.
QPixmap LineIconLabel::glyphPixmap(int side) const
{
    return LineIcon::pixmap(_kind, _color, side);
}

} // namespace dinevo
