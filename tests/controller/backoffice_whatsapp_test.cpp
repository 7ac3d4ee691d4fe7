// The backend's WhatsApp client.

#include "backoffice_fixture.h"

#include <QElapsedTimer>

namespace dinevo::test {
namespace {

// Exercises the outlet store's WhatsApp calls against a scripted backend: sending a test message,
// restarting, logging out, reading the status and normalising numbers. The calls share the link's
// status, QR, account name and info, together with one busy flag for each operation. A logout
// answers before its follow-up status read, and its flag stays up until that read is over. Tests
// therefore wait for the flags to drop before they reuse the backend or judge the final state.
class BackOfficeWhatsAppTest : public BackOfficeTest {};

// The test message, a restart and a logout: what each sends, and for each
// way it can end the kind, status and text it answers, the link it leaves
// and the busy flags it lowers. None shows anything: the WhatsApp screen says
// it.
TEST_F(BackOfficeWhatsAppTest, OperationsSendTheirRequestsAndAnswerWhatCameOfThemSilently)
{
    // Lets the follow-up status reads run without the usual pause. The logout test further down
    // leaves the delay alone and measures it.
    c().outlet().whatsAppRefreshDelayMs = 0;
    // Each end starts once the last one's status read is over.
    const auto linked = [](RestaurantController &c) {
        // A status reply still on its way from the case before could otherwise overwrite the
        // "connected" set below.
        EXPECT_TRUE(spinUntil([&] {
            return !c.outlet().isWhatsAppRestarting.value() && !c.outlet().isWhatsAppLoggingOut.value();
        }));
        // Starting from a known link makes it visible whether an operation changed it or left it.
        c.outlet().whatsAppStatus = QStringLiteral("connected");
    };
    // The replies differ on purpose. The test message is taken when "status" is true even though
    // "success" is false, and its refusal prefers "error" to "message". The logout's refusal
    // brings no text, so the store's own is expected.
    const QList<SilentRow> rows = {
        {"test message", "POST", "/api/v1/whatsapp/send",
         [](RestaurantController &c) {
             return withoutWords(c.outlet().sendWhatsAppTestMessageLiveApi(QStringLiteral("Hello"), QStringLiteral("98765-43210")));
         },
         {"phone", "message"}, jsonOf(R"({"success": false, "status": true})"),
         jsonOf(R"({"success": false, "error": "Client not ready", "message": "Failed"})"), "Client not ready", "", linked},
        {"restart", "POST", "/api/v1/whatsapp/restart",
         [](RestaurantController &c) { return withoutWords(c.outlet().restartWhatsAppClientLiveApi()); }, {},
         jsonOf(R"({"status": true})"), jsonOf(R"({"status": false, "message": "Busy"})"), "Busy", "", linked},
        {"logout", "POST", "/api/v1/whatsapp/logout",
         [](RestaurantController &c) { return withoutWords(c.outlet().logoutWhatsAppClientLiveApi()); }, {},
         jsonOf(R"({"success": true})"), jsonOf(R"({"success": false})"), "Failed to disconnect WhatsApp client", "",
         linked},
    };
    for (const SilentRow &row : rows)
        runSilently(row, [this] {
            // Gives the status read that follows a restart or a logout something to find.
            backend.on("GET", "/api/v1/whatsapp/status", FixtureReply::json(R"({"status": "connected"})"));
        }, [](RestaurantController &c) {
            // Sums up link and flags as words. An "unknown" status is left out, so an empty list
            // means no known link and nothing busy, while a restart on a live link gives
            // "connected", "restarting".
            QStringList shown;
            if (c.outlet().whatsAppStatus.value() != QLatin1String("unknown"))
                shown << c.outlet().whatsAppStatus.value();
            if (c.outlet().isWhatsAppTestSending.value())
                shown << QStringLiteral("sending");
            if (c.outlet().isWhatsAppRestarting.value())
                shown << QStringLiteral("restarting");
            if (c.outlet().isWhatsAppLoggingOut.value())
                shown << QStringLiteral("logging out");
            return shown;
        });

    // The number goes normalised; taken, each answers the backend's words.
    EXPECT_TRUE(spinUntil([this] { return !c().outlet().isWhatsAppRestarting.value() && !c().outlet().isWhatsAppLoggingOut.value(); }));
    // Comes after the wait above, so no status read is still under way when the scripted routes
    // and recorded requests are dropped.
    backend.reset();
    // Set again so the next call reaches this backend whatever address the runs above ended with.
    AppSettings::setBackendBaseUrl(backend.baseUrl());
    backend.on("POST", "/api/v1/whatsapp/send", FixtureReply::json(R"({"status": true, "message": "Queued"})"));
    const Result<QString> sent = await(c().outlet().sendWhatsAppTestMessageLiveApi(QStringLiteral("Hello"), QStringLiteral("98765-43210")));
    ASSERT_TRUE(sent.has_value());
    // When the message is taken, the Result holds the backend's own text.
    EXPECT_EQ(*sent, QStringLiteral("Queued"));
    // The dash is dropped, and the ten digits that remain get 91 in front.
    EXPECT_EQ(backend.last("POST", "/api/v1/whatsapp/send")->json()["phone"], "919876543210");
}

TEST_F(BackOfficeWhatsAppTest, NumbersAreNormalised)
{
    // Everything but digits is dropped first. Exactly ten digits are taken as a number without a
    // country code and get 91 in front; the nine-digit and twelve-digit rows keep their digits as
    // they are.
    const struct {
        const char *typed, *sent;
    } rows[] = {{"98765 43210", "919876543210"},
                {"98765-43210", "919876543210"},
                {"+91 98765 43210", "919876543210"},
                {"987654321", "987654321"},
                {"+44 7911 123456", "447911123456"}};
    for (const auto &row : rows)
        EXPECT_EQ(OutletStore::_normaliseWhatsAppNumber(QString::fromLatin1(row.typed)), QString::fromLatin1(row.sent))
            << row.typed;
}

TEST_F(BackOfficeWhatsAppTest, StatusReadKeepsOrClearsItsFields)
{
    // All three fields start filled, so each check below can tell a kept value from a cleared one.
    c().outlet().whatsAppQr = QStringLiteral("QR-1");
    c().outlet().whatsAppAccountName = QStringLiteral("Spice Hub");
    c().outlet().whatsAppInfo = QVariantMap{{QStringLiteral("phone"), QStringLiteral("91")}};
    // Here "name" is null and "qr" and "info" are absent. Name and QR keep their old values, but
    // the info is emptied.
    backend.on("GET", "/api/v1/whatsapp/status", FixtureReply::json(R"({"status": "qr_ready", "name": null})"));
    await(c().outlet().fetchWhatsAppStatusLiveApi());
    EXPECT_EQ(c().outlet().whatsAppStatus.value(), QStringLiteral("qr_ready"));
    EXPECT_EQ(c().outlet().whatsAppQr.value(), QStringLiteral("QR-1"));
    EXPECT_EQ(c().outlet().whatsAppAccountName.value(), QStringLiteral("Spice Hub"));
    EXPECT_TRUE(c().outlet().whatsAppInfo.value().isEmpty());
    EXPECT_FALSE(c().outlet().isWhatsAppConnected());

    // The spaces and the capital letter check that the connected test does not depend on the exact
    // spelling.
    backend.on("GET", "/api/v1/whatsapp/status",
               FixtureReply::json(R"({"status": " Connected ", "name": "Spice", "info": {"wid": "9198"}})"));
    await(c().outlet().fetchWhatsAppStatusLiveApi());
    // Once linked, the old QR is of no more use and is cleared, though the reply does not mention
    // it.
    EXPECT_EQ(c().outlet().whatsAppQr.value(), QString());
    EXPECT_TRUE(c().outlet().isWhatsAppConnected());
    EXPECT_EQ(c().outlet().whatsAppInfo.value().value(QStringLiteral("wid")).toString(), QStringLiteral("9198"));

    // With no reply the status becomes the word "false", which does not count as connected, while
    // the account name from the last good read stays.
    AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
    await(c().outlet().fetchWhatsAppStatusLiveApi());
    EXPECT_EQ(c().outlet().whatsAppStatus.value(), QStringLiteral("false"));
    EXPECT_EQ(c().outlet().whatsAppAccountName.value(), QStringLiteral("Spice"));
    EXPECT_FALSE(c().outlet().isWhatsAppConnected());
    EXPECT_EQ(toastCount(), 0);

    // These words count as connected as well, in either case.
    for (const char *word : {"OPEN", "ready", "authenticated"}) {
        c().outlet().whatsAppStatus = QString::fromLatin1(word);
        EXPECT_TRUE(c().outlet().isWhatsAppConnected()) << word;
    }
}

TEST_F(BackOfficeWhatsAppTest, LogoutShowsDisconnectedAtOnceAndReadsTheStatusLater)
{
    c().outlet().whatsAppStatus = QStringLiteral("connected");
    c().outlet().whatsAppInfo = QVariantMap{{QStringLiteral("wid"), QStringLiteral("9198")}};
    backend.on("POST", "/api/v1/whatsapp/logout", FixtureReply::json(R"({"success": true})"));
    backend.on("GET", "/api/v1/whatsapp/status", FixtureReply::json(R"({"status": "qr_ready", "qr": "QR-2"})"));
    // Records any change of the general loading flag, since the read after a logout has to run
    // without touching it.
    bool statusFlagTouched = false;
    auto handle = c().outlet().isWhatsAppStatusLoading.addNotifier([&] { statusFlagTouched = true; });

    QElapsedTimer clock;
    // Started before the logout, so the measured time covers the request as well as the pause
    // after it.
    clock.start();
    // Answered as soon as the backend took it, the link shown disconnected;
    // the status is read again later, the busy flag up until then.
    EXPECT_TRUE(await(c().outlet().logoutWhatsAppClientLiveApi()).has_value());
    EXPECT_EQ(c().outlet().whatsAppStatus.value(), QStringLiteral("disconnected"));
    EXPECT_TRUE(c().outlet().whatsAppInfo.value().isEmpty());
    EXPECT_TRUE(c().outlet().isWhatsAppLoggingOut.value());
    // The link shown as disconnected is therefore the store's own doing and not something read
    // from the backend.
    EXPECT_EQ(backend.count("GET", "/api/v1/whatsapp/status"), 0);
    EXPECT_EQ(toastCount(), 0);

    ASSERT_TRUE(spinUntil([&] { return !c().outlet().isWhatsAppLoggingOut.value(); }));
    // The delay is not overridden in this test, so at least 1500 ms must pass before the busy flag
    // drops.
    EXPECT_GE(clock.elapsed(), 1500);
    EXPECT_EQ(backend.count("GET", "/api/v1/whatsapp/status"), 1);
    // The later read brings the new QR, ready for linking again.
    EXPECT_EQ(c().outlet().whatsAppQr.value(), QStringLiteral("QR-2"));
    EXPECT_FALSE(statusFlagTouched);
}

} // namespace
} // namespace dinevo::test
