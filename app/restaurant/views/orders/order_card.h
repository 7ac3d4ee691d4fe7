#pragma once
// One order card of the orders and billing register, built once and filled
// with order after order as the register's grid scrolls: type badge,
// customer and phone, status badge, type and time boxes, number with its KOT
// chip, item count, total and payment label, the item strip, and "Receipt"
// and "Mark Paid". A tap elsewhere on the card asks for the receipt too.

#include "restaurant/models/restaurant_models.h"

#include <QFrame>
#include <QList>

class QLabel;
class QLayout;
class QScrollArea;

namespace dinevo {

namespace ui {
class ActionButton;
class IconLabel;
}
class ElidedLabel;
class LiveStatusBadge;
class PaintedBox;
class PaintedButton;
class PaintedLabel;

namespace detail {

class OrderItemChip;

class OrderCard : public QFrame {
    Q_OBJECT
public:
    explicit OrderCard(QWidget *parent = nullptr);

    void bind(const RestaurantOrder &order);
    const RestaurantOrder &order() const { return _order; }
    QWidget *receiptButton() const;
    QWidget *markPaidButton() const;
    // What the card's height depends on (the phone line, the KOT chip, the
    // item strip), one bit each, and the same as a key for CardHeights.
    static quint8 shapeOf(const RestaurantOrder &order);
    static QString shapeKey(const RestaurantOrder &order);

signals:
    void receiptRequested(QWidget *context);
    void markPaidRequested(QWidget *context);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLayout *_buildHead();
    QLayout *_buildInfoBoxes();
    QLayout *_buildNumberRow();
    QWidget *_buildItemStrip();
    QLayout *_buildButtons();

    RestaurantOrder _order;
    bool _pressed = false;
    PaintedLabel *_typeBadge = nullptr;
    ElidedLabel *_customer = nullptr;
    ElidedLabel *_phone = nullptr;
    LiveStatusBadge *_badge = nullptr;
    ui::IconLabel *_typeIcon = nullptr;
    ElidedLabel *_type = nullptr;
    ElidedLabel *_dateTime = nullptr;
    QLabel *_number = nullptr;
    PaintedLabel *_kotChip = nullptr;
    QLabel *_itemsCount = nullptr;
    QLabel *_total = nullptr;
    QLabel *_payment = nullptr;
    QScrollArea *_strip = nullptr;
    QWidget *_stripRow = nullptr;
    QList<OrderItemChip *> _chips;
    PaintedButton *_receipt = nullptr;
    ui::ActionButton *_markPaid = nullptr;
};

} // namespace detail
} // namespace dinevo
