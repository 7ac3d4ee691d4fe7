// The backend's WhatsApp client.

#include "backoffice_fixture.h"

#include <QElapsedTimer>

namespace dinevo::test {
namespace {

class BackOfficeWhatsAppTest : public BackOfficeTest {};

TEST_F(BackOfficeWhatsAppTest, OperationsSendTheirRequestsAndTellTheOutcome)
{
    const OperationCase cases[] = {
        {"test message", "POST", "/api/v1/whatsapp/send",
         [](RestaurantController &c) {
             await(c.outlet().sendWhatsAppTestMessageLiveApi(QStringLiteral("Hello"), QStringLiteral("98765-43210")));
         },
         {"phone", "message"}, jsonOf(R"({"success": false, "status": true})"),
         QStringLiteral("Test message sent to +919876543210 successfully!"),
         jsonOf(R"({"success": false, "error": "Client not ready", "message": "Failed"})"), QStringLiteral("Client not ready"),
         QStringLiteral("Connection error: ")},
    };
    for (const auto &op : cases)
        runCase(op);

    // Restart and logout: the either rule, the error-first text and an info toast.
    backend.on("POST", "/api/v1/whatsapp/restart", FixtureReply::json(R"({"status": false, "message": "Busy"})"));
    backend.on("POST", "/api/v1/whatsapp/logout", FixtureReply::json(R"({"success": false})"));
    EXPECT_FALSE(await(c().outlet().restartWhatsAppClientLiveApi()));
    EXPECT_EQ(lastToastText(), QStringLiteral("Busy"));
    EXPECT_FALSE(await(c().outlet().logoutWhatsAppClientLiveApi()));
    EXPECT_EQ(lastToastText(), QStringLiteral("Failed to disconnect WhatsApp client"));
    EXPECT_FALSE(c().outlet().isWhatsAppRestarting.value());
    EXPECT_FALSE(c().outlet().isWhatsAppLoggingOut.value());
}

TEST_F(BackOfficeWhatsAppTest, NumbersAreNormalised)
{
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
    c().outlet().whatsAppQr = QStringLiteral("QR-1");
    c().outlet().whatsAppAccountName = QStringLiteral("Spice Hub");
    c().outlet().whatsAppInfo = QVariantMap{{QStringLiteral("phone"), QStringLiteral("91")}};
    backend.on("GET", "/api/v1/whatsapp/status", FixtureReply::json(R"({"status": "qr_ready", "name": null})"));
    await(c().outlet().fetchWhatsAppStatusLiveApi());
    EXPECT_EQ(c().outlet().whatsAppStatus.value(), QStringLiteral("qr_ready"));
    EXPECT_EQ(c().outlet().whatsAppQr.value(), QStringLiteral("QR-1"));
    EXPECT_EQ(c().outlet().whatsAppAccountName.value(), QStringLiteral("Spice Hub"));
    EXPECT_TRUE(c().outlet().whatsAppInfo.value().isEmpty());
    EXPECT_FALSE(c().outlet().isWhatsAppConnected());

    backend.on("GET", "/api/v1/whatsapp/status",
               FixtureReply::json(R"({"status": " Connected ", "name": "Spice", "info": {"wid": "9198"}})"));
    await(c().outlet().fetchWhatsAppStatusLiveApi());
    EXPECT_EQ(c().outlet().whatsAppQr.value(), QString());
    EXPECT_TRUE(c().outlet().isWhatsAppConnected());
    EXPECT_EQ(c().outlet().whatsAppInfo.value().value(QStringLiteral("wid")).toString(), QStringLiteral("9198"));

    AppSettings::setBackendBaseUrl(FixtureBackend::closedBaseUrl());
    await(c().outlet().fetchWhatsAppStatusLiveApi());
    EXPECT_EQ(c().outlet().whatsAppStatus.value(), QStringLiteral("false"));
    EXPECT_EQ(c().outlet().whatsAppAccountName.value(), QStringLiteral("Spice"));
    EXPECT_FALSE(c().outlet().isWhatsAppConnected());
    EXPECT_EQ(toastCount(), 0);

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
    bool statusFlagTouched = false;
    auto handle = c().outlet().isWhatsAppStatusLoading.addNotifier([&] { statusFlagTouched = true; });

    QElapsedTimer clock;
    clock.start();
    auto run = c().outlet().logoutWhatsAppClientLiveApi();
    ASSERT_TRUE(spinUntil([&] { return c().outlet().whatsAppStatus.value() == QStringLiteral("disconnected"); }));
    EXPECT_TRUE(c().outlet().whatsAppInfo.value().isEmpty());
    EXPECT_TRUE(c().outlet().isWhatsAppLoggingOut.value());
    EXPECT_EQ(lastToastText(), QStringLiteral("WhatsApp disconnected successfully."));
    EXPECT_EQ(lastToastKind(), ToastKind::info);
    EXPECT_EQ(backend.count("GET", "/api/v1/whatsapp/status"), 0);

    EXPECT_TRUE(await(std::move(run)));
    EXPECT_GE(clock.elapsed(), 1500);
    EXPECT_EQ(backend.count("GET", "/api/v1/whatsapp/status"), 1);
    EXPECT_EQ(c().outlet().whatsAppQr.value(), QStringLiteral("QR-2"));
    EXPECT_FALSE(c().outlet().isWhatsAppLoggingOut.value());
    EXPECT_FALSE(statusFlagTouched);
}

} // namespace
} // namespace dinevo::test
