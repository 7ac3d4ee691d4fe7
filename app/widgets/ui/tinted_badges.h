#pragma once
// Small read-only marks of a list row or card, tinted from one colour: a
// pill (the text, and an optional icon, in the colour on a pale tint of it,
// fully rounded), a round avatar with an initial, and their painted
// counterparts that a pooled row fills again and again, and a status word
// after a dot of its colour. For a pill in a named tone or a status look,
// see ui::Pill.
//
//   row->addWidget(ui::tintedPill(QStringLiteral("Active"), Theme::color(Theme::kEmerald600)));
//   row->addWidget(ui::avatar(ui::initialOf(member.name, QStringLiteral("?")), 40, accent));

#include "widgets/ui/painted_parts.h"
#include "widgets/ui/icons.h"

#include <optional>

namespace dinevo {
class ElidedLabel;
}

namespace dinevo::ui {

struct TintedPillOptions {
    std::optional<Glyph> icon{};
    qreal fillOpacity = 0.12;
    bool border = false;
    qreal fontSize = 11;
    int weight = 700; // QFont::Bold
};

QFrame *tintedPill(const QString &text, QColor color, TintedPillOptions options = {});
// A circle of size with one letter in it, in color on a pale tint of it.
QLabel *avatar(const QString &letter, int size, QColor color);
// The upper-case first character of name, else fallback.
QString initialOf(const QString &name, const QString &fallback);

// A pill as tintedPill() draws it (without an icon), refilled with set().
class TintedPill : public PaintedBox {
    Q_OBJECT
public:
    explicit TintedPill(TintedPillOptions options = {}, QWidget *parent = nullptr);
    void set(const QString &text, const QColor &color);
    QLabel *textLabel() const { return _text; }

private:
    TintedPillOptions _options;
    QLabel *_text = nullptr;
    QColor _color;
};

// An avatar as avatar() draws it, refilled with set().
class PaintedAvatar : public PaintedLabel {
    Q_OBJECT
public:
    explicit PaintedAvatar(int size, QWidget *parent = nullptr);
    // The letter in text colour on fill.
    void set(const QString &letter, const QColor &text, const QColor &fill);
    // The letter in color on a pale tint of it, as avatar() does.
    void setTinted(const QString &letter, const QColor &color);
};

// A status word after a dot of its colour, on a pale tint of it with an
// outline of it (a voucher's "Paid", a category's "Active"), refilled with
// set() as a pooled row shows another record. The word is cut with "…"
// rather than clipped when a narrow table squeezes the badge; its
// "statusText" property is the word.
class DotBadge : public PaintedBox {
    Q_OBJECT
public:
    explicit DotBadge(QWidget *parent = nullptr);
    void set(const QString &word, const QColor &colour);
    ElidedLabel *word() const { return _word; }

private:
    PaintedBox *_dot = nullptr;
    ElidedLabel *_word = nullptr;
    QColor _colour;
};

} // namespace dinevo::ui
