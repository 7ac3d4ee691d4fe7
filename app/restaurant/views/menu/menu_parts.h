#pragma once
// Building blocks the menu-management screens and dialogs share: cards,
// labels, rules, a tap target, emptying a rebuilt layout, the self-scrolling
// page with its pull to refresh, and the closing button row of a dialog.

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

// A white frame named name with a 1 px border in the border colour and
// rounded corners.
QFrame *card(QWidget *parent, const QString &name, int radius = 16);

// A label in the given font size, weight and colour, on no background.
QLabel *label(const QString &text, qreal size, int weight, QRgb color, QWidget *parent = nullptr);

// A one-pixel horizontal rule in the border colour.
QFrame *rule(QWidget *parent);

// The right-aligned closing row of a dialog: an outlined dismiss button that
// rejects the dialog, then the action button (variant "primary", "danger"),
// which is returned for the caller to connect.
QPushButton *addDialogButtons(OverlayDialog *dialog, const QString &dismissText, const QString &dismissName,
                              const QString &actionText, const QString &actionName,
                              const char *actionVariant = "primary");

// Glyphs of the menu screens that the shared sets lack, in the same stroke
// style: a light bulb (tips), the egg, drink-glass and poultry-leg food types,
// and the up-and-down arrows of sorting.
enum class Glyph { bulb, egg, drink, poultryLeg, sortArrows };
QPixmap glyph(Glyph kind, const QColor &color, int size);

} // namespace MenuParts
} // namespace dinevo
