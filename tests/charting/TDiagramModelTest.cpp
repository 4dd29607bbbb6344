// The chart's coordinate model: ranges, precision, limits, zoom steps,
// keeper list (own and linked), mapping and layout numbers.
#include "charting/TDiagramModel.h"

#include "support/MessageCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace orvane {
namespace {

using test::MessageCapture;

// Counts the redraws the model asks for.
class CountingDiagram : public TDiagramModel
{
public:
    void ShowDiagram() override { ++redraws; }
    int redraws = 0;
};

// Every character 6 pixels wide, every text 13 high, the title font larger.
class FixedMeasure : public TTextMeasure
{
public:
    int TextWidth(TDiagramFont, const std::string &text) const override
    {
        return 6 * static_cast<int>(text.size());
    }
    int TextHeight(TDiagramFont, const std::string &) const override { return 13; }
    int FontSize(TDiagramFont font) const override { return font == TDiagramFont::Name ? 10 : 8; }
};

TEST(DiagramRange, SwapsRefusesNarrowAndClampsToLimits)
{
    CountingDiagram d;
    d.SetRangeX(2, 1);
    EXPECT_EQ(d.GetXmin(), 1);
    EXPECT_EQ(d.GetXmax(), 2);
    EXPECT_EQ(d.GetPrecisionX(), 1);
    const int before = d.redraws;
    d.SetRangeX(0, 5e-7);
    EXPECT_EQ(d.GetXmin(), 1);
    EXPECT_EQ(d.redraws, before);
    d.SetRangeX(-1e6, 1e6);
    EXPECT_EQ(d.GetXmin(), -100000);
    EXPECT_EQ(d.GetXmax(), 100000);
    EXPECT_EQ(d.GetPrecisionX(), 0);
    d.SetRangeY(std::nan(""), 1);
    EXPECT_EQ(d.GetYmin(), -1);
}

TEST(DiagramRange, PrecisionFollowsTheWidth)
{
    CountingDiagram d;
    const struct
    {
        double width;
        int precision;
    } cases[] = {{10, 0}, {9.99, 1}, {0.5, 2}, {0.05, 3}, {0.005, 4}, {5e-4, 5}, {5e-5, 6}, {5e-6, 7}};
    for (const auto &c : cases) {
        d.SetRangeY(0, c.width);
        EXPECT_EQ(d.GetPrecisionY(), c.precision) << c.width;
    }
    d.SetPrecisionX(-12);
    EXPECT_EQ(d.GetPrecisionX(), 7);
}

TEST(DiagramRange, RangeBeyondALimitIsRefusedNotInverted)
{
    CountingDiagram d;
    d.SetLimitX(0, 10);
    d.SetRangeX(20, 30);
    EXPECT_LT(d.GetXmin(), d.GetXmax());
    EXPECT_GE(d.GetXmin(), 0);
    EXPECT_LE(d.GetXmax(), 10);
    d.SetRangeX(9.9999999, 11); // squeezed below 1e-6 by the limit: stored
    EXPECT_EQ(d.GetXmin(), 9.9999999);
    EXPECT_EQ(d.GetXmax(), 10);
}

TEST(DiagramLimits, PullTheRangeInside)
{
    CountingDiagram d;
    d.SetLimitX(0, 10);
    EXPECT_EQ(d.GetXmin(), 0);
    EXPECT_EQ(d.GetXmax(), 1);
    EXPECT_EQ(d.GetLimitXmin(), 0);
    EXPECT_EQ(d.GetPrecisionX(), 1);
    const int before = d.redraws;
    d.SetLimitX(5, 5);
    d.SetLimitX(-3, 20); // range already inside: no redraw
    EXPECT_EQ(d.redraws, before);
    EXPECT_EQ(d.GetLimitXmin(), -3);

    d.SetLimitYmin(-0.5);
    EXPECT_EQ(d.GetYmin(), -0.5);
    d.SetLimitY(3e5, -3e5);
    EXPECT_EQ(d.GetLimitYmin(), -100000);
    EXPECT_EQ(d.GetLimitYmax(), 100000);
    d.SetLimitY(2e5, 3e5); // both beyond the hard bound
    EXPECT_EQ(d.GetLimitYmin(), -100000);
}

TEST(DiagramLimits, RangeWhollyOutsideTakesTheLimits)
{
    CountingDiagram d;
    d.SetLimitX(5, 10);
    EXPECT_EQ(d.GetXmin(), 5);
    EXPECT_EQ(d.GetXmax(), 10);
}

TEST(DiagramZoom, StepsByWidthAndPrecision)
{
    CountingDiagram d;
    d.SetRangeX(0, 1);
    d.SetPrecisionX(2);
    d.IncreaseXmin();
    EXPECT_DOUBLE_EQ(d.GetXmin(), 0.01);
    EXPECT_EQ(d.GetPrecisionX(), 2);
    d.SetRangeX(0, 500);
    d.IncreaseXmin();
    EXPECT_EQ(d.GetXmin(), 10);
    d.SetRangeX(0, 1000);
    EXPECT_EQ(d.GetPrecisionX(), 0);
    d.IncreaseXmin();
    EXPECT_EQ(d.GetXmin(), 1);
    d.SetRangeY(0, 5000);
    d.ReduceYmax();
    EXPECT_EQ(d.GetYmax(), 4900);
    d.SetRangeY(0, 50000);
    d.IncreaseYmin();
    EXPECT_EQ(d.GetYmin(), 1000);
    EXPECT_EQ(TDiagramModel::ZoomStep(200000, 0), 10000);
    EXPECT_EQ(TDiagramModel::ZoomStep(1000, 3), 0.001);
}

TEST(DiagramZoom, StepPastTheOtherBoundSwaps)
{
    CountingDiagram d;
    d.SetRangeX(0, 0.05);
    d.SetPrecisionX(1);
    d.IncreaseXmin(); // 0.1 > 0.05: the two are swapped
    EXPECT_DOUBLE_EQ(d.GetXmin(), 0.05);
    EXPECT_DOUBLE_EQ(d.GetXmax(), 0.1);
}

class DiagramKeepers : public testing::Test
{
protected:
    CountingDiagram d;
    MessageCapture capture;
};

TEST_F(DiagramKeepers, ListGrowsAndRenumbers)
{
    EXPECT_EQ(d.GetKeeperListLength(), 1);
    d.NewKeeperList(3);
    EXPECT_EQ(d.GetKeeperListLength(), 3);
    TKeeper *second = d.GetKeeper(2);
    ASSERT_NE(second, nullptr);
    d.DeleteKeeper(1);
    EXPECT_EQ(d.GetKeeperListLength(), 2);
    EXPECT_EQ(d.GetKeeper(1), second);
    EXPECT_EQ(second->GetIndex(), 1);
    EXPECT_EQ(d.GetKeeper(2), nullptr);
    EXPECT_EQ(d.NewKeeper(), 2);
    TKeeper *k = d.PNewKeeper();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->GetIndex(), 3);
    d.NewKeeperList(1);
    EXPECT_EQ(d.GetKeeperListLength(), 1);
    EXPECT_TRUE(capture.messages().empty());
}

TEST_F(DiagramKeepers, BaseKeeperCannotBeDeleted)
{
    d.DeleteKeeper(0);
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0], "Diagram: Попытка удалить базовый график отменена.");
    EXPECT_NE(d.GetKeeper(0), nullptr);
    TKeeper stranger;
    d.PDeleteKeeper(&stranger); // not in the list: ignored
    d.PDeleteKeeper(nullptr);
    EXPECT_EQ(capture.messages().size(), 1u);
}

TEST_F(DiagramKeepers, AutoRangesCoverEveryKeeper)
{
    const double a[3] = {1, 5, 2};
    const double b[2] = {-4, 0};
    d.NewKeeperList(2);
    d.GetKeeper(0)->SetArray(a, 3, 0, 2);
    d.GetKeeper(1)->SetArray(b, 2, -6, 1);
    d.GetKeeper(1)->Hide();
    d.AutoRangeX();
    EXPECT_EQ(d.GetXmin(), -6);
    EXPECT_EQ(d.GetXmax(), 2);
    d.AutoRangeY();
    EXPECT_EQ(d.GetYmin(), -4);
    EXPECT_EQ(d.GetYmax(), 5);
    d.AutoRangeXAverage();
    EXPECT_EQ(d.GetXmin(), -3);
    EXPECT_EQ(d.GetXmax(), 1.5);
    d.AutoRangeYAverage();
    EXPECT_EQ(d.GetYmin(), -1.5);
    EXPECT_EQ(d.GetYmax(), 2.5);
}

TEST_F(DiagramKeepers, LinkedListIsReadButNeverDestroyed)
{
    auto source = std::make_unique<CountingDiagram>();
    source->NewKeeperList(3);
    const double v[2] = {0, 9};
    source->GetKeeper(2)->SetArray(v, 2, 0, 50);
    {
        CountingDiagram zoom;
        zoom.GetKeeper(0)->Hide();
        zoom.GetKeeper(0)->SetNext(source->GetKeeper(0));
        EXPECT_EQ(zoom.GetKeeperListLength(), 4);
        EXPECT_NE(zoom.GetKeeper(0), source->GetKeeper(0)); // index 0 is its own base
        zoom.AutoRangeX();
        EXPECT_EQ(zoom.GetXmax(), 50);
        zoom.PDeleteKeeper(source->GetKeeper(1)); // another diagram's keeper: ignored
        EXPECT_EQ(source->GetKeeperListLength(), 3);
    } // zoom destroyed while still linked
    EXPECT_EQ(source->GetKeeperListLength(), 3);
    EXPECT_EQ(source->GetKeeper(2)->GetXmax(), 50);
}

TEST_F(DiagramKeepers, KeepersAppendedToALinkedListAreUnlinkedWhenDestroyed)
{
    CountingDiagram source;
    source.NewKeeperList(2);
    {
        CountingDiagram other;
        other.GetKeeper(0)->SetNext(source.GetKeeper(0));
        other.NewKeeper(); // appended at the end of the source's list
        EXPECT_EQ(source.GetKeeperListLength(), 3);
    }
    EXPECT_EQ(source.GetKeeperListLength(), 2);
    EXPECT_EQ(source.GetKeeper(1)->GetNext(), nullptr);
}

class DiagramLayout : public testing::Test
{
protected:
    void SetUp() override { d.Layout(400, 300, measure); }
    CountingDiagram d;
    FixedMeasure measure;
};

// hY 13, halfH 6; availW 400 − 6, availH 294; cw 6; digits 4 and 4, so
// labelWX = labelWY = 24 and the labels fit.
TEST_F(DiagramLayout, NetAndMappingArea)
{
    EXPECT_TRUE(d.LabelsShown());
    EXPECT_EQ(d.Get_xb_net(), 31);
    EXPECT_EQ(d.Get_yb_net(), 13);
    EXPECT_EQ(d.Get_w_net(), 350);
    EXPECT_EQ(d.Get_h_net(), 267);
    EXPECT_EQ(d.Get_x0_out(), 37);
    EXPECT_EQ(d.Get_y0_out(), 26);
    EXPECT_EQ(d.Get_w_out(), 338);
    EXPECT_EQ(d.Get_h_out(), 241);
    EXPECT_EQ(d.Get_xe_net(), 381);
    EXPECT_EQ(d.Get_ye_net(), 280);
}

TEST_F(DiagramLayout, SmallPictureHasNoLabelsAndTheNetIsTheMappingArea)
{
    d.Layout(90, 300, measure);
    EXPECT_FALSE(d.LabelsShown());
    EXPECT_EQ(d.Get_xb_net(), 2);
    EXPECT_EQ(d.Get_x0_out(), d.Get_xb_net());
    EXPECT_EQ(d.Get_w_out(), d.Get_w_net());
    EXPECT_EQ(d.Get_h_out(), d.Get_h_net());
}

TEST_F(DiagramLayout, MappingTruncatesTowardZero)
{
    EXPECT_EQ(d.MathToPhisX(d.GetXmin()), d.Get_x0_out());
    EXPECT_EQ(d.MathToPhisX(d.GetXmax()), d.Get_x0_out() + d.Get_w_out());
    EXPECT_EQ(d.MathToPhisY(d.GetYmax()), d.Get_y0_out());
    EXPECT_EQ(d.MathToPhisY(d.GetYmin()), d.Get_y0_out() + d.Get_h_out());
    // Positions 99.7 and −0.7 give 99 and 0.
    const double perPixel = 2.0 / d.Get_w_out();
    EXPECT_EQ(d.MathToPhisX(-1 + (99.7 - 37) * perPixel), 99);
    EXPECT_EQ(d.MathToPhisX(-1 + (-0.7 - 37) * perPixel), 0);
    EXPECT_EQ(d.MathToPhisX(-1 + (-1.7 - 37) * perPixel), -1);
    EXPECT_DOUBLE_EQ(d.PhisToMathX(37), -1.0);
    EXPECT_DOUBLE_EQ(d.PhisToMathY(26 + 241), -1.0);
    EXPECT_LT(d.MathToPhisY(1e300), -1000000);
    EXPECT_LT(d.MathToPhisX(std::nan("")), 0);
}

TEST_F(DiagramLayout, AxesOfTheDefaultRange)
{
    TAxisTicks x, y;
    d.PrepareAxes(400, 300, measure, x, y);
    // x: fit 338 / 28.8 = 11.7 intervals: step 0.2; y: 241 / 16.9 = 14.3: step 0.2.
    EXPECT_DOUBLE_EQ(x.step, 0.2);
    EXPECT_DOUBLE_EQ(y.step, 0.2);
    ASSERT_EQ(x.major.size(), 11u);
    EXPECT_DOUBLE_EQ(x.major.front(), -1.0);
    EXPECT_NEAR(x.major.back(), 1.0, 1e-12);
    EXPECT_EQ(d.GetPrecisionX(), 1);
    // Minor ticks every 0.04 from −1.04 (x) and −1 (y) up to about 1.
    EXPECT_DOUBLE_EQ(x.minor.front(), -1.04);
    EXPECT_DOUBLE_EQ(y.minor.front(), -1.0);
    EXPECT_EQ(x.minor.size(), y.minor.size() + 1);
    EXPECT_NEAR(x.minor.back(), 1.0, 0.041);
}

// A chart drawn while too small for labels keeps its precisions, so that it
// shows ordinary labels once it has its size.
TEST_F(DiagramLayout, HiddenLabelsLeaveThePrecisions)
{
    TAxisTicks x, y;
    d.PrepareAxes(90, 300, measure, x, y);
    EXPECT_EQ(d.GetPrecisionX(), 1);
    EXPECT_EQ(d.GetPrecisionY(), 1);
    EXPECT_TRUE(x.minor.empty());
    d.PrepareAxes(400, 300, measure, x, y);
    EXPECT_EQ(d.GetPrecisionX(), 1);
}

// The x label's digit count trunc(log10(max(|Xmin|, |Xmax|))) + PrecisionX
// + 3 and the step it leads to, worked by hand for the fixed measure
// (cw 6, hY 13, name 6 wide, height 300): labelWX = 6·digits, xb_net =
// 31, w_net = trunc(width − 6 − 31 − labelWX/2 − 1), w_out = w_net − 12,
// fit = w_out / (1.2·labelWX), step the first 10^k·T[i] with fit ≥
// w·10^−k / T[i].
struct SmallRangeCase
{
    const char *name;
    double xmin, xmax;
    int precision; // set after the range; −1 keeps the range's own
    int width;
    int digits;
    double step;
};

class SmallXRange : public testing::TestWithParam<SmallRangeCase>
{
};

TEST_P(SmallXRange, DigitCountAndStepFollowTheRule)
{
    const SmallRangeCase c = GetParam();
    CountingDiagram d;
    FixedMeasure measure;
    d.SetRangeX(c.xmin, c.xmax);
    if (c.precision >= 0)
        d.SetPrecisionX(c.precision);
    TAxisTicks x, y;
    d.PrepareAxes(c.width, 300, measure, x, y);
    EXPECT_EQ(d.LabelWidthX(), 6 * c.digits);
    EXPECT_DOUBLE_EQ(x.step, c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallXRange,
    testing::Values(
        // Precision 3, digits −2 + 3 + 3 = 4: w_out 338, fit 11.7 ≥ 1/0.1: step 0.001.
        SmallRangeCase{"HundredthOn400", 0.0, 0.01, -1, 400, 4, 0.001},
        // Precision 2, digits −1 + 2 + 3 = 4: w_out 578, fit 20.07 ≥ 1/0.05: step 0.005.
        SmallRangeCase{"TenthAroundZeroOn640", -0.05, 0.05, -1, 640, 4, 0.005},
        // log10 0.5 truncates to 0: precision 2, digits 0 + 2 + 3 = 5;
        // w_net 347, w_out 335, fit 9.3; k = 0, 0.5/0.1 = 5: step 0.1.
        SmallRangeCase{"HalfOn400", 0.0, 0.5, -1, 400, 5, 0.1},
        // Precision 4, digits −2 + 4 + 3 = 5: fit 9.3; k = −2, scaled 0.2,
        // 0.2/0.05 = 4: step 0.0005.
        SmallRangeCase{"TwoThousandthsOn400", 0.0, 0.002, -1, 400, 5, 0.0005},
        // Precision 0 set by hand: −6 + 0 + 3 = −3 is raised to 0 + 3 = 3;
        // w_net = trunc(394 − 31 − 9 − 1) = 353, w_out 341, fit 341/21.6 =
        // 15.8; w = 1e-6, k = −6, scaled 1 ≥ 1/0.1: step 1e-7.
        SmallRangeCase{"NegativeCountIsRaised", -5e-7, 5e-7, 0, 400, 3, 1e-7},
        // Bounds beyond 1: 3 + 0 + 3 = 6; w_net 344, w_out 332, fit 7.7;
        // k = 3, 1/0.2 = 5: step 200.
        SmallRangeCase{"ThousandOn400", 0.0, 1000.0, -1, 400, 6, 200.0}),
    [](const testing::TestParamInfo<SmallRangeCase> &info) { return std::string(info.param.name); });

TEST(DiagramText, Num2char)
{
    EXPECT_EQ(TDiagramModel::num2char(1.5, 8), "1.500000e+00");
    EXPECT_EQ(TDiagramModel::num2char(1.5, -1), "1.500000e+00");
    EXPECT_EQ(TDiagramModel::num2char(-0.25, 3), "-0.250");
    EXPECT_EQ(TDiagramModel::num2char(1234.5678, 0), "1235");
}

} // namespace
} // namespace orvane
