// The timing page's measurement of the direct against the fast transform.
#include "app/TTimingMeasurement.h"

#include "spectral/VectorState.h"

#include <algorithm>
#include <new>

namespace orvane {

namespace {
constexpr double kPi = 3.14159265358979323846;
// A little room past the last sample, as the engine's callers always leave.
constexpr unsigned kSpare = 5;
} // namespace

bool TTimingMeasurement::Prepare(unsigned newCount)
{
    buffer.reset(new (std::nothrow) double[newCount + kSpare]);
    if (!buffer) {
        count = 0;
        return false;
    }
    std::fill(buffer.get(), buffer.get() + newCount + kSpare, 0.0);
    std::fill(buffer.get(), buffer.get() + newCount, 1.0);
    count = newCount;
    return true;
}

void TTimingMeasurement::Run(TSpAnEngine &engine, const std::function<void(int done)> &progress)
{
    if (!buffer)
        return;
    if (progress)
        progress(0);
    engine.SetFFT(false);
    engine.SetWmax(kPi);
    engine.SetMaxLength(false);
    engine.SetAutoWmax(false);
    TimeTransforms(engine, dftTimes, progress, 0);
    engine.SetFFT(true);
    TimeTransforms(engine, fftTimes, progress, kPowers);
    buffer.reset();
}

void TTimingMeasurement::TimeTransforms(TSpAnEngine &engine, std::array<double, kPoints> &times,
                                        const std::function<void(int done)> &progress, int doneBefore)
{
    for (int n = 0; n < kPowers; ++n) {
        engine.SetZeroPower(static_cast<unsigned>(n));
        // The progress display may have drawn just now; its vector state
        // would slow the transform and falsify the time.
        ClearUpperVectorState();
        engine.Calculate(buffer.get(), count);
        // Whole milliseconds would read zero for every fast transform on a
        // current machine; the engine's microseconds keep the fractions.
        times[n] = engine.GetTimeUs() / 1000.0;
        if (progress)
            progress(doneBefore + n + 1);
    }
    times[kPowers] = times[kPowers - 1];
}

} // namespace orvane
