/*
 * Runs a reset request on one page with two states, the form and the confirmation, both built up
 * front with the confirmation hidden. Return in the email field and a click on the send button
 * lead to the same coroutine, which validates, marks the page as loading, awaits the session store
 * and switches state on success. That switch goes one way: nothing here brings the form back. The
 * back link works in either state.
 */
#include "restaurant/views/auth/restaurant_forgot_password_screen.h"

#include "navigation/content_navigator.h"
#include "navigation/restaurant_navigation_service.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/views/auth/restaurant_login_screen.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "shell/auth_form_widgets.h"
#include "shell/auth_page_frame.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/link_button.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/box_looks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace dinevo {

namespace {
const QString kRequestText = QStringLiteral(
    "Enter your registered email address below and we'll send you instructions to reset your account password.");
const QString kSentText = QStringLiteral(
    "Check your email inbox for a link to reset your account password. If you don't receive it shortly, check your spam folder.");
} // namespace

// Both stores are kept by reference, so they must outlive the page.
RestaurantForgotPasswordScreen::RestaurantForgotPasswordScreen(SessionStore &session, NavigationStore &navigation,
                                                               QWidget *parent)
    : QWidget(parent), _session(session), _navigation(navigation)
{
    setObjectName(QStringLiteral("RestaurantForgotPasswordScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // _buildForm() runs before the frame is constructed, so _frame is still null inside it.
    _frame = new AuthPageFrame(_buildForm(), 40, this);
    layout->addWidget(_frame);
}

QWidget *RestaurantForgotPasswordScreen::_buildForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("ResetForm"));
    form->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    // The column adds no spacing of its own, so each gap is exactly the addSpacing() written for
    // it.
    column->setSpacing(0);

    column->addWidget(makeAuthTitle(QStringLiteral("Forgot Password"), form));
    column->addSpacing(8);
    _explanation = makeAuthSubtitle(kRequestText, form);
    _explanation->setObjectName(QStringLiteral("ResetExplanation"));
    column->addWidget(_explanation);
    column->addSpacing(28);

    // Label, field and button share one container so that handleReset() can hide them in one call;
    // hidden, it takes no room and the confirmation moves up into its place.
    _requestPart = new QWidget(form);
    auto *request = new QVBoxLayout(_requestPart);
    request->setContentsMargins(0, 0, 0, 0);
    request->setSpacing(0);
    request->addWidget(makeAuthFieldLabel(QStringLiteral("Registered Email Address"), _requestPart));
    request->addSpacing(8);
    _email = new AuthTextField(QStringLiteral("manager@restaurant.com"), ui::Glyph::mail,
                               &RestaurantLoginScreen::validateEmail, _requestPart);
    _email->setObjectName(QStringLiteral("ResetEmailField"));
    // A QCoro task starts at once and runs on after its Task object is dropped, so the handler
    // need not keep what handleReset() returns.
    connect(_email, &AuthTextField::submitted, this, [this] { handleReset(); });
    request->addWidget(_email);
    request->addSpacing(24);
    _send = new AuthSubmitButton(QStringLiteral("Send Reset Instructions"), _requestPart);
    _send->setObjectName(QStringLiteral("SendResetButton"));
    connect(_send, &QPushButton::clicked, this, [this] { handleReset(); });
    request->addWidget(_send);
    column->addWidget(_requestPart);

    _confirmation = new PaintedBox(ui::noticeLook(Theme::kSuccess), form);
    _confirmation->setObjectName(QStringLiteral("ResetConfirmation"));
    auto *confirmRow = new QHBoxLayout(_confirmation);
    confirmRow->setContentsMargins(16, 14, 16, 14);
    confirmRow->setSpacing(12);
    confirmRow->addWidget(new ui::IconLabel(ui::Glyph::mailCheck, Theme::color(Theme::kEmerald300), 26, ui::kFineStroke,
                                              _confirmation));
    auto *confirmText = new QLabel(QStringLiteral("Reset instructions sent! Please check your email inbox."), _confirmation);
    confirmText->setWordWrap(true);
    ui::setTextLook(confirmText, ui::TextRole::body, QFont::DemiBold, Theme::color(Theme::kEmerald100));
    confirmRow->addWidget(confirmText, 1);
    // An explicitly hidden child stays hidden when the page itself is shown, until handleReset()
    // shows it.
    _confirmation->hide();
    column->addWidget(_confirmation);
    column->addSpacing(24);

    _back = new ui::LinkButton(QStringLiteral("Back to Sign In"),
                               {.text = Theme::color(Theme::kAuthLink), .padding = 4}, form);
    _back->setObjectName(QStringLiteral("BackToSignInLink"));
    _back->setIcon(ui::icon(ui::Glyph::arrowLeft, Theme::color(Theme::kAuthLink), 16, ui::kFineStroke));
    _back->setIconSize(QSize(16, 16));
    _back->setFont(ui::font(ui::TextRole::body, QFont::Bold));
    connect(_back, &QPushButton::clicked, this, &RestaurantForgotPasswordScreen::_backToSignIn);
    column->addWidget(_back, 0, Qt::AlignHCenter);
    return form;
}

QCoro::Task<void> RestaurantForgotPasswordScreen::handleReset()
{
    // One request at a time: Return pressed again while it runs sends nothing.
    if (_isLoading || !_email->validate())
        co_return;
    // Set before anything is awaited: no suspension lies between the test above and this line, so
    // a second call cannot slip in between.
    _isLoading = true;
    _send->setLoading(true);
    auto sending = toldInBackendWords(_session.sendPasswordResetLink(_email->text().trimmed()),
                                      QStringLiteral("Reset link sent to your email!"));
    // The page is touched only inside the callback, not after the co_await. A coroutine can
    // outlive the widget that started it, so code added after this call must first make sure the
    // page still exists.
    co_await awaitableConnect(std::move(sending), this, [this](const Result<QString> &sent) {
        // Loading ends for either outcome, before the result is looked at, so a refused request
        // leaves the form ready for another try with the address still in the field.
        _isLoading = false;
        _send->setLoading(false);
        // _emailSent makes the switch happen once; a later success changes nothing more on the
        // page.
        if (sent && !_emailSent) {
            _emailSent = true;
            _explanation->setText(kSentText);
            _requestPart->hide();
            _confirmation->show();
        }
    });
}

void RestaurantForgotPasswordScreen::_backToSignIn()
{
    // Back to the sign-in page below this one; when there is none, a new one
    // takes this page's place.
    ContentNavigator *navigator = nearestNavigator(this);
    // The nearest navigator comes first, so a page opened inside a sign-in gate goes back within
    // the gate's own stack; the root navigator is the fallback.
    if (!navigator)
        navigator = RestaurantNavigationService::rootNavigator();
    // With no navigator at all the click does nothing.
    if (!navigator)
        return;
    // pop() is not told which page to remove, so the top entry must hold this page first. With
    // sign-in below, the stack pops back to it; with this page alone, a new sign-in page replaces
    // it.
    if (navigator->canPop() && navigator->top() && navigator->top()->page() == this)
        navigator->pop();
    else
        navigator->pushReplacement(new RestaurantLoginScreen(_session, _navigation));
}

} // namespace dinevo
