#pragma once
// A card: a rounded box painted from its look (surface, flat, tinted). A
// clickable card takes the kit's hover tint under the pointer and a darker
// tint while pressed, and reports a click.
//
//   auto *card = new ui::Card(ui::CardVariant::surface);
//   card->setClickable(true);
//   connect(card, &ui::Card::clicked, this, [this] { … });

#include "widgets/ui/looks.h"

#include <QFrame>

namespace dinevo::ui {

class PointerState;

class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(CardVariant variant = CardVariant::surface, QWidget *parent = nullptr);
    void setLook(const CardLook &look);
    const CardLook &look() const { return _look; }
    void setClickable(bool clickable);
    bool isClickable() const { return _clickable; }
    bool isHovered() const;
    bool isPressed() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CardLook _look;
    bool _clickable = false;
    PointerState *_pointer;
};

// For a clickable widget that paints itself: turns hover tracking on and
// repaints it when the pointer comes and goes (its paintEvent then calls
// paintInteractionTint with underMouse()).
void trackHover(QWidget *widget);

// Paints a clickable surface's hover or pressed tint over rect, rounded by
// radius (for cards a VirtualCardGrid paints itself).
void paintInteractionTint(QPainter &painter, const QRectF &rect, qreal radius, bool hovered, bool pressed);

} // namespace dinevo::ui
