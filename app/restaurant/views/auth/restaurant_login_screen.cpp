#include "restaurant/views/auth/restaurant_login_screen.h"

#include "navigation/content_navigator.h"
#include "navigation/restaurant_navigation_service.h"
#include "platform/app_settings.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/services/secure_credential_store.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "shell/account_dialogs.h"
#include "restaurant/views/auth/restaurant_forgot_password_screen.h"
#include "shell/auth_form_widgets.h"
#include "widgets/ui/awaitable_connect.h"
#include "shell/auth_page_frame.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/link_button.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace dinevo {

QString RestaurantLoginScreen::validateEmail(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Please enter your email address");
    if (!text.contains(QLatin1Char('@')) || !text.contains(QLatin1Char('.')))
        return QStringLiteral("Please enter a valid email address");
    return {};
}

QString RestaurantLoginScreen::validatePassword(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Please enter your password");
    return {};
}

RestaurantLoginScreen::RestaurantLoginScreen(SessionStore &session, NavigationStore &navigation, QWidget *parent)
    : QWidget(parent), _session(session), _navigation(navigation)
{
    setObjectName(QStringLiteral("RestaurantLoginScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _frame = new AuthPageFrame(_buildLoginForm(), 36, this);
    layout->addWidget(_frame);
    _checkNotices();
}

QString RestaurantLoginScreen::noSecureStoreNotice()
{
    return QStringLiteral("This computer has no secure password store, so Dinevo cannot remember your sign-in: "
                          "you will sign in again each time it starts.");
}

QCoro::Task<void> RestaurantLoginScreen::_checkNotices()
{
    QStringList lines = AppSettings::commandLineProblems();
    _showNotices(lines);
    QPointer<RestaurantLoginScreen> self(this);
    // The store the terminal keeps the sign-in token in.
    const std::shared_ptr<SecureCredentialStore> store = SecureCredentialStore::shared();
    const bool canRemember = co_await store->isPersistent();
    if (!self || canRemember)
        co_return;
    // Nothing of the session would outlive this run: "Remember Me" is off
    // and says why.
    _setRememberMe(false);
    _rememberBox->setEnabled(false);
    _rememberLabel->setEnabled(false);
    _rememberLabel->setToolTip(noSecureStoreNotice());
    lines.append(noSecureStoreNotice());
    _showNotices(lines);
}

void RestaurantLoginScreen::_showNotices(const QStringList &lines)
{
    _notice->setText(lines.join(QLatin1Char('\n')));
    _notice->setVisible(!lines.isEmpty());
    _fitNotice();
}

void RestaurantLoginScreen::_fitNotice()
{
    if (!_notice->isVisible())
        return;
    // Measured with the font it is drawn in, at the width it has, with a
    // line to spare for the wrap the style may take differently.
    const QFontMetrics metrics(_notice->font());
    const int needed = metrics.boundingRect(QRect(0, 0, qMax(1, _notice->contentsRect().width()), 100000),
                                            Qt::TextWordWrap, _notice->text()).height()
        + metrics.lineSpacing();
    if (needed != _notice->height())
        _notice->setFixedHeight(needed);
}

QWidget *RestaurantLoginScreen::_buildLoginForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("LoginForm"));
    form->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(makeAuthTitle(QStringLiteral("Sign In"), form));
    column->addSpacing(6);
    column->addWidget(makeAuthSubtitle(
        QStringLiteral("Welcome back! Enter your credentials to access your restaurant terminal."), form));
    column->addSpacing(18);
    column->addWidget(_buildNotice(form));
    column->addSpacing(10);

    _addCredentialFields(column, form);

    column->addLayout(_buildRememberRow(form));
    column->addSpacing(24);

    _signIn = new AuthSubmitButton(QStringLiteral("Sign In"), form);
    _signIn->setObjectName(QStringLiteral("SignInButton"));
    connect(_signIn, &QPushButton::clicked, this, [this] { handleLogin(); });
    column->addWidget(_signIn);
    return form;
}

QLabel *RestaurantLoginScreen::_buildNotice(QWidget *form)
{
    _notice = new QLabel(form);
    _notice->setObjectName(QStringLiteral("SignInNotice"));
    _notice->setWordWrap(true);
    _notice->setTextFormat(Qt::PlainText);
    _notice->setFont(ui::font(ui::TextRole::label));
    setTextColor(_notice, Theme::color(Theme::kAmber));
    _notice->hide();
    _notice->installEventFilter(this); // keeps the room its lines need
    return _notice;
}

void RestaurantLoginScreen::_addCredentialFields(QVBoxLayout *column, QWidget *form)
{
    column->addWidget(makeAuthFieldLabel(QStringLiteral("Email Address"), form));
    column->addSpacing(8);
    _email = new AuthTextField(QStringLiteral("Enter your email"), ui::Glyph::mail, &validateEmail, form);
    _email->setObjectName(QStringLiteral("LoginEmailField"));
    _email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    column->addWidget(_email);
    column->addSpacing(18);

    column->addWidget(makeAuthFieldLabel(QStringLiteral("Password"), form));
    column->addSpacing(8);
    _password = new AuthTextField(QStringLiteral("••••••••"), ui::Glyph::lock, &validatePassword, form);
    _password->setObjectName(QStringLiteral("LoginPasswordField"));
    _password->lineEdit()->setEchoMode(QLineEdit::Password);
    _eye = _password->addSuffixButton(ui::Glyph::eyeOff, QStringLiteral("PasswordEyeButton"));
    connect(_eye, &QPushButton::clicked, this, &RestaurantLoginScreen::_toggleObscure);
    column->addWidget(_password);
    column->addSpacing(14);

    connect(_email, &AuthTextField::submitted, this, [this] { _password->lineEdit()->setFocus(); });
    connect(_password, &AuthTextField::submitted, this, [this] { handleLogin(); });
}

QHBoxLayout *RestaurantLoginScreen::_buildRememberRow(QWidget *form)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    _rememberBox = new QCheckBox(form);
    _rememberBox->setObjectName(QStringLiteral("RememberMeBox"));
    _rememberBox->setChecked(true);
    _rememberBox->setCursor(Qt::PointingHandCursor);
    connect(_rememberBox, &QCheckBox::toggled, this, [this](bool on) { _rememberMe = on; });
    _rememberLabel = new ui::LinkButton(QStringLiteral("Remember Me"),
                                        {.text = Theme::color(Theme::kWhite, 0.8), .underlineOnHover = false}, form);
    _rememberLabel->setObjectName(QStringLiteral("RememberMeLabel"));
    _rememberLabel->setFont(ui::font(ui::TextRole::label));
    connect(_rememberLabel, &QPushButton::clicked, this, [this] { _setRememberMe(!_rememberMe); });
    _forgot = new ui::LinkButton(QStringLiteral("Forgot Password?"), {.text = Theme::color(Theme::kAuthLink)}, form);
    _forgot->setObjectName(QStringLiteral("ForgotPasswordLink"));
    _forgot->setFont(ui::font(ui::TextRole::strong));
    connect(_forgot, &QPushButton::clicked, this, &RestaurantLoginScreen::_openForgotPassword);
    row->addWidget(_rememberBox);
    row->addWidget(_rememberLabel);
    row->addStretch(1);
    row->addWidget(_forgot);
    return row;
}

void RestaurantLoginScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The keyboard starts in the e-mail field, so a typed password never
    // lands in clear text elsewhere.
    if (!_isLoading && !_password->lineEdit()->hasFocus())
        _email->lineEdit()->setFocus();
}

bool RestaurantLoginScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The form keeps the height of its size hint, which counts the notice's
    // lines at a width of its own: at the width it gets, the notice asks
    // for the height all its lines take.
    if (watched == _notice && event->type() == QEvent::Resize)
        _fitNotice();
    return QWidget::eventFilter(watched, event);
}

void RestaurantLoginScreen::_toggleObscure()
{
    _obscurePassword = !_obscurePassword;
    _password->lineEdit()->setEchoMode(_obscurePassword ? QLineEdit::Password : QLineEdit::Normal);
    _eye->setIcon(ui::icon(_obscurePassword ? ui::Glyph::eyeOff : ui::Glyph::eye,
                                   Theme::color(Theme::kTextSecondary), 20, ui::kFineStroke));
}

void RestaurantLoginScreen::_setRememberMe(bool on)
{
    _rememberMe = on;
    _rememberBox->setChecked(on);
}

void RestaurantLoginScreen::_setLoading(bool loading)
{
    _isLoading = loading;
    _signIn->setLoading(loading);
}

namespace {

// The sign-in with what came of it said as it ends, whether or not the page
// is still there (a sign-in gate turns into the terminal as the session
// starts): the welcome once the dashboard has been read, or the refusal.
QCoro::Task<Result<RestaurantAuthUser>> toldSignIn(QCoro::Task<Result<RestaurantAuthUser>> signingIn)
{
    Result<RestaurantAuthUser> signedIn = co_await std::move(signingIn);
    tellOutcome(signedIn, signedIn ? welcomeBackText(signedIn->name) : QString());
    co_return signedIn;
}

} // namespace

QCoro::Task<void> RestaurantLoginScreen::handleLogin()
{
    // One sign-in at a time: Return pressed again while the reply is awaited
    // sends nothing.
    if (_isLoading)
        co_return;
    // Both fields report their message; nothing is sent while one is invalid,
    // and the keyboard goes to the first field in error.
    const bool emailOk = _email->validate();
    const bool passwordOk = _password->validate();
    if (!emailOk || !passwordOk) {
        (emailOk ? _password : _email)->lineEdit()->setFocus();
        co_return;
    }

    _setLoading(true);
    const QString email = _email->text().trimmed();
    const QString password = _password->text();
    co_await awaitableConnect(toldSignIn(_session.login(email, password, _rememberMe)), this,
                              [this](const Result<RestaurantAuthUser> &signedIn) {
                                  _setLoading(false);
                                  if (!signedIn) {
                                      // The refusal has been said; the fields keep their text and
                                      // the password is ready to be typed again.
                                      _password->lineEdit()->setFocus();
                                      _password->lineEdit()->selectAll();
                                      return;
                                  }
                                  _email->clear();
                                  _password->clear();
                                  _navigation.resetToDashboard();
                                  _leadOnAfterSignIn();
                              });
}

namespace {

std::function<void()> &signedInHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void RestaurantLoginScreen::setSignedInHandler(std::function<void()> handler)
{
    signedInHandler() = std::move(handler);
}

void RestaurantLoginScreen::_leadOnAfterSignIn()
{
    // Inside a sign-in gate (the shell's, the tabbed main screen's) the gate
    // turns into the terminal by itself. A sign-in page standing on its own
    // hands the session to the application, which leads on.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (w->property("signInGate").toBool())
            return;
    if (const auto &handler = signedInHandler())
        handler();
}

void RestaurantLoginScreen::_openForgotPassword()
{
    ContentNavigator *navigator = nearestNavigator(this);
    if (!navigator)
        navigator = RestaurantNavigationService::rootNavigator();
    if (navigator)
        navigator->push(new RestaurantForgotPasswordScreen(_session, _navigation));
}

QWidget *RestaurantLoginScreen::buildGate(QWidget *host, const QString &objectName, SessionStore &session,
                                          NavigationStore &navigation)
{
    auto *navigator = new ContentNavigator(host);
    navigator->setObjectName(objectName);
    navigator->push(new RestaurantLoginScreen(session, navigation), QStringLiteral("/login"));
    auto *stack = static_cast<QStackedLayout *>(host->layout());
    stack->addWidget(navigator);
    stack->setCurrentWidget(navigator);
    return navigator;
}

QWidget *RestaurantLoginScreen::gatePage(QWidget *gate)
{
    auto *navigator = qobject_cast<ContentNavigator *>(gate);
    return navigator && navigator->top() ? navigator->top()->page() : nullptr;
}

} // namespace dinevo
