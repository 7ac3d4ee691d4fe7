// One application object per test executable, offscreen: a QApplication
// where the executable links widgets, a QCoreApplication where it does not
// (the layers below the screens).
#include "platform/motion.h"

#ifdef QT_WIDGETS_LIB
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

QtMessageHandler g_console = nullptr;

// The application logs every request and reply at debug level; in a test run
// those thousands of lines bury the failures. Warnings and worse still show.
// DINEVO_TEST_LOG=1 shows everything.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (g_console) {
        g_console(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
    if (qEnvironmentVariableIntValue("DINEVO_TEST_LOG") == 0)
        g_console = qInstallMessageHandler(quietHandler);
    // Toasts appear in place at once: tests read where they are, never where
    // a slide has got to.
    dinevo::Motion::setEnabled(false);
    TestApplication app(argc, argv);
    TestApplication::setOrganizationName(QStringLiteral("DinevoTests"));
    TestApplication::setApplicationName(QStringLiteral("DinevoTests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
