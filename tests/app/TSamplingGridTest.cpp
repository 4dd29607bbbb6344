// The sampling grid and the entry rules of N, M and T, by hand-worked cases.
#include "app/TSamplingGrid.h"

#include "common/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane {
namespace {

using Anchor = TSamplingGrid::Anchor;

// One origin case: the start tmin, the step T, the anchoring and the expected origin t0, with a
// name that becomes the test's suffix.
struct OriginCase
{
    const char *name;
    double tmin, T;
    Anchor anchor;
    double t0;
};

class Origin : public testing::TestWithParam<OriginCase>
{
};

// With ZeroAbscissa the expected origins are multiples of T truncated toward zero. For example,
// 0.25 / 0.1 = 2.5 truncates to 2, giving 0.2; -0.25 gives -2.5, which truncates to -2, so the
// origin is -0.2, on the zero side of the start. With SignalStart the origin is tmin itself.
TEST_P(Origin, IsTheMultipleOfTNotBeyondTheStart)
{
    const OriginCase &c = GetParam();
    EXPECT_NEAR(TSamplingGrid::Origin(c.tmin, c.T, c.anchor), c.t0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Origin,
    testing::Values(OriginCase{"Positive", 0.25, 0.1, Anchor::ZeroAbscissa, 0.2},
                    OriginCase{"Negative", -0.25, 0.1, Anchor::ZeroAbscissa, -0.2},
                    OriginCase{"OnAMultiple", 0.5, 0.25, Anchor::ZeroAbscissa, 0.5},
                    OriginCase{"AtTheStart", 0.25, 0.1, Anchor::SignalStart, 0.25},
                    OriginCase{"FarAway", 1e5, 3e-5, Anchor::ZeroAbscissa, std::trunc(1e5 / 3e-5) * 3e-5}),
    [](const testing::TestParamInfo<OriginCase> &info) { return std::string(info.param.name); });

TEST(SamplingGrid, APointOnTheEndIsNotCounted)
{
    // With points at 0, 0.25 and 0.5, the end 0.75 is left out, so the count is 3. In the second
    // call a full count would be 1000, but the result is 101, one past the limit of 100.
    EXPECT_EQ(TSamplingGrid::CountPoints(0, 0.25, 0.75, 799), 3);
    EXPECT_EQ(TSamplingGrid::CountPoints(0, 0.001, 1, 100), 101); // more than the limit
}

// A step at SmallestStep moves t everywhere the grid can reach; the grid
// over [99999.999999, 100000] then still advances.
TEST(SamplingGrid, SmallestStepMovesTime)
{
    // The interval is only 1e-6 wide at a magnitude of 1e5. Each of the 800 additions must still
    // change x, and ASSERT stops at the first one that does not, reporting its index i.
    const double tmin = 99999.999999, tmax = 100000;
    const double step = TSamplingGrid::SmallestStep(tmin, tmax, 800);
    EXPECT_GT(step, 0.0);
    double x = tmin;
    for (int i = 0; i < 800; ++i) {
        const double next = x + step;
        ASSERT_GT(next, x) << i;
        x = next;
    }
    EXPECT_LE(TSamplingGrid::CountPoints(tmin, step, tmax, 799), 800);
}

// With T = 0.0005, the span [0.1, 1.1] would need about 2000 points, above 799. So FitToLimit must
// raise T until the count fits, the origin stays at or before 0.1, and 799 steps, with 1e-9
// relative slack, reach 1.1.
TEST(SamplingGrid, FitToLimitRaisesTUntilTheGridFits)
{
    double T = 0.0005, t0 = 0;
    EXPECT_TRUE(TSamplingGrid::FitToLimit(0.1, 1.1, Anchor::ZeroAbscissa, 799, T, t0));
    EXPECT_LE(TSamplingGrid::CountPoints(t0, T, 1.1, 799), 799);
    EXPECT_LE(t0, 0.1);
    EXPECT_GE(t0 + 799 * T * (1 + 1e-9), 1.1); // the grid reaches the end
    double wide = 0.01;
    // A T of 0.01 gives about 100 points over the span, already under 799. The call returns false
    // and leaves wide untouched.
    EXPECT_FALSE(TSamplingGrid::FitToLimit(0.1, 1.1, Anchor::SignalStart, 799, wide, t0));
    EXPECT_EQ(wide, 0.01);
}

struct TCase
{
    const char *name;
    const char *typed;
    bool keepUpper;
    double value;
    const char *shown;
};

class EnteredT : public testing::TestWithParam<TCase>
{
};

TEST_P(EnteredT, IsCorrectedIntoTheBounds)
{
    const TCase &c = GetParam();
    std::string shown;
    // The bounds are 0.002 and 1.0. Unparsable or too-small input gives the lower bound. "1"
    // without keepUpper becomes 0.9, while "7" with keepUpper is cut to 1.0. The shown text uses a
    // decimal comma.
    EXPECT_DOUBLE_EQ(TSamplingGrid::EnteredT(c.typed, 0.002, 1.0, c.keepUpper, shown), c.value);
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnteredT,
                         testing::Values(TCase{"AsTyped", "0,25", false, 0.25, "0,25"},
                                         TCase{"Unparsable", "x", false, 0.002, "0,0020"},
                                         TCase{"BelowLower", "0,0001", false, 0.002, "0,0020"},
                                         TCase{"AtUpper", "1", false, 0.9, "0,9000"},
                                         TCase{"AtUpperKept", "7", true, 1.0, "1,0000"}),
                         [](const testing::TestParamInfo<TCase> &info) { return std::string(info.param.name); });

struct TextCase
{
    const char *name;
    double T;
    const char *text;
};

class TText : public testing::TestWithParam<TextCase>
{
};

// Down to 0.001, four decimals are shown. Smaller values keep four significant digits, and tiny
// ones switch to an exponent. Reading the text back must land within 0.05 % of T.
TEST_P(TText, KeepsFourSignificantDigitsWhenSmall)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(TSamplingGrid::TText(c.T), c.text);
    double back = 0;
    ASSERT_TRUE(TextToFloat(c.text, back));
    EXPECT_NEAR(back, c.T, 0.0005 * c.T);
}

INSTANTIATE_TEST_SUITE_P(Cases, TText,
                         testing::Values(TextCase{"FourDecimals", 0.125, "0,1250"},
                                         TextCase{"OneThousandth", 0.001, "0,0010"},
                                         TextCase{"SevenDecimals", 0.00098765, "0,0009877"},
                                         TextCase{"Exponent", 4.9e-12, "4,900e-12"}),
                         [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

TEST(SamplingGrid, NAndMTexts)
{
    // Spaces around N are accepted, but "1e3" and "-5" both give 2. For M, "-5" gives 0 and an
    // overflowing number gives 256.
    EXPECT_EQ(TSamplingGrid::EnteredN(" 40 "), 40);
    EXPECT_EQ(TSamplingGrid::EnteredN("1e3"), 2);
    EXPECT_EQ(TSamplingGrid::EnteredN("-5"), 2);
    EXPECT_EQ(TSamplingGrid::EnteredM("-5"), 0);
    EXPECT_EQ(TSamplingGrid::EnteredM("99999999999999999999"), 256);
}

} // namespace
} // namespace orvane
