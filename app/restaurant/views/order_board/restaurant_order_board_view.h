#pragma once
// The pickup order board ("Customer Order Board"): a guest-facing token board
// with a live clock, a "NOW PREPARING" and a "READY FOR PICKUP" column, a type
// filter and two controls that add a simulated order and move the first
// preparing token to the ready column. It runs on built-in sample orders only:
// it loads nothing, reads no controller state and sends nothing. Each column
// builds only the tiles in view.

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace dinevo::ui {
class Button;
class Chip;
} // namespace dinevo::ui
class QTimer;
class QVBoxLayout;

namespace dinevo {

class RestaurantOrderBoardView : public QWidget {
    Q_OBJECT
public:
    // A board entry: "token", "orderNumber", "type", "table" (absent for
    // takeaway), and "time" + "itemsCount" (preparing) or "counter" +
    // "readyTime" (ready).
    using Entry = QVariantMap;

    explicit RestaurantOrderBoardView(QWidget *parent = nullptr);
    ~RestaurantOrderBoardView() override;

    static QList<Entry> preparingSeeds();
    static QList<Entry> readySeeds();

    QDateTime now() const { return _now; }
    QString typeFilter() const { return _typeFilter; }
    bool chimeEnabled() const { return _chimeEnabled; }
    const QList<Entry> &preparingOrders() const { return _preparingOrders; }
    const QList<Entry> &readyOrders() const { return _readyOrders; }
    // Replaces the board's entries (its sample orders) and shows them.
    void setEntries(QList<Entry> preparing, QList<Entry> ready);
    bool isSideBySide() const { return _sideBySide; }
    QTimer *clockTimer() const { return _clockTimer; }

    // The board's own ready-for-collection toast on screen, null when none.
    static QWidget *readyToast();
    static QString readyToastText();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _addNewSimulatedOrder();
    void _markFirstPreparingReady();
    void _tick();
    void _rebuild();
    void _rebuildColumns();
    QWidget *_buildHeader();
    QWidget *_buildControlsBar();
    ui::Chip *_buildFilterChip(const QString &label);
    void _refreshControls();
    QWidget *_buildPreparingColumn();
    QWidget *_buildPreparingTokenCard(QWidget *parent);
    QWidget *_buildReadyColumn();
    QWidget *_buildReadyTokenCard(QWidget *parent);
    QWidget *_buildBottomTicker();
    QList<Entry> _shown(const QList<Entry> &entries) const;
    void _showReadyToast(const QString &token);

    QDateTime _now;
    QString _typeFilter = QStringLiteral("ALL");
    bool _chimeEnabled = true;
    QList<Entry> _preparingOrders;
    QList<Entry> _readyOrders;
    QList<Entry> _preparingShown; // after the type filter
    QList<Entry> _readyShown;
    QTimer *_clockTimer = nullptr;
    bool _sideBySide = true;

    QLabel *_clock = nullptr;
    QLabel *_date = nullptr;
    QList<ui::Chip *> _filterChips;
    ui::Button *_chime = nullptr;
    QBoxLayout *_columns = nullptr;
    QWidget *_columnsHost = nullptr;
    QPointer<QWidget> _preparingColumn;
    QPointer<QWidget> _readyColumn;
};

} // namespace dinevo
