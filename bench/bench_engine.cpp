// Speed of the spectral engine against FFTW, of its direct transform at the
// timing page's sizes, and of TKeeper::ValueAt.
#include "charting/TKeeper.h"
#include "spectral/TSpAnEngine.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using orvane::TKeeper;
using orvane::TSpAnEngine;

std::vector<double> randomSignal(unsigned n)
{
    std::vector<double> x(n);
    // The fixed seed gives every benchmark and every run the same samples, uniform in [−1, 1).
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    for (double &v : x)
        v = dist(rng);
    return x;
}

// Returns the smallest p with count · 2^p ≥ L. For L = 16384 and count = 4096 it returns 2; for L
// = 1024 and count = 1024 it returns 0.
unsigned powerFor(unsigned L, unsigned count)
{
    unsigned p = 0;
    while ((count << p) < L)
        ++p;
    return p;
}

// The transform loops alone (bit reversal and butterflies), as the engine
// itself times them for the timing page.
void BM_EngineFFT(benchmark::State &state)
{
    const unsigned L = static_cast<unsigned>(state.range(0));
    // The signal is capped at 4096 samples, so L = 65536 is reached by padding with p = 4.
    const unsigned count = std::min(L, 4096u);
    const std::vector<double> x = randomSignal(count);
    TSpAnEngine engine;
    engine.SetMaxLength(false);
    engine.SetZeroPower(powerFor(L, count));
    for (auto _ : state) {
        engine.Calculate(x.data(), count);
        // With manual time, the engine's own microsecond timing of the transform loops, converted
        // to seconds, replaces the wall time of the whole Calculate.
        state.SetIterationTime(engine.GetTimeUs() * 1e-6);
    }
    state.SetLabel("transform loops");
}
// main looks these runs up by the names this registration produces, including
// "/repeats:7/manual_time".
BENCHMARK(BM_EngineFFT)
    ->Arg(1024)
    ->Arg(16384)
    ->Arg(65536)
    ->UseManualTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

// The whole Calculate: clearing, padding, transform and polar conversion.
void BM_EngineCalculate(benchmark::State &state)
{
    const unsigned L = static_cast<unsigned>(state.range(0));
    const unsigned count = std::min(L, 4096u);
    const std::vector<double> x = randomSignal(count);
    TSpAnEngine engine;
    engine.SetMaxLength(false);
    engine.SetZeroPower(powerFor(L, count));
    // Wall time of each complete call, so comparing it with BM_EngineFFT shows the cost outside
    // the loops.
    for (auto _ : state)
        engine.Calculate(x.data(), count);
}
BENCHMARK(BM_EngineCalculate)
    ->Arg(1024)
    ->Arg(16384)
    ->Arg(65536)
    ->Repetitions(7)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

// FFTW's complex transform of the same zero-padded real input.
void BM_FFTW(benchmark::State &state)
{
    const unsigned L = static_cast<unsigned>(state.range(0));
    const unsigned count = std::min(L, 4096u);
    const std::vector<double> x = randomSignal(count);
    fftw_complex *in = fftw_alloc_complex(L);
    fftw_complex *out = fftw_alloc_complex(L);
    // The plan is made once before the loop, so planning is not timed; FFTW_ESTIMATE plans without
    // test runs on the arrays.
    const fftw_plan plan = fftw_plan_dft_1d(static_cast<int>(L), in, out, FFTW_FORWARD, FFTW_ESTIMATE);
    for (auto _ : state) {
        // The zero-padded input is rewritten outside the timed part, so only fftw_execute is
        // measured.
        state.PauseTiming();
        for (unsigned i = 0; i < L; ++i) {
            in[i][0] = i < count ? x[i] : 0.0;
            in[i][1] = 0.0;
        }
        state.ResumeTiming();
        fftw_execute(plan);
        benchmark::DoNotOptimize(out[1][0]);
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}
BENCHMARK(BM_FFTW)
    ->Arg(1024)
    ->Arg(16384)
    ->Arg(65536)
    ->Repetitions(7)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

// The timing page's direct transform: N samples, zero power p.
void BM_EngineDFT(benchmark::State &state)
{
    const unsigned count = static_cast<unsigned>(state.range(0));
    const std::vector<double> x = randomSignal(count);
    TSpAnEngine engine;
    engine.SetFFT(false);
    engine.SetMaxLength(false);
    engine.SetZeroPower(static_cast<unsigned>(state.range(1)));
    for (auto _ : state) {
        engine.Calculate(x.data(), count);
        state.SetIterationTime(engine.GetTimeUs() * 1e-6);
    }
}
// The smallest and the largest timing-page lengths, each at the lowest and the highest degree of
// detail.
BENCHMARK(BM_EngineDFT)
    ->Args({256, 0})
    ->Args({256, 5})
    ->Args({2048, 0})
    ->Args({2048, 5})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One redraw's worth of continuous readings: 1600 pixel columns over a
// 1024-point array.
void BM_KeeperValueAt(benchmark::State &state)
{
    const std::vector<double> y = randomSignal(1024);
    TKeeper keeper;
    keeper.SetArray(y.data(), 1024, -1.0, 3.0);
    for (auto _ : state) {
        double sum = 0;
        // Samples 1600 points evenly over exactly the array's span: px = 0 gives −1 and px = 1599
        // gives 3.
        for (int px = 0; px < 1600; ++px)
            sum += keeper.ValueAt(-1.0 + 4.0 * px / 1599);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_KeeperValueAt);

// Keeps each run's time so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The median of the repetitions where there are several.
        for (const Run &run : runs) {
            // An iteration run is stored only if its name is not yet in the map, so a later one
            // never replaces it. A median aggregate always overwrites, so repeated benchmarks end
            // up with their median.
            if (run.run_type == Run::RT_Iteration && !times.count(run.run_name.str()))
                times[run.run_name.str()] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A size is skipped when its FFTW time is missing or not positive. Each ratio is printed only
    // if its engine run was found, and a ratio above 1 means the engine is slower than FFTW.
    for (const char *L : {"1024", "16384", "65536"}) {
        const auto engine = reporter.times.find(std::string("BM_EngineFFT/") + L + "/repeats:7/manual_time");
        const auto whole = reporter.times.find(std::string("BM_EngineCalculate/") + L + "/repeats:7");
        const auto fftw = reporter.times.find(std::string("BM_FFTW/") + L + "/repeats:7");
        if (fftw == reporter.times.end() || fftw->second <= 0)
            continue;
        if (engine != reporter.times.end())
            std::printf("L = %-6s engine FFT / FFTW = %.2f (medians)\n", L, engine->second / fftw->second);
        if (whole != reporter.times.end())
            std::printf("L = %-6s engine Calculate / FFTW = %.2f (medians)\n", L, whole->second / fftw->second);
    }
    benchmark::Shutdown();
    return 0;
}
