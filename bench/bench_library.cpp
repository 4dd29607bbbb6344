// Speed of the library window's redraw after a parameter change (both
// charts) at 1600 × 900: per family, and stepping with "Следующий".
#include "library/TLibForm.h"

#include <QAction>
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace orvane;

void ShowAt1600x900(TLibForm &form)
{
    form.setWindowState(Qt::WindowNoState);
    form.resize(1600, 900);
    form.show();
    QApplication::processEvents();
}

// Alternates k between two values, so that each redraw follows a change.
void BM_LibraryRedraw(benchmark::State &state)
{
    TLibForm form;
    ShowAt1600x900(form);
    TPulseParameters p;
    p.family = int(state.range(0));
    p.l = 2;
    p.m = 2;
    int step = 0;
    for (auto _ : state) {
        p.k = 1 + (step++ & 1);
        form.ShowParameters(p);
    }
}
BENCHMARK(BM_LibraryRedraw)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

void BM_LibraryNext(benchmark::State &state)
{
    TLibForm form;
    ShowAt1600x900(form);
    for (auto _ : state)
        form.Next()->trigger();
}
BENCHMARK(BM_LibraryNext)->Unit(benchmark::kMillisecond);

} // namespace
