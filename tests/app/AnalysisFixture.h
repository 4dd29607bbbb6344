// An analysis with its engine and charts, and signal sources fed directly.
#pragma once

#include "app/TAnalysis.h"
#include "library/TPulse.h"

#include "support/MessageCapture.h"
#include "support/SignalSources.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace orvane::test {

using FakeDrawnSource = CurveSource;

using FakeLibrarySource = PulseSource;

using FakeTableSource = ValuesSource;

// A pulse of the family with the given exponents and duration.
inline TPulseParameters pulse(int family, int k, int m, double tau)
{
    TPulseParameters p;
    p.family = family;
    p.k = k;
    p.m = m;
    p.tau = tau;
    return p;
}

class CountingDiagram : public TDiagramModel
{
public:
    void ShowDiagram() override { ++redraws; }
    int redraws = 0;
};

class AnalysisFixture : public testing::Test
{
protected:
    AnalysisFixture() : analysis(std::make_unique<TAnalysis>(engine, DFs, DFAS, DFPS)) {}

    // Noise in [−1, 1] at 1024 points over [0, 1] s: a spectrum so wide that
    // the proposed N exceeds the arrays.
    void DrawWideBandNoise()
    {
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> noise(-1, 1);
        std::vector<double> y(1024);
        for (double &v : y)
            v = noise(rng);
        drawn.Load(y, 0, 1);
        ASSERT_TRUE(analysis->AcceptDrawnSignal(drawn));
    }

    // A rectangle of height 1 on [start, end], drawn over [xmin, xmax] with
    // the given number of points.
    void DrawRectangle(double xmin, double xmax, int points, double start, double end)
    {
        std::vector<double> y(points);
        const double step = (xmax - xmin) / (points - 1);
        for (int i = 0; i < points; ++i) {
            const double x = xmin + i * step;
            y[i] = (x >= start - 1e-9 && x <= end + 1e-9) ? 1.0 : 0.0;
        }
        drawn.Load(y, xmin, xmax);
        ASSERT_TRUE(analysis->AcceptDrawnSignal(drawn));
    }

    TSpAnEngine engine;
    CountingDiagram DFs, DFAS, DFPS;
    std::unique_ptr<TAnalysis> analysis;
    FakeDrawnSource drawn;
    FakeTableSource table;
    MessageCapture capture;
};

} // namespace orvane::test
