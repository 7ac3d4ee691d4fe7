#pragma once
// Roles & Permissions: the permission catalogue against the roles as a
// matrix (one row per permission, one 160 px column per role), a cell button
// that grants or revokes with one click, a focused role, category chips and a
// text filter, and the "Manage Role" dialog that creates and deletes roles.
//
//   auto *page = new RestaurantRolePermissionsView(app.session(), app.navigation());         // from the sidebar
//   auto *page = new RestaurantRolePermissionsView(app.session(), app.navigation(), QStringLiteral("Waiter")); // focused after loading

#include "platform/coalesced_call.h"
#include "platform/theme_palette.h"
#include "restaurant/models/restaurant_models.h"

#include <QPropertyNotifier>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace dinevo {

namespace ui {
class ListSearchField;
}
class NavigationStore;
class OverlayDialog;
class SessionStore;

class RestaurantRolePermissionsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRoleColumnWidth = 160;
    static constexpr int kPermissionColumnWidth = 320;
    static constexpr int kIndent = 20;
    static constexpr QRgb kHighlightBlue = Theme::kSky600;

    // The navigation opens the staff list (its roster button).
    RestaurantRolePermissionsView(SessionStore &session, NavigationStore &navigation,
                                  std::optional<QString> initialRoleName = std::nullopt, QWidget *parent = nullptr);
    ~RestaurantRolePermissionsView() override;

    const std::optional<QString> initialRoleName;

    // ---- rules ------------------------------------------------------------
    static QStringList _getCategoryList();
    // The permissions that pass the filter text and the category, grouped by
    // their resolved group in catalogue order.
    static QList<std::pair<QString, QList<RestaurantPermission>>>
    groupedPermissions(const QList<RestaurantPermission> &permissions, const QString &filterText,
                       const QString &category);
    static QList<RestaurantRole> shownRoles(const QList<RestaurantRole> &roles, std::optional<qint64> focusedRoleId);
    static int matrixWidth(int shownRoleCount, int available);
    struct ActionBadge {
        QString text;
        QRgb color;
    };
    static ActionBadge actionBadge(const QString &permissionDisplayName);
    static QString subtitle(const std::optional<QString> &initialRoleName);

    // ---- state (tests) ----------------------------------------------------
    QString filterText() const { return _filterText; }
    QString selectedCategory() const { return _selectedCategory; }
    std::optional<qint64> focusedRoleId() const { return _focusedRoleId; }
    void setFocusedRoleId(std::optional<qint64> id);
    void setSelectedCategory(const QString &category);
    ui::ListSearchField *filterField() const { return _filterField; }

    // ---- operations -------------------------------------------------------
    OverlayDialog *_showManageRolesModal();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> _loadAndFocus();
    void _applyInitialFocus();
    void _scheduleRebuild();
    void _rebuild();
    QWidget *_buildHeader();
    // The header's shield, title, role count and subtitle; its refresh,
    // "Staff Roster" and "Manage Role" buttons.
    QWidget *_buildTitleBlock();
    QWidget *_buildHeaderButtons();
    QWidget *_buildControlsBar();
    QPushButton *_buildRoleChip(bool isSelected, const QString &label, std::function<void()> onTap,
                                bool isHighlighted = false, std::optional<QString> subCount = std::nullopt);
    QWidget *_buildPermissionsContent(const QList<RestaurantRole> &roles,
                                      const QList<std::pair<QString, QList<RestaurantPermission>>> &groups);
    QWidget *_buildMatrixHeader(const QList<RestaurantRole> &roles, int width);
    QWidget *_buildCategorySection(const QString &group, const QList<RestaurantPermission> &permissions,
                                   const QList<RestaurantRole> &roles, int width);
    QWidget *_buildPermissionRow(const RestaurantPermission &permission, const QList<RestaurantRole> &roles,
                                 int width);
    QWidget *_buildActionBadge(const QString &permissionDisplayName);
    QPushButton *_buildPermissionToggleButton(const RestaurantPermission &permission, const RestaurantRole &role);
    QWidget *_buildEmptyState();
    QWidget *_buildLoadFailedPanel();
    void _updateHeader();
    void _rebuildRoleChips();
    void _rebuildCategoryChips();
    bool _highlights(const QString &displayName) const;

    SessionStore &_session;
    NavigationStore &_navigation;
    QString _filterText;
    QString _selectedCategory = QStringLiteral("ALL");
    std::optional<qint64> _focusedRoleId;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};
    bool _firstShown = false;

    QBoxLayout *_headerRow = nullptr;
    QBoxLayout *_filterRow = nullptr;
    QLabel *_roleCountPill = nullptr;
    ui::ListSearchField *_filterField = nullptr;
    QHBoxLayout *_roleChipRow = nullptr;
    QHBoxLayout *_categoryChipRow = nullptr;
    QVBoxLayout *_bodyHost = nullptr;

    std::vector<QPropertyNotifier> _notifiers; // last: released first
};

} // namespace dinevo
