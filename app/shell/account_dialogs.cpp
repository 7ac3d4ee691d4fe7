/*
 * Builds the account pop-ups and turns the user's answer into a value the caller can await. The
 * show() coroutines share one path: fill the card of a new OverlayDialog, wire its buttons,
 * suspend in openAndWait(), then return a bool, an action or a branch. Click handlers run while
 * the coroutine is suspended, so a choice richer than accept or reject travels through a shared
 * pointer written before the dialog closes. The SessionStore is passed in and supplies the user,
 * restaurant and branches; signing out and signing in again go through it too. QPointer guards
 * cover the places where a dialog may be gone by the time code resumes or a notifier fires.
 */
#include "shell/account_dialogs.h"
#include "platform/theme_palette.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"

#include "platform/notices.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/session_store.h"
#include "widgets/app_assets.h"
#include "widgets/overlay_dialog.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/button.h"
#include "widgets/ui/clear_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyNotifier>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace dinevo {

namespace {

// Text label in a theme colour, owned by its parent. The opacity is folded into the text colour,
// so it fades the text and not the whole widget.
QLabel *label(const QString &text, const QFont &font, QRgb colour, QWidget *parent, double opacity = 1)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    setTextColor(l, Theme::color(colour, opacity));
    return l;
}

// Gives the dialogs' buttons one common size, so callers choose only the text and the variant.
ui::Button *button(const QString &text, ui::ButtonVariant variant, QWidget *parent)
{
    return new ui::Button(text, variant, ui::ButtonSize::medium, parent);
}

// The avatar: the maker's logo in a circle with a ring in the seed colour.
class Avatar : public QWidget {
public:
    // The picture is loaded once here, at the widget's fixed 72 by 72 size, so painting only has
    // to draw it.
    explicit Avatar(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(72, 72);
        _picture = AppAssets::pixmap(QStringLiteral("assets/business_tools/quenlar.png"), QSize(72, 72));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half of the 2.5 wide ring pen falls on either side of its path. Insetting by 1.25 makes
        // the ellipse 69.5 across, and the ring's outer edge then lands exactly on the 72 pixel
        // bounds instead of being cut off.
        const QRectF r = QRectF(rect()).adjusted(1.25, 1.25, -1.25, -1.25);
        QPainterPath circle;
        circle.addEllipse(r);
        // The saved state is restored before the ring is drawn. With the circular clip still set,
        // the outer half of the ring would be missing.
        p.save();
        p.setClipPath(circle);
        if (!_picture.isNull()) {
            p.drawPixmap(rect(), _picture);
        } else {
            // Fallback when the picture could not be loaded: a tinted disc with a 36 pixel glyph,
            // centred because (72 - 36) / 2 = 18.
            p.fillRect(r, Theme::color(Theme::kPrimaryContainer));
            ui::paint(p, QRectF(18, 18, 36, 36), ui::Glyph::cloche, Theme::color(Theme::kPrimary), ui::kFineStroke);
        }
        p.restore();
        p.setPen(QPen(Theme::color(Theme::kSeed), 2.5));
        p.drawEllipse(r);
    }

private:
    QPixmap _picture;
};

} // namespace

// ---- LogoutConfirmDialog --------------------------------------------------

QString LogoutConfirmDialog::text(Variant variant)
{
    switch (variant) {
    case Variant::shell:
        return QStringLiteral("Are you sure you want to log out from Dinevo? Your session will be closed securely.");
    case Variant::mainScreen:
        return QStringLiteral("Are you sure you want to log out from this restaurant terminal? Your session token will "
                              "be revoked securely.");
    case Variant::directoryHub:
        return QStringLiteral("Are you sure you want to log out of Dinevo?");
    }
    // Reached only for a value outside the enumeration. The switch has no default, so a compiler
    // that checks enum switches can point out a newly added variant that has no text.
    return {};
}

// The variant decides the wording and whether the icon is shown; the buttons and the result are
// the same for all three. The dialog is only asked here, and the session is left untouched: ending
// it is up to the caller, as confirmAndSignOut does.
QCoro::Task<bool> LogoutConfirmDialog::show(QWidget *context, Variant variant)
{
    OverlayDialog::Options options;
    options.radius = Theme::kRadiusLarge;
    options.minCardWidth = 300;
    options.maxCardWidth = 420;
    auto *dialog = new OverlayDialog(context, options);
    dialog->setObjectName(QStringLiteral("LogoutConfirmDialog"));
    QWidget *card = dialog->card();
    auto *layout = dialog->cardLayout();

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    // The directory hub's dialog has no icon, so its title starts at the card's left edge.
    if (variant != Variant::directoryHub) {
        auto *icon = new PaintedBox({.fill = Theme::color(Theme::kErrorTint), .radius = Theme::kRadiusCard}, card);
        icon->setObjectName(QStringLiteral("LogoutIconCircle"));
        icon->setFixedSize(40, 40);
        auto *iconLayout = new QVBoxLayout(icon);
        iconLayout->setContentsMargins(0, 0, 0, 0);
        iconLayout->addWidget(new ui::IconLabel(ui::Glyph::logout, Theme::color(Theme::kError), 20, ui::kFineStroke, icon), 0,
                              Qt::AlignCenter);
        titleRow->addWidget(icon);
    }
    auto *title = label(QStringLiteral("Confirm Logout"), ui::font(ui::TextRole::title, QFont::ExtraBold), Theme::kTextPrimary, card);
    title->setObjectName(QStringLiteral("DialogTitle"));
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);

    auto *body = label(text(variant), ui::font(ui::TextRole::body), Theme::kTextBody, card);
    body->setObjectName(QStringLiteral("DialogText"));
    body->setWordWrap(true);
    layout->addWidget(body);
    layout->addSpacing(8);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = button(QStringLiteral("Cancel"), ui::ButtonVariant::quiet, card);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    auto *logout = button(QStringLiteral("Logout"), ui::ButtonVariant::danger, card);
    logout->setObjectName(QStringLiteral("LogoutButton"));
    // The two buttons map straight onto the dialog's result code, which is all that show() looks
    // at after the wait.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(logout, &QPushButton::clicked, dialog, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(logout);
    layout->addLayout(buttons);

    // The coroutine suspends here without blocking the event loop. Any way of closing other than
    // accept() counts as a no.
    const int result = co_await dialog->openAndWait();
    co_return result == QDialog::Accepted;
}

// The session is held by reference across two suspensions, so it must outlive the whole task,
// including the time the user takes to answer.
QCoro::Task<bool> confirmAndSignOut(QWidget *context, SessionStore &session, LogoutConfirmDialog::Variant variant)
{
    const bool confirmed = co_await LogoutConfirmDialog::show(context, variant);
    if (!confirmed)
        co_return false;
    const Result<Done> signedOut = co_await session.logout();
    if (signedOut)
        notice::info(QStringLiteral("Logged out successfully."));
    else
        notice::error(signedOut.error().message);
    // The answer comes from the session's state, not from the result of logout(). A logout that
    // reports an error but leaves isLoggedIn false therefore still returns true, after the error
    // has been shown.
    co_return !session.isLoggedIn.value();
}

QString welcomeBackText(const QString &name)
{
    return QStringLiteral("Welcome back, ") + name + QStringLiteral("! Logged in successfully.");
}

// ---- SessionExpiredDialog ---------------------------------------------------

namespace {

// "Sign In" of the session-expired dialog: one attempt at a time; the
// dialog closes with the outcome, or stays for another try after a refusal.
QCoro::Task<void> signInAgain(QPointer<OverlayDialog> dialog, SessionStore *session, QPointer<QLineEdit> password,
                              QPointer<QPushButton> signIn)
{
    // The disabled button doubles as the "attempt running" flag. Return in the password field gets
    // here without going through the button, so its enabled state has to be checked by hand:
    // pressing Return twice quickly starts one request, and the second call ends here. An empty
    // password is ignored without a message.
    if (!dialog || !session || !password || !signIn || password->text().isEmpty() || !signIn->isEnabled())
        co_return;
    // Must come before the co_await, since further clicks and Return presses can arrive while the
    // request is pending.
    signIn->setEnabled(false);
    // The password text is read before the coroutine suspends, so the request does not depend on
    // the field staying alive. The session is a plain pointer used again after the wait, so it has
    // to outlive the request.
    const Result<SessionStore::Reauthentication> outcome = co_await session->reauthenticate(password->text());
    // Said whether or not the dialog is still there.
    if (!outcome && !outcome.error().message.isEmpty())
        notice::error(outcome.error().message);
    else if (outcome && *outcome == SessionStore::Reauthentication::sameUser)
        notice::success(welcomeBackText(session->userName.value()));
    // The widgets may have been destroyed during the wait, so the check made on entry no longer
    // holds and is repeated before they are touched.
    if (!dialog || !password || !signIn)
        co_return;
    signIn->setEnabled(true);
    // Three outcomes: a failure keeps the dialog open with the password selected, so typing
    // replaces it; the same user makes show() return true; a different user closes the dialog and
    // makes it return false.
    if (!outcome)
        password->selectAll();
    else if (*outcome == SessionStore::Reauthentication::sameUser)
        dialog->accept();
    else
        dialog->done(QDialog::Rejected); // reject() is the back action, which this dialog refuses
}

} // namespace

QCoro::Task<bool> SessionExpiredDialog::show(QWidget *context, SessionStore *session)
{
    // Without a user there is no e-mail to sign in with, so nothing opens and the caller gets the
    // same false as for "Sign Out". This check is also what allows currentUser to be dereferenced
    // further down.
    if (!session || !session->currentUser.value())
        co_return false;
    OverlayDialog::Options options;
    options.radius = Theme::kRadiusLarge;
    options.minCardWidth = 300;
    options.maxCardWidth = 420;
    // Together with setBackAllowed(false) this shuts off dismissal by a tap outside or by the back
    // action, so the user has to sign in or choose "Sign Out".
    options.barrierDismissible = false;
    auto *dialog = new OverlayDialog(context, options);
    dialog->setObjectName(QStringLiteral("SessionExpiredDialog"));
    dialog->setBackAllowed(false);
    QWidget *card = dialog->card();
    auto *layout = dialog->cardLayout();

    auto *title = label(QStringLiteral("Session Expired"), ui::font(ui::TextRole::title, QFont::ExtraBold), Theme::kTextPrimary, card);
    title->setObjectName(QStringLiteral("DialogTitle"));
    layout->addWidget(title);
    const QString email = session->currentUser.value()->email;
    auto *body = label(QStringLiteral("The server no longer accepts this session. Sign in again as %1 to carry on; "
                                      "this screen and the order in hand stay as they are.")
                           .arg(email),
                       ui::font(ui::TextRole::body), Theme::kTextBody, card);
    body->setObjectName(QStringLiteral("DialogText"));
    // A QLabel otherwise guesses the format from its content; plain text makes the inserted e-mail
    // appear character for character.
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    layout->addWidget(body);
    auto *password = new QLineEdit(card);
    password->setObjectName(QStringLiteral("ReauthPasswordField"));
    password->setProperty("variant", "filled");
    password->setEchoMode(QLineEdit::Password);
    password->setPlaceholderText(QStringLiteral("Password"));
    layout->addWidget(password);
    layout->addSpacing(8);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *signOut = button(QStringLiteral("Sign Out"), ui::ButtonVariant::outline, card);
    signOut->setObjectName(QStringLiteral("CancelButton"));
    auto *signIn = button(QStringLiteral("Sign In"), ui::ButtonVariant::primary, card);
    signIn->setObjectName(QStringLiteral("ReauthSignInButton"));
    buttons->addWidget(signOut);
    buttons->addWidget(signIn);
    layout->addLayout(buttons);

    QPointer<OverlayDialog> guard(dialog);
    QPointer<QLineEdit> passwordGuard(password);
    QPointer<QPushButton> signInGuard(signIn);
    // Only closes the dialog with a false answer; the session is not ended here.
    QObject::connect(signOut, &QPushButton::clicked, dialog, [dialog] { dialog->done(QDialog::Rejected); });
    // The lambda is not a coroutine itself. It passes copies into signInAgain, whose parameters
    // live in that coroutine's own frame, so a running attempt does not rely on the captures,
    // which go away with the connection. The returned task is not awaited: the attempt reports
    // through notices and by closing the dialog.
    auto submit = [guard, session, passwordGuard, signInGuard] { signInAgain(guard, session, passwordGuard, signInGuard); };
    QObject::connect(signIn, &QPushButton::clicked, dialog, submit);
    QObject::connect(password, &QLineEdit::returnPressed, dialog, submit);
    // The dialog is not shown yet; Qt remembers the focus request and applies it once the field
    // becomes visible, so the user can type at once.
    password->setFocus();

    const int result = co_await dialog->openAndWait();
    co_return result == QDialog::Accepted;
}

// ---- ProfileDialog --------------------------------------------------------

QString ProfileDialog::displayName(const std::optional<RestaurantAuthUser> &user,
                                   const std::optional<RestaurantInfo> &restaurant)
{
    // A user record wins by being present, even if its name is empty; the restaurant's name is
    // used only when there is no user at all.
    if (user)
        return user->name;
    if (restaurant)
        return restaurant->name;
    return QStringLiteral("Dinevo Admin");
}

QString ProfileDialog::displayEmail(const std::optional<RestaurantAuthUser> &user)
{
    return user ? user->email : QStringLiteral("admin@dinevo.app");
}

QString ProfileDialog::roleChip(const std::optional<RestaurantAuthUser> &user)
{
    // Only the first role counts: with "cashier" and "waiter" the chip reads "CASHIER". The
    // emptiness check also protects first(), which must not be called on an empty list.
    if (!user || user->roles.isEmpty())
        return QStringLiteral("MANAGER");
    return user->roles.first().toUpper();
}

QCoro::Task<ProfileDialog::Action> ProfileDialog::show(QWidget *context, SessionStore *session)
{
    OverlayDialog::Options options;
    options.radius = Theme::kRadiusCard;
    options.minCardWidth = 300;
    options.maxCardWidth = 380;
    auto *dialog = new OverlayDialog(context, options);
    dialog->setObjectName(QStringLiteral("ProfileDialog"));
    QWidget *card = dialog->card();
    auto *layout = dialog->cardLayout();
    layout->setSpacing(6);

    // Read once, when the dialog is built, so later session changes do not alter an open dialog. A
    // null session is allowed and leads to the default texts of the three helpers above.
    const auto user = session ? session->currentUser.value() : std::nullopt;
    const auto restaurant = session ? session->currentRestaurant.value() : std::nullopt;

    layout->addWidget(new Avatar(card), 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    auto *name = label(displayName(user, restaurant), ui::font(ui::TextRole::title, QFont::ExtraBold), Theme::kTextPrimary, card);
    name->setObjectName(QStringLiteral("ProfileName"));
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    auto *email = label(displayEmail(user), ui::font(ui::TextRole::label, QFont::Normal), Theme::kTextSecondary, card);
    email->setObjectName(QStringLiteral("ProfileEmail"));
    email->setAlignment(Qt::AlignCenter);
    layout->addWidget(email);
    auto *role = new PaintedLabel(
        roleChip(user), {.fill = Theme::color(Theme::kPrimary, 0.1), .radius = Theme::kRadiusControl, .text = Theme::color(Theme::kPrimary)},
        card);
    role->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold, 0.8));
    role->setContentsMargins(15, 4, 15, 4);
    role->setObjectName(QStringLiteral("ProfileRoleChip"));
    layout->addWidget(role, 0, Qt::AlignHCenter);
    layout->addSpacing(14);

    // Starts as none, which is what any dismissal without a button returns. It is shared because
    // both click handlers write to it, and their copies keep it alive independently of this
    // coroutine's frame.
    auto result = std::make_shared<Action>(Action::none);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto *settings = button(QStringLiteral("Settings"), ui::ButtonVariant::outline, card);
    settings->setObjectName(QStringLiteral("ProfileSettingsButton"));
    settings->setIcon(ui::icon(ui::Glyph::settings, Theme::color(Theme::kPrimary), 16, ui::kFineStroke));
    auto *logout = button(QStringLiteral("Logout"), ui::ButtonVariant::danger, card);
    logout->setObjectName(QStringLiteral("ProfileLogoutButton"));
    logout->setIcon(ui::icon(ui::Glyph::logout, Theme::color(Theme::kWhite), 16, ui::kFineStroke));
    // The action is stored before accept(), because closing the dialog is what lets the waiting
    // coroutine go on and read it. The logout handler follows the same order.
    QObject::connect(settings, &QPushButton::clicked, dialog, [dialog, result] {
        *result = Action::settings;
        dialog->accept();
    });
    QObject::connect(logout, &QPushButton::clicked, dialog, [dialog, result] {
        *result = Action::logout;
        dialog->accept();
    });
    buttons->addWidget(settings, 1);
    buttons->addWidget(logout, 1);
    layout->addLayout(buttons);

    // The dialog's result code is ignored: both buttons accept, so only the stored action tells
    // them apart.
    co_await dialog->openAndWait();
    co_return *result;
}

// ---- BranchPickerSheet ----------------------------------------------------

namespace {

using BranchChoice = std::shared_ptr<std::optional<RestaurantBranchInfo>>;

// The sheet's grab handle and "Select Active Branch".
void addSheetHeader(QVBoxLayout *layout, QWidget *card)
{
    auto *handle = new PaintedBox(ui::dotLook(Theme::color(Theme::kBorderStrong)), card);
    handle->setObjectName(QStringLiteral("SheetHandle"));
    handle->setFixedSize(44, 5);
    layout->addWidget(handle, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    auto *title = label(QStringLiteral("Select Active Branch"), ui::font(ui::TextRole::title, QFont::ExtraBold), Theme::kTextPrimary, card);
    title->setObjectName(QStringLiteral("SheetTitle"));
    layout->addWidget(title);
}

// A branch's row: the store glyph and its name, a check on the active one,
// which the shell's sheet tints and the main screen's fills dark. A tap
// chooses the branch and closes the sheet.
QWidget *branchRow(const RestaurantBranchInfo &branch, bool isActive, BranchPickerSheet::Variant variant,
                   QWidget *rowsHolder, QPointer<OverlayDialog> guard, BranchChoice chosen)
{
    using Variant = BranchPickerSheet::Variant;
    // These are the colours of an inactive row, the same in both variants; the branches below
    // override them for the active one.
    QColor iconColour = Theme::color(Theme::kTextSecondary);
    PaintedLook look{.fill = Theme::color(Theme::kSlate50),
                     .border = Theme::color(Theme::kBorder),
                     .radius = Theme::kRadiusMedium,
                     .hoverFill = Theme::color(Theme::kSeed, 0.05)};
    QRgb nameColour = Theme::kTextPrimary;
    if (isActive && variant == Variant::shell) {
        iconColour = Theme::color(Theme::kSuccess);
        look.fill = Theme::color(Theme::kSeed, 0.08);
        look.border = Theme::color(Theme::kSeed, 0.35);
    } else if (isActive) {
        iconColour = Theme::color(Theme::kWhite);
        look.fill = Theme::color(Theme::kSlate);
        // Border and fill share one colour, so the dark row shows no separate outline.
        look.border = look.fill;
        look.hoverFill = Theme::color(Theme::kWhite, 0.06);
        nameColour = Theme::kWhite;
    }
    // The button's own text stays empty, as the glyph, name and check are child widgets laid out
    // on top of it.
    auto *row = new PaintedButton(QString(), look, rowsHolder);
    row->setObjectName(QStringLiteral("BranchRow"));
    row->setProperty("branchId", branch.id);
    row->setProperty("isActive", isActive);
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(52);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(14, 0, 14, 0);
    rowLayout->setSpacing(12);
    rowLayout->addWidget(new ui::IconLabel(ui::Glyph::storefront, iconColour, 20, ui::kFineStroke, row));
    auto *name = label(branch.name, ui::font(ui::TextRole::body, isActive ? QFont::ExtraBold : QFont::DemiBold), nameColour, row);
    // Lets mouse events over the name go to the row, so a tap on the text chooses the branch like
    // a tap anywhere else on it.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    rowLayout->addWidget(name, 1);
    if (isActive)
        rowLayout->addWidget(new ui::IconLabel(ui::Glyph::checkCircle,
                                                 variant == Variant::shell ? Theme::color(Theme::kSuccess)
                                                                           : Theme::color(Theme::kWhite),
                                                 20, ui::kFineStroke, row));
    // The branch is captured by value, since the list it came from is gone once the rows are
    // filled. It is stored before accept(), which wakes the coroutine that reads it.
    QObject::connect(row, &QPushButton::clicked, guard, [guard, chosen, branch] {
        *chosen = branch;
        if (guard)
            guard->accept();
    });
    return row;
}

// The rows anew from the session's branches; the shell's sheet says when
// there are none.
void fillBranchRows(QWidget *rowsHolder, QVBoxLayout *rows, SessionStore *session, BranchPickerSheet::Variant variant,
                    QPointer<OverlayDialog> guard, BranchChoice chosen)
{
    // Old rows are removed first, so running this again replaces the rows instead of adding a
    // second set.
    ui::clearLayout(rows);
    const QList<RestaurantBranchInfo> list = session ? session->branches.value() : QList<RestaurantBranchInfo>{};
    const auto active = session ? session->activeBranch.value() : std::nullopt;
    // The main screen's sheet gets no such label: with an empty list it shows just its header. A
    // null session ends up here too, as an empty list.
    if (list.isEmpty() && variant == BranchPickerSheet::Variant::shell) {
        auto *empty = label(QStringLiteral("No branches available"), ui::font(ui::TextRole::body), Theme::kTextSecondary, rowsHolder);
        empty->setObjectName(QStringLiteral("NoBranchesLabel"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(60);
        rows->addWidget(empty);
    }
    // Rows are matched by id, so a renamed branch stays marked as active. With no active branch,
    // no row is marked.
    for (const RestaurantBranchInfo &branch : list)
        rows->addWidget(branchRow(branch, active && active->id == branch.id, variant, rowsHolder, guard, chosen));
}

} // namespace

QCoro::Task<std::optional<RestaurantBranchInfo>> BranchPickerSheet::show(QWidget *context,
                                                                         SessionStore *session, Variant variant)
{
    OverlayDialog::Options options;
    options.placement = OverlayDialog::Placement::bottomSheet;
    options.radius = Theme::kRadiusPanel;
    options.minCardWidth = 360;
    options.maxCardWidth = 640;
    auto *dialog = new OverlayDialog(context, options);
    dialog->setObjectName(QStringLiteral("BranchPickerSheet"));
    QWidget *card = dialog->card();
    auto *layout = dialog->cardLayout();
    layout->setContentsMargins(20, 10, 20, 24);
    layout->setSpacing(8);
    addSheetHeader(layout, card);

    auto *rowsHolder = new QWidget(card);
    auto *rows = new QVBoxLayout(rowsHolder);
    rows->setContentsMargins(0, 4, 0, 0);
    rows->setSpacing(6);
    layout->addWidget(rowsHolder);

    // Stays empty until a row is tapped, so a dismissed sheet returns no branch. The rows'
    // handlers share it with this coroutine, and rebuilding the rows keeps the same holder.
    auto chosen = std::make_shared<std::optional<RestaurantBranchInfo>>();
    QPointer<OverlayDialog> guard(dialog);
    // The guard is tested first because rowsHolder and rows are plain pointers into the dialog's
    // content and must not be used once the dialog is gone.
    auto rebuild = [guard, rowsHolder, rows, session, variant, chosen]() {
        if (guard)
            fillBranchRows(rowsHolder, rows, session, variant, guard, chosen);
    };
    // Notifiers report only later changes, so the first fill has to be done by hand.
    rebuild();
    // A QPropertyNotifier unsubscribes when it is destroyed. Keeping them in this coroutine's
    // frame holds the subscriptions across the wait and ends them when the function returns.
    std::vector<QPropertyNotifier> notifiers;
    if (session) {
        // The shell's sheet follows the branch list while open; both follow the active branch.
        if (variant == Variant::shell)
            notifiers.push_back(session->branches.addNotifier(rebuild));
        // A rebuild rereads the branch list as well, so the main screen's sheet picks up a changed
        // list the next time the active branch changes.
        notifiers.push_back(session->activeBranch.addNotifier(rebuild));
    }
    co_await dialog->openAndWait();
    co_return *chosen;
}

} // namespace dinevo
