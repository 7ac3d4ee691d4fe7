#pragma once
// What the menu-management screens and dialogs compose alike from the kit's
// parts: a tap target, the closing button row of a dialog, and the glyphs
// the kit's icon set has no use for elsewhere.

#include "widgets/ui/looks.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QString>

#include <functional>

class QLabel;
class QLayout;
class QMouseEvent;
class QEvent;
class QObject;
class QPushButton;
class QScrollArea;
class QWidget;

namespace dinevo {

class OverlayDialog;
class RestaurantController;

namespace MenuParts {

// A frame that acts as one tap target: a press released inside it runs onTap.
class TapFrame : public QFrame {
public:
    std::function<void()> onTap;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// The right-aligned closing row of a dialog: an outline dismiss button that
// rejects the dialog, then the action button in its variant, which is
// returned for the caller to connect.
QPushButton *addDialogButtons(OverlayDialog *dialog, const QString &dismissText, const QString &dismissName,
                              const QString &actionText, const QString &actionName,
                              ui::ButtonVariant actionVariant = ui::ButtonVariant::primary);

// Glyphs of the menu screens that the shared sets lack, in the same stroke
// style: a light bulb (tips), the egg, drink-glass and poultry-leg food types,
// and the up-and-down arrows of sorting.
enum class Glyph { bulb, egg, drink, poultryLeg, sortArrows };
QPixmap glyph(Glyph kind, const QColor &color, int size);

} // namespace MenuParts
} // namespace dinevo
