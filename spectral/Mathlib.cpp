// Numeric helpers: ordering, extremes and integer combinatorics.
#include "spectral/Mathlib.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace orvane::Mathlib {
namespace {

// Rows 0 … 10 of Pascal's triangle, row n holding C(n, 0) … C(n, n).
constexpr std::uint16_t kPascal[11][11] = {
    {1},
    {1, 1},
    {1, 2, 1},
    {1, 3, 3, 1},
    {1, 4, 6, 4, 1},
    {1, 5, 10, 10, 5, 1},
    {1, 6, 15, 20, 15, 6, 1},
    {1, 7, 21, 35, 35, 21, 7, 1},
    {1, 8, 28, 56, 70, 56, 28, 8, 1},
    {1, 9, 36, 84, 126, 126, 84, 36, 9, 1},
    {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1},
};

// Factorial reads n! from this table for |n| up to 20.
constexpr double kFactorials[21] = {
    1.0,
    1.0,
    2.0,
    6.0,
    24.0,
    120.0,
    720.0,
    5040.0,
    40320.0,
    362880.0,
    3628800.0,
    39916800.0,
    479001600.0,
    6227020800.0,
    87178291200.0,
    1307674368000.0,
    20922789888000.0,
    355687428096000.0,
    6402373705728000.0,
    121645100408832000.0,
    2432902008176640000.0,
};

} // namespace

void Swap(double &a, double &b)
{
    std::swap(a, b);
}

// Returns true when a and b differ, leaving a < b; returns false when they are equal or either is
// NaN, since both comparisons then fail.
bool Order(double &a, double &b)
{
    if (a < b)
        return true;
    if (a > b) {
        Swap(a, b);
        return true;
    }
    return false;
}

// RaiseTo and LowerTo return whether the target changed, so a caller learns that a new extreme was
// found.
bool RaiseTo(double v, double &target)
{
    if (target < v) {
        target = v;
        return true;
    }
    return false;
}

bool RaiseTo(int v, int &target)
{
    if (target < v) {
        target = v;
        return true;
    }
    return false;
}

bool LowerTo(double v, double &target)
{
    if (target > v) {
        target = v;
        return true;
    }
    return false;
}

bool LowerTo(int v, int &target)
{
    if (v < target) {
        target = v;
        return true;
    }
    return false;
}

void ArrayExtremes(const double *a, int n, double &min, double &max)
{
    // A negative n is taken by its magnitude; a null array or a zero count gives 0 for both
    // extremes.
    const long long count = std::llabs(static_cast<long long>(n));
    if (a == nullptr || count == 0) {
        min = max = 0.0;
        return;
    }
    min = max = a[0];
    for (long long i = 0; i < count; ++i) {
        if (!(a[i] >= min))
            min = a[i];
        if (max < a[i])
            max = a[i];
    }
}

void FunctionExtremes(const std::function<double(double)> &f, double x1, double x2, int n,
                      double &min, double &max)
{
    // Order both sorts the ends and detects equal ends, which give the single value f(x1) as both
    // extremes.
    if (!Order(x1, x2)) {
        min = max = f(x1);
        return;
    }
    long long count = std::llabs(static_cast<long long>(n));
    if (count == 0)
        count = 100;
    // n = 0 means 100 points; for x1 = 0 and x2 = 1 that gives a step of 1/99, so x runs from 0 to
    // 1 by repeated addition.
    const double step = (x2 - x1) / static_cast<double>(count - 1);
    min = max = f(x1);
    double x = x1;
    for (long long i = 0; i < count; ++i) {
        const double y = f(x);
        if (y < min)
            min = y;
        if (y > max)
            max = y;
        x += step;
    }
}

std::int64_t Binomial(int n, int k)
{
    if (n < 0 || k < 0 || n < k)
        return 0;
    if (k == 0 || k == n)
        return 1;
    // Rows up to 10 come from the table, e.g. Binomial(4, 2) = kPascal[4][2] = 6; larger n go
    // through Factorial, which is approximate above 20.
    if (n <= 10)
        return kPascal[n][k];
    const long double value = Factorial(n) / Factorial(k) / Factorial(n - k);
    // Stirling's overflow gives inf/inf for very large n; the conversion
    // below must never see a value it cannot represent.
    constexpr long double kLargest = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
    if (!(value < kLargest))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(value);
}

long double Factorial(int n)
{
    // The sign of n is dropped, so Factorial(−3) = 6.
    const long double m = std::fabs(static_cast<long double>(n));
    if (m <= 20)
        return kFactorials[static_cast<int>(m)];
    // 6.28 rather than 2π under the root, as the program has always done.
    return std::sqrt(6.28L * m) * std::pow(m / std::exp(1.0L), m)
           * (1.0L + 1.0L / (12.0L * m) + 1.0L / (288.0L * m * m));
}

int MinusOnePower(int n)
{
    // For a negative odd n the remainder is −1, still non-zero, so the result is −1, as for a
    // positive odd n.
    return n % 2 != 0 ? -1 : 1;
}

} // namespace orvane::Mathlib
