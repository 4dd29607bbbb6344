// Speed of the analysis passes: everything for a library signal, and the
// discrete part alone for N = 256, M = 256.
#include "app/TAnalysis.h"
#include "library/TPulse.h"
#include "tests/support/SignalSources.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orvane;

using LibrarySource = test::PulseSource;

TPulseParameters exponentialPulse()
{
    TPulseParameters p;
    p.family = 5;
    p.k = 1;
    p.m = 2;
    return p;
}

// An analysis with its engine and charts, holding a library pulse.
struct LoadedAnalysis
{
    LoadedAnalysis() { analysis.AcceptLibrarySignal(source); }
    TSpAnEngine engine;
    TDiagramModel DFs, DFAS, DFPS;
    TAnalysis analysis{engine, DFs, DFAS, DFPS};
    LibrarySource source{exponentialPulse()};
};

void BM_RecomputeAll(benchmark::State &state)
{
    LoadedAnalysis loaded;
    TAnalysis &analysis = loaded.analysis;
    for (auto _ : state)
        analysis.RecomputeAll();
    state.SetLabel("N = " + std::to_string(analysis.N()));
}
BENCHMARK(BM_RecomputeAll)->Unit(benchmark::kMillisecond);

void BM_RecomputeDiscrete(benchmark::State &state)
{
    LoadedAnalysis loaded;
    TAnalysis &analysis = loaded.analysis;
    analysis.EditNExit("256");
    analysis.EditMExit("256");
    for (auto _ : state)
        analysis.RecomputeDiscrete();
    state.SetLabel("N = " + std::to_string(analysis.N()) + ", M = " + std::to_string(analysis.M()));
}
BENCHMARK(BM_RecomputeDiscrete)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
