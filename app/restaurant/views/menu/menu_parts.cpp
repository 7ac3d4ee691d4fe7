/*
 * Builds small pieces shared by menu screens: a frame that turns a mouse release into a callback,
 * a two-button closing row for an overlay dialog, and line glyphs drawn from SVG path data. The
 * dialog row wires up its dismiss button itself and leaves the action button unconnected. The
 * pieces share no state and can be used in any order.
 */
#include "restaurant/views/menu/menu_parts.h"

#include "platform/theme.h"
#include "restaurant/controllers/restaurant_controller.h"
#include "restaurant/views/menu/menu_widgets.h"
#include "widgets/line_icon.h"
#include "widgets/overlay_dialog.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace dinevo::MenuParts {

// Qt delivers the release to the widget that took the press even after the pointer has moved off
// it, so the bounds check lets a drag out of the frame cancel the tap. An unset onTap is skipped.
void TapFrame::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()) && onTap)
        onTap();
}

QPushButton *addDialogButtons(OverlayDialog *dialog, const QString &dismissText, const QString &dismissName,
                              const QString &actionText, const QString &actionName, ui::ButtonVariant actionVariant)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *dismiss = ui::button(dismissText, ui::ButtonVariant::outline, std::nullopt, dismissName);
    auto *action = ui::button(actionText, actionVariant, std::nullopt, actionName);
    row->addWidget(dismiss);
    row->addWidget(action);
    dialog->cardLayout()->addLayout(row);
    // A QPointer turns null once the dialog is destroyed, so the click handler never calls
    // reject() on a dead one.
    QPointer<OverlayDialog> guard(dialog);
    QObject::connect(dismiss, &QPushButton::clicked, dialog, [guard] {
        if (guard)
            guard->reject();
    });
    return action;
}

QPixmap glyph(Glyph kind, const QColor &color, int size)
{
    const char *body = "";
    switch (kind) {
    case Glyph::bulb:
        body = R"(<path d="M9.5 18h5M10.5 21h3"/><path d="M12 3a6 6 0 0 0-3.6 10.8c.7.6 1.1 1.3 1.1 2.2v.5h5V16c0-.9.4-1.6 1.1-2.2A6 6 0 0 0 12 3z"/>)";
        break;
    case Glyph::egg:
        body = R"(<path d="M12 3c-3.6 0-6.5 5.6-6.5 10a6.5 6.5 0 0 0 13 0C18.5 8.6 15.6 3 12 3z"/>)";
        break;
    case Glyph::drink:
        body = R"(<path d="M5.5 8h13l-1.6 12.2a1 1 0 0 1-1 .8H8.1a1 1 0 0 1-1-.8z"/><path d="M6 12.5h12M12.5 8l2-5h3"/>)";
        break;
    case Glyph::poultryLeg:
        body = R"(<path d="M13.2 14.6c3.6 1.2 7.8-1.4 7.8-5.6a6 6 0 0 0-6-6c-4.2 0-6.8 4.2-5.6 7.8L6.7 13.5"/><path d="M6.7 13.5a2 2 0 1 0-2.7 2.7 2 2 0 1 0 2.7 2.7"/><path d="M6.7 18.9l3.9-3.9"/>)";
        break;
    case Glyph::sortArrows:
        body = R"(<path d="M8 20V4M4.5 7.5L8 4l3.5 3.5"/><path d="M16 4v16M12.5 16.5L16 20l3.5-3.5"/>)";
        break;
    }
    return LineIcon::fromSvgBody(body, color, size);
}

} // namespace dinevo::MenuParts
