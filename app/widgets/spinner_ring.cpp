/*
 * Draws a three-quarter arc and turns it by running _angle from 0 to 360 every 900 ms, with a
 * repaint at each step. Showing the widget starts the animation and hiding it stops it, so a
 * hidden ring asks for no repaints.
 */
#include "widgets/spinner_ring.h"

#include <QPainter>
#include <QVariantAnimation>

namespace dinevo {

SpinnerRing::SpinnerRing(const QColor &color, int size, qreal strokeWidth, QWidget *parent)
    : QWidget(parent), _color(color), _stroke(strokeWidth)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _spin = new QVariantAnimation(this);
    _spin->setStartValue(0.0);
    _spin->setEndValue(360.0);
    _spin->setDuration(900);
    _spin->setLoopCount(-1);
    connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _angle = v.toReal();
        update();
    });
}

void SpinnerRing::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _spin->start();
}

void SpinnerRing::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    _spin->stop();
}

void SpinnerRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Keeps the outer half of the pen inside the widget: a stroke of 2.5 gives 1.75.
    const qreal inset = _stroke / 2 + 0.5;
    p.setPen(QPen(_color, _stroke, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree and grow counter-clockwise, so the minus sign makes the
    // ring turn clockwise.
    p.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), int(-_angle * 16), 270 * 16);
}

} // namespace dinevo
