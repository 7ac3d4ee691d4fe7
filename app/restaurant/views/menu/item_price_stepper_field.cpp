/*
 * Edits a price as text, with arrows that move it by 10. Typing, stepping and leaving the field
 * each store the number in _value and report it through the callback; stepping and leaving also
 * rewrite the text in the price format. A value set from outside is stored without a report, and
 * is ignored while the user is in the field.
 */
#include "restaurant/views/menu/item_price_stepper_field.h"

#include "platform/theme.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "widgets/ui/field_frame.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/stepper.h"
#include "widgets/ui/surface.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace dinevo {

namespace {

// Text that doesn't read as a number, such as an empty field, counts as 0.
double readOr0(const QString &text)
{
    return readDecimal(text).value_or(0);
}

} // namespace

ItemPriceStepperField::ItemPriceStepperField(double value, std::function<void(double)> onChanged, QWidget *parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("priceStepper"));
    setFixedHeight(40);
    // White with a strong outline; a read-only field sits back on the field fill.
    auto *frame = new ui::FieldFrame(this);
    frame->setObjectName(QStringLiteral("stepperFrame"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(10, 0, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(ui::sizedLabel(QStringLiteral("₹"), ui::TextRole::body, QFont::Bold, Theme::kTextSecondary, frame));
    _controller = new QLineEdit(frame);
    _controller->setObjectName(QStringLiteral("stepperText"));
    _controller->setFrame(false);
    // The text lies on the box's own fill: a field with no fill or outline of its own.
    ui::FieldLook bare = ui::fieldLook();
    bare.fill = Qt::transparent;
    bare.border = Qt::transparent;
    bare.focusBorder = Qt::transparent;
    bare.borderWidth = 0;
    bare.padding = 0;
    bare.hint = bare.text; // a read-only price reads as plainly as a typed one
    ui::styleLineEdit(_controller, bare);
    _controller->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _controller->setText(_formatValue(value));
    _controller->installEventFilter(this);
    layout->addWidget(_controller, 1);
    // textEdited fires for the user's typing and not for setText, so the rewrites in _step,
    // _onFocusChange and setValue don't come back through here.
    connect(_controller, &QLineEdit::textEdited, this, [this](const QString &text) {
        _value = readOr0(text);
        if (_onChanged)
            _onChanged(_value);
    });
    // The arrows sit inside the field's right end.
    ui::StepArrows::attach(_controller, {}, [this](bool up) { _step(up ? 10 : -10); });
}

QString ItemPriceStepperField::_formatValue(double value)
{
    return priceFieldText(value);
}

double ItemPriceStepperField::_textNumber() const
{
    return readOr0(_controller->text());
}

void ItemPriceStepperField::_step(double delta)
{
    // Steps from the text, or from the last value if the text can't be read. The result is
    // clamped: 5 stepped down gives 0, and 999995 stepped up gives 999999.
    const double base = readDecimal(_controller->text()).value_or(_value);
    const double next = std::clamp(base + delta, 0.0, 999999.0);
    _value = next;
    _controller->setText(_formatValue(next));
    if (_onChanged)
        _onChanged(next);
}

// Reports on each loss of focus, even with the number unchanged, so the callback must bear
// repeats.
void ItemPriceStepperField::_onFocusChange()
{
    const double number = _textNumber();
    _value = number;
    _controller->setText(_formatValue(number));
    if (_onChanged)
        _onChanged(number);
}

void ItemPriceStepperField::setValue(double value)
{
    if (_controller->hasFocus() || value == _value)
        return;
    _value = value;
    // Text already within 0.001 of the value keeps the form it has.
    if (std::abs(_textNumber() - value) > 0.001)
        _controller->setText(_formatValue(value));
}

bool ItemPriceStepperField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _controller && event->type() == QEvent::FocusOut)
        _onFocusChange();
    // The event isn't consumed, so the line edit still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

} // namespace dinevo
