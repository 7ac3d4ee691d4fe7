#include "restaurant/views/payments/payments_view_parts.h"

#include "platform/theme.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace dinevo::PaymentsParts {

QWidget *addCell(QHBoxLayout *row, QWidget *content, int share, Qt::Alignment align)
{
    auto *cell = new QWidget;
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *l = new QHBoxLayout(cell);
    l->setContentsMargins(0, 0, 8, 0);
    l->setSpacing(0);
    if (align & Qt::AlignRight)
        l->addStretch(1);
    l->addWidget(content);
    if (!(align & Qt::AlignRight))
        l->addStretch(1);
    row->addWidget(cell, share);
    return cell;
}

OrderLink::OrderLink(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("orderLink"));
    setCursor(Qt::PointingHandCursor);
    setFont(Theme::font(13, QFont::Bold));
    setStyleSheet(QStringLiteral("color:%1; background:transparent; padding-bottom:2px;").arg(Theme::css(Theme::kPrimary)));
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

QPushButton *button(const QString &text, const char *variant, std::optional<LineIcon::Kind> icon)
{
    auto *b = new QPushButton(text);
    b->setProperty("variant", variant);
    b->setCursor(Qt::PointingHandCursor);
    if (icon)
        b->setIcon(LineIcon::icon(*icon, qstrcmp(variant, "primary") == 0 ? QColor(Qt::white)
                                                                           : Theme::color(Theme::kPrimary),
                                  16));
    return b;
}

} // namespace dinevo::PaymentsParts
