// Loading and reading of a data series: messages, ranges, interpolation,
// symmetric and periodic extension, discrete reading and marks.
#include "charting/TKeeper.h"

#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace orvane {
namespace {

using test::MessageCapture;

// Expected text of the report for a zero or negative sample count.
const std::string kZeroCount =
    "Keeper: Hулевое значение числа отсчётов при инициализации графика. Инициализация не выполнена.";
// Expected text of the report for bounds that are equal, not finite, or whose span does not fit in
// a double.
const std::string kBadBounds =
    "DiagramKeeper: Неверно заданы минимальное и максимальное \n значения аргумента при инициализации графика.";

class KeeperWithArray : public testing::Test
{
protected:
    // Five samples over [0, 4] put sample i at x = i with step 1.
    void SetUp() override { keeper.SetArray(data, 5, 0.0, 4.0); }

    // The keeper reads these values through the array rather than copying them, as
    // ReadsTheCallersCurrentValues shows.
    double data[5] = {1, 3, 2, -1, 5};
    TKeeper keeper;
    // Gathers the keeper's messages; tests expect none unless they provoke them.
    MessageCapture capture;
};

TEST_F(KeeperWithArray, LoadSetsRangesAndStep)
{
    EXPECT_EQ(keeper.GetCount(), 5);
    // Step is span/(count - 1): 4/(5 - 1) = 1.
    EXPECT_EQ(keeper.GetStep(), 1.0);
    EXPECT_EQ(keeper.GetYmin(), -1.0);
    EXPECT_EQ(keeper.GetYmax(), 5.0);
    EXPECT_TRUE(capture.messages().empty());
}

TEST_F(KeeperWithArray, RefusedLoadsKeepThePreviousSeries)
{
    const double other[] = {7, 7};
    // Counts 0 and -3 give the zero-count report; equal bounds, infinity, NaN and -1e308..1e308,
    // whose span overflows, give the bounds report; a null array gives a seventh message whose
    // text is not checked.
    keeper.SetArray(other, 0, 0, 1);
    keeper.SetArray(other, -3, 0, 1);
    keeper.SetArray(other, 2, 2.0, 2.0);
    keeper.SetArray(other, 2, 0, std::numeric_limits<double>::infinity());
    keeper.SetArray(other, 2, std::nan(""), 1);
    keeper.SetArray(other, 2, -1e308, 1e308);
    keeper.SetArray(nullptr, 2, 0, 1);
    ASSERT_EQ(capture.messages().size(), 7u);
    EXPECT_EQ(capture.messages()[0], kZeroCount);
    EXPECT_EQ(capture.messages()[1], kZeroCount);
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(capture.messages()[i], kBadBounds) << i;
    // After every refused load the keeper still holds the first series.
    EXPECT_EQ(keeper.ValueAt(1.0), 3.0);
    EXPECT_EQ(keeper.GetXmax(), 4.0);
}

TEST_F(KeeperWithArray, InterpolatesLinearlyAndIsZeroOutside)
{
    EXPECT_DOUBLE_EQ(keeper.ValueAt(0.0), 1.0);
    // Linear between samples: at 0.5, (1 + 3)/2 = 2; at 2.25, 2 + 0.25·(-1 - 2) = 1.25; at 3.5,
    // (-1 + 5)/2 = 2.
    EXPECT_DOUBLE_EQ(keeper.ValueAt(0.5), 2.0);
    EXPECT_DOUBLE_EQ(keeper.ValueAt(2.25), 1.25);
    EXPECT_DOUBLE_EQ(keeper.ValueAt(3.5), 2.0);
    EXPECT_EQ(keeper.ValueAt(4.0), 5.0);
    // The last sample is read exactly at xmax, and even the next larger double reads 0, as do
    // points before xmin and NaN.
    EXPECT_EQ(keeper.ValueAt(std::nextafter(4.0, 5.0)), 0.0);
    EXPECT_EQ(keeper.ValueAt(-1e-12), 0.0);
    EXPECT_EQ(keeper.ValueAt(std::nan("")), 0.0);
}

TEST_F(KeeperWithArray, ReadsTheCallersCurrentValues)
{
    data[1] = 10;
    EXPECT_DOUBLE_EQ(keeper.ValueAt(1.0), 10.0);
    // Ymax still reads 5 after the change because the range is set when the series is loaded.
    EXPECT_EQ(keeper.GetYmax(), 5.0); // the range is found at load time only
}

TEST_F(KeeperWithArray, EvenAndOddExtension)
{
    keeper.SetSymmetry(TKeeper::SymmetryEven);
    EXPECT_DOUBLE_EQ(keeper.ValueAt(-1.5), keeper.ValueAt(1.5));
    // Even extension mirrors the curve, so x = 0 reads the first sample.
    EXPECT_DOUBLE_EQ(keeper.ValueAt(0.0), 1.0);
    keeper.SetSymmetry(TKeeper::SymmetryOdd);
    EXPECT_DOUBLE_EQ(keeper.ValueAt(-1.5), -keeper.ValueAt(1.5));
    // Under odd extension x = 0 reads -1, the negated first sample; -4 mirrors xmax to -5, and
    // -4.5 lies beyond the mirror and reads 0.
    EXPECT_DOUBLE_EQ(keeper.ValueAt(0.0), -1.0);
    EXPECT_DOUBLE_EQ(keeper.ValueAt(-4.0), -5.0);
    EXPECT_EQ(keeper.ValueAt(-4.5), 0.0);
}

TEST_F(KeeperWithArray, ScaleMultipliesAndZeroIsIgnored)
{
    keeper.SetScale(2.0);
    // A scale of zero is ignored and the previous factor stays.
    keeper.SetScale(0.0);
    EXPECT_EQ(keeper.GetScale(), 2.0);
    // Values are multiplied by the scale: 2·2 = 4 at 0.5, and 2·5 = 10 at xmax.
    EXPECT_DOUBLE_EQ(keeper.ValueAt(0.5), 4.0);
    EXPECT_DOUBLE_EQ(keeper.ValueAt(4.0), 10.0);
}

TEST_F(KeeperWithArray, ReloadReturnsFormAndScaleButKeepsAppearance)
{
    keeper.SetPeriodic(10);
    keeper.SetScale(3);
    keeper.SetSymmetry(TKeeper::SymmetryEven);
    keeper.SetColor(clRed);
    keeper.Hide();
    keeper.SetMarks(true);
    // Reloading returns form, period and scale to continuous, 0 and 1, while symmetry, colour,
    // visibility and marks stay as set.
    keeper.SetArray(data, 5, 0.0, 4.0);
    EXPECT_EQ(keeper.GetForm(), TKeeper::FormContinuous);
    EXPECT_EQ(keeper.GetPeriod(), 0.0);
    EXPECT_EQ(keeper.GetScale(), 1.0);
    EXPECT_EQ(keeper.GetSymmetry(), TKeeper::SymmetryEven);
    EXPECT_EQ(keeper.GetColor(), clRed);
    EXPECT_FALSE(keeper.IsVisible());
    EXPECT_EQ(keeper.GetPenWidth(), 2);
}

TEST_F(KeeperWithArray, ReadingTheWrongFormIsReported)
{
    // Reading the wrong way returns 0 and reports one message each time.
    EXPECT_EQ(keeper.SampleAt(1), 0.0);
    keeper.SetDiscrete();
    EXPECT_EQ(keeper.ValueAt(1.0), 0.0);
    ASSERT_EQ(capture.messages().size(), 2u);
    EXPECT_EQ(capture.messages()[0], "Keeper:Попытка считать непрерывный график как дискретный");
    EXPECT_EQ(capture.messages()[1], "Keeper:Попытка считать дискретный график как непрерывный");
}

TEST_F(KeeperWithArray, DiscreteReadingMarksOuterSamples)
{
    keeper.SetDiscrete();
    keeper.SetMarks(true);
    keeper.SetHideOuterMarks(true);
    // MarkVisible tells whether the sample last read may carry a mark: true inside the data, false
    // for indices 5 and -1 when outer marks are hidden.
    EXPECT_EQ(keeper.SampleAt(4), 5.0);
    EXPECT_TRUE(keeper.MarkVisible());
    EXPECT_EQ(keeper.SampleAt(5), 0.0);
    EXPECT_FALSE(keeper.MarkVisible());
    EXPECT_EQ(keeper.SampleAt(0), 1.0);
    EXPECT_TRUE(keeper.MarkVisible());
    EXPECT_EQ(keeper.SampleAt(-1), 0.0);
    EXPECT_FALSE(keeper.MarkVisible());
    keeper.SetHideOuterMarks(false);
    // Showing outer marks again makes the mark visible even after an outer read.
    EXPECT_TRUE(keeper.MarkVisible());
}

TEST_F(KeeperWithArray, DiscreteSymmetryNeverNegatesSampleZero)
{
    keeper.SetDiscrete();
    keeper.SetSymmetry(TKeeper::SymmetryOdd);
    // Sample 0 is its own mirror, so odd extension leaves it at 1; index -2 mirrors to sample 2,
    // giving -2 under odd and 2 under even extension.
    EXPECT_EQ(keeper.SampleAt(0), 1.0);
    EXPECT_EQ(keeper.SampleAt(-2), -2.0);
    keeper.SetSymmetry(TKeeper::SymmetryEven);
    EXPECT_EQ(keeper.SampleAt(-2), 2.0);
    // The lowest int, whose negation does not fit in an int, reads 0.
    EXPECT_EQ(keeper.SampleAt(std::numeric_limits<int>::min()), 0.0);
}

TEST(Keeper, PeriodicDiscreteUsesAtLeastTheCount)
{
    const double v[8] = {0, 10, 20, 30, 40, 50, 60, 70};
    TKeeper k;
    k.SetArray(v, 8, 0, 7);
    // A requested period shorter than the data is raised to the sample count, 8.
    k.SetPeriodicDiscrete(3);
    EXPECT_EQ(k.GetPeriod(), 8.0);
    EXPECT_EQ(k.SampleAt(9), 10.0);
    EXPECT_EQ(k.SampleAt(-1), 70.0);
    // Indices reduce modulo 8 into 0..7: 9 → 1 gives 10; -1 and -17 → 7 give 70; the largest int
    // gives 2147483647 mod 8 = 7.
    EXPECT_EQ(k.SampleAt(-17), 70.0);
    EXPECT_EQ(k.SampleAt(std::numeric_limits<int>::max()), v[std::numeric_limits<int>::max() % 8]);
    k.SetPeriodicDiscrete(10);
    EXPECT_EQ(k.SampleAt(9), 0.0); // inside the period, beyond the data
    // With period 10, index 12 reduces to 2 and reads 20.
    EXPECT_EQ(k.SampleAt(12), 20.0);
}

// A triangle on [1, 3] (0 at the ends, 1 at 2) repeated with period 2: x
// is reduced relative to the start of the data, so x = 2 (the period
// itself) is the peak, not the start.
struct PeriodicCase
{
    const char *name;
    double x;
    double expected;
};

class PeriodicTriangleFromOne : public testing::TestWithParam<PeriodicCase>
{
};

TEST_P(PeriodicTriangleFromOne, ReducesRelativeToXmin)
{
    TKeeper k;
    // 201 samples over [1, 3] give a step of 0.01, so the triangle's peak falls exactly on a
    // sample.
    k.SetFunction([](double x) { return 1.0 - std::fabs(x - 2.0); }, 201, 1.0, 3.0);
    k.SetPeriodic(2.0);
    // The reduction itself rounds: a few units of 1e-16 of the period.
    EXPECT_NEAR(k.ValueAt(GetParam().x), GetParam().expected, 1e-12) << GetParam().x;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodicTriangleFromOne,
    testing::Values(PeriodicCase{"JustBeforeThePeriod", 1.999, 0.999}, PeriodicCase{"AtThePeriod", 2.0, 1.0},
                    PeriodicCase{"JustAfterThePeriod", 2.001, 0.999}, PeriodicCase{"AtXmin", 1.0, 0.0},
                    PeriodicCase{"AtXminPlusPeriod", 3.0, 0.0}, PeriodicCase{"OnAQuarter", 1.5, 0.5},
                    PeriodicCase{"NextPeriodPeak", 4.0, 1.0}, PeriodicCase{"NextPeriodQuarter", 4.5, 0.5},
                    PeriodicCase{"BeforeXmin", 0.5, 0.5}, PeriodicCase{"AtZero", 0.0, 1.0},
                    PeriodicCase{"FarAhead", 12.25, 0.75}),
    [](const testing::TestParamInfo<PeriodicCase> &info) { return std::string(info.param.name); });

TEST(Keeper, PeriodicContinuousRepeatsTheCurve)
{
    const double v[3] = {0, 1, 0};
    TKeeper k;
    k.SetArray(v, 3, 0, 2);
    k.SetPeriodic(2);
    EXPECT_NEAR(k.ValueAt(2.0), k.ValueAt(0.0), 1e-12);
    // Period 2 over [0, 2]: 5 reduces to 1, the peak; -0.5 and 3.5 both reduce to 1.5, halfway
    // down.
    EXPECT_NEAR(k.ValueAt(5.0), 1.0, 1e-12);
    EXPECT_NEAR(k.ValueAt(-0.5), 0.5, 1e-12);
    EXPECT_NEAR(k.ValueAt(3.5), 0.5, 1e-12);
    k.SetPeriodic(0.5); // shorter than the data: the data's span
    EXPECT_EQ(k.GetPeriod(), 2.0);
    // A NaN period is ignored and the period stays 2.
    k.SetPeriodic(std::nan(""));
    EXPECT_EQ(k.GetPeriod(), 2.0);
    // The comparison fails only for NaN, so a far-off x must still reduce to a number.
    EXPECT_EQ(k.ValueAt(1e300), k.ValueAt(1e300)); // a number, not NaN
}

TEST(Keeper, ConstantSeries)
{
    TKeeper k;
    k.SetConstant(0.0, 3, -1);
    // The test expects 10 samples here, with xmin taken from the third argument.
    EXPECT_EQ(k.GetCount(), 10);
    EXPECT_EQ(k.GetYmin(), 0.0);
    EXPECT_EQ(k.GetYmax(), 0.0);
    EXPECT_EQ(k.GetXmin(), -1.0);
    k.SetConstant(-2.0, 0, 1);
    // The expected range for a constant v is 0.9·v to 1.1·v: -1.8 and -2.2 for -2, and 0 and 0 for
    // 0.
    EXPECT_DOUBLE_EQ(k.GetYmin(), -1.8);
    EXPECT_DOUBLE_EQ(k.GetYmax(), -2.2);
    k.SetScale(3);
    // Scale 3 gives -6 inside the data; 1.5 lies beyond it and reads 0.
    EXPECT_EQ(k.ValueAt(0.5), -6.0);
    EXPECT_EQ(k.ValueAt(1.5), 0.0);
    k.SetDiscrete();
    // Ten samples are indexed 0..9, so index 10 lies outside and reads 0.
    EXPECT_EQ(k.SampleAt(9), -6.0);
    EXPECT_EQ(k.SampleAt(10), 0.0);
}

TEST(Keeper, FunctionSeriesSamplesItsRangeAtEveryPoint)
{
    TKeeper k;
    // Five points over [0, π] fall at 0, π/4, π/2, 3π/4 and π; the range is taken from these
    // values.
    k.SetFunction([](double x) { return std::sin(x); }, 5, 0, 3.14159265358979323846);
    EXPECT_NEAR(k.GetYmin(), 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(k.GetYmax(), 1.0); // x = π/2 is the middle point
    EXPECT_DOUBLE_EQ(k.ValueAt(1.0), std::sin(1.0));
    k.SetDiscrete();
    EXPECT_DOUBLE_EQ(k.SampleAt(1), std::sin(3.14159265358979323846 / 4));

    MessageCapture capture;
    // An empty function is refused with one message and the keeper keeps its discrete form.
    k.SetFunction(TSignalFunction(), 5, 0, 1);
    EXPECT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(k.GetForm(), TKeeper::FormDiscrete); // unchanged
}

TEST(Keeper, FlatSeriesGetsAMinimalRange)
{
    const double v[4] = {2, 2, 2, 2};
    TKeeper k;
    k.SetArray(v, 4, 0, 1);
    EXPECT_EQ(k.GetYmin(), 2.0);
    // With all values equal, ymax is set 1e-5 above ymin so the range is never empty.
    EXPECT_EQ(k.GetYmax(), 2.0 + 1e-5);
    k.SetFunction([](double) { return -3.0; }, 7, 0, 1);
    EXPECT_EQ(k.GetYmax(), -3.0 + 1e-5);
}

TEST(Keeper, SwappedBoundsAreOrdered)
{
    const double v[2] = {1, 2};
    TKeeper k;
    // Bounds given as 5, 1 are stored as 1, 5; the step is (5 - 1)/(2 - 1) = 4, and the midpoint 3
    // reads (1 + 2)/2.
    k.SetArray(v, 2, 5, 1);
    EXPECT_EQ(k.GetXmin(), 1.0);
    EXPECT_EQ(k.GetXmax(), 5.0);
    EXPECT_EQ(k.GetStep(), 4.0);
    EXPECT_DOUBLE_EQ(k.ValueAt(3.0), 1.5);
}

// A single sample gets the whole span as its step, so that every loop that
// advances by the step ends, and reads as a ramp from the sample to zero.
TEST(Keeper, OneSampleSeriesHasAFiniteStep)
{
    const double v[1] = {4};
    TKeeper k;
    k.SetArray(v, 1, 0, 2);
    EXPECT_EQ(k.GetStep(), 2.0);
    EXPECT_EQ(k.ValueAt(0.0), 4.0);
    // The ramp from 4 at 0 to 0 at 2 reads 2 at x = 1.
    EXPECT_DOUBLE_EQ(k.ValueAt(1.0), 2.0);
    EXPECT_EQ(k.ValueAt(2.0), 0.0);
    int steps = 0;
    for (double x = k.GetXmin(); x <= k.GetXmax(); x += k.GetStep())
        ++steps;
    // A step of 2 over [0, 2] visits x = 0 and x = 2, so the loop ends after two passes.
    EXPECT_EQ(steps, 2);
}

TEST(Keeper, ListLinksAndDefaults)
{
    TKeeper a, b;
    EXPECT_EQ(a.GetNext(), nullptr);
    // A fresh keeper starts at xmin -1, step 0.1, black, with no mark visible and no next link.
    EXPECT_EQ(a.GetXmin(), -1.0);
    EXPECT_EQ(a.GetStep(), 0.1);
    EXPECT_EQ(a.GetColor(), clBlack);
    EXPECT_FALSE(a.MarkVisible());
    a.SetNext(&b);
    a.SetIndex(3);
    EXPECT_EQ(a.GetNext(), &b);
    EXPECT_EQ(a.GetIndex(), 3);
    a.ClearNext();
    EXPECT_EQ(a.GetNext(), nullptr);
}

} // namespace
} // namespace orvane
