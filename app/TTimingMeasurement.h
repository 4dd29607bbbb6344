// The timing page's measurement: the direct and then the fast transform of
// a constant signal for six degrees of spectrum detail, timed by the engine.
#pragma once

#include "spectral/TSpAnEngine.h"

#include <array>
#include <functional>
#include <memory>

namespace orvane {

class TTimingMeasurement
{
public:
    // Degrees of spectrum detail n = 0 … 5: the transform is 2^n times
    // longer than the padded signal.
    static constexpr int kPowers = 6;
    // Points of each curve: n = 0 … 5 and a repetition of n = 5 at index 6.
    static constexpr int kPoints = kPowers + 1;
    // Transforms of one measurement: six direct, then six fast.
    static constexpr int kTransforms = 2 * kPowers;

    // The constant signal of count samples (1.0 each). False when the
    // buffer cannot be had; the results then stay as they were.
    bool Prepare(unsigned count);

    // Runs the twelve transforms on the prepared signal (nothing without
    // one), fills the times and frees the signal. progress(done) is called before the first transform (0) and
    // after each one (1 … 12). The engine keeps the settings it ends with:
    // fast transform, zero power 5, automatic upper frequency off.
    void Run(TSpAnEngine &engine, const std::function<void(int done)> &progress = {});

    // Times in milliseconds (from the engine's microseconds), indexes
    // 0 … 6; the arrays live as long as this object and change only in Run.
    const double *DftTimes() const { return dftTimes.data(); }
    const double *FftTimes() const { return fftTimes.data(); }
    unsigned GetCount() const { return count; }

private:
    void TimeTransforms(TSpAnEngine &engine, std::array<double, kPoints> &times,
                        const std::function<void(int done)> &progress, int doneBefore);

    std::unique_ptr<double[]> buffer;
    unsigned count = 0;
    std::array<double, kPoints> dftTimes{};
    std::array<double, kPoints> fftTimes{};
};

} // namespace orvane
