// What the spectral engine tells a window while it computes: the busy
// cursor and, with indication on, a progress display around the transform.
#pragma once

#include <functional>
#include <string>

namespace orvane {

class TSpAnObserver
{
public:
    virtual ~TSpAnObserver() = default;

    // Brackets a whole calculation (the hourglass cursor).
    virtual void BeginBusy() {}
    virtual void EndBusy() {}

    // With indication on, the transform runs inside this call: a window
    // shows itself, runs transform (from its event loop, if it likes) and
    // closes. It must call transform exactly once before returning.
    virtual void RunWithProgress(const std::function<void()> &transform) { transform(); }

    // The transform's label ("БПФ 1024 точек...") and the number of steps
    // it will report, then one call per step.
    virtual void ProgressStart(const std::string &label, unsigned steps)
    {
        (void)label;
        (void)steps;
    }
    virtual void ProgressStep() {}
};

} // namespace orvane
