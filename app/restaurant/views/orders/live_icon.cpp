#include "restaurant/views/orders/live_icon.h"

#include "widgets/svg_glyph.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>

static void initLiveAssets()
{
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(live_assets);
    }
}

namespace dinevo {

void LiveIcon::registerAssets()
{
    initLiveAssets();
}

namespace {

using K = LiveIcon::Kind;

// SVG bodies on a 24 × 24 grid, stroked; the filled check has its own picture.
const char *glyph(K kind)
{
    switch (kind) {
    case K::search:
        return R"(<circle cx="11" cy="11" r="6.5"/><path d="M16 16l4.5 4.5"/>)";
    case K::printer:
        return R"(<path d="M7 9V3h10v6"/><rect x="3" y="9" width="18" height="8" rx="2"/><path d="M7 14h10v7H7z"/>)";
    case K::trash:
        return R"(<path d="M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13M10 11v6M14 11v6"/>)";
    case K::calendar:
        return R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4"/>)";
    case K::bag:
        return R"(<path d="M5 8h14l-1 13H6z"/><path d="M9 10V6a3 3 0 0 1 6 0v4"/>)";
    case K::cutlery:
        return R"(<path d="M7 3v8a2 2 0 0 0 2 2M11 3v8a2 2 0 0 1-2 2v8M9 3v6"/><path d="M17 3c-2 2-2 6 0 8v10"/>)";
    case K::scooter:
        return R"(<circle cx="6" cy="18" r="2.5"/><circle cx="18" cy="18" r="2.5"/><path d="M8.5 18h7M15 6h2l2.5 9.5M11 18l-2-6h5"/>)";
    case K::note:
        return R"(<path d="M5 3h10l4 4v14H5z"/><path d="M14 3v5h5M8 12h8M8 16h6"/>)";
    case K::clock:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3 2"/>)";
    case K::flame:
        return R"(<path d="M12 21a6 6 0 0 0 6-6c0-4-3-6-4-10-2 2-3 4-3 6-1-1-2-2-2-3-2 2-3 4-3 7a6 6 0 0 0 6 6z"/>)";
    case K::sync:
        return R"(<path d="M20 11a8 8 0 0 0-14.5-4.5M4 5v4h4M4 13a8 8 0 0 0 14.5 4.5M20 19v-4h-4"/>)";
    case K::doubleCheck:
        return R"(<path d="M2 12.5l4.5 4.5L15 8M10 16l1 1 9-9"/>)";
    case K::hourglass:
        return R"(<path d="M6 3h12M6 21h12M7 3c0 6 10 6 10 9s-10 3-10 9M17 3c0 6-10 6-10 9s10 3 10 9"/>)";
    case K::speaker:
        return R"(<path d="M4 9h4l5-4v14l-5-4H4z"/><path d="M16 9a4 4 0 0 1 0 6M18.5 6.5a7.5 7.5 0 0 1 0 11"/>)";
    case K::speakerOff:
        return R"(<path d="M4 9h4l5-4v14l-5-4H4z"/><path d="M16 9l5 6M21 9l-5 6"/>)";
    case K::qr:
        return R"(<rect x="3" y="3" width="7" height="7" rx="1"/><rect x="14" y="3" width="7" height="7" rx="1"/><rect x="3" y="14" width="7" height="7" rx="1"/><path d="M14 14h3v3M14 21h3M20 17v4M21 14v0"/>)";
    case K::cart:
        return R"(<path d="M3 4h2l2.5 11h11L21 7H6.5"/><circle cx="9" cy="19" r="1.5"/><circle cx="17" cy="19" r="1.5"/>)";
    case K::info:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7.5v.5"/>)";
    case K::bell:
        return R"(<path d="M4 17h16M6 17a6 6 0 0 1 12 0M12 8V6M10 6h4"/><path d="M3 20h18"/>)";
    case K::check:
        return R"(<path d="M5 12.5l4.5 4.5L19 7.5"/>)";
    case K::checkCircle:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M8 12.5l3 3 5-6"/>)";
    case K::checkCircleFilled:
        return R"(<circle cx="12" cy="12" r="10"/>)";
    case K::close:
        return R"(<path d="M6 6l12 12M18 6L6 18"/>)";
    case K::cancel:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M9 9l6 6M15 9l-6 6"/>)";
    case K::receipt:
        return R"(<path d="M6 3h12v18l-2-1.5-2 1.5-2-1.5-2 1.5-2-1.5L6 21z"/><path d="M9 8h6M9 12h6M9 16h3"/>)";
    case K::arrowLeft:
        return R"(<path d="M20 12H4M10 6l-6 6 6 6"/>)";
    case K::arrowRight:
        return R"(<path d="M4 12h16M14 6l6 6-6 6"/>)";
    case K::kitchen:
        return R"(<path d="M6 13a4 4 0 1 1 2-7.5 4 4 0 0 1 8 0A4 4 0 1 1 18 13v7H6z"/><path d="M6 16h12"/>)";
    case K::document:
        return R"(<path d="M14 3H6v18h12V7z"/><path d="M14 3v4h4M9 12h6M9 16h6"/>)";
    case K::filter:
        return R"(<path d="M3 5h18l-7 8v6l-4 2v-8z"/>)";
    case K::sparkle:
        return R"(<path d="M12 3l2 6 6 2-6 2-2 6-2-6-6-2 6-2z"/>)";
    case K::food:
        return R"(<path d="M4 13h16a8 8 0 0 1-16 0zM12 5v3M8 6v2M16 6v2"/>)";
    case K::edit:
        return R"(<path d="M4 20h4L19 9l-4-4L4 16z"/><path d="M13 7l4 4"/>)";
    }
    return "";
}

// The disc filled in the colour given, a white tick over it.
QPixmap filledCheck(const QColor &color, int size)
{
    static QHash<QString, QPixmap> cache;
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("%1/%2/%3").arg(color.rgba()).arg(size).arg(dpr);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\""
        + color.name(QColor::HexRgb).toLatin1() + "\" stroke=\"none\">" + glyph(K::checkCircleFilled)
        + "<path d=\"M7.5 12.5l3 3 6-6.5\" fill=\"none\" stroke=\"white\" stroke-width=\"2.2\" "
          "stroke-linecap=\"round\" stroke-linejoin=\"round\"/></svg>";
    const QPixmap picture = SvgGlyph::render(svg, size, color.alphaF());
    cache.insert(key, picture);
    return picture;
}

} // namespace

QPixmap LiveIcon::pixmap(Kind kind, const QColor &color, int size, qreal strokeWidth)
{
    if (kind == Kind::checkCircleFilled)
        return filledCheck(color, size);
    return SvgGlyph::pixmap(glyph(kind), color, size, strokeWidth);
}

QIcon LiveIcon::icon(Kind kind, const QColor &color, int size)
{
    return QIcon(pixmap(kind, color, size));
}

LiveIconLabel::LiveIconLabel(LiveIcon::Kind kind, const QColor &color, int size, QWidget *parent)
    : QWidget(parent), _kind(kind), _color(color), _size(size)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void LiveIconLabel::setGlyph(LiveIcon::Kind kind, const QColor &color)
{
    if (kind == _kind && color == _color)
        return;
    _kind = kind;
    _color = color;
    update();
}

void LiveIconLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, LiveIcon::pixmap(_kind, _color, _size));
}

} // namespace dinevo
