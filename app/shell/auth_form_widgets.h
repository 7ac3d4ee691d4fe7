#pragma once
// Pieces the sign-in and password-reset forms share: the filled, outlined
// text field with its leading icon, optional trailing button and the error
// line under it; the form's heading styles; the 50 px submit button with its
// progress ring.

#include "widgets/ui/icons.h"
#include "widgets/ui/button.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QVariantAnimation;

namespace dinevo {

class ContentNavigator;

class AuthTextField : public QWidget {
    Q_OBJECT
public:
    using Validator = std::function<QString(const QString &)>;

    AuthTextField(const QString &hint, ui::Glyph prefixIcon, Validator validator, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return _edit; }
    QString text() const;
    void setText(const QString &text);
    void clear();

    // Runs the validator; shows (or clears) the message under the field.
    bool validate();
    QString errorText() const;

    // A trailing button (the password's eye) with its icon; clicked() is emitted.
    QPushButton *addSuffixButton(ui::Glyph icon, const QString &objectName);

signals:
    void submitted();

private:
    QLineEdit *_edit;
    QLabel *_error;
    Validator _validator;
};

// The 50 px full-width submit button; while loading it is disabled and shows
// a small white ring instead of its label.
class AuthSubmitButton : public ui::Button {
    Q_OBJECT
public:
    explicit AuthSubmitButton(const QString &label, QWidget *parent = nullptr);
    void setLoading(bool loading);
    bool isLoading() const { return _loading; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _loading = false;
    QRectF _ringRect() const;

    QVariantAnimation *_spin = nullptr;
    qreal _angle = 0;
    QElapsedTimer _frameClock;
};

// Heading helpers: "Sign In" / "Forgot Password" and the line under it.
QLabel *makeAuthTitle(const QString &text, QWidget *parent);
QLabel *makeAuthSubtitle(const QString &text, QWidget *parent);
QLabel *makeAuthFieldLabel(const QString &text, QWidget *parent);

// The navigator that holds widget's page (the nearest ContentNavigator above
// it), null when there is none.
ContentNavigator *nearestNavigator(QWidget *widget);

} // namespace dinevo
