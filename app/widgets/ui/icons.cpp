#include "widgets/ui/icons.h"

#include "platform/theme.h"

#include <QGuiApplication>
#include <QPainter>

namespace dinevo::ui {

namespace {

const char *body(Glyph glyph)
{
    using G = Glyph;
    switch (glyph) {
    case G::close: return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case G::check: return R"(<path d="M5 12.5l4.5 4.5L19 7.5"/>)";
    case G::plus: return R"(<path d="M12 5v14M5 12h14"/>)";
    case G::minus: return R"(<path d="M5 12h14"/>)";
    case G::search: return R"(<circle cx="11" cy="11" r="6.5"/><path d="M16 16l4.5 4.5"/>)";
    case G::calendar:
        return R"(<rect x="4" y="5.5" width="16" height="14.5" rx="2.5"/><path d="M4 10h16M8.5 3.5v4M15.5 3.5v4"/>)";
    case G::clock: return R"(<circle cx="12" cy="12" r="8.5"/><path d="M12 7.5V12l3 2"/>)";
    case G::refresh: return R"(<path d="M19.5 12a7.5 7.5 0 1 1-2.2-5.3M19.5 4.5v4.2h-4.2"/>)";
    case G::pencil: return R"(<path d="M4.5 19.5l1-4L16 5l3 3L8.5 18.5zM13.5 7.5l3 3"/>)";
    case G::trash:
        return R"(<path d="M4.5 7h15M9.5 7V4.5h5V7M6.5 7l1 12.5h9l1-12.5M10.5 10.5v6M13.5 10.5v6"/>)";
    case G::chevronUp: return R"(<path d="M6 15l6-6 6 6"/>)";
    case G::chevronDown: return R"(<path d="M6 9l6 6 6-6"/>)";
    case G::chevronLeft: return R"(<path d="M15 6l-6 6 6 6"/>)";
    case G::chevronRight: return R"(<path d="M9 6l6 6-6 6"/>)";
    case G::arrowUp: return R"(<path d="M12 19V5M6 11l6-6 6 6"/>)";
    case G::arrowDown: return R"(<path d="M12 5v14M6 13l6 6 6-6"/>)";
    case G::arrowLeft: return R"(<path d="M19 12H5M11 6l-6 6 6 6"/>)";
    case G::arrowRight: return R"(<path d="M5 12h14M13 6l6 6-6 6"/>)";
    case G::caretUp: return R"(<path d="M8.5 14L12 10l3.5 4z M10 13.2h4"/>)";
    case G::caretDown: return R"(<path d="M8.5 10L12 14l3.5-4z M10 10.8h4"/>)";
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
    }
    return "";
}

} // namespace

const QList<Glyph> &allGlyphs()
{
    static const QList<Glyph> all = [] {
        QList<Glyph> out;
        for (int i = 0; i <= int(Glyph::radioOn); ++i)
            out.append(Glyph(i));
        return out;
    }();
    return all;
}

const char *glyphName(Glyph glyph)
{
    static const char *const names[] = {
        "close", "check", "plus", "minus", "search", "calendar", "clock", "refresh", "pencil", "trash",
        "chevronUp", "chevronDown", "chevronLeft", "chevronRight", "arrowUp", "arrowDown", "arrowLeft",
        "arrowRight", "caretUp", "caretDown", "info", "warning", "checkCircle", "errorCircle", "shieldBlocked",
        "inbox", "filter", "more", "download", "upload", "printer", "user", "personAdd", "shieldCheck", "star", "circle",
        "eye", "tag", "notes", "title", "wallet", "store", "qrCode", "category", "bulb", "egg", "drink", "poultryLeg",
        "sortArrows", "radioOn"};
    static_assert(std::size(names) == int(Glyph::radioOn) + 1);
    return names[int(glyph)];
}

QPixmap pixmap(Glyph glyph, const QColor &colour, int size, qreal strokeWidth)
{
    return SvgGlyph::pixmap(body(glyph), colour, size, strokeWidth);
}

QIcon icon(Glyph glyph, const QColor &colour, int size)
{
    return QIcon(pixmap(glyph, colour, size));
}

void paint(QPainter &painter, const QRectF &rect, Glyph glyph, const QColor &colour, qreal strokeWidth)
{
    SvgGlyph::paint(painter, rect, body(glyph), colour, strokeWidth);
}

QIcon textIcon(const QString &text, const QColor &colour, int size)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(colour);
    p.setFont(Theme::font(size * 0.8, QFont::Bold));
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, text.trimmed());
    p.end();
    return QIcon(pm);
}

IconLabel::IconLabel(Glyph glyph, const QColor &colour, int size, QWidget *parent)
    : GlyphSquare(size, parent), _glyph(glyph), _colour(colour)
{
}

void IconLabel::setGlyph(Glyph glyph)
{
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

QPixmap IconLabel::glyphPixmap(int side) const
{
    return pixmap(_glyph, _colour, side);
}

} // namespace dinevo::ui
