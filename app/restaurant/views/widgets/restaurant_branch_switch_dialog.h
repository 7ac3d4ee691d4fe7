#pragma once
// The one way to change the active branch: tells the backend to switch,
// makes the branch active in the controller and the stored session, reloads
// the branch's data, and shows switching / switched / failed in one card.
//
//   RestaurantBranchSwitchDialog::show(this, {_session, _pos, _navigation}, branch);   // callers need not wait

#include "restaurant/models/restaurant_auth_model.h"
#include "widgets/overlay_dialog.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace dinevo {

class NavigationStore;
class PosStore;
class SessionStore;

class RestaurantBranchSwitchDialog : public OverlayDialog {
    Q_OBJECT
public:
    enum class State { switching, switched, failed };

    // What the switch works on, handed by the screen that opens it.
    struct Stores {
        SessionStore &session;       // the active branch, and the switch itself
        const PosStore &pos;         // the order in hand the switch would discard
        NavigationStore &navigation; // back to the dashboard once switched
    };

    // Shows the "Branch Active" notice and opens nothing when the branch is
    // already the active one; otherwise opens the dialog and completes when
    // it closes.
    static QCoro::Task<void> show(QWidget *context, Stores stores, RestaurantBranchInfo branch);
    // The dialog on screen, null when none (tests).
    static RestaurantBranchSwitchDialog *current();

    RestaurantBranchSwitchDialog(QWidget *context, Stores stores, RestaurantBranchInfo branch);

    State state() const;
    bool isSwitching() const { return _isSwitching; }
    bool isSuccess() const { return _isSuccess; }
    std::optional<QString> errorMessage() const { return _errorMessage; }
    QString fromBranchName() const { return _fromBranchName; }
    // The branch the card reports as switched to: the chosen one, or the one
    // the backend really made current when that differs.
    QString toBranchName() const { return _toBranchName; }

    QLabel *titleLabel() const { return _title; }
    QLabel *messageLabel() const { return _message; }
    QPushButton *doneButton() const { return _done; }
    QPushButton *closeButton() const { return _close; }
    QPushButton *retryButton() const { return _retry; }

    QCoro::Task<void> executeSwitch();

private:
    void _onDone();
    void _render();
    // The card's parts, top to bottom: FROM → TO, the bar that shows the
    // switch running, and "Close" / "Retry" after a failure.
    QWidget *_buildRouteCard();
    QWidget *_buildProgressBar();
    QWidget *_buildFailedButtons();
    // The picture's breathing while the switch runs.
    void _startIconPulse();

    const Stores _stores;
    RestaurantBranchInfo _branch;
    bool _isSwitching = true;
    bool _isSuccess = false;
    std::optional<QString> _errorMessage;
    QString _fromBranchName = QStringLiteral("Current Branch");
    QString _toBranchName;
    QVariantAnimation *_animController = nullptr;
    qreal _scale = 1.0;
    qreal _rotation = 0.0;

    class SwitchIcon *_icon = nullptr;
    QLabel *_title = nullptr;
    QLabel *_fromName = nullptr;
    QLabel *_toName = nullptr;
    QWidget *_arrow = nullptr;
    QLabel *_message = nullptr;
    QWidget *_progressBar = nullptr;
    QPushButton *_done = nullptr;
    QWidget *_failedButtons = nullptr;
    QPushButton *_close = nullptr;
    QPushButton *_retry = nullptr;
};

} // namespace dinevo
