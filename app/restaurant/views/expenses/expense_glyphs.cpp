/*
 * Maps each glyph kind to SVG shapes, which LineIcon renders in the asked colour, size and stroke
 * width. The icon and the widget both go through pixmap() with its default stroke, so a changed
 * shape shows in both. textIcon() shares none of this and paints its text with QPainter.
 */
#include "restaurant/views/expenses/expense_glyphs.h"

#include "platform/theme.h"
#include "widgets/line_icon.h"

#include <QGuiApplication>
#include <QPainter>

namespace dinevo::ExpenseGlyphs {

namespace {

// Gives only the inner shapes, with coordinates inside 0 to 24; the pointer is to a literal, so
// nobody frees it.
const char *glyph(Kind kind)
{
    switch (kind) {
    case Kind::eye: return R"(<path d="M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z"/><circle cx="12" cy="12" r="3"/>)";
    case Kind::filter: return R"(<path d="M4 5h16l-6 7.5V19l-4-2v-4.5z"/>)";
    case Kind::calendar: return R"(<rect x="3.5" y="5" width="17" height="15" rx="2"/><path d="M3.5 10h17M8 3v4M16 3v4"/>)";
    case Kind::tag: return R"(<path d="M3.5 12.5V4.5a1 1 0 0 1 1-1h8l8 8-9 9z"/><circle cx="8.5" cy="8.5" r="1.5"/>)";
    case Kind::notes: return R"(<rect x="4" y="3" width="16" height="18" rx="2"/><path d="M8 8h8M8 12h8M8 16h5"/>)";
    case Kind::title: return R"(<path d="M5 6V4.5h14V6M12 4.5v15M9 19.5h6"/>)";
    case Kind::wallet: return R"(<path d="M4 7a2 2 0 0 1 2-2h11v3"/><rect x="4" y="8" width="16" height="11" rx="2"/><path d="M16 13.5h2"/>)";
    case Kind::store: return R"(<path d="M4 9l1.5-5h13L20 9M4 9v11h16V9M4 9h16"/><path d="M9.5 20v-6h5v6"/>)";
    case Kind::qrCode: return R"(<rect x="4" y="4" width="6" height="6" rx="1"/><rect x="14" y="4" width="6" height="6" rx="1"/><rect x="4" y="14" width="6" height="6" rx="1"/><path d="M14 14h2v2M20 14v0.5M14 20h6v-3M17.5 17.5v0.5"/>)";
    case Kind::category: return R"(<rect x="4" y="4" width="7" height="7" rx="1.5"/><rect x="13" y="4" width="7" height="7" rx="1.5"/><rect x="4" y="13" width="7" height="7" rx="1.5"/><circle cx="16.5" cy="16.5" r="3.5"/>)";
    }
    // Reached only by a value outside the enum, as each kind returns above.
    return "";
}

} // namespace

QPixmap pixmap(Kind kind, const QColor &color, int size, qreal strokeWidth)
{
    return LineIcon::fromSvgBody(glyph(kind), color, size, strokeWidth);
}

QIcon icon(Kind kind, const QColor &color, int size)
{
    return QIcon(pixmap(kind, color, size));
}

GlyphLabel::GlyphLabel(Kind kind, const QColor &color, int size, QWidget *parent)
    : QWidget(parent), _kind(kind), _color(color)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Should the widget end up not square, the glyph keeps the shorter side: 20 by 16 gives side
    // 16, drawn at (2, 0).
    const int side = qMin(width(), height());
    p.drawPixmap(QPoint((width() - side) / 2, (height() - side) / 2), pixmap(_kind, _color, side));
}

QIcon textIcon(const QString &text, const QColor &color, int size)
{
    // At ratio 2 a size of 16 gets 32 by 32 device pixels, while the painting below still counts
    // in 16 by 16.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined until filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(color);
    p.setFont(Theme::font(size * 0.8, QFont::Bold));
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, text.trimmed());
    // The painter must release the pixmap before the icon shares it.
    p.end();
    return QIcon(pm);
}

} // namespace dinevo::ExpenseGlyphs
