#pragma once
// Boxes, labels and buttons that paint their own rounded background in the
// theme's colours, with setters instead of a style sheet: the parts of the
// cards that a VirtualCardGrid fills again and again (a style sheet per
// widget is slow to build and to change).
//
//   auto *badge = new PaintedLabel;
//   badge->setLook({.fill = Theme::color(Theme::kAmber50), .radius = 10, .text = Theme::color(Theme::kAmber600)});
//   badge->setContentsMargins(8, 4, 10, 4);   // the padding
//
// A fill may be the brand gradient (top left to bottom right) instead of a
// colour.

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

class QPainter;

namespace dinevo {

namespace ui {
class PointerState;
enum class BoxVariant; // box_looks.h
}

struct PaintedLook {
    QColor fill = Qt::transparent;
    bool brandFill = false; // the brand gradient instead of fill
    QColor border = Qt::transparent;
    qreal borderWidth = 1;
    qreal radius = 0;
    QColor text;            // labels and buttons; invalid keeps the palette's
    QColor hoverFill;       // buttons under the pointer; invalid: no change
    QColor hoverBorder;     // the outline under the pointer; invalid: no change
    bool operator==(const PaintedLook &) const = default;

    // Paints the background of rect with painter.
    void paintBackground(QPainter &painter, const QRectF &rect, bool hovered = false) const;

private:
    void _paint(QPainter &painter, const QRectF &rect, bool hovered, bool hasBorder) const;
};

class PaintedBox : public QFrame {
    Q_OBJECT
public:
    explicit PaintedBox(QWidget *parent = nullptr);
    explicit PaintedBox(const PaintedLook &look, QWidget *parent = nullptr);
    void setLook(const PaintedLook &look);
    const PaintedLook &look() const { return _look; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PaintedLook _look;
};

class PaintedLabel : public QLabel {
    Q_OBJECT
public:
    explicit PaintedLabel(QWidget *parent = nullptr);
    PaintedLabel(const QString &text, const PaintedLook &look, QWidget *parent = nullptr);
    void setLook(const PaintedLook &look);
    const PaintedLook &look() const { return _look; }
    // Sets the text only when it differs (no relayout otherwise).
    void setTextIfChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PaintedLook _look;
};

// A push button drawn as its look says: background, border, an icon before
// the text (or after it, right to left), centred; hover and keyboard focus
// show; a disabled button keeps its look. As on any push button, "&&" in
// the text shows one ampersand.
class PaintedButton : public QPushButton {
    Q_OBJECT
public:
    explicit PaintedButton(QWidget *parent = nullptr);
    PaintedButton(const QString &text, const PaintedLook &look, QWidget *parent = nullptr);
    void setLook(const PaintedLook &look);
    // The named look (ui::boxLook) of a state: a card's action while its
    // record is open elsewhere, say.
    void setVariant(ui::BoxVariant variant);
    const PaintedLook &look() const { return _look; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PaintedLook _look;
    ui::PointerState *_pointer;
};

// Sets a label's text colour through its palette.
void setTextColor(QWidget *widget, const QColor &color);

} // namespace dinevo
