#pragma once
// Small pieces shared by the menu-management screens: the right-edge side
// sheet, the dish picture with its address rule, the food-type mark and chip,
// a compact switch, and the gallery picker.

#include "platform/theme_palette.h"
#include "widgets/overlay_dialog.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QHBoxLayout;
class QVBoxLayout;
class QLineEdit;

namespace dinevo {

enum class FoodType;
class RestaurantMenuItem;

// ---- colours of the menu screens --------------------------------------------
namespace MenuColors {
inline constexpr QRgb kVeg = Theme::kGreen600;
inline constexpr QRgb kNonVeg = Theme::kRose600;
inline constexpr QRgb kEgg = Theme::kAmber600;
inline constexpr QRgb kDrink = Theme::kSky600;
inline constexpr QRgb kHalal = Theme::kEmerald600;
inline constexpr QRgb kAvailable = Theme::kEmerald500;
QColor forFoodType(FoodType type);
} // namespace MenuColors

// ---- texts -------------------------------------------------------------------
// The catalogue's price text in the back office's one money format ("₹",
// Indian grouping, two decimals): the base price, or the range of the
// variation prices above 0 ("₹149.50 - ₹99,999.99").
QString formatItemPrice(const RestaurantMenuItem &item);
// The category tag (upper case): the display name, else the category id
// unless it is "" or "0", else "DISH".
QString dishCategoryTag(const RestaurantMenuItem &item);
// The dish picture address: cleaned, loopback and placeholder hosts moved to
// the backend, relative paths made whole; "assets/…" stays an asset path;
// none for SVG pictures; "" stays "".
std::optional<QString> dishPictureAddress(const QString &raw);

// Reads a decimal / whole number from trimmed text; none when it does not
// read (NaN and infinity included).
std::optional<double> readDecimal(const QString &text);
std::optional<qint64> readWholeNumber(const QString &text);
// The text of a price field: "0", whole amounts without decimals ("150"),
// else two decimals ("149.50"), so a field saved untouched keeps the amount.
QString priceFieldText(double amount);
// A dish can be saved at its price: at least 0.01, and no variation below 0.
bool hasSellablePrices(const RestaurantMenuItem &item);

// ---- side sheet ----------------------------------------------------------------
// An overlay dialog whose card stands at the window's right edge over its
// full height, with rounded left corners.
class MenuSideSheet : public OverlayDialog {
    Q_OBJECT
public:
    // width(windowWidth) gives the card's width.
    MenuSideSheet(QWidget *context, bool barrierDismissible, std::function<int(int)> width);
    // The card slides in from the right edge over 300 ms when first shown.
    void setSlideIn(bool on) { _slideIn = on; }
    // The sheet fades in over 300 ms when first shown (no slide).
    void setFadeIn(bool on) { _fadeIn = on; }

    // The sheet stays against the window's edge.
    void relayoutCard() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _placeSheet();
    std::function<int(int)> _width;
    bool _slideIn = false;
    bool _fadeIn = false;
    bool _entered = false; // the entry animation ran
    qreal _slideOffset = 0; // the share of the card still beyond the right edge
};

// ---- pictures ------------------------------------------------------------------
// A square picture: network (http/https only) with a spinner while loading,
// an asset of the App, or the placeholder (a fast-food glyph); the picture is
// cut to a rounded square and covers it.
class DishPicture : public QWidget {
    Q_OBJECT
public:
    DishPicture(int side, QWidget *parent = nullptr);
    // The address as the record holds it; the dish picture rule applies.
    void setAddress(const QString &raw);
    // Shows these bytes (a picked picture); empty clears.
    void setBytes(const QByteArray &bytes);
    enum class State { placeholder, loading, picture };
    State state() const { return _state; }
    QString resolvedAddress() const { return _resolved; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _load(const QString &url);
    int _side;
    State _state = State::placeholder;
    QString _resolved;
    QPixmap _pixmap;
    int _generation = 0;
};

// The food-type mark: a 14 × 14 outlined square with a 6 px dot.
class FoodTypeMark : public QWidget {
    Q_OBJECT
public:
    FoodTypeMark(const QColor &color, QWidget *parent = nullptr);
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
};

// A compact on/off switch; a click only reports (clicked), the owner sets
// the state it shows.
class MenuSwitch : public QAbstractButton {
    Q_OBJECT
public:
    MenuSwitch(QSize size = QSize(34, 20), QColor onColor = QColor(MenuColors::kAvailable), QWidget *parent = nullptr);
    QSize sizeHint() const override { return _size; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize _size;
    QColor _on;
};

// A rounded food-type chip with a dot and a label.
QAbstractButton *buildFoodTypeChip(const QString &label, const QColor &color, bool selected,
                                   std::function<void()> onTap, QWidget *parent = nullptr);

// ---- picking a picture -------------------------------------------------------------
struct PickedImage {
    QString path;
    QString name; // last "/" segment of the path
    QByteArray bytes;
};
// The gallery picker, bounded to 1200 × 1200; none when cancelled or unreadable.
QCoro::Task<std::optional<PickedImage>> pickGalleryImage();

// The chrome of a side sheet: a header row (title), a scrolling body and a
// footer row, separated by thin rules.
struct SheetParts {
    QHBoxLayout *header = nullptr;
    QVBoxLayout *body = nullptr;
    QHBoxLayout *footer = nullptr;
};
SheetParts buildSheetParts(MenuSideSheet *sheet, const QString &title);
// The "✕" at the end of a sheet's header row; it closes the sheet.
void addSheetCloseButton(MenuSideSheet *sheet, QHBoxLayout *header);
// A filled one-line field of the forms.
QLineEdit *menuLineEdit(const QString &hint, const QString &name, QWidget *parent = nullptr);
// One variation line of the add and edit sheets: the name field (with its
// hint), the price field and a red remove cross, sharing the row 3 : 2.
struct VariationRowParts {
    QWidget *row = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *price = nullptr;
    QAbstractButton *remove = nullptr;
};
VariationRowParts buildVariationRow(const QString &nameHint, const QString &name, const QString &price,
                                    QWidget *parent);
// A small white spinner for a filled button that is busy.
void setButtonBusy(QAbstractButton *button, bool busy, const QString &label);

// A caption label of the forms ("Item Name *").
QLabel *menuFieldLabel(const QString &text, QWidget *parent = nullptr);

} // namespace dinevo
