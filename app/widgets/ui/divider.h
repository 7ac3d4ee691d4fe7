#pragma once
// A one-pixel rule in the theme's border colour, across (horizontal) or
// down (vertical) its layout.

#include <QWidget>

namespace dinevo::ui {

class Divider : public QWidget {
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
