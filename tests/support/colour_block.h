#pragma once
// A widget of one colour, to find in a window's pixels what shows of it.

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace dinevo::test {

class ColourBlock : public QWidget {
public:
    explicit ColourBlock(QColor colour, QWidget *parent = nullptr) : QWidget(parent), _colour(colour) {}
    void setColour(QColor colour)
    {
        _colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), _colour); }

private:
    QColor _colour;
};

} // namespace dinevo::test
