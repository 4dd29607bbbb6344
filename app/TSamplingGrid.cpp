// The sampling grid and the entry rules of N, M and T.
#include "app/TSamplingGrid.h"

#include "common/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace orvane {
namespace {

// Repeated addition of the grid step to reach t0 is kept for ordinary
// signals; beyond this many steps the multiple is formed directly.
constexpr double kMaxGridSteps = 1e6;

// A whole number, blanks around it allowed; a number too large for the
// type reads as the largest of its sign.
bool parseInteger(const std::string &text, long long &result)
{
    const std::size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos)
        return false;
    const std::size_t e = text.find_last_not_of(" \t") + 1;
    const char *first = text.data() + b;
    const char *last = text.data() + e;
    const auto [ptr, ec] = std::from_chars(first, last, result);
    if (ptr != last)
        return false;
    if (ec == std::errc::result_out_of_range) {
        result = *first == '-' ? -1000000 : 1000000;
        return true;
    }
    return ec == std::errc();
}

} // namespace

int TSamplingGrid::EnteredN(const std::string &text)
{
    long long value = 2;
    if (!parseInteger(text, value))
        value = 2;
    return static_cast<int>(std::clamp(value, 2LL, 256LL));
}

int TSamplingGrid::EnteredM(const std::string &text)
{
    long long value = 0;
    if (!parseInteger(text, value))
        value = 0;
    return static_cast<int>(std::clamp(value, 0LL, 256LL));
}

double TSamplingGrid::EnteredT(const std::string &text, double lower, double upper, bool keepUpper,
                               std::string &shown)
{
    shown = text;
    double entered = 0;
    if (!TextToFloat(text, entered)) {
        entered = lower;
        shown = TText(lower);
    }
    if (entered < lower) {
        entered = lower;
        shown = TText(entered);
    }
    if (upper <= entered) {
        entered = keepUpper ? upper : 0.9 * upper;
        shown = TText(entered);
    }
    return entered;
}

std::string TSamplingGrid::TText(double T)
{
    const double magnitude = std::fabs(T);
    if (!(magnitude < 0.001) || magnitude == 0)
        return FloatToText(4, T);
    const int decimals = 3 - static_cast<int>(std::floor(std::log10(magnitude)));
    if (decimals <= 7)
        return FloatToText(decimals, T);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3e", T);
    std::string text = buffer;
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

double TSamplingGrid::Origin(double tmin, double T, Anchor anchor)
{
    if (anchor == Anchor::SignalStart)
        return tmin;
    if (std::fabs(tmin / T) > kMaxGridSteps)
        return std::trunc(tmin / T) * T;
    double t0 = 0;
    if (tmin >= 0) {
        while (t0 <= tmin)
            t0 += T;
        t0 -= T;
    } else {
        while (t0 >= tmin)
            t0 -= T;
        t0 += T;
    }
    return t0;
}

// Two units in the last place of the farthest time the grid can reach: a
// T lost in the rounding of t would leave the grid standing.
double TSamplingGrid::SmallestStep(double tmin, double tmax, int capacity)
{
    const double reach = std::max(std::fabs(tmin), std::fabs(tmax)) + capacity * (tmax - tmin);
    return 2 * (std::nextafter(reach, HUGE_VAL) - reach);
}

int TSamplingGrid::CountPoints(double t0, double T, double tmax, int limit)
{
    int count = 0;
    for (double x = t0; x < tmax && count <= limit; x += T)
        ++count;
    return count;
}

bool TSamplingGrid::FitToLimit(double tmin, double tmax, Anchor anchor, int limit, double &T, double &t0)
{
    bool raised = false;
    t0 = Origin(tmin, T, anchor);
    for (int i = 0; i < 100 && CountPoints(t0, T, tmax, limit) > limit; ++i) {
        T = std::max(T * 1.01, (tmax - t0) / (limit - 1));
        t0 = Origin(tmin, T, anchor);
        raised = true;
    }
    return raised;
}

} // namespace orvane
