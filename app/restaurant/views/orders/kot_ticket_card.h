#pragma once
// One ticket card of the KOT board, built once and filled with ticket after
// ticket as the board's grid scrolls: head (customer, waiter, stage badge),
// category and time, the KOT row that opens the details, the lines with
// their note and remove buttons, and the actions (print, stage, cancel).
// It emits what the user asked for; the board acts on the ticket shown.

#include "restaurant/models/restaurant_models.h"

#include <QFrame>
#include <QList>

class QLabel;
class QLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace dinevo {

namespace ui {
class ActionButton;
class IconLabel;
class Pill;
} // namespace ui
class ElidedLabel;
class LiveStatusBadge;
class PaintedBox;
class PaintedButton;
class PaintedLabel;

namespace detail {

class KotLineRow;

class KotTicketCard : public QFrame {
    Q_OBJECT
public:
    explicit KotTicketCard(QWidget *parent = nullptr);

    // Shows ticket kot with the KOT label the board worked out for it.
    void bind(const RestaurantKOT &kot, const QString &kotLabel);
    const RestaurantKOT &kot() const { return _kot; }
    // Whether the card shows ticket kot as it stands, with that KOT label:
    // filling it again would change nothing.
    bool shows(const RestaurantKOT &kot, const QString &kotLabel) const;
    QWidget *kotRow() const;
    QWidget *printButton() const;

signals:
    void advanceRequested();
    void cancelRequested();
    void detailsRequested();
    void printRequested();
    void editNoteRequested(int line);
    void removeLineRequested(int line);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLayout *_buildHead();
    QLayout *_buildInfoBoxes();
    QWidget *_buildKotRow();
    QWidget *_buildLinesBox();
    QLayout *_buildActions();
    void _bindHead(const RestaurantKOT &kot, const QString &kotLabel);
    void _bindLines(const QList<RestaurantKOTItem> &items, bool open);
    void _bindActions(const RestaurantKOT &kot, bool open);

    RestaurantKOT _kot;
    bool _filled = false;
    ElidedLabel *_customer = nullptr;
    ElidedLabel *_waiter = nullptr;
    LiveStatusBadge *_badge = nullptr;
    ui::IconLabel *_categoryIcon = nullptr;
    ElidedLabel *_category = nullptr;
    ElidedLabel *_orderTime = nullptr;
    PaintedButton *_kotRow = nullptr;
    QLabel *_kotLabel = nullptr;
    QLabel *_orderText = nullptr;
    QLabel *_itemsHeader = nullptr;
    ui::Pill *_readyChip = nullptr;
    QVBoxLayout *_lines = nullptr;
    QList<KotLineRow *> _rows;
    PaintedButton *_print = nullptr;
    PaintedBox *_cancelledBox = nullptr;
    ui::ActionButton *_stage = nullptr;
    QPushButton *_cancel = nullptr;
};

// A ticket card's height at a card width, measured on hidden cards: the
// card without lines plus each line's row, so that tickets sharing dishes
// share measurements. What is measured is kept per width: a window going
// back to a width it had measures nothing again.
class KotCardHeights {
public:
    KotCardHeights();
    ~KotCardHeights();
    KotCardHeights(const KotCardHeights &) = delete;
    KotCardHeights &operator=(const KotCardHeights &) = delete;
    int height(const RestaurantKOT &kot, int width);
    // A guess without measuring the ticket's own texts: the bare card plus a
    // one-line row per line (and its note), from rows measured once per width.
    int estimate(const RestaurantKOT &kot, int width);
    void clear();

private:
    struct AtWidth {
        QHash<int, int> base;       // (open, cancelled) → the card without lines
        QHash<int, int> sampleRows; // (open, with note) → a one-line row
        QHash<QString, int> rows;   // a line's texts → its row
    };
    AtWidth &_at(int width);
    int _base(AtWidth &at, const RestaurantKOT &kot, int width);
    void _ensureProbes();

    KotTicketCard *_probe = nullptr;
    KotLineRow *_rowProbe = nullptr;
    QHash<int, AtWidth> _widths;
};

} // namespace detail
} // namespace dinevo
