// Small numeric helpers shared by the charts and the signal library:
// ordering and clamping, extremes, factorial and binomial coefficient.
#pragma once

#include <cstdint>
#include <functional>

namespace orvane::Mathlib {

void Swap(double &a, double &b);

// Puts a ≤ b: true when they differ (exchanged if needed), false when equal.
bool Order(double &a, double &b);

// Raises target to v when target < v; true when it changed.
bool RaiseTo(double v, double &target);
bool RaiseTo(int v, int &target);
// Lowers target to v when target > v; true when it changed.
bool LowerTo(double v, double &target);
bool LowerTo(int v, int &target);

// Smallest and largest of a[0 … |n|−1]. With no values (n = 0 or a null
// array) both become 0.
void ArrayExtremes(const double *a, int n, double &min, double &max);

// Smallest and largest of f at |n| points from x1 to x2 (both ends included,
// the argument advanced by repeated addition); n = 0 means 100 points.
void FunctionExtremes(const std::function<double(double)> &f, double x1, double x2, int n,
                      double &min, double &max);

// C(n, k): exact from Pascal's triangle for n ≤ 10, from factorials above
// (inexact beyond 20, where the factorial is Stirling's); 0 for n < 0, k < 0
// or n < k; saturates at the largest 64-bit value.
std::int64_t Binomial(int n, int k);

// |n|!: exact for |n| ≤ 20, Stirling's form above.
long double Factorial(int n);

// (−1)^n: −1 for odd n, +1 for even n.
int MinusOnePower(int n);

} // namespace orvane::Mathlib
