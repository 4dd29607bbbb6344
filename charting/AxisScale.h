// The graduation of a chart axis: major step, tick values, label texts and
// the label precision that makes neighbouring labels differ.
#pragma once

#include <string>
#include <vector>

namespace orvane::AxisScale {

// The step table, scaled by the decade of the width.
constexpr double kStepTable[9] = {0.05, 0.1, 0.2, 0.2, 0.5, 1, 2, 2, 5};

// The smallest step 10^k·T[i] (k the decade of width) whose interval count
// fits: fit ≥ width·10^−k / T[i], fit being the room in label sizes. When
// none fits, the largest entry, so that every tick loop ends.
double MajorStep(double width, double fit);

// The first major tick: for min ≤ 0 the first multiple of step not below
// min − eps, for min > 0 the first multiple strictly above min.
double FirstTick(double min, double step, double eps);

// Tick values from FirstTick by repeated addition of step while ≤ max + eps.
std::vector<double> MajorTicks(double min, double max, double step, double eps);

// Minor ticks every fifth of step while ≤ max. The x axis starts one fifth
// further down than the y axis for min ≤ 0.
std::vector<double> MinorTicks(double min, double max, double step, bool xAxis);

// "0" (precision 0) or "0.0" within eps of zero, otherwise num2char.
std::string LabelText(double v, double eps, int precision);

// Raises precision until neighbouring labels differ (no label a prefix of
// the one before), or until it exceeds 7 (it may end at 8).
int AdaptPrecision(const std::vector<double> &ticks, double eps, int precision);

} // namespace orvane::AxisScale
