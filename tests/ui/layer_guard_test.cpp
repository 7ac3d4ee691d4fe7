// The screens reach the backend only through the stores: no file of the UI
// layer names the backend client, so every request a screen starts goes
// through a store operation, its reading rule and the session rule.
//
// The screens are handed the stores they use by whoever builds them (the
// composition root, or the screen that opens a dialog): no file under
// restaurant/views includes the global look-ups (screens/store_lookup.h) or
// calls them, except those still listed in lookup_holdouts.txt while they
// move. The guard fails when an unlisted screen looks a store up, and when a
// listed one no longer does (take it off the list then).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "holdouts_list.h"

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

TEST(LayerGuard, ScreensAreHandedTheirStoresNotLookingThemUp)
{
    const QRegularExpression lookup(
        QStringLiteral(R"(#include\s+"screens/store_lookup\.h"|)"
                       R"(\b(reports|floor|kitchen|menu|people|money|outlet|pos|session|navigation)Store\(\))"));
    const QDir appDir(QStringLiteral(DINEVO_APP_SOURCE_DIR));
    QSet<QString> looking;
    int scanned = 0;
    QDirIterator it(appDir.filePath(QStringLiteral("restaurant/views")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++scanned;
        if (QString::fromUtf8(file.readAll()).contains(lookup))
            looking.insert(appDir.relativeFilePath(path));
    }
    EXPECT_GT(scanned, 100);

    const QSet<QString> listed = listedIn(QStringLiteral("lookup_holdouts.txt"));
    QStringList newcomers = (looking - listed).values();
    QStringList moved = (listed - looking).values();
    newcomers.sort();
    moved.sort();
    EXPECT_TRUE(newcomers.isEmpty()) << "these screens look their stores up; take them by constructor from whoever "
                                        "builds the screen (view_catalogue.cpp, or the screen that opens it):\n  "
                                     << newcomers.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(moved.isEmpty()) << "these screens are handed their stores now; take them off lookup_holdouts.txt:\n  "
                                 << moved.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace
} // namespace dinevo::test
