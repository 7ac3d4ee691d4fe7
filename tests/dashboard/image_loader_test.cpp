// The cached network picture loader: http(s) only, one request per address,
// failures remembered, nothing delivered to a receiver that is gone.

#include "platform/image_loader.h"

#include "support/await.h"
#include "support/fixture_backend.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace dinevo::test {
namespace {

QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(ImageLoader, LoadsCachesAndRemembersFailures)
{
    ImageLoader &loader = ImageLoader::instance();
    loader.clear();
    FixtureBackend backend;
    backend.on("GET", "/dish.png", FixtureReply::text(200, pngBytes(), "image/png").after(100));
    backend.on("GET", "/missing.png", FixtureReply::text(404, "no", "text/plain"));
    QObject receiver;
    const QString dish = backend.baseUrl() + QStringLiteral("/dish.png");

    // two callers, one request
    QList<QSize> sizes;
    loader.load(dish, &receiver, [&](const QImage &image) { sizes << image.size(); });
    loader.load(dish, &receiver, [&](const QImage &image) { sizes << image.size(); });
    ASSERT_TRUE(spinUntil([&] { return sizes.size() == 2; }, 5000));
    EXPECT_EQ(sizes, (QList<QSize>{QSize(4, 3), QSize(4, 3)}));
    EXPECT_EQ(backend.count("GET", "/dish.png"), 1);

    // cached: answered at once, no new request
    bool immediate = false;
    loader.load(dish, &receiver, [&](const QImage &image) { immediate = !image.isNull(); });
    EXPECT_TRUE(immediate);
    EXPECT_EQ(backend.count("GET", "/dish.png"), 1);

    // a failed address answers null and is not asked again
    int failures = 0;
    loader.load(backend.baseUrl() + QStringLiteral("/missing.png"), &receiver,
                [&](const QImage &image) { failures += image.isNull() ? 1 : 0; });
    ASSERT_TRUE(spinUntil([&] { return failures == 1; }, 5000));
    loader.load(backend.baseUrl() + QStringLiteral("/missing.png"), &receiver,
                [&](const QImage &image) { failures += image.isNull() ? 1 : 0; });
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(backend.count("GET", "/missing.png"), 1);

    // only http(s) addresses with a host are fetched
    for (const char *address : {"file:///etc/passwd", "ftp://example.invalid/a.png", "assets/a.png", "", "http://"}) {
        bool answered = false;
        loader.load(QString::fromLatin1(address), &receiver, [&](const QImage &image) { answered = image.isNull(); });
        EXPECT_TRUE(answered) << address;
        EXPECT_FALSE(ImageLoader::isLoadableAddress(QString::fromLatin1(address))) << address;
    }
    EXPECT_TRUE(ImageLoader::isLoadableAddress(QStringLiteral("https://cdn.example.com/a.png")));
    loader.clear();
}

TEST(ImageLoader, NothingReachesAReceiverThatIsGone)
{
    ImageLoader &loader = ImageLoader::instance();
    loader.clear();
    FixtureBackend backend;
    backend.on("GET", "/slow.png", FixtureReply::text(200, pngBytes(), "image/png"));
    auto held = backend.hold("GET", "/slow.png");
    bool called = false;
    auto receiver = std::make_unique<QObject>();
    loader.load(backend.baseUrl() + QStringLiteral("/slow.png"), receiver.get(), [&](const QImage &) { called = true; });
    ASSERT_TRUE(held.waitForRequest());
    receiver.reset(); // gone while the picture is on its way
    held.release();
    // The picture still arrives and is kept for the next caller.
    ASSERT_TRUE(spinUntil([&] { return !loader.cached(backend.baseUrl() + QStringLiteral("/slow.png")).isNull(); }));
    settle();
    EXPECT_FALSE(called);
    loader.clear();
}

} // namespace
} // namespace dinevo::test
