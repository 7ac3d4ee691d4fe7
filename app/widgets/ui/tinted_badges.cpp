/*
 * Makes pills, avatars and status badges whose fill and outline come from one colour at reduced
 * opacity. The free functions build a finished widget once, while the classes build their child
 * widgets and fixed sizes in the constructor and get text and colours from later set() calls. The
 * pill and badge classes remember their last colour, so a row refilled with the same colour skips
 * the restyling. Constants such as the 0.12 tint and the margins are repeated in both forms and
 * must stay equal for them to look alike.
 */
#include "widgets/ui/tinted_badges.h"

#include "platform/theme.h"
#include "widgets/elided_label.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/surface.h"

#include <QHBoxLayout>

namespace dinevo::ui {

QFrame *tintedPill(const QString &text, QColor color, TintedPillOptions options)
{
    QColor fill = color;
    // setAlphaF() replaces the alpha the colour came with, so a half-transparent colour gives the
    // same tint as a solid one.
    fill.setAlphaF(options.fillOpacity);
    QColor border = color;
    border.setAlphaF(options.border ? 0.35 : 0.0);
    // Made without a parent; the caller owns the pill until a layout or a parent widget takes it.
    auto *frame = new PaintedBox({.fill = fill, .border = border, .radius = 10});
    frame->setObjectName(QStringLiteral("pill"));
    frame->setProperty("pill", true);
    frame->setContentsMargins(1, 1, 1, 1); // the outline's room, drawn or not
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    if (options.icon)
        row->addWidget(new IconLabel(*options.icon, color, 12, frame));
    auto *l = new QLabel(text, frame);
    l->setObjectName(QStringLiteral("pillText"));
    setTextLook(l, options.fontSize, options.weight, color);
    row->addWidget(l);
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return frame;
}

QLabel *avatar(const QString &letter, int size, QColor color)
{
    QColor fill = color;
    fill.setAlphaF(0.12);
    // Half the size as corner radius makes the square a circle: size 40 gives radius 20 and a
    // letter 16.8 pixels high.
    auto *l = new PaintedLabel(letter, {.fill = fill, .radius = qreal(size / 2), .text = color});
    l->setObjectName(QStringLiteral("avatar"));
    l->setFixedSize(size, size);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(Theme::font(size * 0.42, QFont::ExtraBold));
    return l;
}

QString initialOf(const QString &name, const QString &fallback)
{
    if (name.isEmpty())
        return fallback;
    // The first character, a surrogate pair kept whole.
    const int len = (name.size() > 1 && name.at(0).isHighSurrogate()) ? 2 : 1;
    // Upper-casing can lengthen the result, as "ß" becomes "SS".
    return name.left(len).toUpper();
}

TintedPill::TintedPill(TintedPillOptions options, QWidget *parent) : PaintedBox(parent), _options(options)
{
    setObjectName(QStringLiteral("pill"));
    setProperty("pill", true);
    setContentsMargins(1, 1, 1, 1); // inside the border, as a styled frame's
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    _text = new QLabel(this);
    _text->setObjectName(QStringLiteral("pillText"));
    _text->setTextFormat(Qt::PlainText);
    _text->setFont(Theme::font(options.fontSize, options.weight));
    row->addWidget(_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TintedPill::set(const QString &text, const QColor &color)
{
    if (_text->text() != text)
        _text->setText(text);
    // The options never change after construction, so the colour alone decides the look and an
    // equal colour needs no work. The text is compared first and separately, so a new text in the
    // same colour still shows.
    if (color == _color)
        return;
    _color = color;
    setTextColor(_text, color);
    QColor fill = color;
    fill.setAlphaF(_options.fillOpacity);
    QColor border = color;
    border.setAlphaF(_options.border ? 0.35 : 0.0);
    setLook({.fill = fill, .border = border, .radius = 10});
}

PaintedAvatar::PaintedAvatar(int size, QWidget *parent) : PaintedLabel(parent)
{
    setObjectName(QStringLiteral("avatar"));
    setFixedSize(size, size);
    setAlignment(Qt::AlignCenter);
    setFont(Theme::font(size * 0.42, QFont::ExtraBold));
}

void PaintedAvatar::set(const QString &letter, const QColor &text, const QColor &fill)
{
    setTextIfChanged(letter);
    // The constructor's fixed size already applies here, so width() is the avatar's size.
    setLook({.fill = fill, .radius = qreal(width() / 2), .text = text});
}

void PaintedAvatar::setTinted(const QString &letter, const QColor &color)
{
    QColor fill = color;
    fill.setAlphaF(0.12);
    set(letter, color, fill);
}

DotBadge::DotBadge(QWidget *parent) : PaintedBox(parent)
{
    setContentsMargins(1, 1, 1, 1); // inside the border
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 9, 2);
    row->setSpacing(5);
    _dot = new PaintedBox(this);
    _dot->setObjectName(QStringLiteral("statusDot"));
    _dot->setFixedSize(6, 6);
    row->addWidget(_dot, 0, Qt::AlignVCenter);
    _word = new ElidedLabel(QString(), this);
    _word->setObjectName(QStringLiteral("statusText"));
    _word->setFont(Theme::font(textLook(TextRole::badge).pixelSize, QFont::ExtraBold));
    // Maximum lets the word shrink below its full width but not grow past it, so the badge hugs a
    // short word and gives way in a narrow table.
    _word->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    row->addWidget(_word);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void DotBadge::set(const QString &word, const QColor &colour)
{
    // The property, word and tooltip are updated before the colour check, so they follow each
    // call. The tooltip holds the full word for when the label is cut.
    setProperty("statusText", word);
    _word->setText(word);
    _word->setToolTip(word);
    if (colour == _colour)
        return;
    _colour = colour;
    _word->setColor(colour);
    QColor fill = colour, border = colour;
    // Here the alpha is scaled, not replaced: a colour at 0.5 gets a fill at 0.05 and an outline
    // at 0.15, so a faded colour fades the whole badge.
    fill.setAlphaF(colour.alphaF() * 0.1);
    border.setAlphaF(colour.alphaF() * 0.3);
    setLook({.fill = fill, .border = border, .radius = Theme::kRadiusControl});
    _dot->setLook(dotLook(colour));
}

} // namespace dinevo::ui
