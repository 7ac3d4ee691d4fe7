#pragma once
// Small shared pieces of the POS screens: food-type marks,
// the right-edge side sheet, picture loading, the table
// and order-number texts, and the seam through which the cart opens the
// billing dialogs.

#include "restaurant/models/restaurant_models.h"
#include "restaurant/views/billing/billing_stores.h"
#include "widgets/overlay_dialog.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QVariantAnimation;

namespace dinevo {

namespace pos {

// ---- Food-type marks ----------------------------------------------------------
enum class MarkStyle {
    tile,     // the menu tile: veg green dot, egg amber square, the rest red square
    sheet,    // the customisation sheet: dot for veg, square otherwise, sheet colours
    cart      // the cart line: dot always, sheet colours
};
QColor foodTypeColor(FoodType type, MarkStyle style);
void paintFoodTypeMark(QPainter &painter, const QRectF &rect, FoodType type, MarkStyle style);
class FoodTypeMark : public QWidget {
public:
    FoodTypeMark(FoodType type, MarkStyle style, int size, QWidget *parent = nullptr);
    FoodType type() const { return _type; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    FoodType _type;
    MarkStyle _style;
};

// ---- Right-edge side sheet --------------------------------------------------------
// An overlay dialog whose card stands against the right edge at full height,
// sliding in from beyond the edge in 300 ms (ease-out cubic) and back out on
// close. Width: wideWidth when the window is wider than breakpoint, else
// narrowFactor of the window.
class PosSideSheet : public OverlayDialog {
    Q_OBJECT
public:
    PosSideSheet(QWidget *context, int wideWidth, int breakpoint, qreal narrowFactor);
    void done(int result) override;
    int sheetWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void setVisible(bool visible) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _placeSheet();
    // While the sheet slides, the card (with its shadow) is a picture taken
    // as the slide starts, and the card itself waits past the window's edge:
    // a frame copies the picture instead of painting every label and button
    // of the card again. The card comes back in place when the slide ends.
    void _takeCardPicture();
    void _dropCardPicture();
    QImage _cardPicture;
    QPoint _cardPictureOffset; // of the picture's corner from the card's
    QSize _cardPictureSize;    // the card's size in the picture
    QRect _cardPictureRect;    // where the picture stands now
    // While the sheet slides, the window under the barrier is a picture:
    // each frame paints the sheet and copies the picture, instead of
    // repainting every widget the sheet passes over. The picture holds only
    // the band the card and its shadow move over, copied from the pixels
    // the window has painted before the sheet showed; beside the band the
    // window's own picture keeps them, and the first frame lays the scrim
    // over them there. While the sheet stands, each paint under it copies
    // what was painted in the band, so the picture is ready when the sheet
    // slides out. Where no painted pixels can be read, the window is
    // rendered.
    void _freezeBackdrop();
    void _thawBackdrop();
    bool _copyWindowUnder();
    void _keepUnder(const QRegion &region);
    void _paintFrozen(const QRegion &region);
    // rect of the window under the sheet (in the sheet's coordinates), rendered.
    QImage _renderedWindowUnder(const QRect &rect) const;
    // The band the card and its shadow move over, for a sheet of this size.
    QRect _band(const QSize &size) const;
    int _sheetWidthAt(int width) const;
    QImage _under;           // the window under the barrier, in its pixels
    QRect _underRect;        // where _under stands in the sheet
    QRegion _bare;           // beside the band, where the window's picture holds the window without the scrim
    QSize _frozenSize;       // the sheet's size as its picture was taken
    bool _underKept = false; // _under follows every paint under the sheet
    bool _frozen = false;    // the sheet paints _under instead of the window
    int _wideWidth;
    int _breakpoint;
    qreal _narrowFactor;
    qreal _slide = 1.0; // 1 = fully off the edge, 0 = in place
    QVariantAnimation *_animation = nullptr;
    bool _closing = false;
};

// ---- Pictures ----------------------------------------------------------------------
// The POS picture rule: trimmed; empty gives none; "http://", "https://" and
// "assets/" addresses stay; anything else is a backend path joined to the
// backend base URL with one "/".
std::optional<QString> resolvedImageUrl(const QString &raw);
// Loads an http(s) picture (cached for the run) and hands it to done on the
// receiver's thread while the receiver lives; a failure gives a null pixmap.
void loadNetworkPicture(const QString &url, QObject *receiver, std::function<void(const QPixmap &)> done);
// The cached picture of url, null when not loaded (yet).
QPixmap cachedNetworkPicture(const QString &url);
bool networkPictureFailed(const QString &url);

// ---- Texts ---------------------------------------------------------------------------
// Strips any leading run of "order" (any case), "#" and blanks; "" gives "1".
QString cleanOrderNumberText(const QString &text);
// Whole-number text reading: none unless the trimmed text is an integer.
std::optional<qint64> wholeNumber(const QString &text);
// A table has a running order: activeOrderNumber above 0 or a non-empty activeOrderId.
bool tableHasRunningOrder(const RestaurantTable &table);
// The order type's label on the ribbon ("Dine In", "Delivery (<platform>)", "Pickup / Takeaway").
QString orderTypeRibbonLabel(OrderType type, const QString &platformName);

// ---- Billing seam -------------------------------------------------------------------------
// The billing dialogs live in their own files; the POS opens them through
// these calls, on the stores the POS screen was handed; a test (or another
// host) may install a hook in their place.
struct PaymentRequest {
    std::optional<qint64> existingOrderId;
    std::optional<double> customAmount;
    std::optional<QString> customOrderNumber;
};
struct ReceiptPreviewRequest {
    bool isKot = false;
    std::optional<RestaurantOrder> order;
    std::optional<QList<RestaurantCartItem>> items;
    std::optional<QString> kotNumber;
};
struct PosBilling {
    static std::function<void(QWidget *context, const PaymentRequest &)> &paymentHook();
    static std::function<void(QWidget *context, const ReceiptPreviewRequest &)> &receiptPreviewHook();
    static void openPayment(QWidget *context, const BillingStores &stores, const PaymentRequest &request);
    static void openReceiptPreview(QWidget *context, const BillingStores &stores, const ReceiptPreviewRequest &request);
};

// ---- Questions before a change --------------------------------------------------------------
// Runs `open` at once when `question` is empty; else asks it first (the
// dialog "discardUnsentDialog": "Keep Items" keeps everything as it was,
// "Discard & Open" runs `open`).
void askBeforeDiscarding(QWidget *context, const QString &question, std::function<void()> open);

// ---- Coalescing --------------------------------------------------------------------------------
// Coalesces notifications into one call on the next event-loop turn.
class Coalescer {
public:
    Coalescer(QObject *owner, std::function<void()> action);
    void schedule();
    bool pending() const { return _pending; }

private:
    QPointer<QObject> _owner;
    std::function<void()> _action;
    bool _pending = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace pos
} // namespace dinevo
