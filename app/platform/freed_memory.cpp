#include "platform/freed_memory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dinevo {

namespace {
// Long enough for the pages of a book that come one group after another.
constexpr int kQuietMs = 2000;
} // namespace

void releaseFreedMemorySoon()
{
#if defined(__GLIBC__)
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    static QPointer<QTimer> quiet;
    if (!quiet) {
        quiet = new QTimer(app);
        quiet->setSingleShot(true);
        quiet->setInterval(kQuietMs);
        QObject::connect(quiet, &QTimer::timeout, app, [] { malloc_trim(0); });
    }
    quiet->start();
#endif
}

QThreadPool &replyReaders()
{
    // The application's: it waits for a reading under way as it ends.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
    }
    return *pool;
}

} // namespace dinevo
