/*
 * Tracks a screen's newest load by number, so that overlapping loads cannot overwrite each other's
 * state, and shows that state on two notices.
 */
#include "restaurant/views/reports/report_load.h"

#include "restaurant/views/reports/period_report_screen.h"

#include <QWidget>

namespace dinevo {

void ReportLoad::start(QObject *context, const std::function<QCoro::Task<ReportLoadEnd>()> &load,
                       const std::function<void()> &changed)
{
    // With loads 1 and 2 both under way, _newest is 2, so answer 1 fails the comparison below and
    // leaves _running true until load 2 answers.
    const quint64 id = ++_newest;
    _running = true;
    _failed = false;
    changed();
    QCoro::connect(load(), context, [this, id, changed](ReportLoadEnd end) {
        if (id != _newest || end == ReportLoadEnd::dropped)
            return; // a newer load decides, or the answer is no longer this screen's
        _running = false;
        _failed = end == ReportLoadEnd::failed;
        changed();
    });
}

void ReportLoad::showOn(QWidget *failureNotice, QWidget *loadingNotice, const ReportsStore &reports) const
{
    if (failureNotice) {
        if (_failed)
            ReportUi::showLoadFailure(failureNotice, reports);
        failureNotice->setVisible(_failed);
    }
    if (loadingNotice)
        loadingNotice->setVisible(_running);
}

} // namespace dinevo
