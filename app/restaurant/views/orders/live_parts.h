#pragma once
// Building blocks the live-service screens (KOT board, orders register, order
// board, customer display) share, built from the kit's parts: the pieces the
// ticket and order cards have in common. Their empty, failed and stale states
// are the kit's picture state and stale banner (widgets/ui/list_states.h).

#include "restaurant/models/restaurant_models.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/mark.h"
#include "widgets/ui/surface.h"

#include <QRgb>
#include <QString>

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace dinevo {

class ElidedLabel;

namespace LiveParts {

ui::Glyph orderTypeIcon(OrderType type);

// Registers the live screens' pictures ("assets/business_tools/chef.png",
// "cooking1.png", "no_order.png") with the App's assets; safe to repeat.
void registerAssets();
// "Dine In" (with " • " and the table when there is one), "Takeaway" or "Delivery".
QString orderTypeText(OrderType type, const QString &table);

// A pale box (named boxName) with a small icon and caption over a value
// widget; *icon is the icon, for a card that shows another record.
QFrame *infoBox(const QString &boxName, const QString &caption, QWidget *value, ui::IconLabel **icon);

} // namespace LiveParts

// The tinted status badge at the head of a card: an icon and a text (named
// textName) in a colour on a fill.
class LiveStatusBadge : public ui::Mark {
    Q_OBJECT
public:
    LiveStatusBadge(const QString &boxName, const QString &textName, QWidget *parent = nullptr);
    void set(ui::Glyph icon, const QString &text, QRgb colour, QRgb fill);

private:
    ui::IconLabel *_icon;
    QLabel *_text;
};

} // namespace dinevo
