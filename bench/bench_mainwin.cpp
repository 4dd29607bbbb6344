// The main window's speed: start-up to its first paint (splash aside), and
// a full recomputation from an accepted library signal to the three charts
// redrawn at 1600 × 900.
#include "app/TApplicationWindows.h"
#include "app/TOrvaneForm.h"
#include "charting/TDiagram.h"
#include "editors/TDiagramFrame.h"
#include "library/TPulse.h"
#include "tests/support/SignalSources.h"
#include "spectral/TSpAnEngine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

namespace {

using namespace orvane;

using test::PulseSource;

bool waitForFirstPaint(const TOrvaneForm &form)
{
    QElapsedTimer clock;
    clock.start();
    while (form.FirstPaintPending() && clock.elapsed() < 5000)
        QApplication::processEvents();
    return !form.FirstPaintPending();
}

// The windows of start-up are created, the main window shown and laid out
// at its first paint; the splash is left out.
void BM_StartUpToFirstPaint(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto windows = std::make_unique<TApplicationWindows>(false);
        TOrvaneForm &form = windows->OrvaneForm();
        form.setWindowState(Qt::WindowNoState);
        form.resize(1600, 900);
        form.show();
        if (!waitForFirstPaint(form)) {
            state.SkipWithError("no first paint");
            return;
        }
        // Destroying the windows is not start-up.
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
        windows.reset();
    }
}

// A library pulse accepted: analog pass, width, sampling, spectra, DFT,
// ranges, and the signal, amplitude and phase charts redrawn.
void BM_AcceptLibrarySignal(benchmark::State &state)
{
    TSpAnEngine engine;
    TOrvaneForm form(nullptr, false);
    form.SetEngine(engine);
    form.setWindowState(Qt::WindowNoState);
    form.resize(1600, 900);
    form.show();
    if (!waitForFirstPaint(form)) {
        state.SkipWithError("no first paint");
        return;
    }
    PulseSource pulse(TPulseParameters{3, 1, 1, 2, 1.0, 1.0});
    for (auto _ : state) {
        if (!form.AcceptLibrarySignal(pulse)) {
            state.SkipWithError("signal refused");
            return;
        }
        form.DFAS()->Diagram()->ShowDiagram();
        form.DFPS()->Diagram()->ShowDiagram();
        benchmark::DoNotOptimize(form.DFPS()->Diagram()->Picture().constBits());
    }
    state.counters["chart_width"] = form.DFs()->Diagram()->width();
}

BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_AcceptLibrarySignal)->Unit(benchmark::kMillisecond);

} // namespace
