/*
 * Builds the parts for all three kinds once and then only switches them. The setters store what
 * the caller wants, and _refresh() derives from the kind, glyph and action text what is visible
 * and how it looks, so those setters can come in any order. A click on the action is passed on as
 * a signal; the view does not change its own kind.
 */
#include "widgets/ui/state_view.h"

#include "platform/theme.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"
#include "widgets/ui/text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace dinevo::ui {

StateView::StateView(Kind kind, QWidget *parent) : QWidget(parent), _kind(kind)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 40, 24, 40);
    column->setSpacing(10);
    column->addStretch(1);

    // A radius of 32 on a box of 64 makes a circle. It holds both the icon and the spinner, of
    // which _refresh() shows one.
    auto *glyphBox = new PaintedBox({.fill = Theme::color(0xFFF1F5F9), .radius = 32}, this);
    _glyphBox = glyphBox;
    glyphBox->setFixedSize(64, 64);
    auto *glyphLayout = new QVBoxLayout(glyphBox);
    glyphLayout->setContentsMargins(0, 0, 0, 0);
    _icon = new IconLabel(_glyph, Theme::color(Theme::kTextSecondary), 30, glyphBox);
    _spinner = new SpinnerRing(Theme::color(Theme::kPrimary), 30, 3, glyphBox);
    glyphLayout->addWidget(_icon, 0, Qt::AlignCenter);
    glyphLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    column->addWidget(glyphBox, 0, Qt::AlignHCenter);
    column->addSpacing(4);

    _title = label(QString(), TextRole::heading, this);
    _title->setObjectName(QStringLiteral("stateTitle"));
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    column->addWidget(_title);
    _message = label(QString(), TextRole::caption, this);
    _message->setObjectName(QStringLiteral("stateMessage"));
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    column->addWidget(_message);

    _action = new Button(QString(), ButtonVariant::primary, ButtonSize::medium, this);
    _action->setObjectName(QStringLiteral("stateAction"));
    connect(_action, &QPushButton::clicked, this, &StateView::actionClicked);
    column->addSpacing(6);
    column->addWidget(_action, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // Last, because it uses every part made above; it also hides the message and action that have
    // no text yet.
    _refresh();
}

void StateView::setKind(Kind kind)
{
    // The texts stay as they were, so a caller going from loading to failed sets the new ones
    // itself.
    _kind = kind;
    _refresh();
}

void StateView::setTexts(const QString &title, const QString &message)
{
    _title->setText(title);
    _message->setText(message);
    _message->setVisible(!message.isEmpty());
}

void StateView::setGlyph(Glyph glyph)
{
    _glyph = glyph;
    _refresh();
}

void StateView::setAction(const QString &text)
{
    _actionText = text;
    // Tells an empty text set on purpose from none set at all: a failed view offers "Retry" until
    // the first call here, and setAction with an empty text removes it. The flag is not reset by a
    // change of kind.
    _actionSet = true;
    _refresh();
}

QString StateView::title() const
{
    return _title->text();
}

QString StateView::message() const
{
    return _message->text();
}

void StateView::_refresh()
{
    const bool loading = _kind == Kind::loading;
    _spinner->setVisible(loading);
    _icon->setVisible(!loading);
    // The warning only stands in for _glyph, which is kept and shows again when the kind goes back
    // to empty.
    _icon->setGlyph(_kind == Kind::failed ? Glyph::warning : _glyph);
    _icon->setColour(_kind == Kind::failed ? Theme::color(Theme::kError) : Theme::color(Theme::kTextSecondary));
    // The cast holds because the constructor stores a PaintedBox in _glyphBox; another type there
    // would break it.
    static_cast<PaintedBox *>(_glyphBox)
        ->setLook({.fill = Theme::color(_kind == Kind::failed ? Theme::kErrorTint : 0xFFF1F5F9), .radius = 32});
    QString action = _actionText;
    if (_kind == Kind::failed && !_actionSet)
        action = QStringLiteral("Retry");
    _action->setText(action);
    _action->setVariant(_kind == Kind::failed ? ButtonVariant::outline : ButtonVariant::primary);
    // While loading the button is hidden whatever its text, which is kept for the next kind.
    _action->setVisible(!loading && !action.isEmpty());
    _message->setVisible(!_message->text().isEmpty());
}

} // namespace dinevo::ui
