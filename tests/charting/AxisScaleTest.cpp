// Axis graduation: step choice, first tick, tick runs, label texts and the
// precision adaptation.
#include "charting/AxisScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane {
namespace {

struct StepCase
{
    const char *name;
    double width;
    double fit;
    double step;
};

class MajorStepCases : public testing::TestWithParam<StepCase>
{
};

TEST_P(MajorStepCases, SmallestFittingStepOfTheDecade)
{
    const StepCase c = GetParam();
    EXPECT_DOUBLE_EQ(AxisScale::MajorStep(c.width, c.fit), c.step);
}

// Width 2 with fit 300/36 ≈ 8.33 takes step 0.5, giving 4 intervals, because 0.2 would give 10,
// more than fit allows. When there is too little room, negative room or NaN room, width 2 falls
// back to step 5; infinite room stops at 0.05.
INSTANTIATE_TEST_SUITE_P(
    Cases, MajorStepCases,
    testing::Values(StepCase{"Net300Labels30", 2, 300 / 36.0, 0.5}, StepCase{"RoomyNet", 2, 11.7, 0.2},
                    StepCase{"VeryRoomy", 2, 1000, 0.05}, StepCase{"Decade", 20, 5, 5},
                    StepCase{"SmallWidth", 0.03, 8, 0.005}, StepCase{"NothingFits", 2, 0.1, 5},
                    StepCase{"NegativeRoom", 2, -3, 5}, StepCase{"NoRoomAtAll", 2, std::nan(""), 5},
                    StepCase{"InfiniteRoom", 2, INFINITY, 0.05}),
    [](const testing::TestParamInfo<StepCase> &info) { return std::string(info.param.name); });

// Zero and negative bounds that are multiples of the step are ticks themselves; 1.2 rises to the
// next multiple, 1.5.
TEST(AxisScale, FirstTick)
{
    EXPECT_DOUBLE_EQ(AxisScale::FirstTick(-1, 0.5, 0.002), -1.0);
    EXPECT_DOUBLE_EQ(AxisScale::FirstTick(-0.9, 0.5, 0.002), -0.5);
    EXPECT_DOUBLE_EQ(AxisScale::FirstTick(-1.0005, 0.5, 0.002), -1.0); // within eps of a multiple
    EXPECT_DOUBLE_EQ(AxisScale::FirstTick(0, 0.5, 0.002), 0.0);
    EXPECT_DOUBLE_EQ(AxisScale::FirstTick(1, 0.5, 0.002), 1.5); // a positive multiple gets no tick
    EXPECT_DOUBLE_EQ(AxisScale::FirstTick(1.2, 0.5, 0.002), 1.5);
}

TEST(AxisScale, MajorTicksRunToTheMaximumPlusEps)
{
    // The run goes to max + eps, so 1.0 is included: −1, −0.5, 0, 0.5 and 1 make five ticks.
    const std::vector<double> t = AxisScale::MajorTicks(-1, 1, 0.5, 0.002);
    ASSERT_EQ(t.size(), 5u);
    EXPECT_DOUBLE_EQ(t.front(), -1.0);
    EXPECT_DOUBLE_EQ(t[2], 0.0);
    EXPECT_DOUBLE_EQ(t.back(), 1.0);
}

TEST(AxisScale, MinorTicksStartOneFifthLowerOnX)
{
    // On x the run starts a fifth of the step (0.1) below −1, which gives one tick more than y,
    // whose run starts at the minimum itself.
    const std::vector<double> x = AxisScale::MinorTicks(-1, 1, 0.5, true);
    const std::vector<double> y = AxisScale::MinorTicks(-1, 1, 0.5, false);
    EXPECT_DOUBLE_EQ(x.front(), -1.1);
    EXPECT_DOUBLE_EQ(y.front(), -1.0);
    EXPECT_EQ(x.size(), y.size() + 1);
    EXPECT_LE(x.back(), 1.0);
    // With a minimum of 1, the x run starts at 1.1.
    const std::vector<double> positive = AxisScale::MinorTicks(1, 2, 0.5, true);
    EXPECT_DOUBLE_EQ(positive.front(), 1.1);
}

TEST(AxisScale, TickRunsEndWhenTheStepIsLostInRounding)
{
    // Near 1e5 a step of 1e-13 is below the spacing of doubles, so adding it leaves the value
    // unchanged; the run must still end and not loop.
    const std::vector<double> t = AxisScale::MajorTicks(1e5 - 1e-12, 1e5, 1e-13, 1e-15);
    EXPECT_LT(t.size(), 10001u);
}

TEST(AxisScale, LabelTexts)
{
    // Values within eps of zero print as zero; precision 8 switches to exponent form.
    EXPECT_EQ(AxisScale::LabelText(1e-4, 0.002, 3), "0.0");
    EXPECT_EQ(AxisScale::LabelText(-1e-4, 0.002, 0), "0");
    EXPECT_EQ(AxisScale::LabelText(-0.5, 0.002, 1), "-0.5");
    EXPECT_EQ(AxisScale::LabelText(0.25, 0.002, 8), "2.500000e-01");
}

TEST(AxisScale, PrecisionRisesUntilNeighboursDiffer)
{
    // 0.005 and 0.01 both print as 0.01 with two decimals.
    EXPECT_EQ(AxisScale::AdaptPrecision({0.005, 0.01, 0.015}, 1e-5, 2), 3);
    // These labels already differ with one decimal, so the precision stays at 1.
    EXPECT_EQ(AxisScale::AdaptPrecision({-1, -0.5, 0, 0.5, 1}, 0.002, 1), 1);
    // 1.5 and 2 both print as "2" without decimals.
    EXPECT_EQ(AxisScale::AdaptPrecision({1.5, 2, 2.5}, 0.001, 0), 1);
    // A label that is a prefix of the one before counts as alike.
    EXPECT_EQ(AxisScale::AdaptPrecision({10, 1}, 0.001, 0), 1);
}

TEST(AxisScale, NoTicksNoChange)
{
    // An empty tick list leaves the given precision.
    EXPECT_EQ(AxisScale::AdaptPrecision({}, 0.002, 1), 1);
}

// Precision rises no higher than 8.
TEST(AxisScale, PrecisionStopsAtEight)
{
    // Equal neighbours never differ, whatever the precision.
    EXPECT_EQ(AxisScale::AdaptPrecision({0.3, 0.3}, 1e-9, 0), 8);
}

} // namespace
} // namespace orvane
