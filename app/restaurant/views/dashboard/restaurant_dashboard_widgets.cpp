#include "restaurant/views/dashboard/restaurant_dashboard_widgets.h"

#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "widgets/line_icon.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace dinevo::detail {

namespace {

const char *glyphBody(DashGlyph glyph)
{
    switch (glyph) {
    case DashGlyph::arrowUp:
        return R"(<path d="M12 19V5M6 11l6-6 6 6"/>)";
    case DashGlyph::arrowDown:
        return R"(<path d="M12 5v14M6 13l6 6 6-6"/>)";
    case DashGlyph::sync:
        return R"(<path d="M20 11a8 8 0 0 0-14.6-4.5L4 8M4 4v4h4"/><path d="M4 13a8 8 0 0 0 14.6 4.5L20 16M20 20v-4h-4"/>)";
    case DashGlyph::bag:
        return R"(<path d="M5 8h14l-1 12H6z"/><path d="M9 10V7a3 3 0 0 1 6 0v3"/>)";
    case DashGlyph::scooter:
        return R"(<circle cx="6" cy="17" r="2.5"/><circle cx="18" cy="17" r="2.5"/><path d="M8.5 17h7M15 6h2l2.5 8.5M17.5 10H12l-2 4H5"/><path d="M4 10h4"/>)";
    case DashGlyph::info:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v5M12 8h.01"/>)";
    case DashGlyph::clock:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M12 7v5l3 2"/>)";
    case DashGlyph::calendar:
        return R"(<rect x="3.5" y="5" width="17" height="15.5" rx="2"/><path d="M3.5 10h17M8 3v4M16 3v4"/>)";
    case DashGlyph::cancel:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M9 9l6 6M15 9l-6 6"/>)";
    case DashGlyph::doubleCheck:
        return R"(<path d="M2 12.5l4.5 4.5L15 8.5M11 16l1 1 8.5-8.5"/>)";
    case DashGlyph::wallet:
        return R"(<path d="M4 7h15a2 2 0 0 1 2 2v9a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V6a2 2 0 0 1 2-2h11"/><path d="M16 13.5h2"/>)";
    case DashGlyph::banknotes:
        return R"(<rect x="2.5" y="6" width="19" height="12" rx="2"/><circle cx="12" cy="12" r="2.5"/><path d="M6 9.5v5M18 9.5v5"/>)";
    case DashGlyph::qrScanner:
        return R"(<path d="M3 8V5a2 2 0 0 1 2-2h3M16 3h3a2 2 0 0 1 2 2v3M21 16v3a2 2 0 0 1-2 2h-3M8 21H5a2 2 0 0 1-2-2v-3"/><rect x="7.5" y="7.5" width="3.5" height="3.5"/><rect x="13" y="7.5" width="3.5" height="3.5"/><rect x="7.5" y="13" width="3.5" height="3.5"/><path d="M13 13h3.5v3.5"/>)";
    case DashGlyph::person:
        return R"(<circle cx="12" cy="8" r="4"/><path d="M4 21a8 8 0 0 1 16 0"/>)";
    case DashGlyph::people:
        return R"(<circle cx="9" cy="8" r="3.5"/><path d="M2.5 20a6.5 6.5 0 0 1 13 0"/><path d="M16 4.5a3.5 3.5 0 0 1 0 7M18 14a6 6 0 0 1 3.5 6"/>)";
    case DashGlyph::badge:
        return R"(<rect x="4" y="4" width="16" height="17" rx="2"/><path d="M9 4V2.5h6V4"/><circle cx="12" cy="11" r="2.5"/><path d="M8 17.5a4 4 0 0 1 8 0"/>)";
    case DashGlyph::basket:
        return R"(<path d="M3 10h18l-2 10H5z"/><path d="M8 10l3-6M16 10l-3-6M9 14v3M15 14v3M12 14v3"/>)";
    case DashGlyph::restaurant:
        return R"(<path d="M7 3v8a2 2 0 0 0 2 2M11 3v8a2 2 0 0 1-2 2v8M9 3v6"/><path d="M17 3c-2 2-2 6 0 8v10"/>)";
    case DashGlyph::receipt:
        return R"(<path d="M6 3h12v18l-2-1.5-2 1.5-2-1.5-2 1.5-2-1.5L6 21z"/><path d="M9 8h6M9 12h6M9 16h3"/>)";
    case DashGlyph::payment:
        return R"(<rect x="2.5" y="5" width="19" height="14" rx="2"/><path d="M2.5 10h19M6 15h4"/>)";
    case DashGlyph::checkCircle:
        return R"(<circle cx="12" cy="12" r="9"/><path d="M8 12.5l3 3 5-6"/>)";
    case DashGlyph::bell:
        return R"(<path d="M3 18h18M5 18a7 7 0 0 1 14 0M12 8V6M10 6h4"/>)";
    case DashGlyph::kitchen:
        return R"(<path d="M4 10h16v6a4 4 0 0 1-4 4H8a4 4 0 0 1-4-4z"/><path d="M2 10h2M20 10h2M9 6c0-1 1-1 1-2M13 6c0-1 1-1 1-2"/>)";
    case DashGlyph::table:
        return R"(<path d="M3 9h18M5 9v11M19 9v11M8 9v4h8V9"/><path d="M6 5h12"/>)";
    }
    return "";
}

} // namespace

QPixmap dashGlyph(DashGlyph glyph, const QColor &color, int size, qreal stroke)
{
    return LineIcon::fromSvgBody(glyphBody(glyph), color, size, stroke);
}

QLabel *glyphLabel(DashGlyph glyph, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(dashGlyph(glyph, color, size));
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
             std::optional<DashGlyph> glyph, const QColor &border)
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

QPushButton *gradientButton(const QString &text, std::optional<DashGlyph> glyph, int height, int radius)
{
    return paintedButton(text, glyph, {.brandFill = true, .radius = qreal(radius), .text = Theme::color(Theme::kWhite)},
                         height);
}

QPushButton *greyButton(const QString &text, std::optional<DashGlyph> glyph, bool dark, int height, int radius)
{
    return paintedButton(text, glyph,
                         {.fill = Theme::color(dark ? Theme::kSlate700 : Theme::kSlate100),
                          .radius = qreal(radius),
                          .text = Theme::color(dark ? Theme::kSlate200 : Theme::kSlate700)},
                         height);
}

QPushButton *paintedButton(const QString &text, std::optional<DashGlyph> glyph, const PaintedLook &look, int height)
{
    auto *b = new PaintedButton(text, look);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(height);
    b->setFont(Theme::font(13, QFont::Bold));
    if (glyph) {
        b->setIcon(QIcon(dashGlyph(*glyph, look.text, 16)));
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
