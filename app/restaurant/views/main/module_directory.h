#pragma once
// The module directory: the profile header card, ten titled groups of module
// links in five pairs, and a log-out entry. Two hosts show it: the directory
// hub page of the main shell (Variant::hub) and the tabbed main screen's
// directory tab (Variant::mainScreen). Both use the same groups, items,
// permission names, icons, accent colours and badges; the hosts decide what
// an item's tap opens.
//
//   auto *directory = new ModuleDirectoryView(ModuleDirectoryView::Variant::hub, session, navigation, card);
//   directory->onItem = [](const DirectoryItem &item) { ... };   // after the permission check
//   directory->onLogout = [] { ... };

#include "platform/theme.h"

#include "widgets/ui/icons.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;

namespace dinevo {

class NavigationStore;
class SessionStore;

struct DirectoryItem {
    enum class Badge { none, pendingKots, activeOrders, duePayments, pendingWaiterCalls };
    QString title;
    QString subtitle;
    QString permission;
    ui::Glyph icon = ui::Glyph::dashboard;
    QRgb accent = Theme::kPrimary;
    int subViewCode = 0;   // what the main screen opens
    QString hubView;       // the page view class the hub opens
    QString hubTitle;      // the hub's page title
    Badge badge = Badge::none;
};

struct DirectoryGroup {
    QString caption;
    QList<DirectoryItem> items;
};

class ModuleDirectory {
public:
    // The ten groups in display order; pairs are (0,1), (2,3), … (8,9).
    static const QList<DirectoryGroup> &groups();
    static std::optional<DirectoryItem> item(const QString &title);
    // "<n> KOTs", "<n> Active", "<n> Due", "<n> Pending"; none for a count of 0.
    static std::optional<QString> badgeText(DirectoryItem::Badge badge, const NavigationStore &navigation);

    // Two columns from this available width on (720 gives two).
    static constexpr int kTwoColumnWidth = 720;
    static bool usesTwoColumns(int width) { return width >= kTwoColumnWidth; }
};

// One module link row: icon tile, title over subtitle, badge, forward arrow.
class DirectoryItemRow : public QWidget {
    Q_OBJECT
public:
    DirectoryItemRow(const DirectoryItem &item, bool compact, bool isLast, const std::optional<QString> &badgeText,
                     QWidget *parent = nullptr);
    const DirectoryItem &item() const { return _item; }
    std::optional<QString> badgeText() const { return _badgeText; }
    void setBadgeText(const std::optional<QString> &text);
    bool isLast() const { return _isLast; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    DirectoryItem _item;
    bool _compact;
    bool _isLast;
    std::optional<QString> _badgeText;
    bool _hover = false;
    int _textLeft = 0;
    class QLabel *_badge = nullptr;
};

class ModuleDirectoryView : public QWidget {
    Q_OBJECT
public:
    enum class Variant { hub, mainScreen };

    // header: the profile header card shown on top (taken over; may be null).
    ModuleDirectoryView(Variant variant, SessionStore &session, NavigationStore &navigation,
                        QWidget *header = nullptr, QWidget *parent = nullptr);

    // Run after the item's permission check passed.
    std::function<void(const DirectoryItem &)> onItem;
    // The log-out entry's tap.
    std::function<void()> onLogout;

    Variant variant() const { return _variant; }
    bool isTwoColumns() const { return _twoColumns; }
    QList<DirectoryItemRow *> rows() const;
    DirectoryItemRow *row(const QString &title) const;
    QWidget *logoutEntry() const { return _logout; }
    QWidget *header() const { return _header; }
    // Re-reads the badges (the hosts rebuild the directory; tests).
    void refreshBadges();
    // Taps an item as a user would: the permission check, then onItem.
    void activate(const DirectoryItem &item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *_buildSettingsGroup(const DirectoryGroup &group);
    void _applyWidth(int width);

    Variant _variant;
    SessionStore &_session;
    NavigationStore &_navigation;
    QWidget *_header = nullptr;
    QWidget *_logout = nullptr;
    QList<QBoxLayout *> _pairs;
    QList<QWidget *> _groupBoxes;
    bool _twoColumns = true;
};

} // namespace dinevo
