#pragma once
// The painted parts the dashboard's sections are built from: the pointed
// heading over each section, the statistic cards' folder and their tones, the
// sync pill, this month's sales bars, the payment split's rows, the dish
// thumbnail and the rank badge of the top lists.

#include "restaurant/views/dashboard/restaurant_dashboard_view.h"
#include "widgets/ui/mark.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/icons.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QImage;
class QLabel;
class QScrollArea;
class QVariantAnimation;

namespace dinevo {

class KitchenStore;
class SpinnerRing;

namespace detail {

// The heading card over a section: its title (and an optional badge after
// it) on a rounded card with a pointer under its left part.
class PointedHeadingCard : public QWidget {
public:
    static constexpr int kPointerW = 12;
    static constexpr int kPointerH = 6;
    static constexpr int kShadow = 2;

    PointedHeadingCard(bool dark, const QString &title, QWidget *badge);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool _dark;
};

// ---- Statistic card -------------------------------------------------------------

// The colours and picture of one statistic card.
struct StatTone {
    QRgb back, frontFrom, frontTo, accent, text;
    const char *asset;
};
// The four cards' tones: orders, earnings, guests, daily average.
extern const StatTone kStatTones[4];

// The statistic card's folder: a back plate under a front panel cut to the
// folder-front outline; the card's texts are laid on it by the dashboard.
class StatCardWidget : public QWidget {
public:
    static constexpr int kHeight = 138;
    static constexpr FolderFrontClipper kClipper{20.0, 0.38, 12.0};

    StatCardWidget(const StatTone &tone, bool dark);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    StatTone _tone;
    bool _dark;
};

// ---- Sync pill ---------------------------------------------------------------------

// "Live Data" (a click loads today's figures again) or "Syncing..." with a
// spinner while they load.
class SyncPill : public PaintedBox {
public:
    explicit SyncPill(KitchenStore &kitchen);
    void setLoading(bool loading);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    KitchenStore &_kitchen;
    SpinnerRing *_spinner;
    QLabel *_icon;
    QLabel *_label;
    bool _loading = false;
};

// ---- Month sales bars ---------------------------------------------------------------

// This month's bars, one column per day; more than seven scroll sideways and
// show the latest day first.
class SalesMonthBarsView : public QWidget {
public:
    static constexpr int kHeight = 155;

    explicit SalesMonthBarsView(bool dark);

    QScrollArea *scroller() const { return _scroll; }
    const QList<SalesBarEntry> &entries() const { return _entries; }

    void setEntries(const QList<SalesBarEntry> &entries);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _jump(int value);
    void _scrollToEnd();
    QWidget *_buildSalesBarColumn(const SalesBarEntry &entry);
    void _refillSalesBarColumn(QWidget *column, const SalesBarEntry &entry);

    bool _dark;
    bool _built = false;
    bool _pendingEnd = false;
    bool _jumping = false;
    QList<SalesBarEntry> _entries;
    QList<QWidget *> _columns; // one a day of _entries
    QScrollArea *_scroll;
    QWidget *_row;
    QHBoxLayout *_rowLayout;
};

// ---- Payment hover row -----------------------------------------------------------------

// One payment method of the split: dot, icon, title and subtitle, amount and
// share; the pointer over it tints the row and its share.
class PaymentHoverRow : public QFrame {
public:
    PaymentHoverRow(const QString &title, const QString &subtitle, const QString &amount, const QString &share,
                    ui::Glyph icon, const QColor &colour, bool dark);
    bool hovered() const { return _hovered; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    void _setHovered(bool hovered);
    void _apply(qreal t);

    QColor _colour;
    ui::MarkLabel *_share;
    QVariantAnimation *_animation;
    bool _hovered = false;
    qreal _t = 0;
};

// ---- Top lists ----------------------------------------------------------------------------

// A dish's picture, rounded, loaded from address; the cutlery icon until it
// loads (or when there is none).
class DishThumbnail : public ui::MarkLabel {
public:
    explicit DishThumbnail(const QString &address);

private:
    void _show(const QImage &image);
};

// "#1", "#2" … of a top list; the first in the leader's colour.
QLabel *rankBadge(int position, const QColor &leader);
// A small grey pill with a count ("4 Methods", "2 Dishes").
QWidget *countPill(const QString &text, bool dark);
// A section: its heading over its card.
QWidget *sectionWithHeading(QWidget *heading, QWidget *card);

} // namespace detail
} // namespace dinevo
