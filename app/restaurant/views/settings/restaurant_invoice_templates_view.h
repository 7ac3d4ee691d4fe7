#pragma once
// Invoice templates: the designs the backend offers as a grid of preview
// cards, the active one marked, a search by name or id, a zoomable preview
// dialog and "Use" / "Set Active" to make another design the active one.
//
//   auto *screen = new RestaurantInvoiceTemplatesView(app.outlet());   // loads after its first frame

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_models.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPropertyNotifier;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class RefreshScrollArea;
class OutletStore;

class RestaurantInvoiceTemplatesView : public QWidget {
    Q_OBJECT
public:
    explicit RestaurantInvoiceTemplatesView(OutletStore &outlet, QWidget *parent = nullptr);
    ~RestaurantInvoiceTemplatesView() override;

    static int columnsForWidth(int width);
    // The templates that pass the search text (trimmed, any letter case, in
    // the name or the id), in list order.
    static QList<RestaurantInvoiceTemplate> filterTemplates(const QList<RestaurantInvoiceTemplate> &templates,
                                                            const QString &search);
    bool isActive(const RestaurantInvoiceTemplate &t) const;

    QString searchText() const { return _searchText; }
    std::optional<QString> activatingId() const { return _activatingId; }
    bool isWideTopBar() const { return _wide; }
    int columns() const { return _columns; }
    QLineEdit *searchField() const { return _search; }
    RefreshScrollArea *scrollArea() const { return _scroll; }

    QCoro::Task<void> _handleSelectTemplate(RestaurantInvoiceTemplate t);
    QCoro::Task<void> _showImagePreviewDialog(RestaurantInvoiceTemplate t);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _scheduleRebuild();
    void _rebuild();
    void _arrangeTopBar();
    void _rebuildActivePill();
    void _rebuildBody();
    QWidget *_buildLoadingSkeleton();
    QWidget *_buildEmptyState();
    QWidget *_buildNoSearchResultState();
    QWidget *_buildTemplateCard(const RestaurantInvoiceTemplate &t, int width);
    // A card's "Active" tag, its ring while being made active, or "Use".
    QPushButton *_buildUseButton(const RestaurantInvoiceTemplate &t, bool active, QWidget *card);
    // The top bar's parts: the icon, title and active pill with the search
    // box and the refresh button, arranged by _arrangeTopBar.
    QWidget *_buildTopBar(QWidget *page);
    void _buildSearchBox();
    void _buildRefreshButton();
    void _load(bool showLoading);

    OutletStore &_outlet;
    QString _searchText;
    std::optional<QString> _activatingId;
    bool _wide = true;
    int _columns = 5;
    bool _firstShown = false;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};

    RefreshScrollArea *_scroll = nullptr;
    QWidget *_topBar = nullptr;
    QVBoxLayout *_topColumn = nullptr;
    QWidget *_iconTile = nullptr;
    QLabel *_title = nullptr;
    QWidget *_pillBox = nullptr;
    QLineEdit *_search = nullptr;
    QPushButton *_clearSearch = nullptr;
    QWidget *_searchBox = nullptr;
    QPushButton *_refresh = nullptr;
    QVBoxLayout *_body = nullptr;
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
