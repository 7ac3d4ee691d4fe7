// The cached network picture loader: http(s) only, one request per address,
// failures remembered, nothing delivered to a receiver that is gone. And the
// bundled pictures, drawn once a size.

#include "platform/image_loader.h"
#include "widgets/app_assets.h"

#include "support/await.h"
#include "support/fixture_backend.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

// A bundled picture asked for at one size and then at another (and back)
// comes at each size asked for, a drawing and a photo alike: the pictures
// kept between calls never stand in for another size.
TEST(AppAssets, EachSizeAskedForIsTheSizeGiven)
{
    const struct {
        const char *asset;
        QSize size;
    } cases[] = {
        {"assets/business_tools/total_guest.svg", {30, 30}},
        {"assets/business_tools/total_guest.svg", {68, 68}},
        {"assets/business_tools/total_guest.svg", {30, 30}},
        {"assets/business_tools/todays_order.png", {68, 68}},
        {"assets/business_tools/todays_order.png", {30, 30}},
        {"assets/business_tools/todays_order.png", {68, 68}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.asset) + " at " + std::to_string(c.size.width()));
        const QPixmap picture = AppAssets::pixmap(QString::fromLatin1(c.asset), c.size);
        ASSERT_FALSE(picture.isNull());
        const QSizeF shown = picture.deviceIndependentSize();
        // Drawn within the size asked for, filling it on one side at least.
        EXPECT_LE(shown.width(), c.size.width());
        EXPECT_LE(shown.height(), c.size.height());
        EXPECT_TRUE(qRound(shown.width()) == c.size.width() || qRound(shown.height()) == c.size.height());
    }
    EXPECT_TRUE(AppAssets::pixmap(QStringLiteral("assets/business_tools/none.png"), QSize(30, 30)).isNull());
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
