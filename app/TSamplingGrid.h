// The sampling grid t0 + kT over a signal's support [tmin, tmax] and the
// rules by which N, M and T are typed: parsing, silent correction, the
// text of T. Plain functions of their arguments; the analysis keeps the state.
#pragma once

#include <string>

namespace orvane {

class TSamplingGrid
{
public:
    enum class Anchor { ZeroAbscissa, SignalStart }; // "Привязать к нулевой абсциссе" / "… к началу сигнала"

    // N typed: a whole number within 2 … 256; anything else gives 2.
    static int EnteredN(const std::string &text);
    // M typed: a whole number within 0 … 256; anything else gives 0.
    static int EnteredM(const std::string &text);
    // T typed: unparsable or below lower gives lower; at or above upper
    // gives 0,9·upper (or upper itself when keepUpper). shown gets the text
    // the edit shows: as typed, or the corrected value.
    static double EnteredT(const std::string &text, double lower, double upper, bool keepUpper, std::string &shown);
    // T with four decimals, or with four significant digits where four
    // decimals would leave fewer than two; the exponent form beyond seven.
    static std::string TText(double T);

    // The first grid time: tmin, or the multiple of T reached from 0 toward
    // tmin by repeated addition, not beyond tmin.
    static double Origin(double tmin, double T, Anchor anchor);
    // The least T that still moves t on every step of a grid of up to
    // capacity points anywhere over [tmin, tmax] and beyond it.
    static double SmallestStep(double tmin, double tmax, int capacity);
    // Grid points t0 + kT below tmax, counted by adding T (T must not be
    // below SmallestStep); limit + 1 stands for "more than limit".
    static int CountPoints(double t0, double T, double tmax, int limit);
    // Raises T (and moves t0 with it) until the grid over [tmin, tmax] has
    // at most limit points; true when T had to be raised.
    static bool FitToLimit(double tmin, double tmax, Anchor anchor, int limit, double &T, double &t0);
};

} // namespace orvane
