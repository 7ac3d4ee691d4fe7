#include "restaurant/views/dashboard/restaurant_dashboard_widgets.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/icons.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>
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
    auto *label = ui::sizedLabel(text, pixelSize, weight, fg.rgba());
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
