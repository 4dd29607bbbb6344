// The three spectrum width criteria on hand-computed spectra.
#include "spectral/TSpAnEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvane {
namespace {

struct WidthCase
{
    const char *name;
    int criterion; // 0 amplitude, 1 energy, 2 rectangle
    std::vector<double> amplitudes;
    double dW;
    double parameter; // level or energy fraction
    double expected;
};

class WidthCriteria : public testing::TestWithParam<WidthCase>
{
};

TEST_P(WidthCriteria, GiveTheHandComputedWidth)
{
    const WidthCase &c = GetParam();
    const double *A = c.amplitudes.data();
    const unsigned K = static_cast<unsigned>(c.amplitudes.size());
    double wm = 0;
    switch (c.criterion) {
    case 0: wm = TSpAnEngine::AmplitudeWidth(A, K, c.dW, c.parameter); break;
    case 1: wm = TSpAnEngine::EnergyWidth(A, K, c.dW, c.parameter); break;
    default: wm = TSpAnEngine::RectangleWidth(A, K, c.dW); break;
    }
    EXPECT_DOUBLE_EQ(wm, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WidthCriteria,
    testing::Values(
        // The dip at index 2 rises again, so the last run starts at index 4.
        WidthCase{"AmplitudeIgnoresADip", 0, {10, 5, 0.5, 2, 0.5, 0.5}, 0.1, 0.1, 0.4},
        // Exactly at the threshold counts as under it.
        WidthCase{"AmplitudeAtThreshold", 0, {4, 3, 0.4, 0.1}, 0.5, 0.1, 1.0},
        WidthCase{"AmplitudeNeverReached", 0, {10, 9, 8, 7, 6}, 0.1, 0.1, 0.5},
        WidthCase{"AmplitudeAllZero", 0, {0, 0, 0}, 0.1, 0.1, 0.5},
        WidthCase{"EnergyReachedAtFirstPoint", 1, {1, 0, 0, 0}, 0.1, 0.99, 0.5},
        // E = 16+9+4+1 = 30, target 27: 16+9 < 27 ≤ 16+9+4, so i = 3.
        WidthCase{"EnergyThirdPoint", 1, {4, 3, 2, 1}, 0.25, 0.9, 0.5},
        WidthCase{"EnergyAllZero", 1, {0, 0}, 0.1, 0.99, 0.5},
        WidthCase{"RectangleTwoOfFour", 2, {2, 2, 0, 0}, 0.1, 0, 0.2},
        WidthCase{"RectangleTriangle", 2, {4, 3, 2, 1}, 0.5, 0, 1.25},
        WidthCase{"RectangleAllZero", 2, {0, 0, 0}, 0.1, 0, 1.0},
        WidthCase{"RectangleNoPoints", 2, {}, 0.1, 0, 1.0},
        WidthCase{"AmplitudeNoPoints", 0, {}, 0.1, 0.1, 0.5}),
    [](const testing::TestParamInfo<WidthCase> &info) { return std::string(info.param.name); });

// GetWm recomputes on the current amplitudes with the current criterion.
TEST(WidthCriteria, EngineRecomputesWithTheSelectedCriterion)
{
    // Amplitudes of 8 ones padded to L = 64: Dirichlet kernel |sin(4ω)/sin(ω/2)|.
    const std::vector<double> x(8, 1.0);
    TSpAnEngine engine;
    engine.SetMaxLength(false);
    engine.SetZeroPower(3);
    engine.Calculate(x.data(), 8);
    int K = 0;
    const double *A = engine.GetAmplitude(K);
    const double dW = 2 * 3.14159265358979323846 / 64;
    long double sum = 0;
    for (int k = 0; k < K; ++k) {
        const double w = k * dW;
        const double expected = k == 0 ? 8.0 : std::fabs(std::sin(4 * w) / std::sin(w / 2));
        ASSERT_NEAR(A[k], expected, 1e-12);
        sum += expected;
    }
    engine.SetRectangleCriterion();
    EXPECT_NEAR(engine.GetWm(), static_cast<double>(dW * sum / 8), 1e-12);

    // Half of the energy lies well inside the main lobe, which ends at k = 8.
    engine.SetEnergyCriterion();
    engine.SetEnergyPart(0.5);
    const double half = engine.GetWm();
    EXPECT_GT(half, 0.0);
    EXPECT_LT(half, 8 * dW); // inside the main lobe
}

} // namespace
} // namespace orvane
