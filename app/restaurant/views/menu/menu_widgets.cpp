/*
 * Supplies the formatting rules, form parsing, painted widgets and side-sheet frame that menu
 * editing is built from. A sheet is a full-height card on the right edge; buildSheetParts fills it
 * with a fixed header, a scrolling body and a fixed footer, and hands back their layouts for the
 * caller to fill. Picture text goes through dishPictureAddress before DishPicture shows it, and a
 * generation counter there keeps late downloads from replacing newer content. Text fields are read
 * by helpers that return nullopt for unusable input, so zero stays distinct from a mistake.
 */
#include "restaurant/views/menu/menu_widgets.h"

#include "engine/channels.h"
#include "platform/image_loader.h"
#include "platform/money.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/models/restaurant_models.h"
#include "restaurant/models/restaurant_pos_models.h"
#include "widgets/ui/looks.h"
#include "widgets/app_assets.h"
#include "widgets/ui/dish_placeholder.h"
#include "widgets/ui/icons.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/icon_button.h"
#include "widgets/ui/scroll_area.h"
#include "widgets/ui/dialog_card.h"
#include "widgets/ui/surface.h"

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVariantAnimation>

#include <cmath>

namespace dinevo {

// The switch has no default, so a compiler that checks enum switches can point out a food type
// added later. A value outside the enum falls through to the veg colour.
QColor MenuColors::forFoodType(FoodType type)
{
    switch (type) {
    case FoodType::veg: return QColor(kVeg);
    case FoodType::nonVeg: return QColor(kNonVeg);
    case FoodType::egg: return QColor(kEgg);
    case FoodType::drink: return QColor(kDrink);
    case FoodType::halal: return QColor(kHalal);
    case FoodType::other: return QColor(Theme::kSlate500); // neither veg nor non-veg
    }
    return QColor(kVeg);
}

// Variation prices take precedence over the item's own price, and those of zero or less are left
// out. Variations of 0, 80 and 120 therefore give the range 80 to 120, while 0 and 80 give 80
// alone. With no positive variation price the item's price is used, raised to 0 if negative.
QString formatItemPrice(const RestaurantMenuItem &item)
{
    if (item.variations.isEmpty())
        return Money::amount(item.price);
    QList<double> prices;
    for (const auto &v : item.variations)
        if (v.price > 0)
            prices << v.price;
    if (prices.isEmpty())
        return Money::amount(item.price > 0 ? item.price : 0);
    const double low = *std::min_element(prices.begin(), prices.end());
    const double high = *std::max_element(prices.begin(), prices.end());
    if (low == high)
        return Money::amount(low);
    return Money::amount(low) + QStringLiteral(" - ") + Money::amount(high);
}

// Tries the trimmed display name, then the category id, then a fixed word. A display name of
// spaces counts as absent, and the id "0" stands for no category, so it never appears as a tag.
QString dishCategoryTag(const RestaurantMenuItem &item)
{
    // The display name only: the getter falls back to the id, which has its own rule.
    const QString name = item.categoryDisplayName.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name.toUpper();
    if (!item.category.isEmpty() && item.category != u"0")
        return item.category.toUpper();
    return QStringLiteral("DISH");
}

// Cleans picture text that may still carry JSON escapes or quotes: "assets\/soup.png" in quotes
// becomes assets/soup.png. Nullopt means there is no picture to show, and DishPicture::setAddress
// then keeps its placeholder.
std::optional<QString> dishPictureAddress(const QString &raw)
{
    QString text = raw;
    text.replace(QStringLiteral("\\/"), QStringLiteral("/"));
    text.remove(u'\\');
    text = text.trimmed();
    text.remove(u'"');
    text.remove(u'\'');
    if (text.toLower().endsWith(u".svg") || text.contains(u"food.svg"))
        return std::nullopt;
    // The App's own pictures keep their asset path; the rest follows the
    // shared picture rule of the catalogue records.
    if (text.startsWith(u"assets/"))
        return text;
    return PosItem::normalizeImageUrl(text);
}

std::optional<double> readDecimal(const QString &text)
{
    bool ok = false;
    const QString t = text.trimmed();
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Accepts whole numbers only: " 15 " gives 15, while "15.0", blank text and a value too large for
// 64 bits give nullopt. Negative numbers pass, so a caller that needs a lower bound has to check
// it.
std::optional<qint64> readWholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Whole amounts lose their decimals and others get two: 12 becomes "12" and 12.5 becomes "12.50".
// The 1e15 limit keeps the cast to qint64 in range; larger amounts take the two-decimal form.
QString priceFieldText(double amount)
{
    if (amount == 0)
        return QStringLiteral("0");
    if (amount == std::trunc(amount) && std::abs(amount) < 1e15)
        return QString::number(qint64(amount));
    return QString::number(amount, 'f', 2);
}

// The base price must round to at least one hundredth: 0.004 becomes 0 and fails, 0.006 becomes 1
// and passes. Writing the test as a negated >= also rejects NaN. Variations are held to a looser
// rule, where 0 is allowed and a negative price is not.
bool hasSellablePrices(const RestaurantMenuItem &item)
{
    // Sent with two decimals: a price that rounds to 0.00 is no price.
    if (!(std::round(item.price * 100.0) >= 1))
        return false;
    return std::none_of(item.variations.begin(), item.variations.end(),
                        [](const RestaurantMenuItemVariation &v) { return v.price < 0; });
}

// ---------------------------------------------------------------------------
// MenuSideSheet

MenuSideSheet::MenuSideSheet(QWidget *context, bool barrierDismissible, std::function<int(int)> width)
    : OverlayDialog(context, Options{.barrierDismissible = barrierDismissible,
                                     .placement = Placement::center,
                                     .minCardWidth = 200,
                                     .maxCardWidth = 4000,
                                     .widthFactor = 1.0,
                                     .sideMargin = 0}),
      _width(std::move(width))
{
    // The card is styled for the right edge although the base is given a centre placement, because
    // _placeSheet sets the final geometry. Zero margins and spacing let the header, dividers and
    // footer run the card's full width.
    ui::edgeDialogCard(this, Qt::RightEdge);
    cardLayout()->setContentsMargins(0, 0, 0, 0);
    cardLayout()->setSpacing(0);
}

// The base class lays the card out first and _placeSheet then overrides the result. In the
// opposite order the base placement would win. resizeEvent follows the same order.
void MenuSideSheet::relayoutCard()
{
    OverlayDialog::relayoutCard();
    _placeSheet();
}

void MenuSideSheet::resizeEvent(QResizeEvent *event)
{
    OverlayDialog::resizeEvent(event);
    _placeSheet();
}

// Runs at most one entrance, on the first show that finds _slideIn or _fadeIn set. Both branches
// set _entered, so the slide wins if both flags are on, and a later show brings the sheet up
// without animation.
void MenuSideSheet::showEvent(QShowEvent *event)
{
    OverlayDialog::showEvent(event);
    if (_slideIn && !_entered) {
        _entered = true;
        auto *slide = new QVariantAnimation(this);
        slide->setStartValue(1.0);
        slide->setEndValue(0.0);
        slide->setDuration(300);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            _slideOffset = value.toReal();
            _placeSheet();
        });
        // Starting at a full card width of offset keeps the card out of view until the animation
        // moves it in.
        _slideOffset = 1.0;
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    }
    if (_fadeIn && !_entered) {
        _entered = true;
        auto *effect = new QGraphicsOpacityEffect(this);
        // The opacity is zero before the effect is installed, so the sheet does not flash at full
        // strength ahead of the fade. The sheet owns the effect once it is set, and clearing it at
        // the end also deletes it.
        effect->setOpacity(0.0);
        setGraphicsEffect(effect);
        auto *fade = new QPropertyAnimation(effect, "opacity", this);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setDuration(300);
        // Once shown the sheet paints without the effect.
        connect(fade, &QPropertyAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    _placeSheet();
}

// Lets the base react to the resize first, then puts the card back at the edge. The base's result
// is returned unchanged, so event handling is not altered here.
bool MenuSideSheet::eventFilter(QObject *watched, QEvent *event)
{
    const bool result = OverlayDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Resize)
        _placeSheet();
    return result;
}

// The width comes from _width, or 480 if none was given, and is held between 0 and the sheet's own
// width. In a sheet 1000 wide a 480 card rests at x = 520; at a slide offset of 0.5 it stands at
// 760, and at 1 it starts at 1000, just out of sight. In a sheet 400 wide the card fills it.
void MenuSideSheet::_placeSheet()
{
    const int w = width();
    const int cardW = qMax(0, qMin(w, _width ? _width(w) : 480));
    card()->setFixedWidth(cardW);
    card()->setGeometry(w - cardW + qRound(cardW * _slideOffset), 0, cardW, height());
}

// ---------------------------------------------------------------------------
// DishPicture

DishPicture::DishPicture(int side, QWidget *parent) : QWidget(parent), _side(side)
{
    setFixedSize(side, side);
}

// Raising the generation makes the answer to a download still under way count as outdated. Empty
// or undecodable bytes show the placeholder.
void DishPicture::setBytes(const QByteArray &bytes)
{
    ++_generation;
    _pixmap = QPixmap();
    if (!bytes.isEmpty() && _pixmap.loadFromData(bytes))
        _state = State::picture;
    else
        _state = State::placeholder;
    update();
}

// Clears the old picture before resolving the new address, so a failed or slow load never leaves
// the previous dish on show. Web addresses load asynchronously, and other paths are looked up at
// once among the app's assets.
void DishPicture::setAddress(const QString &raw)
{
    ++_generation;
    _pixmap = QPixmap();
    _state = State::placeholder;
    const auto address = dishPictureAddress(raw);
    _resolved = address.value_or(QString());
    if (_resolved.isEmpty()) {
        update();
        return;
    }
    if (_resolved.startsWith(u"http")) {
        _load(_resolved);
    } else {
        // Asked for at twice the widget's side so that it stays sharp on dense screens.
        const QPixmap asset = AppAssets::pixmap(_resolved, QSize(_side * 2, _side * 2));
        if (!asset.isNull()) {
            _pixmap = asset;
            _state = State::picture;
        }
    }
    update();
}

void DishPicture::_load(const QString &url)
{
    // The shared loader fetches only http(s) addresses and caches for the run.
    _state = State::loading;
    // The callback compares this copy with the current counter. If a load starts at generation 1
    // and setBytes then raises it to 2, the answer for 1 is dropped and the picked photo stays. A
    // null image ends the loading state with the placeholder.
    const int generation = _generation;
    ImageLoader::instance().load(url, this, [this, generation](const QImage &image) {
        if (_generation != generation)
            return;
        _pixmap = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
        _state = image.isNull() ? State::placeholder : State::picture;
        update();
    });
}

void DishPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Corners grow with the picture up to a limit: a side of 40 gives 7.2, a side of 100 would
    // give 18 and is capped at 12.
    const qreal radius = qMin(12.0, _side * 0.18);
    QPainterPath clip;
    clip.addRoundedRect(box, radius, radius);
    p.fillPath(clip, Theme::color(Theme::kFieldFill));
    if (_state == State::picture && !_pixmap.isNull()) {
        p.save();
        p.setClipPath(clip);
        // Scales to cover the square and centres the overflow, which the clip cuts off. A 400 by
        // 200 picture in a 100 square is drawn 200 by 100 from x = -50, so its middle half shows.
        const QSize scaled = _pixmap.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                           scaled.height());
        p.drawPixmap(target, _pixmap);
        p.restore();
    } else if (_state == State::loading) {
        QPen pen(Theme::color(Theme::kSeed, 0.5), 2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        const QRectF ring(width() / 2.0 - 8, height() / 2.0 - 8, 16, 16);
        // Qt counts arcs in sixteenths of a degree, with negative spans running clockwise: this
        // starts at the top and covers three quarters of the ring.
        p.drawArc(ring, 90 * 16, -270 * 16);
    } else {
        ui::paintDishPlaceholder(p, box, radius);
    }
    // The border goes on last so that it covers the edge of the clipped picture.
    p.setPen(QPen(Theme::color(Theme::kBorder), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
}

// ---------------------------------------------------------------------------
// FoodTypeMark

FoodTypeMark::FoodTypeMark(const QColor &color, QWidget *parent) : QWidget(parent), _color(color)
{
    setFixedSize(14, 14);
}

void FoodTypeMark::setColor(const QColor &color)
{
    if (color == _color)
        return;
    _color = color;
    update();
}

void FoodTypeMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(_color, 1.5));
    p.setBrush(Qt::NoBrush);
    // The 1.5 pen reaches 0.75 to either side of its path, so this inset puts the outer edge
    // exactly on the 14-pixel widget without cropping. The dot below spans 4 to 10, centred on 7.
    p.drawRoundedRect(QRectF(0.75, 0.75, 12.5, 12.5), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(_color);
    p.drawEllipse(QRectF(4, 4, 6, 6));
}

// ---------------------------------------------------------------------------
// MenuSwitch

MenuSwitch::MenuSwitch(QSize size, QColor onColor, QWidget *parent)
    : QAbstractButton(parent), _size(size), _on(std::move(onColor))
{
    setCheckable(true);
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
}

void MenuSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal r = track.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? _on : Theme::color(Theme::kBorderStrong));
    p.drawRoundedRect(track, r, r);
    // The knob keeps a gap of 2 inside the track on each side. At a size of 44 by 24 the track is
    // 42 by 22 and the knob 18, drawn at x = 3 when off and x = 23 when on.
    const qreal knob = track.height() - 4;
    const qreal x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    p.setBrush(Theme::color(Theme::kWhite));
    p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

// ---------------------------------------------------------------------------
// Food-type chip

namespace {
// The look follows the selection given at construction, both for the font weight and for the
// painting, so a changed selection is shown by building new chips.
class FoodTypeChip : public QAbstractButton {
public:
    FoodTypeChip(const QString &label, const QColor &color, bool selected, QWidget *parent)
        : QAbstractButton(parent), _color(color), _selected(selected)
    {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setCheckable(true);
        setChecked(selected);
        setFont(ui::font(ui::TextRole::label, selected ? QFont::Bold : QFont::Medium));
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        // Adds up left padding, dot, gap, text and right padding. paintEvent relies on the same
        // figures: the dot starts at 14 and the text at 30, which is 14 + 8 + 8. Change them
        // together.
        return QSize(fm.horizontalAdvance(text()) + 14 + 8 + 8 + 14, 34);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (_selected) {
            p.setPen(QPen(_color, 1.5));
            p.setBrush(Theme::color(_color.rgba(), 0.15));
        } else {
            p.setPen(QPen(Theme::color(Theme::kBorder), 1));
            p.setBrush(Qt::NoBrush);
        }
        p.drawRoundedRect(box, 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(_color);
        p.drawEllipse(QRectF(14, height() / 2.0 - 4, 8, 8));
        p.setPen(_selected ? _color : Theme::color(Theme::kTextSecondary));
        p.setFont(font());
        p.drawText(QRectF(30, 0, width() - 30 - 10, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QColor _color;
    bool _selected;
};
} // namespace

QAbstractButton *buildFoodTypeChip(const QString &label, const QColor &color, bool selected,
                                   std::function<void()> onTap, QWidget *parent)
{
    auto *chip = new FoodTypeChip(label, color, selected, parent);
    // The label is part of the object name, so chips in one row need distinct labels to be found
    // by name.
    chip->setObjectName(QStringLiteral("foodType_") + label);
    QObject::connect(chip, &QAbstractButton::clicked, chip, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return chip;
}

// ---------------------------------------------------------------------------

QCoro::Task<std::optional<PickedImage>> pickGalleryImage()
{
    const engine::ChannelReply reply = co_await engine::Channels::invoke(
        QString::fromLatin1(engine::channel::kFileSelector), QStringLiteral("pickImage"),
        QVariantMap{{QStringLiteral("maxWidth"), 1200}, {QStringLiteral("maxHeight"), 1200}});
    // A failed call, a reply without a value, an empty path and an unreadable file all end in
    // nullopt, so the caller cannot tell a cancelled pick from a failed one.
    if (!reply.ok() || !reply.value.isValid())
        co_return std::nullopt;
    const QString path = reply.value.toString();
    if (path.isEmpty())
        co_return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    PickedImage picked;
    picked.path = path;
    picked.name = path.section(u'/', -1);
    // The whole file is read into memory here, so the preview can be drawn without opening it
    // again.
    picked.bytes = file.readAll();
    co_return picked;
}

// Adds the sections to the card from top to bottom, so it is meant to run once per sheet. The
// returned layouts belong to their widgets, and the caller adds to them without deleting them.
SheetParts buildSheetParts(MenuSideSheet *sheet, const QString &title)
{
    SheetParts parts;
    auto *root = sheet->cardLayout();
    auto *headerBox = new QWidget(sheet->card());
    headerBox->setObjectName(QStringLiteral("sheetHeader"));
    parts.header = new QHBoxLayout(headerBox);
    parts.header->setContentsMargins(24, 20, 20, 16);
    parts.header->setSpacing(10);
    auto *titleLabel = new QLabel(title, headerBox);
    titleLabel->setObjectName(QStringLiteral("sheetTitle"));
    ui::setTextLook(titleLabel, ui::TextRole::sheetTitle, Theme::color(Theme::kTextPrimary));
    // The stretch gives the title the spare width, which pushes widgets added to the header later
    // to the right end.
    parts.header->addWidget(titleLabel, 1);
    root->addWidget(headerBox);
    root->addWidget(new ui::Divider(Qt::Horizontal, sheet->card()));

    // The white card shows through the body; its edge shades where the form goes on.
    auto *scroll = new ui::ScrollArea(sheet->card());
    scroll->setObjectName(QStringLiteral("sheetBody"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *bodyWidget = new QWidget;
    bodyWidget->setObjectName(QStringLiteral("sheetBodyContent"));
    parts.body = new QVBoxLayout(bodyWidget);
    parts.body->setContentsMargins(24, 18, 24, 24);
    parts.body->setSpacing(10);
    // The body's layout is installed before this call, as QScrollArea requires, and the scroll
    // area takes ownership of the widget. The stretch of 1 below gives the body the height that
    // header and footer leave.
    scroll->setWidget(bodyWidget);
    ui::setTransparent(scroll);
    root->addWidget(scroll, 1);

    root->addWidget(new ui::Divider(Qt::Horizontal, sheet->card()));
    auto *footerBox = new QWidget(sheet->card());
    parts.footer = new QHBoxLayout(footerBox);
    parts.footer->setContentsMargins(24, 14, 24, 18);
    parts.footer->setSpacing(12);
    root->addWidget(footerBox);
    return parts;
}

// Appends to the header, so call it after adding other header widgets if the button is to stand
// last. It closes the sheet with result 0, the same code as a rejected dialog.
void addSheetCloseButton(MenuSideSheet *sheet, QHBoxLayout *header)
{
    auto *close = new QToolButton(sheet->card());
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kTextBody), 16));
    close->setAutoRaise(true);
    header->addWidget(close);
    QPointer<MenuSideSheet> guard(sheet);
    QObject::connect(close, &QToolButton::clicked, sheet, [guard] {
        if (guard)
            guard->done(0);
    });
}

QLineEdit *menuLineEdit(const QString &hint, const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    // Set before the field is first shown, so a style sheet rule on this property applies without
    // restyling the widget.
    edit->setProperty("variant", "filled");
    edit->setMinimumHeight(42);
    return edit;
}

// Gives back the fields and the remove button without connecting them; the caller decides what
// removal does. Object names repeat from row to row, so a lookup by name should start from the row
// widget. The text fields share the width beside the button 3 to 2.
VariationRowParts buildVariationRow(const QString &nameHint, const QString &name, const QString &price,
                                    QWidget *parent)
{
    VariationRowParts parts;
    parts.row = new QWidget(parent);
    parts.row->setObjectName(QStringLiteral("variationRow"));
    auto *layout = new QHBoxLayout(parts.row);
    layout->setContentsMargins(0, 0, 0, 0);
    parts.name = menuLineEdit(nameHint, QStringLiteral("variationName"), parts.row);
    parts.name->setText(name);
    parts.price = menuLineEdit(QStringLiteral("Price"), QStringLiteral("variationPrice"), parts.row);
    parts.price->setText(price);
    auto *remove = new ui::IconButton(QSize(28, 28), ui::iconButtonLook(ui::IconButtonVariant::onLight), parts.row);
    remove->setObjectName(QStringLiteral("removeVariationButton"));
    remove->setAccessibleName(QStringLiteral("Remove variation"));
    remove->setIcon(ui::icon(ui::Glyph::close, Theme::color(Theme::kError), 14));
    remove->setIconSize(QSize(14, 14));
    parts.remove = remove;
    layout->addWidget(parts.name, 3);
    layout->addWidget(parts.price, 2);
    layout->addWidget(remove);
    return parts;
}

// Disabling the button while busy blocks a second click on the same action. The label is used only
// when busy ends, since the text is cleared to make room for the spinner and is not remembered
// here.
void setButtonBusy(QAbstractButton *button, bool busy, const QString &label)
{
    button->setEnabled(!busy);
    auto *spinner = button->findChild<SpinnerRing *>(QStringLiteral("busySpinner"));
    if (busy) {
        button->setText(QString());
        if (!spinner) {
            spinner = new SpinnerRing(Theme::color(Theme::kWhite), 18, 2.2, button);
            spinner->setObjectName(QStringLiteral("busySpinner"));
        }
        // Centres the 18-pixel spinner by hand, as it is in no layout: on a 120 by 42 button it
        // lands at 51, 12.
        spinner->move((button->width() - 18) / 2, (button->height() - 18) / 2);
        spinner->show();
    } else {
        button->setText(label);
        if (spinner)
            spinner->deleteLater();
    }
}

QLabel *menuFieldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    ui::setTextLook(label, ui::TextRole::label, Theme::color(Theme::kTextBody));
    return label;
}

} // namespace dinevo
