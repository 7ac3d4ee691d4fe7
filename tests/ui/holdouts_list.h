#pragma once
// The guards' holdouts files: one entry a line, beside style_holdouts.txt in
// tests/ui. Comments (#) and blank lines aside.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace dinevo::test {

inline QSet<QString> listedIn(const QString &fileName)
{
    QFile file(QFileInfo(QStringLiteral(DINEVO_STYLE_HOLDOUTS)).dir().filePath(fileName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QSet<QString> out;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            out.insert(line);
    }
    return out;
}

} // namespace dinevo::test
