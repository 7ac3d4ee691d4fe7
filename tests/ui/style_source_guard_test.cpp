// Colours and style sheets come from one place: the theme (app/platform/
// theme*) and the kit (app/widgets/ui/). A screen names a theme token or
// uses a kit part; it writes no colour literal and sets no style sheet.
//
// The files that still do are listed in style_holdouts.txt while they move
// onto the kit. The guard fails when a file that is not listed starts doing
// it, and when a listed file no longer does (take it off the list then).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace dinevo::test {
namespace {

bool ownsTheLook(const QString &relative)
{
    return relative.startsWith(QStringLiteral("widgets/ui/")) || relative.startsWith(QStringLiteral("platform/theme"));
}

QSet<QString> listedHoldouts()
{
    QFile file(QStringLiteral(DINEVO_STYLE_HOLDOUTS));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QSet<QString> out;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            out.insert(line);
    }
    return out;
}

TEST(StyleSourceGuard, ColoursAndStyleSheetsComeFromTheThemeAndTheKit)
{
    // A style sheet set on a widget; a colour written as #RRGGBB, 0xAARRGGBB
    // or QColor(r, g, b).
    const QRegularExpression styled(QStringLiteral(R"(setStyleSheet\s*\()"));
    const QRegularExpression colour(
        QStringLiteral(R"(#[0-9A-Fa-f]{6}\b|0x[0-9A-Fa-f]{8}\b|QColor\s*\(\s*\d+\s*,)"));

    const QDir appDir(QStringLiteral(DINEVO_APP_SOURCE_DIR));
    QSet<QString> found;
    QDirIterator it(appDir.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int scanned = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = appDir.relativeFilePath(path);
        if (ownsTheLook(relative))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++scanned;
        const QString source = QString::fromUtf8(file.readAll());
        if (source.contains(styled) || source.contains(colour))
            found.insert(relative);
    }
    EXPECT_GT(scanned, 100);

    const QSet<QString> listed = listedHoldouts();
    QStringList newcomers = (found - listed).values();
    QStringList moved = (listed - found).values();
    newcomers.sort();
    moved.sort();
    EXPECT_TRUE(newcomers.isEmpty()) << "these files write colours or style sheets of their own; use theme tokens "
                                        "and kit parts:\n  "
                                     << newcomers.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(moved.isEmpty()) << "these files are on the kit now; take them off style_holdouts.txt:\n  "
                                 << moved.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace
} // namespace dinevo::test
