#pragma once
// A row or card of a list that tints its background under the pointer and
// emits clicked() for a press and release inside it that no child button
// took. Its fill, hover tint, outline and radius are set on it.
//
//   auto *row = new ui::HoverRow;
//   row->setRadius(12);
//   connect(row, &ui::HoverRow::clicked, this, [this] { … });

#include <QFrame>

namespace dinevo::ui {

class PointerState;

class HoverRow : public QFrame {
    Q_OBJECT
public:
    explicit HoverRow(QWidget *parent = nullptr);
    void setBaseColor(const QColor &color);
    void setHoverColor(const QColor &color);
    void setRadius(int radius);
    void setBorderColor(const QColor &color); // transparent: no border
    bool isHovered() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor _base = Qt::transparent;
    QColor _hover;
    QColor _border = Qt::transparent;
    int _radius = 0;
    PointerState *_pointer;
    bool _armed = false; // the left button went down here: its release inside is the click
};

} // namespace dinevo::ui
