#pragma once
// The guest-facing customer display: mirrors the POS cart line by line with
// its bill and GST split ("cart" mode; a built-in demo order, marked as a
// preview, while the cart is empty) and, on request, a payment screen with a
// UPI-style QR picture ("billed" mode). It only reads the POS and outlet stores. Only
// the lines in view are built; a changed line refills only its row.

#include "platform/coalesced_call.h"
#include "restaurant/views/customer_display/mock_qr_code_painter.h"

#include <QPropertyNotifier>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QStackedWidget;
class QVBoxLayout;

namespace dinevo {

class CardHeights;
class OutletStore;
class PosStore;
class VirtualCardGrid;

class RestaurantCustomerDisplayView : public QWidget {
    Q_OBJECT
public:
    // The POS's cart it mirrors; the outlet's settings its payment screen reads.
    RestaurantCustomerDisplayView(PosStore &pos, OutletStore &outlet, QWidget *parent = nullptr);
    ~RestaurantCustomerDisplayView() override;

    // "cart" or "billed".
    QString mode() const { return _mode; }
    void setMode(const QString &mode);
    bool isWideLayout() const { return _wide; }

    struct DemoLine {
        QString name;
        int qty = 0;
        double price = 0;
        double total = 0;
        std::optional<QString> variation;
        QStringList modifiers;
        std::optional<QString> note;
    };
    static const QList<DemoLine> &demoLines();
    // The demo bill: subtotal, discount, tax, total.
    static constexpr double kDemoSubtotal = 1340.0;
    static constexpr double kDemoDiscount = 100.0;
    static constexpr double kDemoTax = 62.0;
    static constexpr double kDemoTotal = 1302.0;

    // One line as the display shows it (a cart line or a demo line).
    struct CartLine {
        QStringList modifiers;
        QString name;
        std::optional<QString> note;
        QString quantityLabel;
        std::optional<QString> variation;
        double lineTotal = 0;
        double unitPrice = 0;
        bool operator==(const CartLine &) const = default;
    };

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *_buildTopBar();
    QWidget *_buildModeSwitcher();
    void _refreshModeTabs();
    void _scheduleCartRebuild();
    void _buildLiveCartScreen();
    QWidget *_buildItemListCard(bool demo);
    QWidget *_buildCartHeader(bool demo);
    QList<CartLine> _buildLiveCartItemsList() const;
    QList<CartLine> _buildDemoCartItemsList() const;
    // One pooled line row, filled by the list's grid.
    QWidget *_buildCartItemRow(QWidget *parent);
    void _updateLines(const QList<CartLine> &lines);
    QWidget *_buildBillSummaryPanel(bool demo);
    QWidget *_buildBilledPaymentScreen();
    QWidget *_buildBottomFooter();

    PosStore &_pos;
    OutletStore &_outlet;
    QString _mode = QStringLiteral("cart");
    bool _wide = true;
    CoalescedCall _cartRebuildCall{this, [this] { _buildLiveCartScreen(); }};
    QStackedWidget *_body = nullptr;
    QWidget *_cartPage = nullptr;
    QWidget *_billedPage = nullptr;
    QWidget *_cartContent = nullptr;
    QWidget *_summary = nullptr;
    VirtualCardGrid *_linesGrid = nullptr;
    QList<CartLine> _lines;
    std::unique_ptr<CardHeights> _lineHeights;
    QWidget *_cartTab = nullptr;
    QWidget *_payTab = nullptr;
    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

} // namespace dinevo
