#include "restaurant/views/orders/live_parts.h"

#include "platform/theme.h"
#include "widgets/ui/surface.h"
#include "platform/theme_palette.h"
#include "widgets/elided_label.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/box_looks.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

static void initLiveAssets()
{
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(live_assets);
    }
}

namespace dinevo {
namespace LiveParts {

using ui::sizedLabel;

void registerAssets()
{
    initLiveAssets();
}

ui::Glyph orderTypeIcon(OrderType type)
{
    switch (type) {
    case OrderType::dineIn:
        return ui::Glyph::cutlery;
    case OrderType::takeaway:
        return ui::Glyph::bag;
    case OrderType::delivery:
        return ui::Glyph::scooter;
    }
    return ui::Glyph::cutlery;
}

QString orderTypeText(OrderType type, const QString &table)
{
    if (type == OrderType::dineIn && !table.isEmpty())
        return orderTypeLabel(type) + QStringLiteral(" • ") + table;
    return orderTypeLabel(type);
}

QFrame *infoBox(const QString &boxName, const QString &caption, QWidget *value, ui::IconLabel **icon)
{
    // Made in the value's parent: the value then moves within its window. A
    // widget moved to another window walks that window's whole focus chain,
    // which on a card built into a full grid is every widget of the screen.
    auto *box = new PaintedBox({.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kSlate100), .radius = Theme::kRadiusControl},
                               value->parentWidget());
    box->setObjectName(boxName);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(11, 9, 11, 9); // 10 and 8 inside the 1 px border
    column->setSpacing(3);
    auto *head = new QHBoxLayout;
    head->setSpacing(5);
    *icon = new ui::IconLabel(ui::Glyph::calendar, Theme::color(Theme::kTextMuted), 13, box);
    head->addWidget(*icon);
    head->addWidget(sizedLabel(caption, ui::TextRole::badge, QFont::DemiBold, Theme::kTextMuted, box));
    head->addStretch(1);
    column->addLayout(head);
    column->addWidget(value);
    return box;
}

} // namespace LiveParts

LiveStatusBadge::LiveStatusBadge(const QString &boxName, const QString &textName, QWidget *parent)
    : ui::Mark(ui::MarkShape::tile, parent)
{
    setObjectName(boxName);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 10, 4);
    row->setSpacing(4);
    _icon = new ui::IconLabel(ui::Glyph::clock, Theme::color(Theme::kTextPrimary), 13, this);
    row->addWidget(_icon);
    _text = ui::sizedLabel(QString(), ui::TextRole::tag, QFont::ExtraBold, Theme::kTextPrimary, this);
    _text->setObjectName(textName);
    row->addWidget(_text);
}

void LiveStatusBadge::set(ui::Glyph icon, const QString &text, QRgb colour, QRgb fill)
{
    setColour(Theme::color(fill));
    _icon->setGlyph(icon, Theme::color(colour));
    if (_text->text() != text)
        _text->setText(text);
    setTextColor(_text, Theme::color(colour));
}

} // namespace dinevo
