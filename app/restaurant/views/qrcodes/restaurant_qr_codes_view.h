#pragma once
// Table QR codes: one card per dining table, grouped by seating area, with
// the QR code guests scan to reach the table's ordering page; an area filter,
// copy link, regenerate, download and thermal printing of one or all shown
// tables. Hosts place it in a vertical scroll view; it does not scroll.
// Each area's cards stand on a card grid that builds only the cards in view.
//
//   auto *screen = new RestaurantQRCodesView(app.floor(), app.session());
//   // loads areas, tables and the QR link after its first frame

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QPropertyNotifier;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace dinevo {

class FloorStore;
class SessionStore;

class RestaurantQRCodesView : public QWidget {
    Q_OBJECT
public:
    RestaurantQRCodesView(FloorStore &floor, const SessionStore &session, QWidget *parent = nullptr);
    ~RestaurantQRCodesView() override;

    // Below this width the status legend stands under the area pills.
    static constexpr int kLegendBelowWidth = 640;
    // Grid columns for the width available to the area blocks.
    static int columnsForWidth(int width);
    // The status label and its colour.
    static QString statusLabel(TableStatus status);
    static QRgb statusColor(TableStatus status);
    // Whether the card shows the backend's picture at qrCodeUrl.
    static bool isPictureAddress(const std::optional<QString> &qrCodeUrl);
    // Asks before a table's code is replaced: the one printed on it stops
    // working. True only when the user confirmed.
    static QCoro::Task<bool> confirmRegenerate(QWidget *context, QString tableCode);

    std::optional<QString> selectedAreaId() const { return _selectedAreaId; }
    void selectArea(std::optional<QString> areaId);
    bool isLoading() const { return _isLoading; }
    int columns() const { return _columns; }
    // The tables that pass the area filter, in list order.
    QList<RestaurantTable> shownTables() const;

    // Printing (the thermal printer by default; tests replace them).
    std::function<void(QWidget *, QString, QString)> printTableQR;
    std::function<void(QWidget *, QList<RestaurantTable>)> printAllTableQRs;

    QCoro::Task<void> _loadData();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _scheduleRebuild();
    void _rebuild();
    void _rebuildHeader();
    void _rebuildBody();
    // The header card: the titles with "Print All", then the area pills (in
    // *pillScroll) beside the legend.
    QWidget *_buildHeader(QScrollArea **pillScroll);
    QHBoxLayout *_buildTitleRow(QWidget *header);
    QBoxLayout *_buildAreaPillRow(QWidget *header, QScrollArea **pillScroll);
    QWidget *_buildPill(const QString &label, bool selected, std::function<void()> onTap);
    // What a card's button asks for (named as the button is), for the table
    // the card shows.
    void _cardAction(const QString &action, const RestaurantTable &table);
    QWidget *_buildLoadingState();
    QWidget *_buildEmptyState();
    void _printAll();
    QCoro::Task<void> _download(RestaurantTable table);
    QCoro::Task<void> _regenerate(QString tableId, QString tableCode);

    FloorStore &_floor;
    const SessionStore &_session;
    std::optional<QString> _selectedAreaId;
    bool _isLoading = false;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    bool _firstShown = false;
    int _columns = 2;
    QWidget *_pills = nullptr;
    QBoxLayout *_pillRow = nullptr;
    QVBoxLayout *_pillsHolder = nullptr;
    QVBoxLayout *_body = nullptr;
    QVBoxLayout *_notice = nullptr; // above the body: a failed reload's banner
    // The area blocks shown, by area name; the same names refill them.
    QList<QPointer<QWidget>> _blocks;
    QStringList _blockNames;
    QStringList _pillsKey; // what the area pills show
    QSet<QString> _regenerating; // tables whose QR code is being regenerated
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
