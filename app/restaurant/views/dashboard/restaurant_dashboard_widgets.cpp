#include "restaurant/views/dashboard/restaurant_dashboard_widgets.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/icons.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace dinevo::detail {

QLabel *glyphLabel(ui::Glyph glyph, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(ui::pixmap(glyph, color, size));
    label->setFixedSize(size, size);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QColor textTone(bool dark)
{
    return dark ? QColor(Theme::kSlate100) : QColor(Theme::kTextPrimary);
}
QColor mutedTone(bool dark)
{
    return dark ? QColor(Theme::kSlate400) : QColor(Theme::kTextSecondary);
}

QLabel *textLabel(const QString &text, qreal pixelSize, int weight, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    ui::setTextLook(label, pixelSize, weight, color);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFrame *pill(const QString &text, const QColor &fg, const QColor &bg, qreal pixelSize, int weight,
             std::optional<ui::Glyph> glyph, const QColor &border)
{
    const bool outlined = border.isValid() && border.alpha() > 0;
    auto *frame = new PaintedBox({.fill = bg,
                                  .border = outlined ? border : QColor(Qt::transparent),
                                  .radius = qreal(int(pixelSize + 12) / 2)});
    frame->setObjectName(QStringLiteral("dashPill"));
    if (outlined)
        frame->setContentsMargins(1, 1, 1, 1); // the outline's width, as a border takes it
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 3, 9, 3);
    row->setSpacing(4);
    if (glyph)
        row->addWidget(glyphLabel(*glyph, fg, int(pixelSize + 2)));
    auto *label = textLabel(text, pixelSize, weight, fg);
    label->setObjectName(QStringLiteral("pillText"));
    row->addWidget(label);
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return frame;
}

void setPillFill(QFrame *pill, const QColor &fill, qreal radius)
{
    if (auto *box = qobject_cast<PaintedBox *>(pill)) {
        PaintedLook look = box->look();
        look.fill = fill;
        look.radius = radius;
        box->setLook(look);
    }
}

SurfaceCard::SurfaceCard(bool dark, int radius, QWidget *parent)
    : QFrame(parent), _radius(radius), _fill(dark ? QColor(Theme::kSlate800) : QColor(Qt::white)),
      _border(dark ? QColor(Theme::kSlate700) : QColor(Theme::kBorder))
{
    setAttribute(Qt::WA_TranslucentBackground, false);
}

void SurfaceCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1.5, 0.5, -1.5, -3.5);
    if (_shadow) {
        for (int i = 1; i <= 3; ++i) {
            QPainterPath shade;
            shade.addRoundedRect(box.translated(0, i).adjusted(-0.5 * i, 0, 0.5 * i, 0), _radius, _radius);
            p.fillPath(shade, Theme::color(Theme::kSlate900, 7 / 255.0));
        }
    }
    QPainterPath path;
    path.addRoundedRect(box, _radius, _radius);
    p.fillPath(path, _fill);
    p.setPen(QPen(_border, 1));
    p.drawPath(path);
}

QPushButton *gradientButton(const QString &text, std::optional<ui::Glyph> glyph, int height, int radius)
{
    return paintedButton(text, glyph, {.brandFill = true, .radius = qreal(radius), .text = Theme::color(Theme::kWhite)},
                         height);
}

QPushButton *greyButton(const QString &text, std::optional<ui::Glyph> glyph, bool dark, int height, int radius)
{
    return paintedButton(text, glyph,
                         {.fill = Theme::color(dark ? Theme::kSlate700 : Theme::kSlate100),
                          .radius = qreal(radius),
                          .text = Theme::color(dark ? Theme::kSlate200 : Theme::kSlate700)},
                         height);
}

QPushButton *paintedButton(const QString &text, std::optional<ui::Glyph> glyph, const PaintedLook &look, int height)
{
    auto *b = new PaintedButton(text, look);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(height);
    b->setFont(Theme::font(13, QFont::Bold));
    if (glyph) {
        b->setIcon(QIcon(ui::pixmap(*glyph, look.text, 16)));
        b->setIconSize(QSize(16, 16));
    }
    return b;
}

void showLayoutWidgets(QLayout *layout)
{
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *w = item->widget())
            w->show();
        else if (QLayout *inner = item->layout())
            showLayoutWidgets(inner);
    }
}

QScrollArea *sidewaysScroller(QWidget *row, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::setTransparent(scroll);
    row->adjustSize();
    scroll->setWidget(row);
    scroll->setFixedHeight(row->sizeHint().height());
    Theme::enableDragScroll(scroll);
    return scroll;
}

} // namespace dinevo::detail
