#pragma once
// Pieces the payments and due-payments screens share: proportional table
// cells, an order-number link underlined with dots, and the two buttons.

#include "widgets/line_icon.h"

#include <QLabel>
#include <optional>

class QHBoxLayout;
class QPushButton;

namespace dinevo::PaymentsParts {

// Puts content into a cell whose width follows its share only.
QWidget *addCell(QHBoxLayout *row, QWidget *content, int share, Qt::Alignment align = Qt::AlignLeft);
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
QPushButton *button(const QString &text, const char *variant, std::optional<LineIcon::Kind> icon = {});

} // namespace dinevo::PaymentsParts
