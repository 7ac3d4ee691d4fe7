#include "restaurant/views/payments/payments_view_parts.h"

#include "platform/theme.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/surface.h"

#include <QMouseEvent>
#include <QPainter>

namespace dinevo::PaymentsParts {

OrderLink::OrderLink(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("orderLink"));
    setCursor(Qt::PointingHandCursor);
    setFont(ui::font(ui::TextRole::strong));
    // Coloured and spaced without a style sheet: every row of a page has a link.
    setTextColor(this, Theme::color(Theme::kPrimary));
    ui::setBoxMargins(this, {0, 0, 0, 2}); // room under the text for the underline
}

void OrderLink::mousePressEvent(QMouseEvent *event)
{
    // Taking the press makes the release come here (not to a row around it).
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void OrderLink::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void OrderLink::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter p(this);
    QPen pen(Theme::color(Theme::kPrimary, 0.7), 1, Qt::DotLine);
    p.setPen(pen);
    const int textWidth = qMin(width(), fontMetrics().horizontalAdvance(text()));
    const int x = (alignment() & Qt::AlignRight) ? width() - textWidth : 0;
    p.drawLine(x, height() - 1, x + textWidth, height() - 1);
}

} // namespace dinevo::PaymentsParts
