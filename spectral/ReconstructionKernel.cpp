// Linear reconstruction kernel.
#include "spectral/ReconstructionKernel.h"

#include <cmath>

namespace orvane {

double LinearKernel(double x, double T)
{
    // A zero spacing returns weight 0 here, before the division below could divide by zero.
    if (T == 0.0)
        return 0.0;
    const double u = std::fabs(x);
    const double w = std::fabs(T);
    if (u >= w)
        return 0.0;
    return 1.0 - u / w;
}

double ShiftedKernel(int i, double x, double T)
{
    // Example: i = 2, T = 0.5, x = 1.25 gives LinearKernel(0.25, 0.5) = 1 − 0.25/0.5 = 0.5.
    return LinearKernel(x - i * T, T);
}

} // namespace orvane
