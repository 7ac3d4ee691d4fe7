#pragma once
// The newest of a report screen's loads. From its start until its answer the
// figures held are not the caption's; an answer of an older load decides
// nothing.
//
//   ReportLoad _load;                                                 // a member
//   _load.start(this, [this] { return _startLoad(); }, [this] { _showLoadState(); _scheduleRebuild(); });
//   _load.showOn(_failureNotice, _loadingNotice, *_reports);
//
//   QCoro::Task<ReportLoadEnd> _startLoad() { co_return reportLoadEnd(co_await _reports->fetchXApi(…)); }

#include "restaurant/services/api_result.h"

#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include <functional>

class QObject;
class QWidget;

namespace dinevo {

class ReportsStore;

// How a report's load ended for its screen: its figures came, it failed, or
// its answer was dropped (it belonged to an earlier session, or a newer
// query of the same report replaced it), which changes nothing on screen.
enum class ReportLoadEnd { loaded, failed, dropped };

template <class T> ReportLoadEnd reportLoadEnd(const Result<T> &answer)
{
    if (answer)
        return ReportLoadEnd::loaded;
    return answer.error().kind == ApiErrorKind::dropped ? ReportLoadEnd::dropped : ReportLoadEnd::failed;
}

class ReportLoad {
public:
    // Runs changed, then starts load under context; changed runs again when
    // this load, still the newest, answers with its figures or a failure.
    void start(QObject *context, const std::function<QCoro::Task<ReportLoadEnd>()> &load,
               const std::function<void()> &changed);

    bool running() const { return _running; }
    bool failed() const { return _failed; }
    // No figures to show for the caption: the newest load runs or failed.
    bool noFigures() const { return _running || _failed; }

    // The failure notice (with the store's reason, and Retry unless the
    // backend refused) after a failed load, the loading notice while one
    // runs; either may be null.
    void showOn(QWidget *failureNotice, QWidget *loadingNotice, const ReportsStore &reports) const;

private:
    quint64 _newest = 0;
    bool _running = true; // nothing loaded for the caption yet
    bool _failed = false;
};

} // namespace dinevo
