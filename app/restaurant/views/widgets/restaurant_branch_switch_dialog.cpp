/*
 * Switches the active branch behind a modal card that shows the progress and the outcome. show()
 * turns away a branch that is already active, asks before discarding an order in hand, then opens
 * the dialog, whose constructor builds the widgets and queues executeSwitch(). That call resets
 * the flags, waits for the session store and records the answer; state() derives one of three
 * states from the flags, and _render() brings the whole card in line with it. Flags and names must
 * therefore be set before _render() is called.
 */
#include "restaurant/views/widgets/restaurant_branch_switch_dialog.h"
#include "platform/theme_palette.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/button.h"

#include "platform/theme.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/app_assets.h"
#include "widgets/floating_notice.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/box_looks.h"

#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>


#include <cmath>

namespace dinevo {

namespace {

// Returned by reference so that show() can assign it. The QPointer turns null by itself once the
// dialog is deleted, so nobody has to clear it.
QPointer<RestaurantBranchSwitchDialog> &currentDialog()
{
    static QPointer<RestaurantBranchSwitchDialog> dialog;
    return dialog;
}

// Trimming serves the test only: "   " gives "Current Branch", while " Main " comes back with its
// spaces.
QString ifEmpty(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("Current Branch") : text;
}

QLabel *makeLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    return l;
}

void setColour(QLabel *label, QRgb colour)
{
    setTextColor(label, Theme::color(colour));
}

} // namespace

// The pulsing picture in its 96 px circle, with the state's badge.
class SwitchIcon : public QWidget {
public:
    explicit SwitchIcon(QWidget *parent) : QWidget(parent)
    {
        // The 96 px circle plus 4 px on each side, which leaves room for the 2 px outlines of the
        // circle and the badge.
        setFixedSize(104, 104);
        _picture = AppAssets::pixmap(QStringLiteral("assets/business_tools/switching.png"), QSize(56, 56));
    }
    RestaurantBranchSwitchDialog::State state = RestaurantBranchSwitchDialog::State::switching;
    qreal scale = 1.0;
    qreal rotation = 0.0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        using S = RestaurantBranchSwitchDialog::State;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF circle(4, 4, 96, 96);
        QColor fill = Theme::color(Theme::kSlate100);
        // Transparent stands for no outline: its alpha of 0 selects Qt::NoPen below, so only the
        // two end states get a ring.
        QColor ring = Qt::transparent;
        if (state == S::switched) {
            fill = Theme::color(Theme::kSuccessTint);
            ring = Theme::color(Theme::kSuccess);
        } else if (state == S::failed) {
            fill = Theme::color(Theme::kErrorTint);
            ring = Theme::color(Theme::kError);
        }
        p.setPen(ring.alpha() ? QPen(ring, 2) : Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(circle);

        // The origin moves to the circle's centre so that the picture turns and scales about its
        // middle. The matching restore() brings back widget coordinates for the badge.
        p.save();
        p.translate(circle.center());
        // Applied only while switching; in the end states the picture stands upright at full size,
        // whatever values the stopped animation left behind.
        if (state == S::switching) {
            p.rotate(rotation * 180.0 / M_PI);
            p.scale(scale, scale);
        }
        if (!_picture.isNull()) {
            // A pixmap's size is in device pixels and the painter works in logical ones: 112 px at
            // a ratio of 2 gives 56, drawn from -28 to be centred.
            const QSizeF ps = QSizeF(_picture.size()) / _picture.devicePixelRatio();
            p.drawPixmap(QPointF(-ps.width() / 2, -ps.height() / 2), _picture);
        } else {
            // Without the picture a glyph is drawn instead: a check once switched, the swap arrows
            // otherwise.
            const ui::Glyph kind = state == S::switched ? ui::Glyph::checkCircle : ui::Glyph::swap;
            const QColor colour = state == S::failed ? Theme::color(Theme::kWarning) : Theme::color(Theme::kSuccess);
            ui::paint(p, QRectF(-24, -24, 48, 48), kind, colour, 2);
        }
        p.restore();

        if (state == S::switching)
            return;
        // With the circle's right and bottom edges at 100, the badge spans 74 to 100 on both axes;
        // the 5 px inset below leaves a 16 px square for its glyph.
        const QRectF badge(circle.right() - 26, circle.bottom() - 26, 26, 26);
        p.setPen(QPen(Theme::color(Theme::kWhite), 2));
        p.setBrush(state == S::switched ? Theme::color(Theme::kSuccess) : Theme::color(Theme::kError));
        p.drawEllipse(badge);
        ui::paint(p, badge.adjusted(5, 5, -5, -5),
                          state == S::switched ? ui::Glyph::check : ui::Glyph::close, Theme::color(Theme::kWhite), 2.5);
    }

private:
    QPixmap _picture;
};

RestaurantBranchSwitchDialog *RestaurantBranchSwitchDialog::current()
{
    return currentDialog().data();
}

QCoro::Task<void> RestaurantBranchSwitchDialog::show(QWidget *context, Stores stores, RestaurantBranchInfo branch)
{
    const PosStore &pos = stores.pos;
    const auto active = stores.session.activeBranch.value();
    // Compared by id, so two branches sharing a name still count as different. With no active
    // branch at all the switch goes ahead.
    if (active && active->id == branch.id) {
        FloatingNotice::show(context, QStringLiteral("Branch Active"),
                             QStringLiteral("You are already on \"") + branch.name + QStringLiteral("\""), 2000);
        co_return;
    }
    // The order in hand belongs to the branch being left: unsent cart lines
    // or an order being edited are discarded only when the user says so.
    if (!pos.cartItems.value().isEmpty() || pos.editingOrder.value()) {
        // The screen that asked may be destroyed while the question is open. In that case nothing
        // is switched, the same as when the user keeps the order.
        QPointer<QWidget> guard(context);
        const bool discard = co_await ui::askToConfirm(
            context, {.name = QStringLiteral("DiscardOrderBeforeSwitchDialog"),
                      .options = {.width = 420},
                      .title = QStringLiteral("Discard the order in hand?"),
                      .message = QStringLiteral("Switching to \"") + branch.name
                          + QStringLiteral("\" clears the cart and any order being edited. Items not yet sent to "
                                           "the kitchen will be lost."),
                      .keepName = QStringLiteral("confirmCancel"),
                      .confirmText = QStringLiteral("Discard & Switch"),
                      .confirmName = QStringLiteral("confirmOk"),
                      .titleName = QStringLiteral("confirmTitle"),
                      .messageName = QStringLiteral("confirmText"),
                      .alert = true,
                      .warningMark = true});
        if (!discard || !guard)
            co_return;
    }
    auto *dialog = new RestaurantBranchSwitchDialog(context, stores, branch);
    // Set before the dialog opens, so that current() finds it for as long as it is on screen.
    currentDialog() = dialog;
    // The result is not read: navigation after a success is done by the dialog itself in
    // _onDone().
    co_await dialog->openAndWait();
}

RestaurantBranchSwitchDialog::RestaurantBranchSwitchDialog(QWidget *context, Stores stores, RestaurantBranchInfo branch)
    : OverlayDialog(context, Options{.barrierDismissible = false,
                                     .placement = Placement::center,
                                     .minCardWidth = 320,
                                     .maxCardWidth = 430,
                                     .widthFactor = 0.9,
                                     .sideMargin = 20}),
      _stores(stores), _branch(std::move(branch))
{
    setObjectName(QStringLiteral("RestaurantBranchSwitchDialog"));
    // Read from _branch, because the parameter has been moved from by now.
    _toBranchName = _branch.name;

    const SessionStore &session = _stores.session;
    const auto active = session.activeBranch.value();
    // Taken once, before the switch starts, since the session's active branch changes with it and
    // the card must go on showing the branch that was left. Without an active branch the stored
    // name serves, or "Current Branch" when that is blank.
    _fromBranchName = active ? active->name : ifEmpty(session.activeBranchName.value());

    QWidget *c = card();
    auto *layout = cardLayout();
    layout->setContentsMargins(24, 28, 24, 24);
    layout->setSpacing(14);

    _icon = new SwitchIcon(c);
    layout->addWidget(_icon, 0, Qt::AlignHCenter);

    _title = makeLabel(QString(), ui::font(ui::TextRole::banner), c);
    _title->setObjectName(QStringLiteral("SwitchTitle"));
    _title->setAlignment(Qt::AlignCenter);
    layout->addWidget(_title);

    layout->addWidget(_buildRouteCard());

    _message = makeLabel(QString(), ui::font(ui::TextRole::body), c);
    _message->setObjectName(QStringLiteral("SwitchMessage"));
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    layout->addWidget(_message);
    layout->addSpacing(4);

    // The progress bar, "Done" and the "Close" / "Retry" row are all added here, but _render()
    // shows exactly one of them at a time.
    layout->addWidget(_buildProgressBar());

    _done = new ui::Button(QStringLiteral("Done"), ui::ButtonVariant::success, ui::ButtonSize::large, c);
    _done->setObjectName(QStringLiteral("SwitchDoneButton"));
    _done->setIcon(ui::icon(ui::Glyph::checkCircle, Theme::color(Theme::kWhite), 18, ui::kFineStroke));
    connect(_done, &QPushButton::clicked, this, &RestaurantBranchSwitchDialog::_onDone);
    layout->addWidget(_done);

    layout->addWidget(_buildFailedButtons());

    _startIconPulse();
    // Must come after the widgets and the animation are created, since _render() uses them without
    // null checks. It also fills in the title, names and message, which were created empty.
    _render();
    // The switch starts after the first frame.
    QTimer::singleShot(0, this, [this] { executeSwitch(); });
}

QWidget *RestaurantBranchSwitchDialog::_buildRouteCard()
{
    auto *route = new PaintedBox(
        ui::boxLook(ui::BoxVariant::well), card());
    route->setObjectName(QStringLiteral("SwitchRouteCard"));
    auto *routeRow = new QHBoxLayout(route);
    routeRow->setContentsMargins(14, 12, 14, 12);
    routeRow->setSpacing(10);
    // Adds one column of caption over name. The label is handed back through the pointer
    // reference, so the calls below fill _fromName and _toName, and their order sets the order in
    // the row.
    auto side = [&](const QString &caption, QLabel *&name) {
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        auto *cap = makeLabel(caption, ui::font(ui::TextRole::overline, QFont::ExtraBold), route);
        setColour(cap, Theme::kTextMuted);
        cap->setAlignment(Qt::AlignCenter);
        name = makeLabel(QString(), ui::font(ui::TextRole::body, QFont::Bold), route);
        name->setAlignment(Qt::AlignCenter);
        // Ignored keeps the name's length out of the layout: both columns have the same stretch,
        // and a long branch name does not widen the card.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(cap);
        column->addWidget(name);
        routeRow->addLayout(column, 1);
    };
    side(QStringLiteral("FROM"), _fromName);
    _arrow = new ui::IconLabel(ui::Glyph::arrowRight, Theme::color(Theme::kTextSecondary), 18, ui::kFineStroke, route);
    routeRow->addWidget(_arrow);
    side(QStringLiteral("TO"), _toName);
    _fromName->setObjectName(QStringLiteral("SwitchFromName"));
    _toName->setObjectName(QStringLiteral("SwitchToName"));
    return route;
}

QWidget *RestaurantBranchSwitchDialog::_buildProgressBar()
{
    PaintedLook barLook = ui::tagLook(Theme::color(Theme::kPrimary));
    barLook.radius = ui::boxLook(ui::BoxVariant::tile).radius; // the corners of a button
    _progressBar = new PaintedBox(barLook, card());
    _progressBar->setObjectName(QStringLiteral("SwitchProgressBar"));
    _progressBar->setFixedHeight(48);
    auto *barRow = new QHBoxLayout(_progressBar);
    // A stretch at each end keeps the spinner and the text together in the middle.
    barRow->addStretch(1);
    auto *barText = makeLabel(QStringLiteral("Switching Branch..."), ui::font(ui::TextRole::body, QFont::Bold), _progressBar);
    setTextColor(barText, Theme::color(Theme::kWhite));
    barRow->addWidget(new SpinnerRing(Theme::color(Theme::kWhite), 18, 2.2, _progressBar));
    barRow->addSpacing(6);
    barRow->addWidget(barText);
    barRow->addStretch(1);
    return _progressBar;
}

QWidget *RestaurantBranchSwitchDialog::_buildFailedButtons()
{
    // Both buttons sit in one widget, so _render() shows or hides them with a single call.
    _failedButtons = new QWidget(card());
    auto *failedRow = new QHBoxLayout(_failedButtons);
    failedRow->setContentsMargins(0, 0, 0, 0);
    failedRow->setSpacing(10);
    _close = new ui::Button(QStringLiteral("Close"), ui::ButtonVariant::outline, ui::ButtonSize::large, _failedButtons);
    _close->setObjectName(QStringLiteral("SwitchCloseButton"));
    _retry = new ui::Button(QStringLiteral("Retry"), ui::ButtonVariant::primary, ui::ButtonSize::large, _failedButtons);
    _retry->setObjectName(QStringLiteral("SwitchRetryButton"));
    connect(_close, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Retry runs the whole switch again for the same _branch; the earlier error is cleared at its
    // start.
    connect(_retry, &QPushButton::clicked, this, [this] { executeSwitch(); });
    failedRow->addWidget(_close, 1);
    failedRow->addWidget(_retry, 1);
    return _failedButtons;
}

void RestaurantBranchSwitchDialog::_startIconPulse()
{
    // Each 1.5 s loop takes the value from 0 to 1 at its middle and back to 0, so the pulse joins
    // up without a jump. It repeats until _render() stops it.
    _animController = new QVariantAnimation(this);
    _animController->setDuration(1500);
    _animController->setStartValue(0.0);
    _animController->setKeyValueAt(0.5, 1.0);
    _animController->setEndValue(0.0);
    _animController->setEasingCurve(QEasingCurve::InOutQuad);
    _animController->setLoopCount(-1);
    connect(_animController, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // The value is eased a second time, which holds the picture longer near both extremes.
        // Scale runs from 0.95 to 1.05 and rotation from -0.05 to 0.05 radians, turned into
        // degrees when painting. For example, a value of 0.25 eases to 0.0625, giving a scale of
        // about 0.956 and a rotation of about -0.044.
        const qreal t = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(v.toReal());
        _icon->scale = 0.95 + 0.10 * t;
        _icon->rotation = -0.05 + 0.10 * t;
        _icon->update();
    });
    _animController->start();
}

// _isSwitching is tested first because _isSuccess is already false while a switch runs and would
// read as a failure.
RestaurantBranchSwitchDialog::State RestaurantBranchSwitchDialog::state() const
{
    if (_isSwitching)
        return State::switching;
    return _isSuccess ? State::switched : State::failed;
}

// Runs one attempt, the first from the constructor's timer and later ones from "Retry". One
// attempt must end before the next begins, which the card keeps to by hiding "Retry" while
// switching.
QCoro::Task<void> RestaurantBranchSwitchDialog::executeSwitch()
{
    // The coroutine's own copy, so the call does not depend on the dialog's member.
    const RestaurantBranchInfo branch = _branch;
    _isSwitching = true;
    _isSuccess = false;
    _errorMessage.reset();
    // Undoes a name that an earlier answer may have put here.
    _toBranchName = branch.name;
    // Leaving by the back action is barred while the request is out; together with the hidden
    // buttons and the fixed barrier this keeps the card up until an answer comes. Either outcome
    // allows it again.
    setBackAllowed(false);
    _render();
    co_await awaitableConnect(_stores.session.switchBranch(branch), this,
                              [this](const Result<RestaurantBranchInfo> &switched) {
        // A dropped answer is neither success nor failure, so the flags stay as they are and the
        // card closes without showing a result.
        if (!switched && switched.error().kind == ApiErrorKind::dropped) {
            done(QDialog::Rejected); // signed out meanwhile
            return;
        }
        _isSwitching = false;
        _isSuccess = switched.has_value();
        // The answer's name replaces the chosen one, so the card reports the branch that really
        // became active.
        if (switched)
            _toBranchName = switched->name;
        else
            _errorMessage = switched.error().message;
        setBackAllowed(true);
        _render();
    });
}

// "Done" is shown only after a success, so this is the one way out that resets navigation; "Close"
// after a failure leaves the user on the same screen.
void RestaurantBranchSwitchDialog::_onDone()
{
    done(QDialog::Accepted);
    _stores.navigation.resetToDashboard();
}

// Sets every part that depends on the state on each call, not just what changed, so a retry after
// a failure leaves no old colour or text behind. It runs from the constructor, at the start of
// each attempt and when its answer arrives.
void RestaurantBranchSwitchDialog::_render()
{
    const State s = state();
    _icon->state = s;
    _icon->update();
    // start() does nothing on a running animation, so the repeated calls while switching do not
    // restart the pulse; after a failure it begins again from the start value.
    if (s == State::switching)
        _animController->start();
    else
        _animController->stop();

    switch (s) {
    case State::switching:
        _title->setText(QStringLiteral("Switching Branch"));
        setColour(_title, Theme::kTextPrimary);
        break;
    case State::switched:
        _title->setText(QStringLiteral("Branch Switched!"));
        setColour(_title, Theme::kSuccess);
        break;
    case State::failed:
        _title->setText(QStringLiteral("Switch Failed"));
        setColour(_title, Theme::kError);
        break;
    }
    _fromName->setText(_fromBranchName);
    setColour(_fromName, Theme::kTextPrimary);
    _toName->setText(_toBranchName);
    setColour(_toName, s == State::switched ? Theme::kSuccess : Theme::kTextPrimary);
    // _arrow is declared as a plain QWidget, but _buildRouteCard() always makes it an IconLabel,
    // on which this cast relies.
    static_cast<ui::IconLabel *>(_arrow)->setColour(s == State::switched ? Theme::color(Theme::kSuccess)
                                                                          : Theme::color(Theme::kTextSecondary));

    if (s == State::switching) {
        // Names the branch asked for, while the success text below uses _toBranchName, which the
        // answer may have changed.
        _message->setText(QStringLiteral("Switching Branch from ") + _fromBranchName + QStringLiteral(" to ")
                          + _branch.name + QStringLiteral("... Please wait."));
        setColour(_message, Theme::kTextSecondary);
    } else if (s == State::switched) {
        _message->setText(QStringLiteral("Successfully switched to ") + _toBranchName
                          + QStringLiteral(". Your workspace is updated and ready."));
        setColour(_message, Theme::kTextSecondary);
    } else {
        // The failure's own text is shown as it came; an empty one leaves the line blank under the
        // "Switch Failed" title.
        _message->setText(_errorMessage.value_or(QString()));
        setColour(_message, Theme::kError);
    }
    _progressBar->setVisible(s == State::switching);
    _done->setVisible(s == State::switched);
    _failedButtons->setVisible(s == State::failed);
    // The rows just shown or hidden and the new message change the card's height, so an open card
    // is laid out again. The constructor's call comes before the dialog is visible and skips this.
    if (isVisible())
        relayoutCard();
}

} // namespace dinevo
