#pragma once
// A piece the payments and due-payments screens share: an order-number link
// underlined with dots.

#include <QLabel>

namespace dinevo::PaymentsParts {

// The order number as a link: primary colour, dotted underline; emits
// clicked() when tapped.
class OrderLink : public QLabel {
    Q_OBJECT
public:
    explicit OrderLink(const QString &text, QWidget *parent = nullptr);
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace dinevo::PaymentsParts
