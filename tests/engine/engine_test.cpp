/*
 * Exercises channel calls, plugin registration and the loading of an App library. A call names a
 * channel and a method, a handler answers through a coroutine, and the test awaits the reply.
 * Handlers are set and looked up through static functions, so one left behind would still answer
 * in a later test; each test here ends with its own channels gone. The App tests turn the event
 * loop until the controller reports a run or a failure.
 */
#include "engine/channels.h"
#include "engine/view_controller.h"
#include "support/await.h"
#include "support/fake_channels.h"

#include <QLabel>
#include <QLibrary>
#include <QWidget>
#include <gtest/gtest.h>

using namespace dinevo;
using engine::ChannelReply;
using engine::Channels;

TEST(Channels, UnhandledChannelOrMethodAnswersNotImplemented)
{
    auto reply = test::await(Channels::invoke("nobody/home", "ping"));
    EXPECT_FALSE(reply.ok());
    EXPECT_EQ(reply.errorMessage, "not implemented");

    // Here the channel does have a handler, but no answer for this method; the caller gets the
    // same error code as a missing channel gives.
    test::FakeChannel channel("test/echo");
    reply = test::await(Channels::invoke("test/echo", "unknown"));
    EXPECT_EQ(reply.errorCode, "not_implemented");
}

TEST(Channels, FakeHandlerAnswersAndRecordsTheCall)
{
    test::FakeChannel channel("test/echo");
    channel.on("echo", [](const QVariant &args) { return ChannelReply::success(args.toMap().value("text")); });
    channel.fail("boom", "io", "disk on fire");

    auto reply = test::await(Channels::invoke("test/echo", "echo", QVariantMap{{"text", "hello"}}));
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.value.toString(), "hello");

    reply = test::await(Channels::invoke("test/echo", "boom"));
    EXPECT_EQ(reply.errorCode, "io");
    EXPECT_EQ(reply.errorMessage, "disk on fire");

    // The failed call is recorded too, so echo and boom make two.
    ASSERT_EQ(channel.calls().size(), 2);
    EXPECT_EQ(channel.calls().first().method, "echo");
}

TEST(Channels, RemovedWhenTheFakeGoesAway)
{
    {
        test::FakeChannel channel("test/scoped");
        EXPECT_TRUE(Channels::hasHandler("test/scoped"));
    }
    EXPECT_FALSE(Channels::hasHandler("test/scoped"));
}

TEST(PluginRegistry, RegistrarsKeepTheOrderOfFirstRequest)
{
    engine::PluginRegistry registry;
    auto *a = registry.registrarForPlugin("APlugin");
    registry.registrarForPlugin("BPlugin");
    // Asking again for a known key returns the same registrar and adds no second key.
    EXPECT_EQ(registry.registrarForPlugin("APlugin"), a);
    EXPECT_EQ(registry.registeredPluginKeys(), (QStringList{"APlugin", "BPlugin"}));

    a->setChannelHandler("test/a", [](const QString &, const QVariant &) -> QCoro::Task<ChannelReply> {
        co_return ChannelReply::success(1);
    });
    EXPECT_EQ(a->channels(), QStringList{"test/a"});
    EXPECT_EQ(test::await(Channels::invoke("test/a", "x")).value.toInt(), 1);
    // An empty handler clears test/a, so the lambda above does not outlive this test.
    Channels::setHandler("test/a", {});
}

TEST(ViewController, LoadsTheAppOnTheNextTurnAndRunsItsEntryOnce)
{
    QLibrary fixture(ENGINE_FIXTURE_APP);
    auto runs = reinterpret_cast<int (*)()>(fixture.resolve("fixture_app_runs"));
    ASSERT_NE(runs, nullptr) << fixture.errorString().toStdString();
    // The counter belongs to the loaded library and lasts as long as it does, so only the
    // difference counts: 0 before means 1 after.
    const int before = runs();

    engine::ViewController controller(ENGINE_FIXTURE_APP);
    EXPECT_FALSE(controller.entryPointRan()) << "the App must start after the creator's turn";
    ASSERT_TRUE(test::spinUntil([&] { return controller.entryPointRan(); }));
    // Further turns give a wrongly repeated entry call the chance to show in the count.
    test::settle();
    EXPECT_EQ(runs(), before + 1);

    auto *root = qobject_cast<QLabel *>(controller.rootWidget());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(), "fixture root");
    EXPECT_EQ(root->parentWidget(), controller.view());
}

TEST(ViewController, MissingLibraryReportsInsteadOfCrashing)
{
    engine::ViewController controller("/nonexistent/libNoSuchApp.so");
    QString error;
    // Connecting after construction is early enough only because the failure is reported on a
    // later turn of the event loop.
    QObject::connect(&controller, &engine::ViewController::appFailed, [&](const QString &e) { error = e; });
    ASSERT_TRUE(test::spinUntil([&] { return !error.isEmpty(); }));
    EXPECT_FALSE(controller.entryPointRan());
}
