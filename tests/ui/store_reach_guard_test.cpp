// An area store is handed what it uses: a store context (the backend client
// and the session scope) and the sibling stores it reads, as const
// references, so a write to a sibling does not compile. No file of such a
// store includes the controller's header, names the controller or reaches
// through it (`_app.`); a change in its area that another area follows is an
// event the owning store answers.
//
// The stores that still hold the whole controller are listed in
// store_holdouts.txt while they move. The guard fails when a store that is
// not listed reaches through the controller, and when a listed one no longer
// does (take it off the list then).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "holdouts_list.h"

namespace dinevo::test {
namespace {

TEST(StoreReachGuard, StoresAreHandedWhatTheyUseNotTheController)
{
    const QRegularExpression reach(
        QStringLiteral(R"(#include\s+"restaurant/controllers/restaurant_controller\.h"|\b_app\.|)"
                       R"(\bclass\s+RestaurantController\b|\bRestaurantController\s*(&|\*|::))"));
    const QDir storesDir(QDir(QStringLiteral(DINEVO_APP_SOURCE_DIR)).filePath(QStringLiteral("restaurant/controllers/stores")));
    QSet<QString> stores;
    QSet<QString> reaching;
    QMultiHash<QString, QString> reachingFiles; // store -> its files that reach
    QDirIterator it(storesDir.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        // floor_store_guest_service.cpp belongs to "floor".
        const QString store = QFileInfo(path).fileName().section(QStringLiteral("_store"), 0, 0);
        stores.insert(store);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        if (QString::fromUtf8(file.readAll()).contains(reach)) {
            reaching.insert(store);
            reachingFiles.insert(store, storesDir.relativeFilePath(path));
        }
    }
    EXPECT_GE(stores.size(), 10);

    const QSet<QString> listed = listedIn(QStringLiteral("store_holdouts.txt"));
    QStringList newcomers = (reaching - listed).values();
    QStringList moved = (listed - reaching).values();
    newcomers.sort();
    moved.sort();
    QStringList newcomerFiles;
    for (const QString &store : newcomers)
        newcomerFiles += reachingFiles.values(store);
    newcomerFiles.sort();
    EXPECT_TRUE(newcomers.isEmpty()) << "these stores reach through the controller; hand them a store context and "
                                        "the siblings they read, and make a cross-area write an event:\n  "
                                     << newcomers.join(QStringLiteral("\n  ")).toStdString() << "\nin:\n  "
                                     << newcomerFiles.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(moved.isEmpty()) << "these stores are handed what they use now; take them off store_holdouts.txt:\n  "
                                 << moved.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace
} // namespace dinevo::test
