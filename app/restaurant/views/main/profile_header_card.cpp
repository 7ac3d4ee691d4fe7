/*
 * Builds the profile cards shown at the head of the module directory: a hub card and a main-screen
 * card on a shared frame, with a photo widget and an animated camera/gallery picker. Each card
 * derives its texts and picture source from SessionStore values through static functions, and its
 * _refresh pushes the results into the child widgets. The constructors register notifiers on the
 * values shown, fill the card once directly, and leave later changes to _scheduleRefresh. The
 * frame's resize handler moves the button row, so a card has to create that row in its
 * constructor. Taps leave the cards as signals; the cards open no page themselves.
 */
#include "restaurant/views/main/profile_header_card.h"
#include "platform/theme_palette.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/painted_parts.h"

#include "platform/formatting.h"
#include "platform/picture_address.h"
#include "platform/theme.h"
#include "restaurant/controllers/stores/session_store.h"
#include "widgets/elided_label.h"
#include "widgets/ui/icons.h"
#include "widgets/soft_shadow.h"
#include "widgets/ui/clear_layout.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

namespace dinevo {

namespace {

constexpr QRgb kTeal = Theme::kTeal600;
constexpr QRgb kIndigo = Theme::kIndigo500;
constexpr QRgb kWhatsAppGreen = Theme::kGreen600;
constexpr QRgb kRoleBlue = Theme::kBlue600;

enum class ButtonLook { greenTag, neutral, danger };

// Starts from the neutral well look and lets the other looks override its colours. Text and icon
// share one foreground colour. The object name is built from the button text, so changing a text
// also changes the name the button is found by.
QPushButton *cardButton(const QString &text, ui::Glyph icon, ButtonLook look, QWidget *parent)
{
    QRgb fg = Theme::kTextBody;
    PaintedLook painted = ui::boxLook(ui::BoxVariant::well);
    // Set before the switch so that the neutral look, which overrides nothing, still has a hover
    // colour.
    painted.hoverFill = Theme::color(Theme::kBorder);
    switch (look) {
    case ButtonLook::greenTag:
        fg = kWhatsAppGreen;
        painted.fill = Theme::color(kWhatsAppGreen, 0.10);
        painted.border = Theme::color(kWhatsAppGreen, 0.30);
        painted.hoverFill = Theme::color(kWhatsAppGreen, 0.18);
        break;
    case ButtonLook::neutral:
        break;
    case ButtonLook::danger:
        fg = Theme::kWhite;
        painted.fill = Theme::color(Theme::kError);
        painted.border = Theme::color(Theme::kError);
        painted.hoverFill = Theme::color(Theme::kRed700);
        break;
    }
    // Has to follow the switch, because the danger and green looks choose their foreground there.
    painted.text = Theme::color(fg);
    auto *b = new PaintedButton(text, painted, parent);
    b->setObjectName(QStringLiteral("ProfileCardButton_") + text);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(ui::font(ui::TextRole::tag));
    b->setMinimumHeight(34);
    b->setIconSize(QSize(15, 15));
    b->setIcon(ui::icon(icon, Theme::color(fg), 15, ui::kFineStroke));
    return b;
}

// The label starts without text; the card's _refresh fills it.
QLabel *textLabel(const QFont &font, QRgb colour, QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(font);
    setTextColor(l, Theme::color(colour));
    return l;
}

QLabel *tagLabel(QRgb colour, QWidget *parent, const QString &name)
{
    auto *l = new PaintedLabel(
        QString(), ui::tintLook(colour), parent);
    l->setObjectName(name);
    l->setFont(ui::font(ui::TextRole::overline, QFont::ExtraBold));
    l->setContentsMargins(8, 2, 8, 2);
    // With both directions fixed the tint hugs the text and its 8 and 2 px margins, instead of
    // stretching along the title line.
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return l;
}

// A row of card buttons; a tap runs the button's action.
struct CardButtonSpec {
    // Read as UTF-8 and copied into a QString while the row is built, so the pointer only has to
    // stay valid for that call.
    const char *text;
    ui::Glyph icon;
    ButtonLook look;
    std::function<void()> onTap;
};

// Creates the buttons in the order of the specs and appends them to the caller's list in that same
// order. The row belongs to the card and the buttons to the row, so the list holds plain pointers
// without ownership.
QWidget *cardButtonRow(const std::vector<CardButtonSpec> &specs, QWidget *card, QList<QPushButton *> &buttons)
{
    auto *row = new QWidget(card);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (const CardButtonSpec &s : specs) {
        auto *b = cardButton(QString::fromUtf8(s.text), s.icon, s.look, row);
        // The card is the connection's context: the actions capture it, and the connection ends
        // when the card is destroyed.
        QObject::connect(b, &QPushButton::clicked, card, s.onTap);
        layout->addWidget(b);
        buttons.append(b);
    }
    return row;
}

// Calls schedule whenever one of the values changes.
template <typename... Values>
void watchValues(std::vector<QPropertyNotifier> &notifiers, const std::function<void()> &schedule, Values &...values)
{
    (notifiers.push_back(values.addNotifier(schedule)), ...);
}

// An empty text gives an empty result, so callers that need a letter check for emptiness first.
QString firstUpper(const QString &text)
{
    return text.left(1).toUpper();
}

// A row of entries that wraps: 18 px between entries, 4 px between lines.
class WrapRow : public QWidget {
public:
    explicit WrapRow(QWidget *parent) : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Without this flag a parent layout would not ask for heightForWidth, and wrapped lines
        // would get the height of a single line.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void addEntry(QWidget *entry)
    {
        entry->setParent(this);
        _entries.append(entry);
        // The size hint grows with each entry, so the surrounding layout has to be told to ask
        // again.
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    // Measuring and placing run through the same code, so the height reported to the layout
    // matches the lines that resizeEvent later lays out.
    int heightForWidth(int width) const override { return _place(width, false); }
    // The size with all entries on one line. Entries 100 and 80 px wide give 100 + 18 + 80 = 198
    // px, and the tallest entry sets the height.
    QSize sizeHint() const override
    {
        int w = 0;
        int h = 0;
        for (auto *e : _entries) {
            w += e->sizeHint().width() + (w ? 18 : 0);
            h = qMax(h, e->sizeHint().height());
        }
        return {w, h};
    }
    // The small minimum width lets the card become narrower than the single line, which is what
    // makes the entries wrap.
    QSize minimumSizeHint() const override { return {40, sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *) override { _place(width(), true); }

private:
    // Walks the entries from left to right and returns the height used, moving widgets only when
    // apply is set. Two entries of 120 x 16 and 90 x 16 in a width of 200: the second would start
    // at 138 and end at 228, so it goes to (0, 20) and the result is 36. In a width of 228 both
    // fit and the result is 16. Without entries it is 0.
    int _place(int width, bool apply) const
    {
        int x = 0;
        int y = 0;
        int line = 0;
        for (auto *e : _entries) {
            const QSize s = e->sizeHint();
            // The test for x > 0 keeps an entry that is wider than the whole row on the current
            // line; otherwise it would leave an empty line above itself.
            if (x > 0 && x + s.width() > width) {
                x = 0;
                y += line + 4;
                line = 0;
            }
            // An entry wider than the row is cut to the row's width. The measuring pass leaves the
            // geometry alone, so it can run from a const size query.
            if (apply)
                e->setGeometry(x, y, qMin(s.width(), width), s.height());
            x += s.width() + 18;
            line = qMax(line, s.height());
        }
        return y + line;
    }
    QList<QWidget *> _entries;
};

// An icon and a label side by side.
QWidget *iconEntry(ui::Glyph icon, QLabel *label, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new ui::IconLabel(icon, Theme::color(Theme::kTextSecondary), 14, ui::kFineStroke, entry), 0, Qt::AlignVCenter);
    // The label was created under the card; from here on it is placed, hidden and deleted together
    // with its entry.
    label->setParent(entry);
    row->addWidget(label);
    return entry;
}

// The 20 px pencil badge in the primary colour.
class PencilBadge : public QWidget {
public:
    // The class declares no signals, so the tap leaves through this function. While it is empty a
    // tap does nothing.
    std::function<void()> onTap;
    explicit PencilBadge(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ProfilePhotoBadge"));
        setFixedSize(20, 20);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Theme::color(Theme::kWhite), 1.5));
        p.setBrush(Theme::color(Theme::kPrimary));
        // Half of the 1.5 px pen lies outside the ellipse's path, so the inset of 0.75 keeps the
        // ring inside the 20 px widget.
        p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
        ui::paint(p, QRectF(5, 5, 10, 10), ui::Glyph::pencil, Theme::color(Theme::kWhite), 2);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && onTap)
            onTap();
    }
};

} // namespace

// ---- ProfilePhoto ---------------------------------------------------------

ProfilePhoto::ProfilePhoto(Shape shape, int side, QWidget *parent) : QWidget(parent), _shape(shape), _side(side)
{
    setObjectName(QStringLiteral("ProfilePhoto"));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
}

// Chooses between web address, local file and initial. A non-empty address wins and the local file
// is then ignored. A web picture arrives later through the fetch callback, and until then
// paintEvent draws the loading arc. With neither source giving a picture, the initial stays
// visible.
void ProfilePhoto::show(const std::optional<QString> &address, const QString &localFile, const QString &initial)
{
    // Stored before the early return, because the name can change while the picture source stays
    // the same.
    _initial = initial;
    const QString wanted = address.value_or(QString());
    const QString file = wanted.isEmpty() ? localFile : QString();
    // The same source is not loaded again while its picture is present or still on its way. An
    // address that left no picture and is not loading falls through, so the next refresh tries it
    // again.
    if (wanted == _address && file == _localFile && (!_picture.isNull() || _loading || wanted.isEmpty())) {
        if (wanted.isEmpty() && !file.isEmpty() && _picture.isNull())
            _picture = QPixmap(file); // the file may have appeared since
        update();
        return;
    }
    _address = wanted;
    _localFile = file;
    _picture = QPixmap();
    _loading = false;
    // The earlier fetch has to go before the new source is taken: its callback writes _picture and
    // would put the old picture over the new one.
    _fetcher.drop();
    if (!wanted.isEmpty()) {
        // Pictures come only from http(s) addresses; anything else shows the initial.
        if (PictureAddress::isWebAddress(wanted)) {
            // Set before the fetch starts, so that the callback clears it last even if it were to
            // run at once; the other order could leave the loading arc on screen.
            _loading = true;
            _fetcher.fetch(wanted, [this](const QPixmap &pm) {
                _loading = false;
                _picture = pm;
                update();
            });
        }
    } else if (!file.isEmpty() && QFileInfo(file).isFile()) {
        _picture = QPixmap(file); // null when it cannot be shown: the initial
    }
    update();
}

// Draws exactly one of three states inside the clipped shape: the picture, the loading arc, or the
// initial on a coloured ground. The first two return early, so the initial is what remains when
// there is neither a picture nor a fetch running.
void ProfilePhoto::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = rect();
    QRectF inner = r;
    QPainterPath clip;
    if (_shape == Shape::circle) {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::color(Theme::kSlate200));
        p.drawEllipse(r);
        // Leaves a 5 px ring of the slate disc around the picture: a side of 56 gives an inner
        // circle of 46.
        inner = r.adjusted(5, 5, -5, -5);
        clip.addEllipse(inner);
    } else {
        clip.addRoundedRect(r, 12, 12);
    }
    p.setClipPath(clip);
    if (!_picture.isNull()) {
        // Scales until the shape is fully covered and lets the clip cut the excess. A 400 x 200
        // picture in a 46 px circle becomes 92 x 46 and loses 23 px on the left and on the right.
        const QPixmap cover = _picture.scaled(inner.size().toSize(), Qt::KeepAspectRatioByExpanding,
                                              Qt::SmoothTransformation);
        p.drawPixmap(QPointF(inner.center().x() - cover.width() / 2.0, inner.center().y() - cover.height() / 2.0),
                     cover);
        return;
    }
    if (_shape == Shape::circle) {
        if (_loading) {
            p.setPen(QPen(Theme::color(Theme::kPrimary), 2));
            // Qt counts arc angles in sixteenths of a degree, so this starts at twelve o'clock and
            // runs three quarters of a turn counter-clockwise.
            p.drawArc(QRectF(inner.center().x() - 8, inner.center().y() - 8, 16, 16), 90 * 16, 270 * 16);
            return;
        }
        // The clip path turns this rectangle into a circle. The colour is slightly transparent, so
        // the slate disc beneath shows through a little.
        p.fillRect(inner, Theme::color(Theme::kPrimary, 0.85));
    } else {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, Theme::color(Theme::kSlate600));
        g.setColorAt(1, Theme::color(Theme::kSlate800));
        p.fillRect(r, g);
        if (_loading) {
            p.setPen(QPen(Theme::color(Theme::kWhite, 200 / 255.0), 1.6));
            p.drawArc(QRectF(r.center().x() - 7, r.center().y() - 7, 14, 14), 90 * 16, 270 * 16);
            return;
        }
    }
    p.setPen(Theme::color(Theme::kWhite));
    // The initial fills a share of the circle, whatever its side: a size no text role names.
    p.setFont(Theme::font(inner.height() * 0.44, QFont::ExtraBold));
    p.drawText(inner, Qt::AlignCenter, _initial);
}

void ProfilePhoto::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the photo cancels the tap, since the widget still receives the release of
    // a press that began on it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// ---- ProfileCardFrame -----------------------------------------------------

ProfileCardFrame::ProfileCardFrame(const QMargins &margins, int topSpacing, int textRoom, QWidget *parent)
    : DirectoryCard(parent), _textRoom(textRoom)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(margins);
    outer->setSpacing(12);
    // The subclasses fill the top row and put _buttonRow last in it. The row below stays empty
    // until the card gets too narrow.
    _topRow = new QHBoxLayout;
    _topRow->setSpacing(topSpacing);
    _belowRow = new QHBoxLayout;
    _belowRow->setSpacing(0);
    outer->addLayout(_topRow);
    outer->addLayout(_belowRow);
}

// Decides from the card's width where the button row belongs. With 308 px of text room and buttons
// that want 400 px, the buttons sit below at widths under 708 and beside the texts from 708 on.
void ProfileCardFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The buttons go below the photo and texts when they would squeeze the texts.
    const bool below = width() < _buttonRow->sizeHint().width() + _textRoom;
    if (below == _buttonsBelow)
        return;
    // Recorded only when the place changes, so ordinary resizes do not rebuild the layouts.
    _buttonsBelow = below;
    // Only one of the two layouts holds the row; removing it from the other has no effect, so the
    // former place need not be known.
    _topRow->removeWidget(_buttonRow);
    _belowRow->removeWidget(_buttonRow);
    if (below) {
        _belowRow->addWidget(_buttonRow);
        // Takes the spare width, which keeps the buttons at their own size on the left.
        _belowRow->addStretch(1);
    } else {
        ui::clearLayout(_belowRow); // its stretch
        // Appends the row at the end of the top row, where the constructors first put it. Anything
        // a subclass added after the buttons would end up in front of them here.
        _topRow->addWidget(_buttonRow, 0, Qt::AlignVCenter);
    }
}

// ---- HubProfileHeaderCard -------------------------------------------------

std::optional<QString> HubProfileHeaderCard::photoAddress(const std::optional<RestaurantInfo> &restaurant,
                                                          const std::optional<RestaurantAuthUser> &user)
{
    // The restaurant's logo goes before the user's photo; a logo that yields no address falls
    // through to the user. The main-screen card ranks the two the other way round.
    if (restaurant)
        if (auto address = PictureAddress::absolute(restaurant->logoUrl))
            return address;
    if (user)
        return PictureAddress::absolute(user->profilePhotoUrl);
    return std::nullopt;
}

// Uses the restaurant name, then the user's name. The letter A comes up both without a user, from
// "Admin", and when the user's name is empty too.
QString HubProfileHeaderCard::initial(const QString &restaurantName, const std::optional<RestaurantAuthUser> &user)
{
    QString name = restaurantName;
    if (name.isEmpty())
        name = user ? user->name : QStringLiteral("Admin");
    return name.isEmpty() ? QStringLiteral("A") : firstUpper(name);
}

// The session's own restaurant name wins over the name in the restaurant record, and the user's
// name comes last. The fixed text stands in only when there is no user at all.
QString HubProfileHeaderCard::title(const QString &restaurantName, const std::optional<RestaurantInfo> &restaurant,
                                    const std::optional<RestaurantAuthUser> &user)
{
    if (!restaurantName.isEmpty())
        return restaurantName;
    if (restaurant && !restaurant->name.isEmpty())
        return restaurant->name;
    return user ? user->name : QStringLiteral("Restaurant Admin");
}

// Only the first role is shown: the roles "manager" and "cashier" give "MANAGER".
QString HubProfileHeaderCard::roleTag(const std::optional<RestaurantAuthUser> &user)
{
    if (!user || user->roles.isEmpty())
        return QStringLiteral("ADMIN");
    return user->roles.first().toUpper();
}

QString HubProfileHeaderCard::secondLine(const std::optional<RestaurantAuthUser> &user,
                                         const QString &activeBranchName,
                                         const std::optional<RestaurantBranchInfo> &activeBranch)
{
    // A signed-in user's email takes this line whatever it contains; the branch names are
    // consulted only without a user.
    if (user)
        return user->email;
    QString branch = activeBranchName;
    if (branch.isEmpty() && activeBranch)
        branch = activeBranch->name;
    if (branch.isEmpty())
        branch = QStringLiteral("Main Branch");
    return QStringLiteral("Branch: ") + branch;
}

// The text room adds the 44 px photo, the 12 px gap, 220 px for the texts and the two side margins
// of 16 px, 308 in all. A change to the photo, spacing or margins has to be repeated in this sum,
// or the buttons move below at the wrong width.
HubProfileHeaderCard::HubProfileHeaderCard(SessionStore &session, QWidget *parent)
    : ProfileCardFrame(QMargins(16, 14, 16, 14), 12, 44 + 12 + 220 + 32, parent), _session(session)
{
    setObjectName(QStringLiteral("HubProfileHeaderCard"));

    _photo = new ProfilePhoto(ProfilePhoto::Shape::roundedSquare, 44, this);
    _topRow->addWidget(_photo, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    _title = new ElidedLabel(QString(), this);
    _title->setObjectName(QStringLiteral("ProfileCardTitle"));
    _title->setFont(ui::font(ui::TextRole::lead));
    _title->setColor(Theme::color(Theme::kTextPrimary));
    _role = tagLabel(Theme::kPrimary, this, QStringLiteral("ProfileCardRole"));
    titleLine->addWidget(_title, 0);
    titleLine->addWidget(_role, 0, Qt::AlignVCenter);
    // Absorbs the spare width so that the role tag stays right behind the title.
    titleLine->addStretch(1);
    texts->addLayout(titleLine);
    _second = new ElidedLabel(QString(), this);
    _second->setObjectName(QStringLiteral("ProfileCardSecondLine"));
    _second->setFont(ui::font(ui::TextRole::label, QFont::Normal));
    _second->setColor(Theme::color(Theme::kTextSecondary));
    texts->addWidget(_second);
    _topRow->addLayout(texts, 1);

    // Makes a tap action for one page. View name and title are copied into the inner function,
    // which outlives the pointers passed in here.
    auto open = [this](const char *view, const char *title) {
        return [this, view = QString::fromLatin1(view), title = QString::fromUtf8(title)] {
            emit navigateRequested(view, title);
        };
    };
    _buttonRow = cardButtonRow(
        {
            {"WhatsApp Setting", ui::Glyph::message, ButtonLook::greenTag,
             open("RestaurantWhatsAppSettingsView", "WhatsApp Settings")},
            {"Invoice Templates", ui::Glyph::receipt, ButtonLook::neutral,
             open("RestaurantInvoiceTemplatesView", "Invoice Templates")},
            {"Edit Profile", ui::Glyph::pencil, ButtonLook::neutral, open("RestaurantProfileView", "Profile")},
        },
        this, _buttons);
    _topRow->addWidget(_buttonRow, 0, Qt::AlignVCenter);

    // A notification that comes once the card is gone finds a null pointer and does nothing.
    QPointer<HubProfileHeaderCard> self(this);
    SessionStore &c = _session;
    // The list has to name each session value that _refresh reads; one left out would leave the
    // card stale until another value changes.
    watchValues(
        _notifiers,
        [self] {
            if (self)
                self->_scheduleRefresh();
        },
        c.currentUser, c.currentRestaurant, c.activeBranch, c.activeBranchName, c.restaurantName,
        c.profilePhotoUrl);
    // The notifiers report only later changes, so the first contents are filled in directly, after
    // the widgets they go into exist.
    _refresh();
}

void HubProfileHeaderCard::_scheduleRefresh()
{
    _refreshCall.schedule();
}

void HubProfileHeaderCard::_refresh()
{
    const SessionStore &c = _session;
    // The user and restaurant are read once, so the photo, title, role and second line of one
    // refresh agree with each other.
    const auto user = c.currentUser.value();
    const auto restaurant = c.currentRestaurant.value();
    const auto address = photoAddress(restaurant, user);
    // The session's local photo only when neither the logo nor a photo address exists.
    const QString local = address ? QString() : PictureAddress::existingLocalFile(c.profilePhotoUrl.value());
    _photo->show(address, local, initial(c.restaurantName.value(), user));
    _title->setText(title(c.restaurantName.value(), restaurant, user));
    _role->setText(roleTag(user));
    _second->setText(secondLine(user, c.activeBranchName.value(), c.activeBranch.value()));
}

// ---- AvatarPickerButton / AvatarFloatingPickerPill -------------------------

AvatarPickerButton::AvatarPickerButton(ui::Glyph glyph, const QString &label, QRgb color, QWidget *parent)
    : QWidget(parent), _glyph(glyph), _label(label), _color(color)
{
    setObjectName(QStringLiteral("AvatarPicker_") + label);
    setToolTip(label);
    setCursor(Qt::PointingHandCursor);
    setFont(ui::font(ui::TextRole::tag));
    // The fixed policy makes the layout give the button exactly its size hint, so an animated hint
    // becomes an animated width.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _animation = new QVariantAnimation(this);
    _animation->setDuration(180);
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step changes both the size hint and the colours, so the layout has to ask
    // again and the button has to repaint.
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _progress = v.toReal();
        updateGeometry();
        update();
    });
}

// A 34 px round button at rest, widened by the label as the progress goes from 0 to 1. A 50 px
// label adds 58, giving 63 px half-way and 92 px when open. Adding 0.5 rounds to the nearest
// pixel.
QSize AvatarPickerButton::sizeHint() const
{
    const int labelWidth = QFontMetrics(font()).horizontalAdvance(_label) + 8;
    return {int(34 + _progress * labelWidth + 0.5), 34};
}

// Starts from the present progress, so a pointer that leaves half-way reverses the motion without
// a jump.
void AvatarPickerButton::_animateTo(qreal target)
{
    _animation->stop();
    _animation->setStartValue(_progress);
    _animation->setEndValue(target);
    _animation->start();
}

void AvatarPickerButton::enterEvent(QEnterEvent *)
{
    _hovered = true;
    _animateTo(1);
}

void AvatarPickerButton::leaveEvent(QEvent *)
{
    _hovered = false;
    _animateTo(0);
}

void AvatarPickerButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void AvatarPickerButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The fill goes from a 12 % tint at rest to the full colour when open.
    QColor fill = Theme::color(_color, 0.12 + 0.88 * _progress);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    QColor ink = Theme::color(_color);
    const QColor white(Theme::color(Theme::kWhite));
    // The icon blends from the button's colour to white in step with the fill, so it stays
    // readable on both the tint and the solid colour.
    ink = QColor::fromRgbF(ink.redF() + (white.redF() - ink.redF()) * _progress,
                           ink.greenF() + (white.greenF() - ink.greenF()) * _progress,
                           ink.blueF() + (white.blueF() - ink.blueF()) * _progress);
    const QRectF icon(9, (height() - 16) / 2.0, 16, 16);
    ui::paint(p, icon, _glyph, ink, 2.4);
    if (_progress > 0.05) {
        QColor text = white;
        // The label stays transparent up to a progress of 0.3 and then fades in: 0.65 gives half
        // opacity. The bounds keep the value valid below 0.3.
        text.setAlphaF(qBound(0.0, (_progress - 0.3) / 0.7, 1.0));
        p.setPen(text);
        p.setFont(font());
        // While the button is still narrow the label is longer than the space, and the clip keeps
        // it off the rounded end. For a 50 px label in the open button the text runs from 31 to 81
        // and the clip ends at 84.
        p.setClipRect(rect().adjusted(0, 0, -8, 0));
        p.drawText(QRectF(icon.right() + 6, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, _label);
    }
}

AvatarFloatingPickerPill::AvatarFloatingPickerPill(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AvatarFloatingPickerPill"));
    // A pill: any large radius is half its height.
    castSoftShadow(this, {.radius = Theme::kRadiusRound, .blur = 14, .dy = 3, .colour = Theme::color(Theme::kSlate900, 0.12)});
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(5, 5, 5, 5);
    row->setSpacing(6);
    // Keeps the pill at its layout's size hint, so it grows and shrinks with the buttons during
    // their animation.
    row->setSizeConstraint(QLayout::SetFixedSize);
    _camera = new AvatarPickerButton(ui::Glyph::camera, QStringLiteral("Camera"), kTeal, this);
    _gallery = new AvatarPickerButton(ui::Glyph::image, QStringLiteral("Gallery"), kIndigo, this);
    connect(_camera, &AvatarPickerButton::clicked, this, &AvatarFloatingPickerPill::cameraTapped);
    connect(_gallery, &AvatarPickerButton::clicked, this, &AvatarFloatingPickerPill::galleryTapped);
    row->addWidget(_camera);
    row->addWidget(_gallery);
}

void AvatarFloatingPickerPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Theme::color(Theme::kBorder), 1));
    p.setBrush(Theme::color(Theme::kSurface));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}

// ---- MainProfileHeaderCard ------------------------------------------------

MainProfileHeaderCard::PictureSource
MainProfileHeaderCard::pictureSource(const std::optional<QString> &controllerPhoto,
                                     const std::optional<RestaurantAuthUser> &user,
                                     const std::optional<RestaurantInfo> &restaurant)
{
    // An existing local file wins and leaves the address empty. That matters because
    // ProfilePhoto::show prefers an address over a file, so giving both would hide the local
    // picture. Otherwise the user's photo is tried, then the restaurant's logo.
    PictureSource source;
    source.localFile = PictureAddress::existingLocalFile(controllerPhoto);
    if (!source.localFile.isEmpty())
        return source;
    if (user)
        source.address = PictureAddress::absolute(user->profilePhotoUrl);
    if (!source.address && restaurant)
        source.address = PictureAddress::absolute(restaurant->logoUrl);
    return source;
}

// Names are trimmed first, so "  ana" gives "A" and a name of blanks counts as missing. The order
// is user, restaurant, then the letter U.
QString MainProfileHeaderCard::initial(const std::optional<RestaurantAuthUser> &user,
                                       const std::optional<RestaurantInfo> &restaurant)
{
    if (user && !user->name.trimmed().isEmpty())
        return firstUpper(user->name.trimmed());
    if (restaurant && !restaurant->name.trimmed().isEmpty())
        return firstUpper(restaurant->name.trimmed());
    return QStringLiteral("U");
}

// No value means no user, and the card then hides the tag. The admin check comes before the role
// list, so an admin's listed roles are not shown; a user without roles still gets a tag.
std::optional<QString> MainProfileHeaderCard::roleTag(const std::optional<RestaurantAuthUser> &user)
{
    if (!user)
        return std::nullopt;
    if (user->isAdmin())
        return QStringLiteral("Super Admin");
    if (!user->roles.isEmpty())
        return user->roles.first();
    return QStringLiteral("Admin");
}

QString MainProfileHeaderCard::phoneText(const QString &phoneCode, const QString &phone)
{
    return dinevo::phoneLabel(phoneCode, phone);
}

// The text room is the 60 px photo holder, the gaps of 16 and 12, 260 px for the texts and 36 px
// of side margins, 384 in all. The top row's own spacing is 0 because the gaps are added one by
// one; an automatic gap would also stand beside the picker.
MainProfileHeaderCard::MainProfileHeaderCard(SessionStore &session, QWidget *parent)
    : ProfileCardFrame(QMargins(18, 16, 18, 16), 0, 60 + 16 + 12 + 260 + 36, parent), _session(session)
{
    setObjectName(QStringLiteral("MainProfileHeaderCard"));

    // The picker's place (the pill and 12 px), empty while it is closed.
    _pickerSlot = new QWidget(this);
    auto *slotRow = new QHBoxLayout(_pickerSlot);
    // The gap belongs to the slot rather than to the top row, so it disappears with the slot when
    // the picker closes.
    slotRow->setContentsMargins(0, 0, 12, 0);
    slotRow->setSpacing(0);
    _pickerSlot->hide();
    _topRow->addWidget(_pickerSlot, 0, Qt::AlignVCenter);

    _topRow->addWidget(_buildPhotoHolder(), 0, Qt::AlignVCenter);
    _topRow->addSpacing(16);

    _topRow->addLayout(_buildTexts(), 1);

    // Creates _buttonRow, so it has to run before the row is added to the layout below.
    _buildButtons();
    _topRow->addSpacing(12);
    _topRow->addWidget(_buttonRow, 0, Qt::AlignVCenter);

    QPointer<MainProfileHeaderCard> self(this);
    SessionStore &c = _session;
    watchValues(
        _notifiers,
        [self] {
            if (self)
                self->_scheduleRefresh();
        },
        c.currentUser, c.currentRestaurant, c.userName, c.userEmail, c.userPhoneCode, c.userPhone,
        c.profilePhotoUrl);
    _refresh();
}

QWidget *MainProfileHeaderCard::_buildPhotoHolder()
{
    // The holder is 4 px larger than the photo: the 20 px badge at (40, 40) ends at 60 and
    // overhangs the 56 px circle. The badge is created after the photo and therefore lies on top
    // of it.
    auto *photoHolder = new QWidget(this);
    photoHolder->setFixedSize(60, 60);
    _photo = new ProfilePhoto(ProfilePhoto::Shape::circle, 56, photoHolder);
    _photo->move(0, 0);
    auto *badge = new PencilBadge(photoHolder);
    badge->move(40, 40);
    badge->onTap = [this] { emit pickerToggleRequested(); };
    _badge = badge;
    // The photo and its badge ask for the same thing, so a tap on either toggles the picker.
    connect(_photo, &ProfilePhoto::clicked, this, &MainProfileHeaderCard::pickerToggleRequested);
    return photoHolder;
}

QVBoxLayout *MainProfileHeaderCard::_buildTexts()
{
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    _name = textLabel(ui::font(ui::TextRole::title, QFont::ExtraBold), Theme::kTextPrimary, this,
                      QStringLiteral("ProfileCardName"));
    _name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    _name->setMinimumWidth(0);
    _role = tagLabel(kRoleBlue, this, QStringLiteral("ProfileCardRole"));
    titleLine->addWidget(_name, 0);
    titleLine->addWidget(_role, 0, Qt::AlignVCenter);
    titleLine->addStretch(1);
    texts->addLayout(titleLine);
    // When the texts get narrow, the phone entry moves under the email instead of squeezing it.
    auto *details = new WrapRow(this);
    details->setObjectName(QStringLiteral("ProfileCardDetails"));
    _email = textLabel(ui::font(ui::TextRole::label, QFont::Normal), Theme::kTextSecondary, this, QStringLiteral("ProfileCardEmail"));
    _phone = textLabel(ui::font(ui::TextRole::label, QFont::Normal), Theme::kTextSecondary, this, QStringLiteral("ProfileCardPhone"));
    details->addEntry(iconEntry(ui::Glyph::mail, _email, details));
    details->addEntry(iconEntry(ui::Glyph::user, _phone, details));
    texts->addWidget(details);
    return texts;
}

void MainProfileHeaderCard::_buildButtons()
{
    // The code is passed on unchanged in subViewRequested; the card attaches no meaning to it.
    auto open = [this](int code) { return [this, code] { emit subViewRequested(code); }; };
    _buttonRow = cardButtonRow(
        {
            {"WhatsApp Setting", ui::Glyph::message, ButtonLook::greenTag, open(33)},
            {"Invoice Templates", ui::Glyph::receipt, ButtonLook::neutral, open(36)},
            {"Edit", ui::Glyph::pencil, ButtonLook::neutral, open(35)},
            {"Logout", ui::Glyph::logout, ButtonLook::danger, [this] { emit logoutRequested(); }},
        },
        this, _buttons);
}

// The picker is open exactly while _picker is set, so repeating a state does nothing. Taps on the
// photo only emit pickerToggleRequested; the receiver of that signal decides and calls this
// method.
void MainProfileHeaderCard::setPickerOpen(bool open)
{
    if (open == (_picker != nullptr))
        return;
    if (open) {
        _picker = new AvatarFloatingPickerPill(_pickerSlot);
        _pickerSlot->layout()->addWidget(_picker);
        connect(_picker, &AvatarFloatingPickerPill::cameraTapped, this, &MainProfileHeaderCard::cameraRequested);
        connect(_picker, &AvatarFloatingPickerPill::galleryTapped, this, &MainProfileHeaderCard::galleryRequested);
        _pickerSlot->show();
    } else {
        // Each closing forgets the buttons' hover state.
        _picker->hide();
        // Closing can be the answer to a tap on one of the pill's own buttons, whose mouse handler
        // is then still running. Deferring the deletion keeps the button alive until that handler
        // has returned.
        _picker->deleteLater();
        // Cleared at once, so reopening before the deferred deletion builds a new pill instead of
        // finding the old one.
        _picker = nullptr;
        _pickerSlot->hide();
    }
}

void MainProfileHeaderCard::_scheduleRefresh()
{
    _refreshCall.schedule();
}

void MainProfileHeaderCard::_refresh()
{
    const SessionStore &c = _session;
    const auto user = c.currentUser.value();
    const auto restaurant = c.currentRestaurant.value();
    // Photo and initial come from the user and restaurant records, while name, email and phone
    // below come from the session's separate values.
    const PictureSource source = pictureSource(c.profilePhotoUrl.value(), user, restaurant);
    _photo->show(source.address, source.localFile, initial(user, restaurant));
    _name->setText(c.userName.value());
    const auto role = roleTag(user);
    _role->setText(role.value_or(QString()));
    // A hidden tag takes no room in the title line, whereas an empty one would still show its
    // tinted padding.
    _role->setVisible(role.has_value());
    _email->setText(c.userEmail.value());
    _phone->setText(phoneText(c.userPhoneCode.value(), c.userPhone.value()));
}

} // namespace dinevo
