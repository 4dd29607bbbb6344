// Speed of a full chart redraw: 1600 × 500 pixels holding a continuous
// series of 4096 points, a periodic one of 65537 points and a discrete one
// of 512 samples.
#include "charting/TDiagram.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace orvane;

// Fills three arrays with smooth test data, puts them on a 1600 × 500 chart and times only
// ShowDiagram; the setup stays outside the loop.
void BM_ShowDiagram(benchmark::State &state)
{
    std::vector<double> curve(4096), spectrum(65537), samples(512);
    for (std::size_t i = 0; i < curve.size(); ++i)
        curve[i] = std::exp(-0.001 * i) * std::sin(0.01 * i);
    for (std::size_t i = 0; i < spectrum.size(); ++i)
        spectrum[i] = std::fabs(std::sin(0.0005 * i)) * 2;
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::cos(0.05 * i);

    TDiagram d;
    d.resize(1600, 500);
    d.EnableLine(false);
    d.NewKeeperList(3);
    d.GetKeeper(0)->SetArray(curve.data(), 4096, 0, 10);
    d.GetKeeper(0)->SetColor(clRed);
    d.GetKeeper(1)->SetArray(spectrum.data(), 65537, 0, 10);
    d.GetKeeper(1)->SetPeriodic(10);
    d.GetKeeper(1)->SetColor(clBlue);
    d.GetKeeper(2)->SetArray(samples.data(), 512, 0, 10);
    d.GetKeeper(2)->SetDiscrete();
    d.GetKeeper(2)->SetMarks(true);
    d.GetKeeper(2)->SetColor(clGreen);
    // The visible x range −10 … 20 is wider than the 0 … 10 that every array spans, so the redraw
    // also covers the areas on both sides of the data.
    d.SetRangeX(-10, 20);
    d.SetRangeY(-1.5, 2.5);
    d.EnableLine(true);
    for (auto _ : state) {
        d.ShowDiagram();
        // Reading the picture's bits keeps the redraw's result in use, so the work cannot be
        // dropped.
        benchmark::DoNotOptimize(d.Picture().constBits());
    }
}
BENCHMARK(BM_ShowDiagram)->Unit(benchmark::kMillisecond);

} // namespace
