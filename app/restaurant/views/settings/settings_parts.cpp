/*
 * Holds the shared building blocks of the settings tabs: one function lays out a card and hands
 * back the column to fill, one adds a refillable holder to such a column, and one paints a small
 * icon. They keep no state; the widgets belong to their Qt parents.
 */
#include "restaurant/views/settings/settings_parts.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/list_table.h"
#include "widgets/ui/box_looks.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QVBoxLayout>

namespace dinevo::SettingsParts {

// The content pointer is written unchecked, so it must not be null. The column it receives belongs
// to the card: callers fill it but do not delete it. A trailing widget may come without a parent,
// as the card's layout adopts it.
QFrame *settingsCard(QWidget *parent, const QString &name, ui::Glyph icon, const QString &title,
                     const QString &subtitle, QVBoxLayout **content, QWidget *trailing)
{
    auto *card = ui::borderedBox(18, parent);
    card->setObjectName(name);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(20);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    auto *tile = new PaintedBox(ui::tileLook(Theme::color(Theme::kPrimaryContainer)), card);
    tile->setObjectName(QStringLiteral("cardIconTile"));
    tile->setFixedSize(40, 40);
    auto *tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(new ui::IconLabel(icon, Theme::color(Theme::kPrimary), 20, tile), 0, Qt::AlignCenter);
    head->addWidget(tile, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *t = ui::sizedLabel(title, ui::TextRole::lead, Theme::kTextPrimary, card);
    t->setObjectName(QStringLiteral("cardTitle"));
    t->setWordWrap(true);
    titles->addWidget(t);
    auto *s = ui::sizedLabel(subtitle, ui::TextRole::label, QFont::Medium, Theme::kTextSecondary, card);
    s->setWordWrap(true);
    titles->addWidget(s);
    head->addLayout(titles, 1);
    if (trailing)
        head->addWidget(trailing, 0, Qt::AlignTop);
    column->addLayout(head);
    *content = new QVBoxLayout;
    (*content)->setSpacing(14);
    column->addLayout(*content);
    return card;
}

// The rows get a widget of their own so that emptying them leaves the rest of the card's content
// alone. Without margins they line up with that content.
QVBoxLayout *rowsHolder(QWidget *parent, QVBoxLayout *content, int spacing)
{
    auto *holder = new QWidget(parent);
    auto *rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(spacing);
    content->addWidget(holder);
    return rows;
}

// The extra shapes are drawn with the same white pen and no fill. The draw callback must not be
// empty, even when there is nothing to add.
QIcon outlineIcon(int size, qreal stroke, const QList<QPointF> &outline, const std::function<void(QPainter &)> &draw)
{
    // Painted at double density for sharp edges: size 14 gives a 28 × 28 pixmap, while the points
    // still use coordinates from 0 to 14.
    const qreal ratio = 2.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Theme::color(Theme::kWhite), stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Closes the outline itself, so the first point need not be repeated.
    p.drawPolygon(QPolygonF(outline));
    draw(p);
    return QIcon(pixmap);
}

} // namespace dinevo::SettingsParts
