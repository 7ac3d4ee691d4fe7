#pragma once
// The sign-in page: e-mail and password checked on submit, then handed to
// the session store's login. Shown by the shell's sign-in gate while nobody is
// signed in, and on its own as the root route "/login".

#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace dinevo {

class AuthPageFrame;
class AuthSubmitButton;
class AuthTextField;
class NavigationStore;
class SessionStore;

class RestaurantLoginScreen : public QWidget {
    Q_OBJECT
public:
    RestaurantLoginScreen(SessionStore &session, NavigationStore &navigation, QWidget *parent = nullptr);

    // The sign-in gate of a screen that waits for a session: the sign-in page
    // on its own small navigator (so "Forgot Password?" can lead to the reset
    // page and back), added to the host's stacked layout and shown.
    static QWidget *buildGate(QWidget *host, const QString &objectName, SessionStore &session, NavigationStore &navigation);
    // The page on top of such a gate, if any.
    static QWidget *gatePage(QWidget *gate);

    // Empty when valid, else the message shown under the field.
    static QString validateEmail(const QString &text);
    static QString validatePassword(const QString &text);

    AuthTextField *emailField() const { return _email; }
    AuthTextField *passwordField() const { return _password; }
    AuthSubmitButton *signInButton() const { return _signIn; }
    QCheckBox *rememberMeBox() const { return _rememberBox; }
    QPushButton *rememberMeLabel() const { return _rememberLabel; }
    QPushButton *forgotPasswordLink() const { return _forgot; }
    QPushButton *eyeButton() const { return _eye; }
    AuthPageFrame *frame() const { return _frame; }
    bool rememberMe() const { return _rememberMe; }
    // What the terminal must tell before anyone signs in (an address given
    // at start that is not one, no secure store to remember the session);
    // hidden while there is nothing to tell.
    QLabel *noticeLabel() const { return _notice; }
    static QString noSecureStoreNotice();
    bool obscurePassword() const { return _obscurePassword; }
    bool isLoading() const { return _isLoading; }

    // Validates, signs in and, on success, leads on to the signed-in terminal.
    QCoro::Task<void> handleLogin();

    // Where a sign-in page standing on its own hands a session it signed in:
    // the application leads on from there (set once at start-up). Inside a
    // sign-in gate (a host with the "signInGate" property: the main shell,
    // the tabbed main screen) the gate turns into the terminal by itself.
    static void setSignedInHandler(std::function<void()> handler);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *_buildLoginForm();
    // The form's parts: the notice above the fields (no secure store), the
    // email and password fields with their labels, and "Remember Me" with
    // "Forgot Password?".
    QLabel *_buildNotice(QWidget *form);
    void _addCredentialFields(QVBoxLayout *column, QWidget *form);
    QHBoxLayout *_buildRememberRow(QWidget *form);
    void _setLoading(bool loading);
    void _toggleObscure();
    void _setRememberMe(bool on);
    void _openForgotPassword();
    void _leadOnAfterSignIn();
    QCoro::Task<void> _checkNotices();
    void _showNotices(const QStringList &lines);
    void _fitNotice();

    SessionStore &_session;
    NavigationStore &_navigation;
    AuthPageFrame *_frame = nullptr;
    AuthTextField *_email = nullptr;
    AuthTextField *_password = nullptr;
    QPushButton *_eye = nullptr;
    QCheckBox *_rememberBox = nullptr;
    QPushButton *_rememberLabel = nullptr;
    QPushButton *_forgot = nullptr;
    AuthSubmitButton *_signIn = nullptr;
    QLabel *_notice = nullptr;
    bool _obscurePassword = true;
    bool _rememberMe = true;
    bool _isLoading = false;
};

} // namespace dinevo
