// Signal sources fed directly, and an analysis with its engine and charts.
#pragma once

#include "app/TAnalysis.h"
#include "library/TPulse.h"

#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvane::test {

class FakeDrawnSource : public TDrawnSignalSource
{
public:
    void Load(std::vector<double> values, double xmin, double xmax)
    {
        y = std::move(values);
        keeper.SetArray(y.data(), static_cast<int>(y.size()), xmin, xmax);
    }
    const TKeeper &GetSignalKeeper() const override { return keeper; }
    const double *GetSamples(int &count) const override
    {
        count = static_cast<int>(y.size());
        return y.data();
    }

private:
    std::vector<double> y;
    TKeeper keeper;
};

class FakeLibrarySource : public TLibrarySignalSource
{
public:
    explicit FakeLibrarySource(const TPulseParameters &p) : pulse(p) {}
    double GetTau() const override { return pulse.Parameters().tau; }
    int GetSymmetry() const override { return pulse.Symmetry(); }
    TSignalFunction GetSignalFunction() const override { return pulse.SignalFunction(); }
    TPulse pulse;
};

class FakeTableSource : public TTableSignalSource
{
public:
    const double *GetValues(int &count) const override
    {
        count = static_cast<int>(values.size());
        return values.data();
    }
    std::vector<double> values;
};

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
