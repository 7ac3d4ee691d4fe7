#include "widgets/ui/pointer_state.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace dinevo::ui {

PointerState::PointerState(QWidget *part) : QObject(part), _part(part)
{
    part->setAttribute(Qt::WA_Hover);
    part->installEventFilter(this);
}

bool PointerState::hovered() const
{
    return _hovered && _part->isEnabled();
}

bool PointerState::pressed() const
{
    if (!_part->isEnabled())
        return false;
    if (auto *button = qobject_cast<const QAbstractButton *>(_part))
        return button->isDown();
    return _pressed && _hovered;
}

void PointerState::_set(bool hovered, bool pressed)
{
    if (hovered == _hovered && pressed == _pressed)
        return;
    _hovered = hovered;
    _pressed = pressed;
    _part->update();
}

bool PointerState::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _part)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
        _set(true, _pressed);
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        _set(false, _pressed);
        break;
    case QEvent::MouseMove: {
        // While a button is held the part keeps the mouse and hears no
        // enter or leave: the pointer's place says whether it is over it.
        const auto *move = static_cast<QMouseEvent *>(event);
        _set(_part->rect().contains(move->position().toPoint()), _pressed);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton)
            _set(true, true);
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() == Qt::LeftButton)
            _set(_part->rect().contains(release->position().toPoint()), false);
        // a push button's own down state changes after this filter
        _part->update();
        break;
    }
    case QEvent::Hide:
        // A part hidden under the pointer (a card a grid puts back in its
        // pool) hears no leave: it shows again idle.
        _set(false, false);
        break;
    case QEvent::EnabledChange:
        // switched off, it shows no hover or press (hovered(), pressed())
        _part->update();
        break;
    default:
        break;
    }
    return false;
}

} // namespace dinevo::ui
