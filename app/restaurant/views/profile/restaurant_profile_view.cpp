/*
 * Builds the restaurant's profile screen: a header, two tabs with a profile card and a password
 * card, and a round avatar that draws a picked file, the stored photo, a picture made from the
 * name, or an initial. The constructor builds the widgets first, then fills them from the
 * session's user and registers notifiers, so that later session changes come back through
 * _scheduleUserRefresh and _updateBusy. Profile saves, with or without a picture, meet in
 * _sendProfile. The picked picture waits in _pendingPhoto, and _updatePhotoRow has to run after
 * each change to it, because the badge, the buttons and the avatar are derived from it.
 */
#include "restaurant/views/profile/restaurant_profile_view.h"

#include "platform/image_loader.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "widgets/ui/awaitable_connect.h"
#include "platform/notices.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/refresh_scroll_area.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/button.h"
#include "widgets/ui/card.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/combo_box.h"
#include "widgets/ui/divider.h"
#include "widgets/ui/surface.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dinevo {

namespace {

// The label is made without a parent. The layout it is added to hands it to the widget that owns
// the layout, so a caller has to place it.
QLabel *label(const QString &text, const QFont &font, QRgb colour)
{
    auto *l = new QLabel(text);
    l->setFont(font);
    setTextColor(l, Theme::color(colour));
    return l;
}

// A small read-only badge: a tinted rounded label.
PaintedLabel *badge(const QString &text, const QFont &font, QRgb ink, const QColor &fill, qreal radius, QMargins padding)
{
    auto *b = new PaintedLabel(text, {.fill = fill, .radius = radius, .text = Theme::color(ink)});
    b->setFont(font);
    b->setContentsMargins(padding);
    return b;
}

// A filled button whose text and small spinner follow a busy flag.
QPushButton *busyButton(const QString &name, const QString &text)
{
    // The button's own text stays empty, and the spinner and label sit in a layout on top of it.
    // setBusy finds both by the object names given here, so a rename has to be made in both
    // places.
    auto *b = new ui::Button(QString(), ui::ButtonVariant::primary);
    b->setObjectName(name);
    auto *row = new QHBoxLayout(b);
    row->setContentsMargins(18, 0, 18, 0);
    row->setSpacing(8);
    row->addStretch(1);
    auto *spinner = new SpinnerRing(Theme::color(Theme::kWhite), 14, 2.0);
    spinner->setObjectName(QStringLiteral("busySpinner"));
    spinner->hide();
    row->addWidget(spinner);
    auto *l = label(text, ui::font(ui::TextRole::body, QFont::Bold), Theme::kOnPrimary);
    l->setObjectName(QStringLiteral("busyText"));
    // The label covers part of the button. Without this attribute it would be the target of mouse
    // events there instead of the button underneath.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(l);
    row->addStretch(1);
    // With no text of its own the button cannot derive a width from it, so the width comes from
    // the row's size hint, taken while the spinner is hidden, plus 20 pixels to spare.
    b->setMinimumWidth(row->sizeHint().width() + 20);
    return b;
}

// Works only on a button made by busyButton, as both lookups are used without a null check. The
// idle text is passed on each call because the label's text is overwritten while busy. Disabling
// the button also blocks a second click until the flag falls.
void setBusy(QPushButton *b, bool busy, const QString &idle, const QString &working)
{
    b->findChild<QWidget *>(QStringLiteral("busySpinner"))->setVisible(busy);
    b->findChild<QLabel *>(QStringLiteral("busyText"))->setText(busy ? working : idle);
    b->setEnabled(!busy);
}

QLabel *fieldLabel(const QString &text)
{
    return label(text, ui::font(ui::TextRole::strong), Theme::kTextBody);
}

QLineEdit *field(const QString &name, const QString &hint)
{
    auto *f = new QLineEdit;
    f->setObjectName(name);
    f->setProperty("variant", "filled");
    f->setPlaceholderText(hint);
    return f;
}

} // namespace

// ---------------------------------------------------------------------------
// ProfileAvatar
// ---------------------------------------------------------------------------

ProfileAvatar::ProfileAvatar(int side, QWidget *parent) : QWidget(parent), _side(side)
{
    // The fixed square side also drives the font size of the initial in paintEvent.
    setObjectName(QStringLiteral("profileAvatar"));
    setFixedSize(side, side);
}

// Picks the best source at hand and starts over on each call. The order is the pending file, then
// the stored photo, then the picture made from the name, and finally the initial. A pending file
// is read on the spot, while the addresses go through _load, which moves on to the next source
// when one fails.
void ProfileAvatar::show(const QString &pendingFile, const QString &photoAddress, const QString &nameForAvatar,
                         const QString &initial)
{
    // Makes answers to earlier loads stale. If a load started as generation 4 is still running
    // when show is called again, the counter is 5 by the time it answers, and its callback returns
    // without touching the new picture.
    ++_generation;
    _initial = initial;
    _byNameAddress = PicturePicker::avatarByNameUrl(nameForAvatar);
    // The old picture goes at once, since paintEvent prefers any image over the loading arc and
    // would otherwise keep showing the former one.
    _image = QImage();
    _loading = false;
    _requested.clear();
    if (!pendingFile.isEmpty()) {
        QImageReader reader(pendingFile);
        // Applies the orientation stored in the file, so a photo taken with a turned camera is
        // drawn upright.
        reader.setAutoTransform(true);
        _image = reader.read();
        if (!_image.isNull()) {
            _shown = Shown::pendingFile;
            update();
            return;
        }
        // A pending file that cannot be decoded leads to the picture made from the name and not to
        // the stored photo, so the old photo is not mistaken for the new choice.
        _load(_byNameAddress, Shown::byName);
        return;
    }
    if (!photoAddress.isEmpty()) {
        _load(photoAddress, Shown::photo);
        return;
    }
    _load(_byNameAddress, Shown::byName);
}

// Requests one address and goes down the chain on failure. A photo that yields a null image leads
// to the by-name address, and when that fails or is empty, to the initial. A by-name failure never
// goes back to the photo, so one call of show makes at most two requests.
void ProfileAvatar::_load(const QString &address, Shown kind)
{
    if (address.isEmpty()) {
        _fallBack(); // no avatar service set up: the initial, without a request
        return;
    }
    _shown = kind;
    _requested = address;
    _loading = true;
    // The state and the generation are settled before the request goes out, so the callback finds
    // them complete even if it should run before load returns. The follow-up load after a failed
    // photo keeps the same generation, as it still belongs to the same call of show.
    const int generation = _generation;
    update();
    ImageLoader::instance().load(address, this, [this, generation, kind](const QImage &image) {
        if (generation != _generation)
            return;
        // Cleared only after the generation check. A stale answer must not end the loading state
        // of a newer request.
        _loading = false;
        if (image.isNull()) {
            if (kind == Shown::photo)
                _load(_byNameAddress, Shown::byName);
            else
                _fallBack();
            return;
        }
        _image = image;
        update();
    });
}

// The end of the chain: no image and no loading flag, which is the state in which paintEvent draws
// the initial.
void ProfileAvatar::_fallBack()
{
    _shown = Shown::initials;
    _image = QImage();
    _loading = false;
    update();
}

// Draws one of three states, tested in this order: an image, the loading arc, the initial on a
// filled circle. The border comes last in each case and covers the edge of the circle.
void ProfileAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r(rect());
    QPainterPath circle;
    circle.addEllipse(r.adjusted(1, 1, -1, -1));
    if (!_image.isNull()) {
        p.save();
        p.setClipPath(circle);
        // Scales the picture until it covers the square and centres it, so the longer side is
        // cropped evenly. With a side of 74, a 400 x 200 picture becomes 148 x 74 and is drawn
        // from x = (74 - 148) / 2 = -37. The clip path cuts off the rest.
        const QSize scaled = _image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRect((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                          scaled.height()),
                    _image);
        // Drops the clip again, which would otherwise cut the border drawn below.
        p.restore();
    } else if (_loading) {
        p.fillPath(circle, Theme::color(Theme::kFieldFill));
        QPen pen(Theme::color(Theme::kPrimary), 2.2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        const QRectF ring(r.center().x() - 10, r.center().y() - 10, 20, 20);
        // Qt counts arc angles in sixteenths of a degree, and negative spans run clockwise. The
        // arc starts at the top and covers 100 degrees towards the right. It stands still, as
        // nothing here advances the angle.
        p.drawArc(ring, 90 * 16, -100 * 16);
    } else {
        p.fillPath(circle, Theme::color(Theme::kPrimary, 0.85));
        p.setPen(Theme::color(Theme::kWhite));
        // The initial fills a share of the circle, whatever its side: a size no text role names.
        p.setFont(Theme::font(_side * 0.4, QFont::Bold));
        p.drawText(r, Qt::AlignCenter, _initial);
    }
    p.setPen(QPen(Theme::color(Theme::kSurface), 3));
    p.setBrush(Qt::NoBrush);
    // The pen is 3 wide and centred on its path, so an inset of 1.5 puts its outer edge exactly on
    // the widget's bounds. With a smaller inset the stroke would be cut off at the four sides.
    p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
}

// ---------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------

const QStringList RestaurantProfileView::kPhoneCodes = {QStringLiteral("91"), QStringLiteral("1"),
                                                        QStringLiteral("44"), QStringLiteral("971"),
                                                        QStringLiteral("61"), QStringLiteral("65"),
                                                        QStringLiteral("49")};

// Turns "restaurant_owner" into "restaurant owner". Underscores at either end become spaces and
// are then trimmed, so "_owner_" gives "owner".
QString RestaurantProfileView::_formatNoUnderscore(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('_'), QLatin1Char(' '));
    return out.trimmed();
}

// Only the first role counts, however many the user has. Without a user, or with an empty role
// list, the text is "Admin".
QString RestaurantProfileView::roleBadgeText(const std::optional<RestaurantAuthUser> &user)
{
    if (!user || user->roles.isEmpty())
        return QStringLiteral("Admin");
    return _formatNoUnderscore(user->roles.first());
}

// ---------------------------------------------------------------------------
// Screen
// ---------------------------------------------------------------------------

RestaurantProfileView::RestaurantProfileView(SessionStore &session, QWidget *parent) : QWidget(parent), _session(session)
{
    // The order below matters. The builders create the fields, buttons and chips that the fill,
    // the update methods and selectTab use without null checks, so they all have to run first.
    setObjectName(QStringLiteral("RestaurantProfileView"));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("profilePage"));
    auto *col = new QVBoxLayout(page);
    col->setContentsMargins(20, 20, 20, 0);
    col->setSpacing(Theme::kSpace16);
    col->addWidget(_buildHeader());
    col->addWidget(_buildTabs());
    _cards = new QStackedWidget;
    // Each card keeps its own height at the top of its page (the stack is as
    // high as the taller one).
    for (QWidget *card : {_buildProfileCard(), _buildPasswordCard()}) {
        // The braced list is evaluated from left to right, so the profile card becomes page 0 and
        // the password card page 1. That matches the order of the names in _buildTabs, and
        // selectTab uses one index for both.
        auto *holder = new QWidget;
        auto *hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->addWidget(card);
        hl->addStretch(1);
        _cards->addWidget(holder);
    }
    col->addWidget(_cards);
    col->addStretch(1);

    _scroll = new RefreshScrollArea(page, {.bottomPadding = 20,
                                           .alwaysScrollable = true,
                                           .onRefresh = [this]() -> QCoro::Task<void> {
                                               // Fills the fields again after the fetch by itself,
                                               // without relying on the currentUser notifier. A
                                               // refresh therefore puts the session's user back
                                               // into the fields even if the notifier did not fire.
                                               co_await awaitableConnect(_session.fetchProfileApi(), this, [this] {
                                                   if (_session.currentUser.value())
                                                       _populateFromUser(*_session.currentUser.value());
                                               });
                                           }},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_scroll);

    // Opening: the fields from the user, else the session's mirrors.
    const auto user = _session.currentUser.value();
    _nameController->setText(user ? user->name : _session.userName.value());
    _emailController->setText(user ? user->email : _session.userEmail.value());
    _phoneController->setText(user && user->phoneNumber ? *user->phoneNumber : _session.userPhone.value());
    // Plain text and not a widget: this screen shows no address field. The value is kept so that
    // _sendProfile can send the address along with the rest of the profile.
    _addressController = _session.branchAddress.value();
    const QString userCode = user ? user->phoneCode.value_or(QString()) : QString();
    // The first non-empty code wins: the user's, then the session's, then "91". With a user
    // present, _populateFromUser decides again from the user alone, so the session's code only
    // takes effect without one.
    _selectedPhoneCode = !userCode.isEmpty()                          ? userCode
                         : !_session.userPhoneCode.value().isEmpty() ? _session.userPhoneCode.value()
                                                                     : QStringLiteral("91");
    if (user)
        _populateFromUser(*user);
    // Registered after the first fill, so the opening values do not depend on a notification. The
    // returned handles are kept as a member because the callbacks work on this screen and belong
    // to its lifetime.
    _notifiers.push_back(_session.currentUser.addNotifier([this] { _scheduleUserRefresh(); }));
    auto busy = [this] { _updateBusy(); };
    // Both flags share one callback, which reads the two values afresh and so need not know which
    // of them changed.
    _notifiers.push_back(_session.isProfileSaving.addNotifier(busy));
    _notifiers.push_back(_session.isChangingPassword.addNotifier(busy));
    // Needed for the case without a user, in which _populateFromUser has not run and the picker is
    // still empty.
    _fillCodePicker();
    _updateHeaderBadge();
    // Nothing is pending yet, so this hides the badge and the two picture buttons, which the
    // builder leaves visible, and gives the avatar its first content.
    _updatePhotoRow();
    _updateBusy();
    selectTab(0);
}

RestaurantProfileView::~RestaurantProfileView() = default;

void RestaurantProfileView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_firstShown)
        return;
    // Set before the timer is started, so hiding and showing the screen again does not fetch a
    // second time.
    _firstShown = true;
    QPointer<RestaurantProfileView> self(this);
    // A zero timer starts the fetch from the event loop, after the show event has been handled.
    // What the fetch changes in currentUser reaches the fields through the notifier set in the
    // constructor.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->_session.fetchProfileApi();
    });
}

// Stacks the rows on narrow screens, with a separate limit for the header. At a width of 600 the
// field rows run from top to bottom (below 640), while the header keeps its button beside the
// texts (not below 560). A direction is set only when it differs, which spares needless layout
// passes.
void RestaurantProfileView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = event->size().width();
    const auto rows = w < 640 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    for (QBoxLayout *row : {_nameEmailRow, _passwordRow})
        if (row && row->direction() != rows)
            row->setDirection(rows);
    const auto header = w < 560 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (_headerRow && _headerRow->direction() != header)
        _headerRow->setDirection(header);
}

// Merges several changes of currentUser within one turn of the event loop into a single refresh.
// The values are read when the timer fires, so the refresh sees the latest user and branch address
// and not those at the time of the first notification.
void RestaurantProfileView::_scheduleUserRefresh()
{
    if (_userRefreshQueued)
        return;
    _userRefreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Reset before the work, so a change that arrives during the refresh can queue another
        // one.
        _userRefreshQueued = false;
        const auto user = _session.currentUser.value();
        if (user)
            _populateFromUser(*user);
        // Repeated outside the branch for the case without a user: the name, email and phone
        // fields then keep their text, but the badge and the avatar still have to follow.
        _updateHeaderBadge();
        _updateAvatar();
    });
}

// Replaces what the fields hold with the user's data. Missing optional values become an empty
// phone number and the code "91". The code has to be set before _fillCodePicker, which selects the
// entry from it.
void RestaurantProfileView::_populateFromUser(const RestaurantAuthUser &user)
{
    _nameController->setText(user.name);
    _emailController->setText(user.email);
    _phoneController->setText(user.phoneNumber.value_or(QString()));
    const QString code = user.phoneCode.value_or(QString());
    _selectedPhoneCode = code.isEmpty() ? QStringLiteral("91") : code;
    _addressController = _session.branchAddress.value();
    _fillCodePicker();
    _updateHeaderBadge();
    _updateAvatar();
}

// Any value other than 1 selects the profile tab, so the page index is always 0 or 1. The chips
// are set one by one, which also unchecks the one that was active before.
void RestaurantProfileView::selectTab(int tab)
{
    _selectedTab = tab == 1 ? 1 : 0;
    _cards->setCurrentIndex(_selectedTab);
    for (int i = 0; i < _tabChips.size(); ++i) {
        _tabChips[i]->setChecked(i == _selectedTab);
        _tabChips[i]->setFont(ui::font(i == _selectedTab ? ui::TextRole::strong : ui::TextRole::label));
    }
}

// Takes the digits without the plus sign, as in kPhoneCodes. The picker adds the sign for display
// only.
void RestaurantProfileView::setSelectedPhoneCode(const QString &digits)
{
    _selectedPhoneCode = digits;
    _fillCodePicker();
}

// Rebuilds the list around _selectedPhoneCode. An entry shows "+44" but carries "44" as its data,
// and the lookup at the end goes by that data. A stored "33" is not among the offered codes, so it
// is appended as "+33" and the lookup finds it there.
void RestaurantProfileView::_fillCodePicker()
{
    // Clearing and adding entries moves the current index. The blocker keeps those passing states
    // from being signalled until the method ends.
    const QSignalBlocker block(_codePicker);
    _codePicker->clear();
    for (const QString &code : kPhoneCodes)
        _codePicker->addItem(QLatin1Char('+') + code, code);
    // A stored code that is not offered stays selected as it is.
    if (!kPhoneCodes.contains(_selectedPhoneCode))
        _codePicker->addItem(QLatin1Char('+') + _selectedPhoneCode, _selectedPhoneCode);
    _codePicker->setCurrentIndex(_codePicker->findData(_selectedPhoneCode));
}

// The one place where the two session flags reach the buttons. A profile save and a password
// change are independent, so each flag blocks only its own buttons.
void RestaurantProfileView::_updateBusy()
{
    const bool saving = _session.isProfileSaving.value();
    const bool changing = _session.isChangingPassword.value();
    setBusy(_saveChanges, saving, QStringLiteral("Save Changes"), QStringLiteral("Saving..."));
    setBusy(_savePassword, changing, QStringLiteral("Save Password"), QStringLiteral("Updating..."));
    // No second profile request while one is under way.
    _saveInformation->setEnabled(!saving);
    _savePhotoNow->setEnabled(!saving);
}

void RestaurantProfileView::_updateHeaderBadge()
{
    _roleBadge->setVisible(true);
    _roleBadge->setText(roleBadgeText(_session.currentUser.value()));
}

// Collects what the avatar may need and leaves the choice to ProfileAvatar::show. The name is
// trimmed first, so " anna " gives "anna" for the by-name address and "A" as the initial. Without
// a name these become "User" and "U".
void RestaurantProfileView::_updateAvatar()
{
    const auto user = _session.currentUser.value();
    const QString photo = user ? PicturePicker::_resolvePhotoUrl(user->profilePhotoUrl) : QString();
    QString name = user ? user->name.trimmed() : _session.userName.value().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("User");
    const QString initialSource = user ? user->name.trimmed() : _session.userName.value().trimmed();
    const QString initial = initialSource.isEmpty() ? QStringLiteral("U") : initialSource.left(1).toUpper();
    _avatar->show(_pendingPhoto.isSet() ? _pendingPhoto.path : QString(), photo, name, initial);
}

// Derives the whole row from whether a picture is pending, so it can be called after setting or
// clearing _pendingPhoto alike. It ends with the avatar, which prefers the pending file.
void RestaurantProfileView::_updatePhotoRow()
{
    const bool pending = _pendingPhoto.isSet();
    _newSelectedBadge->setVisible(pending);
    _uploadPhoto->setText(pending ? QStringLiteral("Choose Another") : QStringLiteral("Upload Photo"));
    _savePhotoNow->setVisible(pending);
    _cancelPhoto->setVisible(pending);
    _updateAvatar();
}

QWidget *RestaurantProfileView::_buildHeader()
{
    auto *card = new ui::Card(ui::CardVariant::surface);
    card->setObjectName(QStringLiteral("profileHeader"));
    // A QBoxLayout rather than a QHBoxLayout, because resizeEvent changes its direction later.
    _headerRow = new QBoxLayout(QBoxLayout::LeftToRight, card);
    _headerRow->setContentsMargins(20, 16, 20, 16);
    _headerRow->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto *title = label(QStringLiteral("Profile Information"), ui::font(ui::TextRole::banner), Theme::kTextPrimary);
    title->setObjectName(QStringLiteral("profileTitle"));
    titleRow->addWidget(title);
    _roleBadge = badge(QString(), ui::font(ui::TextRole::badge), Theme::kPrimary, Theme::color(Theme::kPrimary, 0.1), 9, QMargins(12, 4, 12, 4));
    _roleBadge->setObjectName(QStringLiteral("roleBadge"));
    // Role names are data from the session. Plain text format shows them literally, where the
    // automatic format could read them as markup.
    _roleBadge->setTextFormat(Qt::PlainText);
    titleRow->addWidget(_roleBadge);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    auto *sub = label(QStringLiteral("Update account profile details and login credentials"), ui::font(ui::TextRole::label, QFont::Medium),
                      Theme::kTextSecondary);
    sub->setWordWrap(true);
    texts->addWidget(sub);
    _headerRow->addLayout(texts, 1);
    _saveChanges = busyButton(QStringLiteral("saveChangesButton"), QStringLiteral("Save Changes"));
    // The left alignment takes effect once the header is stacked: the button then keeps its own
    // width at the left edge and is not stretched across the card.
    _headerRow->addWidget(_saveChanges, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(_saveChanges, &QPushButton::clicked, this, [this] { _handleSaveProfile(); });
    return card;
}

QWidget *RestaurantProfileView::_buildTabs()
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    const QStringList names = {QStringLiteral("Profile Info"), QStringLiteral("Change Password")};
    for (int i = 0; i < names.size(); ++i) {
        auto *chip = new ui::Chip(names[i], ui::ChipVariant::pill);
        chip->setObjectName(QStringLiteral("profileTab"));
        chip->setChipHeight(36);
        // The index is captured by value, so each chip keeps its own number after the loop has
        // moved on.
        connect(chip, &QPushButton::clicked, this, [this, i] { selectTab(i); });
        _tabChips << chip;
        h->addWidget(chip);
    }
    h->addStretch(1);
    return row;
}

// Makes the part both cards share and hands back an empty widget through body. The caller gives
// that widget its own layout. The card owns it, so it must not be deleted separately.
QWidget *RestaurantProfileView::_buildCardFrame(const QString &title, const QString &subtitle, QWidget *&body)
{
    auto *card = new ui::Card(ui::CardVariant::surface);
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(20, 18, 20, 20);
    col->setSpacing(14);
    auto *t = label(title, ui::font(ui::TextRole::lead), Theme::kTextPrimary);
    t->setObjectName(QStringLiteral("cardTitle"));
    col->addWidget(t);
    auto *s = label(subtitle, ui::font(ui::TextRole::label, QFont::Medium), Theme::kTextSecondary);
    s->setWordWrap(true);
    col->addWidget(s);
    body = new QWidget;
    col->addWidget(body);
    return card;
}

QWidget *RestaurantProfileView::_buildProfileCard()
{
    QWidget *body = nullptr;
    auto *card = _buildCardFrame(QStringLiteral("Personal Information"),
                                 QStringLiteral("Update your name, contact email, phone number, and avatar photo"), body);
    card->setObjectName(QStringLiteral("profileInfoCard"));
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(14);
    col->addLayout(_buildPhotoRow());
    col->addWidget(new ui::Divider);
    col->addLayout(_buildNameEmailRow());
    col->addWidget(fieldLabel(QStringLiteral("Phone Number")));
    col->addLayout(_buildPhoneRow());

    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    _saveInformation = ui::button(QStringLiteral("Save Information"), ui::ButtonVariant::primary);
    _saveInformation->setObjectName(QStringLiteral("saveInformationButton"));
    saveRow->addWidget(_saveInformation);
    col->addLayout(saveRow);
    // The same handler as the header's "Save Changes" button: both send the whole profile,
    // including a pending picture.
    connect(_saveInformation, &QPushButton::clicked, this, [this] { _handleSaveProfile(); });
    return card;
}

// Returns a layout without a parent, which the caller adds to the card. All buttons are created
// visible here, and _updatePhotoRow decides which of them show.
QHBoxLayout *RestaurantProfileView::_buildPhotoRow()
{
    auto *photoRow = new QHBoxLayout;
    photoRow->setSpacing(16);
    _avatar = new ProfileAvatar(74);
    photoRow->addWidget(_avatar, 0, Qt::AlignTop);
    auto *photoTexts = new QVBoxLayout;
    photoTexts->setSpacing(6);
    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(8);
    headingRow->addWidget(label(QStringLiteral("Profile Photo"), ui::font(ui::TextRole::body, QFont::Bold), Theme::kTextPrimary));
    _newSelectedBadge = badge(QStringLiteral("New Selected"), ui::font(ui::TextRole::badge), Theme::kSuccessDark, Theme::color(Theme::kSuccessTint), 8,
                              QMargins(11, 3, 11, 3));
    _newSelectedBadge->setObjectName(QStringLiteral("newSelectedBadge"));
    headingRow->addWidget(_newSelectedBadge);
    headingRow->addStretch(1);
    photoTexts->addLayout(headingRow);
    photoTexts->addWidget(label(QStringLiteral("Square JPG, PNG or WebP image up to 4MB."), ui::font(ui::TextRole::caption),
                                Theme::kTextSecondary));
    auto *photoButtons = new QHBoxLayout;
    photoButtons->setSpacing(8);
    _uploadPhoto = ui::button(QStringLiteral("Upload Photo"), ui::ButtonVariant::outline);
    _uploadPhoto->setObjectName(QStringLiteral("uploadPhotoButton"));
    _uploadPhoto->setIcon(ui::icon(ui::Glyph::upload, Theme::color(Theme::kPrimary), 16));
    _savePhotoNow = ui::button(QStringLiteral("Save Photo Now"), ui::ButtonVariant::primary);
    _savePhotoNow->setObjectName(QStringLiteral("savePhotoNowButton"));
    _cancelPhoto = ui::button(QStringLiteral("Cancel"), ui::ButtonVariant::ghost);
    _cancelPhoto->setObjectName(QStringLiteral("cancelPhotoButton"));
    photoButtons->addWidget(_uploadPhoto);
    photoButtons->addWidget(_savePhotoNow);
    photoButtons->addWidget(_cancelPhoto);
    photoButtons->addStretch(1);
    photoTexts->addLayout(photoButtons);
    photoRow->addLayout(photoTexts, 1);
    connect(_uploadPhoto, &QPushButton::clicked, this, [this] { _showPhotoPickerSheet(); });
    connect(_savePhotoNow, &QPushButton::clicked, this, [this] { _uploadSelectedPhoto(); });
    connect(_cancelPhoto, &QPushButton::clicked, this, [this] { _cancelPendingPhoto(); });
    return photoRow;
}

QBoxLayout *RestaurantProfileView::_buildNameEmailRow()
{
    // Kept as a member so that resizeEvent can turn it, together with _passwordRow, into a column.
    _nameEmailRow = new QBoxLayout(QBoxLayout::LeftToRight);
    _nameEmailRow->setSpacing(16);
    auto *nameCol = new QVBoxLayout;
    nameCol->setSpacing(6);
    nameCol->addWidget(fieldLabel(QStringLiteral("Full Name")));
    _nameController = field(QStringLiteral("nameField"), QStringLiteral("Enter your full name"));
    _nameController->addAction(ui::icon(ui::Glyph::user, Theme::color(Theme::kTextMuted), 18, ui::kFineStroke),
                               QLineEdit::LeadingPosition);
    nameCol->addWidget(_nameController);
    _nameEmailRow->addLayout(nameCol, 1);
    auto *emailCol = new QVBoxLayout;
    emailCol->setSpacing(6);
    auto *emailLabelRow = new QHBoxLayout;
    emailLabelRow->setSpacing(8);
    emailLabelRow->addWidget(fieldLabel(QStringLiteral("Email Address")));
    auto *verified = badge(QStringLiteral("Verified"), ui::font(ui::TextRole::micro, QFont::Bold), Theme::kSuccessDark, Theme::color(Theme::kSuccessTint), 7,
                           QMargins(9, 2, 9, 2));
    verified->setObjectName(QStringLiteral("verifiedBadge"));
    emailLabelRow->addWidget(verified);
    emailLabelRow->addStretch(1);
    emailCol->addLayout(emailLabelRow);
    _emailController = field(QStringLiteral("emailField"), QStringLiteral("name@restaurant.com"));
    _emailController->addAction(ui::icon(ui::Glyph::mail, Theme::color(Theme::kTextMuted), 18, ui::kFineStroke),
                                QLineEdit::LeadingPosition);
    emailCol->addWidget(_emailController);
    _nameEmailRow->addLayout(emailCol, 1);
    return _nameEmailRow;
}

QHBoxLayout *RestaurantProfileView::_buildPhoneRow()
{
    auto *phoneRow = new QHBoxLayout;
    phoneRow->setSpacing(8);
    _codePicker = new ui::ComboBox;
    _codePicker->setMinimumHeight(44);
    _codePicker->setObjectName(QStringLiteral("codePicker"));
    _codePicker->setFixedWidth(100);
    // Qt sends activated only when the user picks an entry, not when code sets the index. Filling
    // the picker therefore cannot overwrite _selectedPhoneCode. The entry's data is stored, which
    // has no plus sign.
    connect(_codePicker, &QComboBox::activated, this, [this](int index) {
        _selectedPhoneCode = _codePicker->itemData(index).toString();
    });
    _phoneController = field(QStringLiteral("phoneField"), QStringLiteral("98765 43210"));
    // A hint for on-screen keyboards. It does not filter what is typed on a hardware keyboard.
    _phoneController->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    phoneRow->addWidget(_codePicker);
    phoneRow->addWidget(_phoneController, 1);
    return phoneRow;
}

// Each field has its own eye action, which flips the echo mode between hidden and readable. The
// field owns the action, so although the three share the name "togglePassword", each can be found
// through its field.
QLineEdit *RestaurantProfileView::_passwordField(const QString &name)
{
    auto *f = field(name, QStringLiteral("••••••••"));
    f->setEchoMode(QLineEdit::Password);
    f->addAction(ui::icon(ui::Glyph::lock, Theme::color(Theme::kTextMuted), 18, ui::kFineStroke),
                 QLineEdit::LeadingPosition);
    auto *eye = f->addAction(ui::icon(ui::Glyph::eye, Theme::color(Theme::kTextSecondary), 18, ui::kFineStroke),
                             QLineEdit::TrailingPosition);
    eye->setObjectName(QStringLiteral("togglePassword"));
    connect(eye, &QAction::triggered, f, [f, eye] {
        // Read before the change, so it tells the former state: a field that was hidden becomes
        // readable and gets the eyeOff icon, and the next click turns both back.
        const bool hidden = f->echoMode() == QLineEdit::Password;
        f->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        eye->setIcon(ui::icon(hidden ? ui::Glyph::eyeOff : ui::Glyph::eye,
                                      Theme::color(Theme::kTextSecondary), 18, ui::kFineStroke));
    });
    return f;
}

QWidget *RestaurantProfileView::_buildPasswordCard()
{
    QWidget *body = nullptr;
    auto *card = _buildCardFrame(QStringLiteral("Update Password"),
                                 QStringLiteral("Ensure your account is using a secure password (min 8 characters)"),
                                 body);
    card->setObjectName(QStringLiteral("passwordCard"));
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);
    col->addWidget(fieldLabel(QStringLiteral("Current Password")));
    _currentPassword = _passwordField(QStringLiteral("currentPasswordField"));
    col->addWidget(_currentPassword);
    // Holds only the new password and its confirmation, so these two stack on a narrow screen. The
    // current password always has a line of its own above.
    _passwordRow = new QBoxLayout(QBoxLayout::LeftToRight);
    _passwordRow->setSpacing(16);
    auto *newCol = new QVBoxLayout;
    newCol->setSpacing(6);
    newCol->addWidget(fieldLabel(QStringLiteral("New Password (min 8 chars)")));
    _newPassword = _passwordField(QStringLiteral("newPasswordField"));
    newCol->addWidget(_newPassword);
    _passwordRow->addLayout(newCol, 1);
    auto *confirmCol = new QVBoxLayout;
    confirmCol->setSpacing(6);
    confirmCol->addWidget(fieldLabel(QStringLiteral("Confirm Password")));
    _confirmPassword = _passwordField(QStringLiteral("confirmPasswordField"));
    confirmCol->addWidget(_confirmPassword);
    _passwordRow->addLayout(confirmCol, 1);
    col->addLayout(_passwordRow);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    _savePassword = busyButton(QStringLiteral("savePasswordButton"), QStringLiteral("Save Password"));
    saveRow->addWidget(_savePassword);
    col->addLayout(saveRow);
    connect(_savePassword, &QPushButton::clicked, this, [this] { _handleUpdatePassword(); });
    return card;
}

// ---------------------------------------------------------------------------
// Saves
// ---------------------------------------------------------------------------

QCoro::Task<void> RestaurantProfileView::_handleSaveProfile()
{
    // Runs for both save buttons. Name and email must not be blank after trimming, so a name of
    // spaces alone stops here with a notice and nothing is sent. Phone number and address may be
    // empty.
    const QString name = _nameController->text().trimmed();
    const QString email = _emailController->text().trimmed();
    if (name.isEmpty()) {
        notice::error(QStringLiteral("Please enter your full name"));
        co_return;
    }
    if (email.isEmpty()) {
        notice::error(QStringLiteral("Please enter your email address"));
        co_return;
    }
    // A pending picture goes along with an ordinary save. With none, the empty optional leaves the
    // photo path out of the request.
    const std::optional<QString> photo =
        _pendingPhoto.isSet() ? std::optional<QString>(_pendingPhoto.path) : std::nullopt;
    co_await _sendProfile(name, email, photo);
}

// The shared end of the ordinary save and the photo upload. The phone number, its code and the
// address are read here, so the values current at this moment are sent in both cases. The
// parameters are taken by value because a coroutine outlives the caller's expression, and
// references could dangle after the first suspension.
QCoro::Task<void> RestaurantProfileView::_sendProfile(QString name, QString email, std::optional<QString> photo)
{
    auto saving = toldInBackendWords(_session.updateProfileApi({.address = _addressController.trimmed(),
                                                                .email = email,
                                                                .name = name,
                                                                .phoneCode = _selectedPhoneCode,
                                                                .phoneNumber = _phoneController->text().trimmed(),
                                                                .photoPath = photo}),
                                     QStringLiteral("Profile updated successfully"));
    co_await awaitableConnect(std::move(saving), this, [this, photo](const Result<QString> &saved) {
        // Only the picture sent leaves; one picked while the save ran stays pending.
        if (saved && photo && _pendingPhoto.isSet() && *photo == _pendingPhoto.path) {
            _pendingPhoto.clear();
            _updatePhotoRow();
        }
    });
}

// Checks in order and stops at the first problem: an empty current password, a new one under 8
// characters, then a differing confirmation. Seven characters are refused, eight pass. The texts
// are not trimmed, because a space may be part of a password.
QCoro::Task<void> RestaurantProfileView::_handleUpdatePassword()
{
    const QString current = _currentPassword->text();
    const QString next = _newPassword->text();
    const QString confirmation = _confirmPassword->text();
    if (current.isEmpty()) {
        notice::warning(QStringLiteral("Please enter your current password"));
        co_return;
    }
    if (next.size() < 8) {
        notice::warning(QStringLiteral("New password must be at least 8 characters long"));
        co_return;
    }
    if (next != confirmation) {
        notice::warning(QStringLiteral("New password confirmation does not match"));
        co_return;
    }
    auto changing = toldInBackendWords(_session.changePasswordApi(current, next, confirmation),
                                       QStringLiteral("Password changed successfully"));
    // The fields are emptied only after success. When the change fails, the entries stay and can
    // be corrected.
    co_await awaitableConnect(std::move(changing), this, [this](const Result<QString> &changed) {
        if (!changed)
            return;
        _currentPassword->clear();
        _newPassword->clear();
        _confirmPassword->clear();
    });
}

// ---------------------------------------------------------------------------
// Photo flow
// ---------------------------------------------------------------------------

// Each step of the photo flow starts the next one from its callback, so a
// step whose screen closed meanwhile leads nowhere.
QCoro::Task<void> RestaurantProfileView::_showPhotoPickerSheet()
{
    // The follow-up tasks in these callbacks are not awaited. A QCoro task starts at once and runs
    // on after its handle is dropped, so this step may end while the picker is still open. An
    // empty source means the sheet was closed, and the flow ends there.
    co_await awaitableConnect(PicturePicker::showSourceSheet(this, PictureFlowTexts::profilePhoto()), this,
                              [this](std::optional<PictureSource> source) {
                                  if (source)
                                      _pickPhoto(*source);
                              });
}

// Handles three answers: an error is shown and ends the flow, no path means cancelled, and a path
// becomes the pending picture, replacing an earlier one.
QCoro::Task<void> RestaurantProfileView::_pickPhoto(PictureSource source)
{
    co_await awaitableConnect(PicturePicker::pick(source), this, [this](const PictureChoice &choice) {
        if (choice.error) {
            notice::error(PictureFlowTexts::profilePhoto().pickFailurePrefix + *choice.error);
            return;
        }
        if (!choice.path)
            return; // cancelled: a picture pending from before stays
        _pendingPhoto.set(*choice.path);
        // The row is updated before the dialog opens, so when the user declines the upload it
        // already shows the picture as pending and offers to save or cancel it.
        _updatePhotoRow();
        _confirmUploadPhoto();
    });
}

// Declining only ends the flow. The picture stays pending and can still go out through "Save Photo
// Now" or any of the profile saves.
QCoro::Task<void> RestaurantProfileView::_confirmUploadPhoto()
{
    if (!_pendingPhoto.isSet())
        co_return;
    co_await awaitableConnect(PicturePicker::confirmUpload(this, PictureFlowTexts::profilePhoto(), _pendingPhoto.path),
                              this, [this](bool upload) {
                                  if (upload)
                                      _uploadSelectedPhoto();
                              });
}

QCoro::Task<void> RestaurantProfileView::_uploadSelectedPhoto()
{
    // One profile request at a time: the picture stays pending meanwhile.
    if (!_pendingPhoto.isSet() || _session.isProfileSaving.value())
        co_return;
    // A blank field must not stop a picture upload, unlike in _handleSaveProfile. An empty name or
    // email is taken from the session's user, and without a user the name becomes "User". Only the
    // email has no such last resort, so the upload ends with a notice if none is found.
    const auto user = _session.currentUser.value();
    QString name = _nameController->text().trimmed();
    if (name.isEmpty())
        name = user ? user->name : QStringLiteral("User");
    QString email = _emailController->text().trimmed();
    if (email.isEmpty() && user)
        email = user->email;
    if (email.isEmpty()) {
        notice::error(QStringLiteral("Email is required to update profile"));
        co_return;
    }
    // Sends the full profile and not just the picture, so edits in the other fields are saved with
    // it.
    co_await _sendProfile(name, email, _pendingPhoto.path);
}

// Drops the local choice only, and the avatar returns to the stored photo or its substitutes. If a
// save with this picture is still running, its callback finds nothing pending and leaves the row
// alone.
void RestaurantProfileView::_cancelPendingPhoto()
{
    _pendingPhoto.clear();
    _updatePhotoRow();
}

} // namespace dinevo
