// One QApplication per test executable, offscreen.
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("DinevoTests"));
    QApplication::setApplicationName(QStringLiteral("DinevoTests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
