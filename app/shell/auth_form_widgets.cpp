/*
 * Builds the text field, submit button and labels of the authentication forms. In AuthTextField
 * the QLineEdit holds the text, and validate() turns the validator's message into both the error
 * line and the field's error styling. In AuthSubmitButton, setLoading() starts or stops a looping
 * animation, whose ticks store an angle and request a repaint of the ring that paintEvent() draws
 * over the base button. The remaining functions make styled labels and search the parent chain for
 * a navigator.
 */
#include "shell/auth_form_widgets.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icon_button.h"
#include "platform/theme_palette.h"
#include "widgets/ui/painted_parts.h"

#include "navigation/content_navigator.h"
#include "platform/theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace dinevo {

AuthTextField::AuthTextField(const QString &hint, ui::Glyph prefixIcon, Validator validator, QWidget *parent)
    : QWidget(parent), _validator(std::move(validator))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    _edit = new QLineEdit(this);
    _edit->setProperty("variant", "filled");
    _edit->setPlaceholderText(hint);
    _edit->setFont(ui::font(ui::TextRole::body, QFont::Medium));
    _edit->addAction(ui::icon(prefixIcon, Theme::color(Theme::kTextSecondary), 20, ui::kFineStroke),
                     QLineEdit::LeadingPosition);
    // Return only passes the signal on; no validation happens here, so whoever handles submitted()
    // calls validate().
    connect(_edit, &QLineEdit::returnPressed, this, &AuthTextField::submitted);
    layout->addWidget(_edit);
    _error = new QLabel(this);
    _error->setProperty("role", "fieldError");
    _error->setObjectName(QStringLiteral("AuthFieldError"));
    _error->setWordWrap(true);
    _error->setFont(ui::font(ui::TextRole::caption, QFont::DemiBold));
    setTextColor(_error, Theme::color(Theme::kRed300));
    _error->hide();
    layout->addWidget(_error);
}

QString AuthTextField::text() const
{
    return _edit->text();
}

void AuthTextField::setText(const QString &text)
{
    _edit->setText(text);
}

void AuthTextField::clear()
{
    _edit->clear();
}

bool AuthTextField::validate()
{
    // An empty message means valid, so a field without a validator always passes.
    const QString message = _validator ? _validator(_edit->text()) : QString();
    _error->setText(message);
    _error->setVisible(!message.isEmpty());
    _edit->setProperty("error", !message.isEmpty());
    // Style sheet rules that select on a dynamic property aren't evaluated again when it changes.
    // Polishing anew applies them, and must come after setProperty().
    _edit->style()->unpolish(_edit);
    _edit->style()->polish(_edit);
    return message.isEmpty();
}

QString AuthTextField::errorText() const
{
    // isVisible() also requires every ancestor to be shown, so this is empty while the page is
    // hidden, even after a failed validate().
    return _error->isVisible() ? _error->text() : QString();
}

QPushButton *AuthTextField::addSuffixButton(ui::Glyph icon, const QString &objectName)
{
    auto *button = new ui::IconButton(QSize(34, 34), ui::iconButtonLook(ui::IconButtonVariant::plain), _edit);
    button->setObjectName(objectName);
    button->setIcon(ui::icon(icon, Theme::color(Theme::kTextSecondary), 20, ui::kFineStroke));
    button->setIconSize(QSize(20, 20));
    // The button sits inside the line edit, pushed to the right by the stretch. Call this once per
    // field, since a widget accepts only one layout.
    auto *layout = new QHBoxLayout(_edit);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->addStretch(1);
    layout->addWidget(button);
    _edit->setTextMargins(0, 0, 36, 0);
    return button;
}

AuthSubmitButton::AuthSubmitButton(const QString &label, QWidget *parent)
    : ui::Button(label, ui::ButtonVariant::primaryOnDark, ui::ButtonSize::large, parent), _label(label)
{
    // While the request runs the button dims over the dark panel, its ring in white.
    _spin = new QVariantAnimation(this);
    _spin->setStartValue(0.0);
    _spin->setEndValue(360.0);
    _spin->setDuration(900);
    // Loops until stop(); 360 and 0 degrees look the same, so the restart doesn't show.
    _spin->setLoopCount(-1);
    connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // Stored before the time check, so after skipped ticks the next repaint still uses the
        // latest angle.
        _angle = v.toReal();
        // Only the ring repaints, at most 60 times a second: the page behind
        // the translucent button is costly to draw.
        if (_frameClock.isValid() && _frameClock.elapsed() < 16)
            return;
        _frameClock.start();
        // The 2.2 px pen reaches 1.1 px outside the ring's rectangle; the extra 2 px on each side
        // cover that and the antialiased edge.
        update(_ringRect().toAlignedRect().adjusted(-2, -2, 2, 2));
    });
}

void AuthSubmitButton::setLoading(bool loading)
{
    _loading = loading;
    setEnabled(!loading);
    // _label keeps the caption while the button's own text is empty, and restores it afterwards.
    setText(loading ? QString() : _label);
    if (loading)
        _spin->start();
    else
        _spin->stop();
    // The whole button repaints here, because the label and the enabled look change outside the
    // ring's area too.
    update();
}

void AuthSubmitButton::paintEvent(QPaintEvent *event)
{
    ui::Button::paintEvent(event);
    if (!_loading)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Theme::color(Theme::kWhite), 2.2, Qt::SolidLine, Qt::RoundCap));
    // drawArc() counts sixteenths of a degree, anticlockwise from three o'clock. The minus sign
    // makes the ring turn clockwise: at _angle 90 it starts at -1440, six o'clock. The 270 degree
    // span leaves a quarter open.
    p.drawArc(_ringRect(), int(-_angle * 16), 270 * 16);
}

QRectF AuthSubmitButton::_ringRect() const
{
    return QRectF(width() / 2.0 - 10, height() / 2.0 - 10, 20, 20);
}

QLabel *makeAuthTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("AuthTitle"));
    label->setFont(ui::font(ui::TextRole::hero, QFont::ExtraBold, -0.3));
    setTextColor(label, Theme::color(Theme::kWhite));
    return label;
}

QLabel *makeAuthSubtitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("AuthSubtitle"));
    label->setWordWrap(true);
    label->setFont(ui::font(ui::TextRole::body));
    setTextColor(label, Theme::color(Theme::kWhite, 0.7));
    return label;
}

QLabel *makeAuthFieldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ui::font(ui::TextRole::strong));
    setTextColor(label, Theme::color(Theme::kWhite, 0.9));
    return label;
}

ContentNavigator *nearestNavigator(QWidget *widget)
{
    // The search starts at the parent, so a navigator passed in is never its own result; a null
    // widget gives null.
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *navigator = qobject_cast<ContentNavigator *>(w))
            return navigator;
    return nullptr;
}

} // namespace dinevo
