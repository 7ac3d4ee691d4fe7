#pragma once
// Building blocks the live-service screens (KOT board, orders register, order
// board, customer display) share, built from the kit's parts: the pieces the
// ticket and order cards have in common and their empty, failed and stale
// states.

#include "restaurant/models/restaurant_models.h"
#include "widgets/ui/icons.h"
#include "widgets/painted_parts.h"
#include "widgets/ui/surface.h"

#include <QRgb>
#include <QString>

#include <functional>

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

struct EmptyState {
    QString name;
    QString art; // app asset of the picture
    int artSize = 160;
    ui::Glyph fallbackIcon; // drawn on a grey disc when the picture is missing
    int fallbackIconSize = 72;
    QString title;
    QString subtitle;
    bool wrapSubtitle = false;
    QString clearName; // with onClear: a "Clear Filters" button of this name
    std::function<void()> onClear;
};
// The picture, title and subtitle shown when a grid has nothing to show.
QWidget *emptyState(const EmptyState &spec, QWidget *parent);

struct LoadFailure {
    QString name;
    QString text;      // "Could not load tickets"
    QString retryName; // the "Retry" button
    std::function<void()> onRetry;
};
// A failed load with nothing to show: a warning, the text and "Retry",
// centred where the grid would be.
QWidget *loadError(const LoadFailure &spec, QWidget *parent);
// A failed load over a list still shown: a slim amber bar above it with the
// text and "Retry".
QWidget *staleBanner(const LoadFailure &spec, QWidget *parent);

} // namespace LiveParts

// The tinted status badge at the head of a card: an icon and a text (named
// textName) in a colour on a fill.
class LiveStatusBadge : public PaintedBox {
    Q_OBJECT
public:
    LiveStatusBadge(const QString &boxName, const QString &textName, QWidget *parent = nullptr);
    void set(ui::Glyph icon, const QString &text, QRgb colour, QRgb fill);

private:
    ui::IconLabel *_icon;
    QLabel *_text;
};

} // namespace dinevo
