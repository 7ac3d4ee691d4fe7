#pragma once
// Small building blocks shared by the billing dialogs (payment checkout,
// receipt preview, order bill sheet): labels in a colour, the payment
// methods' icons and the tone animation of their selectable parts.

#include <QColor>
#include <QObject>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace dinevo::billing {

// The icon of a payment method ("Cash", "UPI", "Due").
QPixmap methodPixmap(const QString &method, const QColor &color, int size);

// A label in the given font and colour (its palette's), on no background.
QLabel *label(const QString &text, const QFont &font, QRgb color, QWidget *parent = nullptr);
// A label showing a pixmap, fixed to its size.
QLabel *iconLabel(const QPixmap &pixmap, QWidget *parent = nullptr);

// The colour between a (t = 0) and b (t = 1).
QColor mix(const QColor &a, const QColor &b, qreal t);

// Runs apply(t) from the current value to target (0..1) over ms, on a
// property of owner that keeps the current value; a new target replaces a
// running animation. Without a running event loop the end value is applied.
void animateTo(QObject *owner, const char *property, qreal target, int ms, const std::function<void(qreal)> &apply);

} // namespace dinevo::billing
