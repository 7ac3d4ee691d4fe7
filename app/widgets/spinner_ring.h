#pragma once
// A small turning progress ring (e.g. white on a filled button).

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace dinevo {

class SpinnerRing : public QWidget {
    Q_OBJECT
public:
    SpinnerRing(const QColor &color, int size, qreal strokeWidth = 2.2, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor _color;
    qreal _stroke;
    qreal _angle = 0;
    QVariantAnimation *_spin;
};

} // namespace dinevo
