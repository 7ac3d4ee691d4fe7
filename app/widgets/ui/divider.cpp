/*
 * Holds the widget at one pixel across its line, lets it grow along it, and fills its rect with
 * the border colour.
 */
#include "widgets/ui/divider.h"

#include "platform/theme.h"

#include <QPainter>

namespace dinevo::ui {

Divider::Divider(Qt::Orientation orientation, QWidget *parent) : QFrame(parent), _orientation(orientation)
{
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

QSize Divider::sizeHint() const
{
    // The 16 is only a starting length that the Expanding policy may stretch.
    return _orientation == Qt::Horizontal ? QSize(16, 1) : QSize(1, 16);
}

void Divider::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Theme::color(Theme::kBorder));
}

} // namespace dinevo::ui
