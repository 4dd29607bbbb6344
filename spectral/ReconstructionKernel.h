// The kernel with which a data series turns its samples back into a
// continuous curve: linear interpolation between neighbouring samples.
#pragma once

namespace orvane {

// Weight of a sample at distance x for the sample spacing T:
// 1 − |x|/|T| inside one spacing, 0 outside and for T = 0.
double LinearKernel(double x, double T);

// LinearKernel(x − i·T, T): the weight of sample i at x, both measured
// from the first sample.
double ShiftedKernel(int i, double x, double T);

} // namespace orvane
