#include "widgets/list_parts.h"

#include "platform/theme.h"

#include <QAction>
#include <QBoxLayout>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace dinevo {

HoverRow::HoverRow(QWidget *parent) : QFrame(parent), _hover(Theme::color(Theme::kPrimary, 0.04))
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

void HoverRow::setBaseColor(const QColor &color) { _base = color; update(); }
void HoverRow::setHoverColor(const QColor &color) { _hover = color; update(); }
void HoverRow::setRadius(int radius) { _radius = radius; update(); }
void HoverRow::setBorderColor(const QColor &color) { _border = color; update(); }

void HoverRow::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, _radius, _radius);
    p.fillPath(path, _base);
    if (_hovered)
        p.fillPath(path, _hover);
    if (_border.alpha() > 0) {
        p.setPen(QPen(_border, 1));
        p.drawPath(path);
    }
    QFrame::paintEvent(event);
}

void HoverRow::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QFrame::enterEvent(event);
}

void HoverRow::leaveEvent(QEvent *event)
{
    _hovered = false;
    _pressed = false;
    update();
    QFrame::leaveEvent(event);
}

void HoverRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        _pressed = true;
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void HoverRow::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton && _pressed) {
        _pressed = false;
        event->accept();
        if (inside)
            emit clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

ListSearchField::ListSearchField(const QString &hint, QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderText(hint);
    setProperty("variant", "filled");
    setFont(Theme::font(14));
    addAction(LineIcon::icon(LineIcon::Kind::search, Theme::color(Theme::kTextMuted), 18), QLineEdit::LeadingPosition);
    _clear = addAction(LineIcon::icon(LineIcon::Kind::close, Theme::color(Theme::kTextSecondary), 16),
                       QLineEdit::TrailingPosition);
    _clear->setObjectName(QStringLiteral("searchClear"));
    _clear->setToolTip(QStringLiteral("Clear"));
    _clear->setVisible(false);
    connect(_clear, &QAction::triggered, this, [this] { clear(); });
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) { _clear->setVisible(!t.isEmpty()); });
}

namespace ListParts {

QLabel *label(const QString &text, qreal pixelSize, int weight, QRgb color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(Theme::font(pixelSize, weight));
    l->setStyleSheet(QStringLiteral("color:%1; background:transparent;").arg(Theme::css(color)));
    return l;
}

QFrame *pill(const QString &text, QColor color, PillOptions options)
{
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("pill"));
    frame->setProperty("pill", true); // styled by property: callers may rename the frame
    QColor fill = color;
    fill.setAlphaF(options.fillOpacity);
    QColor border = color;
    border.setAlphaF(options.border ? 0.35 : 0.0);
    frame->setStyleSheet(QStringLiteral("QFrame[pill=\"true\"] { background:%1; border:1px solid %2; border-radius:10px; }")
                             .arg(Theme::css(fill), Theme::css(border)));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    if (options.icon)
        row->addWidget(new LineIconLabel(*options.icon, color, 12, frame));
    auto *l = new QLabel(text, frame);
    l->setObjectName(QStringLiteral("pillText"));
    l->setFont(Theme::font(options.fontSize, options.weight));
    l->setStyleSheet(QStringLiteral("color:%1; background:transparent; border:none;").arg(Theme::css(color)));
    row->addWidget(l);
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return frame;
}

QLabel *avatar(const QString &letter, int size, QColor color)
{
    auto *l = new QLabel(letter);
    l->setObjectName(QStringLiteral("avatar"));
    l->setFixedSize(size, size);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(Theme::font(size * 0.42, QFont::ExtraBold));
    QColor fill = color;
    fill.setAlphaF(0.12);
    l->setStyleSheet(QStringLiteral("color:%1; background:%2; border-radius:%3px;")
                         .arg(Theme::css(color), Theme::css(fill))
                         .arg(size / 2));
    return l;
}

QString initialOf(const QString &name, const QString &fallback)
{
    if (name.isEmpty())
        return fallback;
    // The first character, a surrogate pair kept whole.
    const int len = (name.size() > 1 && name.at(0).isHighSurrogate()) ? 2 : 1;
    return name.left(len).toUpper();
}

QPushButton *actionChip(LineIcon::Kind icon, const QString &text, ChipOptions options)
{
    auto *b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(Theme::font(12, QFont::DemiBold));
    b->setIconSize(QSize(14, 14));
    b->setMinimumHeight(30);
    const QRgb fg = options.destructive ? 0xFFEF4444 : Theme::kTextBody;
    const QRgb bg = options.destructive ? 0xFFFEF2F2 : Theme::kSurface;
    const QRgb line = options.destructive ? 0xFFFECACA : Theme::kBorder;
    b->setIcon(LineIcon::icon(icon, Theme::color(fg), 14));
    b->setProperty("destructive", options.destructive);
    b->setStyleSheet(QStringLiteral("QPushButton { color:%1; background:%2; border:1px solid %3; border-radius:8px; padding:0 7px; }"
                                    "QPushButton:hover { border-color:%1; }")
                         .arg(Theme::css(fg), Theme::css(bg), Theme::css(line)));
    return b;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1; border:none;").arg(Theme::css(Theme::kBorder)));
    return line;
}

QLabel *headerCell(const QString &text, Qt::Alignment align)
{
    auto *l = new QLabel(text);
    l->setFont(Theme::font(11, QFont::ExtraBold, 1.0));
    l->setStyleSheet(QStringLiteral("color:%1; background:transparent;").arg(Theme::css(Theme::kTextSecondary)));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QFrame *borderedBox(int radius, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("borderedBox"));
    box->setProperty("borderedBox", true); // styled by property: callers may rename the box
    box->setStyleSheet(QStringLiteral("QFrame[borderedBox=\"true\"] { background:%1; border:1px solid %2; border-radius:%3px; }")
                           .arg(Theme::css(Theme::kSurface), Theme::css(Theme::kBorder))
                           .arg(radius));
    return box;
}

void clearLayout(QBoxLayout *layout)
{
    if (!layout)
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Out of the tree at once (look-ups no longer find it), deleted
            // once the event that may still run inside it has returned.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        if (auto *child = qobject_cast<QBoxLayout *>(item->layout()))
            clearLayout(child);
        delete item;
    }
}

void addTableBody(QBoxLayout *column, int rowCount, const std::function<QWidget *(int)> &row,
                  const std::function<QWidget *()> &empty, QWidget *pagerBar)
{
    if (rowCount == 0) {
        column->addWidget(empty());
    } else {
        for (int i = 0; i < rowCount; ++i) {
            if (i > 0)
                column->addWidget(divider());
            column->addWidget(row(i));
        }
    }
    column->addWidget(divider());
    auto *pagerHost = new QWidget;
    auto *padding = new QVBoxLayout(pagerHost);
    padding->setContentsMargins(16, 10, 16, 10);
    padding->addWidget(pagerBar);
    column->addWidget(pagerHost);
}

} // namespace ListParts

} // namespace dinevo
