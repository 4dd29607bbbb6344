// The timing measurement: twelve timed transforms, the settings it leaves
// in the engine, and the analysis spectra recomputed after it unchanged.
#include "app/AnalysisFixture.h"
#include "app/TTimingMeasurement.h"
#include "spectral/TSpAnObserver.h"

#include <algorithm>
#include <vector>

namespace orvane {
namespace {

using test::AnalysisFixture;

// Counts the transforms the engine runs, through its progress hook.
class CountingObserver : public TSpAnObserver
{
public:
    void ProgressStart(const std::string &label, unsigned steps) override
    {
        labels.push_back(label);
        (void)steps;
    }
    std::vector<std::string> labels;
};

TEST(TTimingMeasurementTest, TimesArePositiveAndTheDirectTransformGrowsWithDetail)
{
    TSpAnEngine engine;
    TTimingMeasurement measurement;
    ASSERT_TRUE(measurement.Prepare(256));
    std::vector<int> progress;
    measurement.Run(engine, [&](int done) { progress.push_back(done); });

    const double *dft = measurement.DftTimes();
    const double *fft = measurement.FftTimes();
    for (int n = 0; n < TTimingMeasurement::kPowers; ++n) {
        EXPECT_GT(dft[n], 0.0) << "n = " << n;
        EXPECT_GT(fft[n], 0.0) << "n = " << n;
    }
    // Each step of detail doubles the direct transform's points. Other
    // processes may delay any transform, even twice as long on a busy
    // machine: the least of several measurements stands for each point, and
    // the check compares points two steps apart, four times the work.
    std::vector<double> least(dft, dft + TTimingMeasurement::kPowers);
    const auto rising = [&least] {
        for (int n = 2; n < TTimingMeasurement::kPowers; ++n)
            if (!(least[n] > least[n - 2]))
                return false;
        return true;
    };
    for (int round = 0; round < 6 && !rising(); ++round) {
        TTimingMeasurement again;
        ASSERT_TRUE(again.Prepare(256));
        again.Run(engine);
        for (int n = 0; n < TTimingMeasurement::kPowers; ++n)
            least[n] = std::min(least[n], again.DftTimes()[n]);
    }
    for (int n = 2; n < TTimingMeasurement::kPowers; ++n)
        EXPECT_GT(least[n], least[n - 2]) << "n = " << n;
    // The direct transform of 8192 points costs 4096·256 twiddles, the fast
    // one 13 stages of 4096 butterflies: far less.
    EXPECT_LT(fft[5], dft[5]);
    EXPECT_EQ(dft[6], dft[5]);
    EXPECT_EQ(fft[6], fft[5]);
    EXPECT_EQ(progress, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(TTimingMeasurementTest, RunsSixDirectThenSixFastTransformsOfTheRightLengths)
{
    TSpAnEngine engine;
    CountingObserver observer;
    engine.SetObserver(&observer);
    engine.SetAutoWmax(true);
    engine.SetWmax(1.0);
    TTimingMeasurement measurement;
    ASSERT_TRUE(measurement.Prepare(512));
    measurement.Run(engine);
    engine.SetObserver(nullptr);

    // K = L/2 points of the direct transform (upper frequency π), L points
    // of the fast one, L = 512·2^n.
    const std::vector<std::string> expected = {
        "ДПФ 256 точек...",   "ДПФ 512 точек...",   "ДПФ 1024 точек...",  "ДПФ 2048 точек...",
        "ДПФ 4096 точек...",  "ДПФ 8192 точек...",  "БПФ 512 точек...",   "БПФ 1024 точек...",
        "БПФ 2048 точек...",  "БПФ 4096 точек...",  "БПФ 8192 точек...",  "БПФ 16384 точек...",
    };
    EXPECT_EQ(observer.labels, expected);
    // The settings the measurement leaves: fast, L = 512·2^5, upper
    // frequency π and not automatic.
    EXPECT_TRUE(engine.GetFlags() & 0x01);
    EXPECT_FALSE(engine.GetFlags() & 0x02);
    EXPECT_FALSE(engine.GetFlags() & 0x04);
    EXPECT_EQ(engine.GetLength(), 16384u);
    EXPECT_EQ(engine.GetWmax(), 3.14159265358979323846);
    // A constant signal of 512 ones: amplitude 512 at frequency 0.
    int K = 0;
    const double *A = engine.GetAmplitude(K);
    EXPECT_EQ(K, 8192);
    EXPECT_NEAR(A[0], 512.0, 1e-9);
}

TEST(TTimingMeasurementTest, WithoutAPreparedSignalNothingRuns)
{
    TSpAnEngine engine;
    CountingObserver observer;
    engine.SetObserver(&observer);
    TTimingMeasurement measurement;
    measurement.Run(engine);
    EXPECT_TRUE(observer.labels.empty());
    EXPECT_EQ(measurement.DftTimes()[0], 0.0);
    // Run frees the signal: a second run needs a new one.
    ASSERT_TRUE(measurement.Prepare(256));
    measurement.Run(engine);
    EXPECT_EQ(observer.labels.size(), 12u);
    measurement.Run(engine);
    EXPECT_EQ(observer.labels.size(), 12u);
    engine.SetObserver(nullptr);
}

// What the analysis reads from the engine after its discrete pass.
struct SpectrumSnapshot
{
    std::vector<double> amplitude, phase, dftAmplitude, dftPhase;
    int K = 0;
    long double dW = 0;
    double xmin = 0, xmax = 0;
    int count = 0;
};

SpectrumSnapshot snapshot(TSpAnEngine &engine, TAnalysis &analysis, TDiagramModel &DFAS)
{
    SpectrumSnapshot s;
    const double *A = engine.GetAmplitude(s.K);
    const double *P = engine.GetPhase(s.K);
    s.amplitude.assign(A, A + 2 * s.K + 1);
    s.phase.assign(P, P + 2 * s.K + 1);
    s.dW = engine.GetDW();
    const int points = analysis.N() + analysis.M() + 1;
    s.dftAmplitude.assign(analysis.DftAmplitude(), analysis.DftAmplitude() + points);
    s.dftPhase.assign(analysis.DftPhase(), analysis.DftPhase() + points);
    const TKeeper *discrete = DFAS.GetKeeper(1);
    s.xmin = discrete->GetXmin();
    s.xmax = discrete->GetXmax();
    s.count = discrete->GetCount();
    return s;
}

TEST_F(AnalysisFixture, SpectraAfterAMeasurementEqualThoseBeforeIt)
{
    DrawRectangle(0, 1, 101, 0.2, 0.6);
    const SpectrumSnapshot before = snapshot(engine, *analysis, DFAS);
    ASSERT_GT(before.K, 0);

    TTimingMeasurement measurement;
    ASSERT_TRUE(measurement.Prepare(512));
    measurement.Run(engine);
    int K = 0;
    engine.GetAmplitude(K);
    ASSERT_NE(K, before.K); // the engine's arrays now hold the measurement's

    analysis->RecomputeDiscrete();
    const SpectrumSnapshot after = snapshot(engine, *analysis, DFAS);
    EXPECT_EQ(after.K, before.K);
    EXPECT_EQ(after.dW, before.dW);
    EXPECT_EQ(after.amplitude, before.amplitude);
    EXPECT_EQ(after.phase, before.phase);
    EXPECT_EQ(after.dftAmplitude, before.dftAmplitude);
    EXPECT_EQ(after.dftPhase, before.dftPhase);
    EXPECT_EQ(after.xmin, before.xmin);
    EXPECT_EQ(after.xmax, before.xmax);
    EXPECT_EQ(after.count, before.count);
    EXPECT_TRUE(capture.messages().empty());
}

} // namespace
} // namespace orvane
