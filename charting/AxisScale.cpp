// Axis graduation.
#include "charting/AxisScale.h"

#include "charting/TDiagramModel.h"

#include <cmath>

namespace orvane::AxisScale {
namespace {

// More ticks than any chart can show; ends loops whose step is lost in the
// rounding of very narrow ranges.
constexpr std::size_t kMaxTicks = 10000;

// Stops early when step is not positive (NaN included), when adding step no longer raises the
// value, or once kMaxTicks values are held.
std::vector<double> stepThrough(double first, double last, double step)
{
    std::vector<double> values;
    if (!(step > 0))
        return values;
    for (double v = first; v <= last && values.size() < kMaxTicks; v += step) {
        if (!values.empty() && !(v > values.back()))
            break;
        values.push_back(v);
    }
    return values;
}

} // namespace

double MajorStep(double width, double fit)
{
    if (!(width > 0) || !std::isfinite(width))
        return 1.0;
    // Example: width 37, fit 8 gives k 1 and scaled 3.7; scaled/t runs 74, 37, 18.5, 18.5, then
    // 7.4 ≤ 8 at t 0.5, so the step is 5.
    const double k = std::trunc(std::log10(width));
    const double scaled = width * std::pow(10.0, -k);
    for (double t : kStepTable)
        if (fit >= scaled / t)
            return std::pow(10.0, k) * t;
    return std::pow(10.0, k) * kStepTable[8];
}

double FirstTick(double min, double step, double eps)
{
    double j;
    if (min <= 0) {
        // Example: min −2.3, step 1, eps 0.01: j starts at −3; −2.31 lies above −3, so j becomes
        // −2 and the first tick is −2.
        j = std::trunc(min / step) - 1;
        if (min - eps > j * step)
            j = std::trunc(min / step);
    } else {
        j = std::trunc(min / step) + 1;
    }
    return j * step;
}

std::vector<double> MajorTicks(double min, double max, double step, double eps)
{
    return stepThrough(FirstTick(min, step, eps), max + eps, step);
}

std::vector<double> MinorTicks(double min, double max, double step, bool xAxis)
{
    const double fifth = step / 5;
    // Example: min −2.3, step 1: j is trunc(−11.5) = −11, so minor ticks start at −2.2, or at −2.4
    // on the x axis.
    double j = std::trunc(5 * min / step);
    if (min > 0)
        j += 1;
    else if (xAxis)
        j -= 1;
    return stepThrough(j * fifth, max, fifth);
}

std::string LabelText(double v, double eps, int precision)
{
    if (std::fabs(v) <= eps)
        return precision == 0 ? "0" : "0.0";
    return TDiagramModel::num2char(v, precision);
}

int AdaptPrecision(const std::vector<double> &ticks, double eps, int precision)
{
    for (;;) {
        bool clash = false;
        std::string previous = "\x01";
        for (double v : ticks) {
            const std::string current = LabelText(v, eps, precision);
            // True when the previous label begins with the current one, equal labels included.
            if (previous.compare(0, current.size(), current) == 0) {
                clash = true;
                break;
            }
            previous = current;
        }
        // A precision already above 7 on entry is returned after a single pass.
        if (!clash || precision > 7)
            return precision;
        ++precision;
    }
}

} // namespace orvane::AxisScale
