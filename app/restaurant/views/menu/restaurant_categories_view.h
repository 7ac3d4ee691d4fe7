#pragma once
// The item categories screen: the categories with their item counts (only
// the rows in view are built), a name search, the add, rename and delete
// dialogs and the drag-and-drop order. It lays itself out at its full height
// inside its host's scroll view.

#include "platform/coalesced_call.h"
#include "platform/write_intent.h"
#include "restaurant/models/restaurant_models.h"

#include <QList>
#include <QProperty>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>
#include <qcoro/qcorotask.h>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QBoxLayout;
class QVBoxLayout;
class QWidget;

namespace dinevo {

class CardHeights;
class MenuStore;
class SessionStore;
class VirtualCardGrid;

class RestaurantCategoriesView : public QWidget {
    Q_OBJECT
public:
    RestaurantCategoriesView(MenuStore &menu, SessionStore &session, QWidget *parent = nullptr);
    ~RestaurantCategoriesView() override;

    // The layout follows the width the host gives; no minimum width is imposed.
    QSize minimumSizeHint() const override;

    static constexpr int kWideWidth = 640;
    // The rows the query shows (name contains the trimmed lower-case query).
    static QList<RestaurantItemCategoryRecord> filterCategories(const QList<RestaurantItemCategoryRecord> &all,
                                                                const QString &query);
    // "1 Item", "<n> Items".
    static QString itemCountText(qint64 count);

    bool isWide() const { return _wide; }
    QString query() const { return _query; }

    void _showAddCategoryDialog();
    void _showEditCategoryDialog(const RestaurantItemCategoryRecord &category);
    void _showDeleteCategoryDialog(const RestaurantItemCategoryRecord &category);
    void _showSortCategoriesDialog();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> _initialLoads();
    void _scheduleRebuild();
    void _layoutHeader();
    void _rebuildList();
    void _clearList();
    QWidget *_buildEmptyState();
    QWidget *_buildList();
    QHBoxLayout *_buildTableFooter();
    QWidget *_buildHeader();
    void _buildSearchField();
    // The name dialog: Save sends the name through `save` and closes only
    // when the backend accepted it; a refusal keeps the name typed.
    void _showNameDialog(const QString &title, const QString &initial,
                         std::function<QCoro::Task<bool>(QString, WriteIntent)> save);

    SessionStore &_session;
    MenuStore *_menu; // never null
    QString _query;
    bool _wide = true;
    CoalescedCall _rebuildCall{this, [this] { _rebuildList(); }};
    bool _started = false;
    QLineEdit *_searchField = nullptr;
    QPushButton *_sortButton = nullptr;
    QPushButton *_addButton = nullptr;
    QWidget *_headerControls = nullptr;
    QVBoxLayout *_listArea = nullptr;
    QVBoxLayout *_noticeArea = nullptr; // above the list: a failed reload's banner
    // The table or card column while categories are shown.
    VirtualCardGrid *_grid = nullptr;
    bool _gridWide = true;
    QLabel *_showing = nullptr;
    QLabel *_total = nullptr;
    QList<RestaurantItemCategoryRecord> _shown; // the categories listed, in order
    std::unique_ptr<CardHeights> _heights;
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

} // namespace dinevo
