#pragma once
// WhatsApp settings: links the restaurant's WhatsApp account to the backend's
// client (status, pairing QR code, restart, logout) and sends a test message,
// offering WhatsApp's own click-to-chat link when the backend cannot send it.
//
//   auto *screen = new RestaurantWhatsAppSettingsView(app.outlet(), app.session());   // loads the status after its first frame

#include "platform/coalesced_call.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QBoxLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPropertyNotifier;
class QVBoxLayout;

namespace dinevo {

class RefreshScrollArea;
class OutletStore;
class SessionStore;
namespace ui {
class Button;
class Mark;
}

class RestaurantWhatsAppSettingsView : public QWidget {
    Q_OBJECT
public:
    // The click-to-chat service (the phone and "?text=" follow).
    static constexpr auto kClickToChatBase = "https://wa.me";

    RestaurantWhatsAppSettingsView(OutletStore &outlet, SessionStore &session, QWidget *parent = nullptr);
    ~RestaurantWhatsAppSettingsView() override;

    static QString defaultTestMessage(const QString &restaurantName);
    // Whether the trimmed QR value is a picture (a data URL, or longer than
    // 200 characters without "http" in front).
    static bool isPictureValue(const QString &value);
    // The picture bytes of a picture value; none when it is not valid Base64.
    static std::optional<QByteArray> decodePictureValue(const QString &value);
    // Every character but ASCII letters, digits and - _ . ! ~ * ' ( ) as the
    // percent-escapes of its UTF-8 bytes.
    static QString encodeUriComponent(const QString &text);
    static QString chatLink(const QString &normalisedPhone, const QString &message);
    // The chip's text: "Connected", "QR Ready", "UNAVAILABLE" after a failed
    // load (the status is then the reply's flag), else the status in capitals.
    static QString statusChipText(const QString &status, bool connected);

    bool isTwoColumns() const { return _twoColumns; }
    RefreshScrollArea *scrollArea() const { return _scroll; }
    QLineEdit *phoneField() const { return _phone; }
    QPlainTextEdit *messageField() const { return _message; }

    QCoro::Task<void> _handleRefreshConnection();
    QCoro::Task<void> _handleDisconnectWhatsApp();
    QCoro::Task<void> _handleSendTestMessage();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _buildHero(QWidget *page);
    void _buildConnectionCard();
    void _buildTestCard();
    void _buildHowCard();
    void _subscribe();
    void _scheduleRebuild();
    void _rebuild();
    void _arrange();
    QWidget *_buildQrImageWidget(const QString &value);
    void _buildQrCodeCardContent(QVBoxLayout *into);
    void _buildConnectedCardContent(QVBoxLayout *into);
    QWidget *_buildConnectionSpecsContainer();
    QCoro::Task<void> _openChatLink(QString link);

    OutletStore &_outlet;
    SessionStore &_session;
    bool _twoColumns = true;
    bool _firstShown = false;
    CoalescedCall _rebuildCall{this, [this] { _rebuild(); }};

    RefreshScrollArea *_scroll = nullptr;
    QVBoxLayout *_root = nullptr;
    QBoxLayout *_heroRow = nullptr;
    QBoxLayout *_cardsLayout = nullptr;
    QWidget *_cardsBox = nullptr;
    QFrame *_connectionCard = nullptr;
    QFrame *_testCard = nullptr;
    QFrame *_howCard = nullptr;
    ui::Mark *_chipDot = nullptr;
    QLabel *_chipText = nullptr;
    ui::Button *_refresh = nullptr;
    QVBoxLayout *_connectionBody = nullptr;
    QWidget *_testBadgeBox = nullptr;
    QLineEdit *_phone = nullptr;
    QPlainTextEdit *_message = nullptr;
    ui::Button *_send = nullptr;
    // The "Open WhatsApp" offer after a failed send: it belongs to this
    // screen and goes with it.
    QPointer<QWidget> _chatOffer;
    std::vector<QPropertyNotifier> _notifiers;
};

} // namespace dinevo
