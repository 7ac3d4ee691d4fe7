#include "widgets/app_assets.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

static void initAppAssets()
{
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(app_assets);
    }
}

namespace dinevo {

namespace {

// The resource file behind an asset path, empty when there is none. Paths
// that leave the asset folder ("..") never resolve.
QString resolve(const QString &assetPath)
{
    initAppAssets();
    QString path = assetPath.trimmed();
    if (!path.startsWith(QLatin1String("assets/")) || path.contains(QLatin1String("..")))
        return {};
    const QString direct = QStringLiteral(":/") + path;
    if (QFile::exists(direct))
        return direct;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QString svg = QStringLiteral(":/") + path.left(dot) + QStringLiteral(".svg");
        if (QFile::exists(svg))
            return svg;
    }
    return {};
}

} // namespace

bool AppAssets::exists(const QString &assetPath)
{
    return !resolve(assetPath).isEmpty();
}

namespace {

QPixmap drawAsset(const QString &file, const QSize &size, qreal dpr)
{
    if (file.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(file);
        if (!renderer.isValid())
            return {};
        QSizeF target = QSizeF(renderer.defaultSize()).scaled(QSizeF(size), Qt::KeepAspectRatio);
        QPixmap pm((target * dpr).toSize());
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p, QRectF(QPointF(0, 0), target));
        return pm;
    }
    QPixmap source(file);
    if (source.isNull())
        return {};
    QPixmap scaled = source.scaled(size * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(dpr);
    return scaled;
}

} // namespace

QPixmap AppAssets::pixmap(const QString &assetPath, const QSize &size)
{
    const QString file = resolve(assetPath);
    if (file.isEmpty() || size.isEmpty())
        return {};
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // A picture is drawn once a size: the dashboard's cards and the empty
    // states ask for the same few every time they are built.
    const QString key = QStringLiteral("appAsset:%1:%2x%3@%4").arg(file).arg(size.width()).arg(size.height()).arg(dpr);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const QPixmap drawn = drawAsset(file, size, dpr);
    if (!drawn.isNull())
        QPixmapCache::insert(key, drawn);
    return drawn;
}

} // namespace dinevo
