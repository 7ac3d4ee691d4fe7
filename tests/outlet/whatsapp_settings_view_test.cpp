// WhatsApp settings screen: the status chip and the connection test, the
// pairing QR area and how a QR value becomes a picture, the connected
// account, restart and logout, the test message with its chat-link fallback,
// and the column switch.

#include "outlet_fixture.h"
#include "restaurant/controllers/stores/session_store.h"

#include "engine/channels.h"
#include "restaurant/controllers/stores/outlet_store.h"
#include "restaurant/views/settings/restaurant_whatsapp_settings_view.h"
#include "widgets/qr_code_view.h"
#include "widgets/refresh_scroll_area.h"
#include "widgets/ui/button.h"

#include <QBuffer>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <nlohmann/json.hpp>

namespace dinevo::test {
namespace {

using View = RestaurantWhatsAppSettingsView;

// Encodes a small image in memory and returns the PNG file bytes, so the tests can compare decoded
// values byte for byte.
QByteArray pngBytes()
{
    // Varied pixels, so that its Base64 text is longer than 200 characters.
    QImage image(24, 24, QImage::Format_ARGB32);
    // Red and green stay in range without wrapping, since the largest value is 23 * 10 = 230; blue
    // is folded with the remainder, so 23 * 23 = 529 becomes 19.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 10, (x * y) % 255));
    QByteArray bytes;
    // The buffer writes straight into the byte array it points to, so the array holds the whole
    // file once save returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives each test a server that answers the status request with a pairing code. A test that needs
// another state registers its own reply for the same path before it opens the screen, and that
// reply takes over.
class WhatsAppSettingsTest : public OutletFixture {
protected:
    void SetUp() override
    {
        OutletFixture::SetUp();
        backend.on("GET", "/api/v1/whatsapp/status", FixtureReply::json(R"({"status": "qr_ready", "qr": "pair-me-123"})"));
    }
    // Builds the screen and returns it once the first status load has ended. Tests that look at
    // the loading state can't use it and host the view themselves.
    View *open(int width = 1100)
    {
        auto *screen = host(new View(controller->outlet(), controller->session()), width);
        // Both conditions are needed: the loading flag alone may still be down before the request
        // has started, and the count alone is reached while the reply is still being handled.
        spinUntil([&] { return backend.count("GET", "/api/v1/whatsapp/status") >= 1 && !controller->outlet().isWhatsAppStatusLoading.value(); });
        settle();
        return screen;
    }
    static QWidget *qrArea(QWidget *screen) { return one(screen, "qrArea"); }
    // Reads which content the QR area shows: "spinner", "placeholder", "picture" or "generated".
    // With no area it gives an empty string, so a comparison fails instead of reading through a
    // null pointer.
    static QString qrKind(QWidget *screen)
    {
        auto *area = qrArea(screen);
        return area ? area->property("kind").toString() : QString();
    }
};

TEST_F(WhatsAppSettingsTest, ChipTextConnectionTestAndPictureValues)
{
    struct Chip {
        const char *status;
        bool connected;
        const char *chip;
    };
    // The connection test ignores case and outer blanks, so " READY " counts as connected. The
    // chip matches "qr_ready" exactly: "QR_READY" is simply shown in capitals. The status "false"
    // is what a failed load ends up showing, as "UNAVAILABLE".
    const Chip chips[] = {{"connected", true, "Connected"}, {" READY ", true, "Connected"}, {"Authenticated", true, "Connected"},
                          {"open", true, "Connected"},      {"qr_ready", false, "QR Ready"}, {"QR_READY", false, "QR_READY"},
                          {"unknown", false, "UNKNOWN"},    {"disconnected", false, "DISCONNECTED"},
                          {"false", false, "UNAVAILABLE"}};
    for (const Chip &c : chips) {
        controller->outlet().whatsAppStatus = QString::fromLatin1(c.status);
        EXPECT_EQ(controller->outlet().isWhatsAppConnected(), c.connected) << c.status;
        // The expected flag is passed, not the store's answer, so a wrong connection test can't
        // also upset the chip check.
        EXPECT_EQ(View::statusChipText(QString::fromLatin1(c.status), c.connected), c.chip) << c.status;
    }

    EXPECT_TRUE(View::isPictureValue("data:image/png;base64,AAAA"));
    // A bare value counts as a picture only from 201 characters on; 200 is still pairing text. A
    // data URL needs no minimum length, and a value starting with "http" is refused however long
    // it is.
    EXPECT_TRUE(View::isPictureValue(QString(201, u'x')));
    EXPECT_FALSE(View::isPictureValue(QString(200, u'x')));
    EXPECT_FALSE(View::isPictureValue("http" + QString(300, u'x')));
    const QByteArray png = pngBytes();
    EXPECT_EQ(View::decodePictureValue("data:image/png;base64," + QString::fromLatin1(png.toBase64())), png);
    // The URL alphabet writes "-" and "_" where the standard one has "+" and "/"; the decoder must
    // take either.
    EXPECT_EQ(View::decodePictureValue(QString::fromLatin1(png.toBase64(QByteArray::Base64UrlEncoding))), png);
    // The closing fill is required; characters outside both alphabets fail.
    EXPECT_EQ(View::decodePictureValue("YWI="), QByteArray("ab"));
    // Three characters are not a full group of four, so the result is empty rather than a guess at
    // the missing fill.
    EXPECT_FALSE(View::decodePictureValue("YWI").has_value());
    // 204 is a multiple of four, so the length is fine and only the foreign characters can cause
    // the refusal.
    EXPECT_FALSE(View::decodePictureValue(QString(204, u'!')).has_value());

    // Letters, digits and - _ . ! ~ * ' ( ) stay as they are. Everything else is written as UTF-8
    // bytes, so "é" becomes %C3%A9, and a blank becomes %20, not "+".
    EXPECT_EQ(View::encodeUriComponent("Hi there! (ok) ~a_b-c.d*'é&x=1/?"),
              "Hi%20there!%20(ok)%20~a_b-c.d*'%C3%A9%26x%3D1%2F%3F");
    EXPECT_EQ(View::chatLink("919876543210", "Hello you"), "https://wa.me/919876543210?text=Hello%20you");
    // An empty restaurant name falls back to a built-in name, so the sentence has no gap.
    EXPECT_EQ(View::defaultTestMessage(""),
              "Hello! This is a test message from Vorel Company. WhatsApp Integration verified successfully!");
    EXPECT_EQ(View::defaultTestMessage("Spice Route"),
              "Hello! This is a test message from Spice Route. WhatsApp Integration verified successfully!");
}

TEST_F(WhatsAppSettingsTest, OpeningLoadsTheStatusAndShowsThePairingContent)
{
    // Holding the reply freezes the screen in its first load, so the spinner can be checked
    // without a race.
    auto status = backend.hold("GET", "/api/v1/whatsapp/status");
    // Set before the view is built, so that the prefilled test message can already carry the name.
    controller->session().restaurantName = QStringLiteral("Spice Route");
    auto *screen = host(new View(controller->outlet(), controller->session()), 1100);
    ASSERT_TRUE(status.waitForRequest());
    EXPECT_TRUE(screen->messageField()->toPlainText().contains("from Spice Route."));
    EXPECT_EQ(labelText(screen, "statusChipText"), "UNKNOWN");
    ASSERT_EVENTUALLY(qrKind(screen) == "spinner");
    EXPECT_EQ(labelText(screen, "qrAreaText"), "Fetching QR Code...");

    status.release();
    ASSERT_TRUE(spinUntil([&] { return qrKind(screen) == "generated"; }));
    // "pair-me-123" is far too short to be a picture, so the view draws a code from the text
    // itself.
    EXPECT_EQ(screen->findChild<QrCodeView *>("whatsAppQr")->data(), "pair-me-123");
    EXPECT_EQ(labelText(screen, "statusChipText"), "QR Ready");
    EXPECT_EQ(labelText(screen, "connectionBadge"), "Scan QR");
    EXPECT_EQ(labelText(screen, "connectionSubtitle"), "Link your WhatsApp via Linked Devices");
    EXPECT_EQ(labelText(screen, "testBadge"), "Web Fallback Enabled");
    EXPECT_TRUE(showsText(screen, "Quick Pairing Steps"));
    EXPECT_TRUE(showsText(screen, "Scan QR code using WhatsApp -> Linked Devices"));
    // Showing the pairing content has not caused a second status request.
    EXPECT_EQ(backend.count("GET", "/api/v1/whatsapp/status"), 1);
    look("whatsapp_pairing_1100");
    resizeWindow(480, 1800);
    // Content wider than the window would be cut off or need sideways scrolling.
    EXPECT_LE(screen->scrollArea()->widget()->width(), 480);
    look("whatsapp_pairing_480");
}

TEST_F(WhatsAppSettingsTest, FailedStatusLoadShowsTheStatusAsUnavailable)
{
    // Replaces the reply from the set-up with one that is both an error status and not JSON. The
    // QR area must then leave the spinner and show the placeholder.
    backend.on("GET", "/api/v1/whatsapp/status", FixtureReply::text(502, "<html>Bad gateway</html>"));
    auto *screen = open();
    EXPECT_EQ(labelText(screen, "statusChipText"), "UNAVAILABLE");
    EXPECT_EQ(qrKind(screen), "placeholder");
    EXPECT_EQ(labelText(screen, "testBadge"), "Web Fallback Enabled");
}

TEST_F(WhatsAppSettingsTest, QrValueBecomesAPictureOnlyWhenItDecodesToOne)
{
    auto *screen = open();
    const QByteArray png = pngBytes();
    // Guards the bare Base64 case below: at 200 characters or fewer it would be taken as pairing
    // text, and the case would fail for an unrelated reason.
    ASSERT_GT(png.toBase64().size(), 200);
    // Valid Base64 and long enough, but the 300 decoded bytes are no image, so the view has to
    // fall back to drawing a code.
    const QString notPicture = QString::fromLatin1(QByteArray(300, 'x').toBase64()); // 400 characters
    struct Case {
        QString value;
        const char *kind;
    };
    // The fallback is reached in three ways: the bytes are not an image, the text does not decode
    // ("#" is in neither alphabet), or the value is a web address and is not tried as a picture at
    // all.
    const Case cases[] = {
        {"   ", "placeholder"},
        {"data:image/png;base64," + QString::fromLatin1(png.toBase64()), "picture"},
        {QString::fromLatin1(png.toBase64(QByteArray::Base64UrlEncoding)), "picture"},
        {notPicture, "generated"},
        {QString(201, u'#'), "generated"},
        {"https://example.test/" + QString(300, u'q'), "generated"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // Writing to the store is enough: the open view follows the change without a new request.
        controller->outlet().whatsAppQr = c.value;
        settle();
        EXPECT_EQ(qrKind(screen), c.kind);
        // The generated code must carry the original value unchanged, whatever decoding was tried
        // on it first.
        if (QString::fromLatin1(c.kind) == "generated")
            EXPECT_EQ(screen->findChild<QrCodeView *>("whatsAppQr")->data(), c.value);
    }
    // The empty value offers "Generate QR", which restarts the client.
    backend.on("POST", "/api/v1/whatsapp/restart", FixtureReply::json(R"({"success": false})"));
    // The last case left a generated code on screen, so the area has to settle on the placeholder
    // before its button can be clicked.
    controller->outlet().whatsAppQr = QString();
    settle();
    EXPECT_TRUE(showsText(screen, "No QR Code Available"));
    ASSERT_TRUE(click(screen, "generateQr"));
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/whatsapp/restart") == 1; }));
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Failed to restart WhatsApp client"; }));
}

TEST_F(WhatsAppSettingsTest, ConnectedAccountLineFollowsTheInfo)
{
    struct Case {
        const char *reply;
        const char *account;
        const char *device; // empty: no device line
    };
    // The phone and name inside "info" win over the outer "name"; without them the outer name is
    // shown, and with neither a fixed text.
    const Case cases[] = {
        {R"({"status": " READY ", "name": "Ignored", "info": {"phone": "919876543210", "name": "Spice", "platform": "android"}})",
         "+919876543210 • Spice", "Device: android"},
        {R"({"status": "connected", "name": "Front Desk"})", "Front Desk", ""},
        {R"({"status": "open", "info": {}})", "Active Connection", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account);
        backend.on("GET", "/api/v1/whatsapp/status", FixtureReply::json(c.reply));
        // The store outlives each screen, so "Front Desk" from the second case could otherwise
        // appear in the third, which expects "Active Connection".
        controller->outlet().whatsAppAccountName = QString();
        auto *screen = open();
        EXPECT_EQ(labelText(screen, "statusChipText"), "Connected");
        EXPECT_EQ(labelText(screen, "connectionBadge"), "Connected");
        EXPECT_EQ(labelText(screen, "connectionSubtitle"), "Linked Device Active");
        EXPECT_EQ(labelText(screen, "testBadge"), "Live API Ready");
        EXPECT_TRUE(showsText(screen, "WhatsApp Connected Successfully!"));
        EXPECT_EQ(labelText(screen, "accountLine"), c.account);
        EXPECT_EQ(labelText(screen, "deviceLine"), c.device);
        EXPECT_EQ(qrArea(screen), nullptr);
        // Comparing addresses picks out the first case; this works because the loop takes each
        // element by reference.
        if (&c == cases)
            look("whatsapp_connected_1100");
    }
}

TEST_F(WhatsAppSettingsTest, RefreshRestartsTheClientAndReloadsTheStatusSilently)
{
    backend.on("POST", "/api/v1/whatsapp/restart", FixtureReply::json(R"({"success": true})"));
    // The reply registered above is kept back until release, which leaves time to check the busy
    // state.
    auto restart = backend.hold("POST", "/api/v1/whatsapp/restart");
    auto *screen = open();
    auto *refresh = screen->findChild<ui::Button *>("refreshConnection");
    refresh->click();
    refresh->click(); // disabled at once: no second restart
    ASSERT_TRUE(restart.waitForRequest());
    settle();
    EXPECT_TRUE(refresh->isBusy());
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_TRUE(refresh->text().endsWith("Restarting Client..."));
    // A restart has its own waiting text, different from the one of the first load.
    EXPECT_EQ(labelText(screen, "qrAreaText"), "Regenerating QR...");
    restart.release();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "WhatsApp client restarted. Refreshing QR..."; }));
    // One request came from opening the screen, the second from the reload after the restart.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/whatsapp/status") == 2; }));
    // The request is counted before its reply has been handled, so the end of the busy state needs
    // its own wait.
    ASSERT_TRUE(spinUntil([&] { return !refresh->isBusy(); }));
    EXPECT_TRUE(refresh->isEnabled());
    EXPECT_EQ(backend.count("POST", "/api/v1/whatsapp/restart"), 1);
}

TEST_F(WhatsAppSettingsTest, LogoutAsksFirstAndShowsTheDisconnectedStatus)
{
    backend.on("GET", "/api/v1/whatsapp/status", FixtureReply::json(R"({"status": "connected"})"));
    auto *screen = open();
    ASSERT_TRUE(click(screen, "logoutWhatsApp"));
    auto *dialog = openDialog("disconnectWhatsAppDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(showsText(dialog, "Disconnect WhatsApp?"));
    look("whatsapp_disconnect_dialog");
    clickIn(dialog, "confirmCancel");
    settle();
    // Cancelling must send nothing to the server.
    EXPECT_EQ(backend.count("POST", "/api/v1/whatsapp/logout"), 0);

    // The dialog fits a narrow window.
    resizeWindow(380, 900);
    ASSERT_TRUE(click(screen, "logoutWhatsApp"));
    EXPECT_TRUE(cardFits(openDialog("disconnectWhatsAppDialog")));
    look("whatsapp_disconnect_dialog_380");
    clickIn(openDialog("disconnectWhatsAppDialog"), "confirmCancel");
    settle();

    // Here the reply marks success with "status": true, not with "success".
    backend.on("POST", "/api/v1/whatsapp/logout", FixtureReply::json(R"({"status": true})"));
    // Changed before confirming, because the logout is followed by a status reload; the old
    // "connected" reply would turn the chip back.
    backend.on("GET", "/api/v1/whatsapp/status", FixtureReply::json(R"({"status": "disconnected"})"));
    ASSERT_TRUE(click(screen, "logoutWhatsApp"));
    clickIn(openDialog("disconnectWhatsAppDialog"), "confirmOk");
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "WhatsApp disconnected successfully."; }));
    settle();
    EXPECT_EQ(labelText(screen, "statusChipText"), "DISCONNECTED");
    EXPECT_EQ(labelText(screen, "connectionBadge"), "Scan QR");
    // The reload may come well after the toast, hence the longer limit.
    ASSERT_TRUE(spinUntil([&] { return backend.count("GET", "/api/v1/whatsapp/status") == 2; }, 4000));
}

TEST_F(WhatsAppSettingsTest, TestSendNormalisesThePhoneAndOffersTheChatLinkWhenRefused)
{
    // Takes the place of the platform's URL launcher, so no browser opens and the requested
    // address can be read back.
    FakeChannel launcher{QString::fromLatin1(engine::channel::kUrlLauncher)};
    launcher.on("canLaunch", QVariant(true));
    launcher.on("launch", QVariant(true));
    backend.on("GET", "/api/v1/whatsapp/status", FixtureReply::json(R"({"status": "connected"})"));
    // The queued reply serves the first send only; later sends get the refusal registered below.
    backend.queue("POST", "/api/v1/whatsapp/send", FixtureReply::json(R"({"success": true})"));
    backend.on("POST", "/api/v1/whatsapp/send", FixtureReply::json(R"({"success": false, "error": "Client busy"})"));
    auto *screen = open();
    auto *send = screen->findChild<ui::Button *>("sendTestMessage");

    // Both fields are required.
    send->click();
    settle();
    EXPECT_EQ(lastToastText(), "Please enter 10-digit customer mobile number.");
    // This phone passes the check, so the blank message is the only thing left to complain about.
    screen->phoneField()->setText(" 98765-43 210 ");
    screen->messageField()->setPlainText("   ");
    send->click();
    settle();
    EXPECT_EQ(lastToastText(), "Please enter a test message to send.");
    EXPECT_EQ(backend.count("POST", "/api/v1/whatsapp/send"), 0);

    // Sent: 10 digits get "91" in front; no fallback after a success.
    screen->messageField()->setPlainText("  Table 4 bill & thanks ");
    send->click();
    send->click(); // disabled at once: one message
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Test message sent to +919876543210 successfully!"; }));
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/whatsapp/send")->body,
                           R"({"phone": "919876543210", "message": "Table 4 bill & thanks"})"));
    settle();
    EXPECT_FALSE(FloatingNotice::last().has_value());
    // Only the request carries the normalised number; the field keeps what was typed.
    EXPECT_EQ(screen->phoneField()->text(), " 98765-43 210 ");
    EXPECT_EQ(backend.count("POST", "/api/v1/whatsapp/send"), 1);

    // Refused while connected: the error toast and the chat-link notice.
    screen->phoneField()->setText("+91 98765 43210");
    send->click();
    ASSERT_TRUE(spinUntil([&] { return lastToastText() == "Client busy"; }));
    ASSERT_TRUE(spinUntil([&] { return FloatingNotice::current() != nullptr; }, 1000));
    EXPECT_EQ(FloatingNotice::last()->title, "Send via WhatsApp Web / App directly?");
    EXPECT_EQ(FloatingNotice::last()->message, "Open WhatsApp");
    EXPECT_TRUE(jsonEquals(backend.last("POST", "/api/v1/whatsapp/send")->body,
                           R"({"phone": "919876543210", "message": "Table 4 bill & thanks"})"));
    look("whatsapp_chat_link_notice");
    auto *action = FloatingNotice::current()->findChild<QPushButton *>();
    ASSERT_TRUE(action);
    action->click();
    ASSERT_TRUE(spinUntil([&] { return launcher.callsOf("launch").size() == 1; }, 2000));
    // The "&" has to become %26, or it would end the text parameter and cut the message after
    // "bill".
    EXPECT_EQ(launcher.callsOf("launch").first().arguments.toMap().value("url").toString(),
              "https://wa.me/919876543210?text=Table%204%20bill%20%26%20thanks");

    // The offer belongs to this screen: it goes with it, not over the next page.
    const int sends = backend.count("POST", "/api/v1/whatsapp/send");
    send->click();
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/whatsapp/send") == sends + 1; }));
    settle();
    ASSERT_TRUE(FloatingNotice::current());
    // Hiding the screen is enough to take the notice away; the view need not be destroyed.
    screen->hide();
    EXPECT_TRUE(spinUntil([&] { return FloatingNotice::current() == nullptr; }));
}

// The field is not empty, so the required check passes. Removing everything but digits leaves
// nothing, and "91" is added only to ten digits, so the phone goes out as an empty string.
TEST_F(WhatsAppSettingsTest, LettersOnlyPhoneIsStillSentEmpty)
{
    backend.on("POST", "/api/v1/whatsapp/send", FixtureReply::json(R"({"success": true})"));
    auto *screen = open();
    screen->phoneField()->setText("abc");
    screen->findChild<ui::Button *>("sendTestMessage")->click();
    ASSERT_TRUE(spinUntil([&] { return backend.count("POST", "/api/v1/whatsapp/send") == 1; }));
    EXPECT_EQ(backend.last("POST", "/api/v1/whatsapp/send")->json()["phone"], "");
}

TEST_F(WhatsAppSettingsTest, ScrollsByItselfWhereTheHostHasNoScrollView)
{
    // The last argument hosts the view without an outer scroll view, so it is held to the window
    // height and has to scroll its own content.
    auto *screen = host(new View(controller->outlet(), controller->session()), 480, 700, false);
    spinUntil([&] { return !controller->outlet().isWhatsAppStatusLoading.value(); });
    settle();
    EXPECT_EQ(screen->height(), 700);
    EXPECT_GT(screen->scrollArea()->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(screen->scrollArea()->widget()->width(), 480);
}

TEST_F(WhatsAppSettingsTest, TwoColumnsFromEightHundredSixty)
{
    auto *screen = open(1100);
    // 859 and 860 pin the exact limit. Starting from 1100, the widths alternate between one and
    // two columns, so the same screen is switched in both directions.
    for (auto [width, two] : {std::pair{859, false}, std::pair{860, true}, std::pair{600, false}, std::pair{1400, true}}) {
        resizeWindow(width, 1600);
        EXPECT_EQ(screen->width(), width);
        EXPECT_EQ(screen->isTwoColumns(), two) << width;
    }
}

} // namespace
} // namespace dinevo::test
