#include "restaurant/views/orders/live_parts.h"

#include "platform/theme.h"
#include "widgets/ui/surface.h"
#include "platform/theme_palette.h"
#include "widgets/app_assets.h"
#include "widgets/elided_label.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/button.h"
#include "widgets/ui/scroll_area.h"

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

namespace {
// The text actions (Retry, Clear Filters) are as tall as the line they sit in.
constexpr int kLinkHeight = 24;
} // namespace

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
    auto *box = new PaintedBox({.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kSlate100), .radius = 10});
    box->setObjectName(boxName);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(11, 9, 11, 9); // 10 and 8 inside the 1 px border
    column->setSpacing(3);
    auto *head = new QHBoxLayout;
    head->setSpacing(5);
    *icon = new ui::IconLabel(ui::Glyph::calendar, Theme::color(Theme::kTextMuted), 13, box);
    head->addWidget(*icon);
    head->addWidget(sizedLabel(caption, 11, QFont::DemiBold, Theme::kTextMuted, box));
    head->addStretch(1);
    column->addLayout(head);
    column->addWidget(value);
    return box;
}

QWidget *emptyState(const EmptyState &spec, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(spec.name);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 40, 0, 40);
    column->setSpacing(10);
    auto *picture = new PaintedLabel(box);
    picture->setFixedSize(spec.artSize, spec.artSize);
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap art = AppAssets::pixmap(spec.art, QSize(spec.artSize, spec.artSize));
    if (!art.isNull()) {
        picture->setPixmap(art);
    } else {
        picture->setPixmap(
            ui::pixmap(spec.fallbackIcon, Theme::color(Theme::kTextMuted), spec.fallbackIconSize, 1.4));
        picture->setLook({.fill = Theme::color(Theme::kSlate100), .radius = spec.artSize / 2.0});
    }
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto *title = sizedLabel(spec.title, 16, QFont::ExtraBold, Theme::kTextPrimary, box);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *subtitle = sizedLabel(spec.subtitle, 13, QFont::Medium, Theme::kTextSecondary, box);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(spec.wrapSubtitle);
    column->addWidget(subtitle);
    if (spec.onClear) {
        auto *clear = new ui::Button(QStringLiteral("Clear Filters"), ui::ButtonVariant::ghost, ui::ButtonSize::small, box);
        clear->setObjectName(spec.clearName);
        clear->setGlyph(ui::Glyph::refresh);
        clear->setFixedHeight(kLinkHeight);
        QObject::connect(clear, &QPushButton::clicked, box, spec.onClear);
        column->addWidget(clear, 0, Qt::AlignHCenter);
    }
    return box;
}

QWidget *loadError(const LoadFailure &spec, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(spec.name);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 40, 0, 40);
    column->setSpacing(10);
    auto *disc = new PaintedLabel(QString(), {.fill = Theme::color(Theme::kErrorTint), .radius = 36}, box);
    disc->setFixedSize(72, 72);
    disc->setAlignment(Qt::AlignCenter);
    disc->setPixmap(ui::pixmap(ui::Glyph::errorCircle, Theme::color(Theme::kError), 36, 1.6));
    column->addWidget(disc, 0, Qt::AlignHCenter);
    auto *title = sizedLabel(spec.text, 16, QFont::ExtraBold, Theme::kTextPrimary, box);
    title->setObjectName(spec.name + QStringLiteral("Text"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *retry = new ui::Button(QStringLiteral("Retry"), ui::ButtonVariant::ghost, ui::ButtonSize::small, box);
    retry->setObjectName(spec.retryName);
    retry->setGlyph(ui::Glyph::refresh);
    retry->setFixedHeight(kLinkHeight);
    QObject::connect(retry, &QPushButton::clicked, box, spec.onRetry);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    return box;
}

QWidget *staleBanner(const LoadFailure &spec, QWidget *parent)
{
    auto *bar = new PaintedBox({.fill = Theme::color(Theme::kAmber50), .border = Theme::color(Theme::kAmber200), .radius = 12},
                               parent);
    bar->setObjectName(spec.name);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 8, 6);
    row->setSpacing(8);
    row->addWidget(new ui::IconLabel(ui::Glyph::info, Theme::color(Theme::kAmber700), 16, bar));
    auto *text = sizedLabel(spec.text, 13, QFont::Bold, Theme::kAmber700, bar);
    text->setObjectName(spec.name + QStringLiteral("Text"));
    row->addWidget(text, 1);
    auto *retry = new ui::Button(QStringLiteral("Retry"), ui::ButtonVariant::ghost, ui::ButtonSize::small, bar);
    retry->setObjectName(spec.retryName);
    retry->setGlyph(ui::Glyph::refresh);
    retry->setFixedHeight(kLinkHeight);
    QObject::connect(retry, &QPushButton::clicked, bar, spec.onRetry);
    row->addWidget(retry);
    return bar;
}

} // namespace LiveParts

LiveStatusBadge::LiveStatusBadge(const QString &boxName, const QString &textName, QWidget *parent) : PaintedBox(parent)
{
    setObjectName(boxName);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 10, 4);
    row->setSpacing(4);
    _icon = new ui::IconLabel(ui::Glyph::clock, Theme::color(Theme::kTextPrimary), 13, this);
    row->addWidget(_icon);
    _text = ui::sizedLabel(QString(), 11.5, QFont::ExtraBold, Theme::kTextPrimary, this);
    _text->setObjectName(textName);
    row->addWidget(_text);
}

void LiveStatusBadge::set(ui::Glyph icon, const QString &text, QRgb colour, QRgb fill)
{
    setLook({.fill = Theme::color(fill), .radius = 10});
    _icon->setGlyph(icon, Theme::color(colour));
    if (_text->text() != text)
        _text->setText(text);
    setTextColor(_text, Theme::color(colour));
}

} // namespace dinevo
