/*
 * Draws the kit's icons from SVG text built in memory. body() gives a glyph's shapes, strokedSvg()
 * or filledSvg() wraps them in a document of the wanted colour, and paint() parses and renders it;
 * pixmap() keeps the result as a picture, which icon() and IconLabel use. Both caches are static
 * and have no lock, so drawing belongs on the GUI thread. A new Glyph needs a case in body() and a
 * name at its own position in glyphName(), and kLastGlyph has to stay the last value. textIcon()
 * draws letters and uses neither cache.
 */
#include "widgets/ui/icons.h"

#include "platform/picture_key.h"
#include "platform/theme.h"

#include <QCache>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace dinevo::ui {

namespace {

// Has to name the enum's last value: allGlyphs() counts up to it and glyphName() checks the length
// of its list against it. A glyph added behind it would be left out of both.
constexpr Glyph kLastGlyph = Glyph::image;

// A glyph body (SVG elements on the 24-unit grid) stroked in the colour with
// round caps and joins; a part filled with "currentColor" is filled in it.
QByteArray strokedSvg(const char *body, const QColor &colour, qreal strokeWidth)
{
    QString elements = QString::fromLatin1(body);
    // Put in as a plain hex colour before the document is built, so the renderer never has to
    // resolve the keyword.
    elements.replace(QLatin1String("currentColor"), colour.name(QColor::HexRgb));
    // The hex name carries no alpha, so that goes into stroke-opacity: red at alpha 128 becomes
    // "#ff0000" and "0.502". QString::number writes a decimal point in every locale, as SVG needs.
    // The elements go in last, so no later arg() can take a part of them for a marker.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"none\" "
                          "stroke=\"%1\" stroke-opacity=\"%2\" stroke-width=\"%3\" "
                          "stroke-linecap=\"round\" stroke-linejoin=\"round\">%4</svg>")
        .arg(colour.name(QColor::HexRgb))
        .arg(QString::number(colour.alphaF(), 'f', 3))
        .arg(QString::number(strokeWidth, 'f', 2))
        .arg(elements)
        .toUtf8();
}

// A body filled in the colour with a white tick over it.
QByteArray filledSvg(const char *body, const QColor &colour)
{
    // %2 stands in the text twice and arg() fills both, so the tick fades together with the disc.
    // The tick's stroke is fixed at 2.2, which is why this function takes no stroke width.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"%1\" "
                          "fill-opacity=\"%2\" stroke=\"none\">%3"
                          "<path d=\"M7.5 12.5l3 3 6-6.5\" fill=\"none\" stroke=\"white\" stroke-opacity=\"%2\" "
                          "stroke-width=\"2.2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/></svg>")
        .arg(colour.name(QColor::HexRgb))
        .arg(QString::number(colour.alphaF(), 'f', 3))
        .arg(QString::fromLatin1(body))
        .toUtf8();
}

// Gives the SVG elements of a glyph without the svg element around them. In a path a capital
// letter takes absolute coordinates and a small one takes steps from the last point: "M6 6l12 12"
// runs from 6,6 to 18,18. The elements inherit colour, width and caps from the wrapper unless they
// set their own. The literals live as long as the program, so the pointer can be kept.
const char *body(Glyph glyph)
{
    using G = Glyph;
    switch (glyph) {
    case G::close: return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case G::check: return R"(<path d="M5 12.5l4.5 4.5L19 7.5"/>)";
    case G::plus: return R"(<path d="M12 5v14M5 12h14"/>)";
    case G::minus: return R"(<path d="M5 12h14"/>)";
    // The handle starts just outside the ring: at 45 degrees a radius of 6.5 around 11,11 ends
    // near 15.6, and the line begins at 16.
    case G::search: return R"(<circle cx="11" cy="11" r="6.5"/><path d="M16 16l4.5 4.5"/>)";
    case G::calendar:
        return R"(<rect x="4" y="5.5" width="16" height="14.5" rx="2.5"/><path d="M4 10h16M8.5 3.5v4M15.5 3.5v4"/>)";
    case G::clock: return R"(<circle cx="12" cy="12" r="8.5"/><path d="M12 7.5V12l3 2"/>)";
    // In the arc the flags "1 1" mean the long way round and clockwise. It leaves 19.5,12, passes
    // the bottom and the left, and ends at 17.3,6.7 near the arrowhead; with "0 1" only the short
    // piece between these points would be drawn.
    case G::refresh: return R"(<path d="M19.5 12a7.5 7.5 0 1 1-2.2-5.3M19.5 4.5v4.2h-4.2"/>)";
    case G::pencil: return R"(<path d="M4.5 19.5l1-4L16 5l3 3L8.5 18.5zM13.5 7.5l3 3"/>)";
    case G::trash:
        return R"(<path d="M4.5 7h15M9.5 7V4.5h5V7M6.5 7l1 12.5h9l1-12.5M10.5 10.5v6M13.5 10.5v6"/>)";
    // The four chevrons are one figure turned: 12 long, 6 deep and centred on 12,12. This one goes
    // from 6,15 over 12,9 to 18,15. Exchanging one for another, as when a section opens, therefore
    // does not shift the picture.
    case G::chevronUp: return R"(<path d="M6 15l6-6 6 6"/>)";
    case G::chevronDown: return R"(<path d="M6 9l6 6 6-6"/>)";
    case G::chevronLeft: return R"(<path d="M15 6l-6 6 6 6"/>)";
    case G::chevronRight: return R"(<path d="M9 6l6 6-6 6"/>)";
    case G::arrowUp: return R"(<path d="M12 19V5M6 11l6-6 6 6"/>)";
    case G::arrowDown: return R"(<path d="M12 5v14M6 13l6 6 6-6"/>)";
    case G::arrowLeft: return R"(<path d="M19 12H5M11 6l-6 6 6 6"/>)";
    case G::arrowRight: return R"(<path d="M5 12h14M13 6l6 6-6 6"/>)";
    // The wrapper sets fill to none, so the short line at 13.2 inside the triangle is there to put
    // ink into its middle. caretDown does the same at 10.8, its mirror image about 12.
    case G::caretUp: return R"(<path d="M8.5 14L12 10l3.5 4z M10 13.2h4"/>)";
    case G::caretDown: return R"(<path d="M8.5 10L12 14l3.5-4z M10 10.8h4"/>)";
    // "v.1" is a stroke only 0.1 long; its round caps make it a dot about as wide as the stroke.
    // The warning glyph gets its dot in the same way.
    case G::info: return R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v5.5M12 7.6v.1"/>)";
    case G::warning: return R"(<path d="M12 3.8L21 19.5H3z"/><path d="M12 10v4.5M12 17.2v.1"/>)";
    case G::checkCircle: return R"(<circle cx="12" cy="12" r="9"/><path d="M8 12.5l3 3 5-6"/>)";
    case G::errorCircle: return R"(<circle cx="12" cy="12" r="9"/><path d="M9 9l6 6M15 9l-6 6"/>)";
    case G::shieldBlocked:
        return R"(<path d="M12 2.8l7.2 2.9v5.6c0 4.6-3 8.3-7.2 9.9-4.2-1.6-7.2-5.3-7.2-9.9V5.7z"/>)"
               R"(<circle cx="12" cy="11.6" r="3.6"/><path d="M9.5 14.1l5-5"/>)";
    case G::inbox:
        return R"(<path d="M4 13.5l2.5-8h11l2.5 8v5a1.5 1.5 0 0 1-1.5 1.5h-13A1.5 1.5 0 0 1 4 18.5z"/>)"
               R"(<path d="M4 13.5h4.5l1.5 2.5h4l1.5-2.5H20"/>)";
    case G::filter: return R"(<path d="M4 5.5h16l-6 7.5v5.5l-4 1.5v-7z"/>)";
    // These rings close up into dots once the stroke is at least 1.8 wide, twice their radius; a
    // thinner one leaves a small hole in each.
    case G::more:
        return R"(<circle cx="6" cy="12" r="0.9"/><circle cx="12" cy="12" r="0.9"/><circle cx="18" cy="12" r="0.9"/>)";
    case G::download:
        return R"(<path d="M12 4v11M7.5 10.5L12 15l4.5-4.5"/><path d="M4 15v3a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-3"/>)";
    case G::upload:
        return R"(<path d="M12 15V4M7.5 8.5L12 4l4.5 4.5"/><path d="M4 15v3a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-3"/>)";
    case G::printer:
        return R"(<path d="M7 9V3h10v6"/><rect x="3" y="9" width="18" height="8" rx="2"/><path d="M7 14h10v7H7z"/>)";
    case G::user: return R"(<circle cx="12" cy="8" r="4"/><path d="M4 21a8 8 0 0 1 16 0"/>)";
    case G::personAdd: return R"(<circle cx="10" cy="8" r="4"/><path d="M3 20a7 7 0 0 1 14 0M19 8v6M16 11h6"/>)";
    case G::shieldCheck: return R"(<path d="M12 3l8 3v6c0 5-3.5 8-8 9-4.5-1-8-4-8-9V6z"/><path d="M9 12l2 2 4-4"/>)";
    case G::star: // drawn solid: the outline with two smaller stars inside it
        return R"(<path d="M12 3.5l2.6 5.4 5.9.8-4.3 4.1 1 5.8L12 16.8l-5.2 2.8 1-5.8-4.3-4.1 5.9-.8z"/>)"
               R"(<path d="M12 7.6l1.5 3.1 3.4.5-2.5 2.4.6 3.4-3-1.6-3 1.6.6-3.4-2.5-2.4 3.4-.5z"/>)"
               R"(<path d="M12 11l.5 1.1 1.2.2-.9.8.2 1.2-1-.6-1 .6.2-1.2-.9-.8 1.2-.2z"/>)";
    case G::circle: return R"(<circle cx="12" cy="12" r="7.5"/>)";
    case G::eye:
        return R"(<path d="M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z"/><circle cx="12" cy="12" r="3"/>)";
    case G::tag: return R"(<path d="M3.5 12.5V4.5a1 1 0 0 1 1-1h8l8 8-9 9z"/><circle cx="8.5" cy="8.5" r="1.5"/>)";
    case G::notes: return R"(<rect x="4" y="3" width="16" height="18" rx="2"/><path d="M8 8h8M8 12h8M8 16h5"/>)";
    case G::title: return R"(<path d="M5 6V4.5h14V6M12 4.5v15M9 19.5h6"/>)";
    case G::wallet:
        return R"(<path d="M4 7a2 2 0 0 1 2-2h11v3"/><rect x="4" y="8" width="16" height="11" rx="2"/><path d="M16 13.5h2"/>)";
    case G::store: return R"(<path d="M4 9l1.5-5h13L20 9M4 9v11h16V9M4 9h16"/><path d="M9.5 20v-6h5v6"/>)";
    case G::qrCode:
        return R"(<rect x="4" y="4" width="6" height="6" rx="1"/><rect x="14" y="4" width="6" height="6" rx="1"/>)"
               R"(<rect x="4" y="14" width="6" height="6" rx="1"/><path d="M14 14h2v2M20 14v0.5M14 20h6v-3M17.5 17.5v0.5"/>)";
    // The circle of radius 3.5 around 16.5,16.5 spans 13 to 20, just the cell that a fourth square
    // of 7 would take.
    case G::category:
        return R"(<rect x="4" y="4" width="7" height="7" rx="1.5"/><rect x="13" y="4" width="7" height="7" rx="1.5"/>)"
               R"(<rect x="4" y="13" width="7" height="7" rx="1.5"/><circle cx="16.5" cy="16.5" r="3.5"/>)";
    case G::bulb:
        return R"(<path d="M9.5 18h5M10.5 21h3"/>)"
               R"(<path d="M12 3a6 6 0 0 0-3.6 10.8c.7.6 1.1 1.3 1.1 2.2v.5h5V16c0-.9.4-1.6 1.1-2.2A6 6 0 0 0 12 3z"/>)";
    case G::egg: return R"(<path d="M12 3c-3.6 0-6.5 5.6-6.5 10a6.5 6.5 0 0 0 13 0C18.5 8.6 15.6 3 12 3z"/>)";
    case G::drink:
        return R"(<path d="M5.5 8h13l-1.6 12.2a1 1 0 0 1-1 .8H8.1a1 1 0 0 1-1-.8z"/><path d="M6 12.5h12M12.5 8l2-5h3"/>)";
    case G::poultryLeg:
        return R"(<path d="M13.2 14.6c3.6 1.2 7.8-1.4 7.8-5.6a6 6 0 0 0-6-6c-4.2 0-6.8 4.2-5.6 7.8L6.7 13.5"/>)"
               R"(<path d="M6.7 13.5a2 2 0 1 0-2.7 2.7 2 2 0 1 0 2.7 2.7"/><path d="M6.7 18.9l3.9-3.9"/>)";
    case G::sortArrows:
        return R"(<path d="M8 20V4M4.5 7.5L8 4l3.5 3.5"/><path d="M16 4v16M12.5 16.5L16 20l3.5-3.5"/>)";
    case G::radioOn: // drawn solid inside: rings that close up the centre
        return R"(<circle cx="12" cy="12" r="7.5"/><circle cx="12" cy="12" r="3.2"/><circle cx="12" cy="12" r="1.4"/>)";
    case G::receipt: return R"(<path d="M6 3h12v18l-2-1.5-2 1.5-2-1.5-2 1.5-2-1.5L6 21z"/><path d="M9 8h6M9 12h6M9 16h3"/>)";
    case G::document: return R"(<path d="M5 3h10l4 4v14H5z"/><path d="M14 3v5h5M8 12h8M8 16h6"/>)";
    case G::phone:
        return R"(<path d="M5 4h4l2 5-2.5 1.5a11 11 0 0 0 5 5L15 13l5 2v4a2 2 0 0 1-2 2A16 16 0 0 1 3 6a2 2 0 0 1 2-2"/>)";
    case G::mail: return R"(<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M3 7l9 6 9-6"/>)";
    case G::mailCheck:
        return R"(<path d="M3 10l9-6 9 6v9a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"/><path d="M3 10l9 6 9-6"/>)"
               R"(<path d="M9.5 9.5l1.8 1.8 3.4-3.4"/>)";
    case G::pin: return R"(<path d="M12 21s-7-6.5-7-12a7 7 0 0 1 14 0c0 5.5-7 12-7 12z"/><circle cx="12" cy="9" r="2.5"/>)";
    case G::rupee: return R"(<path d="M7 4h10M7 8.5h10M7 4h3a4.5 4.5 0 0 1 0 9H7l8 7"/>)";
    // Flags "1 0" take the long way anticlockwise: from 3.5,12 down through the bottom and up the
    // right side to 6,6, beside the arrowhead. That is the reverse of the turn in refresh.
    case G::history: return R"(<path d="M3.5 12a8.5 8.5 0 1 0 2.5-6"/><path d="M3 4v4h4"/><path d="M12 8v4l3 2"/>)";
    case G::external:
        return R"(<path d="M14 4h6v6M20 4l-9 9"/><path d="M18 14v5a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V7a1 1 0 0 1 1-1h5"/>)";
    case G::lock:
        return R"(<rect x="4.5" y="10.5" width="15" height="10" rx="2"/><path d="M8 10.5V7a4 4 0 0 1 8 0v3.5"/><path d="M12 14.5v2.5"/>)";
    case G::eyeOff:
        return R"(<path d="M2 12s3.5-7 10-7c2 0 3.7.6 5.1 1.5M22 12s-3.5 7-10 7c-2 0-3.7-.6-5.1-1.5"/>)"
               R"(<path d="M9.9 9.9a3 3 0 0 0 4.2 4.2M3 3l18 18"/>)";
    case G::creditCard: return R"(<rect x="3" y="5" width="18" height="14" rx="2"/><path d="M3 10h18M7 15h3"/>)";
    case G::banknote:
        return R"(<rect x="2.5" y="6" width="19" height="12" rx="2"/><circle cx="12" cy="12" r="2.5"/><path d="M6 9.5v0.5M18 14v0.5"/>)";
    case G::bank: return R"(<path d="M3 10l9-6 9 6M5 10v8M9.5 10v8M14.5 10v8M19 10v8M3 20h18"/>)";
    case G::qrScan:
        return R"(<path d="M4 8V5a1 1 0 0 1 1-1h3M16 4h3a1 1 0 0 1 1 1v3M20 16v3a1 1 0 0 1-1 1h-3M8 20H5a1 1 0 0 1-1-1v-3"/>)"
               R"(<path d="M7 12h10"/>)";
    case G::percent: return R"(<path d="M19 5L5 19"/><circle cx="7" cy="7" r="2.5"/><circle cx="17" cy="17" r="2.5"/>)";
    case G::layers: return R"(<path d="M12 3l9 5-9 5-9-5z"/><path d="M3 12.5l9 5 9-5"/><path d="M3 16.5l9 5 9-5"/>)";
    case G::shapes:
        return R"(<path d="M12 3l4.5 7.5h-9z"/><circle cx="17" cy="17" r="3.5"/><rect x="3.5" y="13.5" width="7" height="7" rx="1"/>)";
    case G::chart: return R"(<path d="M4 20h16M7 16v-5M12 16V6M17 16v-8"/>)";
    case G::idBadge:
        return R"(<rect x="4" y="4" width="16" height="17" rx="2"/><path d="M9 4V2.5h6V4"/><circle cx="12" cy="11" r="2.5"/>)"
               R"(<path d="M8 17.5a4 4 0 0 1 8 0"/>)";
    case G::users:
        return R"(<circle cx="9" cy="8" r="3.5"/><path d="M2.5 20a6.5 6.5 0 0 1 13 0"/>)"
               R"(<path d="M16 4.5a3.5 3.5 0 0 1 0 7M18 14a6 6 0 0 1 3.5 6"/>)";
    case G::userOff: return R"(<circle cx="12" cy="8" r="4"/><path d="M4 20a8 8 0 0 1 13-6"/><path d="M3 3l18 18"/>)";
    case G::logout: return R"(<path d="M15 4h3a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2h-3"/><path d="M10 16l-4-4 4-4M6 12h10"/>)";
    case G::swap: return R"(<path d="M4 8h14l-3.5-3.5M20 16H6l3.5 3.5"/>)";
    case G::diningTable: return R"(<path d="M3 9h18M5 9v11M19 9v11M8 9v4h8V9"/><path d="M6 5h12"/>)";
    case G::cutlery: return R"(<path d="M7 3v8a2 2 0 0 0 2 2M11 3v8a2 2 0 0 1-2 2v8M9 3v6"/><path d="M17 3c-2 2-2 6 0 8v10"/>)";
    case G::cloche: return R"(<path d="M3 17h18M5 17a7 7 0 0 1 14 0M12 7V5.5M10.5 5.5h3M3 20h18"/>)";
    case G::bell: return R"(<path d="M6 16V11a6 6 0 0 1 12 0v5l2 2H4z"/><path d="M10 20a2 2 0 0 0 4 0"/>)";
    case G::cookingPot:
        return R"(<path d="M4 10h16v6a4 4 0 0 1-4 4H8a4 4 0 0 1-4-4z"/><path d="M2 10h2M20 10h2M9 6c0-1 1-1 1-2M13 6c0-1 1-1 1-2"/>)";
    case G::chefHat:
        return R"(<path d="M6 13a4 4 0 1 1 2-7.5 4 4 0 0 1 8 0A4 4 0 1 1 18 13v7H6z"/><path d="M6 16h12"/>)";
    case G::bowl: return R"(<path d="M4 13h16a8 8 0 0 1-16 0zM12 5v3M8 6v2M16 6v2"/>)";
    case G::basket: return R"(<path d="M3 10h18l-2 10H5z"/><path d="M8 10l3-6M16 10l-3-6M9 14v3M15 14v3M12 14v3"/>)";
    case G::flame:
        return R"(<path d="M12 21a6 6 0 0 0 6-6c0-4-3-6-4-10-2 2-3 4-3 6-1-1-2-2-2-3-2 2-3 4-3 7a6 6 0 0 0 6 6z"/>)";
    case G::menuBook:
        return R"(<path d="M4 5.5A2.5 2.5 0 0 1 6.5 3H20v15H6.5A2.5 2.5 0 0 0 4 20.5z"/>)"
               R"(<path d="M4 20.5A2.5 2.5 0 0 0 6.5 23H20v-5"/><path d="M9 8h7M9 11h5"/>)";
    case G::sliders:
        return R"(<path d="M4 6h10M18 6h2M4 12h4M12 12h8M4 18h12M20 18h0"/>)"
               R"(<circle cx="16" cy="6" r="2"/><circle cx="10" cy="12" r="2"/><circle cx="18" cy="18" r="2"/>)";
    case G::cart:
        return R"(<path d="M3 4h2.5l2.2 11h10.6l2-8H7"/><circle cx="9" cy="19.5" r="1.5"/><circle cx="17" cy="19.5" r="1.5"/>)";
    case G::bag: return R"(<path d="M5 8h14l-1 12H6z"/><path d="M9 10V7a3 3 0 0 1 6 0v3"/>)";
    case G::bike: return R"(<circle cx="6" cy="17" r="3"/><circle cx="18" cy="17" r="3"/><path d="M6 17l4-7h5l3 7M9 6h3l3 4"/>)";
    case G::scooter:
        return R"(<circle cx="6" cy="18" r="2.5"/><circle cx="18" cy="18" r="2.5"/><path d="M8.5 18h7M15 6h2l2.5 9.5M11 18l-2-6h5"/>)";
    case G::truck:
        return R"(<path d="M2 6h11v10H2zM13 9h4l4 4v3h-8"/><circle cx="6" cy="18" r="2"/><circle cx="17" cy="18" r="2"/>)";
    case G::storefront:
        return R"(<path d="M3 9l2-5h14l2 5"/><path d="M3 9a3 3 0 0 0 6 0 3 3 0 0 0 6 0 3 3 0 0 0 6 0"/>)"
               R"(<path d="M5 12v8h14v-8M10 20v-5h4v5"/>)";
    // The columns are split at different heights but share top, bottom and gap: 8 + 3 + 6 on the
    // left and 5 + 3 + 9 on the right both run from 3.5 to 20.5.
    case G::dashboard:
        return R"(<rect x="3.5" y="3.5" width="7" height="8" rx="1.5"/><rect x="13.5" y="3.5" width="7" height="5" rx="1.5"/>)"
               R"(<rect x="13.5" y="11.5" width="7" height="9" rx="1.5"/><rect x="3.5" y="14.5" width="7" height="6" rx="1.5"/>)";
    case G::posTerminal:
        return R"(<rect x="3" y="4" width="18" height="12" rx="2"/><path d="M8 20h8M12 16v4M7 8h6M7 11h4"/>)"
               R"(<circle cx="17" cy="10" r="1.2"/>)";
    case G::settings:
        return R"(<circle cx="12" cy="12" r="3"/>)"
               R"(<path d="M12 2.5v3M12 18.5v3M2.5 12h3M18.5 12h3M5.3 5.3l2.1 2.1M16.6 16.6l2.1 2.1M5.3 18.7l2.1-2.1M16.6 7.4l2.1-2.1"/>)";
    case G::menu: return R"(<path d="M4 6h16M4 12h16M4 18h16"/>)";
    case G::chat: return R"(<path d="M4 20l1.3-3.9A8 8 0 1 1 8 19z"/>)";
    case G::message:
        return R"(<path d="M21 12a8.5 8.5 0 0 1-12.6 7.4L3 21l1.6-5.1A8.5 8.5 0 1 1 21 12z"/><path d="M8.5 10.5h7M8.5 13.5h4.5"/>)";
    // Squares of 6.5 at 4 and 13.5 leave a gap of 3 and end at 20, so the figure is even about 12
    // in both directions.
    case G::grid:
        return R"(<rect x="4" y="4" width="6.5" height="6.5" rx="1.5"/><rect x="13.5" y="4" width="6.5" height="6.5" rx="1.5"/>)"
               R"(<rect x="4" y="13.5" width="6.5" height="6.5" rx="1.5"/><rect x="13.5" y="13.5" width="6.5" height="6.5" rx="1.5"/>)";
    case G::map: return R"(<path d="M3 6l6-3 6 3 6-3v15l-6 3-6-3-6 3z"/><path d="M9 3v15M15 6v15"/>)";
    case G::folder: return R"(<path d="M3 7a2 2 0 0 1 2-2h4l2 2h8a2 2 0 0 1 2 2v9a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"/>)";
    // The line runs over 9,11 and 13,15 to 21,7, which is also the corner of the arrowhead, so a
    // change to one has to move the other.
    case G::trendUp: return R"(<path d="M3 17l6-6 4 4 8-8"/><path d="M15 7h6v6"/>)";
    case G::sidebarCollapse: return R"(<rect x="3" y="4" width="18" height="16" rx="2"/><path d="M9 4v16M16 9l-3 3 3 3"/>)";
    case G::calendarCheck:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M9 15l2 2 4-4"/>)";
    case G::calendarDay:
        return R"(<rect x="3.5" y="5" width="17" height="15" rx="2"/><path d="M3.5 10h17M8 3v4M16 3v4"/>)"
               R"(<rect x="7.5" y="13" width="3.5" height="3.5" rx="0.5"/>)";
    // The second path is split over two literals inside its d attribute. They are joined with
    // nothing between them, which works because the M that opens the second one ends the number
    // before it.
    case G::globe:
        return R"(<circle cx="12" cy="12" r="8.5"/><path d="M3.5 12h17M12 3.5c2.5 2.5 3.5 5.5 3.5 8.5s-1 6-3.5 8.5)"
               R"(M12 3.5C9.5 6 8.5 9 8.5 12s1 6 3.5 8.5"/>)";
    case G::sunrise:
        return R"(<path d="M3 18h18M7 18a5 5 0 0 1 10 0M12 5v4M5.6 10.6l1.8 1.8M18.4 10.6l-1.8 1.8M9.5 7.5L12 5l2.5 2.5"/>)";
    case G::sync:
        return R"(<path d="M20 11a8 8 0 0 0-14.5-4.5L4 8M4 4v4h4M4 13a8 8 0 0 0 14.5 4.5L20 16M20 20v-4h-4"/>)";
    case G::doubleCheck: return R"(<path d="M2 12.5l4.5 4.5L15 8M10 16l1 1 9-9"/>)";
    case G::hourglass: return R"(<path d="M6 3h12M6 21h12M7 3c0 6 10 6 10 9s-10 3-10 9M17 3c0 6-10 6-10 9s10 3 10 9"/>)";
    case G::speaker: return R"(<path d="M4 9h4l5-4v14l-5-4H4z"/><path d="M16 9a4 4 0 0 1 0 6M18.5 6.5a7.5 7.5 0 0 1 0 11"/>)";
    case G::speakerOff: return R"(<path d="M4 9h4l5-4v14l-5-4H4z"/><path d="M16 9l5 6M21 9l-5 6"/>)";
    case G::sparkle: return R"(<path d="M12 3l2 6 6 2-6 2-2 6-2-6-6-2 6-2z"/>)";
    // Only the disc: paint() sends this one glyph to filledSvg(), which adds the white tick.
    // Through strokedSvg() it would be an empty ring.
    case G::checkCircleFilled: return R"(<circle cx="12" cy="12" r="10"/>)";
    case G::waterDrop:
        return R"(<path d="M12 2.9C18.7 10.8 19.7 13.2 19.7 14.9C19.7 19.2 16.3 21.6 12 21.6)"
               R"(C7.7 21.6 4.3 19.2 4.3 14.9C4.3 13.2 5.3 10.8 12 2.9z"/>)";
    case G::twinkle: // two crossed glints, a large and a small one
        return R"(<path d="M2.9 13.2h13.4M9.6 6.5v13.4M14.9 6h6.2M18 2.9v6.2"/>)";
    // The sheet's fill follows the icon's colour through the replacement in strokedSvg(). The text
    // lines set a white stroke of their own, so they stay white on any colour.
    case G::documentFilled:
        return R"(<path d="M5 3h10l4 4v14H5z" fill="currentColor"/><path d="M8 12h8M8 16h5" stroke="white"/>)";
    case G::documentAdd: return R"(<path d="M13 3H5v18h14V9"/><path d="M13 3l6 6h-6zM12 12v6M9 15h6"/>)";
    case G::documentEdit: return R"(<path d="M14 3H5v18h14v-8"/><path d="M18 3l3 3-8 8h-3v-3z"/>)";
    case G::restart: return R"(<path d="M4 12a8 8 0 1 0 2.5-5.8M4 4v4h4"/>)";
    case G::merge: return R"(<path d="M6 3v5a6 6 0 0 0 6 6h0a6 6 0 0 1 6 6v1M18 3v5a6 6 0 0 1-6 6M3 18l3 3 3-3"/>)";
    case G::box: return R"(<path d="M3 7l9-4 9 4v10l-9 4-9-4z"/><path d="M3 7l9 4 9-4M12 11v10"/>)";
    case G::bookmark: return R"(<path d="M6 3h12v18l-6-4-6 4z"/>)";
    case G::rider:
        return R"(<circle cx="6" cy="18" r="2.5"/><circle cx="18" cy="18" r="2.5"/><circle cx="13" cy="4.5" r="1.8"/>)"
               R"(<path d="M8.5 18H15l-2-6 3-2 2 3h2M11 9l-3 3h5M4 11h4v3H4z"/>)";
    case G::burger:
        return R"(<path d="M4 11a8 5 0 0 1 16 0zM3 14h18M4 17h16a3 3 0 0 1-3 3H7a3 3 0 0 1-3-3z"/>)";
    case G::bolt: return R"(<path d="M13 2L5 13.5h6L10 22l8-11.5h-6z"/>)";
    case G::backspace:
        return R"(<path d="M9 5h11a1 1 0 0 1 1 1v12a1 1 0 0 1-1 1H9l-6-7z"/><path d="M12 9.5l5 5M17 9.5l-5 5"/>)";
    case G::exchange: return R"(<path d="M4 8h14M14 4l4 4-4 4"/><path d="M20 16H6M10 12l-4 4 4 4"/>)";
    // The outline is split between two literals here too. The next one starts with a minus sign,
    // which also separates two numbers in a path, so no space is lost.
    case G::verified:
        return R"(<path d="M12 2.5l2.4 1.8 3 .1.9 2.8 2.3 1.9-1 2.9 1 2.9-2.3 1.9-.9 2.8-3 .1L12 21.5l-2.4-1.8-3-.1)"
               R"(-.9-2.8-2.3-1.9 1-2.9-1-2.9 2.3-1.9.9-2.8 3-.1z"/><path d="M8.5 12.2l2.4 2.4 4.6-5"/>)";
    case G::cashStack: // two notes, one behind the other
        return R"(<rect x="2.5" y="7" width="16" height="10" rx="1.5"/><path d="M5.5 4h16v10"/><circle cx="10.5" cy="12" r="2"/>)";
    // The stroke adds to the size: with a width of 2 the dot's radius is 5 + 1 = 6 of the 24
    // units.
    case G::dot: return R"(<circle cx="12" cy="12" r="5" fill="currentColor"/>)";
    case G::camera:
        return R"(<rect x="0.75" y="6" width="22.5" height="15.75" rx="3.75"/><path d="M7.5 6l2.25-3.3h4.5L16.5 6"/>)"
               R"(<circle cx="12" cy="13.8" r="4.2"/>)";
    case G::image: // a picture in front of another
        return R"(<rect x="3.75" y="1.5" width="19.5" height="17.25" rx="3"/><path d="M0.75 6v16.5h18"/>)"
               R"(<path d="M5.25 16.5l6-6.75 4.5 4.5 3-3 3.75 3.75"/><circle cx="18" cy="6" r="1.8"/>)";
    }
    // Reached by a Glyph value that has no case. The switch has no default, so a compiler that
    // checks enum switches can point out a missing one.
    return "";
}

} // namespace

// Builds the list at the first call and hands out a reference to that same list from then on. It
// relies on the enum's values running from 0 without gaps, since it casts each number in turn.
const QList<Glyph> &allGlyphs()
{
    static const QList<Glyph> all = [] {
        QList<Glyph> out;
        for (int i = 0; i <= int(kLastGlyph); ++i)
            out.append(Glyph(i));
        return out;
    }();
    return all;
}

const char *glyphName(Glyph glyph)
{
    // A glyph's name is found by position, so the order has to be the enum's order. A new value in
    // the middle needs its name at the same place.
    static const char *const names[] = {
        "close", "check", "plus", "minus", "search", "calendar", "clock", "refresh", "pencil", "trash",
        "chevronUp", "chevronDown", "chevronLeft", "chevronRight", "arrowUp", "arrowDown", "arrowLeft",
        "arrowRight", "caretUp", "caretDown", "info", "warning", "checkCircle", "errorCircle", "shieldBlocked",
        "inbox", "filter", "more", "download", "upload", "printer", "user", "personAdd", "shieldCheck", "star",
        "circle", "eye", "tag", "notes", "title", "wallet", "store", "qrCode", "category", "bulb", "egg",
        "drink", "poultryLeg", "sortArrows", "radioOn", "receipt", "document", "phone", "mail", "mailCheck",
        "pin", "rupee", "history", "external", "lock", "eyeOff", "creditCard", "banknote", "bank", "qrScan",
        "percent", "layers", "shapes", "chart", "idBadge", "users", "userOff", "logout", "swap", "diningTable",
        "cutlery", "cloche", "bell", "cookingPot", "chefHat", "bowl", "basket", "flame", "menuBook", "sliders",
        "cart", "bag", "bike", "scooter", "truck", "storefront", "dashboard", "posTerminal", "settings",
        "menu", "chat", "message", "grid", "map", "folder", "trendUp", "sidebarCollapse", "calendarCheck",
        "calendarDay", "globe", "sunrise", "sync", "doubleCheck", "hourglass", "speaker", "speakerOff",
        "sparkle", "checkCircleFilled", "waterDrop", "twinkle", "documentFilled",
        "documentAdd", "documentEdit", "restart", "merge", "box", "bookmark", "rider", "burger", "bolt",
        "backspace", "exchange", "verified", "cashStack", "dot", "camera", "image"};
    // Stops the build when a name is missing or left over. Two names in the wrong order still have
    // the right count and pass.
    static_assert(std::size(names) == int(kLastGlyph) + 1);
    // The value is used as the index as it stands, so it has to lie between 0 and kLastGlyph.
    return names[int(glyph)];
}

// Gives the glyph as a square picture of size logical pixels, drawn once for each combination in
// the key and then taken from the cache.
QPixmap pixmap(Glyph glyph, const QColor &colour, int size, qreal strokeWidth)
{
    // Before there is an application object a ratio of 1 is used.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    static QHash<QString, QPixmap> cache;
    // Holds everything that changes the pixels. rgba() includes the alpha, and the ratio is part
    // of it so that a change of screen scale draws a new picture instead of returning one of the
    // wrong density.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5").arg(int(glyph)).arg(colour.rgba()).arg(size).arg(strokeWidth).arg(dpr);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // The whole cache is dropped when a new picture finds more than 512 in it, so it holds at most
    // 513. Pixmaps already handed out stay valid, because QPixmap shares its data by reference
    // count.
    if (cache.size() > 512)
        cache.clear();
    // Size 24 at a ratio of 1.5 gives 36 by 36 device pixels. Once the ratio is set on the pixmap,
    // the painter works in logical pixels again, so the glyph is drawn into 24 by 24.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap's contents are undefined until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, QRectF(0, 0, size, size), glyph, colour, strokeWidth);
    // Ended before the pixmap is copied into the cache, so that no painter is still active on the
    // data they share.
    p.end();
    cache.insert(key, pm);
    return pm;
}

QIcon icon(Glyph glyph, const QColor &colour, int size, qreal strokeWidth)
{
    // The icon holds this one pixmap; Qt derives the greyed picture for a disabled control from
    // it.
    return QIcon(pixmap(glyph, colour, size, strokeWidth));
}

void paint(QPainter &painter, const QRectF &rect, Glyph glyph, const QColor &colour, qreal strokeWidth)
{
    // Glyphs drawn in paint events (a tile's placeholder, a box's arrow) are
    // drawn again on every repaint: each glyph's document is read once per
    // colour and stroke, then only drawn.
    static QCache<QString, QSvgRenderer> read(256);
    // The size is left out on purpose: a parsed document can be rendered into a rect of any size.
    const QString key = pictureKey(u'g', int(glyph), colour.rgba(), strokeWidth);
    QSvgRenderer *renderer = read.object(key);
    if (!renderer) {
        // The filled glyph ignores strokeWidth, though the width is still part of its key.
        renderer = new QSvgRenderer(glyph == Glyph::checkCircleFilled ? filledSvg(body(glyph), colour)
                                                                       : strokedSvg(body(glyph), colour, strokeWidth));
        // The cache takes ownership and deletes the renderer when it makes room. Each entry costs
        // 1 of the 256, so the one just put in is not dropped at once and the pointer is still
        // good for the render below.
        read.insert(key, renderer);
    }
    // Scales the 24-unit grid to the rect, the stroke with it: a width of 2 comes out as 1 px in a
    // 12 px icon and 4 px in a 48 px one. The rect should be square, or the glyph is stretched.
    renderer->render(&painter, rect);
}

// Draws anew at each call, so a caller that needs the icon often should keep it.
QIcon textIcon(const QString &text, const QColor &colour, int size)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(colour);
    // The font follows the icon's size: 20 gives 16, which leaves some room around a single
    // character. A longer text is not shrunk to fit.
    p.setFont(Theme::font(size * 0.8, QFont::Bold));
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, text.trimmed());
    p.end();
    return QIcon(pm);
}

IconLabel::IconLabel(Glyph glyph, const QColor &colour, int size, QWidget *parent)
    : IconLabel(glyph, colour, size, kStroke, parent)
{
}

IconLabel::IconLabel(Glyph glyph, const QColor &colour, int size, qreal strokeWidth, QWidget *parent)
    : QWidget(parent), _glyph(glyph), _colour(colour), _strokeWidth(strokeWidth)
{
    // Sets the starting size only; a later setFixedSize() resizes the glyph as well, since
    // paintEvent() measures the widget.
    setFixedSize(size, size);
    // Presses go to the widget beneath, so a glyph on a clickable row does not swallow the click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconLabel::setGlyph(Glyph glyph)
{
    // Setting the same glyph again costs no repaint, so callers can set it on every refresh of
    // their state.
    if (glyph == _glyph)
        return;
    _glyph = glyph;
    update();
}

void IconLabel::setColour(const QColor &colour)
{
    if (colour == _colour)
        return;
    _colour = colour;
    update();
}

// Changes both in one step, for a state that has its own glyph and colour, and repaints if either
// differs.
void IconLabel::setGlyph(Glyph glyph, const QColor &colour)
{
    if (glyph == _glyph && colour == _colour)
        return;
    _glyph = glyph;
    _colour = colour;
    update();
}

void IconLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The largest square that fits, centred: a widget of 46 by 30 gets a glyph of 30 that starts
    // at 8,0.
    const int side = qMin(width(), height());
    p.drawPixmap(QPoint((width() - side) / 2, (height() - side) / 2), pixmap(_glyph, _colour, side, _strokeWidth));
}

} // namespace dinevo::ui
