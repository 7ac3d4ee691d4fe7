/*
 * Lays an up and a down arrow over the right end of a text field and hands each click to one
 * callback, true for up and false for down. The pair is a child of the field, so Qt deletes it
 * with the field. It adds its width to the field's right text margin, and an event filter on the
 * field places it again at each resize or show.
 */
#include "widgets/ui/stepper.h"

#include "widgets/ui/icons.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

namespace dinevo::ui {

StepArrow::StepArrow(bool up, const QColor &color, QWidget *parent) : QAbstractButton(parent), _up(up), _color(color)
{
    // A click on an arrow would otherwise take the keyboard focus from the field being edited.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(up ? QStringLiteral("Increase") : QStringLiteral("Decrease"));
}

void StepArrow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor colour = isDown() || underMouse() ? Theme::color(Theme::kTextPrimary) : _color;
    if (!isEnabled())
        colour.setAlphaF(0.4);
    const qreal s = qMin<qreal>(12, qMin(width(), height() + 4));
    const QRectF glyph(width() / 2.0 - s / 2, height() / 2.0 - s / 2, s, s);
    ui::paint(p, glyph, _up ? Glyph::chevronUp : Glyph::chevronDown, colour, 2.0);
}

StepArrows *StepArrows::attach(QLineEdit *field, const StepArrowsOptions &options, std::function<void(bool)> onStep)
{
    return new StepArrows(field, options, std::move(onStep));
}

StepArrows::StepArrows(QLineEdit *field, const StepArrowsOptions &options, std::function<void(bool)> onStep)
    : QWidget(field), _field(field), _onStep(std::move(onStep))
{
    setObjectName(QStringLiteral("StepArrows"));
    _up = new StepArrow(true, options.color, this);
    _up->setObjectName(options.upName);
    _down = new StepArrow(false, options.color, this);
    _down->setObjectName(options.downName);
    connect(_up, &QAbstractButton::clicked, this, [this] {
        if (_onStep)
            _onStep(true);
    });
    connect(_down, &QAbstractButton::clicked, this, [this] {
        if (_onStep)
            _onStep(false);
    });
    QMargins margins = field->textMargins();
    margins.setRight(margins.right() + kWidth);
    field->setTextMargins(margins);
    field->installEventFilter(this);
    // Placed here as well, since a field already shown and sized may send no event for the filter
    // to act on.
    _place();
    show();
}

bool StepArrows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _field && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        _place();
    return QWidget::eventFilter(watched, event);
}

void StepArrows::_place()
{
    // Inside the field's border, against its right end.
    const int height = qMax(0, _field->height() - 2);
    // In a field 200 wide and 36 high the pair sits at x 172 with height 34; each arrow is then
    // (34 - 6) / 2 = 14 high.
    setGeometry(_field->width() - kWidth - 6, 1, kWidth, height);
    // Up over down, each half of the field's inner height.
    const int half = qMax(0, height - 6) / 2;
    _up->setGeometry(0, 3, kWidth, half);
    _down->setGeometry(0, 3 + half, kWidth, half);
    raise();
}

} // namespace dinevo::ui
