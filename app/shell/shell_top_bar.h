#pragma once
// The shell's top bar: the restaurant's logo tile and name over the branch
// selector, the shortcut chips "WhatsApp Setting", "Invoice Templates" and
// "Edit", and the three badge buttons (today's orders, new reservations,
// waiter requests). It reads the session and kitchen stores and rebuilds its
// parts when the values they show change.

#include "platform/coalesced_call.h"
#include "restaurant/models/restaurant_auth_model.h"
#include "widgets/picture_fetcher.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPropertyNotifier;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class KitchenStore;
class SessionStore;

// The 36 × 36 picture button with a red count bubble on its top-right corner.
class TopBarBadgeButton : public QWidget {
    Q_OBJECT
public:
    TopBarBadgeButton(const QString &assetPath, QWidget *parent = nullptr);
    void setCount(qint64 count);
    void setLabel(const QString &tooltip);
    qint64 count() const { return _count; }
    // "" for 0 or less, the number up to 99, "99+" from 100.
    static QString badgeText(qint64 count);
    QString shownBadge() const { return badgeText(_count); }
    bool usesFallbackIcon() const { return _picture.isNull(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap _picture;
    qint64 _count = 0;
};

// The logo tile: the restaurant's logo from the backend, a local photo, or
// the initial on a dark slate gradient.
class LogoTile : public QWidget {
    Q_OBJECT
public:
    LogoTile(int side, QWidget *parent = nullptr);
    // The logo address: the restaurant's logo, else the user's photo address,
    // each trimmed and ignored when blank; a path that is not http(s) is
    // joined to the backend base URL with one "/" between.
    static std::optional<QString> logoAddress(const std::optional<RestaurantInfo> &restaurant,
                                              const std::optional<RestaurantAuthUser> &user);
    // Upper-cased first character of the first non-blank display name, else
    // the fallback letter.
    static QString initial(const QString &restaurantName, const std::optional<RestaurantInfo> &restaurant,
                           const std::optional<RestaurantAuthUser> &user, QChar fallback);
    void show(const std::optional<QString> &address, const QString &localPhoto, const QString &initial);
    QString initialShown() const { return _initial; }
    bool showsPicture() const { return !_picture.isNull(); }
    QString requestedAddress() const { return _address; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int _side;
    QString _initial;
    QString _address;
    QPixmap _picture;
    bool _loading = false;
    PictureFetcher _fetcher{this};
};

// The parts the shell's top bar and the tabbed main screen's header share.
namespace top_bar {

// The restaurant name over the branch selector, the column beside the logo
// tile. prefix starts the two object names ("<prefix>RestaurantName",
// "<prefix>BranchSelector"); with hoverTint the selector turns the primary
// colour under the pointer.
QVBoxLayout *titleColumn(QWidget *bar, const QString &prefix, bool hoverTint, QLabel *&name, QPushButton *&branch);

// Calls schedule whenever one of the values the bars show changes.
void watchShownValues(SessionStore &session, KitchenStore &kitchen, const std::function<void()> &schedule,
                      std::vector<QPropertyNotifier> &notifiers);

// The logo (its initial falls back to the given letter) and the dashboard's
// header counts on the three badges; ordersTip holds %1 for the count.
void showLogoAndBadges(const SessionStore &session, const KitchenStore &kitchen, QChar fallback, LogoTile *logo,
                       TopBarBadgeButton *orders, TopBarBadgeButton *reservations, TopBarBadgeButton *requests,
                       const QString &ordersTip);

} // namespace top_bar

class ShellTopBar : public QWidget {
    Q_OBJECT
public:
    ShellTopBar(SessionStore &session, KitchenStore &kitchen, QWidget *parent = nullptr);

    QLabel *nameLabel() const { return _name; }
    QPushButton *branchButton() const { return _branch; }
    LogoTile *logoTile() const { return _logo; }
    QList<TopBarBadgeButton *> badgeButtons() const { return {_orders, _reservations, _requests}; }
    QList<QPushButton *> chips() const { return _chips; }
    // Below this width the chips show their icons only (the label as tooltip).
    static constexpr int kCompactBelow = 780;

    // The name line: restaurantName, "Dinevo" when empty; the branch line:
    // activeBranchName, "Main Branch" when empty.
    static QString nameLine(const QString &restaurantName);
    static QString branchLine(const QString &activeBranchName);

signals:
    void pageRequested(int index, const QString &title);
    void profileRequested();
    void branchPickerRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _refresh();
    void _scheduleRefresh();
    // The shortcuts (WhatsApp settings, invoice templates, edit) and the
    // badges of today's orders, reservations and waiter requests.
    QHBoxLayout *_buildShortcutChips();
    QHBoxLayout *_buildBadges();

    SessionStore &_session;
    KitchenStore &_kitchen;
    LogoTile *_logo = nullptr;
    QLabel *_name = nullptr;
    QPushButton *_branch = nullptr;
    QList<QPushButton *> _chips;
    TopBarBadgeButton *_orders = nullptr;
    TopBarBadgeButton *_reservations = nullptr;
    TopBarBadgeButton *_requests = nullptr;
    CoalescedCall _refreshCall{this, [this] { _refresh(); }};
    std::vector<QPropertyNotifier> _notifiers; // last: destroyed first
};

} // namespace dinevo
