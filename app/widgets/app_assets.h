#pragma once
// The App's own pictures, addressed by their asset paths
// ("assets/business_tools/carts.png"). Only paths inside the App's resources
// resolve; anything else gives a null picture, and callers show their
// fall-back (an initial, an icon). A ".png" name is also found as the ".svg"
// drawing of the same name.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace dinevo {

class AppAssets {
public:
    // The picture scaled to fit size (keeping its aspect); null when the path
    // names no asset of the App.
    static QPixmap pixmap(const QString &assetPath, const QSize &size);
    static bool exists(const QString &assetPath);
};

} // namespace dinevo
