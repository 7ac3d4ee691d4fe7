// The screens reach the backend only through the stores: no file of the UI
// layer names the backend client, so every request a screen starts goes
// through a store operation, its reading rule and the session rule.

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

TEST(LayerGuard, ScreensReachTheBackendOnlyThroughStores)
{
    const QDir appDir(QStringLiteral(DINEVO_APP_SOURCE_DIR));
    const QStringList uiFolders = {QStringLiteral("restaurant/views"), QStringLiteral("screens"),
                                   QStringLiteral("navigation"), QStringLiteral("shell"), QStringLiteral("widgets")};
    QStringList naming;
    int scanned = 0;
    for (const QString &folder : uiFolders) {
        QDirIterator it(appDir.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++scanned;
            if (QString::fromUtf8(file.readAll()).contains(QLatin1String("RestaurantApiService")))
                naming.append(appDir.relativeFilePath(path));
        }
    }
    EXPECT_GT(scanned, 100);
    naming.sort();
    EXPECT_TRUE(naming.isEmpty()) << "these screens call the backend client themselves; give the request a store "
                                     "operation:\n  "
                                  << naming.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace
} // namespace dinevo::test
