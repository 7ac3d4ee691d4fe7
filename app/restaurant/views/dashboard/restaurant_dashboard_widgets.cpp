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
