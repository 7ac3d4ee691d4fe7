#pragma once
// The delivery executives: fleet counts, search and status chips, the riders
// as a table from 768 px of width and as cards below (only those in view are
// built), CSV export, and the add, edit, orders and delete dialogs.
//
//   auto *page = new RestaurantDeliveryView(app.people(), app.session());   // loads riders and dialling codes after its first frame

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"

#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class CardHeights;
namespace ui {
class ListSearchField;
}
class PeopleStore;
class SessionStore;
class VirtualCardGrid;

class RestaurantDeliveryView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTableMinWidth = 768;
    // The dialling codes the dialogs offer besides the backend's.
    static const QStringList kBuiltInDialCodes;

    RestaurantDeliveryView(PeopleStore &people, const SessionStore &session, QWidget *parent = nullptr);
    ~RestaurantDeliveryView() override;

    // ---- rules ------------------------------------------------------------
    // "available", "on_delivery" or "inactive".
    static QString _normalizeStatus(const QString &status);
    // The export file's phone cell, kept as importers read it: "<code> <phone>"
    // as stored, the phone alone when it begins with "+" or there is no code,
    // "" for an empty phone. Screens show phoneLabel.
    static QString _formatPhone(const QString &code, const QString &phone);
    // The picker's entries: the selected code, the backend's, the built-in
    // ones, each once.
    static QStringList codeChoices(const QString &selected, const QStringList &backendCodes);
    int _getExecutiveOrderCount(const RestaurantDeliveryExecutive &executive) const;
    QList<RestaurantDeliveryExecutive> _getFilteredList(const QList<RestaurantDeliveryExecutive> &executives) const;
    QString csvText(const QList<RestaurantDeliveryExecutive> &executives) const;

    // ---- state (tests) ----------------------------------------------------
    QString searchQuery() const { return _searchQuery; }
    QString statusFilter() const { return _statusFilter; }
    bool isTableLayout() const { return _tableLayout; }
    ui::ListSearchField *searchField() const { return _searchField; }

    // ---- operations -------------------------------------------------------
    void _exportDeliveryExecutivesList(const QList<RestaurantDeliveryExecutive> &executives);
    void _confirmDeleteExecutive(const RestaurantDeliveryExecutive &executive);
    void _showAddExecutiveModal();
    void _showEditExecutiveModal(const RestaurantDeliveryExecutive &executive);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void _scheduleRebuild();
    void _rebuild();
    QWidget *_buildHeader(const QList<RestaurantDeliveryExecutive> &executives);
    // Refresh, "Export" and "Add Executive"; a stretch after them when the
    // header wraps.
    QHBoxLayout *_buildHeaderButtons(bool wrap);
    QWidget *_buildSearchBar();
    QPushButton *_buildStatusFilterChip(const QString &title, std::optional<QRgb> dotColor = {});
    void _buildList();
    QWidget *_buildEmptyState();
    void _showExecutiveForm(std::optional<RestaurantDeliveryExecutive> executive);

    PeopleStore &_people;
    const SessionStore &_session;
    QString _searchQuery;
    QString _statusFilter = QStringLiteral("All");
    bool _tableLayout = true;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    bool _firstShown = false;

    ui::ListSearchField *_searchField = nullptr;
    QWidget *_searchBar = nullptr;
    QList<QPushButton *> _chips;
    QVBoxLayout *_headerHost = nullptr;
    QVBoxLayout *_listHost = nullptr;
    QVBoxLayout *_noticeHost = nullptr; // the failed state or the stale banner
    // The table or card column: its grid, empty state and footer texts.
    VirtualCardGrid *_grid = nullptr;
    QWidget *_empty = nullptr;
    QLabel *_showing = nullptr;
    QLabel *_total = nullptr;
    QList<RestaurantDeliveryExecutive> _shown; // the riders listed, in order
    std::unique_ptr<CardHeights> _heights;
    QWidget *_loading = nullptr;
    QWidget *_content = nullptr;

    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

} // namespace dinevo
