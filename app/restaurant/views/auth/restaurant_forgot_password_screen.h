#pragma once
// The password-reset page: asks the backend to e-mail a reset link for the
// address given, then shows the confirmation in place of the form.

#include <QWidget>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace dinevo {

class AuthPageFrame;
class AuthSubmitButton;
class AuthTextField;
class NavigationStore;
class SessionStore;

class RestaurantForgotPasswordScreen : public QWidget {
    Q_OBJECT
public:
    // The navigation store goes on to the sign-in page this one leads back to.
    RestaurantForgotPasswordScreen(SessionStore &session, NavigationStore &navigation, QWidget *parent = nullptr);

    AuthTextField *emailField() const { return _email; }
    AuthSubmitButton *sendButton() const { return _send; }
    QPushButton *backLink() const { return _back; }
    QLabel *explanation() const { return _explanation; }
    QWidget *confirmationBox() const { return _confirmation; }
    bool isLoading() const { return _isLoading; }
    bool emailSent() const { return _emailSent; }

    QCoro::Task<void> handleReset();

private:
    QWidget *_buildForm();
    void _backToSignIn();

    SessionStore &_session;
    NavigationStore &_navigation;
    AuthPageFrame *_frame = nullptr;
    QLabel *_explanation = nullptr;
    QWidget *_requestPart = nullptr;
    AuthTextField *_email = nullptr;
    AuthSubmitButton *_send = nullptr;
    QWidget *_confirmation = nullptr;
    QPushButton *_back = nullptr;
    bool _isLoading = false;
    bool _emailSent = false;
};

} // namespace dinevo
