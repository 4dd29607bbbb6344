// Ordering, extremes, combinatorics and the reconstruction kernel.
#include "spectral/Mathlib.h"
#include "spectral/ReconstructionKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane {
namespace {

// Order leaves the pair ascending and returns whether the two values differ, not whether it
// swapped them. The second call on the already ordered 1 and 3 still returns true, and only the
// equal pair 2 and 2 gives false.
TEST(MathlibOrdering, OrderReportsWhetherTheValuesDiffer)
{
    double a = 3, b = 1;
    EXPECT_TRUE(Mathlib::Order(a, b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    EXPECT_TRUE(Mathlib::Order(a, b));
    EXPECT_EQ(a, 1);
    double c = 2, d = 2;
    EXPECT_FALSE(Mathlib::Order(c, d));
}

// Each helper replaces the target only when the candidate lies strictly beyond it in its own
// direction, and returns whether it changed the target. Passing the value already held returns
// false, for double and int alike.
TEST(MathlibOrdering, RaiseAndLowerChangeOnlyInTheirDirection)
{
    double t = 1;
    EXPECT_FALSE(Mathlib::RaiseTo(0.5, t));
    EXPECT_TRUE(Mathlib::RaiseTo(2.0, t));
    EXPECT_EQ(t, 2.0);
    EXPECT_FALSE(Mathlib::LowerTo(2.0, t));
    EXPECT_TRUE(Mathlib::LowerTo(-1.0, t));
    EXPECT_EQ(t, -1.0);
    int i = 5;
    EXPECT_TRUE(Mathlib::RaiseTo(7, i));
    EXPECT_FALSE(Mathlib::RaiseTo(7, i));
    EXPECT_TRUE(Mathlib::LowerTo(-3, i));
    EXPECT_FALSE(Mathlib::LowerTo(-3, i));
    EXPECT_EQ(i, -3);
}

// A negative count is taken by its magnitude, so -3 scans {2, -1, 7}. A count of 1 makes the
// single element both the minimum and the maximum.
TEST(MathlibExtremes, ArrayUsesTheAbsoluteCount)
{
    const double a[] = {2, -1, 7, 3};
    double lo = 0, hi = 0;
    Mathlib::ArrayExtremes(a, -3, lo, hi);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, 7);
    Mathlib::ArrayExtremes(a, 1, lo, hi);
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 2);
}

// A null array or a zero count overwrites lo and hi with zero instead of leaving the earlier 5s in
// place.
TEST(MathlibExtremes, EmptyOrNullArrayGivesZeros)
{
    double lo = 5, hi = 5;
    Mathlib::ArrayExtremes(nullptr, 4, lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    const double a[] = {9};
    Mathlib::ArrayExtremes(a, 0, lo, hi);
    EXPECT_EQ(hi, 0);
}

// The order of the two ends must not change the result. With 31 points over [-1, 2] the step is
// 3/30 = 0.1, so x = 0 is hit exactly at the 11th point, giving the minimum -1. The maximum 3
// comes from the end x = 2.
TEST(MathlibExtremes, FunctionIsSampledFromBothEndsInEitherOrder)
{
    auto f = [](double x) { return x * x - 1; };
    double lo1, hi1, lo2, hi2;
    Mathlib::FunctionExtremes(f, -1, 2, 31, lo1, hi1);
    Mathlib::FunctionExtremes(f, 2, -1, 31, lo2, hi2);
    EXPECT_EQ(lo1, lo2);
    EXPECT_EQ(hi1, hi2);
    EXPECT_NEAR(lo1, -1.0, 1e-12); // x = 0 is the 11th point
    EXPECT_NEAR(hi1, 3.0, 1e-12);
}

// A count of 0 means 101 evaluations: the start and a hundred steps. When both ends are equal, f
// is evaluated only once.
TEST(MathlibExtremes, ZeroCountMeansAHundredPointsPlusTheStart)
{
    int calls = 0;
    auto f = [&calls](double x) {
        ++calls;
        return x;
    };
    double lo, hi;
    Mathlib::FunctionExtremes(f, 0, 1, 0, lo, hi);
    EXPECT_EQ(calls, 101);
    EXPECT_EQ(lo, 0);
    EXPECT_NEAR(hi, 1.0, 1e-12);

    calls = 0;
    Mathlib::FunctionExtremes(f, 0.5, 0.5, 10, lo, hi);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lo, 0.5);
}

struct BinomialCase
{
    int n, k;
    std::int64_t expected;
};

class MathlibBinomial : public testing::TestWithParam<BinomialCase>
{
};

// Binomial gives 0 when k exceeds n or when either argument is negative.
TEST_P(MathlibBinomial, MatchesTheHandValue)
{
    const BinomialCase c = GetParam();
    EXPECT_EQ(Mathlib::Binomial(c.n, c.k), c.expected) << "C(" << c.n << ", " << c.k << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, MathlibBinomial,
                         testing::Values(BinomialCase{4, 2, 6}, BinomialCase{10, 5, 252},
                                         BinomialCase{10, 0, 1}, BinomialCase{7, 7, 1},
                                         BinomialCase{12, 6, 924}, BinomialCase{20, 10, 184756},
                                         BinomialCase{3, 5, 0}, BinomialCase{-1, 0, 0},
                                         BinomialCase{5, -1, 0}));

// A result beyond the int64 range comes back as the int64 maximum. C(60, 30), about 1.18e17, still
// fits and must stay positive.
TEST(MathlibBinomial, HugeArgumentsSaturateInsteadOfOverflowing)
{
    EXPECT_EQ(Mathlib::Binomial(5000, 2500), std::numeric_limits<std::int64_t>::max());
    EXPECT_GT(Mathlib::Binomial(60, 30), 0);
}

// A negative argument acts by its magnitude, so -5 gives 120. Values up to 20 must be exact. From
// 21 on, the result is an approximation within one part in a thousand of the exact
// 51090942171709440000.
TEST(MathlibFactorial, TableUpToTwentyThenStirling)
{
    EXPECT_EQ(Mathlib::Factorial(0), 1.0L);
    EXPECT_EQ(Mathlib::Factorial(-5), 120.0L);
    EXPECT_EQ(Mathlib::Factorial(20), 2432902008176640000.0L);
    const long double exact21 = 51090942171709440000.0L;
    const long double stirling = Mathlib::Factorial(21);
    EXPECT_NE(stirling, exact21);
    EXPECT_LT(std::fabs(stirling / exact21 - 1), 1e-3L);
}

// Odd exponents give -1 and even ones give 1, including negative exponents.
TEST(MathlibSign, PowerOfMinusOne)
{
    EXPECT_EQ(Mathlib::MinusOnePower(-3), -1);
    EXPECT_EQ(Mathlib::MinusOnePower(0), 1);
    EXPECT_EQ(Mathlib::MinusOnePower(7), -1);
    EXPECT_EQ(Mathlib::MinusOnePower(-4), 1);
}

// The expected values fit a weight of 1 - |x|/|w| that is zero at and beyond the width and for a
// zero width. For example, 0.5 with width -2 gives 0.75. ShiftedKernel weighs the point's distance
// from the centre, so 2 and 3 around 2.5 each get 0.5 and 4 gets 0.
TEST(ReconstructionKernel, LinearWeights)
{
    EXPECT_EQ(LinearKernel(0.25, 1), 0.75);
    EXPECT_EQ(LinearKernel(-0.25, 1), 0.75);
    EXPECT_EQ(LinearKernel(1, 1), 0);
    EXPECT_EQ(LinearKernel(0.3, 0), 0);
    EXPECT_EQ(LinearKernel(0.5, -2), 0.75);
    EXPECT_EQ(ShiftedKernel(2, 2.5, 1), 0.5);
    EXPECT_EQ(ShiftedKernel(3, 2.5, 1), 0.5);
    EXPECT_EQ(ShiftedKernel(4, 2.5, 1), 0);
}

} // namespace
} // namespace orvane
