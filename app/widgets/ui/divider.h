#pragma once
// A one-pixel rule in the theme's border colour, across (horizontal) or
// down (vertical) its layout. A frame, so a screen may hold it as one.

#include <QFrame>

namespace dinevo::ui {

class Divider : public QFrame {
    Q_OBJECT
public:
    explicit Divider(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation _orientation;
};

} // namespace dinevo::ui
