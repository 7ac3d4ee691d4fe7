#pragma once
// The regions of a floor screen waiting to be rebuilt. Marking regions
// schedules one rebuild on the next event-loop turn, which is handed every
// region marked until then:
//
//   DirtyRegions _dirty{this, [this](int regions) { _rebuild(regions); }};  // a member
//   _dirty.mark(header | list);                                             // on a change

#include "platform/coalesced_call.h"

#include <functional>
#include <utility>

namespace dinevo {

class DirtyRegions {
public:
    DirtyRegions(QObject *context, std::function<void(int)> rebuild)
        : _rebuild(std::move(rebuild)), _call(context, [this] { flush(); })
    {
    }

    void mark(int regions)
    {
        _regions |= regions;
        _call.schedule();
    }
    // Rebuilds the marked regions now; the scheduled run is dropped.
    void flush()
    {
        _call.cancel();
        const int regions = _regions;
        _regions = 0;
        _rebuild(regions);
    }

private:
    int _regions = 0;
    std::function<void(int)> _rebuild;
    CoalescedCall _call;
};

} // namespace dinevo
