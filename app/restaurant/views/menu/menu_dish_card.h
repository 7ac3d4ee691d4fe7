#pragma once
// The menu page's dish card and the measures its heights are worked out
// with.

#include "restaurant/models/restaurant_models.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/ui/icons.h"

#include <QString>

class QAbstractButton;
class QColor;
class QFont;
class QFontMetrics;
class QHBoxLayout;
class QLabel;

namespace dinevo {

class DishPicture;
class ElidedLabel;
class FoodTypeMark;
class MenuStore;
class MenuSwitch;
class RestaurantMenuView;
class SessionStore;

namespace dish_card {

// A 34 px icon button on a light surface, with its tip.
QAbstractButton *iconButton(ui::Glyph kind, const QColor &color, const QString &tip, QWidget *parent);

// The description a card shows: the dish's own, or the stand-in line.
QString descriptionText(const RestaurantMenuItem &item);

// One pooled dish card: the grid form (picture beside name, category,
// description, price and buttons) or the list form (one row). Its switch and
// buttons act on the dish it shows at that moment; the switch asks the
// menu store to flip the stored flag, which decides what the switch shows.
class DishCard : public PaintedBox {
public:
    DishCard(bool row, RestaurantMenuView *view, MenuStore *menu, SessionStore *session, QWidget *parent);

    const RestaurantMenuItem &item() const { return _item; }
    void bind(const RestaurantMenuItem &item);

    FoodTypeMark *mark = nullptr;
    DishPicture *picture = nullptr;
    QWidget *name = nullptr; // a wrapped QLabel in the list form, an ElidedLabel in the grid form
    ElidedLabel *tag = nullptr;
    QLabel *time = nullptr;
    QLabel *description = nullptr;
    QLabel *price = nullptr;
    MenuSwitch *toggle = nullptr;

private:
    void _buildName(bool row);
    QWidget *_buildTagRow();
    void _buildActions(RestaurantMenuView *view, MenuStore *menu, SessionStore *session, QWidget **edit, QWidget **remove);
    void _layOutAsRow(QHBoxLayout *layout, QWidget *tagRow, QWidget *edit, QWidget *remove);
    void _layOutAsCard(QHBoxLayout *layout, QWidget *tagRow, QWidget *edit, QWidget *remove);

    bool _row = false;
    RestaurantMenuItem _item;
};

// A card text's height at a width, as wrappedHeight gives it. A text no
// wider on one line than the width is that one line at any such width: its
// size on one line is kept for the run, so a catalogue's texts are laid out
// once instead of once per width and per opening.
int textHeight(const QFontMetrics &metrics, const QFont &font, const QString &text, int width);
// A guess of textHeight that lays nothing out: the kept size on one line
// when the text was measured before and fits, else as many lines as its
// length at the font's average character width fills.
int guessedTextHeight(const QFontMetrics &metrics, const QFont &font, const QString &text, int width);

} // namespace dish_card
} // namespace dinevo
