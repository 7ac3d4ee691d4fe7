/*
 * Shows the restaurant's WhatsApp link and lets the user restart it, log out of it and send a test
 * message. The constructor builds the lasting parts once and subscribes to the outlet store, which
 * holds the state. A change of the link there schedules _rebuild, which refills the status chip,
 * the badge and the connection card's body. The handlers start store requests and say how they
 * ended; the new state comes back through the same notifiers. Typed test text survives, since the
 * rebuild leaves the input fields alone.
 */
#include "restaurant/views/settings/restaurant_whatsapp_settings_view.h"

#include "engine/channels.h"
#include "platform/get.h"
#include "platform/theme.h"
#include "platform/theme_palette.h"
#include "restaurant/controllers/stores/session_store.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "platform/notices.h"
#include "restaurant/views/settings/outlet_parts.h"
#include "restaurant/views/widgets/outcome_notice.h"
#include "shell/permission_guard.h"
#include "widgets/ui/box_looks.h"
#include "widgets/ui/mark.h"
#include "widgets/ui/surface.h"
#include "widgets/ui/screen_load.h"
#include "widgets/ui/looks.h"
#include "widgets/ui/awaitable_connect.h"
#include "widgets/floating_notice.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/painted_parts.h"
#include "widgets/qr_code_view.h"
#include "widgets/refresh_scroll_area.h"
#include "widgets/spinner_ring.h"
#include "widgets/ui/clear_layout.h"
#include "widgets/ui/button.h"
#include "widgets/ui/chip.h"
#include "widgets/ui/confirm_overlay.h"
#include "widgets/ui/list_table.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace dinevo {

namespace {

constexpr QRgb kAmberText = Theme::kAmber700;
constexpr QRgb kAmberTint = Theme::kAmber100;

// A picture fitted into its square with rounded corners.
class RoundedPicture : public QWidget {
public:
    // The image is held by value, so the picture can be painted again after the bytes it was
    // decoded from are gone.
    RoundedPicture(const QImage &image, QWidget *parent) : QWidget(parent), _image(image) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The larger side decides the scale and the rest is centred. In a 190 by 190 widget an
        // image of 400 by 200 becomes 190 by 95 and starts at y = 47.5. The corners are cut on
        // this target, not on the widget, so a wide picture is rounded too.
        const QSize s = _image.size().scaled(size(), Qt::KeepAspectRatio);
        const QRectF target(QPointF((width() - s.width()) / 2.0, (height() - s.height()) / 2.0), QSizeF(s));
        QPainterPath clip;
        clip.addRoundedRect(target, 12, 12);
        p.setClipPath(clip);
        p.drawImage(target, _image);
    }

private:
    QImage _image;
};

// The Indian flag of the phone prefix, drawn (not every system font has
// the flag emoji).
class IndianFlag : public QWidget {
public:
    explicit IndianFlag(QWidget *parent) : QWidget(parent) { setFixedSize(21, 14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A height of 14 gives stripes of about 4.67 pixels, so the bands are placed in fractions
        // rather than whole pixels.
        const qreal w = width(), h = height() / 3.0;
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 2, 2);
        p.setClipPath(clip);
        p.fillRect(QRectF(0, 0, w, h), Theme::color(Theme::kFlagSaffron));
        p.fillRect(QRectF(0, h, w, h), Theme::color(Theme::kWhite));
        // One pixel more than a third makes the last band reach past the bottom edge, so rounding
        // leaves no gap there; the clip cuts off the excess.
        p.fillRect(QRectF(0, 2 * h, w, h + 1), Theme::color(Theme::kFlagGreen));
        p.setPen(QPen(Theme::color(Theme::kFlagNavy), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(w / 2, height() / 2.0), h * 0.42, h * 0.42);
        // The clip has to go before the outline is drawn, or it would shave the pen's edge. The
        // half pixel inset below puts the one pixel pen on pixel centres, which keeps the line
        // sharp.
        p.setClipping(false);
        p.setPen(QPen(Theme::color(Theme::kBlack, 40 / 255.0), 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
};

// A section card (object name given) and its padded column, rows spacing apart.
QFrame *sectionCard(const QString &name, int spacing, QVBoxLayout **column)
{
    // The card has no parent yet; _arrange places it in a layout, which gives it one. The column
    // handed back belongs to the card, so callers add to it but must not delete it.
    auto *card = ui::borderedBox(18);
    card->setObjectName(name);
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(20, 18, 20, 18);
    (*column)->setSpacing(spacing);
    return card;
}

// The QR code's place while it is fetched or regenerated: a ring and what
// is happening.
QWidget *qrSpinnerArea(bool restarting)
{
    auto *box = new PaintedBox(ui::boxLook(ui::BoxVariant::well));
    // The name and the 190 by 190 size match the box of _buildQrImageWidget, so the card keeps its
    // shape as one takes the other's place. The "kind" property tells the variants apart.
    box->setObjectName(QStringLiteral("qrArea"));
    box->setProperty("kind", QStringLiteral("spinner"));
    box->setFixedSize(190, 190);
    auto *column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    column->addWidget(new SpinnerRing(Theme::color(Theme::kPrimary), 28, 2.6, box), 0, Qt::AlignHCenter);
    auto *text = ui::sizedLabel(restarting ? QStringLiteral("Regenerating QR...") : QStringLiteral("Fetching QR Code..."),
                               ui::TextRole::strong, Theme::kTextSecondary, box);
    text->setObjectName(QStringLiteral("qrAreaText"));
    column->addWidget(text, 0, Qt::AlignHCenter);
    return box;
}

// "Quick Pairing Steps": the three numbered steps to link the phone.
QWidget *quickPairingSteps()
{
    auto *steps = new PaintedBox(ui::boxLook(ui::BoxVariant::well));
    steps->setObjectName(QStringLiteral("quickSteps"));
    auto *column = new QVBoxLayout(steps);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    column->addWidget(ui::sizedLabel(QStringLiteral("Quick Pairing Steps"), ui::TextRole::strong, QFont::ExtraBold, Theme::kTextPrimary, steps));
    const QString texts[] = {QStringLiteral("Open WhatsApp on your mobile phone"),
                             QStringLiteral("Tap Settings or Menu -> Linked Devices"),
                             QStringLiteral("Point your camera at this QR code to connect")};
    // The bound must match the number of texts above; the disc shows i + 1, so the steps read 1 to
    // 3.
    for (int i = 0; i < 3; ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        PaintedLook numberLook = ui::dotLook(Theme::color(Theme::kWhatsAppGreen)); // a disc with the number
        numberLook.text = Theme::color(Theme::kOnPrimary);
        auto *number = new PaintedLabel(QString::number(i + 1), numberLook, steps);
        number->setFont(ui::font(ui::TextRole::badge, QFont::ExtraBold));
        number->setFixedSize(20, 20);
        number->setAlignment(Qt::AlignCenter);
        row->addWidget(number);
        auto *text = ui::sizedLabel(texts[i], ui::TextRole::label, QFont::Medium, Theme::kTextBody, steps);
        text->setWordWrap(true);
        // The stretch gives the text the rest of the row, which it needs to wrap beside the fixed
        // disc.
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    return steps;
}

} // namespace

// Both stores are kept as references, so they must outlive this view. The order of the steps
// matters: the page column comes before the hero that is added to it, the cards before _arrange,
// and the buttons before _subscribe, whose notifiers reach for them.
RestaurantWhatsAppSettingsView::RestaurantWhatsAppSettingsView(OutletStore &outlet, SessionStore &session,
                                                               QWidget *parent)
    : QWidget(parent), _outlet(outlet), _session(session)
{
    setObjectName(QStringLiteral("RestaurantWhatsAppSettingsView"));

    // The screen scrolls by itself: the main shell shows it without a
    // scroll view of its own.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("whatsAppPage"));
    _root = new QVBoxLayout(page);
    _root->setContentsMargins(20, 16, 20, 8);
    _root->setSpacing(18);

    _buildHero(page);
    _buildConnectionCard();
    _buildTestCard();
    _buildHowCard();

    // An empty holder between the banner and the stretch. _arrange fills it with the three cards,
    // so changing the columns leaves the rest of the page untouched.
    _cardsBox = new QWidget(page);
    _root->addWidget(_cardsBox);
    _root->addStretch(1);
    _scroll = new RefreshScrollArea(page, {.bottomPadding = 20});
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_scroll);

    _subscribe();
    // The width before the first layout pass is merely a starting value. If the real size falls on
    // the other side of 860, resizeEvent arranges the cards again.
    _twoColumns = width() >= 860;
    _arrange();
    // Called directly, not scheduled, so the first content is there when the constructor returns,
    // without waiting for a value to change.
    _rebuild();
}

// The brand banner: the title, the line under it, the connection's chip and
// "Refresh Connection".
void RestaurantWhatsAppSettingsView::_buildHero(QWidget *page)
{
    PaintedLook heroLook = ui::boxLook(ui::BoxVariant::panel);
    heroLook.brandFill = true;
    heroLook.border = Qt::transparent;
    auto *hero = new PaintedBox(heroLook, page);
    hero->setObjectName(QStringLiteral("whatsAppHero"));
    auto *heroRow = new QBoxLayout(QBoxLayout::LeftToRight, hero);
    // Kept so that resizeEvent can turn the row into a column.
    _heroRow = heroRow;
    heroRow->setContentsMargins(24, 20, 24, 20);
    heroRow->setSpacing(16);
    auto *heroTexts = new QVBoxLayout;
    heroTexts->setSpacing(6);
    auto *heroTitle = ui::sizedLabel(QStringLiteral("WhatsApp Automatic Invoice Integration"), ui::TextRole::banner,
                                    Theme::kOnPrimary, hero);
    heroTitle->setObjectName(QStringLiteral("heroTitle"));
    heroTitle->setWordWrap(true);
    heroTexts->addWidget(heroTitle);
    auto *heroLine = ui::sizedLabel(QStringLiteral("Connect your restaurant WhatsApp account to automatically send instant "
                                                  "order invoices & payment receipts to customers."),
                                   ui::TextRole::label, QFont::Medium, Theme::kSlate200, hero);
    heroLine->setWordWrap(true);
    heroTexts->addWidget(heroLine);
    auto *chip = new PaintedBox(ui::tagLook(Theme::color(Theme::kWhite, 0.14)), hero);
    chip->setObjectName(QStringLiteral("statusChip"));
    auto *chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(10, 4, 12, 4);
    chipRow->setSpacing(6);
    // The warning colour and the empty text below stand until the constructor's first _rebuild
    // sets both from the store.
    _chipDot = new ui::Mark(ui::MarkShape::dot, Theme::color(Theme::kWarning), chip);
    _chipDot->setFixedSize(8, 8);
    _chipText = ui::sizedLabel(QString(), ui::TextRole::tag, Theme::kOnPrimary, chip);
    _chipText->setObjectName(QStringLiteral("statusChipText"));
    chipRow->addWidget(_chipDot);
    chipRow->addWidget(_chipText);
    auto *chipLine = new QHBoxLayout;
    chipLine->addWidget(chip);
    chipLine->addStretch(1);
    heroTexts->addLayout(chipLine);
    heroRow->addLayout(heroTexts, 1);
    // A white button on the brand banner, with no outline.
    _refresh = new ui::Button(QStringLiteral("Refresh Connection"), ui::ButtonVariant::onBrand, ui::ButtonSize::medium, hero);
    _refresh->setBusyText(QStringLiteral("Restarting Client..."));
    _refresh->setIcon(ui::icon(ui::Glyph::refresh, Theme::color(Theme::kPrimary), 16));
    _refresh->setFont(ui::font(ui::TextRole::strong));
    _refresh->setObjectName(QStringLiteral("refreshConnection"));
    _refresh->setMinimumWidth(190);
    // The handler is a coroutine and its task is dropped here. QCoro starts it at once, and it
    // runs on without the task object.
    connect(_refresh, &QPushButton::clicked, this, [this] { _handleRefreshConnection(); });
    heroRow->addWidget(_refresh, 0, Qt::AlignVCenter | Qt::AlignLeft);
    _root->addWidget(hero);
}

// The connection card: its title row stays, its body follows the state.
void RestaurantWhatsAppSettingsView::_buildConnectionCard()
{
    QVBoxLayout *connectionColumn = nullptr;
    _connectionCard = sectionCard(QStringLiteral("connectionCard"), 14, &connectionColumn);
    // A layout of its own inside the card's column: _rebuild empties this one alone, so the card
    // and the stretch under it stay in place.
    _connectionBody = new QVBoxLayout;
    _connectionBody->setSpacing(14);
    connectionColumn->addLayout(_connectionBody);
    connectionColumn->addStretch(1);
}

// The test message card: the number after "+91", the message and "Send Test
// Message Now".
void RestaurantWhatsAppSettingsView::_buildTestCard()
{
    QVBoxLayout *testColumn = nullptr;
    _testCard = sectionCard(QStringLiteral("testMessageCard"), 10, &testColumn);
    auto *testTitleRow = new QHBoxLayout;
    testTitleRow->addWidget(ui::sizedLabel(QStringLiteral("Send Test WhatsApp Message"), ui::TextRole::lead,
                                          Theme::kTextPrimary, _testCard),
                            1);
    // A holder with a layout of its own, so _rebuild can swap the badge without touching the title
    // beside it.
    _testBadgeBox = new QWidget(_testCard);
    auto *badgeRow = new QHBoxLayout(_testBadgeBox);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    testTitleRow->addWidget(_testBadgeBox);
    testColumn->addLayout(testTitleRow);
    testColumn->addWidget(ui::sizedLabel(QStringLiteral("Customer Mobile Number"), ui::TextRole::label, Theme::kTextBody, _testCard));
    auto *phoneRow = new QHBoxLayout;
    phoneRow->setSpacing(8);
    auto *prefix = new PaintedBox(
        ui::boxLook(ui::BoxVariant::well), _testCard);
    prefix->setObjectName(QStringLiteral("phonePrefix"));
    prefix->setFixedHeight(44);
    auto *prefixRow = new QHBoxLayout(prefix);
    prefixRow->setContentsMargins(12, 0, 12, 0);
    prefixRow->setSpacing(8);
    prefixRow->addWidget(new IndianFlag(prefix));
    auto *prefixCode = ui::sizedLabel(QStringLiteral("+91"), ui::TextRole::body, QFont::Bold, Theme::kTextPrimary, prefix);
    prefixCode->setObjectName(QStringLiteral("phonePrefixCode"));
    prefixRow->addWidget(prefixCode);
    phoneRow->addWidget(prefix);
    _phone = new QLineEdit(_testCard);
    _phone->setObjectName(QStringLiteral("testPhone"));
    _phone->setPlaceholderText(QStringLiteral("Enter 10-digit mobile number"));
    // The hint selects a fitting on-screen keyboard and does not filter what is typed or pasted.
    // _handleSendTestMessage trims the text and has the store normalise it.
    _phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _phone->setFixedHeight(44);
    _phone->setFont(ui::font(ui::TextRole::body));
    ui::styleLineEdit(_phone, outlet::fieldLook());
    phoneRow->addWidget(_phone, 1);
    testColumn->addLayout(phoneRow);
    testColumn->addWidget(ui::sizedLabel(QStringLiteral("Message Content"), ui::TextRole::label, Theme::kTextBody, _testCard));
    _message = new QPlainTextEdit(_testCard);
    _message->setObjectName(QStringLiteral("testMessage"));
    _message->setFont(ui::font(ui::TextRole::body));
    _message->setFixedHeight(84);
    ui::styleTextEdit(_message, outlet::fieldLook());
    // Filled once, with the restaurant name the session has at this moment. Rebuilds leave the
    // field alone, so an edited message is not overwritten when the WhatsApp state changes.
    _message->setPlainText(defaultTestMessage(_session.restaurantName.value()));
    testColumn->addWidget(_message);
    _send = new ui::Button(QStringLiteral("Send Test Message Now"), ui::ButtonVariant::success, ui::ButtonSize::medium, _testCard);
    _send->setBusyText(QStringLiteral("Sending Message..."));
    _send->setIcon(ui::icon(ui::Glyph::chat, Theme::color(Theme::kWhite), 16));
    _send->setFont(ui::font(ui::TextRole::strong));
    _send->setObjectName(QStringLiteral("sendTestMessage"));
    _send->setMinimumHeight(42);
    connect(_send, &QPushButton::clicked, this, [this] { _handleSendTestMessage(); });
    testColumn->addWidget(_send);
}

// The three steps of automatic billing.
void RestaurantWhatsAppSettingsView::_buildHowCard()
{
    QVBoxLayout *howColumn = nullptr;
    _howCard = sectionCard(QStringLiteral("howItWorksCard"), 12, &howColumn);
    howColumn->addWidget(ui::sizedLabel(QStringLiteral("How Automatic WhatsApp Billing Works"), ui::TextRole::lead,
                                       Theme::kTextPrimary, _howCard));
    const std::pair<QString, QString> steps[] = {
        {QStringLiteral("1. Scan QR Code Once"),
         QStringLiteral("Open WhatsApp on your mobile phone -> Tap Linked Devices -> Scan the QR Code shown on the left card.")},
        {QStringLiteral("2. Auto Send on POS Billing"),
         QStringLiteral("Whenever an order payment is settled or bill generated in POS or Online Store, the invoice is "
                        "auto-sent to the customer's phone!")},
        {QStringLiteral("3. Dynamic UPI Payment Link"),
         QStringLiteral("If the bill payment is pending/due, your restaurant's dynamic UPI ID (e.g. restaurant@okaxis) "
                        "is automatically included!")},
    };
    for (const auto &[title, text] : steps) {
        auto *stepTitle = ui::sizedLabel(title, ui::TextRole::body, QFont::Bold, Theme::kTextPrimary, _howCard);
        auto *stepText = ui::sizedLabel(text, ui::TextRole::label, QFont::Medium, Theme::kTextSecondary, _howCard);
        stepText->setWordWrap(true);
        howColumn->addWidget(stepTitle);
        howColumn->addWidget(stepText);
    }
    // Beside the connection card this card is stretched to the full height; the spare room gathers
    // here, under the steps, instead of spreading them apart.
    howColumn->addStretch(1);
}

// The WhatsApp state rebuilds the cards on the next turn; the busy flags
// follow at once.
void RestaurantWhatsAppSettingsView::_subscribe()
{
    // Shared by the values that are shown only in what _rebuild makes. _notifiers keeps what
    // addNotifier returns for as long as the view lives.
    auto mark = [this] { _scheduleRebuild(); };
    _notifiers.push_back(_outlet.whatsAppStatus.addNotifier(mark));
    _notifiers.push_back(_outlet.whatsAppQr.addNotifier(mark));
    _notifiers.push_back(_outlet.whatsAppAccountName.addNotifier(mark));
    _notifiers.push_back(_outlet.whatsAppInfo.addNotifier(mark));
    _notifiers.push_back(_outlet.isWhatsAppStatusLoading.addNotifier(mark));
    // Buttons that send a request follow their flag at once.
    _notifiers.push_back(_outlet.isWhatsAppRestarting.addNotifier([this] {
        // The banner's button outlives rebuilds and can be switched here directly. The rebuild is
        // still needed, because the QR area changes to its spinner on the same flag.
        _refresh->setBusy(_outlet.isWhatsAppRestarting.value());
        _scheduleRebuild();
    }));
    _notifiers.push_back(_outlet.isWhatsAppLoggingOut.addNotifier(mark));
    // No rebuild here: nothing in the connection card depends on a test message being sent, and
    // the send button is a lasting one.
    _notifiers.push_back(_outlet.isWhatsAppTestSending.addNotifier([this] {
        _send->setBusy(_outlet.isWhatsAppTestSending.value());
    }));
}

// The offer to open WhatsApp is a notice whose button works only while this view lives, so it is
// taken down along with the view.
RestaurantWhatsAppSettingsView::~RestaurantWhatsAppSettingsView()
{
    if (_chatOffer)
        _chatOffer->deleteLater();
}

// An empty name is replaced by a fixed one so the sentence stays whole. With "Spice Hub" the text
// begins "Hello! This is a test message from Spice Hub."
QString RestaurantWhatsAppSettingsView::defaultTestMessage(const QString &restaurantName)
{
    return QStringLiteral("Hello! This is a test message from ")
           + (restaurantName.isEmpty() ? QStringLiteral("Vorel Company") : restaurantName)
           + QStringLiteral(". WhatsApp Integration verified successfully!");
}

// Tells by form alone whether the value may be an encoded picture: a data URL of any length, or a
// bare text of more than 200 characters that does not start with "http". At exactly 200 a bare
// text is still taken as QR content. A long pairing text can pass as well, so the decoding that
// follows has the last word.
bool RestaurantWhatsAppSettingsView::isPictureValue(const QString &value)
{
    return value.startsWith(QLatin1String("data:image/"))
           || (value.size() > 200 && !value.startsWith(QLatin1String("http")));
}

// Gives the bytes of a base64 picture, with or without its data URL prefix, or nothing if any part
// of the text does not fit. A caller can take the empty result to mean "not a picture". Whether
// the bytes really form an image is left to the image loader.
std::optional<QByteArray> RestaurantWhatsAppSettingsView::decodePictureValue(const QString &value)
{
    // The type may hold letters only. "data:image/png;base64," is removed, while
    // "data:image/svg+xml;base64," stays because of the plus sign, and its colon then makes the
    // decoding fail.
    static const QRegularExpression prefix(QStringLiteral("^data:image/[A-Za-z]+;base64,"));
    QString data = value;
    data.remove(prefix);
    // Characters outside Latin-1 turn into question marks here. Converting back and comparing, as
    // the check below does, exposes them, so changed text is not decoded.
    const QByteArray ascii = data.toLatin1();
    // The closing fill is required: whole groups of four.
    if (ascii.isEmpty() || ascii.size() % 4 != 0 || QString::fromLatin1(ascii) != data)
        return std::nullopt;
    // The standard alphabet with "+" and "/" is tried first, then the URL one with "-" and "_". A
    // text that mixes the two fails both passes. Without the abort option Qt would skip the
    // foreign characters and return damaged bytes.
    for (auto options : {QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding}) {
        auto result = QByteArray::fromBase64Encoding(ascii, options | QByteArray::AbortOnBase64DecodingErrors);
        if (result)
            return *result;
    }
    return std::nullopt;
}

// Works on the UTF-8 bytes, not on the characters, and follows the character set of JavaScript's
// function of the same name. A space becomes "%20", and "é", being the bytes C3 and A9, becomes
// "%C3%A9".
QString RestaurantWhatsAppSettingsView::encodeUriComponent(const QString &text)
{
    static const QByteArray unreserved = "-_.!~*'()";
    QString out;
    for (const char c : text.toUtf8()) {
        // A plain char may be signed, and a byte such as 0xC3 would then be negative; the unsigned
        // value gives the right two hex digits.
        const auto b = static_cast<unsigned char>(c);
        // Letters, digits and the listed signs pass as they are. In the other branch "%%1" yields
        // a literal percent sign followed by the value, padded to two digits, so a line feed
        // becomes "%0A" and not "%A".
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || unreserved.contains(char(b)))
            out += QLatin1Char(char(b));
        else
            out += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// The number goes in as it is, so it must already be normalised. The message is encoded, because a
// raw "&" or "#" would end the text early: "Hi & bye" is sent as "Hi%20%26%20bye".
QString RestaurantWhatsAppSettingsView::chatLink(const QString &normalisedPhone, const QString &message)
{
    return QString::fromLatin1(kClickToChatBase) + QStringLiteral("/") + normalisedPhone + QStringLiteral("?text=")
           + encodeUriComponent(message);
}

QString RestaurantWhatsAppSettingsView::statusChipText(const QString &status, bool connected)
{
    // The connected flag comes before the status word, so the chip agrees with the dot and the
    // badges, which _rebuild picks by the same flag.
    if (connected)
        return QStringLiteral("Connected");
    if (status == QLatin1String("qr_ready"))
        return QStringLiteral("QR Ready");
    // A status load that failed leaves the reply's "status" flag, not a word
    // of the client's.
    if (status == QLatin1String("false") || status == QLatin1String("true"))
        return QStringLiteral("UNAVAILABLE");
    // Other words are shown in capitals as they come: "disconnected" reads "DISCONNECTED", and an
    // empty status leaves the chip without text.
    return status.toUpper();
}

// The offer to open WhatsApp belongs to this page, so it is removed when the page is hidden and
// does not linger over the next screen.
void RestaurantWhatsAppSettingsView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (_chatOffer)
        _chatOffer->deleteLater();
}

void RestaurantWhatsAppSettingsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The status is asked for when the screen is shown, not when it is built, so constructing it
    // sends no request. The answer is not used here; it arrives through the store's notifiers.
    ui::loadOnFirstShow(this, _firstShown, [this] {
        _outlet.fetchWhatsAppStatusLiveApi();
    });
}

// There are two separate limits, both measured on the view. At 900 the banner and the cards are
// side by side, at 700 the banner still is but the cards stand in one column, and at 600 both are
// stacked.
void RestaurantWhatsAppSettingsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A narrow banner puts its button under the texts.
    _heroRow->setDirection(width() < 640 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    const bool two = width() >= 860;
    // Arranging takes all the cards out and puts them back, so it is done only when the limit is
    // crossed, not at each step of a resize.
    if (two != _twoColumns) {
        _twoColumns = two;
        _arrange();
    }
}

// Moves the same three cards into a new layout. They have to leave the holder first, since the
// cleanup below deletes whatever widgets are still in it, and typed text and button states live in
// those cards.
void RestaurantWhatsAppSettingsView::_arrange()
{
    // The cards stay; only the layout that holds them changes.
    for (QWidget *card : {static_cast<QWidget *>(_connectionCard), static_cast<QWidget *>(_testCard),
                          static_cast<QWidget *>(_howCard)})
        card->setParent(nullptr);
    // A widget accepts a new layout only once its old one is gone. On the first call there is
    // none, and deleting a null pointer does nothing. Deleting a layout does not delete the
    // widgets it arranged.
    delete _cardsBox->layout();
    // deleteLater keeps the list of children unchanged while it is being walked; deleting at once
    // would alter it under the loop.
    for (QObject *child : _cardsBox->children())
        if (auto *w = qobject_cast<QWidget *>(child))
            w->deleteLater();
    if (_twoColumns) {
        auto *row = new QHBoxLayout(_cardsBox);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(18);
        // The factors 5 and 6 share the width: of 1100 free pixels the connection card gets 500
        // and the right column 600, as far as the minimum sizes allow.
        row->addWidget(_connectionCard, 5);
        auto *right = new QVBoxLayout;
        right->setSpacing(18);
        right->addWidget(_testCard);
        // This card takes the spare height, so the right column ends level with the connection
        // card while the test card keeps its own height.
        right->addWidget(_howCard, 1);
        row->addLayout(right, 6);
        _cardsLayout = row;
    } else {
        auto *column = new QVBoxLayout(_cardsBox);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(18);
        column->addWidget(_connectionCard);
        column->addWidget(_testCard);
        column->addWidget(_howCard);
        _cardsLayout = column;
    }
    // Changing the parent hides a widget, so the cards must be shown again. This has to come after
    // the layouts have given them a parent, because a widget shown without one opens as a window
    // of its own.
    for (QWidget *card : {static_cast<QWidget *>(_connectionCard), static_cast<QWidget *>(_testCard),
                          static_cast<QWidget *>(_howCard)})
        card->show();
}

// The notifiers come here instead of calling _rebuild. A click on "Generate QR" or "Logout
// WhatsApp" can change a flag while the click is still being handled, and an immediate rebuild
// would clear away the very button that is reporting it.
void RestaurantWhatsAppSettingsView::_scheduleRebuild()
{
    _rebuildCall.schedule();
}

// Brings the changing parts in line with the store's present values. It takes nothing from the
// notifier that led here, so it may be called at any time and as often as needed once the cards
// exist.
void RestaurantWhatsAppSettingsView::_rebuild()
{
    const bool connected = _outlet.isWhatsAppConnected();
    const QString status = _outlet.whatsAppStatus.value();
    _chipText->setText(statusChipText(status, connected));
    _chipDot->setColour(Theme::color(connected ? Theme::kSuccess : Theme::kWarning));
    // The notifiers tell of changes alone. Setting the busy state here as well covers a request
    // that was already running when the view was built.
    _refresh->setBusy(_outlet.isWhatsAppRestarting.value());
    _send->setBusy(_outlet.isWhatsAppTestSending.value());

    // Emptied first, or each rebuild would put one more badge beside the last.
    ui::clearLayout(_testBadgeBox->layout());
    _testBadgeBox->layout()->addWidget(connected ? ui::pill(QStringLiteral("Live API Ready"),
                                                            ui::pillLook(Theme::kSuccessDark, Theme::kSuccessTint),
                                                            QStringLiteral("testBadge"))
                                                 : ui::pill(QStringLiteral("Web Fallback Enabled"),
                                                            ui::pillLook(kAmberText, kAmberTint),
                                                            QStringLiteral("testBadge")));

    // Everything under the title is made anew. These widgets hold no input, so nothing typed by
    // the user is lost.
    ui::clearLayout(_connectionBody);
    auto *titleRow = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(ui::sizedLabel(QStringLiteral("WhatsApp Web Connection"), ui::TextRole::lead, Theme::kTextPrimary));
    auto *sub = ui::sizedLabel(connected ? QStringLiteral("Linked Device Active") : QStringLiteral("Link your WhatsApp via Linked Devices"),
                              ui::TextRole::label, QFont::Medium, Theme::kTextSecondary);
    sub->setObjectName(QStringLiteral("connectionSubtitle"));
    titles->addWidget(sub);
    titleRow->addLayout(titles, 1);
    titleRow->addWidget(connected ? ui::pill(QStringLiteral("Connected"),
                                             ui::pillLook(Theme::kSuccessDark, Theme::kSuccessTint),
                                             QStringLiteral("connectionBadge"))
                                  : ui::pill(QStringLiteral("Scan QR"),
                                             ui::pillLook(kAmberText, kAmberTint), QStringLiteral("connectionBadge")),
                        0, Qt::AlignTop);
    // The labels above were made without a parent; joining the card's layout tree here gives them
    // the card as parent, and with it an owner.
    _connectionBody->addLayout(titleRow);
    if (connected)
        _buildConnectedCardContent(_connectionBody);
    else
        _buildQrCodeCardContent(_connectionBody);
    _connectionBody->addWidget(_buildConnectionSpecsContainer());
}

// Picks one of three contents for the box: a placeholder for an empty value, the decoded picture
// if the value is one, or else a QR code drawn from the text itself. The caller passes the value
// trimmed, so one made of blanks counts as empty.
QWidget *RestaurantWhatsAppSettingsView::_buildQrImageWidget(const QString &value)
{
    auto *box = new PaintedBox(ui::boxLook(ui::BoxVariant::card));
    box->setObjectName(QStringLiteral("qrArea"));
    box->setFixedSize(190, 190);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    if (value.isEmpty()) {
        box->setProperty("kind", QStringLiteral("placeholder"));
        column->setAlignment(Qt::AlignCenter);
        column->setSpacing(6);
        column->addWidget(new ui::IconLabel(ui::Glyph::qrCode, Theme::color(Theme::kTextMuted), 40, ui::kFineStroke, box), 0,
                          Qt::AlignHCenter);
        column->addWidget(ui::sizedLabel(QStringLiteral("No QR Code Available"), ui::TextRole::strong, Theme::kTextSecondary, box),
                          0, Qt::AlignHCenter);
        auto *generate = ui::button(QStringLiteral("Generate QR"),
                                    ui::ButtonVariant::ghost, std::nullopt, QStringLiteral("generateQr"));
        generate->setFont(ui::font(ui::TextRole::strong));
        // Uses the same handler as "Refresh Connection": a new code is obtained by restarting the
        // client, so the same permission check and restart guard apply.
        connect(generate, &QPushButton::clicked, this, [this] { _handleRefreshConnection(); });
        column->addWidget(generate, 0, Qt::AlignHCenter);
        return box;
    }
    // Both the decoding and the image loading must succeed. If either fails the box is still
    // empty, and the code goes on to draw the value as a QR code, which is right for a long
    // pairing text that merely looked like base64.
    if (isPictureValue(value)) {
        if (const auto bytes = decodePictureValue(value)) {
            QImage image;
            if (image.loadFromData(*bytes)) {
                box->setProperty("kind", QStringLiteral("picture"));
                column->addWidget(new RoundedPicture(image, box));
                return box;
            }
        }
    }
    box->setProperty("kind", QStringLiteral("generated"));
    column->setContentsMargins(8, 8, 8, 8);
    auto *qr = new QrCodeView(box);
    qr->setObjectName(QStringLiteral("whatsAppQr"));
    // Fixed black on white, because cameras read a QR code by the contrast of dark modules on a
    // light ground.
    qr->setModuleColor(Theme::color(Theme::kBlack));
    qr->setBackgroundColor(Theme::color(Theme::kWhite));
    qr->setQuietZone(1);
    qr->setData(value);
    column->addWidget(qr);
    return box;
}

void RestaurantWhatsAppSettingsView::_buildQrCodeCardContent(QVBoxLayout *into)
{
    const bool restarting = _outlet.isWhatsAppRestarting.value();
    const bool loading = _outlet.isWhatsAppStatusLoading.value();
    // Either flag replaces the code with the spinner, so an old code is not offered for scanning
    // while a new one is on its way. If both are set, the restart decides the wording.
    QWidget *area = restarting || loading ? qrSpinnerArea(restarting)
                                          : _buildQrImageWidget(_outlet.whatsAppQr.value().trimmed());
    into->addWidget(area, 0, Qt::AlignHCenter);
    into->addWidget(ui::sizedLabel(QStringLiteral("Scan QR code using WhatsApp -> Linked Devices"), ui::TextRole::label,
                                  Theme::kTextSecondary),
                    0, Qt::AlignHCenter);
    auto *logout = new ui::Button(QStringLiteral("Logout WhatsApp"), ui::ButtonVariant::dangerGhost, ui::ButtonSize::medium);
    logout->setBusyText(QStringLiteral("Logging out..."));
    logout->setIcon(ui::icon(ui::Glyph::logout, Theme::color(Theme::kError), 16, ui::kFineStroke));
    logout->setFont(ui::font(ui::TextRole::strong));
    logout->setObjectName(QStringLiteral("logoutWhatsApp"));
    logout->setMinimumWidth(170);
    // The button is new after each rebuild, so its busy state is set as it is made. The logout
    // flag's notifier therefore schedules a rebuild instead of reaching for a button it cannot
    // hold on to.
    logout->setBusy(_outlet.isWhatsAppLoggingOut.value());
    connect(logout, &QPushButton::clicked, this, [this] { _handleDisconnectWhatsApp(); });
    into->addWidget(logout, 0, Qt::AlignHCenter);

    auto *steps = quickPairingSteps();
    into->addWidget(steps);
}

void RestaurantWhatsAppSettingsView::_buildConnectedCardContent(QVBoxLayout *into)
{
    const QVariantMap info = _outlet.whatsAppInfo.value();
    // A missing key gives an empty text, so the lines below need to test for emptiness alone.
    auto infoText = [&](const char *key) {
        const auto it = info.constFind(QString::fromLatin1(key));
        return it == info.constEnd() ? QString() : it->toString();
    };
    // The map's name wins whenever the key is there, even with an empty value; the separately
    // stored account name serves only when the key is missing.
    const QString name = info.contains(QStringLiteral("name")) ? infoText("name") : _outlet.whatsAppAccountName.value();
    const QString phone = infoText("phone");
    const QString platform = infoText("platform");

    auto *mark = new QLabel;
    mark->setFixedSize(72, 72);
    mark->setPixmap(ui::pixmap(ui::Glyph::checkCircle, Theme::color(Theme::kSuccess), 72, 2.2));
    into->addWidget(mark, 0, Qt::AlignHCenter);
    into->addWidget(ui::sizedLabel(QStringLiteral("WhatsApp Connected Successfully!"), ui::TextRole::lead, Theme::kSuccessDark),
                    0, Qt::AlignHCenter);
    QString account;
    // With the phone "910000000000" and the name "Spice Hub" the line reads "+910000000000 • Spice
    // Hub". The plus sign is added here. Without a phone the name stands alone, and without both a
    // general phrase fills the line.
    if (!phone.isEmpty())
        account = QStringLiteral("+") + phone + QStringLiteral(" • ") + name;
    else
        account = name.isEmpty() ? QStringLiteral("Active Connection") : name;
    auto *accountLine = ui::sizedLabel(account, ui::TextRole::body, QFont::Bold, Theme::kTextPrimary);
    accountLine->setObjectName(QStringLiteral("accountLine"));
    into->addWidget(accountLine, 0, Qt::AlignHCenter);
    // Without a platform the line is left out altogether rather than shown with an empty value.
    if (!platform.isEmpty()) {
        auto *device = ui::sizedLabel(QStringLiteral("Device: ") + platform, ui::TextRole::label, QFont::Medium, Theme::kTextSecondary);
        device->setObjectName(QStringLiteral("deviceLine"));
        into->addWidget(device, 0, Qt::AlignHCenter);
    }
    auto *logout = new ui::Button(QStringLiteral("Logout WhatsApp"), ui::ButtonVariant::danger, ui::ButtonSize::medium);
    logout->setBusyText(QStringLiteral("Logging out..."));
    logout->setIcon(ui::icon(ui::Glyph::logout, Theme::color(Theme::kWhite), 16, ui::kFineStroke));
    logout->setFont(ui::font(ui::TextRole::strong));
    logout->setObjectName(QStringLiteral("logoutWhatsApp"));
    logout->setMinimumWidth(190);
    logout->setBusy(_outlet.isWhatsAppLoggingOut.value());
    connect(logout, &QPushButton::clicked, this, [this] { _handleDisconnectWhatsApp(); });
    into->addWidget(logout, 0, Qt::AlignHCenter);
}

// The rows and the chip are fixed texts. Nothing is read from the store, so the box is the same
// whether the phone is linked or not.
QWidget *RestaurantWhatsAppSettingsView::_buildConnectionSpecsContainer()
{
    auto *box = new PaintedBox(ui::boxLook(ui::BoxVariant::well));
    box->setObjectName(QStringLiteral("connectionSpecs"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    column->addWidget(ui::sizedLabel(QStringLiteral("Connection & Security Specs"), ui::TextRole::strong, QFont::ExtraBold, Theme::kTextPrimary, box));
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Encryption"), QStringLiteral("End-to-End Encrypted")},
        {QStringLiteral("Auto-Reconnect"), QStringLiteral("Enabled (Persistent)")},
        {QStringLiteral("Dispatch Speed"), QStringLiteral("< 2 Seconds Delivery")},
    };
    for (const auto &[label, value] : rows) {
        auto *row = new QHBoxLayout;
        row->addWidget(ui::sizedLabel(label, ui::TextRole::label, QFont::Medium, Theme::kTextSecondary, box));
        row->addStretch(1);
        row->addWidget(ui::sizedLabel(value, ui::TextRole::strong, Theme::kTextPrimary, box));
        column->addLayout(row);
    }
    auto *chip = ui::pill(QStringLiteral("Automated Triggers: Settlement PDF, KOT Receipts & Daily Summary"),
                          ui::pillLook(Theme::kSuccessDark, Theme::kSuccessTint), QStringLiteral("triggersChip"), box);
    // The chip's text is long for a narrow card; wrapping lets it break over several lines instead
    // of forcing the card wider.
    chip->setWordWrap(true);
    chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    column->addWidget(chip);
    return box;
}

namespace {

// A restart or logout with what came of it said as it ends, as a notice: the
// backend's words, else `taken`; its failure otherwise.
QCoro::Task<void> toldInfo(QCoro::Task<Result<QString>> operation, QString taken)
{
    // Both parameters are taken by value, so the coroutine owns them while it is suspended here
    // and the caller need not keep them alive. No view is involved, so the outcome can still be
    // told after the screen has closed.
    const Result<QString> answer = co_await std::move(operation);
    if (answer)
        notice::info(answer->isEmpty() ? taken : *answer);
    else
        tellFailure(answer.error());
}

} // namespace

QCoro::Task<void> RestaurantWhatsAppSettingsView::_handleRefreshConnection()
{
    // The flag is tested first, so a click during a restart ends quietly, before the permission
    // check and without a second request.
    if (!_outlet.isWhatsAppRestarting.value()
        && enforcePermission(_session, this, AccessAction::manageSettings))
        co_await toldInfo(_outlet.restartWhatsAppClientLiveApi(),
                          QStringLiteral("WhatsApp client restarted. Refreshing QR..."));
}

QCoro::Task<void> RestaurantWhatsAppSettingsView::_handleDisconnectWhatsApp()
{
    // The permission is checked before the dialog, so a user who may not do this is not asked to
    // confirm it.
    if (!enforcePermission(_session, this, AccessAction::manageSettings))
        co_return;
    OutletStore &outlet = _outlet; // the store outlives the screen the dialog may close with
    ui::ConfirmSpec disconnect = outlet::alertConfirm(
        QStringLiteral("disconnectWhatsAppDialog"), QStringLiteral("Disconnect WhatsApp?"),
        QStringLiteral("Are you sure you want to disconnect your WhatsApp account? Automated invoice "
                       "dispatching will be paused until you link it again."),
        QStringLiteral("Disconnect"));
    disconnect.warningMark = true;
    // The view may be gone when this returns. From here on the code must keep to the local
    // reference and the answer and not touch the members.
    const bool confirmed = co_await ui::askToConfirm(this, disconnect);
    if (confirmed)
        co_await toldInfo(outlet.logoutWhatsAppClientLiveApi(), QStringLiteral("WhatsApp disconnected successfully."));
}

QCoro::Task<void> RestaurantWhatsAppSettingsView::_handleSendTestMessage()
{
    // The checks run from the cheapest complaint to the request: a missing number, then a missing
    // message, each with its own notice. A send already under way ends the call without a word,
    // since the button shows it as busy.
    const QString phone = _phone->text().trimmed();
    if (phone.isEmpty()) {
        notice::error(QStringLiteral("Please enter 10-digit customer mobile number."));
        co_return;
    }
    const QString message = _message->toPlainText().trimmed();
    if (message.isEmpty()) {
        notice::error(QStringLiteral("Please enter a test message to send."));
        co_return;
    }
    if (_outlet.isWhatsAppTestSending.value())
        co_return;
    // The normalised form is used for the request, for the success text and for the chat link, so
    // all three name the same number.
    const QString normalised = OutletStore::_normaliseWhatsAppNumber(phone);
    // What came of it is said as it ends, whether or not the page is still shown.
    auto sending = toldInBackendWords(_outlet.sendWhatsAppTestMessageLiveApi(message, normalised),
                                      QStringLiteral("Test message sent to +%1 successfully!").arg(normalised));
    // The result is used here solely to decide on the fallback: success ends the matter, while a
    // failure offers to open WhatsApp with the same number and message filled in.
    co_await awaitableConnect(std::move(sending), this, [this, normalised, message](const Result<QString> &sent) {
        if (sent.has_value())
            return;
        const QString link = chatLink(normalised, message);
        // The notice may still be up when the view is gone. The guarded pointer turns null then,
        // and a press on its button does nothing.
        QPointer<RestaurantWhatsAppSettingsView> self(this);
        FloatingNotice::showWithAction(this, QStringLiteral("Send via WhatsApp Web / App directly?"),
                                       QStringLiteral("Open WhatsApp"), [self, link] {
                                           if (self)
                                               self->_openChatLink(link);
                                       }, 400);
        // Taken right after the notice is shown, while it is still the current one. hideEvent and
        // the destructor use it to take the offer down.
        _chatOffer = FloatingNotice::current();
    });
}

// The link comes by value, so the coroutine has its own copy across both awaits, even if the
// notice and the lambda that held it are already gone.
QCoro::Task<void> RestaurantWhatsAppSettingsView::_openChatLink(QString link)
{
    const QString channel = QString::fromLatin1(engine::channel::kUrlLauncher);
    const QVariantMap args{{QStringLiteral("url"), link}};
    const auto can = co_await engine::Channels::invoke(channel, QStringLiteral("canLaunch"), args);
    // A failed call and a plain "no" are treated alike: nothing is launched and nothing is said.
    // The same arguments serve both calls, so the link that was asked about is the one that is
    // opened.
    if (!can.ok() || !can.value.toBool())
        co_return;
    co_await engine::Channels::invoke(channel, QStringLiteral("launch"), args);
}

} // namespace dinevo
