#include "restaurant/views/waiter_requests/call_glyph.h"

#include "widgets/ui/icons.h"

#include <QPainter>

namespace dinevo {

CallGlyph::CallGlyph(const QString &kind, const QColor &color, int size, QWidget *parent)
    : QWidget(parent), _kind(kind), _color(color), _size(size)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setProperty("kind", kind);
}

void CallGlyph::setGlyph(const QString &kind, const QColor &color)
{
    if (kind == _kind && color == _color)
        return;
    _kind = kind;
    _color = color;
    setProperty("kind", kind);
    update();
}

void CallGlyph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, _size, _size);
    if (_kind == QLatin1String("bell")) {
        ui::paint(p, r, ui::Glyph::bell, _color, 1.8);
    } else {
        ui::Glyph k = ui::Glyph::checkCircle;
        if (_kind == QLatin1String("bill"))
            k = ui::Glyph::receipt;
        else if (_kind == QLatin1String("cutlery"))
            k = ui::Glyph::cutlery;
        else if (_kind == QLatin1String("doubleCheck"))
            k = ui::Glyph::check;
        else if (_kind == QLatin1String("clock"))
            k = ui::Glyph::clock;
        else if (_kind == QLatin1String("water"))
            k = ui::Glyph::waterDrop;
        else if (_kind == QLatin1String("clean"))
            k = ui::Glyph::twinkle;
        p.drawPixmap(r.toRect(), ui::pixmap(k, _color, _size));
    }
}

} // namespace dinevo
