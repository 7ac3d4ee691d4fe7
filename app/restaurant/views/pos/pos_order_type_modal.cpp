/*
 * Draws the panel where a cashier picks delivery, dine-in or pickup, and for delivery a platform
 * in a second step. The text in _currentStep decides which step _render builds; each change of
 * step throws the old content away and builds it anew, then _placeCard sizes and centres the card.
 * Taps end in the choose methods, which write the order type to PosStore and then go through
 * _close, while leave closes without touching the order type. Platforms come from the store and
 * may arrive while the panel is open, so a notifier renders the second step again.
 */
#include "restaurant/views/pos/pos_order_type_modal.h"

#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/navigation_store.h"
#include "restaurant/controllers/stores/pos_store.h"
#include "restaurant/views/pos/pos_support.h"
#include "restaurant/views/pos/pos_table_selection_dialog.h"
#include "widgets/ui/looks.h"
#include "widgets/app_assets.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/button.h"
#include "widgets/ui/click_box.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/box_looks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace dinevo {

namespace {

// Space left around the card for its drop shadow.
const QMargins kShadowRoom(28, 16, 28, 40);

constexpr QRgb kAccent = Theme::kSeed;

// Turns the icon name from _iconNameForPlatform into a glyph. The name "moped" has no test of its
// own here and ends at the scooter, as would a new name that is added there but not here.
ui::Glyph platformIcon(const QString &name)
{
    const QString kind = PosOrderTypeModal::_iconNameForPlatform(name);
    if (kind == QLatin1String("rider"))
        return ui::Glyph::rider;
    if (kind == QLatin1String("fastFood"))
        return ui::Glyph::burger;
    if (kind == QLatin1String("bag"))
        return ui::Glyph::bag;
    return ui::Glyph::scooter;
}

// The picture of an order-type card: the asset when the App has it, else a
// drawn tile with the type's icon.
class TypePicture : public QWidget {
public:
    TypePicture(const QString &asset, ui::Glyph icon, QWidget *parent) : QWidget(parent), _icon(icon)
    {
        setFixedHeight(88);
        // The picture is asked for at 176 pixels, twice the 88 it is drawn high. A null result is
        // kept and makes paintEvent draw the tile instead.
        _picture = AppAssets::pixmap(asset, QSize(176, 176));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!_picture.isNull()) {
            // The pixel size is divided by the device pixel ratio first, then fitted into the
            // widget's width by 88 with its proportions kept. A square picture in a widget 240
            // wide becomes 88 by 88 and starts at x = (240 - 88) / 2 = 76.
            const QSizeF s = (QSizeF(_picture.size()) / _picture.devicePixelRatio()).scaled(QSizeF(width(), 88), Qt::KeepAspectRatio);
            // The source rectangle counts the pixmap's own pixels, unlike the target, so it takes
            // the full size without dividing by the ratio. Dividing here too would cut off part of
            // a dense picture.
            p.drawPixmap(QRectF((width() - s.width()) / 2, (88 - s.height()) / 2, s.width(), s.height()), _picture,
                         QRectF(QPointF(0, 0), QSizeF(_picture.size())));
            return;
        }
        // The circle is 80 across with 4 above and 4 below, which fills the fixed height of 88.
        // The icon inside is inset by 20 on each side and so measures 40.
        const QRectF circle(width() / 2.0 - 40, 4, 80, 80);
        QRadialGradient g(circle.center(), 40);
        g.setColorAt(0, Theme::color(kAccent, 0.16));
        g.setColorAt(1, Theme::color(kAccent, 0.06));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(circle);
        ui::paint(p, circle.adjusted(20, 20, -20, -20), _icon, Theme::color(kAccent), 1.6);
    }

private:
    QPixmap _picture;
    ui::Glyph _icon;
};

// A small on/off switch.
class SwitchToggle : public QAbstractButton {
public:
    // Being checkable is what makes a click flip the state and emit toggled; the class itself only
    // adds the size and the painting.
    explicit SwitchToggle(QWidget *parent) : QAbstractButton(parent)
    {
        setCheckable(true);
        setFixedSize(44, 24);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isChecked() ? Theme::color(kAccent) : Theme::color(Theme::kBorderStrong));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
        p.setBrush(Theme::color(Theme::kWhite));
        // The knob is 18 wide and keeps 3 from either end: off it starts at 3, on at 44 - 21 = 23,
        // which leaves 44 - 23 - 18 = 3 on the right.
        p.drawEllipse(QRectF(isChecked() ? width() - 21 : 3, 3, 18, 18));
    }
};

// A small tag with its own text and fill colour, used for the step chip, the order-type tags and
// the platform badges. The parent owns it.
QLabel *chip(const QString &text, const QColor &fg, const QColor &bg, QWidget *parent)
{
    auto *l = new PaintedLabel(text, {.fill = bg, .radius = Theme::kRadiusTag, .text = fg}, parent);
    l->setFont(ui::font(ui::TextRole::micro));
    ui::setBoxMargins(l, QMargins(7, 2, 7, 2));
    return l;
}

// The outline of the picker's cards.
QColor cardOutline()
{
    return Theme::color(Theme::kBorder);
}

} // namespace

// The platforms offered while the store has none. Their order matters: _buildDeliveryPlatformCards
// pairs each entry by index with a glyph from a list of the same length and gives the first one
// the delivery picture, so an entry added or moved here needs the same change there. The name is
// also what chooseBuiltInPlatform writes to the order.
const QList<PosOrderTypeModal::BuiltInPlatform> &PosOrderTypeModal::_defaultPlatforms()
{
    static const QList<BuiltInPlatform> list{
        {QStringLiteral("Direct In-House Delivery"),
         QStringLiteral("Internal delivery boy fleet • Editable delivery fee & rider assign"), QStringLiteral("DIRECT FLEET"), Theme::kSeed},
        {QStringLiteral("Zomato Online"), QStringLiteral("Live aggregator integration • Customer address & phone sync"),
         QStringLiteral("LIVE AGGREGATOR"), Theme::kZomatoRed},
        {QStringLiteral("Swiggy Food"), QStringLiteral("Live food partner orders • Automatic order push & rider tracking"),
         QStringLiteral("LIVE AGGREGATOR"), Theme::kSwiggyOrange},
        {QStringLiteral("Uber Eats / Third-Party"), QStringLiteral("Third-party delivery fleets & external scheduled orders"),
         QStringLiteral("EXTERNAL PARTNER"), Theme::kUberEatsGreen}};
    return list;
}

// Milliseconds between closing this panel for a dine-in order and opening the table dialog. It
// returns a reference to one value shared by the whole process, so a caller can change the wait
// for later choices.
int &PosOrderTypeModal::tableDialogDelayMs()
{
    static int ms = 200;
    return ms;
}

// Looks for words anywhere in the name, ignoring case, and the first group that matches wins.
// "Zomato Food" gives "rider" because the first test runs before the one for "food", and "Uber
// Food" gives "fastFood" because "food" is tested before "uber".
QString PosOrderTypeModal::_iconNameForPlatform(const QString &name)
{
    const QString n = name.toLower();
    if (n.contains(QLatin1String("zomato")) || n.contains(QLatin1String("delivery")))
        return QStringLiteral("rider");
    if (n.contains(QLatin1String("swiggy")) || n.contains(QLatin1String("food")))
        return QStringLiteral("fastFood");
    if (n.contains(QLatin1String("uber")) || n.contains(QLatin1String("parcel")))
        return QStringLiteral("bag");
    return QStringLiteral("moped");
}

// Picks a card's colour by the same kind of word search, with the brand names tested first: a name
// holding both "swiggy" and "direct" gets the Swiggy colour. A name without a known word gets
// blue.
QRgb PosOrderTypeModal::_colorForPlatform(const QString &name)
{
    const QString n = name.toLower();
    if (n.contains(QLatin1String("zomato")))
        return Theme::kZomatoRed;
    if (n.contains(QLatin1String("swiggy")))
        return Theme::kSwiggyOrange;
    if (n.contains(QLatin1String("uber")))
        return Theme::kUberEatsGreen;
    if (n.contains(QLatin1String("direct")) || n.contains(QLatin1String("in-house")) || n.contains(QLatin1String("own")))
        return Theme::kSeed;
    return Theme::kBlue500;
}

// The badge for a platform from the store. There are two outcomes only, so a name without one of
// the in-house words counts as an aggregator; "EXTERNAL PARTNER" comes solely from the built-in
// list.
QString PosOrderTypeModal::badgeForPlatform(const QString &name)
{
    const QString n = name.toLower();
    if (n.contains(QLatin1String("in-house")) || n.contains(QLatin1String("direct")) || n.contains(QLatin1String("own")))
        return QStringLiteral("DIRECT FLEET");
    return QStringLiteral("LIVE AGGREGATOR");
}

// The platform's own description wins when it has text, even if a fee is set too. Without one, a
// fee above 0 is shown, and a fee of 0 falls through to the general line.
QString PosOrderTypeModal::subtitleForPlatform(const PosDeliveryPlatform &platform)
{
    if (platform.description && !platform.description->isEmpty())
        return *platform.description;
    if (platform.deliveryFee > 0)
        return QStringLiteral("Delivery fee: %1 • Live tracking").arg(Money::amount(platform.deliveryFee));
    return QStringLiteral("Fleet integration • Live order dispatch");
}

// Builds the fixed frame (scroll area, holder, card) once; the changing content inside the card is
// left to _render. The stores are held by reference and must outlive the modal.
PosOrderTypeModal::PosOrderTypeModal(PosStore &pos, FloorStore &floor, NavigationStore &navigation,
                                     std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), _pos(pos), _floor(floor), _navigation(navigation), _onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("PosOrderTypeModal"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // Starts with the order's present type highlighted. From here on the two can differ, since
    // chooseType moves the highlight to delivery before the store knows of it.
    _selectedType = _pos.orderType.value();

    _scroll = ui::clearScrollArea(this);
    // Created without a parent: adding it to the holder's layout hands it to the holder, which
    // setWidget then hands to the scroll area.
    _card = new PaintedBox({.fill = Theme::color(Theme::kSurface), .border = Theme::color(Theme::kBorder), .radius = Theme::kRadiusPanel});
    _card->setObjectName(QStringLiteral("OrderTypeCard"));
    castSoftShadow(_card, {.radius = Theme::kRadiusPanel, .blur = 40, .dy = 12, .colour = Theme::color(Theme::kSlate900, 0.16)});
    // Room around the card for its shadow, which the scroll view would cut.
    auto *holder = new QWidget;
    holder->setAttribute(Qt::WA_TranslucentBackground);
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(kShadowRoom);
    holderLayout->addWidget(_card);
    _scroll->setWidget(holder);
    // _render casts the card's layout to QVBoxLayout without a check, so this layout must exist,
    // and be of this type, before the first _render.
    new QVBoxLayout(_card);

    // Several changes within one turn of the event loop lead to one rebuild: the first sets
    // _scheduled and queues the call, the others return early. The step is tested when the queued
    // call runs, not when the change came, as the user may have gone back in between. The notifier
    // is kept in _notifiers because a QPropertyNotifier unsubscribes when it is destroyed.
    _notifiers.push_back(_pos.posDeliveryPlatforms.addNotifier([this] {
        if (_scheduled)
            return;
        _scheduled = true;
        QTimer::singleShot(0, this, [this] {
            _scheduled = false;
            if (_currentStep == QLatin1String("delivery_platform"))
                _render();
        });
    }));
    // Built at the size it opens at (its host's), so that its cards are laid
    // out once, not first for a narrow card and again when placed.
    if (parent)
        setGeometry(parent->rect());
    _render();
    // Asked for after the notifier is in place, so that a list set during or after this call still
    // reaches the second step.
    _pos.fetchPosDeliveryPlatforms();
}

// Stores a blurred copy of the picture for paintEvent to draw behind the card; a null picture
// removes it. A picture of 1200 by 800 in device-independent units shrinks to 120 by 80 and is
// kept at 360 by 240.
void PosOrderTypeModal::setBackdrop(const QPixmap &picture)
{
    // A cheap Gaussian look: shrink, grow back a little, and let the paint
    // stretch it smoothly over the modal: blurred, it looks the same as one
    // grown to full size first, which was a large part of the POS's opening.
    if (picture.isNull()) {
        _backdrop = QPixmap();
    } else {
        // Blurred as the screen's size would be, whatever the picture's pixel
        // ratio: one drawn smaller than the screen (a ratio below 1) or a
        // copy of a window's pixels on a dense screen (above 1).
        const QSizeF whole = picture.deviceIndependentSize();
        // At least 1 by 1, since a picture under 5 units wide or high would round to 0 and scaling
        // to an empty size gives a null image.
        const QSize small = (whole / 10).toSize().expandedTo(QSize(1, 1));
        // Scaled from the picture's own pixels (its ratio set aside on the
        // small copy, not on a copy of the whole picture).
        QImage img = picture.toImage().scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        img.setDevicePixelRatio(1);
        _backdrop = QPixmap::fromImage(img.scaled(small * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    update();
}

// Paints the blurred backdrop and a white veil over it, both cut to the rounded shape. Without a
// backdrop the veil is all there is, and since the widget has no system background, what lies
// beneath shows through.
void PosOrderTypeModal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 24, 24);
    p.setClipPath(clip);
    if (!_backdrop.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), _backdrop);
    }
    p.fillRect(rect(), Theme::color(Theme::kWhite, 0.72));
}

void PosOrderTypeModal::mousePressEvent(QMouseEvent *event)
{
    // A tap outside the card leaves without a choice.
    const QPoint inCard = _card->mapFrom(this, event->position().toPoint());
    // mapFrom works through the holder and the scroll area, so the test stays right when the card
    // is scrolled. The strip kept for the shadow is outside the card's rectangle and counts as a
    // tap outside.
    if (!_card->rect().contains(inCard))
        leave();
    // Accepted for taps on the card as well, so that a press on its empty parts does not travel on
    // to the widget behind the modal.
    event->accept();
}

void PosOrderTypeModal::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _placeCard();
}

// Takes the keyboard focus so that Escape reaches keyPressEvent, but leaves it alone when a child
// already has it. With no focus widget at all, isAncestorOf gets null and answers false, and the
// modal takes the focus.
void PosOrderTypeModal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

// Escape undoes one step: from the platforms it returns to the order types, and from there it
// leaves. Other keys go to the base class.
void PosOrderTypeModal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (_currentStep == QLatin1String("delivery_platform"))
        back();
    else
        leave();
}

// Sizes the card to its content within the modal and centres it; a card higher than the modal
// scrolls. It runs after every _render and on every resize, and it queues a new _render when the
// width crosses a point where the content is built differently.
void PosOrderTypeModal::_placeCard()
{
    // Brings the layout up to date first, as _render may just have swapped the content and the
    // heights asked for below would otherwise be those of the old one.
    _card->layout()->activate();
    // The card is at most 860 wide and keeps 16 on each side: a modal of 1000 gives 860, one of
    // 600 gives 568. The same formula stands in _topNavBtn and _buildOrderTypeCards, and the three
    // must change together.
    const int cardW = qMin(860, qMax(0, width() - 32));
    // heightForWidth counts the wrapped lines at this width. It is not positive when the layout
    // has no height that depends on the width, and then the size hint serves.
    const int hint = _card->heightForWidth(cardW) > 0 ? _card->heightForWidth(cardW) : _card->sizeHint().height();
    const int roomX = kShadowRoom.left() + kShadowRoom.right();
    const int roomY = kShadowRoom.top() + kShadowRoom.bottom();
    const int h = qMin(hint + 2 + roomY, height());
    // The shadow's room is added around the card, so x may be negative: for a modal of 600 it is
    // (600 - 568 - 56) / 2 = -12, and the card, 28 further in, still starts at 16.
    _scroll->setGeometry((width() - cardW - roomX) / 2, (height() - h) / 2, cardW + roomX, h);
    // The width inside the content's side margins of 24 each, which is the measure cardsSideBySide
    // is given both here and when the cards are built.
    const int cardsWidth = cardW - 48;
    // Adds the 48 back, so this is a card under 720, the same limit at which _topNavBtn drops its
    // text.
    const auto compact = [](int w) { return w + 48 < 720; };
    // A negative _lastCardsWidth means no card was placed yet, so there is nothing to compare.
    // Otherwise the content is rebuilt only when the cards change between row and column or the
    // buttons between text and icon; other widths need no more than the new geometry.
    if (_lastCardsWidth >= 0
        && (cardsSideBySide(_lastCardsWidth) != cardsSideBySide(cardsWidth) || compact(_lastCardsWidth) != compact(cardsWidth))) {
        // Stored before the rebuild is queued: the _placeCard at the end of that _render then
        // finds no crossing and does not queue another. The rebuild is queued, not called, because
        // this method may itself be running inside _render.
        _lastCardsWidth = cardsWidth;
        QTimer::singleShot(0, this, [this] { _render(); });
    }
    _lastCardsWidth = cardsWidth;
}

// A small header button; the icon comes as an int and is cast back to ui::Glyph. The connection
// has the modal as its context, so the action does not run once the modal is gone.
QPushButton *PosOrderTypeModal::_topNavBtn(int icon, const QString &label, std::function<void()> action, QWidget *parent)
{
    auto *b = new ui::Button(label, ui::ButtonVariant::soft, ui::ButtonSize::small, parent);
    b->setIcon(ui::icon(ui::Glyph(icon), Theme::color(kAccent), 15));
    b->setIconSize(QSize(15, 15));
    b->setFont(ui::font(ui::TextRole::tag));
    connect(b, &QPushButton::clicked, this, std::move(action));
    // On a narrow card the header buttons show their icons only.
    if (qMin(860, width() - 32) < 720) {
        // The label moves to the tooltip and the accessible name, so the button can still be
        // identified. A modal 740 wide has a card of 708 and gets icons only; from 752 on the text
        // is shown.
        b->setText(QString());
        b->setToolTip(label);
        b->setAccessibleName(label);
    }
    return b;
}

namespace {

// The order type card's top: its tag and, on the order's own type, ACTIVE.
QHBoxLayout *orderTypeCardTop(const QString &tag, bool highlighted, bool active, QWidget *card)
{
    auto *top = new QHBoxLayout;
    top->addWidget(chip(tag, Theme::color(highlighted ? kAccent : Theme::kTextSecondary),
                        highlighted ? Theme::color(kAccent, 0.12) : Theme::color(Theme::kSlate100), card));
    top->addStretch(1);
    if (active) {
        auto *badge = new PaintedBox({.fill = Theme::color(Theme::kEmerald100), .radius = Theme::kRadiusTag}, card);
        badge->setObjectName(QStringLiteral("ActiveBadge"));
        auto *b = new QHBoxLayout(badge);
        b->setContentsMargins(6, 2, 8, 2);
        b->setSpacing(4);
        auto *dot = new PaintedBox(ui::dotLook(Theme::color(Theme::kEmerald500)), badge);
        dot->setFixedSize(7, 7);
        b->addWidget(dot);
        b->addWidget(ui::sizedLabel(QStringLiteral("ACTIVE"), ui::TextRole::micro, Theme::kEmerald700, badge));
        top->addWidget(badge);
    }
    return top;
}

// The order type card's footer: "Choose <title>", or what the next step is
// on the highlighted card.
QWidget *orderTypeCardFooter(const QString &title, OrderType type, bool highlighted, QWidget *card)
{
    QString footerText = QStringLiteral("Choose ") + title;
    if (highlighted)
        footerText = type == OrderType::delivery ? QStringLiteral("Choose Platform →")
            : type == OrderType::dineIn          ? QStringLiteral("Select Table →")
                                                 : QStringLiteral("Start Billing →");
    auto *footer = new PaintedLabel(footerText,
                                    {.fill = highlighted ? Theme::color(kAccent) : Theme::color(kAccent, 0.07),
                                     .radius = Theme::kRadiusControl,
                                     .text = Theme::color(highlighted ? Theme::kWhite : kAccent)},
                                    card);
    footer->setFont(ui::font(ui::TextRole::label, QFont::Bold));
    footer->setObjectName(QStringLiteral("CardFooter"));
    footer->setAlignment(Qt::AlignCenter);
    footer->setMinimumHeight(34);
    return footer;
}

// A platform card's tile: the built-in picture or the platform's icon, then
// the platform's logo once it is loaded.
QLabel *platformTile(QRgb colour, ui::Glyph icon, const QString &logo, const QString &builtInAsset, QWidget *card)
{
    auto *tile = new PaintedLabel(QString(), {.fill = Theme::color(colour, 0.12), .radius = Theme::kRadiusMedium}, card);
    tile->setObjectName(QStringLiteral("PlatformTile"));
    tile->setFixedSize(48, 48);
    tile->setAlignment(Qt::AlignCenter);
    QPixmap pm;
    if (!builtInAsset.isEmpty())
        pm = AppAssets::pixmap(builtInAsset, QSize(36, 36));
    // Covers both a platform without a built-in picture and a picture that could not be found, so
    // the tile shows something while the logo loads or if it never comes.
    if (pm.isNull())
        pm = ui::pixmap(icon, QColor::fromRgba(colour), 26);
    tile->setPixmap(pm);
    if (!logo.isEmpty()) {
        // The logo may arrive after _render has thrown this card away, so the callback holds a
        // QPointer, which turns null when the tile is destroyed. An empty picture leaves the icon
        // in place.
        QPointer<QLabel> target(tile);
        pos::loadNetworkPicture(logo, tile, [target](const QPixmap &picture) {
            if (target && !picture.isNull())
                target->setPixmap(picture.scaled(QSize(40, 40), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        });
    }
    return tile;
}

} // namespace

// Replaces the card's whole content with that of the current step. State that has to survive, such
// as the step, the highlight and the remember switch, therefore lives in members and not in the
// widgets.
void PosOrderTypeModal::_render()
{
    auto *layout = static_cast<QVBoxLayout *>(_card->layout());
    if (_content) {
        // A hidden widget takes no room in the layout, so old and new content do not stack up
        // until the deletion. deleteLater is needed because _render often runs from a click on a
        // card or button inside this very content.
        _content->hide();
        _content->deleteLater();
    }
    // Set before the builders below are called, as they use _content as the parent of their
    // widgets.
    _content = new QWidget(_card);
    layout->setContentsMargins(1, 1, 1, 1); // inside the outline
    layout->addWidget(_content);
    auto *v = new QVBoxLayout(_content);
    v->setContentsMargins(24, 20, 24, 24);
    v->setSpacing(14);
    const bool step1 = _currentStep == QLatin1String("order_type");
    v->addLayout(_buildHeader(step1));
    v->addWidget(new ui::Divider(Qt::Horizontal, _content));
    if (step1) {
        v->addWidget(_buildRememberRow());
        _buildOrderTypeCards(v);
    } else {
        _buildDeliveryPlatformCards(v);
    }
    _content->show();
    // The new content may be higher or lower than the old one, so the card is measured and centred
    // again.
    _placeCard();
}

// The step's icon, title, step chip and subtitle; Back on the second step,
// Dashboard, Orders and the close button.
QHBoxLayout *PosOrderTypeModal::_buildHeader(bool step1)
{
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *tile = new PaintedLabel(QString(), {.brandFill = true, .radius = Theme::kRadiusMedium}, _content);
    tile->setFixedSize(46, 46);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(ui::pixmap(step1 ? ui::Glyph::menuBook : ui::Glyph::truck, Theme::color(Theme::kWhite), 24));
    header->addWidget(tile);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(3);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto *title = ui::sizedLabel(step1 ? QStringLiteral("Select Order Type") : QStringLiteral("Select Delivery Platform"),
                                  ui::TextRole::sheetTitle, Theme::kTextPrimary, _content);
    title->setObjectName(QStringLiteral("OrderTypeTitle"));
    titleRow->addWidget(title);
    titleRow->addWidget(chip(step1 ? QStringLiteral("STEP 1 OF 2") : QStringLiteral("STEP 2 OF 2"), Theme::color(kAccent),
                               Theme::color(kAccent, 0.1), _content));
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    auto *subtitle = ui::sizedLabel(step1 ? QStringLiteral("Choose Delivery, Dine In, or Pickup to start billing")
                                           : QStringLiteral("Choose the online aggregator or in-house delivery fleet"),
                                     ui::TextRole::label, QFont::Medium, Theme::kTextSecondary, _content);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    if (!step1) {
        auto *backButton = _topNavBtn(int(ui::Glyph::arrowLeft), QStringLiteral("Back"), [this] { back(); }, _content);
        backButton->setObjectName(QStringLiteral("OrderTypeBack"));
        header->addWidget(backButton);
    }
    // The numbers given to leave, 0 here and 3 for Orders, are written to the navigation store's
    // mainNavIndex before the panel closes.
    auto *dashboard = _topNavBtn(int(ui::Glyph::dashboard), QStringLiteral("Dashboard"), [this] { leave(0); }, _content);
    dashboard->setObjectName(QStringLiteral("OrderTypeDashboard"));
    header->addWidget(dashboard);
    auto *orders = _topNavBtn(int(ui::Glyph::notes), QStringLiteral("Orders"), [this] { leave(3); }, _content);
    orders->setObjectName(QStringLiteral("OrderTypeOrders"));
    header->addWidget(orders);
    auto *close = ui::roundIconButton(QStringLiteral("OrderTypeClose"), ui::Glyph::close,
                                      Theme::color(Theme::kTextSecondary), 34, 16, Theme::color(Theme::kFieldFill), _content);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, [this] { leave(); });
    header->addWidget(close);
    return header;
}

// "Remember order type as default" with its caption and switch.
QWidget *PosOrderTypeModal::_buildRememberRow()
{
    auto *remember = new PaintedBox({.fill = Theme::color(Theme::kSlate50), .border = Theme::color(Theme::kBorder), .radius = Theme::kRadiusMedium},
                                    _content);
    remember->setObjectName(QStringLiteral("RememberRow"));
    auto *r = new QHBoxLayout(remember);
    r->setContentsMargins(13, 9, 13, 9);
    r->addWidget(new ui::IconLabel(ui::Glyph::bookmark, Theme::color(kAccent), 18, remember));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(ui::sizedLabel(QStringLiteral("Remember order type as default"), ui::TextRole::strong, Theme::kTextPrimary, remember));
    auto *caption = ui::sizedLabel(QStringLiteral("Bypasses order type popup and directly opens billing screen next time"), ui::TextRole::caption,
                                    QFont::Normal, Theme::kTextSecondary, remember);
    caption->setWordWrap(true);
    texts->addWidget(caption);
    r->addLayout(texts, 1);
    auto *toggle = new SwitchToggle(remember);
    toggle->setObjectName(QStringLiteral("RememberSwitch"));
    // Set before the signal is connected. The other way round, restoring a switched-on state after
    // a rebuild would emit toggled, and toggleRemember would flip the member back to off.
    toggle->setChecked(_rememberAsDefault);
    connect(toggle, &QAbstractButton::toggled, this, [this](bool) { toggleRemember(); });
    r->addWidget(toggle);
    return remember;
}

// Puts the three order types side by side, or below one another when the width is too small. The
// width is worked out from the modal and not read from _content, which is new and has not been
// laid out yet.
void PosOrderTypeModal::_buildOrderTypeCards(QVBoxLayout *layout)
{
    const int cardsWidth = qMin(860, qMax(0, width() - 32)) - 48;
    const bool row = cardsSideBySide(cardsWidth);
    QBoxLayout *cards = row ? static_cast<QBoxLayout *>(new QHBoxLayout) : static_cast<QBoxLayout *>(new QVBoxLayout);
    cards->setSpacing(row ? 14 : 12);
    cards->addWidget(_orderTypeCard(QStringLiteral("ONLINE / RIDERS"), QStringLiteral("assets/business_tools/delivery.png"),
                                    QStringLiteral("Direct riders & online aggregators"), QStringLiteral("Delivery"),
                                    OrderType::delivery, _content), 1);
    cards->addWidget(_orderTypeCard(QStringLiteral("TABLE SERVICE"), QStringLiteral("assets/business_tools/dine_in.png"),
                                    QStringLiteral("Table service & customer seating"), QStringLiteral("Dine In"),
                                    OrderType::dineIn, _content), 1);
    cards->addWidget(_orderTypeCard(QStringLiteral("PICKUP"), QStringLiteral("assets/business_tools/pickup.png"),
                                    QStringLiteral("Quick counter pickup & parcel"), QStringLiteral("Pickup"), OrderType::takeaway,
                                    _content), 1);
    layout->addLayout(cards);
}

// Builds one order-type card, whose tap goes to chooseType. The highlight follows _selectedType,
// the ACTIVE badge the store's type; both are read once here, so a change shows only after the
// next _render.
QWidget *PosOrderTypeModal::_orderTypeCard(const QString &tag, const QString &picture, const QString &description,
                                           const QString &title, OrderType type, QWidget *parent)
{
    const bool highlighted = _selectedType == type;
    const bool active = _pos.orderType.value() == type;
    auto *card = new ui::ClickBox({.fill = Theme::color(Theme::kSurface),
                                   .border = highlighted ? Theme::color(kAccent) : cardOutline(),
                                   .borderWidth = highlighted ? 2.2 : 1.2,
                                   .radius = Theme::kRadiusLarge},
                                  parent);
    card->setObjectName(QStringLiteral("OrderTypeCard_") + enumName(type));
    card->setProperty("highlighted", highlighted);
    if (highlighted) {
        castSoftShadow(card, {.radius = Theme::kRadiusLarge, .blur = 24, .dy = 8, .colour = Theme::color(kAccent, 0.22)});
    }
    auto *v = new QVBoxLayout(card);
    // The thicker outline of a highlighted card is rounded down to 2 and the normal one to 1,
    // which gives insets of 16 and 15.
    const int inset = 14 + (highlighted ? 2 : 1); // inside the outline
    v->setContentsMargins(inset, inset, inset, inset);
    v->setSpacing(8);
    v->addLayout(orderTypeCardTop(tag, highlighted, active, card));
    const ui::Glyph icon = type == OrderType::delivery ? ui::Glyph::truck
        : type == OrderType::dineIn                    ? ui::Glyph::diningTable
                                                       : ui::Glyph::bag;
    v->addWidget(new TypePicture(picture, icon, card));
    auto *t = ui::sizedLabel(title, ui::TextRole::subhead, Theme::kTextPrimary, card);
    t->setAlignment(Qt::AlignCenter);
    v->addWidget(t);
    auto *d = ui::sizedLabel(description, ui::TextRole::caption, QFont::Normal, Theme::kTextSecondary, card);
    d->setAlignment(Qt::AlignCenter);
    d->setWordWrap(true);
    // Room for two lines and 2 pixels more, so a long description cannot make its card much higher
    // than its neighbours.
    d->setMaximumHeight(QFontMetrics(d->font()).lineSpacing() * 2 + 2);
    v->addWidget(d);
    v->addWidget(orderTypeCardFooter(title, type, highlighted, card));
    connect(card, &ui::ClickBox::clicked, this, [this, type] { chooseType(type); });
    return card;
}

// Lists the store's platforms, or the built-in ones while the store's list is empty. If platforms
// arrive later, the notifier set up in the constructor renders again and they take the place of
// the built-in cards.
void PosOrderTypeModal::_buildDeliveryPlatformCards(QVBoxLayout *layout)
{
    const auto platforms = _pos.posDeliveryPlatforms.value();
    if (!platforms.isEmpty()) {
        for (const PosDeliveryPlatform &platform : platforms) {
            const QString name = platform.name.trimmed();
            QString logo;
            if (platform.logoUrl && !platform.logoUrl->isEmpty())
                logo = *platform.logoUrl;
            // The platform is captured by value because the store may replace its list before the
            // card is tapped. The card shows the trimmed name, which is also the one
            // chooseBackendPlatform writes to the order.
            layout->addWidget(_platformCard(name, subtitleForPlatform(platform), badgeForPlatform(name), _colorForPlatform(name),
                                            int(platformIcon(name)), logo, QString(),
                                            [this, platform] { chooseBackendPlatform(platform); }));
        }
    } else {
        // One glyph for each built-in platform, in the order of _defaultPlatforms. QList::at needs
        // a valid index, so this list must not be shorter than that one.
        const QList<ui::Glyph> icons{ui::Glyph::truck, ui::Glyph::rider, ui::Glyph::burger, ui::Glyph::bag};
        for (int i = 0; i < _defaultPlatforms().size(); ++i) {
            const BuiltInPlatform &platform = _defaultPlatforms().at(i);
            layout->addWidget(_platformCard(platform.name, platform.subtitle, platform.badge, platform.colour, int(icons.at(i)), QString(),
                                            i == 0 ? QStringLiteral("assets/business_tools/delivery.png") : QString(),
                                            [this, platform] { chooseBuiltInPlatform(platform); }));
        }
    }
}

// A delivery platform's card: its tile, its name with its badge, its
// subtitle and an arrow; a tap runs the action.
QWidget *PosOrderTypeModal::_platformCard(const QString &name, const QString &subtitle, const QString &badge, QRgb colour,
                                          int icon, const QString &logo, const QString &builtInAsset,
                                          std::function<void()> action)
{
    auto *card = new ui::ClickBox({.fill = Theme::color(Theme::kSurface), .border = cardOutline(), .borderWidth = 1.2, .radius = Theme::kRadiusLarge},
                                  _content);
    card->setObjectName(QStringLiteral("PlatformCard"));
    card->setProperty("platformName", name);
    auto *h = new QHBoxLayout(card);
    h->setContentsMargins(15, 13, 15, 13);
    h->setSpacing(12);
    h->addWidget(platformTile(colour, ui::Glyph(icon), logo, builtInAsset, card));
    auto *v = new QVBoxLayout;
    v->setSpacing(3);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    auto *n = ui::sizedLabel(name, ui::TextRole::amount, Theme::kTextPrimary, card);
    n->setObjectName(QStringLiteral("PlatformName"));
    top->addWidget(n);
    auto *b = chip(badge, Theme::color(colour), Theme::color(colour, 0.13), card);
    b->setObjectName(QStringLiteral("PlatformBadge"));
    top->addWidget(b);
    top->addStretch(1);
    v->addLayout(top);
    auto *s = ui::sizedLabel(subtitle, ui::TextRole::caption, QFont::Normal, Theme::kTextSecondary, card);
    s->setObjectName(QStringLiteral("PlatformSubtitle"));
    s->setWordWrap(true);
    v->addWidget(s);
    h->addLayout(v, 1);
    h->addWidget(new ui::IconLabel(ui::Glyph::arrowRight, QColor::fromRgba(colour), 18, card));
    connect(card, &ui::ClickBox::clicked, this, std::move(action));
    return card;
}

// Delivery only moves on to the second step, and the store keeps its old type until a platform is
// chosen. Dine-in and pickup are written at once and close the panel; dine-in then opens the table
// dialog after a short wait.
void PosOrderTypeModal::chooseType(OrderType type)
{
    _selectedType = type;
    if (type == OrderType::delivery) {
        _currentStep = QStringLiteral("delivery_platform");
        _render();
        return;
    }
    _pos.setOrderType(type);
    // Fetched before _close, since the modal may be on its way out afterwards and the table dialog
    // needs a parent that stays.
    QPointer<QWidget> host = parentWidget();
    _close();
    if (type == OrderType::dineIn) {
        // The timer belongs to the host, or to the application if there is none, and not to the
        // modal, whose end would cancel it. The callback captures the stores and the host but not
        // this; the host is tested again because it may have been destroyed or hidden during the
        // wait.
        QTimer::singleShot(tableDialogDelayMs(), host.data() ? static_cast<QObject *>(host.data()) : static_cast<QObject *>(qApp), [host, &pos = _pos, &floor = _floor] {
            if (host && host->isVisible())
                PosTableSelectionDialog::show(host, pos, floor);
        });
    }
}

// Completes a delivery order with a platform from the store, passing its id along with its name. A
// fee above 0 is copied to the order's delivery fee; a fee of 0 writes nothing here.
void PosOrderTypeModal::chooseBackendPlatform(const PosDeliveryPlatform &platform)
{
    _pos.setOrderType(OrderType::delivery, {.platform = platform.name.trimmed(), .platformId = int(platform.id)});
    if (platform.deliveryFee > 0)
        _pos.deliveryFee = platform.deliveryFee;
    _close();
}

// Completes a delivery order with a built-in platform. It has no id in the store, so the id stays
// unset and the name alone tells which one was chosen.
void PosOrderTypeModal::chooseBuiltInPlatform(const BuiltInPlatform &platform)
{
    _pos.setOrderType(OrderType::delivery, {.platform = platform.name, .platformId = std::nullopt});
    _close();
}

// Returns to the order types. _selectedType is left as it is, so Delivery stays highlighted there.
void PosOrderTypeModal::back()
{
    _currentStep = QStringLiteral("order_type");
    _render();
}

// Closes without choosing an order type. With an index it also switches the main navigation;
// without one, as for the close button, Escape or a tap outside, the navigation stays where it is.
void PosOrderTypeModal::leave(std::optional<int> mainNavIndex)
{
    if (mainNavIndex)
        _navigation.mainNavIndex = *mainNavIndex;
    _close();
}

void PosOrderTypeModal::toggleRemember()
{
    // Shown only: nothing stores or reads it.
    _rememberAsDefault = !_rememberAsDefault;
}

// The common end of every choice and of leave: the store's flag is cleared first, then the owner
// is told, if it gave a callback. The callback must not delete the modal on the spot, because
// chooseType still reads _pos and _floor after this returns; deleteLater fits.
void PosOrderTypeModal::_close()
{
    _pos.showOrderTypeModal = false;
    if (_onClose)
        _onClose();
}

} // namespace dinevo
